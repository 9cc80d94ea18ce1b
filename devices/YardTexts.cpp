/*
 * Gives three operator texts their Polish wording by walking a table of string pointers and
 * literals. A text that already has content is kept, so repeated calls change nothing and an
 * earlier filling wins.
 */
#include "devices/YardTexts.h"

#include "core/vykResources.h"

void EnsureYardTexts()
{
    struct TRow
    {
        // Points at the shared string itself, so the loop fills it in place.
        QString *Var;
        const char *Polish;
    };
    static const TRow rows[] = {
        {&strtxtComOpenProblemMS8, "Wystąpił problem z otwarciem portu: %s przypisanego do modułu wejść/wyjść cyfrowych. "
                                   "Port jest używany przez inne urządzenie lub inny program w systemie."},
        {&strtxtComOpenProblemTrfLgt, "Wystąpił problem z otwarciem portu: %s przypisanego do obsługi sygnalizacji "
                                      "świetlnej. Port jest używany przez inne urządzenie lub inny program w systemie."},
        {&strtxtComOpenProblem, "Wystąpił problem z otwarciem portu: %s przypisanego do wagi nr %d. Port jest używany "
                                "przez inne urządzenie lub inny program w systemie"},
    };
    for (const TRow &r : rows)
        if (r.Var->isEmpty())
            *r.Var = QString::fromUtf8(r.Polish);
}
