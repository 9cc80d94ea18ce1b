#pragma once
// The product editor (dictionary table one): adds a product or changes a stored one.
// The main page holds the code, name, type, description, marking and density, and,
// as the station enables them, the waste mark, the dirt values and the mass of one
// piece; a composite product has a second page with its recipe (ingredient lines
// with their shares, the recipe date and the norm and certificate numbers).
//
// The product also carries a number, invoice data (PKWiU, the invoice name and
// description, the unit price, the VAT rate and kind, reverse charge) and an
// operation type, which this window keeps in hidden fields. An edit stores every
// value the operator did not change exactly as it was read: the price is not rounded
// to the shown decimals, a VAT rate of 0 is not replaced by the station's default,
// and numbers the edits show with fewer decimals keep their stored ones. A new
// product gets the station's default VAT rate.
//
// A product added from the weighing window goes into its product field. At most one
// editor is open (FormTabOneAddOrEdit, core/widgets/DictionaryEditorWindows.h).

#include <QDialog>

#include "core/vykTypes.h"
#include "dictionaries/modTabOne.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TCnfTable;
class TFormStorage;
class TWeightOpt;

class TFormTabOneAddOrEdit : public QDialog
{
    Q_OBJECT
public:
    // Refresh: put the product grid's query on the stored product after a save.
    // FromWeighing: the weighing window's add-new command (then the stored product
    // goes into its product field).
    static TFormTabOneAddOrEdit *CreateForAdd(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, bool Refresh,
                                              bool FromWeighing = false);
    // The product as TModuleTabOne::GetProduct read it.
    static TFormTabOneAddOrEdit *CreateForEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, int Id,
                                               const TItemPrice &Product, bool Refresh);
    ~TFormTabOneAddOrEdit() override;

    TCnfTable *Table;
    int ProductId = 0; // 0 while adding
    QString CaptionText;
    // The stored product (edit) or the defaults of a new one.
    TItemPrice Stored;
    bool StoredIsWaste = false;
    TRecipeLines Lines;
    // The id stored by the last successful OK (0 before).
    int SavedId = 0;
    bool IsEditMode() const { return ProductId > 0; }

    // True when the input is refused: the message shown, the field focused.
    bool CheckInput();
    void AkcOkTabExecute();
    void AkcEditTabExecute() { AkcOkTabExecute(); }
    void cmbTypeChange();
    void cmbVatTypeChange();
    void actLineAddExecute();
    void actLineEditExecute();
    void actLineDelExecute();
    // "Lista cen": the price list of the stored product.
    void AkcPriceListExecute();
    // Select: -1 the last line, an ingredient's product id its line, 0 none.
    void ShowRecipeLines(int Select);
    // What SaveProduct receives from the fields.
    TProductSave SaveFromFields() const;
    // Whether the recipe page can be reached (the station keeps recipes and the
    // product is composite).
    bool RecipePageShown() const;

    QLabel *LblInfoForm = nullptr;
    QLabel *ImgAdd = nullptr;
    QLabel *ImgEdit = nullptr;
    QTabWidget *PageControl = nullptr;
    QWidget *tabMain = nullptr;
    QWidget *tabRecipe = nullptr;
    QLabel *LblCode = nullptr;
    QLineEdit *EdtCode = nullptr;
    QLabel *Lbl1 = nullptr;
    QLineEdit *Edt1 = nullptr;
    QComboBox *cmbType = nullptr;
    QLineEdit *edtDesc = nullptr;
    QLineEdit *edtOzn = nullptr;
    TDecimalSpinBox *seDensity = nullptr;
    QCheckBox *chbIsDirt = nullptr;
    QWidget *pnlDirt = nullptr;
    TDecimalSpinBox *seDirtKg = nullptr;
    QLabel *lblDirtKgUnit = nullptr;
    TDecimalSpinBox *seDirtPercent = nullptr;
    QWidget *pnlItemOneMass = nullptr;
    TDecimalSpinBox *seItemOneMass = nullptr;
    QLabel *lblItemOneMassUnit = nullptr;
    // Kept hidden: the number, the invoice data and the operation type.
    QWidget *pnlNumber = nullptr;
    QLineEdit *EdtNbr = nullptr;
    QWidget *pnlInvoice = nullptr;
    QLineEdit *edtPkwiu = nullptr;
    QLineEdit *edtInvoiceValue = nullptr;
    QLineEdit *edtAddText = nullptr;
    TDecimalSpinBox *sePriceNet = nullptr;
    QSpinBox *seVatPercent = nullptr;
    QComboBox *cmbVatType = nullptr;
    QCheckBox *chbReverseCharge = nullptr;
    QWidget *pnlOperation = nullptr;
    QComboBox *cmbCustType = nullptr;
    // The recipe page.
    QComboBox *cmbNrNormy = nullptr;
    QComboBox *cmbNrJednCert = nullptr;
    QComboBox *cmbNrCert = nullptr;
    QDateEdit *dtpRecipeDate = nullptr;
    QTreeWidget *lvLine = nullptr;
    QToolButton *BtnLineAdd = nullptr;
    QToolButton *BtnLineEdit = nullptr;
    QToolButton *BtnLineDel = nullptr;
    QLabel *lblRecipeProcSum = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    // Shown for a stored product where the station keeps price lists.
    QPushButton *BtnPriceList = nullptr;

    static constexpr int CodeLimit = 50;
    static constexpr int NameLimit = 250;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TFormTabOneAddOrEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, int Id, const TItemPrice *Product,
                         bool Refresh, bool FromWeighing);
    void build();
    void fill(const TItemPrice &p);
    void keepShownValues();
    void enterNext(QWidget *from);
    TRecipeLine *selectedLine() const;

    TWeightOpt *m_options;
    bool m_refresh;
    bool m_fromWeighing;
    bool m_recipes = false;       // the station keeps recipes
    bool m_openedComposite = false;
    TFormStorage *m_storage = nullptr;
    // What each kept field showed when the window was filled: an unchanged field
    // stores the read value.
    struct TShown
    {
        QString Number, Pkwiu, InvoiceName, InvoiceDescription;
        TDecimal Price, PieceMass, DirtKg, DirtPercent, Density;
        int VatRate = 0, VatType = 0, OperationType = 0;
        bool ReverseCharge = false, IsWaste = false;
        QDate RecipeDate;
    } m_shown;
};
