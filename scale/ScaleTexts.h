#pragma once
// Operator texts of the scale link. They are the program's interface and
// constant texts (one global per text key, in the active language); the link
// fills the ones it needs with Polish when nothing has filled them yet, so a
// link working before the texts forms exist (tests, start-up) still reports in
// full sentences. The texts keep Delphi-style "%s"/"%d" placeholders.

#include <QString>
#include <QVariantList>

#if __has_include("core/vykResources.h") && __has_include("core/vykConst.h")
#include "core/vykConst.h"
#include "core/vykResources.h"
#define VYK_SCALE_TEXTS_FROM_CORE 1
#else
extern QString strtxtWaitForStability;
extern QString strtxtNoStable;
extern QString strtxtNoBrutto;
extern QString strtxtNoMinimumWeight;
extern QString strtxtMeasureOk;
extern QString strtxtTareOk;
extern QString strtxtComOpenProblem;
extern QString strtxtComPortMissing;
extern QString strtxtComPortOpenFailed;
extern QString strtxtComPortLost;
extern QString strtxtEthOpenProblem;
extern QString strtxtOrygMessage;
extern QString strtxtWaitForPRINT;
extern QString strtxtMeasureStable;
extern QString strtxtChangeModeR420;
extern QString strtxtCanalNumber;
extern QString strtxtCanalNumber2;
extern QString strtxtCanalNumber3;
extern QString strtxtCanalNumber4;
extern QString strtxtWgtValueForCanal;
extern QString strtxtScaleServerOv;
extern QString strNO_TRANSMISSION_WITH_SCALE;
extern QString strBEYOND_RANGE_INFO;
extern QString strNO_WEIGHTING_BRIDGE;
#endif

// Shown while an axle-printout indicator (code 75) is silent on a healthy link.
extern QString strtxtWaitForAxleWeighing;
// Shown instead of a reading the indicator sends in a unit the station does not
// convert (%s: the unit).
extern QString strtxtWeightUnitRefused;

// Fills every scale text that is still empty with its Polish text.
void EnsureScaleTexts();
// The text of a scale text variable, or its Polish text while the interface
// texts leave it empty (the texts of the active language have no row for it).
QString ScaleText(const QString &Var);
// Replaces the "%s" and "%d" placeholders of a text in order.
QString ScaleFormat(const QString &Format, const QVariantList &Args);
