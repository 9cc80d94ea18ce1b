#include "exchange/frmImportOuter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "exchange/frmImportExportData.h"
#include "core/ModuleDataBase.h"
#include "exchange/vykBackupRestore.h"
#include "exchange/vykImportOuterManager.h"
#include "shell/Maintenance.h"
#include "shell/vykWeightClasses.h"

Q_LOGGING_CATEGORY(lcImportOuter, "vyk.importouter")

TFormImportOuter *FormImportOuter = nullptr;

namespace {

QIcon kindPicture(int kind)
{
    static const QHash<int, QIcon> pictures = {
        {4, ImportStatusPicture(QColor(0x2e, 0x8b, 0x3a), QStringLiteral("+"))},
        {5, ImportStatusPicture(QColor(0xe0, 0x70, 0x10), QStringLiteral("!"))},
        {6, ImportStatusPicture(QColor(0xc0, 0x20, 0x20), QStringLiteral("x"))},
        {7, ImportStatusPicture(QColor(0x20, 0x60, 0xb0), QStringLiteral("i"))},
        {8, ImportStatusPicture(QColor(0xd0, 0x9a, 0x00), QStringLiteral("="))},
    };
    return pictures.value(kind);
}

QString folderOf(const QString &path)
{
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash >= 0 ? path.left(slash + 1) : QString();
}

} // namespace

QStringList TFormImportOuter::GroupKeys()
{
    return {QStringLiteral("TG_KLIENT"), QStringLiteral("TABLICA_1"), QStringLiteral("TABLICA_2"),
            QStringLiteral("TABLICA_3"), QStringLiteral("TABLICA_4"), QStringLiteral("TABLICA_5"),
            QStringLiteral("TABLICA_6"), QStringLiteral("TABLICA_7"), QStringLiteral("WAZENIA")};
}

void TFormImportOuter::DatePeriod(const QDate &Start, const QDate &Stop, QDateTime &From, QDateTime &To)
{
    From = QDateTime(Start, QTime(0, 0));
    To = QDateTime(Stop.addDays(1), QTime(0, 0));
}

QString TFormImportOuter::SafetyCopyPath() { return TMaintenance::RestoreArchivePath(); }

QString TFormImportOuter::TemporaryDatabasePath(const QDateTime &Now) const
{
    const QString folder = Options ? folderOf(Options->PathToDBFile) : QString();
    return folder + Now.toString(QStringLiteral("yyyy-MM-dd hh_mm_ss")) + QStringLiteral(".fdb");
}

TFormImportOuter::TFormImportOuter(QWidget *Owner, TWeightOpt *Options)
    : QDialog(Owner), Options(Options), BackupRestore(std::make_unique<TVykBackupRestore>()),
      ImportManager(std::make_unique<TVykImportOuterManager>())
{
    setObjectName(QStringLiteral("FormImportOuter"));
    setWindowTitle(QStringLiteral("Import danych do oddziału"));
    setAttribute(Qt::WA_DeleteOnClose);
    FormImportOuter = this;
    if (Options) {
        BackupRestore->IsLocal = Options->Local;
        BackupRestore->ServerName = Options->ServerIP;
        BackupRestore->UserName = Options->User;
        BackupRestore->Password = Options->Pass;
    }
    ImportManager->OnProgress = [this](int Kind, const QString &Id, const QString &Text) { AddResult(Kind, Id, Text); };

    LblInfoForm = new QLabel(QStringLiteral("Import danych"), this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    LblInfoForm->setFont(bold);

    auto *label1 = new QLabel(QStringLiteral("Oddział źródłowy"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    cmbLicenceSource = new QComboBox(this);
    cmbLicenceSource->setObjectName(QStringLiteral("cmbLicenceSource"));
    label1->setBuddy(cmbLicenceSource);

    auto *groups = new QGroupBox(QStringLiteral(" Dane do importu "), this);
    groups->setObjectName(QStringLiteral("gbTables"));
    auto *gl = new QGridLayout(groups);
    QCheckBox **boxes[] = {&chbTab1, &chbTab2, &chbTab3, &chbTab4, &chbTab5, &chbTab6, &chbTab7, &chbTab8, &chbWeighing};
    for (int i = 0; i < 9; ++i) {
        *boxes[i] = new QCheckBox(groups);
        (*boxes[i])->setObjectName(i < 8 ? QStringLiteral("chbTab%1").arg(i + 1) : QStringLiteral("chbWeighing"));
        gl->addWidget(*boxes[i], i, 0);
    }
    chbTab1->setText(Options && Options->CustomerTable ? Options->CustomerTable->Name : QString());
    for (int n = 1; n <= 7; ++n) {
        const TCnfTable *t = Options ? Options->DictionaryTables[size_t(n - 1)].get() : nullptr;
        QCheckBox *box = group(n);
        box->setText(t ? t->Name : QString());
        // Tables 2 to 7 are offered only while they are in use.
        if (n >= 2)
            box->setVisible(t && t->Active);
    }
    chbWeighing->setText(QStringLiteral("WAŻENIA"));

    auto *period = new QGroupBox(QStringLiteral(" Okres "), this);
    period->setObjectName(QStringLiteral("gbPeriod"));
    rbFromLastImport = new QRadioButton(QStringLiteral("Od daty ostatniego importu"), period);
    rbFromLastImport->setObjectName(QStringLiteral("rbFromLastImport"));
    rbFromDates = new QRadioButton(QStringLiteral("Z zakresu dat (od - do)"), period);
    rbFromDates->setObjectName(QStringLiteral("rbFromDates"));
    dtpDateStart = NewDateEdit(QDate::currentDate().addDays(-5), period);
    dtpDateStart->setObjectName(QStringLiteral("dtpDateStart"));
    dtpDateStart->setCalendarPopup(true);
    dtpDateStop = NewDateEdit(QDate::currentDate(), period);
    dtpDateStop->setObjectName(QStringLiteral("dtpDateStop"));
    dtpDateStop->setCalendarPopup(true);
    rbFromLastImport->setChecked(true);
    auto *pl = new QGridLayout(period);
    pl->addWidget(rbFromLastImport, 0, 0, 1, 3);
    pl->addWidget(rbFromDates, 1, 0, 1, 3);
    pl->addWidget(dtpDateStart, 2, 0);
    pl->addWidget(new QLabel(QStringLiteral("-"), period), 2, 1);
    pl->addWidget(dtpDateStop, 2, 2);
    connect(rbFromLastImport, &QRadioButton::toggled, this, &TFormImportOuter::rbFromLastImportClick);
    connect(rbFromDates, &QRadioButton::toggled, this, &TFormImportOuter::rbFromLastImportClick);

    lvResult = new QTreeWidget(this);
    lvResult->setObjectName(QStringLiteral("lvResult"));
    lvResult->setColumnCount(2);
    lvResult->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Informacja")});
    lvResult->setRootIsDecorated(false);
    lvResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvResult->setColumnWidth(0, 100);
    lvResult->setColumnWidth(1, 600);

    actImport = new QAction(QStringLiteral("Importuj"), this);
    actImport->setObjectName(QStringLiteral("actImport"));
    connect(actImport, &QAction::triggered, this, &TFormImportOuter::actImportExecute);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    actCancel->setObjectName(QStringLiteral("actCancel"));
    connect(actCancel, &QAction::triggered, this, &TFormImportOuter::actCancelExecute);
    actClose = new QAction(QStringLiteral("Zamknij"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(actClose);
    connect(actClose, &QAction::triggered, this, &TFormImportOuter::actCloseExecute);

    // One button: it imports while idle and cancels during a run.
    btnImport = new QPushButton(actImport->text(), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setAutoDefault(false);
    connect(btnImport, &QPushButton::clicked, this, [this] { (m_running ? actCancel : actImport)->trigger(); });
    BtnCancel = new QPushButton(actClose->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    connect(BtnCancel, &QPushButton::clicked, actClose, &QAction::trigger);

    auto *left = new QVBoxLayout;
    left->addWidget(label1);
    left->addWidget(cmbLicenceSource);
    left->addWidget(groups);
    left->addWidget(period);
    left->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(lvResult, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImport);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblInfoForm);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(980, 560);

    // The other branches: every own enterprise but the station's.
    TDbTransaction trans;
    TDbQuery q;
    InitTransaction(&trans);
    const auto read = RunDbOperation(&trans, false, [&] {
        PrepareQuery(&q, &trans, QStringLiteral("select ID, NAZWA_FIRMY from PR_CMP_GET_ALL where ID <> :ID_IN"));
        q.ParamByName(QStringLiteral("ID_IN")).SetAsInteger(Options ? Options->CmpId : 0);
        for (q.Open(); !q.Eof(); q.Next()) {
            FirmIds << q.FieldByName(QStringLiteral("ID")).AsInteger();
            cmbLicenceSource->addItem(q.FieldByName(QStringLiteral("NAZWA_FIRMY")).AsString());
        }
        q.Close();
        return true;
    });
    if (!read.Ok())
        qCWarning(lcImportOuter) << "branches not read:" << read.Message;
    cmbLicenceSource->setCurrentIndex(-1);
    // No branch is chosen for the operator: the empty choice says what it waits for,
    // or that the database knows no other branch to import from.
    cmbLicenceSource->setPlaceholderText(FirmIds.isEmpty() ? QStringLiteral("brak innych oddziałów w bazie")
                                                           : QStringLiteral("wybierz oddział, z którego jest kopia"));
    cmbLicenceSource->setEnabled(!FirmIds.isEmpty());
    cmbLicenceSource->setToolTip(QStringLiteral("Oddział, którego kopię zapasową (plik .bak) importujesz"));
    rbFromLastImportClick();
    InstallFocusColoring(this);
}

TFormImportOuter::~TFormImportOuter()
{
    if (FormImportOuter == this)
        FormImportOuter = nullptr;
}

QCheckBox *TFormImportOuter::group(int Index) const
{
    QCheckBox *const boxes[] = {chbTab1, chbTab2, chbTab3, chbTab4, chbTab5, chbTab6, chbTab7, chbTab8, chbWeighing};
    return Index >= 0 && Index < 9 ? boxes[Index] : nullptr;
}

void TFormImportOuter::rbFromLastImportClick()
{
    const bool dates = rbFromDates->isChecked();
    QFont normal = rbFromLastImport->font(), strong = normal;
    normal.setBold(false);
    strong.setBold(true);
    rbFromDates->setFont(dates ? strong : normal);
    rbFromLastImport->setFont(dates ? normal : strong);
    dtpDateStart->setEnabled(dates);
    dtpDateStop->setEnabled(dates);
}

void TFormImportOuter::AddResult(int Kind, const QString &Id, const QString &Text)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, Id);
    item->setText(1, Text);
    item->setIcon(0, kindPicture(Kind));
    item->setData(0, Qt::UserRole, Kind);
    lvResult->insertTopLevelItem(0, item);
    if (OnResultAdded)
        OnResultAdded(Kind, Text);
    QApplication::processEvents(QEventLoop::AllEvents);
}

void TFormImportOuter::actCancelExecute() { ImportManager->Cancelled = true; }

void TFormImportOuter::dropTemporaryDatabase(const QString &Path)
{
    // The server made it, the server removes it: it may be on another machine.
    TDbConnection c;
    c.Params = {QStringLiteral("Protocol=TCPIP"), QStringLiteral("Server=%1").arg(Options->ServerIP),
                QStringLiteral("Database=%1").arg(Path), QStringLiteral("User_Name=%1").arg(BackupRestore->UserName.trimmed()),
                QStringLiteral("Password=%1").arg(BackupRestore->Password.trimmed()), QStringLiteral("CharacterSet=UTF8")};
    try {
        c.Open();
        c.DropDatabase();
    } catch (const EDatabaseError &e) {
        // A restore that failed made none.
        qCInfo(lcImportOuter) << "temporary database not dropped:" << e.Message;
    }
}

void TFormImportOuter::actImportExecute()
{
    if (m_running)
        return;
    if (!Options || Options->Local) {
        ShowError(strtxtImportOuterLocalDbErr, true);
        return;
    }
    const int branch = cmbLicenceSource->currentIndex();
    if (branch < 0 || branch >= FirmIds.size()) {
        ShowWarning(strtxtImportSelectLicence, QApplication::applicationName());
        SafeSetFocus(cmbLicenceSource);
        return;
    }
    ImportManager->SourceFirmId = FirmIds[branch];
    QDateTime from, to;
    if (rbFromDates->isChecked()) {
        if (dtpDateStop->date() < dtpDateStart->date()) {
            ShowWarning(strtxtIncorrectDates, QApplication::applicationName());
            SafeSetFocus(dtpDateStart);
            return;
        }
        DatePeriod(dtpDateStart->date(), dtpDateStop->date(), from, to);
    }
    bool any = false;
    for (int i = 0; i < 9; ++i)
        any = any || (group(i)->isChecked() && !group(i)->isHidden());
    if (!any) {
        ShowWarning(strtxtImportSelectTabErr, QApplication::applicationName());
        SafeSetFocus(chbTab1);
        return;
    }
    const QString file = ChooseFile ? ChooseFile()
                                    : QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.bak (*.bak)"));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    if (!AskYesNo(QStringLiteral("Czy chcesz zaimportować dane zgodnie z zaznaczonymi ustawieniami?")))
        return;

    // The copy, the restore of the branch's file and its removal are the database
    // owner's work.
    QString ownerError;
    if (!UseOwnerLogin(BackupRestore->UserName, BackupRestore->Password, &ownerError)) {
        AddResult(5, QString(), ownerError);
        return;
    }
    // The safety copy of the station database, before anything is written to it.
    BackupRestore->DatabaseName = Options->PathToDBFile;
    const QString copy = SafetyCopyPath();
    ForceFolder(QFileInfo(copy).path());
    if (QFileInfo::exists(copy))
        QFile::remove(copy);
    if (!BackupRestore->Backup(copy)) {
        AddResult(5, QString(), QStringLiteral("Błąd kopii zapasowej: ") + BackupRestore->LastError);
        return;
    }

    lvResult->clear();
    ImportManager->Cancelled = false;
    m_running = true;
    actImport->setEnabled(false);
    btnImport->setText(actCancel->text());
    AddResult(7, QString(), QStringLiteral("Rozpoczęcie procesu. . ."));
    const QString temporary = TemporaryDatabasePath(QDateTime::currentDateTime());
    try {
        BackupRestore->DatabaseName = temporary;
        const bool restored = BackupRestore->Restore(file, false);
        QApplication::processEvents(QEventLoop::AllEvents);
        if (ImportManager->Cancelled) {
            if (restored)
                dropTemporaryDatabase(temporary);
        } else if (!restored) {
            AddResult(5, QString(), BackupRestore->LastError);
        } else {
            AddResult(-1, QString(), QStringLiteral("Odczytano plik źródłowy"));
            ImportManager->IsLocal = false;
            ImportManager->Server = Options->ServerIP;
            ImportManager->Database = temporary;
            ImportManager->UserName = BackupRestore->UserName;
            ImportManager->Password = BackupRestore->Password;
            const bool connected = ImportManager->Connect();
            QApplication::processEvents(QEventLoop::AllEvents);
            if (!ImportManager->Cancelled) {
                if (connected) {
                    const QStringList keys = GroupKeys();
                    for (int i = 0; i < keys.size(); ++i) {
                        if (!group(i)->isChecked() || group(i)->isHidden())
                            continue;
                        // The group as the operator ticked it (the table's own name), not
                        // its table key.
                        const QString name = group(i)->text().trimmed();
                        AddResult(-1, QString(),
                                  QStringLiteral("Rozpoczęcie importu: ") + (name.isEmpty() ? keys[i] : name));
                        ImportManager->ImportTable(keys[i], from, to);
                    }
                } else {
                    AddResult(5, QString(), ImportManager->LastError);
                }
            }
            ImportManager->Disconnect();
            dropTemporaryDatabase(temporary);
        }
    } catch (const std::exception &e) {
        qCWarning(lcImportOuter) << "import stopped:" << e.what();
        ImportManager->Disconnect();
    }
    AddResult(7, QString(),
              ImportManager->Cancelled ? QStringLiteral("Import został przerwany przez użytkownika")
                                       : QStringLiteral("Import został zakończony"));
    m_running = false;
    actImport->setEnabled(true);
    btnImport->setText(actImport->text());
}
