// A join that nothing filled after the assembly is named in the start log and the
// control it serves is not offered; the station as the program assembles it offers
// each of these controls. One case a join: the dictionary lists' "Import" (the data
// exchange's import) and "Wyślij do terminala" (the terminal sender's window), the
// weighing list's report wizard, and its wagon-set receipts.
#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>

#include <functional>
#include <iterator>
#include <tuple>

#include "core/vykStationSlot.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "printouts/frmReport.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/frmWeighList.h"

using vyktest::AssembledStation;

namespace {

struct TJoinCase
{
    const char *Name;
    // The name the start log gives the empty join (none for a window of the registry,
    // whose actions the main window's own check covers).
    const char *SlotName;
    // Empties the join after the assembly, as a station without that subsystem has it.
    std::function<void()> Empty;
    // Opens the window in the started station; the control, still open.
    std::function<QAction *(TFormMainVyk &Main, QList<QPointer<QWidget>> &Opened)> Control;
};

QAction *dictionaryListAction(TFormMainVyk &Main, QList<QPointer<QWidget>> &Opened, bool Import)
{
    TWeightOpt &o = *Main.GetStationOptions();
    auto *w = new TFormTabGrid(&Main, &o, o.DictionaryTables[1].get());
    Opened << w;
    w->show();
    return Import ? w->AkcImport : w->AkcSend;
}

QAction *weighListAction(TFormMainVyk &Main, QList<QPointer<QWidget>> &Opened, QAction *TFormWeighList::*Action)
{
    Main.ExecuteAction(QStringLiteral("AkcWeighList"));
    if (!FormWeighList)
        return nullptr;
    Opened << FormWeighList;
    return FormWeighList->*Action;
}

const TJoinCase kCases[] = {
    {"DictionaryImport", "DictWindowHooks.ImportDictionary", [] { DictWindowHooks().ImportDictionary = nullptr; },
     [](TFormMainVyk &m, QList<QPointer<QWidget>> &o) { return dictionaryListAction(m, o, true); }},
    {"SendListToTerminal", nullptr, [] { WindowRegistry().Unregister(QStringLiteral("SendListToTerminal")); },
     [](TFormMainVyk &m, QList<QPointer<QWidget>> &o) { return dictionaryListAction(m, o, false); }},
    {"WeighListReportWizard", "WeighListReportWizard", [] { WeighListReportWizard() = nullptr; },
     [](TFormMainVyk &m, QList<QPointer<QWidget>> &o) { return weighListAction(m, o, &TFormWeighList::AkcReport); }},
    {"WeighListCompositionReceipt", "WeighListCompositionPrinter", [] { WeighListCompositionPrinter() = nullptr; },
     [](TFormMainVyk &m, QList<QPointer<QWidget>> &o) {
         m.GetStationOptions()->IsCompositionEnabled = true;
         return weighListAction(m, o, &TFormWeighList::actReceiptComposition);
     }},
};

class EmptyJoin : public ::testing::TestWithParam<std::tuple<int, bool>>
{
};

} // namespace

TEST_P(EmptyJoin, IsLoggedAndItsControlIsNotOffered)
{
    const TJoinCase &c = kCases[std::get<0>(GetParam())];
    const bool empty = std::get<1>(GetParam());
    AssembledStation station;
    station.WriteConfig();
    if (empty)
        c.Empty();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    if (c.SlotName) {
        EXPECT_EQ(EmptyStationSlots().contains(QString::fromLatin1(c.SlotName)), empty);
        EXPECT_EQ(ReportUnfilledStationSlots() > 0, empty);
    }
    QList<QPointer<QWidget>> opened;
    QAction *control = c.Control(station.Main(), opened);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->isVisible(), !empty) << control->text().toStdString();
    if (empty) {
        // Run anyway (as a stale key would), it opens nothing and tells nothing.
        const qsizetype messages = station.Messages.size();
        control->trigger();
        EXPECT_EQ(station.Messages.size(), messages);
    }
    for (const QPointer<QWidget> &w : opened)
        delete w.data();
}

INSTANTIATE_TEST_SUITE_P(Joins, EmptyJoin,
                         ::testing::Combine(::testing::Range(0, int(std::size(kCases))), ::testing::Bool()),
                         [](const auto &i) {
                             return std::string(kCases[std::get<0>(i.param)].Name) +
                                    (std::get<1>(i.param) ? "_Empty" : "_Assembled");
                         });

// The weighing list's "Raport" of the assembled station opens the report wizard.
TEST(AssembledJoins, WeighingListReportOpensTheReportWizard)
{
    AssembledStation station;
    station.WriteConfig();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.Main().ExecuteAction(QStringLiteral("AkcWeighList"));
    ASSERT_NE(FormWeighList, nullptr);
    QPointer<TFormWeighList> list = FormWeighList;
    ASSERT_TRUE(list->AkcReport->isVisible());
    bool shown = false;
    vyktest::OnNextModal<TFormReport>([&](TFormReport *w) {
        shown = true;
        w->reject();
    });
    list->AkcReport->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(FormReport, nullptr);
    delete list.data();
}
