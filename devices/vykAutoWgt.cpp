#include "devices/vykAutoWgt.h"

TAutoWgt::TAutoWgt()
{
    Indicators[0] = std::make_unique<TIndicator>(0);
    Indicators[1] = std::make_unique<TIndicator>(1);
}

void TAutoWgt::Open()
{
    for (auto &i : Indicators)
        i->Open();
}

void TAutoWgt::Close()
{
    for (auto &i : Indicators)
        i->Close();
}

void TAutoWgt::BeginShutdown(bool flag)
{
    Closing = flag;
    if (flag)
        for (auto &i : Indicators)
            i->BeginShutdown();
}

void TAutoWgt::SetMass(double mass)
{
    CurrentMass = mass;
    for (auto &i : Indicators)
        i->CurrentMass = mass;
}
