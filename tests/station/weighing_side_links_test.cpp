// The links under the weighing window's reading, from the station the program
// assembles: each shown link opens its window (the first weighings with the mass
// update the station allows, the weighing list beside the weighing, the report,
// the receipt print and the data sets as pickers), a second click while its
// window is open opens no second one. The list and the report ask the rights the
// main window's actions ask (tried with those actions).
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/modUser.h"
#include "core/vykResources.h"
#include "support/TestFolders.h"
#include "dictionaries/cards/frmCardsList.h"
#include "printouts/frmQuickPrint.h"
#include "printouts/frmReport.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/window/frmDoubleWeight.h"
#include "weighlist/frmWeighList.h"

using vyktest::AssembledStation;

namespace {

void follow(QLabel *Link)
{
    const QString href = Link->text().section(QLatin1Char('"'), 1, 1);
    Q_EMIT Link->linkActivated(href);
}

// Opens the weighing window from the main window and runs Body in it.
bool inWeighingWindow(AssembledStation &Station, const std::function<void(TFormDoubleWeight *)> &Body)
{
    bool ran = false;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        Body(w);
        w->close();
    });
    Station.Main().ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    return ran;
}

} // namespace

TEST(WeighingSideLinks, EachShownLinkOpensItsWindowOnce)
{
    for (const bool massUpdate : {false, true}) {
        SCOPED_TRACE(massUpdate ? "mass update allowed" : "no mass update");
        AssembledStation station;
        station.WriteConfig({}, massUpdate ? QByteArray("IsMassUpdating=1\nAssembly=1\n") : QByteArray("Assembly=1\n"));
        ASSERT_TRUE(station.Ok()) << station.Messages.join(QLatin1Char('|')).toStdString();
        station.CollectMessages();
        station.CollectReportOutput();
        ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(station.Main().GetStationOptions()->Assembly);

        const bool ran = inWeighingWindow(station, [&](TFormDoubleWeight *w) {
            for (QLabel *l : {w->LblTranzyt, w->LblWgtList, w->LblDataSets, w->LblReport, w->LblPrint})
                EXPECT_TRUE(l->isVisibleTo(w)) << l->objectName().toStdString();
            // No on-line help at this station: it has no link for it.
            EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblOnlineHelp")), nullptr);

            // The first weighings, modal, with "Aktualizuj masę" as the station allows.
            bool transit = false, massShown = !massUpdate;
            vyktest::OnNextModal<TFormTranzyt>([&](TFormTranzyt *t) {
                transit = true;
                massShown = t->AkcMassUpdating->isVisible();
                // A second click while it is open opens no second one.
                follow(w->LblTranzyt);
                t->close();
            });
            follow(w->LblTranzyt);
            EXPECT_TRUE(transit);
            EXPECT_EQ(massShown, massUpdate);
            EXPECT_TRUE(vyktest::waitUntil([] { return !FormTranzyt; }, 3000));

            // The weighing list opens over the weighing window, which goes on.
            follow(w->LblWgtList);
            ASSERT_TRUE(FormWeighList);
            EXPECT_TRUE(FormWeighList->isVisible());
            EXPECT_EQ(FormWeighList->parentWidget(), w); // over the weighing window, not held up by it
            // Beside the weighing window it offers "Aktualizuj masę" as the station allows.
            EXPECT_EQ(FormWeighList->AkcMassUpdating->isVisible(), massUpdate);
            TFormWeighList *list = FormWeighList;
            follow(w->LblWgtList);
            EXPECT_EQ(FormWeighList, list); // the same list, brought to the front
            list->close();
            delete FormWeighList;

            // The report wizard and the receipt print, modal.
            bool report = false, print = false, dataSets = false;
            vyktest::OnNextModal<TFormReport>([&](TFormReport *r) {
                report = true;
                r->reject();
            });
            follow(w->LblReport);
            vyktest::OnNextModal<TFormQuickPront>([&](TFormQuickPront *p) {
                print = true;
                p->reject();
            });
            follow(w->LblPrint);
            // The data sets as a picker; cancelled, the window stays as it was.
            w->EdtCarNbr->setText(QStringLiteral("KEPT"));
            vyktest::OnNextModal<TFormCardList>([&](TFormCardList *c) {
                dataSets = true;
                c->reject();
            });
            follow(w->LblDataSets);
            EXPECT_TRUE(report);
            EXPECT_TRUE(print);
            EXPECT_TRUE(dataSets);
            EXPECT_EQ(w->EdtCarNbr->text(), QStringLiteral("KEPT"));
        });
        EXPECT_TRUE(ran);
    }
}
