#pragma once
// What the environmental-fee windows share: the report-view lists of parts and lines
// (read-only, whole rows, grid lines, the row's object in its data), their numeric
// edits, the layout of a line editor (title, fields, "Ok" and "Anuluj") and the one
// modal run of a window at a time.
#include <QDialog>
#include <QFormLayout>
#include <QPointer>
#include <QSpinBox>
#include <QString>
#include <QTreeWidget>

#include <initializer_list>

#include "stock/store/StockWidgets.h"

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

struct TSprColumn
{
    const char *Caption;
    int Width;
    Qt::Alignment Align = Qt::AlignLeft;
};

// A list in report view with these columns.
QTreeWidget *NewSprList(QWidget *Parent, const char *Name, std::initializer_list<TSprColumn> Columns);
// A row of texts under Parent (a group row) or at the top; Data is kept in the row.
QTreeWidgetItem *AddSprRow(QTreeWidget *List, QTreeWidgetItem *Parent, const QStringList &Texts, int Data);
// The data of the selected row; -1 when none is selected or it holds none.
int SelectedSprRow(const QTreeWidget *List);
// Asks the operator to choose a line on the list first.
void AskToChooseSprRow();
// The data of the selected row when it is one of Count lines; otherwise asks the operator
// to choose a line and gives -1.
int ChosenSprRow(const QTreeWidget *List, size_t Count);

// An edit of at most Max characters, and a button ("..." and "X" narrow, beside an edit).
QLineEdit *NewSprEdit(QWidget *Parent, const char *Name, const QString &Text, int Max);
QPushButton *NewSprButton(QWidget *Parent, const QString &Caption, const char *Name);

// A list of fixed lines under group rows (always open, so the running number keeps its
// column); a group row holds no data and spans the list.
void MakeSprGroupedList(QTreeWidget *List);
// Column (the rows' text) takes the width the other columns leave in the list.
void FitSprTextColumn(QTreeWidget *List, int Column);
QTreeWidgetItem *AddSprGroup(QTreeWidget *List, const QString &Header, int GroupId);
// The row under a part's list: an "Edytuj" button and the part's sum beside "Suma".
QHBoxLayout *NewSprEditAndSum(QWidget *Parent, QPushButton *&Edit, QLabel *&Sum);

TDecimalSpinBox *NewSprDecimal(QWidget *Parent, const char *Name, int Decimals, int Max = 9999999);
QSpinBox *NewSprWhole(QWidget *Parent, const char *Name, int Min = 0, int Max = 9999999);

// A dialog with a bold title panel over a form, and the buttons under it.
class TSprDialog : public QDialog
{
    Q_OBJECT
public:
    TSprDialog(QWidget *Owner, const char *Name, const QString &Caption, const QString &Title);
    QVBoxLayout *Body = nullptr;   // under the title
    QFormLayout *Fields = nullptr; // inside Body
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    // "Ok"/"Anuluj" (Esc) at the bottom; Ok runs OnOk, which accepts when it returns true.
    void AddButtons(const QString &OkCaption = QStringLiteral("Ok"));
    QPushButton *AddButtonLeft(const QString &Caption, const char *Name);

protected:
    virtual bool OnOk() { return true; }

private:
    class QHBoxLayout *m_buttons = nullptr;
};

// One window of a kind at a time: shows it modally (freed when it closes) and gives
// whether it ended with OK; false at once while another is open.
template <typename Window, typename Make>
bool RunSprWindow(QPointer<Window> &Global, Make &&make)
{
    if (Global)
        return false;
    Window *w = make();
    Global = w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w->exec() == QDialog::Accepted;
}
