// The grain analysis waiting window: result files and data server answers
// turned into weighing parameters, the choice of analyser, the queue of
// analysers and Cancel, against a real station database, real folders and a
// loopback data server.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/TempDatabase.h"
#include "core/users_fixture.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "devices/cGrainManager.h"
#include "shell/support/OptionsFixture.h"
#include "station/StationAssembly.h"
#include "stock/StockRegistration.h"
#include "stock/frmGrainWaiting.h"
#include "support/GrainDataServer.h"
#include "support/WindowDriver.h"
#include "weighing/window/WeighingDevices.h"

namespace {

// QTest::qWaitFor runs the event loop while it polls, so the window's timers and the loopback
// sockets keep working during the wait. It gives false when the time is up, and the callers assert
// on that.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 10000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

// An ASSERT in a helper returns from the helper only, so after a failed open the calling test is
// marked failed but still goes on. The file is opened without text translation, so the line ends
// in the bytes reach the disk as given.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A parameter as "name=kind:value" (t text, i integer, f float).
QString Describe(const TItemWgtParam &p)
{
    switch (p.Kind) {
    case TItemWgtParam::KindInt:
        return QStringLiteral("%1=i:%2").arg(p.Name).arg(p.IntValue);
    case TItemWgtParam::KindFloat:
        // The normalized form makes the text independent of how the number was written: a value
        // read from "1e2" is described as f:100.
        return QStringLiteral("%1=f:%2").arg(p.Name, p.FloatValue.Normalized().ToString());
    default:
        // Both texts go in with one arg call, so a percent sign or "%1" inside the name is not
        // taken for a placeholder.
        return QStringLiteral("%1=t:%2").arg(p.Name, p.TextValue);
    }
}

QStringList Describe(const QList<TItemWgtParam> &list)
{
    QStringList out;
    for (const TItemWgtParam &p : list)
        out << Describe(p);
    return out;
}

// ---------------------------------------------------------------------------
// Result files of a folder analyser.

struct FileCase
{
    // Name becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char *Name;
    const char *Text;
    QStringList Params;
};

class GrainResultFile : public ::testing::TestWithParam<FileCase>
{
};

TEST_P(GrainResultFile, GivesItsParameters)
{
    const FileCase &k = GetParam();
    // The lists are compared whole, so the order of the parameters, the spelling of the names and
    // the chosen kind all count.
    EXPECT_EQ(Describe(TFormGrainWaiting::ParseResultFile(QString::fromUtf8(k.Text))), k.Params);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GrainResultFile,
    ::testing::Values(
        FileCase{"KindsAndSampleId", "sampleid,a,sp38,moisture,protein,time\nS1,x,1,12.5,11,10:31\n",
                 {"sampleid=t:S1", "moisture=f:12.5", "protein=i:11", "time=t:10:31"}},
        FileCase{"NamesAnyCaseTrimmedCrLf", " SampleID ,SP38, Moisture ,Time,rest\r\n S2 ,0, 13.25 ,-4,z\r\n",
                 {"SampleID=t:S2", "Moisture=f:13.25", "Time=i:-4"}},
        FileCase{"SampleIdOnlyWhenFirst", "a,sampleid,sp38,b,time\n1,S3,0,7,8\n", {"b=i:7", "time=i:8"}},
        FileCase{"BlankValuesAndTextsThatAreNoNumbers", "sp38,x,y,z,time\n0, ,1.2.3,abc,1e2\n",
                 {"y=t:1.2.3", "z=t:abc", "time=f:100"}},
        FileCase{"OnlyOneLine", "sampleid,sp38,moisture,time\n", {}},
        FileCase{"NoSp38", "sampleid,moisture,time\nS1,12.5,10:31\n", {}},
        FileCase{"NoTime", "sampleid,sp38,moisture\nS1,1,12.5\n", {}},
        FileCase{"TimeBeforeSp38", "sampleid,time,moisture,sp38\nS1,10:31,12.5,1\n", {}},
        FileCase{"ValueLineTooShort", "sampleid,sp38,moisture,time\nS1,1,12.5\n", {}},
        // A decimal comma splits the value: the fields after it move one column on.
        FileCase{"DecimalCommaSplitsTheValue", "sp38,moisture,time\n1,12,5,10:31\n",
                 {"moisture=i:12", "time=i:5"}}),
    [](const ::testing::TestParamInfo<FileCase> &i) { return std::string(i.param.Name); });

TEST(GrainResultFolder, FirstCsvOfAnyCaseInNameOrder)
{
    QTemporaryDir dir;
    // A folder that does not exist gives an empty path, the same answer as a folder without a csv
    // file.
    EXPECT_TRUE(TFormGrainWaiting::FindResultFile(dir.filePath(QStringLiteral("missing"))).isEmpty());
    WriteFile(dir.filePath(QStringLiteral("a.txt")), "x");
    EXPECT_TRUE(TFormGrainWaiting::FindResultFile(dir.path()).isEmpty());
    WriteFile(dir.filePath(QStringLiteral("c.csv")), "x");
    WriteFile(dir.filePath(QStringLiteral("b.CSV")), "x");
    const QString b = dir.filePath(QStringLiteral("b.CSV"));
    EXPECT_EQ(TFormGrainWaiting::FindResultFile(dir.path()), b);
    // The second argument lists the keys of files to pass over. With b.CSV passed over, the next
    // in name order is c.csv, which is how a file that gave nothing stops hiding later ones.
    EXPECT_EQ(TFormGrainWaiting::FindResultFile(dir.path(), {TFormGrainWaiting::FileKey(b)}),
              dir.filePath(QStringLiteral("c.csv")));
}

// ---------------------------------------------------------------------------
// The window over a station database.

class GrainWaiting : public StationDbTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite is set up first and torn down last, so the shared module lives entirely
        // inside its lifetime.
        StationDbTest::SetUpTestSuite();
        common = new TModuleCommonDB(nullptr, nullptr);
        ModuleCommonDB = common;
    }
    static void TearDownTestSuite()
    {
        // The global is cleared before the object is deleted, so it does not point at freed memory
        // in between.
        ModuleCommonDB = nullptr;
        delete common;
        common = nullptr;
        StationDbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        StationDbTest::SetUp();
        options = std::make_unique<vyktest::OptionsFixture>();
        grain = options->Options->GrainManager.get();
        grain->GrainIsActive = true;
        grain->IsLogEnabled = true;
        grain->LogFolder = logDir.path();
        // The counter is static because each test gets a new fixture object. The first test uses
        // weighing 501, the next 502, so parameters stored by one test cannot show up in another's
        // stored().
        static int next = 500;
        weighingId = ++next;
        // Both places marked %1 get the same number: weighing 501 has the number Z/501.
        db->exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, REJESTRACJA_SAMOCHODU) "
                                "values (%1, 'Z/%1', 'WZ 1')")
                     .arg(weighingId));
        // The hook is kept before the station is assembled, so TearDown can put back what was
        // there before this test, whatever assembling does to it.
        saved = weighwin::GrainWaitingWindow();
        AssembleStation();
    }
    void TearDown() override
    {
        // The window goes first because it was given a plain pointer to the options, which are
        // released two lines further down. In tests that did not call open() the pointer is null
        // and the delete does nothing.
        delete window;
        weighwin::GrainWaitingWindow() = saved;
        options.reset();
        StationDbTest::TearDown();
    }

    TGrainOptItem *addFolder(int id, const QString &folder, bool active = true)
    {
        // The constructor gets the analyser's place in the list, counted from 1. This is separate
        // from Id, which the tests choose freely and which begins the log lines.
        auto a = std::make_unique<TGrainOptItem>(int(grain->Analysers.size()) + 1);
        a->Id = id;
        a->Name = QStringLiteral("Analizator %1").arg(id);
        a->Kind = 0;
        a->Folder = folder;
        a->IsActive = active;
        a->OnLog = [this](const QString &t) { return grain->WriteLog(t); };
        grain->Analysers.push_back(std::move(a));
        // The manager owns the analyser. The plain pointer given back is for looking at its state
        // and must not be deleted.
        return grain->Analysers.back().get();
    }
    TGrainOptItem *addServer(int id, const QString &port)
    {
        // Starts as a folder analyser with no folder and is then switched to the data server kind,
        // so both kinds share the same log wiring. Each field is set before open(), where the
        // window first meets the analyser.
        TGrainOptItem *a = addFolder(id, QString());
        a->Kind = 1;
        a->FsaIp = QStringLiteral("127.0.0.1");
        a->FsaPort = port;
        return a;
    }
    // The window made as the hook makes it, shown without a modal loop.
    TFormGrainWaiting *open()
    {
        window = new TFormGrainWaiting(nullptr, weighingId, options->Options.get());
        // Connected before the window is shown, so an early close is caught as well. The result
        // stays -1 while the window is open, a value that differs from both Rejected (0) and
        // Accepted (1).
        QObject::connect(window, &QDialog::finished, [this](int r) { result = r; });
        window->show();
        return window;
    }
    QStringList stored() const
    {
        // Reads the parameters back from the database rather than from the window, so a test sees
        // only what was really saved for its weighing.
        QList<TItemWgtParam> list;
        ModuleCommonDB->LoadWeighingParams(weighingId, list);
        return Describe(list);
    }
    // The day's grain log without the time stamps and the hex lines.
    QStringList logLines() const
    {
        QFile f(grain->LogFile(QDate::currentDate()));
        QStringList out;
        // Before the first entry there may be no log file. An empty list lets a polling test
        // simply try again.
        if (!f.open(QIODevice::ReadOnly))
            return out;
        // The first 24 characters of a line are the time stamp and are cut off. Lines of 24
        // characters or fewer are dropped, among them the empty piece that follows the last line
        // end.
        for (const QString &l : FromAnsi(f.readAll()).split(QStringLiteral("\r\n")))
            if (l.size() > 24 && !l.startsWith(QStringLiteral("HEX: ")))
                out << l.mid(24);
        return out;
    }
    // The whole line must match, including the analyser's id in front, as in "7: FinishProcess".
    bool logged(const QString &line) const { return logLines().contains(line); }

    static inline TModuleCommonDB *common = nullptr;
    std::unique_ptr<vyktest::OptionsFixture> options;
    TGrainManager *grain = nullptr;
    // A new folder for each test, so the log lines of one test are not found by another.
    QTemporaryDir logDir;
    int weighingId = 0;
    TFormGrainWaiting *window = nullptr;
    int result = -1;
    weighwin::TGrainWaitingWindow saved;
};

const QByteArray kResult = "sampleid,a,sp38,moisture,protein,time\r\nS1,x,1,12.5,11,10:31\r\n";

TEST_F(GrainWaiting, FolderResultThroughTheWeighingWindowsHook)
{
    QTemporaryDir folder;
    WriteFile(folder.filePath(QStringLiteral("old.CSV")), kResult);
    WriteFile(folder.filePath(QStringLiteral("note.txt")), "keep");
    addFolder(5, folder.path());
    int closed = -1;
    bool wasOpen = false;
    // The handler has to be set before the hook is called, because the hook shows the window in a
    // modal loop and returns only when it has closed. The checks on the open window therefore run
    // inside the handler.
    vyktest::OnNextModal<TFormGrainWaiting>([&](TFormGrainWaiting *w) {
        wasOpen = TFormGrainWaiting::Instance() == w;
        QObject::connect(w, &QDialog::finished, [&](int r) { closed = r; });
        w->WaitingIntervalMs = 50;
        // With a single active analyser there is nothing to choose, so the window opens on the
        // waiting page.
        EXPECT_EQ(w->pgcMain->currentWidget(), w->tabList);
        EXPECT_EQ(w->lblGrainName->text(), QStringLiteral("Analizator 5"));
        // The old result is moved aside, unread and kept, before the first look.
        EXPECT_TRUE(WaitFor([&] { return !w->IsReadingFolder(); }));
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("old.CSV"))));
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("archiwum/old.CSV"))));
        // A file that gives nothing comes first; it must not hide the next one.
        WriteFile(folder.filePath(QStringLiteral("a.csv")), "sampleid,sp38,moisture,time\r\n");
        // Written only after the old files have been moved; earlier it would have gone to archiwum
        // as an old result. It sorts after a.csv, so the window has to get past the file without a
        // value line first.
        WriteFile(folder.filePath(QStringLiteral("b.csv")), kResult);
        // If no result closes the window in time, it is closed here. The modal loop then ends and
        // the test fails on the result instead of hanging.
        if (!WaitFor([&] { return closed != -1; }))
            w->done(QDialog::Rejected);
    });
    weighwin::GrainWaitingWindow()(nullptr, weighingId, options->Options.get());
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(closed, int(QDialog::Accepted));
    // The column "a" lies before sp38 and is not stored, which leaves four parameters. The log
    // line "SaveResult: 4" checked below carries the same count.
    EXPECT_EQ(stored(), QStringList({"sampleid=t:S1", "moisture=f:12.5", "protein=i:11", "time=t:10:31"}));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("note.txt"))));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("b.csv")))); // moved aside at the next start
    const QStringList log = logLines();
    // The file's text has its own line end, so the logged line may or may not keep a carriage
    // return; both forms are accepted.
    EXPECT_TRUE(log.contains(QStringLiteral("5: File: sampleid,sp38,moisture,time\r")) ||
                log.contains(QStringLiteral("5: File: sampleid,sp38,moisture,time")))
        << log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("5: SaveResult: rejected a.csv: no parameters")));
    EXPECT_TRUE(log.contains(QStringLiteral("5: SaveResult: 4")));
    EXPECT_TRUE(log.contains(QStringLiteral("5: FinishProcess")));
    QCoreApplication::processEvents();
    // A deleteLater made in the modal loop is not carried out by processEvents alone, so the
    // deferred deletes are sent explicitly before Instance() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFormGrainWaiting::Instance(), nullptr);
}

TEST(GrainResultFolder, OldResultsAreMovedAsideNeverDeleted)
{
    QTemporaryDir dir;
    EXPECT_EQ(TFormGrainWaiting::MoveOldResultFiles(dir.filePath(QStringLiteral("missing"))), 0);
    // An empty path must be turned down by itself, since QDir takes it as the current directory
    // and files there could be moved.
    EXPECT_EQ(TFormGrainWaiting::MoveOldResultFiles(QString()), 0);
    WriteFile(dir.filePath(QStringLiteral("r1.csv")), "first");
    WriteFile(dir.filePath(QStringLiteral("R2.CSV")), "second");
    WriteFile(dir.filePath(QStringLiteral("note.txt")), "keep");
    // A result of an earlier start with the same name is kept beside the new one.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("archiwum")));
    WriteFile(dir.filePath(QStringLiteral("archiwum/r1.csv")), "older");
    // Counts the moved files only: r1.csv and R2.CSV. The text file stays where it is and is not
    // counted.
    EXPECT_EQ(TFormGrainWaiting::MoveOldResultFiles(dir.path()), 2);
    EXPECT_TRUE(TFormGrainWaiting::FindResultFile(dir.path()).isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("note.txt"))));
    auto read = [&](const char *name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        // A missing file reads as empty bytes, so the comparisons below fail for it as they would
        // for wrong contents.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(read("archiwum/r1.csv"), "older");
    // The name r1.csv is already taken in archiwum, so the new file gets a number and the older
    // contents stay untouched.
    EXPECT_EQ(read("archiwum/r1 (1).csv"), "first");
    EXPECT_EQ(read("archiwum/R2.CSV"), "second");
}

QByteArray Measurement(int id, const char *calibration = "Pszenica")
{
    // Two measurements, of which the last is the one that counts. The id is a text with blanks
    // around it, hl_weight is a number and moisture a text, so both JSON forms are covered. The
    // field "extra" gives no parameter, and the unit "Â°C" is stored as "°C". The id is put in
    // first, which leaves %2 for the calibration.
    return QStringLiteral(R"({"status":"ok","Measurements":[{"id":"1"},{"id":" %1 ","calibration":"%2",)"
                          R"("datetime":"2026-12-19 10:31","hl_weight":76.5,"hl_weight_unit":"kg/hl",)"
                          R"("moisture":"14.2","moisture_unit":"%","temperature":21,"temp_unit":"Â°C","extra":1}]})")
        .arg(id)
        .arg(QString::fromUtf8(calibration))
        .toUtf8();
}

TEST_F(GrainWaiting, DataServerFirstAnswerMarksALaterOneIsStored)
{
    vyktest::GrainDataServer server;
    server.Result = Measurement(41);
    TGrainOptItem *a = addServer(7, server.PortText());
    open()->WaitingIntervalMs = 1500;
    // Measurement 41 may belong to an earlier load, so the first answer only sets the mark and
    // nothing is stored.
    ASSERT_TRUE(WaitFor([&] { return a->LastMeasurementId == 41; }));
    EXPECT_TRUE(stored().isEmpty());
    // A broken answer is logged and the wait goes on.
    server.Result = "{ \"measurements\": [ {\"id\": 42,, } ] }";
    // Any line of analyser 7 beginning with GetData will do, so the test does not depend on the
    // wording of the error.
    ASSERT_TRUE(WaitFor([&] {
        for (const QString &l : logLines())
            if (l.startsWith(QStringLiteral("7: GetData: ")))
                return true;
        return false;
    }));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(window->isVisible());
    // The new measurement, in two pieces, ends the wait.
    server.Result = Measurement(42, "Żyto ozime");
    server.SplitAt = 30;
    ASSERT_TRUE(WaitFor([&] { return result != -1; }));
    EXPECT_EQ(result, int(QDialog::Accepted));
    // The ID keeps the blanks it was sent with, although it was read as the number 42 for the
    // mark. Values with a unit are stored as one text, so 76.5 and kg/hl become "76.5 kg/hl".
    EXPECT_EQ(stored(), QStringList({"ID=t: 42 ", "Kalibracja=t:Żyto ozime", "Data i czas=t:2026-12-19 10:31",
                                     "Waga próbki=t:76.5 kg/hl", "Wilgotność=t:14.2 %", "Temperatura=t:21 °C"}));
    // For a data server the logged number is the measurement's id, not the count of parameters,
    // which would be 6 here.
    EXPECT_TRUE(logged(QStringLiteral("7: SaveResult: 42")));
    EXPECT_TRUE(logged(QStringLiteral("7: FinishProcess")));
    EXPECT_TRUE(logged(QStringLiteral("7: OpenConnection")));
    EXPECT_TRUE(WaitFor([&] { return a->IsClosed(); }));
    EXPECT_FALSE(bool(a->OnResult)); // the closed window is no longer called
}

TEST_F(GrainWaiting, AnEmptyFirstAnswerMarksTooSoTheLoadsFirstMeasurementIsStored)
{
    // The server has held no measurement before this load: its first answer is empty,
    // and the load's measurement, the first one it ever reports, is the result.
    vyktest::GrainDataServer server;
    server.Result = R"({"status":"ok","measurements":[]})";
    TGrainOptItem *a = addServer(9, server.PortText());
    open()->WaitingIntervalMs = 1500;
    // An empty answer moves the mark from -1, nothing answered yet, to 0. Measurement 1 then
    // counts as new; had the mark stayed at -1, it would only have been marked as the first one
    // seen.
    ASSERT_TRUE(WaitFor([&] { return a->LastMeasurementId == 0; })) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(stored().isEmpty());
    server.Result = Measurement(1);
    ASSERT_TRUE(WaitFor([&] { return result != -1; }));
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(stored().size(), 6);
    EXPECT_TRUE(logged(QStringLiteral("9: SaveResult: 1")));
}

TEST_F(GrainWaiting, ASilentServerKeepsTheWindowWaitingAndCancelClosesIt)
{
    vyktest::GrainDataServer server;
    server.Silent = true;
    TGrainOptItem *a = addServer(10, server.PortText());
    TFormGrainWaiting *w = open();
    w->WaitingIntervalMs = 200;
    // Asked again on every tick, never answered: the window stays and stays usable.
    ASSERT_TRUE(WaitFor([&] { return server.Connections >= 3; }));
    EXPECT_EQ(result, -1);
    // Without an answer the mark is not set, so the first answer to arrive later would still be
    // treated as the first.
    EXPECT_EQ(a->LastMeasurementId, -1);
    // The click runs its handler at once, so the result can be checked without waiting.
    w->btnCancel->click();
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_TRUE(stored().isEmpty());
}

struct JsonCase
{
    const char *Name;
    QByteArray Text;
    // Doubles as the expected return value and, when above 0, as the new mark. A refused answer
    // gives 0.
    int Result;
    int Stored; // parameters stored
};

// Takes only the parameter interface beside the database fixture. TestWithParam would bring in a
// second testing::Test base.
class GrainJsonAnswer : public GrainWaiting, public ::testing::WithParamInterface<JsonCase>
{
};

TEST_P(GrainJsonAnswer, StoredOnlyWithAnIdAndAParameter)
{
    const JsonCase &k = GetParam();
    TGrainOptItem *a = addServer(8, QStringLiteral("1"));
    TFormGrainWaiting *w = open();
    // Five is the mark that a first server answer would have left, so the answers below are judged
    // as later ones.
    a->LastMeasurementId = 5; // an earlier measurement was seen
    EXPECT_EQ(w->SaveJsonResult(QString::fromUtf8(k.Text)), k.Result);
    EXPECT_EQ(stored().size(), k.Stored);
    // A refused answer must leave the mark at 5, otherwise the next real measurement could be
    // judged against a wrong id.
    EXPECT_EQ(a->LastMeasurementId, k.Result > 0 ? k.Result : 5);
}

// An id alone is enough, since it is stored as a parameter itself: "OnlyAnId" gives 1. Only the
// last measurement is looked at, so "LastWithoutId" does not fall back to id 9. The id must also
// be a number, which A7 is not.
INSTANTIATE_TEST_SUITE_P(
    Answers, GrainJsonAnswer,
    ::testing::Values(JsonCase{"Whole", Measurement(43), 43, 6},
                      JsonCase{"OnlyAnId", R"({"measurements":[{"id":44}]})", 44, 1},
                      JsonCase{"SameAsSeen", R"({"measurements":[{"id":5,"moisture":"1"}]})", 0, 0},
                      JsonCase{"EmptyArray", R"({"measurements":[]})", 0, 0},
                      JsonCase{"LastWithoutId", R"({"measurements":[{"id":9},{"moisture":"14"}]})", 0, 0},
                      JsonCase{"IdNoNumber", R"({"measurements":[{"id":"A7","moisture":"14"}]})", 0, 0},
                      JsonCase{"NoObject", R"(["measurements"])", 0, 0},
                      JsonCase{"NotJson", R"({measurements})", 0, 0}),
    [](const ::testing::TestParamInfo<JsonCase> &i) { return std::string(i.param.Name); });

TEST_F(GrainWaiting, QueueMovesOnAfterAResultOrACancelAndCloses)
{
    // With this value the active analysers are taken one after another, without the choice page.
    grain->GrainProcessType = 1;
    QTemporaryDir f1, f2, f3;
    addFolder(11, f1.path());
    // Inactive, so the queue must go from 11 straight to 13. It shares the folder of 13, which
    // makes the id the only way to tell them apart.
    addFolder(12, f2.path(), false);
    addFolder(13, f2.path());
    addFolder(14, f3.path());
    TFormGrainWaiting *w = open();
    w->WaitingIntervalMs = 50;
    ASSERT_EQ(w->CurrentAnalyser()->Id, 11);
    EXPECT_EQ(w->pgcMain->currentWidget(), w->tabList);
    // The result is written only once the folder's old files have been dealt with, or it would be
    // moved aside as one of them.
    ASSERT_TRUE(WaitFor([&] { return !w->IsReadingFolder(); }));
    WriteFile(f1.filePath(QStringLiteral("r.csv")), kResult);
    ASSERT_TRUE(WaitFor([&] { return w->CurrentAnalyser()->Id == 13; }));
    EXPECT_EQ(w->lblGrainName->text(), QStringLiteral("Analizator 13"));
    EXPECT_EQ(stored().size(), 4);
    EXPECT_TRUE(logged(QStringLiteral("11: FinishProcess")));
    // In the queue Cancel gives up the current analyser only; the window stays open and the next
    // one takes over.
    w->actCancelExecute();
    EXPECT_EQ(w->CurrentAnalyser()->Id, 14);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(logged(QStringLiteral("13: CancelExecute")));
    // The last one cancelled ends the queue as a result would.
    w->actCancelExecute();
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_TRUE(logged(QStringLiteral("14: CancelExecute")));
    // The two cancelled analysers neither add to nor remove the four parameters stored from
    // analyser 11.
    EXPECT_EQ(stored().size(), 4);
}

TEST_F(GrainWaiting, ChoosingAnAnalyserThenCancelStoresNothing)
{
    vyktest::GrainDataServer server;
    server.Result = Measurement(50);
    QTemporaryDir f1;
    addFolder(21, f1.path());
    addFolder(22, f1.path(), false);
    TGrainOptItem *fsa = addServer(23, server.PortText());
    // Cancel on the choice page closes.
    TFormGrainWaiting *w = open();
    EXPECT_EQ(w->pgcMain->currentWidget(), w->tabChoose);
    // Three analysers are set up, but the inactive 22 is not offered.
    ASSERT_EQ(w->lvListGrain->topLevelItemCount(), 2);
    // The first column numbers the rows shown: analyser 23 is third in the manager's list but
    // second here.
    EXPECT_EQ(w->lvListGrain->topLevelItem(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(w->lvListGrain->topLevelItem(1)->text(1), QStringLiteral("Analizator 23"));
    w->actOkExecute(); // nothing chosen: nothing happens
    EXPECT_EQ(w->CurrentAnalyser(), nullptr);
    EXPECT_EQ(w->pgcMain->currentWidget(), w->tabChoose);
    w->btnCancel->click();
    EXPECT_EQ(result, int(QDialog::Rejected));
    delete window;
    // Cleared so that TearDown does not delete the same window again; open() below sets it to the
    // second one.
    window = nullptr;
    result = -1;

    // Cancel while the chosen data server is waited for closes too.
    w = open();
    w->WaitingIntervalMs = 1500;
    w->lvListGrain->setCurrentItem(w->lvListGrain->topLevelItem(1));
    w->actOkExecute();
    EXPECT_EQ(w->CurrentAnalyser(), fsa);
    EXPECT_EQ(w->pgcMain->currentWidget(), w->tabList);
    // Waits until the server has set the mark. From then on a different id would count as a
    // result.
    ASSERT_TRUE(WaitFor([&] { return fsa->LastMeasurementId == 50; }));
    server.Result = Measurement(51);
    w->actCancelExecute();
    EXPECT_EQ(result, int(QDialog::Rejected));
    // Measurement 51 is ready on the server, so this pause gives a late answer time to arrive
    // before the test checks that nothing was stored.
    TGrainOptItem::WaitMs(300);
    EXPECT_TRUE(fsa->IsClosed());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("23: CancelExecute")));
}

TEST_F(GrainWaiting, WithoutAnActiveAnalyserTheFirstTickCloses)
{
    addFolder(31, QString(), false);
    TFormGrainWaiting *w = open();
    EXPECT_EQ(w->CurrentAnalyser(), nullptr);
    // The interval is left at its default here, so the first tick has to come within three
    // seconds.
    ASSERT_TRUE(WaitFor([&] { return result != -1; }, 3000));
    // Having nothing to wait for ends as Accepted, like a finished queue, and not as a cancel.
    EXPECT_EQ(result, int(QDialog::Accepted));
}

} // namespace
