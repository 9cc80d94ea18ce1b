/*
 * Builds the dialog that backs the database up into a file in a chosen folder, named by the time
 * of the export. The constructor copies the connection data from Options into BackupRestore. OK
 * checks the database kind and the folder, obtains the owner's login and runs the backup behind a
 * progress window; only a finished backup closes the dialog. Each way of closing passes through
 * StoreFolder, which remembers a changed folder. Options may be null: the window still opens, but
 * OK is refused and nothing is stored.
 */
#include "exchange/frmExportOuter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "core/ModuleDataBase.h"
#include "exchange/vykBackupRestore.h"
#include "shell/vykWeightClasses.h"

// Set by the constructor and cleared by the destructor. A second window takes the pointer over,
// and the first one then leaves it alone when it goes.
TFormExportOuter *FormExportOuter = nullptr;

namespace {

QString withDelimiter(const QString &Folder)
{
    // An empty folder stays empty, as a lone slash would mean the root. Both kinds of slash count
    // as an ending, so "D:\exp\" is kept and "D:\exp" becomes "D:\exp/".
    if (Folder.isEmpty() || Folder.endsWith(QLatin1Char('/')) || Folder.endsWith(QLatin1Char('\\')))
        return Folder;
    return Folder + QLatin1Char('/');
}

} // namespace

TFormExportOuter::TFormExportOuter(QWidget *Owner, TWeightOpt *Options)
    : QDialog(Owner), Options(Options), BackupRestore(std::make_unique<TVykBackupRestore>())
{
    PickFolder = [this](const QString &Start) {
        return QFileDialog::getExistingDirectory(this, strtxtExportSelectFolder, Start);
    };
    setObjectName(QStringLiteral("FormExportOuter"));
    setWindowTitle(QStringLiteral("Eksport danych dla oddziału"));
    // Qt deletes the window once it closes, so it has to be created with new, and ExportedFile has
    // to be read before the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    FormExportOuter = this;
    if (Options) {
        // Copied once, here; later changes in Options do not reach the backup.
        BackupRestore->IsLocal = Options->Local;
        BackupRestore->ServerName = Options->ServerIP;
        BackupRestore->DatabaseName = Options->PathToDBFile;
        BackupRestore->UserName = Options->User;
        BackupRestore->Password = Options->Pass;
    }

    LblInfoForm = new QLabel(QStringLiteral("Eksport danych"), this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    LblInfoForm->setFont(bold);
    auto *label = new QLabel(QStringLiteral("Katalog, do którego zostanie zapisany wyeksportowany plik"), this);
    dirEdtExport = new QLineEdit(Options ? Options->ExportOuterFolder : QString(), this);
    dirEdtExport->setObjectName(QStringLiteral("dirEdtExport"));
    label->setBuddy(dirEdtExport);
    btnDirExport = new QToolButton(this);
    btnDirExport->setObjectName(QStringLiteral("btnDirExport"));
    btnDirExport->setText(QStringLiteral("..."));
    connect(btnDirExport, &QToolButton::clicked, this, [this] {
        const QString start = dirEdtExport->text().trimmed();
        // PickFolder can be replaced from outside; when it is emptied, the system's dialog is used
        // directly.
        const QString chosen = PickFolder ? PickFolder(start)
                                          : QFileDialog::getExistingDirectory(this, strtxtExportSelectFolder, start);
        // A cancelled dialog returns an empty text, and the typed folder then stays.
        if (!chosen.isEmpty())
            dirEdtExport->setText(QDir::toNativeSeparators(chosen));
    });

    actOk = new QAction(QStringLiteral("Ok"), this);
    actOk->setObjectName(QStringLiteral("actOk"));
    connect(actOk, &QAction::triggered, this, &TFormExportOuter::actOkExecute);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    actCancel->setObjectName(QStringLiteral("actCancel"));
    actCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape works in the whole window only because the action is added to it; the button alone
    // passes on clicks, not the shortcut.
    addAction(actCancel);
    connect(actCancel, &QAction::triggered, this, &TFormExportOuter::actCancelExecute);
    BtnOk = new QPushButton(actOk->text(), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    BtnCancel = new QPushButton(actCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // OK stays the default button even while Cancel has the focus.
    BtnCancel->setAutoDefault(false);
    connect(BtnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);

    auto *folder = new QHBoxLayout;
    folder->addWidget(dirEdtExport, 1);
    folder->addWidget(btnDirExport);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblInfoForm);
    layout->addSpacing(6);
    layout->addWidget(label);
    layout->addLayout(folder);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(480);
    InstallFocusColoring(this);
    dirEdtExport->setFocus();
}

TFormExportOuter::~TFormExportOuter()
{
    if (FormExportOuter == this)
        FormExportOuter = nullptr;
}

void TFormExportOuter::actOkExecute()
{
    // Cleared first, so after a refused or failed export it does not name an older file.
    ExportedFile.clear();
    // Missing options are refused in the same way as a local database.
    if (!Options || Options->Local) {
        ShowError(strtxtExportOuterLocalDbErr, true);
        return;
    }
    if (dirEdtExport->text().trimmed().isEmpty()) {
        ShowWarning(strtxtExportSelectFolder, QApplication::applicationName());
        SafeSetFocus(dirEdtExport);
        return;
    }
    const QString folder = withDelimiter(dirEdtExport->text().trimmed());
    // A missing folder is created. The check is then repeated on the disk, which also catches a
    // path that could not be created.
    if (!QFileInfo(folder).isDir())
        ForceFolder(folder);
    if (!QFileInfo(folder).isDir()) {
        ShowError(strtxtExportOuterFolderNotExists, true);
        return;
    }
    const QDateTime now = Now ? Now() : QDateTime::currentDateTime();
    // Underscores stand in for colons, which Windows does not allow in file names: an export at
    // 14:30:05 ends in "14_30_05.bak".
    const QString file = folder + now.toString(QStringLiteral("yyyy-MM-dd hh_mm_ss")) + QStringLiteral(".bak");
    // A second export within the same second would overwrite the first: it does nothing.
    if (QFileInfo::exists(file))
        return;
    // A backup reads every table: the database owner makes it.
    QString ownerError;
    // Works on the login held by BackupRestore, not on the one in Options. It comes before the
    // progress window, so a refusal has nothing to close.
    if (!UseOwnerLogin(BackupRestore->UserName, BackupRestore->Password, &ownerError)) {
        ShowError(FormatText(strtxtExportOuterErr, {ownerError}), true);
        return;
    }
    OpenProgressWindow(this, strtxtExportInProgress);
    bool ok = false;
    try {
        ok = BackupRestore->Backup(file);
    } catch (...) {
        // The progress window is closed before the exception goes on; otherwise it would stay open
        // over the dialog.
        CloseProgressWindow();
        throw;
    }
    CloseProgressWindow();
    if (ok) {
        ExportedFile = file;
        ShowInfo(FormatText(strtxtExportOuterInf, {QFileInfo(file).fileName()}), QString());
        // Leads to done, which stores the folder. After a failed backup the dialog stays open for
        // another try.
        accept();
    } else {
        ShowError(FormatText(strtxtExportOuterErr, {BackupRestore->LastError}), true);
    }
}

void TFormExportOuter::StoreFolder()
{
    // The typed text is compared with its slash added, so "D:/exp" equals a held "D:/exp/" and
    // nothing is written.
    if (!Options || withDelimiter(dirEdtExport->text()) == Options->ExportOuterFolder)
        return;
    // Without a settings store the new folder is still held in Options and serves the next window.
    if (TConfig *store = Options->Config()) {
        store->WriteString(QStringLiteral("Export"), QStringLiteral("ExportOuterFolder"), dirEdtExport->text());
        store->Save();
    }
    Options->ExportOuterFolder = withDelimiter(dirEdtExport->text());
}

void TFormExportOuter::done(int Result)
{
    // Both accept and reject pass through here, and the folder is stored before the base class
    // ends the dialog.
    StoreFolder();
    QDialog::done(Result);
}

void TFormExportOuter::closeEvent(QCloseEvent *Event)
{
    // The base class calls reject for a visible dialog, so done stores the folder a second time.
    // That call finds the held folder already equal and returns.
    StoreFolder();
    QDialog::closeEvent(Event);
}
