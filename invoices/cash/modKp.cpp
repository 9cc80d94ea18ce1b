/*
 * Builds, prices, loads, stores and deletes cash slips and feeds the list that shows them. A slip
 * is filled from weighings or read back from the database into a TItemKpData, edited in memory,
 * and written by SaveKp, which sends the header first because the lines need its id. Single
 * operations run through RunDbOperation and hand their result out; the list goes through
 * OpenDbOperation instead, since its query goes on reading rows after OpenKpList returns, until
 * CloseKpList ends it. A failure's text goes to LastError, which each operation that reports there
 * clears at its start. The header procedure and TransKp are shared by saving and deleting, so both
 * prepare the procedure anew and set its full set of parameters.
 */
#include "invoices/cash/modKp.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <array>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbIsolation.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "invoices/invoice/InvoiceDbFields.h"
#include "core/DecimalDb.h"
#include "invoices/model/uInvoice.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

TModuleKp *ModuleKp = nullptr;

// Options count only on the call that creates the module; later calls return the existing instance
// and ignore the argument. The application object is the parent, so callers must not delete the
// result.
TModuleKp *EnsureModuleKp(TWeightOpt *Options)
{
    if (!ModuleKp)
        ModuleKp = new TModuleKp(QCoreApplication::instance(), Options);
    return ModuleKp;
}

namespace {

using invoicedb::Dec;
using invoicedb::Int;
using invoicedb::Text;
using invoicedb::setDateOrNull;
using invoicedb::setId;
using invoicedb::setInt;
using invoicedb::setMoney;
using invoicedb::setText;
using invoicedb::TRowColumns;

// Appends a part to a party text after LF CR, as the program builds such texts.
void appendPart(QString &text, const QString &part)
{
    // Blank parts add nothing, not even the separator, so a party without a street goes straight
    // from its name to the post code. The separator always comes before the part: the caller puts
    // the first part in the text itself.
    const QString p = part.trimmed();
    if (p.isEmpty())
        return;
    text += QStringLiteral("\n\r") + p;
}

// Fills exactly count entries: parts beyond that are dropped, and entries without a part are
// emptied, so no text of an earlier split remains. The count must match the size of the caller's
// array, 5 for the seller and 4 for the customer.
void fillLines(const QStringList &parts, QString *lines, int count)
{
    for (int i = 0; i < count; ++i)
        lines[i] = i < parts.size() ? parts[i] : QString();
}

// Text that is not a whole number, or does not fit an int, gives 0, the same as a real "0";
// callers cannot tell these apart.
int parseInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// --- a line -------------------------------------------------------------------------------

QString TItemKpLine::GetNetText() const { return TInvoice::FormatMoney(Net); }
QString TItemKpLine::GetGrossText() const { return TInvoice::FormatMoney(Gross); }

QString TItemKpLine::GetUnitPriceText() const
{
    // A price of 0 or below shows as nothing rather than as "0". Above 0 the number of decimals is
    // taken from the normalized value, not fixed at the two of money texts, because a price per
    // kilogram may need more.
    if (UnitPrice <= TDecimal())
        return QString();
    const TDecimal p = UnitPrice.Normalized();
    return p.Format(p.Decimals());
}

QString TItemKpLine::GetVatRateText() const
{
    // The kind is tested before the rate: for kinds 1 and 2 the rate is not shown, whatever it
    // holds.
    if (VatKind == 1)
        return QStringLiteral("zw");
    if (VatKind == 2)
        return QStringLiteral("np");
    return QString::number(VatRate) + QLatin1Char('%');
}

TDecimal TItemKpLine::GetVatValue() const
{
    // An invoice line may carry a VAT total with no single rate to compute it from, so with rate 0
    // the carried total is used. With any other rate the carried total is ignored: a net of 10.55
    // at 23 gives 2.4265, rounded to 2.43.
    if (VatRate == 0 && VatValue > TDecimal())
        return TInvoice::RoundMoney(VatValue);
    return TInvoice::RoundMoney(TDecimal(VatRate) * Net * 0.01_d);
}

QString TItemKpLine::GetVatValueText() const
{
    return TInvoice::FormatMoney(GetVatValue()) + QStringLiteral(" (") + GetVatRateText() + QLatin1Char(')');
}

QString TItemKpLine::GetDescription() const
{
    QString d = Description;
    // The weighing number is joined on before the cut, so in a text over 500 characters it is the
    // end, the number included, that is lost. Description itself is left unchanged, so calling
    // this again does not append the number twice.
    if (!WeighingNumber.isEmpty())
        d += strtxtModKP_02 + QLatin1Char(' ') + WeighingNumber;
    return d.left(500);
}

// --- a slip -------------------------------------------------------------------------------

void TItemKpData::Clear()
{
    Kind = kpReceipt;
    Id = 0;
    Number.clear();
    SellerId = 0;
    SellerText.clear();
    IssueDate = 0;
    CustomerId = 0;
    CustomerText.clear();
    UserId = 0;
    UserName.clear();
    for (QString &l : SellerLines)
        l.clear();
    for (QString &l : CustomerLines)
        l.clear();
    // The defaults of a new slip: paid in cash, with 7 days held ready in case the payment is
    // switched to transfer.
    PaymentType = 0;
    PaymentDays = 7;
    Currency = 0;
    // Destroys the lines, so pointers obtained from AddLine must not be used after this.
    Lines.clear();
}

TItemKpLine *TItemKpData::AddLine(const TItemKpLine &line)
{
    // The line is copied, and the slip owns the copy. Each line has its own heap object, so the
    // returned pointer stays valid when the vector grows, until the line is removed or the slip is
    // cleared or destroyed.
    Lines.push_back(std::make_unique<TItemKpLine>(line));
    return Lines.back().get();
}

QStringList TItemKpData::SplitPartyText(const QString &text)
{
    QStringList parts;
    // CR and LF are each a separator of their own, so an LF CR pair leaves an empty piece between
    // two parts: "A", LF, CR, "B" splits into "A", "" and "B", and the empty one is dropped below.
    // Blank lines typed by the operator disappear the same way.
    for (const QString &piece : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        const QString p = piece.trimmed();
        if (!p.isEmpty())
            parts << p;
    }
    return parts;
}

// The split lines are a copy for printing and do not follow SellerText; after a change of the text
// this must be called again.
void TItemKpData::SplitSellerLines() { fillLines(SplitPartyText(SellerText), SellerLines, 5); }
void TItemKpData::SplitCustomerLines() { fillLines(SplitPartyText(CustomerText), CustomerLines, 4); }

TDecimal TItemKpData::GetSum() const
{
    TDecimal sum;
    for (const auto &l : Lines)
        if (!l->Deleted)
            sum += l->Gross;
    return sum;
}

QString TItemKpData::GetSumText() const { return TInvoice::FormatMoney(GetSum()); }

// Currency codes are 0, 1 and 2 as listed; another code gives an empty text. GetAmountInWords has
// its own switch over the same codes, with a different label for code 0, so a new currency needs a
// case in both.
QString TItemKpData::GetCurrencySymbol() const
{
    switch (Currency) {
    case 0:
        return strtxtPLN;
    case 1:
        return strtxtInvoiceEUR;
    case 2:
        return strtxtInvoiceGBP;
    default:
        return QString();
    }
}

QString TItemKpData::GetPaymentText() const
{
    // The number of days appears only for a transfer (type 1); any other type reads as cash.
    return QStringLiteral("Typ płatności: ") +
           (PaymentType == 1 ? QStringLiteral("przelew (%1 dni)").arg(PaymentDays) : QStringLiteral("gotówka"));
}

QString TItemKpData::GetAmountInWords() const
{
    QString label;
    switch (Currency) {
    case 0:
        label = strtxtInvoicePLN;
        break;
    case 1:
        label = strtxtInvoiceEUR;
        break;
    case 2:
        label = strtxtInvoiceGBP;
        break;
    default:
        return QString();
    }
    return TInvoice::AmountInWords(GetSum(), label);
}

// Splits at the first slash. With FallbackYear 2024, "7" gives 7 and 2024, while "7/2023" gives 7
// and 2023; the fallback is not used once a slash is present, even when the text after it is no
// number and the year becomes 0.
void TItemKpData::SplitNumber(const QString &number, int FallbackYear, int &Lp, int &Year)
{
    const int slash = number.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        Lp = parseInt(number.left(slash));
        Year = parseInt(number.mid(slash + 1));
    } else {
        Lp = parseInt(number);
        Year = FallbackYear;
    }
}

// --- the slip list's display texts -------------------------------------------------------

QVariant TKpListModel::data(const QModelIndex &index, int role) const
{
    // Only the displayed text is changed here; other roles, such as alignment, keep what the base
    // model gives.
    if (role != Qt::DisplayRole || !index.isValid())
        return TDbGridModel::data(index, role);
    const int field = FieldOfColumn(index.column());
    TDbDataSet *ds = DataSet();
    if (!ds || field < 0)
        return TDbGridModel::data(index, role);
    // Columns are recognised by field name, not by position, so the grid's columns can be
    // reordered without touching this method. The name is put in upper case because the query
    // writes its fields in lower case.
    const QString name = ds->FieldName(field).toUpper();
    const TDbValue &v = ds->RowValue(index.row(), field);
    // A missing kind shows as "KP"; only a stored kpPayment shows as "KW".
    if (name == QLatin1String("TYP_KWITU"))
        return !v.IsNull() && v.AsInteger() == kpPayment ? QStringLiteral("KW") : QStringLiteral("KP");
    if (name == QLatin1String("KLIENT_DANE"))
        return TItemKpData::SplitPartyText(v.IsNull() ? QString() : v.AsString()).join(QLatin1Char(' '));
    if (name == QLatin1String("SUMA"))
        return v.IsNull() ? QString() : TInvoice::FormatMoney(DecimalFromDb(v));
    if (name == QLatin1String("DATA_WYSTAWIENIA"))
        return v.IsNull() ? QString() : DateTimeToShortText(QDateTimeToDelphi(v.AsDateTime()));
    return TDbGridModel::data(index, role);
}

// --- the module ----------------------------------------------------------------------------

TModuleKp::TModuleKp(QObject *owner, TWeightOpt *options) : QObject(owner), m_options(options)
{
    TransKpList = new TDbTransaction(this);
    InitTransaction(TransKpList);
    QKpList = new TDbQuery(this);
    // The first argument of KP_DANE_SELECT is the slip id: 0 here leaves the choice to the
    // filters, while LoadKp passes an id and neutral filters.
    QKpList->SetSQL(QStringLiteral(
        "select id, nr_kp, id_firma_licencja, firma_licencja_dane, data_wystawienia, id_klient, klient_dane, "
        "id_user_dodal, suma, uzytkownik_dodal, typ_kwitu from KP_DANE_SELECT(0, :DATA_OD, :DATA_DO, "
        ":ID_KLIENT_IN, :NR_KP_IN, :TYP_KWITU_IN)"));
    DsKpList = new TKpListModel(this);
    DsKpList->SetDataSet(QKpList);
    // A slip row is wide (the enterprise's and the customer's texts): opening reads a
    // page ahead of what the window shows, and the grid reads on as it scrolls.
    DsKpList->FetchRowsAtOnce = 100;
    // Two parallel lists: a heading belongs to the field at the same position, so a column must be
    // added, removed or moved in both.
    DsKpList->SetColumns({QStringLiteral("TYP_KWITU"), QStringLiteral("NR_KP"), QStringLiteral("DATA_WYSTAWIENIA"),
                          QStringLiteral("KLIENT_DANE"), QStringLiteral("SUMA"), QStringLiteral("UZYTKOWNIK_DODAL")},
                         {QStringLiteral("Typ kwitu"), QStringLiteral("Nr KP/KW"), QStringLiteral("Data wystawienia"),
                          QStringLiteral("Od kogo"), QStringLiteral("Wartość"), QStringLiteral("Wystawił")});
    TransKp = new TDbTransaction(this);
    InitTransaction(TransKp);
    ProcKpSave = new TDbStoredProc(this);
    ProcKpSaveLine = new TDbStoredProc(this);
    ProcNextKpNbr = new TDbStoredProc(this);
}

TModuleKp::~TModuleKp()
{
    // Resets the global pointer so that it does not dangle after the application destroys the
    // module. The test keeps another instance from clearing it.
    if (ModuleKp == this)
        ModuleKp = nullptr;
}

void TModuleKp::FoldKpTotals()
{
    // A snapshot that does not wait: a total another station folds at the same moment is
    // left for a later fold. The totals are right folded or not, so a failure is no
    // failure of the list.
    TDbTransaction t;
    InitTransaction(&t);
    SetSnapshotIsolation(t, true);
    t.LockTimeout = 0;
    TDbStoredProc fold;
    RunDbOperation(&t, false, [&] {
        PrepareStoredProc(&fold, &t, QStringLiteral("KP_DANE_SUMY_ZWIN"));
        fold.ExecProc();
        return true;
    });
}

std::optional<TDecimal> TModuleKp::OpenKpList(int SelectId, const QString &Number, TDateTime DateFrom,
                                              TDateTime DateTo, int CustomerId, int Kind)
{
    // The list's own transaction, apart from TransKp, so saving or deleting a slip does not end
    // the read the grid is still scrolling through.
    TDbTransaction *t = TransKpList;
    LastError.clear();
    // Done before the sum is read, so that the total is added up from fewer rows. Its result is
    // ignored, and it leaves LastError untouched.
    FoldKpTotals();
    const TDbOutcome<std::optional<TDecimal>> opened = OpenDbOperation(t, std::optional<TDecimal>(), false, [&] {
        QKpList->Close();
        // The database sums the stored day totals (the slips themselves for a number
        // filter), in a snapshot of their own so that another station's fold is seen
        // whole or not at all; the list fetches only what is shown.
        TDbTransaction sumRead;
        InitTransaction(&sumRead);
        sumRead.ReadOnly = true;
        SetSnapshotIsolation(sumRead, true);
        TDbQuery sum;
        PrepareQuery(&sum, &sumRead,
                     QStringLiteral("select SUMA from KP_DANE_SUMA(:DATA_OD, :DATA_DO, :ID_KLIENT_IN, :NR_KP_IN, "
                                    ":TYP_KWITU_IN)"));
        PrepareQuery(QKpList, t, QString());
        // Both queries get the same filter values in one loop; if they differed, the total would
        // not belong to the listed slips.
        for (TDbQuery *q : {&sum, QKpList}) {
            setDateOrNull(q, "DATA_OD", DateFrom);
            setDateOrNull(q, "DATA_DO", DateTo);
            setInt(q, "ID_KLIENT_IN", CustomerId);
            setText(q, "NR_KP_IN", Number.left(100));
            setInt(q, "TYP_KWITU_IN", Kind);
        }
        // The total is read and its transaction committed before the list opens, so that short
        // read does not stay open along with the list.
        sum.Open();
        const TDecimal total = Dec(&sum, "SUMA");
        sum.Close();
        sumRead.Commit();
        QKpList->Open();
        // Stands on the requested slip, or on the first row when the filters leave it out. This
        // comes before Reload, so the model is refreshed with the cursor already in place.
        if (SelectId > 0) {
            TDbValue id;
            id.SetAsInteger(SelectId);
            if (!QKpList->LocateNext(QStringLiteral("ID"), id))
                QKpList->First();
        }
        DsKpList->Reload();
        return std::optional<TDecimal>(total);
    });
    // After a failure the list is closed and the model reloaded, so the grid does not go on
    // showing rows of a query that is gone. The value returned is then the empty one given to
    // OpenDbOperation.
    if (opened.Failed) {
        LastError = opened.Message;
        QKpList->Close();
        DsKpList->Reload();
    }
    return opened.Value;
}

void TModuleKp::CloseKpList()
{
    // The query is closed as part of ending the transaction it reads in; the reload afterwards
    // empties the grid.
    EndDbRead(TransKpList, [&] { QKpList->Close(); });
    DsKpList->Reload();
}

QString TModuleKp::GetNextKpNumber(int Kind)
{
    LastError.clear();
    return RunDbOperation(TransKp, QString(), [&] {
        PrepareStoredProc(ProcNextKpNbr, TransKp, QStringLiteral("KP_GENERUJ_NBR"));
        // Without station options the number format is 0.
        setInt(ProcNextKpNbr, "KP_FORMAT", m_options ? m_options->KpNumberFormat : 0);
        setInt(ProcNextKpNbr, "TYP_KWITU", Kind);
        ProcNextKpNbr->ExecProc();
        const QString number = Text(ProcNextKpNbr, "KP_NBR");
        return number;
    }).Keep(LastError);
}

bool TModuleKp::FillFromWeighings(int Kind, int Currency, const QList<int> &WeighingIds, TItemKpData &Kp)
{
    // The slip is cleared before anything else, so even an empty list of weighings discards its
    // former content; that case returns true with only the kind set.
    Kp.Clear();
    Kp.Kind = Kind;
    LastError.clear();
    if (WeighingIds.isEmpty())
        return true;
    QStringList ids;
    for (int id : WeighingIds)
        ids << QString::number(id);
    // Without station options invoice data comes first, weighing numbers are left out and the mass
    // unit is the kilogram.
    const bool fromInvoice = !m_options || m_options->KpInvoiceDataFirst;
    const bool withNumber = m_options && m_options->KpShowWeighingNumber;
    const TDecimal kgPerUnit = TDecimal::FromDouble(m_options ? m_options->GetKgPerMassUnit() : 1.0);
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    bool anyRow = false;
    QString sellerText, customerText;
    const TDbOutcome<bool> read = RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select * from KP_WAZENIA_SELECT(:INPUT_IDS, :ID_WALUTA_IN)"));
        setText(&q, "INPUT_IDS", ids.join(QLatin1Char(',')));
        setInt(&q, "ID_WALUTA_IN", Currency);
        TRowColumns c(q);
        // A party's text is that of the slip's last row: its name, then each further part
        // after LF CR (name, street, post code, phone, tax id).
        using TParty = std::array<QString, 5>;
        const std::array<const char *, 5> sellerColumns{"LICENCJA_NAZWA", "LICENCJA_ADRES", "LICENCJA_POCZTA",
                                                        "LICENCJA_TEL", "LICENCJA_NIP"};
        const std::array<const char *, 5> customerColumns{"KLIENT_NAZWA", "KLIENT_ADRES", "KLIENT_POCZTA", nullptr,
                                                          "KLIENT_NIP"};
        TParty seller, customer;
        // A null column name leaves that part empty. The customer's list has one in the phone's
        // place, so both parties share the same five positions and textOf serves both.
        auto read = [&](const std::array<const char *, 5> &columns, TParty &party) {
            for (size_t i = 0; i < party.size(); ++i)
                party[i] = columns[i] ? c.Text(columns[i]) : QString();
        };
        auto textOf = [](const TParty &party) {
            QString t = party[0].trimmed();
            appendPart(t, party[1]);
            appendPart(t, party[2]);
            appendPart(t, party[3]);
            const QString taxId = party[4].trimmed();
            if (!taxId.isEmpty())
                appendPart(t, strtxtNIP + QStringLiteral(": ") + taxId);
            return t;
        };
        for (q.Open(); !q.Eof(); q.Next()) {
            Kp.SellerId = c.Int("ID_FIRMA_LICENCJA");
            Kp.Currency = Currency;
            // The parties are read before the check for repeated invoices below, so a row that
            // adds no line still counts as the last row for the parties' texts.
            read(sellerColumns, seller);
            Kp.CustomerId = c.Int("ID_KLIENT");
            read(customerColumns, customer);
            anyRow = true;
            const int invoice = c.Int("ID_FAKTURY");
            const QString weighingNumber = c.Text("NR_WAZENIA").trimmed();
            TItemKpLine l;
            // An invoice covering several weighings comes back once per weighing, but its amounts
            // are for the whole invoice, so only its first row makes a line. Three weighings, two
            // of them on one invoice, give two lines. Without this check the invoice would be
            // charged twice.
            if (fromInvoice && invoice > 0) {
                bool listed = false;
                for (const auto &other : Kp.Lines)
                    listed = listed || other->InvoiceId == invoice;
                if (listed)
                    continue;
                l.InvoiceId = invoice;
                l.InvoiceNumber = c.Text("NR_FAKTURY");
                l.Description = strtxtModKP_01 + QLatin1Char(' ') + l.InvoiceNumber;
                l.Net = c.Decimal("WARTOSC_FAKTURY_NETTO");
                l.VatRate = c.Int("VAT_FAKTURY");
                l.VatKind = c.Int("VAT_TYP_FAKTURY");
                l.UnitPrice = c.Decimal("CENA_JEDN_FAKTURY");
                l.VatValue = c.Decimal("WARTOSC_VAT_FAKTURY");
                l.Gross = c.Decimal("WARTOSC_FAKTURY");
                l.Tab4Id = c.Int("ID_TAB_4");
                // The list of numbers may end in a comma, which is cut off: "12,13," becomes
                // "12,13".
                if (withNumber && !weighingNumber.isEmpty())
                    l.WeighingNumber = weighingNumber.endsWith(QLatin1Char(',')) ? weighingNumber.chopped(1)
                                                                                 : weighingNumber;
            } else {
                l.ProductId = c.Int("ID_PRODUKT");
                l.WeighingId = c.Int("ID_WAZENIA");
                l.Tab4Id = c.Int("ID_TAB_4");
                if (withNumber)
                    l.WeighingNumber = weighingNumber;
                l.InvoiceId = invoice;
                l.InvoiceNumber = c.Text("NR_FAKTURY");
                const QString code = c.Text("PRODUKT_KOD").trimmed();
                const QString invoiceName = c.Text("PRODUKT_WARTOSC_DLA_FV").trimmed();
                l.Description =
                    (code + QLatin1Char(' ') +
                     (invoiceName.isEmpty() ? c.Text("PRODUKT_NAZWA").trimmed() : invoiceName))
                        .trimmed();
                const TDecimal price = c.Decimal("PRODUKT_CENA");
                // The discount is a percentage taken off the price, and the result is rounded
                // before it is multiplied: a price of 100 with discount 10 gives 90. Net amount
                // and unit price below both start from this rounded price.
                const TDecimal p = RoundPrice(price - TDecimal(c.Int("PRODUKT_RABAT")) * price * 0.01_d);
                const TDecimal pieces = c.Decimal("PRODUKT_ILOSC_SZTUK");
                // Goods counted in pieces are charged by the piece: 3 pieces at 90 give a net of
                // 270.00. Otherwise the price is per kilogram of the weight without impurities,
                // and only the displayed unit price is converted to the station's mass unit: 1200
                // kg at 0.50 give 600.00, shown as 500 per tonne when the unit holds 1000 kg.
                if (pieces > TDecimal()) {
                    l.Net = TInvoice::RoundMoney(pieces * p);
                    l.UnitPrice = p;
                } else {
                    l.Net = TInvoice::RoundMoney(c.Decimal("NETTO_BEZ_ZANIECZYSZCZEN") * p);
                    l.UnitPrice = p * kgPerUnit;
                }
                l.VatRate = c.Int("PRODUKT_VAT");
                l.VatKind = c.Int("VAT_TYP");
                // The VAT is rounded by itself and added to the rounded net, by the formula
                // GetVatValue uses, so net plus displayed VAT equals gross. A net of 270.00 at 23
                // gives 62.10 and 332.10.
                l.Gross = l.Net + TInvoice::RoundMoney(TDecimal(l.VatRate) * l.Net * 0.01_d);
            }
            Kp.AddLine(l);
        }
        q.Close();
        if (anyRow) {
            sellerText = textOf(seller);
            customerText = textOf(customer);
        }
        return true;
    });
    if (read.Failed) {
        LastError = read.Message;
        return false;
    }
    // The parties' texts only once the read is complete.
    if (anyRow) {
        Kp.SellerText = sellerText;
        Kp.CustomerText = customerText;
    }
    return true;
}

// True means only that the database did not fail. For an id of 0 or below, or one that finds no
// row, Kp.Id stays 0, so a caller that needs an existing slip must check it.
bool TModuleKp::LoadKp(int Id, TItemKpData &Kp)
{
    Kp.Clear();
    LastError.clear();
    if (Id <= 0)
        return true;
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    return RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select * from KP_DANE_SELECT(:ID_IN, null, null, 0, '', -1)"));
        setInt(&q, "ID_IN", Id);
        q.Open();
        if (!q.Eof()) {
            Kp.Id = Int(&q, "ID");
            Kp.Kind = Int(&q, "TYP_KWITU");
            Kp.Number = Text(&q, "NR_KP");
            Kp.SellerId = Int(&q, "ID_FIRMA_LICENCJA");
            Kp.SellerText = Text(&q, "FIRMA_LICENCJA_DANE");
            Kp.IssueDate = invoicedb::Date(q, "DATA_WYSTAWIENIA");
            Kp.CustomerId = Int(&q, "ID_KLIENT");
            Kp.CustomerText = Text(&q, "KLIENT_DANE");
            Kp.UserId = Int(&q, "ID_USER_DODAL");
            Kp.UserName = Text(&q, "UZYTKOWNIK_DODAL");
            Kp.PaymentType = Int(&q, "TYP_PLATNOSCI");
            Kp.PaymentDays = Int(&q, "PLATNOSC_DNI");
            Kp.Currency = Int(&q, "ID_WALUTA");
        }
        q.Close();
        PrepareQuery(&q, &t, QStringLiteral("select * from KP_POZYCJE_SELECT(:ID_KP_IN)"));
        setInt(&q, "ID_KP_IN", Id);
        for (q.Open(); !q.Eof(); q.Next()) {
            TItemKpLine l;
            l.Id = Int(&q, "ID");
            l.WeighingId = Int(&q, "ID_WAZENIA");
            l.ProductId = Int(&q, "ID_PRODUKT");
            // The stored text already contains the weighing number, if there was one.
            // WeighingNumber stays empty on a loaded line, so saving it again does not append the
            // number a second time.
            l.Description = Text(&q, "PRODUKT_DANE");
            l.Account = Text(&q, "MA_KONTO");
            l.Net = TInvoice::RoundMoney(Dec(&q, "KWOTA_NETTO"));
            l.Gross = TInvoice::RoundMoney(Dec(&q, "KWOTA"));
            l.VatRate = Int(&q, "VAT");
            l.VatKind = Int(&q, "VAT_TYP");
            l.InvoiceId = Int(&q, "ID_FAKTURY");
            Kp.AddLine(l);
        }
        q.Close();
        return true;
    }).Keep(LastError);
}

int TModuleKp::SaveKp(TItemKpData &Kp)
{
    // A stored slip keeps the year it was issued in; a new one takes the current year.
    const int fallbackYear =
        Kp.Id > 0 && Kp.IssueDate > 0 ? DelphiToQDateTime(Kp.IssueDate).date().year() : QDate::currentDate().year();
    int lp = 0;
    int year = 0;
    TItemKpData::SplitNumber(Kp.Number.trimmed(), fallbackYear, lp, year);
    // New ids are collected here and written into the lines only after the operation has
    // succeeded, so a failed save leaves the slip in memory with its former ids and it can be
    // saved again.
    std::vector<int> newLineIds(Kp.Lines.size(), 0);
    TDbTransaction *t = TransKp;
    LastError.clear();
    const auto outcome = RunDbOperation(t, 0, [&] {
        TDbStoredProc *p = ProcKpSave;
        PrepareStoredProc(p, t, QStringLiteral("KP_DANE_INSERT_UPDATE"));
        setText(p, "KP_NBR", Kp.Number.trimmed().left(25));
        setInt(p, "TYP_KWITU", Kp.Kind);
        setId(p, "KP_LP", lp);
        setId(p, "KP_ROK", year);
        setInt(p, "ID", Kp.Id);
        setId(p, "ID_FIRMA_LICENCJA", Kp.SellerId);
        setText(p, "FIRMA_LICENCJA_DANE", Kp.SellerText.trimmed().left(2000));
        setId(p, "ID_KLIENT", Kp.CustomerId);
        setText(p, "KLIENT_DANE", Kp.CustomerText.trimmed().left(2000));
        setInt(p, "ID_USER", CurrentUserOrDefault().Id);
        setInt(p, "TYP_PLATNOSCI", Kp.PaymentType);
        setInt(p, "PLATNOSC_DNI", Kp.PaymentDays);
        setMoney(p, "SUMA", Kp.GetSum());
        setInt(p, "USUNIETY", 0);
        setInt(p, "ID_WALUTA", Kp.Currency);
        p->ExecProc();
        const int newId = Int(p, "NEW_ID");
        // An id of 0 or below means the header was not accepted; no line is then written, and the
        // value goes back to the caller as it is.
        if (newId > 0) {
            TDbStoredProc *lp2 = ProcKpSaveLine;
            PrepareStoredProc(lp2, t, QStringLiteral("KP_POZYCJE_INSERT_UPDATE"));
            for (size_t i = 0; i < Kp.Lines.size(); ++i) {
                const TItemKpLine &l = *Kp.Lines[i];
                // A line added and deleted before it was ever stored is unknown to the database,
                // so there is nothing to mark. A stored line that was deleted is still sent, with
                // USUNIETY 1.
                if (l.Id == 0 && l.Deleted)
                    continue;
                setInt(lp2, "ID", l.Id);
                setInt(lp2, "ID_KP", newId);
                // The position counts from 1 over all lines, skipped ones included, so numbers may
                // have gaps: if the second of three lines is skipped, the others get 1 and 3.
                setInt(lp2, "LP", int(i) + 1);
                setId(lp2, "ID_PRODUKT", l.ProductId);
                setText(lp2, "PRODUKT_DANE", l.GetDescription());
                setMoney(lp2, "KWOTA_NETTO", l.Net);
                setInt(lp2, "VAT", l.VatRate);
                setInt(lp2, "VAT_TYP", l.VatKind);
                setMoney(lp2, "KWOTA", l.Gross);
                setText(lp2, "MA_KONTO", l.Account.left(50));
                setInt(lp2, "ID_USER", CurrentUserOrDefault().Id);
                setInt(lp2, "USUNIETY", l.Deleted ? 1 : 0);
                setId(lp2, "ID_FAKTURY", l.InvoiceId);
                // A line is tied to an invoice or to a weighing, not to both: with an invoice id
                // the weighing is stored as 0, even though the line in memory may hold one.
                setId(lp2, "ID_WAZENIA", l.InvoiceId <= 0 ? l.WeighingId : 0);
                lp2->ExecProc();
                newLineIds[i] = Int(lp2, "NEW_ID");
            }
        }
        return newId;
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        return 0;
    }
    const int newId = outcome.Value;
    if (newId > 0) {
        // From here on the slip counts as stored, so the next SaveKp updates it instead of adding
        // another.
        Kp.Id = newId;
        // Lines now stored carry their ids; deleted ones are gone.
        for (size_t i = 0; i < Kp.Lines.size(); ++i)
            if (!Kp.Lines[i]->Deleted && newLineIds[i] > 0)
                Kp.Lines[i]->Id = newLineIds[i];
    }
    return newId;
}

bool TModuleKp::DeleteKp(int Id)
{
    LastError.clear();
    return RunDbOperation(TransKp, false, [&] {
        TDbStoredProc *p = ProcKpSave;
        // Deletion goes through the save procedure with USUNIETY 1; id, flag and user are the
        // values that matter. The others get neutral values, and together they cover each
        // parameter SaveKp sets, because the shared procedure object may have served a save
        // before. A parameter added there needs a value here too.
        PrepareStoredProc(p, TransKp, QStringLiteral("KP_DANE_INSERT_UPDATE"));
        setInt(p, "ID", Id);
        setInt(p, "USUNIETY", 1);
        setInt(p, "ID_USER", CurrentUserOrDefault().Id);
        for (const char *n : {"ID_FIRMA_LICENCJA", "ID_KLIENT", "KP_LP", "KP_ROK", "TYP_PLATNOSCI", "PLATNOSC_DNI",
                              "TYP_KWITU", "ID_WALUTA"})
            setInt(p, n, 0);
        for (const char *n : {"FIRMA_LICENCJA_DANE", "KLIENT_DANE", "KP_NBR"})
            setText(p, n, QString());
        setMoney(p, "SUMA", TDecimal());
        p->ExecProc();
        const bool ok = Int(p, "NEW_ID") > 0;
        return ok;
    }).Keep(LastError);
}
