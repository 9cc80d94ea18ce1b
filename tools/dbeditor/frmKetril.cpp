#include "tools/dbeditor/frmKetril.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

#include "core/ModuleDataBase.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/ServicePasswords.h"
#include "options/frmInputPass.h"

namespace {

const QString kSection = QStringLiteral("DataBase");

// The editor's texts; the window shows them in English.
namespace Txt {
const char *const SaveIniFile = "Do you really want to save changes in configuration settings ?";
const char *const Saved = "Settings saved";
const char *const Error = "An error occurred during a write settings";
const char *const TestFalse = "No connection to the database";
const char *const TestOk = "Connecting to the database with success";
const char *const NoConfigFile = "The program does not find the configuration file \n\nError Code: E 001";
const char *const NotStorable = "The user name or password holds a character that cannot be stored.";
const char *const NoServicePassword =
    "The station has no service password yet. An administrator sets it in the station's settings "
    "(Settings, language choice); until then the connection can be changed only by editing the "
    "settings file as the station's system user.";
} // namespace Txt

QString T(const char *Text)
{
    return QString::fromUtf8(Text);
}

} // namespace

TFormDB::TFormDB(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("FormDB"));
    setWindowTitle(QString::fromLatin1(KetrilTitle));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    DefaultsFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ketril.ini"));

    auto *outer = new QVBoxLayout(this);
    LblInfoForm = new QLabel(T("Database server configuration"), this);
    QFont f = LblInfoForm->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    LblInfoForm->setFont(f);
    outer->addWidget(LblInfoForm);
    RBtnLocalDBServer = new QRadioButton(T(" Local database server"), this);
    RBtnLocalDBServer->setObjectName(QStringLiteral("RBtnLocalDBServer"));
    RBtnDBServer = new QRadioButton(T(" Remote database server"), this);
    RBtnDBServer->setObjectName(QStringLiteral("RBtnDBServer"));
    RBtnLocalDBServer->setChecked(true);
    outer->addWidget(RBtnLocalDBServer);
    outer->addWidget(RBtnDBServer);

    auto *group = new QGroupBox(this);
    auto *form = new QFormLayout(group);
    auto edit = [&](QLineEdit *&Edit, QLabel *&Label, const char *Name, const char *Caption, bool Masked) {
        Edit = new QLineEdit(group);
        Edit->setObjectName(QString::fromLatin1(Name));
        Label = new QLabel(T(Caption), group);
        Label->setBuddy(Edit);
        if (Masked) {
            Edit->setMaxLength(100);
            Edit->setEchoMode(QLineEdit::Password);
        }
        form->addRow(Label, Edit);
    };
    edit(EdtIPAddress, LblIPAddress, "EdtIPAddress", "Address IP (server)", false);
    edit(EdtPathToDBFile, LblPathToDBFile, "EdtPathToDBFile", "Path to database file", false);
    edit(EdtUser, LblUser, "EdtUser", "User", true);
    edit(EdtPass, LblPass, "EdtPass", "Password", true);
    EdtPathToDBFile->setMinimumWidth(320);
    BtnTest = new QPushButton(T("Connection test"), group);
    BtnTest->setObjectName(QStringLiteral("BtnTest"));
    form->addRow(QString(), BtnTest);
    outer->addWidget(group);
    BtnOk = new QPushButton(T(" Save configuration"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    outer->addWidget(BtnOk);

    // The address field shows only for a server.
    EdtIPAddress->setEnabled(false);
    EdtIPAddress->hide();
    LblIPAddress->hide();

    connect(RBtnLocalDBServer, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            RBtnLocalDBServerClick();
    });
    connect(RBtnDBServer, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            RBtnDBServerClick();
    });
    connect(BtnTest, &QPushButton::clicked, this, &TFormDB::BtnTestClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFormDB::BitBtn1Click);
    m_testLimit = new QTimer(this);
    m_testLimit->setSingleShot(true);
    connect(m_testLimit, &QTimer::timeout, this, [this] { TestFinished(false, QString()); });
}

TFormDB::~TFormDB()
{
    // A test still under way ends by the client's own connect time-out.
    for (const QPointer<QThread> &t : m_threads)
        if (t)
            t->wait();
    if (m_testActive)
        QApplication::restoreOverrideCursor();
}

void TFormDB::LoadDefaults()
{
    // The editor's setting beside it; without it the station's own defaults.
    m_defaultUser = DefaultDataBaseUserScrambled();
    m_defaultPass = DefaultDataBasePassScrambled();
    if (!QFileInfo(DefaultsFile).isFile())
        return;
    TConfig defaults;
    defaults.SetFileName(DefaultsFile);
    defaults.AutoCreate = false;
    if (!defaults.Load())
        return;
    m_defaultUser = defaults.ReadString(QStringLiteral("Defaults"), QStringLiteral("User"), m_defaultUser);
    m_defaultPass = defaults.ReadString(QStringLiteral("Defaults"), QStringLiteral("Pass"), m_defaultPass);
}

bool TFormDB::AskServicePassword()
{
    const QString file = StationConfigFile();
    if (!QFileInfo(file).isFile()) {
        ShowWarning(T(Txt::NoConfigFile), QStringLiteral(" "));
        return false;
    }
    TConfig config;
    config.SetConfigType(ctIni);
    config.SetFileName(file);
    config.Path = file;
    config.SetAutoSave(false);
    if (!config.Load()) {
        ShowWarning(T(Txt::NoConfigFile) + QStringLiteral("\n\n") + config.LastError(), QStringLiteral(" "));
        return false;
    }
    if (!IsServicePasswordSet(config, spmLanguage)) {
        ShowWarning(T(Txt::NoServicePassword), QStringLiteral(" "));
        return false;
    }
    return ExecuteInputPass(nullptr, spmLanguage, &config, nullptr);
}

bool TFormDB::FormCreate()
{
    const QString file = StationConfigFile();
    Config = std::make_unique<TConfig>();
    Config->SetConfigType(ctIni);
    Config->SetFileName(file);
    if (!QFileInfo(file).isFile()) {
        ShowWarning(T(Txt::NoConfigFile), QStringLiteral(" "));
        return false;
    }
    Config->Path = file;
    Config->SetAutoSave(false);
    Config->AutoCreate = true;
    if (!Config->Load()) {
        ShowWarning(T(Txt::NoConfigFile) + QStringLiteral("\n\n") + Config->LastError(), QStringLiteral(" "));
        return false;
    }
    LoadDefaults();
    const QString server = Config->ReadString(kSection, QStringLiteral("ServerIP"), QStringLiteral("0.0.0.0"));
    const QString path = Config->ReadString(kSection, QStringLiteral("PathToDBFile"), QString()).trimmed();
    const QString user = TEncryptStr::DecryptText(Config->ReadString(kSection, QStringLiteral("User"), m_defaultUser));
    const QString pass = TEncryptStr::DecryptText(Config->ReadString(kSection, QStringLiteral("Pass"), m_defaultPass));
    const bool local = Config->ReadBool(kSection, QStringLiteral("Local"), true);
    // Ticking runs the button's handler even when it is ticked already.
    if (local) {
        RBtnLocalDBServer->setChecked(true);
        RBtnLocalDBServerClick();
    } else {
        RBtnDBServer->setChecked(true);
        RBtnDBServerClick();
    }
    EdtIPAddress->setText(server);
    EdtPathToDBFile->setText(path);
    EdtUser->setText(user);
    EdtPass->setText(pass);
    return true;
}

void TFormDB::EnableServerFields(bool Enabled)
{
    EnableControls({LblIPAddress, LblPathToDBFile, LblUser, LblPass, EdtIPAddress, EdtPathToDBFile, EdtUser, EdtPass,
                    BtnTest},
                   Enabled);
    if (m_testActive)
        BtnTest->setEnabled(false);
}

void TFormDB::RBtnLocalDBServerClick()
{
    EnableServerFields(false);
}

void TFormDB::RBtnDBServerClick()
{
    EnableServerFields(true);
    LblIPAddress->show();
    EdtIPAddress->show();
}

void TFormDB::BtnTestClick()
{
    if (!RBtnDBServer->isChecked() || m_testActive)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BtnTest->setEnabled(false);
    m_testActive = true;
    const QString server = EdtIPAddress->text().trimmed();
    const QString path = EdtPathToDBFile->text().trimmed();
    const QString user = EdtUser->text();
    const QString pass = EdtPass->text();
    const int number = ++m_testNumber;
    // The attempt runs beside the window, which never waits on a server that
    // does not answer: the time limit ends the wait, and a late answer is dropped.
    QPointer<TFormDB> self(this);
    QThread *thread = QThread::create([self, server, path, user, pass, number] {
        QString error;
        const bool ok = TModuleDataBase::TestConnection(server, path, user, pass, &error);
        QMetaObject::invokeMethod(
            qApp,
            [self, ok, error, number] {
                if (self && number == self->m_testNumber)
                    self->TestFinished(ok, error);
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_threads.append(thread);
    thread->start();
    m_testLimit->start(TestTimeLimit);
}

void TFormDB::TestFinished(bool Connected, const QString &Error)
{
    if (!m_testActive)
        return;
    m_testActive = false;
    m_testLimit->stop();
    ++m_testNumber;
    QApplication::restoreOverrideCursor();
    BtnTest->setEnabled(RBtnDBServer->isChecked());
    Q_EMIT TestEnded(Connected, Error);
    if (Connected)
        ShowInfo(T(Txt::TestOk), windowTitle());
    else if (!Error.isEmpty())
        ShowWarning(Error, windowTitle());
    else
        ShowWarning(T(Txt::TestFalse), windowTitle());
}

void TFormDB::BitBtn1Click()
{
    if (!AskYesNo(T(Txt::SaveIniFile)))
        return;
    if (!TEncryptStr::CanEncryptText(EdtUser->text()) || !TEncryptStr::CanEncryptText(EdtPass->text())) {
        ShowError(T(Txt::NotStorable), true);
        return;
    }
    Config->WriteString(kSection, QStringLiteral("ServerIP"), EdtIPAddress->text());
    Config->WriteString(kSection, QStringLiteral("PathToDBFile"), EdtPathToDBFile->text().trimmed());
    Config->WriteString(kSection, QStringLiteral("User"), TEncryptStr::EncryptText(EdtUser->text()));
    Config->WriteString(kSection, QStringLiteral("Pass"), TEncryptStr::EncryptText(EdtPass->text()));
    Config->WriteBool(kSection, QStringLiteral("Local"), RBtnLocalDBServer->isChecked());
    if (!Config->Save()) {
        ShowError(T(Txt::Error) + QStringLiteral("\n\n") + Config->LastError(), true);
        return;
    }
    ShowInfo(T(Txt::Saved), windowTitle());
    close();
}
