/*
 * Holds an agreement in memory as groups that own their lines, and turns limits and check results
 * into display text. Each line carries a copy of its group's id and limit, filled in when the line
 * is added and rewritten by the group's setters, so those values should be changed through the
 * group. Masses are formatted in one place with the station options, and a limit of zero or less
 * counts as no limit throughout.
 */
#include "invoices/contracts/uContract.h"

#include <cmath>

#include "core/vykResources.h"
#include "invoices/model/uInvoice.h"
#include "shell/vykWeightClasses.h"

// Any value outside 1 to 4, 0 included, reads as a limit for the whole contract.
QString ContractLimitTypeText(int LimitType)
{
    switch (LimitType) {
    case 1:
        return strtxtForMonth;
    case 2:
        return strtxtForYear;
    case 3:
        return strtxtForYearAddress;
    case 4:
        return strtxtForYearCitizen;
    default:
        return strtxtForContract;
    }
}

// The time part of Day is dropped first, so any moment of a day gives the same result,
// 23:59:59.999, and applying it twice changes nothing.
TDateTime ContractDayEnd(TDateTime Day)
{
    // The whole last day: a weighing at 23:59:59.5 still falls inside.
    return std::floor(Day) + (86400.0 - 0.001) / 86400.0;
}

QString ContractMassText(const TWeightOpt &Options, const TDecimal &Kg)
{
    return Options.FormatMass(-1, Kg.ToDouble());
}

// --- a line ---------------------------------------------------------------------------------

QString TContractLineItem::GetLimitRangeText(const TWeightOpt &Options) const
{
    // A bound of zero or less counts as not set. With 0 and 500 only the "< " form is written;
    // with neither bound the text is empty.
    const bool from = LimitFrom.Sign() > 0;
    const bool to = LimitTo.Sign() > 0;
    if (from && to)
        return ContractMassText(Options, LimitFrom) + QStringLiteral(" - ") + ContractMassText(Options, LimitTo);
    if (from)
        return QStringLiteral("> ") + ContractMassText(Options, LimitFrom);
    if (to)
        return QStringLiteral("< ") + ContractMassText(Options, LimitTo);
    return QString();
}

QString TContractLineItem::GetVatText() const
{
    // VatType 1 and 2 take precedence over the rate, so Vat is ignored for them. Otherwise the
    // bare number is returned, without a percent sign.
    if (VatType == 1)
        return QStringLiteral("zw");
    if (VatType == 2)
        return QStringLiteral("np");
    return QString::number(Vat);
}

// --- a group --------------------------------------------------------------------------------

void TContractLineGroup::SetId(int Value)
{
    Id = Value;
    // Deleted lines are updated too, so no line keeps an outdated group id.
    for (auto &l : Lines)
        l->GroupId = Value;
}

void TContractLineGroup::SetLimit(const TDecimal &Value)
{
    Limit = Value;
    for (auto &l : Lines)
        l->GroupLimit = Value;
}

void TContractLineGroup::SetLimitType(int Value)
{
    LimitType = Value;
    for (auto &l : Lines)
        l->GroupLimitType = Value;
}

void TContractLineGroup::SetDeleted(bool Value)
{
    Deleted = Value;
    for (auto &l : Lines)
        l->Deleted = true;
}

int TContractLineGroup::LiveLineCount() const
{
    int n = 0;
    for (const auto &l : Lines)
        n += l->Deleted ? 0 : 1;
    return n;
}

// Stores a copy, so later changes to the argument do not reach the group; use the returned pointer
// instead. The group values in the argument are overwritten. The pointer survives further
// additions, because each line is allocated separately, but the group keeps ownership.
TContractLineItem *TContractLineGroup::AddLine(const TContractLineItem &Line)
{
    auto l = std::make_unique<TContractLineItem>(Line);
    l->GroupId = Id;
    l->GroupLimit = Limit;
    l->GroupLimitType = LimitType;
    Lines.push_back(std::move(l));
    return Lines.back().get();
}

// --- an agreement ---------------------------------------------------------------------------

void TContractItem::Clear()
{
    Id = 0;
    Number.clear();
    DateFrom = DateTo = 0;
    CustomerId = 0;
    CustomerCode.clear();
    CustomerName.clear();
    CustomerAddress.clear();
    CustomerPostTown.clear();
    Deleted = false;
    PaymentForm = PaymentDays = 0;
    ContractType = ctCustomerContract;
    WeighingType = AnyWeighingType;
    Limit = Limit2 = TDecimal();
    LimitType = LimitType2 = 0;
    DisposalId = RecoveryId = 0;
    IsW = IsZb = IsOd = IsUn = IsOk = false;
    Description.clear();
    Tab2Id = 0;
    Tab2Name.clear();
    Files.clear();
    Stores.clear();
    // Destroys the groups with their lines; pointers obtained earlier from FindGroup, AddGroup or
    // AddLine are dangling afterwards.
    Groups.clear();
    Tab4Items.clear();
    PaymentTypes.clear();
    TInvoice::FillPaymentKinds(PaymentTypes);
}

// Deleted groups are found as well, and the first match wins if ids repeat. Callers must handle
// null.
TContractLineGroup *TContractItem::FindGroup(int GroupId) const
{
    for (const auto &g : Groups)
        if (g->Id == GroupId)
            return g.get();
    return nullptr;
}

TContractLineGroup *TContractItem::AddGroup()
{
    Groups.push_back(std::make_unique<TContractLineGroup>());
    return Groups.back().get();
}

// Searches from the end: with groups A, B and a deleted C it returns B. When no live group exists
// it appends one, so the result is never null but the call can change the agreement.
TContractLineGroup *TContractItem::GetOpenGroup()
{
    for (auto it = Groups.rbegin(); it != Groups.rend(); ++it)
        if (!(*it)->Deleted)
            return it->get();
    return AddGroup();
}

void TContractItem::NumberLines()
{
    // The count runs on across groups: three lines with the second deleted, then a group of two,
    // get 1, 2 and 3, 4. Deleted lines keep their old number.
    int n = 1;
    for (const auto &g : Groups) {
        if (g->Deleted)
            continue;
        for (auto &l : g->Lines)
            if (!l->Deleted)
                l->No = n++;
    }
}

void TContractItem::SetDeleted(bool Value)
{
    Deleted = Value;
    for (auto &g : Groups)
        g->SetDeleted(Value);
}

// --- a check row ----------------------------------------------------------------------------

double TContractInfoItem::GetUsedPercent() const
{
    // Guards the division below. The result is not capped: a total of 2500 against a limit of 2000
    // gives 125.
    if (Limit.Sign() <= 0)
        return 0;
    return GetTotal().ToDouble() / Limit.ToDouble() * 100.0;
}

QString TContractInfoItem::GetAcceptedText(const TWeightOpt &Options) const
{
    return Accepted.Sign() > 0 ? ContractMassText(Options, Accepted) : QString();
}

QString TContractInfoItem::GetCurrentMassText(const TWeightOpt &Options) const
{
    return ContractMassText(Options, Current);
}

QString TContractInfoItem::GetTotalText(const TWeightOpt &Options) const
{
    return GetTotal().Sign() > 0 ? ContractMassText(Options, GetTotal()) : QString();
}

QString TContractInfoItem::GetLimitText(const TWeightOpt &Options) const
{
    if (Limit.Sign() <= 0)
        return QString();
    return ContractMassText(Options, Limit) + QLatin1Char(' ') + ContractLimitTypeText(LimitType);
}

QString TContractInfoItem::GetStatusText(const TWeightOpt &Options) const
{
    QString s = (GetState() < 0 ? strtxtContract001 : strtxtContract002) + QLatin1Char(' ')
                + ContractMassText(Options, GetRemaining());
    switch (ResultType) {
    case 1:
        s += QLatin1Char(' ') + strtxtContract003;
        break;
    case 2:
        s += QLatin1Char(' ') + strtxtContract004;
        break;
    case 3:
    // Results 3 and 4 share one text, which depends on whether the agreement is a decision; other
    // values add nothing.
    case 4:
        s += QLatin1Char(' ') + (ContractType == ctDecision ? strtxtContract007 : strtxtContract005);
        break;
    default:
        break;
    }
    if (PaidMass.Sign() > 0)
        s += QStringLiteral(", ") + strtxtContractPaymentFor + QLatin1Char(' ') + ContractMassText(Options, PaidMass);
    return s;
}
