/*
 * Runs the modal wait for one analysis result after another and ties each to a weighing.
 * StartAnalyser arms a single-shot timer; each tick either sends a folder look to a pool thread,
 * whose answer returns through folderRead, or reconnects a data server, whose callbacks call
 * SaveJsonResult and FinishProcess. Both ways end in moveToNext, which starts the next analyser or
 * closes the window. The steps share m_current and m_closing, and both are checked again after
 * every processEvents, because an event handled there may cancel the wait or change the analyser.
 */
#include "stock/frmGrainWaiting.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QPromise>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include "core/ModuleCommonDB.h"
#include "core/decimal/Decimal.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/cGrainManager.h"
#include "shell/vykWeightClasses.h"

namespace {
// Set by the constructor and cleared by the destructor only if it still points to that window, so
// destroying an older window does not hide a newer one.
TFormGrainWaiting *g_window = nullptr;

TItemWgtParam TextParam(const QString &Name, const QString &Value)
{
    TItemWgtParam p;
    p.Name = Name;
    p.SetTextValue(Value);
    return p;
}

// A JSON member as text: strings as they stand, whole numbers without a
// fraction, other numbers in their shortest form, objects and arrays as JSON.
QString MemberText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // The limit keeps the cast to qint64 in range and the digits exact: 12.0 gives "12", 12.5
        // gives "12.5", and 1e15 falls through to "1e+15".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default:
        // Null and undefined give an empty text, which SaveJsonResult treats like a missing
        // member.
        return QString();
    }
}
} // namespace

// What the worker found in a result-file folder.
struct TFormGrainWaiting::TFolderRead
{
    // Empty when no file qualified, when no folder is set and after a job that only moves old
    // files; folderRead then does nothing.
    QString Path;
    // The FileKey of the file as it was just before the read.
    QString Key;
    QByteArray Bytes;
    QString Error;
};

TFormGrainWaiting *TFormGrainWaiting::Instance() { return g_window; }

// The analysers belong to the manager in Options, which must outlive this window; only a plain
// pointer is kept. Options may be null, and the window then closes itself on the first tick.
TFormGrainWaiting::TFormGrainWaiting(QWidget *Owner, int WeighingId, TWeightOpt *Options)
    : QDialog(Owner), m_weighingId(WeighingId), m_grain(Options ? Options->GrainManager.get() : nullptr)
{
    g_window = this;
    setObjectName(QStringLiteral("FormGrainWaiting"));
    setWindowTitle(QStringLiteral("PROSZĘ CZEKAĆ . . ."));
    setModal(true);

    actOk = new QAction(QStringLiteral("OK"), this);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(actOk, &QAction::triggered, this, &TFormGrainWaiting::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &TFormGrainWaiting::actCancelExecute);

    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    // The pages are changed by code alone; with the tabs visible the operator could leave the
    // waiting page.
    pgcMain->tabBar()->hide();

    tabChoose = new QWidget;
    tabChoose->setObjectName(QStringLiteral("tabChoose"));
    auto *heading = new QLabel(QStringLiteral("WYBIERZ ANALIZATOR Z LISTY"), tabChoose);
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    lvListGrain = new QTreeWidget(tabChoose);
    lvListGrain->setObjectName(QStringLiteral("lvListGrain"));
    lvListGrain->setColumnCount(2);
    lvListGrain->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Nazwa")});
    lvListGrain->setRootIsDecorated(false);
    lvListGrain->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListGrain->header()->setStretchLastSection(true);
    lvListGrain->setColumnWidth(0, 50);
    QFont listFont = lvListGrain->font();
    listFont.setPointSize(listFont.pointSize() + 4);
    lvListGrain->setFont(listFont);
    connect(lvListGrain, &QTreeWidget::itemDoubleClicked, this, [this] { actOkExecute(); });
    btnOk = new QPushButton(actOk->text(), tabChoose);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setMinimumHeight(40);
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    auto *chooseLayout = new QVBoxLayout(tabChoose);
    chooseLayout->addWidget(heading);
    chooseLayout->addWidget(lvListGrain, 1);
    chooseLayout->addWidget(btnOk);
    pgcMain->addTab(tabChoose, QStringLiteral("Wybór analizatora"));

    tabList = new QWidget;
    tabList->setObjectName(QStringLiteral("tabList"));
    auto *waiting = new QLabel(QStringLiteral("TRWA OCZEKIWANIE NA DANE Z ANALIZY"), tabList);
    auto *please = new QLabel(QStringLiteral("PROSZĘ CZEKAĆ . . ."), tabList);
    lblGrainName = new QLabel(tabList);
    lblGrainName->setObjectName(QStringLiteral("lblGrainName"));
    for (QLabel *l : {waiting, please, lblGrainName}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(big);
    }
    auto *listLayout = new QVBoxLayout(tabList);
    listLayout->addStretch(1);
    listLayout->addWidget(waiting);
    listLayout->addWidget(please);
    listLayout->addWidget(lblGrainName);
    listLayout->addStretch(1);
    pgcMain->addTab(tabList, QStringLiteral("Lista"));

    btnCancel = new QPushButton(actCancel->text(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumHeight(40);
    connect(btnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    addAction(actCancel);

    auto *main = new QVBoxLayout(this);
    main->addWidget(pgcMain, 1);
    main->addWidget(btnCancel);
    resize(560, 380);

    tmrWaiting = new QTimer(this);
    tmrWaiting->setObjectName(QStringLiteral("tmrWaiting"));
    // Each tick is armed by hand once the previous one is done, so ticks never pile up behind a
    // slow connection.
    tmrWaiting->setSingleShot(true);
    tmrWaiting->setInterval(1000);
    connect(tmrWaiting, &QTimer::timeout, this, &TFormGrainWaiting::tmrWaitingTimer);

    // The choice page appears only for process type 0 with at least two active analysers. Type 0
    // with one active analyser, or type 1 with three, starts at once with the first one. With no
    // analyser the closing is left to the timer, since done() called here would come before the
    // dialog is even shown.
    if (!m_grain || m_grain->GrainProcessType != 0 || m_grain->CountActive() < 2) {
        pgcMain->setCurrentWidget(tabList);
        m_current = m_grain ? m_grain->GetNextActive(0) : nullptr;
        // Without an analyser the first tick closes the window.
        if (!StartAnalyser())
            tmrWaiting->start();
    } else {
        pgcMain->setCurrentWidget(tabChoose);
        FillChooseList();
    }
}

TFormGrainWaiting::~TFormGrainWaiting()
{
    releaseAnalysers();
    if (g_window == this)
        g_window = nullptr;
}

// The callbacks capture this window while the analysers live on in the manager, so they must be
// cleared before the window goes; a late reply would otherwise call into a destroyed object.
// Calling it twice does no harm.
void TFormGrainWaiting::releaseAnalysers()
{
    if (!m_grain)
        return;
    for (auto &a : m_grain->Analysers) {
        a->OnResult = nullptr;
        a->OnResultDone = nullptr;
    }
}

void TFormGrainWaiting::log(const QString &Text)
{
    // The line starts with the analyser's id, or 0 while none is chosen.
    if (m_grain)
        m_grain->WriteLog(QString::number(m_current ? m_current->Id : 0) + QStringLiteral(": ") + Text);
}

void TFormGrainWaiting::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    activateWindow();
    setFocus();
}

void TFormGrainWaiting::FillChooseList()
{
    lvListGrain->clear();
    if (!m_grain)
        return;
    int n = 0;
    for (auto &a : m_grain->Analysers) {
        if (!a->IsActive)
            continue;
        // The number counts the active analysers only: if the first of three is inactive, the
        // other two are shown as 1 and 2.
        auto *row = new QTreeWidgetItem(lvListGrain, {QString::number(++n), a->GetDisplayName()});
        // The row holds a bare pointer, so the manager's list must not drop an analyser while the
        // rows are shown.
        row->setData(0, Qt::UserRole, QVariant::fromValue<void *>(a.get()));
    }
}

void TFormGrainWaiting::actOkExecute()
{
    QTreeWidgetItem *row = lvListGrain->currentItem();
    // A current row need not be a selected one, so both are checked. The test of m_current ignores
    // a second double click or OK after a wait has begun.
    if (!row || !row->isSelected() || m_current)
        return;
    m_current = static_cast<TGrainOptItem *>(row->data(0, Qt::UserRole).value<void *>());
    pgcMain->setCurrentWidget(tabList);
    StartAnalyser();
}

// Prepares m_current and arms the timer; returns false, with the timer untouched, when there is no
// analyser. It is used for the first analyser, for a chosen one and for each next one in the
// queue.
bool TFormGrainWaiting::StartAnalyser()
{
    if (!m_current)
        return false;
    // -1 stands for "no answer seen yet"; SaveJsonResult uses it to tell the first reply from
    // later ones.
    m_current->LastMeasurementId = -1;
    lblGrainName->setText(m_current->Name);
    // Only result files written from now on count: the old ones are moved aside
    // first (on the worker, before the first look), never deleted unread.
    if (m_current->Kind == 0)
        runFolderJob(true);
    tmrWaiting->start();
    return true;
}

// Joins path, size and change time, for example "/in/a.csv|120|1700000000000". A file that is
// rewritten gets another key and so is no longer matched by an entry in m_rejected.
QString TFormGrainWaiting::FileKey(const QString &Path)
{
    const QFileInfo fi(Path);
    return QStringLiteral("%1|%2|%3")
        .arg(fi.absoluteFilePath())
        .arg(fi.size())
        .arg(fi.lastModified().toMSecsSinceEpoch());
}

QString TFormGrainWaiting::FindResultFile(const QString &Folder, const QSet<QString> &Skip)
{
    // An empty name would make QDir look in the working directory.
    if (Folder.isEmpty())
        return QString();
    const QDir dir(Folder);
    if (!dir.exists())
        return QString();
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (fi.suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0)
            continue;
        // With nothing to skip the key is not built, which spares a second query of the file's
        // data.
        if (!Skip.isEmpty() && Skip.contains(FileKey(fi.absoluteFilePath())))
            continue;
        return fi.absoluteFilePath();
    }
    return QString();
}

int TFormGrainWaiting::MoveOldResultFiles(const QString &Folder)
{
    if (Folder.trimmed().isEmpty())
        return 0;
    const QDir dir(Folder);
    if (!dir.exists())
        return 0;
    int moved = 0;
    // The listing does not go into subfolders, so files already moved are not found again.
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (fi.suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0)
            continue;
        // Also succeeds when the subfolder exists. If it can't be made the work stops, and the
        // files not yet moved stay where they are.
        if (!dir.mkpath(OldResultsFolder))
            return moved;
        const QDir old(dir.filePath(OldResultsFolder));
        // A name already kept there gets a number, so that no kept result is replaced.
        QString target = old.filePath(fi.fileName());
        // If "a.csv" and "a (1).csv" are both taken, the file becomes "a (2).csv". The complete
        // base name keeps inner dots, so "a.b.csv" becomes "a.b (1).csv".
        for (int n = 1; QFileInfo::exists(target); ++n)
            target = old.filePath(QStringLiteral("%1 (%2).%3").arg(fi.completeBaseName()).arg(n).arg(fi.suffix()));
        // QFile::rename does not overwrite. A file that can't be moved, perhaps because it is
        // still open elsewhere, stays in place and is not counted.
        if (QFile::rename(fi.absoluteFilePath(), target))
            ++moved;
    }
    return moved;
}

// Starts one job on the thread pool, either moving old files (DeleteOld) or finding and reading a
// new one. Only one runs at a time: while a slow share holds a job, later ticks get false here and
// simply wait for the next tick.
bool TFormGrainWaiting::runFolderJob(bool DeleteOld)
{
    if (m_folderBusy || !m_current)
        return false;
    m_folderBusy = true;
    // QPromise can't be copied, but the pool takes a copyable function, hence the shared pointer.
    // It also keeps the promise alive for the worker if the window is destroyed first.
    auto promise = std::make_shared<QPromise<TFolderRead>>();
    auto *watcher = new QFutureWatcher<TFolderRead>(this);
    const int analyserId = m_current->Id;
    connect(watcher, &QFutureWatcher<TFolderRead>::finished, this, [this, watcher, analyserId, DeleteOld] {
        // Deleted later because this code runs inside the watcher's own signal.
        watcher->deleteLater();
        // Cleared before any return and before folderRead, since that may start the next analyser,
        // which needs a new job.
        m_folderBusy = false;
        const QFuture<TFolderRead> f = watcher->future();
        // A read is dropped when the window is closing or another analyser has become current
        // meanwhile; its file would otherwise count as the result of the wrong one.
        if (DeleteOld || f.resultCount() == 0 || !m_current || m_current->Id != analyserId || m_closing)
            return;
        folderRead(f.result());
    });
    // Set after the connect, so that a job finishing quickly can't end unnoticed.
    watcher->setFuture(promise->future());
    promise->start();
    // Folder and skip list are copied on the window's thread; the worker uses these copies and
    // never touches the window's members.
    const QString folder = m_current->Folder;
    const QSet<QString> skip = m_rejected;
    QThreadPool::globalInstance()->start([promise, folder, skip, DeleteOld] {
        TFolderRead r;
        if (folder.trimmed().isEmpty()) {
            // No folder set: nothing to delete or read (never the working folder).
        } else if (DeleteOld) {
            MoveOldResultFiles(folder);
        } else {
            r.Path = FindResultFile(folder, skip);
            if (!r.Path.isEmpty()) {
                // Taken before the read: if the file grows afterwards, its key differs from this
                // one and it is looked at again even after being rejected.
                r.Key = FileKey(r.Path);
                QFile f(r.Path);
                if (f.open(QIODevice::ReadOnly))
                    r.Bytes = f.readAll();
                else
                    r.Error = f.errorString();
            }
        }
        // Each branch ends here, even with an empty result, so finished is signalled and
        // m_folderBusy is released.
        promise->addResult(r);
        promise->finish();
    });
    return true;
}

void TFormGrainWaiting::tmrWaitingTimer()
{
    tmrWaiting->stop();
    // Only the first wait is the short one second; from here on WaitingIntervalMs applies, also to
    // the next analysers of a queue.
    tmrWaiting->setInterval(WaitingIntervalMs);
    if (!m_current) {
        done(QDialog::Accepted);
        return;
    }
    if (m_current->Kind == 0) {
        // The look and the read run on the worker; folderRead goes on from there.
        runFolderJob(false);
    } else {
        TGrainOptItem *a = m_current;
        // The link is dropped and opened anew on each tick. The pending events are handled in
        // between, and one of them may be Cancel, hence the check that follows.
        a->Disconnect(false);
        QCoreApplication::processEvents();
        if (m_closing || m_current != a)
            return;
        // Both callbacks are set before Connect, so that a reply can't arrive while nobody
        // listens.
        a->OnResult = [this](const QString &Text) { return SaveJsonResult(Text); };
        a->OnResultDone = [this](TGrainOptItem *Item) { FinishProcess(Item); };
        a->Connect();
    }
    // The window may have been closed during Connect; the timer must not be started again then.
    if (!m_closing)
        tmrWaiting->start();
}

// Continues on the window's thread with what the worker read. Each early return leaves the timer
// running, so the wait goes on; only a stored result leads to FinishProcess.
void TFormGrainWaiting::folderRead(const TFolderRead &Read)
{
    if (Read.Path.isEmpty())
        return;
    const QString name = QFileInfo(Read.Path).fileName();
    if (!Read.Error.isEmpty()) {
        // Read again on the next tick: the analyser may still be writing it.
        log(QStringLiteral("File: %1: %2").arg(name, Read.Error));
        return;
    }
    const QString text = TGrainOptItem::ReplyText(Read.Bytes);
    log(QStringLiteral("File: ") + text);
    const QList<TItemWgtParam> params = ParseResultFile(text);
    if (params.isEmpty()) {
        // Passed over until it changes, so that a later file still counts.
        m_rejected.insert(Read.Key);
        log(QStringLiteral("SaveResult: rejected %1: no parameters").arg(name));
        return;
    }
    // Without a database module this counts as nothing stored, and the wait goes on.
    const int saved = ModuleCommonDB ? ModuleCommonDB->SaveWeighingParams(m_weighingId, params) : 0;
    if (saved <= 0) {
        // Nothing stored: the same file is tried again on the next tick.
        log(QStringLiteral("SaveResult: not stored %1").arg(name));
        return;
    }
    log(QStringLiteral("SaveResult: %1").arg(params.size()));
    FinishProcess(m_current);
}

// Uses the header line and the first line of values; further lines are ignored. Taken are the
// columns after "sp38" up to and including "time", plus a leading "sampleid".
// "SampleID,x,sp38,Protein,Moisture,Time" with "17,9,0.1,12.5,13,10:45" gives the text 17, the
// decimal 12.5, the whole number 13 and the text 10:45; x and sp38 are left out.
QList<TItemWgtParam> TFormGrainWaiting::ParseResultFile(const QString &Text)
{
    QList<TItemWgtParam> params;
    QStringList lines = Text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (lines.size() < 2)
        return params;
    const QStringList names = lines[0].split(QLatin1Char(','));
    const QStringList values = lines[1].split(QLatin1Char(','));
    auto find = [&names](const QString &n) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].trimmed().compare(n, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int sp38 = find(QStringLiteral("sp38"));
    const int time = find(QStringLiteral("time"));
    // Also guards the loop below: with more values than the index of "time", values[i] can't run
    // past the end, even when the line of values is cut short.
    if (sp38 < 0 || time < 0 || sp38 > time || values.size() <= time)
        return params;
    if (names[0].trimmed().compare(QStringLiteral("sampleid"), Qt::CaseInsensitive) == 0)
        params << TextParam(names[0].trimmed(), values[0].trimmed());
    for (int i = sp38 + 1; i <= time; ++i) {
        const QString value = values[i].trimmed();
        // An empty cell gives no parameter at all.
        if (value.isEmpty())
            continue;
        TItemWgtParam p;
        p.Name = names[i].trimmed();
        bool ok = false;
        // Only a plain whole number within int passes: "13" does, while "12.0" and "3000000000" go
        // on to the decimal branch.
        const int n = value.toInt(&ok, 10);
        if (ok) {
            p.SetIntValue(n);
        } else {
            // Either separator stands for the decimal one; no thousand groups. A number
            // is stored exactly with up to 6 decimals below 10^12 (NUMERIC(18, 6)); one
            // beyond that stays the text read, so no digit of it is lost.
            QString local = value;
            local.replace(QLatin1Char(','), QLatin1Char('.'));
            TFormatSettings point;
            point.DecimalSeparator = QLatin1Char('.');
            std::optional<TDecimal> d = TDecimal::Parse(local, point);
            if (!d) {
                // An exponent ("1e2") is a number too, taken by its digits.
                QLocale c = QLocale::c();
                c.setNumberOptions(QLocale::RejectGroupSeparator);
                const double v = c.toDouble(local, &ok);
                if (ok && std::isfinite(v) && std::abs(v) < 1e15)
                    d = TDecimal::FromDouble(v);
            }
            if (d && TItemWgtParam::FitsFloat(*d))
                p.SetFloatValue(*d);
            else
                p.SetTextValue(value);
        }
        params << p;
    }
    return params;
}

// Considers only the last measurement of a reply and stores it if its id differs from the one seen
// before. If the last ids of three replies are 41, 41 and 42, the first is only remembered, the
// second changes nothing, and the third is stored and returned as 42.
int TFormGrainWaiting::SaveJsonResult(const QString &Text)
{
    // A cheap test that a whole object has arrived; a reply cut off before its closing brace
    // returns 0 without a log entry.
    if (!m_current || Text.size() <= 1 || !Text.startsWith(QLatin1Char('{')) || !Text.endsWith(QLatin1Char('}')))
        return 0;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(Text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        log(QStringLiteral("GetData: ") +
            (error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object")));
        return 0;
    }
    const QJsonObject root = doc.object();
    QJsonArray measurements;
    // This key is found in any letter case, while the members of a measurement further down must
    // match exactly.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key().compare(QStringLiteral("measurements"), Qt::CaseInsensitive) == 0) {
            measurements = it.value().toArray();
            break;
        }
    // The first answer after the start marks what the server held before this load,
    // also when it held nothing: a measurement it reports later is this load's.
    const bool firstAnswer = m_current->LastMeasurementId < 0;
    if (measurements.isEmpty()) {
        if (firstAnswer)
            m_current->LastMeasurementId = 0;
        return 0;
    }
    const QJsonObject last = measurements.last().toObject();
    // Returns false and leaves text as it was when the member is absent. A member that is null
    // returns true with an empty text, so callers test both.
    auto member = [&last](const char *name, QString &text) {
        const auto it = last.find(QLatin1String(name));
        if (it == last.end())
            return false;
        text = MemberText(it.value());
        return true;
    };
    QList<TItemWgtParam> params;
    int measurementId = 0;
    QString value, unit;
    if (member("id", value) && !value.isEmpty()) {
        params << TextParam(QStringLiteral("ID"), value);
        bool ok = false;
        measurementId = value.trimmed().toInt(&ok);
        // An id that is no number counts as 0, and the measurement is then not stored.
        if (!ok)
            measurementId = 0;
    }
    if (member("calibration", value) && !value.isEmpty())
        params << TextParam(strtxtGrainDevice_003, value);
    if (member("datetime", value) && !value.isEmpty())
        params << TextParam(strtxtGrainDevice_004, value);
    if (member("hl_weight", value) && !value.isEmpty()) {
        if (member("hl_weight_unit", unit))
            value += QLatin1Char(' ') + unit;
        params << TextParam(strtxtGrainDevice_006, value);
    }
    if (member("moisture", value) && !value.isEmpty()) {
        if (member("moisture_unit", unit))
            value += QLatin1Char(' ') + unit;
        params << TextParam(strtxtGrainDevice_007, value);
    }
    if (member("temperature", value) && !value.isEmpty()) {
        // A degree sign in UTF-8 is the bytes C2 B0; read one byte at a time it becomes two
        // characters, and removing the first leaves the plain sign.
        if (member("temp_unit", unit))
            value += QLatin1Char(' ') + unit.remove(QChar(0x00C2));
        params << TextParam(strtxtGrainDevice_008, value);
    }
    // Without a positive id a new measurement can't be told from an old one, so nothing is stored.
    if (measurementId <= 0 || params.isEmpty()) {
        if (firstAnswer)
            m_current->LastMeasurementId = 0;
        return 0;
    }
    int result = 0;
    // Any different id counts, not just a higher one, so a server that starts numbering again from
    // 1 is still followed.
    if (!firstAnswer && m_current->LastMeasurementId != measurementId) {
        const int saved = ModuleCommonDB ? ModuleCommonDB->SaveWeighingParams(m_weighingId, params) : 0;
        if (saved <= 0) {
            // Not marked as seen: the next answer with it tries again.
            log(QStringLiteral("SaveResult: not stored %1").arg(measurementId));
            return 0;
        }
        result = measurementId;
        log(QStringLiteral("SaveResult: %1").arg(measurementId));
    }
    m_current->LastMeasurementId = measurementId;
    return result;
}

// Ignores a call for an analyser that is no longer current or one made while closing, so a
// repeated callback can't skip the next analyser in the queue.
void TFormGrainWaiting::FinishProcess(TGrainOptItem *Analyser)
{
    if (!Analyser || Analyser != m_current || m_closing)
        return;
    tmrWaiting->stop();
    log(QStringLiteral("FinishProcess"));
    m_current->Disconnect(true);
    QCoreApplication::processEvents();
    // Cancel may have run during processEvents and already moved on or closed the window; going
    // further would then skip an analyser.
    if (m_closing || m_current != Analyser)
        return;
    moveToNext();
}

// Needs m_current to be set. With process type 1 it goes on to the analyser after the current one;
// otherwise, or at the end of the queue, it closes the window as accepted, even if the last
// analyser was cancelled.
void TFormGrainWaiting::moveToNext()
{
    if (m_grain && m_grain->GrainProcessType == 1) {
        if (TGrainOptItem *next = m_grain->GetNextActive(m_current->Id)) {
            // The analyser left behind loses its callbacks before the next one becomes current.
            m_current->OnResult = nullptr;
            m_current->OnResultDone = nullptr;
            m_current = next;
            StartAnalyser();
            return;
        }
    }
    done(QDialog::Accepted);
}

void TFormGrainWaiting::actCancelExecute()
{
    if (m_closing)
        return;
    tmrWaiting->stop();
    if (m_current) {
        log(QStringLiteral("CancelExecute"));
        // In a queue, Cancel gives up only the current analyser and goes on with the next.
        // Otherwise the whole window closes as rejected.
        if (m_grain && m_grain->GrainProcessType == 1) {
            TGrainOptItem *a = m_current;
            a->Disconnect(false);
            QCoreApplication::processEvents();
            if (m_closing || m_current != a)
                return;
            moveToNext();
            return;
        }
    }
    done(QDialog::Rejected);
}

void TFormGrainWaiting::reject()
{
    // Esc and the window's close button are the Cancel of the window.
    actCancelExecute();
}

void TFormGrainWaiting::done(int Result)
{
    if (m_closing)
        return;
    // Set before the events are handled below, because one of them may call done, FinishProcess or
    // Cancel again; each of these returns at once when it is set.
    m_closing = true;
    tmrWaiting->stop();
    if (m_current) {
        m_current->Disconnect(true);
        QCoreApplication::processEvents();
    }
    // Done after the disconnect and before the base class ends the dialog, so no analyser keeps a
    // callback into a closed window.
    releaseAnalysers();
    QDialog::done(Result);
}
