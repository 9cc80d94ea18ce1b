#pragma once
// The login window: the operator logs in by login name and password, or by
// password alone when the station does not ask for login names. Every attempt
// goes to the event log (the login name, never the password); from the third
// failure on, each failure blocks input for eight seconds. The station's
// automatic-login user can log in without typing: the stored digest is sent
// five seconds after the window opens unless the operator unticks the box, and
// a digest that matches no user fails like a wrong password.
//
// The window is modal and frees itself when it closes; FormPass is set while
// it exists. LoggedIn tells the caller whether a login succeeded.
#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TModuleUser;

class TFormPass : public QDialog
{
    Q_OBJECT
public:
    TFormPass(QWidget *Owner, bool ShowLoginName, bool AllowAutoLogin, int AutoLoginUserId,
              TModuleUser *Users = nullptr);
    ~TFormPass() override;

    // One login attempt.
    void BtnOkClick();
    bool LoggedIn() const { return m_loggedIn; }
    int FailedTries() const { return m_failedTries; }
    bool AutoLoginOffered() const { return !m_autoLoginHash.isEmpty(); }

    QLabel *lblLogin = nullptr;
    QLineEdit *edtLogin = nullptr;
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
    QString m_autoLoginHash;
    bool m_loggedIn = false;
};

// The open login window; null while none is open.
extern TFormPass *FormPass;
