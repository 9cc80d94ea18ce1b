#pragma once
// Axle weighing on a static scale ("Ważenie osiowe"): while the vehicle drives
// slowly onto the scale, the weight samples gather in the scale's axle counter;
// "STOP POMIARU" counts the axles, draws the samples and the counted signal and
// lists the axle masses; the count may be repeated with other parameters
// ("PRZELICZ"); "ZAPISZ WAŻENIE" copies the axles and samples into the weighing's
// axle type. Without a scale (number 0) the window shows a stored sample file.
//
// At most one window is open (Instance()); main thread only.
#include <QDialog>
#include <QTimer>

#include <memory>
#include <vector>

#include "scale/AxleDataCounter.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QWidget;
class TItemAxleType;
class TWeightOpt;

// The samples (blue) and the counted signal (red).
class TAxleChart : public QWidget
{
public:
    explicit TAxleChart(QWidget *Parent);
    std::vector<QPointF> Samples;
    std::vector<QPointF> Counted;
    void Redraw() { update(); }

protected:
    void paintEvent(QPaintEvent *Event) override;
};

class TFormWgtAxle : public QDialog
{
    Q_OBJECT
public:
    TFormWgtAxle(QWidget *Owner, const QString &FilePath, int ScaleNo, TItemAxleType *AxleType,
                 TWeightOpt *Options);
    ~TFormWgtAxle() override;

    static TFormWgtAxle *Instance();

    void AddSamples(const TAxleDataList &Samples);
    void LoadFromFile(const QString &Path);
    void SetDefaultParams();
    void actAxCalculateExecute();
    void actStopExecute();
    void actSaveExecute();
    bool IsCollecting() const { return m_collecting; }
    int ScaleNo() const { return m_scaleNo; }
    TAxleDataCounter *Counter() const { return m_counter; }
    const TInputParams4AxleCount &Params() const { return m_params; }

    QLabel *LblNavigation;
    QTreeWidget *LvAxles;
    TAxleChart *Chart;
    QSpinBox *EdtStart, *EdtStep, *EdtWindow, *EdtStop, *EdtLevelMin, *EdtLevelDiff, *EdtMinSamples, *EdtAverage;
    QCheckBox *ChBoxFilter, *ChBoxFilter2;
    QSpinBox *EdtFilterWidth, *EdtFilterWidth2;
    QPushButton *BtnCalculate;
    QPushButton *BtnCancel;
    QPushButton *BtnStop; // "STOP POMIARU", then "ZAPISZ WAŻENIE"
    QWidget *PnlButtons;
    QTimer TimerOk;

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    TItemAxleType *m_type;
    TWeightOpt *m_options;
    int m_scaleNo;
    TAxleDataCounter *m_counter = nullptr;
    std::unique_ptr<TAxleDataCounter> m_ownCounter;
    TInputParams4AxleCount m_params;
    bool m_collecting = false;
    bool m_stopped = false;
};
