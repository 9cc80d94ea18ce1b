#pragma once
// The login window: the operator logs in by login name and password, or, when the
// station does not ask for login names, picks the user from a list and types the
// password. Every attempt goes to the event log (the login name, never the
// password); from the third failure on, each failure blocks input for eight
// seconds, and the database itself locks a user for five minutes after five
// failures in a row. The station's automatic-login user (an operator) is logged in
// without typing five seconds after the window opens unless the operator unticks
// the box.
//
// The window is modal and frees itself when it closes; FormPass is set while
// it exists. LoggedIn tells the caller whether a login succeeded.
#include <QDialog>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TModuleUser;

class TFormPass : public QDialog
{
    Q_OBJECT
public:
    // Room a title bar takes beside its caption: the window's icon and buttons.
    static constexpr int TitleBarReserve = 120;
    // The width a window needs for the whole of a title in its title bar.
    static int TitleWidth(const QString &Title);
    TFormPass(QWidget *Owner, bool ShowLoginName, bool AllowAutoLogin, int AutoLoginUserId,
              TModuleUser *Users = nullptr);
    ~TFormPass() override;

    // One login attempt.
    void BtnOkClick();
    bool LoggedIn() const { return m_loggedIn; }
    int FailedTries() const { return m_failedTries; }
    bool AutoLoginOffered() const { return m_autoLoginUserId > 0; }

    QLabel *lblLogin = nullptr;
    QLineEdit *edtLogin = nullptr;
    QComboBox *cmbUser = nullptr; // the users, when login names are not asked
    QLabel *LblPass = nullptr;
    QLineEdit *EdtPass = nullptr;
    QPushButton *BtnOk = nullptr;
    QCheckBox *chbAutLogin = nullptr;
    QLabel *LblPassInfo = nullptr;

    QTimer TimerInfo;     // 3000 ms: hides the info label
    QTimer TimerUnblock;  // 8000 ms: input again after a block
    QTimer TimerLoginAut; // 5000 ms: the automatic login
    void TimerInfoTimer();
    void TimerUnblockTimer();
    void TimerLoginAutTimer();

    static constexpr int MaxPasswordLength = 40;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    int m_failedTries = 0;
    int m_autoLoginUserId = 0;
    bool m_loggedIn = false;
};

// The open login window; null while none is open.
extern TFormPass *FormPass;
