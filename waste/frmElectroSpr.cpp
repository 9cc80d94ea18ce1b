/*
 * Runs the window for a half-yearly statement on collected used equipment, together with the
 * dialog for one kind of equipment in it. Line changes and data fetched from weighings go straight
 * into the statement passed in, while the period, company and header stay in the controls until
 * ReadControls copies them before a save or a preview. The list is flat: group rows and kind rows
 * stand at the same level and carry their vector indices, which CurrentKind turns back into an
 * item. Cancel does not undo changes already made to the statement.
 */
#include "waste/frmElectroSpr.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/modUser.h"
#include "core/ModuleCommonDB.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frameCmpList.h"
#include "waste/EnvSprWidgets.h"
#include "waste/WasteSprWidgets.h"
#include "waste/modWaste.h"

// Set by the constructors and cleared by QPointer when the dialogs are destroyed. The line pointer
// also serves as the guard against opening a second line dialog.
QPointer<TFormElectroSpr> FormElectroSpr;
QPointer<TFormElectroSprLine> FormElectroSprLine;

namespace {

constexpr int kGroupRole = Qt::UserRole;    // index of the group
constexpr int kKindRole = Qt::UserRole + 1; // index of the kind in its group, -1 for the group's row

// A mass in kilograms to a tenth, as the statement stores it.
TDecimalSpinBox *KgSpin(QWidget *parent, const char *name) { return NewSprDecimal(parent, name, 1, 99999999); }

} // namespace

TFormElectroSpr::TFormElectroSpr(QWidget *Owner, TWasteElectro *Statement, TWeightOpt *Options)
    : QDialog(Owner), m_statement(Statement), m_options(Options), m_new(Statement->Id == 0)
{
    // The statement was already read in the initializer list, so it must not be null. An id of 0
    // marks it as new; that is decided once, and a later change of the id does not alter m_new.
    FormElectroSpr = this;
    setObjectName(QStringLiteral("FormElectroSpr"));
    setWindowTitle(QStringLiteral("Sprawozdanie"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(SprHeading(this, QStringLiteral("Dane dla sprawozdania")));
    auto *period = new QGroupBox(QStringLiteral("Rok i półrocze"), this);
    auto *pl = new QHBoxLayout(period);
    seYear = new QSpinBox(period);
    seYear->setObjectName(QStringLiteral("seYear"));
    seYear->setRange(2000, 9999);
    seSemiYear = new QSpinBox(period);
    seSemiYear->setObjectName(QStringLiteral("seSemiYear"));
    seSemiYear->setRange(1, 2);
    auto *refresh = new QPushButton(QStringLiteral("Pobierz dane"), period);
    refresh->setObjectName(QStringLiteral("BtnRefreshData"));
    pl->addWidget(seYear);
    pl->addWidget(seSemiYear);
    pl->addWidget(refresh);
    pl->addStretch();
    root->addWidget(period);
    auto *cmp = new QGroupBox(this);
    auto *cl = new QFormLayout(cmp);
    auto *PnlCmp = new QWidget(cmp);
    PnlCmp->setObjectName(QStringLiteral("PnlCmp"));
    auto *pnl = new QVBoxLayout(PnlCmp);
    pnl->setContentsMargins(0, 0, 0, 0);
    FrameCmp = TFrameCmpList::CreateCompact(this, PnlCmp, QStringLiteral("FrameCmpLst1FormElectroSpr"), Options);
    pnl->addWidget(FrameCmp);
    // The enterprise the statement is made for.
    cl->addRow(QStringLiteral("Przedsiębiorstwo"), PnlCmp);
    // This is a set of pointers to edits, filled step by step by the calls below.
    TSprHeaderEdits h;
    edtRejNbr = h.RegistryEdit(cmp);
    cl->addRow(QStringLiteral("Nr rejestrowy"), edtRejNbr);
    root->addWidget(cmp);
    auto *middle = new QHBoxLayout;
    middle->addWidget(h.AddressGroup(this, QStringLiteral(" Adres miejsc, w których zbierany jest zużyty sprzęt ")));
    QGroupBox *person = h.PersonGroup(this);
    edtCity = h.City;
    edtPostCode = h.PostCode;
    edtStreet = h.Street;
    edtHomeNbr = h.HomeNbr;
    edtLokNbr = h.LokNbr;
    edtUserName = h.UserName;
    edtUserMail = h.UserMail;
    edtUserTel = h.UserTel;
    edtUserFax = h.UserFax;
    // The copy must come after RegistryEdit, AddressGroup and PersonGroup, otherwise m_edits would
    // miss the edits created by the later calls.
    m_edits = h;
    middle->addWidget(person);
    root->addLayout(middle);
    lvElectroLine = new QTreeWidget(this);
    lvElectroLine->setObjectName(QStringLiteral("lvElectroLine"));
    lvElectroLine->setRootIsDecorated(false);
    lvElectroLine->setHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Gosp.dom."), QStringLiteral("Inne"),
                                    QStringLiteral("Przekazane")});
    lvElectroLine->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // With the last section stretching as well, the mass column at the end would take part of the
    // width meant for the names.
    lvElectroLine->header()->setStretchLastSection(false);
    root->addWidget(lvElectroLine, 1);
    auto *lineButtons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Dodaj"), this);
    add->setObjectName(QStringLiteral("BtnLineAdd"));
    auto *edit = new QPushButton(QStringLiteral("Edytuj"), this);
    edit->setObjectName(QStringLiteral("BtnLineEdit"));
    auto *del = new QPushButton(QStringLiteral("Usuń"), this);
    del->setObjectName(QStringLiteral("BtnLineDel"));
    lineButtons->addWidget(add);
    lineButtons->addWidget(edit);
    lineButtons->addWidget(del);
    lineButtons->addStretch();
    root->addLayout(lineButtons);
    auto *buttons = new QHBoxLayout;
    auto *preview = new QPushButton(QStringLiteral("Podgląd wydruku sprawozdania"), this);
    preview->setObjectName(QStringLiteral("BtnPreview"));
    auto *save = new QPushButton(QStringLiteral("Zapisz sprawozdanie"), this);
    save->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(refresh, &QPushButton::clicked, this, &TFormElectroSpr::actRefreshDataExecute);
    connect(add, &QPushButton::clicked, this, &TFormElectroSpr::actLineAddExecute);
    connect(edit, &QPushButton::clicked, this, &TFormElectroSpr::actLineEditExecute);
    connect(del, &QPushButton::clicked, this, &TFormElectroSpr::actLineDelExecute);
    connect(lvElectroLine, &QTreeWidget::itemDoubleClicked, this, &TFormElectroSpr::lvElectroLineDblClick);
    connect(preview, &QPushButton::clicked, this, &TFormElectroSpr::AkcPreviewExecute);
    connect(save, &QPushButton::clicked, this, &TFormElectroSpr::actOkExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    TWasteElectro &s = *m_statement;
    // A stored statement stays with the enterprise it was filed for.
    if (!m_new && s.CompanyId > 0)
        FrameCmp->SelectCompany(s.CompanyId);
    // The spin boxes clamp to their ranges: a year of 0 shows as 2000 and a half-year of 0 as 1,
    // and ReadControls later writes these shown values to the statement.
    seYear->setValue(s.Year);
    seSemiYear->setValue(s.HalfYear);
    // The person's name is replaced by that of the current user, for a stored statement too. This
    // has to precede SprHeaderOf, which reads s.Person.
    const TUser &user = CurrentUserOrDefault();
    s.Person.FirstName = user.FirstName;
    s.Person.LastName = user.LastName;
    m_edits.Show(m_new ? RememberedStatementHeader() : SprHeaderOf(s.RegistryNumber, s.Address, s.Person));
    // Done after Show, because for a new statement Show puts in the remembered header, whose name
    // may differ from the current user's.
    edtUserName->setText(s.Person.GetFullName());
    FillList();
    resize(820, 640);
}

// The edits are child widgets and are destroyed later, by the QWidget destructor, so they can
// still be read here. The header is remembered after OK and after Cancel alike.
TFormElectroSpr::~TFormElectroSpr() { RememberHeader(); }

void TFormElectroSpr::RememberHeader()
{
    // A stored statement shows its own header, which must not become the default for the next new
    // one.
    if (!m_new)
        return;
    // The addressee stays as the quarterly statement left it.
    TStatementHeader h = m_edits.Read();
    h.Addressee = RememberedStatementHeader().Addressee;
    // RememberedStatementHeader gives access to the shared header itself, and this line overwrites
    // it; the addressee therefore had to be read from it beforehand.
    RememberedStatementHeader() = h;
}

// Rebuilds the list from the statement, leaving out deleted groups with their kinds and deleted
// single kinds. The roles hold vector indices, not visible positions: if kind 0 of group 0 is
// deleted, the rows carry (0, -1) for the group and (0, 1) for its next kind.
void TFormElectroSpr::FillList()
{
    lvElectroLine->clear();
    const TWasteElectro &s = *m_statement;
    for (size_t g = 0; g < s.Groups.size(); ++g) {
        const TWasteElectroGroupItem &group = s.Groups[g];
        if (group.Deleted)
            continue;
        auto *row = new QTreeWidgetItem(lvElectroLine, {group.GetDisplayText(), group.GetMassHouseholdsText(),
                                                        group.GetMassOtherText(), group.GetMassTransferredText()});
        row->setData(0, kGroupRole, int(g));
        row->setData(0, kKindRole, -1);
        for (int c = 0; c < 4; ++c) {
            QFont f = row->font(c);
            f.setBold(true);
            row->setFont(c, f);
        }
        for (size_t k = 0; k < group.Items.size(); ++k) {
            if (group.Items[k].Deleted)
                continue;
            // Kinds are top-level rows indented by blanks, with just the first column filled; the
            // mass columns are filled in the group's row.
            auto *kind = new QTreeWidgetItem(lvElectroLine, {QStringLiteral("    ") + group.Items[k].GetDisplayText()});
            kind->setData(0, kGroupRole, int(g));
            kind->setData(0, kKindRole, int(k));
        }
    }
}

// Returns the item behind the current row, or null when there is no row or the row is a group's,
// whose kind index is -1. The pointer leads into the statement's vector, so it must not be kept
// across a call that adds items.
TWasteElectroItem *TFormElectroSpr::CurrentKind()
{
    QTreeWidgetItem *row = lvElectroLine->currentItem();
    if (!row)
        return nullptr;
    const int g = row->data(0, kGroupRole).toInt(), k = row->data(0, kKindRole).toInt();
    // The group index is checked first, so the vector is not accessed with a bad one.
    if (g < 0 || g >= int(m_statement->Groups.size()) || k < 0 || k >= int(m_statement->Groups[size_t(g)].Items.size()))
        return nullptr;
    return &m_statement->Groups[size_t(g)].Items[size_t(k)];
}

// Brings the statement up to date with the controls; it must run before saving or printing. The
// masses are not read here because the line dialog has already stored them.
void TFormElectroSpr::ReadControls()
{
    TWasteElectro &s = *m_statement;
    s.Year = seYear->value();
    s.HalfYear = seSemiYear->value();
    // Without the company frame the id becomes 0. The company details are loaded again from this
    // id, so they match the selection at the moment of saving or printing.
    s.CompanyId = FrameCmp ? FrameCmp->GetSelectedCompanyId() : 0;
    if (ModuleCommonDB)
        ModuleCommonDB->LoadCompany(s.CompanyId, s.Company);
    SprApplyHeader(m_edits.Read(), s.RegistryNumber, s.Address, s.Person);
}

void TFormElectroSpr::actRefreshDataExecute()
{
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // Year and half-year come from the controls, since the statement receives them only in
    // ReadControls.
    const bool ok = m->LoadElectroFromWeighings(seYear->value(), seSemiYear->value(), *m_statement);
    // The list is refreshed on failure too, before the warning, so it shows what the statement
    // holds after the attempt.
    FillList();
    if (!ok)
        ShowWarning(QStringLiteral("Nie pobrano danych z ważeń: %1").arg(m->LastError), windowTitle());
}

void TFormElectroSpr::actLineAddExecute()
{
    // The line dialog registers itself in this global, so a non-null value means one is already
    // open.
    if (FormElectroSprLine)
        return;
    // The new kind lives in this local until the dialog is accepted; AddItem then puts it into the
    // statement, and a cancelled dialog leaves nothing behind.
    TWasteElectroItem kind;
    TFormElectroSprLine e(this, &kind, m_options);
    if (e.exec() != QDialog::Accepted)
        return;
    m_statement->AddItem(kind);
    FillList();
}

void TFormElectroSpr::actLineEditExecute()
{
    if (FormElectroSprLine)
        return;
    TWasteElectroItem *kind = CurrentKind();
    if (!kind) {
        AskToChooseSprRow();
        return;
    }
    // The dialog gets the item itself and not a copy. That works because it writes to the item
    // only when its OK succeeds, so Cancel needs no restoring.
    TFormElectroSprLine e(this, kind, m_options);
    if (e.exec() == QDialog::Accepted)
        FillList();
}

// A double click edits a kind; on a group's row it does nothing (a group is edited
// through its kinds).
void TFormElectroSpr::lvElectroLineDblClick()
{
    // Tested here because actLineEditExecute would answer a group's row with the request to choose
    // a row.
    if (CurrentKind())
        actLineEditExecute();
}

void TFormElectroSpr::actLineDelExecute()
{
    // A group's row counts as no choice, so groups cannot be deleted directly; the question comes
    // after this check.
    TWasteElectroItem *kind = CurrentKind();
    if (!kind) {
        AskToChooseSprRow();
        return;
    }
    if (!AskYesNo(QStringLiteral("Czy chcesz usunąć wybraną pozycję?")))
        return;
    kind->Deleted = true;
    m_statement->AddItem(*kind);
    FillList();
}

void TFormElectroSpr::actOkExecute()
{
    // An empty list ends the action without a message and the window stays open. Group rows are
    // top-level rows as well, so they count here.
    if (lvElectroLine->topLevelItemCount() == 0)
        return;
    ReadControls();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // The window closes only after a successful save; on failure it stays open with the input, and
    // the warning includes the module's reason if there is one.
    if (m->SaveElectro(*m_statement)) {
        accept();
        return;
    }
    ShowWarning(m->LastError.isEmpty() ? QStringLiteral("Sprawozdanie nie zostało zapisane.")
                                       : QStringLiteral("Sprawozdanie nie zostało zapisane: %1").arg(m->LastError),
                windowTitle());
}

void TFormElectroSpr::AkcPreviewExecute()
{
    if (lvElectroLine->topLevelItemCount() == 0)
        return;
    // The preview prints the statement and not the controls, so they have to be copied first. The
    // statement keeps these values even if the window is cancelled later.
    ReadControls();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (!m->PrintElectro(*m_statement, true, false))
        ShowWarning(m->LastError, windowTitle());
}

// ---- line editor -----------------------------------------------------------------------

TFormElectroSprLine::TFormElectroSprLine(QWidget *Owner, TWasteElectroItem *Item, TWeightOpt *Options)
    : QDialog(Owner), m_item(Item)
{
    FormElectroSprLine = this;
    setObjectName(QStringLiteral("FormElectroSprLine"));
    setWindowTitle(QStringLiteral("Pozycja sprawozdania"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(SprHeading(this, QStringLiteral("POZYCJA SPRAWOZDANIA")));
    auto *f = new QFormLayout;
    root->addLayout(f);
    cmbProduct = new QComboBox(this);
    cmbProduct->setObjectName(QStringLiteral("cmbProduct"));
    seMassHome = KgSpin(this, "seMassHome");
    seMassOther = KgSpin(this, "seMassOther");
    seMassTransfer = KgSpin(this, "seMassTransfer");
    f->addRow(QStringLiteral("Odpad"), cmbProduct);
    f->addRow(QStringLiteral("Masa zebranego zużytego sprzętu pochodzącego z gospodarstw domowych [kg]"), seMassHome);
    f->addRow(QStringLiteral("Masa zebranego zużytego sprzętu pochodzącego z innego źródła [kg]"), seMassOther);
    f->addRow(QStringLiteral("Masa zużytego sprzętu przekazanego do prowadzącego zakład przetwarzania [kg]"),
              seMassTransfer);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    root->addWidget(buttons);
    // OK is wired to actOkExecute and the box's accepted signal is left unconnected, so the dialog
    // stays open when the input is refused.
    connect(ok, &QPushButton::clicked, this, &TFormElectroSprLine::actOkExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    seMassHome->SetDecimalValue(Item->MassHouseholds);
    seMassOther->SetDecimalValue(Item->MassOther);
    seMassTransfer->SetDecimalValue(Item->MassTransferred);
    EnsureModuleWaste(Options)->LoadUsedEquipmentCatalogue(m_catalogue);
    // The entry with the item's catalogue id is preselected: for entries with ids 5, 8 and 9 and
    // an item with id 8 the index is 1. A new kind without a match starts at the first entry, and
    // an empty catalogue gives -1, which actOkExecute refuses.
    int at = 0;
    for (size_t i = 0; i < m_catalogue.size(); ++i) {
        const TUsedEquipmentEntry &e = m_catalogue[i];
        // One combo row is added per entry in catalogue order, so the combo index equals the
        // catalogue index; actOkExecute relies on this, and sorting the combo would break it.
        cmbProduct->addItem(e.GroupCode + QStringLiteral("   ") + e.Name, int(i));
        if (e.Id == Item->CatalogueId)
            at = int(i);
    }
    cmbProduct->setCurrentIndex(m_catalogue.empty() ? -1 : at);
    // A kind of the statement keeps its equipment entry: changing it would move the
    // kind out of its group; only its masses are edited.
    if (Item->CatalogueId > 0)
        EnableControls({cmbProduct}, false);
}

void TFormElectroSprLine::actOkExecute()
{
    const int i = cmbProduct->currentIndex();
    if (i < 0 || i >= int(m_catalogue.size()))
        return;
    // At least one mass must be above zero: 0, 0 and 2.5 is accepted, while three zeros leave the
    // dialog open.
    if (seMassHome->DecimalValue() <= 0 && seMassOther->DecimalValue() <= 0 && seMassTransfer->DecimalValue() <= 0)
        return;
    const TUsedEquipmentEntry &e = m_catalogue[size_t(i)];
    // The identifying fields are copied from the catalogue entry as a set, so the names, codes and
    // order numbers in the item agree with its ids.
    m_item->CatalogueId = e.Id;
    m_item->WasteId = e.WasteId;
    m_item->GroupId = e.GroupId;
    m_item->Code = e.Code;
    m_item->GroupCode = e.GroupCode;
    m_item->Name = e.Name;
    m_item->GroupName = e.GroupName;
    m_item->Order = e.Order;
    m_item->GroupOrder = e.GroupOrder;
    m_item->MassHouseholds = seMassHome->DecimalValue();
    m_item->MassOther = seMassOther->DecimalValue();
    m_item->MassTransferred = seMassTransfer->DecimalValue();
    // Comes last, because the callers use the item as soon as exec returns.
    accept();
}
