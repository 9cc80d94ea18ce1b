#pragma once
// The vehicle chooser ("Pojazd/ wagon"): the plate and wagon numbers of the stored
// weighings, optionally within the date range of a filter, searched as typed; OK
// writes the chosen number (or, with several allowed, the numbers joined by ";") into
// the caller's edit. exec() == Accepted when OK was carried out.
//
// TFormChooseCar(owner, target edit, date filter or none, multi-select).
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include "core/vykDb.h"

class QLineEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class TElemFilterItem;
class TFormStorage;
class TGridSaveColumnHelper;

namespace sidewin {
class TSearchBox;
class TSideGrid;
} // namespace sidewin

class TFormChooseCar : public QDialog
{
    Q_OBJECT
public:
    TFormChooseCar(QWidget *Owner, QLineEdit *Target, const TElemFilterItem *Filter, bool MultiSelect,
                   TDbConnection *Connection = nullptr);
    ~TFormChooseCar() override;

    QLineEdit *EdtSearch;
    QTableView *Grid;
    QListWidget *LstSelection;
    QLabel *LblSelection = nullptr;
    QWidget *PnlSelection;
    QPushButton *BtnOk, *BtnCancel;
    QStringList Selection; // in the order added
    QString SearchText;
    sidewin::TSideGrid *List() const { return m_grid; }
    sidewin::TSearchBox *SearchBox() const { return m_search; }
    TDbQuery *Query() const { return m_query; }
    // The dates the last search sent (null when no active filter).
    TDbValue LastStart, LastStop;

    void Search(const QString &Text);
    void AkcOkExecute();
    void AddCurrentToSelection();
    void RemoveFromSelection(const QString &Number);
    void ClearSelection();

protected:
    void showEvent(QShowEvent *Event) override;
    void done(int Result) override;

private:
    QPointer<QLineEdit> m_target;
    const TElemFilterItem *m_filter;
    bool m_multi;
    TDbConnection *m_connection;
    TDbTransaction *m_trans;
    TDbQuery *m_query;
    sidewin::TSideGrid *m_grid;
    sidewin::TSearchBox *m_search;
    TFormStorage *m_storage;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    void refreshSelection();
};

extern QPointer<TFormChooseCar> FormChooseCar;
