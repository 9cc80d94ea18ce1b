#pragma once
// The half-yearly electrical-equipment statement ("Sprawozdanie"): year and half-year
// with "Pobierz dane" (the masses from the weighings), the enterprise, registry
// number, the address of the collection places, the preparing person and the tree of
// equipment groups and kinds; and its line editor ("Pozycja sprawozdania"). One at a
// time, shown modally; "Zapisz sprawozdanie" stores the statement and closes with OK.
#include <QDialog>
#include <QPointer>

#include "waste/WasteSprWidgets.h"
#include "waste/uWasteSprElectro.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class TFrameCmpList;
class TWeightOpt;

class TFormElectroSpr : public QDialog
{
    Q_OBJECT
public:
    TFormElectroSpr(QWidget *Owner, TWasteElectro *Statement, TWeightOpt *Options);
    ~TFormElectroSpr() override;

    void actRefreshDataExecute();
    void actLineAddExecute();
    void actLineEditExecute();
    void lvElectroLineDblClick();
    void actLineDelExecute();
    void actOkExecute();
    void AkcPreviewExecute();
    void ReadControls();
    void FillList();

    QSpinBox *seYear = nullptr, *seSemiYear = nullptr;
    TFrameCmpList *FrameCmp = nullptr;
    QLineEdit *edtRejNbr = nullptr, *edtCity = nullptr, *edtPostCode = nullptr, *edtStreet = nullptr,
              *edtHomeNbr = nullptr, *edtLokNbr = nullptr, *edtUserName = nullptr, *edtUserMail = nullptr,
              *edtUserTel = nullptr, *edtUserFax = nullptr;
    QTreeWidget *lvElectroLine = nullptr;

private:
    TWasteElectro *m_statement;
    TWeightOpt *m_options;
    bool m_new;
    TSprHeaderEdits m_edits;
    TWasteElectroItem *CurrentKind();
    void RememberHeader();
};

class TFormElectroSprLine : public QDialog
{
    Q_OBJECT
public:
    TFormElectroSprLine(QWidget *Owner, TWasteElectroItem *Item, TWeightOpt *Options);
    void actOkExecute();

    QComboBox *cmbProduct = nullptr;
    TDecimalSpinBox *seMassHome = nullptr, *seMassOther = nullptr, *seMassTransfer = nullptr;

private:
    TWasteElectroItem *m_item;
    std::vector<TUsedEquipmentEntry> m_catalogue;
};

extern QPointer<TFormElectroSpr> FormElectroSpr;
extern QPointer<TFormElectroSprLine> FormElectroSprLine;
