/*
 * Fills the dialog's controls from the first of the given entries, keeps the choices consistent
 * while the user changes them and copies the result back into the entries. The constructor loads
 * the catalogues and fills the lists before it connects any signal, so the filling itself triggers
 * no handler. A list row links screen and data: row 0 is blank and row n stands for catalogue
 * entry n - 1, both when a list is filled and when actOkExecute reads it. The entries are written
 * only in actOkExecute, through the caller's pointers, which must stay valid until then.
 */
#include "waste/frmKEOItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "waste/modWaste.h"

// The open editor, or null when there is none; the card line window checks it before opening
// another.
QPointer<TFormKEOItem> FormKEOItem;

namespace {

// The colour of the list that has the focus (a light yellow).
const QColor kFocusColour(0xFF, 0xFF, 0xA8);

// Boxes start ticked, and that state stays when the dialog is given no entries, because only a
// first entry overwrites it.
QCheckBox *Box(QWidget *parent, const char *name, const QString &caption, const QString &hint = QString())
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setChecked(true);
    return b;
}

QComboBox *List(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMinimumContentsLength(36);
    return c;
}

// Puts a blank row ahead of the catalogue, so entry n sits in row n + 1: an id found in entry 2
// selects row 3. An id of 0, or one the catalogue does not hold, leaves the blank row selected.
// Should an id occur twice, the later entry wins, as the loop does not stop at a match.
template <typename Catalogue>
void FillCatalogue(QComboBox *c, const Catalogue &list, int id, bool withCode)
{
    c->clear();
    c->addItem(QString());
    int at = 0;
    for (size_t n = 0; n < list.size(); ++n) {
        c->addItem(withCode ? list[n].Code + QLatin1Char(' ') + list[n].Description : list[n].Description);
        if (id != 0 && list[n].Id == id)
            at = int(n) + 1;
    }
    c->setCurrentIndex(at);
}

} // namespace

TFormKEOItem::TFormKEOItem(QWidget *Owner, const std::vector<TWasteKeoItem *> &Items, TWeightOpt *Options)
    : QDialog(Owner), m_items(Items), m_options(Options)
{
    FormKEOItem = this;
    setObjectName(QStringLiteral("FormKEOItem"));
    setWindowTitle(QStringLiteral("Element KEO"));
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("ELEMENT KARTY EWIDENCJI ODPADÓW"), this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    root->addWidget(title);

    auto *activity = new QGroupBox(QStringLiteral("Działalność w zakresie"), this);
    auto *al = new QHBoxLayout(activity);
    chbW = Box(activity, "chbW", QStringLiteral("W"), QStringLiteral("Wytwarzanie odpadów"));
    chbZb = Box(activity, "chbZb", QStringLiteral("Zb"), QStringLiteral("Zbieranie odpadów"));
    chbOd = Box(activity, "chbOd", QStringLiteral("Od"), QStringLiteral("Odzysk"));
    chbUn = Box(activity, "chbUn", QStringLiteral("Un"), QStringLiteral("Unieszkodliwianie odpadów"));
    chbOk = Box(activity, "chbOk", QStringLiteral("Ok"), QStringLiteral("Odbieranie odpadów komunalnych"));
    // Recovery and disposal follow the process lists.
    chbOd->setEnabled(false);
    chbUn->setEnabled(false);
    for (QCheckBox *b : {chbW, chbZb, chbOd, chbUn, chbOk})
        al->addWidget(b);
    root->addWidget(activity);
    chbW2 = Box(this, "chbW2", QStringLiteral("Wytworzenie poza instalacją"));
    chbWyd = Box(this, "chbWyd", QStringLiteral("Wydobycie ze składowiska"));
    root->addWidget(chbW2);
    root->addWidget(chbWyd);

    auto *form = new QFormLayout;
    cmbMethodOd = List(this, "cmbMethodOd");
    cmbMethodUn = List(this, "cmbMethodUn");
    CmbBoxPrzekazanie = List(this, "CmbBoxPrzekazanie");
    cmbZbieranie = List(this, "cmbZbieranie");
    // The row number in this list is itself the stored AcceptanceId, as ManagementId is for the
    // management list below. Reordering the texts would change the meaning of ids already stored;
    // new texts belong at the end.
    cmbZbieranie->addItems({QStringLiteral(" "), QStringLiteral("Z"), QStringLiteral("Przywóz do RP")});
    cmbGospodarowanie = List(this, "cmbGospodarowanie");
    cmbGospodarowanie->addItems({QStringLiteral(" "), QStringLiteral("Rec"), QStringLiteral("Wtn"), QStringLiteral("Ppu")});
    form->addRow(QStringLiteral("Zbieranie"), cmbZbieranie);
    form->addRow(QStringLiteral("Metoda odzysku"), cmbMethodOd);
    form->addRow(QStringLiteral("Metoda unieszkodliwiania"), cmbMethodUn);
    form->addRow(QStringLiteral("Sposób gospodarowania"), cmbGospodarowanie);
    form->addRow(QStringLiteral("Przekazanie odpadu"), CmbBoxPrzekazanie);
    root->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // As the default button, Ok answers an Enter that no control has consumed; the event filter
    // consumes it for the lists.
    BtnOk->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(BtnOk);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    // The catalogues are kept in the member because actOkExecute finds the chosen id again by row
    // number. They must not change or be reordered once the lists are filled from them.
    EnsureModuleWaste(Options)->LoadProcessCatalogues(m_catalogues);
    const TWasteKeoItem *first = m_items.empty() ? nullptr : m_items.front();
    if (first) {
        chbW->setChecked(first->IsW);
        chbZb->setChecked(first->IsZb);
        chbOd->setChecked(first->IsOd);
        chbUn->setChecked(first->IsUn);
        chbOk->setChecked(first->IsOk);
        chbW2->setChecked(first->IsOutsideInstallation);
        chbWyd->setChecked(first->IsExtraction);
        // An id outside the list falls back to the blank row. With three rows, ids 0 to 2 are
        // taken as they are, while 3 or -1 gives row 0.
        cmbZbieranie->setCurrentIndex(first->AcceptanceId >= 0 && first->AcceptanceId < cmbZbieranie->count()
                                          ? first->AcceptanceId
                                          : 0);
        cmbGospodarowanie->setCurrentIndex(
            first->ManagementId >= 0 && first->ManagementId < cmbGospodarowanie->count() ? first->ManagementId : 0);
    }
    FillCatalogue(cmbMethodOd, m_catalogues.RecoveryProcesses, first ? first->RecoveryProcessId : 0, true);
    FillCatalogue(cmbMethodUn, m_catalogues.DisposalProcesses, first ? first->DisposalProcessId : 0, true);
    FillCatalogue(CmbBoxPrzekazanie, m_catalogues.TransferKinds, first ? first->TransferKindId : 0, false);
    // Setting a box from code emits no clicked signal, so the dependent controls are brought into
    // line by hand here.
    chbWClick();
    chbZbClick();
    enableManagement();

    connect(chbW, &QCheckBox::clicked, this, &TFormKEOItem::chbWClick);
    connect(chbZb, &QCheckBox::clicked, this, &TFormKEOItem::chbZbClick);
    // This signal also fires when code changes the row, unlike the boxes' clicked. That is why the
    // handlers block the other lists' signals while they reset them.
    connect(cmbMethodOd, &QComboBox::currentIndexChanged, this, &TFormKEOItem::cmbMethodOdChange);
    connect(cmbMethodUn, &QComboBox::currentIndexChanged, this, &TFormKEOItem::cmbMethodUnChange);
    connect(cmbGospodarowanie, &QComboBox::currentIndexChanged, this, &TFormKEOItem::cmbMethodUnChange);
    connect(CmbBoxPrzekazanie, &QComboBox::currentIndexChanged, this, &TFormKEOItem::CmbBoxPrzekazanieChange);
    connect(BtnOk, &QPushButton::clicked, this, &TFormKEOItem::actOkExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QComboBox *c : {cmbZbieranie, cmbMethodOd, cmbMethodUn, cmbGospodarowanie, CmbBoxPrzekazanie})
        c->installEventFilter(this);
}

TFormKEOItem::~TFormKEOItem()
{
    // Clears the pointer only if it still refers to this dialog, so a newer one that has taken its
    // place stays registered.
    if (FormKEOItem == this)
        FormKEOItem = nullptr;
}

void TFormKEOItem::chbWClick() { EnableControls({chbW2}, chbW->isChecked()); }

void TFormKEOItem::chbZbClick() { EnableControls({cmbZbieranie}, chbZb->isChecked()); }

// A management method goes only with recovery or disposal, so the list is open while either box is
// ticked. It must run after the boxes have been updated, since it reads them and not the process
// lists.
void TFormKEOItem::enableManagement() { EnableControls({cmbGospodarowanie}, chbOd->isChecked() || chbUn->isChecked()); }

// Choosing a recovery process drops the disposal process and the transfer. Going back to the blank
// row only unticks the recovery box and leaves the other lists alone.
void TFormKEOItem::cmbMethodOdChange()
{
    chbOd->setChecked(cmbMethodOd->currentIndex() > 0);
    if (chbOd->isChecked()) {
        // With the signals blocked, the handler of the disposal list does not run, so its box has
        // to be unticked here as well.
        const QSignalBlocker a(cmbMethodUn), b(CmbBoxPrzekazanie);
        cmbMethodUn->setCurrentIndex(0);
        CmbBoxPrzekazanie->setCurrentIndex(0);
        chbUn->setChecked(false);
    }
    enableManagement();
}

// Mirrors cmbMethodOdChange for disposal, and also serves the management list. A management change
// while recovery is chosen finds the disposal list at row 0, so it resets nothing and the recovery
// process stays.
void TFormKEOItem::cmbMethodUnChange()
{
    chbUn->setChecked(cmbMethodUn->currentIndex() > 0);
    if (chbUn->isChecked()) {
        const QSignalBlocker a(cmbMethodOd), b(CmbBoxPrzekazanie);
        cmbMethodOd->setCurrentIndex(0);
        CmbBoxPrzekazanie->setCurrentIndex(0);
        chbOd->setChecked(false);
    }
    enableManagement();
}

void TFormKEOItem::CmbBoxPrzekazanieChange()
{
    // Returning to the blank row excludes nothing, so the process lists keep their state.
    if (CmbBoxPrzekazanie->currentIndex() <= 0)
        return;
    // A transfer rules out both processes and with them the management method. The three lists are
    // reset silently, so the boxes and the enabled state are updated by hand below.
    const QSignalBlocker a(cmbMethodOd), b(cmbMethodUn), c(cmbGospodarowanie);
    cmbMethodOd->setCurrentIndex(0);
    cmbMethodUn->setCurrentIndex(0);
    chbOd->setChecked(false);
    chbUn->setChecked(false);
    cmbGospodarowanie->setCurrentIndex(0);
    enableManagement();
}

// Reads the controls once and then gives each entry the same values. With several entries,
// differences between them in these fields are therefore lost on Ok.
void TFormKEOItem::actOkExecute()
{
    int disposalId = 0, recoveryId = 0, transferId = 0;
    QString disposal, recovery, transfer;
    const int un = cmbMethodUn->currentIndex(), od = cmbMethodOd->currentIndex(), tr = CmbBoxPrzekazanie->currentIndex();
    // Row 0 is the blank one, hence the shift by one: row 3 reads entry 2. A row of 0 or below, or
    // one past the catalogue, leaves id 0 and an empty text, which stand for no process.
    if (un > 0 && size_t(un) <= m_catalogues.DisposalProcesses.size()) {
        disposalId = m_catalogues.DisposalProcesses[size_t(un - 1)].Id;
        disposal = m_catalogues.DisposalProcesses[size_t(un - 1)].Code;
    }
    if (od > 0 && size_t(od) <= m_catalogues.RecoveryProcesses.size()) {
        recoveryId = m_catalogues.RecoveryProcesses[size_t(od - 1)].Id;
        recovery = m_catalogues.RecoveryProcesses[size_t(od - 1)].Code;
    }
    if (tr > 0 && size_t(tr) <= m_catalogues.TransferKinds.size()) {
        const TPrzekazanieOdpadu &k = m_catalogues.TransferKinds[size_t(tr - 1)];
        transferId = k.Id;
        // The transfer kind with id 1 is stored under a short mark instead of its catalogue
        // description.
        transfer = k.Id == 1 ? QStringLiteral("Z") : k.Description;
    }
    // The blank first items of the acceptance and management lists store an empty text.
    const int acceptance = cmbZbieranie->currentIndex();
    const int management = cmbGospodarowanie->currentIndex();
    for (TWasteKeoItem *i : m_items) {
        i->DisposalProcessId = disposalId;
        i->DisposalProcess = disposal;
        i->RecoveryProcessId = recoveryId;
        i->RecoveryProcess = recovery;
        i->IsW = chbW->isChecked();
        i->IsZb = chbZb->isChecked();
        // Both flags are derived from the ids just found rather than from the boxes, so a flag is
        // set exactly when a process is stored.
        i->IsUn = disposalId > 0;
        i->IsOd = recoveryId > 0;
        i->IsOk = chbOk->isChecked();
        i->TransferKindId = transferId;
        i->TransferKind = transfer;
        // The box may stay ticked while it is disabled, so it counts only together with W.
        i->IsOutsideInstallation = chbW->isChecked() && chbW2->isChecked();
        i->IsExtraction = chbWyd->isChecked();
        // A row left over in the disabled acceptance list must not reach the entry, so without Zb
        // both the id and the text are cleared.
        if (chbZb->isChecked()) {
            i->AcceptanceId = acceptance > 0 ? acceptance : 0;
            i->Acceptance = cmbZbieranie->currentText().trimmed();
        } else {
            i->AcceptanceId = 0;
            i->Acceptance.clear();
        }
        if (!chbOd->isChecked() && !chbUn->isChecked()) {
            i->ManagementId = 0;
            i->Management.clear();
        } else {
            i->ManagementId = management > 0 ? management : 0;
            // Trimming turns the single space of the first row into an empty text, while row 1
            // stores id 1 with "Rec".
            i->Management = cmbGospodarowanie->currentText().trimmed();
        }
    }
    accept();
}

// Installed on the five lists by the constructor. It colours the list that has the focus and makes
// Enter move on; focus events are passed on afterwards so the list still handles them.
bool TFormKEOItem::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *c = qobject_cast<QComboBox *>(Watched);
    if (!c)
        return QDialog::eventFilter(Watched, Event);
    if (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut) {
        QPalette p = c->palette();
        // On leaving, the colours come from the dialog's own palette, so no earlier colour has to
        // be remembered.
        p.setColor(QPalette::Button, Event->type() == QEvent::FocusIn ? kFocusColour : palette().color(QPalette::Button));
        p.setColor(QPalette::Base, Event->type() == QEvent::FocusIn ? kFocusColour : palette().color(QPalette::Base));
        c->setPalette(p);
    } else if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks the lists in the order of the form, then to Ok.
            QWidget *next = c == cmbZbieranie        ? static_cast<QWidget *>(cmbMethodOd)
                            : c == cmbMethodOd       ? static_cast<QWidget *>(cmbMethodUn)
                            : c == cmbMethodUn       ? static_cast<QWidget *>(cmbGospodarowanie)
                            : c == cmbGospodarowanie ? static_cast<QWidget *>(CmbBoxPrzekazanie)
                                                     : static_cast<QWidget *>(BtnOk);
            // When the next list cannot take the focus, the walk goes straight to Ok and does not
            // try the lists after it.
            if (!SafeSetFocus(next))
                SafeSetFocus(BtnOk);
            // Consuming the key keeps it from reaching the dialog, where Enter would press the
            // default Ok button.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
