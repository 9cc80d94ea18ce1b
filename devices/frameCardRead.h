#pragma once
// The small frame that shows the number of the card just read on a weighing
// window (one per reader). The owner writes the number into the edit, looks the
// card up, keeps the found card's id here and flashes the edit: yellow for a
// known card, lime for an unknown one; six seconds later it turns white again.

#include <QFrame>
#include <QTimer>

class QLabel;
class QLineEdit;
class QToolButton;

class TFrameCardRead : public QFrame
{
    Q_OBJECT
public:
    explicit TFrameCardRead(QWidget *parent = nullptr);

    QFrame *Bevel1;
    QWidget *Panel1;
    QToolButton *BtnCard;  // its action is set by the owner
    QLabel *LblCardNbr;
    QToolButton *BtnDel;
    QLineEdit *EdtCardNbr;
    QTimer Timer;
    int CardId = 0; // 0 or less: no card found

    void FlashKnownCard();
    void FlashUnknownCard();
    void ResetColor();
    void UseLargeFont();
    // The edit's colour now (for the owner and the tests).
    QColor EditColor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Flash(const QColor &color);
    void SetEditColor(const QColor &color);
    void TimerTimer();
};
