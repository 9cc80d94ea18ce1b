#pragma once
// The configuration of one LCD card terminal, section "LCD_<n>" (n = 1..3).

#include <QString>
#include <QTime>

#include <array>

#include "core/vykPlatform.h"

class TConfig;
class TScaleProtect;

class TTerminalConfig
{
public:
    explicit TTerminalConfig(int number) : Number(number) {}

    int Number = 1;
    int TerminalKind = 0;   // the terminal program: 0, 2, 3, 4, 20 or 5 (from Type 0..5)
    bool Active = false;
    QString Com;
    bool Ethernet = false;
    QString EthernetIP;
    QString EthernetPort;
    int Scl_Nbr = 0;        // position 0..4 of the terminal's scale
    int DeviceNbr_1 = 1;
    bool IsDevice2Enabled = false;
    int DeviceNbr_2 = 2;
    bool LCD_IsNegative = false;
    bool LCD_IsFlashing = false;
    std::array<QString, 4> LCD_Line;
    int LCD_Backlight = 0;
    bool LCD_IsRfidEnabled = false;
    bool LCD_IsCarNbrEnabled = false;
    bool LCD_IsCardNbrEnabled = false;
    bool LCD_NoValuesNoAssembly = false;
    bool LCD_NoAssemblyTare = false;
    bool LCD_NoAssemblySingle = false;
    bool LCD_NoAssemblyDouble = true;
    bool LCD_IsCustomizedCard = false;
    bool LCD_IsLicActive = false;
    bool LCD_IsWgtTypeActive = false;
    std::array<bool, 6> LCD_IsTabActive{};
    std::array<bool, 6> LCD_IsTabIsReq{};
    std::array<bool, 5> LCD_IsInfoActive{};
    bool LCD_IsDeclMassActive = false;
    std::array<bool, 5> LCD_IsInfoIsReq{};
    bool LCD_IsDeclMassIsReq = false;
    bool LCD_IsAddNewItems = false;
    bool LCD_GetCardOnWgtWindow = false;
    bool LCD_DoUpdateCard = false;
    int LCD_CopyNbr = 1;
    bool LCD_DoPrintAfter1 = false;
    bool LCD_DoPrintAfter2 = false;
    int LCD_PaperWidthInChar = 24;
    bool LCD_IsPrintValuesOnRight = false;
    int LCD_PrinterBaudrateIdx = 0;
    bool LCD_DoPrintCurrentMass = false;
    bool LCD_PrinterPaperActive_1 = false;
    bool LCD_IsPrinterPaperActive = false;
    QString LCD_PrinterPaperEmail;
    int LCD_PrinterEmailInterwal = 1440;
    int LCD_InterwalInfo = 5;
    int LCD_InterwalError = 7;
    int LCD_InterwalData = 40;
    int LCD_InterwalList = 30;
    int LCD_InterwalAction = 30;
    int LCD_InterwalStartAxis = 30;
    bool LCD_LightEnabled = false;
    TDateTime LCD_LightTimeStart = 0;
    TDateTime LCD_LightTimeStop = 0;
    int LCD_MassTolerance = 0;
    bool LCD_TrafficEnabled = false;
    bool LCD_BarrierEnabled = false;
    int ReaderSetIdx = 0;   // 0 at the scale, 1 before the entry to the scale
    bool LCD_IsActivityTime = false;
    TDateTime LCD_ActivityTimeStart = 0;
    TDateTime LCD_ActivityTimeStop = 0;
    bool LCD_Fotokom1_Active = false;
    bool LCD_Fotokom2_Active = false;
    // Before the first Load: logics 0 and the refusal off, as the object starts.
    int LCD_Fotokom1_Logic = 0;
    int LCD_Fotokom2_Logic = 0;
    bool LCD_FotoKomDisabledWgt = false;

    // Reads the section key by key; opens nothing and binds no scale.
    void Load(TConfig &config);

    // The station's vehicle-position protection (set by the station options; not owned).
    const TScaleProtect *ScaleProtect = nullptr;
    // True when the protection reports the vehicle off its place on the scale
    // Scl_Nbr (also for an index past the scales while the protection is on).
    bool IsVehicleOffPosition() const;
    // The terminal drives its outputs: lighting, traffic lights or barrier.
    bool HasOutputControl() const { return LCD_LightEnabled || LCD_TrafficEnabled || LCD_BarrierEnabled; }
    // A daily window by the time of day of its two date-times: start before stop is
    // open when start < now < stop; start after stop spans midnight and is open when
    // now > start or now < stop; equal start and stop is never open.
    static bool IsInsideWindow(TDateTime start, TDateTime stop, const QTime &now);
};
