// The export for another branch on a private Firebird server: the station database
// backed up into a dated file of the chosen folder (made when missing), refused for a
// local database, an empty or uncreatable folder, a second export in the same
// second, a failing backup told to the operator; the folder remembered only when it
// changed. And the main window's restore of the safety copy through the service.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/FirebirdServer.h"
#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "exchange/frmExportOuter.h"
#include "exchange/vykBackupRestore.h"
#include "shell/Maintenance.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"

using vyktest::FirebirdServer;
using vyktest::TBoxAnswer;

namespace {

class BranchExport : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        formConst = new TFormConst;
        formRes = new TFormRes;
        server = new FirebirdServer;
        if (!server->running())
            return;
        TDbConnection c;
        c.Params = params(QStringLiteral("station.fdb"));
        c.CreateDatabase();
        c.ExecuteDirect(QStringLiteral("create table T (ID integer)"));
        c.ExecuteDirect(QStringLiteral("insert into T values (7)"));
        c.Close();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        delete formRes;
        delete formConst;
    }
    void SetUp() override
    {
        if (!server->installed())
            GTEST_SKIP() << server->error().toStdString();
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        store.SetFileName(station.path(QStringLiteral("conf.ini")));
        store.SetAutoSave(false);
        OwnerCompany = &company;
        options = std::make_unique<TWeightOpt>(&store);
        options->Local = false;
        options->ServerIP = server->server();
        options->PathToDBFile = server->databasePath(QStringLiteral("station.fdb"));
        options->User = QStringLiteral("SYSDBA");
        options->Pass = server->adminPassword();
    }
    void TearDown() override
    {
        options.reset();
        OwnerCompany = nullptr;
    }
    static QStringList params(const QString &name)
    {
        return {QStringLiteral("Database=") + server->databasePath(name), QStringLiteral("Server=") + server->server(),
                QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=") + server->adminPassword(),
                QStringLiteral("Protocol=TCPIP")};
    }
    // A window of its own for each try (it frees itself when it closes).
    TFormExportOuter *window()
    {
        auto *w = new TFormExportOuter(nullptr, options.get());
        w->Now = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        return w;
    }

    static inline FirebirdServer *server = nullptr;
    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    vyktest::TempStation station;
    TConfig store;
    TLicenceItem company;
    std::unique_ptr<TWeightOpt> options;
};

TEST_F(BranchExport, WritesTheDatedFileIntoANewFolder)
{
    const QString folder = station.path(QStringLiteral("out/branch/2024"));
    TBoxAnswer boxes;
    QPointer<TFormExportOuter> w = window();
    w->dirEdtExport->setText(folder);
    w->BtnOk->click();
    const QString file = folder + QStringLiteral("/2024-03-05 14_07_09.bak");
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_EQ(boxes.Texts, QStringList{FormatText(strtxtExportOuterInf, {QStringLiteral("2024-03-05 14_07_09.bak")})});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w); // closed with OK and freed
    // The new folder is remembered, as typed, and saved.
    EXPECT_EQ(options->ExportOuterFolder, folder + QLatin1Char('/'));
    TConfig saved;
    saved.SetFileName(station.path(QStringLiteral("conf.ini")));
    saved.Load();
    EXPECT_EQ(saved.ReadString(QStringLiteral("Export"), QStringLiteral("ExportOuterFolder"), QString()), folder);

    // The same second again: the file is there, nothing happens.
    QPointer<TFormExportOuter> again = window();
    again->dirEdtExport->setText(folder);
    again->BtnOk->click();
    EXPECT_EQ(boxes.Texts.size(), 1);
    EXPECT_NE(again->result(), QDialog::Accepted);
    delete again.data();
}

TEST_F(BranchExport, RefusalsAndFailuresAreTold)
{
    TBoxAnswer boxes;
    options->ExportOuterFolder = station.path(QStringLiteral("kept")) + QLatin1Char('/');
    {
        QPointer<TFormExportOuter> w = window();
        EXPECT_EQ(w->dirEdtExport->text(), options->ExportOuterFolder);
        options->Local = true; // refused before the folder is looked at
        w->dirEdtExport->clear();
        w->actOkExecute();
        options->Local = false;
        w->actOkExecute(); // empty folder
        QFile blocker(station.path(QStringLiteral("a-file")));
        blocker.open(QIODevice::WriteOnly);
        blocker.close();
        w->dirEdtExport->setText(station.path(QStringLiteral("a-file/sub")));
        w->actOkExecute();
        w->BackupRestore->DatabaseName = server->databasePath(QStringLiteral("missing.fdb"));
        w->dirEdtExport->setText(station.path(QStringLiteral("fails")));
        w->actOkExecute();
        EXPECT_FALSE(QFileInfo::exists(station.path(QStringLiteral("fails/2024-03-05 14_07_09.bak"))));
        ASSERT_EQ(boxes.Texts.size(), 4);
        EXPECT_EQ(boxes.Texts[0], strtxtExportOuterLocalDbErr);
        EXPECT_EQ(boxes.Texts[1], strtxtExportSelectFolder);
        EXPECT_EQ(boxes.Texts[2], strtxtExportOuterFolderNotExists);
        EXPECT_TRUE(boxes.Texts[3].startsWith(QStringLiteral("Podczas eksportu wystąpił błąd: "))) << boxes.Texts[3].toStdString();
        EXPECT_NE(w->result(), QDialog::Accepted);
        // Closing after a change back to the held folder writes nothing.
        w->dirEdtExport->setText(options->ExportOuterFolder);
        w->close();
    }
    EXPECT_FALSE(QFileInfo::exists(station.path(QStringLiteral("conf.ini"))));
}

TEST_F(BranchExport, RestoreAfterImportGoesThroughTheService)
{
    AssembleStation();
    ASSERT_TRUE(DatabaseRestorer());
    // The safety copy, made the way the branch import makes it.
    TVykBackupRestore b;
    b.ServerName = server->server();
    b.UserName = QStringLiteral("SYSDBA");
    b.Password = server->adminPassword();
    b.DatabaseName = options->PathToDBFile;
    ASSERT_TRUE(ForceFolder(QFileInfo(TMaintenance::RestoreArchivePath()).path()));
    ASSERT_TRUE(b.Backup(TMaintenance::RestoreArchivePath())) << b.LastError.toStdString();
    TDbConnection c;
    c.Params = params(QStringLiteral("station.fdb"));
    c.Open();
    c.ExecuteDirect(QStringLiteral("delete from T"));
    c.Close();

    TMaintenance m;
    m.UserLevel = 1; // an administrator restores
    m.OnQuestion = [](const QString &) { return true; };
    QStringList told;
    m.OnInfo = [&](const QString &t) { told << t; };
    m.OnError = [&](const QString &t) { told << t; };
    int closed = 0;
    m.CloseProgram = [&] { ++closed; };
    m.RestoreDatabase = DatabaseRestorer();
    TRestoreDbSettings s{false, server->server(), options->PathToDBFile, QStringLiteral("SYSDBA"), server->adminPassword()};
    EXPECT_EQ(m.actRestoreDbAfterImportExecute(s), TMaintenance::RestoreDone) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(QFileInfo::exists(TMaintenance::RestoreArchivePath()));
    c.Open();
    TDbTransaction t(&c);
    TDbQuery q;
    q.SetConnection(&c);
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select count(*) from T"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    q.Close();
    t.Commit();
    c.Close();
}

} // namespace
