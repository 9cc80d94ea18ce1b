#pragma once
// "Magazyn": picks one or more stores to restrict a report to. The stores whose name
// holds the search text are listed (the search runs 300 ms after the last change);
// OK returns the selected stores in selection order, or the current one when none is
// selected; an empty list leaves OK without effect. Down and Up in the search move the
// list's row; Enter or a double click in the list is OK.
//
// At most one exists (FormStockChoose); shown modally.
#include <QDialog>
#include <QList>
#include <QPointer>

#include "core/vykTypes.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class TFormStockChoose : public QDialog
{
    Q_OBJECT
public:
    TFormStockChoose(QWidget *Owner, QList<TSimpleItem> *Result);
    ~TFormStockChoose() override;

    QLineEdit *EdtSearch = nullptr;
    QTableWidget *DBGrid = nullptr; // NAZWA; the store's id with each row
    QTimer *TimerSearch = nullptr;
    QPushButton *BtnOk = nullptr;

    void Search(const QString &Text);
    void AkcOkExecute();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QList<TSimpleItem> *m_result;
    QString m_searchText;
};

extern QPointer<TFormStockChoose> FormStockChoose;
