#pragma once
// "SKŁAD WAGONÓW": adds or edits the header of one wagon set (name, creation date
// and time, customer, product, dictionary-2 value, description). OK stores it
// (the item then carries the stored id, name, description and creation date);
// an empty name or a name another set has is refused and the dialog stays open.
#include <QDialog>
#include <QPointer>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class TCompositionItem;
class TWeightOpt;

class TFormAddOrEditComp : public QDialog
{
    Q_OBJECT
public:
    TFormAddOrEditComp(QWidget *Owner, TWeightOpt *Options, TCompositionItem *Item);
    ~TFormAddOrEditComp() override;

    void AkcOkExecute();
    void ChooseCustomer();
    void ChooseTab(int Table); // 1 or 2

    QLabel *LblInfoForm, *LblName, *lblCustomer, *lblTab1, *lblTab2, *lblDescription;
    QLineEdit *EdtName, *EdtCustomer, *edtTab1, *edtTab2, *edtDescription;
    QDateEdit *DT_Create;
    QTimeEdit *DTH_Create;
    QPushButton *BtnCustomer, *BtnCustomerClear, *BtnTab1, *BtnTab1Clear, *BtnTab2, *BtnTab2Clear, *BtnOk, *BtnCancel;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    TWeightOpt *m_options;
    TCompositionItem *m_item;
};

extern QPointer<TFormAddOrEditComp> FormAddOrEditComp;
