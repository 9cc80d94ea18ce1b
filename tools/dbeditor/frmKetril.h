#pragma once
// Ketril's window: the station's database connection (a local database or a
// database server, the server's address, the database file, user and password),
// read from and saved to the [DataBase] section of the station's settings file
// through the station's own store, with the user and password scrambled as the
// station keeps them. "Connection test" tries the server without saving.

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

#include "core/vykConfig.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QThread;
class QTimer;

inline constexpr const char *KetrilTitle = "Database server configuration";

class TFormDB : public QDialog
{
    Q_OBJECT
public:
    // How long a connection test may take before the window gives up on it.
    static constexpr int TestTimeLimitMs = 15000;

    explicit TFormDB(QWidget *Parent = nullptr);
    ~TFormDB() override;

    // The station's settings file, read once for the steps before the window (its
    // language, the service password) and for the window itself.
    struct TStationSettings
    {
        // The store, named after the file (empty when the file is missing).
        std::unique_ptr<TConfig> Config;
        bool Found = false;  // the file exists
        bool Loaded = false; // and was read; else Config->LastError() says why
    };
    static TStationSettings ReadStationSettings();

    // Shows the station's settings. False (after telling the operator) when there
    // is no settings file or it cannot be read: the program ends.
    bool FormCreate(TStationSettings Settings = ReadStationSettings());
    // Before anything else: the station's service password (the prompt of the
    // settings window, with its pause after wrong answers). False when it was not
    // given, or when the station has none set (told): the program ends.
    static bool AskServicePassword(const TStationSettings &Settings = ReadStationSettings());
    // Before any window: the texts in the station's language (its settings file's
    // [Params] lang, English without one), read from the station's text table.
    static void FollowStationLanguage(const TStationSettings &Settings = ReadStationSettings());

    void RBtnLocalDBServerClick();
    void RBtnDBServerClick();
    // Starts the connection test; the answer comes in a message box when it ends.
    void BtnTestClick();
    bool TestRunning() const { return m_testActive; }
    void BitBtn1Click();

    // The file of the editor's defaults beside the program.
    QString DefaultsFile;
    // The test's time limit (tests shorten it).
    int TestTimeLimit = TestTimeLimitMs;

    QLabel *LblInfoForm = nullptr;
    QRadioButton *RBtnLocalDBServer = nullptr;
    QRadioButton *RBtnDBServer = nullptr;
    QLabel *LblIPAddress = nullptr;
    QLineEdit *EdtIPAddress = nullptr;
    QLabel *LblPathToDBFile = nullptr;
    QLineEdit *EdtPathToDBFile = nullptr;
    QLabel *LblUser = nullptr;
    QLineEdit *EdtUser = nullptr;
    QLabel *LblPass = nullptr;
    QLineEdit *EdtPass = nullptr;
    QPushButton *BtnTest = nullptr;
    QPushButton *BtnOk = nullptr;
    std::unique_ptr<TConfig> Config;

Q_SIGNALS:
    // A connection test ended (in time or not): connected, and the client's
    // error text when it failed.
    void TestEnded(bool Connected, const QString &Error);

private:
    void EnableServerFields(bool Enabled);
    void TestFinished(bool Connected, const QString &Error);
    void LoadDefaults();

    QList<QPointer<QThread>> m_threads;
    bool m_testActive = false;
    QTimer *m_testLimit = nullptr;
    int m_testNumber = 0;
    QString m_defaultUser;
    QString m_defaultPass;
};
