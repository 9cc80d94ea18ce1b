/*
 * Loads, saves and lists contracts and decisions through stored procedures, and checks weighed
 * masses against their limits. Each grid list has a transaction, a query and a model built
 * together in the constructor; openList fills them and closeList ends the read. Loading and saving
 * wrap their database work in RunDbOperation, whose outcome decides between a result and
 * LastError. SaveContract also copies attached files, and undoes those copies and the assigned ids
 * if the save fails. One shared instance, ModuleContract, is reached through EnsureModuleContract.
 */
#include "invoices/contracts/modContract.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "invoices/invoice/InvoiceDbFields.h"
#include "core/DecimalDb.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

TModuleContract *ModuleContract = nullptr;

// Creates the module on first use and returns the same one afterwards. The application object owns
// it, so callers must not delete it. Later calls pass on new options, while a null Options leaves
// the current ones in place.
TModuleContract *EnsureModuleContract(TWeightOpt *Options)
{
    if (!ModuleContract)
        ModuleContract = new TModuleContract(QCoreApplication::instance(), Options);
    else if (Options)
        ModuleContract->SetOptions(Options);
    return ModuleContract;
}

namespace {

TDbParam &param(TDbDataSet *d, const char *name) { return d->ParamByName(QString::fromLatin1(name)); }
void setInt(TDbDataSet *d, const char *name, int v) { param(d, name).SetAsInteger(v); }
// Cuts the text to length first: a 30-character KLIENT_KOD stored with length 25 keeps its first
// 25.
void setText(TDbDataSet *d, const char *name, const QString &v, int length)
{
    param(d, name).SetAsString(v.left(length));
}
// Masses and limits go to the database with two decimal places; unit prices do not use this helper
// because they need five.
void setMass(TDbDataSet *d, const char *name, const TDecimal &v) { SetParamDecimal(param(d, name), v, 2); }
void setNull(TDbDataSet *d, const char *name) { param(d, name).Clear(); }
// NULL for a value below 1.
void setId(TDbDataSet *d, const char *name, int v)
{
    if (v >= 1)
        param(d, name).SetAsInteger(v);
    else
        param(d, name).Clear();
}
// A date of 0 or less means none is set, as with an open-ended contract, and goes out as NULL.
void setDate(TDbDataSet *d, const char *name, TDateTime v)
{
    if (v > 0)
        SetParamDelphiDateTime(param(d, name), v);
    else
        param(d, name).Clear();
}

using invoicedb::Date;
using invoicedb::Dec;
using invoicedb::Int;
using invoicedb::IsNull;
using invoicedb::Text;

// The name part of a stored file name: a stored name never leads out of its folder.
QString safeFileName(const QString &name)
{
    // Both separators are looked for, whichever system wrote the name: "a\b/skan.pdf" gives
    // "skan.pdf". Without a separator cut is -1 and mid(0) keeps the whole name. The names "." and
    // ".." become empty, as they would name a folder.
    const qsizetype cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString n = name.mid(cut + 1);
    return n == QLatin1String("..") || n == QLatin1String(".") ? QString() : n;
}

// The display texts of the contract lists and the price list: the periods, the payment
// forms, the general price's caption, dates without a time.
class TContractListModel : public TDbGridModel
{
public:
    using TDbGridModel::TDbGridModel;
    const TWeightOpt *Options = nullptr;
    int Tab2Column = -1; // the column of the dictionary-two entry, -1 without one
    // That column is titled with dictionary two's name while the dictionary is in use.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Index 1 is dictionary two, as the array counts from 0. The caption is taken from the
        // options at each call, so a new dictionary name needs no rebuilding of the columns.
        const TCnfTable *tab2 = Options ? Options->DictionaryTables[1].get() : nullptr;
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == Tab2Column && tab2 &&
            tab2->Active && !tab2->Name.trimmed().isEmpty())
            return tab2->Name.trimmed();
        return TDbGridModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return TDbGridModel::data(index, role);
        const int field = FieldOfColumn(index.column());
        TDbDataSet *ds = DataSet();
        if (!ds || field < 0)
            return TDbGridModel::data(index, role);
        // The rules go by field name, not by column number, so one class serves all the lists
        // whatever their columns.
        const QString name = ds->FieldName(field).toUpper();
        const TDbValue &v = ds->RowValue(index.row(), field);
        if (name == QLatin1String("LIMIT_TYP") || name == QLatin1String("LIMIT_TYP_2"))
            return v.IsNull() ? QString() : ContractLimitTypeText(v.AsInteger());
        if (name == QLatin1String("DATA_OD") || name == QLatin1String("DATA_DO"))
            return v.IsNull() ? QString() : v.AsDateTime().date().toString(FormatSettings().ShortDateFormat);
        const int typeField = ds->FieldIndex(QStringLiteral("TYP"));
        // A row with TYP 1 is the general price and shows a caption in place of a contract number.
        // A list without a TYP column has no such rows.
        const bool general = typeField >= 0 && ds->RowValue(index.row(), typeField).AsInteger() == 1;
        if (name == QLatin1String("NR_UMOWY") && general)
            return strtxtModuleContract_001;
        if (name == QLatin1String("FORMA_PLATNOSCI")) {
            if (v.IsNull())
                return QString();
            return v.AsInteger() == 1 ? strtxtInvoiceTransfer : strtxtInvoiceCash;
        }
        if (name == QLatin1String("PLATNOSC_DNI")) {
            const int formField = ds->FieldIndex(QStringLiteral("FORMA_PLATNOSCI"));
            // Payment days are shown only for a transfer: form 1 with 14 days shows 14, any other
            // form an empty cell. In a list without the form column 1 is assumed, so the days
            // still appear.
            const int form = formField >= 0 ? ds->RowValue(index.row(), formField).AsInteger() : 1;
            return v.IsNull() || form != 1 ? QString() : QString::number(v.AsInteger());
        }
        return TDbGridModel::data(index, role);
    }
};

// Paired with kListCaptions by position, so an entry added here needs its caption at the same
// place. TAB_2 stands at index 4, where the caption "- - -" holds the place until headerData puts
// in the dictionary's name.
const QStringList kListFields = {
    QStringLiteral("NR_UMOWY"), QStringLiteral("KLIENT_NAZWA"), QStringLiteral("KLIENT_ADRES"),
    QStringLiteral("KLIENT_POCZTA"), QStringLiteral("TAB_2"), QStringLiteral("DATA_OD"), QStringLiteral("DATA_DO"),
    QStringLiteral("OPIS")};
const QStringList kListCaptions = {QStringLiteral("Nr umowy"), QStringLiteral("Nazwa"), QStringLiteral("Adres"),
                                   QStringLiteral("Kod pocztowy"), QStringLiteral("- - -"), QStringLiteral("Data od"),
                                   QStringLiteral("Data do"), QStringLiteral("Uwagi")};

} // namespace

// --- a spreadsheet line ----------------------------------------------------------------------

QString TRepContractDetailItem::GetAddressText() const
{
    QString s = CustomerAddress;
    // The post town is trimmed and joined with a comma only if something remains, so an absent
    // town leaves no trailing comma.
    if (!CustomerPostTown.trimmed().isEmpty())
        s += QStringLiteral(", ") + CustomerPostTown.trimmed();
    return s;
}

// The end date is optional: 0 leaves out the "do" part, so the text reads "od" with the start date
// alone.
QString TRepContractDetailItem::GetDatesText() const
{
    const QString format = FormatSettings().ShortDateFormat;
    QString s = QStringLiteral("od %1").arg(DelphiToQDateTime(DateFrom).date().toString(format));
    if (DateTo > 0)
        s += QStringLiteral(" do %1").arg(DelphiToQDateTime(DateTo).date().toString(format));
    return s;
}

// Adds VAT as a percentage of the net price: 200 net with Vat 23 gives 200 + 200 * 23 * 0.01 =
// 246. The factor is a decimal literal, which keeps binary floating point out of the price.
TDecimal TRepContractDetailItem::GetGrossPrice() const
{
    return NetPricePerMg + NetPricePerMg * TDecimal(Vat) * 0.01_d;
}

// Borrows TContractLineItem's range formatting by copying the two limits into a temporary line. An
// empty range returns empty text, so the limit type never stands alone.
QString TRepContractDetailItem::GetLimitText(const TWeightOpt &Options) const
{
    TContractLineItem l;
    l.LimitFrom = LimitFrom;
    l.LimitTo = LimitTo;
    const QString range = l.GetLimitRangeText(Options);
    return range.isEmpty() ? range : range + QLatin1Char(' ') + ContractLimitTypeText(LimitType);
}

// Currency 1 is EUR and 2 is GBP; every other id, 0 included, is taken as złoty. Id 1 by mass
// gives "EUR/Mg", id 0 by piece "zł/szt.".
QString ContractPriceUnitText(int CurrencyId, bool ByMass)
{
    const QString currency = CurrencyId == 1 ? QStringLiteral("EUR")
                                             : (CurrencyId == 2 ? QStringLiteral("GBP") : QStringLiteral("zł"));
    return currency + (ByMass ? QStringLiteral("/Mg") : QStringLiteral("/szt."));
}

// --- the module ------------------------------------------------------------------------------

TModuleContract::TModuleContract(QObject *Owner, TWeightOpt *Options) : QObject(Owner), m_options(Options)
{
    // Everything the three helpers create gets the module as its parent. Each transaction is
    // separate, so one list can be closed or reopened while another stays open.
    auto trans = [this] {
        auto *t = new TDbTransaction(this);
        InitTransaction(t);
        return t;
    };
    auto query = [this](const QString &sql) {
        auto *q = new TDbQuery(this);
        q->SetSQL(sql);
        return q;
    };
    auto model = [this](TDbQuery *q) {
        auto *m = new TContractListModel(this);
        m->Options = m_options;
        m->SetDataSet(q);
        return m;
    };
    const QString list = QStringLiteral(
        "select * from PR_UMOWY_SELECT(0, :ID_KLIENT_IN, :NR_UMOWY_IN, :TYP_UMOWY_IN, -1, :ID_PRODUKT_IN, :JEDNOSTKA)");
    TransContractList = trans();
    QContractList = query(list);
    TContractListModel *contractList = model(QContractList);
    contractList->SetColumns(kListFields, kListCaptions);
    contractList->Tab2Column = int(kListFields.indexOf(QStringLiteral("TAB_2")));
    // The list window hides that column while dictionary two is not in use.
    contractList->setProperty("vykTab2Column", contractList->Tab2Column);
    DsContractList = contractList;
    TransContractWasteList = trans();
    QContractWasteList = query(list);
    DsContractWasteList = model(QContractWasteList);
    DsContractWasteList->SetColumns(
        {QStringLiteral("NR_UMOWY"), QStringLiteral("DATA_OD"), QStringLiteral("DATA_DO"), QStringLiteral("LIMIT"),
         QStringLiteral("LIMIT_TYP"), QStringLiteral("LIMIT_2"), QStringLiteral("LIMIT_TYP_2"), QStringLiteral("OPIS")},
        {QStringLiteral("Nr decyzji"), QStringLiteral("Data od"), QStringLiteral("Data do"), QStringLiteral("Limit"),
         QStringLiteral("-"), QStringLiteral("Limit"), QStringLiteral("-"), QStringLiteral("Uwagi")});
    TransContractSelect = trans();
    TransContractEdit = trans();
    TransContractsCust = trans();
    // The fourth argument is the contract type, the place TYP_UMOWY_IN takes in the search
    // statement above: 0 here, 1 for the decisions. With the type fixed, only the unit flag is
    // left to bind.
    QContractsCust = query(QStringLiteral("select * from PR_UMOWY_SELECT(0, 0, '', 0, -1, 0, :JEDNOSTKA)"));
    DsContractsCust = model(QContractsCust);
    DsContractsCust->SetColumns(
        {QStringLiteral("NR_UMOWY"), QStringLiteral("DATA_OD"), QStringLiteral("DATA_DO"), QStringLiteral("KLIENT_KOD"),
         QStringLiteral("KLIENT_NAZWA"), QStringLiteral("KLIENT_ADRES"), QStringLiteral("KLIENT_POCZTA"),
         QStringLiteral("OPIS")},
        {QStringLiteral("Nr umowy"), QStringLiteral("Data od"), QStringLiteral("Data do"), QStringLiteral("Kod"),
         QStringLiteral("Nazwa"), QStringLiteral("Adres"), QStringLiteral("Poczta"), QStringLiteral("Uwagi")});
    TransContractsWaste = trans();
    QContractsWaste = query(QStringLiteral("select * from PR_UMOWY_SELECT(0, 0, '', 1, -1, 0, :JEDNOSTKA)"));
    DsContractsWaste = model(QContractsWaste);
    DsContractsWaste->SetColumns({QStringLiteral("NR_UMOWY"), QStringLiteral("DATA_OD"), QStringLiteral("DATA_DO"),
                                  QStringLiteral("OPIS")},
                                 {QStringLiteral("Nr umowy"), QStringLiteral("Data od"), QStringLiteral("Data do"),
                                  QStringLiteral("Uwagi")});
    TransContractPriceList = trans();
    QContractPriceList = query(QStringLiteral(
        "select * from PR_KLIENT_PRODUKT_GET_CENA(:ID_KLIENT_IN, :ID_PRODUKT_IN, :ID_TAB_4_IN, :DATA_IN, "
        ":ID_WAZENIA, :TYP_KWITU, :ID_WALUTA_IN)"));
    DsContractPriceList = model(QContractPriceList);
    DsContractPriceList->SetColumns(
        {QStringLiteral("NR_UMOWY"), QStringLiteral("DATA_OD"), QStringLiteral("DATA_DO"), QStringLiteral("CENA_JEDN"),
         QStringLiteral("VAT"), QStringLiteral("RABAT"), QStringLiteral("FORMA_PLATNOSCI"),
         QStringLiteral("PLATNOSC_DNI"), QStringLiteral("NAZWA_KWITU")},
        {QStringLiteral("Nr umowy"), QStringLiteral("Data od"), QStringLiteral("Data do"), QStringLiteral("Cena jedn."),
         QStringLiteral("Vat"), QStringLiteral("Rabat"), QStringLiteral("Forma płatności"),
         QStringLiteral("Płatność [dni]"), QStringLiteral("Typ")});
    DsContractPriceList->SetFloatDecimals(QStringLiteral("CENA_JEDN"), 5);
    TransReportContract = trans();
    TransContractLimits = trans();
    // Only set up here; CheckContractLimits attaches the transaction, binds the parameters and
    // opens it.
    QContractLimits = query(QStringLiteral(
        "select * from PR_UMOWY_POBIERZ_LIMITY(:ID_OPER_MAG_IN, :TYP_UMOWY_IN, :ID_PRODUKT_IN, :ID_KLIENT_IN, "
        ":DATA_OPERACJI_IN, :ID_MAGAZYN_IN, :ID_TAB_4_IN, :ID_OD_IN, :ID_UN_IN, :PUKININ)"));
}

TModuleContract::~TModuleContract()
{
    if (ModuleContract == this)
        ModuleContract = nullptr;
}

int TModuleContract::UnitFlag() const
{
    // Unit indexes 1 and 2 give 1; the rest, and missing options, give 0. The flag goes to
    // PR_UMOWY_SELECT as JEDNOSTKA.
    return m_options && (m_options->MassUnitIdx == 1 || m_options->MassUnitIdx == 2) ? 1 : 0;
}

QString TModuleContract::ContractFilePath(int ContractId, int FileId, const QString &FileName) const
{
    // Contract 12, file 7 and "skan.pdf" under "D:/umowy" give "D:/umowy/12/7/skan.pdf". The file
    // id in the path keeps equal names within one contract apart. The root and the name are joined
    // outside arg(), so a "%1" in either is left as it is.
    const QString root = m_options ? m_options->ContractFilesFolder.trimmed() : QString();
    return QDir::cleanPath(root + QStringLiteral("/%1/%2/").arg(ContractId).arg(FileId) + FileName);
}

// --- loading ---------------------------------------------------------------------------------

bool TModuleContract::LoadContract(int Id, TContractItem &c)
{
    // Starts from an empty item, so nothing of an earlier contract survives. False has two
    // meanings: with LastError empty the id was invalid or not found, otherwise the read failed.
    c.Clear();
    LastError.clear();
    if (Id <= 0)
        return false;
    TDbTransaction *t = TransContractSelect;
    TDbQuery q;
    const auto outcome = RunDbOperation(t, false, [&] {
        // JEDNOSTKA is fixed at 0 here, unlike in the lists, so the values to be edited do not
        // depend on the unit chosen in the options.
        PrepareQuery(&q, t, QStringLiteral("select * from PR_UMOWY_SELECT(:ID_UMOWY_IN, 0, '', -1, -1, 0, 0)"));
        setInt(&q, "ID_UMOWY_IN", Id);
        q.Open();
        // Without a row c.Id stays as Clear left it, the detail queries are skipped and the result
        // is false.
        if (!q.Eof()) {
            c.Id = Int(q, "ID_UMOWY");
            c.Number = Text(q, "NR_UMOWY");
            c.ContractType = Int(q, "TYP_UMOWY");
            c.DateFrom = Date(q, "DATA_OD");
            c.DateTo = Date(q, "DATA_DO");
            c.CustomerId = Int(q, "ID_KLIENT");
            c.CustomerCode = Text(q, "KLIENT_KOD");
            c.CustomerName = Text(q, "KLIENT_NAZWA");
            c.CustomerAddress = Text(q, "KLIENT_ADRES");
            c.CustomerPostTown = Text(q, "KLIENT_POCZTA");
            c.PaymentForm = Int(q, "FORMA_PLATNOSCI");
            c.PaymentDays = Int(q, "PLATNOSC_DNI");
            c.Limit = Dec(q, "LIMIT");
            c.Limit2 = Dec(q, "LIMIT_2");
            c.LimitType = Int(q, "LIMIT_TYP");
            c.LimitType2 = Int(q, "LIMIT_TYP_2");
            c.DisposalId = Int(q, "ID_UN");
            c.RecoveryId = Int(q, "ID_OD");
            c.IsW = Int(q, "IS_W") > 0;
            c.IsZb = Int(q, "IS_ZB") > 0;
            c.IsOd = Int(q, "IS_OD") > 0;
            c.IsUn = Int(q, "IS_UN") > 0;
            c.IsOk = Int(q, "IS_OK") > 0;
            c.Description = Text(q, "OPIS");
            // NULL: every weighing type.
            c.WeighingType = IsNull(q, "TYP_WAZENIA") ? AnyWeighingType : Int(q, "TYP_WAZENIA");
            c.Tab2Id = Int(q, "ID_TAB_2");
            c.Tab2Name = Text(q, "TAB_2");
        }
        q.Close();
        if (c.Id > 0) {
            PrepareQuery(&q, t, QStringLiteral("select * from PR_UMOWY_POZYCJE_SELECT(:ID_UMOWY_IN, 0, 0, '', -1)"));
            setInt(&q, "ID_UMOWY_IN", Id);
            for (q.Open(); !q.Eof(); q.Next()) {
                // The rows are flat and carry their group's data with each line. The first row of
                // a group creates it and later ones find it by id: group ids 5, 5, 8 make two
                // groups, with two lines and one.
                const int groupId = Int(q, "ID_UMOWY_POZYCJE_GRUPY");
                TContractLineGroup *g = c.FindGroup(groupId);
                if (!g) {
                    g = c.AddGroup();
                    g->SetId(groupId);
                    g->SetLimit(Dec(q, "GRUPA_LIMIT"));
                    g->SetLimitType(Int(q, "GRUPA_LIMIT_TYP"));
                }
                TContractLineItem l;
                l.Id = Int(q, "ID_UMOWA_POZYCJA");
                l.ProductId = Int(q, "ID_PRODUKT");
                l.ProductCode = Text(q, "PRODUKT_KOD");
                l.ProductName = Text(q, "PRODUKT_WARTOSC");
                l.UnitPrice = Dec(q, "CENA_JEDN");
                l.Vat = Int(q, "VAT");
                l.VatType = Int(q, "VAT_TYP");
                l.Discount = Int(q, "RABAT");
                l.LimitFrom = Dec(q, "LIMIT_OD");
                l.LimitTo = Dec(q, "LIMIT");
                l.LimitType = Int(q, "LIMIT_TYP");
                // ZA_SZTUKE means per piece, the reverse of ByMass; SaveContract turns it round
                // again.
                l.ByMass = Int(q, "ZA_SZTUKE") == 0;
                l.CurrencyId = Int(q, "ID_WALUTA");
                g->AddLine(l);
            }
            q.Close();
            PrepareQuery(&q, t, QStringLiteral("select * from PR_UMOWY_MAGAZYN_SELECT(:ID_UMOWA_IN)"));
            setInt(&q, "ID_UMOWA_IN", Id);
            for (q.Open(); !q.Eof(); q.Next()) {
                // LinkId is the row that ties the store to the contract and StoreId the store
                // itself. SaveContract needs the first to update that row instead of adding
                // another.
                TItemSimpleStore s;
                s.LinkId = Int(q, "ID");
                s.StoreId = Int(q, "ID_MAGAZYN");
                s.Name = Text(q, "MAGAZYN_NAZWA");
                c.Stores.push_back(s);
            }
            q.Close();
            PrepareQuery(&q, t, QStringLiteral("select * from PR_UMOWY_TAB_4_SELECT(:ID_UMOWA_IN)"));
            setInt(&q, "ID_UMOWA_IN", Id);
            for (q.Open(); !q.Eof(); q.Next()) {
                TSimpleItem e;
                // The ids sit the other way round than for stores: Id is the linking row and
                // LinkId the dictionary entry.
                e.Id = Int(q, "ID");
                e.LinkId = Int(q, "ID_TAB_4");
                e.Name = Text(q, "TAB_4_NAZWA");
                c.Tab4Items.push_back(e);
            }
            q.Close();
            PrepareQuery(&q, t, QStringLiteral("select * from PR_UMOWY_PLIKI_SELECT(:ID_UMOWY_IN)"));
            setInt(&q, "ID_UMOWY_IN", Id);
            for (q.Open(); !q.Eof(); q.Next()) {
                const int fileId = Int(q, "ID");
                // The database gives only the id and the name; the path is rebuilt from the folder
                // now set in the options.
                c.Files.emplace_back(fileId, ContractFilePath(Id, fileId, safeFileName(Text(q, "NAZWA_PLIKU"))), 0);
            }
            q.Close();
        }
        return c.Id > 0;
    });
    if (outcome.Failed) {
        // An agreement read only in part is not offered for editing.
        LastError = outcome.Message;
        q.Close();
    }
    // After a failure c can still be partly filled, so the caller has to go by this result.
    return outcome.Value;
}

// --- storing ---------------------------------------------------------------------------------

namespace {

// The ids a save gives, put back when it fails, so that the item can be stored again.
struct TContractIds
{
    // 0 is a contract not yet stored, and a failed save has to bring that 0 back, or the next
    // attempt would try to update a row that does not exist.
    int Contract = 0;
    std::vector<int> Groups;
    std::vector<std::vector<int>> Lines;
    std::vector<int> Stores, Tab4, Files;

    explicit TContractIds(const TContractItem &c) : Contract(c.Id)
    {
        for (const auto &g : c.Groups) {
            Groups.push_back(g->Id);
            std::vector<int> lines;
            for (const auto &l : g->Lines)
                lines.push_back(l->Id);
            Lines.push_back(lines);
        }
        for (const auto &s : c.Stores)
            Stores.push_back(s.LinkId);
        for (const auto &e : c.Tab4Items)
            Tab4.push_back(e.Id);
        for (const auto &f : c.Files)
            Files.push_back(f.Id);
    }
    // Matches by position, so the save must not add, remove or reorder entries between the
    // snapshot and the restore. The size checks only keep the indexes within both lists.
    void Restore(TContractItem &c) const
    {
        c.Id = Contract;
        for (size_t g = 0; g < c.Groups.size() && g < Groups.size(); ++g) {
            c.Groups[g]->SetId(Groups[g]);
            for (size_t l = 0; l < c.Groups[g]->Lines.size() && l < Lines[g].size(); ++l)
                c.Groups[g]->Lines[l]->Id = Lines[g][l];
        }
        for (size_t n = 0; n < c.Stores.size() && n < Stores.size(); ++n)
            c.Stores[n].LinkId = Stores[n];
        for (size_t n = 0; n < c.Tab4Items.size() && n < Tab4.size(); ++n)
            c.Tab4Items[n].Id = Tab4[n];
        for (size_t n = 0; n < c.Files.size() && n < Files.size(); ++n)
            c.Files[n].Id = Files[n];
    }
};

} // namespace

// Stores the contract with its groups, lines, stores, dictionary entries and files in one
// operation, and returns the id, or -1 on failure with the reason in LastError. An id of 0 marks
// an entry as new, and stored entries marked deleted are sent with USUNIETY 1 rather than left
// out.
int TModuleContract::SaveContract(TContractItem &c)
{
    LastError.clear();
    // A group left without live lines goes with the save.
    for (auto &g : c.Groups)
        if (g->LiveLineCount() == 0)
            g->SetDeleted(true);
    // Taken before the first procedure runs, since the detail procedures write their NEW_ID
    // straight into c.
    const TContractIds before(c);
    QStringList copies;   // the files this save copied
    QStringList folders;  // and the folders it made for them, deepest first
    TDbTransaction *t = TransContractEdit;
    const int user = CurrentUserOrDefault().Id;
    TDbStoredProc head, group, line, file, store, tab4;
    const auto outcome = RunDbOperation(t, -1, [&] {
        PrepareStoredProc(&head, t, QStringLiteral("PR_UMOWY_INSERT_UPDATE"));
        setInt(&head, "ID", c.Id);
        setDate(&head, "DATA_OD", c.DateFrom);
        setDate(&head, "DATA_DO", c.DateTo);
        setInt(&head, "ID_USER", user);
        setText(&head, "NR_UMOWY", c.Number.trimmed(), 50);
        // Each kind sends NULL for the fields of the other, so a decision never stores a customer
        // and a contract never stores limits of its own in the head.
        if (c.IsDecision()) {
            for (const char *n : {"ID_KLIENT", "KLIENT_KOD", "KLIENT_NAZWA", "KLIENT_ADRES", "KLIENT_KOD_POCZTOWY",
                                  "FORMA_PLATNOSCI", "PLATNOSC_DNI", "ID_TAB_2"})
                setNull(&head, n);
            setMass(&head, "LIMIT", c.Limit);
            setMass(&head, "LIMIT_2", c.Limit2);
            setInt(&head, "LIMIT_TYP", c.LimitType);
            setInt(&head, "LIMIT_TYP_2", c.LimitType2);
            setId(&head, "ID_OD", c.RecoveryId);
            setId(&head, "ID_UN", c.DisposalId);
            setInt(&head, "IS_W", c.IsW ? 1 : 0);
            setInt(&head, "IS_ZB", c.IsZb ? 1 : 0);
            setInt(&head, "IS_OD", c.IsOd ? 1 : 0);
            setInt(&head, "IS_UN", c.IsUn ? 1 : 0);
            setInt(&head, "IS_OK", c.IsOk ? 1 : 0);
        } else {
            setId(&head, "ID_KLIENT", c.CustomerId);
            setText(&head, "KLIENT_KOD", c.CustomerCode, 25);
            setText(&head, "KLIENT_NAZWA", c.CustomerName, 255);
            setText(&head, "KLIENT_ADRES", c.CustomerAddress, 255);
            setText(&head, "KLIENT_KOD_POCZTOWY", c.CustomerPostTown, 255);
            setInt(&head, "FORMA_PLATNOSCI", c.PaymentForm);
            setInt(&head, "PLATNOSC_DNI", c.PaymentDays);
            setId(&head, "ID_TAB_2", c.Tab2Id);
            for (const char *n : {"LIMIT", "LIMIT_2", "LIMIT_TYP", "LIMIT_TYP_2", "ID_OD", "ID_UN", "IS_W", "IS_ZB",
                                  "IS_OD", "IS_UN", "IS_OK"})
                setNull(&head, n);
        }
        // A negative type, or any decision, is stored as NULL, which LoadContract reads back as
        // AnyWeighingType.
        if (c.WeighingType >= 0 && !c.IsDecision())
            setInt(&head, "TYP_WAZENIA", c.WeighingType);
        else
            setNull(&head, "TYP_WAZENIA");
        setInt(&head, "TYP_UMOWY", c.ContractType);
        setInt(&head, "USUNIETY", c.Deleted ? 1 : 0);
        setText(&head, "OPIS", c.Description, 500);
        head.ExecProc();
        const int id = Int(head, "NEW_ID");
        // Everything below refers to this id; without a positive one nothing more is written and
        // the value is returned as it came.
        if (id > 0) {
            PrepareStoredProc(&group, t, QStringLiteral("PR_UMOWY_POZYCJE_GRUPY_INS_UPD"));
            PrepareStoredProc(&line, t, QStringLiteral("PR_UMOWY_POZYCJE_INS_UPD"));
            for (auto &g : c.Groups) {
                // Added and deleted before it was ever saved: there is no row to mark, and its
                // lines are skipped with it.
                if (g->Id == 0 && g->Deleted)
                    continue;
                setInt(&group, "ID", g->Id);
                setMass(&group, "LIMIT", g->Limit);
                setInt(&group, "LIMIT_TYP", g->LimitType);
                setInt(&group, "USUNIETY", g->Deleted ? 1 : 0);
                group.ExecProc();
                // Must be set before the lines are stored, as each line carries the id of its
                // group.
                g->SetId(Int(group, "NEW_ID"));
                for (auto &l : g->Lines) {
                    if (l->Id == 0 && l->Deleted)
                        continue;
                    setInt(&line, "ID", l->Id);
                    setInt(&line, "ID_UMOWY", id);
                    setId(&line, "ID_PRODUKT", l->ProductId);
                    setText(&line, "PRODUKT_KOD", l->ProductCode, 25);
                    setText(&line, "PRODUKT_WARTOSC", l->ProductName, 255);
                    // Five places because the price is per kilogram for lines sold by mass:
                    // 0.12345 becomes 123.45 per Mg in LoadContractDetails, while two places would
                    // leave 0.12 and give 120.
                    SetParamDecimal(param(&line, "CENA_JEDN"), l->UnitPrice, 5);
                    setInt(&line, "VAT", l->Vat);
                    setInt(&line, "VAT_TYP", l->VatType);
                    setInt(&line, "RABAT", l->Discount);
                    setMass(&line, "LIMIT", l->LimitTo);
                    setMass(&line, "LIMIT_OD", l->LimitFrom);
                    setInt(&line, "LIMIT_TYP", l->LimitType);
                    setInt(&line, "ID_WALUTA", l->CurrencyId);
                    setInt(&line, "ID_USER", user);
                    setInt(&line, "ID_UMOWY_POZYCJE_GRUPY", g->Id);
                    setInt(&line, "ZA_SZTUKE", l->ByMass ? 0 : 1);
                    setInt(&line, "USUNIETY", l->Deleted ? 1 : 0);
                    line.ExecProc();
                    l->Id = Int(line, "NEW_ID");
                }
            }
            PrepareStoredProc(&store, t, QStringLiteral("PR_UMOWY_MAGAZYN_INS_UPD"));
            for (auto &s : c.Stores) {
                if (s.LinkId == 0 && s.Deleted)
                    continue;
                setInt(&store, "ID", s.LinkId);
                setInt(&store, "ID_UMOWY", id);
                setInt(&store, "ID_MAGAZYN", s.StoreId);
                setInt(&store, "ID_USER", user);
                setInt(&store, "USUNIETY", s.Deleted ? 1 : 0);
                store.ExecProc();
                s.LinkId = Int(store, "NEW_ID");
            }
            PrepareStoredProc(&tab4, t, QStringLiteral("PR_UMOWY_TAB_4_INS_UPD"));
            for (auto &e : c.Tab4Items) {
                // For these entries Flag is the deletion mark; the same field of TSimpleItem
                // selects the decision mode in the contract picker.
                if (e.Id == 0 && e.Flag)
                    continue;
                setInt(&tab4, "ID", e.Id);
                setInt(&tab4, "ID_UMOWY", id);
                setInt(&tab4, "ID_TAB_4", e.LinkId);
                setInt(&tab4, "ID_USER", user);
                setInt(&tab4, "USUNIETY", e.Flag ? 1 : 0);
                tab4.ExecProc();
                e.Id = Int(tab4, "NEW_ID");
            }
            PrepareStoredProc(&file, t, QStringLiteral("PR_UMOWY_PLIKI_INS_UPD"));
            for (auto &f : c.Files) {
                const bool deleted = f.State == 1;
                if (f.Id == 0 && deleted)
                    continue;
                // Has to be read before NEW_ID overwrites f.Id, or no file would count as new and
                // none would be copied.
                const bool isNew = f.Id == 0;
                setInt(&file, "ID", f.Id);
                setText(&file, "NAZWA_PLIKU", f.GetFileName(), 255);
                setInt(&file, "ID_UMOWY", id);
                setInt(&file, "ID_USER", user);
                setInt(&file, "USUNIETY", deleted ? 1 : 0);
                file.ExecProc();
                f.Id = Int(file, "NEW_ID");
                // A file stored earlier was copied when it was new, so only its row is updated;
                // for a deleted one the copy on disk stays.
                if (!isNew)
                    continue;
                // The copy is part of the save: one that cannot be made fails it.
                if (!m_options || m_options->ContractFilesFolder.trimmed().isEmpty())
                    throw EDatabaseError(QStringLiteral("Nie wskazano folderu plików umów"));
                // The path contains the file's own id, so the copy can only come after the row is
                // inserted.
                const QString target = ContractFilePath(id, f.Id, f.GetFileName());
                const QString folder = QFileInfo(target).absolutePath();
                // Notes the missing folders before mkpath creates them, walking up to the first
                // one that exists. If only the root is there, contract 12 and file 7 record "12/7"
                // and then "12", and only these may be removed again.
                for (QString d = folder; !QFileInfo::exists(d) && d.size() > 1; d = QFileInfo(d).absolutePath())
                    folders << d;
                if (!QDir().mkpath(folder))
                    throw EDatabaseError(QStringLiteral("Nie można utworzyć folderu %1 dla pliku %2")
                                             .arg(folder, f.GetFileName()));
                // QFile::copy refuses to overwrite, so a file left at the target is removed first.
                QFile::remove(target);
                if (!QFile::copy(f.FilePath, target))
                    throw EDatabaseError(
                        QStringLiteral("Nie można skopiować pliku %1 do %2").arg(f.FilePath, target));
                // Noted only after the copy succeeded, so that the cleanup removes just what this
                // save wrote.
                copies << target;
            }
        }
        return id;
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        before.Restore(c);
        // Files go first, because rmdir removes only empty folders.
        for (const QString &f : copies)
            QFile::remove(f);
        // The folders it made, deepest first; one still holding something stays.
        std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &d : folders)
            QDir().rmdir(d);
        return -1;
    }
    if (outcome.Value > 0)
        c.Id = outcome.Value;
    return outcome.Value;
}

// --- the limit check -------------------------------------------------------------------------

int TModuleContract::CheckContractLimits(int OperationId, int ContractType, const QDateTime &Date, int ProductId,
                                         int CustomerId, int StoreId, int Tab4Id, int RecoveryId, int DisposalId,
                                         const TDecimal &MassKg, std::vector<TContractInfoItem> &Result)
{
    // Checks one mass against every agreement the procedure returns. The outcome is the worst
    // state found: exceeded, then warning, then within limits, and ccNoContract if no row came.
    // Result gets the rows only on success; after a database error it is empty.
    Result.clear();
    LastError.clear();
    const bool warn = m_options && m_options->ContractLimitWarning;
    // A threshold of 0, as without options, turns the warning off even if it is switched on.
    const int threshold = m_options ? m_options->ContractLimitWarningThreshold : 0;
    // The statement stays prepared between checks (the layer prepares it again on a
    // new attachment); the transaction is bound to the station's connection each time.
    TDbTransaction &t = *TransContractLimits;
    InitTransaction(&t);
    TDbQuery &q = *QContractLimits;
    std::vector<TContractInfoItem> rows;
    const TDbOutcome<int> checked = RunDbOperation(&t, int(ccDatabaseError), [&] {
        q.Close();
        q.SetConnection(t.Connection());
        q.SetTransaction(&t);
        setInt(&q, "ID_OPER_MAG_IN", OperationId);
        setInt(&q, "TYP_UMOWY_IN", ContractType);
        setInt(&q, "ID_PRODUKT_IN", ProductId);
        setInt(&q, "ID_KLIENT_IN", CustomerId);
        param(&q, "DATA_OPERACJI_IN").SetAsDateTime(Date);
        setInt(&q, "ID_MAGAZYN_IN", StoreId);
        setInt(&q, "ID_TAB_4_IN", Tab4Id);
        setInt(&q, "ID_OD_IN", RecoveryId);
        setInt(&q, "ID_UN_IN", DisposalId);
        setInt(&q, "PUKININ", 0);
        int result = ccNoContract;
        for (q.Open(); !q.Eof(); q.Next()) {
            TContractInfoItem r(ContractType);
            r.ContractId = Int(q, "ID_UMOWY");
            r.CustomerId = CustomerId;
            r.ProductId = Int(q, "ID_PRODUKT");
            r.ContractNumber = Text(q, "NR_UMOWY");
            r.Accepted = Dec(q, "PRZYJETO").Abs();
            r.Current = MassKg;
            r.Limit = Dec(q, "LIMIT");
            r.LimitType = Int(q, "LIMIT_TYP");
            r.ResultType = Int(q, "TYP_WYNIK");
            r.PaidMass = Dec(q, "MASA_ZAPLACONO");
            // The exceeded state is final, and a warning is not lowered by a later row within
            // limits. With a limit of 1000 and a threshold of 90, a total of 900 warns, as 900 *
            // 100 equals 1000 * 90; 899 does not, as 89900 is below 90000. Multiplying both sides
            // avoids a division, which a limit of 0 would break.
            if (r.GetState() < 0)
                result = ccExceeded;
            else if (result != ccExceeded) {
                // The used share compared exactly: total x 100 against limit x threshold.
                if (warn && threshold > 0 && r.GetTotal() * 100_d >= r.Limit * TDecimal(threshold))
                    result = ccWarning;
                else if (result == ccNoContract)
                    result = ccWithinLimits;
            }
            rows.push_back(r);
        }
        q.Close();
        return result;
    });
    if (checked.Failed) {
        LastError = checked.Message;
        // The query outlives this call, so it must not stay open after a failure.
        q.Close();
        return checked.Value;
    }
    Result = std::move(rows);
    return checked.Value;
}

void TModuleContract::LoadProductProcesses(int ProductId, TProcessContractItem &p)
{
    p.RecoveryIds.clear();
    p.DisposalIds.clear();
    LastError.clear();
    if (ProductId <= 0)
        return;
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    const auto outcome = RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select distinct ID_OD, ID_UN from PR_UMOWY_POBIERZ_PROCESY(:ID_PRODUKT_IN)"));
        setInt(&q, "ID_PRODUKT_IN", ProductId);
        for (q.Open(); !q.Eof(); q.Next()) {
            // The rows are distinct as pairs only, so one id can come again: (3, 5) and (3, 6)
            // give recovery 3 and disposal 5, 6. An id of 0 adds nothing to its list.
            const int od = Int(q, "ID_OD");
            const int un = Int(q, "ID_UN");
            if (od > 0 && !p.RecoveryIds.contains(od))
                p.RecoveryIds << od;
            if (un > 0 && !p.DisposalIds.contains(un))
                p.DisposalIds << un;
        }
        q.Close();
        return true;
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        q.Close();
    }
}

void TModuleContract::LoadContractStores(const QList<int> &ProductIds, QList<int> &StoreIds)
{
    StoreIds.clear();
    LastError.clear();
    // Ids below 1 and repeats are dropped. If nothing is left the method returns with no stores,
    // since an empty "in ()" is not valid SQL.
    QList<int> products;
    for (int id : ProductIds)
        if (id > 0 && !products.contains(id))
            products << id;
    if (products.isEmpty())
        return;
    QStringList marks;
    // Only the placeholders go into the statement: products 4 and 9 give "in (:P0, :P1)", with 4
    // and 9 bound to them below.
    for (int n = 0; n < products.size(); ++n)
        marks << QStringLiteral(":P%1").arg(n);
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    const auto outcome = RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t,
                     QStringLiteral("select distinct ID_MAGAZYN from PR_UMOWY_POBIERZ_MAGAZYNY(1) where ID_PRODUKT in (%1)")
                         .arg(marks.join(QStringLiteral(", "))));
        for (int n = 0; n < products.size(); ++n)
            q.ParamByName(QStringLiteral("P%1").arg(n)).SetAsInteger(products[n]);
        for (q.Open(); !q.Eof(); q.Next())
            StoreIds << Int(q, "ID_MAGAZYN");
        q.Close();
        return true;
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        q.Close();
    }
}

// --- lists -----------------------------------------------------------------------------------

bool TModuleContract::openList(TDbTransaction *t, TDbQuery *q, TDbGridModel *m, int SelectId,
                               const std::function<void()> &Bind)
{
    LastError.clear();
    // OpenDbOperation takes the place of RunDbOperation because the query has to stay open for the
    // grid after a success; closeList ends the read.
    const TDbOutcome<bool> opened = OpenDbOperation(t, false, false, [&] {
        q->Close();
        // The statement text was set in the constructor, so none is given here. Bind follows the
        // preparation and precedes Open, which reads the parameters.
        PrepareQuery(q, t, QString());
        Bind();
        q->Open();
        if (SelectId > 0) {
            TDbValue id;
            id.SetAsInteger(SelectId);
            // When the wanted agreement is missing, the cursor goes back to the first row.
            // TFormContracts picks its grid row from this position.
            if (!q->LocateNext(QStringLiteral("ID_UMOWY"), id))
                q->First();
        }
        m->Reload();
        return true;
    });
    if (opened.Failed) {
        LastError = opened.Message;
        // Reloading after the close empties the grid instead of leaving rows of the previous
        // search.
        q->Close();
        m->Reload();
    }
    return opened.Value;
}

void TModuleContract::closeList(TDbTransaction *t, TDbQuery *q, TDbGridModel *m)
{
    EndDbRead(t, [&] { q->Close(); });
    m->Reload();
}

// Any type but ctDecision searches the customer contracts. The two kinds have separate lists, so
// searching one leaves the other's rows alone.
bool TModuleContract::SearchContracts(int CustomerId, int ProductId, const QString &Number, int ContractType)
{
    const bool waste = ContractType == ctDecision;
    TDbQuery *q = waste ? QContractWasteList : QContractList;
    return openList(waste ? TransContractWasteList : TransContractList, q,
                    waste ? DsContractWasteList : DsContractList, 0, [&] {
                        setInt(q, "ID_KLIENT_IN", CustomerId);
                        setText(q, "NR_UMOWY_IN", Number.trimmed(), 200);
                        setInt(q, "TYP_UMOWY_IN", waste ? ctDecision : ctCustomerContract);
                        setInt(q, "ID_PRODUKT_IN", ProductId);
                        setInt(q, "JEDNOSTKA", UnitFlag());
                    });
}

void TModuleContract::CloseContractLists()
{
    closeList(TransContractList, QContractList, DsContractList);
    closeList(TransContractWasteList, QContractWasteList, DsContractWasteList);
}

bool TModuleContract::OpenContractsCust(int SelectId)
{
    return openList(TransContractsCust, QContractsCust, DsContractsCust, SelectId,
                    [&] { setInt(QContractsCust, "JEDNOSTKA", UnitFlag()); });
}

bool TModuleContract::OpenContractsWaste(int SelectId)
{
    return openList(TransContractsWaste, QContractsWaste, DsContractsWaste, SelectId,
                    [&] { setInt(QContractsWaste, "JEDNOSTKA", UnitFlag()); });
}

void TModuleContract::CloseContractsCust() { closeList(TransContractsCust, QContractsCust, DsContractsCust); }
void TModuleContract::CloseContractsWaste() { closeList(TransContractsWaste, QContractsWaste, DsContractsWaste); }

// The date sent is the moment of the call, so a list left open does not follow the clock. No row
// is preselected.
bool TModuleContract::OpenPriceList(int CustomerId, int ProductId, int Tab4Id, int WeighingId, int CurrencyId)
{
    TDbQuery *q = QContractPriceList;
    return openList(TransContractPriceList, q, DsContractPriceList, 0, [&] {
        setInt(q, "ID_KLIENT_IN", CustomerId);
        setInt(q, "ID_PRODUKT_IN", ProductId);
        setInt(q, "ID_TAB_4_IN", Tab4Id);
        param(q, "DATA_IN").SetAsDateTime(QDateTime::currentDateTime());
        setInt(q, "ID_WAZENIA", WeighingId);
        setInt(q, "TYP_KWITU", -1);
        setInt(q, "ID_WALUTA_IN", CurrencyId);
    });
}

void TModuleContract::ClosePriceList() { closeList(TransContractPriceList, QContractPriceList, DsContractPriceList); }

// Reads the lines of customer contracts in one pass, with the contract, customer and group data
// repeated on each line. The contract id that LoadContract passes to the same procedure is 0 here,
// and the type parameter leaves decisions out.
bool TModuleContract::LoadContractDetails(std::vector<TRepContractDetailItem> &Lines)
{
    Lines.clear();
    LastError.clear();
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    const auto outcome = RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select * from PR_UMOWY_POZYCJE_SELECT(0, 0, 0, '', :TYP_UMOWY_IN)"));
        setInt(&q, "TYP_UMOWY_IN", ctCustomerContract);
        for (q.Open(); !q.Eof(); q.Next()) {
            TRepContractDetailItem d;
            d.ContractId = Int(q, "ID_UMOWY");
            d.LineId = Int(q, "ID_UMOWA_POZYCJA");
            d.ContractNumber = Text(q, "NR_UMOWY");
            d.CustomerId = Int(q, "ID_KLIENT");
            d.ProductId = Int(q, "ID_PRODUKT");
            d.DateFrom = Date(q, "DATA_OD");
            d.DateTo = Date(q, "DATA_DO");
            // Has to be known before the price: CENA_JEDN is per kilogram for lines by mass, so
            // 0.25 becomes 250 per Mg, while 0.25 per piece stays 0.25.
            d.ByMass = Int(q, "ZA_SZTUKE") == 0;
            d.CurrencyId = Int(q, "ID_WALUTA");
            // A per-piece line keeps its price per piece.
            d.NetPricePerMg = d.ByMass ? Dec(q, "CENA_JEDN") * 1000_d : Dec(q, "CENA_JEDN");
            d.Vat = Int(q, "VAT");
            d.Discount = Int(q, "RABAT");
            d.LimitFrom = Dec(q, "LIMIT_OD");
            d.LimitTo = Dec(q, "LIMIT");
            d.LimitType = Int(q, "LIMIT_TYP");
            d.CustomerName = Text(q, "KLIENT_NAZWA");
            d.CustomerAddress = Text(q, "KLIENT_ADRES");
            d.CustomerPostTown = Text(q, "KLIENT_POCZTA");
            d.CustomerNip = Text(q, "KLIENT_NIP");
            d.CustomerRegon = Text(q, "KLIENT_REGON");
            d.ProductCode = Text(q, "PRODUKT_KOD");
            d.ProductName = Text(q, "PRODUKT_WARTOSC");
            d.GroupId = Int(q, "ID_UMOWY_POZYCJE_GRUPY");
            // The group's limit is repeated on each of its lines; adding it up over lines would
            // count it several times.
            d.GroupLimit = Dec(q, "GRUPA_LIMIT");
            d.GroupLimitType = Int(q, "GRUPA_LIMIT_TYP");
            d.WeighingType = IsNull(q, "TYP_WAZENIA") ? AnyWeighingType : Int(q, "TYP_WAZENIA");
            // A NULL type covers all weighing types, so a fixed text is used instead of the name
            // column.
            d.WeighingTypeName = d.WeighingType == AnyWeighingType ? strtxtAllWgtForReport : Text(q, "TYP_WAZENIA_NAZWA");
            Lines.push_back(d);
        }
        q.Close();
        return true;
    });
    if (outcome.Failed) {
        LastError = outcome.Message;
        q.Close();
        // No partial list is returned: the caller gets false and no lines.
        Lines.clear();
    }
    return outcome.Value;
}
