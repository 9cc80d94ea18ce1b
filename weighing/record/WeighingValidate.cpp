// TWeighingItem::Validate: the station's required fields, the limits of the info
// texts, the declared mass and the split values, checked in a fixed order; the first
// failure is reported with the part (among the active ones) and the field to focus.

#include "weighing/record/WeighingItem.h"

#include <cmath>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "shell/vykWeightClasses.h"

namespace {

// The widths of the stored info columns.
int InfoLengthLimit(int info)
{
    return info == 1 ? 500 : 250;
}

// Missing options or a missing table count as not obligatory. The tab number must be 1 to 11,
// because it is used as an index without a check.
bool TabObligatory(const TWeightOpt *o, int tab)
{
    return o && o->DictionaryTables[tab - 1] && o->DictionaryTables[tab - 1]->Obligatory;
}

const TCnfTable *InfoSetting(const TWeightOpt *o, int info)
{
    return o ? o->InfoFields[info - 1].get() : nullptr;
}

} // namespace

TWeighingValidation TWeighingItem::Validate(bool checkNumber)
{
    TWeighingValidation r;
    // Fills the result by reference and returns a copy, so each failing check can leave Validate
    // in one statement.
    auto fail = [&r](const QString &message, int partIndex, int code) {
        r.Message = message;
        r.PartIndex = partIndex;
        r.FieldCode = code;
        return r;
    };
    const TWeightOpt *o = Options;

    if (o && o->IsMassDeclNeeded && DeclaredMass.IsZero())
        return fail(strtxtValidateDeclMass, -1, 50);

    int n = -1;
    for (auto &pp : Parts) {
        TWeighingSingleItem &p = *pp;
        if (p.Deleted)
            continue;
        // Counts active parts only, matching the index that GetActivePart expects.
        ++n;
        if (checkNumber && p.Number.trimmed().isEmpty())
            return fail(strtxtNoWgtNumber, n, -2);

        // Ids of 0, -1 and 1 all mean that no dictionary customer was chosen. The values filled in
        // below stay in the record even if a later check fails.
        if (p.CustomerInUse && p.CustomerId <= 1) {
            if (o && o->CustomerTable && o->CustomerTable->Obligatory)
                return fail(FormatText(strtxtEmptyField, {p.CustomerTitle}), n, 0);
            // A one-off customer (id 1 with a typed name) keeps the name it was given.
            if (!(p.CustomerId == 1 && o && o->ElemCustIncident))
                p.CustomerName = NoValueText;
            p.CustomerId = 1;
        }

        for (int k = 1; k <= TWeighingSingleItem::TabCount; ++k) {
            TWeighingTab &t = p.Tab(k);
            if (!t.TabInUse || t.TabId > 1)
                continue;
            if (TabObligatory(o, k))
                return fail(FormatText(strtxtEmptyField, {t.TabTitle}), n, k);
            t.TabId = 1;
            t.TabValue = NoValueText;
        }

        // All required info texts are checked before any format or length, so an empty required
        // field 5 is reported ahead of an overlong field 2. The code is 19 plus the field number,
        // giving 20 for the first and 27 for the eighth.
        for (int k = 1; k <= TWeighingSingleItem::InfoCount; ++k) {
            const TWeighingInfo &i = p.Info(k);
            const TCnfTable *s = InfoSetting(o, k);
            if (i.InfoInUse && s && s->Obligatory && i.InfoValue.trimmed().isEmpty())
                return fail(FormatText(strtxtEmptyField, {i.InfoTitle}), n, 19 + k);
        }

        for (int k = 1; k <= TWeighingSingleItem::InfoCount; ++k) {
            const TWeighingInfo &i = p.Info(k);
            if (!i.InfoInUse)
                continue;
            const TCnfTable *s = InfoSetting(o, k);
            const QString trimmed = i.InfoValue.trimmed();
            if (s && s->NumbersOnly && !trimmed.isEmpty()) {
                bool ok = false;
                ParseFloatRegional(trimmed, 0, FormatSettings(), &ok);
                if (!ok)
                    return fail(FormatText(strtxtNumbersOnlyField, {i.InfoTitle}), n, 19 + k);
            }
            const int limit = InfoLengthLimit(k);
            // The length is taken from the untrimmed text, so leading and trailing spaces count
            // towards the limit.
            if (i.InfoValue.length() > limit)
                return fail(FormatText(strtxtTextTooLong, {i.InfoTitle, limit}), n, 19 + k);
        }
    }

    // First weighings skip the split checks; GetNetMass would return -1 for them, and any positive
    // sum would exceed that.
    if ((WeighingKind == KindSecond || WeighingKind == KindSingle) && GetActivePartCount() > 1
        && (IsSplitByPercent() || IsSplitByMass())) {
        int zeros = 0;
        TDecimal sum;
        n = -1;
        for (const auto &p : Parts) {
            if (p->Deleted)
                continue;
            ++n;
            if (IsSplitByPercent() && p->SplitValue.IsZero())
                return fail(strtxtValidateDivide1, n, 30);
            if (p->SplitValue.IsZero())
                ++zeros;
            sum += p->SplitValue;
        }
        // A split by mass needs exactly one part without a value. With a net of 10000, parts of
        // 6000 and 0 pass, 6000 and 4000 fail here because none is zero, and 12000 and 0 fail the
        // sum check below.
        if (IsSplitByMass() && zeros != 1)
            return fail(strtxtValidateDivide2, -1, 30);
        // Percentages are typed with at most two decimals; compare at that precision so
        // 33.33 + 33.33 + 33.34 is 100.
        if (IsSplitByPercent() && sum.Round(2) != 100)
            return fail(strtxtValidateDivide3, -1, 30);
        if (IsSplitByMass() && sum > GetNetMass())
            return fail(strtxtValidateDivide4, -1, 30);
    }
    return r;
}
