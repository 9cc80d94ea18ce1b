#include "shell/frmPass.h"

#include "core/ModuleDispacher.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "core/vykmd5.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TFormPass *FormPass = nullptr;

namespace {
// The window's own texts: Polish for the Polish interface, English otherwise.
QString localText(const char *Polish, const char *English)
{
    const bool polish = !ModuleDispacher || ModuleDispacher->ActiveLanguage() == 1;
    return QString::fromUtf8(polish ? Polish : English);
}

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
    grid->addWidget(lblLogin, 0, 1);
    grid->addWidget(edtLogin, 0, 2);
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
    BtnOk->setAutoDefault(false);
    grid->addWidget(BtnOk, 4, 2, Qt::AlignRight);
    connect(BtnOk, &QPushButton::clicked, this, &TFormPass::BtnOkClick);

    LblPass->setText(localText("Hasło:", "Password:"));
    LblPassInfo->hide();
    chbAutLogin->hide();
    lblLogin->setVisible(ShowLoginName);
    edtLogin->setVisible(ShowLoginName);
    edtLogin->installEventFilter(this);
    EdtPass->installEventFilter(this);

    for (auto [timer, ms] : {std::pair{&TimerInfo, 3000}, {&TimerUnblock, 8000}, {&TimerLoginAut, 5000}}) {
        timer->setInterval(ms);
        timer->setSingleShot(true);
    }
    connect(&TimerInfo, &QTimer::timeout, this, &TFormPass::TimerInfoTimer);
    connect(&TimerUnblock, &QTimer::timeout, this, &TFormPass::TimerUnblockTimer);
    connect(&TimerLoginAut, &QTimer::timeout, this, &TFormPass::TimerLoginAutTimer);

    if (!Users)
        Users = ModuleUser;
    if (AllowAutoLogin && Users && AutoLoginUserId > 0) {
        m_autoLoginHash = Users->GetUserPasswordHash(AutoLoginUserId);
        if (!m_autoLoginHash.isEmpty()) {
            chbAutLogin->show();
            chbAutLogin->setChecked(true);
            TimerLoginAut.start();
        }
    }
    setWindowTitle(strtxtVykLoginAbout);
}

TFormPass::~TFormPass()
{
    if (FormPass == this)
        FormPass = nullptr;
}

void TFormPass::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    setWindowTitle(strtxtVykLoginAbout);
    if (edtLogin->isVisible())
        edtLogin->setFocus();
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
                if (Watched == edtLogin)
                    EdtPass->setFocus();
                else if (Watched == EdtPass)
                    BtnOkClick();
            }
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFormPass::BtnOkClick()
{
    TimerLoginAut.stop();
    if (EdtPass->text().size() > 50) {
        ShowInfo(strtxtToLongPass, QApplication::applicationName());
        return;
    }
    QString login;
    QString hash;
    if (chbAutLogin->isVisibleTo(this) && chbAutLogin->isChecked() && !m_autoLoginHash.isEmpty()) {
        hash = m_autoLoginHash;
    } else {
        if (edtLogin->isVisibleTo(this)) {
            login = edtLogin->text().trimmed();
            if (login.isEmpty()) {
                ShowWarning(strtxtNoLogin, QApplication::applicationName());
                edtLogin->setFocus();
                return;
            }
        }
        hash = MD5Hex(EdtPass->text());
    }
    const bool ok = CurrentUser && CurrentUser->Login(login, hash);
    if (ModuleLogs)
        ModuleLogs->AddLoginLog(ok, ok ? CurrentUser->Level : 0, login);
    if (!ok) {
        ++m_failedTries;
        LblPass->show();
        LblPassInfo->show();
        TimerInfo.start();
        if (m_failedTries > 2) {
            EdtPass->setEnabled(false);
            BtnOk->setEnabled(false);
            TimerUnblock.start();
        }
        EdtPass->clear();
        return;
    }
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
    TimerUnblock.stop();
    EdtPass->setEnabled(true);
    BtnOk->setEnabled(true);
    EdtPass->setFocus();
}

void TFormPass::TimerLoginAutTimer()
{
    TimerLoginAut.stop();
    if (chbAutLogin->isVisibleTo(this) && chbAutLogin->isChecked() && !m_autoLoginHash.isEmpty())
        BtnOkClick();
}
