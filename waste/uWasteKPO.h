#pragma once
// The records of the waste cards, without a window or the database:
//   - the waste of a card (TWasteSimple), the recovery (R), disposal (D) and transfer-kind
//     catalogue entries and the card defaults (TDefaultValues);
//   - a waste transfer card (TWasteKPO) with the weighings it covers (TWasteKpoDetail)
//     and the lines it prints;
//   - a waste record card (TWasteKEO) with its month lines (TWasteKeoLine) and their
//     entries (TWasteKeoItem): the distribution of entries into lines, the sums and
//     the texts the window, the printout and the workbook show.
// Parties are TCompanyAddress (dictionaries/uCompanyAddress.h).
//
// Masses are kilograms as exact decimals (TDecimal); every mass text shows megagrams
// (kg x 0.001) with three decimals in the station's decimal separator. Lists are
// vectors of values: a copy of a record is a deep copy.
//
// The waste statements build on TWasteKEO: DistributeItems, BuildProductList and the
// sum texts are their entry points.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "core/vykTypes.h"
#include "dictionaries/uCompanyAddress.h"
#include "invoices/model/cFileLineItem.h"
#include "core/decimal/Decimal.h"

// Megagrams of a mass in kilograms, three decimals ("1,250").
QString WasteMassText(const TDecimal &Kg);
// The long month name of the station's language ("styczeń"), empty outside 1..12.
QString WasteLongMonthName(int Month);

// One catalogue entry: a recovery process, a disposal process or a transfer kind.
class TWasteCatalogueEntry
{
public:
    void Assign(const TWasteCatalogueEntry &Source) { *this = Source; }
    int Id = 0;
    QString Code;
    QString Description;
};
class TProcesPrzetw : public TWasteCatalogueEntry {};
class TProcesUnieszk : public TWasteCatalogueEntry {};
class TPrzekazanieOdpadu : public TWasteCatalogueEntry {};

// The KPO/KEO defaults and the three catalogues. The stock-process and contract
// windows read RecoveryProcesses, DisposalProcesses and TransferKinds of it (filled by
// TModuleWaste::LoadProcessCatalogues).
class TDefaultValues
{
public:
    int RecoveryProcessId = 0;
    int DisposalProcessId = 0;
    int TransferKindId = 0;
    std::vector<TProcesPrzetw> RecoveryProcesses;
    std::vector<TProcesUnieszk> DisposalProcesses;
    std::vector<TPrzekazanieOdpadu> TransferKinds;
    TCompanyAddress Receiver;
    TCompanyAddress Destination;
    TCompanyAddress KeoParty;
};

struct TTypyKart
{
    int Id = 0;
    QString Name;
    short Active = 0;
};

// One weighing of a waste transfer card.
class TWasteKpoDetail
{
public:
    void Assign(const TWasteKpoDetail &Source) { *this = Source; }
    int WeighingId = 0;
    QString WeighingNumber;
    QDateTime Date;
    TDecimal Mass; // kg, net
    QString PlateNumber;
    QString Certificate;
    bool Flag1 = false;
    bool Flag2 = false;
    bool Skipped = false; // neither counted for the days nor listed
};

class TWasteKPO
{
public:
    TWasteKPO() = default;
    // Everything but CardTypes.
    void Assign(const TWasteKPO &Source);

    int GetFirstWeighingId() const;
    // The counted weighings fall on more than one calendar day.
    bool HasSeveralDays() const;
    QString GetRecoveryCode() const;
    QString GetDisposalCode() const;
    // The print lines: one line of the card's own date, mass and plate, or, for a
    // hazardous waste weighed on several days, one line per day (Weighings is then
    // sorted by day).
    void SetDetails2Display();
    static bool CompareDetailDays(const TWasteKpoDetail &A, const TWasteKpoDetail &B);

    int Id = 0;
    std::vector<TWasteKpoDetail> Weighings;
    std::vector<TWasteKpoDetail> DisplayLines;
    int Year = 0;
    int Month = 0;
    int Day = 0;
    QString CardNumber;
    QString CardPrefix;
    int CardTypeId = 101;
    TCompanyAddress Sender;
    TCompanyAddress Transporter;
    TCompanyAddress Receiver;
    TCompanyAddress Destination;
    TWasteSimple Waste;
    QString PlateNumber;
    TDecimal Mass;          // kg
    TDecimal WeighingsMass; // kg
    QDateTime CardDate;
    int RecoveryProcessId = 0;
    int DisposalProcessId = 0;
    int RecyclingRequest = 2; // 1 yes, 2 no, 0 not applicable
    int TransferKindId = -1;
    QString RecoveryCode;
    QString DisposalCode;
    int IsW = 0;
    int IsZb = 0;
    int IsOd = 0;
    int IsUn = 0;
    int IsOk = 0;
    int StatusId = 0;
    int MedicalRequest = 0;
    TCommunity Origin;
    int ReceiptType = 0;
    bool PrintMonth = false;
    std::vector<TProcesPrzetw> RecoveryProcesses;
    std::vector<TProcesUnieszk> DisposalProcesses;
    std::vector<TPrzekazanieOdpadu> TransferKinds;
    std::vector<TTypyKart> CardTypes;
};

// Element types of record-card entries.
enum TKeoElementType { KeoKpoCard = 1, KeoWeighing = 2, KeoStockOperation = 3 };

// One entry of a record card: a waste transfer card, a weighing or a stock operation.
class TWasteKeoItem
{
public:
    void Assign(const TWasteKeoItem &Source) { *this = Source; }
    QString GetDateText() const;
    QString GetMassText() const; // also for 0
    QString GetAcceptanceText() const;
    QString GetManagementText() const;
    // W, WYD, ZB, OD, UN, OK or a transfer kind.
    bool HasActivity() const;

    int KpoId = 0;
    int WeighingId = 0;
    int StockOperationId = 0;
    bool Selected = false;
    int ElementType = 0;
    QString OperationNumber;
    QDateTime Date;
    int OperationTypeId = -1;
    TDecimal Mass; // kg, never negative
    int Id = 0;
    QString OperationType;
    bool IsW = false;
    bool IsZb = false;
    bool IsOd = false;
    bool IsUn = false;
    bool IsOk = false;
    int TransferKindId = 0;
    int RecoveryProcessId = 0;
    QString RecoveryProcess;
    int DisposalProcessId = 0;
    QString DisposalProcess;
    QString Description;
    QString TransferKind;
    int ProductId = 0;
    bool IsOutsideInstallation = false;
    bool IsExtraction = false;
    int AcceptanceId = 0; // 1 "Z", 2 "Przywóz do RP"
    QString Acceptance;
    int ManagementId = 0; // 1 "Rec", 2 "Wtn", 3 "Ppu"
    QString Management;
    QString ProductCode;
    bool Moved = false;
    bool Deleted = false;
};

// One month line of one product of a record card.
class TWasteKeoLine
{
public:
    void Assign(const TWasteKeoLine &Source) { *this = Source; }
    void ClearSums();
    void AddItem(const TWasteKeoItem &Item);
    void Recalculate();
    void SetDeleted(bool Value);
    int CountActiveItems() const;
    QString GetMonthText() const;
    QString GetProductSuffix(const QString &WasteCode) const;
    QString GetProcessText() const;
    QString GetMassWText() const;
    QString GetMassW2Text() const;
    QString GetMassOkText() const;
    QString GetMassExtractedText() const;
    QString GetMassZbText() const;
    QString GetMassOdUnText() const;
    QString GetMassTransferredText() const;
    // The entry belongs on this line (same product and month; processes not differing).
    bool Matches(const TWasteKeoItem &Item) const;

    int Id = 0;
    unsigned Month = 0;
    TDecimal MassW;
    TDecimal MassW2;
    TDecimal MassOk;
    TDecimal MassZb;
    TDecimal MassOdUn;
    TDecimal MassTransferred;
    TDecimal MassExtracted;
    QString KpoNumbersIn;
    QString KpoNumbersOut;
    QString UserName;
    QString RecoveryProcess;
    QString DisposalProcess;
    QString Management;
    int RecoveryProcessId = 0;
    int DisposalProcessId = 0;
    int ProductId = 0;
    QString ProductCode;
    std::vector<TWasteKeoItem> Items;
    std::vector<TFileLineItem> Files;
    bool Deleted = false;
    unsigned Index = 0;
};

class TWasteKEO
{
public:
    // Everything but Products, which is emptied.
    void Assign(const TWasteKEO &Source);
    void ClearEntries();
    // Marks (stored card) or removes (new card) the lines of a month, or of all months for 0.
    void RemoveMonth(int Month);
    // The selected entries of Lines[LineIndex], or of PendingItems for an index that
    // names no line, go onto their lines; every month keeps a live line.
    void DistributeItems(int LineIndex);
    void NumberLines();
    void BuildProductList();
    QString GetProductListText() const;

    enum TMassField { FieldW, FieldW2, FieldExtracted, FieldOk, FieldZb, FieldOdUn, FieldTransferred };
    // The card's total of a field (with one line per product when it has several).
    QString GetSumText(TMassField Field) const;
    QString GetProductSumText(TMassField Field, int ProductId) const;
    TDecimal Sum(TMassField Field, int ProductId = -1) const;
    QString GetSumWText() const { return GetSumText(FieldW); }
    QString GetSumW2Text() const { return GetSumText(FieldW2); }
    QString GetSumExtractedText() const { return GetSumText(FieldExtracted); }
    QString GetSumOkText() const { return GetSumText(FieldOk); }
    QString GetSumZbText() const { return GetSumText(FieldZb); }
    QString GetSumOdUnText() const { return GetSumText(FieldOdUn); }
    QString GetSumTransferredText() const { return GetSumText(FieldTransferred); }

    // The name of the current user as a line keeps it: last name, a blank, first name.
    std::function<QString()> CurrentUserName;

    int Id = 0;
    int Year = 0;
    QString CardNumber;
    TWasteSimple Waste;
    TCompanyAddress Holder;
    TCompanyAddress Place;
    bool IsW = false;
    bool IsZb = false;
    bool IsOd = false;
    bool IsUn = false;
    bool IsOk = false;
    QString UserName;
    int PcbPercent = 0;
    bool HasPcb = false;
    int Month = 0;
    std::vector<TWasteKeoItem> PendingItems;
    std::vector<TWasteKeoLine> Lines;
    std::vector<TItemIdAndName> Products;

private:
    QString userName() const;
    void insertLine(TWasteKeoLine Line);
};

// A field of a line by its TMassField.
const TDecimal &KeoLineMass(const TWasteKeoLine &Line, TWasteKEO::TMassField Field);
