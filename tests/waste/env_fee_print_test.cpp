// The prints of an environmental-fee statement, read back from PDF with Poppler: the
// summary page and the live parts in their order (a deleted part absent), the values
// of each kind of page (fees in grosze, masses in Mg, the fixed cells of the boiler
// and engine tables in their general form), a part alone in its preview, and a missing
// template told with its file.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/vykPlatform.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/support/PdfReadBack.h"
#include "waste/modWaste.h"
#include "waste/support/EnvFeeFixture.h"

using namespace DecimalLiterals;

namespace {

class EnvFeePrint : public EnvFeeDbTest
{
protected:
    void SetUp() override
    {
        EnvFeeDbTest::SetUp();
        exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Zakład Komunalny', ULICA = 'Długa', NR_DOMU = '5', "
                            "KOD_POCZ = '00-950', MIEJSCOWOSC = 'Warszawa', REGON = '123456785' where ID = 1"));
    }
    std::vector<vyktest::PdfPageText> Pdf(const vykreport::TPreparedReport &pages)
    {
        const QString file = dir.filePath(QStringLiteral("statement.pdf"));
        EXPECT_TRUE(vykreport::ExportPdf(pages, file, pages.Name));
        // VYK_KEEP_PDF=<folder> keeps the file for a look at the layout.
        if (const QString keep = qEnvironmentVariable("VYK_KEEP_PDF"); !keep.isEmpty())
            QFile::copy(file, QDir(keep).filePath(QStringLiteral("statement-%1.pdf").arg(pages.Pages.size())));
        return vyktest::ReadPdf(file);
    }
    static TWasteSprStored Stored(const QString &place, const TDecimal &kg, const TDecimal &fee)
    {
        TWasteSprStored s;
        s.PlaceName = place;
        s.PlaceAddress = QStringLiteral("ul. Polna 1");
        TWasteSprStoredProd p;
        p.WasteCode = QStringLiteral("17 01 01");
        p.Name = QStringLiteral("Gruz");
        p.Mass = kg;
        p.UnitFee = fee;
        s.ProdList.push_back(p);
        TWasteSprStoredDok d;
        d.DocType = 1;
        d.DocText = QStringLiteral("DecyzjaA");
        d.DateFrom = QDate(2020, 1, 2);
        s.DocList = {d, d};
        s.DocList[1].DocText = QStringLiteral("DecyzjaB");
        return s;
    }
    QTemporaryDir dir;
};

int PageOf(const std::vector<vyktest::PdfPageText> &pages, const QString &text)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].All.contains(text))
            return int(i);
    return -1;
}

} // namespace

TEST_F(EnvFeePrint, TheWholeStatementIsItsSummaryThenItsLivePartsInOrder)
{
    TWasteSprEnvPayment s;
    s.StoredList = {Stored(QStringLiteral("Kwatera-Wschodnia"), 1500_d, 20_d),
                    Stored(QStringLiteral("Kwatera-Usunięta"), 1000000_d, 1000_d)};
    s.StoredList[1].SetDeleted(true);
    TWasteSprDustGas g;
    g.Place1.Address = QStringLiteral("Hala-emisji");
    g.DustList.resize(1);
    g.DustList[0].Material = QStringLiteral("PM10");
    g.DustList[0].EmissionAmount = 2.675_d;
    g.DustList[0].UnitRate = 1_d;
    s.DustGasList = {g};
    TWasteSprBoiler b;
    b.Community = QStringLiteral("Gmina-Kotłowa");
    b.FillDefaultLines();
    b.LineList[1].FuelUsed = 5_d;
    b.LineList[1].UnitRate = 2.5_d; // 12.5
    b.LineList[0].BoilerNbr = 0;
    s.BoilerList = {b};
    TWasteSprTransport t;
    t.FillDefaultLines();
    t.LineList[116].FuelUsed = 1.005_d;
    t.LineList[116].UnitRate = 1_d;
    s.TransportList = {t};
    s.SetYear(2024);
    s.SetCompanyId(1);

    vykreport::TPreparedReport pages;
    ASSERT_TRUE(waste->PrepareEnvPaymentSpr(s, pages)) << waste->LastError.toStdString();
    const auto pdf = Pdf(pages);
    ASSERT_GE(pdf.size(), 5u);
    const int summary = PageOf(pdf, QStringLiteral("ZBIORCZE ZESTAWIENIE"));
    const int stored = PageOf(pdf, QStringLiteral("Kwatera-Wschodnia"));
    const int dust = PageOf(pdf, QStringLiteral("Hala-emisji"));
    const int boiler = PageOf(pdf, QStringLiteral("Gmina-Kotłowa"));
    const int engines = PageOf(pdf, QStringLiteral("SILNIKACH SPALINOWYCH"));
    EXPECT_EQ(summary, 0);
    EXPECT_LT(summary, stored);
    EXPECT_LT(stored, dust);
    EXPECT_LT(dust, boiler);
    EXPECT_LT(boiler, engines);
    EXPECT_EQ(PageOf(pdf, QStringLiteral("Kwatera-Usunięta")), -1);

    // The summary: the live stored part's fee on line 4.2, the air total of 2.68 + 12.50 + 1.01.
    const QString &sum = pdf[size_t(summary)].All;
    EXPECT_TRUE(sum.contains(QStringLiteral("Zakład Komunalny"))) << sum.toStdString();
    EXPECT_TRUE(sum.contains(QStringLiteral("za rok 2024")));
    EXPECT_TRUE(sum.contains(QStringLiteral("30.00")));  // 4.2, IV
    EXPECT_TRUE(sum.contains(QStringLiteral("16.19")));  // I
    EXPECT_TRUE(sum.contains(QStringLiteral("46.19")));  // total
    EXPECT_FALSE(sum.contains(QStringLiteral("1000000")));
    // The stored-waste page: 1500 kg as 1.500 Mg, no days "-", two decision rows.
    const QString &st = pdf[size_t(stored)].All;
    EXPECT_TRUE(st.contains(QStringLiteral("1.500"))) << st.toStdString();
    EXPECT_TRUE(st.contains(QStringLiteral("DecyzjaA")) && st.contains(QStringLiteral("DecyzjaB")));
    EXPECT_TRUE(st.contains(QStringLiteral("-")));
    EXPECT_TRUE(pdf[size_t(dust)].All.contains(QStringLiteral("2.68")));
    // The boiler page: the line's fee in its general form, the sum with two decimals.
    const QString &bo = pdf[size_t(boiler)].All;
    EXPECT_TRUE(bo.contains(QStringLiteral(" 12.5 "))) << bo.toStdString();
    EXPECT_TRUE(bo.contains(QStringLiteral("12.50")));
    // The engine table reaches its last line.
    bool lastLine = false;
    for (size_t i = size_t(engines); i < pdf.size(); ++i)
        lastLine = lastLine || pdf[i].All.contains(QStringLiteral("1.01"));
    EXPECT_TRUE(lastLine);

    // The statement list's preview offers printing; the statement window's does not.
    EXPECT_TRUE(waste->PrintEnvPaymentSpr(s, true));
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(printable);
    EXPECT_TRUE(waste->PrintEnvPaymentSpr(s, false));
    EXPECT_FALSE(printable);
}

TEST_F(EnvFeePrint, AnEmptyStatementSumsToZeroAndAPartPrintsAlone)
{
    TWasteSprEnvPayment s;
    s.SetYear(2023);
    vykreport::TPreparedReport pages;
    ASSERT_TRUE(waste->PrepareEnvPaymentSpr(s, pages));
    const auto pdf = Pdf(pages);
    ASSERT_EQ(pdf.size(), 1u);
    EXPECT_GE(pdf[0].All.count(QStringLiteral("0.00")), 7) << pdf[0].All.toStdString();

    TWasteSprBoiler b;
    b.FillDefaultLines();
    b.Year = 2023;
    ASSERT_TRUE(waste->PrintSprBoiler(b, true, false, false));
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(printable);
}

TEST_F(EnvFeePrint, AMissingTemplateIsToldAndTheRestStillShows)
{
    QTemporaryDir folder;
    for (const char *t : {"spr_env_summary.vrt", "spr_boiler.vrt"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VYK_SOURCE_DIR "/printouts/printer/") + QLatin1String(t),
                                folder.filePath(QLatin1String(t))));
    PrinterTemplateFolderOverride = folder.path();
    TWasteSprEnvPayment s;
    s.TransportList.resize(1);
    s.BoilerList.resize(1);
    s.BoilerList[0].FillDefaultLines();
    EXPECT_FALSE(waste->PrintEnvPaymentSpr(s, false));
    EXPECT_TRUE(waste->LastError.contains(QStringLiteral("spr_transport.vrt"))) << waste->LastError.toStdString();
    EXPECT_EQ(previews, 1); // the summary and the boiler page are still shown
    EXPECT_FALSE(waste->PrintSprTransport(s.TransportList[0], true, false, false));
    EXPECT_TRUE(waste->LastError.contains(QStringLiteral("spr_transport.vrt")));
    EXPECT_EQ(previews, 1);
}
