#pragma once
// The quarterly statement of an entity that collects municipal waste from property
// owners: the waste collected by kind with its management method, waste 20 03 01 from
// urban and rural areas, the biodegradable waste sent and not sent to landfill, the
// recycled paper, metals, plastics and glass and construction waste, the achieved
// levels and the owners who collect against the commune's rules. Everything is typed
// by the operator; masses are megagrams with three decimals, levels percentages.
#include <QDateTime>
#include <QString>

#include <vector>

#include "core/vykTypes.h"
#include "core/decimal/Decimal.h"
#include "waste/uWasteSprElectro.h"

// One waste line; which masses a line uses depends on its list (its kind 1 to 5).
class TWasteQuartetLine
{
public:
    int Id = 0;
    int ProductId = 0;
    QString Code;
    QString Name;
    TDecimal MassCollected;     // Mg
    TDecimal MassRecycled;      // Mg
    TDecimal MassReused;        // Mg
    TDecimal MassOtherRecovery; // Mg
    int ProcessId = 0;          // the recovery process, below 1 none
    QString ProcessCode;
    bool Deleted = false;

    void Assign(const TWasteQuartetLine &Source) { *this = Source; }
    QString GetDisplayText() const { return (Code + QLatin1Char(' ') + Name).trimmed(); }
};

class TWasteQuartetHouseHolder
{
public:
    int Id = 0;
    QString Name;    // may hold line breaks
    QString Address; // may hold line breaks
    bool Deleted = false;

    void Assign(const TWasteQuartetHouseHolder &Source) { *this = Source; }
};

class TWasteQuartet
{
public:
    // The line lists by their kind as the database stores it.
    enum LineKind { Main = 1, BioStored = 2, BioNotStored = 3, PaperRec = 4, BuildingRec = 5 };

    int Id = 0;
    int Year = 0;
    int Quarter = 0;
    int CompanyId = 0;
    TLicenceItem Company; // for printing
    QString RegistryNumber;
    QString Addressee;
    int OwnerCount = 0;
    int AttachmentPageCount = 0;
    QDateTime StatementDate;
    bool Deleted = false;
    TWasteElectroAddress Address;
    TWasteElectroPerson Person;
    TDecimal UrbanCollected, UrbanLandfilled, UrbanOtherProcessed; // Mg
    TDecimal RuralCollected, RuralLandfilled, RuralOtherProcessed; // Mg
    TDecimal BioReductionLevel, PaperRecyclingLevel, BuildingRecyclingLevel; // percent
    std::vector<TWasteQuartetLine> MainLines;
    std::vector<TWasteQuartetLine> BioStoredLines;
    std::vector<TWasteQuartetLine> BioNotStoredLines;
    std::vector<TWasteQuartetLine> PaperRecLines;
    std::vector<TWasteQuartetLine> BuildingRecLines;
    std::vector<TWasteQuartetHouseHolder> HouseHolders;

    void Clear() { *this = TWasteQuartet(); }
    void Assign(const TWasteQuartet &Source) { *this = Source; }
    // The live lines sent and not sent to landfill.
    TDecimal GetBioTotalMass() const;
    // The list of a kind (1 to 5); null for any other.
    std::vector<TWasteQuartetLine> *Lines(int Kind);
    const std::vector<TWasteQuartetLine> *Lines(int Kind) const;
};

// Megagrams as the statement prints them: three decimals.
QString QuartetMassText(const TDecimal &Mg);
// A level as printed: the number without trailing zeros and " %".
QString QuartetLevelText(const TDecimal &Percent);
