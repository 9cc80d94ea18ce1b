// The invoice tax file: its sums, formats and refusals, the reading of a month of
// stored invoices (with a correction, an exempt line, two rates, reverse charge, and the
// invoices that stay out), the whole file read back against a golden file with the
// clock fixed, and the window's checks, settings and messages.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "core/vykResources.h"
#include "invoices/support/InvoicesFixture.h"
#include "invoices/taxfile/frmInvoiceJPK.h"
#include "invoices/taxfile/uJPK.h"
#include "invoices/taxfile/uJPKWriter.h"
#include "support/WindowDriver.h"

using namespace DecimalLiterals;
using vyktest::TBoxAnswer;

namespace {

std::unique_ptr<TItemJpkFvPos> line(const char *net, int rate, int type = jvtTaxed, int reverse = 0,
                                    const char *vat = "0", const char *gross = "0")
{
    auto l = std::make_unique<TItemJpkFvPos>();
    l->NetValue = TDecimal::FromString(QString::fromLatin1(net));
    l->VatValue = TDecimal::FromString(QString::fromLatin1(vat));
    l->GrossValue = TDecimal::FromString(QString::fromLatin1(gross));
    l->VatRate = rate;
    l->VatType = type;
    l->ReverseCharge = reverse;
    return l;
}

// A complete enterprise and invoice, for the refusal cases to spoil one value each.
void complete(TItemJPK &j)
{
    j.Nip = QStringLiteral("534-000-11-22");
    j.FullName = QStringLiteral("Żwirownia Sp. z o.o.");
    j.Province = QStringLiteral("mazowieckie");
    j.HouseNo = QStringLiteral("5");
    j.City = QStringLiteral("Pruszków");
    j.PostCode = QStringLiteral("05-800");
    auto f = std::make_unique<TItemJpkFV>();
    f->Number = QStringLiteral("FV/9/2024");
    f->BuyerName = QStringLiteral("Budex S.A.");
    f->SellerAddress = QStringLiteral("Leśna 5");
    f->SellerNip = QStringLiteral("534-000-11-22");
    f->Lines.push_back(line("10", 23, jvtTaxed, 0, "2.30", "12.30"));
    j.Invoices.push_back(std::move(f));
}

TDateTime at(const char *text) { return QDateTimeToDelphi(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate)); }

// The file checked by xmllint against the structure's schema (tests/invoices/data/
// jpk_fa_schema, README.md there): success, or xmllint's complaint.
testing::AssertionResult MeetsTheSchema(const QByteArray &Xml)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jpk.xml"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(Xml) != Xml.size())
        return testing::AssertionFailure() << "the file could not be written";
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
             QStringLiteral(VYK_SOURCE_DIR "/tests/invoices/data/jpk_fa_schema/Schemat_JPK_FA(1)_v1-0.xsd"), path});
    if (!p.waitForFinished(60000))
        return testing::AssertionFailure() << "xmllint did not run: " << p.errorString().toStdString();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return testing::AssertionFailure() << p.readAllStandardError().toStdString();
    return testing::AssertionSuccess();
}

} // namespace

// An element the structure lets out is left out when it has no value (an empty one is
// refused for its minimum length): the unit of a line whose unit has no code, a line
// without a name, a buyer without an address, an exemption without its basis. Each file
// still meets the schema.
TEST(JpkOptionalElements, AnEmptyValueLeavesItsElementOut)
{
    struct Case {
        const char *What;
        std::function<void(TItemJpkFV &)> Empty;
        const char *Absent;
    };
    const std::vector<Case> cases = {
        {"unit without a code", [](TItemJpkFV &f) { f.Lines[0]->UnitName.clear(); }, "P_8A"},
        {"unit of blanks", [](TItemJpkFV &f) { f.Lines[0]->UnitName = QStringLiteral("  "); }, "P_8A"},
        {"line without a name", [](TItemJpkFV &f) { f.Lines[0]->Name.clear(); }, "P_7"},
        {"buyer without an address",
         [](TItemJpkFV &f) {
             f.BuyerAddress.clear();
             f.BuyerPostTown.clear();
         },
         "P_3B"},
        {"exemption without its basis",
         [](TItemJpkFV &f) {
             f.Lines.push_back(line("5", 0, jvtExempt, 0, "0", "5"));
             f.Lines.back()->Name = QStringLiteral("Usługa");
             f.Lines.back()->UnitName = QStringLiteral("szt");
             f.ExemptionBasis = QStringLiteral(" ");
         },
         "P_19A"},
    };
    TJPKCriteria c;
    c.CurrencyCode = QStringLiteral("PLN");
    c.TaxOfficeCode = QStringLiteral("1421");
    c.DateFrom = at("2024-06-01T00:00:00");
    c.DateTo = at("2024-06-30T23:59:59");
    for (const Case &k : cases) {
        TItemJPK j;
        complete(j);
        TItemJpkFV &f = *j.Invoices[0];
        f.InvoiceDate = f.SaleDate = at("2024-06-03T09:00:00");
        f.SellerName = QStringLiteral("Żwirownia Sp. z o.o.");
        f.BuyerAddress = QStringLiteral("Polna 1");
        f.BuyerPostTown = QStringLiteral("00-001 Warszawa");
        f.Lines[0]->Name = QStringLiteral("Piasek");
        f.Lines[0]->UnitName = QStringLiteral("kg");
        QByteArray full, xml;
        TResultRec r;
        ASSERT_TRUE(TJpkWriter::Build(c, j, QStringLiteral("p"), QStringLiteral("g"), QDateTime(QDate(2024, 7, 1), QTime(7, 0)),
                                      full, r))
            << k.What;
        k.Empty(f);
        ASSERT_TRUE(TJpkWriter::Build(c, j, QStringLiteral("p"), QStringLiteral("g"), QDateTime(QDate(2024, 7, 1), QTime(7, 0)),
                                      xml, r))
            << k.What << ": " << r.Message.toStdString();
        if (QByteArrayView(k.Absent) != "P_19A")
            EXPECT_TRUE(full.contains(QByteArray("<") + k.Absent + ">")) << k.What;
        EXPECT_FALSE(xml.contains(QByteArray("<") + k.Absent)) << k.What;
        EXPECT_TRUE(MeetsTheSchema(full)) << k.What;
        EXPECT_TRUE(MeetsTheSchema(xml)) << k.What;
    }
}

TEST(JpkSums, RatesAreRoundedEachBeforeTheyAreAdded)
{
    TItemJpkFV f;
    f.Lines.push_back(line("0.004", 22, jvtTaxed, 0, "0.004"));
    f.Lines.push_back(line("0.004", 22));
    f.Lines.push_back(line("0.006", 23, jvtTaxed, 0, "0.006"));
    f.Lines.push_back(line("10.005", 8));
    f.Lines.push_back(line("3.333", 7));
    f.Lines.push_back(line("5", 5, jvtTaxed, 0, "0.25"));
    f.Lines.push_back(line("100", 0, jvtTaxed, 1, "0", "100"));  // 0 %, reverse charge
    f.Lines.push_back(line("40", 23, jvtTaxed, 1, "0", "40"));   // reverse charge: not the basic rate
    f.Lines.push_back(line("7.777", 0, jvtExempt, 0, "0", "7.777"));
    f.Lines.push_back(line("2", 0, jvtNotSubject, 0, "0", "2"));
    EXPECT_EQ(f.GetNetBasic(), 0.02_d); // 0.008 -> 0.01, 0.006 -> 0.01
    EXPECT_EQ(f.GetVatBasic(), 0.01_d);
    EXPECT_EQ(f.GetNetReduced1(), 10.01_d + 3.33_d);
    EXPECT_EQ(f.GetNetReduced2(), 5.00_d);
    EXPECT_EQ(f.GetVatReduced2(), 0.25_d);
    EXPECT_EQ(f.GetNetReverseCharge(), 140.00_d);
    EXPECT_EQ(f.GetNetZeroRate(), 100.00_d); // reverse charge or not
    EXPECT_EQ(f.GetNetNotSubject(), 2.00_d);
    EXPECT_EQ(f.GetNetExempt(), 7.777_d);     // not rounded
    EXPECT_EQ(f.GetGross(), 149.777_d);       // not rounded
    EXPECT_TRUE(f.HasReverseCharge());
    EXPECT_TRUE(f.HasExemption());

    TItemJpkFvPos p;
    p.UnitPrice = 10.10_d;
    p.VatRate = 8;
    EXPECT_EQ(p.GetUnitPriceGross(), 10.91_d);
    p.UnitPrice = 0.05_d;
    p.VatRate = 23;
    EXPECT_EQ(p.GetUnitPriceGross(), 0.06_d); // 0.05 + 0.0115 -> 0.01
}

TEST(JpkFormats, AmountsQuantitiesNipsAndNames)
{
    EXPECT_EQ(TJpkWriter::Amount(1234.5_d), "1234.50");
    EXPECT_EQ(TJpkWriter::Amount(-0.5_d), "-0.50");
    EXPECT_EQ(TJpkWriter::Amount(1234567.125_d), "1234567.13");
    EXPECT_EQ(TJpkWriter::Quantity(TDecimal(2)), "2.000000");
    // Written as the decimal's own format with a point writes them, beyond 64 bits too.
    TFormatSettings point;
    point.DecimalSeparator = QLatin1Char('.');
    point.ThousandSeparator = QChar();
    for (const char *text : {"0", "0.004", "-0.004", "0.005", "-0.005", "7", "-12.345", "0.0000005", "-0.0000005",
                             "92233720368547758.07", "-92233720368547758.08", "123456789012345678901234.5"}) {
        const TDecimal v = TDecimal::FromString(QString::fromLatin1(text));
        EXPECT_EQ(TJpkWriter::Amount(v), v.Round(2).Format(2, point)) << text;
        EXPECT_EQ(TJpkWriter::Quantity(v), v.Round(6).Format(6, point)) << text;
    }
    EXPECT_EQ(TJpkWriter::Amount(TDecimal::FromString(QStringLiteral("-0.005"))), "-0.01");
    EXPECT_EQ(TJpkWriter::Amount(TDecimal::FromString(QStringLiteral("-0.004"))), "0.00");
    EXPECT_EQ(TJpkWriter::Nip(QStringLiteral("123-45-67 890")), "1234567890");
    const struct {
        int Currency;
        int Purpose;
        const char *From, *To, *Name;
    } names[] = {
        {1, 2, "2024-03-01T00:00:00", "2024-03-31T23:59:59", "JPK_FA-EUR-KOREKTA-2024-03-01-2024-03-31"},
        {0, 1, "2024-02-01T00:00:00", "2024-02-29T23:59:59", "JPK_FA-PLN-2024-02-01-2024-02-29"},
        {-1, 1, "2024-01-05T00:00:00", "2024-01-05T23:59:59", "JPK_FA-2024-01-05-2024-01-05"},
    };
    for (const auto &n : names) {
        TJPKCriteria c;
        c.CurrencyIndex = n.Currency;
        c.CurrencyCode = n.Currency < 0 ? QString() : QStringList{"PLN", "EUR", "GBP"}[n.Currency];
        c.Purpose = n.Purpose;
        c.DateFrom = at(n.From);
        c.DateTo = at(n.To);
        EXPECT_EQ(TJpkWriter::ProposedFileName(c), n.Name);
    }
}

class JpkRefusals : public InvoicesTest
{
};

TEST_F(JpkRefusals, AMissingRequiredValueStopsTheFile)
{
    struct Case {
        const char *What;
        std::function<void(TItemJPK &, QString &, QString &)> Spoil;
        int Code;
        QString Message;
    };
    // A value of the own enterprise says where it is entered: the settings' page
    // "Licencja", "Zmień", and its field.
    auto entered = [](const QString &Message, const char *Field) {
        const QString m = TJpkWriter::EnterpriseFieldMissing(Message, QString::fromUtf8(Field));
        EXPECT_TRUE(m.startsWith(Message + QLatin1Char('.')));
        EXPECT_TRUE(m.contains(QStringLiteral("„Licencja”")) && m.contains(QStringLiteral("„Zmień”")) &&
                    m.contains(QStringLiteral("„") + QString::fromUtf8(Field) + QStringLiteral("”")))
            << m.toStdString();
        return m;
    };
    const std::vector<Case> cases = {
        {"nip", [](TItemJPK &j, QString &, QString &) { j.Nip = QStringLiteral(" - "); }, -1, entered(strtxtInvoiceJPK_008, "NIP")},
        {"name", [](TItemJPK &j, QString &, QString &) { j.FullName.clear(); }, -1, entered(strtxtInvoiceJPK_009, "Nazwa")},
        {"province", [](TItemJPK &j, QString &, QString &) { j.Province.clear(); }, -1, entered(strtxtInvoiceJPK_010, "Województwo")},
        {"county", [](TItemJPK &, QString &county, QString &) { county = QStringLiteral("  "); }, -1, strtxtInvoiceJPK_011},
        {"community", [](TItemJPK &, QString &, QString &community) { community.clear(); }, -1, strtxtInvoiceJPK_012},
        {"house", [](TItemJPK &j, QString &, QString &) { j.HouseNo.clear(); }, -1, entered(strtxtInvoiceJPK_021, "Nr domu")},
        {"town", [](TItemJPK &j, QString &, QString &) { j.City.clear(); }, -1, entered(strtxtInvoiceJPK_013, "Miejscowość")},
        {"post code", [](TItemJPK &j, QString &, QString &) { j.PostCode.clear(); }, -1, entered(strtxtInvoiceJPK_014, "Kod pocztowy")},
        {"buyer", [](TItemJPK &j, QString &, QString &) { j.Invoices[0]->BuyerName = QStringLiteral(" "); }, -3,
         strtxtInvoiceJPK_016},
        {"seller address", [](TItemJPK &j, QString &, QString &) { j.Invoices[0]->SellerAddress.clear(); }, -3,
         strtxtInvoiceJPK_018},
        {"seller nip", [](TItemJPK &j, QString &, QString &) { j.Invoices[0]->SellerNip = QStringLiteral("--"); }, -3,
         strtxtInvoiceJPK_019},
    };
    TJPKCriteria c;
    c.CurrencyCode = QStringLiteral("PLN");
    for (const Case &k : cases) {
        TItemJPK j;
        complete(j);
        QString county = QStringLiteral("pruszkowski"), community = QStringLiteral("Pruszków");
        k.Spoil(j, county, community);
        QByteArray xml;
        TResultRec r;
        EXPECT_FALSE(TJpkWriter::Build(c, j, county, community, QDateTime::currentDateTime(), xml, r)) << k.What;
        EXPECT_FALSE(r.Success) << k.What;
        EXPECT_EQ(r.Code, k.Code) << k.What;
        EXPECT_EQ(r.Message, k.Message) << k.What;
        EXPECT_EQ(r.Value.toString(), k.Code == -3 ? QStringLiteral("FV/9/2024") : QString()) << k.What;
        EXPECT_TRUE(xml.isEmpty()) << k.What;
    }
    // Without REGON, street and flat number the file is still made, without them.
    TItemJPK j;
    complete(j);
    QByteArray xml;
    TResultRec r;
    ASSERT_TRUE(TJpkWriter::Build(c, j, QStringLiteral("p"), QStringLiteral("g"), QDateTime::currentDateTime(), xml, r));
    for (const char *absent : {"REGON", "Ulica", "NrLokalu", "P_5B", "P_19A", "PrzyczynaKorekty"})
        EXPECT_FALSE(xml.contains(absent)) << absent;
    EXPECT_TRUE(xml.contains("<etd:NrDomu>5</etd:NrDomu>"));
    EXPECT_TRUE(xml.contains("<P_19>false</P_19>"));
    // A buyer of 300 characters is cut to 256.
    j.Invoices[0]->BuyerName = QString(300, QLatin1Char('x'));
    ASSERT_TRUE(TJpkWriter::Build(c, j, QStringLiteral("p"), QStringLiteral("g"), QDateTime::currentDateTime(), xml, r));
    EXPECT_TRUE(xml.contains("<P_3A>" + QByteArray(256, 'x') + "</P_3A>"));
}

// XML cannot carry a control character: a value holding one stops the file with a
// text naming the field, instead of the writer dropping the character unseen.
TEST_F(JpkRefusals, AControlCharacterInAValueStopsTheFile)
{
    TJPKCriteria c;
    c.CurrencyCode = QStringLiteral("PLN");
    for (const QChar bad : {QChar(0x01), QChar(0x0B), QChar(0x1F), QChar(0xFFFF)}) {
        TItemJPK j;
        complete(j);
        j.Invoices[0]->BuyerName = QStringLiteral("Firma") + bad + QStringLiteral("X");
        QByteArray xml;
        TResultRec r;
        EXPECT_FALSE(TJpkWriter::Build(c, j, QStringLiteral("p"), QStringLiteral("g"), QDateTime::currentDateTime(), xml, r))
            << int(bad.unicode());
        EXPECT_EQ(r.Code, TJpkWriter::ControlCharacterCode);
        // The operator reads the station's own text, naming the field and showing the value
        // with the control character made visible.
        const QChar shown = bad.unicode() < 0x20 ? QLatin1Char('?') : bad;
        EXPECT_EQ(r.Message, FormatText(strtxtInvoiceJPK_022, {QStringLiteral("P_3A"),
                                                               QStringLiteral("Firma") + shown + QStringLiteral("X")}))
            << r.Message.toStdString();
        EXPECT_TRUE(xml.isEmpty());
    }
    // Tabs and line breaks are XML's own and pass.
    TItemJPK j;
    complete(j);
    j.Invoices[0]->BuyerName = QStringLiteral("Firma\tX\nY");
    QByteArray xml;
    TResultRec r;
    EXPECT_TRUE(TJpkWriter::Build(c, j, QStringLiteral("p"), QStringLiteral("g"), QDateTime::currentDateTime(), xml, r));
}

// ---- a month of stored invoices --------------------------------------------------

class JpkFile : public InvoicesDbTest
{
protected:
    static void SetUpTestSuite()
    {
        InvoicesDbTest::SetUpTestSuite();
        const auto invoice = [](int id, int typ, const char *nr, const char *date, int parent, const char *opis,
                                int currency, int reverse, int deleted, const char *buyerNip) {
            exec(QStringLiteral(
                     "insert into FAKTURY (ID, TYP, NR_FAKTURY, DATA_FAKTURY, DATA_SPRZEDAZY, OPIS, ID_FAKTURY_NAD, "
                     "ID_WALUTA, ODWR_OBCIAZ, USUNIETY, SPRZEDAWCA_NAZWA, SPRZEDAWCA_ADRES, SPRZEDAWCA_POCZTA, "
                     "SPRZEDAWCA_NIP, KLIENT_NAZWA, KLIENT_ADRES, KLIENT_POCZTA, KLIENT_NIP) values (%1, %2, '%3', "
                     "'%4 10:30', '%4', '%5', %6, %7, %8, %9, 'Żwirownia Sp. z o.o.', 'Leśna 5', '05-800 Pruszków', "
                     "'534-000-11-22', 'Budex S.A.', 'Polna 1', '00-001 Warszawa', '%10')")
                     .arg(id)
                     .arg(typ)
                     .arg(QString::fromUtf8(nr), QString::fromLatin1(date), QString::fromUtf8(opis),
                          parent ? QString::number(parent) : QStringLiteral("null"))
                     .arg(currency)
                     .arg(reverse)
                     .arg(deleted)
                     .arg(QString::fromLatin1(buyerNip)));
        };
        const auto line = [](int id, int invoice, int lp, const char *name, const char *qty, const char *price,
                             const char *net, int rate, int type, const char *vat, const char *gross, int parent) {
            exec(QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, LP, PRODUKT_NAZWA, PRODUKT_KOD, "
                                "PRODUKT_ILOSC, PRODUKT_CENA_JEDN, CENA_NETTO, VAT_PROCENT, VAT_TYP, VAT_WARTOSC, "
                                "CENA_BRUTTO, JM, ID_POZYCJA_FV_PARENT) values (%1, %2, %3, '%4', 'K%3', %5, %6, %7, "
                                "%8, %9, %10, %11, 0, %12)")
                     .arg(id)
                     .arg(invoice)
                     .arg(lp)
                     .arg(QString::fromUtf8(name), QString::fromLatin1(qty), QString::fromLatin1(price),
                          QString::fromLatin1(net))
                     .arg(rate)
                     .arg(type)
                     .arg(QString::fromLatin1(vat), QString::fromLatin1(gross),
                          parent ? QString::number(parent) : QStringLiteral("null")));
        };
        invoice(9001, 0, "FV/1/03/2024", "2024-03-04", 0, "", 0, 0, 0, "525-111-22-33");
        line(9101, 9001, 1, "Piasek", "26000", "0.05", "1300", 23, 0, "299", "1599", 0);
        line(9102, 9001, 2, "Żwir", "10000", "0.08", "800", 8, 0, "64", "864", 0);
        // A correction without a reason: the sand line lowered, the gravel line kept.
        invoice(9002, 0, "FVK/1/03/2024", "2024-03-10", 9001, "", 0, 0, 0, "525-111-22-33");
        line(9103, 9002, 1, "Piasek", "20000", "0.05", "1000", 23, 0, "230", "1230", 9101);
        line(9104, 9002, 2, "Żwir", "10000", "0.08", "800", 8, 0, "64", "864", 9102);
        // An exempt line beside a 5 % line; no buyer NIP.
        invoice(9003, 0, "FV/2/03/2024", "2024-03-15", 0, "art. 43 ust. 1 pkt 16 ustawy o VAT", 0, 0, 0, "");
        line(9105, 9003, 1, "Usługa zwolniona", "1", "500", "500", 0, 1, "0", "500", 0);
        line(9106, 9003, 2, "Kostka", "4", "25", "100", 5, 0, "5", "105", 0);
        // A 22 % line, and an invoice under reverse charge at 0 %.
        invoice(9004, 0, "FV/3/03/2024", "2024-03-20", 0, "", 0, 0, 0, "525-111-22-33");
        line(9107, 9004, 1, "Żwir stary", "2500", "0.08", "200", 22, 0, "44", "244", 0);
        invoice(9005, 0, "FV/4/03/2024", "2024-03-20", 0, "", 0, 1, 0, "525-111-22-33");
        line(9108, 9005, 1, "Piasek eksport", "20000", "0.05", "1000", 0, 0, "0", "1000", 0);
        // Left out: an RR invoice, one in euro, a deleted one, one of April.
        invoice(9006, 1, "RR/1/03/2024", "2024-03-21", 0, "", 0, 0, 0, "80010112345");
        line(9109, 9006, 1, "Zboże", "1000", "1", "1000", 7, 0, "70", "1070", 0);
        invoice(9007, 0, "FV/5/03/2024", "2024-03-22", 0, "", 1, 0, 0, "525-111-22-33");
        line(9110, 9007, 1, "Piasek", "1000", "0.01", "10", 23, 0, "2.3", "12.3", 0);
        invoice(9008, 0, "FV/6/03/2024", "2024-03-23", 0, "", 0, 0, 1, "525-111-22-33");
        line(9111, 9008, 1, "Piasek", "1000", "0.05", "50", 23, 0, "11.5", "61.5", 0);
        invoice(9009, 0, "FV/1/04/2024", "2024-04-01", 0, "", 0, 0, 0, "525-111-22-33");
        line(9112, 9009, 1, "Piasek", "1000", "0.05", "50", 23, 0, "11.5", "61.5", 0);
    }

    void SetUp() override
    {
        InvoicesDbTest::SetUp();
        options->Company.Province = QStringLiteral("mazowieckie");
        options->Company.Regon = QStringLiteral("012345678");
        AppConfig = &options->Store;
        TFormInvoiceJPK::Clock = [] { return QDateTime(QDate(2024, 4, 2), QTime(8, 15, 30)); };
        TFormInvoiceJPK::SaveFileDialog = [this](QWidget *, const QString &proposed) {
            proposedNames << proposed;
            return answerPath;
        };
        answerPath = dir.filePath(QStringLiteral("jpk.xml"));
    }
    void TearDown() override
    {
        delete form.data();
        AppConfig = nullptr;
        TFormInvoiceJPK::SaveFileDialog = nullptr;
        InvoicesDbTest::TearDown();
    }
    TFormInvoiceJPK *Open()
    {
        form = new TFormInvoiceJPK(nullptr, &opt());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        return form;
    }
    // The March 2024 file in PLN.
    void FillMarch()
    {
        form->edtTaxOfficeCode->setText(QStringLiteral("1421"));
        form->edtCounty->setText(QStringLiteral("pruszkowski"));
        form->edtCommunity->setText(QStringLiteral("Pruszków"));
        form->radByMonth->click();
        form->CmbMonth->setCurrentIndex(2);
        form->JvSpinYear->setValue(2024);
        form->cmbCurrency->setCurrentIndex(0);
    }
    static TJPKCriteria March()
    {
        TJPKCriteria c;
        c.DateFrom = at("2024-03-01T00:00:00");
        c.DateTo = at("2024-03-31T23:59:59");
        c.CurrencyIndex = 0;
        c.CurrencyCode = QStringLiteral("PLN");
        c.TaxOfficeCode = QStringLiteral("1421");
        return c;
    }

    QPointer<TFormInvoiceJPK> form;
    QStringList proposedNames;
    QString answerPath;
};

TEST_F(JpkFile, TheMonthIsReadInvoiceByInvoiceInItsCurrency)
{
    Open();
    TItemJPK jpk;
    ASSERT_EQ(form->LoadJpkData(March(), jpk), 5);
    EXPECT_EQ(jpk.Nip, "534-000-11-22");
    EXPECT_EQ(jpk.Province, "mazowieckie");
    QStringList numbers;
    for (const auto &f : jpk.Invoices)
        numbers << f->Number;
    EXPECT_EQ(numbers, (QStringList{"FV/1/03/2024", "FVK/1/03/2024", "FV/2/03/2024", "FV/3/03/2024", "FV/4/03/2024"}));
    const TItemJpkFV &cor = *jpk.Invoices[1];
    EXPECT_TRUE(cor.IsCorrection);
    EXPECT_EQ(cor.CorrectedNumber, "FV/1/03/2024");
    ASSERT_EQ(cor.Lines.size(), 1u); // the kept line is not sent
    EXPECT_EQ(cor.Lines[0]->Quantity, TDecimal(-6000));
    EXPECT_EQ(cor.Lines[0]->NetValue, -300.00_d);
    EXPECT_EQ(cor.GetGross(), -369.00_d);
    EXPECT_EQ(jpk.Invoices[0]->Lines[0]->UnitName, "kg");
    EXPECT_EQ(jpk.GetLineCount(), 7);
    EXPECT_EQ(jpk.GetInvoicesGross(), 2463.00_d - 369.00_d + 605.00_d + 244.00_d + 1000.00_d);
    // Product codes before the names with the station's option.
    opt().InvoiceProductWithCode = true;
    ASSERT_EQ(form->LoadJpkData(March(), jpk), 5);
    EXPECT_EQ(jpk.Invoices[0]->Lines[0]->Name, "K1 Piasek");
    // Euro: its one invoice; May: none.
    TJPKCriteria euro = March();
    euro.CurrencyIndex = 1;
    EXPECT_EQ(form->LoadJpkData(euro, jpk), 1);
    TJPKCriteria empty = March();
    empty.DateFrom = at("2024-05-01T00:00:00");
    empty.DateTo = at("2024-05-31T23:59:59");
    EXPECT_EQ(form->LoadJpkData(empty, jpk), 0);
    EXPECT_TRUE(jpk.Invoices.empty());
}

TEST_F(JpkFile, TheFileMatchesItsGoldenCopy)
{
    Open();
    FillMarch();
    {
        TBoxAnswer boxes;
        form->actGenerateJPK->trigger();
        EXPECT_EQ(boxes.Texts, QStringList{strtxtInvoiceJPK_007});
    }
    EXPECT_EQ(proposedNames, QStringList{"JPK_FA-PLN-2024-03-01-2024-03-31"});
    QFile file(answerPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QFile golden(QStringLiteral(VYK_SOURCE_DIR "/tests/invoices/data/jpk_fa_march_2024.xml"));
    if (qEnvironmentVariableIsSet("VYK_UPDATE_GOLDEN") && golden.open(QIODevice::WriteOnly)) {
        golden.write(xml);
        golden.close();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(xml), QString::fromUtf8(golden.readAll()));
    EXPECT_TRUE(MeetsTheSchema(xml));

    // Read back: namespaces, the order of the sections and the values.
    QXmlStreamReader r(xml);
    QStringList sections, path;
    QMap<QString, QStringList> values; // "Section/Element" -> texts in order
    QString tns = QString::fromLatin1(jpk::NamespaceUri), etd = QString::fromLatin1(jpk::EtdNamespaceUri);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (path.isEmpty()) {
                EXPECT_EQ(r.name(), QStringLiteral("JPK"));
                EXPECT_EQ(r.namespaceUri(), tns);
                const auto decl = r.namespaceDeclarations();
                ASSERT_EQ(decl.size(), 2);
                EXPECT_EQ(decl[0].prefix(), QStringLiteral("etd"));
                EXPECT_EQ(decl[0].namespaceUri(), etd);
                EXPECT_EQ(decl[1].prefix(), QString());
                EXPECT_EQ(decl[1].namespaceUri(), tns);
            } else if (path.size() == 1) {
                sections << r.name().toString();
            }
            const bool etdElement = r.prefix() == QStringLiteral("etd");
            EXPECT_EQ(r.namespaceUri(), etdElement ? etd : tns) << r.name().toString().toStdString();
            path << r.name().toString();
        } else if (r.isEndElement()) {
            path.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace() && path.size() >= 3) {
            values[path[1] + QLatin1Char('/') + path.last()] << r.text().toString();
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(sections, (QStringList{"Naglowek", "Podmiot1", "Faktura", "Faktura", "Faktura", "Faktura", "Faktura",
                                     "FakturaCtrl", "StawkiPodatku", "FakturaWiersz", "FakturaWiersz", "FakturaWiersz",
                                     "FakturaWiersz", "FakturaWiersz", "FakturaWiersz", "FakturaWiersz",
                                     "FakturaWierszCtrl"}));
    EXPECT_EQ(values["Naglowek/DataWytworzeniaJPK"], QStringList{"2024-04-02T08:15:30"});
    EXPECT_EQ(values["Naglowek/DataOd"], QStringList{"2024-03-01"});
    EXPECT_EQ(values["Naglowek/DataDo"], QStringList{"2024-03-31"});
    EXPECT_EQ(values["Naglowek/CelZlozenia"], QStringList{"1"});
    EXPECT_EQ(values["Naglowek/DomyslnyKodWaluty"], QStringList{"PLN"});
    EXPECT_EQ(values["Naglowek/KodUrzedu"], QStringList{"1421"});
    EXPECT_EQ(values["Podmiot1/NIP"], QStringList{"5340001122"});
    EXPECT_EQ(values["Podmiot1/REGON"], QStringList{"012345678"});
    EXPECT_EQ(values["Faktura/P_2A"],
              (QStringList{"FV/1/03/2024", "FVK/1/03/2024", "FV/2/03/2024", "FV/3/03/2024", "FV/4/03/2024"}));
    EXPECT_EQ(values["Faktura/P_13_1"], (QStringList{"1300.00", "-300.00", "0.00", "200.00", "0.00"}));
    EXPECT_EQ(values["Faktura/P_14_1"], (QStringList{"299.00", "-69.00", "0.00", "44.00", "0.00"}));
    EXPECT_EQ(values["Faktura/P_13_2"], (QStringList{"800.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(values["Faktura/P_13_3"], (QStringList{"0.00", "0.00", "100.00", "0.00", "0.00"}));
    EXPECT_EQ(values["Faktura/P_13_4"], (QStringList{"0.00", "0.00", "0.00", "0.00", "1000.00"}));
    EXPECT_EQ(values["Faktura/P_13_6"], (QStringList{"0.00", "0.00", "0.00", "0.00", "1000.00"}));
    EXPECT_EQ(values["Faktura/P_13_7"], (QStringList{"0.00", "0.00", "500.00", "0.00", "0.00"}));
    EXPECT_EQ(values["Faktura/P_15"], (QStringList{"2463.00", "-369.00", "605.00", "244.00", "1000.00"}));
    EXPECT_EQ(values["Faktura/P_18"], (QStringList{"false", "false", "false", "false", "true"}));
    EXPECT_EQ(values["Faktura/P_19"], (QStringList{"false", "false", "true", "false", "false"}));
    EXPECT_EQ(values["Faktura/P_19A"], QStringList{"art. 43 ust. 1 pkt 16 ustawy o VAT"});
    EXPECT_TRUE(values["Faktura/P_19B"].isEmpty());
    EXPECT_TRUE(values["Faktura/P_19C"].isEmpty());
    EXPECT_EQ(values["Faktura/P_5B"].size(), 4); // the third invoice's buyer has no NIP
    EXPECT_EQ(values["Faktura/RodzajFaktury"], (QStringList{"VAT", "KOREKTA", "VAT", "VAT", "VAT"}));
    EXPECT_EQ(values["Faktura/PrzyczynaKorekty"], QStringList{"-"});
    EXPECT_EQ(values["Faktura/NrFaKorygowanej"], QStringList{"FV/1/03/2024"});
    EXPECT_EQ(values["Faktura/OkresFaKorygowanej"], QStringList{"2024-03"});
    EXPECT_EQ(values["FakturaCtrl/LiczbaFaktur"], QStringList{"5"});
    EXPECT_EQ(values["FakturaCtrl/WartoscFaktur"], QStringList{"3943.00"});
    EXPECT_EQ(values["StawkiPodatku/Stawka1"], QStringList{"0.23"});
    EXPECT_EQ(values["StawkiPodatku/Stawka4"], QStringList{"0.00"});
    EXPECT_EQ(values["FakturaWiersz/P_12"], (QStringList{"23", "8", "23", "zw", "5", "22", "0"}));
    EXPECT_EQ(values["FakturaWiersz/P_8B"].value(2), "-6000.000000");
    EXPECT_EQ(values["FakturaWiersz/P_9B"].value(0), "0.06");
    EXPECT_EQ(values["FakturaWierszCtrl/LiczbaWierszyFaktur"], QStringList{"7"});
}

TEST_F(JpkFile, TheWindowChecksKeepsItsSettingsAndTellsTheOutcome)
{
    Open();
    // The checks, in order, each with its text.
    {
        TBoxAnswer boxes;
        form->edtTaxOfficeCode->setText(QStringLiteral("142"));
        form->actGenerateJPK->trigger();
        form->edtTaxOfficeCode->setText(QStringLiteral("0206"));
        form->actGenerateJPK->trigger();
        form->edtCounty->setText(QStringLiteral("pruszkowski"));
        form->actGenerateJPK->trigger();
        form->edtCommunity->setText(QStringLiteral("Pruszków"));
        form->radByDate->click();
        form->DateFromTimePicker->setDate(QDate(2024, 3, 2));
        form->DateToTimePicker->setDate(QDate(2024, 3, 1));
        form->actGenerateJPK->trigger();
        form->DateToTimePicker->setDate(QDate(2024, 3, 2)); // one day is a range
        form->actGenerateJPK->trigger();
        EXPECT_EQ(boxes.Texts, (QStringList{strtxtInvoiceJPK_001, strtxtInvoiceJPK_002, strtxtInvoiceJPK_003,
                                            strtxtInvoiceJPK_004, strtxtInvoiceJPK_020}));
    }
    EXPECT_FALSE(form->CmbMonth->isEnabled());
    form->cmbCurrency->setCurrentIndex(1);
    {
        TBoxAnswer boxes;
        form->actGenerateJPK->trigger(); // no euro invoice on 2 March
        EXPECT_EQ(boxes.Texts, QStringList{strtxtInvoiceJPK_005});
    }
    // February 2024 by month, EUR, a correction of the file: its name only.
    form->radByMonth->click();
    EXPECT_TRUE(form->CmbMonth->isEnabled());
    EXPECT_FALSE(form->DateFromTimePicker->isEnabled());
    form->CmbMonth->setCurrentIndex(1);
    form->JvSpinYear->setValue(2024);
    form->cmbPurpose->setCurrentIndex(1);
    const TJPKCriteria feb = form->CurrentCriteria();
    EXPECT_EQ(DelphiToQDateTime(feb.DateFrom), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(DelphiToQDateTime(feb.DateTo).date(), QDate(2024, 2, 29));
    EXPECT_EQ(feb.Purpose, 2);
    EXPECT_EQ(feb.CurrencyCode, "EUR");

    // A cancelled save dialog says nothing and writes nothing.
    FillMarch();
    answerPath.clear();
    {
        TBoxAnswer boxes;
        form->actGenerateJPK->trigger();
        EXPECT_TRUE(boxes.Texts.isEmpty());
    }
    EXPECT_EQ(proposedNames.value(0), "JPK_FA-PLN-KOREKTA-2024-03-01-2024-03-31");
    // A file that cannot be written is told.
    answerPath = dir.filePath(QStringLiteral("no/such/folder/jpk.xml"));
    TResultRec r;
    form->BuildJpkFile(form->CurrentCriteria(), r);
    EXPECT_EQ(r.Code, -1);
    EXPECT_EQ(r.Message, strtxtInvoiceJPK_015);
    // The first invoice without a buyer stops the file and names it.
    exec(QStringLiteral("update FAKTURY set KLIENT_NAZWA = '' where ID = 9003"));
    answerPath = dir.filePath(QStringLiteral("stopped.xml"));
    form->BuildJpkFile(form->CurrentCriteria(), r);
    exec(QStringLiteral("update FAKTURY set KLIENT_NAZWA = 'Budex S.A.' where ID = 9003"));
    EXPECT_EQ(r.Code, -3);
    EXPECT_EQ(r.Value.toString(), "FV/2/03/2024");
    EXPECT_EQ(r.Message, strtxtInvoiceJPK_016);
    EXPECT_FALSE(QFile::exists(answerPath));

    // The settings as typed, the code behind its "_".
    form->close();
    EXPECT_EQ(options->Store.ReadString(QStringLiteral("JpkParams"), QStringLiteral("TaxOfficeCode"), QString()),
              "_1421");
    EXPECT_EQ(options->Store.ReadInteger(QStringLiteral("JpkParams"), QStringLiteral("JpkByDateOrMonthly"), 0), 2);
    EXPECT_EQ(options->Store.ReadInteger(QStringLiteral("JpkParams"), QStringLiteral("Month"), 0), 2);
    options->Store.WriteString(QStringLiteral("JpkParams"), QStringLiteral("TaxOfficeCode"), QStringLiteral("_0206"));
    delete form.data();
    Open();
    EXPECT_EQ(form->edtTaxOfficeCode->text(), "0206");
    EXPECT_EQ(form->edtCounty->text(), "pruszkowski");
    EXPECT_TRUE(form->radByMonth->isChecked());
    EXPECT_EQ(form->JvSpinYear->value(), 2024);
}

TEST_F(JpkFile, AReadErrorWritesNoFile)
{
    Open();
    FillMarch();
    module->ConnectionVykDB->Close();
    TResultRec r;
    form->BuildJpkFile(form->CurrentCriteria(), r);
    module->ConnectionVykDB->Open();
    EXPECT_FALSE(r.Success);
    EXPECT_EQ(r.Code, -1);
    EXPECT_TRUE(r.Message.startsWith(QStringLiteral("Nie udało się odczytać faktur"))) << r.Message.toStdString();
    EXPECT_FALSE(QFile::exists(answerPath));
    EXPECT_TRUE(proposedNames.isEmpty());
}

// The invoices of June 2024 read apart from their lines: an invoice without lines stays
// out, one line, lines stored out of their order (LP missing, LP shared, a deleted
// line), a unit the dictionary lacks, corrections of a changed rate, a kept line, a
// removed line, an added line, and a correction that changes nothing (it stays out).
// The file is the one the reading of one joined row per line gave (its golden copies);
// and again with an invoice whose ID lies far from the others.
TEST_F(JpkFile, TheInvoicesAndTheirLinesReadApartGiveTheSameFile)
{
    const auto invoice = [](int id, const char *nr, const char *date, int parent, int currency, int typ) {
        exec(QStringLiteral(
                 "insert into FAKTURY (ID, TYP, NR_FAKTURY, DATA_FAKTURY, DATA_SPRZEDAZY, OPIS, ID_FAKTURY_NAD, "
                 "ID_WALUTA, ODWR_OBCIAZ, USUNIETY, SPRZEDAWCA_NAZWA, SPRZEDAWCA_ADRES, SPRZEDAWCA_POCZTA, "
                 "SPRZEDAWCA_NIP, KLIENT_NAZWA, KLIENT_ADRES, KLIENT_POCZTA, KLIENT_NIP) values (%1, %2, '%3', "
                 "'%4', '%4', 'Zmiana stawki', %5, %6, 0, 0, 'Żwirownia Sp. z o.o.', 'Leśna 5', "
                 "'05-800 Pruszków', '534-000-11-22', 'Budex S.A.', 'Polna 1', '00-001 Warszawa', '525-111-22-33')")
                 .arg(id)
                 .arg(typ)
                 .arg(QString::fromUtf8(nr), QString::fromLatin1(date),
                      parent ? QString::number(parent) : QStringLiteral("null"))
                 .arg(currency));
    };
    const auto line = [](int id, int invoice, const char *lp, const char *name, const char *qty, const char *net,
                         int rate, const char *vat, const char *gross, int unit, int parent, int deleted) {
        exec(QStringLiteral("insert into FAKTURY_POZYCJE (ID, ID_FAKTURA, LP, PRODUKT_NAZWA, PRODUKT_KOD, "
                            "PRODUKT_ILOSC, PRODUKT_CENA_JEDN, CENA_NETTO, VAT_PROCENT, VAT_TYP, VAT_WARTOSC, "
                            "CENA_BRUTTO, JM, ID_POZYCJA_FV_PARENT, USUNIETY) values (%1, %2, %3, '%4', 'P%1', %5, "
                            "0.05, %6, %7, 0, %8, %9, %10, %11, %12)")
                 .arg(id)
                 .arg(invoice)
                 .arg(QString::fromLatin1(lp), QString::fromUtf8(name), QString::fromLatin1(qty),
                      QString::fromLatin1(net))
                 .arg(rate)
                 .arg(QString::fromLatin1(vat), QString::fromLatin1(gross))
                 .arg(unit)
                 .arg(parent ? QString::number(parent) : QStringLiteral("null"))
                 .arg(deleted));
    };
    invoice(9301, "FV/1/06/2024", "2024-06-03 09:00", 0, 0, 0); // no lines
    invoice(9302, "FV/2/06/2024", "2024-06-03 09:00", 0, 0, 0);
    line(9401, 9302, "1", "Piasek", "1000", "50", 23, "11.5", "61.5", 0, 0, 0);
    invoice(9303, "FV/3/06/2024", "2024-06-02 23:59:59", 0, 0, 0); // issued earlier, entered later
    line(9402, 9303, "3", "Transport", "1", "138", 23, "31.74", "169.74", 0, 0, 0);
    line(9403, 9303, "1", "Żwir", "1250", "100", 8, "8", "108", 0, 0, 0);
    line(9404, 9303, "null", "Dopłata", "1", "10", 23, "2.3", "12.3", 999, 0, 0);
    line(9405, 9303, "1", "Kostka", "4", "100", 5, "5", "105", 0, 0, 0);
    line(9406, 9303, "2", "Usunięta", "1", "1", 23, "0.23", "1.23", 0, 0, 1);
    // The correction of 9303: the gravel at another rate, the paving kept, the surcharge
    // lowered, the transport removed, a new line.
    invoice(9304, "FVK/1/06/2024", "2024-06-20 12:00", 9303, 0, 0);
    line(9407, 9304, "1", "Żwir", "1250", "100", 23, "23", "123", 0, 9403, 0);
    line(9408, 9304, "1", "Kostka", "4", "100", 5, "5", "105", 0, 9405, 0);
    line(9409, 9304, "2", "Dopłata", "1", "4", 23, "0.92", "4.92", 999, 9404, 0);
    line(9410, 9304, "4", "Piasek", "500", "25", 23, "5.75", "30.75", 0, 0, 0);
    // A correction of 9302 that changes nothing, an RR invoice and one in euro.
    invoice(9305, "FVK/2/06/2024", "2024-06-21 12:00", 9302, 0, 0);
    line(9411, 9305, "1", "Piasek", "1000", "50", 23, "11.5", "61.5", 0, 9401, 0);
    invoice(9306, "RR/1/06/2024", "2024-06-22 12:00", 0, 0, 1);
    line(9412, 9306, "1", "Zboże", "1000", "1000", 7, "70", "1070", 0, 0, 0);
    invoice(9307, "FV/4/06/2024", "2024-06-22 12:00", 0, 1, 0);
    line(9413, 9307, "1", "Piasek", "1000", "50", 23, "11.5", "61.5", 0, 0, 0);

    TJPKCriteria june = March();
    june.DateFrom = at("2024-06-01T00:00:00");
    june.DateTo = at("2024-06-30T23:59:59");
    const auto file = [&](bool withCode, TItemJPK &jpk) {
        complete(jpk);
        EXPECT_GE(LoadJpkInvoices(june, jpk, withCode), 0);
        QByteArray xml;
        TResultRec r;
        EXPECT_TRUE(TJpkWriter::Build(june, jpk, QStringLiteral("pruszkowski"), QStringLiteral("Pruszków"),
                                      QDateTime(QDate(2024, 7, 1), QTime(7, 0)), xml, r))
            << r.Message.toStdString();
        return xml;
    };
    const auto matchesGolden = [](const QByteArray &xml, const char *name) {
        QFile golden(QStringLiteral(VYK_SOURCE_DIR "/tests/invoices/data/") + QString::fromLatin1(name));
        if (qEnvironmentVariableIsSet("VYK_UPDATE_GOLDEN") && golden.open(QIODevice::WriteOnly)) {
            golden.write(xml);
            golden.close();
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(QString::fromUtf8(xml), QString::fromUtf8(golden.readAll())) << name;
        // A line whose unit has no code in the dictionary leaves its unit out.
        EXPECT_FALSE(xml.contains("<P_8A></P_8A>")) << name;
        EXPECT_TRUE(MeetsTheSchema(xml)) << name;
    };

    TItemJPK jpk;
    matchesGolden(file(true, jpk), "jpk_fa_june_2024.xml");
    QStringList numbers;
    for (const auto &f : jpk.Invoices)
        numbers << f->Number;
    EXPECT_EQ(numbers, (QStringList{"FV/3/06/2024", "FV/2/06/2024", "FVK/1/06/2024"}));
    QStringList names, units;
    for (const auto &l : jpk.Invoices[0]->Lines) {
        names << l->Name;
        units << l->UnitName;
    }
    EXPECT_EQ(names, (QStringList{"P9404 Dopłata", "P9403 Żwir", "P9405 Kostka", "P9402 Transport"}));
    EXPECT_EQ(units, (QStringList{"", "kg", "kg", "kg"}));
    ASSERT_EQ(jpk.Invoices[2]->Lines.size(), 5u);
    EXPECT_EQ(jpk.Invoices[2]->GetNetBasic(), 100.00_d - 6.00_d - 138.00_d + 25.00_d);
    EXPECT_EQ(jpk.Invoices[2]->GetNetReduced1(), -100.00_d);

    // An invoice with an ID far from the rest: the same file but for it.
    invoice(7000001, "FV/5/06/2024", "2024-06-25 08:00", 0, 0, 0);
    line(7000002, 7000001, "1", "Piasek", "2000", "100", 23, "23", "123", 0, 0, 0);
    matchesGolden(file(false, jpk), "jpk_fa_june_2024_far.xml");
    EXPECT_EQ(jpk.Invoices.size(), 4u);
}
