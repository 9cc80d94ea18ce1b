#pragma once
// "Lista zdarzeń": the event list, browsed by date and time range, kind and text.
// Polish texts only. Created on first use by the main window, kept in
// FormLogWgtList and shown modally; it frees itself when closed. The list stays open
// (its transaction active) from the first reload until the window closes.

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;
class QTimeEdit;
class QTimer;
class QWidget;
class TFormStorage;
class TGridSaveColumnHelper;
class TModuleLogs;

class TFormLogWgtList : public QDialog
{
    Q_OBJECT
public:
    // StationOptions is kept for the callers' sake; the list needs nothing of it.
    explicit TFormLogWgtList(QWidget *Owner, QObject *StationOptions = nullptr);
    ~TFormLogWgtList() override;

    QAction *AkcExit;
    QAction *AkcFirst;
    QAction *AkcPrevious;
    QAction *AkcNext;
    QAction *AkcLast;
    QAction *AkcReload;
    QAction *AkcFind;
    QWidget *PnlSearch;
    QLineEdit *EdtSearch;
    QDateEdit *DateFrom;
    QTimeEdit *TimeFrom;
    QDateEdit *DateTo;
    QTimeEdit *TimeTo;
    QComboBox *cmbLogType;
    QTableView *GridLogs;
    QTimer *TimerSearch;
    TFormStorage *FormStorage;

    // What a reload hands to OpenLogList.
    struct TFilter
    {
        QString Text;
        int Typ = -1;
        double DateFrom = 0; // TDateTime; 0 = open
        double DateTo = 0;
    };
    TFilter CurrentFilter() const;

public Q_SLOTS:
    void AkcReloadExecute();
    void AkcFindExecute();

Q_SIGNALS:
    // Posted after the first show.
    void AfterShow();

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    bool m_shown = false;
    TModuleLogs *logs() const;
    void moveRow(int Delta);
};

extern TFormLogWgtList *FormLogWgtList;
