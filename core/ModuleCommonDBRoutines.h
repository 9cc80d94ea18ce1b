#pragma once
// Types of the common database routines of TModuleCommonDB (their member
// declarations are in ModuleCommonDBRoutines.inc, their code in
// ModuleCommonDBRoutines.cpp): the multi-weighing check, the weighing record and
// codes handed to the outside export, the scales as the database lists them, the
// legal-verification data of a scale, the axle types of axle scales, and what the
// routines need of the station options (ICommonDBStation), which the options object
// implements.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/AxleSamples.h"
#include "core/decimal/Decimal.h"

class TItemIdAndName;
class TItemWgtParam;
class TLicenceItem;

// Id of the last weighing found to be part of a multi-weighing (the quick reprint
// window reads it); the main window sets it to 0 at start-up.
extern int LastMultiWeighingId;

struct TMultiWeightCheck
{
    bool IsMultiWeighing = false;
    bool IsMainWeighing = false;
    bool IsPartWeighing = false;
    int MainWeighingId = 0;
    int FirstWeighingId = 0;
    QString MainTicketNumber;
};

// One weighing for the outside export files; masses in kilograms.
struct TAdditionalInfoRecWgt
{
    int WeighingId = 0;
    QDateTime EntryDate;
    QDateTime ExitDate;
    QString TicketNumber;
    int WeighingKind = 0;
    QString VehicleNumber;
    QString TrailerNumber;
    int EntryScale = 0;
    int ExitScale = 0;
    QString StationNumber;
    int EntryDsdNumber = 0;
    int ExitDsdNumber = 0;
    QString ScaleKindText;
    int TicketType = 0;
    QString TicketTypeText;
    TDecimal EntryMass;
    TDecimal ExitMass;
    TDecimal NetMass;
    TDecimal DeclaredMass;
    int DirtKind = 0;
    TDecimal DirtPercent;
    TDecimal DirtKg;
    TDecimal NetWithoutDirt;
    int PackagingHandled = 0;
    TDecimal PackagingMass;
    TDecimal NetWithoutPackaging;
    TDecimal VehicleTare;
    QDateTime TareDate;
    int ManualTare = 0;
    int PercentHandled = 0;
    int Automatic = 0;
    int ManualWeighing = 0;
    QString ExitOperator;
    QString EntryOperator;
    QString TabTitle[11];  // TabTitle1..TabTitle11
    QString TabValue1, TabValue2, TabValue3, Tab3Value2, TabValue4, TabValue5, TabValue6, TabValue7, TabValue8,
        TabValue9, TabValue10, TabValue11;
    QString CustomerTableName;
    QString CustomerName;
    QString CustomerAddress;
    QString CustomerPostCode;
    QString CustomerTaxId;
    QString InfoTitle[8]; // InfoTitle1..InfoTitle8
    QString InfoValue[8]; // InfoValue1..InfoValue8
    QString CustomerSapId;
    QString CustomerSapParentId;
    QString Code;
    QString Tab3Code;
    QString Tab4Code;
    QString Tab1SapId;
    bool Loaded = false;
};

// The codes of one weighing for the export.
struct TAdditionalInfoCode
{
    QString CustomerCode;
    QString CustomerRegon;
    QString CustomerPhone;
    QString Tab1Code;
    int ProductVatRate = 0;
    TDecimal ProductUnitPrice;
    QString TabCode[10]; // Tab2Code..Tab11Code
    QString CompanyName, CompanyAddress, CompanyPostCode, CompanyPhone, CompanyFax, CompanyNip, CompanyAccount,
        CompanyBank;
    QString InvoiceNumber;
    QString WasteCardPrefix;
    QString WasteCardNumber;
};

// The outside export of one weighing (format 1 text files, any other XML); set by the
// data exchange subsystem. Unset, nothing is exported.
using TWeighingFileExporter = std::function<bool(int Format, const QString &Folder, const TAdditionalInfoRecWgt &Rec,
                                                 const TAdditionalInfoCode &Codes)>;
extern TWeighingFileExporter WeighingFileExporter;

// A scale as the database lists it.
struct TScaleFromDB
{
    int Id = 0;
    bool Active = false;
    int Kind = 0;
    QString Name;
};

// Legal-verification data of one scale (WAGI_LEGALIZACJE).
struct TScaleLegalization
{
    QString Description[7]; // LegalDescription1..7 (OPIS_1..OPIS_7)
    QDateTime LegalizationDate;
    QDateTime ExpiryDate;
    int ReminderDays = 0;
    QStringList LegalNotes;
    QString ReminderMailHost;
    int ReminderMailPort = 0;
    QString ReminderMailSender;
    QString ReminderMailPassword;
    QString ReminderMailRecipient;

    // MEMO as stored: every line followed by the two characters backslash and "n", the
    // last two removed.
    static QString JoinNotes(const QStringList &Lines);
    // Split at every backslash-n, empty lines between separators kept, an empty rest
    // after the last one dropped.
    static QStringList SplitNotes(const QString &Memo);
};

// What the common routines need of the station options and its scales (positions
// 0..ScaleCount()-1 in the options' order).
class ICommonDBStation
{
public:
    virtual ~ICommonDBStation() = default;
    virtual int ScaleCount() const = 0;
    virtual int ScaleDatabaseId(int Position) const = 0;
    virtual int ScaleProtocolCode(int Position) const = 0;
    virtual void SetScaleNameAndKind(int Position, const QString &Name, int Kind) = 0;
    virtual void SetScaleLegalization(int Position, const TScaleLegalization &Data) = 0;
    // The position of the scale with that database id, -1 when none.
    virtual int FindScaleByDbId(int DatabaseId) const = 0;
    // Section Export: ExportWgtToFile, ExportWgtToFileFormat, PathToExportFolder and
    // ExportWgt_Nbr1..5 (by position).
    virtual bool ExportWgtToFile() const = 0;
    virtual int ExportWgtToFileFormat() const = 0;
    virtual QString PathToExportFolder() const = 0;
    virtual bool ScaleExportEnabled(int Position) const = 0;
    // The customer table's Name (section TabKln).
    virtual QString CustomerTableName() const = 0;
};

// The layout's code and limit of one axle.
struct TRecDescAndValue
{
    QString Code;
    double Value = 0;
};

// One axle group of an axle type.
class TItemAxleTypeDetail
{
public:
    int Id = 0; // 0 for a group not stored yet
    QString GroupName;
    QString AxleList; // NR_OSI, comma-separated axle numbers
    TDecimal PermittedMass;    // NACISK, kg
    TDecimal ToleranceKg;      // TOLERANCJA_KG
    TDecimal TolerancePercent; // TOLERANCJA_PROC
    bool ToleranceInKg = false;
    bool Deleted = false;
    // The permitted mass with the group's tolerance (rule of GetMaxGrossWithTolerance).
    TDecimal GetLimitWithTolerance(const TDecimal &Mass) const;
};

// One measured axle.
class TAxleItemValueSum
{
public:
    int AxleNumber = 0;
    double Mass = 0;
    int WeighingKind = 0; // 1, 2 or 3
    double PermittedLoad = 0;
};

// An axle type (vehicle class) with its axle groups and measured axles.
class TItemAxleType
{
public:
    int Id = 0;
    int CountryId = 0;
    int AxleLayoutKind = 0;
    int AxleCount = 0;
    QString Name;
    QString Description; // the layout text: group names split at "/"
    TDecimal LimitKg;          // LIMIT_KG, permitted gross mass in kg
    TDecimal ToleranceKg;      // TOLERANCJA_KG
    TDecimal TolerancePercent; // TOLERANCJA_PROC
    bool ToleranceInKg = false;
    bool Deleted = false;
    std::vector<std::unique_ptr<TItemAxleTypeDetail>> Groups;
    std::vector<std::unique_ptr<TAxleItemValueSum>> Axles;
    // The weight samples the axle masses were counted from, and the copy kept of
    // them when a counted weighing was taken over.
    TAxleDataList AxleSamples;
    TAxleDataList SavedAxleSamples;

    // Clears id, names, layout, limits, tolerances, flags and the groups; with
    // WithMeasured the measurements too (ClearMeasurements). The kept copy of the
    // samples stays.
    void Clear(bool WithMeasured);
    // Empties the measured axles and their samples.
    void ClearMeasurements();
    // The kept copy becomes copies of the current samples.
    void BackupAxleData();
    int GetAxleCount() const { return AxleCount; }
    QString GetGroupName(int Position) const;
    TDecimal GetMaxGrossWithTolerance(const TDecimal &Mass) const;
};

// For a type of country 1, the code of the axle (from 1) from the layout and its limit
// when the code is "RS" (7000) or "RD" (11000); else empty and 0.
TRecDescAndValue GetAxleCodeLimit(const TItemAxleType &Type, int AxleNumber);
// The value to a whole number, an exact half to the even one (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2): the rounding of the masses that are taken to whole kilograms.
TDecimal WholeHalfToEven(const TDecimal &Value);
// The mass plus the tolerance in kilograms, or plus the percentage rounded to the
// nearest whole number (halves to even); 0 for a mass of 0 or less.
// Exact: the stored limits and tolerances are NUMERIC columns.
TDecimal MassWithTolerance(const TDecimal &Mass, bool InKg, const TDecimal &ToleranceKg,
                           const TDecimal &TolerancePercent);
