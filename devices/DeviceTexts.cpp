/*
 * Gives each listed operator text its Polish default if it is still empty, leaving texts that are
 * already filled untouched.
 */
#include "devices/DeviceTexts.h"

#include "core/vykResources.h"

namespace {

// Ties a global text to its default; Var is a pointer so that the global itself is written.
struct TTextRow
{
    QString *Var;
    const char *Polish;
};

} // namespace

void EnsureDeviceTexts()
{
    // The %s and %d marks are stored as they stand: the port comes first, the device number second
    // where there is one.
    static const TTextRow rows[] = {
        {&strtxtComOpenProblemCardRead, "Wystąpił problem z otwarciem portu: %s przypisanego do czytnika kart nr %d. "
                                        "Port jest używany przez inne urządzenie lub inny program w systemie"},
        {&strtxtComOpenProblemIndicator, "Wystąpił problem z otwarciem portu: %s przypisanego do wyświetlacza nr %d. "
                                         "Port jest używany przez inne urządzenie lub inny program w systemie"},
        {&strtxtComPltOpenProblem, "Wystąpił problem z otwarciem portu: %s przypisanego do odbiornika pilotów. "
                                   "Port jest używany przez inne urządzenie lub inny program w systemie."},
        {&strtxtNoConnectionWithPlt, "Brak połączenia z odbiornikiem pilotów"},
        {&strtxtNoCardInDB, "Brak karty w bazie danych"},
        {&strtxtNoZeroOnBridge, "Błąd zera wagi!"},
        {&strtxtGlobalError, "!!!  NIEZNANY BŁĄD  !!!"},
        {&strtxtFindStability, "Oczekiwanie na stabilny pomiar"},
    };
    // The test for empty lets this be called repeatedly without overwriting a translation.
    for (const TTextRow &r : rows)
        if (r.Var->isEmpty())
            *r.Var = QString::fromUtf8(r.Polish);
}
