/*
 * Describes each indicator protocol as one constant row, found by its numeric code, so that the
 * generic link wiring can be driven by data instead of a branch per device. A row's position in
 * the table is its code, and lookups rely on that; FindProtocol checks it, and ProtocolModelName
 * goes through FindProtocol for the codes whose name is in the table. The string columns are sets
 * of letters or marks, which HasLetter tests and on which HasSerial and HasTcp are built. The
 * table does not change at run time, so the row pointers handed out stay valid for the life of the
 * program and are not owned by the caller.
 */
#include "scale/ScaleProtocols.h"

#include <cstring>

#include "scale/ScaleTexts.h"

namespace {
using V = TTimeoutVariant;
using TS = TScaleTrans;
// Fills the text parser column of rows that receive bytes. The receive type and the parser columns
// must agree: in rows 2 to 90 a 't' row has a text parser and NoBytes, and a 'b' row has a byte
// parser and NoText. Row 5 is 't' with a text parser, row 6 is 'b' with a byte parser. Change both
// columns together when a protocol moves from one kind to the other.
constexpr TScaleTrans::TTextParser NoText = nullptr;
// Fills the byte parser column of text rows. Rows 0 and 1 carry both NoText and NoBytes and a
// receive type of 0, so HasParser is false for them. That is how a caller holding a row can tell
// "no indicator" from a real protocol, since the row pointer itself is not null.
constexpr TScaleTrans::TBytesParser NoBytes = nullptr;
// Stands for "nothing extra" in three neighbouring columns: own step, open hook and lost hook.
// They share one type, so a hook put in the wrong column still compiles and simply runs at the
// wrong moment; count the columns when editing a row. Rows 2 and 37 name their open hook again as
// the lost hook, so the same work is repeated when the line stays silent. The time-out hook comes
// last and may be left out, in which case it is null; rows 2, 83 and 84 set it.
constexpr TScaleTrans::TStep NoStep = nullptr;

// A row's model is the indicator list's model whose number is the code minus two
// (the settings store that number; the loader adds two). Codes 0 and 1 stand for
// no indicator, 75 belongs to no listed model, 87 is the station's own scale server.
// clang-format off
// code, model, links, rx, serial rx, opened resets, socket rx, connected resets, socket closed,
// poll ms, response ms, time-out, poll command, zero command, address/alibi,
// text parser, byte parser, own step, open hook, lost hook, garbage limit, stability ms
const TProtocolDef kProtocols[] = {
    {0, "", "", 0, "", "", "", "", "", 300, 1500, V::None, nullptr, nullptr, "", NoText, NoBytes, NoStep, NoStep, NoStep, 0, 3000},
    {1, "", "", 0, "", "", "", "", "", 300, 1500, V::None, nullptr, nullptr, "", NoText, NoBytes, NoStep, NoStep, NoStep, 0, 3000},
    {2, "OSTRA 83plus", "S", 't', "Q", "RWU", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParsePreciaI200, NoBytes, &TS::StepPrecia, &TS::OpenedPrecia, &TS::OpenedPrecia, 40, 3000, &TS::TimeoutPrecia},
    {3, "Rinstrum R420", "ST", 't', "Q", "RWPA", "Q1", "RWPA", "CD", 300, 1500, V::L, nullptr, nullptr, "ad", &TS::ParseRinstrumR320, NoBytes, &TS::StepRinstrumR320, NoStep, NoStep, 200, 3000},
    {4, "Precia Molen I200", "S", 'b', "Q", "RWPA", "", "", "", 300, 1500, V::S, nullptr, nullptr, "d", NoText, &TS::ParseLD5218, &TS::StepLD5218, &TS::OpenedLD5218, NoStep, 64, 3000},
    {5, "Rinstrum R320", "S", 't', "Q", "RWP", "", "", "", 300, 1500, V::S, "20050026:\n\r", nullptr, "", &TS::ParseOstra82basic, NoBytes, &TS::StepOstra82basic, NoStep, NoStep, 200, 3000},
    {6, "Leon Engin. LD 5218", "S", 'b', "C", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseHbmWE2110, NoStep, NoStep, NoStep, 9, 3000},
    {7, "OSTRA 82basic", "S", 't', "Q", "RWSP", "", "", "", 300, 1500, V::SPlusOpen, "<GB2>", "<FZ>", "", &TS::ParseHbmWE2108, NoBytes, NoStep, NoStep, NoStep, 12, 3000},
    {8, "HBM WE2110", "S", 'b', "C", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseOstra83N, NoStep, NoStep, NoStep, 11, 3000},
    {9, "HBM WE2108", "S", 'b', "C", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseSchenckDDP8672, NoStep, NoStep, NoStep, 16, 3000},
    {10, "OSTRA 83N", "S", 'b', "Cz", "RWS", "", "", "", 300, 1500, V::SClearTime, nullptr, "<FZ>", "", NoText, &TS::ParseDunarSE01, NoStep, NoStep, NoStep, 150, 3000},
    {11, "SCHENCK DDP 8672", "S", 'b', "C", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseDiniArgeoDFWKR, NoStep, NoStep, NoStep, 55, 3000},
    {12, "AXIS SE-01", "S", 'b', "C", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseFawagZot3, NoStep, NoStep, NoStep, 16, 3000},
    {13, "DINI ARGEO DFWKR", "S", 't', "Q", "RWP", "", "", "", 300, 1500, V::S, "READ\r\n", nullptr, "", &TS::ParseFlintecFT11, NoBytes, &TS::StepFlintecFT11, NoStep, NoStep, 200, 3000},
    {14, "FAWAG ZOT-3 (0.90)", "S", 'b', "C", "RWU", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseSensocarSC01, NoStep, NoStep, NoStep, 10, 3000},
    {15, "FLINTEC FT-11(D)", "S", 'b', "C", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseRinstrumAuto, NoStep, NoStep, NoStep, 17, 3000},
    {16, "SENSOCAR SC-01", "S", 'b', "C", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseGse350, NoStep, NoStep, NoStep, 18, 3000},
    {17, "Rinstrum Auto", "ST", 't', "Q", "RW", "Q10", "RWP", "CD", 300, 1500, V::L, nullptr, "20120008:0B;", "", &TS::ParseSoehnle3010, NoBytes, NoStep, NoStep, NoStep, 17, 3000},
    {18, "GSE 350", "S", 't', "Q", "RWSP", "", "", "", 300, 1500, V::SPlusOpen, nullptr, nullptr, "", &TS::ParseSoehnleLarge, NoBytes, NoStep, NoStep, NoStep, 20, 3000},
    {19, "SOEHNLE 3010", "ST", 't', "Q", "RWP", "Q", "=", "V", 300, 1500, V::L, "<a>", "<K007K>", "", &TS::ParseSchenckDDP8785, NoBytes, &TS::StepSchenckDDP8785, &TS::OpenedSchenckDDP8785, NoStep, 23, 3000},
    {20, "SOEHNLE 3010 large indication", "ST", 't', "Q", "RWP", "Q", "=", "V", 300, 1500, V::L, nullptr, nullptr, "", &TS::ParseSmart, NoBytes, NoStep, NoStep, NoStep, 22, 3000},
    {21, "SCHENCK DDP 8785", "S", 'b', "Q", "RWPAO", "", "", "", 300, 1500, V::S, nullptr, nullptr, "d", NoText, &TS::ParseSmartAuto, &TS::StepSmartAuto, &TS::OpenedSmartAuto, NoStep, 200, 3000},
    {22, "SMART", "S", 't', "Q", "RWP", "", "", "", 300, 1500, V::S, "P\r", "Z\r", "", &TS::ParseIT3000, NoBytes, &TS::StepIT3000, NoStep, NoStep, 14, 3000},
    {23, "SMART Auto", "S", 't', "Q", "RWP", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseIT3000SysTecAuto, NoBytes, NoStep, NoStep, NoStep, 14, 3000},
    {24, "IT3000", "ST", 't', "Q", "RWPA", "Q", "RWPA", "CD", 300, 1500, V::L, nullptr, "<SZ>", "d", &TS::ParseMettlerToledoAuto, NoBytes, &TS::StepMettler, &TS::OpenedMettler, NoStep, 66, 3000},
    {25, "IT3000 SysTec Auto", "S", 't', "Q", "RWP", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseSchenckDlz, NoBytes, NoStep, NoStep, NoStep, 17, 3000},
    {26, "Mettler TOLEDO Auto", "ST", 'b', "Q", "WP", "Q", "WP", "CD", 300, 1500, V::L, nullptr, "Z\r\n", "", NoText, &TS::ParseSchenckDta, NoStep, NoStep, NoStep, 35, 3000},
    {27, "SCHENCK DLZ", "S", 'b', "Q", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseMatrixII, NoStep, NoStep, NoStep, 150, 3000},
    {28, "SCHENCK DTA", "S", 't', "Q", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseMatrixIIAuto, NoBytes, NoStep, NoStep, NoStep, 21, 3000},
    {29, "MATRIX II", "S", 't', "Q", "RWP", "", "", "", 300, 1500, V::S, "P\r", "Z\r", "", &TS::ParseMicro94B, NoBytes, &TS::StepMicro94B, NoStep, NoStep, 14, 3000},
    {30, "MATRIX II Auto", "S", 't', "Q", "RWP", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseMettlerInd310, NoBytes, NoStep, NoStep, NoStep, 14, 3000},
    {31, "MICRO-94B", "S", 't', "Q", "RWP", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParsePreciaMolenAuto, NoBytes, NoStep, NoStep, NoStep, 14, 3000},
    {32, "Mettler IND310", "S", 'b', "Q", "RWP", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseDiniArgeo3590, NoStep, NoStep, NoStep, 18, 3000},
    {33, "Precia Molen Auto", "ST", 'b', "Q", "RW", "Q", "W", "CD", 300, 1500, V::L, nullptr, nullptr, "", NoText, &TS::ParseOstraEpd1, NoStep, NoStep, NoStep, 120, 3000},
    {34, "DINI ARGEO 3590", "S", 't', "Q", "RWP", "", "", "", 300, 500, V::S, nullptr, nullptr, "", &TS::ParseOstraDisplay, NoBytes, NoStep, NoStep, NoStep, 100, 3000},
    {35, "Ostra Epd1", "ST", 't', "Q", "RWSPA", "Q1", "RWSPA", "CD", 300, 1500, V::LPlus, nullptr, "<FZ>", "ad", &TS::ParseScalexCC, NoBytes, &TS::StepScalex, &TS::OpenedScalex, NoStep, 85, 3000},
    {36, "Ostra Display", "ST", 'b', "Cz", "RWSP", "Q10", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, "<FZ>", "", NoText, &TS::ParsePreciaMasterD, NoStep, NoStep, NoStep, 150, 3000},
    {37, "WE2110 ScalexCC", "S", 'b', "Cz", "RW*", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParsePfisterDWT410, &TS::StepPfister, &TS::OpenedPfister, &TS::OpenedPfister, 40, 3000},
    {38, "Precia Molen MASTER D", "S", 'b', "Q", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParsePfisterDWT410MD, NoStep, NoStep, NoStep, 19, 3000},
    {39, "PFISTER DWT 410", "S", 'b', "Q", "RW", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseBilanciaiCB, NoStep, NoStep, NoStep, 65, 3000},
    {40, "PFISTER DWT 410 MD", "S", 'b', "Qz", "RW*A", "", "", "", 300, 1500, V::S, "XB\r", "AZ\r", "d", NoText, &TS::ParseSchenckDynamic, &TS::StepSchenckDynamic, &TS::OpenedSchenckDynamic, NoStep, 16, 3000},
    {41, "BILANCIAI CB", "ST", 'b', "Cz", "RWS", "Q", "=", "V", 300, 1500, V::LPlus, nullptr, nullptr, "", NoText, &TS::ParseCasNT570A, NoStep, NoStep, NoStep, 20, 3000},
    {42, "SCHENCK DYNAMIC", "S", 'b', "Q", "RWP", "", "", "", 500, 10000, V::S, nullptr, nullptr, "", NoText, &TS::ParseDiniArgeoContinuous, &TS::StepDiniArgeoContinuous, NoStep, NoStep, 100, 3000},
    {43, "CAS NT-570A", "S", 'b', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", NoText, &TS::ParseTscaleContinuous, NoStep, NoStep, NoStep, 150, 3500},
    {44, "DINI ARGEO Continuous", "ST", 't', "C", "RWSP", "Q", "=", "CD", 300, 1500, V::L, nullptr, nullptr, "", &TS::ParseCardinalContinuous, NoBytes, NoStep, NoStep, NoStep, 150, 3000},
    {45, "TSCALE Continuous", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseCardinalRequest, NoBytes, NoStep, NoStep, NoStep, 19, 3000},
    {46, "CARDINAL Continuous", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseBilanciaiExtended, NoBytes, NoStep, NoStep, NoStep, 150, 3000},
    {47, "CARDINAL Request", "S", 't', "Q", "RWSP", "", "", "", 300, 1500, V::SPlusOpen, "\x05", nullptr, "", &TS::ParseSchenckModbusTcp, NoBytes, NoStep, NoStep, NoStep, 150, 3000},
    {48, "BILANCIAI EXTENDED", "ST", 't', "Q", "RWSP", "Q", "=", "V", 300, 1500, V::LPlus, "XB\r", "AZ\r", "", &TS::ParseScMin, NoBytes, &TS::StepScMin, &TS::OpenedScMin, NoStep, 50, 3000},
    {49, "SCHENCK MODBUS TCP", "T", 'b', "", "", "Q", "RWSP", "CD", 300, 1500, V::LTcpPlus, nullptr, nullptr, "", NoText, &TS::ParseSmaDemand, &TS::StepSma, &TS::OpenedSma, NoStep, 30, 3000},
    {50, "SC-min/SC-1/SC-4", "S", 'b', "Q", "RWS", "", "", "", 300, 1500, V::SPlusFirst, nullptr, nullptr, "", NoText, &TS::ParseFairbanksContinuous, NoStep, NoStep, NoStep, 30, 3000},
    {51, "SMA Demand", "S", 't', "Q", "RWSP", "", "", "", 300, 1500, V::S, "\nW\r", "\nZ\r", "", &TS::ParseFbCardinalDemand, NoBytes, &TS::StepFbCardinalDemand, NoStep, NoStep, 150, 3000},
    {52, "FAIRBANKS Continuous", "ST", 't', "C", "RWS", "Q", "RWSP", "CD", 300, 1500, V::L, nullptr, nullptr, "", &TS::ParseFbCardinalContinuous, NoBytes, NoStep, NoStep, NoStep, 150, 3000},
    {53, "FB Cardinal Demand", "S", 't', "Q", "RWSP", "", "", "", 300, 1500, V::S, "\x05", "Z", "", &TS::ParseOhausContinuous, NoBytes, &TS::StepOhausContinuous, NoStep, NoStep, 150, 3000},
    {54, "FB Cardinal Continuous", "ST", 't', "C", "RWS", "Q", "RWSP", "CD", 300, 1500, V::L, nullptr, nullptr, "", &TS::ParseOhausOnRequest, NoBytes, NoStep, NoStep, NoStep, 150, 3000},
    {55, "OHAUS Continuous", "S", 'b', "Q", "RWS", "", "", "", 300, 1500, V::SPlusFirst, nullptr, nullptr, "", NoText, &TS::ParseBaykonContinuous1, NoStep, NoStep, NoStep, 40, 3000},
    {56, "OHAUS OnRequest", "S", 'b', "Q", "RWS", "", "", "", 300, 1500, V::SPlusFirst, "IP\r\n", "Z\r\n", "", NoText, &TS::ParseBaykonContinuous2, NoStep, NoStep, NoStep, 40, 3000},
    {57, "BAYKON Continuous-1", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseRinstrumPrint, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {58, "BAYKON Continuous-2", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseTruckmate, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {59, "Rinstrum PRINT", "ST", 't', "Q'", "WP", "Q", "=", "CD", 300, 1500, V::WaitForPrint, nullptr, nullptr, "", &TS::ParseDiniArgeoRequest, NoBytes, NoStep, NoStep, NoStep, 300, 3000},
    {60, "Trakblaze TRUCKMATE", "S", 't', "Q'", "WP", "", "", "", 300, 1500, V::AxleTotal, nullptr, nullptr, "", &TS::ParseRiceLake920iCommand, NoBytes, NoStep, NoStep, NoStep, 200, 3000},
    {61, "DINI ARGEO Request", "ST", 't', "Q", "RWPAO", "Qs", "=", "CD", 300, 1500, V::L, "READ\r\n", "ZERO\r\n", "d", &TS::ParseRiceLake920iContinuous, NoBytes, &TS::StepRiceLake, &TS::OpenedRiceLake, NoStep, 89, 3000},
    {62, "Rice Lake 920i Command", "S", 't', "Q", "RWS", "", "", "", 300, 1500, V::S, nullptr, "KZERO\r\n", "", &TS::ParseRiceLake480Command, NoBytes, &TS::StepRiceLake480Command, &TS::OpenedRiceLake480Command, NoStep, 50, 3000},
    {63, "Rice Lake 920i Continuous", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseRiceLake480Toledo, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {64, "Rice Lake 480 Command", "S", 't', "Q", "RWS", "", "", "", 300, 1500, V::S, "XG\r\n", "KZERO\r\n", "", &TS::ParseRiceLake480Cardinal, NoBytes, &TS::StepCardinal, &TS::OpenedCardinal, NoStep, 50, 3000},
    {65, "Rice Lake 480 Toledo", "ST", 't', "C", "RWS", "Q", "=", "CD", 300, 1500, V::L, nullptr, nullptr, "", &TS::ParseRiceLake480Weightronix, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {66, "Rice Lake 480 Cardinal", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseAsm4504, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {67, "Rice Lake 480 Weightronix", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseFlintecContinuous, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {68, "ASM 4504", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseVishayVT200, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {69, "FLINTEC Continuous", "S", 't', "C", "RWS", "", "", "", 300, 1500, V::S, nullptr, nullptr, "", &TS::ParseDiniArgeoPrint, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {70, "Vishay VT200 Demand", "S", 't', "Q", "RWS", "", "", "", 300, 1500, V::S, "?", "0", "", &TS::ParseOstraEpd2, NoBytes, NoStep, NoStep, NoStep, 30, 3000},
    {71, "DINI ARGEO PRINT", "ST", 't', "C", "RWSP", "Q", "=", "CD", 300, 1500, V::L, nullptr, nullptr, "", &TS::ParseMettlerIND425, NoBytes, &TS::StepKeepText, &TS::OpenedMettlerIND425, NoStep, 1000, 3000},
    {72, "Ostra Epd2", "ST", 't', "Cz", "RWSP", "Q10", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, "<FZ>", "", &TS::ParseSchenckF, NoBytes, NoStep, NoStep, NoStep, 150, 3000},
    {73, "Mettler IND425", "ST", 'b', "C", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "", NoText, &TS::ParseS19Continuous, NoStep, NoStep, NoStep, 38, 3000},
    {74, "SCHENCK F", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "", &TS::ParseGiropesGI400, NoBytes, &TS::StepGiropes, &TS::OpenedGiropes, NoStep, 80, 3000},
    {75, "", "ST", 't', "C", "RWSPA", "Q", "=", "CD", 300, 1500, V::WaitForAxles, nullptr, nullptr, "", &TS::ParseYaohuaXK3190, NoBytes, &TS::StepKeepText, NoStep, NoStep, 4000, 3000},
    {76, "GIROPES GI400 Sensocar", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "a", &TS::ParseOstraPrint, NoBytes, &TS::StepOstraPrint, NoStep, NoStep, 40, 3000},
    {77, "Yaohua XK3190 Continuous", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "", &TS::ParseLaumasContT, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {78, "OSTRA PRINT", "S", 't', "Q'", "WPA", "", "", "", 300, 1500, V::WaitForPrint, nullptr, nullptr, "", &TS::ParseLaumasContTd, NoBytes, &TS::StepLaumasTd, NoStep, NoStep, 500, 3000},
    {79, "LAUMAS Cont. nod t", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "", &TS::ParseCasDbIIPlus, NoBytes, NoStep, NoStep, NoStep, 16, 3000},
    {80, "LAUMAS Cont. nod td", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "", &TS::ParseMettlerSpider, NoBytes, NoStep, NoStep, NoStep, 38, 3000},
    {81, "CAS DB II PLUS", "S", 't', "Q", "RWSP", "", "", "", 300, 1500, V::L3Plus, nullptr, nullptr, "", &TS::ParseWagetechnikUsbBox, NoBytes, NoStep, NoStep, NoStep, 42, 2000},
    {82, "Mettler Spider", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "", &TS::ParseRadwagPue, NoBytes, NoStep, NoStep, NoStep, 50, 3000},
    {83, "Wagetechnik USB BOX", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 2500, V::L3Plus, nullptr, nullptr, "a", &TS::ParseMettlerSda, NoBytes, &TS::StepMettlerSda, NoStep, NoStep, 60, 3000, &TS::TimeoutMettlerSda},
    {84, "Radwag PUE Cont.", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "", &TS::ParseSartoriusMaxxis5, NoBytes, &TS::StepSartoriusMaxxis5, NoStep, NoStep, 50, 3000, &TS::TimeoutSartoriusMaxxis5},
    {85, "Mettler Shared Data Access", "ST", 't', "Q", "RWSP", "Qc", "WSP", "CD", 300, 1500, V::L3Plus, nullptr, "Z\r\n", "", &TS::ParseScaleServer, NoBytes, &TS::StepScaleServer, &TS::OpenedScaleServer, NoStep, 60, 3000},
    {86, "Sartorius Maxxis5 TCP", "ST", 't', "Q", "RWSP", "Q", "=", "CD", 300, 1500, V::L, nullptr, nullptr, "", &TS::ParsePreciaModbus, NoBytes, &TS::StepPreciaModbus, NoStep, NoStep, 150, 3000},
    {87, "", "T", 't', "", "", "Q", "WPA", "CD", 300, 1500, V::LTcp, nullptr, nullptr, "ad", &TS::ParseFlintecFast, NoBytes, &TS::StepFlintecFast, &TS::OpenedFlintecFast, NoStep, 500, 3000},
    {88, "Precia Molen MODBUS RTU", "ST", 't', "Qs", "RWSP", "Q", "=", "CD", 300, 1500, V::L, nullptr, nullptr, "ad", &TS::ParseAnalogicAN3060, NoBytes, &TS::StepAnalogic, &TS::OpenedAnalogic, NoStep, 50, 3000},
    {89, "FLINTEC FAST Continuous", "ST", 't', "C", "RWSP", "Q", "=", "CD", 300, 1500, V::L, nullptr, nullptr, "", &TS::ParseStx13CrLf, NoBytes, NoStep, NoStep, NoStep, 150, 3000},
    {90, "Analogic AN3060", "ST", 't', "Q", "RWSP", "Q", "RWSP", "CD", 300, 1500, V::L3Plus, nullptr, nullptr, "", &TS::ParseStx13Continuous, NoBytes, NoStep, NoStep, NoStep, 30, 2500},
};
// clang-format on
constexpr int kProtocolCount = sizeof(kProtocols) / sizeof(kProtocols[0]);
} // namespace

// Tests one mark in a column string; a null string contains nothing. Case matters: 'S' in a reset
// column clears the stability pair, while 's' in a socket shape stops PollTimer. Marks are single
// characters, so '1' is found in both "Q1" and "Q10", and '0' is what tells them apart; likewise
// 'Q' is found in "Q'" too. A connect column of "=" holds none of the reset letters, so it has to
// be resolved to the opened column before letters are tested. Pass a real character, because
// strchr also matches the terminating zero.
bool HasLetter(const char *Letters, char C) { return Letters && std::strchr(Letters, C) != nullptr; }

// Not the opposite of HasTcp: a row with "ST" answers true to both, and rows 0 and 1, whose Links
// string is empty, answer false to both. Rows 49 and 87 are the ones with TCP alone, and their
// serial receive shape and opened resets are empty to match. Adding 'S' to such a row therefore
// also means filling those serial columns.
bool TProtocolDef::HasSerial() const { return HasLetter(Links, 'S'); }
// Tells whether the socket columns of the row have a meaning. In a row without 'T', such as 2, the
// socket shape, the connect resets and the closed kind are all empty strings, so a row that gains
// TCP needs these three filled in, along with a time-out variant that knows about sockets.
bool TProtocolDef::HasTcp() const { return HasLetter(Links, 'T'); }

// Looks a row up by direct indexing instead of a search. Any int is accepted: -1 and 91 give null,
// while 90 gives the last row. Codes 0 and 1 are inside the range and give a real row, so a
// non-null result does not mean that an indicator is configured. The number kept in the settings
// must already have had two added: a stored 38 becomes code 40, the "PFISTER DWT 410 MD" row.
const TProtocolDef *FindProtocol(int Code)
{
    // Rows are in code order, one per code from 0.
    if (Code < 0 || Code >= kProtocolCount)
        return nullptr;
    // Indexing is valid only after the range check above, which also covers negative codes.
    // kProtocolCount is computed from the array, so a row appended at the end with the next code,
    // 91, becomes reachable without touching this function.
    const TProtocolDef *d = &kProtocols[Code];
    // Guards the rule that position equals code. If a row were inserted in the middle, say before
    // code 41, every later row would move one place and a lookup of 41 would land on the wrong
    // one. The comparison then yields null, so the link gets no protocol rather than another
    // device's commands and parser.
    return d->Code == Code ? d : nullptr;
}

// Gives direct access for walking over all the rows. The table has no end marker, so the count is
// the only way to know where to stop; with the present rows it is 91, covering codes 0 to 90. A
// walk also meets the rows without a parser (0 and 1) and those with an empty model (0, 1, 75 and
// 87), which a list of indicators has to expect.
const TProtocolDef *ProtocolTable(int *Count)
{
    // A caller that needs only the start of the table may pass null.
    if (Count)
        *Count = kProtocolCount;
    // Points at row 0 in static storage, so it must not be freed. Indexing it directly skips both
    // the range check and the position check that FindProtocol makes.
    return kProtocols;
}

// Works for any code and answers with an empty string where there is no name: codes outside the
// table, and rows 0, 1 and 75. The result is returned by value, so the caller may keep or change
// it without affecting the table.
QString ProtocolModelName(int Code)
{
    // Has to come before the table lookup, because the Model of row 87 is an empty literal and the
    // general path would return no name. The table holds fixed text and cannot follow the
    // interface language, so the name is read from the text variable at each call, after
    // EnsureScaleTexts has run. Keep those two statements in this order.
    if (Code == 87) { // the station's own scale server, named in the interface language
        EnsureScaleTexts();
        return strtxtScaleServerOv;
    }
    // Null for a code outside the table, which the next statement must handle before it reads
    // Model.
    const TProtocolDef *d = FindProtocol(Code);
    // The literals are read as Latin-1, one character per byte, so a model name has to stay within
    // plain ASCII or be written in that encoding; a letter stored as two UTF-8 bytes would show as
    // two wrong characters. An unknown code gives a null QString and an empty Model gives an empty
    // one, so callers should test with isEmpty, which is true for both, and not with isNull.
    return d ? QString::fromLatin1(d->Model) : QString();
}
