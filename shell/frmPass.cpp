/*
 * Runs the modal login: the constructor builds either a name field or a user list, and the OK
 * button, the Enter key and the automatic-login timer all end in BtnOkClick. That method picks the
 * kind of login, hands it to CurrentUser, logs the outcome and then either closes the dialog or
 * shows an error and counts the failure. Three single-shot timers work beside it: one hides the
 * error, one gives input back after a block, one starts the automatic login. CurrentUser,
 * ModuleUser, ModuleLogs and ModuleDispacher are shared globals and are tested for null before
 * use.
 */
#include "shell/frmPass.h"

#include "core/ModuleDispacher.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

TFormPass *FormPass = nullptr;

namespace {
// The window's own texts: Polish for the Polish interface, English otherwise.
QString localText(const char *Polish, const char *English)
{
    // Without a ModuleDispacher there is no language to ask for, so the text is Polish.
    const bool polish = !ModuleDispacher || ModuleDispacher->ActiveLanguage() == 1;
    return QString::fromUtf8(polish ? Polish : English);
}

// Key_Return is the main Enter key and Key_Enter the one on the keypad; both must count.
bool isEnterOrEscape(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape;
}
} // namespace

TFormPass::TFormPass(QWidget *Owner, bool ShowLoginName, bool AllowAutoLogin, int AutoLoginUserId,
                     TModuleUser *Users)
    : QDialog(Owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormPass"));
    // The dialog deletes itself on closing, so it has to be created with new and its pointer must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    FormPass = this;

    auto *grid = new QGridLayout(this);
    auto *key = new QLabel(this);
    key->setObjectName(QStringLiteral("ImageKey"));
    key->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    grid->addWidget(key, 0, 0, 3, 1, Qt::AlignTop);

    lblLogin = new QLabel(QStringLiteral("Login:"), this);
    lblLogin->setObjectName(QStringLiteral("lblLogin"));
    edtLogin = new QLineEdit(this);
    edtLogin->setObjectName(QStringLiteral("edtLogin"));
    edtLogin->setMaxLength(40);
    LblPass = new QLabel(this);
    LblPass->setObjectName(QStringLiteral("LblPass"));
    EdtPass = new QLineEdit(this);
    EdtPass->setObjectName(QStringLiteral("EdtPass"));
    EdtPass->setMaxLength(MaxPasswordLength);
    EdtPass->setEchoMode(QLineEdit::Password);
    lblLogin->setBuddy(edtLogin);
    LblPass->setBuddy(EdtPass);
    // Without login names the operator picks the user from the list: a password
    // alone never chooses whose account it opens.
    cmbUser = new QComboBox(this);
    cmbUser->setObjectName(QStringLiteral("cmbUser"));
    // The name field and the user list share one grid cell. This works because exactly one of them
    // is made visible below.
    grid->addWidget(lblLogin, 0, 1);
    grid->addWidget(edtLogin, 0, 2);
    grid->addWidget(cmbUser, 0, 2);
    grid->addWidget(LblPass, 1, 1);
    grid->addWidget(EdtPass, 1, 2);

    LblPassInfo = new QLabel(localText("Wprowadzone hasło jest nieprawidłowe. Spróbuj ponownie", "Entered password is incorrect. Try again"), this);
    LblPassInfo->setObjectName(QStringLiteral("LblPassInfo"));
    QPalette red = LblPassInfo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LblPassInfo->setPalette(red);
    grid->addWidget(LblPassInfo, 2, 1, 1, 2);

    chbAutLogin = new QCheckBox(QStringLiteral("Automatyczne logowanie"), this);
    chbAutLogin->setObjectName(QStringLiteral("chbAutLogin"));
    grid->addWidget(chbAutLogin, 3, 1, 1, 2);

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // Qt makes a dialog's push buttons auto-default, which lets Enter press them from other
    // fields. Here the event filter decides what Enter does.
    BtnOk->setAutoDefault(false);
    grid->addWidget(BtnOk, 4, 2, Qt::AlignRight);
    connect(BtnOk, &QPushButton::clicked, this, &TFormPass::BtnOkClick);

    LblPass->setText(localText("Hasło:", "Password:"));
    LblPassInfo->hide();
    chbAutLogin->hide();
    // ModuleUser can be null as well, hence the further tests of Users below.
    if (!Users)
        Users = ModuleUser;
    lblLogin->setText(ShowLoginName ? QStringLiteral("Login:") : localText("Użytkownik:", "User:"));
    edtLogin->setVisible(ShowLoginName);
    cmbUser->setVisible(!ShowLoginName);
    // Each entry carries the user's id as item data, which BtnOkClick reads back. Trimming matters
    // when one of the two texts is empty: "Jan" and "" join to "Jan " and are shown as "Jan".
    if (!ShowLoginName && Users) {
        for (const TListRow &row : Users->UserRows(0))
            cmbUser->addItem(QStringList{row.Texts.value(0), row.Texts.value(1)}.join(QLatin1Char(' ')).trimmed(),
                             row.Id);
        // The last user of this window comes first.
        const int last = cmbUser->findData(CurrentUser ? CurrentUser->Id : 0);
        // findData gives -1 when the user is not in the list; the selection is then left as it
        // was.
        if (last >= 0)
            cmbUser->setCurrentIndex(last);
    }
    edtLogin->installEventFilter(this);
    cmbUser->installEventFilter(this);
    EdtPass->installEventFilter(this);

    for (auto [timer, ms] : {std::pair{&TimerInfo, 3000}, {&TimerUnblock, 8000}, {&TimerLoginAut, 5000}}) {
        timer->setInterval(ms);
        timer->setSingleShot(true);
    }
    connect(&TimerInfo, &QTimer::timeout, this, &TFormPass::TimerInfoTimer);
    connect(&TimerUnblock, &QTimer::timeout, this, &TFormPass::TimerUnblockTimer);
    connect(&TimerLoginAut, &QTimer::timeout, this, &TFormPass::TimerLoginAutTimer);

    if (AllowAutoLogin && Users && AutoLoginUserId > 0) {
        // A user without a password is not offered for automatic login: m_autoLoginUserId stays 0,
        // the box stays hidden and the timer never starts.
        if (Users->UserHasPassword(AutoLoginUserId)) {
            m_autoLoginUserId = AutoLoginUserId;
            chbAutLogin->show();
            chbAutLogin->setChecked(true);
            TimerLoginAut.start();
        }
    }
    setWindowTitle(strtxtVykLoginAbout);
}

TFormPass::~TFormPass()
{
    // The test keeps an older window, destroyed late, from clearing the pointer to a newer one.
    if (FormPass == this)
        FormPass = nullptr;
}

int TFormPass::TitleWidth(const QString &Title)
{
    // A title bar draws its caption about in the bold form of the window's font,
    // beside the window's icon and its buttons.
    QFont bold = QApplication::font();
    bold.setBold(true);
    // A caption 300 pixels wide gives 300 + 120 = 420.
    return QFontMetrics(bold).horizontalAdvance(Title) + TitleBarReserve;
}

void TFormPass::showEvent(QShowEvent *Event)
{
    setWindowTitle(strtxtVykLoginAbout);
    // Wide enough for the whole title: the desktop cuts what does not fit.
    setMinimumWidth(std::min(TitleWidth(windowTitle()), 1200));
    QDialog::showEvent(Event);
    // Qt has already shown the child widgets when this event arrives, so isVisible() is reliable
    // here. The list gets the focus only when there is a choice to make and no CurrentUser;
    // otherwise typing starts at the password.
    if (edtLogin->isVisible())
        edtLogin->setFocus();
    else if (cmbUser->isVisible() && cmbUser->count() > 1 && !CurrentUser)
        cmbUser->setFocus();
    else
        EdtPass->setFocus();
}

bool TFormPass::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(Event);
        if (isEnterOrEscape(k)) {
            // Enter moves on or logs in; Esc does not close the window.
            if (k->key() != Qt::Key_Escape) {
                if (Watched == edtLogin || Watched == cmbUser)
                    EdtPass->setFocus();
                else if (Watched == EdtPass)
                    BtnOkClick();
            }
            // Returning true swallows the key, so QDialog neither rejects on Esc nor presses a
            // button on Enter.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFormPass::BtnOkClick()
{
    // Any attempt ends the countdown, so the automatic login cannot start after the operator has
    // acted.
    TimerLoginAut.stop();
    if (EdtPass->text().size() > 50) {
        ShowInfo(strtxtToLongPass, QApplication::applicationName());
        return;
    }
    QString login;
    bool ok = false;
    TUser::TLoginResult result = TUser::LoginRefused;
    // A ticked box takes precedence over whatever was typed. isVisibleTo(this) asks whether the
    // widget itself was hidden, so the answer does not depend on the dialog being on screen.
    if (chbAutLogin->isVisibleTo(this) && chbAutLogin->isChecked() && m_autoLoginUserId > 0) {
        ok = CurrentUser && CurrentUser->LoginAutomatically(m_autoLoginUserId);
        if (ok)
            login = CurrentUser->LoginName;
    } else if (edtLogin->isVisibleTo(this)) {
        login = edtLogin->text().trimmed();
        // Leaving here, as with no user picked below, is not an attempt: nothing is logged or
        // counted.
        if (login.isEmpty()) {
            ShowWarning(strtxtNoLogin, QApplication::applicationName());
            edtLogin->setFocus();
            return;
        }
        // A missing CurrentUser counts as a failed login. The result separates a locked account
        // from a refusal; the automatic login does not fill it and keeps LoginRefused.
        ok = CurrentUser && CurrentUser->Login(login, EdtPass->text(), &result);
    } else {
        const int id = cmbUser->currentData().toInt();
        if (id <= 0) {
            ShowWarning(strtxtNoLogin, QApplication::applicationName());
            return;
        }
        // The log names the picked user as the list shows them.
        login = cmbUser->currentText();
        ok = CurrentUser && CurrentUser->LoginUser(id, EdtPass->text(), &result);
        if (ok)
            login = CurrentUser->LoginName.isEmpty() ? login : CurrentUser->LoginName;
    }
    // Logging comes before the branch on ok so that failures are recorded too. The level is read
    // only on success, because CurrentUser may be null otherwise.
    if (ModuleLogs)
        ModuleLogs->AddLoginLog(ok, ok ? CurrentUser->Level : 0, login);
    if (!ok) {
        ++m_failedTries;
        LblPassInfo->setText(result == TUser::LoginLocked
                                 ? localText("Zbyt wiele nieudanych prób: konto jest zablokowane na 5 minut.",
                                             "Too many failed tries: the account is locked for 5 minutes.")
                                 : localText("Wprowadzone hasło jest nieprawidłowe. Spróbuj ponownie",
                                             "Entered password is incorrect. Try again"));
        LblPass->show();
        LblPassInfo->show();
        TimerInfo.start();
        // The third failure makes the count 3 and blocks input. The count is not reset when the
        // block ends, so a fourth failure blocks again at once. The message disappears after 3
        // seconds, 5 seconds before input returns.
        if (m_failedTries > 2) {
            EdtPass->setEnabled(false);
            BtnOk->setEnabled(false);
            TimerUnblock.start();
        }
        EdtPass->clear();
        return;
    }
    // Set before accept(), because that emits the dialog's signals and their handlers may ask
    // LoggedIn().
    m_loggedIn = true;
    // The welcome text of older systems is not shown here: the window closes at once.
    accept();
}

void TFormPass::TimerInfoTimer()
{
    TimerInfo.stop();
    LblPassInfo->hide();
}

void TFormPass::TimerUnblockTimer()
{
    // The timer is single-shot, but this handler is public; stopping it keeps a direct call from
    // being followed by a second run.
    TimerUnblock.stop();
    EdtPass->setEnabled(true);
    BtnOk->setEnabled(true);
    EdtPass->setFocus();
}

void TFormPass::TimerLoginAutTimer()
{
    TimerLoginAut.stop();
    // Unticking the box does not stop the timer, so the box is checked when the time is up;
    // unticked, nothing happens.
    if (chbAutLogin->isVisibleTo(this) && chbAutLogin->isChecked() && m_autoLoginUserId > 0)
        BtnOkClick();
}
