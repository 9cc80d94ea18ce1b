#include "scale/ScaleHost.h"

#include "core/vykPlatform.h"

namespace {
TScaleHost *g_host = nullptr;
}

TScaleHost *ScaleHost() { return g_host; }
void SetScaleHost(TScaleHost *Host) { g_host = Host; }

QString TScaleHost::FormatMass(int Decimals, double Mass)
{
    // Kilograms: whole numbers without decimals, two decimals when there is a fraction.
    if (Decimals < 0)
        Decimals = (Mass == static_cast<double>(static_cast<long long>(Mass))) ? 0 : 2;
    QString s = QString::number(Mass, 'f', Decimals);
    s.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return s;
}
