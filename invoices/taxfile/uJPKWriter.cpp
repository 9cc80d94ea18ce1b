#include "invoices/taxfile/uJPKWriter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include "core/vykPlatform.h"
#include "core/vykResources.h"

namespace {

const QString kTns = QString::fromLatin1(jpk::NamespaceUri);
const QString kEtd = QString::fromLatin1(jpk::EtdNamespaceUri);

TFormatSettings pointFormat()
{
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QChar();
    return fs;
}

QString day(TDateTime v) { return DelphiToQDateTime(v).date().toString(QStringLiteral("yyyy-MM-dd")); }
QString month(TDateTime v) { return DelphiToQDateTime(v).date().toString(QStringLiteral("yyyy-MM")); }
QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// Texts longer than the schema's 256 characters are cut.
QString cut(const QString &text) { return text.trimmed().size() > 256 ? text.left(256) : text; }

// A refused check: what the building stops with.
struct TMissing
{
    int Code;
    QString Message;
    QString Invoice;
};

// XML 1.0 has no place for control characters other than tab, LF and CR: a value
// holding one is refused (QXmlStreamWriter would drop it silently).
bool holdsControlCharacter(const QString &value)
{
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            return true;
    }
    return false;
}

class TBuilder
{
public:
    explicit TBuilder(QByteArray &out) : m_buffer(&out)
    {
        m_buffer.open(QIODevice::WriteOnly);
        w.setDevice(&m_buffer);
        w.setAutoFormatting(false);
    }
    QXmlStreamWriter w;

    void text(const char *name, const QString &value)
    {
        check(name, value);
        w.writeTextElement(kTns, QString::fromLatin1(name), value);
    }
    void etd(const char *name, const QString &value)
    {
        check(name, value);
        w.writeTextElement(kEtd, QString::fromLatin1(name), value);
    }
    void amount(const char *name, const TDecimal &value) { text(name, TJpkWriter::Amount(value)); }
    void start(const char *name) { w.writeStartElement(kTns, QString::fromLatin1(name)); }
    void end() { w.writeEndElement(); }

private:
    static void check(const char *name, const QString &value);
    QBuffer m_buffer;
};

void TBuilder::check(const char *name, const QString &value)
{
    if (holdsControlCharacter(value))
        throw TMissing{TJpkWriter::ControlCharacterCode,
                       QStringLiteral("The value of %1 holds a control character, which the file cannot carry: \"%2\"")
                           .arg(QString::fromLatin1(name),
                                QString(value).replace(QRegularExpression(QStringLiteral("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F]")),
                                                       QStringLiteral("?"))),
                       QString()};
}

void required(const QString &value, const QString &message, int code = -1, const QString &invoice = QString())
{
    if (value.trimmed().isEmpty())
        throw TMissing{code, message, invoice};
}

void writeHeader(TBuilder &b, const TJPKCriteria &c, const QDateTime &created)
{
    b.start("Naglowek");
    b.start("KodFormularza");
    b.w.writeAttribute(QStringLiteral("wersjaSchemy"), QStringLiteral("1-0"));
    b.w.writeAttribute(QStringLiteral("kodSystemowy"), QStringLiteral("JPK_FA (1)"));
    b.w.writeCharacters(QStringLiteral("JPK_FA"));
    b.end();
    b.text("WariantFormularza", QStringLiteral("1"));
    // A correction of the file changes only its name: the schema knows one purpose.
    b.text("CelZlozenia", QStringLiteral("1"));
    b.text("DataWytworzeniaJPK", created.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    b.text("DataOd", day(c.DateFrom));
    b.text("DataDo", day(c.DateTo));
    b.text("DomyslnyKodWaluty", c.CurrencyCode);
    b.text("KodUrzedu", c.TaxOfficeCode);
    b.end();
}

void writeEnterprise(TBuilder &b, const TItemJPK &j, const QString &county, const QString &community)
{
    const QString nip = TJpkWriter::Nip(j.Nip);
    required(nip, strtxtInvoiceJPK_008);
    required(j.FullName, strtxtInvoiceJPK_009);
    required(j.Province, strtxtInvoiceJPK_010);
    required(county, strtxtInvoiceJPK_011);
    required(community, strtxtInvoiceJPK_012);
    // The schema requires the house number (etd:NrDomu) as it requires the town.
    required(j.HouseNo, strtxtInvoiceJPK_021);
    required(j.City, strtxtInvoiceJPK_013);
    required(j.PostCode, strtxtInvoiceJPK_014);
    b.start("Podmiot1");
    b.start("IdentyfikatorPodmiotu");
    b.etd("NIP", nip);
    b.etd("PelnaNazwa", j.FullName);
    if (!j.Regon.isEmpty())
        b.etd("REGON", j.Regon);
    b.end();
    b.start("AdresPodmiotu");
    b.etd("KodKraju", QStringLiteral("PL"));
    b.etd("Wojewodztwo", j.Province);
    b.etd("Powiat", county);
    b.etd("Gmina", community);
    if (!j.Street.isEmpty())
        b.etd("Ulica", j.Street);
    b.etd("NrDomu", j.HouseNo);
    if (!j.FlatNo.isEmpty())
        b.etd("NrLokalu", j.FlatNo);
    b.etd("Miejscowosc", j.City);
    b.etd("KodPocztowy", j.PostCode);
    b.etd("Poczta", j.City);
    b.end();
    b.end();
}

void writeInvoice(TBuilder &b, const TItemJpkFV &f)
{
    required(f.BuyerName, strtxtInvoiceJPK_016, -3, f.Number);
    required(f.GetSellerAddressText(), strtxtInvoiceJPK_018, -3, f.Number);
    const QString sellerNip = TJpkWriter::Nip(f.SellerNip);
    required(sellerNip, strtxtInvoiceJPK_019, -3, f.Number);
    b.start("Faktura");
    b.w.writeAttribute(QStringLiteral("typ"), QStringLiteral("G"));
    b.text("P_1", day(f.InvoiceDate));
    b.text("P_2A", f.Number);
    b.text("P_3A", cut(f.BuyerName));
    b.text("P_3B", cut(f.GetBuyerAddressText()));
    b.text("P_3C", cut(f.SellerName));
    b.text("P_3D", cut(f.GetSellerAddressText()));
    b.text("P_4A", QStringLiteral("PL"));
    b.text("P_4B", sellerNip);
    b.text("P_5A", QStringLiteral("PL"));
    const QString buyerNip = TJpkWriter::Nip(f.BuyerNip);
    if (!buyerNip.isEmpty())
        b.text("P_5B", buyerNip);
    b.text("P_6", day(f.SaleDate));
    b.amount("P_13_1", f.GetNetBasic());
    b.amount("P_14_1", f.GetVatBasic());
    b.amount("P_13_2", f.GetNetReduced1());
    b.amount("P_14_2", f.GetVatReduced1());
    b.amount("P_13_3", f.GetNetReduced2());
    b.amount("P_14_3", f.GetVatReduced2());
    b.amount("P_13_4", f.GetNetReverseCharge());
    b.text("P_14_4", QStringLiteral("0.00"));
    b.amount("P_13_5", f.GetNetNotSubject());
    b.text("P_14_5", QStringLiteral("0.00"));
    b.amount("P_13_6", f.GetNetZeroRate());
    b.amount("P_13_7", f.GetNetExempt());
    b.amount("P_15", f.GetGross());
    b.text("P_16", boolText(false));
    b.text("P_17", boolText(false));
    b.text("P_18", boolText(f.HasReverseCharge()));
    b.text("P_19", boolText(f.HasExemption()));
    // The basis of an exemption is the act's (P_19A); P_19B and P_19C name other bases.
    if (f.HasExemption())
        b.text("P_19A", f.ExemptionBasis);
    for (const char *name : {"P_20", "P_21", "P_23", "P_106E_2", "P_106E_3"})
        b.text(name, boolText(false));
    b.text("RodzajFaktury", f.IsCorrection ? QStringLiteral("KOREKTA") : QStringLiteral("VAT"));
    if (f.IsCorrection) {
        const QString reason = cut(f.CorrectionReason);
        b.text("PrzyczynaKorekty", reason.trimmed().isEmpty() ? QStringLiteral("-") : reason);
        b.text("NrFaKorygowanej", f.CorrectedNumber);
        b.text("OkresFaKorygowanej", month(f.CorrectedDate));
    }
    b.end();
}

void writeLine(TBuilder &b, const TItemJpkFV &f, const TItemJpkFvPos &l)
{
    b.start("FakturaWiersz");
    b.w.writeAttribute(QStringLiteral("typ"), QStringLiteral("G"));
    b.text("P_2B", f.Number);
    b.text("P_7", l.Name);
    b.text("P_8A", l.UnitName);
    b.text("P_8B", TJpkWriter::Quantity(l.Quantity));
    b.amount("P_9A", l.UnitPrice);
    b.amount("P_9B", l.GetUnitPriceGross());
    b.amount("P_11", l.NetValue);
    b.amount("P_11A", l.GrossValue);
    b.text("P_12", l.VatType == jvtExempt       ? QStringLiteral("zw")
                   : l.VatType == jvtNotSubject ? QStringLiteral("0")
                                                : QString::number(l.VatRate));
    b.end();
}

} // namespace

QString TJpkWriter::Amount(const TDecimal &Value) { return Value.Round(2).Format(2, pointFormat()); }

QString TJpkWriter::Quantity(const TDecimal &Value) { return Value.Round(6).Format(6, pointFormat()); }

QString TJpkWriter::Nip(const QString &Text)
{
    QString s = Text;
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(' '));
    return s;
}

QString TJpkWriter::ProposedFileName(const TJPKCriteria &Criteria)
{
    QString name = QStringLiteral("JPK_FA-");
    if (!Criteria.CurrencyCode.isEmpty())
        name += Criteria.CurrencyCode + QLatin1Char('-');
    if (Criteria.Purpose == 2)
        name += QStringLiteral("KOREKTA-");
    return name + day(Criteria.DateFrom) + QLatin1Char('-') + day(Criteria.DateTo);
}

bool TJpkWriter::Build(const TJPKCriteria &Criteria, const TItemJPK &Jpk, const QString &County,
                       const QString &Community, const QDateTime &Created, QByteArray &Xml, TResultRec &Result)
{
    Xml.clear();
    try {
        TBuilder b(Xml);
        b.w.writeStartDocument(QStringLiteral("1.0"));
        b.w.writeNamespace(kEtd, QStringLiteral("etd"));
        b.w.writeDefaultNamespace(kTns);
        b.start("JPK");
        writeHeader(b, Criteria, Created);
        writeEnterprise(b, Jpk, County.trimmed(), Community.trimmed());
        for (const auto &f : Jpk.Invoices)
            writeInvoice(b, *f);
        b.start("FakturaCtrl");
        b.text("LiczbaFaktur", QString::number(Jpk.Invoices.size()));
        b.amount("WartoscFaktur", Jpk.GetInvoicesGross());
        b.end();
        b.start("StawkiPodatku");
        const int rates[] = {Jpk.Rate1, Jpk.Rate2, Jpk.Rate3, Jpk.Rate4, Jpk.Rate5};
        for (int i = 0; i < 5; ++i)
            b.text(QStringLiteral("Stawka%1").arg(i + 1).toLatin1().constData(),
                   Amount(TDecimal(rates[i]).Divide(TDecimal(100), 2)));
        b.end();
        for (const auto &f : Jpk.Invoices)
            for (const auto &l : f->Lines)
                writeLine(b, *f, *l);
        b.start("FakturaWierszCtrl");
        b.text("LiczbaWierszyFaktur", QString::number(Jpk.GetLineCount()));
        b.amount("WartoscWierszyFaktur", Jpk.GetLinesNet());
        b.end();
        b.end();
        b.w.writeEndDocument();
        if (b.w.hasError())
            throw TMissing{TJpkWriter::WriteErrorCode, QStringLiteral("The tax file could not be written whole."), QString()};
    } catch (const TMissing &m) {
        Xml.clear();
        Result.Success = false;
        Result.Code = m.Code;
        Result.Message = m.Message;
        Result.Value = m.Code == -3 ? QVariant(m.Invoice) : QVariant();
        return false;
    }
    return true;
}
