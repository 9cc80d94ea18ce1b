#pragma once
// The plate drop-down of the weighing window: a borderless list under the plate edit
// with the vehicles waiting for their second weighing (the transit list of the
// weighing module) whose plate contains the typed text. It never takes the focus
// from the plate edit: the edit's Up and Down keys move its row, Enter or a double
// click takes the row (Accepted), Esc in the list empties the plate and hides it.
#include <QFrame>

#include <vector>

class QTreeWidget;
class TDbQuery;

struct TPlateRow
{
    int Id = 0;        // the row's id (0: none)
    QString Plate;
    QString Trailer;
    int WeighingId = 0; // the open first weighing
    int CardId = 0;     // its data set (0 none)
};

class TFormCmbCardNbr : public QFrame
{
    Q_OBJECT
public:
    explicit TFormCmbCardNbr(QWidget *Owner);

    // Shown just under the given edit.
    void ShowUnder(QWidget *Edit);
    // The rows of an open transit list (the list is read to its end and closed).
    void Fill(TDbQuery *List);
    void Clear();
    int RowCount() const;
    int CurrentIndex() const;
    TPlateRow CurrentRow() const;
    void Previous();
    void Next();
    // The row the operator chose: after moving in the list (keys, click) its current
    // row; otherwise only a row whose plate is exactly the typed one. A plate typed for
    // a new vehicle thus never picks another vehicle whose plate merely contains it.
    TPlateRow ChosenRow(const QString &TypedPlate) const;

    QTreeWidget *lvList = nullptr;

signals:
    void Accepted();
    void Cancelled();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    std::vector<TPlateRow> m_rows;
    bool m_moved = false;
};
