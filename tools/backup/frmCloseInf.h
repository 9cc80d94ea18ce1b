#pragma once
// The small window of an uninstall: "Application is closing... Please wait"
// while the last automatic backup runs; it closes by itself when the backup
// ends, with OK when it succeeded.

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;

class TFormCloseInfo : public QDialog
{
    Q_OBJECT
public:
    TFormCloseInfo(QWidget *Owner, std::function<bool()> Backup);

    QLabel *LblTitle = nullptr;
    QLabel *LblClosing = nullptr;
    QLabel *LblRemoving = nullptr;
    QLabel *LblFooter = nullptr;
    QTimer TimerDelay;

    void TimerDelayTimer();

private:
    std::function<bool()> m_backup;
};
