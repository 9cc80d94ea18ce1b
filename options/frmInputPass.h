#pragma once
// The service password prompt of the settings window. Created in one of three
// modes (see ServicePasswords.h); it closes with OK only when the password of
// its mode is given, and the caller then unlocks its part. When the station has
// no service password of modes 0 and 1 yet, the prompt asks for a new one twice
// (at least eight characters) instead, and stores it (as a salted hash) only for
// the logged-in administrator who confirms it with their own password. Wrong
// answers and the pause after three of them are kept in the settings file, so a
// restart does not clear them.

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TConfig;
class TModuleCommonDB;
class TsiLang;

class TFormInputPass : public QDialog
{
    Q_OBJECT
public:
    // Config null: the program's settings (AppConfig); Common null: the
    // program's database routines (ModuleCommonDB).
    TFormInputPass(QWidget *Owner, int Mode, TConfig *Config = nullptr, TModuleCommonDB *Common = nullptr);
    ~TFormInputPass() override;

    int Mode() const { return m_mode; }
    // True while the prompt asks for a new password rather than the stored one.
    bool SettingNewPassword() const { return m_setting; }

    void AkcOkExecute();
    void AkcCancelExecute();
    void UpdateStrings(int Language);

    QLabel *LblHeader = nullptr;
    QLabel *LblPass = nullptr;
    QLineEdit *EdtPass = nullptr;
    QLabel *LblRepeat = nullptr;
    QLineEdit *EdtRepeat = nullptr;
    QLabel *LblOwnPass = nullptr;
    QLineEdit *EdtOwnPass = nullptr; // the administrator's own password, when setting
    QLabel *LblState = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *AkcOk = nullptr;
    QAction *AkcCancel = nullptr;
    TsiLang *siLang_FormInputPass = nullptr;
    // Whether the logged-in user is an administrator whose own password this is;
    // by default the database checks it for CurrentUser.
    std::function<bool(const QString &OwnPassword)> ConfirmAdministrator;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ShowLockState();
    QString Text(const char *Key) const;

    int m_mode = 0;
    bool m_setting = false;
    bool m_showingLock = false;
    TConfig *m_config = nullptr;
    TModuleCommonDB *m_common = nullptr;
    QTimer *m_lockTimer = nullptr;
};

// The open prompt; empty while none is open.
extern TFormInputPass *FormInputPass;

// Creates the prompt when none is open and shows it modally; true on OK.
bool ExecuteInputPass(QWidget *Owner, int Mode, TConfig *Config = nullptr, TModuleCommonDB *Common = nullptr);
