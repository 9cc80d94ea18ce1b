#pragma once
// What the weighing window weighs axle by axle, by train or loads to a target:
//  - the train panel (TFrameTrainWeighing) in the window's centre, shown for a
//    railway scale whose indicator weighs trains or selects bridges; the selected
//    scale's connection feeds it (train status and wagon records of code 42, the
//    active bridges of code 35);
//  - the measuring step through the axle-by-axle window when the train panel is
//    dynamic or the scale's indicator is code 75: the accepted axles are stored as
//    the weighing (their sum on an axle-pad or code-75 scale), a cancel stores nothing;
//  - the dynamic train weighing (the big button with the train panel in dynamic
//    mode), with the distributor's live reading in the train window while it is open;
//  - the axle-type page of the side panel on the record's axle type;
//  - the loading to a target mass of the loaded first weighing on the window's scale.
//
// The window makes one after its own building and tells it of a scale choice, a
// reset and a loaded weighing. Main thread only.
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QWidget;
class TFormDoubleWeight;
class TFrameAxleType;
class TFrameTrainWeighing;
class TReadingDistributor;
class TScale;
class TWeightOpt;

class TWeighingWindowAxles : public QObject
{
    Q_OBJECT
public:
    // Builds the train panel into CentrePanel (a vertical layout's owner).
    TWeighingWindowAxles(TFormDoubleWeight *Window, QWidget *CentrePanel);
    ~TWeighingWindowAxles() override;

    // Whether the side panel carries the axle-type page: a scale of the station
    // weighs axles (axle pads, an axle indicator, an indicator with axle samples).
    static bool StationWeighsAxles(const TWeightOpt &Options);

    // The window chose its scale (1..5).
    void ScaleChosen(int ScaleNo);
    // The record was reset or a stored weighing loaded: the axle page shows it again.
    void RecordChanged();
    // True when the big button runs the dynamic train weighing.
    bool TrainDynamic() const;
    // The dynamic train weighing (the big button in dynamic mode).
    void DoTrainMeasure();
    // The loading to a target of the loaded first weighing (AkcLoading).
    bool OpenLoadingOfWeighing();
    // The sum of the axles measured in the axle windows (not yet stored), kg.
    double AxleTotal() const;

    TFrameTrainWeighing *TrainFrame = nullptr;
    TFrameAxleType *AxleFrame = nullptr;
    QAction *AkcLoading = nullptr;

    // The reading distributor that shows the live reading in the train window and
    // feeds the loading; by default the main window's (none without it).
    std::function<TReadingDistributor *()> Distributor;
    // The control-module output of a scale's loading (index 0..4); by default the
    // scale's setting "LoadOutput" of section "Scale<n>", -1 when it has none.
    std::function<int(int ScaleIndex)> LoadingOutput;

private:
    bool measuresByAxles() const;
    bool axleMeasurement(int MeasureKind);
    void clearTrainCallbacks();
    TScale *scale() const;

    QPointer<TFormDoubleWeight> m_window;
    TWeightOpt *m_options;
    int m_scaleNo = 0;
};
