/*
 * Builds a running weighing station for one test in stages: the constructor makes the folder, the
 * indicator link and usually the database, WriteConfig puts the settings on disk, and Start
 * creates the main window and answers its password prompt. A failure in the first two stages
 * clears m_ok, which Start checks before it does anything else; explanations gather in Messages.
 * The helpers that weigh, list or query work on the started station. Much of the state is
 * process-wide (an environment variable, ModuleDispacher, the message and report callbacks), so
 * the destructor restores or deletes it, and one station has to be gone before the next is made.
 */
#include "station/support/AssembledStation.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/widgets/frmUser.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/vykReportOutput.h"
#include "scale/frmFormStability.h"
#include "shell/FirstStart.h"
#include "shell/frmMainVyk.h"
#include "shell/frmPass.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/window/frmDoubleWeight.h"
#include "weighlist/frmWeighList.h"
#include "weighlist/modWeighList.h"

namespace vyktest {

namespace {

// Runs a program to its end; its exit code, -1 when it did not end in time.
int run(const QString &Program, const QStringList &Args, QString &Output)
{
    QProcess p;
    // Error output is merged in, so the text a caller puts into Messages also holds what the
    // program wrote to stderr.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Program, Args);
    if (!p.waitForStarted(10000))
        return -1;
    // A program that reads its standard input gets end of file at once instead of waiting for
    // input until the time runs out.
    p.closeWriteChannel();
    if (!p.waitForFinished(180000))
        return -1;
    Output = QString::fromUtf8(p.readAll());
    // A crash counts as a failure too: its exit code means nothing, so it becomes -1, and callers
    // need only compare with 0.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

AssembledStation::AssembledStation(const TStart &How) : m_how(How)
{
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the destructor relies on that difference.
    m_savedInstanceDir = qgetenv("VYK_INSTANCE_DIR");
    m_folder = std::make_unique<StationFolder>(!How.SetupProgram);
    // The program's single-instance lock of this station only.
    qputenv("VYK_INSTANCE_DIR", m_folder->dir.filePath(QStringLiteral("run")).toUtf8());
    EnsureModuleDispacher();
    m_const = new TFormConst;
    m_res = new TFormRes;
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
    if (How.Simulator) {
        // The simulated indicator on its pseudo-terminal, at its default code 6.
        m_link = m_folder->dir.filePath(QStringLiteral("indicator"));
        m_sim.setProcessChannelMode(QProcess::MergedChannels);
        m_sim.start(QStringLiteral("python3"), {QStringLiteral(VYK_SOURCE_DIR "/scripts/indicator-sim"),
                                                QStringLiteral("--pty"), m_link, QStringLiteral("--quiet")});
        // A started process is not enough: the link appears only some time after python3 runs, and
        // the settings and the station need it to exist.
        if (!m_sim.waitForStarted(10000) || !waitUntil([&] { return QFileInfo::exists(m_link); }, 15000)) {
            Messages << QStringLiteral("the indicator simulator did not start: %1")
                            .arg(QString::fromUtf8(m_sim.readAll()));
            m_ok = false;
        }
    } else {
        m_indicator = std::make_unique<TPtyPair>();
        m_link = m_indicator->slavePath();
        m_ok = m_indicator->ok();
    }
    // The copied database gets the administrator's password at once; the set-up
    // program's database is made when the settings are there (Start).
    if (!How.SetupProgram)
        m_ok = prepareDatabase() && m_ok;
    AssembleStation();
}

AssembledStation::~AssembledStation()
{
    // The main window goes first: its callbacks write to Messages, and the link, m_res, m_const
    // and ModuleDispacher that it was started over are taken down below.
    m_main.reset();
    // Only put back what was really saved. Without CollectReportOutput the saved functions are
    // empty and would overwrite the working ones.
    if (m_collectingReports) {
        vykreport::ReportOpenFile = m_savedReportOpen;
        vykreport::ReportOutputNotice = m_savedReportNotice;
        SavedFileNotice = m_savedFileNotice;
        DesktopOpenFile = m_savedDesktopOpen;
    }
    if (m_collecting)
        sidewin::Messages() = m_savedMessages;
    // The simulator is asked to quit and killed only if it is still there after five seconds; the
    // second wait collects the killed process before its QProcess is destroyed.
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.write("quit\n");
        if (!m_sim.waitForFinished(5000))
            m_sim.kill();
        m_sim.waitForFinished(5000);
    }
    m_indicator.reset();
    delete m_res;
    delete m_const;
    delete ModuleDispacher;
    if (m_savedInstanceDir.isNull())
        qunsetenv("VYK_INSTANCE_DIR");
    else
        qputenv("VYK_INSTANCE_DIR", m_savedInstanceDir);
}

bool AssembledStation::prepareDatabase()
{
    if (m_how.SetupProgram) {
        // The database, as scripts/run makes it.
        const QString setup = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/VykSetup"));
        QString out;
        if (run(setup, {QStringLiteral("--local")}, out) != 0) {
            Messages << QStringLiteral("VykSetup --local failed: %1").arg(out);
            return false;
        }
    }
    if (m_how.FirstStart)
        return true;
    // The administrator's password of this station.
    TModuleDataBase module;
    // The global points at a local object for the length of this method only, so it has to be null
    // again before the return.
    ModuleDataBase = &module;
    bool ok = true;
    try {
        module.ConnectionVykDB->Params = m_folder->databaseParams();
        module.ConnectionVykDB->Open();
        {
            // The inner block destroys the user module while the connection is still open.
            TModuleUser users;
            users.ChangePassword(AdministratorUserId, QString::fromLatin1(Password));
        }
        module.ConnectionVykDB->Close();
    } catch (const EDatabaseError &e) {
        Messages << e.Message;
        ok = false;
    }
    ModuleDataBase = nullptr;
    return ok;
}

void AssembledStation::WriteConfig(const QByteArray &ScaleOne, const QByteArray &Params)
{
    // The settings of a fresh station, written by scripts/run's own function.
    const QString file = m_folder->configFile();
    QString out;
    // With "bash -c" the first word after the script becomes $0, here the second "bash"; lib.sh is
    // therefore $1, the settings file $2 and the indicator link $3.
    if (run(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("source \"$1\"; vyk_write_starter_config \"$2\" \"$3\""),
             QStringLiteral("bash"), QStringLiteral(VYK_SOURCE_DIR "/scripts/lib.sh"), file, m_link},
            out) != 0) {
        Messages << QStringLiteral("vyk_write_starter_config failed: %1").arg(out);
        m_ok = false;
        return;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        m_ok = false;
        return;
    }
    QByteArray text = f.readAll();
    f.close();
    // The test's own keys go at the ends of their sections of that file, so that
    // they win over the starter's own.
    const QByteArray com = "Com=" + m_link.toUtf8() + "\r\n";
    const qsizetype p = text.indexOf("[Params]\r\n");
    // Finds the start of the section after [Params]. In "[Params]\r\nA=1\r\n[Scale1]" the search
    // hits position 13, and adding 2 gives 15, the next "[". When no section follows, -1 + 2 gives
    // 1, which the check below catches as less than 2.
    const qsizetype pEnd = p < 0 ? -1 : text.indexOf("\r\n[", p) + 2;
    const qsizetype c = text.indexOf(com);
    // Once pEnd is at least 2, "c < pEnd" covers both a missing Com line (-1) and one that stands
    // before the end of [Params].
    if (p < 0 || pEnd < 2 || c < pEnd) {
        Messages << QStringLiteral("the starter settings have no [Params] or no scale link:\n%1")
                        .arg(QString::fromUtf8(text));
        m_ok = false;
        return;
    }
    // The later position is filled first; inserting Params first would shift the text and make c
    // point to the wrong place. ScaleOne lands directly behind the Com line, so whole sections in
    // it take over any keys that follow.
    text.insert(c + com.size(), ScaleOne);
    text.insert(pEnd, Params);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        m_ok = false;
}

void AssembledStation::Simulate(const QByteArray &Command) { m_sim.write(Command + "\n"); }

bool AssembledStation::SimulateReading(const QByteArray &Command, int Kg)
{
    Simulate(Command);
    TWeightOpt *o = m_main ? m_main->GetStationOptions() : nullptr;
    // Before Start there are no options and the result is false without waiting. A mass that
    // already equals Kg satisfies the condition as well.
    return o && waitUntil([&] { return o->CurrentMass == Kg; }, 15000);
}

void AssembledStation::TypePlate(TFormDoubleWeight *Window, const QString &Plate)
{
    Window->EdtCarNbr->setFocus();
    // Key events rather than setText, because a line edit reports typed text and Return through
    // signals that setText does not send.
    QTest::keyClicks(Window->EdtCarNbr, Plate);
    QTest::keyClick(Window->EdtCarNbr, Qt::Key_Return);
}

bool AssembledStation::AcceptSettledWeight(TFormDoubleWeight *Window)
{
    // The QPointer turns null when the measurement window is deleted, so a window that vanishes
    // ends the wait early and the last "!f" reports it as a failure.
    QPointer<TFormStability> f(FormStability);
    if (!f || !waitUntil([&] { return !f || f->WeightConfirmed; }, 20000) || !f)
        return false;
    f->AkcOk->trigger();
    // Closing may either delete the window or just hide it; both count, but the weighing must also
    // have stopped measuring.
    return waitUntil([&] { return !f || !f->isVisible(); }) && !Window->Controller().Measuring();
}

void AssembledStation::CollectMessages()
{
    // Saved on the first call only. A second call would save the collecting functions themselves,
    // and the destructor would then leave functions behind that point to a destroyed station.
    if (!m_collecting)
        m_savedMessages = sidewin::Messages();
    m_collecting = true;
    sidewin::Messages().Warn = [this](const QString &t) { Messages << t; };
    sidewin::Messages().Error = [this](const QString &t) { Messages << t; };
    sidewin::Messages().Ask = [this](const QString &t) {
        Messages << t;
        return true;
    };
}

void AssembledStation::CollectReportOutput()
{
    // Guarded like CollectMessages, so that repeated calls keep the functions that were there
    // before the station.
    if (!m_collectingReports) {
        m_savedReportNotice = vykreport::ReportOutputNotice;
        m_savedReportOpen = vykreport::ReportOpenFile;
        m_savedFileNotice = SavedFileNotice;
        m_savedDesktopOpen = DesktopOpenFile;
    }
    m_collectingReports = true;
    vykreport::ReportOutputNotice = [this](const QString &t) { Messages << t; };
    vykreport::ReportOpenFile = [](const QString &) { return false; }; // no viewer here
    SavedFileNotice = [this](const QString &t) { Messages << t; };
    DesktopOpenFile = [this](const QString &f) {
        OpenedFiles << f;
        return false;
    };
}

int AssembledStation::StoreWeighing(TWeighingItem &Record, const QString &Plate, double Mass, const TDecimal &Tare,
                                    int WeighingType)
{
    // Needs a started station, since the options come from the main window; the request describes
    // its first scale.
    TWeightOpt &o = *m_main->GetStationOptions();
    TModuleDoubleWeight dw(nullptr, &o);
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = o.Scales[0]->SclId_DB;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = o.CompStationName;
    r.CarNumber = Plate;
    r.Mass = Mass;
    r.Tare = Tare;
    r.UserId = 1;
    r.Manual = true;
    r.WeighingTypeId = WeighingType;
    // The tare chooses the kind: mass 24000 with tare 9000 is stored as a single weighing, while
    // the default tare of zero is not greater than zero and gives a first weighing.
    const TWeighingStoreResult stored = Tare > TDecimal() ? dw.DoSingleWeighing(Record, r) : dw.DoFirstWeighing(Record, r);
    if (!stored.Stored)
        Messages << stored.Reason;
    return stored.Stored ? stored.Id : 0;
}

QString AssembledStation::Scalar(const QString &Sql)
{
    // Works through the global ModuleDataBase, which prepareDatabase leaves null, so it can be
    // used only once the running station has set it.
    TDbTransaction t(ModuleDataBase->ConnectionVykDB);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(Sql);
    q.Open();
    // Just the first field of the first row is read; further rows and columns are ignored.
    const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    t.Commit();
    return v;
}

void AssembledStation::Exec(const QString &Sql)
{
    TDbTransaction t(ModuleDataBase->ConnectionVykDB);
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(Sql);
    q.Execute();
    t.Commit();
}

TFormWeighList *AssembledStation::OpenWeighList(int DaysBack)
{
    Main().ExecuteAction(QStringLiteral("AkcWeighList"));
    TFormWeighList *list = FormWeighList;
    if (!list)
        return nullptr;
    // The start date must be set before the search runs. DaysBack 0 searches from today, 2 from
    // the day before yesterday.
    list->DT_From->setDate(QDate::currentDate().addDays(-DaysBack));
    list->AkcFindExecute();
    return list;
}

bool AssembledStation::StandOnWeighing(TFormWeighList &List, int Id)
{
    auto *m = List.Module()->ListModel(1);
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->IdOfRow(row) == Id) {
            // Sets the current cell and then selects the whole row, so that code looking at either
            // finds the weighing.
            List.DBGrid->setCurrentIndex(m->index(row, 0));
            List.DBGrid->selectRow(row);
            return true;
        }
    return false;
}

bool AssembledStation::Start()
{
    if (!m_ok)
        return false;
    // The set-up program runs here and not in the constructor because WriteConfig has to come
    // first; a database file that already exists is kept.
    if (m_how.SetupProgram && !QFileInfo::exists(TModuleDataBase::LocalDatabasePath()) && !prepareDatabase())
        return false;
    m_main = std::make_unique<TFormMainVyk>();
    // The callbacks are set before FormCreate so that whatever it reports or asks is already
    // handled.
    m_main->OnNotice = [this](const QString &t) { Messages << t; };
    m_main->OnQuestion = [](const QString &) { return true; };
    m_main->OnEndProgram = [this](int code) { Messages << QStringLiteral("end %1").arg(code); };
    if (m_how.FirstStart) {
        // The first start asks for the administrator's password; Enter in the
        // repetition is OK.
        OnNextModal<TFormUser>([](TFormUser *u) {
            u->EdtPass->setText(QString::fromLatin1(Password));
            u->EdtConfirmPass->setText(QString::fromLatin1(Password));
            u->EdtConfirmPass->setFocus();
            QTest::keyClick(u->EdtConfirmPass, Qt::Key_Return);
        });
    } else {
        // The answer is registered ahead of FormCreate, because a modal window blocks its caller
        // and nothing after that call could fill it in.
        OnNextModal<TFormPass>([](TFormPass *p) {
            p->EdtPass->setText(QString::fromLatin1(Password));
            p->BtnOkClick();
        });
    }
    if (!m_main->FormCreate())
        return false;
    // The spy must listen before show, or a signal sent early would be missed.
    QSignalSpy done(m_main.get(), &TFormMainVyk::AfterShowDone);
    m_main->show();
    // Waits up to a minute for the signal; its first argument then decides whether the start
    // succeeded.
    return done.wait(60000) && done.first().first().toBool();
}

} // namespace vyktest
