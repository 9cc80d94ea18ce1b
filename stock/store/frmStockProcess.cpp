/*
 * Shows a modal form that takes the lines of a source process and books them, with a recovery or
 * disposal process, as one result product in a destination store. The constructor loads stores and
 * catalogues, fills the boxes from the two process objects, then connects the signals. Changes of
 * store, process, date, product or line lead to UpdateChecksAndLimits, which derives the check
 * boxes and limit rows from the current choice. Ok validates and writes both process records and
 * their operations in one transaction; deletion uses a transaction too. Contract narrowing, limit
 * checks and catalogues come through slots that may be empty, so each is tested first.
 */
#include "stock/store/frmStockProcess.h"

#include "core/vykStationSlot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QAbstractItemView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

#include "core/vykDbUtils.h"
#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "stock/store/StockWidgets.h"
#include "stock/store/frmStockProcessLine.h"
#include "stock/store/vykStore.h"

// Set by the constructor and cleared by the destructor, so other code can tell from it whether the
// dialog exists.
QPointer<TFormStockProcess> FormStockProcess;

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TStockCataloguesLoader> s_StockCataloguesLoader{"StockCataloguesLoader"};

// The slot is handed out by reference, so one accessor serves both for filling it and for calling
// it. Callers test it first, since an empty slot has nothing to call.
TStockCataloguesLoader &StockCataloguesLoader()
{
    return s_StockCataloguesLoader;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TStockLimitCheck> s_StockLimitCheck{"StockLimitCheck"};

// The check fills the rows it is given and answers a state: below 0 when it could not be made,
// otherwise a level that UpdateChecksAndLimits turns into the tab's icon.
TStockLimitCheck &StockLimitCheck()
{
    return s_StockLimitCheck;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TStockContractStores> s_StockContractStores{"StockContractStores"};

// Takes the product ids of the source lines and answers the ids of the stores that their contracts
// allow.
TStockContractStores &StockContractStores()
{
    return s_StockContractStores;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TStockContractProcesses> s_StockContractProcesses{"StockContractProcesses"};

// Takes the result product and fills two id lists, recovery first and disposal second.
TStockContractProcesses &StockContractProcesses()
{
    return s_StockContractProcesses;
}

namespace {

// An entry of the process box is known by kind and id together, because recovery and disposal come
// from separate lists and the same id may stand in both.
enum { ProcessKindRole = Qt::UserRole + 1, ProcessIdRole };
// pkNone must stay 0: the "- - -" entry carries no data, and a missing value reads as 0, so it
// counts as neither recovery nor disposal.
enum TProcessKind { pkNone = 0, pkRecovery = 1, pkDisposal = 2 };

// Joins the two forms of loss, mass and percent, leaving out one that is not above zero. With both
// set they are parted by a comma; with neither the cell stays empty.
QString lossText(const TWeightOpt *o, const TStoreProcessItem &l)
{
    QString text;
    if (l.LossKg > TDecimal())
        text = StockMassWithUnit(o, -1, l.LossKg);
    if (l.LossPercent > TDecimal())
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + l.LossPercent.Round(1).Format(1) +
                QStringLiteral(" %");
    return text.trimmed();
}

// Runs the writes in one new transaction of the stock module: committed when they
// answer above 0, rolled back otherwise (also on a database error, which answers 0).
int inOneTransaction(const std::function<int(TDbTransaction *)> &Writes)
{
    // ModuleStore is used here without a test, so callers check it beforehand. They also clear
    // LastError first, because they show it when the answer is not above 0.
    auto t = ModuleStore->NewTransaction();
    return RunDbOperationCommitIf(t.get(), 0, [](int last) { return last > 0; }, [&] { return Writes(t.get()); })
        .Keep(ModuleStore->LastError);
}

QToolButton *refreshButton(QWidget *parent, QAction *a)
{
    // A tool button with a default action takes its icon and tip from the action and triggers it
    // when clicked, so the handlers are connected to the action alone.
    auto *b = new QToolButton(parent);
    b->setDefaultAction(a);
    return b;
}

} // namespace

// Source and Result are read without a null test, so both must be given; Options may be null as
// far as the narrowing is concerned. The order of the opening part matters: lists are loaded
// before the boxes are filled, and the product id is set before FillProcesses, which may narrow by
// it.
TFormStockProcess::TFormStockProcess(QWidget *Owner, TStoreProcess *Source, TStoreProcess *Result,
                                     TWeightOpt *Options)
    : QDialog(Owner), m_source(Source), m_result(Result), m_options(Options)
{
    FormStockProcess = this;
    setObjectName(QStringLiteral("FormStockProcess"));
    setWindowTitle(QStringLiteral("Procesy magazynowe"));
    // QDialog::exec deletes a dialog with this attribute before it returns, so a caller may use
    // the returned code but not the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 600);

    auto *header = new QLabel(QStringLiteral("Procesy magazynowe"), this);
    QFont hf = header->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    header->setFont(hf);

    pcProcess = new QTabWidget(this);
    pcProcess->setObjectName(QStringLiteral("pcProcess"));
    tabData = new QWidget(this);
    tabInfo = new QWidget(this);
    pcProcess->addTab(tabData, QStringLiteral("Dane dla procesu"));
    pcProcess->addTab(tabInfo, QStringLiteral("Informacja o limitach"));

    dtpDateOper = NewDateEdit(tabData);
    dtpDateOper->setObjectName(QStringLiteral("dtpDateOper"));
    dtpDateOper->setCalendarPopup(true);
    dtpDateOper->setDisplayFormat(FormatSettings().ShortDateFormat);
    dtpDateOper->setLocale(QLocale(QLocale::Polish));
    dtpTimeOper = new QTimeEdit(tabData);
    dtpTimeOper->setObjectName(QStringLiteral("dtpTimeOper"));
    dtpTimeOper->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    cmbStoresDest = new QComboBox(tabData);
    cmbStoresDest->setObjectName(QStringLiteral("cmbStoresDest"));
    cmbProcess = new QComboBox(tabData);
    cmbProcess->setObjectName(QStringLiteral("cmbProcess"));
    // The catalogue's process names run to a few hundred characters: the box keeps the
    // window's width and its list is as wide as its longest name (within the screen), each name also its tip.
    cmbProcess->setMinimumContentsLength(30);
    cmbProcess->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblProduct = new QLabel(StockProductsName(Options).toUpper(), tabData);
    edtProduct = new QLineEdit(tabData);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    edtProduct->setReadOnly(true);
    edtNote = new QLineEdit(tabData);
    edtNote->setObjectName(QStringLiteral("edtNote"));
    edtNote->setMaxLength(255);

    auto action = [this](const QString &text, const QString &hint = {}) {
        auto *a = new QAction(text, this);
        if (!hint.isEmpty())
            a->setToolTip(hint);
        return a;
    };
    AkcOk = action(QStringLiteral("Ok"));
    AkcCancel = action(QStringLiteral("Anuluj"));
    AkcProductChoose = action(QStringLiteral("Zmień"));
    AkcItemEdit = action(QStringLiteral("Edytuj pozycję"));
    actDelProcessAll = action(QStringLiteral("Usuń proces"));
    actRefreshStores = action(QStringLiteral("..."), QStringLiteral("Pokaż wszystkie"));
    actRefreshStores->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    actRefreshProcess = action(QStringLiteral("..."), QStringLiteral("Pokaż wszystkie"));
    actRefreshProcess->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    auto button = [this](QAction *a, const char *name) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QString::fromLatin1(name));
        // QDialog makes its push buttons auto-default, and Enter in a field would then press one
        // of them. Here Enter is left to the chain built at the end of the constructor.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    BtnChange = button(AkcProductChoose, "BtnChange");
    btnLineEdit = button(AkcItemEdit, "btnLineEdit");
    BtnDelProcess = button(actDelProcessAll, "BtnDelProcess");
    BtnOk = button(AkcOk, "BtnOk");
    BtnCancel = button(AkcCancel, "BtnCancel");
    BtnRefreshStores = refreshButton(tabData, actRefreshStores);
    BtnRefreshProcess = refreshButton(tabData, actRefreshProcess);

    auto *data = new QGridLayout(tabData);
    int row = 0;
    data->addWidget(new QLabel(QStringLiteral("DATA OPERACJI"), tabData), row, 0);
    auto *when = new QHBoxLayout;
    when->addWidget(dtpDateOper, 1);
    when->addWidget(dtpTimeOper);
    data->addLayout(when, row++, 1, 1, 2);
    data->addWidget(new QLabel(QStringLiteral("MAGAZYN DOCELOWY"), tabData), row, 0);
    data->addWidget(cmbStoresDest, row, 1);
    data->addWidget(BtnRefreshStores, row++, 2);
    data->addWidget(lblProduct, row, 0);
    data->addWidget(edtProduct, row, 1);
    data->addWidget(BtnChange, row++, 2);
    data->addWidget(new QLabel(QStringLiteral("PROCES"), tabData), row, 0);
    data->addWidget(cmbProcess, row, 1);
    data->addWidget(BtnRefreshProcess, row++, 2);
    data->addWidget(new QLabel(QStringLiteral("NOTATKA"), tabData), row, 0);
    data->addWidget(edtNote, row++, 1, 1, 2);
    data->setColumnStretch(1, 1);
    data->setRowStretch(row, 1);

    lvInfos = new QTreeWidget(tabInfo);
    lvInfos->setObjectName(QStringLiteral("lvInfos"));
    lvInfos->setRootIsDecorated(false);
    lvInfos->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Nr decyzji"), QStringLiteral("Magazyn"),
                              QStringLiteral("Masa"), QStringLiteral("Stan"), QStringLiteral("Limit"),
                              QStringLiteral("Informacja")});
    auto *info = new QVBoxLayout(tabInfo);
    info->addWidget(lvInfos);

    auto check = [this](const QString &text, const QString &hint, const char *name) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        c->setToolTip(hint);
        // The boxes start locked. UpdateChecksAndLimits can unlock W when the source and the
        // result are the same product.
        c->setEnabled(false);
        return c;
    };
    ChBoxW = check(QStringLiteral("W"), QStringLiteral("Wytwarzanie odpadów"), "ChBoxW");
    ChBoxZb = check(QStringLiteral("Zb"), QStringLiteral("Zbieranie odpadów"), "ChBoxZb");
    ChBoxOd = check(QStringLiteral("Od"), QStringLiteral("Odzysk"), "ChBoxOd");
    ChBoxUn = check(QStringLiteral("Un"), QStringLiteral("Unieszkodliwianie odpadów"), "ChBoxUn");
    ChBoxOk = check(QStringLiteral("Ok"), QStringLiteral("Odbieranie odpadów komunalnych"), "ChBoxOk");
    auto *checks = new QHBoxLayout;
    for (QCheckBox *c : {ChBoxW, ChBoxZb, ChBoxOd, ChBoxUn, ChBoxOk})
        checks->addWidget(c);
    checks->addStretch(1);

    lvItems = new QTreeWidget(this);
    lvItems->setObjectName(QStringLiteral("lvItems"));
    lvItems->setRootIsDecorated(false);
    lvItems->setAllColumnsShowFocus(true);
    lvItems->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Nazwa"), QStringLiteral("Stan"),
                              QStringLiteral("Masa dla procesu"), QStringLiteral("Ubytek masy")});
    lvItems->setColumnWidth(0, 40);
    lvItems->setColumnWidth(1, 300);
    lvItems->setColumnWidth(2, 110);
    lvItems->setColumnWidth(3, 130);
    lblMassSum = new QLabel(QStringLiteral("SUMA: 0 kg"), this);
    lblMassSum->setObjectName(QStringLiteral("lblMassSum"));
    lblMassSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont sf = lblMassSum->font();
    sf.setBold(true);
    lblMassSum->setFont(sf);

    auto *lines = new QHBoxLayout;
    lines->addWidget(btnLineEdit);
    lines->addStretch(1);
    lines->addWidget(lblMassSum);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnDelProcess);
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addWidget(pcProcess);
    main->addLayout(checks);
    main->addWidget(lvItems, 1);
    main->addLayout(lines);
    main->addLayout(buttons);

    connect(AkcOk, &QAction::triggered, this, &TFormStockProcess::AkcOkExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    connect(AkcProductChoose, &QAction::triggered, this, &TFormStockProcess::AkcProductChooseExecute);
    connect(AkcItemEdit, &QAction::triggered, this, &TFormStockProcess::AkcItemEditExecute);
    connect(actDelProcessAll, &QAction::triggered, this, &TFormStockProcess::actDelProcessAllExecute);
    // "Pokaż wszystkie" lifts the contracts' narrowing of its list.
    connect(actRefreshStores, &QAction::triggered, this, [this] {
        // DestStoreId is read before FillStores clears the box, so the chosen store survives the
        // refill. The flag stays down, and later refills show the full list as well.
        m_narrowStores = false;
        FillStores(DestStoreId());
    });
    connect(actRefreshProcess, &QAction::triggered, this, [this] {
        // Both ids are read before the box is cleared, so the chosen process is found again in the
        // longer list.
        m_narrowProcesses = false;
        FillProcesses(RecoveryId(), DisposalId());
    });
    connect(lvItems, &QTreeWidget::itemDoubleClicked, this, &TFormStockProcess::AkcItemEditExecute);

    // Opening. With the station's choice the contracts narrow the destination stores
    // and the processes.
    const bool narrowing = m_options && m_options->ContractNarrowProcesses;
    // Narrowing needs both the station's option and a filled slot. FillStores and FillProcesses
    // rely on this: they call the slot with no further test once the flag is set.
    m_narrowStores = narrowing && StockContractStores();
    m_narrowProcesses = narrowing && StockContractProcesses();
    if (ModuleStore)
        ModuleStore->LoadStores(0, m_stores);
    // The loader's answer decides whether FillProcesses works from the catalogues or has to make
    // up an entry for the stored process.
    if (StockCataloguesLoader())
        m_haveCatalogues = StockCataloguesLoader()(m_catalogues);
    edtProduct->setText(Result->ProductName);
    // The id of the result product travels in this property beside the visible name. Both have to
    // be set together, since DestProductId reads the property and the user sees the text.
    edtProduct->setProperty("Tag", Result->ProductId);
    // A process without a valid date opens at the present moment; a stored one keeps its own date
    // and time.
    const QDateTime when0 = Result->OperDate.isValid() ? Result->OperDate : QDateTime::currentDateTime();
    dtpDateOper->setDate(when0.date());
    dtpTimeOper->setTime(when0.time());
    FillStores(Result->StoreId);
    FillProcesses(Source->RecoveryProcessId, Source->DisposalProcessId);
    FillLines();
    edtNote->setText(Result->Note);
    pcProcess->setCurrentWidget(tabData);

    // The right is kept in a field because actDelProcessAllExecute tests it again before deleting.
    m_canDelete = StockUserHasRight(3, m_options);
    actDelProcessAll->setEnabled(m_canDelete && Result->ProcessId > 0);
    // The push button triggers its action but does not follow the action's enabled state, so it is
    // hidden separately.
    BtnDelProcess->setVisible(m_canDelete && Result->ProcessId > 0);

    // Connected after the boxes and the date have been filled; otherwise setting the date would
    // run the limit check on a half-filled form. The direct call below then makes the first check
    // once.
    connect(cmbStoresDest, &QComboBox::currentIndexChanged, this, &TFormStockProcess::UpdateChecksAndLimits);
    connect(cmbProcess, &QComboBox::currentIndexChanged, this, &TFormStockProcess::UpdateChecksAndLimits);
    connect(dtpDateOper, &QDateEdit::dateChanged, this, &TFormStockProcess::UpdateChecksAndLimits);
    UpdateChecksAndLimits();

    m_enter = new TEnterChain(this);
    // The chain has two runs: from the date through time and store to the button that changes the
    // product, and from the process through the note to Ok.
    m_enter->Link(dtpDateOper, dtpTimeOper);
    m_enter->Link(dtpTimeOper, cmbStoresDest);
    m_enter->Link(cmbStoresDest, BtnChange);
    m_enter->Link(cmbProcess, edtNote);
    m_enter->Link(edtNote, BtnOk);
    InstallFocusColoring(this);
}

TFormStockProcess::~TFormStockProcess()
{
    // The comparison keeps the pointer of another dialog intact if one has registered itself in
    // the meantime.
    if (FormStockProcess == this)
        FormStockProcess = nullptr;
}

void TFormStockProcess::keyPressEvent(QKeyEvent *Event)
{
    // QDialog would reject on Escape and the entries would be gone. The key is taken here, so
    // leaving without saving needs Anuluj or closing the window.
    if (Event->key() == Qt::Key_Escape) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

int TFormStockProcess::DestStoreId() const
{
    // Answers 0 when no store is selected, which callers treat as no choice.
    return cmbStoresDest->currentIndex() >= 0 ? cmbStoresDest->currentData().toInt() : 0;
}

int TFormStockProcess::DestProductId() const
{
    return edtProduct->property("Tag").toInt();
}

int TFormStockProcess::RecoveryId() const
{
    // The selected entry has one kind, so at most one of RecoveryId and DisposalId is above 0.
    // With "- - -" selected both are 0.
    return cmbProcess->currentData(ProcessKindRole).toInt() == pkRecovery
               ? cmbProcess->currentData(ProcessIdRole).toInt()
               : 0;
}

int TFormStockProcess::DisposalId() const
{
    return cmbProcess->currentData(ProcessKindRole).toInt() == pkDisposal
               ? cmbProcess->currentData(ProcessIdRole).toInt()
               : 0;
}

QDateTime TFormStockProcess::processDate() const
{
    return QDateTime(dtpDateOper->date(), dtpTimeOper->time());
}

void TFormStockProcess::FillStores(int StoreId)
{
    // Signals are held back because clearing and adding would each move the current index and
    // start a limit check. A caller that changes the choice has to run UpdateChecksAndLimits
    // itself.
    const QSignalBlocker still(cmbStoresDest);
    cmbStoresDest->clear();
    // Narrowed: the stores of the contracts of the line products, and the chosen one.
    QList<int> allowed;
    if (m_narrowStores) {
        QList<int> products;
        for (const auto &l : m_source->Lines)
            products << l->ProductId;
        allowed = StockContractStores()(products);
    }
    int chosen = 0;
    for (const auto &s : m_stores) {
        if (m_narrowStores && s->StoreId != StoreId && !allowed.contains(s->StoreId))
            continue;
        // The count before adding is the index the new entry will get: with two stores already
        // listed, the chosen one becomes index 2.
        if (s->StoreId == StoreId)
            chosen = cmbStoresDest->count();
        cmbStoresDest->addItem(s->Name, s->StoreId);
    }
    // A StoreId that is not in the list falls back to the first entry. With an empty list the
    // index is -1, DestStoreId answers 0 and ValidateInput refuses.
    cmbStoresDest->setCurrentIndex(cmbStoresDest->count() ? chosen : -1);
}

// The wanted ids come as arguments because clearing the box loses its selection. If both are above
// 0, recovery wins: with RecoveryId 5 and DisposalId 7 the recovery entry 5 is selected.
void TFormStockProcess::FillProcesses(int RecoveryId, int DisposalId)
{
    const QSignalBlocker still(cmbProcess);
    cmbProcess->clear();
    cmbProcess->addItem(QStringLiteral("- - -"));
    auto add = [this](const TStockWasteProcess &p, int kind) {
        const QString text = p.Code + QStringLiteral("   ") + p.Description;
        cmbProcess->addItem(text);
        cmbProcess->setItemData(cmbProcess->count() - 1, text, Qt::ToolTipRole);
        cmbProcess->setItemData(cmbProcess->count() - 1, kind, ProcessKindRole);
        cmbProcess->setItemData(cmbProcess->count() - 1, p.Id, ProcessIdRole);
    };
    // Copies are narrowed, not m_catalogues, so a later refill for another product or for "Pokaż
    // wszystkie" starts again from the full lists.
    std::vector<TStockWasteProcess> recovery = m_catalogues.Recovery, disposal = m_catalogues.Disposal;
    // Narrowed: the processes the contracts allow for the result product, and the chosen one.
    if (m_narrowProcesses) {
        QList<int> recoveryIds, disposalIds;
        StockContractProcesses()(DestProductId(), recoveryIds, disposalIds);
        std::erase_if(recovery,
                      [&](const TStockWasteProcess &p) { return p.Id != RecoveryId && !recoveryIds.contains(p.Id); });
        std::erase_if(disposal,
                      [&](const TStockWasteProcess &p) { return p.Id != DisposalId && !disposalIds.contains(p.Id); });
    }
    // Without the waste catalogues a stored process keeps the process it has.
    if (!m_haveCatalogues) {
        // Comes after the narrowing, so the made-up entry cannot be filtered out. It bears the
        // bare id, for example "R   (12)", and a save keeps that id.
        if (RecoveryId > 0)
            recovery.push_back({RecoveryId, QStringLiteral("R"), QStringLiteral("(%1)").arg(RecoveryId)});
        else if (DisposalId > 0)
            disposal.push_back({DisposalId, QStringLiteral("D"), QStringLiteral("(%1)").arg(DisposalId)});
    }
    for (const TStockWasteProcess &p : recovery)
        add(p, pkRecovery);
    for (const TStockWasteProcess &p : disposal)
        add(p, pkDisposal);
    int chosen = 0;
    // Starts at 1 to pass over "- - -". If the wanted process is not found, index 0 stays selected
    // and ValidateInput asks for a process.
    for (int i = 1; i < cmbProcess->count(); ++i) {
        const int kind = cmbProcess->itemData(i, ProcessKindRole).toInt();
        const int id = cmbProcess->itemData(i, ProcessIdRole).toInt();
        if ((RecoveryId > 0 && kind == pkRecovery && id == RecoveryId) ||
            (RecoveryId <= 0 && DisposalId > 0 && kind == pkDisposal && id == DisposalId)) {
            chosen = i;
            break;
        }
    }
    cmbProcess->setCurrentIndex(chosen);
    if (QAbstractItemView *list = cmbProcess->view()) {
        // Has to follow the filling, as it measures the entries. A widest name of 1800 pixels with
        // a scroll bar of 16 gives 1824, cut to 1366 on a screen of that width.
        int widest = list->sizeHintForColumn(0) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
        if (QScreen *s = screen())
            widest = std::min(widest, s->availableGeometry().width());
        list->setMinimumWidth(widest);
    }
}

// Rows are built in the order of m_source->Lines, so a row's index is also the index of its line.
// AkcItemEditExecute depends on that; sorting the tree would make it open the wrong line.
void TFormStockProcess::FillLines()
{
    lvItems->clear();
    int n = 0;
    for (const auto &l : m_source->Lines) {
        auto *row = new QTreeWidgetItem({QString::number(++n), l->Caption, StockMassText(m_options, -1, l->Stock),
                                         StockMassText(m_options, -1, l->Mass), lossText(m_options, *l)});
        for (int c : {2, 3})
            row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        lvItems->addTopLevelItem(row);
    }
    if (lvItems->topLevelItemCount())
        lvItems->setCurrentItem(lvItems->topLevelItem(0));
    // The sum shown is GetMassTotal, while the limit check and the booked result use GetNetTotal,
    // so the two figures may differ.
    lblMassSum->setText(FormatText(strtxtStockProcessSum, {StockMassWithUnit(m_options, -1, m_source->GetMassTotal())}));
}

void TFormStockProcess::UpdateChecksAndLimits()
{
    // The first line stands for the source product throughout this method; without lines the id is
    // 0 and W is cleared.
    const int sourceProduct = m_source->Lines.empty() ? 0 : m_source->Lines.front()->ProductId;
    const int destProduct = DestProductId();
    ChBoxOd->setChecked(RecoveryId() > 0);
    ChBoxUn->setChecked(DisposalId() > 0);
    // Another product as the result is always waste made; the same one may be cleared.
    ChBoxW->setChecked(sourceProduct > 0 && destProduct > 0);
    ChBoxW->setEnabled(sourceProduct > 0 && destProduct > 0 && sourceProduct == destProduct);

    std::vector<TStockLimitRow> first, second;
    int r1 = 0, r2 = 0;
    if (StockLimitCheck()) {
        // One query serves two checks. The first asks about the source product under the chosen
        // process and store, the second about the result product as waste made. Every field that
        // differs is set again before the second call, so no process or store leaks into it.
        TStockLimitQuery q;
        q.Options = m_options;
        q.MassKg = m_source->GetNetTotal();
        q.Date = processDate();
        if (ChBoxOd->isChecked() || ChBoxUn->isChecked()) {
            q.OperationId = m_result->OperationId;
            q.DisposalId = DisposalId();
            q.RecoveryId = RecoveryId();
            q.StoreId = DestStoreId();
            q.ProductId = sourceProduct;
            r1 = StockLimitCheck()(q, first);
            // These rows concern the chosen store, so its name is put in here; rows of the second
            // check keep what the check gave them.
            for (TStockLimitRow &r : first)
                r.StoreName = cmbStoresDest->currentText();
        }
        if (ChBoxW->isChecked()) {
            q.OperationId = m_source->OperationId;
            q.DisposalId = 0;
            q.RecoveryId = 0;
            q.StoreId = 0;
            q.ProductId = destProduct;
            r2 = StockLimitCheck()(q, second);
        }
    }
    // A check that could not be made says so in its row and marks the page.
    m_limitState = r1 < 0 || r2 < 0 ? -1 : std::max(r1, r2);
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxQuestion, QStyle::SP_DialogApplyButton,
                                                   QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical};
    // States 0 to 3 pick the icon by index, and anything higher is clamped to the critical one.
    // State -1 is handled before the index is used and shares the warning icon with state 2.
    pcProcess->setTabIcon(1, style()->standardIcon(m_limitState < 0 ? QStyle::SP_MessageBoxWarning
                                                                    : icons[std::clamp(m_limitState, 0, 3)]));
    lvInfos->clear();
    int n = 0;
    // Numbering runs on through both lists: two rows from the first check and one from the second
    // are numbered 1, 2, 3.
    for (const auto *rows : {&first, &second})
        for (const TStockLimitRow &r : *rows)
            lvInfos->addTopLevelItem(new QTreeWidgetItem(
                {QString::number(++n), r.DecisionNo, r.StoreName, r.CurrentMass, r.Total, r.Limit, r.Status}));
}

void TFormStockProcess::AkcProductChooseExecute()
{
    // The picker is given a store, so one must be chosen before a product can be.
    if (DestStoreId() <= 0) {
        ShowWarning(strtxtStockChooseDestFromList, QStringLiteral(" "));
        SafeSetFocus(cmbStoresDest);
        return;
    }
    // The item carries the present choice into the picker and the new one out. If it comes back
    // unchanged, the same values are written back.
    TItemSimpleStore item;
    item.StoreId = DestStoreId();
    item.Name = cmbStoresDest->currentText();
    item.ProductId = DestProductId();
    item.Description = edtProduct->text();
    StoreProductPicker()(this, m_options, item);
    // Must be worked out before the property is overwritten, because DestProductId reads that
    // property and would then report no change.
    const bool otherProduct = item.ProductId != DestProductId();
    edtProduct->setProperty("Tag", item.ProductId);
    edtProduct->setText(item.Description);
    // The processes the contracts allow follow the result product.
    if (m_narrowProcesses && otherProduct)
        FillProcesses(RecoveryId(), DisposalId());
    UpdateChecksAndLimits();
}

void TFormStockProcess::AkcItemEditExecute()
{
    QTreeWidgetItem *row = lvItems->currentItem();
    const int index = row ? lvItems->indexOfTopLevelItem(row) : -1;
    // A line dialog that is already open blocks a second one. The index is tested against the
    // lines because it is used to reach into them.
    if (index < 0 || index >= int(m_source->Lines.size()) || FormStockProcessLine)
        return;
    auto *w = new TFormStockProcessLine(this, m_source->Lines[size_t(index)].get(), m_options);
    if (w->exec() == QDialog::Accepted) {
        // FillLines selects the first row, so the edited row is selected again afterwards. The
        // limits are checked anew because the masses may have changed.
        FillLines();
        lvItems->setCurrentItem(lvItems->topLevelItem(index));
        UpdateChecksAndLimits();
    }
}

// Tests follow the fields down the form, and the first that fails gives its warning and moves the
// focus to the field concerned.
bool TFormStockProcess::ValidateInput()
{
    auto refuse = [](const QString &text, QWidget *focus) {
        ShowWarning(text, QApplication::applicationName());
        SafeSetFocus(focus);
        return false;
    };
    // Refused without a message. The test has to stay first: the code below and AkcOkExecute both
    // take the front line without asking again.
    if (m_source->Lines.empty())
        return false;
    if (DestStoreId() <= 0)
        return refuse(strtxtStockChooseDest, cmbStoresDest);
    if (DestProductId() <= 0)
        return refuse(strtxtStockChooseProduct, BtnChange);
    if (RecoveryId() <= 0 && DisposalId() <= 0)
        return refuse(strtxtStockChooseProcess, cmbProcess);
    const TStoreProcessItem &first = *m_source->Lines.front();
    // The result may not go back to where the first line came from: store 2 with product 7 is
    // refused for a line from store 2 and product 7, while store 3 with product 7 passes.
    if (DestStoreId() == first.StoreId && DestProductId() == first.ProductId)
        return refuse(strtxtStockSrcSameAsDest, cmbStoresDest);
    return true;
}

void TFormStockProcess::AkcOkExecute()
{
    if (!ModuleStore || !ValidateInput())
        return;
    const QDateTime date = processDate();
    const QString note = edtNote->text().trimmed();
    // Cleared so that a failure message cannot show an error left from an earlier action.
    ModuleStore->LastError.clear();
    QString refusal;
    const int last = inOneTransaction([&](TDbTransaction *t) {
        // Two process records are written: the source one holds the recovery or disposal id, the
        // result one holds the W mark. Their ids are needed by the operations below, so both come
        // first, and an answer of 0 or less ends the save with nothing kept.
        const int source = ModuleStore->SaveProcess(m_source->ProcessId, RecoveryId(), DisposalId(), false, false, t);
        const int result = source > 0 ? ModuleStore->SaveProcess(m_result->ProcessId, 0, 0, ChBoxW->isChecked(),
                                                                 false, t)
                                      : 0;
        if (source <= 0 || result <= 0)
            return 0;
        // A stored process books anew: its previous operations go first, and one that
        // cannot go stops the save (it would be booked twice).
        if (m_result->OperationId > 0 && !ModuleStore->DeleteOperation(m_result->OperationId, t)) {
            refusal = strtxtStockProcessOldOperFailed;
            return 0;
        }
        // The result is booked before the lines because each line's operation is given resultOper.
        // Its mass is the net total and its date is moved by the first line's Days: with 5 days,
        // 10 March 14:00 becomes 15 March 14:00, while the lines keep 10 March.
        const int resultOper = ModuleStore->AddStockOperation(
            DestStoreId(), DestProductId(), 3, 0, 0, result, 0, m_source->GetNetTotal(), TDecimal(), TDecimal(), note,
            date.addDays(m_source->Lines.front()->Days), t);
        if (resultOper == -1)
            refusal = strtxtStockDestNoProduct;
        int line = resultOper;
        for (size_t i = 0; line > 0 && i < m_source->Lines.size(); ++i) {
            const TStoreProcessItem &l = *m_source->Lines[i];
            if (l.OperationId > 0 && !ModuleStore->DeleteOperation(l.OperationId, t)) {
                refusal = strtxtStockProcessOldOperFailed;
                return 0;
            }
            line = ModuleStore->AddStockOperation(l.StoreId, l.ProductId, 4, 0, 0, source, resultOper, l.Mass, l.LossKg,
                                                  l.LossPercent, note, date, t);
            if (line == -1)
                refusal = strtxtStockSrcNoProduct;
        }
        return line;
    });
    if (last > 0) {
        accept();
        return;
    }
    // The dialog stays open with its entries after a failure. A specific refusal is shown when one
    // was noted, otherwise the general text with the database error.
    ShowWarning(refusal.isEmpty() ? FormatText(strtxtStockProcessSaveFailed, {ModuleStore->LastError})
                                  : refusal,
                QApplication::applicationName());
}

void TFormStockProcess::actDelProcessAllExecute()
{
    // The question comes last, so the user is not asked about a deletion that could not go ahead.
    if (!ModuleStore || !m_canDelete || m_result->ProcessId <= 0 || !AskYesNo(strtxtStockProcessDelQuestion))
        return;
    ModuleStore->LastError.clear();
    const int r = inOneTransaction([&](TDbTransaction *t) {
        // Deletion goes through SaveProcess with its fifth argument true, where saving passes
        // false. The result process goes first, then the source one if it was stored; should the
        // second fail, the first is rolled back with it.
        int done = ModuleStore->SaveProcess(m_result->ProcessId, 0, 0, false, true, t);
        if (done > 0 && m_source->ProcessId > 0)
            done = ModuleStore->SaveProcess(m_source->ProcessId, 0, 0, false, true, t);
        return done;
    });
    if (r > 0)
        accept();
    else
        ShowWarning(FormatText(strtxtStockProcessDelFailed, {ModuleStore->LastError}),
                    QApplication::applicationName());
}
