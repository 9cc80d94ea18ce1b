#pragma once
// The printing of a waste record card (KEO): the preview on the form of the card's
// year and the card's workbook, a sheet laid out like the printed form.
//
// One instance (GetInstance), made by the main window at start-up; it keeps its own
// copy of the card being printed, which the report reads while it is prepared.
#include <QString>

#include <memory>

#include "waste/uWasteKPO.h"

class TWeightOpt;

class TManagerWastePrint
{
public:
    static TManagerWastePrint *GetInstance();
    static void ReleaseInstance();

    TWeightOpt *Options = nullptr; // not owned

    // Previews the card (its live lines) with print and export buttons when
    // FullToolbar, zoom alone otherwise. 1 shown; -1 the template is missing (nothing
    // shown); 0 the template could not be read or prepared. LastError says why.
    int PrintKeo(const TWasteKEO &Card, bool FullToolbar);
    // Writes the card's workbook; false (LastError says why) when it was not saved.
    bool SaveKeoWorkbook(const TWasteKEO &Card, const QString &FileName);

    // The template of a card's year: "repcard" before 2015, "repcard_2015" to 2018,
    // "repcard_2019" from 2019.
    static QString KeoTemplateName(int Year);

    // The card as the last print read it (live lines only, product list built).
    const TWasteKEO &PrintCopy() const { return m_copy; }
    QString LastError;

private:
    TManagerWastePrint() = default;
    TWasteKEO m_copy;
};
