#pragma once
// The customer editor: adds a customer (from the customer list or from the weighing
// window), changes a stored one, or takes a one-off customer that is not stored but
// goes into the weighing in progress. The fields the window does not show (document,
// bank, waste-card and county data) keep what is stored: an edit never changes them,
// and a customer's document date stays as stored (a new customer has none).
//
// The open editor is held in FormCustomerAddOrEdit (core/DictionaryEditorWindows.h).

#include <QDialog>

#include "core/vykTypes.h"
#include "dictionaries/modCustomer.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormStorage;
class TWeightOpt;

class TFormCustomerAddOrEdit : public QDialog
{
    Q_OBJECT
public:
    enum class TMode { Add, AddFromGrid, Edit };

    // The weighing window's add-new customer (Incidental false) and its one-off
    // customer (Incidental true).
    static TFormCustomerAddOrEdit *Create(QWidget *Owner, TWeightOpt *Options, bool Incidental);
    static TFormCustomerAddOrEdit *CreateForGrid(QWidget *Owner, TWeightOpt *Options);
    static TFormCustomerAddOrEdit *CreateForEdit(QWidget *Owner, TWeightOpt *Options, int Id);
    ~TFormCustomerAddOrEdit() override;

    TMode Mode;
    bool Incidental = false;
    int CustomerId = 0;
    QString CaptionText;
    // The stored customer as read (edit) or the defaults (add): the fields the window
    // does not show go back from here.
    TCustomerItem Stored;
    TCommunity Community;
    int SavedId = 0;

    void ApplyLayout();
    // True when the input is refused (the message shown, the name focused).
    bool CheckInput();
    void AkcOkExecute();
    void actAddressSelExecute();
    void actAddressDelExecute();
    // What SaveCustomer receives from the fields.
    TCustomerSave SaveFromFields() const;
    // The one-off customer's address line from the trimmed street, house and flat.
    static QString IncidentalAddress(const QString &Street, const QString &House, const QString &Flat);

    QLabel *LblInfoForm = nullptr;
    QLineEdit *EdtCode = nullptr, *edtName = nullptr, *edtStreet = nullptr, *edtHouseNbr = nullptr,
              *edtLokNbr = nullptr, *edtPostCode = nullptr, *edtCity = nullptr, *edtNip = nullptr,
              *edtRegon = nullptr, *edtTel = nullptr, *edtEmail = nullptr, *EdtSk = nullptr;
    QLabel *lblName = nullptr;
    QWidget *pnlSk = nullptr, *pnlStatement = nullptr, *pnlBlocked = nullptr;
    QComboBox *cmbCustType = nullptr;
    QCheckBox *chbStatement = nullptr;
    QCheckBox *chbBlocked = nullptr;
    QPushButton *BtnAddressSel = nullptr, *BtnAddressDel = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TFormCustomerAddOrEdit(QWidget *Owner, TWeightOpt *Options, TMode Mode, bool Incidental, int Id);
    TWeightOpt *m_options;
    TFormStorage *m_storage = nullptr;
    QList<QWidget *> m_chain;
    void takeIncidental();
};
