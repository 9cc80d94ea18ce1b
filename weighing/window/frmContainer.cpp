/*
 * Takes a code and a name from the operator in a dialog with three variants, and a
 * taken-or-returned choice in a second, smaller dialog. The Create functions fill the edits, OK
 * runs the routine for the variant, and the answer is read from Result() or Taken() once the
 * dialog was accepted. A new or changed kind passes through store(), which checks the input, asks
 * the dictionary for clashes, saves and then closes; a container's code and name are kept in
 * memory alone. A refused input leaves the dialog open.
 */
#include "weighing/window/frmContainer.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/widgets/vykDecimalSpinBox.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/frmBoxList.h"

TFormBoxEdit::TFormBoxEdit(QWidget *Owner, TKind Kind, bool ContainerWording) : QDialog(Owner), m_kind(Kind)
{
    setObjectName(QStringLiteral("FormBoxEdit"));
    const QString table = ContainerWording ? QStringLiteral("KONTENERY") : QStringLiteral("OPAKOWANIA");
    // A title bar shows the table's name after one space.
    setWindowTitle(Kind == KindContainer
                       ? strtxtCointainer
                       : FormatText(Kind == KindNew ? strtxtAddNewRecToTable : strtxtEditRecToTable, {table}).simplified());
    auto *g = new QGridLayout(this);
    // True for a new or changed kind, false for a container. It decides the upper-case conversion,
    // the name limit of 50 against 255 and whether the mass row shows.
    const bool kind = Kind != KindContainer;
    LblCode = new QLabel(kind ? QStringLiteral("KOD") : QStringLiteral("Kod"), this);
    LblName = new QLabel(kind ? QStringLiteral("NAZWA") : QStringLiteral("Nazwa"), this);
    EdtCode = new QLineEdit(this);
    EdtCode->setObjectName(QStringLiteral("EdtCode"));
    EdtCode->setMaxLength(25);
    EdtName = new QLineEdit(this);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(kind ? 50 : 255);
    if (kind)
        for (QLineEdit *e : {EdtCode, EdtName})
            connect(e, &QLineEdit::textChanged, e, [e](const QString &t) {
                // setText() below emits textChanged again, and this test ends that second call.
                // The cursor is put back because setText() moves it to the end: b typed inside AC
                // gives AbC with the cursor at 2, and it stays at 2 in ABC.
                if (t == t.toUpper())
                    return;
                const int at = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(at);
            });
    LblMass = new QLabel(QStringLiteral("MASA"), this);
    EdtMass = new TDecimalSpinBox(this);
    EdtMass->setObjectName(QStringLiteral("EdtMass"));
    EdtMass->setRange(0, 100000);
    EdtMass->setDecimals(2);
    LblUnit = new QLabel(QStringLiteral("kg"), this);
    g->addWidget(LblCode, 0, 0);
    g->addWidget(EdtCode, 0, 1, 1, 2);
    g->addWidget(LblName, 1, 0);
    g->addWidget(EdtName, 1, 1, 1, 2);
    g->addWidget(LblMass, 2, 0);
    g->addWidget(EdtMass, 2, 1);
    g->addWidget(LblUnit, 2, 2);
    for (QWidget *w : std::initializer_list<QWidget *>{LblMass, EdtMass, LblUnit})
        w->setVisible(kind);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BtnOk);
    row->addWidget(cancel);
    g->addLayout(row, 3, 0, 1, 3);
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        if (m_kind == KindContainer)
            AkcAddContainerExecute();
        else if (m_kind == KindNew)
            AkcAddExecute();
        else
            AkcEditExecute();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdtCode, &QLineEdit::returnPressed, this, [this] { SafeSetFocus(EdtName); });
    connect(EdtName, &QLineEdit::returnPressed, this, [this] {
        // For a container the mass row is hidden, so Enter in the name goes straight to OK.
        SafeSetFocus(EdtMass->isVisible() ? static_cast<QWidget *>(EdtMass) : BtnOk);
    });
    connect(EdtMass, &QDoubleSpinBox::editingFinished, this, [this] {
        // editingFinished comes on Enter and also when the edit loses the focus. In the second
        // case the focus is elsewhere already and must not be pulled to OK.
        if (EdtMass->hasFocus())
            SafeSetFocus(BtnOk);
    });
    InstallFocusColoring(this);
}

TFormBoxEdit *TFormBoxEdit::CreateForContainer(QWidget *Owner, int WeighingId, TWeightOpt *)
{
    auto *f = new TFormBoxEdit(Owner, KindContainer, true);
    QString code, name;
    if (WeighingId > 0 && PackagingDictionary().WeighingContainer) {
        f->m_result.BoxId = PackagingDictionary().WeighingContainer(WeighingId, code, name);
        // An id of 0 or less means no container was found: the id becomes 0 and both edits start
        // empty, whatever the lookup wrote into the texts.
        if (f->m_result.BoxId <= 0) {
            f->m_result.BoxId = 0;
            code.clear();
            name.clear();
        }
    }
    f->EdtCode->setText(code);
    f->EdtName->setText(name);
    return f;
}

TFormBoxEdit *TFormBoxEdit::CreateNew(QWidget *Owner, bool ContainerWording, TWeightOpt *)
{
    return new TFormBoxEdit(Owner, KindNew, ContainerWording);
}

TFormBoxEdit *TFormBoxEdit::CreateEdit(QWidget *Owner, bool ContainerWording, TWeightOpt *, const TBoxItem &Item)
{
    auto *f = new TFormBoxEdit(Owner, KindEdit, ContainerWording);
    // The whole item is kept, as store() takes the BoxId of the kind to change from here.
    f->m_result = Item;
    f->EdtCode->setText(Item.Code);
    f->EdtName->setText(Item.Name);
    SetSpinDecimal(f->EdtMass, Item.UnitMass);
    return f;
}

QString TFormBoxEdit::Code() const { return EdtCode->text().trimmed(); }
QString TFormBoxEdit::Name() const { return EdtName->text().trimmed(); }

void TFormBoxEdit::AkcAddContainerExecute()
{
    for (QLineEdit *e : {EdtCode, EdtName}) {
        if (e->text().trimmed().isEmpty()) {
            sidewin::Warn(FormatText(strtxtEmptyField, {(e == EdtCode ? LblCode : LblName)->text()}));
            SafeSetFocus(e);
            return;
        }
    }
    m_result.Code = Code();
    m_result.Name = Name();
    accept();
}

bool TFormBoxEdit::HasInvalidInput()
{
    for (QLineEdit *e : {EdtName, EdtCode}) {
        if (e->text().trimmed().isEmpty()) {
            sidewin::Warn(FormatText(strtxtEmptyField, {(e == EdtCode ? LblCode : LblName)->text()}));
            SafeSetFocus(e);
            return true;
        }
    }
    // With two decimals in the edit the smallest mass that passes is 0.01 kg.
    if (m_kind != KindContainer && EdtMass->value() <= 0) {
        sidewin::Warn(strtxtMassMoreThanZero);
        SafeSetFocus(EdtMass);
        return true;
    }
    return false;
}

void TFormBoxEdit::AkcAddExecute() { store(); }
void TFormBoxEdit::AkcEditExecute() { store(); }

void TFormBoxEdit::store()
{
    if (HasInvalidInput())
        return;
    TPackagingDictionary &d = PackagingDictionary();
    if (!d.Ready()) {
        sidewin::Warn(FormatText(strtxtBoxSaveFailed, {QString()}));
        return;
    }
    // Id 0 stands for a new kind. A changed kind passes its own id, so its unchanged code and name
    // are not taken for those of another kind.
    const int id = m_kind == KindEdit ? m_result.BoxId : 0;
    if (d.CodeOrNameTaken(id, Code(), Name())) {
        sidewin::Warn(strtxtBoxValidation_Default);
        SafeSetFocus(EdtCode);
        return;
    }
    // Rounded once, so the text saved and the UnitMass handed back in Result() are the same
    // number.
    const TDecimal massKg = SpinDecimal(EdtMass).Round(2);
    const QString mass = massKg.ToString();
    QString error;
    const int saved = d.Save(id, Code(), mass, Name(), error);
    // m_result changes after a successful save only; a failed one keeps the dialog open with what
    // was typed.
    if (saved <= 0) {
        sidewin::Warn(FormatText(strtxtBoxSaveFailed, {error}));
        SafeSetFocus(EdtCode);
        return;
    }
    m_result.BoxId = saved;
    m_result.Code = Code();
    m_result.Name = Name();
    m_result.UnitMass = massKg;
    accept();
}

TFormBoxTakenRemove::TFormBoxTakenRemove(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormBoxTakenRemove"));
    setWindowTitle(strtxtCointainer);
    auto *lay = new QVBoxLayout(this);
    rbTaken = new QRadioButton(QStringLiteral("POBRANIE"), this);
    rbTaken->setObjectName(QStringLiteral("rbTaken"));
    rbRemove = new QRadioButton(QStringLiteral("ZWROT"), this);
    rbRemove->setObjectName(QStringLiteral("rbRemove"));
    // Set before toggled is connected, so showChoice() has to be called once at the end of the
    // constructor to make this choice bold.
    rbRemove->setChecked(true);
    lay->addWidget(rbTaken);
    lay->addWidget(rbRemove);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(BtnOk);
    row->addWidget(cancel);
    lay->addLayout(row);
    connect(BtnOk, &QPushButton::clicked, this, [this] { AkcOkExecute(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // One button is enough to watch: the two exclude each other under the same parent, so a change
    // of either toggles rbTaken.
    connect(rbTaken, &QRadioButton::toggled, this, [this] { showChoice(); });
    showChoice();
}

void TFormBoxTakenRemove::showChoice()
{
    for (QRadioButton *b : {rbTaken, rbRemove}) {
        QFont f = b->font();
        f.setBold(b->isChecked());
        b->setFont(f);
    }
}

void TFormBoxTakenRemove::AkcOkExecute()
{
    // Read at OK alone. After a cancel m_taken is still false, the same as a return, so the caller
    // has to look at the dialog's result first.
    m_taken = rbTaken->isChecked();
    accept();
}
