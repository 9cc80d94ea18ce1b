#pragma once
// The list of the stored periodic statements of a year ("Lista sprawozdań"), of every
// kind or of one: electrical equipment, environmental fees, quarterly municipal waste.
// New statements of each kind, edit, delete, preview and print go to the kind's own
// windows through the statement-kind registry; the buttons of a kind that is not
// built are hidden. One at a time, shown modally.
#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QSpinBox;
class QTableView;
class TDbGridModel;
class TWeightOpt;

class TFormWasteSprList : public QDialog
{
    Q_OBJECT
public:
    TFormWasteSprList(QWidget *Owner, TWeightOpt *Options);
    ~TFormWasteSprList() override;

    void AkcRefreshExecute();
    void AddExecute(int Typ);
    void actSprEditExecute();
    void actSprDelExecute();
    void actSprPreviewExecute();
    void actSprPrintExecute();
    // The id and kind of the current row; false when there is none.
    bool Current(int &Id, int &Typ) const;

    QSpinBox *seYear = nullptr;
    QComboBox *cmbTypes = nullptr;
    QTableView *gridList = nullptr;
    TDbGridModel *Model = nullptr;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *AkcRefresh, *actSprAddElectr,
        *AkcSprAddPayment, *AkcSprAddQuartet, *actSprEdit, *actSprDel, *actSprPreview, *actSprPrint;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TWeightOpt *m_options;
    bool m_shown = false;
};

extern QPointer<TFormWasteSprList> FormWasteSprList;
