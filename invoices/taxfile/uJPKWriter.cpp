/*
 * Turns the loaded invoice records into one XML document in a single forward pass. Build opens a
 * TBuilder on the caller's byte array and hands it, with the records, to the section functions,
 * whose calls fix the order of the elements. Values from the records pass the builder's check
 * before they are written, and required values are tested by each section ahead of its first
 * element. A refusal at any depth is thrown as TMissing and caught only in Build, which empties
 * the output and fills Result. Numbers become text in fixedText, dates in dateText, neither
 * depending on the machine's locale.
 */
#include "invoices/taxfile/uJPKWriter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/vykPlatform.h"
#include "core/vykResources.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// QXmlStreamWriter finds the prefix of an element by its namespace URI, so elements must be
// written with the same two strings that Build declares; with another URI the writer would invent
// a prefix of its own.
const QString kTns = QString::fromLatin1(jpk::NamespaceUri);
const QString kEtd = QString::fromLatin1(jpk::EtdNamespaceUri);

// Used by fixedText only for values too large for its own digit loop, so that both ways give the
// same kind of text.
TFormatSettings pointFormat()
{
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QChar();
    return fs;
}

// The day of a TDateTime as DelphiToQDateTime gives it (the time rounded to the
// millisecond may carry into the next day), without making a moment in the local zone.
QDate dateOf(TDateTime v)
{
    // Must stand before the conversion to qint64, which is undefined for NaN, infinities and
    // values out of range. 3.0e6 days reach past the year 9999, so no four-digit year after 1899
    // is lost here.
    if (std::isnan(v) || std::isinf(v) || std::fabs(v) > 3.0e6)
        return QDate();
    static const QDate epoch(1899, 12, 30);
    const double whole = std::trunc(v);
    qint64 days = qint64(whole);
    // The fraction is taken as a magnitude, so the carry goes away from zero on both sides. 45352
    // is 2024-03-01; 45352.9999999999 rounds to 86400000 ms and gives 2024-03-02, while
    // 23:59:59.999 gives 86399999 and stays on its day.
    if (std::llround(std::fabs(v - whole) * 86400000.0) >= 86400000)
        days += v >= 0 ? 1 : -1;
    return epoch.addDays(days);
}

// "2024-03-01", and "2024-03" without the day.
QString dateText(TDateTime v, bool withDay)
{
    const QDate d = dateOf(v);
    // An invalid date yields an empty text here. The test also guarantees a four-digit year below,
    // so the text is exactly ten characters and fits the buffer with its terminator; the month
    // form is its first seven.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return d.toString(withDay ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM"));
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return QString::fromLatin1(text, withDay ? 10 : 7);
}

QString day(TDateTime v) { return dateText(v, true); }
QString month(TDateTime v) { return dateText(v, false); }
QString boolText(bool v) { return v ? u"true"_s : u"false"_s; }

// Texts longer than the schema's 256 characters are cut (the blanks around them not
// counted).
QString cut(const QString &text)
{
    if (text.size() <= 256)
        return text;
    // 250 letters followed by 10 blanks come back whole, as only 250 count; 300 letters come back
    // as the first 256.
    return QStringView(text).trimmed().size() > 256 ? text.left(256) : text;
}

// A refused check: what the building stops with.
struct TMissing
{
    // -1 for the enterprise, -3 for an invoice, or one of TJpkWriter's two named codes. Build
    // copies it into Result unchanged.
    int Code;
    QString Message;
    // The invoice number, filled only with code -3.
    QString Invoice;
};

// XML 1.0 has no place for control characters other than tab, LF and CR: a value
// holding one is refused (QXmlStreamWriter would drop it silently).
bool holdsControlCharacter(const QString &value)
{
    for (QChar c : value) {
        const char16_t u = c.unicode();
        // U+FFFE and U+FFFF are not control characters, but XML 1.0 excludes them as well.
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            return true;
    }
    return false;
}

class TBuilder
{
public:
    // The buffer writes straight into the caller's array, which must outlive the builder and holds
    // a partial document until the end; this is why Build clears it after a refusal.
    explicit TBuilder(QByteArray &out) : m_buffer(&out)
    {
        m_buffer.open(QIODevice::WriteOnly);
        w.setDevice(&m_buffer);
        w.setAutoFormatting(false);
    }
    // Public for attributes, plain characters and the document's start and end. What is written
    // through it directly skips check, so it is used here with fixed texts only; a value from the
    // records belongs in text, etd or optional.
    QXmlStreamWriter w;

    void text(const QString &name, const QString &value)
    {
        // Checked first, so a refused value never reaches the writer. An empty value is still
        // written, as an empty element; use optional where the element may be left out.
        check(name, value);
        w.writeTextElement(kTns, name, value);
    }
    void etd(const QString &name, const QString &value)
    {
        check(name, value);
        w.writeTextElement(kEtd, name, value);
    }
    // An element the structure lets out: a value that is empty (or only blanks, which the
    // schema's token type reads as empty) leaves the element out, as an empty element is
    // refused for its minimum length of one.
    void optional(const QString &name, const QString &value)
    {
        if (!value.trimmed().isEmpty())
            text(name, value);
    }
    void amount(const QString &name, const TDecimal &value) { text(name, TJpkWriter::Amount(value)); }
    void start(const QString &name) { w.writeStartElement(kTns, name); }
    void end() { w.writeEndElement(); }

private:
    static void check(const QString &name, const QString &value);
    QBuffer m_buffer;
};

void TBuilder::check(const QString &name, const QString &value)
{
    // The message shows the value with each control character replaced by a question mark, so the
    // operator can recognise it.
    if (holdsControlCharacter(value))
        throw TMissing{TJpkWriter::ControlCharacterCode,
                       FormatText(strtxtInvoiceJPK_022,
                                  {name, QString(value).replace(
                                             QRegularExpression(QStringLiteral("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F]")),
                                             QStringLiteral("?"))}),
                       QString()};
}

// Blanks alone count as missing. The default code suits the enterprise; writeInvoice passes -3
// with the invoice number, so that the caller can point to the invoice.
void required(const QString &value, const QString &message, int code = -1, const QString &invoice = QString())
{
    if (value.trimmed().isEmpty())
        throw TMissing{code, message, invoice};
}

void writeHeader(TBuilder &b, const TJPKCriteria &c, const QDateTime &created)
{
    b.start(u"Naglowek"_s);
    b.start(u"KodFormularza"_s);
    b.w.writeAttribute(QStringLiteral("wersjaSchemy"), QStringLiteral("1-0"));
    b.w.writeAttribute(QStringLiteral("kodSystemowy"), QStringLiteral("JPK_FA (1)"));
    b.w.writeCharacters(QStringLiteral("JPK_FA"));
    b.end();
    b.text(u"WariantFormularza"_s, QStringLiteral("1"));
    // A correction of the file changes only its name: the schema knows one purpose.
    b.text(u"CelZlozenia"_s, QStringLiteral("1"));
    b.text(u"DataWytworzeniaJPK"_s, created.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    // Only the days are written, so a DateTo at the last second of 31 March still gives 03-31.
    b.text(u"DataOd"_s, day(c.DateFrom));
    b.text(u"DataDo"_s, day(c.DateTo));
    b.text(u"DomyslnyKodWaluty"_s, c.CurrencyCode);
    b.text(u"KodUrzedu"_s, c.TaxOfficeCode);
    b.end();
}

void writeEnterprise(TBuilder &b, const TItemJPK &j, const QString &county, const QString &community)
{
    // The enterprise's values come from its record in the settings: each refusal says
    // where the operator enters the value.
    auto entered = [](const QString &message, const char *field) {
        return TJpkWriter::EnterpriseFieldMissing(message, QString::fromUtf8(field));
    };
    // Cleaned before the test, so a NIP made only of dashes and blanks is refused as missing.
    const QString nip = TJpkWriter::Nip(j.Nip);
    required(nip, entered(strtxtInvoiceJPK_008, "NIP"));
    required(j.FullName, entered(strtxtInvoiceJPK_009, "Nazwa"));
    required(j.Province, entered(strtxtInvoiceJPK_010, "Województwo"));
    // County and community are parameters of Build, already trimmed there, and not part of the
    // enterprise record; their messages therefore name no field of the settings.
    required(county, strtxtInvoiceJPK_011);
    required(community, strtxtInvoiceJPK_012);
    // The schema requires the house number (etd:NrDomu) as it requires the town.
    required(j.HouseNo, entered(strtxtInvoiceJPK_021, "Nr domu"));
    required(j.City, entered(strtxtInvoiceJPK_013, "Miejscowość"));
    required(j.PostCode, entered(strtxtInvoiceJPK_014, "Kod pocztowy"));
    b.start(u"Podmiot1"_s);
    b.start(u"IdentyfikatorPodmiotu"_s);
    b.etd(u"NIP"_s, nip);
    b.etd(u"PelnaNazwa"_s, j.FullName);
    // REGON, street and flat number may be absent. Testing isEmpty is enough for a record filled
    // by SetEnterprise, which trims its fields.
    if (!j.Regon.isEmpty())
        b.etd(u"REGON"_s, j.Regon);
    b.end();
    b.start(u"AdresPodmiotu"_s);
    b.etd(u"KodKraju"_s, QStringLiteral("PL"));
    b.etd(u"Wojewodztwo"_s, j.Province);
    b.etd(u"Powiat"_s, county);
    b.etd(u"Gmina"_s, community);
    if (!j.Street.isEmpty())
        b.etd(u"Ulica"_s, j.Street);
    b.etd(u"NrDomu"_s, j.HouseNo);
    if (!j.FlatNo.isEmpty())
        b.etd(u"NrLokalu"_s, j.FlatNo);
    b.etd(u"Miejscowosc"_s, j.City);
    b.etd(u"KodPocztowy"_s, j.PostCode);
    // The record has no post office of its own, so the town is written again.
    b.etd(u"Poczta"_s, j.City);
    b.end();
    b.end();
}

void writeInvoice(TBuilder &b, const TItemJpkFV &f)
{
    // These three stop the whole file, not just this invoice. The buyer's address and NIP are not
    // among them: without them P_3B and P_5B are left out.
    required(f.BuyerName, strtxtInvoiceJPK_016, -3, f.Number);
    required(f.GetSellerAddressText(), strtxtInvoiceJPK_018, -3, f.Number);
    const QString sellerNip = TJpkWriter::Nip(f.SellerNip);
    required(sellerNip, strtxtInvoiceJPK_019, -3, f.Number);
    b.start(u"Faktura"_s);
    b.w.writeAttribute(QStringLiteral("typ"), QStringLiteral("G"));
    b.text(u"P_1"_s, day(f.InvoiceDate));
    b.text(u"P_2A"_s, f.Number);
    b.text(u"P_3A"_s, cut(f.BuyerName));
    b.optional(u"P_3B"_s, cut(f.GetBuyerAddressText()));
    b.text(u"P_3C"_s, cut(f.SellerName));
    b.text(u"P_3D"_s, cut(f.GetSellerAddressText()));
    b.text(u"P_4A"_s, QStringLiteral("PL"));
    b.text(u"P_4B"_s, sellerNip);
    b.text(u"P_5A"_s, QStringLiteral("PL"));
    const QString buyerNip = TJpkWriter::Nip(f.BuyerNip);
    if (!buyerNip.isEmpty())
        b.text(u"P_5B"_s, buyerNip);
    b.text(u"P_6"_s, day(f.SaleDate));
    b.amount(u"P_13_1"_s, f.GetNetBasic());
    b.amount(u"P_14_1"_s, f.GetVatBasic());
    b.amount(u"P_13_2"_s, f.GetNetReduced1());
    b.amount(u"P_14_2"_s, f.GetVatReduced1());
    b.amount(u"P_13_3"_s, f.GetNetReduced2());
    b.amount(u"P_14_3"_s, f.GetVatReduced2());
    b.amount(u"P_13_4"_s, f.GetNetReverseCharge());
    // The record offers no VAT sum for reverse charge or for sales not subject to tax, so P_14_4
    // and P_14_5 are fixed zeros.
    b.text(u"P_14_4"_s, QStringLiteral("0.00"));
    b.amount(u"P_13_5"_s, f.GetNetNotSubject());
    b.text(u"P_14_5"_s, QStringLiteral("0.00"));
    b.amount(u"P_13_6"_s, f.GetNetZeroRate());
    b.amount(u"P_13_7"_s, f.GetNetExempt());
    b.amount(u"P_15"_s, f.GetGross());
    b.text(u"P_16"_s, boolText(false));
    b.text(u"P_17"_s, boolText(false));
    b.text(u"P_18"_s, boolText(f.HasReverseCharge()));
    b.text(u"P_19"_s, boolText(f.HasExemption()));
    // The basis of an exemption is the act's (P_19A); P_19B and P_19C name other bases.
    if (f.HasExemption())
        b.optional(u"P_19A"_s, f.ExemptionBasis);
    // The record holds nothing that could set these markers, so they are constant, like P_16 and
    // P_17 above.
    for (const QString &name : {u"P_20"_s, u"P_21"_s, u"P_23"_s, u"P_106E_2"_s, u"P_106E_3"_s})
        b.text(name, boolText(false));
    b.text(u"RodzajFaktury"_s, f.IsCorrection ? QStringLiteral("KOREKTA") : QStringLiteral("VAT"));
    if (f.IsCorrection) {
        const QString reason = cut(f.CorrectionReason);
        // The element is written for every correction, so a blank reason becomes a dash instead of
        // an empty element.
        b.text(u"PrzyczynaKorekty"_s, reason.trimmed().isEmpty() ? QStringLiteral("-") : reason);
        b.text(u"NrFaKorygowanej"_s, f.CorrectedNumber);
        b.text(u"OkresFaKorygowanej"_s, month(f.CorrectedDate));
    }
    b.end();
}

void writeLine(TBuilder &b, const TItemJpkFV &f, const TItemJpkFvPos &l)
{
    b.start(u"FakturaWiersz"_s);
    b.w.writeAttribute(QStringLiteral("typ"), QStringLiteral("G"));
    // The lines stand in a section of their own after all the invoices; this number is the only
    // link from a line back to its invoice.
    b.text(u"P_2B"_s, f.Number);
    b.optional(u"P_7"_s, l.Name);
    // A unit without a code in the unit dictionary has no measure to name.
    b.optional(u"P_8A"_s, l.UnitName);
    b.text(u"P_8B"_s, TJpkWriter::Quantity(l.Quantity));
    b.amount(u"P_9A"_s, l.UnitPrice);
    b.amount(u"P_9B"_s, l.GetUnitPriceGross());
    b.amount(u"P_11"_s, l.NetValue);
    b.amount(u"P_11A"_s, l.GrossValue);
    // An exempt line gives "zw" and one not subject gives "0", whatever its VatRate holds. Other
    // lines, reverse charge included, give the bare percent, such as "23".
    b.text(u"P_12"_s, l.VatType == jvtExempt       ? QStringLiteral("zw")
                   : l.VatType == jvtNotSubject ? QStringLiteral("0")
                                                : QString::number(l.VatRate));
    b.end();
}

} // namespace

namespace {

// The value rounded half away from zero to the decimals, with a point and no grouping,
// as TDecimal::Format writes it; made in one go (a file has some 10^5 of them).
QString fixedText(const TDecimal &Value, int decimals)
{
    const TDecimal rounded = Value.Round(decimals);
    std::int64_t scaled = 0;
    // A value too large for 64 bits once scaled takes the slower Format way instead of failing.
    try {
        scaled = rounded.ToScaled(decimals);
    } catch (const EDecimalError &) {
        return rounded.Format(decimals, pointFormat());
    }
    char text[32];
    int at = int(sizeof text);
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart. At most 19
    // digits, a point and a sign are needed, well within the 32 characters.
    std::uint64_t rest = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    // Digits are laid from the right, and the loop runs until at least one stands before the
    // point. With 2 decimals, scaled 5 lays 5, 0, the point and 0: "0.05".
    for (int digit = 0; digit <= decimals || rest != 0; ++digit) {
        if (digit == decimals && decimals > 0)
            text[--at] = '.';
        text[--at] = char('0' + int(rest % 10));
        rest /= 10;
    }
    // The sign comes from the rounded value, so -0.004 with 2 decimals gives "0.00" without a
    // minus.
    if (scaled < 0)
        text[--at] = '-';
    return QString::fromLatin1(text + at, qsizetype(sizeof text) - at);
}

} // namespace

QString TJpkWriter::Amount(const TDecimal &Value) { return fixedText(Value, 2); }

QString TJpkWriter::Quantity(const TDecimal &Value) { return fixedText(Value, 6); }

QString TJpkWriter::EnterpriseFieldMissing(const QString &Message, const QString &Field)
{
    // Message must come without a closing full stop, as one is added here.
    return Message + QStringLiteral(". ") + FormatText(strtxtEnterpriseFieldWhere, {Field});
}

// Only hyphens and ordinary blanks are removed: "123-456-78-90" becomes "1234567890". Other
// characters stay, and neither length nor check digit is tested.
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
    // Without a currency the part is dropped together with its dash:
    // "JPK_FA-2024-03-01-2024-03-31".
    if (!Criteria.CurrencyCode.isEmpty())
        name += Criteria.CurrencyCode + QLatin1Char('-');
    if (Criteria.Purpose == 2)
        name += QStringLiteral("KOREKTA-");
    return name + day(Criteria.DateFrom) + QLatin1Char('-') + day(Criteria.DateTo);
}

// On success Result is left untouched, so the caller must go by the returned value. Exceptions
// other than TMissing pass through to the caller.
bool TJpkWriter::Build(const TJPKCriteria &Criteria, const TItemJPK &Jpk, const QString &County,
                       const QString &Community, const QDateTime &Created, QByteArray &Xml, TResultRec &Result)
{
    Xml.clear();
    try {
        TBuilder b(Xml);
        b.w.writeStartDocument(QStringLiteral("1.0"));
        // Both namespaces are declared before the root element is started, which places the
        // declarations on the root; every later element then needs no declaration of its own.
        b.w.writeNamespace(kEtd, QStringLiteral("etd"));
        b.w.writeDefaultNamespace(kTns);
        b.start(u"JPK"_s);
        writeHeader(b, Criteria, Created);
        writeEnterprise(b, Jpk, County.trimmed(), Community.trimmed());
        for (const auto &f : Jpk.Invoices)
            writeInvoice(b, *f);
        b.start(u"FakturaCtrl"_s);
        b.text(u"LiczbaFaktur"_s, QString::number(Jpk.Invoices.size()));
        b.amount(u"WartoscFaktur"_s, Jpk.GetInvoicesGross());
        b.end();
        b.start(u"StawkiPodatku"_s);
        const int rates[] = {Jpk.Rate1, Jpk.Rate2, Jpk.Rate3, Jpk.Rate4, Jpk.Rate5};
        // Percents become fractions: 23 gives "0.23", 8 gives "0.08", and the two zero rates give
        // "0.00".
        for (int i = 0; i < 5; ++i)
            b.text(QStringLiteral("Stawka%1").arg(i + 1),
                   Amount(TDecimal(rates[i]).Divide(TDecimal(100), 2)));
        b.end();
        // A second pass in the same order of invoices, because the rates and the invoice totals
        // must stand between the invoices and their lines.
        for (const auto &f : Jpk.Invoices)
            for (const auto &l : f->Lines)
                writeLine(b, *f, *l);
        b.start(u"FakturaWierszCtrl"_s);
        b.text(u"LiczbaWierszyFaktur"_s, QString::number(Jpk.GetLineCount()));
        b.amount(u"WartoscWierszyFaktur"_s, Jpk.GetLinesNet());
        b.end();
        b.end();
        b.w.writeEndDocument();
        // The writer keeps an error once it has occurred, so one test after the last write covers
        // the whole document.
        if (b.w.hasError())
            throw TMissing{TJpkWriter::WriteErrorCode, strtxtInvoiceJPK_023, QString()};
    } catch (const TMissing &m) {
        // The builder was destroyed when the exception left the try block, so nothing writes to
        // Xml any more when it is emptied.
        Xml.clear();
        Result.Success = false;
        Result.Code = m.Code;
        Result.Message = m.Message;
        Result.Value = m.Code == -3 ? QVariant(m.Invoice) : QVariant();
        return false;
    }
    return true;
}
