/*
 * Fills the station's options from the settings file and answers questions about them while
 * weighings run. The TWeightOpt constructor creates the records for scales, readers, terminals and
 * lights; LoadOptions then reads the file stretch by stretch into its own fields and those
 * records, and later stretches rely on what earlier ones read. A TScaleOptions passes its settings
 * to the attached TScale through ApplyToScale. The same record keeps the last weighing and the
 * lowest reading, which the interval and unload checks compare with the limits. The station's mass
 * formatting takes kilograms and converts by MassUnitIdx.
 */
#include "shell/vykWeightClasses.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

#include "core/uEncryptStr.h"
#include "shell/AccountingLinkSettings.h"
#include "shell/WeighingTypeSettings.h"
#include "core/vykConfig.h"
#include "core/vykUtils.h"
#include "core/decimal/Decimal.h"
#include "scale/RemoteConn.h"
#include "scale/frmFormStability.h"
#include "scale/modLogger.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "core/vykConst.h"
#include "core/vykResources.h"

Q_LOGGING_CATEGORY(lcOptions, "vyk.options")

TTicketPrintSettings TicketPrintSettings;
// Has to point at a record before TWeightOpt::LoadOptions runs: LoadReceiptHeaders writes the four
// header lines into it and throws when it is null.
TLicenceItem *OwnerCompany = nullptr;

namespace {

const QString kVykMarker = QStringLiteral("@vyk@");
// Means that no reading has come since the last recorded weighing. NoteReading compares with the
// same number written out, and the field's default in the class uses it too, so the three must
// stay equal.
constexpr double kNoReading = -100000.0;

QString Num(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

// Plain text of a scrambled setting, through the station code page.
QString Descramble(const QString &stored)
{
    return TEncryptStr::DecryptText(stored);
}

} // namespace


// ---------------------------------------------------------------------------

double TScaleOptions::LowestReading() const
{
    // Once a transmission is attached its MinMassSeen is the value that counts, because it can
    // move on without this record; the own field answers only while there is no scale or no
    // transmission.
    return (Scale && Scale->Trans) ? Scale->Trans->MinMassSeen : LowestMassSinceWeighing;
}

void TScaleOptions::SetLowestReading(double mass)
{
    // Both copies are written, so the value is the same whichever one LowestReading picks, and it
    // is still there if the transmission is not.
    LowestMassSinceWeighing = mass;
    if (Scale && Scale->Trans)
        Scale->Trans->MinMassSeen = mass;
}

// Keeps the minimum of the readings since the last weighing. After a reset, 12000 is stored
// because no reading was there; 40 then replaces it, 300 changes nothing and -5 replaces 40. A
// reading of -1000 or less is ignored, so it can neither pass for an empty scale nor come near the
// mark for no reading.
void TScaleOptions::NoteReading(double mass)
{
    const double lowest = LowestReading();
    if (mass > -1000 && (lowest == -100000.0 || mass < lowest))
        SetLowestReading(mass);
}

// Copies the loaded settings one way, from this record to the scale object; nothing comes back.
// Without a scale it does nothing. With one, the scale's RemoteConn must exist, since it is used
// without a test, while Trans may be missing.
void TScaleOptions::ApplyToScale() const
{
    if (!Scale)
        return;
    TScale &t = *Scale;
    t.RemoteConn->IsClient = RemoteCilent;
    t.RemoteConn->ServerName = RemoteServerName;
    t.RemoteConn->ClientId = RemoteIdServerClient;
    t.RemoteConn->ServerAddress = QHostAddress(RemoteServerIP.trimmed());
    // Works from the server address, so that address has to be set on the line before. With the
    // two swapped, the listening address would be chosen from the server of the previous load.
    t.RemoteConn->ListenAddress = TRemoteConn::ListenAddressFor(t.RemoteConn->ServerAddress, RemoteListenIP);
    t.Active = Active;
    t.SetDatabaseId(SclId_DB);
    t.SetMaxLoad(Load);
    t.Division = DivScl;
    t.MinWeight = MinWeight;
    t.SetZeroAutoEnabled(ZeroAutoEnabled);
    t.SetZeroAutoMin(ZeroAutoMin);
    t.SetZeroAutoMax(ZeroAutoMax);
    t.SetZeroAutoTime(ZeroAutoTime);
    t.IsWgtFirst = IsWgtFirst;
    t.IsWgtSecond = IsWgtSecond;
    t.IsWgtSingle = IsWgtSingle;
    // The record holds the name and the password as bytes in the station code page, as LoadScale
    // stored them; here they are turned back into text for the scale.
    t.SetIndicatorUserName(FromAnsi(IndicatorUserName));
    t.SetIndicatorPassword(FromAnsi(IndicatorPassword));
    t.SetLogTransmission(IsLogTrans);
    t.ProtocolCode = ProtocolCode;
    t.BaudIdx = BautRateIndex;
    t.DataBitsIdx = DataBitsIndex;
    t.ParityIdx = ParityIndex;
    t.StopBitsIdx = StopBitsIndex;
    t.FlowIdx = FlowControlIndex;
    t.PortName = Com;
    t.IndicatorAddressSetting = AddressRinstr;
    t.DsdSetting = Dsd;
    t.Ethernet = Ethernet;
    t.IP = IP;
    t.IPPort = IP_Port;
    t.IsSmallWeighing = IsSmallWeighing;
    t.SavePhoto = SavePhoto;
    // LowestReading prefers the transmission's value, so the loaded one has to be put there or it
    // would never be seen.
    if (t.Trans)
        t.Trans->MinMassSeen = LowestMassSinceWeighing;
}

// ---------------------------------------------------------------------------

void TCnfTable::BindLookupFrame(TFrmWeight *frame)
{
    // The caption of the frame is set by the frame's owner from LookupCaption();
    // the record only remembers which frame edits it.
    LookupFrame = frame;
}

// ---------------------------------------------------------------------------

const std::vector<TIndicatorModelRow> &IndicatorModelRows()
{
    // The order the options dialog shows; mostly alphabetical, but fixed.
    static const std::vector<TIndicatorModelRow> rows = {
        {-1, "- - - - - - - - -"}, {88, "Analogic AN3060"}, {66, "ASM 4504"}, {10, "AXIS SE-01"},
        {55, "BAYKON Continuous-1"}, {56, "BAYKON Continuous-2"}, {39, "BILANCIAI CB"},
        {46, "BILANCIAI EXTENDED"}, {79, "CAS DB II PLUS"}, {41, "CAS NT-570A"}, {44, "CARDINAL Continuous"},
        {45, "CARDINAL Request"}, {59, "DINI ARGEO Request"}, {42, "DINI ARGEO Continuous"},
        {69, "DINI ARGEO PRINT"}, {32, "DINI ARGEO 3590"}, {11, "DINI ARGEO DFWKR"},
        {50, "FAIRBANKS Continuous"}, {12, "FAWAG ZOT-3 (0.90)"}, {51, "FB Cardinal Demand"},
        {52, "FB Cardinal Continuous"}, {13, "FLINTEC FT-11(D)"}, {67, "FLINTEC Continuous"},
        {87, "FLINTEC FAST Continuous"}, {74, "GIROPES GI400 Sensocar"}, {16, "GSE 350"}, {7, "HBM WE2108"},
        {6, "HBM WE2110"}, {22, "IT3000"}, {23, "IT3000 SysTec Auto"}, {77, "LAUMAS Cont. nod t"},
        {78, "LAUMAS Cont. nod td"}, {4, "Leon Engin. LD 5218"}, {27, "MATRIX II"}, {28, "MATRIX II Auto"},
        {24, "Mettler TOLEDO Auto"}, {30, "Mettler IND310"}, {71, "Mettler IND425"}, {80, "Mettler Spider"},
        {83, "Mettler Shared Data Access"}, {29, "MICRO-94B"}, {53, "OHAUS Continuous"},
        {54, "OHAUS OnRequest"}, {37, "PFISTER DWT 410"}, {38, "PFISTER DWT 410 MD"},
        {2, "Precia Molen I200"}, {31, "Precia Molen Auto"}, {36, "Precia Molen MASTER D"},
        {86, "Precia Molen MODBUS RTU"}, {82, "Radwag PUE Cont."}, {33, "Ostra Epd1"}, {70, "Ostra Epd2"},
        {34, "Ostra Display"}, {5, "OSTRA 82basic"}, {8, "OSTRA 83N"}, {0, "OSTRA 83plus"}, {76, "OSTRA PRINT"},
        {62, "Rice Lake 480 Command"}, {63, "Rice Lake 480 Toledo"}, {64, "Rice Lake 480 Cardinal"},
        {65, "Rice Lake 480 Weightronix"}, {60, "Rice Lake 920i Command"}, {61, "Rice Lake 920i Continuous"},
        {1, "Rinstrum R420"}, {3, "Rinstrum R320"}, {15, "Rinstrum Auto"}, {57, "Rinstrum PRINT"},
        {84, "Sartorius Maxxis5 TCP"}, {19, "SCHENCK DDP 8785"}, {9, "SCHENCK DDP 8672"}, {25, "SCHENCK DLZ"},
        {26, "SCHENCK DTA"}, {72, "SCHENCK F"}, {47, "SCHENCK MODBUS TCP"}, {40, "SCHENCK DYNAMIC"},
        {14, "SENSOCAR SC-01"}, {48, "SC-min/SC-1/SC-4"}, {49, "SMA Demand"}, {20, "SMART"}, {21, "SMART Auto"},
        {17, "SOEHNLE 3010"}, {18, "SOEHNLE 3010 large indication"}, {58, "Trakblaze TRUCKMATE"},
        {43, "TSCALE Continuous"}, {81, "Wagetechnik USB BOX"}, {35, "WE2110 ScalexCC"},
        {68, "Vishay VT200 Demand"}, {75, "Yaohua XK3190 Continuous"}, {85, ""},
    };
    // The numbers are ScaleType values, not protocol codes, and their order in the list carries no
    // meaning. Entry -1 is the choice of no indicator; entry 85 has an empty name here, which
    // BuildIndicatorList fills in.
    return rows;
}

// A protocol code is the stored ScaleType plus 2, so 0..88 become 2..90 and code 1 is never
// produced. ScaleType 19, for example, gives protocol 21, the one that takes the database's time
// in LoadScale. Both -1 and a number out of range give 0; LoadScale tells them apart itself and
// logs only the second.
quint8 ProtocolCodeFromScaleType(int scaleType)
{
    if (scaleType == -1)
        return 0;
    if (scaleType >= 0 && scaleType <= 88)
        return quint8(scaleType + 2);
    return 0;
}

// The reverse of ProtocolCodeFromScaleType: 21 gives 19 and 0 gives -1. Code 1 and codes above 90
// belong to no entry of the list and give no value, so a caller can tell them from the deliberate
// choice of none.
std::optional<int> ScaleTypeFromProtocolCode(int protocolCode)
{
    if (protocolCode == 0)
        return -1;
    if (protocolCode >= 2 && protocolCode <= 90)
        return protocolCode - 2;
    return std::nullopt;
}

// An empty result means that the type selects no program, which differs from program 0 of type 0.
// Because of the gaps the two numberings drift apart: type 4 is program 7, type 8 is program 8 and
// type 15 is program 13. LoadAutomat goes on to switch on the type, so its case labels must not be
// read as program numbers.
std::optional<quint8> ProgramCodeFromAutomatType(int type)
{
    // Type values the options dialog writes, and the program the control module
    // runs for each. 2, 6, 7 and 9 were never written; 5 and 10 belong to site
    // programs this module does not run.
    switch (type) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 6;
    case 4: return 7;
    case 8: return 8;
    case 11: return 9;
    case 12: return 10;
    case 13: return 11;
    case 14: return 12;
    case 15: return 13;
    case 16: return 14;
    case 17: return 15;
    default: return std::nullopt;
    }
}

// Shifts the stored kind by one, so 0..12 become 1..13. Any other number gives no value, and
// LoadCardReaders then leaves the reader's type as it was.
std::optional<quint8> ReaderKindFromTransponderKind(int kind)
{
    if (kind >= 0 && kind <= 12)
        return quint8(kind + 1);
    return std::nullopt;
}

// Serves two kinds of stored text. With a line break as replacement, "A@vyk@B" becomes two lines,
// A and B; with an empty one, "@vyk@  A" becomes "  A" with its leading blanks kept. Every
// occurrence is replaced, and the marker's case has to match.
QString ReplaceVykMarker(const QString &text, const QString &by)
{
    QString result = text;
    result.replace(kVykMarker, by, Qt::CaseSensitive);
    return result;
}

// ---------------------------------------------------------------------------

double RoundMoney2(double value)
{
    // Through the exact decimal: 2.675 as the operator sees it is a half, giving 2.68.
    // A value without a decimal form (not finite, beyond 38 digits) is left as it is.
    try {
        // As a double 2.675 lies slightly below the half, so rounding the binary value to two
        // places could end at 2.67; the way through TDecimal avoids that.
        return RoundMoney(TDecimal::FromDouble(value)).ToDouble();
    } catch (const EDecimalError &) {
        return value;
    }
}

// Rounded to money here, before any tax is worked out, so the later amounts start from the figure
// that is shown. A quantity of 3 at 1.111 makes 3.333 and gives 3.33.
TDecimal TItemDirt::GetNetValue() const
{
    return RoundMoney(Quantity * UnitPrice);
}

// The tax is taken from the rounded net value. VatPercent is a whole percentage and two decimal
// places turn it into a factor: 23 becomes 0.23, so a net value of 3.33 gives 0.7659 and, rounded,
// 0.77.
TDecimal TItemDirt::GetVatValue() const
{
    return RoundMoney(GetNetValue() * TDecimal::FromScaled(VatPercent, 2));
}

// The sum of two amounts that are already rounded, so net and tax always add up to the gross
// shown: 3.33 + 0.77 = 4.10. Working it out afresh from quantity and price could differ in the
// last digit.
TDecimal TItemDirt::GetGrossValue() const
{
    return GetNetValue() + GetVatValue();
}

// Derived from the unit price alone, without the quantity. Multiplying it by Quantity therefore
// need not give exactly GetGrossValue, which is built from rounded amounts.
TDecimal TItemDirt::GetGrossUnitPrice() const
{
    return GrossFromNet(UnitPrice, VatPercent, 5);
}

// Mass is in kilograms. 12340 kg becomes 12.34, written with three decimals for unit index 1 and
// with two for index 2; any other index shows kilograms. Zero and negative masses give an empty
// text.
QString TItemDirt::FormatMass() const
{
    if (!(Mass > 0))
        return QString();
    if (MassUnitIdx == 1)
        return Mass.Divide(1000, 3).Format(3);
    if (MassUnitIdx == 2)
        return Mass.Divide(1000, 2).Format(2);
    const TDecimal kg = Mass.Normalized();
    // Kilograms are shown with as many decimals as the normalized value still has, not with a
    // fixed number.
    return kg.Format(kg.Decimals());
}

QString TItemDirt::FormatPercent() const
{
    // Written this way round, the test sends zero as well as negative percentages to the empty
    // text.
    if (!(Percent > 0))
        return QString();
    return Percent.Round(1).Format(1);
}

void TItemMergeWeighing::Clear()
{
    IdList.clear();
    FirstId = 0;
    SecondId = 0;
    FirstNumber.clear();
    SecondNumber.clear();
    FirstPlate.clear();
}

void TItemMergeWeighing::SetFirst(int id, const QString &number, const QString &plate)
{
    FirstId = id;
    FirstNumber = number;
    FirstPlate = plate;
}

// Refuses an id below 1 and the id of the first weighing, since a weighing cannot be merged with
// itself. On refusal the second weighing set before stays as it was. The comparison uses FirstId,
// so SetFirst has to be called earlier.
bool TItemMergeWeighing::SetSecond(int id, const QString &number)
{
    if (id < 1 || id == FirstId)
        return false;
    SecondId = id;
    SecondNumber = number;
    return true;
}

void TItemMergeWeighing::SetIdList(const std::vector<int> &ids)
{
    IdList = ids;
}

// ---------------------------------------------------------------------------

TWeightOpt::TWeightOpt(TConfig *config)
    : m_config(config), m_lanClient(std::make_unique<TWorkLANClient>()),
      m_lanServer(std::make_unique<TWorkLANServer>())
{
    GrainManager = std::make_unique<TGrainManager>();
    OuterPrinters[0] = std::make_unique<TOuterPrinter>(1);
    OuterPrinters[1] = std::make_unique<TOuterPrinter>(2);
    TrfLgtDbSettings = std::make_unique<TTrfLgtDbSettings>();
    AxaptaConfig = std::make_unique<TAxaptaConfig>();
    OptimaAPIConfig = std::make_unique<TOptimaAPIConfig>();
    SubiektConfig = std::make_unique<TSubiektConfig>();
    // A starting value only; LoadExportAndLan replaces it with the stored time.
    ExportDailyTime = NowDelphi();
    CustomerTable = std::make_unique<TMainTable>();
    TrafficLight0 = std::make_unique<TTrafficLight>(0);
    TrafficLight0->SoftType = 1; // the Ethernet input/output module of the gate program
    for (int i = 0; i < DictionaryTableCount; ++i)
        DictionaryTables[size_t(i)] = std::make_unique<TCnfTable>(i);
    for (int i = 0; i < InfoFieldCount; ++i)
        InfoFields[size_t(i)] = std::make_unique<TCnfTable>(i);
    // Scale numbers start at 1 and array positions at 0, so position 0 holds scale 1. The options
    // record gets a plain pointer to the scale object, which ScaleObjects owns. This loop has to
    // run before the readers, DadeCard, the terminals and RemoteCtrl are made, because
    // ScaleObject(0) looks the scale up through Scales.
    for (int i = 0; i < ScaleCount; ++i) {
        ScaleObjects[size_t(i)] = std::make_unique<TScale>(i + 1);
        Scales[size_t(i)] = std::make_unique<TScaleOptions>(i + 1);
        Scales[size_t(i)]->Scale = ScaleObjects[size_t(i)].get();
    }
    // Every reader starts on the first scale. The access readers further down do the same, with 1
    // instead of 0 as second argument, and LoadAutomatZe06 may move those to another scale.
    for (int i = 0; i < WeighingReaderCount; ++i)
        WeighingReaders[size_t(i)] = std::make_unique<TCardRead>(i, 0, ScaleObject(0));
    for (int i = 0; i < CameraCount; ++i)
        Cameras[size_t(i)] = std::make_unique<TOvVideo>(i);
    for (int i = 0; i < LoadWgtCount; ++i)
        LoadWgts[size_t(i)] = std::make_unique<TLoadWgt>(i);
    for (int i = 0; i < AccessReaderCount; ++i)
        AccessReaders[size_t(i)] = std::make_unique<TCardRead>(i, 1, ScaleObject(0));
    AutoWgt = std::make_unique<TAutoWgt>();
    DadeCard = std::make_unique<TDadeCard>(ScaleObject(0));
    // DadeCard borrows these records and LoadWgts keeps owning them; the destructor counts on this
    // split.
    for (int i = 0; i < LoadWgtCount; ++i)
        DadeCard->LoadWgt[size_t(i)] = LoadWgts[size_t(i)].get();
    for (int i = 0; i < 3; ++i)
        Terminals[size_t(i)] = std::make_unique<TDadeLCD>(i + 1, ScaleObject(0));
    RemoteCtrl = std::make_unique<TRemoteCtrl>(1, ScaleObject(0));
    for (int i = 0; i < 3; ++i)
        OuterDisplays[size_t(i)] = std::make_unique<TDisplay_Outer>(i + 1);
    ScaleProtect = std::make_unique<TScaleProtect>();
    for (int i = 0; i < 3; ++i)
        TrafficLights[size_t(i)] = std::make_unique<TTrafficLight>(i + 1);
    for (QString &t : PreviewTexts)
        t = QString(15, QLatin1Char(' '));
    // The readers keep the address of this object's own TerminalLogSettings, so LoadWorkflow only
    // has to change its fields and no reader needs to be told.
    for (auto &reader : WeighingReaders)
        reader->LogSettings = &TerminalLogSettings;
    BuildIndicatorList();
}

TWeightOpt::~TWeightOpt()
{
    // The hooks hold this object's address. Putting an empty set in their place first keeps the
    // logger from calling into an object that is being taken apart. An instance that never
    // installed hooks leaves those of another one alone.
    if (m_loggerHooksInstalled)
        TLogger::Hooks() = TLoggerHooks();
    // Freed in a fixed order. The control module only points at the loading
    // records, so they go once, with the options.
    m_lanClient.reset();
    m_lanServer.reset();
    GrainManager.reset();
    IndicatorList.clear();
    TrfLgtDbSettings.reset();
    AxaptaConfig.reset();
    OptimaAPIConfig.reset();
    SubiektConfig.reset();
    for (auto &t : DictionaryTables)
        t.reset();
    for (auto &f : InfoFields)
        f.reset();
    // The options go before the scale objects they point to, so no record is left holding a
    // pointer to a freed scale.
    for (auto &s : Scales)
        s.reset();
    for (auto &s : ScaleObjects)
        s.reset();
    for (auto &r : WeighingReaders)
        r.reset();
    for (auto &v : Cameras)
        v.reset();
    for (auto &l : LoadWgts)
        l.reset();
    for (auto it = TrafficLights.rbegin(); it != TrafficLights.rend(); ++it)
        it->reset();
    for (auto it = Terminals.rbegin(); it != Terminals.rend(); ++it)
        it->reset();
    for (auto it = AccessReaders.rbegin(); it != AccessReaders.rend(); ++it)
        it->reset();
    TrafficLight0.reset();
    CustomerTable.reset();
    AutoWgt.reset();
    // The loading records were freed above, so these pointers lead nowhere by now; clearing them
    // means DadeCard's own end finds nothing to use or free there.
    if (DadeCard)
        DadeCard->LoadWgt.fill(nullptr);
    DadeCard.reset();
    for (auto it = OuterDisplays.rbegin(); it != OuterDisplays.rend(); ++it)
        it->reset();
    RemoteCtrl.reset();
    ScaleProtect.reset();
    for (auto &p : OuterPrinters)
        p.reset();
}

// Gives the logger its view of the camera and logging switches. The functions read the members
// each time they are called, so a later LoadOptions takes effect without installing them again.
// They hold this object's address and must not outlive it, which is what the flag at the end tells
// the destructor.
void TWeightOpt::InstallLoggerHooks()
{
    TLoggerHooks &h = TLogger::Hooks();
    h.CameraSupport = [this] { return CameraActive; };
    h.WeightLogging = [this] { return MassLoggingActive; };
    h.LoggerWithCamera = [this] { return LoggerWithCamera; };
    h.CameraSourceType = [this] { return SourceType; };
    // Returns a copy of the two settings, so the logger never keeps a pointer into the scale
    // records. An id that no scale has gives no value rather than a record with everything off.
    h.FindScaleByDbId = [this](int dbId) -> std::optional<TLoggerHooks::TScaleCameras> {
        const TScaleOptions *s = FindScaleByDbId(dbId);
        if (!s)
            return std::nullopt;
        TLoggerHooks::TScaleCameras c;
        c.Active = s->Active;
        c.SavePhoto = s->SavePhoto;
        return c;
    };
    h.StationCameraActive = [this](int index) {
        // The range is tested first, so an index outside the cameras answers false and does not
        // reach the array.
        return index >= 0 && index < CameraCount && Cameras[size_t(index)]->Active;
    };
    m_loggerHooksInstalled = true;
}

// Takes a position counted from 0, not a scale number. A position out of range, or one whose
// options record does not exist yet, gives null; this matters while the constructor is still
// filling the arrays.
TScale *TWeightOpt::ScaleObject(int position) const
{
    if (position < 0 || position >= ScaleCount || !Scales[size_t(position)])
        return nullptr;
    return Scales[size_t(position)]->Scale;
}

// Builds the whole list anew from IndicatorModelRows, so pointers to earlier items are no longer
// valid after a call.
void TWeightOpt::BuildIndicatorList()
{
    IndicatorList.clear();
    for (const TIndicatorModelRow &row : IndicatorModelRows()) {
        // The scale-server entry carries the station's own name in the active language.
        QString name = QString::fromLatin1(row.Name);
        // The text may still be empty when the constructor calls this, hence the fixed name as a
        // substitute.
        if (row.Kind == 85)
            name = strtxtScaleServerOv.isEmpty() ? QStringLiteral("Serwer wag Vyk") : strtxtScaleServerOv;
        IndicatorList.push_back(std::make_unique<TItemMeasurer>(row.Kind, name));
    }
}

// CloseScales, CloseTerminals and the other device sequences: shell/StationDevices.cpp.

// ---------------------------------------------------------------------------
// The load. Each block below is one stretch, in the order the station file has
// always been completed in.

void TWeightOpt::Step(int step)
{
    // LoadOptions calls this inside its try block, before each stretch, so an exception thrown by
    // the hook ends the load and is logged with that step's number.
    if (LoadStepHook)
        LoadStepHook(step);
}

// Reads all station options. The order matters: the scales come before the LAN client that looks
// up a scale's id, and the general rules come before later stretches that overwrite or refine
// them. An exception ends the load where it happened and is only logged, so the caller gets no
// sign of a partial load. Without a configuration nothing changes.
void TWeightOpt::LoadOptions()
{
    if (!m_config)
        return;
    TConfig &c = *m_config;
    MarkNewWeighingTypeSettings(c);
    int step = 0;
    try {
        Step(step = 1);
        MaxTransitCount = 0; // read only under the gate program
        Step(step = 2);
        // The scale links are closed before step 6 gives the scale objects new ports and
        // protocols.
        CloseScales();
        Step(step = 3);
        Step(step = 4);
        LoadGeneral(c);
        Step(step = 5);
        LoadCustomerTable(c);
        Step(step = 6);
        LoadScales(c);
        Step(step = 7);
        LoadTables(c);
        Step(step = 8);
        ExportDailyEnabled = c.ReadBool(QStringLiteral("Export"), QStringLiteral("ExportDailyEnabled"), false);
        ExportDailyActive = c.ReadBool(QStringLiteral("Export"), QStringLiteral("ExportDailyActive"), false);
        ExportCanOuter = c.ReadBool(QStringLiteral("Export"), QStringLiteral("ExportCanOuter"), false);
        ImportCanOuter = c.ReadBool(QStringLiteral("Export"), QStringLiteral("ImportCanOuter"), false);
        Step(step = 9);
        m_lanClient->LoadSettings(c);
        // Turns the client's scale position into that scale's database id, which is why LoadScales
        // must have run before. A position out of range leaves ScaleDbId untouched.
        if (m_lanClient->ScaleIdx >= 0 && m_lanClient->ScaleIdx < ScaleCount)
            m_lanClient->ScaleDbId = Scales[size_t(m_lanClient->ScaleIdx)]->SclId_DB;
        m_lanServer->LoadSettings(c);
        Step(step = 10);
        LoadExportAndLan(c);
        Step(step = 11);
        LoadWeighingRules(c);
        Step(step = 12);
        LoadCardReaders(c);
        Step(step = 13);
        LoadWorkflow(c);
        Step(step = 14);
        LoadMergeAndKpo(c);
        Step(step = 15);
        LoadAutomat(c);
        Step(step = 16);
        IsCustomizedCardGlobal = c.ReadBool(QStringLiteral("Params"), QStringLiteral("IsCustomizedCardGlobal"), false);
        Step(step = 17);
        LoadTerminalsProtectionLights(c);
        Step(step = 18);
        LoadReceiptPrinting(c);
        Step(step = 19);
        LoadCompany(c);
        Step(step = 20);
        LoadReceiptHeaders(c);
        Step(step = 21);
        LoadServiceAndTares(c);
        Step(step = 22);
        LoadDisplaysDatabaseCameras(c);
        Step(step = 23);
        LoadReceiptContents(c);
        Step(step = 24);
        LoadEditRights(c);
        Step(step = 25);
        LoadReceiptPdfAndMail(c);
        Step(step = 26);
        LoadReceiptPackagingAndDirt(c);
        Step(step = 27);
        // This is a number in section "Report". The key of the same name in section "Receipt"
        // holds a text and is read in LoadReceiptPrinting.
        PrintMode = c.ReadInteger(QStringLiteral("Report"), QStringLiteral("PrintMode"), 0);
        LoadInvoice(c);
        LoadAccountingLinkSettings(c, *AxaptaConfig, *SubiektConfig, *OptimaAPIConfig);
        LoadKp(c);
    } catch (const std::exception &e) {
        // The settings read so far stay; the rest keep their earlier values. The
        // program goes on with them, so the operator is not bothered, but the
        // stop is kept in the log for whoever looks after the station.
        qCWarning(lcOptions, "Station options load stopped at step %d: %s", step, e.what());
    } catch (...) {
        // Catches what is not derived from std::exception, so that nothing thrown in the steps
        // gets past this method. The number is that of the last step begun.
        qCWarning(lcOptions, "Station options load stopped at step %d", step);
    }
}

void TWeightOpt::LoadGeneral(TConfig &c)
{
    const QString p = QStringLiteral("Params");
    IsConfigBackup = c.ReadBool(p, QStringLiteral("IsConfigBackup"), false);
    IsFilteringDataCarNbr = c.ReadBool(p, QStringLiteral("IsFilteringDataCarNbr"), false);
    IsFilteringDataCustomer = c.ReadBool(p, QStringLiteral("IsFilteringDataCustomer"), false);
    IsFilteringDataProduct = c.ReadBool(p, QStringLiteral("IsFilteringDataProduct"), false);
    MassUnitIdx = c.ReadInteger(p, QStringLiteral("MassUnitIdx"), 0);
    ScaleDivisionIdx = c.ReadInteger(p, QStringLiteral("ScaleDivisionIdx"), 0);
    IsRunAppWithStarting = c.ReadBool(p, QStringLiteral("IsRunAppWithStarting"), false);
    RunAppWithStartingPath = c.ReadString(p, QStringLiteral("RunAppWithStartingPath"), QString());
    IsKillAppWithClosing = c.ReadBool(p, QStringLiteral("IsKillAppWithClosing"), false);
    KillAppWithClosingPath = c.ReadString(p, QStringLiteral("KillAppWithClosingPath"), QString());
    GateIsActive = c.ReadBool(p, QStringLiteral("GateIsActive"), false);
    // Switches of other modules that no station key sets start each load off.
    ImpurityBandActive = false;
    ImpurityAsHumidity = false;
}

// The keys of the settings window's KP page; their defaults are that page's.
void TWeightOpt::LoadKp(TConfig &c)
{
    const QString s = QStringLiteral("Kp");
    // The two helpers fix the section, so the lines below name just the key and its default.
    auto flag = [&](const char *key, bool def) { return c.ReadBool(s, QString::fromLatin1(key), def); };
    auto number = [&](const char *key, int def) { return c.ReadInteger(s, QString::fromLatin1(key), def); };
    IsCashDocEnabled = flag("Enabled", false);
    KpShowAfterWeighing = flag("ShowKpWnd", false);
    KwShowAfterWeighing = flag("ShowKwWnd", false);
    KpDefaultPrinter = flag("DefaultPrinter", false);
    KpPrinterName = c.ReadString(s, QStringLiteral("PrinterName"), QString());
    // Copies are held to 1..10, so a stored 0 becomes 1 and 25 becomes 10. The paper and number
    // formats are narrowed to their valid choices in the same way, whatever a hand-edited file
    // holds.
    KpCopies = std::clamp(number("Copies", 1), 1, 10);
    KpPaperFormat = std::clamp(number("Format", 0), 0, 2);
    KpGraphicMode = flag("GraphicMode", true);
    KpDateWithTime = flag("DateWithHour", true);
    KpInvoiceDataFirst = flag("InvoiceDataFirst", true);
    KpNumberFormat = std::clamp(number("NumFormat", 0), 0, 1);
    KpShowWeighingNumber = flag("ShowWgtNbr", false);
    KpPrintNetAndVat = flag("PrintExtMode", false);
}

// The keys the settings window's invoice page writes; their defaults are that page's.
// Keys the file does not have are not added: the page writes them when they change.
void TWeightOpt::LoadInvoice(TConfig &c)
{
    const QString s = QStringLiteral("Invoice");
    // A plain read completes the file with the default of a missing key. Looking the element up
    // first avoids that, and each helper below returns its default directly when the key is not
    // there.
    auto has = [&](const char *key) { return c.Elements().Find(s, QString::fromLatin1(key)) != nullptr; };
    auto flag = [&](const char *key, bool def) { return has(key) ? c.ReadBool(s, QString::fromLatin1(key), def) : def; };
    auto number = [&](const char *key, int def) {
        return has(key) ? c.ReadInteger(s, QString::fromLatin1(key), def) : def;
    };
    auto text = [&](const char *key) { return has(key) ? c.ReadString(s, QString::fromLatin1(key), QString()) : QString(); };
    IsInvoiceEnabled = flag("Enabled", false);
    InvoiceShowAfterWeighing = flag("ShowAfterWeighing", false);
    InvoiceMassInMg = flag("ValuesInMg", false);
    InvoiceProductWithCode = flag("ProductWithCode", false);
    InvoiceCustomerWithCode = flag("CustomerWithCode", false);
    InvoiceShowIssuer = flag("WithAuthor", false);
    InvoiceFiltering = flag("Filtering", false);
    InvoiceNumbering = number("Numbering", 0);
    InvoicePriceAccuracy = number("PriceAccuracy", 5);
    InvoiceDefaultPrinter = flag("DefaultPrinter", false);
    InvoicePrinterName = text("PrinterName");
    InvoiceCopies = number("Copies", 1);
    InvoicePaperFormat = number("Format", 0);
    InvoiceNoPreview = flag("NoPreview", false);
    InvoiceRotateA4 = flag("Rotate90", false);
    // The file stores the opposite switch, text printing, so the value is turned round. A missing
    // key therefore means graphic printing.
    InvoiceGraphicMode = !flag("PrintText", false);
    InvoiceMatrixEsc = number("MatrixESC", 0);
    InvoiceMatrixOem = flag("MatrixOEM", false);
    InvoiceMatrixGraphic = flag("MatrixGraphic", false);
    InvoiceMatrixPageBreak = flag("MatrixEOP", false);
    InvoiceCustomTemplate = text("InvoiceTemplatePath");
    InvoiceCustomCorTemplate = text("CorrectionTemplatePath");
    InvoiceFooter1 = text("Footer1");
    InvoiceFooter2 = text("Footer2");
}

void TWeightOpt::LoadCustomerTable(TConfig &c)
{
    const QString s = QStringLiteral("TabKln");
    TMainTable &t = *CustomerTable;
    t.Active = true; // the customer field is always in use
    t.Name = c.ReadString(s, QStringLiteral("Name"), strOPT_CUSTOMER_);
    t.Field1 = c.ReadString(s, QStringLiteral("Field1"), strOPT_NAME_);
    t.Field2 = c.ReadString(s, QStringLiteral("Field2"), strOPT_ADDRESS_);
    t.Field3 = c.ReadString(s, QStringLiteral("Field3"), strOPT_POSTAL_ADR_);
    t.Field4 = c.ReadString(s, QStringLiteral("Field4"), strOPT_NIP_);
    t.Obligatory = c.ReadBool(s, QStringLiteral("Obligatory"), false);
    // A load forgets the frame that edits this record, so the frame has to be bound again through
    // BindLookupFrame. The tables and the information fields are treated alike in LoadTables.
    t.LookupFrame = nullptr;
}

void TWeightOpt::LoadScales(TConfig &c)
{
    for (int i = 0; i < ScaleCount; ++i)
        LoadScale(c, i);
}

// Reads the section of one scale and ends by handing the result to the scale object. The
// connection keys are read only for an active scale; for an inactive one the fields keep their
// earlier values.
void TWeightOpt::LoadScale(TConfig &c, int position)
{
    TScaleOptions &s = *Scales[size_t(position)];
    const int n = position + 1;
    const QString sec = Num("Scale", n);
    s.RemoteCilent = c.ReadBool(sec, QStringLiteral("RemoteCilent"), false);
    s.Active = c.ReadBool(sec, QStringLiteral("Active"), false);
    if (n >= 1 && n <= 5)
        s.ExportWgt = c.ReadBool(QStringLiteral("Export"), Num("ExportWgt_Nbr", n), false);
    // Defaults to the scale's own number, so a new file gives each scale a different id.
    // FindScaleByDbId needs them to differ, because it stops at the first match.
    s.SclId_DB = c.ReadInteger(sec, QStringLiteral("SclId_DB"), n);
    s.RemoteServerName = c.ReadString(sec, QStringLiteral("RemoteServerName"), QString());
    s.RemoteIdServerClient = c.ReadInteger(sec, QStringLiteral("RemoteIdServerClient"), 0);
    if (s.RemoteCilent) {
        s.RemoteServerIP = c.ReadString(sec, QStringLiteral("RemoteServerIP"), QString());
        s.RemoteListenIP = c.ReadString(sec, QStringLiteral("RemoteListenIP"), QString());
    }
    s.Load = c.ReadInteger(sec, QStringLiteral("Load"), 50);
    s.DivScl = c.ReadInteger(sec, QStringLiteral("DivScl"), 20);
    s.MinWeight = c.ReadInteger(sec, QStringLiteral("MinWeight"), 400);
    s.ZeroAutoEnabled = c.ReadBool(sec, QStringLiteral("ZeroAutoEnabled"), false);
    s.ZeroAutoMin = c.ReadInteger(sec, QStringLiteral("ZeroAutoMin"), -20);
    s.ZeroAutoMax = c.ReadInteger(sec, QStringLiteral("ZeroAutoMax"), 60);
    s.ZeroAutoTime = c.ReadInteger(sec, QStringLiteral("ZeroAutoTime"), 5);
    s.IsWgtFirst = c.ReadBool(sec, QStringLiteral("IsWgtFirst"), true);
    s.IsWgtSecond = c.ReadBool(sec, QStringLiteral("IsWgtSecond"), true);
    s.IsWgtSingle = c.ReadBool(sec, QStringLiteral("IsWgtSingle"), true);
    // The stored text is unscrambled first and then turned into bytes of the station code page,
    // the form the record keeps.
    s.IndicatorUserName = ToAnsi(Descramble(c.ReadString(sec, QStringLiteral("UserName"), QString())));
    s.IndicatorPassword = ToAnsi(Descramble(c.ReadString(sec, QStringLiteral("Pass"), QString())));
    s.IsLogTrans = c.ReadBool(sec, QStringLiteral("IsLogTrans"), false);
    if (s.Active) {
        // The options dialog writes ScaleType on every save; a file without it
        // gets the first model, as a scale page left at its first entry would.
        const int scaleType = c.ReadInteger(sec, QStringLiteral("ScaleType"), 0);
        // A number outside the list ends as protocol 0, just like the deliberate choice -1. Only
        // the first is logged, since -1 is a valid entry of the options dialog.
        s.ProtocolCode = ProtocolCodeFromScaleType(scaleType);
        if (scaleType < -1 || scaleType > 88)
            qCWarning(lcOptions, "%s: ScaleType %d names no indicator model; the scale is not connected",
                      qPrintable(sec), scaleType);
        s.BautRateIndex = c.ReadInteger(sec, QStringLiteral("BautRateIndex"), 0);
        s.DataBitsIndex = c.ReadInteger(sec, QStringLiteral("DataBitsIndex"), 0);
        s.ParityIndex = c.ReadInteger(sec, QStringLiteral("ParityIndex"), 0);
        s.StopBitsIndex = c.ReadInteger(sec, QStringLiteral("StopBitsIndex"), 0);
        s.FlowControlIndex = c.ReadInteger(sec, QStringLiteral("FlowControlIndex"), 0);
        s.Com = c.ReadString(sec, QStringLiteral("Com"), QString());
        s.AddressRinstr = c.ReadInteger(sec, QStringLiteral("AddressRinstr"), 0);
        s.Dsd = c.ReadInteger(sec, QStringLiteral("Dsd"), 0);
        s.Ethernet = c.ReadBool(sec, QStringLiteral("Ethernet"), false);
        s.IP = c.ReadString(sec, QStringLiteral("IP"), QStringLiteral("0.0.0.0"));
        s.IP_Port = c.ReadString(sec, QStringLiteral("IP_Port"), QString());
        s.MaxLoad = c.ReadBool(sec, QStringLiteral("MaxLoad"), false);
        // The unload check's own switch is read later in this load; what counts
        // here is what the file holds, without adding the key early.
        const TConfigElement *unloadCheck = c.Elements().Find(QStringLiteral("Params"), QStringLiteral("IsMaxMass2Weighing"));
        bool unloadCheckOn = false;
        if (unloadCheck) {
            // A value that cannot be read as a switch counts as off here. Left uncaught, the
            // exception would end the whole load at step 6, in the middle of the scales.
            try {
                unloadCheckOn = unloadCheck->AsBoolean();
            } catch (...) {
                unloadCheckOn = false;
            }
        }
        // With the unload check on, the lowest reading stored in the file is taken up again, or
        // the mark for no reading when there is none. With the check off the value does not
        // matter, as WasScaleUnloaded answers before it looks at it.
        if (unloadCheckOn)
            s.LowestMassSinceWeighing = c.ReadFloat(sec, QStringLiteral("MinMassValue2Weighing"), kNoReading);
        else
            s.LowestMassSinceWeighing = 0;
        s.IsSmallWeighing = c.ReadBool(sec, QStringLiteral("IsSmallWeighing"), false);
    } else if (n == 1) {
        // The first scale gets these two switches even while it is inactive.
        // HasSmallWeighingScale, for one, looks at the switch without asking whether the scale is
        // active.
        s.MaxLoad = c.ReadBool(sec, QStringLiteral("MaxLoad"), false);
        s.IsSmallWeighing = c.ReadBool(sec, QStringLiteral("IsSmallWeighing"), false);
    }
    for (size_t k = 0; k < s.SavePhoto.size(); ++k)
        s.SavePhoto[k] = c.ReadBool(sec, Num("SavePhoto", int(k) + 1), false);
    // Only protocol 21 asks for the database's clock, and only when a source has been supplied. In
    // every other case the source is cleared, so a scale switched to another protocol does not
    // keep the old one.
    if (s.ProtocolCode == 21 && DatabaseServerTime)
        s.ServerTimeSource = DatabaseServerTime;
    else
        s.ServerTimeSource = nullptr;
    // Has to stay last: it copies the fields as they are now, and a value read after it would not
    // reach the scale object until the next load.
    s.ApplyToScale();
}

void TWeightOpt::LoadTables(TConfig &c)
{
    // Runs upwards because a sub-table takes the name of the table before it, which must be
    // complete by then, including a default name given to it.
    for (int i = 0; i < DictionaryTableCount; ++i) {
        TCnfTable &t = *DictionaryTables[size_t(i)];
        const QString sec = Num("Tab", i + 1);
        t.Active = c.ReadBool(sec, QStringLiteral("Active"), false);
        // Only tab three and tab four can hang under the table before them.
        if (i == 2 || i == 3)
            t.IsSubTab = c.ReadBool(sec, QStringLiteral("IsSubTab"), false);
        else
            t.IsSubTab = false;
        t.Name = c.ReadString(sec, QStringLiteral("Name"), QString());
        // Table two gets a fixed name only when it is in use and has none; an unused table may
        // stay without a name.
        if (i == 1 && t.Active && t.Name.isEmpty())
            t.Name = QStringLiteral("KIEROWCA");
        // Tab one (the products) is always in use once the settings are saved, and a
        // table in use needs a name: without one it takes the products' own.
        if (i == 0 && t.Name.trimmed().isEmpty())
            t.Name = strtxtTabOneDefaultName;
        // Index 2 hangs under index 1 and index 3 under index 2. The child keeps a copy of the
        // parent's name, so renaming the parent later does not change it until the next load.
        if (t.IsSubTab) {
            TCnfTable &parent = *DictionaryTables[size_t(i - 1)];
            t.ParentName = parent.Name;
            parent.HasSubTab = true;
        }
        t.Obligatory = c.ReadBool(sec, QStringLiteral("Obligatory"), false);
        t.LookupFrame = nullptr;
    }
    for (int j = 0; j < InfoFieldCount; ++j) {
        TCnfTable &f = *InfoFields[size_t(j)];
        const QString sec = Num("Inf", j + 1);
        f.Active = c.ReadBool(sec, QStringLiteral("Active"), false);
        f.Name = c.ReadString(sec, QStringLiteral("Name"), QString());
        f.Obligatory = c.ReadBool(sec, QStringLiteral("Obligatory"), false);
        f.NumbersOnly = c.ReadBool(sec, QStringLiteral("NumbersOnly"), false);
        f.LookupFrame = nullptr;
    }
    // The options dialog numbers the customer table 1, so section Tab3 holds the
    // switches of tab two, Tab4 those of tab three, and so on.
    const QString t3 = QStringLiteral("Tab3"), t4 = QStringLiteral("Tab4"), t5 = QStringLiteral("Tab5"),
                  t6 = QStringLiteral("Tab6");
    SubTab3AddressIsActive = c.ReadBool(t3, QStringLiteral("SubTab3AddressIsActive"), false);
    SubTab3RFIDIsActive = c.ReadBool(t3, QStringLiteral("SubTab3RFIDIsActive"), false);
    SubTab4FieldsIsActive = c.ReadBool(t4, QStringLiteral("SubTab4FieldsIsActive"), false);
    SubTab4Field1Name = c.ReadString(t4, QStringLiteral("SubTab4Field1Name"), QString());
    SubTab4Field2Name = c.ReadString(t4, QStringLiteral("SubTab4Field2Name"), QString());
    SubTab4Field3Name = c.ReadString(t4, QStringLiteral("SubTab4Field3Name"), QString());
    SubTab5FieldsIsActive = c.ReadBool(t5, QStringLiteral("SubTab5FieldsIsActive"), false);
    SubTab5Field1Name = c.ReadString(t5, QStringLiteral("SubTab5Field1Name"), QString());
    SubTab5Field2Name = c.ReadString(t5, QStringLiteral("SubTab5Field2Name"), QString());
    SubTab6FieldsIsActive = c.ReadBool(t6, QStringLiteral("SubTab6FieldsIsActive"), false);
    SubTab6Field1Name = c.ReadString(t6, QStringLiteral("SubTab6Field1Name"), QString());
    SubTab6Field2Name = c.ReadString(t6, QStringLiteral("SubTab6Field2Name"), QString());
}

void TWeightOpt::LoadExportAndLan(TConfig &c)
{
    const QString e = QStringLiteral("Export");
    ExportWgtToFile = c.ReadBool(e, QStringLiteral("ExportWgtToFile"), false);
    ExportWgtToFileWeighList = c.ReadBool(e, QStringLiteral("ExportWgtToFileWeighList"), false);
    ExportWgtToFileFormat = c.ReadInteger(e, QStringLiteral("ExportWgtToFileFormat"), 0);
    PathToExportFolder = c.ReadString(e, QStringLiteral("PathToExportFolder"), QString());
    ExportDailyFolderPath = c.ReadString(e, QStringLiteral("ExportDailyFolderPath"), QString());
    // A stored time that cannot be read is replaced by the present one, so a single bad value does
    // not end the load at step 10.
    try {
        ExportDailyTime = c.ReadFloat(e, QStringLiteral("ExportDailyTime"), NowDelphi());
    } catch (...) {
        ExportDailyTime = NowDelphi();
    }
    ExportOuterFolder = c.ReadString(e, QStringLiteral("ExportOuterFolder"), QString());
    if (PathToExportFolder.isEmpty())
        ExportWgtToFile = false; // only in memory: the file keeps what the operator set
}

void TWeightOpt::LoadWeighingRules(TConfig &c)
{
    const QString p = QStringLiteral("Params");
    LoginAutUserID = c.ReadInteger(p, QStringLiteral("LoginAutUserID"), 0);
    IsMinTime2Weighing = c.ReadBool(p, QStringLiteral("IsMinTime2Weighing"), false);
    IsMaxMass2Weighing = c.ReadBool(p, QStringLiteral("IsMaxMass2Weighing"), false);
    MinTime2Weighing = c.ReadInteger(p, QStringLiteral("MinTime2Weighing"), 0);
    MaxMass2Weighing = c.ReadInteger(p, QStringLiteral("MaxMass2Weighing"), 0);
    ElemOnlyWithCode = c.ReadBool(p, QStringLiteral("ElemOnlyWithCode"), false);
    ElemUniqueCode = c.ReadBool(p, QStringLiteral("ElemUniqueCode"), false);
    ElemAutoCode = c.ReadBool(p, QStringLiteral("ElemAutoCode"), false);
    ElemCustIncident = c.ReadBool(p, QStringLiteral("ElemCustIncident"), false);
    RoundingIndex = c.ReadInteger(p, QStringLiteral("RoundingIndex"), 0);
    IsCompositionEnabled = c.ReadBool(p, QStringLiteral("IsCompositionEnabled"), false);
    IsWeighingManual = c.ReadBool(p, QStringLiteral("IsWeighingManual"), false);
    ScaleAddPalette = c.ReadBool(p, QStringLiteral("ScaleAddPalette"), false);
    ScaleAddBelt = c.ReadBool(p, QStringLiteral("ScaleAddBelt"), false);
    IsWeighClosing = c.ReadBool(p, QStringLiteral("IsWeighClosing"), false);
    IsWeighingItemAmount = c.ReadBool(p, QStringLiteral("IsWeighingItemAmount"), false);
    IsMassUpdating = c.ReadBool(p, QStringLiteral("IsMassUpdating"), false);
    IsNoOkAfterWgt = c.ReadBool(p, QStringLiteral("IsNoOkAfterWgt"), false);
}

// All weighing readers share one kind, set for the station, while port and address come from the
// section of each reader, "Card1" onwards.
void TWeightOpt::LoadCardReaders(TConfig &c)
{
    const QString p = QStringLiteral("Params");
    TransponderKind = c.ReadInteger(p, QStringLiteral("TransponderKind"), 0);
    TransponderIsBaudRate = c.ReadBool(p, QStringLiteral("TransponderIsBaudRate"), false);
    TransponderBaudRate = c.ReadInteger(p, QStringLiteral("TransponderBaudRate"), -1);
    const std::optional<quint8> kind = ReaderKindFromTransponderKind(TransponderKind);
    for (int i = 0; i < WeighingReaderCount; ++i) {
        TCardRead &r = *WeighingReaders[size_t(i)];
        if (kind)
            r.ReaderType = *kind;
        // The link has its own copy of the type and is brought into line even when the stored kind
        // was not recognised and the type stayed as it was.
        r.Link->ReaderKind = r.ReaderType;
        const QString sec = Num("Card", i + 1);
        r.Active = c.ReadBool(sec, QStringLiteral("Active"), false);
        r.ComPort = c.ReadString(sec, QStringLiteral("Com"), QString());
        r.IsTcp = c.ReadBool(sec, QStringLiteral("Ethernet"), false);
        r.Host = c.ReadString(sec, QStringLiteral("EthernetIP"), QString());
        r.Port = c.ReadString(sec, QStringLiteral("EthernetPort"), QString());
        if (i == 0) {
            r.PcscMode = c.ReadBool(sec, QStringLiteral("IsMifareASC"), false);
            Card1AutoWeight = c.ReadBool(sec, QStringLiteral("AutoWeight"), false);
        }
        // A rate of its own is possible just for the first reader, and only with the switch on.
        // Every other reader gets -1, which is also the default of the setting.
        r.BaudRate = (i == 0 && TransponderIsBaudRate) ? TransponderBaudRate : -1;
    }
}

void TWeightOpt::LoadWorkflow(TConfig &c)
{
    const QString p = QStringLiteral("Params");
    auto B = [&](const char *key, bool def) { return c.ReadBool(p, QString::fromLatin1(key), def); };
    auto I = [&](const char *key, int def) { return c.ReadInteger(p, QString::fromLatin1(key), def); };
    auto S = [&](const char *key, const QString &def) { return c.ReadString(p, QString::fromLatin1(key), def); };

    CompStationName = S("CompStationName", QString());
    if (CompStationName.isEmpty())
        CompStationName = GetComputerNameText(); // held in memory only, never written back
    MultiWeight = B("MultiWeight", false);
    IsMultiWeightAdd = B("IsMultiWeightAdd", false);
    SingleWeight = B("SingleWeight", false);
    DoubleWeight = B("DoubleWeight", false);
    ChangeParams = B("ChangeParams", true);
    Assembly = B("Assembly", false);
    AssemblyIsAutoUpdate = B("AssemblyIsAutoUpdate", false);
    AssemblyIsUpdOnlyDict = B("AssemblyIsUpdOnlyDict", false);
    WeighKindOnList = B("WeighKindOnList", true);
    AdditionalWndBeforeWgt = B("AdditionalWndBeforeWgt", false);
    IsMassDeclNeeded = B("IsMassDeclNeeded", false);
    IsProdRecipe = B("IsProdRecipe", false);
    IsSaveTerminalLogs = B("IsSaveTerminalLogs", false);
    SaveTerminalLogsPath = S("SaveTerminalLogsPath", QString());
    // The weighing readers hold the address of this settings object, so changing the two fields
    // here reaches all of them at once.
    TerminalLogSettings.LogOn = IsSaveTerminalLogs;
    TerminalLogSettings.LogFolder = SaveTerminalLogsPath;
    Package = B("Package", false);
    ReceiptPriceEnabled = B("ReceiptPriceEnabled", false);
    ReceiptPriceChange = B("ReceiptPriceChange", false);
    DivPercent = B("DivPercent", false);
    DivPercentDefIdx = I("DivPercentDefIdx", 0);
    CmplWgt = B("CmplWgt", false);
    AutoWgtTp = B("AutoWgtTp", false);
    WorkWithCointainer = B("WorkWithCointainer", false);
    DefCointainer = I("DefCointainer", -1);
    DelCointainerAftWgt = B("DelCointainerAftWgt", false);
    CointainerChName = B("CointainerChName", false);
    ReceiptIsSolas = B("ReceiptIsSolas", false);
    WorkWithSwitchBridges = B("WorkWithSwitchBridges", false);
    BlockTrans = B("BlockTrans", false);
    WgtControl = B("WgtControl", false);
    InOutDef = I("InOutDef", 0);
    SaveTaraAfterWgt = B("SaveTaraAfterWgt", false);
    AutoSaveTaraAfterWgt = B("AutoSaveTaraAfterWgt", false);
    UpperLtr = B("UpperLtr", false);
    Store = B("Store", false);
    IsStoreAutoStates = B("IsStoreAutoStates", false);
    StoreAutoStateIndex = I("StoreAutoStateIndex", 0);
    IsStoreNoConfirm = B("IsStoreNoConfirm", false);
    lang = S("lang", QStringLiteral("english"));
    ConnAtStart = B("ConnAtStart", false);
    CarNbrNoSpaces = B("CarNbrNoSpaces", false);
}

void TWeightOpt::LoadMergeAndKpo(TConfig &c)
{
    const QString m = QStringLiteral("Merge");
    MergeIsFirstWgt = c.ReadBool(m, QStringLiteral("MergeIsFirstWgt"), false);
    MergeIsFinishWgt = c.ReadBool(m, QStringLiteral("MergeIsFinishWgt"), false);
    JoinIsFinishWgt = c.ReadBool(m, QStringLiteral("JoinIsFinishWgt"), false);
    KPO_En = c.ReadBool(QStringLiteral("Params"), QStringLiteral("KPO_En"), false);
    const QString w = QStringLiteral("Waste");
    WasteShowAfterWeighing = c.ReadBool(w, QStringLiteral("ShowKpoAfterWeighing"), false);
    KpoNumberFormat = c.ReadInteger(w, QStringLiteral("KpoNumberFormat"), 0);
    WasteProcessTable = c.ReadInteger(w, QStringLiteral("ProcessTable"), -1);
    WasteCommunityTable = c.ReadInteger(w, QStringLiteral("CommunityTable"), 0);
    WasteTransportTable = c.ReadInteger(w, QStringLiteral("TransportTable"), 0);
    WastePlaceDestTable = c.ReadInteger(w, QStringLiteral("PlaceDestTable"), 0);
    KpoMassChangeAllowed = c.ReadBool(w, QStringLiteral("KpoMassChangeAllowed"), false);
    KpoPrintToDefault = c.ReadBool(w, QStringLiteral("KpoPrintToDefault"), false);
    KpoPrinterName = c.ReadString(w, QStringLiteral("KpoPrinterName"), QString());
    // Held to 1..10, so a stored 0 still prints one copy and a stored 50 prints ten.
    KpoCopies = qBound(1, c.ReadInteger(w, QStringLiteral("KpoCopies"), 1), 10);
    KpoPaperFormat = c.ReadInteger(w, QStringLiteral("KpoPaperFormat"), 0);
    KpoGraphicPrint = c.ReadBool(w, QStringLiteral("KpoGraphicPrint"), true);
    KpoPdfExport = c.ReadBool(w, QStringLiteral("KpoPdfExport"), false);
    KpoPdfFolder = c.ReadString(w, QStringLiteral("KpoPdfFolder"), QString());
    KpoPrintNotes = c.ReadBool(w, QStringLiteral("KpoPrintNotes"), false);
    KpoHidePlates = c.ReadBool(w, QStringLiteral("KpoHidePlates"), false);
    KpoDateBesideSignature = c.ReadBool(w, QStringLiteral("KpoDateBesideSignature"), false);
    AttachedFilesFolder = c.ReadString(w, QStringLiteral("AttachedFilesFolder"), QString());
    KeoAutoNumber = c.ReadBool(w, QStringLiteral("KeoAutoNumber"), false);
    const QString k = QStringLiteral("Contract");
    ContractFilesFolder = c.ReadString(k, QStringLiteral("FilesFolder"), QString());
    ContractLimitWarning = c.ReadBool(k, QStringLiteral("LimitWarning"), false);
    // A percentage held to 0..100: 150 becomes 100 and -5 becomes 0.
    ContractLimitWarningThreshold = qBound(0, c.ReadInteger(k, QStringLiteral("LimitWarningThreshold"), 80), 100);
    ContractNarrowProcesses = c.ReadBool(k, QStringLiteral("NarrowProcesses"), false);
}

// Reads the control module's connection, then the program that the stored type selects, and then
// only the settings belonging to that type. Settings of the other types are not read, so their
// records keep what an earlier load put there.
void TWeightOpt::LoadAutomat(TConfig &c)
{
    const QString a = QStringLiteral("AUTOMAT");
    AutoWeight = c.ReadBool(a, QStringLiteral("AutoWeight"), false);
    const QString io = QStringLiteral("InOut");
    TDadeCard &m = *DadeCard;
    m.Active = c.ReadBool(io, QStringLiteral("Active"), false);
    m.Com = c.ReadString(io, QStringLiteral("Com"), QString());
    m.EthernetIP = c.ReadString(io, QStringLiteral("EthernetIP"), QString());
    m.EthernetPort = c.ReadInteger(io, QStringLiteral("EthernetPort"), 0);
    m.Ethernet = c.ReadBool(io, QStringLiteral("Ethernet"), false);

    const int type = c.ReadInteger(a, QStringLiteral("Type"), 0);
    const std::optional<quint8> program = ProgramCodeFromAutomatType(type);
    if (!program) {
        // A type the module runs no program for must not leave the module running
        // the program of an earlier load.
        if (m.ProgramCode != 0)
            qCWarning(lcOptions, "AUTOMAT Type %d selects no control-module program; program %d switched off",
                      type, int(m.ProgramCode));
        m.ProgramCode = 0;
        return;
    }
    m.ProgramCode = *program;
    // The labels are types from the file, not program codes: case 14 belongs to program 12, while
    // program 14 is selected by type 16.
    switch (type) {
    case 1: {
        TDouble_ANPR_2Brr_2Prt &d = AutoWgt->DoubleAnprSettings;
        d.PrintIn = c.ReadBool(a, QStringLiteral("PrintIn"), false);
        d.PrintOut = c.ReadBool(a, QStringLiteral("PrintOut"), false);
        d.PrinterInName = c.ReadString(a, QStringLiteral("PrinterInName"), QString());
        d.PrinterOutName = c.ReadString(a, QStringLiteral("PrinterOutName"), QString());
        d.PrintInCopy = c.ReadInteger(a, QStringLiteral("PrintInCopy"), 1);
        d.PrintOutCopy = c.ReadInteger(a, QStringLiteral("PrintOutCopy"), 1);
        d.AtmCamIn = c.ReadInteger(a, QStringLiteral("AtmCamIn"), 1);
        d.AtmCamOut = c.ReadInteger(a, QStringLiteral("AtmCamOut"), 2);
        break;
    }
    case 14:
        AtmBarcodePrnIP = c.ReadString(a, QStringLiteral("AtmBarcodePrnIP"), QString());
        AtmBarcodePrnPort = c.ReadInteger(a, QStringLiteral("AtmBarcodePrnPort"), 9100);
        // The ini file keeps one line per key, so the lines of the description are
        // stored joined by the marker.
        CntrlModBarcodeDesc =
            ReplaceVykMarker(c.ReadString(a, QStringLiteral("CntrlModBarcodeDesc"), QString()), QStringLiteral("\r\n"));
        break;
    case 15:
        LoadAutomatZe06(c);
        break;
    case 16:
        for (auto &reader : m.RogerReaders)
            reader->LoadFromConfig(c);
        // Called after every reader has been loaded, because which of them are active is known
        // only then.
        m.RebuildActiveRogerReaders();
        break;
    case 17:
        LoadOuterPrinters(c);
        break;
    default:
        break;
    }
}

void TWeightOpt::LoadAutomatZe06(TConfig &c)
{
    const QString a = QStringLiteral("AUTOMAT");
    for (int n = 1; n <= AccessReaderCount; ++n) {
        TCardRead &r = *AccessReaders[size_t(n - 1)];
        r.Active = c.ReadBool(a, Num("ACTIVE_AT06_", n), false);
        const int scale = c.ReadInteger(a, Num("SCALE_AT06_", n), 1);
        // The file counts scales from 1 and ScaleObject from 0, so 2 in the file means position 1.
        // A number out of range leaves the reader on the scale it already has.
        if (scale >= 1 && scale <= ScaleCount)
            r.SetScale(ScaleObject(scale - 1));
        r.ReaderType = 2; // the readers of this program speak the TRD-FLAT protocol over TCP
        r.IsTcp = true;
        r.Host = c.ReadString(a, Num("IP_AT06_", n), QString());
        r.Port = c.ReadString(a, Num("Port_AT06_", n), QString());
    }
    AT06_PrintIP = c.ReadString(a, QStringLiteral("AT06_PrintIP"), QString());
    AT06_PrintPort = c.ReadString(a, QStringLiteral("AT06_PrintPort"), QString());
    TrafficLight0->Active = c.ReadBool(a, QStringLiteral("ACTIVE_AT06_Output"), false);
    TrafficLight0->EthernetIP = c.ReadString(a, QStringLiteral("AT06_OutputIP"), QString());
    TrafficLight0->EthernetPort = c.ReadInteger(a, QStringLiteral("AT06_OutputPort"), 0);
    // LoadOptions has set this to 0 at its first step, so the limit is above zero only when this
    // program is selected and the file gives one.
    MaxTransitCount = c.ReadInteger(QStringLiteral("Params"), QStringLiteral("MaxTransitCount"), 0);
}

void TWeightOpt::LoadOuterPrinters(TConfig &c)
{
    for (int n = 1; n <= 2; ++n) {
        TOuterPrinter &p = *OuterPrinters[size_t(n - 1)];
        const QString s = Num("OuterPrinter_", n);
        p.EthernetIP = c.ReadString(s, QStringLiteral("EthernetIP"), QString());
        p.EthernetPort = c.ReadString(s, QStringLiteral("EthernetPort"), QString());
        p.Com = c.ReadString(s, QStringLiteral("Com"), QString());
        p.BautRateIndex = c.ReadInteger(s, QStringLiteral("BautRateIndex"), 0);
        p.PrintCopyNbr = c.ReadInteger(s, QStringLiteral("PrintCopyNbr"), 1);
        p.ComPortCom = c.ReadBool(s, QStringLiteral("ComPortCom"), false);
        p.IsWgtFirst = c.ReadBool(s, QStringLiteral("IsWgtFirst"), false);
        p.IsWgtSecond = c.ReadBool(s, QStringLiteral("IsWgtSecond"), false);
    }
}

void TWeightOpt::LoadTerminalsProtectionLights(TConfig &c)
{
    for (auto &t : Terminals) {
        t->Config->Load(c);
        const int pos = t->Config->Scl_Nbr;
        // Scl_Nbr is a position counted from 0 and is passed on unchanged. With a value outside
        // the scales the terminal stays on the scale it had.
        if (pos >= 0 && pos < ScaleCount)
            t->SetScale(ScaleObject(pos));
    }
    // No station key configures the remote control; it stays off until something does.
    RemoteCtrl->Active = false;
    RemoteCtrl->Enabled = false;
    const QString s = QStringLiteral("SclPrt");
    TScaleProtect &p = *ScaleProtect;
    p.Active = c.ReadBool(s, QStringLiteral("Active"), false);
    p.DNAWgt = c.ReadBool(s, QStringLiteral("DNAWgt"), false);
    p.MdConn = c.ReadBool(s, QStringLiteral("MdConn"), false);
    p.Com = c.ReadString(s, QStringLiteral("Com"), QString());
    // Scale keys count from 1 but inputs from 0, so the first input of the first scale is stored
    // under "InS1_0". Changing either start would make existing files be read wrongly.
    for (size_t k = 0; k < p.Scales.size(); ++k) {
        TScaleForProtect &e = p.Scales[k];
        const int n = int(k) + 1;
        e.Scl = c.ReadBool(s, Num("Scl", n), false);
        e.LogicScl = c.ReadInteger(s, Num("LogicScl", n), 0);
        for (size_t j = 0; j < e.Inputs.size(); ++j)
            e.Inputs[j].InS = c.ReadBool(s, QStringLiteral("InS%1_%2").arg(n).arg(j), false);
    }
    for (auto &l : TrafficLights)
        l->LoadFromConfig(c);
}

void TWeightOpt::LoadReceiptPrinting(TConfig &c)
{
    const QString r = QStringLiteral("Receipt");
    PrintIn = c.ReadBool(r, QStringLiteral("PrintIn"), false);
    PrintOut = c.ReadBool(r, QStringLiteral("PrintOut"), true);
    PrintInCopy = c.ReadInteger(r, QStringLiteral("PrintInCopy"), 1);
    PrintOutCopy = c.ReadInteger(r, QStringLiteral("PrintOutCopy"), 1);
    PrintAuto = c.ReadBool(r, QStringLiteral("PrintAuto"), false);
    PrintToDefault = c.ReadBool(r, QStringLiteral("PrintToDefault"), true);
    PrinterName = c.ReadString(r, QStringLiteral("PrinterName"), QString());
    PaperSizeIn = c.ReadInteger(r, QStringLiteral("PaperSizeIn"), 0);
    PaperSizeOut = c.ReadInteger(r, QStringLiteral("PaperSizeOut"), 0);
    TicketPerPageIn = c.ReadInteger(r, QStringLiteral("TicketPerPageIn"), 1);
    TicketPerPageOut = c.ReadInteger(r, QStringLiteral("TicketPerPageOut"), 1);
    PathToLogoFile = c.ReadString(r, QStringLiteral("PathToLogoFile"), QString());
    TicketWithLogo = c.ReadBool(r, QStringLiteral("TicketWithLogo"), false);
    // The dialog writes "graphic" or "txt"; a hand-edited "Graphic" still means
    // graphic printing, not the dot-matrix output.
    const QString mode = c.ReadString(r, QStringLiteral("PrintMode"), QStringLiteral("graphic"));
    // Blanks around the word and its case are ignored. Any word other than "graphic" selects text
    // printing, and the character set is read only then; graphic printing sets it to 0 and drops
    // the set of an earlier load.
    if (mode.trimmed().compare(QLatin1String("graphic"), Qt::CaseInsensitive) == 0) {
        TicketPrintSettings.IsGraphicMode = true;
        TicketPrintSettings.PrintCharSet = 0;
    } else {
        TicketPrintSettings.IsGraphicMode = false;
        TicketPrintSettings.PrintCharSet = c.ReadInteger(r, QStringLiteral("PrintCharSet"), 0);
    }
    TicketPrintSettings.RawMode = c.ReadBool(r, QStringLiteral("RawMode"), false);
    TicketPrintSettings.FontType = c.ReadInteger(r, QStringLiteral("FontType"), 0);
    TicketPrintSettings.LeftMargin = c.ReadInteger(r, QStringLiteral("LeftMargin"), 0);
}

void TWeightOpt::LoadCompany(TConfig &c)
{
    CmpId = c.ReadInteger(QStringLiteral("Company"), QStringLiteral("CmpId"), 0);
    ChooseCmp = c.ReadBool(QStringLiteral("Params"), QStringLiteral("ChooseCmp"), false);
}

void TWeightOpt::LoadReceiptHeaders(TConfig &c)
{
    // The exception is caught by LoadOptions and ends the load at step 20, so the settings of
    // steps 21 to 27 keep their earlier values. The company record therefore has to be there
    // before the options are loaded.
    if (!OwnerCompany)
        throw std::runtime_error("no current company record for the receipt header lines");
    const QString r = QStringLiteral("Receipt");
    // Each line is stored behind the marker so that an ini reader keeps leading
    // blanks and an empty line; the marker itself is never printed.
    QString *lines[] = {&OwnerCompany->HeaderText1, &OwnerCompany->HeaderText2, &OwnerCompany->HeaderText3,
                        &OwnerCompany->HeaderText4};
    for (int i = 0; i < 4; ++i) {
        *lines[i] = c.ReadString(r, Num("HeaderText", i + 1), QString());
        *lines[i] = ReplaceVykMarker(*lines[i], QString());
    }
}

void TWeightOpt::LoadServiceAndTares(TConfig &c)
{
    const QString p = QStringLiteral("Params");
    InnerWeight = c.ReadBool(p, QStringLiteral("InnerWeight"), false);
    NormalWeight = c.ReadBool(p, QStringLiteral("NormalWeight"), false);
    TaraWeight = c.ReadBool(p, QStringLiteral("TaraWeight"), false);
    IsBigControls = c.ReadBool(p, QStringLiteral("IsBigControls"), false);
    WarningSngl = c.ReadBool(p, QStringLiteral("WarningSngl"), false);
    TaraBlock = c.ReadBool(p, QStringLiteral("TaraBlock"), false);
    BlockAutomaticLoadTara = c.ReadBool(p, QStringLiteral("BlockAutomaticLoadTara"), false);
    WarningDays = c.ReadInteger(p, QStringLiteral("WarningDays"), 1);
}

void TWeightOpt::LoadDisplaysDatabaseCameras(TConfig &c)
{
    for (auto &d : OuterDisplays)
        d->LoadFromConfig(c);

    const QString db = QStringLiteral("DataBase");
    ServerIP = c.ReadString(db, QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
    PathToDBFile = c.ReadString(db, QStringLiteral("PathToDBFile"), QString());
    PathToDBFileMID = c.ReadString(db, QStringLiteral("PathToDBFileMID"), QString());
    // The same defaults as the database connection reads: the account is a
    // setting, never a password built into the program.
    User = c.ReadString(db, QStringLiteral("User"), DefaultDataBaseUserScrambled());
    // The default is scrambled like a stored value, so both go through the same step. The field
    // holds scrambled text only between these two lines.
    User = Descramble(User);
    Pass = c.ReadString(db, QStringLiteral("Pass"), DefaultDataBasePassScrambled());
    Pass = Descramble(Pass);
    Local = c.ReadBool(db, QStringLiteral("Local"), true);

    const QString cam = QStringLiteral("Camera");
    CameraActive = c.ReadBool(cam, QStringLiteral("Active"), false);
    const int sourceType = c.ReadInteger(cam, QStringLiteral("SourceType"), 0);
    // Any other number is ignored and the source type in use before the load stays.
    if (sourceType == 0 || sourceType == 1)
        SourceType = sourceType;
    CamAmount = c.ReadInteger(cam, QStringLiteral("CamAmount"), 1);
    VideoFolder = c.ReadString(cam, QStringLiteral("VideoFolder"), QString());
    SavePhotos = c.ReadBool(cam, QStringLiteral("SavePhotos"), false);
    AutoStart = c.ReadBool(cam, QStringLiteral("AutoStart"), false);
    VideoNoPreview = c.ReadBool(cam, QStringLiteral("VideoNoPreview"), false);
    CameraWndWithWgtWnd = c.ReadBool(cam, QStringLiteral("CameraWndWithWgtWnd"), false);
    RefreshTime = c.ReadInteger(cam, QStringLiteral("RefreshTime"), 300);
    WindowOrder = c.ReadInteger(cam, QStringLiteral("WindowOrder"), 1);
    LoggerWithCamera = c.ReadBool(cam, QStringLiteral("LoggerWithCamera"), false);
    // Written by the settings window's monitoring page; read back so that its ticks stick.
    LoggerOnlyStable = c.ReadBool(QStringLiteral("Logger"), QStringLiteral("LoggerOnlyStable"), false);
    LoggerTrafficEnabled = c.ReadBool(QStringLiteral("Logger"), QStringLiteral("LoggerTrafficEnabled"), false);
    MultiplexedInput = c.ReadBool(cam, QStringLiteral("MultiplexedInput"), false);
    VideoPrevSizeW = c.ReadInteger(cam, QStringLiteral("VideoPrevSizeW"), 320);
    VideoPrevSizeH = c.ReadInteger(cam, QStringLiteral("VideoPrevSizeH"), 240);
    VideoIsRestart = c.ReadBool(cam, QStringLiteral("VideoIsRestart"), false);
    VideoRestartMin = c.ReadInteger(cam, QStringLiteral("VideoRestartMin"), 120);

    // Sections count from 1 and the array from 0: "Video1" fills Cameras[0]. The loop covers the
    // whole array, whatever CamAmount says.
    for (size_t n = 1; n <= Cameras.size(); ++n) {
        TOvVideo &v = *Cameras[n - 1];
        const QString s = Num("Video", int(n));
        v.Active = c.ReadBool(s, QStringLiteral("Active"), false);
        v.AnalogCam = c.ReadBool(s, QStringLiteral("AnalogCam"), false);
        v.Url = c.ReadString(s, QStringLiteral("URL"), QString());
        v.VideoSizeIp = c.ReadInteger(s, QStringLiteral("VideoSize_IP"), 0);
        v.ConnTimeOut = c.ReadInteger(s, QStringLiteral("ConnTimeOut"), 10000);
        v.ReceiveTimeOut = c.ReadInteger(s, QStringLiteral("ReceiveTimeOut"), 5000);
        v.VideoDevice = c.ReadString(s, QStringLiteral("VideoDevice"), QString());
        v.AnalogVideoStandard = c.ReadString(s, QStringLiteral("AnalogVideoStandard"), QString());
        v.VideoSize = c.ReadString(s, QStringLiteral("VideoSize"), QString());
        v.VideoInput = c.ReadString(s, QStringLiteral("VideoInput"), QString());
        v.Fps = c.ReadInteger(s, QStringLiteral("Fps"), 0);
        v.JpegQuality = c.ReadInteger(s, QStringLiteral("JpegQuality"), 100);
        v.Rotation = c.ReadInteger(s, QStringLiteral("Rotation"), 0);
        v.UserNameIP = c.ReadString(s, QStringLiteral("UserNameIP"), QString());
        v.UserNameIP = Descramble(v.UserNameIP);
        v.PassIP = c.ReadString(s, QStringLiteral("PassIP"), QString());
        v.PassIP = Descramble(v.PassIP);
        v.ZoomActive = c.ReadBool(s, QStringLiteral("ZoomActive"), false);
        v.ZoomLeft = c.ReadInteger(s, QStringLiteral("ZoomLeft"), -1);
        v.ZoomRight = c.ReadInteger(s, QStringLiteral("ZoomRight"), -1);
        v.ZoomTop = c.ReadInteger(s, QStringLiteral("ZoomTop"), -1);
        v.ZoomBottom = c.ReadInteger(s, QStringLiteral("ZoomBottom"), -1);
    }

    const QString b = QStringLiteral("Backup");
    DoBackup = c.ReadBool(b, QStringLiteral("DoBackup"), false);
    BackupFolder = c.ReadString(b, QStringLiteral("BackupFolder"), QString());
    DelFiles = c.ReadBool(b, QStringLiteral("DelFiles"), false);
    DelDays = c.ReadInteger(b, QStringLiteral("DelDays"), 1);
}

void TWeightOpt::LoadReceiptContents(TConfig &c)
{
    const QString r = QStringLiteral("Receipt");
    auto B = [&](const char *key, bool def) { return c.ReadBool(r, QString::fromLatin1(key), def); };
    MatrixESC = c.ReadInteger(r, QStringLiteral("MatrixESC"), 0);
    MatrixOEM = B("MatrixOEM", true);
    MatrixGraphic = B("MatrixGraphic", false);
    MatrixEOP = B("MatrixEOP", true);
    MatrixFont12cpi = B("MatrixFont12cpi", false);
    MatrixFont15cpi = B("MatrixFont15cpi", false);
    MatrixFontWide = B("MatrixFontWide", false);
    MatrixFontCondensed = B("MatrixFontCondensed", false);
    ReceiptTitleChanged = B("ReceiptTitleChanged", false);
    ReceiptTitle = c.ReadString(r, QStringLiteral("ReceiptTitle"), QString());
    WithCustAddress = B("WithCustAddress", true);
    WithCustNip = B("WithCustNip", true);
    WithProductCode = B("WithProductCode", false);
    WithFieldCode = B("WithFieldCode", false);
    WithAlibi = B("WithAlibi", false);
    WithAlibiInfo = B("WithAlibiInfo", false);
    Degree90 = B("90Degree", false);
    DeclNetto = B("DeclNetto", false);
    IsPhoto = B("IsPhoto", false);
}

void TWeightOpt::LoadEditRights(TConfig &c)
{
    const QString p = QStringLiteral("Params");
    ElemWgtDateActive = c.ReadBool(p, QStringLiteral("ElemWgtDateActive"), false);
    ElemWgtMassActive = c.ReadBool(p, QStringLiteral("ElemWgtMassActive"), false);
    ElemWgtNbrActive = c.ReadBool(p, QStringLiteral("ElemWgtNbrActive"), false);
}

void TWeightOpt::LoadReceiptPdfAndMail(TConfig &c)
{
    const QString r = QStringLiteral("Receipt");
    IsWeightCustomPreview = c.ReadBool(r, QStringLiteral("IsWeightCustomPreview"), false);
    ReceiptStatementInfo = c.ReadBool(r, QStringLiteral("ReceiptStatementInfo"), false);
    BlockWgtEditAfterPrint = c.ReadBool(r, QStringLiteral("BlockWgtEditAfterPrint"), false);
    PdfAutoGen1 = c.ReadBool(r, QStringLiteral("PdfAutoGen1"), false);
    PdfAutoGen2 = c.ReadBool(r, QStringLiteral("PdfAutoGen2"), false);
    PdfIsWeighList = c.ReadBool(r, QStringLiteral("PdfIsWeighList"), false);
    PdfFolder = c.ReadString(r, QStringLiteral("PdfFolder"), QString());
    ReceiptIsSendCustomer = c.ReadBool(r, QStringLiteral("ReceiptIsSendCustomer"), false);
    ReceiptIsSendEmail = c.ReadBool(r, QStringLiteral("ReceiptIsSendEmail"), false);
    ReceiptSendEmail = c.ReadString(r, QStringLiteral("ReceiptSendEmail"), QString());
    ReceiptIsBccEmail = c.ReadBool(r, QStringLiteral("ReceiptIsBccEmail"), false);
    ReceiptEmailHost = c.ReadString(r, QStringLiteral("ReceiptEmailHost"), QString());
    ReceiptEmailPort = c.ReadString(r, QStringLiteral("ReceiptEmailPort"), QString());
    ReceiptEmailUser = c.ReadString(r, QStringLiteral("ReceiptEmailUser"), QString());
    ReceiptEmailPassword = Descramble(c.ReadString(r, QStringLiteral("ReceiptEmailPassword"), QString()));
    Bhp = c.ReadBool(r, QStringLiteral("Bhp"), false);
    BhpFile = c.ReadString(r, QStringLiteral("BhpFile"), QString());
}

void TWeightOpt::LoadReceiptPackagingAndDirt(TConfig &c)
{
    BoxSumOnly = c.ReadBool(QStringLiteral("Receipt"), QStringLiteral("BoxSumOnly"), false);
    ElemDirtActive = c.ReadBool(QStringLiteral("Params"), QStringLiteral("ElemDirtActive"), false);
    ElemDirtValueActive = c.ReadBool(QStringLiteral("Params"), QStringLiteral("ElemDirtValueActive"), false);
    // The outer light-state database is configured elsewhere; every load starts it off.
    TrfLgtDbSettings->Active = false;
    TrfLgtDbSettings->Server.clear();
    TrfLgtDbSettings->Database.clear();
}

// ---------------------------------------------------------------------------
// Mass units, formatting and rounding.

QString TWeightOpt::GetMassUnitName() const
{
    // Indexes 1 and 2 both stand for 1000 kg and differ in the name and in the number of decimals.
    // An index outside 0..2 gives an empty name here, while the factor functions below treat it
    // like kilograms.
    switch (MassUnitIdx) {
    case 0: return strKG_CONST_SMALL;
    case 1: return strMG_CONST_SMALL;
    case 2: return strT_CONST_SMALL;
    default: return QString();
    }
}

QString TWeightOpt::GetKgUnitName() const
{
    return (MassUnitIdx >= 0 && MassUnitIdx <= 2) ? strKG_CONST_SMALL : QString();
}

QString TWeightOpt::GetMassFactorText() const
{
    return (MassUnitIdx == 1 || MassUnitIdx == 2) ? QStringLiteral("0.001") : QStringLiteral("1");
}

double TWeightOpt::GetKgPerMassUnit() const
{
    // The inverse of GetMassUnitPerKg. The two and GetMassFactorText have to change together, or a
    // mass converted to the station unit and back would not be the same.
    return (MassUnitIdx == 1 || MassUnitIdx == 2) ? 1000.0 : 1.0;
}

double TWeightOpt::GetMassUnitPerKg() const
{
    return (MassUnitIdx == 1 || MassUnitIdx == 2) ? 0.001 : 1.0;
}

int TWeightOpt::GetMassDecimals() const
{
    // Three decimals in index 1 show single kilograms, as 12345 kg is 12.345; two decimals in
    // index 2 stop at tens of kilograms.
    return MassUnitIdx == 1 ? 3 : MassUnitIdx == 2 ? 2 : 0;
}

int TWeightOpt::GetUnitPriceDecimals() const
{
    // A price per kilogram is a thousandth of the price per 1000 kg and needs more places: 123.45
    // for 1000 kg is 0.12345 for one kilogram, exactly five decimals.
    return MassUnitIdx == 0 ? 5 : (MassUnitIdx == 1 || MassUnitIdx == 2) ? 2 : 0;
}

QString TWeightOpt::GetCurrencyName() const
{
    return strtxtCurrency;
}

double TWeightOpt::GetRoundingParam() const
{
    // An index without a step of its own gives 0, which a caller has to test before dividing by
    // it.
    switch (RoundingIndex) {
    case 1: return 10;
    case 2: return 0.1;
    case 3: return 0.01;
    default: return 0;
    }
}

// Takes kilograms, converts them to the station unit and writes them with the given number of
// decimals. A negative number of decimals lets the unit decide: whole kilograms are written
// without decimals and others with two, so 12 stays 12 and 12.5 becomes 12.50, while the larger
// units use GetMassDecimals.
QString TWeightOpt::FormatMass(int decimals, double mass) const
{
    const double value = mass * GetMassUnitPerKg();
    int d = decimals;
    if (d < 0) {
        if (MassUnitIdx == 0)
            d = (value != std::trunc(value)) ? 2 : 0;
        else
            d = GetMassDecimals();
    }
    return FloatToFixedText(value, d);
}

QString TWeightOpt::FormatMass(int decimals, const TDecimal &massKg) const
{
    // The factor 0.001 is an exact decimal here, made from 1 with three places, so no binary
    // rounding creeps in as it may in the overload for double. The choice of decimals follows the
    // same rules.
    const TDecimal value = (MassUnitIdx == 1 || MassUnitIdx == 2) ? massKg * TDecimal::FromScaled(1, 3) : massKg;
    int d = decimals;
    if (d < 0) {
        if (MassUnitIdx == 0)
            d = value.Truncate(0) != value ? 2 : 0;
        else
            d = GetMassDecimals();
    }
    return value.Format(d);
}

QString TWeightOpt::FormatMassWithUnit(int decimals, double mass) const
{
    return FormatMass(decimals, mass) + QLatin1Char(' ') + GetMassUnitName();
}

QString TWeightOpt::FormatMassWithUnit(int decimals, const TDecimal &massKg) const
{
    return FormatMass(decimals, massKg) + QLatin1Char(' ') + GetMassUnitName();
}

// Rounds a mass to the nearest multiple of the station's scale division, with halves going away
// from zero. unitFlag names the unit of the argument and of the result: -1 is the station unit, 1
// and 2 are units of 1000 kg, and anything else is kilograms. The rounding itself is done in
// kilograms, because the steps are given in them.
double TWeightOpt::RoundToScaleDivision(int unitFlag, double mass) const
{
    static constexpr double kSteps[] = {0, 1, 2, 5, 10, 20, 50};
    // Index 0 means that no division is set. This test also protects the table access and keeps
    // the zero step out of the division below.
    if (ScaleDivisionIdx < 1 || ScaleDivisionIdx > 6)
        return mass;
    const double step = kSteps[ScaleDivisionIdx];
    double x = mass;
    if (unitFlag == -1)
        x = mass * GetKgPerMassUnit();
    else if (unitFlag == 1 || unitFlag == 2)
        x = mass * 1000.0;
    // The cast cuts towards zero, so the remainder has the sign of x. With step 20, 12345 gives
    // 617 whole steps and a remainder of 5.
    const double q = double(qint64(x / step));
    const double r = x - step * q;
    double result = x;
    if (r != 0) {
        // With step 20, a remainder of 5 is below half, so 12345 goes down to 12340; 12350 leaves
        // 10, which is not below half, and goes up to 12360. The negative branch mirrors this:
        // -12350 leaves -10 and becomes -12360.
        if (x > 0)
            result = r < step / 2 ? x - r : x + (step - r);
        else
            result = std::abs(r) < step / 2 ? x - r : x - (step + r);
    }
    // Takes the result back to the unit the argument came in, with the inverse of the factor used
    // above.
    if (unitFlag == -1)
        return result * GetMassUnitPerKg();
    if (unitFlag == 1 || unitFlag == 2)
        return result * 0.001;
    return result;
}

bool TWeightOpt::IsDataFilteringOn() const
{
    return IsFilteringDataCarNbr || IsFilteringDataCustomer || IsFilteringDataProduct;
}

bool TWeightOpt::IsKillAppProcessName(const QString &exeName) const
{
    if (!IsKillAppWithClosing)
        return false;
    const QString wanted = KillAppWithClosingPath.trimmed();
    // The whole setting is compared with the name, apart from outer blanks and case; no folder is
    // cut off. An empty setting matches nothing, so an empty process name cannot match it either.
    return !wanted.isEmpty() && wanted.compare(exeName.trimmed(), Qt::CaseInsensitive) == 0;
}

bool TWeightOpt::HasSmallWeighingScale() const
{
    for (const auto &s : Scales)
        if (s->IsSmallWeighing)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Scales and the weighing in progress.

TScaleOptions *TWeightOpt::FindScaleByDbId(int dbId) const
{
    // Database ids come from the settings and are not checked for being different. When two scales
    // share one, the lower-numbered scale is found. The record stays owned by Scales, and null
    // means that no scale has the id.
    for (const auto &s : Scales)
        if (s->SclId_DB == dbId)
            return s.get();
    return nullptr;
}

// Returns a position counted from 0. An unknown id also gives 0, the position of the first scale,
// so a caller that has to notice an unknown id should use FindScaleByDbId.
int TWeightOpt::GetScaleIndexByDbId(int dbId) const
{
    const TScaleOptions *s = FindScaleByDbId(dbId);
    return s ? s->Number - 1 : 0;
}

// Changes which scales are selected, in one of three ways: one scale alone, a scale switched in or
// out of a group, or one out of the scales in use. A number outside 1..ScaleCount changes nothing.
void TWeightOpt::SelectScale(int number, bool only)
{
    if (number < 1 || number > ScaleCount)
        return;
    if (only) {
        // This way sets the flag of every scale, including those not in use, so exactly one stays
        // selected.
        for (auto &s : Scales)
            s->Selected = s->Number == number;
        return;
    }
    if (SeveralScalesMode()) {
        // Only scales in use count as others. A flag left on an inactive scale must not allow the
        // last working scale to be switched off.
        bool otherSelected = false;
        for (const auto &s : Scales)
            if (s->Number != number && s->IsActiveOrRemote() && s->Selected)
                otherSelected = true;
        TScaleOptions &s = *Scales[size_t(number - 1)];
        // A click toggles a scale in or out of the group; the last one stays in.
        s.Selected = (s.Selected && otherSelected) ? false : true;
        return;
    }
    // Scales not in use keep their flag here. That has no effect on GetSelectedScalesSum or
    // ShowStabilityWindow, since both ask for use and selection together.
    for (auto &s : Scales)
        if (s->IsActiveOrRemote())
            s->Selected = s->Number == number;
}

// Adds the last masses of the selected scales in use. An invalid reading is still added, and
// allValid turns false, so the sum must be judged together with the flag. With nothing selected
// the result is 0 and allValid is true.
double TWeightOpt::GetSelectedScalesSum(bool &allValid) const
{
    allValid = true;
    double sum = 0;
    for (const auto &s : Scales) {
        if (s->IsActiveOrRemote() && s->Selected) {
            sum += s->LastMass;
            allValid = allValid && s->LastReadingValid;
        }
    }
    return sum;
}

// Starts the next round of the interval and unload checks for one scale: the time is what
// IsMinTimeElapsed measures from, and the lowest reading begins anew. An unknown id is ignored.
void TWeightOpt::RecordScaleWeighing(int dbId, int weighingId, int kind)
{
    TScaleOptions *s = FindScaleByDbId(dbId);
    if (!s)
        return;
    s->LastWeighingTime = NowDelphi();
    // Goes through the setter so that the transmission's value is reset too; LowestReading would
    // otherwise go on giving the old minimum.
    s->SetLowestReading(kNoReading);
    s->LastWeighingId = weighingId;
    s->LastWeighingKind = kind;
    s->WeighingDone = true;
}

void TWeightOpt::UpdateScaleLogger(int dbId, double mass)
{
    if (!MassLoggingActive)
        return;
    if (TScaleOptions *s = FindScaleByDbId(dbId)) {
        s->LoggerMass = mass;
        s->LoggerTime = NowDelphi();
        // The record and the logger get the same time value, taken once, so the two cannot differ
        // by the moment between two clock readings.
        if (s->Scale && s->Scale->Logger) {
            s->Scale->Logger->LastMass = mass;
            s->Scale->Logger->LastMassTime = s->LoggerTime;
        }
    }
}

// Answers true whenever there is nothing to wait for: the check is off, the limit is not above
// zero, the scale is unknown, or no weighing has been recorded for it yet.
bool TWeightOpt::IsMinTimeElapsed(int dbId) const
{
    if (!IsMinTime2Weighing || MinTime2Weighing <= 0)
        return true;
    const TScaleOptions *s = FindScaleByDbId(dbId);
    if (!s || s->LastWeighingTime <= 0)
        return true;
    // The times are counted in days, so the factor 86400 gives seconds, and the fraction is cut
    // off: 0.0005 days are 43.2 seconds and count as 43. With a limit of 43 that is enough, with
    // 44 it is not. The absolute value keeps the result positive when the clock has been set back.
    const qint64 elapsed = qint64(std::abs(NowDelphi() - s->LastWeighingTime) * 86400.0);
    return elapsed >= MinTime2Weighing;
}

// Judges by the lowest reading since the last weighing, not by the present one, so a scale that
// was emptied and loaded again passes. With a limit of 100, a lowest reading of 40 passes and one
// of 300 does not. A switched-off check or an unknown scale passes as well.
bool TWeightOpt::WasScaleUnloaded(int dbId) const
{
    if (!IsMaxMass2Weighing)
        return true;
    const TScaleOptions *s = FindScaleByDbId(dbId);
    if (!s)
        return true;
    return MaxMass2Weighing >= s->LowestReading();
}

TFormStability *TWeightOpt::ShowStabilityWindow(quint8 mode, int weighingId)
{
    // Set before the test for an open window, so the mode changes even when that window is
    // returned; the weighing id is not passed on in that case.
    MeasuringMode = mode;
    if (FormStability)
        return FormStability;
    // The first scale stands in when no scale in use is selected. With several selected, the one
    // with the lowest number is taken.
    TScaleOptions *scale = Scales[0].get();
    for (const auto &s : Scales)
        if (s->IsActiveOrRemote() && s->Selected) {
            scale = s.get();
            break;
        }
    return TFormStability::OpenStabilityWindow(mode, weighingId, scale->Scale ? scale->Scale->Trans : nullptr,
                                               scale->Number);
}

// The automatic weighing hears of the new mass only while it is switched on. A mass set while it
// was off is not passed on later; it has to wait for the next call.
void TWeightOpt::SetCurrentMass(double mass)
{
    CurrentMass = mass;
    if (AutoWeight)
        AutoWgt->SetMass(mass);
}

// Keeps the last real weighing apart from the current one: after 17 and then 0, the current id is
// 0 and the last id is still 17.
void TWeightOpt::SetCurrentWeighingId(int id)
{
    CurrentWeighingId = id;
    if (id > 0)
        LastWeighingId = id;
}

// The total is cleared both when a complex weighing starts and when it ends, so a caller that
// needs the sum has to read it before ending.
void TWeightOpt::StartComplexWeighing(bool active)
{
    ComplexWeighingTotal = 0;
    ComplexWeighingActive = active;
}

// The index is a position counted from 0, as in the counting loop below. A light set that is
// switched off is passed over, even if a barrier is configured on it.
bool TWeightOpt::HasBarrierForScale(int index) const
{
    for (const auto &l : TrafficLights)
        if (l->Active && l->HasBarrierForScale(index))
            return true;
    return false;
}

bool TWeightOpt::HasTrafficLightsForScale(int index) const
{
    for (const auto &l : TrafficLights)
        if (l->Active && l->HasLightsForScale(index))
            return true;
    return false;
}

// Counts scales, not barriers: a scale served by barriers of two light sets adds one. Positions 0
// to 2 are looked at.
int TWeightOpt::CountScalesWithBarriers() const
{
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (HasBarrierForScale(i))
            ++count;
    return count;
}

int TWeightOpt::CountScalesWithTrafficLights() const
{
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (HasTrafficLightsForScale(i))
            ++count;
    return count;
}

// Scl_Nbr is compared without a shift, because terminals store the scale as a position counted
// from 0. A terminal counts only when it is active and its ReaderSetIdx is 1.
bool TWeightOpt::HasEntryTerminalForScale(int index) const
{
    for (const auto &t : Terminals)
        if (t->Config->Active && t->Config->ReaderSetIdx == 1 && t->Config->Scl_Nbr == index)
            return true;
    return false;
}
