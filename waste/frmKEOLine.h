#pragma once
// The line editor of a waste record card ("Pozycja KEO"): one month line with its
// entries and attached files. The operator removes or edits entries (the entry
// editor), attaches files (copied into the station's attached-files folder when the
// card is saved), opens or drops them, and corrects the list of KPO numbers. It works
// on the caller's copy of the line, which the caller takes back only on Ok. One at a
// time (FormKEOLine), shown modally.
#include <QDialog>
#include <QPointer>
#include <QTreeWidgetItem>

#include <functional>
#include <vector>

#include "waste/uWasteKPO.h"

class QPlainTextEdit;
class QTreeWidget;
class TWeightOpt;

class TFormKEOLine : public QDialog
{
    Q_OBJECT
public:
    TFormKEOLine(QWidget *Owner, TWasteKeoLine &Line, TWeightOpt *Options);
    ~TFormKEOLine() override;

    void actOkExecute();
    void actLineDelExecute();
    void actLineEditExecute();
    void actFileAddExecute();
    void actFileDelExecute();
    void actFilePreviewExecute();
    // The attached-files folder is set and exists; otherwise the operator is told.
    bool CheckFilesFolder();
    void ShowItems();
    void ShowFiles();

    // The file the operator chooses to attach (a dialog; tests replace it).
    static std::function<QString(QWidget *Owner)> ChooseFile;
    // Shows an attached file in the desktop's viewer for its kind; false when there
    // is none (tests replace it).
    static std::function<bool(const QString &File)> OpenFile;
    // A file that would run as a program is never opened.
    static bool IsRunnable(const QString &File);

    QPlainTextEdit *memoKpo = nullptr;
    QTreeWidget *lvKeoItems = nullptr;
    QTreeWidget *lvFiles = nullptr;

private:
    TWasteKeoLine &m_line;
    TWeightOpt *m_options;
};

extern QPointer<TFormKEOLine> FormKEOLine;

// A row of an entry list: rows sort by the clicked column, case-insensitively in the
// user's language.
class TKeoSortedRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &Other) const override;
};

// Fills an entry list with one row per live entry (its index in Entries under
// KeoEntryRole of column 0), with the columns Columns gives; the list's sorting stays as
// it was.
constexpr int KeoEntryRole = Qt::UserRole + 1;
void ShowKeoEntries(QTreeWidget *List, const std::vector<TWasteKeoItem> &Entries,
                    const std::function<QStringList(const TWasteKeoItem &)> &Columns);
// "+" for a set flag.
inline QString KeoPlus(bool On) { return On ? QStringLiteral("+") : QString(); }

// The caption of an entry's element type ("KPO", "Ważenie", "Operacja magazynowa").
QString KeoElementText(int ElementType);
