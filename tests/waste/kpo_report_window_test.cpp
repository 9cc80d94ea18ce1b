// The report over the stored waste transfer cards over a real station database: the
// criteria as the report heads them and as the query binds them, a method ticking
// its activity, the checks of a ticked party left empty, the report's pages, a range
// without cards, a card of many weighings, and a failed read told as such.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include "core/vykPlatform.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"
#include "waste/frmKPO_Report.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

// Each test runs the report window against a database reset to three cards, two of them dated in
// March 2024. SetUp stores the cards, Open builds a window set to March, and GenerateReport turns
// the ticked criteria into a query, the report's variables and its pages. The tests then read
// LastRows, LastSql, LastParams, Variables and LastPrepared back from the window. Anything the
// window reads while it is being built, such as stored defaults, has to be saved before Open is
// called. The preview hook counts the reports that reached the preview.
class KpoReport : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        for (const char *t : {"KPO_WAZENIA", "KPO", "WAZENIA"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Defaults saved by another test would tick criteria as soon as a window opens, and the
        // test without criteria expects none.
        exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ starting with 'def_waste'"));
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &) { ++previews; };
        // The ids are static, so the product and the parties are added once per test process and
        // reused. The deletes above leave both in place.
        if (product == 0) {
            product = AddWasteProduct(QStringLiteral("17 04 05"), QStringLiteral("Żelazo i stal"));
            sender = AddFullCustomer(QStringLiteral("S"), QStringLiteral("Rozbiórki"), QStringLiteral("ul. Młotowa 2"),
                                     QStringLiteral("30-002 Kraków"));
            other = AddFullCustomer(QStringLiteral("T"), QStringLiteral("Złomowisko"), QStringLiteral("ul. Boczna 3"),
                                    QStringLiteral("31-003 Kraków"));
        }
        // Only 1/2024 has a recovery process, number 4. 3/2024 is dated 1 April and falls outside
        // the range set by Open, so a March report totals 1200 + 800 = 2000.
        Card(QStringLiteral("1/2024"), QDate(2024, 3, 4), sender, 1200_d, 4);
        Card(QStringLiteral("2/2024"), QDate(2024, 3, 5), other, 800_d, 0);
        Card(QStringLiteral("3/2024"), QDate(2024, 4, 1), sender, 50_d, 0);
    }
    void TearDown() override
    {
        vykreport::TFormReportPreview::ShowHook = nullptr;
        PrinterTemplateFolderOverride.clear();
        WasteDbTest::TearDown();
    }
    // Every card has the same waste and the same receiver, so cards differ only in number, date,
    // sender, mass and recovery. A recovery of 0 leaves the IsOd mark off. The id is checked with
    // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    int Card(const QString &number, const QDate &date, int from, const TDecimal &kg, int recovery)
    {
        TWasteKPO k;
        k.CardNumber = number;
        k.CardDate = QDateTime(date, QTime(10, 0));
        k.Year = date.year();
        k.Sender.Id = from;
        k.Sender.Name = from == sender ? QStringLiteral("Rozbiórki") : QStringLiteral("Złomowisko");
        k.Receiver.Id = other;
        k.Receiver.Name = QStringLiteral("Złomowisko");
        k.Waste.Id = product;
        k.Waste.Code = QStringLiteral("17 04 05");
        k.Waste.Name = QStringLiteral("Żelazo i stal");
        k.Mass = kg;
        k.IsZb = 1;
        k.IsOd = recovery > 0 ? 1 : 0;
        k.RecoveryProcessId = recovery;
        const int id = waste->SaveKpo(k);
        EXPECT_GT(id, 0) << waste->LastError.toStdString();
        return id;
    }
    std::unique_ptr<TFormKPO_Report> Open()
    {
        auto f = std::make_unique<TFormKPO_Report>(nullptr, &opt());
        f->DateFrom->setDate(QDate(2024, 3, 1));
        f->DateTo->setDate(QDate(2024, 3, 31));
        return f;
    }
    // Joins the texts of all objects in page order with a bar between them. A search for
    // "Razem|2000" therefore also proves that the total stands in the object right after its
    // label.
    static QString PageText(const vykreport::TPreparedReport &r)
    {
        QStringList texts;
        for (const auto &p : r.Pages)
            for (const auto &o : p.Objects)
                texts << o.Text;
        return texts.join(QLatin1Char('|'));
    }
    static inline int product = 0, sender = 0, other = 0;
    int previews = 0;
};

} // namespace

TEST_F(KpoReport, WithoutCriteriaEveryCardOfTheRangeAndDashes)
{
    auto f = Open();
    f->MemoNote->setPlainText(QStringLiteral("Kontrola marcowa"));
    ASSERT_TRUE(f->GenerateReport());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(f->LastRows, 2);
    // The dates still limit the result to two of the three cards, although the statement has no
    // where clause.
    EXPECT_FALSE(f->LastSql.contains(QStringLiteral(" where "), Qt::CaseInsensitive)) << f->LastSql.toStdString();
    // A criterion that is not ticked is headed by dashes, so no heading is left blank.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(f->Variables.value(QStringLiteral("f%1").arg(i)), QStringLiteral("- - -")) << i;
    EXPECT_EQ(f->Variables.value(QStringLiteral("typ_karty")), f->CmbBoxCardType->itemText(0));
    EXPECT_EQ(f->Variables.value(QStringLiteral("FLD_P1")), QStringLiteral("Rodzaj odpadu"));
    EXPECT_EQ(f->Variables.value(QStringLiteral("T15")), QStringLiteral("szczegółowy"));
    const QString text = PageText(f->LastPrepared);
    for (const char *word : {"1/2024", "2/2024", "17 04 05  Żelazo i stal", "Kontrola marcowa", "Rodzaj odpadu",
                             "Razem|2000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << " in " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1200%1000").arg(FormatSettings().DecimalSeparator)));
    EXPECT_FALSE(text.contains(QStringLiteral("3/2024")));

    // Generating again runs the query again; the window stays open.
    ASSERT_TRUE(f->GenerateReport());
    EXPECT_EQ(previews, 2);
}

TEST_F(KpoReport, CriteriaAreBoundAndHeadTheReport)
{
    auto f = Open();
    // A ticked party without a choice is refused on the first page.
    f->ReportWizard->setCurrentIndex(1);
    f->ChBoxPrzekazujacyOdpad->setChecked(true);
    {
        vyktest::TBoxAnswer ok;
        EXPECT_FALSE(f->GenerateReport());
        EXPECT_EQ(ok.Texts, QStringList{QStringLiteral("Wybierz \"Przekazującego odpad\"")});
    }
    EXPECT_EQ(f->ReportWizard->currentIndex(), 0);
    EXPECT_EQ(previews, 0);

    // The name and the id travel separately: the text, trimmed, heads the report as f1, while the
    // id in the Tag property is what gets bound to the query.
    f->EdtPrzekazujacyOdpad->setText(QStringLiteral(" Rozbiórki "));
    f->EdtPrzekazujacyOdpad->setProperty("Tag", sender);
    f->ChBoxZb->setChecked(true);
    // A method ticks its activity, and unticking it unticks the activity.
    f->ChBoxPrzetw->setChecked(true);
    EXPECT_TRUE(f->ChBoxOd->isChecked());
    f->ChBoxUniesz->setChecked(true);
    f->ChBoxUniesz->setChecked(false);
    EXPECT_FALSE(f->ChBoxUn->isChecked());
    // The list entries carry the process id as their data, so the choice is made by id and does
    // not depend on the order of the entries.
    f->CmbBoxOdzysk->setCurrentIndex(f->CmbBoxOdzysk->findData(4));
    f->ChBoxWniosek->setChecked(true); // "NIE", as the cards have it
    ASSERT_TRUE(f->GenerateReport());
    // Of the two March cards only 1/2024 has both this sender and process 4.
    EXPECT_EQ(f->LastRows, 1);
    EXPECT_EQ(f->LastParams.value(QStringLiteral("P_PRZEKAZUJACY")).toInt(), sender);
    EXPECT_EQ(f->LastParams.value(QStringLiteral("P_ODZYSK")).toInt(), 4);
    EXPECT_EQ(f->Variables.value(QStringLiteral("f1")), QStringLiteral("Rozbiórki"));
    EXPECT_EQ(f->Variables.value(QStringLiteral("f6")), QStringLiteral("  Zb  Od")); // without W: two blanks first
    EXPECT_TRUE(f->Variables.value(QStringLiteral("f7")).startsWith(QStringLiteral("R4   ")));
    // "No" is bound as 2, not as 0.
    EXPECT_EQ(f->LastParams.value(QStringLiteral("P_WNIOSEK")).toInt(), 2);
    EXPECT_EQ(f->Variables.value(QStringLiteral("f10")), QStringLiteral("Nie"));
    EXPECT_TRUE(PageText(f->LastPrepared).contains(QStringLiteral("1/2024")));
    EXPECT_FALSE(PageText(f->LastPrepared).contains(QStringLiteral("2/2024")));

    // Unticking the method also clears its activity Od, so only W and Ok remain ticked below. Card
    // never sets either of them, which is why no stored card can match.
    f->ChBoxPrzetw->setChecked(false);
    f->ChBoxWniosek->setChecked(false);
    f->ChBoxW->setChecked(true);
    f->ChBoxZb->setChecked(false);
    f->ChBoxOk->setChecked(true);
    vyktest::TBoxAnswer ok;
    EXPECT_FALSE(f->GenerateReport()); // no card of both activities
    // The headings are filled even when no card is found. Each mark after W brings its own two
    // leading blanks, so the unticked Zb and Od leave no gap between W and Ok.
    EXPECT_EQ(f->Variables.value(QStringLiteral("f6")), QStringLiteral("W  Ok"));
    EXPECT_EQ(ok.Texts, QStringList{QStringLiteral("Nie znaleziono kart spełniających podane kryteria")});
}

TEST_F(KpoReport, StoredDefaultsTickTheReceiverAndAMonthCardOfManyWeighingsReports)
{
    TDefaultValues v;
    v.Receiver.Id = other;
    v.RecoveryProcessId = 999; // not in the catalogue: the first entry
    ASSERT_TRUE(waste->SaveDefaultValues(v));
    std::vector<TWasteKpoDetail> lines;
    // 150 weighings of 10 kg, one second apart, make up the card's 1500 kg.
    for (int i = 0; i < 150; ++i) {
        TWasteKpoDetail d;
        d.WeighingId = AddWeighing(product, sender, QStringLiteral("10"), QDateTime(QDate(2024, 3, 20), QTime(8, 0)).addSecs(i));
        d.Mass = 10_d;
        lines.push_back(d);
    }
    TWasteKPO month;
    month.CardNumber = QStringLiteral("4/2024");
    // Dated on the last day of the range, so the card also shows that the end date is included.
    month.CardDate = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    month.Year = 2024;
    month.Sender.Id = sender;
    month.Receiver.Id = other;
    month.Waste.Id = product;
    month.Waste.Code = QStringLiteral("17 04 05");
    month.Waste.Name = QStringLiteral("Żelazo i stal");
    month.Mass = 1500_d;
    month.IsZb = 1;
    month.Weighings = lines;
    ASSERT_GT(waste->SaveKpo(month), 0) << waste->LastError.toStdString();

    auto f = Open();
    EXPECT_TRUE(f->ChBoxPrzejmujacyOdp->isChecked());
    EXPECT_EQ(f->EdtPrzejmujacyOdp->property("Tag").toInt(), other);
    EXPECT_FALSE(f->ChBoxMiejscePrzezn->isChecked());
    EXPECT_EQ(f->CmbBoxOdzysk->currentIndex(), 0);
    ASSERT_TRUE(f->GenerateReport());
    // The two March cards from SetUp and this one. Its 150 weighings add no rows, and the receiver
    // ticked by default excludes nothing, since all three cards have that receiver.
    EXPECT_EQ(f->LastRows, 3);
    EXPECT_TRUE(PageText(f->LastPrepared).contains(QStringLiteral("4/2024")));
}

TEST_F(KpoReport, AFailedReadIsToldNotTheNoCardsWarning)
{
    // The procedure raises for this test; its text comes back from its definition.
    QFile script(QStringLiteral(VYK_SOURCE_DIR "/db/waste/procedures.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(script.readAll());
    const int start = all.indexOf(QStringLiteral("CREATE OR ALTER PROCEDURE PR_KPO_RAPORT"));
    const int end = all.indexOf(QStringLiteral("END^"), start);
    ASSERT_GT(start, 0);
    // The three characters added are the word END; the caret after it ends the statement in the
    // script and is not part of the procedure.
    const QString original = all.mid(start, end + 3 - start);
    // The header up to AS is kept, so the window's query still finds the same parameters and
    // columns, and only the body fails.
    const QString head = original.left(original.indexOf(QStringLiteral("\nAS\n")));
    exec(QStringLiteral("create exception EX_TEST_REPORT 'cards unreadable'"));
    // SUSPEND is never reached, but its presence keeps the procedure selectable in Firebird.
    exec(head + QStringLiteral("\nAS\nBEGIN\n    EXCEPTION EX_TEST_REPORT;\n    SUSPEND;\nEND"));
    QStringList texts;
    {
        auto f = Open();
        vyktest::TBoxAnswer ok;
        EXPECT_FALSE(f->GenerateReport());
        // The texts are copied out so that the window is gone and the procedure restored before
        // anything is asserted. A failing ASSERT leaves the test at once and would leave the
        // raising procedure behind for later tests.
        texts = ok.Texts;
    }
    exec(original);
    // The exception can be dropped only after the original body is back, because the raising one
    // depends on it.
    exec(QStringLiteral("drop exception EX_TEST_REPORT"));
    // Exactly one message: the failure is not followed by the warning that no cards were found.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("cards unreadable"))) << texts[0].toStdString();
    EXPECT_EQ(previews, 0);
}
