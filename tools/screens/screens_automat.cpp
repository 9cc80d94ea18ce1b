// The windows of unattended weighing: the automatic weighing window with a few
// terminal events, the reprint window, the transfer progress and disconnect windows.
#include <QProgressBar>

#include "automat/frmAutomat.h"
#include "automat/frmTerminalWindows.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "tools/screens/Screens.h"

namespace {

TWeightOpt *optionsOf(QWidget *main) { return static_cast<TFormMainVyk *>(main)->GetStationOptions(); }

const TScreenAdd add{
    {"FormAutomat",
     [](QWidget *main) -> QWidget * {
         auto *w = new TFormAutomat(main, optionsOf(main));
         w->resize(900, 620);
         // The mass as the station writes it, on the display and in the log alike.
         w->ShowMass(0, optionsOf(main)->FormatMassWithUnit(-1, 15240.0) + QLatin1Char(' '));
         w->ShowInfo(0, QStringLiteral("Stabilna masa"), 3);
         const TTerminalEvent events[] = {
             {6, QStringLiteral("Odczyt karty o nr: '0102ABCDEF'"), {}, QStringLiteral("2026-01-10 08:00:01"), 0, 1},
             {-1, QStringLiteral("Dane z karty"), {}, {}, 0, 1},
             {-1, QStringLiteral("Pojazd: 'WA 12345'"), {}, {}, 0, 1},
             {13, QStringLiteral("WA 12345"), {}, QStringLiteral("2026-01-10 08:00:09"), 0, 1},
             {4, QStringLiteral("Wykonano ważenie wjazdowe"), {}, QStringLiteral("2026-01-10 08:00:09"), 0, 1},
             {-1, QStringLiteral("Masa: ") + optionsOf(main)->FormatMassWithUnit(-1, 15240.0), {}, {}, 0, 1},
         };
         for (const TTerminalEvent &e : events)
             w->AddEvent(e);
         return w;
     }},
    {"FormAutomatPrint",
     [](QWidget *main) -> QWidget * {
         auto *w = new TFormAutomatPrint(main, optionsOf(main));
         w->resize(820, 520);
         w->ShowCardWeighings(QStringLiteral("0102ABCDEF"));
         return w;
     }},
    {"FormSendDataToLCD",
     [](QWidget *main) -> QWidget * {
         auto *w = new TFormSendDataToLCD(main, 10);
         w->Progress->setValue(4);
         return w;
     }},
    {"FormCloseConnMod", [](QWidget *main) -> QWidget * { return new TFormCloseConnMod(main, nullptr); }},
};

} // namespace
