#include "tools/backup/frmCloseInf.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "tools/backup/uResources.h"

TFormCloseInfo::TFormCloseInfo(QWidget *Owner, std::function<bool()> Backup)
    : QDialog(Owner)
{
    m_backup = std::move(Backup);
    setObjectName(QStringLiteral("FormCloseInfo"));
    setWindowTitle(Res("CloseInfoCaption"));
    setCursor(Qt::WaitCursor);
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PnlBlack"));
    panel->setStyleSheet(QStringLiteral("#PnlBlack { background: black; } QLabel { color: white; }"));
    outer->addWidget(panel);
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(24, 16, 24, 12);
    LblTitle = new QLabel(Res("CloseInfoTitle"), panel);
    QFont big = LblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    LblTitle->setFont(big);
    LblClosing = new QLabel(Res("CloseInfoClosing"), panel);
    LblClosing->setAlignment(Qt::AlignHCenter);
    LblRemoving = new QLabel(Res("CloseInfoRemoving"), panel);
    LblFooter = new QLabel(QStringLiteral("Pelorus © %1").arg(QDate::currentDate().year()), panel);
    LblFooter->setAlignment(Qt::AlignRight);
    box->addWidget(LblTitle);
    box->addSpacing(8);
    box->addWidget(LblClosing);
    box->addWidget(LblRemoving);
    box->addStretch(1);
    box->addWidget(LblFooter);
    setMinimumSize(420, 180);

    TimerDelay.setInterval(100);
    TimerDelay.setSingleShot(true);
    connect(&TimerDelay, &QTimer::timeout, this, &TFormCloseInfo::TimerDelayTimer);
    TimerDelay.start();
}

void TFormCloseInfo::TimerDelayTimer()
{
    TimerDelay.stop();
    const bool ok = m_backup ? m_backup() : false;
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}
