#pragma once
// "Zbliż etykietę do czytnika": the look-up of a weighing's sample label by the
// 13-character barcode printed on it (two digits of the location, six of the
// weighing id, five of the label id). The code comes from a keyboard-wedge reader or
// is typed; a second after the last keystroke (or on "Szukaj") the window shows the
// label record of that weighing. It changes nothing.
//
// At most one window exists (FormSearchByBarcode); it frees itself when closed.

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TFormSearchByBarcode : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSearchByBarcode(QWidget *Owner);
    ~TFormSearchByBarcode() override;

    QLabel *Label1;
    QLineEdit *EdtCode;
    QPlainTextEdit *Memo1;
    QPushButton *Button1, *Button2;
    QTimer *TimerSearch;

    // The weighing id a label code names (characters 3 to 8); 0 when the code is not
    // 13 characters long or those characters hold no number above 0.
    static int WeighingIdOfCode(const QString &Code);
    void SearchLabel();

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QString m_code;
};

extern QPointer<TFormSearchByBarcode> FormSearchByBarcode;
