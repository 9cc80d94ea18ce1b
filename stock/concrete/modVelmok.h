#pragma once
// The concrete plant: customers' orders of concrete products for a construction site
// and day, the jobs of the plant's concrete pumps, declarations of conformity for the
// deliveries of one product to one customer's site, and the price breakdown of a
// delivery or pump job. Products are dictionary 1, sites dictionary 2, pumps
// dictionary 5.
//
// TModuleVelmok holds every database operation of these records and the list queries
// of their three list windows. Each single operation runs in a transaction of its
// own: on a database error it is rolled back and the failure is told only by the
// result (0, an id of 0); no message is shown here. Main thread only. The program has
// one module, ModuleVelmok, made when a concrete-plant window first needs it.
//
// Quantities (m3) and money are exact decimals; masses are kilograms.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "core/vykTypes.h"
#include "core/decimal/Decimal.h"

class TDbGridModel;
class TDbQuery;
class TDbTransaction;
class TDbValue;
class TWeighingItem;
class TWeightOpt;

// One ordered product.
class TOrderProductItem
{
public:
    int Id = 0;
    int OrderId = 0;
    int ProductId = 0;
    QString ProductCode;
    QString ProductName;
    TDecimal Ordered; // shown with 1 decimal
    bool Deleted = false;
};

// One order of concrete products by a customer for one site and one day.
class TOrderItem
{
public:
    TOrderItem() { Clear(); }
    void Clear();

    int Id = 0;
    int CustomerId = 0;
    QString CustomerName;
    int SiteId = 0;
    QString SiteName;
    QDateTime DateFrom, DateTo;
    bool Deleted = false;
    std::vector<std::unique_ptr<TOrderProductItem>> Lines;
};

// One job of a concrete pump at a site. SentFlag: none - not for the accounting
// system, 0 - waiting for the transfer, above 0 - transferred (written outside).
class TPompWorkItem
{
public:
    TPompWorkItem() { Clear(); }
    void Clear();

    int Id = 0;
    int CustomerId = 0;
    int SiteId = 0;
    int PumpId = 0;
    QDateTime ArrivalTime, DepartureTime;
    QString CustomerName, SiteName, PumpName;
    TDecimal Quantity; // m3
    TDecimal NetPrice; // money
    int VatRate = 0;
    QTime ExtraStanding{0, 0}; // hours and minutes
    int SteelPipeline = 0;     // m
    int RubberPipeline = 0;    // m
    int Relocations = 0;
    int NoWashing = 0;
    bool Deleted = false;
    std::optional<int> SentFlag;
};

// One weighing (delivery) covered by a declaration.
class TItemDeklZgodnosciWgt
{
public:
    void Assign(const TItemDeklZgodnosciWgt &Other) { *this = Other; }

    int LinkId = 0;
    int WeighingId = 0;
    QString WeighingNo;
    bool Deleted = false;
    TDecimal Volume; // m3
    QDateTime EntryTime, ExitTime;
    TDecimal NetMass; // kg
    QString RefDocNo;
    QString RefDocTitle;
};

// One declaration of conformity for the concrete delivered to one customer's site.
class TItemDeklZgodnosci
{
public:
    TItemDeklZgodnosci() = default;
    TItemDeklZgodnosci(const TItemDeklZgodnosci &) = delete;
    TItemDeklZgodnosci &operator=(const TItemDeklZgodnosci &) = delete;

    // Every field, and copies of the other's weighings and composition.
    void Assign(const TItemDeklZgodnosci &Other);
    void Clear();
    // The weighing numbers in list order, joined with ", ".
    QString GetWeighingNumbers() const;

    int Id = 0;
    int SeqNo = 0;
    QString Number;
    QDateTime DateFrom, DateTo;
    QDateTime IssueDate;
    int EnterpriseId = 0;
    QString ProducerName, ProducerPostCode, ProducerAddress;
    QString RefDocuments;      // at most 255 characters
    QString RefDocumentTitles; // at most 500 characters
    int ProductId = 0;
    int SiteId = 0;
    int CustomerId = 0;
    QString ProductCode, ProductName, SiteName;
    QString CustomerName, CustomerPostCode, CustomerAddress;
    bool WithDocNumbers = false;
    TDecimal Quantity; // m3
    bool Deleted = false;
    QString ChlorideClass;
    QString OtherInfo;
    std::vector<std::unique_ptr<TItemDeklZgodnosciWgt>> Weighings;
    // Mix components and product attributes (kind -200): identifier (Id), name (Name),
    // further text (Code) and kind (RefId).
    std::vector<std::unique_ptr<TSimpleItem>> Composition;
};

// One component of a price: a part of the price per unit (PerUnit) or a surcharge
// charged as an amount; Separate marks the separately settled kind -2.
class TVlPriceDetailItem
{
public:
    QString Name;
    TDecimal UnitPrice; // net, money
    TDecimal Quantity;
    int VatRate = 0;
    bool PerUnit = true;
    bool Separate = false;
    int Unit = -1; // 0 m3, 1 t, 2 kg, 3 km, 4 szt, 5 godz, 6 kwadrans, 7 min, 8 litr
    bool Included = true;

    static QString UnitText(int Unit);
    QString GetUnitText() const { return UnitText(Unit); }
    TDecimal GetNet() const;
    TDecimal GetVat() const;
    TDecimal GetGross() const { return GetNet() + GetVat(); }
    QString GetPriceText() const;
    QString GetQuantityText() const;
    QString GetNetText() const;
    QString GetGrossText() const;
    QString GetVatText() const;
    QString GetUnitPriceText() const;
};

using TVlPriceDetails = std::vector<std::unique_ptr<TVlPriceDetailItem>>;

// The sums a caller of the price details receives.
class TVlPriceSumItem
{
public:
    void Clear() { *this = TVlPriceSumItem(); }
    void Summarize(int PaymentForm, const TVlPriceDetails &Details);

    TDecimal UnitPriceSum;
    TDecimal SurchargeSum;
    TDecimal SeparateSum;
    int VatRate = 0;
    int PaymentForm = 0;
};

// One price row of the contract in force, as the database gives it.
struct TVlPriceRow
{
    int Kind = 0; // TYP_CENY
    int TmpId = 0; // ID_TMP
    QString Name;
    int Unit = 0;
    int VatRate = 0;
    TDecimal UnitPrice, LumpQuantity, LumpPrice, LumpPriceReduction, TravelPrice, HourPrice, HourMinQuantity,
        UnloadMinutes, StandingPrice, SurchargePrice, SurchargeQuantity;
    int StandingKind = 0; // TYP_POSTOJU
};

// What the price rows are applied to: one delivery or one pump job.
struct TVlPriceContext
{
    TDecimal Volume;       // V, m3
    TDecimal Net;          // N, net without dirt, kg
    TDecimal DeclaredMass; // D, kg
    int TypeCode = 0;      // T
    QDateTime Arrival, Departure;
    QTime ExtraStanding{0, 0};
    QString Info[9]; // info values 4 .. 8 at their numbers
};

// The components one price row gives, appended to Details.
void BuildPriceComponents(const TVlPriceRow &Row, const TVlPriceContext &Context, TVlPriceDetails &Details);
// The time of day a text holds ("23:15", "23:15:30", a date and time); none when the
// text is empty or holds no time.
std::optional<QTime> TimeOfDayOf(const QString &Text);

class TModuleVelmok : public QObject
{
    Q_OBJECT
public:
    TModuleVelmok(QObject *Owner, TWeightOpt *Options);
    ~TModuleVelmok() override;

    TWeightOpt *Options() const { return m_options; }
    // The database's reason why the last load or save failed; empty after a success.
    const QString &LastError() const { return m_lastError; }

    // The list queries of the three list windows and their grids' models.
    TDbTransaction *TransZamowienia, *TransPracaPompy, *TransDeklZgodnosci;
    TDbQuery *QZamowienia, *QPracaPompy, *QDeklZgodnosci;
    TDbGridModel *DsZamowienia, *DsPracaPompy, *DsDeklZgodnosci;

    void SearchOrders(int CustomerId, int LocateId, const QDateTime &DateFrom, const QDateTime &DateTo);
    void CloseOrders();
    int LoadOrder(int Id, TOrderItem &Order);
    int SaveOrder(TOrderItem &Order);

    void SearchPumpWork(int SiteId, int PumpId, const QDateTime &DateFrom, const QDateTime &DateTo, int LocateId);
    void ClosePumpWork();
    int LoadPumpWork(int Id, TPompWorkItem &Item);
    int SavePumpWork(TPompWorkItem &Item);
    // The products of an order as the database composes them ("BC25 Beton C25 24.0,
    // BC30 Beton C30 12.5"), each quantity with the station's decimal separator.
    static QString OrderedProductsText(const QString &Stored);
    // "*" for a job transferred to the accounting system (a value above 0), else empty.
    static QString SentFlagText(const TDbValue &Value);

    void SearchDeclarations(const QString &Number, int CustomerId, const QDateTime &DateFrom,
                            const QDateTime &DateTo, int ProductId, int SiteId, int LocateId);
    void CloseDeclarations();
    // Decl.Id above 0 when found; the weighings, composition and attributes with it.
    void LoadDeclaration(int Id, TItemDeklZgodnosci &Decl);
    // The declaration and its weighing links in one transaction: its id; -1 when
    // another declaration has the number (nothing stored); 0 after a failure.
    int SaveDeclaration(TItemDeklZgodnosci &Decl);
    // The weighings a new declaration may cover, its number and summed quantity.
    void LoadNewDeclarationWeighings(TItemDeklZgodnosci &Decl);
    void LoadComposition(int ProductId, const QString &ProductCode, const QString &FullCode,
                         std::vector<std::unique_ptr<TSimpleItem>> &List);
    void LoadAttributes(int ProductId, std::vector<std::unique_ptr<TSimpleItem>> &List);

    // The declaration through the template "vlDeklaracjaZgodnosci" of the printer folder:
    // the preview, Copies printed without a dialog, or with PdfFile that file. False
    // when the template is missing or the report failed.
    bool PrintDeclaration(const TItemDeklZgodnosci &Decl, bool Preview, int Copies,
                          const QString &PdfFile = QString());
    // The value of a template variable for the declaration being printed (names ignore
    // case); false for a name the declaration does not give.
    bool DeclarationValue(const QString &Name, QString &Value) const;
    TItemDeklZgodnosci PrintedDeclaration;

    // The joined texts of one kind of the composition (-201: the attributes' titles;
    // 7: the aggregate size, the last known one decides).
    static QString JoinComposition(int Kind, const std::vector<std::unique_ptr<TSimpleItem>> &List);
    static QString BuildOtherProperties(const QString &Start, const std::vector<std::unique_ptr<TSimpleItem>> &List);
    // The letter that ends the station's declaration numbers: enterprise 1 "I", 2 "S",
    // 3 "T", else none.
    QString GetPlantLetter() const;
    static QString PlantLetter(int EnterpriseId);

    // The components of the price of a delivery (PumpId 0) or pump job and the contract
    // in force (Id, Name = number, Description, RefId = payment form, LinkId = days to
    // pay); the number of price rows read.
    int CalculatePrice(const TWeighingItem &Weighing, int PumpId, TVlPriceDetails &Details, TSimpleItem &Contract,
                       const QTime &ExtraStanding = QTime(0, 0));

    // Station settings of the declaration's printout (section "Beton" of the station
    // file): the place of issue and the superior organisation's three lines.
    QString PlaceOfIssue() const;
    QString SuperiorOrganisation(int Line) const;

private:
    TWeightOpt *m_options;
    QString m_lastError;
};

extern TModuleVelmok *ModuleVelmok;
// ModuleVelmok, made with the options (or the main window's) when there is none.
TModuleVelmok *EnsureModuleVelmok(TWeightOpt *Options = nullptr);
