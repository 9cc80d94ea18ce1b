#pragma once
// One scale's vehicle-position protection in the settings window: whether the
// scale is watched, which inputs 0..7 of the position module watch it and the
// contact logic. Five frames stand on the protection page (pnlSclProtect); each
// writes the keys of section SclPrt that changed.

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class TConfig;
class TWeightOpt;

class TFrameScaleProtect : public QWidget
{
    Q_OBJECT
public:
    // Index 0..4: the scale; the caption reads "Nr wagi" and its number.
    TFrameScaleProtect(QWidget *Owner, int Index, TWeightOpt *Options);

    // Shows the protection entry of the scale, then applies the scale tick.
    void LoadFromOptions();
    void ChBoxSclProtect_S1Click();
    void SaveSettings(TConfig &Config) const;

    QCheckBox *ChBoxSclProtect_S1 = nullptr;
    QLabel *LblScl1_Prt = nullptr;
    std::array<QCheckBox *, 8> ChBoxS1P{}; // input j is box j + 1 (ChBoxS1P1..8)
    QLabel *LblLogic = nullptr;
    QComboBox *CmbBoxScl_1_Prt_Logic = nullptr;

private:
    int m_index = 0;
    TWeightOpt *m_options = nullptr; // not owned
};
