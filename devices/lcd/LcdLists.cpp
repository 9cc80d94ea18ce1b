// What the data screen asks for: the tables, the info fields and the screen
// lines built from them and from the transit record.

#include "core/vykResources.h"
#include "devices/lcd/LcdTerminal.h"

using namespace lcd;

namespace {

// Pads the number to three digits, so D(56) looks up strtxt_LCD_DISPLAY_056. An unknown variable
// yields an empty string, never a null dereference.
QString D(int n)
{
    const QString *v = ResourceTextVariable(QStringLiteral("strtxt_LCD_DISPLAY_%1").arg(n, 3, 10, QLatin1Char('0')));
    return v ? *v : QString();
}

} // namespace

// Kind selects the source in the transit record. Kinds from 2 up map to the tab arrays with an
// offset of two, so Kind 4 reads TabId[2] and TabValue[2]; any other unmatched kind keeps the
// values it was constructed with.
void TDadeLCD::TakeTableValue(TTerminalConfigTable &t) const
{
    if (t.Kind == 1) {
        t.ValueId = Transit.CustomerId;
        t.ValueText = Transit.CustomerName;
    } else if (t.Kind >= 2 && t.Kind - 2 < TTranzytRec::TabCount) {
        t.ValueId = Transit.TabId[size_t(t.Kind - 2)];
        t.ValueText = Transit.TabValue[size_t(t.Kind - 2)];
    } else if (t.Kind == 100) {
        t.ValueId = Transit.EnterpriseId;
        t.ValueText = Transit.EnterpriseShortName;
    } else if (t.Kind == 101) {
        t.ValueId = Transit.WeighingTypeId;
        t.ValueText = Transit.WeighingTypeName;
    }
}

void TDadeLCD::BuildTableList(int typeToSelect)
{
    Tables.clear();
    // CurrentTable points into Tables, so it must be reset whenever the list is cleared or it
    // would dangle.
    CurrentTable = nullptr;
    if (Card.IsTareOnly())
        return;
    const TTerminalConfig &c = *Config;
    const int k = Kind();
    // The list stays empty only when all four hold: not an Stx2000, car numbers enabled, no card
    // with a positive Id, and LCD_NoValuesNoAssembly set.
    if (!(k == Stx2000 || !c.LCD_IsCarNbrEnabled || Card.Id > 0 || !c.LCD_NoValuesNoAssembly))
        return;
    const size_t max = k == Stx2000 ? 3 : 4;
    // The key advances only when a table is really added, so skipped tables leave no gaps.
    int key = 1;
    auto add = [&](int type, const QString &name, bool required) {
        auto t = std::make_unique<TTerminalConfigTable>(type, name, 0, QString(), key++, required);
        TakeTableValue(*t);
        t->SelectFrame = PrepareFrame(Stx4000, s4000::EntryFrame(t->GetBit()), 0);
        Tables.push_back(std::move(t));
    };
    auto cardAllows = [&](size_t field) { return !c.LCD_IsCustomizedCard || Card.TerminalFields[field]; };
    auto caption = [&](int table) {
        if (Station.TableCaption)
            return Station.TableCaption(table);
        return table == 0 ? QStringLiteral("Klient") : QString();
    };
    // Added first and without a caption or card check, this table uses up one of the max places.
    if (c.LCD_IsLicActive)
        add(100, D(105), false);
    if (Tables.size() < max && c.LCD_IsTabActive[0] && cardAllows(0)) {
        const QString name = caption(0);
        if (!name.isEmpty())
            add(1, name, c.LCD_IsTabIsReq[0]);
    }
    // Caption index t becomes Kind t + 1, because Kind 1 is the customer: t = 3 gives Kind 4.
    // Config and card flags are still indexed by t.
    for (int t = 1; t <= 5 && Tables.size() < max; ++t) {
        const QString name = caption(t);
        if (name.isEmpty() || !c.LCD_IsTabActive[size_t(t)] || !cardAllows(size_t(t)))
            continue;
        add(t + 1, name, c.LCD_IsTabIsReq[size_t(t)]);
    }
    if (typeToSelect)
        CurrentTable = FindTable(typeToSelect);
}

void TDadeLCD::BuildInfoList()
{
    Infos.clear();
    CurrentInfo = nullptr;
    const TTerminalConfig &c = *Config;
    auto cardAllows = [&](size_t field) { return !c.LCD_IsCustomizedCard || Card.TerminalFields[field]; };
    for (int i = 1; i <= 5; ++i) {
        if (!Station.InfoField)
            break;
        const auto [name, numbersOnly] = Station.InfoField(i);
        // Card fields 6 to 10 belong to the info fields (i = 1 checks field 6), while the config
        // and transit arrays start at 0.
        if (name.isEmpty() || !c.LCD_IsInfoActive[size_t(i - 1)] || !cardAllows(size_t(5 + i)))
            continue;
        Infos.push_back(std::make_unique<TTerminalConfigInfo>(i, name, 0, Transit.InfoValue[size_t(i - 1)],
                                                              numbersOnly, c.LCD_IsInfoIsReq[size_t(i - 1)]));
    }
    // Declared mass goes last under number -1, apart from the numbered fields 1 to 5. A zero mass
    // is given as empty text.
    if (c.LCD_IsDeclMassActive && cardAllows(12))
        Infos.push_back(std::make_unique<TTerminalConfigInfo>(
            -1, D(56), 0, !Transit.DeclaredMass.IsZero() ? Transit.DeclaredMass.Normalized().ToString() : QString(), true,
            c.LCD_IsDeclMassIsReq));
}

// Returns true only if a table row was added; the plate line, prompts and padding do not count. A
// tableType of 0 takes every table.
bool TDadeLCD::BuildDisplayItems(int tableType)
{
    DisplayItems.clear();
    const int k = Kind();
    bool added = false;
    // With four tables the plate line is left out, so the tables alone fill four rows.
    if (Tables.size() < 4)
        DisplayItems.push_back(std::make_unique<TTerminalDisplayItem>(0, D(58) + Transit.Plate));
    bool anyTable = false;
    for (const auto &t : Tables) {
        // Evaluated before the filter, so the prompt below depends on all tables, not just the
        // requested type.
        anyTable = anyTable || t->Kind > 0;
        if (tableType != 0 && t->Kind != tableType)
            continue;
        DisplayItems.push_back(std::make_unique<TTerminalDisplayItem>(t->Kind, t->GetDisplayText(k, D(121)), t->Number));
        added = true;
    }
    if (k == Stx2000) {
        if (Tables.size() <= 3) {
            DisplayItems.push_back(std::make_unique<TTerminalDisplayItem>(0, D(102)));
            DisplayItems.push_back(std::make_unique<TTerminalDisplayItem>(0, anyTable ? D(103) : D(104)));
        }
    } else if (DisplayItems.size() <= 2) {
        // Reached with at most the plate line and one table, so the two prompts bring the list to
        // four rows at most.
        DisplayItems.push_back(std::make_unique<TTerminalDisplayItem>(0, CenterLine(D(59))));
        DisplayItems.push_back(std::make_unique<TTerminalDisplayItem>(0, CenterLine(D(60))));
    }
    while (DisplayItems.size() < 4)
        DisplayItems.push_back(std::make_unique<TTerminalDisplayItem>(0, QString()));
    return added;
}

// Null asks for the first table with a positive Kind. The last table, or a pointer no longer in
// Tables, gives null.
TTerminalConfigTable *TDadeLCD::NextTable(const TTerminalConfigTable *table) const
{
    if (!table) {
        for (const auto &t : Tables)
            if (t->Kind > 0)
                return t.get();
        return nullptr;
    }
    for (size_t i = 0; i < Tables.size(); ++i)
        if (Tables[i].get() == table)
            return i + 1 < Tables.size() && Tables[i + 1]->Kind > 0 ? Tables[i + 1].get() : nullptr;
    return nullptr;
}

TTerminalConfigTable *TDadeLCD::FindTable(int type) const
{
    for (const auto &t : Tables)
        if (t->Kind == type)
            return t.get();
    return nullptr;
}
