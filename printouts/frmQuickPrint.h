#pragma once
#include "core/vykStationSlot.h"
// The quick reprint window "Wydruk kwitu ważenia": the ticket of the last weighing
// of this workstation, of the last multi-weighing ticket looked up, or of a weighing
// chosen by its number, printed again on the configured printer in one action.

#include <QDialog>

#include <functional>

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormStorage;
class TWeightOpt;

class TFormQuickPront : public QDialog
{
    Q_OBJECT
public:
    TFormQuickPront(QWidget *Owner, TWeightOpt *Options);
    ~TFormQuickPront() override;

    QRadioButton *RBtnLastMeasureDone = nullptr;
    QRadioButton *RBtnLastPrinterTicket = nullptr;
    QRadioButton *RBtnWgtNbr = nullptr;
    QLineEdit *EdtWgtNbr = nullptr;
    QAction *AkcPrint = nullptr;
    QAction *AkcClose = nullptr;
    QPushButton *BtnPrint = nullptr;
    QPushButton *BtnClose = nullptr;

    // The booking id of a weighing (the weighing list installs it); without it a
    // station that requires booked weighings prints nothing.
    static TStationSlot<std::function<int(int WeighingId)>> BookingLookup;
    // The printing call (the receipt manager by default); tests may watch it.
    static std::function<bool(TWeightOpt *, int WeighingId)> PrintCall;

    void AkcPrintExecute();
    void AfterShow();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void RBtnLastPrinterTicketClick();
    void RBtnWgtNbrClick();

    TWeightOpt *m_options = nullptr;
    TFormStorage *m_storage = nullptr;
    bool m_shown = false;
};

extern TFormQuickPront *FormQuickPront;
