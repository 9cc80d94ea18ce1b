/*
 * Edits one product, with its recipe on a second page. The constructor builds the controls, copies
 * the product into Stored, fills the fields from it and then records what the fields show in
 * m_shown. On OK, CheckInput tests the input, SaveFromFields compares many fields with m_shown to
 * keep untouched values exactly as stored, and SaveProduct writes the result. Recipe lines live in
 * Lines; the tree is only a view that ShowRecipeLines rebuilds after each change. That order of
 * fill, snapshot and comparison must be kept.
 */
#include "dictionaries/windows/frmTabOneAddOrEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

#include "core/widgets/vykDateEdits.h"
#include "core/ModuleCommonDB.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/EditorParts.h"
#include "dictionaries/windows/TabOneWindows.h"
#include "dictionaries/windows/frmProdLineRecipe.h"
#include "shell/vykWeightClasses.h"

namespace {

// A product's stored number as the exact decimal the editors hold (the product record
// may carry it as a double).
[[maybe_unused]] TDecimal exact(double v) { return TDecimal::FromDouble(v); }
// The two overloads let the same call accept a field of either type; a value that is already
// decimal passes through untouched.
[[maybe_unused]] const TDecimal &exact(const TDecimal &v) { return v; }

// Kilograms in one display mass unit (1 for kg, 1000 for Mg and t).
TDecimal kgPerMassUnit(const TWeightOpt *o) { return o && o->GetKgPerMassUnit() > 1 ? TDecimal(1000) : TDecimal(1); }

// The common minimum width keeps the fields of separate panels in line, as each panel has a grid
// of its own.
QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(150);
    return l;
}

// The waste mark as stored (the product read does not carry it).
bool storedWasteMark(int Id)
{
    // A product that has not been stored has no row to read, so the database is not asked.
    if (Id <= 0)
        return false;
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbQuery q;
    return RunDbOperation(&trans, false, [&] {
        PrepareQuery(&q, &trans, QStringLiteral("select CZY_ODPAD from TAB_1 where ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        q.Open();
        // A missing row, a null and a zero all count as not being waste.
        const bool mark = !q.Eof() && !q.FieldByName(QStringLiteral("CZY_ODPAD")).IsNull() &&
                          q.FieldByName(QStringLiteral("CZY_ODPAD")).AsInteger() > 0;
        q.Close();
        return mark;
    });
}

QDate dateOf(TDateTime value) { return DelphiToQDateTime(value).date(); }

} // namespace

// Passing no product is what puts the window into add mode; the id is then 0.
TFormTabOneAddOrEdit *TFormTabOneAddOrEdit::CreateForAdd(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                                         bool Refresh, bool FromWeighing)
{
    return new TFormTabOneAddOrEdit(Owner, Options, Table, 0, nullptr, Refresh, FromWeighing);
}

// Product is copied into Stored by the constructor, so the reference need not outlive this call.
TFormTabOneAddOrEdit *TFormTabOneAddOrEdit::CreateForEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                                          int Id, const TItemPrice &Product, bool Refresh)
{
    return new TFormTabOneAddOrEdit(Owner, Options, Table, Id, &Product, Refresh, false);
}

// ProductId takes Id only when a product is given, so the two together decide between adding and
// editing. It is set before build runs, because build uses it to decide whether the price list
// button shows.
TFormTabOneAddOrEdit::TFormTabOneAddOrEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table_, int Id,
                                           const TItemPrice *Product, bool Refresh, bool FromWeighing)
    : QDialog(Owner), Table(Table_), ProductId(Product ? Id : 0), m_options(Options), m_refresh(Refresh),
      m_fromWeighing(FromWeighing)
{
    // The window deletes itself once it is closed, so it must be created with new, and a caller
    // must not use the pointer after exec returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormTabOneAddOrEdit"));
    FormTabOneAddOrEdit = this;
    // The module has to exist before build, which reads the norm lists from it, and before the
    // recipe lines are loaded below.
    EnsureModuleTabOne(Options);
    m_recipes = Options && Options->IsProdRecipe;
    build();

    const QString name = Table ? Table->Name : QString();
    CaptionText = FormatText(strtxtTable, {name});
    if (Product) {
        Stored = *Product;
        // A waste id already settles the question, so the database is read only when there is
        // none.
        StoredIsWaste = Product->WasteId > 0 || storedWasteMark(Id);
        LblInfoForm->setText(FormatText(strtxtEditRecToTable, {name}));
        ImgAdd->hide();
        ImgEdit->show();
        // Remembers the type at opening, since the combo may change later. SaveFromFields uses it
        // to tell a composite product made simple from one that was simple all along.
        m_openedComposite = Product->ProductType == 1;
        if (m_openedComposite && ModuleTabOne)
            ModuleTabOne->GetRecipeLines(Id, Lines);
    } else {
        // In add mode Stored holds the starting values. They pass through fill like those of a
        // read product, so an untouched default VAT rate is saved from here.
        Stored.Clear();
        Stored.VatRate = ModuleTabOne ? ModuleTabOne->GetDefaultVatRate() : 0;
        Stored.RecipeDate = NowDelphi();
        LblInfoForm->setText(FormatText(strtxtAddNewRecToTable, {name}));
        // A generated code is only a proposal that the operator can overwrite. When the generator
        // gives 0 or less, the code stays empty.
        if (Options && Options->ElemAutoCode && ModuleCommonDB) {
            const int code = ModuleCommonDB->GenerateTableCode(1);
            if (code > 0)
                Stored.Code = QString::number(code);
        }
    }
    fill(Stored);
    if (Product && Product->WasteId > 0)
        EnableControls({EdtCode}, false); // a waste-catalogue product keeps its code
    // Has to come after fill: the snapshot must hold what the controls show for the stored
    // product, or untouched fields would look changed.
    keepShownValues();
    resize(520, sizeHint().height());

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormTabOneAddOrEdit\\");
    m_storage->DefaultSection = QStringLiteral("General1");
    m_storage->Placement = TPlacementKind::Location;
    m_storage->SetWindowFileName(QStringLiteral("tab1edt.ini"));
}

TFormTabOneAddOrEdit::~TFormTabOneAddOrEdit()
{
    // Leaves the slot alone if another editor has taken it in the meantime.
    if (FormTabOneAddOrEdit == this)
        FormTabOneAddOrEdit = nullptr;
}

// Creates the controls without any product data, then hides what the station options do not call
// for. Hidden fields still exist and are still filled, so the rest of the class can read them
// without testing for null.
void TFormTabOneAddOrEdit::build()
{
    TWeightOpt *o = m_options;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const TEditorCaption caption = BuildEditorCaption(this);
    ImgAdd = caption.ImgAdd;
    ImgEdit = caption.ImgEdit;
    LblInfoForm = caption.Caption;
    layout->addWidget(caption.Strip);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);
    tabMain = new QWidget(PageControl);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabRecipe = new QWidget(PageControl);
    tabRecipe->setObjectName(QStringLiteral("tabRecipe"));
    PageControl->addTab(tabMain, QStringLiteral("Produkt"));
    PageControl->addTab(tabRecipe, QStringLiteral("Receptura"));

    // ---- main page ----
    auto *main = new QVBoxLayout(tabMain);
    main->setContentsMargins(8, 8, 8, 8);
    // Every edit made here reports its keys to eventFilter, which turns Enter into a move to the
    // next field. A text set by code is cut to maxLength as well, which is one reason
    // SaveFromFields falls back on Stored.
    auto newEdit = [this](QWidget *parent, const char *objectName, int maxLength) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(objectName));
        e->setMaxLength(maxLength);
        e->setMinimumWidth(315);
        e->installEventFilter(this);
        return e;
    };
    // The range starts at 0, so these fields cannot be given a negative number.
    auto newSpin = [this](QWidget *parent, const char *objectName, int decimals, double max) {
        auto *s = new TDecimalSpinBox(parent);
        s->setObjectName(QLatin1String(objectName));
        s->setDecimals(decimals);
        s->setRange(0, max);
        s->setAlignment(Qt::AlignRight);
        s->setMinimumWidth(120);
        s->installEventFilter(this);
        return s;
    };
    // A panel: a grid of label and field rows, shown or hidden as one.
    auto newPanel = [&](const char *objectName) {
        auto *p = new QWidget(tabMain);
        p->setObjectName(QLatin1String(objectName));
        auto *g = new QGridLayout(p);
        g->setContentsMargins(0, 0, 0, 0);
        g->setColumnStretch(2, 1);
        main->addWidget(p);
        return g;
    };
    // A field with nothing after it spans two columns, so plain rows end level with rows that
    // carry a unit or a check box.
    auto row = [](QGridLayout *g, int r, QLabel *label, QWidget *field, QWidget *after = nullptr) {
        g->addWidget(label, r, 0);
        g->addWidget(field, r, 1, 1, after ? 1 : 2);
        if (after)
            g->addWidget(after, r, 2);
    };

    QGridLayout *codeName = newPanel("pnlCodeName");
    LblCode = boldLabel(QStringLiteral("KOD"), tabMain);
    LblCode->setObjectName(QStringLiteral("LblCode"));
    EdtCode = newEdit(tabMain, "EdtCode", CodeLimit);
    MakeUpperCaseInput(EdtCode);
    chbIsDirt = new QCheckBox(QStringLiteral("Odpad"), tabMain);
    chbIsDirt->setObjectName(QStringLiteral("chbIsDirt"));
    row(codeName, 0, LblCode, EdtCode, chbIsDirt);
    Lbl1 = boldLabel(Table ? Table->Name : QString(), tabMain);
    Lbl1->setObjectName(QStringLiteral("Lbl1"));
    Edt1 = newEdit(tabMain, "Edt1", 255);
    row(codeName, 1, Lbl1, Edt1);
    cmbType = new QComboBox(tabMain);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    // The order is the stored value: index 0 is a simple product and 1 a composite one. fill,
    // CheckInput and SaveFromFields rely on these positions.
    cmbType->addItems({QStringLiteral("PROSTY"), QStringLiteral("ZŁOŻONY")});
    cmbType->installEventFilter(this);
    row(codeName, 2, boldLabel(QStringLiteral("TYP"), tabMain), cmbType);
    edtDesc = newEdit(tabMain, "edtDesc", 255);
    row(codeName, 3, boldLabel(QStringLiteral("OPIS"), tabMain), edtDesc);
    edtOzn = newEdit(tabMain, "edtOzn", 255);
    row(codeName, 4, boldLabel(QStringLiteral("OZNACZENIE"), tabMain), edtOzn);
    seDensity = newSpin(tabMain, "seDensity", 3, 99999);
    row(codeName, 5, boldLabel(QStringLiteral("GĘSTOŚĆ"), tabMain), seDensity,
        new QLabel(QStringLiteral("[t/m3]"), tabMain));

    QGridLayout *dirt = newPanel("pnlDirt");
    pnlDirt = dirt->parentWidget();
    seDirtKg = newSpin(pnlDirt, "seDirtKg", 0, 99999);
    lblDirtKgUnit = new QLabel(pnlDirt);
    row(dirt, 0, boldLabel(QStringLiteral("ZANIECZYSZCZENIE"), pnlDirt), seDirtKg, lblDirtKgUnit);
    seDirtPercent = newSpin(pnlDirt, "seDirtPercent", 1, 99.9);
    row(dirt, 1, boldLabel(QString(), pnlDirt), seDirtPercent, new QLabel(QStringLiteral("%"), pnlDirt));

    QGridLayout *piece = newPanel("pnlItemOneMass");
    pnlItemOneMass = piece->parentWidget();
    seItemOneMass = newSpin(pnlItemOneMass, "seItemOneMass", 2, 99999);
    lblItemOneMassUnit = new QLabel(pnlItemOneMass);
    row(piece, 0, boldLabel(QStringLiteral("MASA 1 SZTUKI"), pnlItemOneMass), seItemOneMass, lblItemOneMassUnit);

    QGridLayout *number = newPanel("pnlNumber");
    pnlNumber = number->parentWidget();
    EdtNbr = newEdit(pnlNumber, "EdtNbr", 25);
    row(number, 0, boldLabel(QStringLiteral("NUMER"), pnlNumber), EdtNbr);

    QGridLayout *invoice = newPanel("pnlInvoice");
    pnlInvoice = invoice->parentWidget();
    edtPkwiu = newEdit(pnlInvoice, "edtPkwiu", 100);
    row(invoice, 0, boldLabel(QStringLiteral("PKWiU"), pnlInvoice), edtPkwiu);
    edtInvoiceValue = newEdit(pnlInvoice, "edtInvoiceValue", 255);
    row(invoice, 1, boldLabel(QStringLiteral("NAZWA NA RACHUNKU"), pnlInvoice), edtInvoiceValue);
    edtAddText = newEdit(pnlInvoice, "edtAddText", 255);
    row(invoice, 2, boldLabel(QStringLiteral("OPIS DO RACHUNKU"), pnlInvoice), edtAddText);
    // The number of decimals set here is also the one fill rounds the price to. Without options it
    // is 5, the precision SaveFromFields uses when it stores a changed price.
    sePriceNet = newSpin(pnlInvoice, "sePriceNet", o ? o->GetUnitPriceDecimals() : 5, 999999);
    row(invoice, 3, boldLabel(QStringLiteral("CENA JEDN. NETTO"), pnlInvoice), sePriceNet);
    seVatPercent = new QSpinBox(pnlInvoice);
    seVatPercent->setObjectName(QStringLiteral("seVatPercent"));
    seVatPercent->setRange(0, 100);
    seVatPercent->installEventFilter(this);
    cmbVatType = new QComboBox(pnlInvoice);
    cmbVatType->setObjectName(QStringLiteral("cmbVatType"));
    // The position is the stored VAT kind. Only index 0 has a percentage of its own;
    // cmbVatTypeChange locks the rate for the other two.
    cmbVatType->addItems({QStringLiteral("-"), QStringLiteral("zw"), QStringLiteral("np")});
    row(invoice, 4, boldLabel(QStringLiteral("STAWKA VAT [%]"), pnlInvoice), seVatPercent, cmbVatType);
    chbReverseCharge = new QCheckBox(QStringLiteral("Odwrotne obciążenie"), pnlInvoice);
    chbReverseCharge->setObjectName(QStringLiteral("chbReverseCharge"));
    invoice->addWidget(chbReverseCharge, 5, 1);

    QGridLayout *operation = newPanel("pnlOperation");
    pnlOperation = operation->parentWidget();
    cmbCustType = new QComboBox(pnlOperation);
    cmbCustType->setObjectName(QStringLiteral("cmbCustType"));
    // As with the VAT kind, the position in this list is the stored operation type, so entries
    // must not be reordered.
    cmbCustType->addItems({QStringLiteral("- - -"), QStringLiteral("ODBIÓR"), QStringLiteral("DOSTAWA")});
    row(operation, 0, boldLabel(QStringLiteral("TYP OPERACJI"), pnlOperation), cmbCustType);
    main->addStretch(1);

    // ---- recipe page ----
    auto *recipe = new QGridLayout(tabRecipe);
    recipe->setContentsMargins(8, 8, 8, 8);
    auto newCombo = [this](const char *objectName) {
        auto *c = new QComboBox(tabRecipe);
        c->setObjectName(QLatin1String(objectName));
        // The operator may type a value that is not in the list. NoInsert keeps such text out of
        // the list itself, and SaveFromFields reads it with currentText.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setMaxLength(100);
        // The filter goes on the inner line edit, so eventFilter sees the combo as the parent and
        // the page one level above it.
        c->lineEdit()->installEventFilter(this);
        return c;
    };
    cmbNrNormy = newCombo("cmbNrNormy");
    cmbNrJednCert = newCombo("cmbNrJednCert");
    cmbNrCert = newCombo("cmbNrCert");
    dtpRecipeDate = NewDateEdit(tabRecipe);
    dtpRecipeDate->setObjectName(QStringLiteral("dtpRecipeDate"));
    dtpRecipeDate->setCalendarPopup(true);
    recipe->addWidget(new QLabel(QStringLiteral("Norma"), tabRecipe), 0, 0);
    recipe->addWidget(cmbNrNormy, 0, 1);
    recipe->addWidget(new QLabel(QStringLiteral("Nr jedn. cert."), tabRecipe), 1, 0);
    recipe->addWidget(cmbNrJednCert, 1, 1);
    recipe->addWidget(new QLabel(QStringLiteral("Nr cert."), tabRecipe), 2, 0);
    recipe->addWidget(cmbNrCert, 2, 1);
    recipe->addWidget(new QLabel(QStringLiteral("Data receptury"), tabRecipe), 3, 0);
    recipe->addWidget(dtpRecipeDate, 3, 1);
    lvLine = new QTreeWidget(tabRecipe);
    lvLine->setObjectName(QStringLiteral("lvLine"));
    lvLine->setRootIsDecorated(false);
    lvLine->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvLine->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvLine->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Kod i nazwa"), QStringLiteral("%")});
    lvLine->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lvLine->setColumnWidth(0, 40);
    lvLine->setColumnWidth(1, 300);
    recipe->addWidget(lvLine, 4, 0, 1, 2);
    auto *lineButtons = new QVBoxLayout;
    // Takes the member pointer by reference, so the button is created and assigned to its member
    // in one call.
    auto lineButton = [&](QToolButton *&b, const char *objectName, const QString &text) {
        b = new QToolButton(tabRecipe);
        b->setObjectName(QLatin1String(objectName));
        b->setText(text);
        b->setMinimumWidth(80);
        lineButtons->addWidget(b);
    };
    lineButton(BtnLineAdd, "BtnLineAdd", QStringLiteral("Dodaj"));
    lineButton(BtnLineEdit, "BtnLineEdit", QStringLiteral("Edytuj"));
    lineButton(BtnLineDel, "BtnLineDel", QStringLiteral("Usuń"));
    lineButtons->addStretch(1);
    recipe->addLayout(lineButtons, 4, 2);
    lblRecipeProcSum = new QLabel(tabRecipe);
    lblRecipeProcSum->setObjectName(QStringLiteral("lblRecipeProcSum"));
    lblRecipeProcSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    recipe->addWidget(lblRecipeProcSum, 5, 1);
    connect(BtnLineAdd, &QToolButton::clicked, this, &TFormTabOneAddOrEdit::actLineAddExecute);
    connect(BtnLineEdit, &QToolButton::clicked, this, &TFormTabOneAddOrEdit::actLineEditExecute);
    connect(BtnLineDel, &QToolButton::clicked, this, &TFormTabOneAddOrEdit::actLineDelExecute);
    connect(lvLine, &QTreeWidget::itemDoubleClicked, this, &TFormTabOneAddOrEdit::actLineEditExecute);

    // ---- buttons ----
    const TEditorButtons buttons = AddEditorButtons(this, layout);
    BtnOK = buttons.Ok;
    BtnCancel = buttons.Cancel;
    connect(BtnOK, &QPushButton::clicked, this, &TFormTabOneAddOrEdit::AkcOkTabExecute);
    BtnPriceList = new QPushButton(QStringLiteral("Lista cen"), this);
    BtnPriceList->setObjectName(QStringLiteral("BtnPriceList"));
    BtnPriceList->setAutoDefault(false);
    // The button row is taken to be the last item of the layout, so this must run straight after
    // AddEditorButtons. Anything added to the layout in between would make the cast fail or pick
    // the wrong row.
    if (auto *row = qobject_cast<QHBoxLayout *>(layout->itemAt(layout->count() - 1)->layout()))
        row->insertWidget(0, BtnPriceList);
    // Prices belong to a stored product, so the button is missing while adding, and also when no
    // price list window has been registered in the hooks.
    BtnPriceList->setVisible(ProductId > 0 && bool(DictWindowHooks().ProductPriceList));
    connect(BtnPriceList, &QPushButton::clicked, this, &TFormTabOneAddOrEdit::AkcPriceListExecute);
    // These are connected before fill runs, so a change of index made by fill already triggers the
    // handlers.
    connect(cmbType, &QComboBox::currentIndexChanged, this, &TFormTabOneAddOrEdit::cmbTypeChange);
    connect(cmbVatType, &QComboBox::currentIndexChanged, this, &TFormTabOneAddOrEdit::cmbVatTypeChange);

    // What the station shows.
    const QString kg = o ? o->GetKgUnitName() : QString();
    lblDirtKgUnit->setText(kg);
    lblItemOneMassUnit->setText(kg);
    chbIsDirt->setVisible(o && o->ElemDirtActive);
    pnlDirt->setVisible(o && o->ElemDirtValueActive);
    pnlItemOneMass->setVisible(o && o->IsWeighingItemAmount);
    // These three panels are hidden for every station. Their fields still take part in fill and
    // SaveFromFields, where an unchanged value is saved from Stored, so hiding them does not clear
    // the data.
    pnlNumber->hide();
    pnlInvoice->hide();
    pnlOperation->hide();
    if (m_recipes) {
        if (ModuleTabOne) {
            QStringList values;
            QComboBox *lists[] = {cmbNrNormy, cmbNrJednCert, cmbNrCert};
            // The kinds are numbered from 1 and the array from 0: kind 2 fills lists[1], the
            // certification body combo.
            for (int kind = 1; kind <= 3; ++kind) {
                ModuleTabOne->GetNormValues(kind, values);
                lists[kind - 1]->addItems(values);
            }
        }
    } else {
        // Without recipes the type cannot change and the recipe page never shows.
        PageControl->tabBar()->hide();
        cmbType->setEnabled(false);
    }
    PageControl->setCurrentWidget(tabMain);
    InstallFocusColoring(this);
}

// Puts a product into the controls. Several values are changed on the way, by rounding, cutting or
// limiting to a list, so the controls alone are not a true copy of the product; keepShownValues
// and Stored make up for that.
void TFormTabOneAddOrEdit::fill(const TItemPrice &p)
{
    EdtCode->setText(p.Code);
    Edt1->setText(p.Name);
    EdtNbr->setText(p.ProductNumber);
    edtPkwiu->setText(p.Pkwiu);
    seItemOneMass->SetDecimalValue(exact(p.PieceMass));
    // A product sold by mass shows its price per display mass unit.
    const TDecimal perUnit = exact(p.PieceMass).IsZero() ? kgPerMassUnit(m_options) : TDecimal(1);
    // The stored price is per kilogram. With a piece mass of zero and a display unit of 1000 kg, a
    // stored 0.25 shows as 250; with a piece mass above zero it shows as 0.25.
    sePriceNet->SetDecimalValue((exact(p.UnitPrice) * perUnit).Round(sePriceNet->decimals()));
    seVatPercent->setValue(p.VatRate);
    // The limit affects only what is shown. A stored kind of 5 appears as entry 2, and if the
    // operator leaves it alone SaveFromFields writes 5 back.
    cmbVatType->setCurrentIndex(qBound(0, p.VatType, 2));
    // Called directly because the combo sends no signal when the index stays the same, as it does
    // for kind 0. It also sets the rate to 0 for the other kinds, which is why the rate is set
    // again below.
    cmbVatTypeChange();
    // A VAT kind without a rate keeps its stored rate until the operator changes it.
    seVatPercent->setValue(p.VatRate);
    chbReverseCharge->setChecked(p.ReverseCharge);
    edtInvoiceValue->setText(p.InvoiceName);
    edtAddText->setText(p.InvoiceDescription);
    seDirtKg->SetDecimalValue(exact(p.DirtKg));
    seDirtPercent->SetDecimalValue(exact(p.DirtPercent));
    seDensity->SetDecimalValue(exact(p.Density));
    cmbType->setCurrentIndex(qBound(0, p.ProductType, 1));
    // The direct call is needed for a simple product: the combo already stands at 0, no signal
    // comes, and the recipe tab would stay visible.
    cmbTypeChange();
    edtDesc->setText(p.Description);
    edtOzn->setText(p.Marking);
    cmbNrNormy->setCurrentText(p.NormNumber);
    cmbNrJednCert->setCurrentText(p.CertBodyNumber);
    cmbNrCert->setCurrentText(p.CertificateNumber);
    // A product without a recipe date shows today's date, as the date edit cannot be empty.
    // SaveFromFields does not store that date for a product that stays simple.
    dtpRecipeDate->setDate(p.RecipeDate > 0 ? dateOf(p.RecipeDate) : QDate::currentDate());
    chbIsDirt->setChecked(StoredIsWaste);
    cmbCustType->setCurrentIndex(qBound(0, p.OperationType, 2));
    if (!chbIsDirt->isVisibleTo(this))
        EdtCode->setMinimumWidth(Edt1->minimumWidth());
    ShowRecipeLines(0);
}

// Reads the values back from the controls instead of computing them, so later comparisons include
// any rounding or cutting. A price of 0.12345 shown with two decimals is kept as 0.12, and finding
// 0.12 again on OK means the operator did not touch it.
void TFormTabOneAddOrEdit::keepShownValues()
{
    m_shown.Number = EdtNbr->text();
    m_shown.Pkwiu = edtPkwiu->text();
    m_shown.InvoiceName = edtInvoiceValue->text();
    m_shown.InvoiceDescription = edtAddText->text();
    m_shown.Price = sePriceNet->DecimalValue();
    m_shown.PieceMass = seItemOneMass->DecimalValue();
    m_shown.DirtKg = seDirtKg->DecimalValue();
    m_shown.DirtPercent = seDirtPercent->DecimalValue();
    m_shown.Density = seDensity->DecimalValue();
    m_shown.VatRate = seVatPercent->value();
    m_shown.VatType = cmbVatType->currentIndex();
    m_shown.OperationType = cmbCustType->currentIndex();
    m_shown.ReverseCharge = chbReverseCharge->isChecked();
    m_shown.IsWaste = chbIsDirt->isChecked();
    m_shown.RecipeDate = dtpRecipeDate->date();
}

// Work that needs the finished window: the title, the upper-case setting and the first focus.
void TFormTabOneAddOrEdit::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    setWindowTitle(CaptionText);
    if (m_options && m_options->UpperLtr)
        for (QLineEdit *edit : findChildren<QLineEdit *>())
            if (!edit->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                MakeUpperCaseInput(edit);
    // When adding with a generated code there is nothing to type in the code field, so the
    // operator starts at the name.
    if (!IsEditMode() && !EdtCode->text().isEmpty())
        SafeSetFocus(Edt1);
    else
        SafeSetFocus(EdtCode);
}

bool TFormTabOneAddOrEdit::RecipePageShown() const
{
    // Both parts are needed. Without recipes the tab bar is hidden as a whole, yet cmbTypeChange
    // still marks the recipe tab visible for a composite product.
    return m_recipes && PageControl->isTabVisible(PageControl->indexOf(tabRecipe));
}

void TFormTabOneAddOrEdit::cmbTypeChange()
{
    PageControl->setTabVisible(PageControl->indexOf(tabRecipe), cmbType->currentIndex() == 1);
}

// A kind without a percentage forces the rate to 0 and locks the field. Going back to the first
// kind unlocks it but does not bring the earlier rate back.
void TFormTabOneAddOrEdit::cmbVatTypeChange()
{
    const bool rateApplies = cmbVatType->currentIndex() == 0;
    if (!rateApplies)
        seVatPercent->setValue(0);
    EnableControls({seVatPercent}, rateApplies);
}

// Returns true when the input is refused, so the caller stops on true. The first problem found is
// reported and its field gets the focus. An empty code passes here; SaveProduct decides on it and
// answers -2.
bool TFormTabOneAddOrEdit::CheckInput()
{
    const QString code = EdtCode->text().trimmed();
    const QString name = Edt1->text().trimmed();
    // The limit applies to the trimmed text, the same text SaveFromFields stores.
    if (code.size() > CodeLimit) {
        ShowWarning(FormatText(strtxtTextTooLong, {LblCode->text(), CodeLimit}), DictMessageCaption());
        SafeSetFocus(EdtCode);
        return true;
    }
    if (name.isEmpty()) {
        ShowWarning(FormatText(strtxtEmptyField, {Lbl1->text()}), DictMessageCaption());
        SafeSetFocus(Edt1);
        return true;
    }
    if (name.size() > NameLimit) {
        ShowWarning(FormatText(strtxtTextTooLong, {Lbl1->text(), NameLimit}), DictMessageCaption());
        SafeSetFocus(Edt1);
        return true;
    }
    // The tree holds only lines not marked deleted, so a composite product whose lines were all
    // removed is refused too. Where the recipe page is not shown the operator could not add a
    // line, so none is demanded.
    if (RecipePageShown() && cmbType->currentIndex() == 1 && lvLine->topLevelItemCount() == 0) {
        ShowWarning(strtxtProdNoRecipe, DictMessageCaption());
        PageControl->setCurrentWidget(tabRecipe);
        SafeSetFocus(lvLine);
        return true;
    }
    return false;
}

// Builds the record to save without changing the window, so a refused save can be tried again.
// Code, name, type, description and marking come straight from the controls; the other fields go
// back to Stored when they still match m_shown.
TProductSave TFormTabOneAddOrEdit::SaveFromFields() const
{
    // A kept field the operator did not change stores the value as read.
    auto text = [](const QLineEdit *e, const QString &shown, const QString &stored) {
        // The comparison uses the untrimmed text. An untouched field therefore keeps even a stored
        // trailing blank or an ending beyond the field's length, while an edited one is trimmed.
        return e->text() == shown ? stored : e->text().trimmed();
    };
    // Protects digits the control cannot show: a stored price mass or density with more decimals
    // than the field has is written back in full unless the shown number was changed.
    auto number = [](const TDecimalSpinBox *e, const TDecimal &shown, const TDecimal &stored) {
        return e->DecimalValue() == shown ? stored : e->DecimalValue();
    };
    TProductSave s;
    s.Id = ProductId;
    s.Code = EdtCode->text().trimmed();
    s.Name = Edt1->text().trimmed();
    s.Number = text(EdtNbr, m_shown.Number, Stored.ProductNumber);
    s.Pkwiu = text(edtPkwiu, m_shown.Pkwiu, Stored.Pkwiu);
    s.InvoiceName = text(edtInvoiceValue, m_shown.InvoiceName, Stored.InvoiceName);
    s.InvoiceDescription = text(edtAddText, m_shown.InvoiceDescription, Stored.InvoiceDescription);
    s.PieceMass = number(seItemOneMass, m_shown.PieceMass, exact(Stored.PieceMass));
    // An untouched price is not converted back, because the shown number may have been rounded.
    // Shown as 0.12 for a stored 0.12345, it would otherwise be saved as 0.12.
    if (sePriceNet->DecimalValue() == m_shown.Price) {
        s.UnitPrice = exact(Stored.UnitPrice);
    } else {
        // The shown price is per display mass unit for a product sold by mass; stored
        // per kilogram to five decimals.
        const TDecimal perUnit = s.PieceMass.IsZero() ? kgPerMassUnit(m_options) : TDecimal(1);
        // Reverses the conversion in fill: 250 per 1000 kg is divided by 1000 and stored as
        // 0.25000 per kilogram. With a piece mass the divisor is 1.
        s.UnitPrice = sePriceNet->DecimalValue().Divide(perUnit, 5);
    }
    s.DirtKg = number(seDirtKg, m_shown.DirtKg, exact(Stored.DirtKg));
    s.DirtPercent = number(seDirtPercent, m_shown.DirtPercent, exact(Stored.DirtPercent));
    s.Density = number(seDensity, m_shown.Density, exact(Stored.Density));
    s.ProductType = cmbType->currentIndex();
    s.VatType = cmbVatType->currentIndex() == m_shown.VatType ? Stored.VatType : cmbVatType->currentIndex();
    // The rate falls back on Stored only if the VAT kind is unchanged as well. After a change of
    // kind the number in the field counts, which is 0 for a kind without a percentage.
    s.VatRate = seVatPercent->value() == m_shown.VatRate && cmbVatType->currentIndex() == m_shown.VatType
                    ? Stored.VatRate
                    : seVatPercent->value();
    s.OperationType =
        cmbCustType->currentIndex() == m_shown.OperationType ? Stored.OperationType : cmbCustType->currentIndex();
    s.IsWaste = chbIsDirt->isChecked() == m_shown.IsWaste ? StoredIsWaste : chbIsDirt->isChecked();
    s.ReverseCharge =
        chbReverseCharge->isChecked() == m_shown.ReverseCharge ? Stored.ReverseCharge : chbReverseCharge->isChecked();
    s.Description = edtDesc->text().trimmed();
    s.Marking = edtOzn->text().trimmed();
    // The recipe data follow the type chosen now: a composite product takes them from the page,
    // one just made simple drops them, and one that was simple all along keeps what it had.
    if (s.ProductType == 1) {
        s.NormNumber = cmbNrNormy->currentText().trimmed();
        s.CertBodyNumber = cmbNrJednCert->currentText().trimmed();
        s.CertificateNumber = cmbNrCert->currentText().trimmed();
        const QDate date = dtpRecipeDate->date();
        // The date edit holds no time of day, so an unchanged date keeps the stored value with its
        // time. A changed date, or a product only now made composite, is stored as midnight of the
        // day shown.
        s.RecipeDate = m_openedComposite && date == m_shown.RecipeDate
                           ? Stored.RecipeDate
                           : QDateTimeToDelphi(QDateTime(date, QTime(0, 0)));
    } else if (m_openedComposite) {
        // A composite product made simple loses its recipe data.
        s.RecipeDate = 0;
    } else {
        s.NormNumber = Stored.NormNumber;
        s.CertBodyNumber = Stored.CertBodyNumber;
        s.CertificateNumber = Stored.CertificateNumber;
        // In add mode Stored.RecipeDate is only the current time set by the constructor as a
        // starting value, so a new simple product is saved with 0 instead.
        s.RecipeDate = IsEditMode() ? Stored.RecipeDate : 0;
    }
    return s;
}

// Passes the name and VAT rate as they stand in the fields, including changes not yet saved.
void TFormTabOneAddOrEdit::AkcPriceListExecute()
{
    if (ProductId <= 0 || !DictWindowHooks().ProductPriceList)
        return;
    DictWindowHooks().ProductPriceList(this, m_options, ProductId, Edt1->text().trimmed(), seVatPercent->value());
}

// Saves and closes, or leaves the window open with the input as it was. Everything after
// SaveProduct depends on a positive id; the lookup and the list are updated before accept closes
// the window.
void TFormTabOneAddOrEdit::AkcOkTabExecute()
{
    if (CheckInput())
        return;
    const TProductSave s = SaveFromFields();
    // The save marks a simple product's lines deleted: a refused save must not.
    TRecipeLines lines = Lines;
    // A local copy for the same reason as the lines: Stored keeps its waste id if the save is
    // refused. The copy is also what the weighing lookup gets below.
    int wasteId = Stored.WasteId;
    const int id = ModuleTabOne ? ModuleTabOne->SaveProduct(s, &lines, wasteId) : 0;
    // Ids start at 1. The codes -1 and -2 have their own messages; for other results only the
    // focus moves to the code field.
    if (id < 1) {
        if (id == -1)
            ShowWarning(strtxtTabCodeExists, DictMessageCaption());
        else if (id == -2)
            ShowWarning(strtxtEmptyCodeErr, DictMessageCaption());
        SafeSetFocus(EdtCode);
        return;
    }
    SavedId = id;
    // Only a product added from the weighing window becomes its choice.
    if (m_fromWeighing && !IsEditMode() && Table && Table->LookupFrame && WeighingLookupWanted()) {
        Table->LookupFrame->SetValue(id, wasteId, s.Name, s.Code, 0, 0);
        // The question is asked only when the station uses contamination values and the weighing
        // window both shows them and can take them. The test of each hook comes before its call,
        // as either may be unset.
        TWeighingDirtTarget &dirt = WeighingDirtTarget();
        if (m_options && m_options->ElemDirtValueActive && dirt.Shown && dirt.Shown() && dirt.Take &&
            AskYesNo(strtxtProdWithDirtQuestion))
            // The weighing window's dirt edits take the shown unit as numbers of their own.
            dirt.Take((s.DirtKg * TDecimal::FromDouble(m_options->GetMassUnitPerKg())).ToDouble(),
                      s.DirtPercent.ToDouble());
    }
    // The new id is passed along so that the refreshed list can stand on the saved product.
    // Callers that refresh for themselves pass Refresh as false.
    if (m_refresh && ModuleTabOne)
        RefreshQuery(ModuleTabOne->Tab.Query, id);
    accept();
}

// Returns a pointer into Lines, or null when no row is selected. It must not be kept across
// anything that adds to Lines or replaces it, as the entry may then have moved.
TRecipeLine *TFormTabOneAddOrEdit::selectedLine() const
{
    QTreeWidgetItem *item = lvLine->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    // The row stores its position in Lines, not the number shown. With three lines and the second
    // deleted, the rows read 1 and 2 but carry 0 and 2.
    const int index = item->data(0, Qt::UserRole).toInt();
    return index >= 0 && index < int(Lines.size()) ? const_cast<TRecipeLine *>(&Lines[index]) : nullptr;
}

void TFormTabOneAddOrEdit::actLineAddExecute()
{
    // Only one line window may be open at a time, so a second request is ignored.
    if (FormProdLineRecipe)
        return;
    TRecipeLine line;
    auto *w = new TFormProdLineRecipe(this, m_options, &line);
    if (w->exec() != QDialog::Accepted)
        return;
    // The line joins the list only after OK; cancelling leaves Lines untouched. It reaches the
    // database only when the product itself is saved.
    Lines.push_back(line);
    ShowRecipeLines(-1);
}

void TFormTabOneAddOrEdit::actLineEditExecute()
{
    TRecipeLine *selected = selectedLine();
    if (!selected || FormProdLineRecipe)
        return;
    // The line window works on a copy, so cancelling it needs no undoing.
    TRecipeLine copy = *selected;
    auto *w = new TFormProdLineRecipe(this, m_options, &copy);
    if (w->exec() != QDialog::Accepted)
        return;
    // The list may not have changed while the line window was open, but the pointer
    // is taken again all the same.
    if ((selected = selectedLine()))
        *selected = copy;
    // The rebuilt tree has lost its selection, so the line is found again by its Id. A line whose
    // Id is 0 is not selected again.
    ShowRecipeLines(copy.Id);
}

void TFormTabOneAddOrEdit::actLineDelExecute()
{
    TRecipeLine *selected = selectedLine();
    if (!selected || !AskYesNo(strtxtDeleteRecordQuestion))
        return;
    // The line is only marked and stays in Lines, so SaveProduct still receives it and can see
    // that it was deleted. Removing it here would also shift the positions stored in the rows.
    selected->Deleted = true;
    ShowRecipeLines(0);
}

// Rebuilds the tree and the sum from Lines. Select above 0 selects the first line with that Id, -1
// the last line shown, and 0 none.
void TFormTabOneAddOrEdit::ShowRecipeLines(int Select)
{
    lvLine->clear();
    TDecimal sum;
    int shown = 0;
    QTreeWidgetItem *selected = nullptr;
    for (int i = 0; i < int(Lines.size()); ++i) {
        const TRecipeLine &l = Lines[i];
        if (l.Deleted)
            continue;
        auto *item = new QTreeWidgetItem(lvLine);
        // Numbers count only the shown lines, so they run without gaps when a line before them is
        // deleted.
        item->setText(0, QString::number(++shown));
        item->setText(1, (l.Code + QLatin1Char(' ') + l.Name).trimmed());
        item->setText(2, l.Percent.Format(2));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, i);
        // Deleted lines were skipped above and do not count: lines of 60, 15 (deleted) and 25
        // percent give 85. The sum is only shown; CheckInput does not require it to be 100.
        sum += l.Percent;
        // For -1 each shown line replaces the one before, which leaves the last. For an Id the
        // first match is kept.
        if (Select == -1 || (Select > 0 && l.Id == Select && !selected))
            selected = item;
    }
    if (selected) {
        lvLine->setCurrentItem(selected);
        selected->setSelected(true);
        lvLine->scrollToItem(selected);
    }
    lblRecipeProcSum->setText(sum.Format(2) + QStringLiteral(" %"));
}

// Moves the focus along a fixed chain of main page fields, passing over those that are hidden,
// disabled or refuse the focus. After the last one it goes to OK.
void TFormTabOneAddOrEdit::enterNext(QWidget *from)
{
    const QList<QWidget *> chain = {EdtCode,  Edt1,          edtDesc,       edtOzn, seDensity,
                                    seDirtKg, seDirtPercent, seItemOneMass};
    // A field that is not on the chain, such as the type combo, gives -1; the loop is then skipped
    // and Enter leads straight to OK.
    const int at = chain.indexOf(from);
    for (int i = at + 1; at >= 0 && i < chain.size(); ++i)
        if (chain[i]->isVisibleTo(this) && chain[i]->isEnabled() && SafeSetFocus(chain[i]))
            return;
    SafeSetFocus(BtnOK);
}

// Enter moves between fields instead of pressing the dialog's default button, so the operator can
// go through the form without saving it early. Both the main and the keypad Enter key count.
bool TFormTabOneAddOrEdit::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto *w = qobject_cast<QWidget *>(o);
            // The recipe page's fields swallow it: they are not on the chain.
            QWidget *up = w ? w->parentWidget() : nullptr;
            // The watched edit sits inside a combo, so its parent is the combo and the page is one
            // level higher; the first test covers an edit placed directly on the page. Returning
            // true keeps the key from reaching the dialog, where it could trigger OK.
            if (up && (up == tabRecipe || up->parentWidget() == tabRecipe))
                return true;
            if (w) {
                enterNext(w);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
