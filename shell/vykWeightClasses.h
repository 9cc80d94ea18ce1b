#pragma once
// The station options object TWeightOpt: every station setting of the station
// ini file, loaded in one fixed order by LoadOptions, the device objects of the
// station (created once by the constructor and kept across reloads), the list of
// indicator models and the run-time state that the weighing windows share.
//
// The order of the reads matters beyond tidiness: a key missing from the file is
// added to the store at the moment it is read, so the order of the sections and
// keys of a station file that the program completes follows the order of the load.

#include "core/vykStationSlot.h"
#include "core/vykTestSeam.h"
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/decimal/Decimal.h"
#include "core/vykPlatform.h"
#include "core/vykTypes.h"
#include "devices/LoadWgt.h"
#include "devices/TrfLgtDbSettings.h"
#include "devices/cGrainManager.h"
#include "devices/vykAutoWgt.h"
#include "devices/vykCardRead.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykOuterPrinter.h"
#include "devices/vykOvVideo.h"
#include "devices/vykRemoteCtrl.h"
#include "devices/vykScaleProtect.h"
#include "devices/vykTrafficLight.h"
#include "devices/vykWorkLAN.h"
#include "scale/Scale.h"
#include "shell/AxaptaConfig.h"
#include "shell/OptimaAPIConfig.h"
#include "shell/SubiektConfig.h"
#include "shell/vykScaleOptions.h"

class TConfig;
class TFormStability;
class TFrmWeight;

// ---------------------------------------------------------------------------
// Dictionary tables, information fields and the customer field.

class TCnfTable
{
public:
    explicit TCnfTable(int index) : Index(index) {}
    virtual ~TCnfTable() = default;

    int Index = 0;        // 0..10 tabs, 0..7 information fields, -1 the customer
    bool Active = false;
    QString Name;
    TFrmWeight *LookupFrame = nullptr; // not owned
    bool Obligatory = false;
    bool NumbersOnly = false;
    bool IsSubTab = false;
    QString ParentName;
    bool HasSubTab = false;

    // Binds the weighing window's lookup field (none unbinds; the unbound frame
    // keeps its caption). The caption shows at most the first 20 characters.
    void BindLookupFrame(TFrmWeight *frame);
    // The caption a bound lookup field shows for this record.
    QString LookupCaption() const { return Name.left(20); }
};

class TMainTable : public TCnfTable
{
public:
    TMainTable() : TCnfTable(-1) {}

    QString Field1;
    QString Field2;
    QString Field3;
    QString Field4;
};

// ---------------------------------------------------------------------------
// Indicator models.

class TItemMeasurer
{
public:
    TItemMeasurer(int kind, QString name) : Kind(kind), Name(std::move(name)) {}

    int Kind = -1;  // the model number stored as ScaleType; -1 the empty entry
    QString Name;
};

// The protocol code of a stored ScaleType: -1 none (0), 0..88 the model + 2.
// Any other value names no model and gives 0 (no indicator), so a damaged or
// future value never drives a scale with some unrelated protocol.
quint8 ProtocolCodeFromScaleType(int scaleType);
// The model number that shows a protocol code: 0 gives -1, 2..90 code - 2;
// nothing for any other code.
std::optional<int> ScaleTypeFromProtocolCode(int protocolCode);
// The list entries in list order: {model number, name}; model 85's name is
// empty here and comes from the interface texts.
struct TIndicatorModelRow
{
    int Kind;
    const char *Name;
};
const std::vector<TIndicatorModelRow> &IndicatorModelRows();

// The control-module program of an AUTOMAT Type value; nothing for a value
// that selects no program.
std::optional<quint8> ProgramCodeFromAutomatType(int type);
// The weighing card readers' protocol of a TransponderKind; nothing outside 0..12.
std::optional<quint8> ReaderKindFromTransponderKind(int kind);
// Every "@vyk@" of a stored text replaced (exact letter case).
QString ReplaceVykMarker(const QString &text, const QString &by);

// ---------------------------------------------------------------------------
// Station-wide ticket print settings (print mode and text-mode output).

struct TTicketPrintSettings
{
    bool IsGraphicMode = true;
    int PrintCharSet = 0;
    bool RawMode = false;
    int FontType = 0;
    int LeftMargin = 0;
};
extern TTicketPrintSettings TicketPrintSettings;

// The current company record; the main window creates it before the options are
// loaded. The load writes its four printed header lines.
extern TLicenceItem *OwnerCompany;

// ---------------------------------------------------------------------------
// One line of a weighing's products and impurities.

class TItemDirt
{
public:
    int MassUnitIdx = 0;
    int Id = 0;
    int ProductId = 0;
    QString Code;
    QString ProductName;
    TDecimal Mass;    // kilograms (MASA)
    TDecimal Percent; // PROCENT
    TDecimal Quantity;
    bool Deleted = false;
    int ChoiceValue = 0;
    TDecimal UnitPrice;
    int VatPercent = 0;

    void Assign(const TItemDirt &source) { *this = source; }
    bool IsChosenFromList() const { return ChoiceValue > 0; }
    // Money exactly: net = quantity × price and VAT = net × rate, each rounded to grosze
    // half away from zero; gross = net + VAT.
    TDecimal GetNetValue() const;
    TDecimal GetVatValue() const;
    TDecimal GetGrossValue() const;
    // The unit price with VAT, rounded to the 5 decimals of a unit price.
    TDecimal GetGrossUnitPrice() const;
    QString FormatMass() const;
    QString FormatPercent() const;
};

// Money to 2 decimals, halves away from zero (RoundMoney of the exact decimal, for
// callers that still hold doubles).
double RoundMoney2(double value);

// The two-step join of stored weighings in the weighing list (merge, pairing,
// crane weighing).
class TItemMergeWeighing
{
public:
    TItemMergeWeighing() { Clear(); }

    int FirstId = 0;
    QString FirstNumber;
    int SecondId = 0;
    QString SecondNumber;
    QString FirstPlate;
    QString ActionCaption;
    std::vector<int> IdList;

    void Clear();
    void SetFirst(int id, const QString &number, const QString &plate);
    bool SetSecond(int id, const QString &number);
    void SetIdList(const std::vector<int> &ids);
};

// ---------------------------------------------------------------------------

class TWeightOpt
{
public:
    static constexpr int ScaleCount = 5;
    static constexpr int DictionaryTableCount = 11;
    static constexpr int InfoFieldCount = 8;
    static constexpr int WeighingReaderCount = 4;
    static constexpr int AccessReaderCount = 2;
    static constexpr int CameraCount = 12;
    static constexpr int LoadWgtCount = 5;

    explicit TWeightOpt(TConfig *config);
    virtual ~TWeightOpt();
    TWeightOpt(const TWeightOpt &) = delete;
    TWeightOpt &operator=(const TWeightOpt &) = delete;

    // Loads every station setting in the fixed order. A failure stops the load
    // where it happened: what was read stays, the rest keeps its earlier values.
    void LoadOptions();
    void BuildIndicatorList();

    // ---- opening and closing the devices (shell/StationDevices.cpp) ----
    // The scale side: light modules, scales, outer displays, weighing card readers.
    void OpenScales();
    // Closes the scale side: displays back to the weight, readers, lights to red,
    // the scale server's stream stopped, a closing window while devices take their
    // last frames, the scales' links, lights and displays.
    void CloseScales();
    // The terminal side: control module, access devices of the gate program, LCD terminals.
    void ResetTerminalsAndLights();
    // Closes the control module, the LCD terminals, the remote control and the
    // gate program's devices.
    void CloseTerminals();
    void CloseScaleProtection();
    bool CheckVehiclePositionOnTerminals(int scaleIndex);
    void OpenCardReaders(int skipIndex, bool showErrors);
    void CloseCardReaders(int skipIndex);
    void OpenOuterDisplays();
    void CloseOuterDisplays();
    void OpenLightModules();
    void CloseLightModules();
    bool BlankOuterDisplays();
    // What the device sequences ask of devices and windows that are not the
    // options' own; unset hooks do nothing (and answer "nothing switched").
    struct TDeviceHooks
    {
        // Opens or closes a light module (0 the gate program's, 1..3).
        std::function<void(int module, bool open)> LightModule;
        // Puts a scale's lights (index 0..4) to red; true when a module switched.
        std::function<bool(int scaleIndex)> SetLightsRed;
        // Opens or closes an outer display (0..2); blanking answers whether it switched.
        std::function<void(int display, bool open)> OuterDisplay;
        std::function<bool(int display)> BlankOuterDisplay;
        // Starts the control module (opened when Open is set).
        std::function<void(bool open)> StartControlModule;
        // Connects an LCD terminal (0..2) with its device addresses; disconnects with 0, 0.
        TStationSlot<std::function<void(int terminal, int first, int second)>> ConnectTerminal{
            "TWeightOpt::DeviceHooks.ConnectTerminal"};
        // Whether an LCD terminal lets the scale's weighing start.
        TStationSlot<std::function<bool(int terminal)>> TerminalCanStartWeighing{
            "TWeightOpt::DeviceHooks.TerminalCanStartWeighing"};
        // Shows the closing window for about 1500 ms and returns when it has closed
        // itself (a nested event loop, so devices keep being served meanwhile).
        std::function<void()> ShowClosingWindow;
    } DeviceHooks;
    // Set while a closing window is shown, so a nested call shows no second one.
    bool ClosingWindowShown = false;
    // The closing mark of light modules 1..3, set by CloseScales.
    std::array<bool, 3> LightModuleClosing{};

    // Called at the start of every load step with its number 1..27 (tests use it
    // to make a step fail).
    TTestSeam<void(int step)> LoadStepHook;
    // The database's clock for the indicators that set theirs from it; none
    // while the program has no database module.
    std::function<QDateTime()> DatabaseServerTime;

    // ---- mass units, formatting and rounding ----
    QString GetMassUnitName() const;
    QString GetKgUnitName() const;
    QString GetMassFactorText() const;
    double GetKgPerMassUnit() const;
    double GetMassUnitPerKg() const;
    int GetMassDecimals() const;
    int GetUnitPriceDecimals() const;
    QString GetCurrencyName() const;
    double GetRoundingParam() const;
    QString FormatMass(int decimals, double mass) const;
    // The same for an exact mass in kg: converted to the unit exactly (1250.5 kg is
    // 1.2505 Mg), then rounded half away from zero to the decimals.
    QString FormatMass(int decimals, const TDecimal &massKg) const;
    QString FormatMassWithUnit(int decimals, double mass) const;
    QString FormatMassWithUnit(int decimals, const TDecimal &massKg) const;
    double RoundToScaleDivision(int unitFlag, double mass) const;
    bool IsDataFilteringOn() const;
    bool HasSmallWeighingScale() const;
    // Whether a running process with this executable file name is one the
    // program ends when it closes (blanks trimmed, letter case ignored; a full
    // path in the setting matches nothing).
    bool IsKillAppProcessName(const QString &exeName) const;
    bool MustKeepDevicesOpen() const { return MassLoggingActive || KeepDevicesOpen; }

    // ---- scales and the weighing in progress ----
    TScaleOptions *FindScaleByDbId(int dbId) const;
    int GetScaleIndexByDbId(int dbId) const;
    void SelectScale(int number, bool only);
    double GetSelectedScalesSum(bool &allValid) const;
    void RecordScaleWeighing(int dbId, int weighingId, int kind);
    void UpdateScaleLogger(int dbId, double mass);
    bool IsMinTimeElapsed(int dbId) const;
    bool WasScaleUnloaded(int dbId) const;
    void SetCurrentMass(double mass);
    void SetCurrentWeighingId(int id);
    void StartComplexWeighing(bool active);
    bool HasBarrierForScale(int index) const;
    bool HasTrafficLightsForScale(int index) const;
    int CountScalesWithBarriers() const;
    int CountScalesWithTrafficLights() const;
    bool HasEntryTerminalForScale(int index) const;
    bool SeveralScalesMode() const { return WorkWithSwitchBridges; }
    // Remembers the mode and opens the measurement window for the scale of the
    // weighing (the first selected scale, else scale 1) unless one is open. The
    // window is modal for the operator but returns at once: the caller goes on
    // from the window's finished signal, so the ports keep delivering meanwhile.
    TFormStability *ShowStabilityWindow(quint8 mode, int weighingId);

    // Points the scale loggers' program-wide hooks at these options (the camera
    // switches, the weight-logging mode, the scales' photo settings); the
    // destructor takes them back.
    void InstallLoggerHooks();

    // The scale object at a position 0..4 (none until the scale side supplies it).
    TScale *ScaleObject(int position) const;

    TConfig *Config() const { return m_config; }

    // ---- owned objects (fixed sizes, never recreated) ----
    TWorkLANClient *LANClient() const { return m_lanClient.get(); }
    TWorkLANServer *LANServer() const { return m_lanServer.get(); }
    // Loaded by the main window (TGrainManager::LoadConfig), not by LoadOptions.
    std::unique_ptr<TGrainManager> GrainManager;
    std::array<std::unique_ptr<TOuterPrinter>, 2> OuterPrinters;
    std::vector<std::unique_ptr<TItemMeasurer>> IndicatorList;
    std::unique_ptr<TTrfLgtDbSettings> TrfLgtDbSettings;
    // No key of the station file feeds the accounting-link settings.
    std::unique_ptr<TAxaptaConfig> AxaptaConfig;
    std::unique_ptr<TOptimaAPIConfig> OptimaAPIConfig;
    std::unique_ptr<TSubiektConfig> SubiektConfig;
    std::unique_ptr<TMainTable> CustomerTable;
    std::unique_ptr<TTrafficLight> TrafficLight0;
    std::array<std::unique_ptr<TCnfTable>, DictionaryTableCount> DictionaryTables;
    std::array<std::unique_ptr<TCnfTable>, InfoFieldCount> InfoFields;
    // The scale objects with their links, and the settings the load keeps for
    // each (position 0..4 is scale 1..5; Scales[i]->Scale is ScaleObjects[i]).
    std::array<std::unique_ptr<TScale>, ScaleCount> ScaleObjects;
    std::array<std::unique_ptr<TScaleOptions>, ScaleCount> Scales;
    std::array<std::unique_ptr<TCardRead>, WeighingReaderCount> WeighingReaders;
    std::array<std::unique_ptr<TOvVideo>, CameraCount> Cameras;
    // One per scale; the control module points at them (DadeCard->LoadWgt).
    std::array<std::unique_ptr<TLoadWgt>, LoadWgtCount> LoadWgts;
    std::array<std::unique_ptr<TCardRead>, AccessReaderCount> AccessReaders;
    std::unique_ptr<TAutoWgt> AutoWgt;
    std::unique_ptr<TDadeCard> DadeCard;
    std::array<std::unique_ptr<TDadeLCD>, 3> Terminals;
    std::unique_ptr<TRemoteCtrl> RemoteCtrl;
    std::array<std::unique_ptr<TDisplay_Outer>, 3> OuterDisplays;
    std::unique_ptr<TScaleProtect> ScaleProtect;
    std::array<std::unique_ptr<TTrafficLight>, 3> TrafficLights; // modules 1..3
    TDeviceLogSettings TerminalLogSettings; // IsSaveTerminalLogs / SaveTerminalLogsPath

    // ---- Params: general ----
    bool IsConfigBackup = false;
    bool IsFilteringDataCarNbr = false;
    bool IsFilteringDataCustomer = false;
    bool IsFilteringDataProduct = false;
    int MassUnitIdx = 0;
    int ScaleDivisionIdx = 0;
    bool IsRunAppWithStarting = false;
    QString RunAppWithStartingPath;
    bool IsKillAppWithClosing = false;
    QString KillAppWithClosingPath; // an executable file name, not a path
    bool GateIsActive = false;

    // ---- sub-table switches ----
    bool SubTab3AddressIsActive = false;
    bool SubTab3RFIDIsActive = false;
    bool SubTab4FieldsIsActive = false;
    QString SubTab4Field1Name;
    QString SubTab4Field2Name;
    QString SubTab4Field3Name;
    bool SubTab5FieldsIsActive = false;
    QString SubTab5Field1Name;
    QString SubTab5Field2Name;
    bool SubTab6FieldsIsActive = false;
    QString SubTab6Field1Name;
    QString SubTab6Field2Name;

    // ---- Export ----
    bool ExportDailyEnabled = false;
    bool ExportDailyActive = false;
    bool ExportCanOuter = false;
    bool ImportCanOuter = false;
    bool ExportWgtToFile = false;
    bool ExportWgtToFileWeighList = false;
    int ExportWgtToFileFormat = 0;
    QString PathToExportFolder;
    QString ExportDailyFolderPath;
    TDateTime ExportDailyTime = 0;
    QString ExportOuterFolder;

    // ---- Params: weighing rules ----
    int LoginAutUserID = 0;
    bool IsMinTime2Weighing = false;
    bool IsMaxMass2Weighing = false;
    int MinTime2Weighing = 0;
    int MaxMass2Weighing = 0;
    bool ElemOnlyWithCode = false;
    bool ElemUniqueCode = false;
    bool ElemAutoCode = false;
    bool ElemCustIncident = false;
    int RoundingIndex = 0;
    bool IsCompositionEnabled = false;
    bool IsWeighingManual = false;
    bool ScaleAddPalette = false;
    bool ScaleAddBelt = false;
    bool IsWeighClosing = false;
    bool IsWeighingItemAmount = false;
    bool IsMassUpdating = false;
    bool IsNoOkAfterWgt = false;

    // ---- card readers ----
    int TransponderKind = 0;
    bool TransponderIsBaudRate = false;
    int TransponderBaudRate = -1;
    bool Card1AutoWeight = false; // key AutoWeight of section Card1

    // ---- Params: workflow, data sets, containers, stock, identity ----
    QString CompStationName;
    bool MultiWeight = false;
    bool IsMultiWeightAdd = false;
    bool SingleWeight = false;
    bool DoubleWeight = false;
    bool ChangeParams = true; // as its setting: data may change at the second weighing
    bool Assembly = false;
    bool AssemblyIsAutoUpdate = false;
    bool AssemblyIsUpdOnlyDict = false;
    bool WeighKindOnList = false;
    bool AdditionalWndBeforeWgt = false;
    bool IsMassDeclNeeded = false;
    bool IsProdRecipe = false;
    bool IsSaveTerminalLogs = false;
    QString SaveTerminalLogsPath;
    bool Package = false;
    bool ReceiptPriceEnabled = false;
    bool ReceiptPriceChange = false;
    bool DivPercent = false;
    int DivPercentDefIdx = 0;
    bool CmplWgt = false;
    bool AutoWgtTp = false;
    bool WorkWithCointainer = false;
    int DefCointainer = 0;
    bool DelCointainerAftWgt = false;
    bool CointainerChName = false;
    bool ReceiptIsSolas = false;
    bool WorkWithSwitchBridges = false;
    bool BlockTrans = false;
    bool WgtControl = false;
    int InOutDef = 0;
    bool SaveTaraAfterWgt = false;
    bool AutoSaveTaraAfterWgt = false;
    bool UpperLtr = false;
    bool Store = false;
    bool IsStoreAutoStates = false;
    int StoreAutoStateIndex = 0;
    bool IsStoreNoConfirm = false;
    QString lang;
    bool ConnAtStart = false;
    bool CarNbrNoSpaces = false;
    bool MergeIsFirstWgt = false;
    bool MergeIsFinishWgt = false;
    bool JoinIsFinishWgt = false;
    bool KPO_En = false;

    // ---- Waste: the waste cards' options (section Waste) ----
    bool WasteShowAfterWeighing = false; // open the waste transfer card after a waste weighing
    int KpoNumberFormat = 0;      // 0 "NUMER/ROK", 1 "NUMER DLA KLIENTA/ROK", 2 "NUMER/MIESIĄC/ROK"
    int WasteProcessTable = -1;   // dictionary table of the processes, -1 none
    int WasteCommunityTable = 0;  // 2..6 the dictionary table of the communities, else the province list
    int WasteTransportTable = 0;  // dictionary table of the transporters, 0 none
    int WastePlaceDestTable = 0;  // dictionary table of the destination places, 0 none
    bool KpoMassChangeAllowed = false;
    bool KpoPrintToDefault = false;
    QString KpoPrinterName;
    int KpoCopies = 1;
    int KpoPaperFormat = 0; // 0 A4, 1 A5
    bool KpoGraphicPrint = true;
    bool KpoPdfExport = false;
    QString KpoPdfFolder;
    bool KpoPrintNotes = false;
    bool KpoHidePlates = false;
    bool KpoDateBesideSignature = false;
    QString AttachedFilesFolder; // attached files of record-card lines (and contracts)
    bool KeoAutoNumber = false;
    // ---- Contract ----
    QString ContractFilesFolder;        // copies of the contracts' attached files
    bool ContractLimitWarning = false;  // the limit check warns near a limit
    int ContractLimitWarningThreshold = 80; // from this used share [%]
    bool ContractNarrowProcesses = false;   // stock processes narrowed by the decisions
    int ContractLastCurrency = 0;       // the contract line editor's last currency (not stored)

    // ---- AUTOMAT ----
    bool AutoWeight = false;
    QString AtmBarcodePrnIP;
    int AtmBarcodePrnPort = 0;
    QString CntrlModBarcodeDesc; // line breaks as CR LF
    QString AT06_PrintIP;
    QString AT06_PrintPort;
    int MaxTransitCount = 0;
    bool IsCustomizedCardGlobal = false;

    // ---- Receipt ----
    bool PrintIn = false;
    bool PrintOut = false;
    int PrintInCopy = 0;
    int PrintOutCopy = 0;
    bool PrintAuto = false;
    bool PrintToDefault = false;
    QString PrinterName;
    int PaperSizeIn = 0;
    int PaperSizeOut = 0;
    int TicketPerPageIn = 0;
    int TicketPerPageOut = 0;
    QString PathToLogoFile;
    bool TicketWithLogo = false;
    int MatrixESC = 0;
    bool MatrixOEM = false;
    bool MatrixGraphic = false;
    bool MatrixEOP = false;
    bool MatrixFont12cpi = false;
    bool MatrixFont15cpi = false;
    bool MatrixFontWide = false;
    bool MatrixFontCondensed = false;
    bool ReceiptTitleChanged = false;
    QString ReceiptTitle;
    bool WithCustAddress = false;
    bool WithCustNip = false;
    bool WithProductCode = false;
    bool WithFieldCode = false;
    bool WithAlibi = false;
    bool WithAlibiInfo = false;
    bool Degree90 = false; // key 90Degree
    bool DeclNetto = false;
    bool IsPhoto = false;
    bool IsWeightCustomPreview = false;
    bool ReceiptStatementInfo = false;
    bool BlockWgtEditAfterPrint = false;
    bool PdfAutoGen1 = false;
    bool PdfAutoGen2 = false;
    bool PdfIsWeighList = false;
    QString PdfFolder;
    bool ReceiptIsSendCustomer = false;
    bool ReceiptIsSendEmail = false;
    QString ReceiptSendEmail;
    bool ReceiptIsBccEmail = false;
    QString ReceiptEmailHost;
    QString ReceiptEmailPort;
    QString ReceiptEmailUser;
    QString ReceiptEmailPassword; // plain; stored scrambled
    bool Bhp = false;
    QString BhpFile;
    bool BoxSumOnly = false;

    // ---- Company ----
    int CmpId = 0;
    bool ChooseCmp = false;

    // ---- Params: service weighing, tares, edit rights, impurities ----
    bool InnerWeight = false;
    bool NormalWeight = false;
    bool TaraWeight = false;
    bool IsBigControls = false;
    bool WarningSngl = false;
    bool TaraBlock = false;
    bool BlockAutomaticLoadTara = false;
    int WarningDays = 0;
    bool ElemWgtDateActive = false;
    bool ElemWgtMassActive = false;
    bool ElemWgtNbrActive = false;
    bool ElemDirtActive = false;
    bool ElemDirtValueActive = false;

    // ---- DataBase and Backup ----
    QString ServerIP;
    QString PathToDBFile;
    QString PathToDBFileMID;
    QString User; // plain
    QString Pass; // plain
    bool Local = true;
    bool DoBackup = false;
    QString BackupFolder;
    bool DelFiles = false;
    int DelDays = 1;

    // ---- Camera ----
    bool CameraActive = false; // key Active of section Camera
    int SourceType = 0;        // 0 first source, 1 "Video Standard"
    int CamAmount = 1;
    QString VideoFolder;
    bool SavePhotos = false;
    bool AutoStart = false;
    bool VideoNoPreview = false;
    bool CameraWndWithWgtWnd = false;
    int RefreshTime = 200;
    int WindowOrder = 1;
    bool LoggerWithCamera = false;
    bool LoggerOnlyStable = false;     // key LoggerOnlyStable of section Logger
    bool LoggerTrafficEnabled = false; // key LoggerTrafficEnabled of section Logger
    bool MultiplexedInput = false;
    int VideoPrevSizeW = 320;
    int VideoPrevSizeH = 240;
    bool VideoIsRestart = false;
    int VideoRestartMin = 0;
    // Run time: the camera window has started its views (false while it restarts);
    // the logger and the terminals take pictures only while it is set.
    bool CamerasReady = false;

    // ---- Report ----
    int PrintMode = 0;

    // ---- Invoice (the settings window's invoice page) ----
    bool IsInvoiceEnabled = false;        // key Enabled
    bool InvoiceShowAfterWeighing = false;
    bool InvoiceMassInMg = false;         // key ValuesInMg: kilogram weighings invoiced in tonnes
    bool InvoiceProductWithCode = false;
    bool InvoiceCustomerWithCode = false;
    bool InvoiceShowIssuer = false;       // key WithAuthor
    bool InvoiceFiltering = false;        // key Filtering: the collective invoice's filter
    int InvoiceNumbering = 0;             // key Numbering: 0 NN/YYYY, 1 NN/MM/YYYY, 2 NN/C/YYYY
    int InvoicePriceAccuracy = 0;         // key PriceAccuracy
    bool InvoiceDefaultPrinter = false;
    QString InvoicePrinterName;
    int InvoiceCopies = 1;
    int InvoicePaperFormat = 0;           // key Format: 0 A4, 1 A5, 2 as the template
    bool InvoiceNoPreview = false;
    bool InvoiceRotateA4 = false;         // key Rotate90
    bool InvoiceGraphicMode = false;      // not key PrintText
    int InvoiceMatrixEsc = 0;             // key MatrixESC: 0 None, 1 Epson, 2 HP, 3 IBM
    bool InvoiceMatrixOem = false;
    bool InvoiceMatrixGraphic = false;
    bool InvoiceMatrixPageBreak = false;  // key MatrixEOP
    QString InvoiceCustomTemplate;        // key InvoiceTemplatePath
    QString InvoiceCustomCorTemplate;     // key CorrectionTemplatePath
    QString InvoiceFooter1;
    QString InvoiceFooter2;
    // Run time: print the invoice after saving it, and the current currency (0 PLN,
    // 1 EUR, 2 GBP) that new invoices, cash slips and price entries start with.
    bool InvoicePrintAfterSave = false;
    int LastInvoiceCurrency = 0;

    // ---- Cash slips (the settings window's KP page, section [Kp]) ----
    bool IsCashDocEnabled = false;        // key Enabled
    bool KpShowAfterWeighing = false;     // key ShowKpWnd
    bool KwShowAfterWeighing = false;     // key ShowKwWnd
    bool KpDefaultPrinter = false;        // key DefaultPrinter
    QString KpPrinterName;                // key PrinterName
    int KpCopies = 1;                     // key Copies
    int KpPaperFormat = 0;                // key Format: 0 A4, 1 A4/2 (two copies a sheet), 2 A5
    bool KpGraphicMode = true;            // key GraphicMode; off prints as text (dot matrix)
    bool KpDateWithTime = true;           // key DateWithHour
    bool KpInvoiceDataFirst = true;       // key InvoiceDataFirst: a weighing's invoice makes the line
    int KpNumberFormat = 0;               // key NumFormat: 0 "NUMER/ROK", 1 "NUMER"
    bool KpShowWeighingNumber = false;    // key ShowWgtNbr
    bool KpPrintNetAndVat = false;        // key PrintExtMode

    // ---- switches no station key sets (other modules set them; each load clears) ----
    bool ImpurityBandActive = false;
    bool ImpurityAsHumidity = false;

    // ---- shared settings from the database, set by the main window after a load ----
    bool UserLogWithLogin = false;
    int FormatNum = 0;
    bool TicketNumOnFirst = true;
    QString GatePhotoFolder;

    // ---- run-time state ----
    double CurrentMass = -10000;
    int CurrentWeighingId = 0;
    int LastWeighingId = 0;
    bool ComplexWeighingActive = false;
    double ComplexWeighingTotal = 0;
    quint8 MeasuringMode = 0;
    std::array<QString, ScaleCount> PreviewTexts;
    bool PrintToGivenPrinter = false;
    QString GivenPrinterName;
    bool MassLoggingActive = false;
    bool KeepDevicesOpen = false;

private:
    void Step(int step);
    void LoadGeneral(TConfig &c);
    void LoadCustomerTable(TConfig &c);
    void LoadInvoice(TConfig &c);
    void LoadKp(TConfig &c);
    void LoadScales(TConfig &c);
    void LoadScale(TConfig &c, int position);
    void LoadTables(TConfig &c);
    void LoadExportAndLan(TConfig &c);
    void LoadWeighingRules(TConfig &c);
    void LoadCardReaders(TConfig &c);
    void LoadWorkflow(TConfig &c);
    void LoadMergeAndKpo(TConfig &c);
    void LoadAutomat(TConfig &c);
    void LoadAutomatZe06(TConfig &c);
    void LoadOuterPrinters(TConfig &c);
    void LoadTerminalsProtectionLights(TConfig &c);
    void LoadReceiptPrinting(TConfig &c);
    void LoadCompany(TConfig &c);
    void LoadReceiptHeaders(TConfig &c);
    void LoadServiceAndTares(TConfig &c);
    void LoadDisplaysDatabaseCameras(TConfig &c);
    void LoadReceiptContents(TConfig &c);
    void LoadEditRights(TConfig &c);
    void LoadReceiptPdfAndMail(TConfig &c);
    void LoadReceiptPackagingAndDirt(TConfig &c);

    TConfig *m_config = nullptr; // not owned
    bool m_loggerHooksInstalled = false;
    std::unique_ptr<TWorkLANClient> m_lanClient;
    std::unique_ptr<TWorkLANServer> m_lanServer;
};
