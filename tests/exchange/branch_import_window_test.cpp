// The branch import window on a private Firebird server: the station database and a
// copy of another branch's (both of the station's schema), the branch's backup file on
// this station. A whole run from the file; the period that ends with the stop day's
// last moment; wrong choices refused before anything is written; a file that is no
// backup; cancelling within a table; and the safety copy brought back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/FirebirdServer.h"
#include "core/support/TempDatabase.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "exchange/frmImportOuter.h"
#include "exchange/vykBackupRestore.h"
#include "exchange/vykImportOuterManager.h"
#include "shell/Maintenance.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"

using vyktest::FirebirdServer;
using vyktest::TBoxAnswer;

namespace {

// The suite shares one Firebird server, one station database and one source database. Each test
// empties the tables it uses and makes its own options and window, so no test depends on what
// another one imported.
class ImportWindow : public ::testing::Test
{
protected:
    // When the server does not run, the function returns early and module stays null. SetUp checks
    // installed() and running() before it touches module, so the tests then skip or fail without
    // using a null pointer.
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        server = new FirebirdServer;
        source = new vyktest::TempDatabase;
        if (!server->running())
            return;
        // The station database on the server: a station schema restored there.
        vyktest::TempDatabase fresh;
        // The station schema reaches the server by a round trip: a local service writes a fresh
        // database to a backup file, and a second service, pointed at the server, restores that
        // file as station.fdb.
        TVykBackupRestore local;
        local.IsLocal = true;
        local.UserName = QStringLiteral("SYSDBA");
        local.DatabaseName = fresh.path();
        // The connection is closed first, so the backup works on a database that this process no
        // longer holds open through it.
        fresh.connection().Close();
        // The backup lies in the folder of fresh, a local object, and the restore reads it while
        // that object is still alive.
        templateFile = fresh.folder() + QStringLiteral("/station.fbk");
        ASSERT_TRUE(local.Backup(templateFile)) << local.LastError.toStdString();
        TVykBackupRestore remote = serverService();
        remote.DatabaseName = stationPath();
        ASSERT_TRUE(remote.Restore(templateFile, false)) << remote.LastError.toStdString();
        module = new TModuleDataBase;
        module->ConnectionVykDB->Params = {QStringLiteral("Database=") + stationPath(),
                                           QStringLiteral("Server=") + server->server(),
                                           QStringLiteral("User_Name=SYSDBA"),
                                           QStringLiteral("Password=") + server->adminPassword(),
                                           QStringLiteral("Protocol=TCPIP")};
        module->ConnectionVykDB->Open();
        // Enterprise 1 is the station itself, matching CmpId = 1 in SetUp. Enterprise 3 is the one
        // other branch, so the window's source list has a single entry, at index 0.
        station("update LICENCJA set NAZWA_FIRMY = 'Oddział główny' where ID = 1");
        station("insert into LICENCJA (ID, NAZWA_FIRMY) values (3, 'Oddział Kraków')");
    }
    static void TearDownTestSuite()
    {
        // The module goes before the server, since its connection leads there. After an early
        // return from SetUpTestSuite it is null, and deleting null does nothing.
        delete module;
        module = nullptr;
        delete source;
        delete server;
        delete formRes;
        delete formConst;
        delete ModuleDispacher;
    }
    void SetUp() override
    {
        // A machine without Firebird skips the tests, while one where Firebird is installed but
        // does not start fails them.
        if (!server->installed())
            GTEST_SKIP() << server->error().toStdString();
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        // The restore in the first test closes this shared connection. If that test stops before
        // it opens the connection again, the next one still finds it open.
        if (!module->ConnectionVykDB->Connected())
            module->ConnectionVykDB->Open();
        // Customer 1 stays in both databases because weighing() writes ID_KLIENT = 1. The import's
        // link table and its IMPORT_ settings go too, so a run starts without traces of an earlier
        // one.
        for (const char *sql : {"delete from WAZENIA", "delete from KLIENCI where ID > 1", "delete from IMPORT_POWIAZANIA",
                                "delete from KONFIGURACJA where KLUCZ starting with 'IMPORT_'"})
            station(sql);
        source->exec(QStringLiteral("delete from WAZENIA"));
        source->exec(QStringLiteral("delete from KLIENCI where ID > 1"));
        // The global points into this fixture object, which lives for one test; TearDown sets it
        // back to null before the object goes.
        OwnerCompany = &company;
        options = std::make_unique<TWeightOpt>(&store);
        options->Local = false;
        options->ServerIP = server->server();
        options->PathToDBFile = stationPath();
        options->User = QStringLiteral("SYSDBA");
        options->Pass = server->adminPassword();
        options->CmpId = 1;
        // The customer table feeds the first check box and DictionaryTables[0] to [2] the next
        // three. Index 1 is inactive, which is why chbTab3 is expected to be hidden while chbTab4
        // is shown.
        options->CustomerTable->Name = QStringLiteral("KONTRAHENCI");
        options->DictionaryTables[0]->Name = QStringLiteral("PRODUKTY");
        options->DictionaryTables[1]->Active = false;
        options->DictionaryTables[2]->Active = true;
        options->DictionaryTables[2]->Name = QStringLiteral("KIEROWCY");
    }
    void TearDown() override
    {
        // The window got a raw pointer to options, so it is deleted before options is reset. A
        // test that opened no window leaves the pointer null, which delete accepts.
        delete window.data();
        options.reset();
        OwnerCompany = nullptr;
    }
    static QString stationPath() { return server->databasePath(QStringLiteral("station.fdb")); }
    static TVykBackupRestore serverService()
    {
        TVykBackupRestore s;
        s.ServerName = server->server();
        s.UserName = QStringLiteral("SYSDBA");
        s.Password = server->adminPassword();
        return s;
    }
    static void station(const char *sql) { module->ConnectionVykDB->ExecuteDirect(QString::fromUtf8(sql)); }
    // Gives the first field of the first row as text. No row and a NULL both come back as an empty
    // string, so the callers use count(*) or list() where they must tell "nothing there" from a
    // value.
    static QString sscalar(const QString &sql)
    {
        TDbTransaction t(module->ConnectionVykDB);
        TDbQuery q;
        q.SetConnection(module->ConnectionVykDB);
        q.SetTransaction(&t);
        q.SetSQL(sql);
        q.Open();
        const QString v = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return v;
    }
    // The branch's export file, made from the source database as it is now.
    QString branchFile()
    {
        // The rows a test wants in the file have to be inserted before this call; anything added
        // to source later is not in the backup.
        TVykBackupRestore b;
        b.IsLocal = true;
        b.UserName = QStringLiteral("SYSDBA");
        b.DatabaseName = source->path();
        const QString file = folders.path(QStringLiteral("2024-03-07 10_00_00.bak"));
        EXPECT_TRUE(b.Backup(file)) << b.LastError.toStdString();
        return file;
    }
    // The rows differ in their modification time and share one entry time, 2024-03-05 08:00.
    // Whether a period lets a row in is therefore decided by DATA_MODYFIKACJI. Id 10 gives number
    // W/10 and car KR 10.
    static void weighing(int id, const QString &changed)
    {
        source->exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, "
                                    "NETTO, ID_KLIENT, ID_KLIENT_WAZENIE, USUNIETY, DATA_MODYFIKACJI) values "
                                    "(%1, 'W/%1', 3, 'KR %1', '2024-03-05 08:00', 1000, 1, 1, 0, '%2')")
                         .arg(id)
                         .arg(changed));
    }
    // The file dialog is replaced by a function that returns the given path, captured by value,
    // and the only foreign branch is chosen. The groups and the period are left for the test to
    // set.
    TFormImportOuter *open(const QString &file)
    {
        window = new TFormImportOuter(nullptr, options.get());
        window->ChooseFile = [file] { return file; };
        window->cmbLicenceSource->setCurrentIndex(0);
        return window;
    }
    // The window puts its newest line on top, so the list is read from the bottom up to give the
    // lines in the order they happened.
    QStringList lines() const
    {
        QStringList l;
        for (int i = window->lvResult->topLevelItemCount() - 1; i >= 0; --i)
            l << window->lvResult->topLevelItem(i)->text(1);
        return l;
    }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    static inline FirebirdServer *server = nullptr;
    static inline vyktest::TempDatabase *source = nullptr;
    static inline TModuleDataBase *module = nullptr;
    static inline QString templateFile;
    vyktest::TempStation folders;
    TConfig store;
    TLicenceItem company;
    std::unique_ptr<TWeightOpt> options;
    // A QPointer turns null when the window is deleted, so a test may delete it itself and
    // TearDown will not delete it twice.
    QPointer<TFormImportOuter> window;
};

TEST_F(ImportWindow, TheStopDaysLastMomentIsInThePeriod)
{
    QDateTime from, to;
    // The period is half open: the start day's midnight belongs to it, the midnight after the stop
    // day does not. For 5 March alone it runs from 5 March 00:00 up to, but without, 6 March
    // 00:00.
    TFormImportOuter::DatePeriod(QDate(2024, 3, 5), QDate(2024, 3, 5), from, to);
    EXPECT_EQ(from, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(to, QDateTime(QDate(2024, 3, 6), QTime(0, 0)));

    // Three rows around the limits: half a second before the end is inside, the exact midnight of
    // 6 March is outside, and the last millisecond of 4 March is outside.
    weighing(10, QStringLiteral("2024-03-05 23:59:59.500"));
    weighing(11, QStringLiteral("2024-03-06 00:00:00.000"));
    weighing(12, QStringLiteral("2024-03-04 23:59:59.999"));
    TFormImportOuter *w = open(branchFile());
    w->rbFromDates->setChecked(true);
    w->dtpDateStart->setDate(QDate(2024, 3, 5));
    w->dtpDateStop->setDate(QDate(2024, 3, 5));
    w->chbWeighing->setChecked(true);
    // The answer must be in place before the import starts, as the confirmation comes up inside
    // actImportExecute. The object also records the texts, which shows that this was the one box
    // of the run.
    TBoxAnswer yes(QMessageBox::Yes);
    w->actImportExecute();
    EXPECT_EQ(yes.Texts, QStringList{QStringLiteral("Czy chcesz zaimportować dane zgodnie z zaznaczonymi ustawieniami?")});
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("Rozpoczęcie procesu. . ."), QStringLiteral("Odczytano plik źródłowy"),
                                    QStringLiteral("Rozpoczęcie importu: WAŻENIA"), QStringLiteral("Dodano: W/10 KR 10"),
                                    QStringLiteral("Import został zakończony")}));
    // list() joins the numbers of all rows, so "W/10" alone also proves that 11 and 12 did not
    // come in.
    EXPECT_EQ(sscalar(QStringLiteral("select list(NR_WAZENIA) from WAZENIA")), QStringLiteral("W/10"));
    // The imported row carries the id of the chosen branch, 3, and not the station's own 1.
    EXPECT_EQ(sscalar(QStringLiteral("select ID_FIRMA_LICENCJA from WAZENIA")), QStringLiteral("3"));
    EXPECT_FALSE(w->Running());
    EXPECT_TRUE(w->actImport->isEnabled());
    // The safety copy is on the station; the temporary database is gone from the server.
    EXPECT_TRUE(QFileInfo(TFormImportOuter::SafetyCopyPath()).size() > 0);
    // The pattern leaves out station.fdb, which stays in the same folder.
    const QStringList left = QDir(QFileInfo(stationPath()).path()).entryList({QStringLiteral("20*.fdb")});
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();

    // "Przywróć dane po imporcie" brings the station back to the safety copy.
    AssembleStation();
    TMaintenance m;
    m.UserLevel = 1; // an administrator restores
    m.OnQuestion = [](const QString &) { return true; };
    // The restore replaces the database file, so the module's connection is closed through this
    // hook and opened again after the restore. CloseProgram does nothing here, which keeps the
    // test process running.
    m.CloseDatabaseConnection = [] { module->ConnectionVykDB->Close(); };
    m.RestoreDatabase = DatabaseRestorer();
    m.CloseProgram = [] {};
    QString error;
    m.OnError = [&](const QString &t) { error = t; };
    TRestoreDbSettings s{false, server->server(), stationPath(), QStringLiteral("SYSDBA"), server->adminPassword()};
    EXPECT_EQ(m.actRestoreDbAfterImportExecute(s), TMaintenance::RestoreDone) << error.toStdString();
    module->ConnectionVykDB->Open();
    // The safety copy was made before the import added W/10, and SetUp had emptied the table, so
    // the restored station has no weighings.
    EXPECT_EQ(sscalar(QStringLiteral("select count(*) from WAZENIA")), QStringLiteral("0"));
}

TEST_F(ImportWindow, WrongChoicesAreRefusedBeforeAnythingIsWritten)
{
    TFormImportOuter *w = open(QString());
    // The station's own enterprise is not a source.
    ASSERT_EQ(w->cmbLicenceSource->count(), 1);
    EXPECT_EQ(w->cmbLicenceSource->itemText(0), QStringLiteral("Oddział Kraków"));
    EXPECT_EQ(w->FirmIds, QVector<int>{3});
    EXPECT_EQ(w->chbTab1->text(), QStringLiteral("KONTRAHENCI"));
    EXPECT_EQ(w->chbTab2->text(), QStringLiteral("PRODUKTY"));
    EXPECT_TRUE(w->chbTab3->isHidden()); // table 2 not in use
    EXPECT_FALSE(w->chbTab4->isHidden());
    // The dates are locked until the period choice is switched on, as the check after setChecked
    // below shows.
    EXPECT_FALSE(w->dtpDateStart->isEnabled());

    // Each call mends the fault met by the one before and so reaches the next check: local
    // database, no branch, dates in the wrong order, no group. A mended fault coming back would
    // change the list of texts.
    TBoxAnswer boxes;
    options->Local = true;
    w->actImportExecute();
    options->Local = false;
    w->cmbLicenceSource->setCurrentIndex(-1);
    w->actImportExecute();
    w->cmbLicenceSource->setCurrentIndex(0);
    w->rbFromDates->setChecked(true);
    EXPECT_TRUE(w->dtpDateStart->isEnabled());
    w->dtpDateStart->setDate(QDate(2024, 3, 6));
    w->dtpDateStop->setDate(QDate(2024, 3, 5));
    w->actImportExecute();
    // Start and stop on the same day are a valid period, so this call gets past the dates and is
    // stopped by the missing group.
    w->dtpDateStop->setDate(QDate(2024, 3, 6));
    w->actImportExecute();
    // A hidden group cannot be chosen.
    w->chbTab3->setChecked(true);
    w->actImportExecute();
    EXPECT_EQ(boxes.Texts, (QStringList{strtxtImportOuterLocalDbErr, strtxtImportSelectLicence, strtxtIncorrectDates,
                                        strtxtImportSelectTabErr, strtxtImportSelectTabErr}));
    // No line in the list and no safety copy: the refusals came before the run began.
    EXPECT_EQ(w->lvResult->topLevelItemCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(TFormImportOuter::SafetyCopyPath()));
}

TEST_F(ImportWindow, TheEmptyBranchChoiceSaysWhatItWaitsFor)
{
    // The window is made directly, since open() would choose index 0 and hide the state under
    // test.
    window = new TFormImportOuter(nullptr, options.get());
    EXPECT_EQ(window->cmbLicenceSource->currentIndex(), -1);
    EXPECT_TRUE(window->cmbLicenceSource->isEnabled());
    EXPECT_EQ(window->cmbLicenceSource->placeholderText(), QStringLiteral("wybierz oddział, z którego jest kopia"));
    delete window.data();

    // A database that knows no other branch has nothing to choose from.
    station("delete from LICENCJA where ID = 3");
    // The window reads its branches while it is built, so row 3 can be put back at once and the
    // list stays empty. SetUp does not restore LICENCJA, and the other tests need that row.
    window = new TFormImportOuter(nullptr, options.get());
    station("insert into LICENCJA (ID, NAZWA_FIRMY) values (3, 'Oddział Kraków')");
    EXPECT_EQ(window->cmbLicenceSource->count(), 0);
    EXPECT_FALSE(window->cmbLicenceSource->isEnabled());
    EXPECT_EQ(window->cmbLicenceSource->placeholderText(), QStringLiteral("brak innych oddziałów w bazie"));
    TBoxAnswer boxes;
    window->actImportExecute();
    EXPECT_EQ(boxes.Texts, QStringList{strtxtImportSelectLicence});
}

TEST_F(ImportWindow, AFileThatIsNoBackupEndsTheRunWithTheServersText)
{
    const QString junk = folders.path(QStringLiteral("junk.bak"));
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    // The file exists and has a plausible size, so the run gets past the choice of file and fails
    // on the content.
    f.write(QByteArray(8192, 'j'));
    f.close();
    TFormImportOuter *w = open(junk);
    w->chbTab1->setChecked(true);
    TBoxAnswer yes(QMessageBox::Yes);
    w->actImportExecute();
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 3) << l.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(l[1].isEmpty());
    // With three lines the middle one has index 1 from either end, so this is the same line as
    // l[1] although lines() turns the order round.
    EXPECT_EQ(w->lvResult->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 5);
    EXPECT_EQ(l[2], QStringLiteral("Import został zakończony"));
}

TEST_F(ImportWindow, CancelDuringATableSkipsTheRestButListsTheirStart)
{
    // Customers 20 to 23, changed on 1 to 4 March, give the first group several rows, so a cancel
    // after the first one leaves work undone in the same table.
    for (int i = 0; i < 4; ++i)
        source->exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, USUNIETY, DATA_MODYFIKACJI) values "
                                    "(%1, 'C%1', 'Klient %1', 0, '2024-03-0%2 10:00')")
                         .arg(20 + i)
                         .arg(i + 1));
    weighing(30, QStringLiteral("2024-03-05 10:00"));
    TFormImportOuter *w = open(branchFile());
    w->chbTab1->setChecked(true);
    w->chbWeighing->setChecked(true);
    // The click runs inside the callback, in the middle of the customer table, right after the
    // first added row is reported.
    w->OnResultAdded = [w](int Kind, const QString &) {
        if (Kind == TVykImportOuterManager::KindAdded)
            w->btnImport->click(); // during the run the import button cancels
    };
    TBoxAnswer yes(QMessageBox::Yes);
    w->actImportExecute();
    const QStringList l = lines();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.last(), QStringLiteral("Import został przerwany przez użytkownika"));
    EXPECT_TRUE(l.contains(QStringLiteral("Rozpoczęcie importu: WAŻENIA")));
    // Each group is named as the window shows it, not by its table key.
    EXPECT_TRUE(l.contains(QStringLiteral("Rozpoczęcie importu: KONTRAHENCI"))) << l.join(QLatin1Char('|')).toStdString();
    // The customer added before the cancel stays and the other three do not follow. The weighings
    // are listed as started, yet their one row is not written.
    EXPECT_EQ(sscalar(QStringLiteral("select count(*) from KLIENCI where ID > 1")), QStringLiteral("1"));
    EXPECT_EQ(sscalar(QStringLiteral("select count(*) from WAZENIA")), QStringLiteral("0"));
}

} // namespace
