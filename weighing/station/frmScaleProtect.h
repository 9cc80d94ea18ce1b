#pragma once
// The windows of the vehicle-position protection:
//   TFormScaleProtect ("Kontrola położenia pojazdu na wadze"): the question shown
//     before a weighing when the position sensors of the scale report a badly placed
//     vehicle. "TAK" weighs anyway (the weighing is then recorded as made despite
//     the check), "NIE" and Esc abandon it. When the station denies the override
//     (DNAWgt) the window only says that the weighing is refused, with one centred
//     close button.
//   TFormScaleProtectView ("Lista ważeń wykonanych przy nieprawidłowym położeniu
//     pojazdu na wadze"): the weighings recorded that way in a date and time range
//     (from five days ago at midnight to now when opened), with the export of the
//     list and the receipt preview of a row's weighing.
// Both exist once at a time (FormScaleProtect, FormScaleProtectView) and free
// themselves when closed.
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "core/vykPlatform.h"

class QAction;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class QTimeEdit;
class TDbQuery;
class TDbTransaction;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;
namespace sidewin {
class TSideGrid;
}

class TFormScaleProtect : public QDialog
{
    Q_OBJECT
public:
    TFormScaleProtect(QWidget *Owner, TWeightOpt *Options);
    ~TFormScaleProtect() override;

    // The question for a weighing of a badly placed vehicle: true when the operator
    // weighs anyway (never when the station denies it).
    static bool AskOverride(QWidget *Owner, TWeightOpt *Options);

    bool DenyOverride() const { return m_deny; }

    QLabel *LblInfo_1 = nullptr;
    QLabel *LblInfo_2 = nullptr;
    QPushButton *BtnYes = nullptr;
    QPushButton *BtnNo = nullptr;
    QAction *AkcYes = nullptr;
    QAction *AkcNo = nullptr;
    QAction *AkcClose = nullptr;

    void AkcYesExecute();
    void AkcNoExecute();
    void AkcCloseExecute();

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    bool m_deny = false;
    void centreCloseButton();
};

extern QPointer<TFormScaleProtect> FormScaleProtect;

class TFormScaleProtectView : public QDialog
{
    Q_OBJECT
public:
    TFormScaleProtectView(QWidget *Owner, TWeightOpt *Options);
    ~TFormScaleProtectView() override;

    QDateEdit *DT_From = nullptr;
    QTimeEdit *DTH_From = nullptr;
    QDateEdit *DT_To = nullptr;
    QTimeEdit *DTH_To = nullptr;
    QTableView *DBGrid = nullptr;
    QAction *AkcFind = nullptr;
    QAction *AkcFirst = nullptr;
    QAction *AkcPrior = nullptr;
    QAction *AkcNext = nullptr;
    QAction *AkcLast = nullptr;
    QAction *AkcExport = nullptr;
    QAction *AkcPrintPrev = nullptr;
    QAction *AkcClose = nullptr;
    TFormStorage *FormStorage = nullptr;

    // The list of the range in the filter (also run when the window is shown); a
    // database failure leaves the list empty.
    void AkcFindExecute();
    void AkcExportExecute();
    // The receipt preview of the row's weighing; nothing for a taring or a row
    // without a weighing.
    void AkcPrintPrevExecute();
    // The range the filter gives (from and to, date plus time of day).
    TDateTime DateFrom() const;
    TDateTime DateTo() const;
    sidewin::TSideGrid *Grid() const { return m_grid; }
    // What the receipt preview runs (the printouts' preview by default).
    std::function<void(int WeighingId)> PreviewReceipt;
    // What the export runs with the grid's rows (the grid export wizard by default).
    std::function<void()> ExportRows;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    TWeightOpt *m_options;
    std::unique_ptr<TDbTransaction> m_trans;
    TDbQuery *m_query = nullptr;
    sidewin::TSideGrid *m_grid = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    bool m_shown = false;
};

extern QPointer<TFormScaleProtectView> FormScaleProtectView;
