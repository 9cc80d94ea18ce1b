#pragma once
// The user window: adds a user, changes a user's data, or changes a user's
// password. The entries are checked in a fixed order; the first failing check
// shows its warning and puts the focus on the control to correct, and the window
// stays open. Stored through TModuleUser; a new user gets the default access
// rights. Shown modally; the result is OK when something was stored.

#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TModuleUser;
class TsiLang;

class TFormUser : public QDialog
{
    Q_OBJECT
public:
    enum TMode { ModeAdd = 0, ModeEdit = 1, ModePasswordChange = 2 };

    static TFormUser *CreateForAdd(QWidget *Owner);
    static TFormUser *CreateForEdit(QWidget *Owner, int UserId);
    static TFormUser *CreateForPasswordChange(QWidget *Owner, int UserId);
    ~TFormUser() override;

    void AkcAddOkExecute();
    void AkcEditOkExecute();
    void AkcChangePassOkExecute();
    void UpdateStrings();

    int Mode = ModeAdd;
    int UserId = 0;
    QString Title;
    // The user data module the window stores through (the program's ModuleUser
    // unless a caller gives another).
    TModuleUser *Users = nullptr;

    QLabel *LblInfoForm = nullptr;
    QLineEdit *EdtFirstName = nullptr;
    QLineEdit *EdtLastName = nullptr;
    QLineEdit *EdtPass = nullptr;
    QLineEdit *EdtConfirmPass = nullptr;
    QComboBox *CmbBoxStatus = nullptr;
    QLineEdit *edtLogin = nullptr;
    QLineEdit *edtCardNbr = nullptr;
    QLabel *LblCardNbr = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *AkcAddOk = nullptr;
    QAction *AkcEditOk = nullptr;
    QAction *AkcChangePassOk = nullptr;
    QAction *AkcCancel = nullptr;
    TsiLang *siLang_FormUser = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    TFormUser(QWidget *Owner, int Mode, int UserId, TModuleUser *Users);
    void LoadUser();
    // Shows the warning (caption one blank) and focuses the control; returns false.
    bool Fail(const QString &Text, QWidget *Control);
    void BindOk(QAction *Action);
    QLabel *m_labels[7] = {};
};

// The window's password rules in their order (given, confirmed, equal, at least 8
// and at most 50 characters). True when all pass; otherwise Failure gets the
// warning of the first that fails. Passwords need not differ between users.
bool CheckNewPassword(const QString &Password, const QString &Confirmation, QString *Failure = nullptr);

// Told (and logged) when the database refused a password change: not the user's
// own password and no administrator logged in.
QString PasswordNotChangedText();

// The open user window; empty while none is open.
extern TFormUser *FormUser;

// The openers' calling order: when no user window is open, creates one in the
// mode asked, keeps it in FormUser and shows it modally; true when it closed
// with OK (something was stored). False at once while another one is open.
bool ExecuteUserWindow(QWidget *Owner, int Mode, int UserId = 0);
