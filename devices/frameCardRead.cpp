/*
 * Builds a read-only number field with a card button and a delete button, and colours the field
 * for a while after a read. Both flash methods go through Flash, which paints the field and starts
 * the one timer; when it fires, the field turns white. The field's palette is the only place the
 * colour is kept, so EditColor reads it back from there. A flash touches neither the text nor
 * CardId.
 */
#include "devices/frameCardRead.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFrameCardRead::TFrameCardRead(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameCardRead"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    outer->addWidget(Bevel1);
    auto *inner = new QHBoxLayout(Bevel1);
    inner->setContentsMargins(2, 2, 2, 2);
    Panel1 = new QWidget(Bevel1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    BtnCard = new QToolButton(Panel1);
    BtnCard->setObjectName(QStringLiteral("BtnCard"));
    BtnCard->setAutoRaise(true);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    BtnCard->setFont(bold);
    LblCardNbr = new QLabel(QStringLiteral("4"), Panel1);
    LblCardNbr->setObjectName(QStringLiteral("LblCardNbr"));
    LblCardNbr->setFont(bold);
    LblCardNbr->setEnabled(false);
    BtnDel = new QToolButton(Panel1);
    BtnDel->setObjectName(QStringLiteral("BtnDel"));
    BtnDel->setEnabled(false);
    row->addWidget(BtnCard);
    row->addWidget(LblCardNbr);
    row->addWidget(BtnDel);
    inner->addWidget(Panel1);
    EdtCardNbr = new QLineEdit(Bevel1);
    EdtCardNbr->setObjectName(QStringLiteral("EdtCardNbr"));
    EdtCardNbr->setReadOnly(true);
    EdtCardNbr->setFont(QFont(QStringLiteral("Tahoma")));
    EdtCardNbr->installEventFilter(this);
    inner->addWidget(EdtCardNbr, 1);
    // The field starts in the button colour; it first turns white when a flash runs out or
    // ResetColor is called.
    SetEditColor(palette().color(QPalette::Button));
    Timer.setSingleShot(true);
    Timer.setInterval(6000);
    connect(&Timer, &QTimer::timeout, this, &TFrameCardRead::TimerTimer);
}

void TFrameCardRead::SetEditColor(const QColor &color)
{
    // Starting from the field's own palette keeps its other colour roles. The text is forced to
    // black so that it stays readable on yellow and lime under a dark theme too.
    QPalette p = EdtCardNbr->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Text, Qt::black);
    EdtCardNbr->setPalette(p);
}

QColor TFrameCardRead::EditColor() const { return EdtCardNbr->palette().color(QPalette::Base); }

// Restarting the timer gives the latest read its full six seconds: with a second card 4 s after
// the first, the field turns white 10 s after the first, not 6.
void TFrameCardRead::Flash(const QColor &color)
{
    Timer.stop();
    SetEditColor(color);
    Timer.start();
}

void TFrameCardRead::FlashKnownCard() { Flash(Qt::yellow); }
void TFrameCardRead::FlashUnknownCard() { Flash(QColor(0, 255, 0)); }
void TFrameCardRead::ResetColor() { SetEditColor(Qt::white); }

void TFrameCardRead::UseLargeFont()
{
    QFont l = LblCardNbr->font();
    l.setPointSize(11);
    LblCardNbr->setFont(l);
    QFont e = EdtCardNbr->font();
    e.setPointSize(12);
    EdtCardNbr->setFont(e);
    // One pixel up, so the larger text lines up with the label.
    EdtCardNbr->setContentsMargins(0, -1, 0, 1);
}

void TFrameCardRead::TimerTimer()
{
    Timer.stop();
    ResetColor();
}

// Enter in the field runs the card button's action, if one is set, and Escape does nothing. Both
// are consumed here, so Escape typed in the field cannot close a dialog.
bool TFrameCardRead::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdtCardNbr && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (QAction *a = BtnCard->defaultAction())
                a->trigger();
            return true; // no default button of the window
        }
        if (k->key() == Qt::Key_Escape)
            return true;
    }
    return QFrame::eventFilter(watched, event);
}
