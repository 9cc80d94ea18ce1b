#pragma once
// The settings of one LCD card terminal ("LCD_<n>", n = 1..3) on seven tabs,
// and the operator actions that talk to the terminal straight from the
// settings window: the start-up configuration upload, the new bus address of
// device 1 or 2 and the centring of the start-screen lines.
//
// The window creates one frame per terminal object, calls SetTerminal and
// LoadFromTerminal once, and its save calls SaveSettings. The frame writes a
// key only when its control differs from what the frame showed after loading;
// a stored value that a control cannot show (a number past the control's
// range, an item the list does not have, a text longer than the edit takes)
// therefore stays in the store as it is until the operator changes that
// control. The actions copy the program and connection settings into the live
// terminal object; they never change what the save compares with.

#include "core/vykPlatform.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "devices/lcd/LcdTerminal.h"
#include "options/OptionsSaveEngine.h"
#include "options/frames/FrameLcdUpload.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTimer;
class TConfig;
class TInputText;

class TFrameOptionTerminal : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameOptionTerminal(QWidget *Parent = nullptr);
    ~TFrameOptionTerminal() override;

    // Keeps the terminal (not owned), shows the tab "Ogólne" and lists the
    // computer's serial ports.
    void SetTerminal(TDadeLCD *Terminal);
    TDadeLCD *Terminal() const { return m_lcd.data(); }
    // Fills every control from the terminal's configuration and applies the
    // enabling rules. Does nothing without a terminal.
    void LoadFromTerminal();
    // Writes the changed values of the terminal's section, and Type always.
    // Does nothing without a terminal.
    void SaveSettings(TConfig &Config);
    QString SectionName() const;
    // The keys whose stored value the controls could not show at load ("Key"),
    // kept as stored unless the operator changes their control.
    QStringList KeptKeys() const { return m_keptKeys; }

    // ---- enabling rules --------------------------------------------------------
    void ChBoxLCDClick();
    void ConnectionKindClick();
    void CmbBoxLCD_PrgChange();
    void chbDeviceEnabled2Click();
    void chbLCD_DisplayActivityTimeClick();
    void Input1Click();
    void Input2Click();
    void LightOutputClick();
    // The paper-out e-mail: its switch needs the paper check, its address and
    // interval need the switch.
    void PrinterPaperClick();

    // ---- terminal actions --------------------------------------------------------
    void actSendToLCDExecute();
    void actLCDAddress_1Execute();
    void actLCDAddress_2Execute();
    void ChangeDeviceAddress(int Slot, quint8 Current);
    void TimerSendLCDTimer();
    void actLCDCenterExecute(int Line); // 1..4
    // The program kind of the program box (0 for "- - -").
    int ProgramKind() const;

    // How long the timer step waits for the terminal's first answer after the
    // link was opened (it looks every 500 ms).
    int FirstAnswerWaitMs = 3000;
    // Test hooks: the address prompt (default: the one-line text prompt) and the
    // error box (default: ShowError, system-modal).
    std::function<bool(TInputText &)> AskText;
    std::function<void(const QString &)> ShowFailure;

    // ---- controls ----------------------------------------------------------------
    QTabWidget *PageCtrl = nullptr;
    // "Ogólne"
    QCheckBox *ChBoxLCD = nullptr;
    QLabel *Lbl_LCDPrg = nullptr;
    QComboBox *CmbBoxLCD_Prg = nullptr;
    QLabel *LblPortCOM_LCD = nullptr;
    QComboBox *CmbBoxPort_LCD = nullptr;
    QCheckBox *ChBoxEth = nullptr;
    QLineEdit *Edt_IP = nullptr;
    QLineEdit *edtIpPort = nullptr;
    QLabel *lblScaleNbr = nullptr;
    QComboBox *cmbScaleNbr = nullptr;
    QSpinBox *seDeviceAdr_1 = nullptr;
    QCheckBox *chbDeviceEnabled2 = nullptr;
    QSpinBox *seDeviceAdr_2 = nullptr;
    QPushButton *btnLCDAddress_1 = nullptr;
    QPushButton *btnLCDAddress_2 = nullptr;
    QComboBox *cmbReaderSet = nullptr;
    QSpinBox *seLCD_Tolerance = nullptr;
    QPushButton *btnSendToLCD = nullptr;
    QAction *actSendToLCD = nullptr;
    QAction *actLCDAddress_1 = nullptr;
    QAction *actLCDAddress_2 = nullptr;
    // "Ustawienia ekranu"
    std::array<QLineEdit *, 4> edtLCDLine{};
    std::array<QPushButton *, 4> btnLCDCenter{};
    std::array<QAction *, 4> actLCDCenter{};
    QSpinBox *seLCDBackLight = nullptr;
    QCheckBox *chbLCD_Negative = nullptr;
    QCheckBox *chbLCD_Flashing = nullptr;
    QCheckBox *chbLCD_DisplayActivityTime = nullptr;
    QTimeEdit *dtpLCD_ActivityTimeStart = nullptr;
    QTimeEdit *dtpLCD_ActivityTimeStop = nullptr;
    // "Logika ważenia"
    std::array<QCheckBox *, 6> chbLCD_Tab{};
    std::array<QCheckBox *, 6> chbLCD_TabIsReq{};
    QCheckBox *chbLCD_Lic = nullptr;
    QCheckBox *chbLCD_WgtType = nullptr;
    std::array<QCheckBox *, 5> chbLCD_Info{};
    std::array<QCheckBox *, 5> chbLCD_InfoIsReq{};
    QCheckBox *chbLCD_DeclMass = nullptr;
    QCheckBox *chbLCD_DeclMassIsReq = nullptr;
    QCheckBox *chbLCD_RfidEnabled = nullptr;
    QCheckBox *chbLCD_CarNbrEnabled = nullptr;
    QCheckBox *chbLCD_CardNbrEnabled = nullptr;
    QCheckBox *chbLCD_DoUpdateCard = nullptr;
    QCheckBox *chbLCD_IsCustomizedCard = nullptr;
    QCheckBox *chbLCD_NoValuesNoAssembly = nullptr;
    QCheckBox *chbLCD_NoValuesSingle = nullptr;
    QCheckBox *chbLCD_NoValuesDouble = nullptr;
    QCheckBox *chbLCD_NoValuesTare = nullptr;
    QCheckBox *chbLCD_AddNewItems = nullptr;
    QCheckBox *chbLCD_GetCardOnWgtWindow = nullptr;
    // "Drukowanie"
    QSpinBox *seLCD_CopyNbr = nullptr;
    QCheckBox *chbLCD_PrintAfter1 = nullptr;
    QCheckBox *chbLCD_PrintAfter2 = nullptr;
    QSpinBox *seLCD_WidthInChar = nullptr;
    QCheckBox *chbLCD_TabValueOnRight = nullptr;
    QComboBox *cmbLCD_PrinterBaudrate = nullptr;
    QCheckBox *chbLCD_DoPrintCurrentMass = nullptr;
    QCheckBox *chbLCD_IsPrinterPaperActive = nullptr;
    QCheckBox *chbLCD_PrinterPaper_1 = nullptr;
    QLineEdit *edtLCD_PrinterEmail = nullptr;
    QSpinBox *seLCD_PrinterEmailInterwal = nullptr;
    // "Interwały"
    QSpinBox *seLCD_InterwalInfo = nullptr;
    QSpinBox *seLCD_InterwalError = nullptr;
    QSpinBox *seLCD_InterwalData = nullptr;
    QSpinBox *seLCD_InterwalList = nullptr;
    QSpinBox *seLCD_InterwalAction = nullptr;
    QSpinBox *seLCD_InterwalStartAxis = nullptr;
    // "Wyjścia cyfrowe"
    QCheckBox *chbLCD_LightEnabled = nullptr;
    QTimeEdit *dtpLCD_LightStart = nullptr;
    QTimeEdit *dtpLCD_LightStop = nullptr;
    QCheckBox *chbLCD_TrafficEnabled = nullptr;
    QCheckBox *chbLCD_BarrierEnabled = nullptr;
    // "Wejścia cyfrowe "
    QCheckBox *chbLCD_Fotokom_1 = nullptr;
    QCheckBox *chbLCD_Fotokom_2 = nullptr;
    QComboBox *cmbLCDFotokomStyk_1 = nullptr;
    QComboBox *cmbLCDFotokomStyk_2 = nullptr;
    QCheckBox *chbLCD_FotoKomDisabledWgt = nullptr;

    QTimer *TimerSendLCD = nullptr;

private:
    void BuildGeneralTab(QWidget *Tab);
    void BuildScreenTab(QWidget *Tab);
    void BuildLogicTab(QWidget *Tab);
    void BuildPrintingTab(QWidget *Tab);
    void BuildIntervalsTab(QWidget *Tab);
    void BuildOutputsTab(QWidget *Tab);
    void BuildInputsTab(QWidget *Tab);
    void BuildSaveTable();
    // The program's kind into the live terminal (false for "- - -"), and the
    // connection settings.
    bool CopyProgram();
    void CopyLink();
    lcdupload::TStartSettings StartSettings() const;
    void OpenProgress(int Steps);
    void CloseProgress();
    void HookTransferEvents();
    TDateTime PickerValue(const QTimeEdit *Picker, TDateTime Loaded) const;

    QPointer<TDadeLCD> m_lcd;
    std::unique_ptr<TTerminalConfig> m_loaded; // what the save compares with
    TOptionTable m_table;
    TOptionTable m_saveTable;
    QStringList m_keptKeys;
    bool m_filling = false;
    bool m_uploading = false;
    bool m_hooked = false;
    int m_progress = 0;
    QElapsedTimer m_linkOpened;
    std::function<void()> m_prevStep, m_prevDone;
};
