#pragma once
// The settings of one traffic-light and barrier module ("TrafficLightMod_<n>",
// n = 1..3): its link and program, five light rows and five barrier rows (one
// per scale), the barcode automat's and the induction loops' channels. The
// frame writes a key only when its control differs from what it showed after
// loading (SoftType always), so a stored value a control cannot show stays
// stored until the operator changes that control.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

#include "devices/vykTrafficLight.h"
#include "options/OptionsSaveEngine.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TConfig;


// The lights of one scale: inner and outer red-light outputs, green-light contact logic.
class TFrameOptTrafficLgtScl : public QWidget
{
    Q_OBJECT
public:
    TFrameOptTrafficLgtScl(QWidget *Owner, int ScaleIndex);
    void UpdateEnabled();

    int ScaleIndex = 0;
    QCheckBox *ChBoxTrfScl1 = nullptr;
    QLabel *LblLeft = nullptr;
    QLabel *LblRight = nullptr;
    QComboBox *CmbBoxTrfLeftScl1 = nullptr;
    QComboBox *CmbBoxTrfRightScl1 = nullptr;
    QComboBox *CmbBoxTrfLeftScl1Outer = nullptr;
    QComboBox *CmbBoxTrfRightScl1Outer = nullptr;
    QComboBox *CmbBoxTrfGreenLeftScl1Logic = nullptr;
    QComboBox *CmbBoxTrfGreenRightScl1Logic = nullptr;
};

// The barriers of one scale: open and close outputs, opened and further inputs.
class TFrameOptBarrierScl : public QWidget
{
    Q_OBJECT
public:
    TFrameOptBarrierScl(QWidget *Owner, int ScaleIndex);
    void UpdateEnabled();

    int ScaleIndex = 0;
    QCheckBox *chbBarrierScl1 = nullptr;
    QLabel *LblLeft = nullptr;
    QLabel *LblRight = nullptr;
    QComboBox *cmbBarrierOutLeftOpenScl1 = nullptr;
    QComboBox *cmbBarrierOutRightOpenScl1 = nullptr;
    QComboBox *cmbBarrierOutLeftCloseScl1 = nullptr;
    QComboBox *cmbBarrierOutRightCloseScl1 = nullptr;
    QComboBox *cmbBarrierInLeftOpenScl1 = nullptr;
    QComboBox *cmbBarrierInRightOpenScl1 = nullptr;
    QComboBox *cmbBarrierInLeftCut = nullptr;
    QComboBox *cmbBarrierInRightCut = nullptr;
};

class TFrameOptTrafficLgt : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameOptTrafficLgt(QWidget *Parent = nullptr);

    // Shows the module (not owned); without one the frame shows no rows.
    void LoadFromModule(TTrafficLight *Module);
    TTrafficLight *Module() const { return m_module.data(); }
    // Writes the changed values of the module's section with the window's
    // default light mode (-1: none chosen, not written). Does nothing without a module.
    void SaveSettings(int DefaultMode, TConfig &Config);
    QString SectionName() const;
    QStringList KeptKeys() const { return m_keptKeys; }

    void AkcTrfDefExecute();
    void CmbBoxTrfLgtProgramChange();
    void ActiveClick();
    // Test hook: the question before the default outputs (default: AskYesNo).
    std::function<bool(const QString &)> AskQuestion;

    QTabWidget *PageCtrl = nullptr;
    QCheckBox *chbActive = nullptr;
    QLabel *LblTrfLgtProgram = nullptr;
    QComboBox *CmbBoxTrfLgtProgram = nullptr;
    QLabel *LblTrfPort = nullptr;
    QComboBox *CmbBoxTrfCmbPort = nullptr;
    QLabel *lblTrfEthIP = nullptr;
    QLineEdit *edtTrfHost = nullptr;
    QLabel *lblTrfEthPort = nullptr;
    QSpinBox *seTrfPort = nullptr;
    QComboBox *cmbIOLogikType = nullptr;
    QPushButton *btnTrfDef = nullptr;
    QAction *AkcTrfDef = nullptr;
    QCheckBox *chbBarrierPageSwitch = nullptr;
    QComboBox *cmbBarcodeIn = nullptr;
    QComboBox *cmbBarcodeOut = nullptr;
    QComboBox *cmbInductiveLoopIn = nullptr;
    QComboBox *cmbInductiveLoopStateIn = nullptr;
    QComboBox *cmbInductiveLoopOut = nullptr;
    QComboBox *cmbInductiveLoopStateOut = nullptr;
    std::vector<TFrameOptTrafficLgtScl *> LightRows;
    std::vector<TFrameOptBarrierScl *> BarrierRows;

private:
    QPointer<TTrafficLight> m_module;
    QWidget *m_lightHost = nullptr;
    QWidget *m_barrierHost = nullptr;
    TOptionTable m_headTable;                  // rows of the frame's own controls
    std::array<TOptionTable, 5> m_lightTables; // rows of each light row
    std::array<TOptionTable, 5> m_barrierTables;
    QStringList m_keptKeys;
};
