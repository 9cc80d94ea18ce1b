#include "core/widgets/frmUser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

#include "core/ModuleDispacher.h"
#include "core/widgets/frmAccessRights.h"
#include "core/modUser.h"
#include "core/modLogs.h"
#include "core/vykPasswordHash.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

TFormUser *FormUser = nullptr;

namespace {

const char *const kUserTexts =
    "LblFirstName.Caption\tImię\tFirst name\n"
    "LblLastName.Caption\tNazwisko\tLast name\n"
    "LblPass.Caption\tHasło\tPassword\n"
    "LblConfirmPass.Caption\tPowtórz hasło\tConfirm password\n"
    "LblStatus.Caption\tStatus\tStatus\n"
    "LblLogin.Caption\tLogin\tLogin\n"
    "LblCardNbr.Caption\tNr karty\tCard nr\n"
    "AkcOk.Caption\tOk\tOk\n"
    "AkcCancel.Caption\tAnuluj\tCancel\n";

const char *const kLabelKeys[7] = {"LblFirstName.Caption", "LblLastName.Caption", "LblPass.Caption",
                                   "LblConfirmPass.Caption", "LblStatus.Caption", "LblLogin.Caption",
                                   "LblCardNbr.Caption"};

QString ApplicationTitle()
{
    const QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

bool IsEnterKey(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// One check of the entries: when Failed, Text is shown and Control gets the focus.
struct TEntryCheck
{
    bool Failed;
    QString Text;
    QWidget *Control;
};
using TEntryChecks = QList<TEntryCheck>;

// The first failed check in the order given; none when all pass.
std::optional<TEntryCheck> FirstFailed(const TEntryChecks &Checks)
{
    for (const TEntryCheck &c : Checks)
        if (c.Failed)
            return c;
    return std::nullopt;
}

TEntryChecks NamesGiven(const QString &First, const QString &Last, QWidget *FirstEdit, QWidget *LastEdit)
{
    return {{First.isEmpty(), strtxtUserFirstNameBlank, FirstEdit},
            {Last.isEmpty(), strtxtUserLastNameBlank, LastEdit}};
}

// The database keeps 50 characters of each name.
TEntryChecks NamesFit(const QString &First, const QString &Last, QWidget *FirstEdit, QWidget *LastEdit)
{
    return {{First.size() > 50, strtxtUserFirstNameToLong, FirstEdit},
            {Last.size() > 50, strtxtUserLastNameToLong, LastEdit}};
}

TEntryChecks PasswordGiven(const QString &Pass, const QString &Confirm, QWidget *PassEdit, QWidget *ConfirmEdit)
{
    return {{Pass.isEmpty(), strtxtUserPassBlank, PassEdit},
            {Confirm.isEmpty(), strtxtUserConfPassBlank, ConfirmEdit},
            {Pass != Confirm, strtxtErrDiffPass, PassEdit},
            {Pass.size() < MinPasswordLength, strtxtPassToShort, PassEdit}};
}

TEntryChecks PasswordFits(const QString &Pass, QWidget *PassEdit)
{
    return {{Pass.size() > 50, strtxtUserPassToLong, PassEdit}};
}

} // namespace

QString PasswordNotChangedText()
{
    return ActiveLanguage() == 1
               ? QString::fromUtf8("Hasło nie zostało zmienione: tylko ten użytkownik lub administrator może je zmienić.")
               : QStringLiteral("The password has not been changed: only this user or an administrator may change it.");
}

bool CheckNewPassword(const QString &Password, const QString &Confirmation, QString *Failure)
{
    const auto failed =
        FirstFailed(PasswordGiven(Password, Confirmation, nullptr, nullptr) + PasswordFits(Password, nullptr));
    if (failed && Failure)
        *Failure = failed->Text;
    return !failed;
}

TFormUser::TFormUser(QWidget *Owner, int Mode_, int UserId_, TModuleUser *Users_)
    : QDialog(Owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Mode(Mode_), UserId(UserId_), Users(Users_)
{
    setObjectName(QStringLiteral("FormUser"));
    setAttribute(Qt::WA_DeleteOnClose);
    siLang_FormUser = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    siLang_FormUser->Table.LoadTsv(QString::fromUtf8(kUserTexts), QStringLiteral("frmUser"));
    connect(siLang_FormUser, &TsiLang::OnChangeLanguage, this, [this] { UpdateStrings(); });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("PnlHeader"));
    header->setFixedHeight(48);
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, Qt::white);
    header->setPalette(hp);
    auto *hl = new QHBoxLayout(header);
    auto *icon = new QLabel(header);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(32, 32));
    LblInfoForm = new QLabel(header);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    LblInfoForm->setFont(bold);
    hl->addWidget(icon);
    hl->addWidget(LblInfoForm, 1);
    outer->addWidget(header);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(16, 8, 16, 8);
    outer->addLayout(grid);
    auto addRow = [&](int row, QWidget *field) {
        m_labels[row] = new QLabel(this);
        m_labels[row]->setBuddy(field);
        grid->addWidget(m_labels[row], row, 0);
        grid->addWidget(field, row, 1);
    };
    auto makeEdit = [this](const char *name, int maxLength) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->installEventFilter(this);
        return e;
    };
    EdtFirstName = makeEdit("EdtFirstName", 0);
    EdtLastName = makeEdit("EdtLastName", 0);
    EdtPass = makeEdit("EdtPass", 50);
    EdtPass->setEchoMode(QLineEdit::Password);
    EdtConfirmPass = makeEdit("EdtConfirmPass", 50);
    EdtConfirmPass->setEchoMode(QLineEdit::Password);
    CmbBoxStatus = new QComboBox(this);
    CmbBoxStatus->setObjectName(QStringLiteral("CmbBoxStatus"));
    CmbBoxStatus->addItems({QStringLiteral("Operator"), QStringLiteral("Administrator")});
    CmbBoxStatus->setCurrentIndex(0);
    CmbBoxStatus->installEventFilter(this);
    edtLogin = makeEdit("edtLogin", 30);
    edtCardNbr = makeEdit("edtCardNbr", 50);
    addRow(0, EdtFirstName);
    addRow(1, EdtLastName);
    addRow(2, EdtPass);
    addRow(3, EdtConfirmPass);
    addRow(4, CmbBoxStatus);
    addRow(5, edtLogin);
    addRow(6, edtCardNbr);
    LblCardNbr = m_labels[6];
    // The card number is not entered here.
    edtCardNbr->hide();
    LblCardNbr->hide();

    AkcAddOk = new QAction(this);
    AkcAddOk->setObjectName(QStringLiteral("AkcAddOk"));
    connect(AkcAddOk, &QAction::triggered, this, &TFormUser::AkcAddOkExecute);
    AkcEditOk = new QAction(this);
    AkcEditOk->setObjectName(QStringLiteral("AkcEditOk"));
    connect(AkcEditOk, &QAction::triggered, this, &TFormUser::AkcEditOkExecute);
    AkcChangePassOk = new QAction(this);
    AkcChangePassOk->setObjectName(QStringLiteral("AkcChangePassOk"));
    connect(AkcChangePassOk, &QAction::triggered, this, &TFormUser::AkcChangePassOkExecute);
    AkcCancel = new QAction(this);
    AkcCancel->setObjectName(QStringLiteral("AkcCancel"));
    AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    AkcCancel->setShortcutContext(Qt::WindowShortcut);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    addAction(AkcCancel);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->addStretch(1);
    BtnOk = new QPushButton(this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setAutoDefault(false);
    BtnOk->installEventFilter(this);
    BtnCancel = new QPushButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    outer->addLayout(buttons);

    UpdateStrings();
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TFormUser::~TFormUser()
{
    if (FormUser == this)
        FormUser = nullptr;
}

void TFormUser::BindOk(QAction *Action)
{
    disconnect(BtnOk, &QPushButton::clicked, nullptr, nullptr);
    connect(BtnOk, &QPushButton::clicked, Action, &QAction::trigger);
}

TFormUser *TFormUser::CreateForAdd(QWidget *Owner)
{
    auto *w = new TFormUser(Owner, ModeAdd, 0, ModuleUser);
    w->BindOk(w->AkcAddOk);
    w->Title = strtxtAddUserToProgram;
    return w;
}

TFormUser *TFormUser::CreateForEdit(QWidget *Owner, int UserId)
{
    auto *w = new TFormUser(Owner, ModeEdit, UserId, ModuleUser);
    w->LoadUser();
    EnableControls({w->EdtPass, w->EdtConfirmPass}, false);
    w->BindOk(w->AkcEditOk);
    w->Title = strtxtEditUserToProgram;
    return w;
}

TFormUser *TFormUser::CreateForPasswordChange(QWidget *Owner, int UserId)
{
    auto *w = new TFormUser(Owner, ModePasswordChange, UserId, ModuleUser);
    w->LoadUser();
    EnableControls({w->EdtFirstName, w->EdtLastName, w->edtCardNbr, w->CmbBoxStatus, w->edtLogin}, false);
    QPalette p = w->CmbBoxStatus->palette();
    p.setColor(QPalette::All, QPalette::Base, QApplication::palette().color(QPalette::Button));
    p.setColor(QPalette::All, QPalette::Button, QApplication::palette().color(QPalette::Button));
    w->CmbBoxStatus->setPalette(p);
    w->BindOk(w->AkcChangePassOk);
    w->Title = strtxtChangeUserPassword;
    return w;
}

void TFormUser::LoadUser()
{
    if (!Users)
        return;
    TUser user; // temporary; gone before the constructor returns
    Users->LoadUser(UserId, QString(), user);
    EdtFirstName->setText(user.FirstName);
    EdtLastName->setText(user.LastName);
    edtLogin->setText(user.LoginName);
    edtCardNbr->setText(user.CardNumber);
    CmbBoxStatus->setCurrentIndex(user.GetStatusIndex());
}

void TFormUser::UpdateStrings()
{
    const int lang = siLang_FormUser->ActiveLanguage();
    auto text = [&](const char *key) { return siLang_FormUser->Table.GetTextOrDefault(QString::fromLatin1(key), lang); };
    for (int i = 0; i < 7; ++i)
        m_labels[i]->setText(text(kLabelKeys[i]));
    for (QAction *a : {AkcAddOk, AkcEditOk, AkcChangePassOk})
        a->setText(text("AkcOk.Caption"));
    AkcCancel->setText(text("AkcCancel.Caption"));
    BtnOk->setText(text("AkcOk.Caption"));
    BtnCancel->setText(text("AkcCancel.Caption"));
    // The title follows the language as well.
    if (Mode == ModeAdd)
        Title = strtxtAddUserToProgram;
    else if (Mode == ModeEdit)
        Title = strtxtEditUserToProgram;
    else
        Title = strtxtChangeUserPassword;
    setWindowTitle(Title);
    LblInfoForm->setText(Title);
}

void TFormUser::showEvent(QShowEvent *Event)
{
    // FormShow
    setWindowTitle(Title);
    LblInfoForm->setText(Title);
    QDialog::showEvent(Event);
}

bool TFormUser::Fail(const QString &Text, QWidget *Control)
{
    ShowWarning(Text, QStringLiteral(" "));
    SafeSetFocus(Control);
    return false;
}

void TFormUser::AkcAddOkExecute()
{
    if (Mode != ModeAdd)
        return;
    const QString first = EdtFirstName->text();
    const QString last = EdtLastName->text();
    const QString pass = EdtPass->text();
    const QString confirm = EdtConfirmPass->text();
    const auto failed = FirstFailed(NamesGiven(first, last, EdtFirstName, EdtLastName)
                                    + PasswordGiven(pass, confirm, EdtPass, EdtConfirmPass)
                                    + NamesFit(first, last, EdtFirstName, EdtLastName) + PasswordFits(pass, EdtPass));
    if (failed)
        return void(Fail(failed->Text, failed->Control));
    if (!Users)
        return;
    const int newId = Users->AddUser(0, first, last, pass, TrimText(edtLogin->text()), TrimText(edtCardNbr->text()),
                                     CmbBoxStatus->currentIndex());
    if (newId <= 0)
        return;
    {
        TUserAccessRight rights;
        rights.SaveDefaultRights(newId);
    }
    accept();
}

void TFormUser::AkcEditOkExecute()
{
    if (Mode != ModeEdit)
        return;
    const QString first = EdtFirstName->text();
    const QString last = EdtLastName->text();
    const auto failed = FirstFailed(NamesGiven(first, last, EdtFirstName, EdtLastName)
                                    + NamesFit(first, last, EdtFirstName, EdtLastName));
    if (failed)
        return void(Fail(failed->Text, failed->Control));
    if (!Users)
        return;
    if (Users->AddUser(UserId, first, last, QString(), TrimText(edtLogin->text()), TrimText(edtCardNbr->text()),
                       CmbBoxStatus->currentIndex())
        > 0)
        accept();
}

void TFormUser::AkcChangePassOkExecute()
{
    if (Mode != ModePasswordChange)
        return;
    const QString pass = EdtPass->text();
    const QString confirm = EdtConfirmPass->text();
    const auto failed =
        FirstFailed(PasswordGiven(pass, confirm, EdtPass, EdtConfirmPass) + PasswordFits(pass, EdtPass));
    if (failed)
        return void(Fail(failed->Text, failed->Control));
    if (!Users)
        return;
    if (!Users->ChangePassword(UserId, pass)) {
        // Refused by the database (not this user's password and no administrator)
        // or not stored: told and logged, the window stays open.
        if (ModuleLogs)
            ModuleLogs->AddLog(0, 3, 2, PasswordNotChangedText(), QString::number(UserId), false);
        return void(Fail(PasswordNotChangedText(), EdtPass));
    }
    ShowInfo(strtxtPasswordChenged, ApplicationTitle());
    accept();
}

bool TFormUser::eventFilter(QObject *Watched, QEvent *Event)
{
    // The entries turn light yellow while they have the focus.
    if ((Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut) && Watched != BtnOk) {
        if (auto *w = qobject_cast<QWidget *>(Watched); w && w->isEnabled()) {
            QPalette p = w->palette();
            const QColor c = Event->type() == QEvent::FocusIn ? QColor(255, 255, 168)
                                                              : QApplication::palette().color(QPalette::Base);
            p.setColor(QPalette::All, QPalette::Base, c);
            if (qobject_cast<QComboBox *>(w))
                p.setColor(QPalette::All, QPalette::Button,
                           Event->type() == QEvent::FocusIn ? c : QApplication::palette().color(QPalette::Button));
            w->setPalette(p);
        }
    }
    if (Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier) {
            // Enter moves through the entries; it never types a character. Where the
            // repetition is the last entry (a password change), Enter there is OK.
            QWidget *next = nullptr;
            if (Watched == EdtConfirmPass && Mode == ModePasswordChange) {
                BtnOk->click();
                return true;
            }
            if (Watched == EdtFirstName)
                next = EdtLastName;
            else if (Watched == EdtLastName)
                next = EdtPass->isEnabled() ? static_cast<QWidget *>(EdtPass) : CmbBoxStatus;
            else if (Watched == EdtPass)
                next = EdtConfirmPass;
            else if (Watched == EdtConfirmPass)
                next = CmbBoxStatus->isEnabled() ? static_cast<QWidget *>(CmbBoxStatus) : BtnOk;
            else if (Watched == CmbBoxStatus || Watched == edtCardNbr)
                next = BtnOk;
            else if (Watched == BtnOk) {
                BtnOk->click();
                return true;
            }
            if (next)
                SafeSetFocus(next);
            if (Watched != BtnOk && Watched != BtnCancel)
                return true;
        } else if (IsEnterKey(key) && Watched != BtnOk && Watched != BtnCancel) {
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

bool ExecuteUserWindow(QWidget *Owner, int Mode, int UserId)
{
    if (FormUser)
        return false;
    switch (Mode) {
    case TFormUser::ModeAdd: FormUser = TFormUser::CreateForAdd(Owner); break;
    case TFormUser::ModeEdit: FormUser = TFormUser::CreateForEdit(Owner, UserId); break;
    case TFormUser::ModePasswordChange: FormUser = TFormUser::CreateForPasswordChange(Owner, UserId); break;
    default: return false;
    }
    // The window frees itself when it closes; its destructor empties FormUser.
    return FormUser->exec() == QDialog::Accepted;
}
