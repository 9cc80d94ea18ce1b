/*
 * Edits one vehicle class in a dialog, with a row of widgets for its axle groups, and stores it on
 * Ok. The caller owns the type; the constructor fills the fields and builds the rows from its
 * groups. Adding or deleting a group changes the caller's type at once, while the field values are
 * copied into it by OkExecute after Validate passes. m_rows and the type's Groups run in parallel
 * by index, so a deleted row is hidden and flagged, not removed.
 */
#include "weighing/axles/frmAxleType.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/ModuleCommonDB.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "weighing/sidewin/SideCommon.h"

namespace {
TFormAxleType *g_editor = nullptr;

// The range is set before the value: a fresh QSpinBox allows 0 to 99 and clips what lies outside
// its current range.
QSpinBox *spin(QWidget *p, int min, int max, int v)
{
    auto *s = new QSpinBox(p);
    s->setRange(min, max);
    s->setValue(v);
    return s;
}

// A mass in whole kilograms, held and given back as the exact decimal of the column.
TDecimalSpinBox *mass(QWidget *p, int min, int max, const TDecimal &v)
{
    auto *s = new TDecimalSpinBox(p);
    s->setDecimals(0);
    s->setRange(min, max);
    s->SetDecimalValue(v);
    return s;
}

TDecimalSpinBox *percent(QWidget *p, const TDecimal &v)
{
    auto *s = new TDecimalSpinBox(p);
    s->setDecimals(1);
    s->setRange(-100, 100);
    s->SetDecimalValue(v);
    return s;
}

// The last comma-separated entry as a number, 0 when it is none.
int lastNumber(const QString &text) { return GetLastDelimitedInt(text, QLatin1Char(',')); }

// Replaces the last entry of the list by Value.
QString withLast(const QString &text, int value)
{
    // With "1,2" and value 3, left(2) keeps "1," and the result is "1,3". A single entry such as
    // "4" has no comma and is replaced as a whole.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    return (comma < 0 ? QString() : text.left(comma + 1)) + QString::number(value);
}
} // namespace

// ---------------------------------------------------------------------------
// One group row

TFrameOptAxleTypeCnf::TFrameOptAxleTypeCnf(QWidget *Owner, TItemAxleTypeDetail *Group, int Number)
    : QFrame(Owner), m_group(Group)
{
    setFrameShape(QFrame::StyledPanel);
    LblNumber = new QLabel(QString::number(Number) + QLatin1Char('.'), this);
    EdtAxleNumbers = new QLineEdit(Group->AxleList, this);
    EdtAxleNumbers->setMaxLength(50);
    EdtAxleNumbers->installEventFilter(this);
    BtnAddAxle = new QPushButton(QStringLiteral("Dodaj oś"), this);
    BtnRemoveAxle = new QPushButton(QStringLiteral("Usuń oś"), this);
    BtnDown = new QPushButton(QStringLiteral("▼"), this);
    BtnUp = new QPushButton(QStringLiteral("▲"), this);
    EdtLimit = mass(this, 0, 80000, Group->PermittedMass);
    RbPercent = new QRadioButton(QStringLiteral("[%]"), this);
    RbKg = new QRadioButton(QStringLiteral("[kg]"), this);
    EdtTolerancePercent = percent(this, Group->TolerancePercent);
    EdtToleranceKg = mass(this, -80000, 80000, Group->ToleranceKg);
    (Group->ToleranceInKg ? RbKg : RbPercent)->setChecked(true);
    auto follow = [this] {
        EdtTolerancePercent->setEnabled(RbPercent->isChecked());
        EdtToleranceKg->setEnabled(RbKg->isChecked());
    };
    // Both radio buttons have this row as parent, so Qt makes them exclusive and RbKg toggles on
    // either choice. The call by hand is needed because the button was checked before this
    // connection existed.
    connect(RbKg, &QRadioButton::toggled, this, follow);
    follow();
    connect(BtnAddAxle, &QPushButton::clicked, this, &TFrameOptAxleTypeCnf::AddAxle);
    connect(BtnRemoveAxle, &QPushButton::clicked, this, &TFrameOptAxleTypeCnf::RemoveAxle);
    connect(BtnDown, &QPushButton::clicked, this, &TFrameOptAxleTypeCnf::AxleDown);
    connect(BtnUp, &QPushButton::clicked, this, &TFrameOptAxleTypeCnf::AxleUp);

    auto *g = new QGridLayout(this);
    g->addWidget(LblNumber, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Numery osi"), this), 0, 1);
    g->addWidget(EdtAxleNumbers, 0, 2);
    g->addWidget(BtnAddAxle, 0, 3);
    g->addWidget(BtnRemoveAxle, 0, 4);
    g->addWidget(BtnDown, 0, 5);
    g->addWidget(BtnUp, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("Limit [kg]"), this), 1, 1);
    g->addWidget(EdtLimit, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Tolerancja"), this), 1, 3);
    g->addWidget(RbPercent, 1, 4);
    g->addWidget(EdtTolerancePercent, 1, 5);
    g->addWidget(RbKg, 1, 6);
    g->addWidget(EdtToleranceKg, 1, 7);
}

bool TFrameOptAxleTypeCnf::eventFilter(QObject *Watched, QEvent *Event)
{
    // Only Backspace, "," and the digits 1 to 9 reach the axle list.
    if (Watched == EdtAxleNumbers && Event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(Event);
        const QString t = k->text();
        const bool allowed = k->key() == Qt::Key_Backspace ||
                             (t.size() == 1 && (t == QLatin1String(",") || (t[0] >= QLatin1Char('1') && t[0] <= QLatin1Char('9'))));
        // Keys without text, such as the arrows, Home and End, still pass so that the cursor can
        // move. Delete is kept out even when its event carries no text.
        const bool navigation = t.isEmpty() && k->key() != Qt::Key_Delete;
        if (!allowed && !navigation)
            return true;
    }
    return QFrame::eventFilter(Watched, Event);
}

// The list without trailing commas, so that the buttons act on a real last entry: "1,2,," becomes
// "1,2" and "," becomes empty. The field itself stays unchanged until a button writes its result
// back.
QString TFrameOptAxleTypeCnf::cleanedText() const
{
    QString t = EdtAxleNumbers->text().trimmed();
    while (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

// Appends the last number plus one: "1,2," is cleaned to "1,2" and becomes "1,2,3". An empty list
// starts with "1".
void TFrameOptAxleTypeCnf::AddAxle()
{
    const QString t = cleanedText();
    EdtAxleNumbers->setText(t.isEmpty() ? QStringLiteral("1") : t + QLatin1Char(',') + QString::number(lastNumber(t) + 1));
}

// Drops the last entry with its comma: "1,2" becomes "1", and a single "3" leaves the field empty.
// If the last entry is not a positive number, the list stays as it is.
void TFrameOptAxleTypeCnf::RemoveAxle()
{
    const QString t = cleanedText();
    if (t.isEmpty() || lastNumber(t) <= 0)
        return;
    const qsizetype comma = t.lastIndexOf(QLatin1Char(','));
    EdtAxleNumbers->setText(comma < 0 ? QString() : t.left(comma));
}

// Lowers the last entry by one and stops at 1, so "1,4" becomes "1,3". An entry that is no number
// counts as 0 and is left alone.
void TFrameOptAxleTypeCnf::AxleDown()
{
    const QString t = cleanedText();
    if (!t.isEmpty() && lastNumber(t) > 1)
        EdtAxleNumbers->setText(withLast(t, lastNumber(t) - 1));
}

void TFrameOptAxleTypeCnf::AxleUp()
{
    const QString t = cleanedText();
    if (!t.isEmpty() && lastNumber(t) < 9)
        EdtAxleNumbers->setText(withLast(t, lastNumber(t) + 1));
}

// These getters read the widgets, not the group item, which receives the values in
// TFormAxleType::OkExecute. Both tolerances can be read whichever unit is selected, since
// disabling a field does not clear it.
QString TFrameOptAxleTypeCnf::GetAxleNumbers() const { return EdtAxleNumbers->text().trimmed(); }
TDecimal TFrameOptAxleTypeCnf::GetPermittedLoad() const { return EdtLimit->DecimalValue(); }
TDecimal TFrameOptAxleTypeCnf::GetToleranceKg() const { return EdtToleranceKg->DecimalValue(); }
TDecimal TFrameOptAxleTypeCnf::GetTolerancePercent() const { return EdtTolerancePercent->DecimalValue(); }
bool TFrameOptAxleTypeCnf::IsToleranceInKg() const { return RbKg->isChecked(); }

// Marks the row and its group together and hides the row, which stays in the editor's m_rows. The
// group's flag changes at once, not on Ok.
void TFrameOptAxleTypeCnf::SetDeleted(bool Deleted)
{
    m_deleted = Deleted;
    setVisible(!Deleted);
    m_group->Deleted = Deleted;
}

bool TFrameOptAxleTypeCnf::Validate()
{
    if (!GetAxleNumbers().isEmpty())
        return true;
    sidewin::Warn(strtxtNoAxleAddedWarning);
    EdtAxleNumbers->setFocus();
    return false;
}

// ---------------------------------------------------------------------------
// The editor

TFormAxleType *TFormAxleType::Instance() { return g_editor; }

TFormAxleType::TFormAxleType(QWidget *Owner, TItemAxleType *Type, TWeightOpt *Options)
    : QDialog(Owner), m_type(Type), m_options(Options)
{
    setObjectName(QStringLiteral("FormAxleType"));
    setWindowTitle(QStringLiteral("Edycja klasy pojazdu"));
    EdtName = new QLineEdit(Type->Name, this);
    EdtName->setMaxLength(NameMaxLength);
    EdtDescription = new QPlainTextEdit(Type->Description, this);
    EdtDescription->setMaximumHeight(70);
    // The description holds at most 500 characters: typing or pasting beyond them is cut.
    connect(EdtDescription, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = EdtDescription->toPlainText();
        if (text.size() <= DescriptionMaxLength)
            return;
        // setPlainText fires textChanged again, but the text then fits and the nested call returns
        // at the check above. It also resets the cursor, so the position is saved first and
        // limited to the new end: a cursor at 600 comes back at 500.
        QTextCursor c = EdtDescription->textCursor();
        const int at = qMin(c.position(), DescriptionMaxLength);
        EdtDescription->setPlainText(text.left(DescriptionMaxLength));
        c = EdtDescription->textCursor();
        c.setPosition(at);
        EdtDescription->setTextCursor(c);
    });
    EdtAxleCount = spin(this, 2, 9, Type->AxleCount >= 2 ? Type->AxleCount : 2);
    EdtGrossLimit = mass(this, 0, 80000, Type->Id > 0 ? Type->LimitKg : TDecimal(40000));
    RbKg = new QRadioButton(QStringLiteral("[kg]"), this);
    RbPercent = new QRadioButton(QStringLiteral("[%]"), this);
    EdtToleranceKg = mass(this, -80000, 80000, Type->ToleranceKg);
    EdtTolerancePercent = percent(this, Type->TolerancePercent);
    (Type->ToleranceInKg ? RbKg : RbPercent)->setChecked(true);
    auto follow = [this] {
        EdtTolerancePercent->setEnabled(RbPercent->isChecked());
        EdtToleranceKg->setEnabled(RbKg->isChecked());
    };
    connect(RbKg, &QRadioButton::toggled, this, follow);
    follow();
    BtnAddGroup = new QPushButton(QStringLiteral("Dodaj grupę"), this);
    BtnDeleteGroup = new QPushButton(QStringLiteral("Usuń grupę"), this);
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    connect(BtnAddGroup, &QPushButton::clicked, this, &TFormAxleType::AddGroupExecute);
    connect(BtnDeleteGroup, &QPushButton::clicked, this, &TFormAxleType::DeleteGroupExecute);
    connect(BtnOk, &QPushButton::clicked, this, &TFormAxleType::OkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ScrollGroups = new QScrollArea(this);
    ScrollGroups->setWidgetResizable(true);
    // Created without a parent because setWidget hands it to the scroll area. Its layout is set
    // before that, as QScrollArea requires, and the rows are added later.
    m_groupsHost = new QWidget;
    m_groupsLayout = new QVBoxLayout(m_groupsHost);
    m_groupsLayout->setAlignment(Qt::AlignTop);
    ScrollGroups->setWidget(m_groupsHost);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nazwa"), this), 0, 0);
    g->addWidget(EdtName, 0, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Opis"), this), 1, 0);
    g->addWidget(EdtDescription, 1, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Ilość osi"), this), 2, 0);
    g->addWidget(EdtAxleCount, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Max. masa całk. [kg]"), this), 3, 0);
    g->addWidget(EdtGrossLimit, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Tolerancja"), this), 4, 0);
    g->addWidget(RbKg, 4, 1);
    g->addWidget(EdtToleranceKg, 4, 2);
    g->addWidget(RbPercent, 4, 3);
    g->addWidget(EdtTolerancePercent, 4, 4);
    auto *groupButtons = new QHBoxLayout;
    groupButtons->addWidget(BtnAddGroup);
    groupButtons->addWidget(BtnDeleteGroup);
    groupButtons->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(g);
    main->addLayout(groupButtons);
    main->addWidget(ScrollGroups, 1);
    main->addLayout(buttons);
    resize(760, 560);

    for (const auto &group : Type->Groups)
        AddGroupFrame(group.get());
    g_editor = this;
}

TFormAxleType::~TFormAxleType()
{
    if (g_editor == this)
        g_editor = nullptr;
}

TFrameOptAxleTypeCnf *TFormAxleType::lastLiveRow() const
{
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        if (!(*it)->IsDeleted())
            return *it;
    return nullptr;
}

void TFormAxleType::AddGroupFrame(TItemAxleTypeDetail *Group)
{
    // The label counts live rows, the object name counts deleted ones too. With three rows and the
    // last one deleted, the next is labelled "3." again but named with index 3, so no two rows
    // share a name.
    int live = 0;
    for (TFrameOptAxleTypeCnf *r : m_rows)
        live += r->IsDeleted() ? 0 : 1;
    auto *row = new TFrameOptAxleTypeCnf(m_groupsHost, Group, live + 1);
    row->setObjectName(QStringLiteral("FrameOptAxleTypeCnf_%1").arg(m_rows.size()));
    m_groupsLayout->addWidget(row);
    m_rows.push_back(row);
}

void TFormAxleType::AddGroupExecute()
{
    auto group = std::make_unique<TItemAxleTypeDetail>();
    if (TFrameOptAxleTypeCnf *last = lastLiveRow()) {
        // The new group continues the numbering: after "1,2" it starts with "3". Limit and
        // kilogram tolerance come from the last row's widgets, so edits not yet stored are
        // included.
        group->AxleList = QString::number(lastNumber(last->GetAxleNumbers()) + 1);
        group->PermittedMass = last->GetPermittedLoad();
        group->ToleranceKg = last->GetToleranceKg();
    } else {
        group->AxleList = QStringLiteral("1");
        group->PermittedMass = 40000;
    }
    // The raw pointer is taken before the move empties group. The row may keep it because the
    // container holds pointers, and growing it moves those, not the group.
    TItemAxleTypeDetail *g = group.get();
    m_type->Groups.push_back(std::move(group));
    AddGroupFrame(g);
}

// Deletes from the end, which keeps the numbers of the live rows without gaps. The group stays in
// m_type->Groups with its Deleted flag, so SaveAxleType receives it too. Without a live row
// nothing happens.
void TFormAxleType::DeleteGroupExecute()
{
    if (TFrameOptAxleTypeCnf *last = lastLiveRow())
        last->SetDeleted(true);
}

bool TFormAxleType::Validate()
{
    // OkExecute indexes Groups by row number, so a type whose groups no longer match the rows is
    // refused here, without a message.
    if (m_type->Groups.size() != m_rows.size())
        return false;
    if (EdtName->text().trimmed().isEmpty()) {
        sidewin::Warn(strtxtNoRecordNameWarning);
        EdtName->setFocus();
        return false;
    }
    // The loop does not stop at the first bad row: each live row with an empty list gives its own
    // warning, and the focus ends on the last of them. Deleted rows are skipped, so they cannot
    // block Ok.
    bool ok = true;
    bool anyLive = false;
    for (TFrameOptAxleTypeCnf *r : m_rows) {
        if (r->IsDeleted())
            continue;
        anyLive = true;
        if (!r->Validate())
            ok = false;
    }
    if (!anyLive) {
        sidewin::Warn(strtxtNoGroupListAddedWarning);
        return false;
    }
    return ok;
}

void TFormAxleType::OkExecute()
{
    if (!Validate())
        return;
    m_type->Name = EdtName->text().trimmed();
    m_type->Description = EdtDescription->toPlainText().trimmed();
    m_type->AxleCount = EdtAxleCount->value();
    m_type->LimitKg = EdtGrossLimit->DecimalValue();
    m_type->ToleranceKg = EdtToleranceKg->DecimalValue();
    m_type->TolerancePercent = EdtTolerancePercent->DecimalValue();
    m_type->ToleranceInKg = RbKg->isChecked();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        TItemAxleTypeDetail &g = *m_type->Groups[i];
        const TFrameOptAxleTypeCnf &r = *m_rows[i];
        g.AxleList = r.GetAxleNumbers();
        g.PermittedMass = r.GetPermittedLoad();
        g.ToleranceKg = r.GetToleranceKg();
        g.TolerancePercent = r.GetTolerancePercent();
        g.ToleranceInKg = r.IsToleranceInKg();
    }
    // Without the module the id is 0 and takes the same path as a failed store. m_type already
    // holds the new values then, but its Id is not touched here, and the next Ok copies the fields
    // again.
    const int id = ModuleCommonDB ? ModuleCommonDB->SaveAxleType(*m_type) : 0;
    if (id <= 0) {
        sidewin::Warn(strtxtAxleTypeNotSaved); // the operator's input stays
        return;
    }
    // Set before accept so that the caller can find the stored type; the list uses it to select
    // the row after exec returns.
    m_type->Id = id;
    accept();
}
