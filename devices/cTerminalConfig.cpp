/*
 * Fills one terminal's settings from its section of the station configuration and answers two
 * questions at run time: whether the vehicle stands off its place, and whether a time of day falls
 * inside a daily window. Load reads every key through small readers bound to the section name,
 * each with the default to use. The position check depends on ScaleProtect, which Load does not
 * set, so it has to be bound separately. The window check is static and keeps no state: the caller
 * passes the two times and the current one.
 */
#include "devices/cTerminalConfig.h"

#include <cmath>

#include "core/vykConfig.h"
#include "devices/vykScaleProtect.h"

bool TTerminalConfig::IsVehicleOffPosition() const
{
    // With no protection bound the answer is false, so such a terminal never reports a vehicle off
    // position.
    if (!ScaleProtect)
        return false;
    // Every negative Scl_Nbr becomes the one index 0xFFFFFFFF, which lies past the scales and so
    // counts as off position while the protection is on.
    return !ScaleProtect->IsVehiclePositionOk(Scl_Nbr < 0 ? 0xFFFFFFFFu : unsigned(Scl_Nbr));
}

bool TTerminalConfig::IsInsideWindow(TDateTime start, TDateTime stop, const QTime &now)
{
    // A TDateTime counts days, so its fraction is the time of day: 45000.25 gives 0.25 * 86400000
    // = 21600000 ms, which is 06:00.
    auto tod = [](TDateTime t) {
        const double frac = t - std::floor(t);
        // Rounding absorbs the floating-point error of the fraction. A value within half a
        // millisecond of the next day rounds up to 86400000, and the remainder turns that into 0,
        // midnight.
        return qint64(std::llround(frac * 86400000.0)) % 86400000;
    };
    const qint64 s = tod(start), e = tod(stop), n = now.msecsSinceStartOfDay();
    // The lighting times share one default in Load, so a lighting window that was never set ends
    // here as closed.
    if (s == e)
        return false;
    if (s < e)
        return s < n && n < e;
    // For 22:00 to 06:00, s is 79200000 and e is 21600000: 23:00 passes the first test, 05:00 the
    // second, and noon neither.
    return n > s || n < e;
}

void TTerminalConfig::Load(TConfig &config)
{
    const QString s = QStringLiteral("LCD_%1").arg(Number);
    auto B = [&](const QString &key, bool def) { return config.ReadBool(s, key, def); };
    auto I = [&](const QString &key, int def) { return config.ReadInteger(s, key, def); };
    auto S = [&](const QString &key) { return config.ReadString(s, key, QString()); };
    auto F = [&](const QString &key, TDateTime def) { return config.ReadFloat(s, key, def); };
    auto N = [](const char *prefix, int k, const char *suffix) {
        return QString::fromLatin1(prefix) + QString::number(k) + QString::fromLatin1(suffix);
    };

    // Indexed by the stored Type, so the order is part of the file format: Type 1 gives 2, Type 4
    // gives 20 and Type 5 gives 5.
    static constexpr int kTypeToKind[] = {0, 2, 3, 4, 20, 5};
    const int type = I(QStringLiteral("Type"), 0);
    // A Type outside 0..5 leaves TerminalKind as it was: 0 on a fresh object, the earlier kind on
    // a repeated Load.
    if (type >= 0 && type < int(std::size(kTypeToKind)))
        TerminalKind = kTypeToKind[type];
    Active = B(QStringLiteral("Active"), false);
    Com = S(QStringLiteral("Com"));
    Ethernet = B(QStringLiteral("Ethernet"), false);
    EthernetIP = S(QStringLiteral("EthernetIP"));
    EthernetPort = S(QStringLiteral("EthernetPort"));
    Scl_Nbr = I(QStringLiteral("Scl_Nbr"), 0);
    DeviceNbr_1 = I(QStringLiteral("DeviceNbr_1"), 1) & 0xFF; // the address is the low byte
    IsDevice2Enabled = B(QStringLiteral("IsDevice2Enabled"), false);
    DeviceNbr_2 = I(QStringLiteral("DeviceNbr_2"), 2) & 0xFF;
    LCD_IsNegative = B(QStringLiteral("LCD_IsNegative"), false);
    LCD_IsFlashing = B(QStringLiteral("LCD_IsFlashing"), false);
    // Keys count from 1 and arrays from 0, so LCD_Line1 goes to element 0. The loops below follow
    // the same shift.
    for (int k = 1; k <= 4; ++k)
        LCD_Line[size_t(k - 1)] = S(N("LCD_Line", k, ""));
    LCD_Backlight = I(QStringLiteral("LCD_Backlight"), 0);
    LCD_IsRfidEnabled = B(QStringLiteral("LCD_IsRfidEnabled"), false);
    LCD_IsCarNbrEnabled = B(QStringLiteral("LCD_IsCarNbrEnabled"), false);
    LCD_IsCardNbrEnabled = B(QStringLiteral("LCD_IsCardNbrEnabled"), false);
    LCD_NoValuesNoAssembly = B(QStringLiteral("LCD_NoValuesNoAssembly"), false);
    LCD_NoAssemblyTare = B(QStringLiteral("LCD_NoAssemblyTare"), false);
    LCD_NoAssemblySingle = B(QStringLiteral("LCD_NoAssemblySingle"), false);
    LCD_NoAssemblyDouble = B(QStringLiteral("LCD_NoAssemblyDouble"), true);
    LCD_IsCustomizedCard = B(QStringLiteral("LCD_IsCustomizedCard"), false);
    LCD_IsLicActive = B(QStringLiteral("LCD_IsLicActive"), false);
    LCD_IsWgtTypeActive = B(QStringLiteral("LCD_IsWgtTypeActive"), false);
    // The number sits inside the key: k = 3 reads LCD_IsTab3Active into element 2.
    for (int k = 1; k <= 6; ++k)
        LCD_IsTabActive[size_t(k - 1)] = B(N("LCD_IsTab", k, "Active"), false);
    for (int k = 1; k <= 6; ++k)
        LCD_IsTabIsReq[size_t(k - 1)] = B(N("LCD_IsTab", k, "IsReq"), false);
    for (int k = 1; k <= 5; ++k)
        LCD_IsInfoActive[size_t(k - 1)] = B(N("LCD_IsInfo", k, "Active"), false);
    LCD_IsDeclMassActive = B(QStringLiteral("LCD_IsDeclMassActive"), false);
    for (int k = 1; k <= 5; ++k)
        LCD_IsInfoIsReq[size_t(k - 1)] = B(N("LCD_IsInfo", k, "IsReq"), false);
    LCD_IsDeclMassIsReq = B(QStringLiteral("LCD_IsDeclMassIsReq"), false);
    LCD_IsAddNewItems = B(QStringLiteral("LCD_IsAddNewItems"), false);
    LCD_GetCardOnWgtWindow = B(QStringLiteral("LCD_GetCardOnWgtWindow"), false);
    LCD_DoUpdateCard = B(QStringLiteral("LCD_DoUpdateCard"), false);
    LCD_CopyNbr = I(QStringLiteral("LCD_CopyNbr"), 1);
    LCD_DoPrintAfter1 = B(QStringLiteral("LCD_DoPrintAfter1"), false);
    LCD_DoPrintAfter2 = B(QStringLiteral("LCD_DoPrintAfter2"), false);
    LCD_PaperWidthInChar = I(QStringLiteral("LCD_PaperWidthInChar"), 24);
    LCD_IsPrintValuesOnRight = B(QStringLiteral("LCD_IsPrintValuesOnRight"), false);
    LCD_PrinterBaudrateIdx = I(QStringLiteral("LCD_PrinterBaudrateIdx"), 0);
    LCD_DoPrintCurrentMass = B(QStringLiteral("LCD_DoPrintCurrentMass"), false);
    LCD_PrinterPaperActive_1 = B(QStringLiteral("LCD_PrinterPaperActive_1"), false);
    LCD_IsPrinterPaperActive = B(QStringLiteral("LCD_IsPrinterPaperActive"), false);
    LCD_PrinterPaperEmail = S(QStringLiteral("LCD_PrinterPaperEmail")).trimmed();
    LCD_PrinterEmailInterwal = I(QStringLiteral("LCD_PrinterEmailInterwal"), 1440);
    LCD_InterwalInfo = I(QStringLiteral("LCD_InterwalInfo"), 5);
    LCD_InterwalError = I(QStringLiteral("LCD_InterwalError"), 7);
    LCD_InterwalData = I(QStringLiteral("LCD_InterwalData"), 40);
    LCD_InterwalList = I(QStringLiteral("LCD_InterwalList"), 30);
    LCD_InterwalAction = I(QStringLiteral("LCD_InterwalAction"), 30);
    LCD_InterwalStartAxis = I(QStringLiteral("LCD_InterwalStartAxis"), 30);
    // The default times carry today's date, but IsInsideWindow drops the date, so a stored value
    // does not age.
    const QDate today = QDate::currentDate();
    const TDateTime dayStart = QDateTimeToDelphi(QDateTime(today, QTime(0, 0)));
    // The default activity window ends at 86399999 ms and not at midnight, because equal start and
    // stop would never be open.
    const TDateTime dayEnd = QDateTimeToDelphi(QDateTime(today, QTime(23, 59, 59, 999)));
    LCD_LightEnabled = B(QStringLiteral("LCD_LightEnabled"), false);
    LCD_LightTimeStart = F(QStringLiteral("LCD_LightTimeStart"), dayStart);
    LCD_LightTimeStop = F(QStringLiteral("LCD_LightTimeStop"), dayStart);
    LCD_MassTolerance = I(QStringLiteral("LCD_MassTolerance"), 0);
    LCD_TrafficEnabled = B(QStringLiteral("LCD_TrafficEnabled"), false);
    LCD_BarrierEnabled = B(QStringLiteral("LCD_BarrierEnabled"), false);
    ReaderSetIdx = I(QStringLiteral("ReaderSetIdx"), 0);
    LCD_IsActivityTime = B(QStringLiteral("LCD_IsActivityTime"), false);
    LCD_ActivityTimeStart = F(QStringLiteral("LCD_ActivityTimeStart"), dayStart);
    LCD_ActivityTimeStop = F(QStringLiteral("LCD_ActivityTimeStop"), dayEnd);
    LCD_Fotokom1_Active = B(QStringLiteral("LCD_Fotokom1_Active"), false);
    LCD_Fotokom2_Active = B(QStringLiteral("LCD_Fotokom2_Active"), false);
    LCD_Fotokom1_Logic = I(QStringLiteral("LCD_Fotokom1_Logic"), 1);
    LCD_Fotokom2_Logic = I(QStringLiteral("LCD_Fotokom2_Logic"), 1);
    LCD_FotoKomDisabledWgt = B(QStringLiteral("LCD_FotoKomDisabledWgt"), true);
}
