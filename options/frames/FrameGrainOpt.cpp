/*
 * Edits the grain analysers on a tab widget: a frame takes a record's values in SetItem and gives
 * them back in StoreToItem. AttachGrainFrames makes the frames, adds the buttons that add, delete
 * and move them, and registers a callback in Form.FrameSaves that collects the tabs before the
 * manager stores its list. The frames keep plain pointers to records that the manager owns, so a
 * record must stay in the manager's list as long as a tab shows it.
 */
#include "options/frames/FrameGrainOpt.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QComboBox>
#include <QLabel>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/cGrainManager.h"
#include "options/frames/FrameHelpers.h"
#include "options/frmOptions.h"
#include "shell/vykWeightClasses.h"

TFrameGrainOpt::TFrameGrainOpt(QWidget *Parent) : QWidget(Parent)
{
    auto *g = new QGridLayout(this);
    g->addWidget(frames::Label(this, QStringLiteral("lblGrainName"), QStringLiteral("Nazwa")), 0, 0);
    edtName = frames::LineEdit(this, QStringLiteral("edtName"), 150);
    g->addWidget(edtName, 0, 1);
    chbIsActive = frames::Check(this, QStringLiteral("chbIsActive"), QStringLiteral("Aktywny"));
    g->addWidget(chbIsActive, 1, 1);
    g->addWidget(frames::Label(this, QStringLiteral("lblGrainKind"), QStringLiteral("Rodzaj")), 2, 0);
    // The item order is a contract: index 0 is the folder page and Kind 0, index 1 the data server
    // page and Kind 1. SetItem, StoreToItem and the page stack all use the same numbers.
    cmbGrainProcessType = frames::Combo(this, QStringLiteral("cmbGrainProcessType"),
                                        {QStringLiteral("AGRO-SCAN (folder)"), QStringLiteral("FSA Data Server")});
    g->addWidget(cmbGrainProcessType, 2, 1);

    // One page per kind; the combo chooses the page, so the pages have no headers.
    pcGrainKind = new QStackedWidget(this);
    pcGrainKind->setObjectName(QStringLiteral("pcGrainKind"));
    auto *folder = new QWidget(pcGrainKind);
    folder->setObjectName(QStringLiteral("tsAgroScan"));
    auto *fl = new QGridLayout(folder);
    fl->addWidget(frames::Label(folder, QString(), QStringLiteral("Ścieżka do katalogu, z którego będą importowane dane")),
                  0, 0, 1, 2);
    edtFolder1Path = frames::LineEdit(folder, QStringLiteral("edtFolder1Path"), 255);
    fl->addWidget(edtFolder1Path, 1, 0);
    btnFolder1Path = new QToolButton(folder);
    btnFolder1Path->setObjectName(QStringLiteral("btnFolder1Path"));
    btnFolder1Path->setText(QStringLiteral("..."));
    fl->addWidget(btnFolder1Path, 1, 1);
    fl->setRowStretch(2, 1);
    auto *fsa = new QWidget(pcGrainKind);
    fsa->setObjectName(QStringLiteral("tsFsaDataServer"));
    auto *sl = new QGridLayout(fsa);
    sl->addWidget(frames::Label(fsa, QString(), QStringLiteral("IP")), 0, 0);
    edtFSA_IP = frames::LineEdit(fsa, QStringLiteral("edtFSA_IP"), 25);
    sl->addWidget(edtFSA_IP, 0, 1);
    sl->addWidget(frames::Label(fsa, QString(), QStringLiteral("Port [3333]")), 1, 0);
    // Digits only; the number in the caption is text for the operator and is not filled in for
    // him.
    edtFSA_Port = frames::LineEdit(fsa, QStringLiteral("edtFSA_Port"), 25, true);
    sl->addWidget(edtFSA_Port, 1, 1);
    sl->setRowStretch(2, 1);
    // The pages go in by the combo's index, folder first, because cmbGrainProcessTypeChange passes
    // that index straight to the stack.
    pcGrainKind->addWidget(folder);
    pcGrainKind->addWidget(fsa);
    g->addWidget(pcGrainKind, 3, 0, 1, 2);
    g->setRowStretch(4, 1);

    connect(cmbGrainProcessType, &QComboBox::currentIndexChanged, this, [this] { cmbGrainProcessTypeChange(); });
    // ChooseFolder is looked up at each click, so it may be set at any time after construction.
    connect(btnFolder1Path, &QToolButton::clicked, this, [this] {
        const QString caption = QStringLiteral("Wskaż folder, z którego będą importowane dane");
        const QString chosen = ChooseFolder ? ChooseFolder(caption, edtFolder1Path->text())
                                            : QFileDialog::getExistingDirectory(this, caption, edtFolder1Path->text());
        // A cancelled dialog answers with an empty string, which must not wipe the path already
        // entered.
        if (!chosen.isEmpty())
            edtFolder1Path->setText(chosen);
    });
    cmbGrainProcessTypeChange();
}

// With no record the controls stay as they are, and StoreToItem then does nothing.
void TFrameGrainOpt::SetItem(TGrainOptItem *Item)
{
    m_item = Item;
    if (!m_item)
        return;
    edtName->setText(m_item->Name);
    chbIsActive->setChecked(m_item->IsActive);
    edtFolder1Path->setText(m_item->Folder);
    edtFSA_IP->setText(m_item->FsaIp);
    edtFSA_Port->setText(m_item->FsaPort);
    // Only Kind 1 selects the data server; any other stored value is shown as the folder kind.
    cmbGrainProcessType->setCurrentIndex(m_item->Kind == 1 ? 1 : 0);
    // Called directly as well, because the combo sends no signal when the index it is given is the
    // one it already has.
    cmbGrainProcessTypeChange();
}

void TFrameGrainOpt::cmbGrainProcessTypeChange()
{
    // The combo reports -1 when nothing is chosen; the stack then shows the folder page.
    pcGrainKind->setCurrentIndex(std::max(0, cmbGrainProcessType->currentIndex()));
}

// Position is the tab's place counted from 1 and becomes the record's Order. The fields of both
// kinds are stored whichever page is on top, so switching the kind loses neither the folder nor
// the server address.
void TFrameGrainOpt::StoreToItem(int Position)
{
    if (!m_item)
        return;
    m_item->Order = Position;
    m_item->Name = edtName->text().trimmed();
    m_item->IsActive = chbIsActive->isChecked();
    m_item->Folder = edtFolder1Path->text().trimmed();
    m_item->FsaIp = edtFSA_IP->text().trimmed();
    m_item->FsaPort = edtFSA_Port->text().trimmed();
    m_item->Kind = std::max(0, cmbGrainProcessType->currentIndex());
}

namespace {

// Number only makes the object name unique, as in "..._FrameGrainOpt_2"; the place of the tab is
// decided by the order of the calls.
TFrameGrainOpt *addGrainTab(TFormOptions &Form, QTabWidget *Tabs, TGrainOptItem *Item, int Number,
                            const QString &Caption)
{
    auto *frame = new TFrameGrainOpt(Tabs);
    frame->setObjectName(QStringLiteral("%1_FrameGrainOpt_%2").arg(Form.objectName()).arg(Number));
    frame->SetItem(Item);
    const int at = Tabs->addTab(frame, Caption);
    Tabs->setTabToolTip(at, Caption);
    return frame;
}

} // namespace

QTabWidget *GrainTabs(TFormOptions &Form)
{
    return Form.findChild<QTabWidget *>(QStringLiteral("pgcGrain"));
}

// Does nothing without a grain manager or without the tab widget. The actions and the save
// callback keep the manager as a plain pointer, so it must live as long as the form can trigger
// them.
void AttachGrainFrames(TFormOptions &Form, TWeightOpt *Options)
{
    if (!Options || !Options->GrainManager)
        return;
    QTabWidget *tabs = GrainTabs(Form);
    if (!tabs)
        return;
    TGrainManager *manager = Options->GrainManager.get();
    int n = 0;
    for (const auto &a : manager->Analysers)
        addGrainTab(Form, tabs, a.get(), ++n, a->GetDisplayName());
    if (tabs->count() > 0)
        tabs->setCurrentIndex(0);

    // The list actions change the manager's list at once; the database gets it at OK.
    auto *bar = new QWidget(tabs->parentWidget());
    bar->setObjectName(QStringLiteral("pnlGrainButtons"));
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    // Makes an action owned by the form and a button that shows it; "actGrainAdd" gives the button
    // "btnGrainAdd". It captures this function's locals by reference and so may only be called
    // from here.
    auto action = [&](const char *name, const QString &caption, const QString &hint) {
        auto *a = new QAction(caption, &Form);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name).replace(QStringLiteral("act"), QStringLiteral("btn")));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bl->addWidget(b);
        return a;
    };
    QAction *add = action("actGrainAdd", QStringLiteral("Dodaj"), QStringLiteral("Dodaj analizator"));
    QAction *del = action("actGrainDel", QStringLiteral("Usuń"), QStringLiteral("Usuń analizator"));
    QAction *left = action("actGrainLeft", QStringLiteral("<"), QStringLiteral("Przesuń w lewo"));
    QAction *right = action("actGrainRight", QStringLiteral(">"), QStringLiteral("Przesuń w prawo"));
    bl->addStretch(1);
    if (auto *l = qobject_cast<QBoxLayout *>(tabs->parentWidget()->layout()))
        l->insertWidget(l->indexOf(tabs), bar);

    // The actions belong to the form and can outlast the tab widget; the guarded pointer turns
    // null when the widget is destroyed, and the handlers test it first.
    QPointer<QTabWidget> guard(tabs);
    QObject::connect(add, &QAction::triggered, &Form, [&Form, guard, manager] {
        if (!guard)
            return;
        // The new record is numbered after the last one: with two in the list, deleted ones
        // included, it gets 3. Its final order comes from the tab position at the save.
        auto item = std::make_unique<TGrainOptItem>(int(manager->Analysers.size()) + 1);
        item->OnLog = [manager](const QString &t) { return manager->WriteLog(t); };
        // The plain pointer is taken before the move, which leaves item empty. It stays valid when
        // the vector grows, since only the owning pointers are moved, not the records.
        TGrainOptItem *a = item.get();
        manager->Analysers.push_back(std::move(item));
        const QString caption = QStringLiteral("Nowy analizator");
        TFrameGrainOpt *f = addGrainTab(Form, guard, a, int(manager->Analysers.size()), caption);
        guard->setCurrentWidget(f);
    });
    QObject::connect(del, &QAction::triggered, &Form, [&Form, guard, manager] {
        if (!guard)
            return;
        const int i = guard->currentIndex();
        auto *f = qobject_cast<TFrameGrainOpt *>(guard->currentWidget());
        // The record is taken from the frame and not from the list by index: after a move or a
        // deletion, tab 1 need not show entry 1 of Analysers.
        if (i < 0 || i >= int(manager->Analysers.size()) || !f || !f->Item())
            return;
        const QString question = strtxtDeleteRecordQuestion;
        if (!(Form.AskQuestion ? Form.AskQuestion(question) : AskYesNo(question)))
            return;
        // The analyser stays in the list, marked: the save deletes it in the database
        // (or never sends it, when it was never stored).
        f->Item()->Deleted = true;
        // Removing a tab does not destroy its page, so the frame is deleted separately.
        guard->removeTab(i);
        delete f;
    });
    QObject::connect(left, &QAction::triggered, &Form, [guard] {
        // Moving the tab on the bar moves its page with it, so the loop in the save callback meets
        // the frames in the order the operator sees.
        if (guard && guard->currentIndex() > 0)
            guard->tabBar()->moveTab(guard->currentIndex(), guard->currentIndex() - 1);
    });
    QObject::connect(right, &QAction::triggered, &Form, [guard] {
        if (guard && guard->count() > 0 && guard->currentIndex() < guard->count() - 1)
            guard->tabBar()->moveTab(guard->currentIndex(), guard->currentIndex() + 1);
    });
    Form.chbIsGrainActiveClick();

    // Every OK: each analyser takes its tab's values and position, then the
    // manager stores them all.
    Form.FrameSaves.push_back([tabs = QPointer<QTabWidget>(tabs), manager](TConfig &c) {
        if (!tabs)
            return;
        // Positions count from 1 over the remaining tabs. A deleted analyser has no tab, so its
        // record keeps the values it had and only its mark tells the manager what to do.
        for (int i = 0; i < tabs->count(); ++i)
            if (auto *f = qobject_cast<TFrameGrainOpt *>(tabs->widget(i)); f && f->Item())
                f->StoreToItem(i + 1);
        manager->SaveConfig(c);
    });
}
