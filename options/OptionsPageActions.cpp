#include "options/OptionsPageActions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <mutex>
#include <thread>

#include "core/ModuleDataBase.h"
#include "core/vykDbNative.h"
#include "core/ModuleDispacher.h"
#include "core/vykConfig.h"
#include "core/siLang.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykStartProgram.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/ServicePasswords.h"
#include "options/frmInputPass.h"
#include "options/frmOptions.h"
#include "shell/SqlConsoleLink.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"

// One connection test: the worker fills it, the window's timer reads it. The
// worker keeps its own reference, so a test the window stopped waiting for ends
// on its own.
struct TOptionsPageActions::TTest
{
    std::mutex Lock;
    bool Done = false;
    bool Connected = false;
    QString Error;
    QElapsedTimer Started;
};

namespace {

std::atomic<int> g_workers{0};

const char *kTexts =
    "TestConnectNoAnswer\tSerwer bazy danych nie odpowiedział w ciągu %d s\tThe database server did not answer within %d s\n"
    "CompanionMissing\tNie znaleziono programu: %s\tProgram not found: %s\n"
    "CompanionNotStarted\tNie można uruchomić programu: %s\tThe program could not be started: %s\n"
    "ConfInUse\tWybrany plik jest plikiem konfiguracyjnym, którego program teraz używa.\tThe chosen file is the settings file the program uses now.\n"
    "ConfInvalid\tWybrany plik nie jest plikiem konfiguracyjnym programu: %s\tThe chosen file is not a settings file of the program: %s\n"
    "ConfNotReplaced\tPlik konfiguracyjny nie został zastąpiony: %s\tThe settings file was not replaced: %s\n"
    "TemplateNotCopied\tNie można skopiować pliku: %s\tThe file could not be copied: %s\n"
    "FolderRefused\tAkcja anulowana - niewłaściwy folder\tAction cancelled - wrong folder\n"
    "DelTicket\tCzy na pewno chcesz usunąć dodatkowy kwit ważenia ?\tDo you really want to remove the additional weighing ticket?\n"
    "DelPrintTemplate\tCzy chcesz usunąć szablon wydruku?\tDo you want to remove the printout template?\n"
;

QPushButton *PageButton(QWidget *Parent, const QString &Name, const QString &Caption, const QString &Hint)
{
    auto *b = new QPushButton(Caption, Parent);
    b->setObjectName(Name);
    b->setToolTip(Hint);
    return b;
}

QString AppTitle() { return QApplication::applicationName(); }

} // namespace

TOptionsPageActions::TOptionsPageActions(TFormOptions &Form, TConfig *Config, TWeightOpt *Options)
    : QObject(&Form), m_form(Form), m_config(Config), m_options(Options)
{
    setObjectName(QStringLiteral("OptionsPageActions"));
    m_lang = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    m_lang->Table.LoadTsv(QString::fromUtf8(kTexts), QStringLiteral("OptionsPageActions"));
    CompanionFolder = ProgramFolder();
    StartProgram = [](const QString &program, const QStringList &arguments) {
        return StartDetachedProgram(program, arguments);
    };
    CloseProgram = [] {
        if (FormMainVyk)
            FormMainVyk->CloseProgram();
    };
    Ask = [](const QString &text) { return AskYesNo(text); };
    Tell = [](bool warning, const QString &text) {
        warning ? ShowWarning(text, AppTitle()) : ShowInfo(text, AppTitle());
    };
    ChooseFile = [this](const QString &title, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(&m_form, title, folder, filter);
    };
    Now = [] { return QDateTime::currentDateTime(); };

    m_poll = new QTimer(this);
    m_poll->setInterval(50);
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (!m_test)
            return;
        bool done = false, connected = false;
        QString error;
        {
            std::lock_guard<std::mutex> g(m_test->Lock);
            done = m_test->Done;
            connected = m_test->Connected;
            error = m_test->Error;
        }
        if (done)
            FinishTest(connected, false, error);
        else if (m_test->Started.elapsed() >= TestTimeLimitMs)
            FinishTest(false, true, QString());
    });

    // The buttons on the database server page: the test and the defaults with the
    // server's values, the companions below.
    auto *server = m_form.findChild<QGroupBox *>(QStringLiteral("GBoxDBServer"));
    auto *page = m_form.findChild<QWidget *>(QStringLiteral("PageDBServer"));
    if (server) {
        auto *row = new QHBoxLayout;
        BtnTestVyk = PageButton(server, QStringLiteral("BtnTestVyk"), QStringLiteral("Test połączenia"),
                                QStringLiteral("Test połączenia"));
        BtnRefresh = PageButton(server, QStringLiteral("BtnRefresh"), QStringLiteral("Przywróć domyślne ustawienia"),
                                QStringLiteral("Przywróć domyślne ustawienia"));
        row->addWidget(BtnTestVyk);
        row->addWidget(BtnRefresh);
        row->addStretch(1);
        if (auto *form = qobject_cast<QFormLayout *>(server->layout()))
            form->addRow(row);
        connect(BtnTestVyk, &QPushButton::clicked, this, [this] { BtnTestVykClick(); });
        connect(BtnRefresh, &QPushButton::clicked, this, [this] { AkcRestoreToDefExecute(); });
    }
    if (page) {
        auto *box = new QGroupBox(page);
        box->setObjectName(QStringLiteral("gbCompanions"));
        auto *grid = new QFormLayout(box);
        BtnSql = PageButton(box, QStringLiteral("BtnSql"), QStringLiteral("Konsola SQL"), QStringLiteral("Konsola SQL"));
        Button1 = PageButton(box, QStringLiteral("Button1"), QStringLiteral("Kopia zapasowa..."),
                             QStringLiteral("Uruchom kreator archiwizacji Pelorus"));
        btnPelorus = PageButton(box, QStringLiteral("btnPelorus"), QStringLiteral("Wczytaj"),
                                QStringLiteral("Wczytaj z pliku parametry konfiguracyjne programu"));
        grid->addRow(new QLabel(QString(), box), BtnSql);
        grid->addRow(new QLabel(QStringLiteral("Kreator archiwizacji bazy danych i plików konfiguracyjnych"), box),
                     Button1);
        grid->addRow(new QLabel(QStringLiteral("Wczytaj plik konfiguracyjny aplikacji z dysku"), box), btnPelorus);
        if (auto *l = qobject_cast<QVBoxLayout *>(page->layout()))
            l->insertWidget(l->count() - 1, box);
        connect(BtnSql, &QPushButton::clicked, this, [this] { AkcSqlExecute(); });
        connect(Button1, &QPushButton::clicked, this, [this] { actPelorusExecute(); });
        connect(btnPelorus, &QPushButton::clicked, this, [this] { actReadConfExecute(); });
    }
    BuildTemplateControls();
    BuildFolderButtons();
    if (m_form.RBtnDBServer)
        connect(m_form.RBtnDBServer, &QRadioButton::toggled, this, [this] { ServerChosenChanged(); });
    ServerChosenChanged();
}

TOptionsPageActions::~TOptionsPageActions()
{
    if (m_test)
        QApplication::restoreOverrideCursor();
}

QString TOptionsPageActions::Text(const char *Key) const
{
    return m_lang->Table.GetTextOrDefault(QString::fromLatin1(Key), m_lang->ActiveLanguage());
}

int TOptionsPageActions::WorkersRunning() { return g_workers; }

void TOptionsPageActions::ServerChosenChanged()
{
    // The test and the defaults belong to the remote server.
    const bool remote = m_form.RBtnDBServer && m_form.RBtnDBServer->isChecked();
    if (BtnTestVyk)
        BtnTestVyk->setEnabled(remote && !m_test);
    if (BtnRefresh)
        BtnRefresh->setEnabled(remote);
}

// ---------------------------------------------------------------------------
// Connection test and defaults.

void TOptionsPageActions::BtnTestVykClick()
{
    if (m_form.EdtPathToDBFile)
        TestDatabaseConnection(m_form.EdtPathToDBFile->text().trimmed());
}

void TOptionsPageActions::TestDatabaseConnection(const QString &DatabasePath)
{
    if (m_test)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (BtnTestVyk)
        BtnTestVyk->setEnabled(false);
    const QString server = m_form.EdtIPAddress ? m_form.EdtIPAddress->text() : QString();
    const QString user = m_form.EdtUser ? m_form.EdtUser->text() : QString();
    const QString pass = m_form.EdtPass ? m_form.EdtPass->text() : QString();
    m_test = std::make_shared<TTest>();
    m_test->Started.start();
    ++g_workers;
    std::thread([test = m_test, server, DatabasePath, user, pass] {
        QString error;
        bool ok = false;
        if (!DatabasePath.isEmpty())
            ok = TModuleDataBase::TestConnection(server, DatabasePath, user, pass, &error);
        std::lock_guard<std::mutex> g(test->Lock);
        test->Connected = ok;
        test->Error = error;
        test->Done = true;
        --g_workers;
    }).detach();
    m_poll->start();
}

void TOptionsPageActions::FinishTest(bool Connected, bool TimedOut, const QString &Error)
{
    m_poll->stop();
    m_test.reset();
    QApplication::restoreOverrideCursor();
    ServerChosenChanged();
    QString error = Error;
    if (TimedOut)
        error = FormatText(Text("TestConnectNoAnswer"), {(TestTimeLimitMs + 999) / 1000});
    if (Connected)
        Tell(false, strtxtTestConnectToDBOk);
    else
        Tell(true, error.isEmpty() ? strtxtTestConnectToDBFalse
                                   : strtxtTestConnectToDBFalse + QStringLiteral("\n\n") + error);
    Q_EMIT TestFinished(Connected, error);
}

void TOptionsPageActions::AkcRestoreToDefExecute()
{
    // The defaults of a connection: the administrator and no password; the
    // operator types the server's own password.
    if (m_form.EdtUser)
        m_form.EdtUser->setText(DefaultAdminUser());
    if (m_form.EdtPass)
        m_form.EdtPass->clear();
}

// ---------------------------------------------------------------------------
// Companion programs.

QString TOptionsPageActions::DesignerLanguageWord(int Language)
{
    switch (Language) {
    case 1:
        return QStringLiteral("-PL");
    case 3:
        return QStringLiteral("-DE");
    default:
        return QStringLiteral("-EN");
    }
}

QString TOptionsPageActions::BackupLanguageWord(int Language)
{
    switch (Language) {
    case 1:
        return QStringLiteral("pl");
    case 3:
        return QStringLiteral("de");
    case 6:
        return QStringLiteral("ro");
    default:
        return QStringLiteral("en");
    }
}

bool TOptionsPageActions::Start(const QString &Program, const QStringList &Arguments)
{
    // The companions are installed as plain executables (no ".exe").
    if (!QFileInfo(Program).isFile()) {
        Tell(true, FormatText(Text("CompanionMissing"), {QDir::toNativeSeparators(Program)}));
        return false;
    }
    if (!StartProgram(Program, Arguments)) {
        Tell(true, FormatText(Text("CompanionNotStarted"), {QDir::toNativeSeparators(Program)}));
        return false;
    }
    return true;
}

void TOptionsPageActions::AkcSqlExecute()
{
    const bool ok = m_form.AskServicePassword ? m_form.AskServicePassword(spmSqlConsole)
                                              : ExecuteInputPass(&m_form, spmSqlConsole, m_config, nullptr);
    if (!ok)
        return;
    TManagerDLL *dll = TManagerDLL::Instance();
    if (!dll->IsLoaded() && !dll->LoadConsole()) {
        Tell(true, FormatText(Text("CompanionMissing"), {dll->StatusText()}));
        return;
    }
    // The console works as the database owner, through the client's classic handle:
    // on the station's own attachment when the station works as the owner, else on
    // an attachment of the owner's (its password asked for when not stored).
    TDbConnection *connection = ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr;
    if (ModuleDataBase && ModuleDataBase->HasOwnLogin()) {
        QString why;
        connection = ModuleDataBase->OwnerConnection(&why);
        if (!connection) {
            Tell(true, why);
            return;
        }
    }
    const std::intptr_t handle = connection ? NativeConnectionHandle(*connection) : 0;
    dll->ShowConsole(handle, ActiveLanguage());
}

void TOptionsPageActions::actReportDesignerExecute()
{
    const QDir folder(CompanionFolder);
    const QString designer = folder.filePath(QStringLiteral("Quillon/Quillon"));
    Start(designer, {DesignerLanguageWord(ActiveLanguage()),
                     folder.filePath(QStringLiteral("fr_localization")) + QLatin1Char('/'),
                     folder.filePath(QStringLiteral("printer")) + QLatin1Char('/')});
}

void TOptionsPageActions::actPelorusExecute()
{
    const QString tool = QDir(CompanionFolder).filePath(QStringLiteral("Pelorus/Pelorus"));
    if (!QFileInfo(tool).isFile()) {
        Start(tool, {});
        return;
    }
    // The tool copies the local database file and the settings: the station lets
    // go of them first.
    const bool local = m_options ? m_options->Local : true;
    if (local && !Ask(strtxtPelorusQuest01))
        return;
    if (Start(tool, {QStringLiteral("vyk"), BackupLanguageWord(ActiveLanguage())}) && local && CloseProgram)
        CloseProgram();
}

// ---------------------------------------------------------------------------
// Another settings file.

QString TOptionsPageActions::ConfigBackupName(const QString &FileName, const QDateTime &When)
{
    const QString stamp = When.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = FileName;
    const int at = name.indexOf(QStringLiteral(".ini"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        name.replace(at, 4, QLatin1Char('_') + stamp + QStringLiteral(".ini"));
    else
        name += QLatin1Char('_') + stamp + QStringLiteral(".ini");
    return name;
}

QString TOptionsPageActions::CheckSettingsFile(const QString &File)
{
    const QFileInfo fi(File);
    if (!fi.isFile() || !fi.isReadable())
        return File;
    TConfig probe;
    probe.SetConfigType(ctIni);
    probe.AutoCreate = false;
    probe.SetFileName(File);
    if (!probe.Load())
        return probe.LastError().isEmpty() ? File : probe.LastError();
    // A station's settings file names its database.
    for (int i = 0; i < probe.Elements().Count(); ++i)
        if (probe.Elements().Items(i)->Section.compare(QStringLiteral("DataBase"), Qt::CaseInsensitive) == 0)
            return QString();
    return QStringLiteral("[DataBase]");
}

void TOptionsPageActions::actReadConfExecute()
{
    if (!m_config)
        return;
    const QString current = m_config->FileName();
    if (current.isEmpty() || !QFileInfo::exists(current))
        return;
    const QString chosen = ChooseFile(QStringLiteral("Wczytaj"), QFileInfo(current).absolutePath(),
                                      QStringLiteral("INI (*.ini)"))
                               .trimmed();
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    // The file in use stays; nothing to replace it with.
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(current).canonicalFilePath()) {
        Tell(true, Text("ConfInUse"));
        return;
    }
    const QString problem = CheckSettingsFile(chosen);
    if (!problem.isEmpty()) {
        Tell(true, FormatText(Text("ConfInvalid"), {problem}));
        return;
    }
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly)) {
        Tell(true, FormatText(Text("ConfNotReplaced"), {source.errorString()}));
        return;
    }
    const QByteArray contents = source.readAll();
    // The backup first; without it the file in use is not touched.
    const QString backup = ConfigBackupName(current, Now());
    QFile::remove(backup);
    if (!QFile::copy(current, backup)) {
        Tell(true, FormatText(Text("ConfNotReplaced"), {QDir::toNativeSeparators(backup)}));
        return;
    }
    // The new contents replace the file in one rename: it is whole or unchanged.
    QSaveFile target(current);
    if (!target.open(QIODevice::WriteOnly) || target.write(contents) != contents.size() || !target.commit()) {
        Tell(true, FormatText(Text("ConfNotReplaced"), {target.errorString()}));
        return;
    }
    Tell(false, strtxtIfReadConf);
    if (CloseProgram)
        CloseProgram();
}
