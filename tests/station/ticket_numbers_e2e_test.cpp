// Ticket numbers as a new user meets them on the assembled station: a lorry weighed in
// and out through the weighing window before the station has its own enterprise, the
// enterprise then entered on the settings' page "Licencja" ("Zmień" on its first row,
// which shows the counter that weighing took), and the next lorry weighed: the two
// numbers differ and follow each other. And a station whose older database numbered its
// weighings by their ids and years goes on after the highest of this year. And the
// first enterprise entered, by "Dodaj" or by "Zmień" on the empty first row, is the
// station's: the weighings stored before it, their counter, the report and the invoice's
// seller follow it, and a second enterprise made the default later counts on its own.
#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/vykDb.h"
#include "core/vykDbSchema.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/frmInvoiceSummary.h"
#include "invoices/invoice/modInvoice.h"
#include "core/widgets/frameWeight.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTabOne.h"
#include "options/editors/frmLic.h"
#include "options/frmOptions.h"
#include "options/pages/ListPages.h"
#include "printouts/frmReport.h"
#include "printouts/vykReportOutput.h"
#include "core/modUser.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"
#include "weighing/window/WeighingController.h"
#include "weighing/window/frmDoubleWeight.h"
#include "weighlist/frmWeighList.h"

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
        // The dictionary and invoice modules the first window made hold that station's options.
        delete ModuleCustomer;
        delete ModuleTabOne;
        delete ModuleInvoice;
        TCmbGridDriver::OnlyWhenActive = true;
    }
    // The station scripts/run makes, with the simulated indicator; the administrator
    // has a password already.
    bool Make(const QByteArray &Sections = {})
    {
        station = std::make_unique<AssembledStation>(AssembledStation::TStart{false, true, false});
        station->WriteConfig(Sections);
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
            ShownNumber = w->LblWgtNumber->text();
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

    // Narzędzia → Ustawienia, page "Licencja": an enterprise entered with "Dodaj", or
    // with "Zmień" on the first row; with MakeDefault its row then made "Licencja
    // domyślna". OnPage sees the page before the editor opens. True when the editor
    // took it.
    bool EnterEnterprise(bool Add, const QString &Name, const QString &Nip, bool MakeDefault = false,
                         const std::function<void(TEnterprisesPage &)> &OnPage = {})
    {
        bool entered = false;
        vyktest::OnNextModal<TFormOptions>([&](TFormOptions *f) {
            f->ShowPage(opLicense);
            auto *page = f->findChild<TEnterprisesPage *>();
            ASSERT_NE(page, nullptr);
            QTreeWidget *list = page->ListViewLic;
            const auto select = [list](int Row) {
                list->clearSelection();
                list->setCurrentItem(list->topLevelItem(Row));
                list->topLevelItem(Row)->setSelected(true);
            };
            if (!Add)
                select(0);
            if (OnPage)
                OnPage(*page);
            vyktest::OnNextModal<TFormLic>([&](TFormLic *w) {
                w->EdtName->setText(Name);
                w->EdtStreet->setText(QStringLiteral("ul. Piaskowa"));
                w->edtHomeNbr->setText(QStringLiteral("3"));
                w->EdtCode->setText(QStringLiteral("38-600"));
                w->edtCity->setText(QStringLiteral("Lesko"));
                w->edtNip->setText(Nip);
                w->AkcOkExecute();
                entered = !w->isVisible();
                if (w->isVisible())
                    w->reject();
            });
            if (Add)
                page->AkcAddLicExecute();
            else
                page->AkcChangeLicExecute();
            for (int i = 0; MakeDefault && i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0) == Name) {
                    select(i);
                    page->AkcSetLicExecute();
                }
            f->AkcOKExecute();
        });
        station->Main().ExecuteAction(QStringLiteral("AkcOptions"));
        return entered;
    }

    // Ctrl+R, "Generuj raport" for the enterprise Enterprise: the reported weighings'
    // numbers and their net total.
    QStringList Report(int Enterprise, TDecimal &Total)
    {
        QStringList numbers;
        Total = TDecimal();
        vykreport::TFormReportPreview::ShowHook = [](vykreport::TFormReportPreview &) {};
        vyktest::OnNextModal<TFormReport>([&](TFormReport *w) {
            w->CmbCompany->setCurrentIndex(w->CmbCompany->findData(Enterprise));
            if (w->RunReport(false, false))
                for (int r = 0; r < w->Detail.RowCount(); ++r) {
                    numbers << w->Detail.ValueAt(r, QStringLiteral("NR_WAZENIA")).toString();
                    Total += TDecimal::FromString(w->Detail.ValueAt(r, QStringLiteral("NETTO")).toString());
                }
            w->close();
        });
        station->Main().ExecuteAction(QStringLiteral("AkcReport"));
        vykreport::TFormReportPreview::ShowHook = nullptr;
        numbers.sort();
        return numbers;
    }

    std::unique_ptr<AssembledStation> station;
    // What the weighing window showed as the number of the last weighing out.
    QString ShownNumber;
};

// The road the station's first enterprise is entered by: "Dodaj" (true) or "Zmień" on
// the database's empty first row (false).
class StationFirstEnterprise : public StationTicketNumbers, public ::testing::WithParamInterface<bool>
{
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
    int rows = -1;
    const bool entered = EnterEnterprise(false, QStringLiteral("Żwirownia Lesko Sp. z o.o."),
                                         QStringLiteral("689-123-45-67"), false, [&](TEnterprisesPage &page) {
                                             rows = page.ListViewLic->topLevelItemCount();
                                             shown = page.EdtTicketNbr->text();
                                             shownYear = page.LblYearTicketNbr->text();
                                         });
    EXPECT_EQ(rows, 1);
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

TEST_P(StationFirstEnterprise, IsTheStationsWhicheverWayItIsEntered)
{
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    ASSERT_TRUE(Make("\r\n[Invoice]\r\nEnabled=1\r\n")) << told().toStdString();
    ASSERT_TRUE(station->Start()) << told().toStdString();
    TWeightOpt &o = *station->Main().GetStationOptions();
    Dictionaries();
    const QString y = QString::number(QDate::currentDate().year());
    const QString firm = QStringLiteral("Żwirownia Lesko Sp. z o.o.");

    // One lorry before the enterprise, the enterprise entered, one lorry after it.
    const QString first = WeighInAndOut(QStringLiteral("RLE 3001"));
    const int firstId = AssembledStation::Scalar(QStringLiteral("select max(ID) from WAZENIA")).toInt();
    EXPECT_EQ(first, "1/" + y);
    ASSERT_TRUE(EnterEnterprise(GetParam(), firm, QStringLiteral("689-123-45-67"))) << told().toStdString();
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from LICENCJA")), QStringLiteral("1"))
        << "the enterprise fills the station's first row";
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select NAZWA_FIRMY from LICENCJA where ID = 1")), firm);
    EXPECT_EQ(o.CmpId, 1);
    const QString second = WeighInAndOut(QStringLiteral("RLE 3002"));
    EXPECT_EQ(second, "2/" + y);
    EXPECT_EQ(ShownNumber, QStringLiteral("Nr ważenia: ") + second) << "the window shows the number it was given";

    // A second enterprise made the default later numbers on its own counter.
    const QString other = QStringLiteral("Kruszywa Sanok S.A.");
    ASSERT_TRUE(EnterEnterprise(true, other, QStringLiteral("687-000-11-22"), true)) << told().toStdString();
    ASSERT_EQ(o.CmpId, 2);
    const QString third = WeighInAndOut(QStringLiteral("RLE 3003"));
    EXPECT_EQ(third, "1/" + y);
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select ID_FIRMA_LICENCJA from WAZENIA where NR_WAZENIA = '%1' "
                                                      "and RODZ_WAZENIA = 2 and ID > %2").arg(third).arg(firstId)),
              QStringLiteral("2"));
    const QString fourth = WeighInAndOut(QStringLiteral("RLE 3004"));
    EXPECT_EQ(fourth, "2/" + y);
    // No two weighings of one enterprise's counter carry one number.
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral(
                  "select count(*) from (select IIF(coalesce(ID_FIRMA_LICENCJA, 0) = 0, 1, ID_FIRMA_LICENCJA) as L, "
                  "NR_WAZENIA from WAZENIA where RODZ_WAZENIA = 2 group by 1, 2 having count(*) > 1)")),
              QStringLiteral("0"));

    // The report of the first enterprise holds the weighing stored before it; the
    // second enterprise's report holds only its own.
    TDecimal total;
    EXPECT_EQ(Report(1, total), (QStringList{first, second}));
    EXPECT_EQ(total, TDecimal(30000));
    EXPECT_EQ(Report(2, total), (QStringList{third, fourth}));
    EXPECT_EQ(total, TDecimal(30000));

    // The invoice of the weighing stored before the enterprise: that enterprise sells.
    QString seller;
    int stored = -1;
    QStringList refused;
    {
        struct TListGone
        {
            ~TListGone() { delete FormWeighList; }
        } listGone;
        TFormWeighList *list = station->OpenWeighList();
        ASSERT_TRUE(list);
        ASSERT_TRUE(AssembledStation::StandOnWeighing(*list, firstId));
        vyktest::OnNextModal<TFormInvoiceSummary>([&](TFormInvoiceSummary *s) {
            vyktest::OnNextModal<TFormInvoice>([&](TFormInvoice *f) {
                seller = f->MemoSeller->toPlainText();
                vyktest::TBoxAnswer told;
                f->btnOk->click();
                refused = told.Texts;
                if (f->isVisible())
                    f->reject();
            });
            s->IssueCollectiveInvoice(0);
            s->close();
        });
        list->AkcFVAddSummary->trigger();
        stored = AssembledStation::Scalar(QStringLiteral("select count(*) from FAKTURY where ID_SPRZEDAWCA = 1 and "
                                                         "SPRZEDAWCA_NAZWA = '%1'").arg(firm)).toInt();
        list->close();
    }
    EXPECT_TRUE(seller.startsWith(firm)) << seller.toStdString();
    EXPECT_TRUE(seller.contains(QStringLiteral("689-123-45-67"))) << seller.toStdString();
    EXPECT_EQ(stored, 1) << refused.join(QLatin1Char('|')).toStdString();
    station->Main().CloseProgram();
}

INSTANTIATE_TEST_SUITE_P(ByEitherRoad, StationFirstEnterprise, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &Road) {
                             return std::string(Road.param ? "Dodaj" : "ZmienOnTheFirstRow");
                         });
