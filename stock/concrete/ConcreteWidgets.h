#pragma once
// What the concrete-plant windows share: the pickers they open (tests replace them),
// the list windows' tool bar, grid and position file, and small date helpers.
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "core/vykTypes.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class TDbDataSet;
class TDbGridModel;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

namespace concrete {

// The pickers: each writes the chosen element's text into the edit and its id into
// the edit's "Tag" property; true on OK.
struct TPickers
{
    std::function<bool(QWidget *Owner, TWeightOpt *Options, QLineEdit *Edit)> Customer;
    // Dictionary Table (1 .. 11) into the edit.
    std::function<bool(QWidget *Owner, TWeightOpt *Options, int Table, QLineEdit *Edit)> Tab;
    // Several products of dictionary 1 (Id, Name, Code of each).
    std::function<bool(QWidget *Owner, TWeightOpt *Options, QList<TSimpleItem> &Chosen)> Products;
    // The customer filter of a list (its id and name).
    std::function<bool(QWidget *Owner, TWeightOpt *Options, TInvoiceAddress &Party)> CustomerFilter;
    // A value typed into an input box: false when it was closed without OK.
    std::function<bool(QWidget *Owner, const QString &Caption, QString &Text)> Input;
};
TPickers &Pickers();

// A button that is never the default; a read-only edit filled by a picker (Tag 0);
// a button that triggers the action; a warning captioned with the program's title.
QPushButton *Button(QWidget *Parent, const char *Name, const QString &Text);
QLineEdit *PickedEdit(QWidget *Parent, const char *Name, int MinimumWidth = 300);
QPushButton *ActionButton(QWidget *Parent, QAction *Action, const char *Name);
void Warn(const QString &Text);
// A load, save or delete the database refused, told with its reason.
void WarnDbFailure(const QString &What, const QString &Reason);
// True for a row id above 0; otherwise the operator is asked to choose a row first.
bool RowChosen(int Id);

int TagOf(const QLineEdit *Edit);
void SetTag(QLineEdit *Edit, int Id, const QString &Text);

// The name of dictionary n as the station calls it, else the fallback.
QString TabName(const TWeightOpt *Options, int n, const QString &Fallback);
QDateTime StartOfDay(const QDate &Day);
QDateTime EndOfDay(const QDate &Day); // 23:59:59.999

// A list window: tool bar "Zamknij", "Pierwszy", "Poprzedni", "Następny", "Ostatni",
// "Dodaj", "Edytuj", "Usuń", "Eksport danych", a criteria box and a read-only grid
// on the module's list model; its position and columns kept in its position file.
class TListWindow : public QDialog
{
    Q_OBJECT
public:
    TListWindow(QWidget *Owner, TWeightOpt *Options, TDbGridModel *Model, const QString &GridName);
    ~TListWindow() override;

    QToolBar *ToolBar;
    QGroupBox *Criteria;
    QTableView *Grid;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actAdd, *actEdit, *actDel, *actExport;

    // The ID of the grid's current row, 0 when the list is closed or empty.
    int CurrentId() const;

protected:
    // The position file under its storage path; errors are ignored.
    void KeepPosition(const QString &FileName, const QString &StoragePath);
    bool ListOpen() const;

    TWeightOpt *m_options;
    TDbGridModel *m_model;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

// Moves a grid to a row (clamped), fetching all rows for the last one.
void MoveGrid(QTableView *Grid, int Row, bool Last = false);
// The grid's model exported by the wizard, the grid disabled meanwhile.
void ExportGrid(QWidget *Owner, QTableView *Grid);

} // namespace concrete
