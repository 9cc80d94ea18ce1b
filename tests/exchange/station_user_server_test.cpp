// A station on a private Firebird server that does its everyday work as a database
// user of its own: the set-up makes the user with a random password, grants it the
// station role and stores its login in the station's settings; the station connects
// as it in that role. Weighings, an invoice and a backup work; writing the users,
// rights or sessions directly, or naming a logged-in user by hand, is refused. What
// needs the database owner (the upgrade of an older database at start, the backup)
// asks for the owner's password, and a wrong one is told and changes nothing.
#include <gtest/gtest.h>

#include "support/SchemaMetadata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <tuple>

#include "core/ModuleDataBase.h"
#include "core/support/FirebirdServer.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "dictionaries/cManagerDictionary.h"
#include "exchange/vykBackupRestore.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/vykUtils.h"
#include "invoices/invoice/modInvoice.h"
#include "shell/support/OptionsFixture.h"
#include "support/StationTemplate.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighlist/modWeighList.h"
#include "support/StoredPassword.h"
#include "core/vykPasswordHash.h"
#include "core/modUser.h"
#include "support/DbStatements.h"

using vyktest::FirebirdServer;

namespace {

constexpr int kOperator = 990;
// An operator who corrects weighings and makes invoices (rights 14/2, 21/1).
constexpr int kEditor = 996;

struct SetupResult
{
    int code = -1;
    QString out;
};

// The set-up program of this build, with the owner's password in its environment.
SetupResult runSetup(const QStringList &args, const QString &ownerPassword)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VYK_DB_PASSWORD"), ownerPassword);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/VykSetup")), args);
    SetupResult r;
    if (!p.waitForFinished(180000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

class StationUser : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureModuleDispacher();
        formConst = new TFormConst;
        formRes = new TFormRes;
        server = new FirebirdServer;
        folder = new QTemporaryDir;
        if (!server->running())
            return;
        TDbConnection admin;
        admin.Params = ownerParams(QStringLiteral("station.fdb"));
        vyktest::OpenStationCopy(admin, server->databasePath(QStringLiteral("station.fdb")));
        for (const char *sql : {
                 "update LICENCJA set NAZWA_FIRMY = 'Żwirownia Sp. z o.o.', ADRES = 'Leśna 5', "
                 "KOD_POCZTOWY = '05-800 Pruszków', NIP = '534-000-11-22' where ID = 1",
                 "insert into KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP_NR_DOWODU) values "
                 "(101, 'BUD', 'Budex S.A.', 'Polna 1', '00-001 Warszawa', '525-111-22-33')",
                 "insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) values (201, 'PS', 'Piasek', 0.05, 23)",
                 "insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, HASLO, LOGIN) values "
                 "(990, 'Olek', 'Operator', 'O', 'pbkdf2-sha256$1000$6f70$00', 'olek')",
             })
            admin.ExecuteDirect(QString::fromUtf8(sql));
        // The database keeps the password's digest, and knows this computer's automatic user.
        admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set HASLO = '%1' where ID = 990")
                                .arg(vyktest::StoredFormOf(
                                    PasswordHashWithSalt(QStringLiteral("operator-1"), QStringLiteral("6f70"), 1000))));
        admin.ExecuteDirect(QStringLiteral("insert into VYK_LOGOWANIE_AUTO (STANOWISKO, ID_UZYTKOWNIK) values ('%1', 990)")
                                .arg(GetComputerNameText()));
        admin.ExecuteDirect(QStringLiteral("insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, HASLO, LOGIN) values "
                                           "(%1, 'Ewa', 'Edytor', 'O', '%2', 'ewa')")
                                .arg(kEditor)
                                .arg(vyktest::StoredFormOf(
                                    PasswordHashWithSalt(QStringLiteral("editor-1"), QStringLiteral("6f71"), 1000))));
        // The operator makes invoices; the editor corrects weighings too.
        int right = 990200;
        for (const auto &[user, category, type] : {std::tuple{kOperator, 21, 1}, std::tuple{kEditor, 21, 1},
                                                   std::tuple{kEditor, 14, 2}})
            admin.ExecuteDirect(QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, TYP_UPRAWNIENIA, "
                                               "DOSTEP) values (%1, %2, %3, %4, 1)")
                                    .arg(++right)
                                    .arg(user)
                                    .arg(category)
                                    .arg(type));
        admin.Close();
        first = runSetup(setupArgs(QStringLiteral("station.fdb")), server->adminPassword());
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        delete folder;
        folder = nullptr;
        delete formRes;
        formRes = nullptr;
        delete formConst;
        formConst = nullptr;
    }
    void SetUp() override
    {
        savedFormat = FormatSettings();
        FormatSettings() = TFormatSettings::Polish();
        options = std::make_unique<vyktest::OptionsFixture>();
        options->Company.Id = 1;
        options->Company.CompanyName = QStringLiteral("Żwirownia Sp. z o.o.");
        current.Clear();
        current.Id = kOperator;
        current.FirstName = QStringLiteral("Olek");
        current.LastName = QStringLiteral("Operator");
        CurrentUser = &current;
        opt().CustomerTable->Name = QStringLiteral("Kontrahent");
        opt().DictionaryTables[0]->Active = true;
        opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
        if (!server->installed())
            GTEST_SKIP() << server->error().toStdString();
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        ASSERT_EQ(first.code, 0) << first.out.toStdString();
        ASSERT_TRUE(loadSettings(configFile()));
        module = std::make_unique<TModuleDataBase>();
        ModuleDataBase = module.get();
        module->Terminate = [this] { ++terminated; };
        module->AskConnectionQuestion = [](const QString &) { return false; };
        module->AskOwnerPassword = [this](const QString &caption, QString &password) {
            asked.append(caption);
            if (answer.isEmpty())
                return false;
            password = answer;
            return true;
        };
        module->TellOwnerLoginFailed = [this](const QString &text) { told.append(text); };
    }
    void TearDown() override
    {
        if (ModuleDataBase == module.get())
            ModuleDataBase = nullptr;
        module.reset();
        AppConfig = nullptr;
        CurrentUser = nullptr;
        options.reset();
        FormatSettings() = savedFormat;
    }
    TWeightOpt &opt() { return *options->Options; }

    static QStringList ownerParams(const QString &file)
    {
        return {QStringLiteral("Database=") + server->databasePath(file), QStringLiteral("Server=") + server->server(),
                QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=") + server->adminPassword(),
                QStringLiteral("Protocol=TCPIP")};
    }
    static QString configFile(const QString &name = QStringLiteral("conf.ini")) { return folder->filePath(name); }
    static QStringList setupArgs(const QString &file, const QString &config = configFile())
    {
        return {QStringLiteral("--database"), server->databasePath(file), QStringLiteral("--server"), server->server(),
                QStringLiteral("--station-user"), QStringLiteral("vyk_stacja_1"), QStringLiteral("--config"), config};
    }
    bool loadSettings(const QString &file)
    {
        cfg = std::make_unique<TConfig>();
        cfg->SetConfigType(ctIni);
        cfg->SetFileName(file);
        cfg->Path = file;
        cfg->AutoCreate = true;
        AppConfig = cfg.get();
        return cfg->Load();
    }
    QString stored(const char *key)
    {
        return TEncryptStr::DecryptText(cfg->ReadString(QStringLiteral("DataBase"), QString::fromLatin1(key), QString()));
    }
    static QString value(TDbConnection &c, const QString &sql) { return vyktest::DbValue(c, sql); }
    static bool refused(TDbConnection &c, const QString &sql) { return vyktest::DbRefused(c, sql); }
    // A weighing at the station's first scale, by the user.
    static TWeighingRequest request(const QString &plate, double mass, int user)
    {
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("STAN1");
        r.CarNumber = plate;
        r.Mass = mass;
        r.UserId = user;
        r.WeighingTypeId = 1;
        return r;
    }
    // The program's numbered steps (the definition files are not steps).
    static int stepCount()
    {
        int n = 0;
        for (const TDbScript &s : StationSchemaScripts())
            n += s.IsDefinitions() ? 0 : 1;
        return n;
    }
    // An older database: made by the steps as they were released, as a station that
    // ran them has it (the current definitions may need the newer steps).
    static void makeOlderDatabase(const QString &file)
    {
        const QList<TDbScript> all = vyktest::ReleasedSchemaScripts();
        TDbConnection c;
        // Built without waiting for the disk: nothing else uses it until it is done.
        c.Params = ownerParams(file) << QStringLiteral("ForcedWrites=Off");
        c.CreateDatabase();
        UpgradeStationDatabase(c, all);
        c.ExecuteDirect(QStringLiteral("grant VYK_STACJA to user VYK_STACJA_1"));
        c.Close();
    }
    // The station's settings, pointed at another database of the server.
    void settingsFor(const QString &file)
    {
        cfg->WriteString(QStringLiteral("DataBase"), QStringLiteral("PathToDBFile"), server->databasePath(file));
    }
    static QStringList appliedScripts(const QString &file)
    {
        TDbConnection c;
        c.Params = ownerParams(file);
        c.Open();
        return AppliedSchemaScripts(c);
    }

    static inline TFormConst *formConst = nullptr;
    static inline TFormRes *formRes = nullptr;
    std::unique_ptr<vyktest::OptionsFixture> options;
    TUser current;
    TFormatSettings savedFormat;
    static inline FirebirdServer *server = nullptr;
    static inline QTemporaryDir *folder = nullptr;
    static inline SetupResult first;
    std::unique_ptr<TConfig> cfg;
    std::unique_ptr<TModuleDataBase> module;
    int terminated = 0;
    QString answer; // what the owner's password prompt answers (empty: cancelled)
    QStringList asked;
    QStringList told;
};

} // namespace

TEST_F(StationUser, TheSetUpMakesTheUserAndTheStationConnectsAsIt)
{
    // The login is in the settings, scrambled, in a file for its owner alone.
    EXPECT_EQ(QFileInfo(configFile()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                         QFile::WriteOther),
              QFile::Permissions());
    const QString password = stored("Pass");
    EXPECT_EQ(stored("User"), QStringLiteral("VYK_STACJA_1"));
    EXPECT_GE(password.size(), 20);
    EXPECT_EQ(cfg->ReadString(QStringLiteral("DataBase"), QStringLiteral("Role"), QString()),
              QStringLiteral("VYK_STACJA"));
    EXPECT_EQ(stored("OwnerUser"), QStringLiteral("SYSDBA"));
    EXPECT_TRUE(stored("OwnerPass").isEmpty());
    EXPECT_FALSE(cfg->ReadBool(QStringLiteral("DataBase"), QStringLiteral("Local"), true));
    QFile raw(configFile());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    EXPECT_FALSE(text.contains(password.toUtf8()));
    EXPECT_FALSE(text.contains(server->adminPassword().toUtf8()));
    EXPECT_FALSE(first.out.contains(password)) << first.out.toStdString();

    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    EXPECT_TRUE(module->HasOwnLogin());
    EXPECT_EQ(value(*module->ConnectionVykDB, QStringLiteral("select trim(current_user) from rdb$database")),
              QStringLiteral("VYK_STACJA_1"));
    EXPECT_EQ(value(*module->ConnectionVykDB, QStringLiteral("select trim(current_role) from rdb$database")),
              QStringLiteral("VYK_STACJA"));
    EXPECT_TRUE(asked.isEmpty());
    module.reset();

    // Run again it keeps the user and its password; asked to, it gives a new one.
    SetupResult again = runSetup(setupArgs(QStringLiteral("station.fdb")), server->adminPassword());
    ASSERT_EQ(again.code, 0) << again.out.toStdString();
    ASSERT_TRUE(loadSettings(configFile()));
    EXPECT_EQ(stored("Pass"), password);
    again = runSetup(setupArgs(QStringLiteral("station.fdb")) << QStringLiteral("--recreate-station-user"),
                     server->adminPassword());
    ASSERT_EQ(again.code, 0) << again.out.toStdString();
    ASSERT_TRUE(loadSettings(configFile()));
    const QString renewed = stored("Pass");
    EXPECT_NE(renewed, password);
    TModuleDataBase station;
    ASSERT_TRUE(station.Connect()) << station.LastError.toStdString();
    TDbConnection old;
    old.Params = {QStringLiteral("Database=") + server->databasePath(QStringLiteral("station.fdb")),
                  QStringLiteral("Server=") + server->server(), QStringLiteral("User_Name=VYK_STACJA_1"),
                  QStringLiteral("Password=") + password, QStringLiteral("Protocol=TCPIP")};
    EXPECT_THROW(old.Open(), EDatabaseError);

    // Wrong uses are refused and change nothing.
    struct Case
    {
        QStringList args;
        int code;
    } wrong[] = {
        {{QStringLiteral("--local"), QStringLiteral("--station-user"), QStringLiteral("S")}, 2},
        {setupArgs(QStringLiteral("station.fdb")).replaceInStrings(QStringLiteral("vyk_stacja_1"),
                                                                     QStringLiteral("x'; drop")),
         2},
        {setupArgs(QStringLiteral("station.fdb")).replaceInStrings(QStringLiteral("vyk_stacja_1"),
                                                                     QStringLiteral("sysdba")),
         2},
    };
    for (const Case &c : wrong) {
        const SetupResult r = runSetup(c.args, server->adminPassword());
        EXPECT_EQ(r.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString() << ": " << r.out.toStdString();
    }
    const SetupResult badOwner = runSetup(setupArgs(QStringLiteral("station.fdb"), configFile(QStringLiteral("x.ini")))
                                              << QStringLiteral("--recreate-station-user"),
                                          QStringLiteral("wrong"));
    EXPECT_EQ(badOwner.code, 1) << badOwner.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(configFile(QStringLiteral("x.ini"))));
    ASSERT_TRUE(loadSettings(configFile()));
    EXPECT_EQ(stored("Pass"), renewed);
}

TEST_F(StationUser, DirectWritesOfUsersRightsAndSessionsAndForgedLoginsAreRefused)
{
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    TDbConnection &c = *module->ConnectionVykDB;
    const QString statements[] = {
        QStringLiteral("insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, LOGIN) values (991, 'X', 'Y', 'A', 'x')"),
        QStringLiteral("update UZYTKOWNICY set STATUS = 'A' where ID = %1").arg(kOperator),
        QStringLiteral("update UZYTKOWNICY set HASLO = NULL where ID = 2"),
        QStringLiteral("delete from UZYTKOWNICY where ID = %1").arg(kOperator),
        QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, TYP_UPRAWNIENIA, DOSTEP) "
                       "values (990001, %1, 21, 2, 1)")
            .arg(kOperator),
        QStringLiteral("delete from UPRAWNIENIA"),
        QStringLiteral("insert into VYK_SESJE (ATTACHMENT_ID, ID_UZYTKOWNIK) values (current_connection, 2)"),
        QStringLiteral("update VYK_SESJE set ID_UZYTKOWNIK = 2"),
        QStringLiteral("execute procedure PR_VYK_SESJA_USTAW(2)"),
        QStringLiteral("execute procedure PR_VYK_ROLA_STACJI"),
        QStringLiteral("drop table WAZENIA"),
        // No stored password or secret is read, nor a secret written as a setting.
        QStringLiteral("select HASLO from UZYTKOWNICY"),
        QStringLiteral("select * from VYK_SEKRETY"),
        QStringLiteral("update or insert into KONFIGURACJA (KLUCZ, WARTOSC, WARTOSC_BOOL) "
                       "values ('LEGALIZACJE_HASLO', 'known', 1) matching (KLUCZ)"),
    };
    for (const QString &sql : statements)
        EXPECT_TRUE(refused(c, sql)) << sql.toStdString();
    // The context set by hand names nobody; the administrator is never logged in
    // without a password.
    value(c, QStringLiteral("select rdb$set_context('USER_SESSION', 'VYK_USER_ID', '2') from rdb$database"));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("0"));
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_AUTO(2)"));
    EXPECT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QStringLiteral("0"));
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_UPRAWNIENIA_DODAJ(0, 1, 1, 1, %1, %1)").arg(kOperator)));

    TDbConnection owner;
    owner.Params = ownerParams(QStringLiteral("station.fdb"));
    owner.Open();
    EXPECT_EQ(value(owner, QStringLiteral("select STATUS from UZYTKOWNICY where ID = %1").arg(kOperator)),
              QStringLiteral("O"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from UZYTKOWNICY where ID = 991")), QStringLiteral("0"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from UPRAWNIENIA where ID = 990001")), QStringLiteral("0"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from VYK_SESJE where ID_UZYTKOWNIK = 2")),
              QStringLiteral("0"));
}

// The station's own login roads as its database user: a login by name and password,
// the automatic login of the user chosen for this computer, and the own password
// changed with the old one.
TEST_F(StationUser, TheLoginRoadsWorkAsTheStationUser)
{
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    TModuleUser users;
    ModuleUser = &users;
    TUser u;
    ASSERT_TRUE(u.Login(QStringLiteral("olek"), QStringLiteral("operator-1")));
    EXPECT_EQ(u.Id, kOperator);
    EXPECT_EQ(users.SessionUserId(), kOperator);
    ASSERT_TRUE(users.Logout());
    EXPECT_EQ(users.SessionUserId(), 0);
    TUser automatic;
    ASSERT_TRUE(automatic.LoginAutomatically(kOperator));
    EXPECT_EQ(users.SessionUserId(), kOperator);
    // The automatic login alone does not change the password; the old one does.
    EXPECT_FALSE(users.ChangePassword(kOperator, QStringLiteral("operator-2")));
    ASSERT_TRUE(users.ChangePassword(kOperator, QStringLiteral("operator-2"), QStringLiteral("operator-1")));
    ASSERT_TRUE(users.Logout());
    TUser again;
    EXPECT_FALSE(again.Login(QStringLiteral("olek"), QStringLiteral("operator-1")));
    ASSERT_TRUE(again.Login(QStringLiteral("olek"), QStringLiteral("operator-2")));
    ASSERT_TRUE(users.ChangePassword(kOperator, QStringLiteral("operator-1"), QStringLiteral("operator-2")));
    users.Logout();
    ModuleUser = nullptr;
}

TEST_F(StationUser, WeighingsAnInvoiceAndABackupWork)
{
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    TDbConnection &c = *module->ConnectionVykDB;
    // An operator at the station, logged in as the station does.
    c.ExecuteDirect(QStringLiteral("execute procedure PR_LOGIN_AUTO(%1, '%2')").arg(kOperator).arg(GetComputerNameText()));
    ASSERT_EQ(value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")), QString::number(kOperator));
    TManagerDictionary::GetInstance()->Options = &opt();
    TManagerDictionary::GetInstance()->LoadItems();

    // A first and a second weighing.
    TModuleDoubleWeight weighing(nullptr, &opt());
    TWeighingItem record(&opt());
    record.Reset(true);
    record.Parts[0]->InitTitlesFromOptions(opt());
    record.Parts[0]->CustomerId = 101;
    record.Parts[0]->Tab(1).TabId = 201;
    TWeighingRequest r = request(QStringLiteral("WX 1234A"), 14000, kOperator);
    const TWeighingStoreResult entry = weighing.DoFirstWeighing(record, r);
    ASSERT_TRUE(entry.Stored) << entry.Reason.toStdString() << " " << entry.DatabaseError.toStdString();
    TWeighingItem loaded(&opt());
    ASSERT_EQ(weighing.LoadWeighing(entry.Id, 1, loaded), 1);
    r.Mass = 40000;
    const TWeighingStoreResult exit = weighing.DoSecondWeighing(loaded, r);
    ASSERT_TRUE(exit.Stored) << exit.Reason.toStdString() << " " << exit.DatabaseError.toStdString();
    EXPECT_EQ(exit.Net, 26000);

    // An invoice of it.
    TModuleInvoice invoices(nullptr, &opt());
    TInvoice inv;
    inv.AddWeighingId(entry.Id);
    ASSERT_GT(invoices.FillFromWeighings(inv, true, 0, 0), 0) << invoices.LastError.toStdString();
    inv.Number = QStringLiteral("FV/1/ROLA");
    EXPECT_GT(invoices.SaveInvoice(inv), 0) << invoices.LastError.toStdString();
    EXPECT_EQ(value(c, QStringLiteral("select FV_NUMER from WAZENIA where ID = %1").arg(entry.Id)),
              QStringLiteral("FV/1/ROLA"));

    // A backup, made as the owner: its password is asked for, once per use.
    TVykBackupRestore backup;
    backup.ServerName = server->server();
    backup.DatabaseName = server->databasePath(QStringLiteral("station.fdb"));
    backup.UserName = module->User;
    backup.Password = module->Pass;
    answer = server->adminPassword();
    QString why;
    ASSERT_TRUE(UseOwnerLogin(backup.UserName, backup.Password, &why)) << why.toStdString();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(backup.UserName, QStringLiteral("SYSDBA"));
    const QString file = folder->filePath(QStringLiteral("station.fbk"));
    ASSERT_TRUE(backup.Backup(file)) << backup.LastError.toStdString();
    EXPECT_GT(QFileInfo(file).size(), 0);

    // The SQL console's attachment is the owner's, asked for once and kept.
    TDbConnection *console = module->OwnerConnection(&why);
    ASSERT_NE(console, nullptr) << why.toStdString();
    EXPECT_EQ(value(*console, QStringLiteral("select trim(current_user) from rdb$database")), QStringLiteral("SYSDBA"));
    EXPECT_EQ(module->OwnerConnection(&why), console);
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(StationUser, AnOlderDatabaseIsUpgradedAtStartWithTheOwnersLogin)
{
    makeOlderDatabase(QStringLiteral("older.fdb"));
    settingsFor(QStringLiteral("older.fdb"));
    const int before = appliedScripts(QStringLiteral("older.fdb")).size();
    ASSERT_LT(before, stepCount());
    answer = server->adminPassword();
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(appliedScripts(QStringLiteral("older.fdb")).size(), stepCount());
    // The station goes on as its own user, with the new objects granted to its role.
    TDbConnection &c = *module->ConnectionVykDB;
    EXPECT_EQ(value(c, QStringLiteral("select trim(current_user) || ' ' || trim(current_role) from rdb$database")),
              QStringLiteral("VYK_STACJA_1 VYK_STACJA"));
    EXPECT_EQ(value(c, QStringLiteral("select count(*) from VYK_SCHEMA_HISTORY")),
              QString::number(stepCount()));
    // The upgraded role writes no table and uses no generator; it calls the procedures.
    EXPECT_TRUE(refused(c, QStringLiteral("insert into WAZENIA (ID, RODZ_WAZENIA) values (990101, 1)")));
    EXPECT_FALSE(refused(c, QStringLiteral("execute procedure LOGS_INSERT(0, 0, 0, 1, 'po aktualizacji', '', 0, '', "
                                           "'')")));
    TDbConnection owner;
    owner.Params = ownerParams(QStringLiteral("older.fdb"));
    owner.Open();
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'VYK_STACJA' and "
                                          "((RDB$OBJECT_TYPE = 0 and RDB$PRIVILEGE in ('I', 'U', 'D', 'R')) or "
                                          "RDB$OBJECT_TYPE = 14)")),
              QStringLiteral("0"));
    EXPECT_EQ(value(owner, QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = "
                                          "'TR_WAZENIA_ZMIANA_PRAWO' and RDB$USER_TYPE = 2 and RDB$PRIVILEGE = 'X' and "
                                          "RDB$RELATION_NAME = 'PR_VYK_WAZENIE_LOG'")),
              QStringLiteral("1"));
    owner.Close();
    // Up to date, the next start asks nothing.
    module.reset();
    TModuleDataBase again;
    again.AskOwnerPassword = [this](const QString &caption, QString &) {
        asked.append(caption);
        return false;
    };
    ASSERT_TRUE(again.Connect()) << again.LastError.toStdString();
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(StationUser, AWrongOrNoOwnerPasswordIsToldAndChangesNothing)
{
    makeOlderDatabase(QStringLiteral("refused.fdb"));
    settingsFor(QStringLiteral("refused.fdb"));
    const QStringList before = appliedScripts(QStringLiteral("refused.fdb"));
    struct Case
    {
        const char *answer;
        const char *told; // in the message, empty: nothing shown
    } cases[] = {
        {"not-the-password", "refused"},
        {"", ""},
    };
    for (const Case &k : cases) {
        answer = QString::fromUtf8(k.answer);
        asked.clear();
        told.clear();
        // The start goes on (the version check that follows ends it); nothing changed.
        EXPECT_TRUE(module->Connect()) << module->LastError.toStdString();
        EXPECT_EQ(asked.size(), 1) << k.answer;
        ASSERT_EQ(told.size(), 1) << k.answer;
        EXPECT_TRUE(told[0].contains(QString::fromUtf8(k.told)) || told[0].contains(QStringLiteral("odrzucił")))
            << told[0].toStdString();
        EXPECT_FALSE(told[0].contains(QStringLiteral("not-the-password")));
        EXPECT_EQ(appliedScripts(QStringLiteral("refused.fdb")), before) << k.answer;
        // Nor do a backup or the console get the owner's login.
        QString user = module->User, pass = module->Pass, why;
        EXPECT_FALSE(UseOwnerLogin(user, pass, &why)) << k.answer;
        EXPECT_EQ(user, module->User);
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(module->OwnerConnection(&why), nullptr) << k.answer;
    }
}

// The station's own roads as its database user, through its modules: single weighings,
// the list's edit with and without the right (the database refusing what the window
// would not offer), and merging two single weighings; each change of a stored weighing
// is written to the event log by the database itself.
TEST_F(StationUser, TheStationsRoadsWorkAsTheStationUserAndAreLoggedByTheDatabase)
{
    ASSERT_TRUE(module->Connect()) << module->LastError.toStdString();
    TDbConnection &c = *module->ConnectionVykDB;
    TModuleUser users;
    ModuleUser = &users;
    TUser editor;
    ASSERT_TRUE(editor.Login(QStringLiteral("ewa"), QStringLiteral("editor-1")));
    editor.Level = 2;
    CurrentUser = &editor;
    TManagerDictionary::GetInstance()->Options = &opt();
    TManagerDictionary::GetInstance()->LoadItems();

    TModuleDoubleWeight weighing(nullptr, &opt());
    const auto single = [&](const QString &plate, double gross) {
        TWeighingItem record(&opt());
        record.Reset(true);
        record.Parts[0]->InitTitlesFromOptions(opt());
        record.Parts[0]->CustomerId = 101;
        TWeighingRequest r = request(plate, gross, kEditor);
        r.Tare = TDecimal(8000);
        return weighing.DoSingleWeighing(record, r);
    };
    const TWeighingStoreResult a = single(QStringLiteral("WX 1111A"), 20000);
    ASSERT_TRUE(a.Stored) << a.Reason.toStdString() << " " << a.DatabaseError.toStdString();
    EXPECT_EQ(a.Net, 12000);
    const TWeighingStoreResult b = single(QStringLiteral("WX 1111A"), 26000);
    ASSERT_TRUE(b.Stored) << b.Reason.toStdString() << " " << b.DatabaseError.toStdString();
    const QString logs = QStringLiteral("select count(*) from LOGS where TYP = 4 and ID_WAZENIA = %1");
    EXPECT_EQ(value(c, logs.arg(a.Id)), QStringLiteral("0"));

    // The list's edit with the edit right: a new plate, written and logged.
    TModuleWeighList list(nullptr, &opt());
    list.HasRight = [](int category, int type) { return category == 14 && type == 2; };
    TWeighingItem stored(&opt());
    ASSERT_EQ(list.WeighingModule()->LoadWeighing(a.Id, 0, stored), 1);
    stored.CarNumber = QStringLiteral("WX 2222B");
    ASSERT_EQ(list.UpdateSingleWeighing(stored, 0, TDecimal(20000), TDecimal(8000), kEditor, 1), a.Id)
        << list.LastError.toStdString();
    EXPECT_EQ(value(c, QStringLiteral("select REJESTRACJA_SAMOCHODU from WAZENIA where ID = %1").arg(a.Id)),
              QStringLiteral("WX 2222B"));
    EXPECT_EQ(value(c, QStringLiteral("select LOG_1 || '|' || ID_UZYTKOWNIK from LOGS where TYP = 4 and "
                                      "ID_WAZENIA = %1")
                           .arg(a.Id)),
              QStringLiteral("Edycja ważenia: %1|%2").arg(a.Number).arg(kEditor));

    // Merged with the other single weighing: one entry/exit weighing, both logged.
    int scale = 0;
    EXPECT_EQ(list.MergeWeighings(nullptr, a.Id, b.Id, QStringLiteral("WX 2222B"), scale), a.Id)
        << list.LastError.toStdString();
    EXPECT_EQ(value(c, QStringLiteral("select RODZ_WAZENIA || '/' || NETTO from WAZENIA where ID = %1").arg(a.Id)),
              QStringLiteral("2/6000.00"));
    EXPECT_EQ(value(c, QStringLiteral("select USUNIETY from WAZENIA where ID = %1").arg(b.Id)), QStringLiteral("1"));
    EXPECT_EQ(value(c, logs.arg(b.Id)), QStringLiteral("1"));
    ASSERT_TRUE(users.Logout());

    // Without the right: the list refuses, and so does the database to a client that
    // asks all the same.
    TUser automatic;
    ASSERT_TRUE(automatic.LoginAutomatically(kOperator));
    automatic.Level = 2;
    CurrentUser = &automatic;
    list.HasRight = [](int, int) { return false; };
    TWeighingItem again(&opt());
    ASSERT_EQ(list.WeighingModule()->LoadWeighing(b.Id, 0, again), 1);
    again.CarNumber = QStringLiteral("WX 3333C");
    EXPECT_EQ(list.UpdateSingleWeighing(again, 0, TDecimal(26000), TDecimal(8000), kOperator, 1), 0);
    EXPECT_TRUE(refused(c, QStringLiteral("execute procedure PR_UPDATE_POJEDYNCZE_WAZENIE(%1, 0, 26000, 7000, 0, 0, "
                                          "NULL, NULL, NULL)")
                               .arg(b.Id)));
    EXPECT_EQ(value(c, QStringLiteral("select TARA_SAMOCHODU from WAZENIA where ID = %1").arg(b.Id)),
              QStringLiteral("8000.00"));
    users.Logout();
    ModuleUser = nullptr;
}
