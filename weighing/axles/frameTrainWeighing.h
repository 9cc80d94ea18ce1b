#pragma once
// The weighing window's train panel: static or dynamic train weighing, the
// locomotive's position and axle count and the choice of weighing bridges. It takes
// the train indicator's status answers and wagon records (BindScale puts its
// handlers on the scale's connection) and hands them to the open train window.
//
// For the weighing window: BuildTrainWeighing fills a train weighing from the panel
// (and the chosen set's wagons, in train order), RunTrainDynamicWeighing opens the
// train window over it, modal, and tells whether the good wagons were stored.
#include <QFrame>

#include <functional>

#include "weighing/axles/frmTrainDynamicWgt.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TScaleTrans;
class TWeightOpt;

class TFrameTrainWeighing : public QFrame
{
    Q_OBJECT
public:
    TFrameTrainWeighing(QWidget *Owner, TWeightOpt *Options);
    ~TFrameTrainWeighing() override;

    // The scale the weighing window weighs on (0 none); SetBridges(nullptr) follows.
    void SetScale(int ScaleNo);
    int ScaleNo() const { return m_scaleNo; }
    // Puts the status and record handlers (a train indicator, code 42) and the
    // bridges handler (code 35) on a scale's connection; none clears them from the
    // one bound before.
    void BindScale(TScaleTrans *Trans);

    void rbStaticClick();
    bool IsDynamic() const;
    int GetLocomotiveAxleCount() const;
    int GetLocomotivePosition() const;
    bool IsBridge1Selected() const;
    bool IsBridge2Selected() const;
    void SetBridges(QCheckBox *Clicked);
    int OnTrainStatus(int Type, const QByteArray &Frame);
    int OnWagonRecord(const QByteArray &Frame);
    void ShowBridges(const QString &Text);
    // The frames to and from the train indicator, as text in the log while "Log" is ticked.
    void LogFrame(const QByteArray &Frame);

    // The wagon-set panel's insert button follows the static choice.
    std::function<void(bool)> SetCompositionInsertVisible;

    QRadioButton *RbStatic;
    QRadioButton *RbDynamic;
    QComboBox *CmbPosition;
    QSpinBox *EdtAxles;
    QLabel *LblPosition;
    QLabel *LblAxles;
    QLabel *LblBridges;
    QCheckBox *ChBoxBridge1;
    QCheckBox *ChBoxBridge2;
    QCheckBox *ChBoxBridge3;
    QCheckBox *ChBoxLog;
    class QPlainTextEdit *MemoLog;

private:
    int protocolCode() const;
    TScaleTrans *trans() const;
    void attachBridgeHandlers(bool Attach);

    TWeightOpt *m_options;
    int m_scaleNo = 0;
    TScaleTrans *m_bound = nullptr;
};

void BuildTrainWeighing(const TFrameTrainWeighing &Frame, TItemLocomotiveWeighing &Train);
bool RunTrainDynamicWeighing(QWidget *Owner, TItemLocomotiveWeighing &Train, TWeightOpt *Options, int ScaleNo,
                             TTrainWindowContext Context = {});
