#pragma once
// The two small stay-on-top windows of the terminal links: the progress of data
// sent to an LCD terminal (list, configuration) and the wait while the station
// closes its terminal connections. One of each at a time; each frees itself when
// closed.

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class TWeightOpt;

class TFormSendDataToLCD : public QDialog
{
    Q_OBJECT
public:
    TFormSendDataToLCD(QWidget *owner, int steps);
    ~TFormSendDataToLCD() override;
    QLabel *Label;
    QProgressBar *Progress;
    void Step();
};
extern TFormSendDataToLCD *FormSendDataToLCD;
// A sender's start: the window is made when none exists (a second transfer reuses
// the open one with its steps and position), shown without blocking.
TFormSendDataToLCD *ShowSendDataWindow(QWidget *owner, int steps);
// The terminal module's transfer callbacks: one step; the end. Nothing without a window.
void StepSendDataWindow();
void CloseSendDataWindow();

class TFormCloseConnMod : public QDialog
{
    Q_OBJECT
public:
    TFormCloseConnMod(QWidget *owner, TWeightOpt *options);
    ~TFormCloseConnMod() override;
    QLabel *Label;
    QTimer TimerClose;
    // The closing requests: every LCD terminal that exists, is active and connected
    // is asked to close; an active control module gets its close request. Then the
    // 1500 ms wait starts.
    void CloseModules();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TWeightOpt *m_options;
};
extern TFormCloseConnMod *FormCloseConnMod;
