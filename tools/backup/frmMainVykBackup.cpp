#include "tools/backup/frmMainVykBackup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/vykUtils.h"
#include "shell/SingleInstance.h"
#include "core/QtTranslations.h"
#include "core/siLang.h"
#include "tools/backup/frmCloseInf.h"
#include "tools/backup/uResources.h"
#include "tools/backup/uUtils.h"

namespace {

constexpr int kItemSettings = 0;
constexpr int kItemDatabase = 1;
constexpr int kItemExe = 2;

QLabel *CentredLabel(QWidget *Parent)
{
    auto *l = new QLabel(Parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QLabel *Heading(QWidget *Parent)
{
    auto *l = new QLabel(Parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

// An edit with a "..." button after it.
QWidget *EditWithButton(QWidget *Parent, QLineEdit *&Edit, const QString &Name, std::function<void()> Clicked)
{
    auto *row = new QWidget(Parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    Edit = new QLineEdit(row);
    Edit->setObjectName(Name);
    auto *b = new QToolButton(row);
    b->setText(QStringLiteral("..."));
    QObject::connect(b, &QToolButton::clicked, row, std::move(Clicked));
    h->addWidget(Edit, 1);
    h->addWidget(b);
    return row;
}

// A page of a check list and a file or folder to choose: its title, the list, the
// edit's caption and the edit with its "..." button.
void ListPage(QWidget *Page, QVBoxLayout *Layout, QLabel *&Title, QListWidget *&List, const char *ListName,
              QLabel *&Caption, QLineEdit *&Edit, const char *EditName, std::function<void()> Browse)
{
    Title = new QLabel(Page);
    List = new QListWidget(Page);
    List->setObjectName(QString::fromLatin1(ListName));
    Caption = new QLabel(Page);
    Caption->setWordWrap(true);
    Layout->addWidget(Title);
    Layout->addWidget(List, 1);
    Layout->addWidget(Caption);
    Layout->addWidget(EditWithButton(Page, Edit, QString::fromLatin1(EditName), std::move(Browse)));
}

// The file-dialog filter of a "label|pattern" text; Pattern replaces the text's
// own pattern when given.
QString DialogFilter(const QString &Text, const QString &Pattern = QString())
{
    QString label = Text.section(QLatin1Char('|'), 0, 0);
    QString pattern = Text.section(QLatin1Char('|'), 1);
    if (!Pattern.isEmpty()) {
        label.replace(pattern, Pattern);
        pattern = Pattern;
    }
    if (label.contains(QLatin1Char('(')))
        return label.left(label.indexOf(QLatin1Char('('))) + QStringLiteral("(") + pattern + QStringLiteral(")");
    return label + QStringLiteral(" (") + pattern + QStringLiteral(")");
}

} // namespace

TFormMainConfiSaver::TFormMainConfiSaver(QWidget *Parent)
    : QDialog(Parent), Settings(TManagerSettings::GetInstance())
{
    setObjectName(QStringLiteral("FormMainConfiSaver"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    InstalledProgramRuns = [this] {
        // Only the station's editions have a program on this platform to look for.
        return Settings.IsIniEdition() && TSingleInstance::IsHeld(QString::fromLatin1(TInstanceIds::Vyk));
    };

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    outer->addLayout(top, 1);
    auto *picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("PnlPicture"));
    picture->setFixedWidth(150);
    picture->setStyleSheet(QStringLiteral(
        "#PnlPicture { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e79, stop:1 #9dc3e6); }"));
    auto *pic = new QVBoxLayout(picture);
    auto *icon = new QLabel(picture);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    icon->setAlignment(Qt::AlignHCenter);
    auto *name = new QLabel(QStringLiteral("Pelorus"), picture);
    name->setAlignment(Qt::AlignHCenter);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    name->setFont(nameFont);
    name->setStyleSheet(QStringLiteral("color: white;"));
    pic->addStretch(1);
    pic->addWidget(icon);
    pic->addWidget(name);
    pic->addStretch(2);
    top->addWidget(picture);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    for (int p = pgWelcome; p <= pgExeRestore; ++p)
        PageControl->addWidget(BuildPage(p));
    top->addWidget(PageControl, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnBack = new QPushButton(this);
    btnBack->setObjectName(QStringLiteral("actPreviousPage"));
    btnNext = new QPushButton(this);
    btnNext->setObjectName(QStringLiteral("actNextPage"));
    btnNext->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("actClose"));
    btnFinish = new QPushButton(this);
    btnFinish->setObjectName(QStringLiteral("actFinish"));
    for (QPushButton *b : {btnBack, btnNext, btnCancel, btnFinish})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(btnBack, &QPushButton::clicked, this, &TFormMainConfiSaver::actPreviousPage);
    connect(btnNext, &QPushButton::clicked, this, &TFormMainConfiSaver::actNextPage);
    connect(btnCancel, &QPushButton::clicked, this, &TFormMainConfiSaver::actClose);
    connect(btnFinish, &QPushButton::clicked, this, &TFormMainConfiSaver::actFinish);
    btnBack->hide();
    btnFinish->hide();

    TimerBackup = new QTimer(this);
    TimerBackup->setInterval(400);
    connect(TimerBackup, &QTimer::timeout, this, &TFormMainConfiSaver::TimerBackupTimer);
    connect(chbListBackup, &QListWidget::itemChanged, this, [this] { chbListBackupMouseUp(); });
    connect(chbListRestore, &QListWidget::itemChanged, this, [this] { chbListRestoreMouseUp(); });
    ApplyTexts();
}

TFormMainConfiSaver::~TFormMainConfiSaver() = default;

QWidget *TFormMainConfiSaver::BuildPage(int Page)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSh%1").arg(Page));
    auto *v = new QVBoxLayout(page);
    switch (Page) {
    case pgWelcome: {
        Lab1TabSh0 = Heading(page);
        LblWelcome1 = new QLabel(page);
        LblWelcome1->setWordWrap(true);
        LblWelcome2 = new QLabel(page);
        LblWelcome2->setWordWrap(true);
        Lab4TabSh0 = new QLabel(page);
        auto *group = new QGroupBox(page);
        group->setObjectName(QStringLiteral("RadioGroupOperation"));
        auto *g = new QVBoxLayout(group);
        RadBtnBackup = new QRadioButton(group);
        RadBtnRestore = new QRadioButton(group);
        RadBtnBackup->setChecked(true);
        g->addWidget(RadBtnBackup);
        g->addWidget(RadBtnRestore);
        v->addWidget(Lab1TabSh0);
        v->addWidget(LblWelcome1);
        v->addWidget(LblWelcome2);
        v->addSpacing(8);
        v->addWidget(Lab4TabSh0);
        v->addWidget(group);
        break;
    }
    case pgBackup:
        ListPage(page, v, Lab2TabSh1, chbListBackup, "chbListBackup", Lab1TabSh1, edtDestBackPath, "edtDestBackPath",
                 [this] { actBackupDirectoryFolder(); });
        break;
    case pgProgress:
        LblWait = CentredLabel(page);
        ProgressBar = new QProgressBar(page);
        ProgressBar->setRange(0, 100);
        v->addStretch(1);
        v->addWidget(LblWait);
        v->addWidget(ProgressBar);
        v->addStretch(1);
        break;
    case pgResult:
        Lab1TabSh3 = CentredLabel(page);
        Lab2TabSh3 = CentredLabel(page);
        for (QLabel *l : {Lab1TabSh3, Lab2TabSh3}) {
            QFont f = l->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.25);
            l->setFont(f);
        }
        v->addStretch(1);
        v->addWidget(Lab1TabSh3);
        v->addWidget(Lab2TabSh3);
        v->addStretch(1);
        break;
    case pgRestore:
        ListPage(page, v, Lab0TabSh4, chbListRestore, "chbListRestore", Lab1TabSh4, edtRestoreDir, "edtRestoreDir",
                 [this] { actRestorePathFile(); });
        break;
    case pgExeBackup:
    case pgExeRestore: {
        const bool backup = Page == pgExeBackup;
        QLabel *header = Heading(page);
        QLabel *request = new QLabel(page);
        QLabel *path = new QLabel(page);
        QLineEdit *edit = nullptr;
        QWidget *row = EditWithButton(page, edit, backup ? QStringLiteral("edtExePathBack") : QStringLiteral("edtExePathRest"),
                                      [this, backup] {
                                          if (backup)
                                              actPathToExeFile();
                                          else
                                              actPathToExeFileRest();
                                      });
        (backup ? LblHeaderSh5 : LblHeaderSh6) = header;
        (backup ? Lab3TabSh5 : Lab3TabSh6) = request;
        (backup ? LblPathSh5 : LblPathSh6) = path;
        (backup ? edtExePathBack : edtExePathRest) = edit;
        v->addWidget(header);
        v->addSpacing(8);
        v->addWidget(request);
        v->addWidget(path);
        v->addWidget(row);
        break;
    }
    default:
        break;
    }
    v->addStretch(1);
    return page;
}

void TFormMainConfiSaver::ApplyTexts()
{
    const QString version = GetAppVersionText();
    setWindowTitle(QStringLiteral("Pelorus ") + version);
    Lab1TabSh0->setText(Res("Lab1TabSh0"));
    Lab4TabSh0->setText(Res("Lab4TabSh0"));
    PageControl->widget(pgWelcome)->findChild<QGroupBox *>(QStringLiteral("RadioGroupOperation"))
        ->setTitle(Res("RadioGroupOperation"));
    RadBtnBackup->setText(Res("RadBtnBackup"));
    RadBtnRestore->setText(Res("RadBtnRestore"));
    Lab2TabSh1->setText(Res("Lab2TabSh1"));
    Lab1TabSh1->setText(Res("Lab1TabSh1"));
    if (m_succeeded) {
        Lab1TabSh3->setText(Res("Lab1TabSh3"));
        Lab2TabSh3->setText(Res("Lab2TabSh3"));
    }
    Lab0TabSh4->setText(Res("Lab0TabSh4"));
    Lab1TabSh4->setText(Res("Lab1TabSh4"));
    Lab3TabSh5->setText(Res("Lab3TabSh5"));
    Lab3TabSh6->setText(Res("Lab3TabSh6"));
    btnBack->setText(Res("actPreviousPage"));
    btnNext->setText(Res("actNextPage"));
    btnCancel->setText(Res("actClose"));
    btnFinish->setText(Res("actFinish"));
    const char *keys[] = {"strtxt00036_", "strtxt00048_", "strtxt00037_"};
    for (QListWidget *list : {chbListBackup, chbListRestore})
        for (int i = 0; i < list->count() && i < 3; ++i) {
            const QSignalBlocker block(list);
            list->item(i)->setText(Res(keys[i]));
        }
    siLangDispatcherLanguageChanged();
}

void TFormMainConfiSaver::siLangDispatcherLanguageChanged()
{
    const QString name = Settings.DisplayName;
    const QString program = Settings.InstalledExeName();
    LblHeaderSh5->setText(name + Res("strtxt00014_"));
    LblHeaderSh6->setText(name + Res("strtxt00014_"));
    LblPathSh5->setText(Res("strtxt00026_") + program);
    LblPathSh6->setText(Res("strtxt00026_") + program);
    // Qt's own texts (the folder dialogs) in the tool's language.
    switch (TFormResources::Language()) {
    case PelorusLanguage::Polish: InstallQtTranslations(LanguagePolish); break;
    case PelorusLanguage::German: InstallQtTranslations(3); break; // German
    case PelorusLanguage::Romanian: InstallQtTranslations(6); break; // Romanian
    default: InstallQtTranslations(LanguageEnglish); break;
    }
    switch (TFormResources::Language()) {
    case PelorusLanguage::English:
        LblWelcome1->setText(Res("strtxt00033_") + QLatin1Char(' ') + name);
        LblWelcome2->setText(Res("strtxt00017_"));
        break;
    case PelorusLanguage::Polish:
        LblWelcome1->setText(Res("strtxt00033_"));
        LblWelcome2->setText(Res("strtxt00017_") + QLatin1Char(' ') + name);
        break;
    default:
        LblWelcome1->setText(Res("strtxt00033_"));
        LblWelcome2->setText(Res("strtxt00017_"));
        break;
    }
}

bool TFormMainConfiSaver::FormCreate(const QStringList &Params)
{
    if (Params.isEmpty())
        return false;
    Settings.Edition = TManagerSettings::EditionOfWord(Params[0]);
    Settings.ApplyEdition();
    Config = TInstalledConfig();
    if (!Settings.ReadConfig(Config)) {
        ShowErrorBox(Res("strtxt00010_"), true);
        return false;
    }
    int language = TFormResources::LanguageOfWord(Params.value(1), Params.size() > 1);
    if (language == TFormResources::InstalledLanguage)
        language = Settings.IsIniEdition() ? TFormResources::LanguageOfName(Config.LanguageName)
                                           : TFormResources::LanguageOfNumber(Config.LanguageNumber);
    TFormResources::SetLanguage(language);
    UninstallMode = Params.size() > 2 && Params[2].compare(QLatin1String("uninst"), Qt::CaseInsensitive) == 0;
    Tools = std::make_unique<TBackupTools>();
    Tools->KeepAlive = [] {
        QApplication::processEvents();
        return true;
    };
    Tools->ConfirmProgramReplace = [](const QString &Question) { return AskYes(Question); };
    if (UninstallMode && !AskYes(Res("strtxt00016_"))) {
        CopyMode = cmEverything;
        RunClosingWindow();
        return false;
    }
    CopyMode = (Config.IsLocal != 0 || UninstallMode) ? cmEverything : cmNoDatabase;
    ShowPage(UninstallMode ? pgBackup : pgWelcome);
    FillFileLists();
    ApplyTexts();
    return true;
}

void TFormMainConfiSaver::FillFileLists()
{
    Items.clear();
    Items.push_back(std::make_unique<TItemDBBase>(TItemDBBase::Settings, Res("strtxt00036_")));
    Items.push_back(std::make_unique<TItemDBBase>(TItemDBBase::LocalDatabase, Res("strtxt00048_")));
    Items.push_back(std::make_unique<TItemDBBase>(TItemDBBase::ExeFile, Res("strtxt00037_")));
    for (QListWidget *list : {chbListBackup, chbListRestore}) {
        const QSignalBlocker block(list);
        list->clear();
        for (size_t i = 0; i < Items.size(); ++i) {
            auto *item = new QListWidgetItem(Items[i]->Caption, list);
            Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
            if (!(int(i) == kItemDatabase && Config.IsLocal != 1))
                flags |= Qt::ItemIsEnabled;
            item->setFlags(flags);
            item->setCheckState(i == kItemSettings ? Qt::Checked : Qt::Unchecked);
            item->setData(Qt::UserRole, Items[i]->Kind);
        }
    }
}

int TFormMainConfiSaver::CurrentPage() const
{
    return PageControl->currentIndex();
}

void TFormMainConfiSaver::ShowPage(int Page)
{
    PageControl->setCurrentIndex(Page);
}

bool TFormMainConfiSaver::Ticked(const QListWidget *List, int Item) const
{
    return Item < List->count() && List->item(Item)->checkState() == Qt::Checked;
}

bool TFormMainConfiSaver::AnyTicked(const QListWidget *List) const
{
    for (int i = 0; i < List->count(); ++i)
        if (Ticked(List, i))
            return true;
    return false;
}

int TFormMainConfiSaver::RestoreMode() const
{
    const bool settings = Ticked(chbListRestore, kItemSettings);
    const bool database = Ticked(chbListRestore, kItemDatabase);
    if (settings && database)
        return cmEverything;
    if (settings)
        return cmNoDatabase;
    if (database)
        return cmDatabaseOnly;
    return cmNothing;
}

// ---------------------------------------------------------------------------
// Page flow.

void TFormMainConfiSaver::actNextPage()
{
    if (m_running)
        return;
    switch (CurrentPage()) {
    case pgWelcome:
        GoToOperationPage();
        break;
    case pgBackup:
        CheckBackupPage();
        break;
    case pgRestore:
        CheckRestorePage();
        break;
    case pgExeBackup:
        CheckBackupExePage();
        break;
    case pgExeRestore:
        CheckRestoreExePage();
        break;
    default:
        break;
    }
}

void TFormMainConfiSaver::actPreviousPage()
{
    switch (CurrentPage()) {
    case pgBackup:
    case pgRestore:
        ShowPage(pgWelcome);
        btnBack->hide();
        break;
    case pgExeBackup:
        ShowPage(pgBackup);
        if (UninstallMode)
            btnBack->hide();
        break;
    case pgExeRestore:
        ShowPage(pgRestore);
        break;
    default:
        break;
    }
}

void TFormMainConfiSaver::actClose()
{
    close();
}

void TFormMainConfiSaver::actFinish()
{
    close();
}

void TFormMainConfiSaver::GoToOperationPage()
{
    ShowPage(RadBtnBackup->isChecked() ? pgBackup : pgRestore);
    btnBack->show();
}

void TFormMainConfiSaver::CheckBackupPage()
{
    if (!AnyTicked(chbListBackup)) {
        ShowPlainBox(Res("strtxt00049_"));
        return;
    }
    LblWait->setText(Res("strtxt0004_"));
    const QString dest = edtDestBackPath->text().trimmed();
    if (dest.isEmpty()) {
        ShowWarningBox(Res("strtxt0006_"), QStringLiteral("Pelorus"));
        return;
    }
    if (!QFileInfo(dest).isDir() && !ForceFolder(dest)) {
        ShowWarningBox(Res("strtxt0001_"), QStringLiteral("Pelorus"));
        return;
    }
    const QString exe = FindProgramExe();
    if (!exe.isEmpty()) {
        BackupFiles(exe);
    } else if (Ticked(chbListBackup, kItemExe)) {
        ShowPage(pgExeBackup);
        ExePageShown = true;
        if (UninstallMode)
            btnBack->show();
    } else {
        BackupFiles(QString());
    }
}

bool TFormMainConfiSaver::CheckExePage(QLineEdit *Edit, bool ForRestore)
{
    if (!AnyTicked(ForRestore ? chbListRestore : chbListBackup)) {
        ShowPlainBox(Res("strtxt00049_"));
        return false;
    }
    const QString file = Edit->text().trimmed();
    if (file.isEmpty()) {
        ShowWarningBox(Res("strtxt00025_"), QStringLiteral("Pelorus"));
        return false;
    }
    // What is typed stays in the edit whatever the check says, so that it can be
    // mended rather than typed again.
    const QFileInfo info(file);
    if (!info.exists()) {
        ShowWarningBox(Res("strtxt00046_"), QStringLiteral(" "));
        return false;
    }
    if (TBackupTools::FileNameOfPath(file) != Settings.InstalledExeName()) {
        ShowWarningBox(Res("strtxt00042_"), QStringLiteral(" "));
        return false;
    }
    // The program itself: a file (a link is followed to what it names), not a
    // folder or a device, that can be run.
    if (!info.isFile()) {
        ShowWarningBox(Res("strtxtExeNotAFile").arg(file), QStringLiteral(" "));
        return false;
    }
    if (!info.isExecutable()) {
        ShowWarningBox(Res("strtxtExeNotExecutable").arg(file), QStringLiteral(" "));
        return false;
    }
    return true;
}

void TFormMainConfiSaver::CheckBackupExePage()
{
    if (CheckExePage(edtExePathBack, false))
        BackupFiles(edtExePathBack->text().trimmed());
}

void TFormMainConfiSaver::CheckRestorePage()
{
    if (!AnyTicked(chbListRestore)) {
        ShowPlainBox(Res("strtxt00049_"));
        return;
    }
    const QString file = edtRestoreDir->text().trimmed();
    if (file.isEmpty()) {
        ShowWarningBox(Res("strtxt00041_"), QStringLiteral("Pelorus"));
        return;
    }
    if (!QFileInfo(file).isFile() || !IsBakFile(file)) {
        ShowWarningBox(Res("strtxt00042_"), QStringLiteral("Pelorus"));
        return;
    }
    const bool withExe = Ticked(chbListRestore, kItemExe);
    const QString exe = FindProgramExe();
    if ((!withExe || !exe.isEmpty()) && AskNo(Res("strtxt00038_")))
        return;
    LblWait->setText(Res("strtxt0005_"));
    if (!exe.isEmpty())
        RestoreFiles(exe, withExe);
    else if (withExe)
        ShowPage(pgExeRestore);
    else
        RestoreFiles(QString(), false);
}

void TFormMainConfiSaver::CheckRestoreExePage()
{
    if (!CheckExePage(edtExePathRest, true))
        return;
    if (AskNo(Res("strtxt00038_")))
        return;
    RestoreFiles(edtExePathRest->text().trimmed(), Ticked(chbListRestore, kItemExe));
}

QString TFormMainConfiSaver::FindProgramExe()
{
    const QString exe = Settings.InstalledExePath();
    if (QFileInfo(exe).isFile())
        return exe;
    LblHeaderSh5->setText(Settings.DisplayName + Res("strtxt00014_"));
    return QString();
}

bool TFormMainConfiSaver::IsBakFile(const QString &Path)
{
    QString last;
    for (qsizetype i = Path.indexOf(QLatin1Char('.')); i >= 0; i = Path.indexOf(QLatin1Char('.'), i + 1))
        last = Path.mid(i + 1, 3);
    return last == QLatin1String("bak");
}

QString TFormMainConfiSaver::ExeFilter() const
{
    return DialogFilter(Res("strtxt00044_"), Settings.InstalledExeName());
}

void TFormMainConfiSaver::actBackupDirectoryFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, Res("strtxt0009_"), edtDestBackPath->text());
    edtDestBackPath->clear();
    if (!folder.isEmpty())
        edtDestBackPath->setText(QDir::toNativeSeparators(folder) + QLatin1Char('/'));
}

void TFormMainConfiSaver::actRestorePathFile()
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), edtRestoreDir->text(),
                                                      DialogFilter(Res("strtxt00045_")));
    if (!file.isEmpty())
        edtRestoreDir->setText(file);
}

void TFormMainConfiSaver::actPathToExeFile()
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), edtExePathBack->text(), ExeFilter());
    if (!file.isEmpty())
        edtExePathBack->setText(file);
}

void TFormMainConfiSaver::actPathToExeFileRest()
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), edtExePathRest->text(), ExeFilter());
    if (!file.isEmpty())
        edtExePathRest->setText(file);
}

void TFormMainConfiSaver::GuardDatabaseItem(QListWidget *List, const char *TextKey)
{
    if (!Ticked(List, kItemDatabase) || !InstalledProgramRuns || !InstalledProgramRuns())
        return;
    ShowInfoBox(Res(TextKey), windowTitle());
    const QSignalBlocker block(List);
    List->item(kItemDatabase)->setCheckState(Qt::Unchecked);
}

void TFormMainConfiSaver::chbListBackupMouseUp()
{
    GuardDatabaseItem(chbListBackup, "strtxt00050_");
}

void TFormMainConfiSaver::chbListRestoreMouseUp()
{
    GuardDatabaseItem(chbListRestore, "strtxt00051_");
}

// ---------------------------------------------------------------------------
// The operations.

void TFormMainConfiSaver::StartOperation(const QString &WaitText)
{
    if (!WaitText.isEmpty())
        LblWait->setText(WaitText);
    ShowPage(pgProgress);
    btnNext->hide();
    btnBack->hide();
    ProgressBar->setValue(0);
    m_running = true;
    m_succeeded = true;
    Tools->Cancelled = false;
    Tools->KeepAlive = [this] {
        QApplication::processEvents();
        return !m_closeAsked;
    };
}

void TFormMainConfiSaver::ProgressStep()
{
    ProgressBar->setValue(qMin(100, ProgressBar->value() + 10));
    QApplication::processEvents();
}

void TFormMainConfiSaver::ShowMessages(const QStringList &Messages)
{
    for (const QString &m : Messages)
        if (!m.isEmpty())
            ShowWarningBox(m, QStringLiteral("Pelorus"));
}

void TFormMainConfiSaver::EndOperation(const TOperationResult &Result)
{
    m_running = false;
    m_succeeded = Result.Ok;
    if (m_closeAsked) {
        // Cancelled by the operator: the window closes now that nothing runs.
        close();
        return;
    }
    ShowMessages(Result.Messages);
    if (Result.Ok) {
        Lab1TabSh3->setText(Res("Lab1TabSh3"));
        Lab2TabSh3->setText(Res("Lab2TabSh3"));
    } else {
        Lab1TabSh3->setText(Res("strtxt00047_"));
        Lab2TabSh3->clear();
    }
    TimerSteps = 0;
    TimerBackup->start();
}

void TFormMainConfiSaver::RemoveTemp()
{
    if (QFileInfo(Settings.TempAbs()).isDir())
        Tools->DeleteFolder(Settings.TempAbs(), QString());
}

bool TFormMainConfiSaver::CopyProgramToTemp(const QString &ExePath, TOperationResult &Result)
{
    if (ExePath.isEmpty())
        return true;
    if (Tools->CopyFileReplacing(ExePath, Settings.TempAbs() + Settings.ArchivedExeName()))
        return true;
    Result.Fail(Res("strtxtCopyFailed") + QLatin1Char('\n') + ExePath + QStringLiteral(": ") + Tools->LastError);
    return false;
}

bool TFormMainConfiSaver::CopyDataToTemp(TOperationResult &Result)
{
    if (Tools->CopyFolder(Settings.DataAbs(), Settings.TempAbs() + Settings.DisplayName, CopyMode))
        return true;
    if (Tools->Cancelled)
        Result.Fail(QString());
    else if (!Tools->FailedCopies.isEmpty())
        Result.Fail(Res("strtxtCopyFailed") + QLatin1Char('\n') + Tools->FailedCopies.join(QLatin1Char('\n')));
    else
        Result.Fail(Tools->LastError);
    return false;
}

void TFormMainConfiSaver::BackupFiles(const QString &ExePath)
{
    StartOperation(QString());
    TOperationResult result;
    const QString temp = Settings.TempAbs();
    const QString name = Settings.DisplayName;
    ForceFolder(temp);
    const bool withExe = Ticked(chbListBackup, kItemExe);
    bool ok = !withExe || CopyProgramToTemp(ExePath, result);
    ProgressStep();
    if (ok) {
        ForceFolder(temp + name);
        ProgressStep();
        ok = CopyDataToTemp(result);
        ProgressStep();
    }
    if (ok) {
        const TOperationResult packed = Tools->BackupToFile(Settings.DataAbs(), temp, edtDestBackPath->text().trimmed(),
                                                            name, Settings.TempFolder);
        if (!packed.Ok)
            result.Fail(packed.Messages.join(QLatin1Char('\n')));
    }
    RemoveTemp();
    ProgressStep();
    EndOperation(result);
}

void TFormMainConfiSaver::RestoreFiles(const QString &ExePath, bool WithExe)
{
    const int mode = RestoreMode();
    StartOperation(QString());
    TOperationResult result;
    const QString temp = Settings.TempAbs();
    const QString name = Settings.DisplayName;
    ForceFolder(temp);
    // The state before the restore goes into the automatic backups first; without
    // that copy nothing is overwritten.
    bool ok = !Ticked(chbListRestore, kItemExe) || CopyProgramToTemp(ExePath, result);
    ProgressStep();
    if (ok) {
        ForceFolder(temp + name);
        ProgressStep();
        ok = CopyDataToTemp(result);
    }
    if (ok) {
        const TOperationResult safety = Tools->BackupToArchiveFolder(temp, Settings.BackupAbs(), name);
        if (!safety.Ok) {
            ok = false;
            result.Fail(safety.Messages.join(QLatin1Char('\n')));
        }
    }
    ProgressStep();
    RemoveTemp();
    if (ok) {
        const TOperationResult restored = Tools->RestoreFromFile(edtRestoreDir->text().trimmed(), temp, ExePath, name,
                                                                 Settings.TempFolder, Settings.DataAbs(), mode, WithExe);
        if (!restored.Ok)
            result.Fail(restored.Messages.join(QLatin1Char('\n')));
    }
    ProgressStep();
    EndOperation(result);
}

bool TFormMainConfiSaver::BackupBeforeUninstall()
{
    if (!Tools)
        Tools = std::make_unique<TBackupTools>();
    const QString temp = Settings.TempAbs();
    const QString name = Settings.DisplayName;
    ForceFolder(temp);
    TOperationResult result;
    const QString exe = Settings.InstalledExePath();
    if (QFileInfo(exe).isFile())
        CopyProgramToTemp(exe, result);
    bool ok = result.Ok;
    if (ok) {
        ForceFolder(temp + name);
        ok = CopyDataToTemp(result);
    }
    if (ok) {
        const TOperationResult packed = Tools->BackupToArchiveFolder(temp, Settings.BackupAbs(), name);
        if (!packed.Ok)
            result.Fail(packed.Messages.join(QLatin1Char('\n')));
    }
    RemoveTemp();
    ShowMessages(result.Messages);
    return result.Ok;
}

bool TFormMainConfiSaver::RunClosingWindow()
{
    TFormCloseInfo info(this, [this] { return BackupBeforeUninstall(); });
    return info.exec() == QDialog::Accepted;
}

void TFormMainConfiSaver::TimerBackupTimer()
{
    TimerBackup->stop();
    if (TimerSteps < 6) {
        ++TimerSteps;
        ProgressStep();
        TimerBackup->start();
        return;
    }
    btnCancel->hide();
    btnFinish->show();
    ShowPage(pgResult);
}

void TFormMainConfiSaver::closeEvent(QCloseEvent *Event)
{
    if (m_closing) {
        Event->accept();
        return;
    }
    const int page = CurrentPage();
    if (UninstallMode && page != pgWelcome && page != pgResult && !m_closeAsked && AskNo(Res("strtxt0003_"))) {
        Event->ignore();
        return;
    }
    if (m_running) {
        // The operation stops at its next file; the window closes after it.
        m_closeAsked = true;
        Event->ignore();
        return;
    }
    if (UninstallMode) {
        CopyMode = cmEverything;
        RunClosingWindow();
    }
    m_closing = true;
    TimerBackup->stop();
    Event->accept();
}
