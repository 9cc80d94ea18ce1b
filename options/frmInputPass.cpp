/*
 * Asks for one password in a modal dialog and answers through the dialog result whether it was
 * accepted. The constructor fixes the mode and decides once whether the prompt checks a stored
 * password or sets a new one; that choice picks the visible fields, the labels and the branch
 * AkcOkExecute takes. Both branches share the attempt counter that ServicePasswordAttempts returns
 * for the mode, which lives outside the dialog, so closing and reopening the prompt does not reset
 * it. While checking, ShowLockState mirrors that counter into the controls and is called again by
 * a timer during a pause. ExecuteInputPass is the entry point and keeps the open prompt in
 * FormInputPass.
 */
#include "options/frmInputPass.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDispacher.h"
#include "core/modUser.h"
#include "core/vykPasswordHash.h"
#include "core/siLang.h"
#include "core/vykConfig.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/ServicePasswords.h"

TFormInputPass *FormInputPass = nullptr;

namespace {

// Tab-separated rows: the key, then the Polish, English and German text. Neighbouring literals
// join, so a row ends at its \n and not at the end of the source line. Text() looks the keys up by
// name, and a %1 must stay in all three languages because AkcOkExecute or ShowLockState fills it
// with seconds, an error text or the minimum length.
const char *kTexts = "FormInputPass.Caption\tUstawienia\tSettings\tEinstellungen\n"
                     "LblHeader.Caption\tPodaj hasło\tEnter password\tPasswort eingeben\n"
                     "LblPass.Caption\tHasło\tPassword\tPasswort\n"
                     "LblHeader.New\tUstaw hasło serwisowe\tSet the service password\tServicepasswort festlegen\n"
                     "LblPass.New\tNowe hasło\tNew password\tNeues Passwort\n"
                     "LblRepeat.Caption\tPowtórz hasło\tRepeat password\tPasswort wiederholen\n"
                     "Msg.NoMatch\tHasła nie są zgodne.\tThe passwords do not match.\tDie Passwörter stimmen nicht überein.\n"
                     "Msg.Wrong\tBłędne hasło.\tWrong password.\tFalsches Passwort.\n"
                     "Msg.NoDatabase\tNie można sprawdzić hasła w bazie danych: %1\t"
                     "The password cannot be checked in the database: %1\t"
                     "Das Passwort kann in der Datenbank nicht geprüft werden: %1\n"
                     "Msg.Locked\tZbyt wiele błędnych prób. Spróbuj ponownie za %1 s.\t"
                     "Too many wrong attempts. Try again in %1 s.\tZu viele Fehlversuche. Erneut in %1 s.\n"
                     "Msg.NotSaved\tNie można zapisać hasła: %1\tThe password cannot be saved: %1\t"
                     "Das Passwort kann nicht gespeichert werden: %1\n"
                     "LblOwnPass.Caption\tTwoje hasło (administratora)\tYour own (administrator's) password\t"
                     "Ihr eigenes Passwort (Administrator)\n"
                     "Msg.NotAdmin\tHasło serwisowe może ustawić tylko administrator.\t"
                     "Only an administrator may set the service password.\t"
                     "Nur ein Administrator darf das Servicepasswort festlegen.\n"
                     "Msg.OwnWrong\tTwoje hasło jest błędne.\tYour own password is wrong.\tIhr Passwort ist falsch.\n"
                     "Msg.TooShort\tHasło musi mieć co najmniej %1 znaków.\tThe password must have at least %1 characters.\t"
                     "Das Passwort muss mindestens %1 Zeichen haben.\n"
                     "AkcOk.Caption\tOK\tOK\tOK\n"
                     "AkcCancel.Caption\tAnuluj\tCancel\tAbbrechen\n";

} // namespace

// Builds the controls, then the texts, then the lock state. That order matters: UpdateStrings
// writes to labels, actions and buttons that must exist by then, and ShowLockState needs the timer
// and the text table.
TFormInputPass::TFormInputPass(QWidget *Owner, int Mode, TConfig *Config, TModuleCommonDB *Common)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_mode(Mode), m_config(Config ? Config : AppConfig), m_common(Common ? Common : ModuleCommonDB)
{
    setObjectName(QStringLiteral("FormInputPass"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // Setting is possible only for the language and SQL console modes, and only with a settings
    // store. AkcOkExecute relies on this: when m_setting is true, m_config is not null, so it can
    // be dereferenced there without a further check.
    m_setting = (Mode == spmLanguage || Mode == spmSqlConsole) && m_config && !IsServicePasswordSet(*m_config, Mode);
    // The stored count and pause must be loaded before ShowLockState runs at the end, so that a
    // prompt opened during a pause comes up locked.
    if (m_config && (Mode == spmLanguage || Mode == spmSqlConsole))
        LoadServicePasswordAttempts(*m_config, Mode);

    auto *layout = new QVBoxLayout(this);
    LblHeader = new QLabel(this);
    LblHeader->setObjectName(QStringLiteral("LblHeader"));
    QFont bold = LblHeader->font();
    bold.setBold(true);
    LblHeader->setFont(bold);
    layout->addWidget(LblHeader);

    auto *form = new QFormLayout;
    LblPass = new QLabel(this);
    EdtPass = new QLineEdit(this);
    EdtPass->setObjectName(QStringLiteral("EdtPass"));
    EdtPass->setEchoMode(QLineEdit::Password);
    EdtPass->setMaxLength(255);
    EdtPass->installEventFilter(this);
    LblPass->setBuddy(EdtPass);
    form->addRow(LblPass, EdtPass);
    LblRepeat = new QLabel(this);
    EdtRepeat = new QLineEdit(this);
    EdtRepeat->setObjectName(QStringLiteral("EdtRepeat"));
    EdtRepeat->setEchoMode(QLineEdit::Password);
    EdtRepeat->setMaxLength(255);
    EdtRepeat->installEventFilter(this);
    LblRepeat->setBuddy(EdtRepeat);
    form->addRow(LblRepeat, EdtRepeat);
    LblRepeat->setVisible(m_setting);
    EdtRepeat->setVisible(m_setting);
    // Setting a service password is the administrator's, who confirms it with
    // their own password.
    LblOwnPass = new QLabel(this);
    EdtOwnPass = new QLineEdit(this);
    EdtOwnPass->setObjectName(QStringLiteral("EdtOwnPass"));
    EdtOwnPass->setEchoMode(QLineEdit::Password);
    EdtOwnPass->setMaxLength(50);
    EdtOwnPass->installEventFilter(this);
    LblOwnPass->setBuddy(EdtOwnPass);
    form->addRow(LblOwnPass, EdtOwnPass);
    LblOwnPass->setVisible(m_setting);
    EdtOwnPass->setVisible(m_setting);
    layout->addLayout(form);
    // The default check logs in on a copy of CurrentUser, so the attempt runs against another
    // object than the session's user. The level is tested again on the copy after the login, so a
    // user whose level is above 1 by then is refused too. Callers may replace the function after
    // construction.
    ConfirmAdministrator = [](const QString &Own) {
        if (!CurrentUser || CurrentUser->Level > 1 || CurrentUser->Id <= 0)
            return false;
        TUser check = *CurrentUser;
        return check.LoginUser(CurrentUser->Id, Own) && check.Level <= 1;
    };

    LblState = new QLabel(this);
    LblState->setObjectName(QStringLiteral("LblState"));
    LblState->setWordWrap(true);
    LblState->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(LblState);

    AkcOk = new QAction(this);
    AkcOk->setObjectName(QStringLiteral("AkcOk"));
    connect(AkcOk, &QAction::triggered, this, &TFormInputPass::AkcOkExecute);
    AkcCancel = new QAction(this);
    AkcCancel->setObjectName(QStringLiteral("AkcCancel"));
    // Escape goes through the action, so it takes the same path as the Cancel button, wherever in
    // the window the focus is.
    AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    AkcCancel->setShortcutContext(Qt::WindowShortcut);
    connect(AkcCancel, &QAction::triggered, this, &TFormInputPass::AkcCancelExecute);
    addAction(AkcOk);
    addAction(AkcCancel);

    auto *buttons = new QDialogButtonBox(this);
    BtnOk = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // Without auto-default no button reacts to Enter typed in an edit box; eventFilter alone
    // decides what Enter does there.
    BtnOk->setAutoDefault(false);
    BtnCancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    connect(BtnOk, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    layout->addWidget(buttons);

    // Ticks once a second while a pause runs, to count the seconds down. ShowLockState starts it
    // and also stops it, when a tick finds the pause over.
    m_lockTimer = new QTimer(this);
    m_lockTimer->setInterval(1000);
    connect(m_lockTimer, &QTimer::timeout, this, &TFormInputPass::ShowLockState);

    siLang_FormInputPass = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    siLang_FormInputPass->Table.LoadTsv(QString::fromUtf8(kTexts), QStringLiteral("frmInputPass"));
    connect(siLang_FormInputPass, &TsiLang::OnChangeLanguage, this, &TFormInputPass::UpdateStrings);
    UpdateStrings(siLang_FormInputPass->ActiveLanguage());
    ShowLockState();
    setMinimumWidth(340);
    EdtPass->setFocus();
}

TFormInputPass::~TFormInputPass()
{
    // The pointer is cleared only when it still names this dialog, so destroying one prompt cannot
    // drop the entry of another.
    if (FormInputPass == this)
        FormInputPass = nullptr;
}

QString TFormInputPass::Text(const char *Key) const
{
    return siLang_FormInputPass->Table.GetTextOrDefault(QString::fromLatin1(Key),
                                                        siLang_FormInputPass->ActiveLanguage());
}

// Runs once from the constructor and again at each language change. The argument is unused because
// Text() asks for the active language itself. LblState is left alone here; during a pause the next
// timer tick rewrites it in the new language.
void TFormInputPass::UpdateStrings(int)
{
    setWindowTitle(Text("FormInputPass.Caption"));
    LblHeader->setText(Text(m_setting ? "LblHeader.New" : "LblHeader.Caption"));
    LblPass->setText(Text(m_setting ? "LblPass.New" : "LblPass.Caption"));
    LblRepeat->setText(Text("LblRepeat.Caption"));
    LblOwnPass->setText(Text("LblOwnPass.Caption"));
    AkcOk->setText(Text("AkcOk.Caption"));
    AkcCancel->setText(Text("AkcCancel.Caption"));
    BtnOk->setText(AkcOk->text());
    BtnCancel->setText(AkcCancel->text());
}

// Shows the pause of the checking branch; when a new password is being set, locked stays false and
// the input remains open, because AkcOkExecute tests the lock there itself. Called at
// construction, on each timer tick and after a wrong answer.
void TFormInputPass::ShowLockState()
{
    TPasswordAttempts &attempts = ServicePasswordAttempts(m_mode);
    const bool locked = !m_setting && attempts.IsLocked();
    const bool wasShowingLock = m_showingLock;
    m_showingLock = locked;
    EdtPass->setEnabled(!locked);
    AkcOk->setEnabled(!locked);
    BtnOk->setEnabled(!locked);
    if (locked) {
        // Rounds up to whole seconds, so the text does not show 0 while time is left: 1 ms gives
        // 1, 1000 ms gives 1 and 1001 ms gives 2.
        LblState->setText(Text("Msg.Locked").arg((attempts.RemainingMs() + 999) / 1000));
        m_lockTimer->start();
    } else {
        m_lockTimer->stop();
        // Only the countdown text is cleared. After a wrong answer that brings no pause, the
        // "wrong password" message set just before the call must stay readable.
        if (wasShowingLock)
            LblState->clear();
        SafeSetFocus(EdtPass);
    }
}

// Handles both branches and closes the dialog with accept() only on success; every other path
// leaves it open. Enter reaches this method directly and not through AkcOk, so a disabled action
// does not stop it, and the lock is tested here again.
void TFormInputPass::AkcOkExecute()
{
    if (m_setting) {
        const QString first = EdtPass->text().trimmed();
        if (first.isEmpty()) {
            SafeSetFocus(EdtPass);
            return;
        }
        // Both entries are compared trimmed, as the password is stored trimmed: "abc " and "abc"
        // count as equal. Only the repeated entry is emptied, so the first one need not be typed
        // again.
        if (first != EdtRepeat->text().trimmed()) {
            LblState->setText(Text("Msg.NoMatch"));
            EdtRepeat->clear();
            SafeSetFocus(EdtRepeat);
            return;
        }
        if (first.size() < MinPasswordLength) {
            LblState->setText(Text("Msg.TooShort").arg(MinPasswordLength));
            SafeSetFocus(EdtPass);
            return;
        }
        if (!CurrentUser || CurrentUser->Level > 1) {
            LblState->setText(Text("Msg.NotAdmin"));
            return;
        }
        // The administrator's own password is counted on the counter of the mode being set. The
        // checks above cost no attempt, as they return before Failed() is reached.
        TPasswordAttempts &own = ServicePasswordAttempts(m_mode);
        if (own.IsLocked()) {
            LblState->setText(Text("Msg.Locked").arg((own.RemainingMs() + 999) / 1000));
            return;
        }
        // An empty ConfirmAdministrator counts as a refusal, so setting a password is not possible
        // without a working check.
        if (!ConfirmAdministrator || !ConfirmAdministrator(EdtOwnPass->text())) {
            own.Failed();
            if (m_config)
                SaveServicePasswordAttempts(*m_config, m_mode);
            LblState->setText(Text("Msg.OwnWrong"));
            EdtOwnPass->clear();
            SafeSetFocus(EdtOwnPass);
            return;
        }
        QString error;
        if (!SetServicePassword(*m_config, m_mode, first, &error)) {
            LblState->setText(Text("Msg.NotSaved").arg(error));
            return;
        }
        accept();
        return;
    }

    // The pause may have begun after the controls were last refreshed, so it is tested before the
    // password is looked at; an answer given during a pause is neither checked nor counted.
    TPasswordAttempts &attempts = ServicePasswordAttempts(m_mode);
    if (attempts.IsLocked()) {
        ShowLockState();
        return;
    }
    bool ok = false;
    // The legalization password is checked through the database and the other modes against the
    // settings store. Without a store ok stays false, and the answer is treated as wrong.
    if (m_mode == spmLegalization) {
        QString error;
        ok = CheckLegalizationPassword(m_common, EdtPass->text(), &error);
        // A database that cannot be asked is no wrong answer: it is told, not counted.
        if (!ok && !error.isEmpty()) {
            LblState->setText(Text("Msg.NoDatabase").arg(error));
            return;
        }
    } else if (m_config)
        ok = CheckServicePassword(*m_config, m_mode, EdtPass->text());
    if (ok) {
        // Success resets the counter first and then saves it, so that the settings do not keep the
        // old failures. The same condition guards the save after a failure.
        attempts.Succeeded();
        if (m_config && m_mode != spmLegalization)
            SaveServicePasswordAttempts(*m_config, m_mode);
        accept();
        return;
    }
    // The text stays as typed; only the count and, after the third, the pause show.
    attempts.Failed();
    // The count and the pause outlast a restart of the program.
    if (m_config && m_mode != spmLegalization)
        SaveServicePasswordAttempts(*m_config, m_mode);
    LblState->setText(Text("Msg.Wrong"));
    // Must follow the text above: if this failure started a pause, the countdown replaces "wrong
    // password"; if not, that message stays.
    ShowLockState();
}

void TFormInputPass::AkcCancelExecute() { reject(); }

// Makes Enter walk through the fields while a password is being set: from the first entry to an
// empty repeat, from the repeat to an empty own password, and otherwise to OK. Returning true
// consumes the key, so the dialog does not handle it a second time.
bool TFormInputPass::eventFilter(QObject *Watched, QEvent *Event)
{
    if ((Watched == EdtPass || Watched == EdtRepeat || Watched == EdtOwnPass) && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (Watched == EdtPass && m_setting && EdtRepeat->text().isEmpty())
                SafeSetFocus(EdtRepeat);
            else if (Watched == EdtRepeat && m_setting && EdtOwnPass->text().isEmpty())
                SafeSetFocus(EdtOwnPass);
            else
                AkcOkExecute();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// The prompt has WA_DeleteOnClose, so exec() destroys it before returning, and the destructor
// empties FormInputPass. Only the returned result may be used afterwards, not the pointer. If a
// prompt is already inside its own exec(), Qt refuses the nested call and the answer here is
// false.
bool ExecuteInputPass(QWidget *Owner, int Mode, TConfig *Config, TModuleCommonDB *Common)
{
    if (FormInputPass)
        return FormInputPass->exec() == QDialog::Accepted;
    auto *form = new TFormInputPass(Owner, Mode, Config, Common);
    FormInputPass = form;
    return form->exec() == QDialog::Accepted;
}
