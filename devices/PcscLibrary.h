#pragma once
// pcsc-lite, loaded when the card readers' worker first needs it: only stations
// with a contactless card reader use it.

#include <QString>

#include <PCSC/winscard.h>

#include "core/vykLoadedLibrary.h"

// The pcsc-lite functions (and the two protocol headers) the readers' worker uses.
#define VYK_PCSC_FUNCTIONS(F)                                                                                          \
    F(SCardEstablishContext) F(SCardReleaseContext) F(SCardListReaders) F(SCardGetStatusChange) F(SCardConnect)        \
    F(SCardDisconnect) F(SCardTransmit) F(SCardControl) F(SCardGetAttrib) F(SCardCancel) F(g_rgSCardT0Pci)             \
    F(g_rgSCardT1Pci)

struct TPcscApi
{
    VYK_PCSC_FUNCTIONS(VYK_LOADED_FUNCTION_MEMBER)
};

// The loaded functions, or nullptr when the library cannot be loaded (why says so).
// Loads once; safe from any thread.
const TPcscApi *PcscApi(QString *why = nullptr);
