/*
 * Holds a constant table that tells, for an indicator kind code, whether TCP may be used and under
 * which caption, which hint rows belong to the address and DSD selectors, and which set-up hints
 * go with the kind. Callers fetch one row by kind code or walk the whole table; both ways hand out
 * static data that nothing here changes. Texts are kept as plain C strings, either fixed or as
 * resource keys marked with "@", so a caller takes the row first and then passes its caption and
 * hints through ScaleHintText to get display text. The first row, code -1, also answers for codes
 * that have no row, so its position matters.
 */
#include "options/frames/FrameScaleKinds.h"

#include <QStringList>

#include "core/vykResources.h"

namespace {

using T = TScaleTcp;
// Used where the caption already says everything, as in kind 77's "SErIAL/RS232/ContIn/HErtZ =
// 10", or where the table gives no fixed value, as in the DSD row of kind 59. ScaleHintText turns
// the null into an empty string.
constexpr const char *NoValue = nullptr;   // the caption alone
// Lets a value run on into a second hint row: kind 23 has "Com1 Sys" in row 4 and the bracketed
// addition, without a caption, in row 5. The continuation row counts as a row of its own when row
// numbers are worked out.
constexpr const char *NoCaption = nullptr; // the value alone

// Captions of the TCP tick.
constexpr const char *Tcp = "TCP";
// The port captions from here to Tcp5001 are resource keys, not display text, so they must go
// through ScaleHintText before they are shown. Tcp and Tcp1701 have no "@" and come out of it
// unchanged. They are captions and set no port number by themselves.
constexpr const char *Tcp2222 = "@strtxtEthPort_RinstrumR420_2222";
constexpr const char *Tcp2223 = "@strtxtEthPort_RinstrumR420_2223";
constexpr const char *Tcp1234 = "@strtxtEthIt3000Port";
constexpr const char *Tcp8000 = "@strtxtEthPort_Ostra_8000";
constexpr const char *Tcp8001 = "@strtxtEthPort_Ostra_8001";
constexpr const char *Tcp6001 = "@strtxtEthPort_Bilanciai_6001";
constexpr const char *Tcp23 = "@strtxtEthPort_DiniArgeo_23";
constexpr const char *Tcp502 = "@strtxtEthPort_SchenckModusTCP";
constexpr const char *Tcp5001 = "@strtxtEthPort_FBCardinalCont_5001";
constexpr const char *Tcp1701 = "TCP (Ethernet port 1701)";

// Texts several kinds share.
constexpr const char *Adr = "@strtxtRinstrumAdr";
// Wherever this caption stands among the hints, the kind's DSD row field holds its 1-based
// position: kind 22 has it fifth and the field is 5, kind 19 has it sixth and the field is 6.
// Adding or removing a hint above it means changing that number too, or the field points at
// another hint.
constexpr const char *Dsd = "@strtxtDSD_Memory";
// A fixed value text for yes/no hints, not a flag the program evaluates. Kind 2 uses it both for
// its DSD row and for another hint, next to a Yes in row 3.
constexpr const char *No = "@strtxtDSD_No";
constexpr const char *Yes = "@strtxtCheckYes";
// Kinds 33, 70 and 34 share this caption but each gives it a different value. Kind 5 uses a
// separate key without the "_General" ending, so changing this constant leaves kind 5 as it is.
constexpr const char *OstraFormat = "@strtxtOstraPrintFormatEpd1_General";
// Two keys in one string: ScaleHintText looks both up and joins the results with nothing between
// them, so any space has to come from the resource texts. Kind 5 uses the first key alone and gets
// the caption without the addition.
constexpr const char *OstraAuto = "@strtxtOstraPrintAutoWyd+@strtxtOstraPrintAutoWyd_Add";
// This and the next four constants serve kinds 19, 9, 25 and 26, whose hints follow one pattern:
// the scale number is "01" and the data module "0" in all four, while the Edp value is the SS2
// text for 19 and 9 and the SS1 text for 25 and 26.
constexpr const char *ScaleNo = "@strtxtDisomatB_ScaleNumber";
constexpr const char *Edp = "@strtxtDisomatB_InterfaceEDP";
constexpr const char *DataModule = "@strtxtDisomat_B_DataModule";
constexpr const char *Decimal = "@strtxtDisomat_B_DecimalDigit";
// The value that goes with Decimal, itself a resource key and not the character to set.
constexpr const char *Dot = "@strtxtDisomat_B_DecimalDigit_Value";

// Stands for an empty list of hint rows. A braced list is no expression and cannot be a named
// constant that initialises the member in place, hence a macro, which is undefined again right
// after the table. When adding a row to the table, keep to what the present ones do: a forbidden
// TCP goes with a null caption, an address or DSD row of 0 means there is none, a non-zero address
// row goes with "address loaded" set, and there are at most seven hints, as many as the frame has
// label pairs.
#define NONE {}
// clang-format off
// kind, TCP, TCP caption, address row, DSD row, set-up viewer, address loaded, hint rows
const TScaleKindView kViews[] = {
    {-1, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {88, T::Allowed, Tcp, 0, 0, false, false, {{"", ""}, {"", ""}, {"", ""}}},
    {66, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {10, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtSTAN_Axis", "@strtxtSTAN_AxisValue"}, {"@strtxtSERIAL_PROT", "@strtxtSERIAL_PROTValue"},
         {"@strtxtSEND", "@strtxtSENDVAlue"}}},
    {55, T::Forbidden, nullptr, 0, 0, false, false, {{"DATA", "FORM. C1"}}},
    {56, T::Forbidden, nullptr, 0, 0, false, false, {{"DATA", "FORM. C2"}}},
    {39, T::Allowed, Tcp6001, 0, 0, false, false,
        {{"String", "CB"}, {"Protocol", "CYCLIC"}, {"Trans. interval", "250"}, {"Checksum", "NO"}}},
    {46, T::Allowed, Tcp6001, 0, 0, false, false,
        {{"String", "EXTENDED"}, {"Protocol", "ON REQUEST"}, {"Trans. interval", "250"}, {"Checksum", "NO"}}},
    {79, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {41, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {44, T::Forbidden, nullptr, 0, 0, false, false, {{"Type", "1"}}},
    {45, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {59, T::Allowed, Tcp23, 0, 2, false, false, {{"Protocol", "Std, Ext"}, {Dsd, NoValue}}},
    {42, T::Allowed, Tcp23, 0, 0, false, false,
        {{"Protocol", "Standard"}, {"SERIAL", ""}, {"COM.PC/MODE", "CONTIN"}, {"COM.PC/MODE", "ALL.STD"},
         {"ADVANCE/PROTOC", "SHORT"}}},
    {69, T::Allowed, Tcp23, 0, 0, false, false, NONE},
    {32, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {11, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtDINI_ARGEO_Port_Type", "@strtxtDINI_ARGEO_Port_TypeValue"},
         {"@strtxtDINI_ARGEO_PC_Mode", "@strtxtDINI_ARGEO_PC_ModeValue"}}},
    {50, T::Allowed, Tcp5001, 0, 0, false, false, NONE},
    {12, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtFawagTrans", "@strtxtFawagTransValue"}, {"@strtxtFawagProtocol", "@strtxtFawagProtocolValue"}}},
    {51, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {52, T::Allowed, Tcp5001, 0, 0, false, false, NONE},
    {13, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtFlintecCnf1", "@strtxtFlintecCnf1_Value"}, {"@strtxtFlintecCnf2", "@strtxtFlintecCnf2_Value"},
         {"@strtxtFlintecCnf3", "0"}}},
    {67, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {87, T::Allowed, Tcp, 0, 0, false, false, {{"Fast continuous data output", ""}, {"", ""}, {"", ""}}},
    {74, T::Allowed, Tcp, 1, 0, false, true, {{Adr, NoValue}, {"Protocol", "SENSOCAR"}, {"Mode", "PC REQ."}}},
    {16, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtGSE_250_Send", "@strtxtGSE_250_SendValue"}, {"@strtxtGSE_350_Stabil", "@strtxtGSE_350_StabilValue"},
         {"@strtxtGSE_350_Typ", "@strtxtGSE_350_TypValue"}, {"@strtxtGSE_350_Rate", "@strtxtGSE_350_RateValue"}}},
    {7, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtSerialInterface2108", "3"}, {"@strtxtStartCharacter", "@strtxtStartCharacterValue"},
         {"@strtxtEndCharacter_1", "@strtxtEndCharacter_1_Value"}, {"@strtxtEndCharacter_2", "@strtxtEndCharacter_2_Value"}}},
    {6, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtSerialInterface", "@strtxtAutoLo"}, {"@strtxtTypeAutoOutput", "@strtxtAutoA"},
         {"@strtxtSourceForOutput", "@strtxtSourceForOutputValue"}, {"@strtxtCustomFormat", "@strtxtCustomFormatValue"},
         {"@strtxtStartChr", "@strtxtStartChrValue"}, {"@strtxtStopChr", "@strtxtStopChrValue"},
         {"@strtxtStopChr2", "@strtxtStopChr2Value"}}},
    {22, T::Allowed, Tcp1234, 0, 5, false, false,
        {{"Interface\\ Start Char", "02"}, {"Interface\\ End Char", "0D"}, {"General\\ Appl.", "Online"},
         {"General\\ Cont.Out", "Off"}, {Dsd, No}}},
    {23, T::Forbidden, nullptr, 0, 0, false, false,
        {{"Interface\\ Start Char", "02"}, {"Interface\\ End Char", "0D"}, {"General\\ Appl.", "Online, Basic"},
         {"General\\ Cont.Out", "Com1 Sys"}, {NoCaption, "(SysTec)"}}},
    {77, T::Allowed, Tcp, 0, 0, false, false,
        {{"SErIAL/RS232/ContIn", "nod t"}, {"SErIAL/RS232/ContIn/HErtZ = 10", NoValue}}},
    {78, T::Allowed, Tcp, 0, 0, false, false,
        {{"SErIAL/RS232/ContIn", "nod td"}, {"SErIAL/RS232/ContIn/HErtZ = 10", NoValue}}},
    {4, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtLeonCnf1", "N8"}, {"@strtxtLeonCnf2", "WOUT"}, {"@strtxtLeonCnf3", "NO"}}},
    {27, T::Forbidden, nullptr, 0, 0, false, false,
        {{"COM 1\\ MODE", "DEMAND"}, {"DELAY", "OFF"}, {"FORMAT", "F1"}, {"TERMINATION", "CR+LF"},
         {"PROTOCOL", "NONE"}, {"ADDRESS", "0"}}},
    {28, T::Forbidden, nullptr, 0, 0, false, false,
        {{"COM 2\\ MODE", "STREAM"}, {"DELAY", "250ms"}, {"FORMAT", "F1"}, {"TERMINATION", "CR+LF"},
         {"PROTOCOL", "NONE"}, {"ADDRESS", "0"}}},
    {24, T::Allowed, Tcp, 0, 0, false, false,
        {{"Interface\\ Start Char", "02"}, {"Interface\\ End Char", "0D"}, {"General\\ Appl.", "Online, Basic"},
         {"General\\ Cont.Out", "Com1 Tol"}, {NoCaption, "(TOLEDO)"}}},
    {30, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {71, T::Allowed, Tcp, 0, 0, false, false, NONE},
    {80, T::Allowed, Tcp, 0, 0, false, false, {{"", ""}, {"", ""}}},
    {83, T::Allowed, Tcp1701, 0, 0, false, false,
        {{"Mode", "Continuous"}, {"Shared Data Access", "Usr+Passw"}, {"User", NoValue}, {"Password", NoValue}}},
    {29, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {53, T::Forbidden, nullptr, 0, 0, false, false, {{"Auto Print", "Continuous"}, {"Content\\Unit", "ON"}}},
    {54, T::Forbidden, nullptr, 0, 0, false, false, {{"Auto Print", "OFF"}, {"Content\\Unit", "ON"}}},
    {37, T::Forbidden, nullptr, 0, 0, false, false, {{"@strtxtProtocolType_", "Extended"}}},
    {38, T::Forbidden, nullptr, 0, 3, false, false,
        {{"@strtxtProtocolType_", "@strtxtOnRequest"}, {"Type", "Extended"}, {Dsd, NoValue}}},
    {2, T::Forbidden, nullptr, 0, 2, false, false,
        {{Adr, "1"}, {Dsd, No}, {"@strtxtCheckSum", Yes}, {"@strtxtPotwierdzenie", No},
         {"@strtxtProtocolAPlus", "@strtxtProtocolSLAVE"}}},
    {31, T::Allowed, Tcp, 0, 0, false, false,
        {{Adr, "1"}, {"@strtxtCheckSum", No}, {"@strtxtPotwierdzenie", No}, {"@strtxtProtocolAPlus", "@strtxtProtocolMASTER"}}},
    {36, T::Forbidden, nullptr, 0, 0, false, false, {{"@strtxtProtocolType_", "@strtxtMasterD"}}},
    {86, T::Allowed, Tcp, 1, 3, false, true, {{"@strtxtMeasurerNbrInfo", ""}, {"", ""}, {Dsd, ""}}},
    {82, T::Allowed, Tcp, 0, 0, false, false, {{"Mode", "Continuous"}, {"", ""}}},
    {33, T::Allowed, Tcp8000, 1, 4, false, true,
        {{"@strtxtOstraInterface", ""}, {OstraFormat, "@strtxtOstraPrintFormatEpd1Value"},
         {OstraAuto, "@strtxtOstraPrintAutoWydValue"}, {Dsd, No}}},
    {70, T::Allowed, Tcp8001, 0, 0, false, true, {{"", ""}, {OstraFormat, "EPd2"}, {OstraAuto, Yes}}},
    {34, T::Allowed, Tcp8001, 0, 0, false, true,
        {{OstraFormat, "@strtxtOstraPrintFormatDisplayValue"}, {OstraAuto, Yes}}},
    {5, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtOstraInterface", "@strtxtOstraInterfaceValue"},
         {"@strtxtOstraPrintFormatEpd1", "@strtxtOstraPrintFormatEpd1Value"},
         {"@strtxtOstraPrintAutoWyd", "@strtxtOstraPrintAutoWydValue"}}},
    {8, T::Forbidden, nullptr, 0, 0, false, false, {{"@strtxtPrinterTypeOstra", "Gross"}}},
    {0, T::Forbidden, nullptr, 0, 0, false, false, {{"@strtxtPrinterTypeOstra", "DPU 414"}}},
    {76, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {62, T::Forbidden, nullptr, 0, 0, false, false,
        {{"TRIGER", "DEMAND"}, {"TERMIN", "CR/LF"}, {"ECHO", "ON"}, {"EOLDLY", "0"}, {"PRNMSG", "OFF"}, {"STREAM", "OFF"}}},
    {63, T::Allowed, Tcp, 0, 0, false, false,
        {{"TRIGER", "STR2"}, {"TERMIN", "CR/LF"}, {"ECHO", "ON"}, {"EOLDLY", "0"}, {"PRNMSG", "OFF"}, {"STREAM", "OFF"}}},
    {64, T::Forbidden, nullptr, 0, 0, false, false,
        {{"TRIGER", "STR3"}, {"TERMIN", "CR/LF"}, {"ECHO", "ON"}, {"EOLDLY", "0"}, {"PRNMSG", "OFF"}, {"STREAM", "OFF"}}},
    {65, T::Forbidden, nullptr, 0, 0, false, false,
        {{"TRIGER", "STR4"}, {"TERMIN", "CR/LF"}, {"ECHO", "ON"}, {"EOLDLY", "0"}, {"PRNMSG", "OFF"}, {"STREAM", "OFF"}}},
    {60, T::Forbidden, nullptr, 0, 0, false, false,
        {{"PORT", "CMD"}, {"TERMIN", "CR/LF"}, {"RESPONSE", "ON"}, {"EOLDLY", "0"}, {"HANDSHK", "OFF"}, {"STREAM", "OFF"}}},
    {61, T::Forbidden, nullptr, 0, 0, false, false,
        {{"PORT", "CMD"}, {"TERMIN", "CR/LF"}, {"EOLDLY", "0"}, {"HANDSHK", "OFF"}, {"STREAM", "LFT"}, {"SFMT", ""},
         {"<2><P><W7.><U><M><S><CR><LF>", NoValue}}},
    {1, T::Allowed, Tcp2222, 1, 3, true, true, {{Adr, "1"}, {"SER.NET (Type)", "PROTOCOL.B"}, {Dsd, ""}}},
    {3, T::Forbidden, nullptr, 0, 0, false, false, {{Adr, "1"}}},
    {15, T::Allowed, Tcp2223, 0, 0, true, false, {{"SER.AUT (Type)", "AUTO.LO"}, {"FORMAT", "FMT.A"}, {"SOURCE", "GROSS"}}},
    {57, T::Allowed, Tcp, 0, 0, false, false, NONE},
    {84, T::Allowed, Tcp, 0, 0, false, false, {{"Mode", "Modbus TCP"}, {"", ""}}},
    {19, T::Forbidden, nullptr, 0, 6, false, false,
        {{ScaleNo, "01"}, {Edp, "@strtxtDisomatB_InterfaceEDP_Value_SS2"}, {"@strtxtDisomat_B_Protokol", "@strtxtDisomat_DDP_8785"},
         {DataModule, "0"}, {Decimal, Dot}, {Dsd, No}}},
    {9, T::Forbidden, nullptr, 0, 0, false, false,
        {{ScaleNo, "01"}, {Edp, "@strtxtDisomatB_InterfaceEDP_Value_SS2"},
         {"@strtxtDisomat_B_Protokol", "@strtxtDisomat_B_Protokol_Value"}, {DataModule, "0"}, {Decimal, Dot}}},
    {25, T::Forbidden, nullptr, 0, 0, false, false,
        {{ScaleNo, "01"}, {Edp, "@strtxtDisomatB_InterfaceEDP_Value_SS1"},
         {"@strtxtDisomatB_2display", "@strtxtDisomat_B_Protokol_DLZ_Value"}, {DataModule, "0"}, {Decimal, Dot}}},
    {26, T::Forbidden, nullptr, 0, 0, false, false,
        {{ScaleNo, "01"}, {Edp, "@strtxtDisomatB_InterfaceEDP_Value_SS1"},
         {"@strtxtDisomatB_2display", "@strtxtDisomat_B_Protokol_DTA_Value"}, {DataModule, "0"}, {Decimal, Dot}}},
    {72, T::Allowed, Tcp, 0, 0, false, false, NONE},
    {47, T::Forced, Tcp502, 0, 0, false, false, {{"Protocol", "MODBUS TCP"}, {"", ""}, {"", ""}, {"", ""}}},
    {40, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {14, T::Forbidden, nullptr, 0, 0, false, false,
        {{"@strtxtSensocarCnf1", "@strtxtSensocarCnf1Value"}, {"@strtxtSensocarCnf2", "@strtxtSensocarCnf2Value"},
         {"@strtxtSensocarCnf3", "@strtxtSensocarCnf3Value"}}},
    {48, T::Forbidden, nullptr, 0, 0, false, false, {{"@strtxtDisomat_B_Protokol", "- S -"}}},
    {49, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {20, T::Forbidden, nullptr, 0, 0, false, false,
        {{"SERIAL\\ MODE(Type)", "DEMAND(dE)"}, {"Format(For)", "F1"}, {"Delay(dEL)", "oFF"}, {"Termination(tEr)", "CrLF"},
         {"Control(CntL)", "oFF"}, {"Port", "rS-232"}, {"Add", "0"}}},
    {21, T::Forbidden, nullptr, 0, 0, false, false,
        {{"SERIAL\\ MODE(Type)", "STREAM(St)"}, {"Band(bAnd)", "0"}, {"Format(For)", "F1"}, {"Delay(dEL)", "250"},
         {"Termination(tEr)", "CrLF"}, {"Control(CntL)", "oFF"}, {"Port", "rS-232"}}},
    {17, T::Allowed, Tcp, 0, 0, false, false,
        {{Adr, "1"}, {"UCAL3\\use interface 1", "data processing"}, {"UCAL3\\data proc. mode", "A: immediately"},
         {"UCAL6\\decimal separ. sign", "        0"}, {"UCAL6\\thousand separ. sign", "        0"}}},
    {18, T::Allowed, Tcp, 0, 0, false, false,
        {{Adr, "1"}, {"UCAL3\\use interface 2", "large indication"}, {"UCAL3\\data proc. mode", "A: immediately"},
         {"UCAL6\\decimal separ. sign", "        0"}, {"UCAL6\\thousand separ. sign", "        0"}}},
    {58, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {43, T::Forbidden, nullptr, 0, 0, false, false, NONE},
    {81, T::Allowed, Tcp, 1, 0, false, true, {{Adr, ""}, {"", ""}}},
    {35, T::Forbidden, nullptr, 0, 0, true, false,
        {{"SERIAL\\ Ser1", "Net"}, {"SERIAL\\ Ser2", "Auto.Lo"}, {"Address", "01"}, {"AUT.OPT\\ Type", "CUSTOM"},
         {"AUT.OPT\\ Src", "GROSS"}}},
    {68, T::Forbidden, nullptr, 0, 0, false, false, {{"2.t", "09"}}},
    {75, T::Allowed, Tcp, 0, 0, false, false, {{"Output", "P3=2 (Gross)"}, {"Mode", "P4=2 (Cont.)"}}},
    {85, T::Allowed, Tcp, 1, 3, false, true, {{"@strtxtMeasurerNbrInfo", ""}, {"", ""}, {Dsd, ""}}},
};
// clang-format on
#undef NONE
// Taken from the array itself, so a new table row is counted without further edits. The count
// includes the row for -1.
constexpr int kViewCount = int(sizeof(kViews) / sizeof(kViews[0]));

} // namespace

// Gives the whole table for walking. The rows are not sorted by code, so an index is no kind code:
// index 1 holds kind 88. The pointer refers to static storage; the caller must not free it and may
// keep it.
const TScaleKindView *ScaleKindViews(int *Count)
{
    // A caller that needs just the pointer may pass null for the count.
    if (Count)
        *Count = kViewCount;
    return kViews;
}

// Expects the kind code as GetScaleType returns it, not the ordinal the scale holds, which is the
// code plus 2. Ordinal 3 means kind 1, whose row allows TCP; passing 3 unconverted would find the
// row of kind 3, where TCP is forbidden. The result is a reference into the static table and stays
// valid after the call.
const TScaleKindView &ScaleKindView(int Kind)
{
    // A plain scan from the top, needed because the rows are in no numeric order. The first match
    // wins, so a second row with the same code would never be returned.
    for (const TScaleKindView &v : kViews)
        if (v.Kind == Kind)
            return v;
    // An unknown code, say 200, gets the row of "no indicator chosen": TCP forbidden, no selector
    // rows, no hints. This relies on -1 staying the first row; with another row in front, unknown
    // codes would take on that kind's settings. The code -1 itself is found by the loop.
    return kViews[0];
}

// Turns a table string into display text. "CR+LF" comes back as it is; "@a+@b" gives the text of a
// followed by the text of b. Resource texts are read at each call, so the result reflects what the
// resource variables hold at that moment.
QString ScaleHintText(const char *Text)
{
    // NoValue, NoCaption and a null TCP caption arrive here as null and are treated like "", which
    // has no "@" and so returns empty at the next test.
    const QString t = QString::fromUtf8(Text ? Text : "");
    // The first character alone decides. Keys and fixed text cannot be mixed in one string:
    // "@key+abc" would be looked up as the single key "key+abc".
    if (!t.startsWith(QLatin1Char('@')))
        return t; // a fixed text, "+" and all ("Usr+Passw")
    QString out;
    // The leading "@" is dropped first, and then "+@" is the separator: "@a+@b" becomes "a+@b" and
    // splits into "a" and "b". Splitting at a bare "+" would leave the "@" on the second key and
    // its lookup would use the wrong name. A string with one key gives a list of one.
    for (const QString &key : t.mid(1).split(QStringLiteral("+@"))) {
        const QString *v = ResourceTextVariable(key);
        // A key for which the lookup returns null adds nothing and raises no error, so a mistyped
        // key in the table shows up as a blank or shortened hint. The other keys of the same
        // string are still added.
        out += v ? *v : QString();
    }
    return out;
}
