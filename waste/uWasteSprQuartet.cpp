/*
 * Sums the masses of the biodegradable lines that are not deleted, finds a line list by its kind
 * number and formats masses and levels for print.
 */
#include "waste/uWasteSprQuartet.h"

TDecimal TWasteQuartet::GetBioTotalMass() const
{
    TDecimal s;
    for (const auto *list : {&BioStoredLines, &BioNotStoredLines})
        for (const TWasteQuartetLine &l : *list)
            if (!l.Deleted)
                s += l.MassCollected;
    return s;
}

std::vector<TWasteQuartetLine> *TWasteQuartet::Lines(int Kind)
{
    switch (Kind) {
    case Main: return &MainLines;
    case BioStored: return &BioStoredLines;
    case BioNotStored: return &BioNotStoredLines;
    case PaperRec: return &PaperRecLines;
    case BuildingRec: return &BuildingRecLines;
    default: return nullptr;
    }
}

const std::vector<TWasteQuartetLine> *TWasteQuartet::Lines(int Kind) const
{
    // The cast lets both overloads share one switch; nothing is written through it, and the caller
    // gets a const pointer back.
    return const_cast<TWasteQuartet *>(this)->Lines(Kind);
}

QString QuartetMassText(const TDecimal &Mg) { return Mg.Round(3).Format(3); }

QString QuartetLevelText(const TDecimal &Percent)
{
    const TDecimal n = Percent.Normalized();
    return n.Format(n.Decimals()) + QStringLiteral(" %");
}
