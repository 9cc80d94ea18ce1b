// The list of stored waste transfer cards over a real station database: the search by
// dates (the stop day taken whole), by a card number over all dates, by a party, the
// mass title of the station's unit, the activity flags shown as "X", the delete after
// the question, the preview of the current card, and a failed search told.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QToolButton>

#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/DecimalDb.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"
#include "waste/frmKPOSummary.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

class KpoList : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        for (const char *t : {"KPO_WAZENIA", "KPO", "WAZENIA"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &) { ++previews; };
        product = AddWasteProduct(QStringLiteral("15 01 07"), QStringLiteral("Opakowania ze szkła"));
        sender = AddFullCustomer(QStringLiteral("S"), QStringLiteral("Szklarnia"), QStringLiteral("ul. Szklana 1"),
                                 QStringLiteral("30-001 Kraków"));
        other = AddFullCustomer(QStringLiteral("O"), QStringLiteral("Odbiorca"), QStringLiteral("ul. Boczna 2"),
                                QStringLiteral("31-001 Kraków"));
        a = Card(QStringLiteral("1/2024"), QDateTime(QDate(2024, 6, 3), QTime(8, 0)), sender, 1500_d, false);
        b = Card(QStringLiteral("2/2024"), QDateTime(QDate(2024, 6, 5), QTime(23, 30)), other, 700_d, true);
        c = Card(QStringLiteral("1/2023"), QDateTime(QDate(2023, 1, 10), QTime(12, 0)), sender, 100_d, false);
        opt().MassUnitIdx = 0;
        form = std::make_unique<TFormKPOSummary>(nullptr, 0, &opt());
        form->dtpDateStart->setDate(QDate(2024, 6, 3));
        form->dtpDateStop->setDate(QDate(2024, 6, 5));
    }
    void TearDown() override
    {
        form.reset();
        vykreport::TFormReportPreview::ShowHook = nullptr;
        PrinterTemplateFolderOverride.clear();
        WasteDbTest::TearDown();
    }
    int Card(const QString &number, const QDateTime &date, int from, const TDecimal &kg, bool withdrawnAndCollected)
    {
        TWasteKPO k;
        k.CardNumber = number;
        k.CardDate = date;
        k.Year = date.date().year();
        // A card keeps its parties' and waste's texts as the editor gave them.
        k.Sender.Id = from;
        k.Sender.Name = from == sender ? QStringLiteral("Szklarnia") : QStringLiteral("Odbiorca");
        k.Receiver.Id = other;
        k.Receiver.Name = QStringLiteral("Odbiorca");
        k.Waste.Id = product;
        k.Waste.Code = QStringLiteral("15 01 07");
        k.Waste.Name = QStringLiteral("Opakowania ze szkła");
        k.Mass = kg;
        k.IsZb = 1;
        k.IsW = withdrawnAndCollected ? 1 : 0;
        k.IsOk = withdrawnAndCollected ? 7 : 0;
        const int id = waste->SaveKpo(k);
        EXPECT_GT(id, 0) << waste->LastError.toStdString();
        return id;
    }
    // The grid fetches its rows as it scrolls: all of them.
    void FetchAll()
    {
        while (form->Model->canFetchMore({}))
            form->Model->fetchMore({});
    }
    QStringList Numbers()
    {
        FetchAll();
        QStringList n;
        for (int r = 0; r < form->Model->rowCount(); ++r)
            n << form->Model->Value(r, QStringLiteral("NR_KARTY")).AsString();
        n.sort();
        return n;
    }
    int RowOf(const QString &number)
    {
        FetchAll();
        for (int r = 0; r < form->Model->rowCount(); ++r)
            if (form->Model->Value(r, QStringLiteral("NR_KARTY")).AsString() == number)
                return r;
        return -1;
    }
    QString Cell(int row, const char *field)
    {
        const int col = QStringList{QStringLiteral("NR_KARTY"), QStringLiteral("ROK"), QStringLiteral("MIESIAC"),
                                    QStringLiteral("ODPAD_KOD"), QStringLiteral("ODPAD_NAZWA"), QStringLiteral("MASA"),
                                    QStringLiteral("PRZEKAZUJACY_NAZWA"), QStringLiteral("TRANSPORTUJACY_NAZWA"),
                                    QStringLiteral("PRZEJMUJACY_NAZWA"), QStringLiteral("MIEJSCE_PRZEZNACZENIA_NAZWA"),
                                    QStringLiteral("KOD_PROCESU_ODZYSKU"), QStringLiteral("KOD_PROCESU_UNIEZKOD"),
                                    QStringLiteral("IS_W"), QStringLiteral("IS_ZB"), QStringLiteral("IS_OD"),
                                    QStringLiteral("IS_UN"), QStringLiteral("IS_OK"), QStringLiteral("STATUS")}
                                .indexOf(QLatin1String(field));
        return form->Model->data(form->Model->index(row, col), Qt::DisplayRole).toString();
    }
    QString MassTitle()
    {
        return form->Model->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    int product = 0, sender = 0, other = 0, a = 0, b = 0, c = 0, previews = 0;
    std::unique_ptr<TFormKPOSummary> form;
};

} // namespace

TEST_F(KpoList, SearchesByDatesNumberAndParty)
{
    // The list stays empty until the first search.
    EXPECT_EQ(form->Model->rowCount(), 0);
    form->actKpoSearchExecute();
    EXPECT_EQ(Numbers(), (QStringList{QStringLiteral("1/2024"), QStringLiteral("2/2024")})); // 23:30 of the stop day
    EXPECT_EQ(MassTitle(), QStringLiteral("Masa [kg]"));

    // A typed number searches every date; blanks alone are no number.
    form->dtpDateStart->setDate(QDate(2020, 1, 1));
    form->dtpDateStop->setDate(QDate(2020, 1, 2));
    form->edtKpoNr->setText(QStringLiteral(" 1/2023 "));
    form->actKpoSearchExecute();
    EXPECT_EQ(Numbers(), QStringList{QStringLiteral("1/2023")});
    form->edtKpoNr->setText(QStringLiteral("   "));
    form->actKpoSearchExecute();
    EXPECT_TRUE(Numbers().isEmpty());

    // A chosen sender (its id in the edit's tag) narrows the range; a cleared one does not.
    form->dtpDateStart->setDate(QDate(2023, 1, 1));
    form->dtpDateStop->setDate(QDate(2024, 12, 31));
    form->edtSource->setText(QStringLiteral("Szklarnia"));
    form->edtSource->setProperty("Tag", sender);
    form->actKpoSearchExecute();
    EXPECT_EQ(Numbers(), (QStringList{QStringLiteral("1/2023"), QStringLiteral("1/2024")}));
    form->edtSource->setProperty("Tag", 0);
    form->actKpoSearchExecute();
    EXPECT_EQ(Numbers().size(), 3);
}

TEST_F(KpoList, FlagsShowAsXAndTheMassFollowsTheUnit)
{
    form->actKpoSearchExecute();
    const int rb = RowOf(QStringLiteral("2/2024")), ra = RowOf(QStringLiteral("1/2024"));
    ASSERT_GE(rb, 0);
    ASSERT_GE(ra, 0);
    EXPECT_EQ(Cell(rb, "IS_W"), QStringLiteral("X"));
    EXPECT_EQ(Cell(rb, "IS_OK"), QStringLiteral("X")); // any value above 0
    EXPECT_EQ(Cell(ra, "IS_W"), QString());
    EXPECT_EQ(Cell(ra, "IS_ZB"), QStringLiteral("X"));
    EXPECT_EQ(Cell(ra, "ODPAD_KOD"), QStringLiteral("15 01 07"));
    EXPECT_EQ(Cell(ra, "PRZEKAZUJACY_NAZWA"), QStringLiteral("Szklarnia"));
    EXPECT_EQ(DecimalFromDb(form->Model->Value(ra, QStringLiteral("MASA"))), 1500_d);

    opt().MassUnitIdx = 1;
    form->actKpoSearchExecute();
    EXPECT_EQ(MassTitle(), QStringLiteral("Masa [Mg]"));
    EXPECT_EQ(DecimalFromDb(form->Model->Value(RowOf(QStringLiteral("1/2024")), QStringLiteral("MASA"))), 1.5_d);
    opt().MassUnitIdx = 7; // no unit: empty brackets, masses in kg
    form->actKpoSearchExecute();
    EXPECT_EQ(MassTitle(), QStringLiteral("Masa []"));
    EXPECT_EQ(DecimalFromDb(form->Model->Value(RowOf(QStringLiteral("1/2024")), QStringLiteral("MASA"))), 1500_d);
}

TEST_F(KpoList, DeleteAfterTheQuestionAndPreviewTheCurrentCard)
{
    form->actKpoSearchExecute();
    form->gridKPOList->setCurrentIndex(form->Model->index(RowOf(QStringLiteral("2/2024")), 0));
    EXPECT_EQ(form->CurrentId(), b);
    {
        vyktest::TBoxAnswer no(QMessageBox::No);
        form->actKpoDelExecute();
        EXPECT_EQ(no.Texts, QStringList{strtxtFormKPOSummary_001});
    }
    EXPECT_EQ(Numbers().size(), 2);
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        form->actKpoDelExecute();
    }
    EXPECT_EQ(Numbers(), QStringList{QStringLiteral("1/2024")}); // searched again
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KPO where ID = %1 and coalesce(USUNIETY, 0) = 0").arg(b)),
              QStringLiteral("0"));

    form->gridKPOList->setCurrentIndex(form->Model->index(0, 0));
    form->actKpoPreviewExecute();
    EXPECT_EQ(previews, 1);
}

TEST_F(KpoList, AFailedSearchIsToldNotShownAsAnEmptyList)
{
    waste->QKpoList->SetSQL(QStringLiteral("select * from NO_SUCH_CARDS"));
    vyktest::TBoxAnswer ok;
    form->actKpoSearchExecute();
    EXPECT_EQ(form->Model->rowCount(), 0);
    ASSERT_EQ(ok.Texts.size(), 1);
    EXPECT_TRUE(ok.Texts[0].startsWith(QStringLiteral("Lista kart nie została odczytana"))) << ok.Texts[0].toStdString();
    // The row actions do nothing without an open list.
    EXPECT_EQ(form->CurrentId(), 0);
    form->actKpoPreviewExecute();
    EXPECT_EQ(previews, 0);
}

// Before "Szukaj KPO" the card actions ask for a card and the export for a search,
// instead of doing nothing; nothing opens and nothing is deleted.
TEST_F(KpoList, CardActionsBeforeASearchSaySo)
{
    vyktest::TBoxAnswer yes(QMessageBox::Yes);
    form->actKpoEditExecute();
    form->actKpoDelExecute();
    form->actKpoPreviewExecute();
    form->actKpoPrintExecute();
    form->actKpoExportExecute();
    const QString choose = QStringLiteral("Wybierz kartę na liście (\"Szukaj KPO\" wyszukuje karty).");
    EXPECT_EQ(yes.Texts, (QStringList{choose, choose, choose, choose,
                                      QStringLiteral("Najpierw wyszukaj karty (\"Szukaj KPO\").")}));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KPO where coalesce(USUNIETY, 0) = 0")), QStringLiteral("3"));
}

// The waste filter picks among the products, which carry the waste codes, also on a
// station that does not list the products among its dictionaries.
TEST_F(KpoList, TheWasteFilterPicksAProductAlsoWhereTheProductsAreNotListed)
{
    opt().DictionaryTables[0]->Active = false;
    bool opened = false;
    vyktest::OnNextModal<TFormTabGrid>([&](TFormTabGrid *g) {
        opened = true;
        g->LocateId(product);
        g->BtnOk->click();
    });
    form->findChild<QToolButton *>(QStringLiteral("edtWastePick"))->click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(form->edtWaste->property("Tag").toInt(), product);
    form->actKpoSearchExecute();
    EXPECT_EQ(Numbers(), (QStringList{QStringLiteral("1/2024"), QStringLiteral("2/2024")}));
}
