/*
 * Holds the default Polish wording of the scale link's messages and builds finished messages from
 * them. One table ties the address of each global text to its default. EnsureScaleTexts writes the
 * defaults into the globals themselves, while ScaleText looks one up for a single call and leaves
 * the global unchanged. ScaleFormat is independent of the table and works on whatever pattern it
 * is given.
 */
#include "scale/ScaleTexts.h"

#ifndef VYK_SCALE_TEXTS_FROM_CORE
QString strtxtWaitForStability;
QString strtxtNoStable;
QString strtxtNoBrutto;
QString strtxtNoMinimumWeight;
QString strtxtMeasureOk;
QString strtxtTareOk;
QString strtxtComOpenProblem;
QString strtxtComPortMissing;
QString strtxtComPortOpenFailed;
QString strtxtComPortLost;
QString strtxtEthOpenProblem;
QString strtxtOrygMessage;
QString strtxtWaitForPRINT;
QString strtxtMeasureStable;
QString strtxtChangeModeR420;
QString strtxtCanalNumber;
QString strtxtCanalNumber2;
QString strtxtCanalNumber3;
QString strtxtCanalNumber4;
QString strtxtWgtValueForCanal;
QString strtxtScaleServerOv;
QString strNO_TRANSMISSION_WITH_SCALE;
QString strBEYOND_RANGE_INFO;
QString strNO_WEIGHTING_BRIDGE;
#endif

// Defined in both builds, because the header declares these two outside its conditional block.
QString strtxtWaitForAxleWeighing;
QString strtxtWeightUnitRefused;

namespace {
struct TTextRow
{
    QString *Var;
    // UTF-8 bytes, decoded with fromUtf8 on use, so this file must stay saved as UTF-8.
    const char *Polish;
};

// Placeholder order is part of each text: strtxtComPortLost takes the scale number before the
// port, strtxtComPortMissing the port first. A reworded row must keep the order its callers pass.
const TTextRow kTexts[] = {
    {&strtxtWaitForStability, "Oczekiwanie na stabilny pomiar"},
    {&strtxtNoStable, "BRAK STABILNEGO POMIARU"},
    {&strtxtNoBrutto, "PRZEŁĄCZ  WAGĘ  W  TRYB  BRUTTO"},
    {&strtxtNoMinimumWeight, "BRAK  MINIMALNEJ  MASY  %d"},
    {&strtxtMeasureOk, "Ważenie zostało wykonane"},
    {&strtxtTareOk, "Tarowanie zostało wykonane"},
    {&strtxtComOpenProblem,
     "Wystąpił problem z otwarciem portu: %s przypisanego do wagi nr %d. Port jest używany przez inne "
     "urządzenie lub inny program w systemie"},
    {&strtxtComPortMissing,
     "Port %s wagi nr %d nie istnieje: miernik jest odłączony albo w ustawieniach podano złą nazwę portu "
     "(Narzędzia → Ustawienia, strona „Miernik wagowy”). Opis błędu: „%s”"},
    {&strtxtComPortOpenFailed, "Nie udało się otworzyć portu %s wagi nr %d. Opis błędu: „%s”"},
    {&strtxtComPortLost,
     "Utracono połączenie z miernikiem wagi nr %d na porcie %s (miernik odłączony?). Odczyt masy wyczyszczono; "
     "połączenie wróci samo, gdy port znów będzie dostępny. Opis błędu: „%s”"},
    {&strtxtEthOpenProblem, "Wystąpił problem z ustanowieniem połączenia dla wagi nr %d"},
    {&strtxtOrygMessage, "Opis błędu: \"%s\""},
    {&strtxtWaitForPRINT, "Oczekiwanie na przycisk PRINT"},
    {&strtxtMeasureStable, "Pomiar stabilny"},
    {&strtxtChangeModeR420, "Zmiana trybu"},
    {&strtxtCanalNumber, "WAGA NR:  %d"},
    {&strtxtCanalNumber2, "WAGA NR:  %d + %d"},
    {&strtxtCanalNumber3, "WAGA NR:  %d + %d + %d"},
    {&strtxtCanalNumber4, "WAGA NR:  1 + 2 + 3 + 4"},
    {&strtxtWgtValueForCanal, "WAGA %d: %s"},
    {&strtxtScaleServerOv, "Scale server Vyk"},
    {&strtxtWaitForAxleWeighing, "Oczekiwanie na ważenie osi"},
    {&strtxtWeightUnitRefused, "MIERNIK PODAJE MASĘ W JEDNOSTCE %s: USTAW W NIM KILOGRAMY"},
    {&strNO_TRANSMISSION_WITH_SCALE, "BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM"},
    {&strBEYOND_RANGE_INFO, "WARTOŚĆ MASY POZA ZAKRESEM WAGI"},
    {&strNO_WEIGHTING_BRIDGE, "BRAK KOMUNIKACJI POMIĘDZY MIERNIKIEM A WAGĄ"},
};
} // namespace

// A text that is already set is kept, so repeated calls, one per TScaleTrans constructed, change
// nothing further.
void EnsureScaleTexts()
{
    for (const TTextRow &r : kTexts)
        if (r.Var->isEmpty())
            *r.Var = QString::fromUtf8(r.Polish);
}

QString ScaleText(const QString &Var)
{
    if (!Var.isEmpty())
        return Var;
    // Rows are matched by address, not content: pass the global itself, since an empty copy of it
    // finds no row and comes back empty.
    for (const TTextRow &r : kTexts)
        if (r.Var == &Var)
            return QString::fromUtf8(r.Polish);
    return Var;
}

// A single pass over the pattern, so a "%d" inside an inserted argument is not expanded again.
// "WAGA %d: %s" with {2, "120"} gives "WAGA 2: 120".
QString ScaleFormat(const QString &Format, const QVariantList &Args)
{
    QString out;
    int arg = 0;
    for (int i = 0; i < Format.size(); ++i) {
        const QChar c = Format.at(i);
        if (c == QLatin1Char('%') && i + 1 < Format.size()) {
            const QChar k = Format.at(i + 1);
            if (k == QLatin1Char('s') || k == QLatin1Char('d')) {
                // Both letters insert the argument's string form; a missing argument inserts
                // nothing, and surplus ones are ignored.
                out += arg < Args.size() ? Args.at(arg).toString() : QString();
                ++arg;
                ++i;
                continue;
            }
            if (k == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        // A "%" at the end or before another character is copied unchanged.
        out += c;
    }
    return out;
}
