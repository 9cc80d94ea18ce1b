#pragma once
// What the weighing window does with the station around it, beside its entry and
// its weighings: the camera window (opened a second after the first show when the
// cameras work, moved with the weighing window when the station says so, showing
// the cameras of the window's scale), the window's position file ("stdwgt.ini":
// its place and the stored sizes FormHeight, FormWidth, PnlExtWidth,
// PnlCarNbrWidth, restored at the next opening), the add-new commands of its
// lookup fields (the customer, product and dictionary editors, whose stored record
// goes straight into the field) with the user's add rights, and the product
// editor's way into the window's dirt edits.
//
// Built by the window at the end of its construction and freed with it.
#include <QObject>
#include <QPoint>
#include <QPointer>

class QTimer;
class TFormDoubleWeight;
class TFormStorage;
class TFormVideoGrab;

class TDoubleWeightDevices : public QObject
{
    Q_OBJECT
public:
    explicit TDoubleWeightDevices(TFormDoubleWeight *Window);
    ~TDoubleWeightDevices() override;

    // One second after the first show with the cameras on; opens or raises the
    // camera window (only with the "Video Standard" source).
    QTimer *TimerCheckVideo = nullptr;
    TFormStorage *Storage = nullptr;

    // The camera window of the main window the weighing window belongs to (null none).
    TFormVideoGrab *CameraWindow() const;
    void CheckVideo();
    // The window's scale changed: the camera window shows that scale's cameras.
    void ScaleChanged(int Number);
    // The add-new command of a lookup field: -1 customer, 0 product, 1..10 tabs two..eleven.
    void AddNew(int Table);
    // The user may add records of that field's table (levels 0 and 1 always).
    bool MayAdd(int Table) const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QPointer<TFormDoubleWeight> m_window;
    bool m_firstShow = true;
    QPoint m_lastPos;
    bool m_ownsDirtTarget = false;
};
