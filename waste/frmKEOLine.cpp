/*
 * Shows one line of a waste record card, with its entries, attached files and KPO numbers, and
 * lets the user change them. The window works directly on the caller's TWasteKeoLine: deleting,
 * editing and attaching alter it at once, while the KPO text typed in the memo is written only on
 * Ok. Each row carries the position of its element in the line's vector, and the actions use that
 * position to get from a selection back to the data. Removed elements are only marked, which keeps
 * those positions valid, and after a change the affected list is built anew from the line.
 */
#include "waste/frmKEOLine.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "waste/frmKEOItem.h"

// The open window, or null. The constructor sets it and the destructor clears it if it still
// refers to that window.
QPointer<TFormKEOLine> FormKEOLine;

// Held in a replaceable function so that the file can be supplied without showing a dialog. An
// empty result means that nothing was chosen.
std::function<QString(QWidget *)> TFormKEOLine::ChooseFile = [](QWidget *Owner) {
    return QFileDialog::getOpenFileName(Owner, QString(), QString(), QStringLiteral("*.* (*.*)"));
};
// Gives false when no opener is installed as well as when the opener fails, so the caller needs
// only one check.
std::function<bool(const QString &)> TFormKEOLine::OpenFile = [](const QString &File) {
    return vykreport::ReportOpenFile && vykreport::ReportOpenFile(File);
};

// Compares by the rules of the locale and without regard to case, in the column the list is sorted
// by. A row that belongs to no list is compared by its first column.
bool TKeoSortedRow::operator<(const QTreeWidgetItem &Other) const
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return collator.compare(text(column), Other.text(column)) < 0;
}

// Rebuilds the list from the entries that are not deleted; Columns supplies the texts of a row in
// the order of the list's headers. Selections and row pointers from before the call are gone
// afterwards.
void ShowKeoEntries(QTreeWidget *List, const std::vector<TWasteKeoItem> &Entries,
                    const std::function<QStringList(const TWasteKeoItem &)> &Columns)
{
    const bool sorted = List->isSortingEnabled();
    // Sorting is off while rows are added, so that they are not rearranged at each insertion;
    // restoring it sorts the list once at the end.
    List->setSortingEnabled(false);
    List->clear();
    for (size_t n = 0; n < Entries.size(); ++n) {
        if (Entries[n].Deleted)
            continue;
        auto *row = new TKeoSortedRow(List, Columns(Entries[n]));
        // The row number cannot serve as the position, since sorting and skipped entries shift it.
        // With entries 0, 1 and 2, of which 1 is deleted, the two rows carry 0 and 2.
        row->setData(0, KeoEntryRole, qulonglong(n));
    }
    List->setSortingEnabled(sorted);
}

QString KeoElementText(int ElementType)
{
    switch (ElementType) {
    case KeoKpoCard: return strtxtFormKEOList_001;
    case KeoWeighing: return strtxtFormKEOList_002;
    case KeoStockOperation: return strtxtFormKEOList_003;
    // A type outside the three known ones gives an empty cell rather than an error.
    default: return QString();
    }
}

namespace {

QTreeWidget *List(QWidget *parent, const char *name, const QStringList &columns)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setRootIsDecorated(false);
    l->setHeaderLabels(columns);
    l->setAllColumnsShowFocus(true);
    return l;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise; switching it off keeps
    // Enter from pressing one of them by accident.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Treats a file as a program on either of two signs: the system reports it as executable, or its
// MIME type is, or derives from, one of the listed types. The second test also catches a program
// whose execute permission is missing.
bool TFormKEOLine::IsRunnable(const QString &File)
{
    const QFileInfo fi(File);
    if (fi.isFile() && fi.isExecutable())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fi);
    for (const char *runnable : {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
                                 "application/x-desktop", "application/x-ms-dos-executable", "application/x-msdownload",
                                 "application/x-msi", "application/x-java-archive", "application/x-pie-executable"})
        if (type.inherits(QLatin1String(runnable)))
            return true;
    return false;
}

// Line is kept by reference and must outlive the window. The window takes no copy of it, so Anuluj
// closes without undoing changes already made to entries or files.
TFormKEOLine::TFormKEOLine(QWidget *Owner, TWasteKeoLine &Line, TWeightOpt *Options)
    : QDialog(Owner), m_line(Line), m_options(Options)
{
    FormKEOLine = this;
    setObjectName(QStringLiteral("FormKEOLine"));
    setWindowTitle(QStringLiteral("Pozycja KEO"));
    resize(960, 620);
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("POZYCJA KARTY EWIDENCJI ODPADÓW"), this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    root->addWidget(title);

    root->addWidget(new QLabel(QStringLiteral("Nr KPO"), this));
    memoKpo = new QPlainTextEdit(this);
    memoKpo->setObjectName(QStringLiteral("memoKpo"));
    memoKpo->setMaximumHeight(60);
    memoKpo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(memoKpo, &QPlainTextEdit::textChanged, this, [this] {
        // At most 490 characters, as the card stores them.
        const QString t = memoKpo->toPlainText();
        if (t.size() > 490) {
            // Without the blocker, setPlainText would call this handler again from within itself.
            // It also moves the cursor to the start, so the cursor is put back at the end: of 500
            // characters the first 490 stay and typing goes on behind them.
            const QSignalBlocker b(memoKpo);
            memoKpo->setPlainText(t.left(490));
            memoKpo->moveCursor(QTextCursor::End);
        }
    });
    root->addWidget(memoKpo);

    auto *items = new QGroupBox(QStringLiteral("Lista elementów"), this);
    auto *il = new QHBoxLayout(items);
    lvKeoItems = List(items, "lvKeoItems",
                      {QStringLiteral("Element"), QStringLiteral("Masa [Mg]"), QStringLiteral("W"),
                       QStringLiteral("Poza inst."), QStringLiteral("Zb"), QStringLiteral("Od"), QStringLiteral("Un"),
                       QStringLiteral("Ok"), QStringLiteral("Wyd."), QStringLiteral("Metoda odzysku"),
                       QStringLiteral("Metoda unieszkodliwiania"), QStringLiteral("Opis"), QStringLiteral("Numer"),
                       QStringLiteral("Data"), QStringLiteral("Typ operacji")});
    // Several entries can be marked at once, for deletion or for a shared edit.
    lvKeoItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvKeoItems->setSortingEnabled(true);
    lvKeoItems->header()->setSortIndicatorShown(true);
    // Column -1 means no sorting, so the entries appear in the order of the line until the user
    // clicks a header.
    lvKeoItems->sortByColumn(-1, Qt::AscendingOrder);
    il->addWidget(lvKeoItems, 1);
    auto *ib = new QVBoxLayout;
    QPushButton *del = Button(items, "BtnLineDel", QStringLiteral("Usuń"));
    QPushButton *edit = Button(items, "BtnLineEdit", QStringLiteral("Edytuj"));
    ib->addWidget(del);
    ib->addWidget(edit);
    ib->addStretch();
    il->addLayout(ib);
    root->addWidget(items, 1);

    auto *files = new QGroupBox(QStringLiteral("Lista plików"), this);
    auto *fl = new QHBoxLayout(files);
    lvFiles = List(files, "lvFiles", {QStringLiteral("Lp."), QStringLiteral("Plik"), QStringLiteral("Status")});
    fl->addWidget(lvFiles, 1);
    auto *fb = new QVBoxLayout;
    QPushButton *add = Button(files, "BtnFileAdd", QStringLiteral("Dodaj plik"));
    QPushButton *open = Button(files, "BtnFilePreview", QStringLiteral("Otwórz"));
    QPushButton *drop = Button(files, "BtnFileDel", QStringLiteral("Usuń plik"));
    fb->addWidget(add);
    fb->addWidget(open);
    fb->addWidget(drop);
    fb->addStretch();
    fl->addLayout(fb);
    root->addWidget(files);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *ok = Button(this, "BtnOk", QStringLiteral("Ok"));
    QPushButton *cancel = Button(this, "BtnCancel", QStringLiteral("Anuluj"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(del, &QPushButton::clicked, this, &TFormKEOLine::actLineDelExecute);
    connect(edit, &QPushButton::clicked, this, &TFormKEOLine::actLineEditExecute);
    connect(lvKeoItems, &QTreeWidget::itemDoubleClicked, this, &TFormKEOLine::actLineEditExecute);
    connect(add, &QPushButton::clicked, this, &TFormKEOLine::actFileAddExecute);
    connect(open, &QPushButton::clicked, this, &TFormKEOLine::actFilePreviewExecute);
    connect(drop, &QPushButton::clicked, this, &TFormKEOLine::actFileDelExecute);
    connect(ok, &QPushButton::clicked, this, &TFormKEOLine::actOkExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The text handler is already connected, so a stored text that is too long is cut here as
    // well.
    memoKpo->setPlainText(m_line.KpoNumbersIn);
    ShowItems();
    ShowFiles();
}

TFormKEOLine::~TFormKEOLine()
{
    if (FormKEOLine == this)
        FormKEOLine = nullptr;
}

void TFormKEOLine::ShowItems()
{
    // The cells must follow the order of the header labels set in the constructor. The description
    // joins just the parts that have text: "A", empty, "B" and empty give "A, B".
    ShowKeoEntries(lvKeoItems, m_line.Items, [](const TWasteKeoItem &e) {
        QStringList description;
        for (const QString &t : {e.Description, e.GetAcceptanceText(), e.GetManagementText(), e.TransferKind})
            if (!t.isEmpty())
                description << t;
        return QStringList{KeoElementText(e.ElementType), e.GetMassText(), KeoPlus(e.IsW),
                           KeoPlus(e.IsOutsideInstallation), KeoPlus(e.IsZb), KeoPlus(e.IsOd), KeoPlus(e.IsUn),
                           KeoPlus(e.IsOk), KeoPlus(e.IsExtraction), e.RecoveryProcess, e.DisposalProcess,
                           description.join(QStringLiteral(", ")), e.OperationNumber, e.GetDateText(),
                           e.OperationType};
    });
}

// Files with State 1 are removed ones and are left out. The shown number counts only visible
// files, while the role keeps the real position: if the second of three is removed, the rows are
// numbered 1 and 2 but carry 0 and 2.
void TFormKEOLine::ShowFiles()
{
    lvFiles->clear();
    int number = 0;
    for (size_t n = 0; n < m_line.Files.size(); ++n) {
        const TFileLineItem &f = m_line.Files[n];
        if (f.State == 1)
            continue;
        auto *row = new QTreeWidgetItem(lvFiles, {QString::number(++number), f.GetFileName(), f.GetStatusText()});
        row->setData(0, KeoEntryRole, qulonglong(n));
    }
}

void TFormKEOLine::actLineDelExecute()
{
    bool marked = false;
    for (QTreeWidgetItem *row : lvKeoItems->selectedItems()) {
        // The entry is marked and not erased, as erasing would shift the positions held by the
        // other selected rows.
        m_line.Items[size_t(row->data(0, KeoEntryRole).toULongLong())].Deleted = true;
        marked = true;
    }
    if (!marked)
        return;
    // Recalculation comes first, because the list and the memo are then both refilled from the
    // line.
    m_line.Recalculate();
    ShowItems();
    memoKpo->setPlainText(m_line.KpoNumbersIn);
}

// Hands the editor pointers to the selected entries, the first of which supplies its start values.
// They point into m_line.Items, so nothing may add to or remove from that vector while the editor
// is open.
void TFormKEOLine::actLineEditExecute()
{
    std::vector<TWasteKeoItem *> chosen;
    for (QTreeWidgetItem *row : lvKeoItems->selectedItems())
        chosen.push_back(&m_line.Items[size_t(row->data(0, KeoEntryRole).toULongLong())]);
    // With no selection there is nothing to edit, and a second editor is not opened while one
    // exists.
    if (chosen.empty() || FormKEOItem)
        return;
    auto *editor = new TFormKEOItem(this, chosen, m_options);
    // The editor is destroyed once exec returns, so it must not be used after that; only the
    // returned result is.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (editor->exec() != QDialog::Accepted)
        return;
    m_line.Recalculate();
    ShowItems();
    memoKpo->setPlainText(m_line.KpoNumbersIn);
}

bool TFormKEOLine::CheckFilesFolder()
{
    const QString folder = m_options ? m_options->AttachedFilesFolder.trimmed() : QString();
    // The empty case has to be tested first: with the slash added, an empty setting would become
    // the root folder and pass as existing. Missing options count as an empty setting.
    if (folder.isEmpty() || !QFileInfo(folder + QLatin1Char('/')).isDir()) {
        ShowWarning(strtxtContractFolderNotFound, QApplication::applicationName());
        return false;
    }
    return true;
}

// The folder is checked before the user is asked for a file, so nobody picks one in vain. The file
// itself is not copied here; the line only notes its absolute path, which does not depend on the
// current directory.
void TFormKEOLine::actFileAddExecute()
{
    if (!CheckFilesFolder())
        return;
    const QString file = ChooseFile ? ChooseFile(this) : QString();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    m_line.Files.emplace_back(0, QFileInfo(file).absoluteFilePath(), 0);
    ShowFiles();
}

void TFormKEOLine::actFileDelExecute()
{
    QTreeWidgetItem *row = lvFiles->currentItem();
    if (!row)
        return;
    // State 1 hides the file from ShowFiles but keeps it in the vector, so whoever processes the
    // line later can still see that it was removed.
    m_line.Files[size_t(row->data(0, KeoEntryRole).toULongLong())].State = 1;
    ShowFiles();
}

void TFormKEOLine::actFilePreviewExecute()
{
    QTreeWidgetItem *row = lvFiles->currentItem();
    if (!row)
        return;
    const QString path = m_line.Files[size_t(row->data(0, KeoEntryRole).toULongLong())].FilePath;
    // A file that is no longer at its path is passed over without a message.
    if (!QFileInfo(path).isFile())
        return;
    // An attachment is a document to look at: a program is never started from here.
    if (IsRunnable(path)) {
        ShowWarning(QStringLiteral("Plik %1 jest programem i nie zostanie uruchomiony.").arg(QFileInfo(path).fileName()),
                    QApplication::applicationName());
        return;
    }
    // An unset opener and a failed one both end in the same warning.
    if (!(OpenFile && OpenFile(path)))
        ShowWarning(QStringLiteral("Brak programu do otwarcia pliku %1.").arg(QFileInfo(path).fileName()),
                    QApplication::applicationName());
}

void TFormKEOLine::actOkExecute()
{
    // The only place where typed KPO text enters the line; surrounding blanks are dropped, and the
    // text handler has already limited the length.
    m_line.KpoNumbersIn = memoKpo->toPlainText().trimmed();
    accept();
}
