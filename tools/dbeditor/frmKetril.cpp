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
#include "core/ModuleDispacher.h"
#include "core/frmRes.h"
#include "core/siLang.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/ServicePasswords.h"
#include "options/frmInputPass.h"

namespace {

const QString kSection = QStringLiteral("DataBase");

// The window's own texts, Polish and English; its messages come from the station's
// text table.
const char *const kKetrilTexts =
    "FormDB\tParametry połączenia z serwerem bazy danych\tDatabase server configuration\n"
    "LblInfoForm\tPołączenie z serwerem bazy danych\tDatabase server configuration\n"
    "RBtnLocalDBServer\t Lokalny serwer bazy danych\t Local database server\n"
    "RBtnDBServer\t Zdalny serwer bazy danych (praca w sieci) \t Remote database server\n"
    "LblIPAddress\tAdres IP serwera\tAddress IP (server)\n"
    "LblPathToDBFile\tŚcieżka do pliku bazy\tPath to database file\n"
    "LblUser\tUżytkownik\tUser\n"
    "LblPass\tHasło\tPassword\n"
    "BtnTest\tTest połączenia\tConnection test\n"
    "BtnOk\tZapisz parametry połączenia z serwerem bazy danych\t Save configuration\n"
    "NotStorable\tNazwa użytkownika lub hasło zawiera znak, którego nie można zapisać.\t"
    "The user name or password holds a character that cannot be stored.\n"
    "NoServicePassword\tStacja nie ma jeszcze hasła serwisowego. Ustawia je administrator w programie stacji: "
    "Narzędzia → Ustawienia, strona „Obsługa ważeń”, karta „Opcje 1”, przycisk „Ustaw hasło serwisowe...”; do "
    "tego czasu połączenie można zmienić tylko, edytując plik ustawień jako użytkownik systemowy stacji.\t"
    "The station has no service password yet. An administrator sets it in the station program: Tools → Settings, "
    "page \"Weighing handling\", tab \"Opcje 1\", button \"Ustaw hasło serwisowe...\"; until then the "
    "connection can be changed only by editing the settings file as the station's system user.\n";

// The station's texts are read with the first one asked for, in the language applied
// (FollowStationLanguage); a window made before that speaks English. The window's own
// captions are Polish or English: any other language of the station gets the English ones.
int KetrilLanguage()
{
    if (!ModuleDispacher)
        ApplyStartupLanguage(QStringLiteral("english"));
    if (!FormRes)
        new TFormRes; // lives until the program ends, as the station's
    return ModuleDispacher->ActiveLanguage() == LanguagePolish ? LanguagePolish : LanguageEnglish;
}

QString T(const char *Key)
{
    static const TTextTable table = [] {
        TTextTable t;
        t.LoadTsv(QString::fromUtf8(kKetrilTexts), QStringLiteral("Ketril"));
        return t;
    }();
    return table.GetTextOrDefault(QString::fromLatin1(Key), KetrilLanguage());
}

const QString &Station(const QString &Text)
{
    KetrilLanguage();
    return Text;
}

namespace Txt {
QString SaveIniFile() { return Station(strtxtSaveIniFile); }
QString Saved() { return Station(strtxtSavedKetril); }
QString Error() { return Station(strtxtErrorKetril); }
QString TestFalse() { return Station(strtxtTestConnectToDBFalse); }
QString TestOk() { return Station(strtxtTestConnectToDBOk); }
QString NoConfigFile() { return Station(strtxtNoConfigFile); }
QString NotStorable() { return T("NotStorable"); }
QString NoServicePassword() { return T("NoServicePassword"); }
} // namespace Txt

} // namespace

TFormDB::TFormDB(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("FormDB"));
    setWindowTitle(T("FormDB"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    DefaultsFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ketril.ini"));

    auto *outer = new QVBoxLayout(this);
    LblInfoForm = new QLabel(T("LblInfoForm"), this);
    QFont f = LblInfoForm->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    LblInfoForm->setFont(f);
    outer->addWidget(LblInfoForm);
    RBtnLocalDBServer = new QRadioButton(T("RBtnLocalDBServer"), this);
    RBtnLocalDBServer->setObjectName(QStringLiteral("RBtnLocalDBServer"));
    RBtnDBServer = new QRadioButton(T("RBtnDBServer"), this);
    RBtnDBServer->setObjectName(QStringLiteral("RBtnDBServer"));
    RBtnLocalDBServer->setChecked(true);
    outer->addWidget(RBtnLocalDBServer);
    outer->addWidget(RBtnDBServer);

    auto *group = new QGroupBox(this);
    auto *form = new QFormLayout(group);
    auto edit = [&](QLineEdit *&Edit, QLabel *&Label, const char *Name, const QString &Caption, bool Masked) {
        Edit = new QLineEdit(group);
        Edit->setObjectName(QString::fromLatin1(Name));
        Label = new QLabel(Caption, group);
        Label->setBuddy(Edit);
        if (Masked)
            Edit->setEchoMode(QLineEdit::Password);
        form->addRow(Label, Edit);
    };
    edit(EdtIPAddress, LblIPAddress, "EdtIPAddress", T("LblIPAddress"), false);
    edit(EdtPathToDBFile, LblPathToDBFile, "EdtPathToDBFile", T("LblPathToDBFile"), false);
    // The user name is no secret: the operator sees what he types.
    edit(EdtUser, LblUser, "EdtUser", T("LblUser"), false);
    EdtUser->setMaxLength(100);
    edit(EdtPass, LblPass, "EdtPass", T("LblPass"), true);
    EdtPass->setMaxLength(100);
    EdtPathToDBFile->setMinimumWidth(320);
    BtnTest = new QPushButton(T("BtnTest"), group);
    BtnTest->setObjectName(QStringLiteral("BtnTest"));
    form->addRow(QString(), BtnTest);
    outer->addWidget(group);
    BtnOk = new QPushButton(T("BtnOk"), this);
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

TFormDB::TStationSettings TFormDB::ReadStationSettings()
{
    TStationSettings s;
    const QString file = StationConfigFile();
    s.Config = std::make_unique<TConfig>();
    s.Config->SetConfigType(ctIni);
    s.Config->SetFileName(file);
    s.Config->Path = file;
    s.Config->SetAutoSave(false);
    // The steps before the window only read: nothing they look for is added.
    s.Config->AutoCreate = false;
    s.Found = QFileInfo(file).isFile();
    s.Loaded = s.Found && s.Config->Load();
    return s;
}

void TFormDB::FollowStationLanguage(const TStationSettings &Settings)
{
    const QString english = QStringLiteral("english");
    const QString lang = Settings.Loaded
                             ? Settings.Config->ReadString(QStringLiteral("Params"), QStringLiteral("lang"), english)
                             : english;
    // The station's language for the dialogs' own buttons too.
    ApplyStartupLanguage(lang);
}

namespace {

// False (told) when the station has no settings file or it cannot be read.
bool SettingsAtHand(const TFormDB::TStationSettings &Settings)
{
    if (!Settings.Found) {
        ShowWarning(Txt::NoConfigFile(), QStringLiteral(" "));
        return false;
    }
    if (!Settings.Loaded) {
        ShowWarning(Txt::NoConfigFile() + QStringLiteral("\n\n") + Settings.Config->LastError(), QStringLiteral(" "));
        return false;
    }
    return true;
}

} // namespace

bool TFormDB::AskServicePassword(const TStationSettings &Settings)
{
    if (!SettingsAtHand(Settings))
        return false;
    if (!IsServicePasswordSet(*Settings.Config, spmLanguage)) {
        ShowWarning(Txt::NoServicePassword(), QStringLiteral(" "));
        return false;
    }
    return ExecuteInputPass(nullptr, spmLanguage, Settings.Config.get(), nullptr);
}

bool TFormDB::FormCreate(TStationSettings Settings)
{
    const bool atHand = SettingsAtHand(Settings);
    Config = std::move(Settings.Config);
    if (!atHand)
        return false;
    Config->AutoCreate = true;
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
        ShowInfo(Txt::TestOk(), windowTitle());
    else if (!Error.isEmpty())
        ShowWarning(Error, windowTitle());
    else
        ShowWarning(Txt::TestFalse(), windowTitle());
}

void TFormDB::BitBtn1Click()
{
    if (!AskYesNo(Txt::SaveIniFile()))
        return;
    if (!TEncryptStr::CanEncryptText(EdtUser->text()) || !TEncryptStr::CanEncryptText(EdtPass->text())) {
        ShowError(Txt::NotStorable(), true);
        return;
    }
    Config->WriteString(kSection, QStringLiteral("ServerIP"), EdtIPAddress->text());
    Config->WriteString(kSection, QStringLiteral("PathToDBFile"), EdtPathToDBFile->text().trimmed());
    Config->WriteString(kSection, QStringLiteral("User"), TEncryptStr::EncryptText(EdtUser->text()));
    Config->WriteString(kSection, QStringLiteral("Pass"), TEncryptStr::EncryptText(EdtPass->text()));
    Config->WriteBool(kSection, QStringLiteral("Local"), RBtnLocalDBServer->isChecked());
    if (!Config->Save()) {
        ShowError(Txt::Error() + QStringLiteral("\n\n") + Config->LastError(), true);
        return;
    }
    ShowInfo(Txt::Saved(), windowTitle());
    close();
}
