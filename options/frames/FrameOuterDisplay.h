#pragma once
// The settings of one outer display ("Display_<n>", n = 1..3): its link, its
// protocol and what it shows after a weighing, with the controls the chosen
// protocol uses enabled, and the button that sends the LedIT speed set-up to a
// display on the chosen port. The frame writes a key only when its control
// differs from what it showed after loading (DeviceType always), so a stored
// value a control cannot show stays stored until the operator changes it.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "devices/vykDisplayOuter.h"
#include "options/OptionsSaveEngine.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TConfig;


class TFrameOptionDisplay : public QWidget
{
    Q_OBJECT
public:
    // The speed list's texts by the display's speed code.
    static QStringList BaudItems();
    explicit TFrameOptionDisplay(QWidget *Parent = nullptr);

    // Shows the display (not owned); without one the frame stays as designed.
    void LoadFromDisplay(TDisplay_Outer *Display);
    TDisplay_Outer *Display() const { return m_display.data(); }
    void SaveSettings(TConfig &Config);
    QString SectionName() const;
    QStringList KeptKeys() const { return m_keptKeys; }

    void ChBoxDisplayClick();
    void chbRemoteTCPIPClick();
    void cmbDisplayProtocolChange();
    void btnDisplaySettingsClick();

    QCheckBox *ChBoxDisplay = nullptr;
    QLabel *lblDisplayProtocol = nullptr;
    QComboBox *cmbDisplayProtocol = nullptr;
    QLabel *lblScaleNbr = nullptr;
    QComboBox *cmbScaleNbr = nullptr;
    QLabel *lblDisplayPort = nullptr;
    QComboBox *CmbBoxDisplayPort = nullptr;
    QLabel *lblDisplayBautrate = nullptr;
    QComboBox *cmbDisplayBautrate = nullptr;
    QList<QLabel *> SerialLabels; // the fixed 8 n 1 labels and their values
    QCheckBox *chbRemoteTCPIP = nullptr;
    QLineEdit *edtRemoteIP = nullptr;
    QLabel *lblRemotePort = nullptr;
    QLineEdit *edtRemotePort = nullptr;
    QCheckBox *chbDisplayLigths = nullptr;
    QCheckBox *chbNewProtocol = nullptr;
    QPushButton *btnDisplaySettings = nullptr;
    QCheckBox *chbDisplayIsManualControl = nullptr;
    QCheckBox *chbIsOkAfterWgt = nullptr;
    QCheckBox *chbIsCarNrAfterWgt = nullptr;
    QCheckBox *chbAdvertText = nullptr;
    QLineEdit *edtAdvertText = nullptr;
    QGroupBox *gbGraphic = nullptr;
    QSpinBox *edtDisplayWidth = nullptr;
    QSpinBox *edtDisplayHeight = nullptr;
    QLineEdit *edtDisplayPath = nullptr;
    QPushButton *btnDisplayPath = nullptr;

private:
    QPointer<TDisplay_Outer> m_display;
    TOptionTable m_table;
    QStringList m_keptKeys;
};
