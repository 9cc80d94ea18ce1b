#pragma once
// The data of one weighing receipt as it is printed: the issuing enterprise, the
// weighing's number and kind, customer, vehicle and product, the masses and dates of
// both passes, operators, alibi numbers, dictionary tables and info fields,
// containers, the parts of a multiple weighing, detail lines and parameters. The
// getters give the exact texts the receipt templates print. Masses are exact
// kilograms (as the DECIMAL columns store them), money exact too,
// dates TDateTime values (0 = none).

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/vykPlatform.h"
#include "core/vykTypes.h"
#include "shell/vykWeightClasses.h"

class TDbTransaction;

// One dictionary table or info field of the receipt.
class TItemReceiptTable
{
public:
    int Id = 0;
    QString Code;
    QString Title;
    QString Value;
    QString Value2;
    QString Value3;
    QString Value4;
    // Code + " " + Value when the trimmed code is not empty, else Value.
    QString GetCodeAndValueText() const;
};

// One container line: taken and returned pieces.
class TItemReceiptBox
{
public:
    int Id = 0;
    QString Code;
    QString Name;
    TDecimal UnitMass; // kg
    int Taken = 0;
    int Returned = 0;
    int GetTotalCount() const { return Taken + Returned; }
    TDecimal GetTakenMass() const { return UnitMass * Taken; }
    TDecimal GetReturnedMass() const { return UnitMass * Returned; }
    TDecimal GetBalanceMass() const;
    QString GetCountsText() const;
    QString GetUnitMassText() const;
    QString GetTakenMassText() const;
    QString GetReturnedMassText() const;
};

// One printed detail line of a weighing (a part weighed on its own).
struct TReceiptDetailLine
{
    QString Name;
    TDecimal Gross;
    TDecimal Tare;
    TDecimal Net;
};

// The detail lines of a weighing and the lines printed from them.
class TReceiptDetails
{
public:
    std::vector<TReceiptDetailLine> Lines;
    std::vector<TReceiptDetailLine> PrintedLines;
    void Clear()
    {
        Lines.clear();
        PrintedLines.clear();
    }
};

// Fills the detail lines of a weighing in the reader's transaction; none set: the
// weighing register's own detail lines are read.
using TReceiptDetailsLoader =
    std::function<void(int WeighingId, const QString &Plate, const QString &TrailerPlate, TDbTransaction *Transaction,
                       TReceiptDetails &Details)>;
extern TReceiptDetailsLoader ReceiptDetailsLoader;

// The general number format: every decimal the value holds without its trailing
// zeros, regional decimal separator, no grouping (1250.50 -> "1250,5").
QString GeneralFloatText(const TDecimal &value);
// Money with two decimals in the regional format (halves away from zero).
QString FormatMoneyText(const TDecimal &value);

class TReceiptData
{
public:
    explicit TReceiptData(TWeightOpt *options);
    ~TReceiptData();
    TReceiptData(const TReceiptData &) = delete;
    TReceiptData &operator=(const TReceiptData &) = delete;

    void Clear(bool ClearIdentity);

    TWeightOpt *Options = nullptr; // not owned
    int WeighingId = 0;
    QString Station;
    int FirstWeighingId = 0;
    int WeighingKind = 0;
    int CompanyId = 0;
    QString CompanyName;
    QString CompanyAddress;
    QString CompanyPostCode;
    QString CompanyPhone;
    QString CompanyFax;
    QString CompanyNip;
    QString CompanyRegon;
    std::array<QString, 6> PrintLines;
    bool PrintLinesEnabled = false;
    QString WeighingNumber;
    QString ReceiptTypeDescription;
    int CustomerId = 0;
    int ProductId = 0;
    QString CustomerName;
    QString CustomerCode;
    QString CustomerAddress;
    QString CustomerPostCode;
    QString CustomerNip;
    QString CustomerEmail;
    QString CustomerRegon;
    QString Plate;
    QString TrailerPlate;
    QString ProductCode;
    QString ProductName;
    QString ProductGroup;
    TDecimal EntryMass;
    TDecimal ExitMass;
    TDecimal NetMass;
    TDecimal VehicleTare;
    TDecimal DeclaredMass;
    TDecimal NetWithoutDirt;
    TDecimal NetWithoutBoxes;
    int EntryOperatorId = 0;
    int ExitOperatorId = 0;
    QString EntryOperatorFirstName;
    QString EntryOperatorLastName;
    QString ExitOperatorFirstName;
    QString ExitOperatorLastName;
    TDateTime EntryDate = 0;
    TDateTime ExitDate = 0;
    TDateTime TareDate = 0;
    bool HandlesBoxes = false;
    int DirtKind = 0;
    TDecimal DirtPercent;
    TDecimal DirtMass;
    int EntryAlibiNumber = 0;
    int ExitAlibiNumber = 0;
    std::vector<std::unique_ptr<TItemReceiptTable>> Tables; // index 0 = table 2
    std::vector<std::unique_ptr<TItemReceiptTable>> Infos;  // index 0 = info 1
    QString CustomTicketFile;
    bool ManualTare = false;
    QString ScaleKind;
    bool IsMultiple = false;
    std::vector<std::unique_ptr<TReceiptData>> Parts;
    std::vector<std::unique_ptr<TItemReceiptBox>> Boxes;
    TDecimal UnitPrice; // per kg, as stored
    int VatPercent = 0;
    int SplitId = 0;
    bool Deleted = false;
    bool SplitDeleted = false;
    TDecimal PieceMass;
    TDecimal PieceCount;
    QString EntryScaleName;
    QString ExitScaleName;
    bool IsAutomatic = false;
    bool HasStatement = false;
    TDecimal Volume;
    int ScaleNumber = 0;
    TReceiptDetails Details;
    QList<TItemWgtParam> WeighingParams;
    std::vector<TItemDirt> DirtLines;
    std::vector<TItemDirt> ProductLines;
    std::vector<TItemDirt> ProductSums;

    bool IsFirstWeighing() const { return WeighingKind == 1; }
    bool IsSecondWeighing() const { return WeighingKind == 2; }
    bool IsSingleWeighing() const { return WeighingKind == 3; }
    bool HasDirt() const;

    TDecimal GetLargerMass() const;
    TDecimal GetSmallerMass() const;
    TDecimal GetSettlementNet() const;
    // Money exactly: net = settlement net × unit price and VAT = net × rate, each rounded
    // to grosze half away from zero; gross = net + VAT.
    TDecimal GetNetAmount() const;
    TDecimal GetVatAmount() const;
    TDecimal GetGrossAmount() const { return GetNetAmount() + GetVatAmount(); }
    int GetBoxesTakenCount() const;
    int GetBoxesReturnedCount() const;
    TDecimal GetBoxesTakenMass() const;
    TDecimal GetBoxesReturnedMass() const;
    TDecimal GetBoxesMass() const { return GetBoxesTakenMass() + GetBoxesReturnedMass(); }
    TDecimal GetBoxesBalanceMass() const;
    TDecimal GetProductsMass() const;
    TDecimal GetProductsGrossValue() const;

    QString MassText(const TDecimal &kg) const;
    QString PlainMass(const TDecimal &kg) const;

    QString GetEntryMassText() const;
    QString GetExitMassText() const;
    QString GetNetMassText() const;
    QString GetNetMassValueText() const;
    QString GetSettlementNetText() const;
    QString GetDeclaredMassText() const;
    QString GetNetMinusDeclaredText() const;
    QString GetEntryDateText() const;
    QString GetExitDateText() const;
    QString GetEntryDsdText() const;
    QString GetExitDsdText() const;
    QString GetPlatesText() const;
    QString GetOperatorsText() const;
    QString GetCompanyPhoneFaxText() const;
    QString GetCompanyNipRegonText() const;
    QString GetCustomerNipRegonText() const;
    QString GetCustomerNipText() const;
    QString GetCustomerAddressText() const;
    QString GetProductText() const;
    QString GetStatementText() const;
    QString GetPieceCountText() const;
    QString GetPieceMassText() const;
    QString GetDirtText() const;
    QString GetDirtMassText() const;
    QString GetDirtPercentText() const;
    QString GetDirtNetText() const;
    QString GetUnitPriceText() const;
    QString GetVatText() const;
    QString GetNetAmountText() const;
    QString GetVatAmountText() const;
    QString GetGrossAmountText() const;
    QString GetVolumeValueText() const;
    QString GetVolumeText() const;
    QString GetBoxesTakenText() const;
    QString GetBoxesReturnedText() const;
    QString GetBoxesTotalText() const;

    QString GetPartsEntryMassText() const;
    QString GetPartsExitMassText() const;
    QString GetPartsNetText() const;
    QString GetPartsSettlementNetText() const;
    QString GetPartsDirtText() const;
};
