/*
 * Enters one stock operation by hand and books it through ModuleStore. The constructor fills the
 * store and type lists, preselects what the caller passed and only then connects the signals; from
 * there the three change handlers keep m_sourceId, m_typeId and m_destId in step with the combo
 * boxes. AkcOkExecute reads those members, not the boxes, after IsValid has accepted them. Mass is
 * shown in the station's unit but comes in and goes out in kilograms. The dialog may stay open for
 * several bookings, with m_lastId holding the id of the latest.
 */
#include "stock/store/frmStockManualOp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "stock/store/StockWidgets.h"

QPointer<TFormStockManualOp> FormStockManualOp;

// MassKg is in kilograms whatever unit the station shows. For a transfer (OperationType 2) the two
// stores trade places before the lists are filled: called with destination 5 and source 3, the
// window opens with 5 as the chosen store and 3 as the destination.
TFormStockManualOp::TFormStockManualOp(QWidget *Owner, const TDecimal &MassKg, const QString &ProductName,
                                       int WeighingId, int OperationType, int ProductId, int DestStoreId,
                                       int SourceStoreId, TWeightOpt *Options)
    : QDialog(Owner), m_options(Options), m_weighingId(WeighingId)
{
    FormStockManualOp = this;
    setObjectName(QStringLiteral("FormStockManualOp"));
    setWindowTitle(QStringLiteral("Operacje magazynowe"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Builds a combo box whose object name equals the member's name, so that it can be found by
    // that name.
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(280);
        return c;
    };
    cmbStoresSource = combo("cmbStoresSource");
    cmbOperTypes = combo("cmbOperTypes");
    cmbStoresDest = combo("cmbStoresDest");
    edtProduct = new QLineEdit(this);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    edtProduct->setReadOnly(true);
    edtProduct->setStyleSheet(QStringLiteral("color: blue;"));
    edtNote = new QLineEdit(this);
    edtNote->setObjectName(QStringLiteral("edtNote"));
    edtNote->setMaxLength(255);
    edtMass = new TDecimalSpinBox(this);
    edtMass->setObjectName(QStringLiteral("edtMass"));
    edtMass->setRange(0, 9999999);
    dtpDateOper = NewDateEdit(QDate::currentDate(), this);
    dtpDateOper->setObjectName(QStringLiteral("dtpDateOper"));
    dtpDateOper->setCalendarPopup(true);
    dtpDateOper->setDisplayFormat(FormatSettings().ShortDateFormat);
    dtpTimeOper = new QTimeEdit(QTime::currentTime(), this);
    dtpTimeOper->setObjectName(QStringLiteral("dtpTimeOper"));
    dtpTimeOper->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    chbDontClose = new QCheckBox(QStringLiteral("Nie zamykaj okna po zatwierdzeniu operacji"), this);
    chbDontClose->setObjectName(QStringLiteral("chbDontClose"));
    chbDontClose->setChecked(true);

    AkcProductChoose = new QAction(QStringLiteral("Zmień"), this);
    AkcOk = new QAction(QStringLiteral("Ok"), this);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    AkcCancel->setShortcut(Qt::Key_Escape);
    addAction(AkcCancel);
    BtnChange = new QPushButton(AkcProductChoose->text(), this);
    BtnChange->setObjectName(QStringLiteral("BtnChange"));
    BtnOk = new QPushButton(AkcOk->text(), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(AkcCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton *b : {BtnChange, BtnOk, BtnCancel})
        b->setAutoDefault(false);

    lblProduct = new QLabel(StockProductsName(Options).toUpper(), this);
    lblUnit = new QLabel(Options ? Options->GetMassUnitName() : QStringLiteral("kg"), this);
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    lblStoresDest = new QLabel(QStringLiteral("MAGAZYN DOCELOWY"), this);
    auto *grid = new QGridLayout;
    // row moves on with the last widget placed in each line, so a new field must keep the row++ on
    // its final addWidget or the lines would overlap.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("WYBRANY MAGAZYN"), this), row, 0);
    grid->addWidget(cmbStoresSource, row++, 1, 1, 2);
    grid->addWidget(lblProduct, row, 0);
    grid->addWidget(edtProduct, row, 1);
    grid->addWidget(BtnChange, row++, 2);
    grid->addWidget(new QLabel(QStringLiteral("TYP OPERACJI"), this), row, 0);
    grid->addWidget(cmbOperTypes, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("MASA"), this), row, 0);
    grid->addWidget(edtMass, row, 1);
    grid->addWidget(lblUnit, row++, 2);
    grid->addWidget(lblStoresDest, row, 0);
    grid->addWidget(cmbStoresDest, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("NOTATKA"), this), row, 0);
    grid->addWidget(edtNote, row++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("DATA OPERACJI"), this), row, 0);
    auto *when = new QHBoxLayout;
    when->addWidget(dtpDateOper);
    when->addWidget(dtpTimeOper);
    when->addStretch(1);
    grid->addLayout(when, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chbDontClose);
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);

    // The mass in the station's unit.
    edtMass->setDecimals(Options ? Options->GetMassDecimals() : 0);
    // The number of decimals is settled before the value is set, so that the mass is entered at
    // the precision the station displays. Without Options it is whole kilograms.
    SetSpinEditDecimals(edtMass, edtMass->decimals());
    edtMass->SetDecimalValue(StockDisplayFromKg(Options, MassKg));

    // Without ModuleStore both lists stay empty, the boxes have no current entry and the ids
    // become -1.
    if (ModuleStore) {
        ModuleStore->LoadStores(0, m_stores);
        ModuleStore->LoadOperTypes(m_types);
    }
    // A transfer is entered from its destination's side.
    if (OperationType == 2)
        std::swap(SourceStoreId, DestStoreId);
    // Each index is taken from count() just before the item is added, which is the position that
    // item will get: if the third store matches, count() is 2 and so is its index. -1 means no
    // match.
    int sourceIndex = -1, destIndex = -1, typeIndex = -1;
    for (const auto &s : m_stores) {
        if (s->StoreId == SourceStoreId)
            sourceIndex = cmbStoresSource->count();
        if (s->StoreId == DestStoreId)
            destIndex = cmbStoresDest->count();
        cmbStoresSource->addItem(s->Name, s->StoreId);
        cmbStoresDest->addItem(s->Name, s->StoreId);
    }
    // An operation type carries its id in StoreId and its text in Description.
    for (const auto &t : m_types) {
        if (t->StoreId == OperationType)
            typeIndex = cmbOperTypes->count();
        cmbOperTypes->addItem(t->Description, t->StoreId);
    }
    // Opened over no store (the tree's root, its summary, a month), the operation
    // starts on the first store rather than on an empty choice.
    cmbStoresSource->setCurrentIndex(sourceIndex >= 0 || cmbStoresSource->count() == 0 ? sourceIndex : 0);
    // The destination and the type fall back to their first entry in the same way; an empty list
    // keeps -1.
    cmbStoresDest->setCurrentIndex(destIndex >= 0 || cmbStoresDest->count() == 0 ? destIndex : 0);
    cmbOperTypes->setCurrentIndex(typeIndex >= 0 || cmbOperTypes->count() == 0 ? typeIndex : 0);
    // With no store yet the empty choice says so, rather than looking unfilled.
    for (QComboBox *c : {cmbStoresSource, cmbStoresDest})
        c->setPlaceholderText(QStringLiteral("brak magazynów: dodaj magazyn w oknie „Magazyn”"));
    edtProduct->setText(ProductName);
    // The product's id travels beside its name as the "Tag" property, which ProductId() reads
    // back. Whoever changes the text must change the property as well, as the operator sees only
    // the name while the booking uses the id.
    edtProduct->setProperty("Tag", ProductId);

    // Connected after the boxes are filled, so that adding entries does not run the handlers. This
    // is why they are called by hand further down, to set the ids and the visibility for the first
    // time.
    connect(cmbOperTypes, &QComboBox::currentIndexChanged, this, &TFormStockManualOp::cmbOperTypesChange);
    connect(cmbStoresSource, &QComboBox::currentIndexChanged, this, &TFormStockManualOp::cmbStoresSourceChange);
    connect(cmbStoresDest, &QComboBox::currentIndexChanged, this, &TFormStockManualOp::cmbStoresDestChange);
    connect(AkcProductChoose, &QAction::triggered, this, &TFormStockManualOp::AkcProductChooseExecute);
    connect(AkcOk, &QAction::triggered, this, &TFormStockManualOp::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    connect(BtnChange, &QPushButton::clicked, AkcProductChoose, &QAction::trigger);
    connect(BtnOk, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    cmbOperTypesChange();
    cmbStoresSourceChange();
    cmbStoresDestChange();

    // Press is left off, so Enter in a field only brings the focus to OK. A mass typed and
    // confirmed with Enter is therefore not booked by that same key.
    m_enter = new TEnterChain(this);
    for (QWidget *w : std::initializer_list<QWidget *>{cmbStoresSource, cmbOperTypes, edtMass, cmbStoresDest,
                                                       edtNote, dtpDateOper, dtpTimeOper})
        m_enter->Link(w, BtnOk);
    InstallFocusColoring(this);
    edtMass->setFocus();
}

TFormStockManualOp::~TFormStockManualOp()
{
    if (FormStockManualOp == this)
        FormStockManualOp = nullptr;
}

// A property that was never set reads as 0, which IsValid refuses as no product.
int TFormStockManualOp::ProductId() const
{
    return edtProduct->property("Tag").toInt();
}

// The destination store has a meaning only for a transfer, type 2, and is hidden for the other
// types. Its id is still tracked while hidden, so switching back to a transfer finds the earlier
// choice.
void TFormStockManualOp::cmbOperTypesChange()
{
    m_typeId = cmbOperTypes->currentIndex() >= 0 ? cmbOperTypes->currentData().toInt() : -1;
    cmbStoresDest->setVisible(m_typeId == 2);
    lblStoresDest->setVisible(m_typeId == 2);
}

void TFormStockManualOp::cmbStoresSourceChange()
{
    m_sourceId = cmbStoresSource->currentIndex() >= 0 ? cmbStoresSource->currentData().toInt() : -1;
}

void TFormStockManualOp::cmbStoresDestChange()
{
    m_destId = cmbStoresDest->currentIndex() >= 0 ? cmbStoresDest->currentData().toInt() : -1;
}

void TFormStockManualOp::AkcProductChooseExecute()
{
    // The picker lists the products of one store, so a store has to be chosen first.
    if (m_sourceId < 0) {
        ShowWarning(strtxtStockChooseSrcFromList, QStringLiteral(" "));
        SafeSetFocus(cmbStoresSource);
        return;
    }
    // item carries the present choice into the picker and the new one back. Here Description holds
    // the product's name, while Name is the store's.
    TItemSimpleStore item;
    item.StoreId = m_sourceId;
    item.Name = cmbStoresSource->currentText();
    item.ProductId = ProductId();
    item.Description = edtProduct->text();
    StoreProductPicker()(this, m_options, item);
    edtProduct->setProperty("Tag", item.ProductId);
    edtProduct->setText(item.Description);
}

// Checks in a fixed order and stops at the first failure, so the operator gets one message and the
// focus lands on the field to correct. With mass 0 and no product, only the mass is reported. For
// a missing product the focus goes to the change button, because the product field is read-only.
bool TFormStockManualOp::IsValid()
{
    auto refuse = [](const QString &text, QWidget *focus) {
        ShowWarning(text, QApplication::applicationName());
        SafeSetFocus(focus);
        return false;
    };
    if (edtMass->DecimalValue() <= TDecimal())
        return refuse(strtxtStockMassAboveZero, edtMass);
    if (m_sourceId < 0)
        return refuse(strtxtStockChooseSrc, cmbStoresSource);
    if (ProductId() <= 0)
        return refuse(strtxtStockChooseProduct, BtnChange);
    // Only a transfer needs a destination, and it must differ from the source: from store 3 to
    // store 3 is refused.
    if (m_typeId == 2) {
        if (m_destId < 0)
            return refuse(strtxtStockChooseDest, cmbStoresDest);
        if (m_destId == m_sourceId)
            return refuse(strtxtStockSrcOtherThanDest, cmbStoresDest);
    }
    return true;
}

void TFormStockManualOp::AkcOkExecute()
{
    if (!ModuleStore || !IsValid())
        return;
    const QDateTime when(dtpDateOper->date(), dtpTimeOper->time());
    // The reverse of the conversion made when the window opened: the typed value goes back to
    // kilograms before it is stored.
    const TDecimal kg = StockKgFromDisplay(m_options, edtMass->DecimalValue());
    // Cleared so that a message shown after a failure belongs to this booking and not to an
    // earlier call.
    ModuleStore->LastError.clear();
    const int id = ModuleStore->AddStockOperation(m_sourceId, ProductId(), m_typeId, m_destId, m_weighingId, 0, 0,
                                                  kg, TDecimal(), TDecimal(), edtNote->text().trimmed(), when);
    // Negative codes carry the reason: -1 is no such product in the source store, -2 none in the
    // destination. They must be tested before the general check below, which would otherwise
    // answer them with the save error. In all these cases the window stays open.
    if (id == -1) {
        ShowError(strtxtStockSrcNoProduct);
        return;
    }
    if (id == -2) {
        ShowError(strtxtStockDestNoProduct);
        return;
    }
    if (id <= 0) {
        // Nothing was booked: the operator must know, and keeps what was typed.
        ShowWarning(FormatText(strtxtStockOperSaveFailed, {ModuleStore->LastError}), QApplication::applicationName());
        return;
    }
    m_lastId = id;
    // Staying open resets nothing: product, mass, note, date and time remain as the starting point
    // of the next operation, and a further OK books again with them.
    if (chbDontClose->isChecked()) {
        ShowInfo(strtxtStockOperDone, QApplication::applicationName());
        return;
    }
    accept();
}
