// Ticket numbers as a new user meets them on the assembled station: a lorry weighed in
// and out through the weighing window before the station has its own enterprise, the
// enterprise then entered on the settings' page "Licencja" ("Zmień" on its first row,
// which shows the counter that weighing took), and the next lorry weighed: the two
// numbers differ and follow each other. And a station whose older database numbered its
// weighings by their ids and years goes on after the highest of this year.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "core/widgets/frameWeight.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTabOne.h"
#include "options/editors/frmLic.h"
#include "options/frmOptions.h"
#include "options/pages/ListPages.h"
#include "core/modUser.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"
#include "weighing/window/WeighingController.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;
using vyktest::AssembledStation;

namespace {

class StationTicketNumbers : public ::testing::Test
{
protected:
    void SetUp() override { TCmbGridDriver::OnlyWhenActive = false; }
    void TearDown() override
    {
        station.reset();
        // The dictionary modules the first window made hold that station's options.
        delete ModuleCustomer;
        delete ModuleTabOne;
        TCmbGridDriver::OnlyWhenActive = true;
    }
    // The station scripts/run makes, with the simulated indicator; the administrator
    // has a password already.
    bool Make()
    {
        station = std::make_unique<AssembledStation>(AssembledStation::TStart{false, true, false});
        station->WriteConfig();
        station->CollectMessages();
        return station->Ok();
    }
    QString told() const { return station->Messages.join(QLatin1Char('|')); }

    // A customer and a product to weigh with, as their windows store them.
    void Dictionaries()
    {
        TWeightOpt &o = *station->Main().GetStationOptions();
        TCustomerSave c;
        c.Code = QStringLiteral("GM");
        c.Name = QStringLiteral("Gmina Lesko");
        ASSERT_GT(EnsureModuleCustomer(&o)->SaveCustomer(c), 0);
        TProductSave p;
        p.Code = QStringLiteral("PIA");
        p.Name = QStringLiteral("Piasek");
        int waste = 0;
        ASSERT_GT(EnsureModuleTabOne(&o)->SaveProduct(p, nullptr, waste), 0);
    }

    // A lorry weighed in and out through the weighing window; its stored number.
    QString WeighInAndOut(const QString &Plate)
    {
        const int before = AssembledStation::Scalar(QStringLiteral("select coalesce(max(ID), 0) from WAZENIA")).toInt();
        bool ran = false;
        vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
            ran = true;
            const vyktest::CloseAtEnd closeAtEnd{w};
            ASSERT_TRUE(w->IsReady());
            ASSERT_TRUE(station->SimulateReading("up 24000 0.5", 24000));
            AssembledStation::TypePlate(w, Plate);
            w->FrameCustomer->Edt->setFocus();
            w->FrameCustomer->Edt->setText(QStringLiteral("Gmina Lesko"));
            w->TabFrames[0]->Edt->setFocus();
            QTest::keyClicks(w->TabFrames[0]->Edt, QStringLiteral("Pias"));
            QTest::keyClick(w->TabFrames[0]->Edt, Qt::Key_Return);
            w->BtnWeight->click();
            ASSERT_TRUE(AssembledStation::AcceptSettledWeight(w)) << told().toStdString();
            ASSERT_TRUE(station->SimulateReading("set 9000", 9000));
            AssembledStation::TypePlate(w, Plate);
            EXPECT_EQ(w->WeighingMode(), ModeSecond);
            w->BtnWeight->click();
            ASSERT_TRUE(AssembledStation::AcceptSettledWeight(w)) << told().toStdString();
        });
        station->Main().ExecuteAction(QStringLiteral("AkcDoubleWeight"));
        EXPECT_TRUE(ran);
        EXPECT_EQ(AssembledStation::Scalar(
                      QStringLiteral("select count(*) from WAZENIA where ID > %1 and RODZ_WAZENIA = 2").arg(before)),
                  QStringLiteral("1"))
            << told().toStdString();
        return AssembledStation::Scalar(
            QStringLiteral("select NR_WAZENIA from WAZENIA where ID > %1 and RODZ_WAZENIA = 2").arg(before));
    }

    std::unique_ptr<AssembledStation> station;
};

} // namespace

TEST_F(StationTicketNumbers, TheEnterpriseEnteredAfterTheFirstWeighingNumbersOnAfterIt)
{
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    ASSERT_TRUE(Make()) << told().toStdString();
    ASSERT_TRUE(station->Start()) << told().toStdString();
    TWeightOpt &o = *station->Main().GetStationOptions();
    ASSERT_EQ(o.CmpId, 0) << "a fresh station has no enterprise of its own";
    Dictionaries();
    const QString y = QString::number(QDate::currentDate().year());

    const QString first = WeighInAndOut(QStringLiteral("RLE 1001"));
    EXPECT_EQ(first, "1/" + y);

    // Narzędzia → Ustawienia, page "Licencja": the first row's enterprise entered with
    // "Zmień"; the page shows the counter of the weighing stored before.
    QString shown, shownYear;
    bool entered = false;
    vyktest::OnNextModal<TFormOptions>([&](TFormOptions *f) {
        f->ShowPage(opLicense);
        auto *page = f->findChild<TEnterprisesPage *>();
        ASSERT_NE(page, nullptr);
        QTreeWidget *list = page->ListViewLic;
        ASSERT_EQ(list->topLevelItemCount(), 1);
        list->setCurrentItem(list->topLevelItem(0));
        list->topLevelItem(0)->setSelected(true);
        shown = page->EdtTicketNbr->text();
        shownYear = page->LblYearTicketNbr->text();
        vyktest::OnNextModal<TFormLic>([&](TFormLic *w) {
            w->EdtName->setText(QStringLiteral("Żwirownia Lesko Sp. z o.o."));
            w->EdtStreet->setText(QStringLiteral("ul. Piaskowa"));
            w->edtHomeNbr->setText(QStringLiteral("3"));
            w->EdtCode->setText(QStringLiteral("38-600"));
            w->edtCity->setText(QStringLiteral("Lesko"));
            w->edtNip->setText(QStringLiteral("689-123-45-67"));
            w->AkcOkExecute();
            entered = !w->isVisible();
            if (w->isVisible())
                w->reject();
        });
        page->AkcChangeLicExecute();
        f->AkcOKExecute();
    });
    station->Main().ExecuteAction(QStringLiteral("AkcOptions"));
    EXPECT_TRUE(entered) << told().toStdString();
    EXPECT_EQ(shown, QStringLiteral("1"));
    EXPECT_EQ(shownYear, "/ " + y);
    EXPECT_EQ(o.CmpId, 1) << "the one enterprise became the default";
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select NAZWA_FIRMY from LICENCJA where ID = 1")),
              QStringLiteral("Żwirownia Lesko Sp. z o.o."));

    const QString second = WeighInAndOut(QStringLiteral("RLE 1002"));
    EXPECT_NE(second, first);
    EXPECT_EQ(second, "2/" + y);
    station->Main().CloseProgram();
}

TEST_F(StationTicketNumbers, AnOlderDatabaseNumberedByIdsGoesOnAfterItsHighest)
{
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    ASSERT_TRUE(Make()) << told().toStdString();
    const int y = QDate::currentDate().year();
    {
        // Weighings an older station numbered by their ids and years (the last of this
        // year 41, of last year 57), its set-up not yet run over the counters; then the
        // set-up upgrades it, as scripts/run runs it.
        TDbConnection c;
        c.Params = station->Folder().databaseParams();
        c.Open();
        const struct
        {
            int Id, Year;
        } rows[] = {{39, y}, {41, y}, {57, y - 1}};
        for (const auto &r : rows)
            c.ExecuteDirect(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, TYP_KWITU, "
                                           "CIEZAR_WJAZD, USUNIETY, WAZENIE_RECZNE, ID_OPERATOR) values (%1, '%1/%2', 1, "
                                           "timestamp '%2-06-01 10:00', 0, 30000, 0, 0, 1)")
                                .arg(r.Id)
                                .arg(r.Year));
        c.ExecuteDirect(QStringLiteral("set generator GEN_WAZENIA_ID to 57"));
        c.ExecuteDirect(QStringLiteral("delete from VYK_SCHEMA_HISTORY where SCRIPT_NAME = "
                                       "'weighing/1150_ticket_counters_after_given_numbers.sql'"));
        UpgradeStationDatabase(c);
        c.Close();
    }
    ASSERT_TRUE(station->Start()) << told().toStdString();
    Dictionaries();
    EXPECT_EQ(WeighInAndOut(QStringLiteral("RLE 2001")), QStringLiteral("42/%1").arg(y));
    EXPECT_EQ(WeighInAndOut(QStringLiteral("RLE 2002")), QStringLiteral("43/%1").arg(y));
    station->Main().CloseProgram();
}
