/*
 * Edits one environmental-fee statement whose storage, dust and gas, boiler and transport parts
 * live in separate vectors but appear in a single list. A list row carries a number packing the
 * part's kind and index: RefreshLines writes it, and OnSelected unpacks it for the edit, delete
 * and preview actions. Confirmed parts change in memory at once, while year and company stay in
 * the controls until StoreHeader copies them, which must happen before the whole statement is
 * previewed or saved. Database work and printing go through TModuleWaste, whose LastError supplies
 * the warning text.
 */
#include "waste/frmEnvPaymentSpr.h"

#include <QCursor>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frameCmpList.h"
#include "waste/WasteStatementKinds.h"
#include "waste/frmBoilerSpr.h"
#include "waste/frmDustGasSpr.h"
#include "waste/frmStoredSpr.h"
#include "waste/frmTransportSpr.h"
#include "waste/modWaste.h"

QPointer<TFormEnvPaymentSpr> FormEnvPaymentSpr;

namespace {

// A list row's data: the kind of part and its place in the statement's list of it.
enum TPartKind { StoredPart = 1, DustGasPart, BoilerPart, TransportPart };
// Packs kind and index into one integer: the dust and gas part at index 3 becomes 200003, and
// OnSelected gets 2 and 3 back by division and remainder. This holds while a list has fewer than
// 100000 entries; a larger index would run into the next kind's numbers.
int RowData(TPartKind kind, size_t index) { return int(kind) * 100000 + int(index); }

} // namespace

// Part travels by reference into the window, so the callers here pass a new part or a copy and
// keep it only when true comes back. The same goes for the three functions below.
bool EditSprStored(QWidget *Owner, TWasteSprStored &Part, TWeightOpt *Options)
{
    return RunSprWindow(FormStoredSpr, [&] { return new TFormStoredSpr(Owner, Part, Options); });
}
bool EditSprDustGas(QWidget *Owner, TWasteSprDustGas &Part, TWeightOpt *Options)
{
    return RunSprWindow(FormDustGasSpr, [&] { return new TFormDustGasSpr(Owner, Part, Options); });
}
bool EditSprBoiler(QWidget *Owner, TWasteSprBoiler &Part, TWeightOpt *Options)
{
    return RunSprWindow(FormBoilerSpr, [&] { return new TFormBoilerSpr(Owner, Part, Options); });
}
bool EditSprTransport(QWidget *Owner, TWasteSprTransport &Part, TWeightOpt *Options)
{
    return RunSprWindow(FormTransportSpr, [&] { return new TFormTransportSpr(Owner, Part, Options); });
}

TFormEnvPaymentSpr::TFormEnvPaymentSpr(QWidget *Owner, TWasteSprEnvPayment &Statement, TWeightOpt *Options)
    : TSprDialog(Owner, "FormEnvPaymentSpr", QStringLiteral("Sprawozdanie"), QStringLiteral("Dane dla sprawozdania")),
      m_statement(Statement), m_options(Options)
{
    seYear = NewSprWhole(this, "seYear", 2000, 9999);
    // A year below 2000, such as the 0 of an unset statement, falls outside the box's range and is
    // replaced by the current year.
    seYear->setValue(Statement.Year >= 2000 ? Statement.Year : QDate::currentDate().year());
    Fields->addRow(QStringLiteral("Rok"), seYear);
    PnlCmp = new QWidget(this);
    PnlCmp->setObjectName(QStringLiteral("PnlCmp"));
    auto *cl = new QHBoxLayout(PnlCmp);
    cl->setContentsMargins(0, 0, 0, 0);
    FrameCmpLst1FormEnvPaymentSpr =
        TFrameCmpList::CreateCompact(this, PnlCmp, QStringLiteral("FrameCmpLst1FormEnvPaymentSpr"), Options);
    cl->addWidget(FrameCmpLst1FormEnvPaymentSpr);
    Fields->addRow(QStringLiteral("Firma"), PnlCmp);
    // A statement without an id has not been stored yet, so the company frame keeps whatever
    // selection it starts with.
    if (Statement.Id > 0)
        FrameCmpLst1FormEnvPaymentSpr->SelectCompany(Statement.CompanyId);

    lvLines = NewSprList(this, "lvLines", {{"Nazwa", 700}});
    Body->addWidget(lvLines, 1);
    auto *under = new QHBoxLayout;
    auto button = [&](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        under->addWidget(b);
        return b;
    };
    btnLineAdd = button(QStringLiteral("Dodaj"), "btnLineAdd");
    btnLineEdit = button(QStringLiteral("Edytuj"), "btnLineEdit");
    btnLineDel = button(QStringLiteral("Usuń"), "btnLineDel");
    SpeedButton1 = button(QStringLiteral("Podgląd pozycji"), "SpeedButton1");
    under->addStretch(1);
    Body->addLayout(under);
    pmAddList = new QMenu(this);
    pmAddList->setObjectName(QStringLiteral("pmAddList"));
    // Ties a menu entry to one of the add methods; they share the same signature, which lets a
    // single member-pointer parameter serve them.
    auto entry = [&](const QString &caption, const char *name, void (TFormEnvPaymentSpr::*slot)()) {
        QAction *a = pmAddList->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    entry(QStringLiteral("Dodaj - składowanie"), "AkcLineStoredAdd", &TFormEnvPaymentSpr::AkcLineStoredAddExecute);
    entry(QStringLiteral("Dodaj - gazy i pyły"), "AkcLineGasDustAdd", &TFormEnvPaymentSpr::AkcLineGasDustAddExecute);
    entry(QStringLiteral("Dodaj - kotłownia"), "AkcLineBoilerAdd", &TFormEnvPaymentSpr::AkcLineBoilerAddExecute);
    entry(QStringLiteral("Dodaj - transport"), "AkcLineTransportAdd", &TFormEnvPaymentSpr::AkcLineTransportAddExecute);
    // With a menu attached, pressing the button opens the list of part kinds, so btnLineAdd needs
    // no clicked handler of its own.
    btnLineAdd->setMenu(pmAddList);

    AddButtons(QStringLiteral("Zapisz sprawozdanie"));
    BitBtn5 = AddButtonLeft(QStringLiteral("Podgląd wydruku sprawozdania"), "BitBtn5");
    connect(btnLineEdit, &QPushButton::clicked, this, &TFormEnvPaymentSpr::AkcLineEditExecute);
    connect(lvLines, &QTreeWidget::itemDoubleClicked, this, &TFormEnvPaymentSpr::AkcLineEditExecute);
    connect(btnLineDel, &QPushButton::clicked, this, &TFormEnvPaymentSpr::AkcLineDelExecute);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormEnvPaymentSpr::AkcLinePreviewExecute);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormEnvPaymentSpr::AkcPreviewExecute);
    resize(760, 480);
    RefreshLines();
}

TFormEnvPaymentSpr::~TFormEnvPaymentSpr() = default;

void TFormEnvPaymentSpr::RefreshLines()
{
    lvLines->setUpdatesEnabled(false);
    lvLines->clear();
    // The row keeps the part's index in its vector, not its position on screen. With three stored
    // parts and the middle one deleted, the rows carry 100000 and 100002, so later actions still
    // reach the right entries.
    auto rows = [&](auto &list, TPartKind kind) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i].Deleted)
                AddSprRow(lvLines, nullptr, {list[i].GetCaption()}, RowData(kind, i));
    };
    rows(m_statement.StoredList, StoredPart);
    rows(m_statement.DustGasList, DustGasPart);
    rows(m_statement.BoilerList, BoilerPart);
    rows(m_statement.TransportList, TransportPart);
    lvLines->setUpdatesEnabled(true);
}

void TFormEnvPaymentSpr::StoreHeader()
{
    m_statement.SetYear(seYear->value());
    m_statement.SetCompanyId(FrameCmpLst1FormEnvPaymentSpr->GetSelectedCompanyId());
}

// A new part of a kind, edited in its window and appended on OK.
template <typename Part, typename Edit>
static bool AddPart(std::vector<Part> &list, Edit &&edit, bool fixedLines)
{
    // The part is built outside the list, so cancelling its window leaves the statement untouched.
    Part p;
    // The compile-time test lets the template accept part types that have no FillDefaultLines; for
    // those, fixedLines has no effect.
    if constexpr (requires { p.FillDefaultLines(); })
        if (fixedLines)
            p.FillDefaultLines();
    if (!edit(p))
        return false;
    // Appending leaves the indexes of existing rows valid, but it may move the vector's storage,
    // so references to parts must not be held across this call.
    list.push_back(std::move(p));
    return true;
}

void TFormEnvPaymentSpr::AkcLineStoredAddExecute()
{
    if (AddPart(m_statement.StoredList, [&](TWasteSprStored &p) { return EditSprStored(this, p, m_options); }, false))
        RefreshLines();
}

void TFormEnvPaymentSpr::AkcLineGasDustAddExecute()
{
    if (AddPart(m_statement.DustGasList, [&](TWasteSprDustGas &p) { return EditSprDustGas(this, p, m_options); }, false))
        RefreshLines();
}

void TFormEnvPaymentSpr::AkcLineBoilerAddExecute()
{
    if (AddPart(m_statement.BoilerList, [&](TWasteSprBoiler &p) { return EditSprBoiler(this, p, m_options); }, true))
        RefreshLines();
}

void TFormEnvPaymentSpr::AkcLineTransportAddExecute()
{
    if (AddPart(m_statement.TransportList, [&](TWasteSprTransport &p) { return EditSprTransport(this, p, m_options); },
                true))
        RefreshLines();
}

// The selected part by its kind and place, on a working copy kept only on OK.
template <typename Body>
static void OnSelected(TWasteSprEnvPayment &s, int data, Body &&body)
{
    // RowData yields 100000 at the least, so a negative number cannot be a row and stands for no
    // selection.
    if (data < 0)
        return;
    const size_t i = size_t(data % 100000);
    // The body is compiled once for each part type, so it must be valid for all four. An index
    // past the end of the list is ignored.
    auto in = [&](auto &list) {
        if (i < list.size())
            body(list[i]);
    };
    // For 300002 the quotient 3 picks BoilerList and the remainder 2 its third entry. A new kind
    // needs a case here as well as a rows call in RefreshLines.
    switch (data / 100000) {
    case StoredPart: in(s.StoredList); break;
    case DustGasPart: in(s.DustGasList); break;
    case BoilerPart: in(s.BoilerList); break;
    case TransportPart: in(s.TransportList); break;
    default: break;
    }
}

void TFormEnvPaymentSpr::AkcLineEditExecute()
{
    bool changed = false;
    OnSelected(m_statement, SelectedSprRow(lvLines), [&](auto &part) {
        // The window works on this copy; the part in the statement is overwritten through Assign
        // after OK, so a cancelled edit leaves no trace.
        auto copy = part;
        bool ok = false;
        using P = std::decay_t<decltype(part)>;
        // The choice is made at compile time because each Edit function accepts just its own part
        // type; with a plain if, the branches for the other types would not compile. The final
        // else is the transport part.
        if constexpr (std::is_same_v<P, TWasteSprStored>)
            ok = EditSprStored(this, copy, m_options);
        else if constexpr (std::is_same_v<P, TWasteSprDustGas>)
            ok = EditSprDustGas(this, copy, m_options);
        else if constexpr (std::is_same_v<P, TWasteSprBoiler>)
            ok = EditSprBoiler(this, copy, m_options);
        else
            ok = EditSprTransport(this, copy, m_options);
        if (ok) {
            part.Assign(copy);
            changed = true;
        }
    });
    if (changed)
        RefreshLines();
}

void TFormEnvPaymentSpr::AkcLineDelExecute()
{
    // The row is read before the question is asked, and with no selection the question is skipped.
    const int data = SelectedSprRow(lvLines);
    if (data < 0 || !AskYesNo(QStringLiteral("Czy chcesz usunąć zaznaczoną pozycję?")))
        return;
    // The part is marked rather than erased: the indexes of the others stay as they are, and
    // SaveEnvPaymentSpr still receives the marked entry.
    OnSelected(m_statement, data, [](auto &part) { part.SetDeleted(true); });
    RefreshLines();
}

void TFormEnvPaymentSpr::AkcLinePreviewExecute()
{
    TModuleWaste *m = EnsureModuleWaste(m_options);
    bool ok = true;
    bool any = false;
    // With no row selected the body does not run, and the method ends without a warning.
    OnSelected(m_statement, SelectedSprRow(lvLines), [&](auto &part) {
        any = true;
        using P = std::decay_t<decltype(part)>;
        if constexpr (std::is_same_v<P, TWasteSprStored>)
            ok = m->PrintSprStored(part, true, true, false);
        else if constexpr (std::is_same_v<P, TWasteSprDustGas>)
            ok = m->PrintSprDustGas(part, true, true, false);
        else if constexpr (std::is_same_v<P, TWasteSprBoiler>)
            ok = m->PrintSprBoiler(part, true, true, false);
        else
            ok = m->PrintSprTransport(part, true, true, false);
    });
    if (any && !ok)
        ShowWarning(m->LastError, QString());
}

void TFormEnvPaymentSpr::AkcPreviewExecute()
{
    // The button stays disabled while the preview is being made, so it cannot be clicked a second
    // time, and is enabled again before a failure is reported.
    BitBtn5->setEnabled(false);
    // Puts the year and company now on screen into the statement; the preview is made from memory,
    // unsaved changes included.
    StoreHeader();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    const bool ok = m->PrintEnvPaymentSpr(m_statement, false);
    BitBtn5->setEnabled(true);
    if (!ok)
        ShowWarning(m->LastError, QString());
}

bool TFormEnvPaymentSpr::OnOk()
{
    StoreHeader();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // A positive result counts as saved; anything else keeps the dialog open.
    if (m->SaveEnvPaymentSpr(m_statement) > 0)
        return true;
    // The statement stays open with everything typed, so that the save can be tried again.
    ShowWarning(QStringLiteral("Sprawozdanie nie zostało zapisane: %1").arg(m->LastError), QString());
    return false;
}

void RegisterEnvPaymentWindows()
{
    TWasteStatementKind kind;
    kind.Create = [](QWidget *Owner, TWeightOpt *Options) {
        // The form holds a reference to this local statement, so the statement must outlive the
        // window. The same applies in Edit.
        TWasteSprEnvPayment s;
        s.SetYear(QDate::currentDate().year());
        return RunSprWindow(FormEnvPaymentSpr, [&] { return new TFormEnvPaymentSpr(Owner, s, Options); });
    };
    kind.Edit = [](QWidget *Owner, TWeightOpt *Options, int Id) {
        TWasteSprEnvPayment s;
        TModuleWaste *m = EnsureModuleWaste(Options);
        // When loading fails no window is opened, and false tells the caller that nothing was
        // changed.
        if (!m->LoadEnvPaymentSpr(Id, s)) {
            ShowWarning(m->LastError, QString());
            return false;
        }
        return RunSprWindow(FormEnvPaymentSpr, [&] { return new TFormEnvPaymentSpr(Owner, s, Options); });
    };
    kind.Delete = [](TWeightOpt *Options, int Id, QString &Error) {
        TModuleWaste *m = EnsureModuleWaste(Options);
        const bool ok = m->DeleteEnvPaymentSpr(Id);
        // Error is filled on success too, so callers should judge by the returned value and not by
        // the text.
        Error = m->LastError;
        return ok;
    };
    auto print = [](TWeightOpt *Options, int Id) {
        TWasteSprEnvPayment s;
        TModuleWaste *m = EnsureModuleWaste(Options);
        // Printing is skipped when loading fails; either failure shows the module's last error.
        if (!m->LoadEnvPaymentSpr(Id, s) || !m->PrintEnvPaymentSpr(s, true))
            ShowWarning(m->LastError, QString());
    };
    kind.Preview = [print](QWidget *, TWeightOpt *Options, int Id) { print(Options, Id); };
    kind.Print = [print](QWidget *, TWeightOpt *Options, int Id) { print(Options, Id); };
    RegisterWasteStatementKind(2, kind);
}
