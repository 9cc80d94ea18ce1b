#pragma once
// What the vehicle, transit, manual-entry and service windows share: the message
// boxes (replaceable, so that tests answer them), the access rights of the current
// user, and a read-only grid bound to a dataset of a data module whose current row
// follows the dataset's cursor and the other way round.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/vykDb.h"

class QTableView;
class QLineEdit;
class QTimer;
class TDbGridModel;
class TWeightOpt;

namespace sidewin {

// How the windows of this folder talk to the operator. Warn and Info show a box
// captioned with the application title; Ask is Yes/No and true only for Yes.
struct TSideMessages
{
    std::function<void(const QString &)> Warn;
    std::function<void(const QString &)> Error;
    std::function<bool(const QString &)> Ask;
};
TSideMessages &Messages();
void Warn(const QString &Text);
void Error(const QString &Text);
bool Ask(const QString &Text);

// The current user's right: levels 0 (service) and 1 (administrator) hold every
// right; the others have what is stored for them (nothing without a logged-in user).
bool UserHasRight(int Category, int RightType);
// The customer category's right type 13 (customer details hidden); never for levels 0 and 1.
bool CustomerDetailsRestrictedForUser();
// Access-right categories these windows ask.
constexpr int RightCategoryTransit = 16;
constexpr int RightCategoryTares = 17;
constexpr int RightCategoryCustomers = 1;

// The plate edit's typing rules: upper case (when asked), at most MaxLength
// characters, no blank when the station forbids blanks in plates.
void SetUpPlateEdit(QLineEdit *Edit, const TWeightOpt *Options, int MaxLength, bool UpperCase = true);

// A grid over a dataset: the view shows the listed fields with their captions, the
// selected row in bold white. The current row of the view and the dataset's cursor
// follow each other.
class TSideGrid : public QObject
{
    Q_OBJECT
public:
    TSideGrid(QTableView *View, TDbDataSet *DataSet, const QStringList &Fields, const QStringList &Captions,
              QObject *Parent = nullptr);
    QTableView *View() const { return m_view; }
    TDbGridModel *Model() const { return m_model; }
    TDbDataSet *DataSet() const { return m_ds; }
    void SetDataSet(TDbDataSet *DataSet);

    bool IsEmpty() const;
    // The dataset's current row (0-based), -1 when there is none.
    int CurrentRow() const;
    // A field of the current row (NULL when the list is empty or has no such field).
    TDbValue Current(const QString &Field) const;
    int CurrentInt(const QString &Field) const;
    QString CurrentText(const QString &Field) const;
    // 0 first, -1 previous, 1 next, 2 last.
    void Move(int How);
    // The view's current row follows the dataset's cursor again (after a reopen).
    void Sync();
    // Rows the operator selected in the view, in view order.
    QList<int> SelectedRows() const;
    TDbValue Value(int Row, const QString &Field) const;
    // These fields hold masses in kilograms: shown in the station's mass format
    // (without settings, as kilograms without trailing zero decimals).
    void ShowMasses(const QStringList &Fields, const TWeightOpt *Options);

Q_SIGNALS:
    void Activated(); // double click or Enter in the grid

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QTableView *m_view;
    QStringList m_fields;
    TDbGridModel *m_model;
    QPointer<TDbDataSet> m_ds;
    bool m_syncing = false;
};

// A search edit that restarts a 300 ms timer on every change and then asks for the
// search with the trimmed text; Up and Down move in the grid.
class TSearchBox : public QObject
{
    Q_OBJECT
public:
    TSearchBox(QLineEdit *Edit, TSideGrid *Grid, QObject *Parent = nullptr);
    QTimer *Timer() const { return m_timer; }
    QString Text; // the trimmed text of the last change
    std::function<void(const QString &)> Search;
    // Runs the pending search now (what the timer does when it fires).
    void Fire();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QLineEdit *m_edit;
    TSideGrid *m_grid;
    QTimer *m_timer;
};

// The first of "1.jpg", "11.jpg" ... "111111111111.jpg" that exists in Folder;
// empty when none does.
QString FirstPictureIn(const QString &Folder);

} // namespace sidewin
