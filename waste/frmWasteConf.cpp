/*
 * Builds the settings dialog around one in-memory set of defaults, m_values. The constructor loads
 * it before creating the widgets; the party buttons then change it in place and have the memos
 * redrawn. The combo boxes are read back only on Ok, which saves everything and closes the window
 * if the save succeeds. Cancel closes without saving.
 */
#include "waste/frmWasteConf.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "waste/WastePickers.h"
#include "waste/modWaste.h"

QPointer<TFormWasteConf> FormWasteConf;

namespace {

// Entry 0 carries id 0 and means no choice. It is also the fallback when the saved id is not in
// the list. With list ids 4, 7, 9 and id 7, the match is found when the combo holds three entries,
// so at becomes 2.
template <typename List>
void FillProcesses(QComboBox *c, const List &list, int id, bool withCode)
{
    c->clear();
    c->addItem(QStringLiteral("- - -"), 0);
    int at = 0;
    for (const auto &e : list) {
        c->addItem(withCode ? e.Code + QStringLiteral("   ") + e.Description : e.Description, e.Id);
        if (e.Id == id)
            at = c->count() - 1;
    }
    c->setCurrentIndex(at);
}

// Read-only, because the text is only a rendering of m_values by ShowParties and typed changes
// would never be read back.
QPlainTextEdit *Memo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    QFont f = m->font();
    f.setBold(true);
    m->setFont(f);
    QPalette p = m->palette();
    p.setColor(QPalette::Text, Qt::blue);
    m->setPalette(p);
    m->setMaximumHeight(90);
    return m;
}

} // namespace

TFormWasteConf::TFormWasteConf(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormWasteConf = this;
    setObjectName(QStringLiteral("FormWasteConf"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    auto *root = new QVBoxLayout(this);
    auto *head = new QLabel(QStringLiteral("KPO, KEO - ustawienia"), this);
    QFont hf = head->font();
    hf.setBold(true);
    head->setFont(hf);
    root->addWidget(head);
    PageControl = new QTabWidget(this);
    root->addWidget(PageControl, 1);

    // Both loads must come before the widgets are filled, since FillProcesses and ShowParties read
    // their lists, ids and parties from m_values.
    TModuleWaste *m = EnsureModuleWaste(Options);
    m->LoadProcessCatalogues(m_values);
    m->LoadDefaultValues(m_values);

    // Builds one party box. memo is a reference to the member pointer, so the call also sets that
    // member. p refers to a party inside m_values, which lets the button slots keep using it for
    // as long as the window lives.
    auto party = [&](QWidget *page, QVBoxLayout *l, const QString &title, QPlainTextEdit *&memo, const char *name,
                     TCompanyAddress &p) {
        auto *box = new QGroupBox(title, page);
        auto *bl = new QHBoxLayout(box);
        memo = Memo(box, name);
        bl->addWidget(memo, 1);
        auto *buttons = new QVBoxLayout;
        auto *choose = new QPushButton(QStringLiteral("WYBIERZ"), box);
        auto *clear = new QPushButton(QStringLiteral("Wyczyść"), box);
        choose->setObjectName(QLatin1String(name) + QStringLiteral("Choose"));
        clear->setObjectName(QLatin1String(name) + QStringLiteral("Clear"));
        buttons->addWidget(choose);
        buttons->addWidget(clear);
        buttons->addStretch();
        bl->addLayout(buttons);
        l->addWidget(box);
        // The picker writes into p directly; the memos are redrawn only when it reports a choice.
        connect(choose, &QPushButton::clicked, this, [this, &p] {
            if (WastePickers().Party(this, p, m_options))
                ShowParties();
        });
        // Empties the party in memory only; the stored default changes when Ok saves.
        connect(clear, &QPushButton::clicked, this, [this, &p] {
            p.Clear();
            ShowParties();
        });
    };
    auto *kpo = new QWidget(PageControl);
    kpo->setObjectName(QStringLiteral("tsKPO"));
    PageControl->addTab(kpo, QStringLiteral("KPO"));
    auto *kl = new QVBoxLayout(kpo);
    party(kpo, kl, QStringLiteral("Domyślny posiadacz odpadów, który przejmuje odpad"), memoDest, "memoDest", m_values.Receiver);
    party(kpo, kl, QStringLiteral("Domyślne miejsce przeznaczenia  odpadów "), memoPlace, "memoPlace", m_values.Destination);
    auto *pf = new QFormLayout;
    CmbBoxOdzysk = new QComboBox(kpo);
    CmbBoxOdzysk->setObjectName(QStringLiteral("CmbBoxOdzysk"));
    CmbBoxUniesz = new QComboBox(kpo);
    CmbBoxUniesz->setObjectName(QStringLiteral("CmbBoxUniesz"));
    CmbBoxPrzekazanie = new QComboBox(kpo);
    CmbBoxPrzekazanie->setObjectName(QStringLiteral("CmbBoxPrzekazanie"));
    for (QComboBox *c : {CmbBoxOdzysk, CmbBoxUniesz, CmbBoxPrzekazanie})
        c->setMinimumContentsLength(40);
    pf->addRow(QStringLiteral("Domyślna metoda odzysku odpadu"), CmbBoxOdzysk);
    pf->addRow(QStringLiteral("Domyślna metoda unieszkodliwiania odpadu"), CmbBoxUniesz);
    pf->addRow(QStringLiteral("Domyślny sposób przekazywania odpadów"), CmbBoxPrzekazanie);
    kl->addLayout(pf);
    kl->addStretch();
    auto *keo = new QWidget(PageControl);
    keo->setObjectName(QStringLiteral("tsKEO"));
    PageControl->addTab(keo, QStringLiteral("KEO"));
    auto *el = new QVBoxLayout(keo);
    party(keo, el, QStringLiteral("Domyślny posiadacz odpadów"), MemoKeoDest, "MemoKeoDest", m_values.KeoParty);
    el->addStretch();

    // Recovery and disposal entries show their code before the description, transfer kinds the
    // description alone.
    FillProcesses(CmbBoxOdzysk, m_values.RecoveryProcesses, m_values.RecoveryProcessId, true);
    FillProcesses(CmbBoxUniesz, m_values.DisposalProcesses, m_values.DisposalProcessId, true);
    FillProcesses(CmbBoxPrzekazanie, m_values.TransferKinds, m_values.TransferKindId, false);
    // Writes to all three memos, so it may run only after the last party() call has created them.
    ShowParties();
    PageControl->setCurrentIndex(0);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    // Ok goes to AkcOkExecute and not straight to accept, so a failed save can keep the window
    // open.
    connect(ok, &QPushButton::clicked, this, &TFormWasteConf::AkcOkExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    root->addWidget(buttons);
}

TFormWasteConf::~TFormWasteConf()
{
    // Cleared only if it still points here, so a window created later keeps its registration.
    if (FormWasteConf == this)
        FormWasteConf = nullptr;
}

void TFormWasteConf::ShowParties()
{
    // Puts name, address and post code on separate lines. An empty field still takes its line, as
    // join keeps empty entries: "A", "" and "P" give A, a blank line, then P. With regonWhenBlank
    // false, a REGON made of spaces adds no line.
    auto own = [](const TCompanyAddress &a, bool regonWhenBlank) {
        QStringList l{a.Name, a.Address, a.PostCode};
        if (regonWhenBlank ? !a.Regon.isEmpty() : !a.Regon.trimmed().isEmpty())
            l << QStringLiteral("REGON: ") + a.Regon;
        return l.join(QLatin1Char('\n'));
    };
    memoDest->setPlainText(own(m_values.Receiver, false));
    // The destination place is shown with its CustomerAddress and CustomerPostCode, unlike the two
    // holders, which use Address and PostCode.
    const TCompanyAddress &p = m_values.Destination;
    QStringList place{p.Name, p.CustomerAddress, p.CustomerPostCode};
    if (!p.Regon.isEmpty())
        place << QStringLiteral("REGON: ") + p.Regon;
    memoPlace->setPlainText(place.join(QLatin1Char('\n')));
    const TCompanyAddress &k = m_values.KeoParty;
    MemoKeoDest->setPlainText(QStringList{k.Name, k.Address, k.PostCode}.join(QLatin1Char('\n')));
}

void TFormWasteConf::AkcOkExecute()
{
    // The "- - -" entry yields 0, so no choice is stored as id 0.
    m_values.RecoveryProcessId = CmbBoxOdzysk->currentData().toInt();
    m_values.DisposalProcessId = CmbBoxUniesz->currentData().toInt();
    m_values.TransferKindId = CmbBoxPrzekazanie->currentData().toInt();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // On failure the window stays open with the user's choices intact, so Ok can be pressed again.
    if (!m->SaveDefaultValues(m_values)) {
        ShowWarning(QStringLiteral("Ustawienia nie zostały zapisane: ") + m->LastError, QApplication::applicationName());
        return;
    }
    accept();
}
