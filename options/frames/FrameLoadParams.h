#pragma once
// One scale's loading-to-target parameters on the control module's
// "ZUV_10_2013" program tab (ScrollBoxLoad): the two outputs that drive the
// loading, the inertia of the loading system and the mass units loaded per
// minute. The station keeps no setting of these: the frames show their design
// values and the window writes nothing for them.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TFrameLoad_Params : public QWidget
{
    Q_OBJECT
public:
    // Index 0..4: the scale; the tick reads "Waga nr" and the scale's number.
    TFrameLoad_Params(QWidget *Owner, int Index);

    QCheckBox *ChBoxActive = nullptr;
    QComboBox *CmbOut1 = nullptr, *CmbOut2 = nullptr;
    QLineEdit *EdtInertia = nullptr, *EdtTonsPerOneMin = nullptr;
};
