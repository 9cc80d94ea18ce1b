#pragma once
// The station's settings window: every setting on pages reached through a tree
// on the left. It is created for one settings action with the settings store
// and the station options, shows copies of the options' values, and writes
// nothing before OK; on OK it checks the pages, saves what changed into the
// store, writes the store's file and the event log, and closes with Accepted.
// A save that fails shows the reason, logs it, leaves the file as it was and
// keeps the window open. Cancel, Escape and the close box write nothing.

#include "core/vykTestSeam.h"
#include <QDialog>

#include <array>
#include <functional>
#include <vector>

#include "options/OptionsSaveEngine.h"

class QAction;
class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class TConfig;
class TOptionsPageActions;
class TWeightOpt;
class TsiLang;

// Page ids 1..28 (fixed; a tree node carries its page's id).
enum TOptionsPage : int {
    opDBServer = 1, opTables, opHeader, opScale, opTicket, opUsers, opCards, opLicense, opExport, opCamera,
    opControlModule, opDisplay, opScaleControl, opWaste, opInvoices, opTraffic, opContainer, opKP, opAxapta,
    opLogger, opSms, opContract, opFiscalPrinter, opReport, opStore, opANPR, opTouchScreen, opWorkLAN,
    opPageCount = opWorkLAN
};

class TFormOptions : public QDialog
{
    Q_OBJECT
public:
    static constexpr int TableNameMaxLength = 255; // KONFIGURACJA.WARTOSC holds the names
    static constexpr int kStationNameLength = 50;

    TFormOptions(QWidget *Owner, TConfig *Config, TWeightOpt *Options);
    ~TFormOptions() override;

    // The page with this id, and the one shown.
    void ShowPage(int PageId);
    int CurrentPageId() const;
    // The tree's page ids from top to bottom.
    QList<int> TreePageIds() const;
    QString PageCaption(int PageId) const;
    bool Filled() const { return m_filled; }

    void AkcOKExecute();
    void AkcCloseExecute();
    // The checks before a save, in order; false after the first failed one (its
    // message shown, its page opened, its control focused).
    bool ValidateSettings();
    // Carries the window's values into the store (not yet into its file). Throws
    // on a failure of its own.
    void SaveSettings();
    void SetProgress(int Position);
    void UpdateStrings(int Language);

    // The save table of every built page, in the order of the save.
    const TOptionTable &SaveTable() const { return m_saveTable; }

    // Test hooks: the question before saving, and the event-log entry.
    std::function<bool(const QString &)> AskSave;
    TTestSeam<void(const QString &)> LogSaved;
    // Replaces the store's own save (tests make it fail).
    TTestSeam<bool(TConfig &, QString &)> SaveStore;

    QTreeWidget *TreeView = nullptr;
    QLabel *PnlOptionCaption = nullptr;
    QStackedWidget *JvPgLst = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *AkcOK = nullptr;
    QAction *AkcClose = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QLabel *LblNoSerialPorts = nullptr;

    // Page 1.
    QRadioButton *RBtnLocalDBServer = nullptr;
    QRadioButton *RBtnDBServer = nullptr;
    QLineEdit *EdtIPAddress = nullptr;
    QLineEdit *EdtPathToDBFile = nullptr;
    QLineEdit *EdtUser = nullptr;
    QLineEdit *EdtPass = nullptr;
    QLineEdit *EdtOwnerUser = nullptr;
    QLineEdit *EdtOwnerPass = nullptr;
    QCheckBox *chBoxDbBackupCopy = nullptr;
    QLineEdit *edtBackupFolder = nullptr;
    QCheckBox *chBoxDbBackupDelete = nullptr;
    QSpinBox *seBackupDays = nullptr;

    // Page 2: "Tabela nr 1" is the customer table, "Tabela nr m" dictionary m-1.
    QTabWidget *PageCtrlTabs = nullptr;
    QLineEdit *EdtMainTbl = nullptr;
    QCheckBox *ChBoxTbl1IsNeed = nullptr;
    QLineEdit *EdtTbl2 = nullptr;
    QCheckBox *ChBoxTbl2IsNeed = nullptr;
    std::array<QCheckBox *, 13> ChBoxTbl{};       // [3..12]
    std::array<QLineEdit *, 13> EdtTbl{};         // [3..12]
    std::array<QCheckBox *, 13> ChBoxTblIsNeed{}; // [3..12]
    std::array<QCheckBox *, 9> ChBoxInf{};        // [1..8]
    std::array<QLineEdit *, 9> EdtInf{};
    std::array<QCheckBox *, 9> ChBoxObligatoryInf{};
    std::array<QCheckBox *, 9> ChBoxOnlyFiguresInf{};

    // Page 3 ("Obsługa ważeń").
    QTabWidget *PageCtrlWgt = nullptr;
    QComboBox *CmbBoxLang = nullptr;
    QPushButton *BtnChangeLang = nullptr;
    QAction *AkcChangeLang = nullptr;
    QAction *AkcShowLang = nullptr;
    bool LanguageLocked() const { return m_languageLocked; }
    void AkcShowLangExecute();
    void AkcChangeLangExecute();
    // Test hooks: the yes/no questions and the service password prompt.
    std::function<bool(const QString &)> AskQuestion;
    std::function<bool(int Mode)> AskServicePassword;
    // The fourteen names of the language list, and the dispatcher's number for one
    // (Turkish only where the texts have Turkish words, else English).
    static QStringList LanguageNames();
    static int LanguageIndexOfName(const QString &Name);

    // Rules that keep the pages consistent.
    void ChBoxMultiWeightClick();
    void ChBoxSingleWeightClick();
    void ChBoxWarningSingleWgtClick();
    void EdtWarningSnglChange();
    void ChBoxTaraClick();
    void ChBoxAssemblyClick();
    void chbRunApplicationClick();
    void chbCloseApplicationClick();
    void chbGateIsActiveClick();
    void chbDirtyClick();
    void AutomatCheckClick();
    void ChBoxTicketInClick();
    void ChBoxTicketOutClick();
    void RBtnTextPrintModeClick();
    void ChBoxPrinterDefaultClick();
    void chbReceiptTitleChangeClick();
    void chbReceiptEmailAdressClick();
    void chbExportDailyClick();
    void chbIsGrainActiveClick();
    void CardReaderClick(int Index);
    void chbCardEthClick(int Reader);
    void chbCardBaudrateClick();
    void CmbCardKindChange();
    // The computer's serial ports, by their system names.
    static QStringList SerialPortNames();
    // A port name as the system resolves it (a by-id link gives its tty).
    static QString ResolvedPortName(const QString &Name);
    void RBtnLocalDBServerClick();
    void RBtnDBServerClick();
    void chBoxDbBackupCopyClick();
    void chBoxDbBackupDeleteClick();
    void TableCheckClick(int Table);
    void InfoFieldCheckClick(int Field);
    void EdtMainTblExit(QLineEdit *Edit);

    // Device pages.
    void ChBoxInOutDadeClick();
    void chbPortCardIPClick();
    void CmbBoxControlModulPrgChange();
    void ChBoxAtmPrintInClick();
    void ChBoxAtmPrintOutClick();
    void chbPrinterOuterPortClick(int Printer);
    void ChBoxPltClick();
    void ChBoxPlt_2Click();
    void chbRemoteTCPIPClick();
    void CmbBoxPlt_PrgChange();
    void ChBoxAdvantechClick();
    void chbTrLgtActiveClick();
    // The module pages' rules where controls follow one switch, bound and applied to
    // the loaded values (FollowRuleClick: rule Rule of the table, as a click applies it).
    void BindFollowRules();
    void FollowRuleClick(int Rule);
    void ChBoxWorkWithWasteClick();
    void ChBoxPrintToDefaultKPOClick();
    // The default-printer rule of the receipt, invoice and waste card pages: on the
    // default printer, its entry chosen and the list with its label disabled.
    static void DefaultPrinterRule(bool OnDefault, QWidget *Label, QComboBox *Printers);
    // The camera page.
    void ChBoxCameraClick();
    void ChBoxSavePictureClick();
    void CmbBoxSourceChange();
    void CmbBoxCameraAmountChange();
    void CmbCameraSizeChange();
    // Forgets where the camera preview window stood.
    void AkcVideoResetToDefExecute();
    // Camera frames 1..Cameras switched on, the others off.
    void SwitchCameraFrames(int Cameras);
    // The control module's program list: entry of an AUTOMAT Type (-1: none) and back.
    static int ProgramItemOfType(int Type);
    static int ProgramTypeOfItem(int Item);
    // The default work mode chosen for the light modules (their frames save with it).
    int TrafficDefMode() const;
    // The ports no two devices may share: readers, scales and the control module.
    bool ValidateDevicePorts();
    bool ValidateExportFolder();
    bool ValidateCameras();

    // Device frames. Each frame sits on its host (TabSheetScale1..5,
    // tsLCD_Terminal1..3, pnlDisplay1..3, pnlSclProtect, tsTrLgtMod1..3,
    // tabTrLgtMod3, pnlRogerParams, ScrollBoxLoad, pnlAnpr1..2) and saves its own
    // section through FrameSaves, called in order after the page keys.
    using TFrameSave = std::function<void(TConfig &)>;
    std::vector<TFrameSave> FrameSaves;
    // Shows the held values in the controls of a frame placed on Host after the
    // window filled its pages (the rows whose control is "Host/Name").
    void FillFrameControls(QWidget *Host);
    // The indicator kind code chosen in scale frame 1..5 (-1: none); no hook, no
    // scale takes part in the port checks.
    std::function<int(int Scale)> ScaleKindOf;
    // Whether camera frame 1..12 is in use (its controls on PnlCamParent1..12);
    // no hook, no camera check.
    std::function<bool(int Camera)> CameraInUse;

    // Users, enterprises, invoices, ERP links.
    void chbInvoiceDefaultPrinterClick();
    void rbInvoicePrintTextClick();
    void chbAxaptaWndAuthClick();
    void chbAxaptaWndAuthArchClick();
    void chbMassUpdateClick();
    void chbOptimaAPIClick();
    // "Test połączenia" of the ERP production and archive databases: the values typed,
    // tried on a worker thread; the answer is told when it comes (ErpTestDone after it).
    void actAxaptaTestConnection1Execute() { testErpConnection(false); }
    void actAxaptaTestConnection2Execute() { testErpConnection(true); }
    bool ErpTestRunning() const { return m_erpTests > 0; }
    TTestSeam<void(bool Connected)> ErpTestDone;
    // A setting shared by every station of the database, to be written by the save.
    struct TSharedSetting
    {
        QString Key;
        QString Text;
        int IntValue = 0;
        bool Flag = false;
    };
    // The shared settings whose value on the pages differs from the held one.
    QList<TSharedSetting> SharedSettingChanges() const;

    // The page actions that leave the window's settings (connection test,
    // companion programs, another settings file, templates).
    TOptionsPageActions *PageActions = nullptr;

    // Cancel, Escape and the close box.
    void reject() override;

    // The registered remote-scale servers in the remote tab's list and the scale
    // frames' server boxes (each showing its scale's server).
    void FillRemoteServers();
    // "Dodaj": registers a new server for this station (the station name field) and
    // refills the list; "Usuń": deletes the selected server with its clients after
    // a question.
    void AkcAddRemoteConnectExecute();
    void AkcDelRemoteConnectExecute();
    // Which of a scale frame's address box, DSD box and set-up help its indicator
    // kind shows (all off for an inactive scale); applied when the window is shown.
    struct TIndicatorControls
    {
        bool Address = false;
        bool Dsd = false;
        bool Help = false;
        bool operator==(const TIndicatorControls &) const = default;
    };
    static TIndicatorControls IndicatorControlsOf(int Kind, bool Active);
    void ShowIndicatorControls(int Scale);
    // Each scale frame's name edit: the scale's name, its tag the scale's database id.
    void ShowScaleNames();
    // The terminal frames' field boxes: the names of the tables and information
    // fields as the tables page holds them, shown only for the ticked ones.
    void ShowTerminalFieldCaptions();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    friend class TWeighingTypesPage; // keeps the default and container weighing types
    QWidget *BuildPageDBServer();
    QWidget *BuildPageTables();
    QWidget *BuildPageHeader();
    QWidget *BuildPageTicket();
    QWidget *BuildPageReport();
    QWidget *BuildPageExport();
    void PageTicketFilled();
    QWidget *BuildPageCards();
    QWidget *BuildPageWaste();
    QWidget *BuildPageCamera();
    QWidget *BuildPageWorkLAN();
    void chbCameraRestartClick();
    QString PhotoFolderSetting() const;
    QWidget *BuildPageModules(int PageId);
    QWidget *BuildPageScale();
    QWidget *BuildPageControlModule();
    QWidget *BuildPageDisplay();
    QWidget *BuildPageScaleControl();
    QWidget *BuildPageTraffic();
    void ControlModuleFilled();
    void AddScaleRows(int Scale);
    QWidget *BuildPageUsers();
    QWidget *BuildPageLicense();
    QWidget *BuildPageInvoices();
    QWidget *BuildPageAxapta();
    void testErpConnection(bool Archive);
    int m_erpTests = 0;
    QWidget *BuildPageANPR();
    void OtherPagesFilled();
    int HeldAutomatType() const;
    QComboBox *PortCombo(QWidget *Parent, const QString &Name);
    void AddDecimalTextRow(const QString &Spin, const QString &Section, const QString &Key,
                           std::function<QVariant()> Held, std::function<bool()> When, bool CompareAsNumber = false);
    void FillWasteTables();
    void FillTouchScreenCaptions();
    int m_defaultContainerId = 0;
    void PageCardsFilled();
    void PageHeaderFilled();
    void LockLanguage(bool Locked);
    void UndoLanguageSwitch();
    static bool TurkishTextsExist();
    static QList<std::pair<QString, QString>> LanguageKeys();
    void BuildPageTree();
    void BuildSaveTable();
    QString Text(const char *Key) const;

    TConfig *m_config = nullptr;      // not owned
    TWeightOpt *m_options = nullptr;  // not owned
    TsiLang *m_lang = nullptr;
    TOptionTable m_saveTable;
    bool m_filled = false;
    bool m_shown = false;
    bool m_languageLocked = true;
    struct
    {
        bool Saved = false;
        int Language = 1;
        QStringList Values;
    } m_languageUndo;
};

// The open settings window; empty while none is open.
extern TFormOptions *FormOptions;
