#pragma once
// The yearly environmental-fee statement of one of the station's own enterprises: its
// stored-waste, dust and gas, boiler-house and engine parts, their lines and fees.
//
// Fees are exact decimals. A line's fee is its exact product; the dust, boiler and
// engine lines round it to grosze, halves away from zero (2.675 zł is 2.68 zł), a
// stored product keeps it unrounded. Part fees and statement sums add the line fees
// of the live items exactly and are rounded only when they become text.
//
// Nothing is ever taken out of a list by the program: a removed part or line is
// marked Deleted, so that the save can pass the mark on; sums, prints and windows
// leave marked items out. A part marked deleted has all its lines marked.
//
// Boiler and engine parts hold fixed line lists (19 boiler kinds in five groups, 117
// engine-category and fuel pairs in 32 categories) whose position is the printed one.
#include <QDate>
#include <QString>

#include <vector>

#include "core/vykTypes.h"
#include "core/decimal/Decimal.h"

// "Od <from>" or "Od <from> do <to>" in the short date format.
QString WasteSprPeriodText(const QDate &From, const QDate &To);
// A number in its shortest form with the station's decimal separator ("12.5", "3").
QString WasteSprGeneralText(const TDecimal &Value);

class TWasteSprStoredDok
{
public:
    enum { DecisionKind = 1, PermitKind = 2 };
    int Id = 0;
    int DocId = 0;           // the statement-document register's row
    QString DocText;
    QDate DateFrom;
    QDate DateTo;            // null when open-ended
    int DocType = 0;         // 1 landfill decision, 2 activity permit
    bool Deleted = false;
    QString GetPeriodText() const { return WasteSprPeriodText(DateFrom, DateTo); }
};

// One print row of a stored-waste part: the k-th decision beside the k-th permit.
struct TWasteSprStoredFormatDok
{
    QString Doc1Text, Doc2Text, Doc1Period, Doc2Period;
};

class TWasteSprStoredProd
{
public:
    int Id = 0;
    int ProductId = 0;
    QString WasteCode;
    QString Name;
    TDecimal Mass;           // kg (shown in Mg)
    TDecimal FactorIk;
    TDecimal UnitFee;        // zł per Mg
    int DaysNbr = 0;
    int HydroState = 0;
    bool Deleted = false;
    // UnitFee x Mass in Mg, exact, not rounded.
    TDecimal GetFee() const;
    QString GetDaysText() const { return DaysNbr == 0 ? QStringLiteral("-") : QString::number(DaysNbr); }
    QString GetHydroStateText() const { return HydroState == 0 ? QStringLiteral("-") : QString::number(HydroState); }
};

class TWasteSprStored
{
public:
    int Id = 0;
    int Year = 0;            // copies of the statement's
    int CompanyId = 0;
    QString PlaceName, PlaceAddress, PlaceCommunity, PlaceDistrict;
    std::vector<TWasteSprStoredDok> DocList;
    std::vector<TWasteSprStoredProd> ProdList;
    bool Deleted = false;
    TLicenceItem Company;    // filled for printing
    std::vector<TWasteSprStoredFormatDok> FormatDocList; // rebuilt before printing

    // A deep copy; the print rows are not copied.
    void Assign(const TWasteSprStored &Source);
    void SetDeleted(bool Value);
    TDecimal GetFee() const;
    QString GetFeeText() const;
    void BuildFormatDocs();
    QString GetCaption() const;
};

struct TWasteSprPlace
{
    QString Address, Community, District;
};

class TWasteSprDustGasSource
{
public:
    int Id = 0;
    QString Address;
    QString InstallationKind;
    TDecimal PowerMW;
    QString ProtectDevice;
    int DocId = 0;
    QString DocText;
    QDate DocDateFrom;
    QDate DocDateTo;
    TDecimal MatUsed;
    bool Deleted = false;
    QString GetPeriodText() const { return WasteSprPeriodText(DocDateFrom, DocDateTo); }
};

class TWasteSprDustGasDust
{
public:
    int Id = 0;
    QString Material;
    TDecimal Efficiency;
    TDecimal EmissionFactor;
    TDecimal EmissionAmount; // kg
    TDecimal UnitRate;       // zł per kg
    bool Deleted = false;
    // EmissionAmount x UnitRate in grosze.
    TDecimal GetFee() const;
};

class TWasteSprDustGasFuel
{
public:
    int Id = 0;
    QString FuelName;
    TDecimal FuelUsed;
    TDecimal CaloricValue;
    TDecimal AshContent;
    TDecimal SulfurContent;
    bool Deleted = false;
};

class TWasteSprDustGas
{
public:
    int Id = 0;
    int Year = 0;
    int CompanyId = 0;
    TWasteSprPlace Place1, Place2;
    bool Deleted = false;
    TLicenceItem Company;
    QString EmissionInstallation;
    QString SourceOrigin;
    std::vector<TWasteSprDustGasSource> SourceList;
    std::vector<TWasteSprDustGasDust> DustList;
    std::vector<TWasteSprDustGasFuel> FuelList;

    void Assign(const TWasteSprDustGas &Source) { *this = Source; }
    void SetDeleted(bool Value);
    TDecimal GetFee() const;
    QString GetFeeText() const;
    QString GetCaption() const;
};

class TWasteSprBoilerLine
{
public:
    enum { RatePerMg = 0, RatePerMillionM3 = 1 };
    TWasteSprBoilerLine() = default;
    TWasteSprBoilerLine(int Group, const QString &Kind) : BoilerKind(Kind), Group(Group) {}
    int Id = 0;
    QString BoilerKind;
    int BoilerNbr = 0;
    TDecimal FuelUsed;       // Mg or m3
    TDecimal UnitRate;
    bool Deleted = false;
    int Group = 0;           // 1..5
    int PaymentType = RatePerMg;
    // FuelUsed x UnitRate (per million m3 for PaymentType 1) in grosze.
    TDecimal GetFee() const;
};

class TWasteSprBoiler
{
public:
    static constexpr int LineCount = 19;
    int Id = 0;
    int Year = 0;
    int CompanyId = 0;
    QString Community;
    bool Deleted = false;
    TLicenceItem Company;
    std::vector<TWasteSprBoilerLine> LineList;

    void Assign(const TWasteSprBoiler &Source) { *this = Source; }
    void SetDeleted(bool Value);
    void FillDefaultLines();
    TDecimal GetFee() const;
    QString GetFeeText() const;
    QString GetCaption() const { return QStringLiteral("Kotłownia - ") + Community; }
    // "1. Kotły opalane węglem kamiennym" .. for groups 1..5; empty for any other.
    static QString GroupHeader(int Group);
};

class TWasteSprTransportLine
{
public:
    TWasteSprTransportLine() = default;
    TWasteSprTransportLine(int Category, const QString &Fuel) : FuelKind(Fuel), Category(Category) {}
    int Id = 0;
    QString FuelKind;
    TDecimal FuelUsed;       // Mg
    TDecimal UnitRate;       // zł per Mg
    bool Deleted = false;
    int Category = 0;        // 1..32
    // UnitRate x FuelUsed in grosze.
    TDecimal GetFee() const;
};

class TWasteSprTransport
{
public:
    static constexpr int LineCount = 117;
    static constexpr int CategoryCount = 32;
    int Id = 0;
    int Year = 0;
    int CompanyId = 0;
    bool Deleted = false;
    TLicenceItem Company;
    std::vector<TWasteSprTransportLine> LineList;

    void Assign(const TWasteSprTransport &Source) { *this = Source; }
    void SetDeleted(bool Value);
    void FillDefaultLines();
    TDecimal GetFee() const;
    QString GetFeeText() const;
    QString GetCaption() const { return QStringLiteral("Silniki spalinowe"); }
    // The engine category's heading ("1. Silniki w samochodach osobowych ..."); empty
    // for a category outside 1..32.
    static QString CategoryHeader(int Category);
};

class TWasteSprEnvPayment
{
public:
    TWasteSprEnvPayment() { Clear(); }
    int Id = 0;
    int Year = 0;
    int CompanyId = 0;
    bool Deleted = false;
    TLicenceItem Company;    // filled for printing
    std::vector<TWasteSprStored> StoredList;
    std::vector<TWasteSprDustGas> DustGasList;
    std::vector<TWasteSprBoiler> BoilerList;
    std::vector<TWasteSprTransport> TransportList;

    void Assign(const TWasteSprEnvPayment &Source) { *this = Source; }
    // Ids, year, company and mark reset, every part dropped; Company stays.
    void Clear();
    // The statement's and every part's (deleted or not).
    void SetYear(int Value);
    void SetCompanyId(int Value);

    TDecimal GetDustGasFee() const;     // line 1.1
    TDecimal GetBoilerFee() const;      // line 1.3
    TDecimal GetEngineFee() const;      // line 1.4
    TDecimal GetAirSectionFee() const;  // I
    TDecimal GetStoredFee() const;      // 4.2
    TDecimal GetWasteSectionFee() const { return GetStoredFee(); } // IV
    TDecimal GetTotalFee() const;
    QString GetDustGasFeeText() const;
    QString GetBoilerFeeText() const;
    QString GetEngineFeeText() const;
    QString GetAirSectionFeeText() const;
    QString GetStoredFeeText() const;
    QString GetWasteSectionFeeText() const;
    QString GetTotalFeeText() const;
};

// One environmental-fee rate of a waste product and year, zł per Mg.
class TWasteEnvPrice
{
public:
    int Id = 0;
    int ProductId = 0;             // 0 when only the code is known (an import)
    TDecimal RateWithoutHydration;
    TDecimal RateAfterHydration;
    QString ProductCode;
    QString ProductName;
    int Year = 0;
    bool Deleted = false;
};

// The rates of a workbook: column A the product code, B the year, C the rate (both
// rates), read from the first row until the fourth empty row in a row. Rows whose
// code is empty, whose year is not a whole number above 0 or whose rate is not a
// number above 0 (a point or a decimal comma) are skipped. False with Error when the
// file cannot be read.
bool ReadEnvPriceWorkbook(const QString &FileName, std::vector<TWasteEnvPrice> &Rates, QString *Error);
