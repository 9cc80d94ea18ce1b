/*
 * Lists, loads and saves orders, pump jobs and declarations of conformity, and builds the texts
 * that go with a declaration. Each of the three lists keeps a query open in a transaction of its
 * own, from a Search call to the matching Close, and a grid model shows its rows. Single records
 * are loaded and saved in a short local transaction, and a save copies new ids into the record
 * only once the whole operation has succeeded. These operations reset m_lastError when they start,
 * so it speaks of the latest one only.
 */
#include "stock/concrete/modVelmok.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <functional>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykConfig.h"
#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/DecimalDb.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"

// Null until EnsureModuleVelmok is first called, and null again once the module is destroyed.
TModuleVelmok *ModuleVelmok = nullptr;

// Options matter only in the call that creates the module; later calls return the existing object
// and ignore the argument. Without Options the main form supplies them, and without a main form
// the module works with null options, which is why its methods test m_options before using it.
TModuleVelmok *EnsureModuleVelmok(TWeightOpt *Options)
{
    if (!ModuleVelmok) {
        TWeightOpt *o = Options ? Options : (FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr);
        // The application object is the parent and deletes the module, so callers must not.
        ModuleVelmok = new TModuleVelmok(QCoreApplication::instance(), o);
    }
    return ModuleVelmok;
}

namespace {

using vykdb::Dec;
using vykdb::Int;
using vykdb::Moment;
using vykdb::Text;

// Callers write names in upper case even where the SQL has them in lower case, as with "ID_IN" and
// :id_in, so the lookup has to ignore case.
TDbValue &param(TDbDataSet &d, const char *name) { return d.ParamByName(QLatin1String(name)); }

void setInt(TDbDataSet &d, const char *name, int value) { param(d, name).SetAsInteger(value); }

// An id of 0 or less means "not chosen" and is sent as NULL, so the database does not take it for
// a reference to a row 0. SaveOrder needs this for an order without a site.
void setIdOrNull(TDbDataSet &d, const char *name, int id)
{
    if (id > 0)
        param(d, name).SetAsInteger(id);
    else
        param(d, name).Clear();
}

void setDate(TDbDataSet &d, const char *name, const QDateTime &value) { SetParamDateTime(param(d, name), value); }

int userId() { return CurrentUserOrDefault().Id; }

// A duplicate value of a unique key: another station stored the same number first.
template <typename Result> bool isUniqueClash(const TDbOutcome<Result> &Failure)
{
    // Either sign is enough: the SQL code, or the name of the constraint inside the message when
    // the code is a different one. SaveDeclaration turns the answer into its result -1.
    return Failure.SqlCode == -803 || Failure.Message.contains(QLatin1String("UQ_VL_DEKLARACJA_NR"));
}

// The query may still be open from an earlier search, so it is closed before it gets its
// connection and transaction again.
void bindList(TDbTransaction *Transaction, TDbQuery *Query)
{
    InitTransaction(Transaction);
    Query->Close();
    Query->SetConnection(Transaction->Connection());
    Query->SetTransaction(Transaction);
}

// Ends the previous read of a list, opens it anew and stands on LocateId (the first
// row when it is not there).
template <typename SetParams> void searchList(TDbTransaction *t, TDbQuery *q, int LocateId, SetParams &&set)
{
    // When the previous read cannot be ended, the list is left alone instead of being bound anew.
    if (EndDbRead(t, [] {}).Failed)
        return;
    bindList(t, q);
    OpenDbOperation(t, false, false, [&] {
        set(*q);
        // The parameters are the arguments of the procedure being selected from, so set has to run
        // before the query opens.
        q->Open();
        // A LocateId of 0 asks for no particular row, and the cursor stays where Open put it.
        if (LocateId > 0) {
            TDbValue id;
            id.SetAsInteger(LocateId);
            if (!q->LocateNext(QStringLiteral("ID"), id))
                q->First();
        }
        return true;
    });
}

// Only the read ends here. The query object and its grid model live on, and the next search binds
// and opens the same query again.
void closeList(TDbTransaction *t, TDbQuery *q)
{
    EndDbRead(t, [&] { q->Close(); });
}

// The pattern of an operation with a transaction of its own; the database's reason of
// a failure is kept in Error (empty after a success).
template <typename Result, typename Body> Result ownTransaction(QString &Error, Result Failure, Body &&Run)
{
    Error.clear();
    // Lives in this frame, while Run declares its queries inside its own body. They are therefore
    // destroyed before the transaction they use.
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, Failure, [&]() -> Result { return Run(&t); }).Keep(Error);
}

// A grid that shows one field of its rows through a text of its own: the pump grid
// "*" for a job transferred to the accounting system, the order grid each line's
// ordered quantity with the station's decimal separator (the database writes it
// after the product with a decimal point), as every other number.
class TFieldTextGridModel : public TDbGridModel
{
public:
    TFieldTextGridModel(QObject *parent, const QString &field, std::function<QString(const TDbValue &)> text)
        : TDbGridModel(parent), m_field(field), m_text(std::move(text))
    {
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the text on display is replaced. Other roles, such as alignment, and cells of other
        // columns still come from the base model.
        if (role == Qt::DisplayRole && index.isValid()) {
            const int field = FieldOfColumn(index.column());
            TDbDataSet *ds = DataSet();
            // value() returns an empty string for an index past the end of the names, so a stale
            // column cannot cause a read out of range.
            if (ds && field >= 0 && ds->FieldNames().value(field).compare(m_field, Qt::CaseInsensitive) == 0)
                return m_text(Value(index.row(), m_field));
        }
        return TDbGridModel::data(index, role);
    }

private:
    QString m_field;
    std::function<QString(const TDbValue &)> m_text;
};

// Gives the grain size for an aggregate's component id; two of the ids share one size. An unknown
// id gives an empty text, which JoinComposition skips.
QString aggregateSize(int ComponentId)
{
    switch (ComponentId) {
    case 129:
        return QStringLiteral("2 mm");
    case 130:
        return QStringLiteral("8 mm");
    case 131:
        return QStringLiteral("16 mm");
    case 132:
    case 133:
        return QStringLiteral("31,5 mm");
    default:
        return QString();
    }
}

// Puts the separator in only when something stands before it: adding "A" to nothing gives "A", and
// adding "B" to that gives "A, B".
QString joined(const QString &SoFar, const QString &Add)
{
    return SoFar.isEmpty() ? Add : SoFar + QStringLiteral(", ") + Add;
}

} // namespace

// ---- records -------------------------------------------------------------------------

void TOrderItem::Clear()
{
    Id = CustomerId = SiteId = 0;
    CustomerName.clear();
    SiteName.clear();
    // An empty order starts with the current moment in both dates. A cleared declaration differs:
    // its dates are left invalid.
    DateFrom = DateTo = QDateTime::currentDateTime();
    Deleted = false;
    Lines.clear();
}

void TPompWorkItem::Clear()
{
    Id = CustomerId = SiteId = PumpId = 0;
    ArrivalTime = DepartureTime = QDateTime::currentDateTime();
    CustomerName.clear();
    SiteName.clear();
    PumpName.clear();
    Quantity = NetPrice = TDecimal();
    VatRate = 0;
    // Midnight stands for no extra standing time; LoadPumpWork and SavePumpWork use the same value
    // when there is none.
    ExtraStanding = QTime(0, 0);
    SteelPipeline = RubberPipeline = Relocations = NoWashing = 0;
    Deleted = false;
    // No value is not the same as 0: SavePumpWork writes NULL for the one and the number for the
    // other.
    SentFlag.reset();
}

void TItemDeklZgodnosci::Clear()
{
    Id = SeqNo = EnterpriseId = ProductId = SiteId = CustomerId = 0;
    Number.clear();
    DateFrom = DateTo = IssueDate = QDateTime();
    ProducerName.clear();
    ProducerPostCode.clear();
    ProducerAddress.clear();
    RefDocuments.clear();
    RefDocumentTitles.clear();
    ProductCode.clear();
    ProductName.clear();
    SiteName.clear();
    CustomerName.clear();
    CustomerPostCode.clear();
    CustomerAddress.clear();
    WithDocNumbers = Deleted = false;
    Quantity = TDecimal();
    ChlorideClass.clear();
    OtherInfo.clear();
    // The list owns its items, so clearing it destroys them and pointers taken from it become
    // invalid.
    Weighings.clear();
    Composition.clear();
}

// Copies by hand because the two lists hold unique_ptr, which rules out a default copy. A field
// added to the record has to be added here and in Clear() too, or it is silently lost in copies.
void TItemDeklZgodnosci::Assign(const TItemDeklZgodnosci &o)
{
    // Without this test, assigning a record to itself would clear its weighings and composition
    // before they could be copied.
    if (&o == this)
        return;
    Id = o.Id;
    SeqNo = o.SeqNo;
    Number = o.Number;
    DateFrom = o.DateFrom;
    DateTo = o.DateTo;
    IssueDate = o.IssueDate;
    EnterpriseId = o.EnterpriseId;
    ProducerName = o.ProducerName;
    ProducerPostCode = o.ProducerPostCode;
    ProducerAddress = o.ProducerAddress;
    RefDocuments = o.RefDocuments;
    RefDocumentTitles = o.RefDocumentTitles;
    ProductId = o.ProductId;
    SiteId = o.SiteId;
    CustomerId = o.CustomerId;
    ProductCode = o.ProductCode;
    ProductName = o.ProductName;
    SiteName = o.SiteName;
    CustomerName = o.CustomerName;
    CustomerPostCode = o.CustomerPostCode;
    CustomerAddress = o.CustomerAddress;
    WithDocNumbers = o.WithDocNumbers;
    Quantity = o.Quantity;
    Deleted = o.Deleted;
    ChlorideClass = o.ChlorideClass;
    OtherInfo = o.OtherInfo;
    Weighings.clear();
    // Each item is copied into a new object, so a change to a row of the copy leaves the source
    // untouched.
    for (const auto &w : o.Weighings)
        Weighings.push_back(std::make_unique<TItemDeklZgodnosciWgt>(*w));
    Composition.clear();
    for (const auto &c : o.Composition)
        Composition.push_back(std::make_unique<TSimpleItem>(*c));
}

QString TItemDeklZgodnosci::GetWeighingNumbers() const
{
    QStringList numbers;
    for (const auto &w : Weighings)
        numbers << w->WeighingNo;
    return numbers.join(QStringLiteral(", "));
}

// ---- the module ----------------------------------------------------------------------

TModuleVelmok::TModuleVelmok(QObject *Owner, TWeightOpt *Options) : QObject(Owner), m_options(Options)
{
    // A transaction per list lets one list be searched again or closed while the other two stay
    // open. The objects made here are children of the module and are destroyed with it.
    TransZamowienia = new TDbTransaction(this);
    TransPracaPompy = new TDbTransaction(this);
    TransDeklZgodnosci = new TDbTransaction(this);
    QZamowienia = new TDbQuery(this);
    QPracaPompy = new TDbQuery(this);
    QDeklZgodnosci = new TDbQuery(this);
    QZamowienia->setObjectName(QStringLiteral("QZamowienia"));
    QPracaPompy->setObjectName(QStringLiteral("QPracaPompy"));
    QDeklZgodnosci->setObjectName(QStringLiteral("QDeklZgodnosci"));
    // The first argument is the id. It is 0 for the list, which is filtered by dates and customer;
    // LoadOrder passes an id there and null dates.
    QZamowienia->SetSQL(QStringLiteral(
        "select id, id_klient, data_od, data_do, nazwa_firmy, tab_2_wartosc,\n"
        "  adres, kod_pocztowy, produkty\n"
        "from ZAMOWIENIA_SELECT(0, :DATA_OD_IN, :DATA_DO_IN, :ID_KLIENT_IN)"));
    QPracaPompy->SetSQL(QStringLiteral(
        "select id, id_klient, id_tab_2, id_tab_5, data_przyjazdu, data_wyjazdu, ilosc,\n"
        "    nazwa_firmy, adres, kod_pocztowy, tab_2_wartosc, tab_5_wartosc, czy_wyslano\n"
        "from VL_PRACA_POMPY_SELECT(0, :DATA_OD_IN, :DATA_DO_IN, :ID_TAB_2_IN, :ID_TAB_5_IN)"));
    // The parameter names have to match the ones SearchDeclarations sets, and the fields have to
    // include those named in the grid columns below.
    QDeklZgodnosci->SetSQL(QStringLiteral(
        "select id, nr_lp, nr_deklaracji, data_od, data_do, id_firma_licencja, dok_odniesienia,\n"
        "    dok_odniesienia_tytul, id_tab_1, tab_1_kod, id_klient, klient_nazwa, klient_kod_pocztowy, klient_adres,\n"
        "    id_tab_2, tab_2_nazwa, czy_wz_numer, ilosc, data_dodania,\n"
        "    licencja_nazwa_firmy, licencja_adres, licencja_kod_pocztowy\n"
        "from VL_DEKLARACJA_SELECT(0, :DATA_OD_IN, :DATA_DO_IN, :ID_FIRMA_LICENCJA_IN, :NUMER_IN, :ID_KLIENT_IN, "
        ":ID_TAB_1_IN, :ID_TAB_2_IN)"));

    // An order's lines arrive as one text in a single field. The text is changed for display only,
    // and the field keeps what the database sent.
    DsZamowienia = new TFieldTextGridModel(this, QStringLiteral("PRODUKTY"), [](const TDbValue &v) {
        return OrderedProductsText(v.AsString());
    });
    DsZamowienia->SetDataSet(QZamowienia);
    DsZamowienia->SetColumns({QStringLiteral("DATA_OD"), QStringLiteral("NAZWA_FIRMY"), QStringLiteral("TAB_2_WARTOSC"),
                              QStringLiteral("PRODUKTY")},
                             {QStringLiteral("Data"), QStringLiteral("Kontrahent"), QStringLiteral("Budowa"),
                              QStringLiteral("Produkty")});
    DsPracaPompy = new TFieldTextGridModel(this, QStringLiteral("CZY_WYSLANO"), &TModuleVelmok::SentFlagText);
    DsPracaPompy->SetDataSet(QPracaPompy);
    // Fields and headings are paired by position, so a column has to be added or moved in both
    // lists.
    DsPracaPompy->SetColumns({QStringLiteral("CZY_WYSLANO"), QStringLiteral("TAB_5_WARTOSC"),
                              QStringLiteral("DATA_PRZYJAZDU"), QStringLiteral("DATA_WYJAZDU"), QStringLiteral("ILOSC"),
                              QStringLiteral("NAZWA_FIRMY"), QStringLiteral("TAB_2_WARTOSC")},
                             {QStringLiteral(" "), QStringLiteral("Pompa"), QStringLiteral("Data przyjazdu"),
                              QStringLiteral("Data wyjazdu"), QStringLiteral("Ilość [m3]"), QStringLiteral("Kontrahent"),
                              QStringLiteral("Budowa")});
    DsPracaPompy->SetFloatDecimals(QStringLiteral("ILOSC"), 2);
    DsDeklZgodnosci = new TDbGridModel(this);
    DsDeklZgodnosci->SetDataSet(QDeklZgodnosci);
    DsDeklZgodnosci->SetColumns(
        {QStringLiteral("NR_DEKLARACJI"), QStringLiteral("DATA_DODANIA"), QStringLiteral("DATA_OD"),
         QStringLiteral("DATA_DO"), QStringLiteral("KLIENT_NAZWA"), QStringLiteral("TAB_2_NAZWA"),
         QStringLiteral("TAB_1_KOD"), QStringLiteral("ILOSC")},
        {QStringLiteral("Nr deklaracji"), QStringLiteral("Data wystawienia"), QStringLiteral("Data od"),
         QStringLiteral("Data do"), QStringLiteral("Kontrahent"), QStringLiteral("Budowa"), QStringLiteral("Kod produktu"),
         QStringLiteral("Ilość")});
    DsDeklZgodnosci->SetFloatDecimals(QStringLiteral("ILOSC"), 2);
}

TModuleVelmok::~TModuleVelmok()
{
    // Lets a later EnsureModuleVelmok create a new module instead of returning a dangling pointer.
    if (ModuleVelmok == this)
        ModuleVelmok = nullptr;
}

// With a decimal comma, "B25 12.50, B30 3.00" becomes "B25 12,50, B30 3,00". A point inside a
// product name stays: in "C1.5 x 2.00" the digits of 1.5 are followed by a blank, so only 2.00 is
// changed.
QString TModuleVelmok::OrderedProductsText(const QString &Stored)
{
    // The quantity closes each line: the number before ", " or the text's end.
    static const QRegularExpression quantity(QStringLiteral("(\\d)\\.(\\d+)(?=, |$)"));
    // replace() alters the string it is called on, so it works on a copy.
    QString out = Stored;
    return out.replace(quantity, QStringLiteral("\\1") + FormatSettings().DecimalSeparator + QStringLiteral("\\2"));
}

// NULL and 0 give an empty cell, 1 gives the star.
QString TModuleVelmok::SentFlagText(const TDbValue &Value)
{
    return !Value.IsNull() && Value.AsInteger() > 0 ? QStringLiteral("*") : QString();
}

// ---- orders --------------------------------------------------------------------------

void TModuleVelmok::SearchOrders(int CustomerId, int LocateId, const QDateTime &DateFrom, const QDateTime &DateTo)
{
    // The lambda may capture by reference, because searchList calls it before it returns.
    searchList(TransZamowienia, QZamowienia, LocateId, [&](TDbQuery &q) {
        setDate(q, "DATA_OD_IN", DateFrom);
        setDate(q, "DATA_DO_IN", DateTo);
        setInt(q, "ID_KLIENT_IN", CustomerId);
    });
}

void TModuleVelmok::CloseOrders() { closeList(TransZamowienia, QZamowienia); }

int TModuleVelmok::LoadOrder(int Id, TOrderItem &Order)
{
    // Cleared before the read, so an unknown id leaves an empty order with Id 0, and 0 is also
    // what the method returns.
    Order.Clear();
    return ownTransaction(m_lastError, 0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t,
                     QStringLiteral("select id, id_klient, data_od, data_do, nazwa_firmy, id_tab_2, tab_2_wartosc, "
                                    "adres, kod_pocztowy from ZAMOWIENIA_SELECT(:id_in, null, null, 0)"));
        setInt(q, "ID_IN", Id);
        q.Open();
        if (!q.Eof()) {
            Order.Id = Int(q, "ID");
            Order.CustomerId = Int(q, "ID_KLIENT");
            Order.CustomerName = Text(q, "NAZWA_FIRMY");
            Order.DateFrom = Moment(q, "DATA_OD");
            Order.DateTo = Moment(q, "DATA_DO");
            Order.SiteId = Int(q, "ID_TAB_2");
            Order.SiteName = Text(q, "TAB_2_WARTOSC");
        }
        q.Close();
        // Without a header there is nothing to look lines up by. Both queries run in the same
        // transaction.
        if (Order.Id > 0) {
            TDbQuery l;
            PrepareQuery(&l, t,
                         QStringLiteral("select id, id_zamowienia, id_tab_1, kod_produkt, produkt, zamowiono "
                                        "from ZAMOWIENIA_TAB_1_SELECT(:ID_ZAMOWIENIA_IN)"));
            setInt(l, "ID_ZAMOWIENIA_IN", Order.Id);
            for (l.Open(); !l.Eof(); l.Next()) {
                auto line = std::make_unique<TOrderProductItem>();
                line->Id = Int(l, "ID");
                line->OrderId = Int(l, "ID_ZAMOWIENIA");
                line->ProductId = Int(l, "ID_TAB_1");
                line->ProductCode = Text(l, "KOD_PRODUKT");
                line->ProductName = Text(l, "PRODUKT");
                line->Ordered = Dec(l, "ZAMOWIONO");
                Order.Lines.push_back(std::move(line));
            }
        }
        return Order.Id;
    });
}

// Writes the header first, because the lines need the id it receives, and then the lines in the
// same transaction, so a failing line undoes the header too. Returns the stored id, or 0 after a
// failure, with the reason in m_lastError.
int TModuleVelmok::SaveOrder(TOrderItem &Order)
{
    // The ids the lines would take stay theirs only when the whole order is stored.
    std::vector<int> lineIds;
    const int id = ownTransaction(m_lastError, 0, [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("ZAMOWIENIA_INSERT_UPDATE"));
        setInt(p, "ID", Order.Id);
        setInt(p, "ID_KLIENT", Order.CustomerId);
        setIdOrNull(p, "ID_TAB_2", Order.SiteId);
        setDate(p, "DATA_OD", Order.DateFrom);
        setDate(p, "DATA_DO", Order.DateTo);
        setInt(p, "ID_USER", userId());
        setInt(p, "USUNIETY", Order.Deleted ? 1 : 0);
        p.ExecProc();
        // Has to be read now: the same procedure object is prepared for the lines next and then
        // has other parameters.
        const int newId = Int(p, "NEW_ID");
        if (newId > 0 && !Order.Lines.empty()) {
            PrepareStoredProc(&p, t, QStringLiteral("ZAMOWIENIA_TAB_1_INSERT"));
            for (const auto &line : Order.Lines) {
                if (line->Id == 0 && line->Deleted) {
                    lineIds.push_back(0);
                    continue;
                }
                setInt(p, "ID", line->Id);
                setInt(p, "ID_ZAMOWIENIA", newId);
                setInt(p, "ID_TAB_1", line->ProductId);
                SetParamDecimal(param(p, "ZAMOWIONO"), line->Ordered, 2);
                setInt(p, "ID_USER", userId());
                setInt(p, "USUNIETY", line->Deleted ? 1 : 0);
                p.ExecProc();
                lineIds.push_back(Int(p, "NEW_ID"));
            }
        }
        return newId;
    });
    // After a failure id is 0 and the order keeps its former ids, so a second attempt sends the
    // same values as the first.
    if (id > 0) {
        Order.Id = id;
        for (size_t i = 0; i < lineIds.size() && i < Order.Lines.size(); ++i)
            if (lineIds[i] > 0) {
                // A skipped line has 0 here and is passed over, so its Id stays 0.
                Order.Lines[i]->Id = lineIds[i];
                Order.Lines[i]->OrderId = id;
            }
    }
    return id;
}

// ---- pump work -----------------------------------------------------------------------

void TModuleVelmok::SearchPumpWork(int SiteId, int PumpId, const QDateTime &DateFrom, const QDateTime &DateTo,
                                   int LocateId)
{
    searchList(TransPracaPompy, QPracaPompy, LocateId, [&](TDbQuery &q) {
        setDate(q, "DATA_OD_IN", DateFrom);
        setDate(q, "DATA_DO_IN", DateTo);
        setInt(q, "ID_TAB_2_IN", SiteId);
        setInt(q, "ID_TAB_5_IN", PumpId);
    });
}

void TModuleVelmok::ClosePumpWork() { closeList(TransPracaPompy, QPracaPompy); }

// Works like LoadOrder: the item is cleared first, and an id that is not found gives 0 and an
// empty item.
int TModuleVelmok::LoadPumpWork(int Id, TPompWorkItem &Item)
{
    Item.Clear();
    return ownTransaction(m_lastError, 0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, QStringLiteral("select * from VL_PRACA_POMPY_SELECT(:id_in, null, null, 0, 0)"));
        setInt(q, "ID_IN", Id);
        q.Open();
        if (!q.Eof()) {
            Item.Id = Int(q, "ID");
            Item.CustomerId = Int(q, "ID_KLIENT");
            Item.CustomerName = Text(q, "NAZWA_FIRMY");
            Item.SiteId = Int(q, "ID_TAB_2");
            Item.SiteName = Text(q, "TAB_2_WARTOSC");
            Item.PumpId = Int(q, "ID_TAB_5");
            Item.PumpName = Text(q, "TAB_5_WARTOSC");
            Item.ArrivalTime = Moment(q, "DATA_PRZYJAZDU");
            Item.DepartureTime = Moment(q, "DATA_WYJAZDU");
            const QDateTime standing = Moment(q, "CZAS_POSTOJU");
            // The field is a full date and time, of which only hour and minute are used: 01:30:20
            // gives 01:30. A value that is not valid counts as no extra standing.
            Item.ExtraStanding = standing.isValid() ? QTime(standing.time().hour(), standing.time().minute()) : QTime(0, 0);
            Item.SteelPipeline = Int(q, "RUROCIAG_STALOWY");
            Item.RubberPipeline = Int(q, "RUROCIAG_GUMOWY");
            Item.Relocations = Int(q, "PRZESTAWIENIE");
            Item.NoWashing = Int(q, "BRAK_UMYCIA");
            Item.Quantity = Dec(q, "ILOSC");
            Item.NetPrice = Dec(q, "CENA_NETTO");
            Item.VatRate = Int(q, "VAT");
            const TDbValue &sent = q.FieldByName(QStringLiteral("CZY_WYSLANO"));
            // NULL is kept apart from 0, so loading a job and saving it again writes back the flag
            // it had.
            Item.SentFlag = sent.IsNull() ? std::nullopt : std::optional<int>(sent.AsInteger());
        }
        return Item.Id;
    });
}

int TModuleVelmok::SavePumpWork(TPompWorkItem &Item)
{
    const int id = ownTransaction(m_lastError, 0, [&](TDbTransaction *t) {
        TDbStoredProc p;
        PrepareStoredProc(&p, t, QStringLiteral("VL_PRACA_POMPY_INSERT"));
        setInt(p, "ID", Item.Id);
        setInt(p, "ID_KLIENT", Item.CustomerId);
        setInt(p, "ID_TAB_2", Item.SiteId);
        setInt(p, "ID_TAB_5", Item.PumpId);
        setDate(p, "DATA_PRZYJAZDU", Item.ArrivalTime);
        setDate(p, "DATA_WYJAZDU", Item.DepartureTime);
        // The standing time travels as a time of day on the day of the arrival.
        const QDate day = Item.ArrivalTime.isValid() ? Item.ArrivalTime.date() : QDate::currentDate();
        // An extra standing of 1:30 on a job that arrived on the 5th is stored as the 5th, 01:30,
        // and LoadPumpWork drops the day again. Without a valid arrival the current date takes its
        // place, and an invalid time is sent as midnight.
        setDate(p, "CZAS_POSTOJU", QDateTime(day, Item.ExtraStanding.isValid() ? Item.ExtraStanding : QTime(0, 0)));
        setInt(p, "RUROCIAG_STALOWY", Item.SteelPipeline);
        setInt(p, "RUROCIAG_GUMOWY", Item.RubberPipeline);
        setInt(p, "PRZESTAWIENIE", Item.Relocations);
        setInt(p, "BRAK_UMYCIA", Item.NoWashing);
        SetParamDecimal(param(p, "ILOSC"), Item.Quantity, 2);
        SetParamDecimal(param(p, "CENA_NETTO"), RoundMoney(Item.NetPrice), 2);
        setInt(p, "VAT", Item.VatRate);
        setInt(p, "ID_USER", userId());
        setInt(p, "USUNIETY", Item.Deleted ? 1 : 0);
        if (Item.SentFlag)
            setInt(p, "CZY_WYSLANO", *Item.SentFlag);
        else
            param(p, "CZY_WYSLANO").Clear();
        p.ExecProc();
        return Int(p, "NEW_ID");
    });
    // A failed save leaves Item unchanged, so a new job keeps its Id of 0.
    if (id > 0)
        Item.Id = id;
    return id;
}

// ---- declarations --------------------------------------------------------------------

void TModuleVelmok::SearchDeclarations(const QString &Number, int CustomerId, const QDateTime &DateFrom,
                                       const QDateTime &DateTo, int ProductId, int SiteId, int LocateId)
{
    searchList(TransDeklZgodnosci, QDeklZgodnosci, LocateId, [&](TDbQuery &q) {
        setDate(q, "DATA_OD_IN", DateFrom);
        setDate(q, "DATA_DO_IN", DateTo);
        // Lists declarations of the station's own enterprise; without station options 0 is sent.
        setInt(q, "ID_FIRMA_LICENCJA_IN", m_options ? m_options->CmpId : 0);
        param(q, "NUMER_IN").SetAsString(Number);
        setInt(q, "ID_KLIENT_IN", CustomerId);
        setInt(q, "ID_TAB_1_IN", ProductId);
        setInt(q, "ID_TAB_2_IN", SiteId);
    });
}

void TModuleVelmok::CloseDeclarations() { closeList(TransDeklZgodnosci, QDeklZgodnosci); }

// Returns nothing, so the caller has to look at Decl.Id, which is 0 when the record was not found.
// The declaration and its weighings are read in one transaction, then the composition and the
// attributes in one each.
void TModuleVelmok::LoadDeclaration(int Id, TItemDeklZgodnosci &Decl)
{
    Decl.Clear();
    ownTransaction(m_lastError, 0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, QStringLiteral("select * from VL_DEKLARACJA_SELECT(:ID_IN, NULL, NULL, 0, '', 0, 0, 0)"));
        setInt(q, "ID_IN", Id);
        q.Open();
        if (!q.Eof()) {
            Decl.Id = Int(q, "ID");
            Decl.Number = Text(q, "NR_DEKLARACJI");
            Decl.SeqNo = Int(q, "NR_LP");
            Decl.DateFrom = Moment(q, "DATA_OD");
            Decl.DateTo = Moment(q, "DATA_DO");
            Decl.IssueDate = Moment(q, "DATA_DODANIA");
            Decl.EnterpriseId = Int(q, "ID_FIRMA_LICENCJA");
            Decl.ProducerName = Text(q, "LICENCJA_NAZWA_FIRMY");
            Decl.ProducerPostCode = Text(q, "LICENCJA_KOD_POCZTOWY");
            Decl.ProducerAddress = Text(q, "LICENCJA_ADRES");
            Decl.ProductId = Int(q, "ID_TAB_1");
            Decl.SiteId = Int(q, "ID_TAB_2");
            Decl.CustomerId = Int(q, "ID_KLIENT");
            Decl.ProductCode = Text(q, "TAB_1_KOD");
            Decl.ProductName = Text(q, "TAB_1_NAZWA");
            Decl.SiteName = Text(q, "TAB_2_NAZWA");
            Decl.CustomerName = Text(q, "KLIENT_NAZWA");
            Decl.CustomerPostCode = Text(q, "KLIENT_KOD_POCZTOWY");
            Decl.CustomerAddress = Text(q, "KLIENT_ADRES");
            Decl.WithDocNumbers = Int(q, "CZY_WZ_NUMER") > 0;
            Decl.Quantity = Dec(q, "ILOSC");
            Decl.ChlorideClass = Text(q, "T1_KLASA_CL");
            Decl.OtherInfo = Text(q, "T1_INFO");
        }
        q.Close();
        // The weighings are looked up by the id just read, so an unknown declaration skips them.
        if (Decl.Id > 0) {
            TDbQuery w;
            PrepareQuery(&w, t, QStringLiteral("select * from VL_DEKLARACJA_WAZENIE_SELECT(:ID_VL_DEKLARACJA_IN)"));
            setInt(w, "ID_VL_DEKLARACJA_IN", Decl.Id);
            for (w.Open(); !w.Eof(); w.Next()) {
                auto item = std::make_unique<TItemDeklZgodnosciWgt>();
                item->LinkId = Int(w, "ID");
                item->WeighingNo = Text(w, "NR_WAZENIA");
                item->WeighingId = Int(w, "ID_WAZENIE");
                Decl.Weighings.push_back(std::move(item));
            }
        }
        return 0;
    });
    if (Decl.Id <= 0)
        return;
    // The order of these two calls matters: LoadComposition empties the list, while LoadAttributes
    // adds to it. The other way round the attributes would be gone, and the reference documents
    // built from them would be empty.
    LoadComposition(0, Decl.ProductCode, QString(), Decl.Composition);
    LoadAttributes(Decl.ProductId, Decl.Composition);
    // The printout shows the product's attributes as its reference documents.
    Decl.OtherInfo = BuildOtherProperties(Decl.OtherInfo, Decl.Composition);
    // Both calls read the rows that LoadAttributes marked -200. The first joins their names and
    // the second their titles, in the same order.
    Decl.RefDocuments = JoinComposition(-200, Decl.Composition);
    Decl.RefDocumentTitles = JoinComposition(-201, Decl.Composition);
}

// Returns the stored id, -1 when the number is already taken and 0 for other failures, so the
// caller can tell a clash of numbers apart. 0 also comes back, without a message, when the
// procedure ran but gave no id; nothing is committed then.
int TModuleVelmok::SaveDeclaration(TItemDeklZgodnosci &Decl)
{
    // Does not go through ownTransaction, because the commit depends on the returned id and the
    // SQL code of a failure is needed below. m_lastError is therefore cleared and filled by hand.
    TDbTransaction t;
    InitTransaction(&t);
    std::vector<int> linkIds;
    m_lastError.clear();
    // A declaration the procedure did not store leaves none of its links either.
    const TDbOutcome<int> stored = RunDbOperationCommitIf(&t, 0, [](int id) { return id > 0; }, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("VL_DEKLARACJA_INSERT_UPDATE"));
        setInt(p, "ID", Decl.Id);
        setInt(p, "NR_LP", Decl.SeqNo);
        // Blanks at the ends are cut, so the same number typed with a stray blank still counts as
        // a duplicate.
        param(p, "NR_DEKLARACJI").SetAsString(Decl.Number.trimmed());
        setDate(p, "DATA_OD", Decl.DateFrom);
        setDate(p, "DATA_DO", Decl.DateTo);
        // The declaration's own enterprise comes first; the station's is used when the record has
        // none.
        setInt(p, "ID_FIRMA_LICENCJA", Decl.EnterpriseId > 0 ? Decl.EnterpriseId : (m_options ? m_options->CmpId : 0));
        setInt(p, "ID_TAB_1", Decl.ProductId);
        setInt(p, "ID_KLIENT", Decl.CustomerId);
        setInt(p, "ID_TAB_2", Decl.SiteId);
        setInt(p, "CZY_WZ_NUMER", Decl.WithDocNumbers ? 1 : 0);
        SetParamDecimal(param(p, "ILOSC"), Decl.Quantity, 2);
        setInt(p, "ID_USER", userId());
        setInt(p, "USUNIETY", Decl.Deleted ? 1 : 0);
        // Longer texts are cut for the database only. Decl keeps them whole.
        param(p, "DOK_ODNIESIENIA").SetAsString(Decl.RefDocuments.left(255));
        param(p, "DOK_ODNIESIENIA_TYTUL").SetAsString(Decl.RefDocumentTitles.left(500));
        p.ExecProc();
        const int id = Int(p, "NEW_ID");
        // Deleting a declaration leaves its links as they are. linkIds then stays empty, and the
        // loop after the save has nothing to copy.
        if (id > 0 && !Decl.Deleted) {
            PrepareStoredProc(&p, &t, QStringLiteral("VL_DEKLARACJA_WAZENIE_INSERT"));
            for (const auto &w : Decl.Weighings) {
                // Paired by position, as in SaveOrder: a link that was never stored and is already
                // deleted needs no call, but still gets its 0.
                if (w->LinkId == 0 && w->Deleted) {
                    linkIds.push_back(0);
                    continue;
                }
                setInt(p, "ID_VL_DEKLARACJA", id);
                setInt(p, "ID_WAZENIE", w->WeighingId);
                setInt(p, "ID", w->LinkId);
                param(p, "USUNIETY").SetAsBoolean(w->Deleted);
                p.ExecProc();
                linkIds.push_back(Int(p, "NEW_ID"));
            }
        }
        return id;
    });
    if (stored.Failed) {
        m_lastError = stored.Message;
        return isUniqueClash(stored) ? -1 : 0;
    }
    const int id = stored.Value;
    if (id > 0) {
        // Reached only after success, so a number that clashed can be changed and the same record
        // saved again with its old ids.
        Decl.Id = id;
        for (size_t i = 0; i < linkIds.size() && i < Decl.Weighings.size(); ++i)
            if (linkIds[i] > 0)
                Decl.Weighings[i]->LinkId = linkIds[i];
    }
    return id;
}

// Supplies the last part of a declaration number. An id outside 1 to 3, such as the 0 used without
// station options, gives no letter, and the number then ends in a slash.
QString TModuleVelmok::PlantLetter(int EnterpriseId)
{
    switch (EnterpriseId) {
    case 1:
        return QStringLiteral("I");
    case 2:
        return QStringLiteral("S");
    case 3:
        return QStringLiteral("T");
    default:
        return QString();
    }
}

QString TModuleVelmok::GetPlantLetter() const { return PlantLetter(m_options ? m_options->CmpId : 0); }

// Collects the weighings for a new declaration by its period, customer, product and site. Rows are
// added to Weighings and their volumes to Quantity, and neither is reset here, so Decl has to come
// in empty: a second call would count the same weighings twice.
void TModuleVelmok::LoadNewDeclarationWeighings(TItemDeklZgodnosci &Decl)
{
    ownTransaction(m_lastError, 0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t,
                     QStringLiteral("select id_wazenia, nr_wazenia, data_wjazd, data_wyjazd, netto, objetosc, nr_lp, "
                                    "dok_odn_nr, dok_odn_tytul from VL_DEKLARACJA_NOWA(:data_od, :data_do, "
                                    ":id_klient, :id_tab_1, :id_tab_2, :id_typ_wazenia, :id_firma_licencja)"));
        setDate(q, "DATA_OD", Decl.DateFrom);
        setDate(q, "DATA_DO", Decl.DateTo);
        setInt(q, "ID_KLIENT", Decl.CustomerId);
        setInt(q, "ID_TAB_1", Decl.ProductId);
        setInt(q, "ID_TAB_2", Decl.SiteId);
        setInt(q, "ID_TYP_WAZENIA", 1);
        setInt(q, "ID_FIRMA_LICENCJA", m_options ? m_options->CmpId : 0);
        // Taken once before the loop, so day, month and year come from the same date even if
        // midnight passes meanwhile.
        const QDate today = QDate::currentDate();
        for (q.Open(); !q.Eof(); q.Next()) {
            auto w = std::make_unique<TItemDeklZgodnosciWgt>();
            w->WeighingId = Int(q, "ID_WAZENIA");
            w->WeighingNo = Text(q, "NR_WAZENIA");
            w->Volume = Dec(q, "OBJETOSC");
            w->EntryTime = Moment(q, "DATA_WJAZD");
            w->ExitTime = Moment(q, "DATA_WYJAZD");
            w->NetMass = Dec(q, "NETTO");
            w->RefDocNo = Text(q, "DOK_ODN_NR");
            w->RefDocTitle = Text(q, "DOK_ODN_TYTUL");
            // Only the first row can set the number, because afterwards it is no longer empty.
            // With NR_LP 41 on 5 March of a year ending in 24, at plant 2, it becomes
            // 42/05/03/24/S. A number that was already there is kept, and without rows it stays
            // empty.
            if (Decl.Number.isEmpty()) {
                Decl.SeqNo = Int(q, "NR_LP") + 1;
                Decl.Number = QStringLiteral("%1/%2/%3/%4/%5")
                                  .arg(Decl.SeqNo)
                                  .arg(today.toString(QStringLiteral("dd")), today.toString(QStringLiteral("MM")),
                                       today.toString(QStringLiteral("yy")), GetPlantLetter());
            }
            // The declared quantity is the sum of the volumes, not of the masses: loads of 7.5 and
            // 8 give 15.5.
            Decl.Quantity += w->Volume;
            Decl.Weighings.push_back(std::move(w));
        }
        return 0;
    });
}

// The product can be given by id or by code; LoadDeclaration passes 0 and the code. The list is
// emptied before the read, so the composition of another product cannot remain after a failure.
void TModuleVelmok::LoadComposition(int ProductId, const QString &ProductCode, const QString &FullCode,
                                    std::vector<std::unique_ptr<TSimpleItem>> &List)
{
    List.clear();
    ownTransaction(m_lastError, 0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, QStringLiteral("select * from VL_BETON_SKLAD_SELECT(:ID_TAB_1, :KOD_TAB_1, :KOD_TAB_1_PELNY)"));
        setInt(q, "ID_TAB_1", ProductId);
        param(q, "KOD_TAB_1").SetAsString(ProductCode);
        param(q, "KOD_TAB_1_PELNY").SetAsString(FullCode);
        for (q.Open(); !q.Eof(); q.Next()) {
            auto c = std::make_unique<TSimpleItem>();
            c->Id = Int(q, "ID_SKLADNIKA");
            // RefId holds the kind of component, by which JoinComposition picks its rows.
            c->RefId = Int(q, "TYP_SKLADNIKA");
            c->Name = Text(q, "NAZWA_SKLADNIKA");
            c->Code = Text(q, "PELNY_KOD");
            List.push_back(std::move(c));
        }
        return 0;
    });
}

// Adds to the list without clearing it, so the attributes can follow the components already there.
void TModuleVelmok::LoadAttributes(int ProductId, std::vector<std::unique_ptr<TSimpleItem>> &List)
{
    ownTransaction(m_lastError, 0, [&](TDbTransaction *t) {
        TDbQuery q;
        PrepareQuery(&q, t, QStringLiteral("select * from VL_ATRYBUTY_SELECT(:ID_TAB_1)"));
        setInt(q, "ID_TAB_1", ProductId);
        for (q.Open(); !q.Eof(); q.Next()) {
            auto a = std::make_unique<TSimpleItem>();
            a->Id = Int(q, "ID_FROM_ERP");
            // A mark set by the code, not read from the database. It keeps attributes apart from
            // components in the shared list.
            a->RefId = -200;
            a->Name = Text(q, "NAZWA");
            a->Code = Text(q, "TYTUL");
            List.push_back(std::move(a));
        }
        return 0;
    });
}

// Kind is compared with RefId, with two special cases: -201 asks for the codes of the rows marked
// -200, and 7 gives a grain size instead of names. Without a matching row the result is empty.
QString TModuleVelmok::JoinComposition(int Kind, const std::vector<std::unique_ptr<TSimpleItem>> &List)
{
    QString text;
    for (const auto &item : List) {
        if (Kind == -201) {
            if (item->RefId == -200)
                text = joined(text, item->Code);
        } else if (item->RefId == Kind) {
            if (Kind == 7) {
                // Sizes are not joined. Each known size replaces the one before it, so the last
                // one in the list counts: ids 129 and then 131 give 16 mm. An id without a size
                // leaves the earlier result standing.
                const QString size = aggregateSize(item->Id);
                if (!size.isEmpty())
                    text = size;
            } else {
                text = joined(text, item->Name);
            }
        }
    }
    return text;
}

// Adds the names of five kinds of component to Start, in the order of the kinds and not of the
// list. With Start "X", a kind 12 named "B" and a kind 9 named "A" the result is "X, A, B".
QString TModuleVelmok::BuildOtherProperties(const QString &Start, const std::vector<std::unique_ptr<TSimpleItem>> &List)
{
    QString text = Start;
    for (int kind : {9, 10, 11, 12, 13}) {
        const QString part = JoinComposition(kind, List);
        // A kind without components is left out, as joining an empty text would leave a stray
        // comma.
        if (!part.isEmpty())
            text = joined(text, part);
    }
    return text;
}

// Read from the station's configuration on each call. Without options or a configuration the
// result is empty, the same as when the key is not set.
QString TModuleVelmok::PlaceOfIssue() const
{
    TConfig *c = m_options ? m_options->Config() : nullptr;
    return c ? c->ReadString(QStringLiteral("Beton"), QStringLiteral("MiejsceWystawienia"), QString()) : QString();
}

// Line becomes the end of the key, so 2 reads OrganNadrzedny2. A line that is not configured comes
// back empty.
QString TModuleVelmok::SuperiorOrganisation(int Line) const
{
    TConfig *c = m_options ? m_options->Config() : nullptr;
    return c ? c->ReadString(QStringLiteral("Beton"), QStringLiteral("OrganNadrzedny%1").arg(Line), QString())
             : QString();
}
