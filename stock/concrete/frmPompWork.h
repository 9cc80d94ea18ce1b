#pragma once
// "Praca pompy": the editor of one job of a concrete pump (pump, customer, site,
// arrival and departure, quantity, net price and VAT, extra standing time, pipeline,
// relocations, unwashed pump; a new job may be marked for the accounting system), and
// "Lista pracy pomp", the jobs of a period with adding, editing, deleting, export and
// the "OPTIMA" mark.
//
// At most one of each exists (FormPompWork, FormPompWorkList); shown modally; each
// frees itself when closed.
#include <QPointer>

#include "stock/concrete/ConcreteWidgets.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class TPompWorkItem;

class TFormPompWork : public QDialog
{
    Q_OBJECT
public:
    TFormPompWork(QWidget *Owner, TPompWorkItem *Job, TWeightOpt *Options);
    ~TFormPompWork() override;

    QLineEdit *edtPompa, *edtCustomer, *edtBudowa;
    QPushButton *btnPompa, *btnCustomer, *btnBudowa, *btnCenaList, *btnOk, *btnCancel;
    QDateEdit *dtpDateStart, *dtpDateStop;
    QTimeEdit *dtpTimeStart, *dtpTimeStop, *dtpDodatkowyPostoj;
    TDecimalSpinBox *seAmount, *seCenaNetto;
    QSpinBox *seVat, *seRuruciagStalowy, *seRuruciagGumowy, *sePrzestawienie, *seBrakUmycia;
    QLabel *lblCenaBrutto;
    QCheckBox *chbWyslijOptima;

    // The station's default VAT rate (setting STAWKA_VAT) into a new job's rate.
    void LoadDefaultVat();
    void seCenaNettoChange();
    void actCenaListExecute();
    void actOkExecute();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    TPompWorkItem *m_job;
    TWeightOpt *m_options;
};

class TFormPompWorkList : public concrete::TListWindow
{
    Q_OBJECT
public:
    TFormPompWorkList(QWidget *Owner, TWeightOpt *Options);
    ~TFormPompWorkList() override;

    QLineEdit *edtPompa, *edtBudowa;
    QDateEdit *dtpFrom, *dtpTo;
    QAction *actSearch, *actPompForm, *actPompCancel, *actBudowaForm, *actBudowaCancel, *actOptima;

    void actSearchExecute();
    void actAddPompExecute();
    void actEditPompExecute();
    void actDelPompExecute();
    void actOptimaExecute();

private:
    void edit(TPompWorkItem &Job);
};

extern QPointer<TFormPompWork> FormPompWork;
extern QPointer<TFormPompWorkList> FormPompWorkList;
