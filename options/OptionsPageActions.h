#pragma once
// The actions of the settings window that leave its own settings: testing a
// database connection with the values typed, the default administrator
// credentials, the SQL console, the template designer, the configuration backup
// tool, and reading another settings file in place of the one in use.
//
// The connection test runs on a worker thread with a time limit, so a server
// that does not answer never holds the window; its result (with the server's own
// message) is shown when it arrives. Companion programs start as processes of
// their own with an argument vector; a missing one is reported. Reading another
// configuration checks the chosen file first, keeps a time-stamped backup of the
// file in use and replaces it in one step, never leaving it deleted.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTimer;
class QStandardItemModel;
class QTableView;
class TConfig;
class TModuleTicket;
class TFormOptions;
class TWeightOpt;
class TsiLang;

class TOptionsPageActions : public QObject
{
    Q_OBJECT
public:
    // Places its buttons on the database server page of Form.
    TOptionsPageActions(TFormOptions &Form, TConfig *Config, TWeightOpt *Options);
    ~TOptionsPageActions() override;

    // Database server page.
    QPushButton *BtnTestVyk = nullptr; // "Test połączenia"
    QPushButton *BtnRefresh = nullptr; // "Przywróć domyślne ustawienia"
    QPushButton *BtnSql = nullptr;     // "Konsola SQL"
    QPushButton *Button1 = nullptr;    // "Pelorus"
    QPushButton *btnPelorus = nullptr; // "Wczytaj" (another settings file)

    void BtnTestVykClick();
    // Starts the test of a connection with the server, user and password typed on
    // the page; the button stays disabled until its result is shown.
    void TestDatabaseConnection(const QString &DatabasePath);
    bool TestRunning() const { return m_test != nullptr; }
    // Test workers still running anywhere (one the window stopped waiting for runs
    // on until its server answers or its connect time-out passes).
    static int WorkersRunning();
    // Longest wait for the test's answer.
    int TestTimeLimitMs = 15000;
    // User "SYSDBA" and an empty password in the page's edits; nothing is saved.
    void AkcRestoreToDefExecute();
    static QString DefaultAdminUser() { return QStringLiteral("SYSDBA"); }

    void AkcSqlExecute();
    void actReportDesignerExecute();
    void actPelorusExecute();
    void actReadConfExecute();

    // The designer's and the backup tool's language words for a language number.
    static QString DesignerLanguageWord(int Language);
    static QString BackupLanguageWord(int Language);
    // "conf.ini" at 2024-01-31 15:45:00 -> "conf_20240131154500.ini" (the first
    // ".ini", any letter case, replaced; the folder kept).
    static QString ConfigBackupName(const QString &FileName, const QDateTime &When);
    // Empty when File can stand in for the station's settings file, else the reason.
    static QString CheckSettingsFile(const QString &File);
    // The actions' own texts in the active language ("TestConnectNoAnswer", ...).
    QString Text(const char *Key) const;

    // Ticket page: importing a custom ticket template into TemplateFolder (with its
    // description file), and one logo picture per enterprise (copied into
    // LogoFolder, its path in [Logo] PathToLogoFile<enterprise id>, saved at once).
    void AkcImportTicketExecute();
    // The assignments of custom tickets to products, customers and weighing types
    // at this workstation (DBGridTicket; each row's assignment id in Qt::UserRole of
    // its first column), read again when the ticket page is shown and after a change.
    void RefreshTicketList();
    void AkcAddTicketToProductExecute();
    void AkcDelTicketFromProductExecute();
    // The assignment window, modal; true on OK.
    std::function<bool()> ExecAssignmentWindow;
    void ShowEnterpriseLogo();
    void ChBoxLogoActiveClick();
    void AkcOpenLogoExecute();
    void AkcDelLogoExecute();
    // Invoice page: the custom invoice and correction templates (the edit's
    // "Tag" property: 1 chosen, -1 removed).
    void actInvoiceCustomAddExecute(bool Correction);
    void actInvoiceCustomDelExecute(bool Correction);
    QString TemplateFolder;
    QString LogoFolder;
    static QString LogoKey(int Enterprise) { return QStringLiteral("PathToLogoFile%1").arg(Enterprise); }
    // The description prompt of an imported template; false on Cancel.
    std::function<bool(QString &Description)> AskDescription;

    // The folder edits (FolderEditNames) each get a button that opens the folder
    // dialog; a chosen folder that does not exist is refused with a warning and
    // the edit keeps its text.
    static QStringList FolderEditNames();
    void ChooseFolderFor(QLineEdit *Edit);
    // The folder dialog: the chosen folder, or empty.
    std::function<QString(const QString &Title, const QString &Start)> ChooseFolder;

    // The folder the companion programs are found under (the program's own).
    QString CompanionFolder;
    // Starts Program with Arguments; false when it could not be started.
    std::function<bool(const QString &Program, const QStringList &Arguments)> StartProgram;
    // Ends the program without saving the settings (the main window's quiet close).
    std::function<void()> CloseProgram;
    // Questions and messages (tests answer them).
    std::function<bool(const QString &Text)> Ask;
    std::function<void(bool Warning, const QString &Text)> Tell;
    // The file dialog: the chosen file, or empty.
    std::function<QString(const QString &Title, const QString &Folder, const QString &Filter)> ChooseFile;
    // The time stamp of a configuration backup.
    std::function<QDateTime()> Now;

Q_SIGNALS:
    // After the test's result was shown.
    void TestFinished(bool Connected, const QString &Error);

private:
    struct TTest;
    void FinishTest(bool Connected, bool TimedOut, const QString &Error);
    void ServerChosenChanged();
    bool Start(const QString &Program, const QStringList &Arguments);
    void BuildTemplateControls();
    void BuildFolderButtons();
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool SaveStoreNow();

    TFormOptions &m_form;
    TConfig *m_config = nullptr;
    TWeightOpt *m_options = nullptr;
    std::shared_ptr<TTest> m_test;
    QTimer *m_poll = nullptr;
    TsiLang *m_lang = nullptr;
    TModuleTicket *m_ticket = nullptr;
    QTableView *m_ticketGrid = nullptr;
    QStandardItemModel *m_ticketRows = nullptr;
};
