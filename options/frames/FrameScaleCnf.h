#pragma once
// The scale frame of the settings window: one per scale tab (TabSheetScale1..5).
// It shows how the scale's indicator is reached (serial line or TCP), which
// model it is with the set-up hints of that model, capacity, minimum weight,
// automatic zeroing, the weighing kinds the scale serves, the traffic log and
// the scale's legal verification record.
//
// The frame writes no setting: the window's save table reads its controls by
// name and asks it for the chosen kind (GetScaleType); the legal verification
// record goes to the database through the window's frame saves.
// AttachScaleFrames also places the five position-protection frames.
//
// The controls that only make sense with an indicator on this computer (kind,
// port and line, capacity, minimum weight, TCP tick and address, small scales,
// server) are editable exactly while "Waga podłączona do komputera" is ticked.

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>

#include "core/ModuleCommonDBRoutines.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TFormOptions;
class TModuleCommonDB;
class TScaleOptions;
class TWeightOpt;

class TFrameScaleCnf : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameScaleCnf(QWidget *Parent = nullptr);

    // The kind list from the options' indicator list (each entry keeps its own
    // code and name, so a rebuilt list leaves the entries valid).
    void FillIndicatorList(TWeightOpt *Options);
    // Ordinal as the scale holds it: 0 no indicator, 2..90 kind + 2; anything
    // else selects nothing.
    void SelectIndicatorKind(int Ordinal);
    // The kind code of the chosen entry; -1 when none.
    int GetScaleType() const;
    void LoadLegalization(const TScaleLegalization &Data);
    // The expiry a scale shows before one is entered for its verification Verified.
    static QDateTime DefaultLegalExpiry(const QDateTime &Verified);
    // The record as the tab shows it, ready for the database (password scrambled).
    TScaleLegalization Legalization() const;

    // Event handlers.
    void CmbBoxScaleKindChange();
    void CmbBoxScaleKindCloseUp();
    void CmbBoxScaleKindDropDown();
    void CmbRinstrDSDChange();
    void ChBoxActiveScaleClick();
    void ChBoxEthClick();
    void chbZeroEnabledClick();
    void AkcComDefaultExecute();
    void AkcScalesExecute();
    void BtnR420_HelpConfClick();
    void pcScaleChange(int Index);
    void actLegalScl1Execute();
    void CmbBoxRangeChange() {}

    // The kind display's parts.
    void ShowIndicatorHints(int Kind);
    void ApplyKindSelectors(int Kind);
    void ShowSerialParameters(bool Shown);
    void AllowTcp(const QString &Caption);
    void ForbidTcp();

    // Test and window hooks. The defaults question (default: AskYesNo); the
    // legalisation password (default: the service password prompt); the frame
    // the copy button copies from; the scales list and the set-up viewer, which
    // the windows that show them install.
    std::function<bool(const QString &)> AskQuestion;
    std::function<bool()> AskLegalizationPassword;
    std::function<TFrameScaleCnf *()> FirstScaleFrame;
    static std::function<void(TFrameScaleCnf *Frame)> OpenScalesList;
    static std::function<void(QWidget *Owner, int Kind, bool Tcp)> OpenIndicatorSetup;

    QCheckBox *ChBoxActiveScale = nullptr;
    QLineEdit *EdtScaleName = nullptr; // property "Tag": the scale's database id
    QPushButton *BtnAddScale = nullptr;
    QAction *AkcScales = nullptr;
    QTabWidget *pcScale = nullptr;
    QComboBox *CmbBoxScaleKind = nullptr;
    QComboBox *CmbBoxCOM = nullptr;
    QLabel *LblPort = nullptr;
    QToolButton *BitBtn1 = nullptr;
    QAction *AkcComDefault = nullptr;
    QComboBox *cmbBautrate = nullptr, *cmbDatabits = nullptr, *cmbParity = nullptr, *cmbStopbits = nullptr,
              *cmbFlowControl = nullptr;
    QLabel *LblSpeed = nullptr, *LblAmountOfBytes = nullptr, *LblParity = nullptr, *LblStopBitsAmount = nullptr,
           *LblFlowControl = nullptr;
    QCheckBox *ChBoxEth = nullptr;
    QLabel *LblIP = nullptr, *LblIpPort = nullptr;
    QLineEdit *Edt_IP = nullptr, *edtIpPort = nullptr;
    QComboBox *CmbBoxRange = nullptr;
    QSpinBox *EdtMinWeight = nullptr;
    QCheckBox *chbSmallWeighing = nullptr;
    QComboBox *CmbServerName = nullptr;
    QComboBox *CmbRinstrAddres = nullptr, *CmbRinstrDSD = nullptr;
    QPushButton *BtnR420_HelpConf = nullptr;
    QLineEdit *edtScaleUser = nullptr, *edtScalePassw = nullptr;
    std::array<QLabel *, 7> LblAdditional{};      // captions of hint rows 1..7
    std::array<QLabel *, 7> LblAdditionalValue{}; // values
    QCheckBox *chbZeroEnabled = nullptr;
    QSpinBox *EdtZeroMin = nullptr, *EdtZeroMax = nullptr, *EdtZeroTime = nullptr;
    QCheckBox *chbWgtIsFirst = nullptr, *chbWgtIsSecond = nullptr, *chbWgtIsSingle = nullptr;
    QCheckBox *chbScaleLogTrans = nullptr;
    // Legal verification.
    QWidget *tsLegalizations = nullptr;
    QTabWidget *pgcLegalizations = nullptr;
    std::array<QLineEdit *, 7> edtLine{};
    QDateTimeEdit *dtpLegalFrom = nullptr, *dtpLegalExpire = nullptr;
    QLineEdit *edtDaysReminder = nullptr, *edtEmailHost = nullptr, *edtEmailPort = nullptr, *edtEmailAddress = nullptr,
              *edtEmailPassword = nullptr, *edtEmailTo = nullptr;
    QPlainTextEdit *mmoMemo = nullptr;
    QPushButton *btnLegalScl1 = nullptr;
    QAction *actLegalScl1 = nullptr;

private:
    void PlaceOnRow(QWidget *W, int Row);
    QGridLayout *m_hints = nullptr;
    bool m_switching = false;
};

// Places a scale frame on each scale tab of the window (FrameScaleCnf1..5),
// shows the options' scales in them, reads the legal verification records
// fresh from the database and stores them again at every save; and the
// position-protection frames (FrameScaleProtect1..5) on pnlSclProtect.
void AttachScaleFrames(TFormOptions &Form, TWeightOpt *Options, TModuleCommonDB *Common);
