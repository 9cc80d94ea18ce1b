#pragma once
// The column of optional switches beside the weighing window's entry area: what
// happens with the next weighing (a multiple or complex weighing, the receipt
// after the first or the second weighing, the outer ticket printers) and the
// one-off customer button. Each panel shows only when the station uses it; the
// shown panels stack from the top without gaps. The frame holds no data: the
// weighing window reads the check boxes when it stores and prints.
//
// Public interface, for the weighing window:
//   TFrameWeightAddings(owner, options) - the panels as the station's settings say
//   chbMultiWgt, chbComplexWgt, chbPrinterOuter1, chbPrinterOuter2, chbTicketPrintIn,
//   chbTicketPrintOut                   - the switches (all start unchecked)
//   ClearMultiWeighing()                - unchecks the multiple weighing
//   actCustIncidentExecute()            - the customer editor for a one-off customer
//                                         (modal; what it takes goes to the weighing
//                                         window through IncidentalCustomerTarget())
//   FrameHeight()                       - the height the visible panels need
//   RunsOuterPrinterProgram(options)    - the control module drives the outer printers
#include <QFrame>

class QAction;
class QCheckBox;
class QPushButton;
class TWeightOpt;

class TFrameWeightAddings : public QFrame
{
    Q_OBJECT
public:
    TFrameWeightAddings(QWidget *Owner, TWeightOpt *Options);

    static bool RunsOuterPrinterProgram(const TWeightOpt *Options);

    void ClearMultiWeighing();
    void actCustIncidentExecute();
    int FrameHeight() const;

    QFrame *pnlMultiWgt;
    QCheckBox *chbMultiWgt;
    QFrame *pnlComplexWgt;
    QCheckBox *chbComplexWgt;
    QFrame *pnlCustIncident;
    QAction *actCustIncident;
    QPushButton *btnCustIncident;
    QFrame *pnlOuterPrinters;
    QCheckBox *chbPrinterOuter1;
    QCheckBox *chbPrinterOuter2;
    QFrame *pnlTicket;
    QCheckBox *chbTicketPrintIn;
    QCheckBox *chbTicketPrintOut;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void layoutPanels();
    TWeightOpt *m_options;
};
