#pragma once
// The one-line lookup field of the weighing window (customer, dictionaries and
// free texts): a caption, an edit in which the operator types a name or code, an
// optional code label, a button that drops the pick list down and one that adds
// a new element. 300 ms after the last change the typed text goes to the owner's
// search; Enter, Up, Down and leaving the edit are reported to the owner too. The
// frame knows nothing of the database: everything is behind the callbacks.

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

class TFrmWeight : public QFrame
{
    Q_OBJECT
public:
    TFrmWeight(QWidget *Owner, int FrameIndex);

    void Clear();
    // Shows an element chosen elsewhere without starting a search. Zeros and empty
    // texts clear the field.
    void SetValue(int Id, int Id2, const QString &Name, const QString &Code, int Value4, int Value3);
    void SetButtonsEnabled(bool AddEnabled, bool GridEnabled);
    void SetEditLeft(int Left);
    void SetLargeFont();
    // Lets pending events run first (queued), then focuses the edit when it can.
    void FocusEdit();
    void FocusNextControl();
    // The station may ask for upper-case input in every field.
    void SetUpperCase(bool UpperCase);
    void UpdateStrings(int Language);

    // Event handlers of the edit (public so that owners and tests can see them).
    void EdtChange();
    void TimerSearchTimer();
    // Returns true when the key is consumed.
    // Text: the characters the key types (a capital letter typed with Shift is
    // typing like any other letter).
    bool EdtKeyDown(int Key, Qt::KeyboardModifiers Shift, const QString &Text = QString());
    void EdtEnter();
    void EdtExit();

    QLabel *Lbl = nullptr;
    QLabel *lblCode = nullptr;
    QLineEdit *Edt = nullptr;
    QToolButton *SpdBtnGrid = nullptr;
    QToolButton *BtnAdd = nullptr;
    QTimer *TimerSearch = nullptr;

    QString SearchText;
    int FrameIndex = 0;
    int SelectedId2 = 0;
    int SelectedId = 0;
    int Value3 = 0;
    int Value4 = 0;
    bool CodeMode = false;
    QPointer<QWidget> PickList;
    bool MouseActivated = false;
    bool SettingValue = false;
    QPointer<QWidget> NextControl;
    std::function<void(const QString &)> OnSearch;
    std::function<void(bool)> OnEnterKey;
    std::function<void()> OnUpKey;
    std::function<void()> OnDownKey;
    std::function<void()> OnExitEdit;
    QPointer<QAction> ListAction;
    bool FreeText = false;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    bool typeKey();
    void SetFrameColor(const QColor &Color);
    int m_editLeft = 207;
};
