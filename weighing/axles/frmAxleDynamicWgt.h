#pragma once
// The axle-by-axle dynamic weighing of one scale ("WAŻENIE"): the indicator weighs
// each axle as the vehicle rolls over and reports the masses one by one, its speed,
// errors and a closing total (the axle printout protocols call the operations of
// TAxleWeighingWindow while the window is open). The window lists the axles, keeps
// their running sum, checks the groups and the gross against the vehicle's axle type
// when the indicator finishes, and lets the operator accept the result.
//
// OK takes the result only once the indicator has finished without error and every
// axle of the vehicle has arrived (the type's axle count; any number of axles for a
// vehicle without a type), so half a vehicle is never stored. The result stays in
// the axle type's measured axles and in AxleTotal.
//
// At most one window is open (FormAxleDynamicWgt); main thread only.
#include <QDialog>

#include "scale/AxleWindowLink.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TItemAxleType;
class TWeightOpt;

class TFormAxleDynamicWgt : public QDialog, public TAxleWeighingWindow
{
    Q_OBJECT
public:
    TFormAxleDynamicWgt(QWidget *Owner, int ScaleNo, TItemAxleType *AxleType, TWeightOpt *Options);
    ~TFormAxleDynamicWgt() override;

    // The open window, or none.
    static TFormAxleDynamicWgt *Instance();

    void Restart(int ScaleNo) override;
    void AddAxleMass(int ScaleNo, bool Total, double Mass) override;
    void ShowSpeed(int ScaleNo, double Speed) override;
    void SetError() override;
    void FinishWeighing(int ScaleNo, double IndicatorTotal) override;

    void RefreshAxleList(int AxleNo);
    void ShowLimits();

    int ScaleNo() const { return m_scaleNo; }
    double AxleTotal() const { return m_total; }
    bool IsRunning() const { return m_running; }
    bool HasError() const { return m_error; }
    // Finished without error with every axle of the vehicle.
    bool CanAccept() const;
    void actOkExecute();

    QLabel *LblStatus;
    QTreeWidget *LvAxles;
    QTreeWidget *LvGroups;
    QLabel *LblSum;
    QLabel *LblGrossLimit;
    QLabel *LblSpeed;
    QLabel *LblCheck;
    QLabel *LblInfo;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

protected:
    void closeEvent(QCloseEvent *Event) override;

private:
    void setStatus(const QString &Text, const QColor &Color);
    void setTotal(double Value);

    int m_scaleNo;
    TItemAxleType *m_type;
    TWeightOpt *m_options;
    bool m_running = false;
    bool m_error = false;
    bool m_finished = false;
    double m_total = 0;
};
