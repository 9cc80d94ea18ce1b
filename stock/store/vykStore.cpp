/*
 * Turns the flat rows that the stock module reads into the items of the trees and the operation
 * list, totals the lines of a stock process, and converts masses between kg and the station's
 * unit. The Create functions hand a new item to the caller, who owns it. Masses are kept in kg,
 * and the Stock functions at the end convert them for display or back. Those functions accept null
 * options and then work in kg.
 */
#include "stock/store/vykStore.h"

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "shell/vykWeightClasses.h"

#include <cstdlib>

using namespace DecimalLiterals;

std::unique_ptr<TStoreItem> TStoreItem::CreateFromRec(const TStoreRec &Rec)
{
    // ParentWasteId is not copied here; CreateFromRecWithParent adds it for the callers that need
    // it.
    auto i = std::make_unique<TStoreItem>();
    i->Kind = Rec.Kind;
    i->ImageIndex = Rec.ImageIndex;
    i->ProductId = Rec.ProductId;
    i->StoreProductId = Rec.StoreProductId;
    i->StoreId = Rec.StoreId;
    i->StoreName = Rec.StoreName;
    i->Caption = Rec.Caption;
    i->StockTotal = Rec.StockTotal;
    i->StockTotalCorr = Rec.StockTotalCorr;
    i->StockIn = Rec.StockIn;
    i->StockInCorr = Rec.StockInCorr;
    i->StockOut = Rec.StockOut;
    i->StockOutCorr = Rec.StockOutCorr;
    i->ProductName = Rec.ProductName;
    i->Month = Rec.Month;
    i->Year = Rec.Year;
    return i;
}

std::unique_ptr<TStoreItem> TStoreItem::CreateFromRecWithParent(const TStoreRec &Rec)
{
    auto i = CreateFromRec(Rec);
    i->ParentWasteId = Rec.ParentWasteId;
    return i;
}

std::unique_ptr<TStoreItem> TStoreItem::CreateRoot(const TStoreRec &Rec)
{
    auto i = std::make_unique<TStoreItem>();
    i->Kind = Rec.Kind;
    i->ImageIndex = Rec.ImageIndex;
    // The root takes only its kind and picture from the record; its texts are fixed and its
    // amounts stay at their defaults.
    i->Caption = strtxtStoreList;
    i->StoreName = strtxtStoreList;
    return i;
}

std::unique_ptr<TStoreItem> TStoreItem::CreateYear(int Year)
{
    auto i = std::make_unique<TStoreItem>();
    i->Kind = snkYear;
    // Year 0 stands for the group of previous years; 2024 gives the year caption followed by "
    // 2024".
    i->Caption = Year == 0 ? strtxtStockPreviousYears : strtxtStockYear + QLatin1Char(' ') + QString::number(Year);
    i->ImageIndex = siYear;
    i->Year = Year;
    return i;
}

std::unique_ptr<TStoreItem> TStoreItem::CreateStore(const TStoreRec &Rec)
{
    auto i = std::make_unique<TStoreItem>();
    i->Kind = Rec.Kind;
    i->ImageIndex = Rec.ImageIndex;
    i->Caption = Rec.Caption;
    i->StoreName = Rec.Caption;
    i->ProductId = Rec.ProductId;
    // In a store's record ProductId holds the store's id and Caption its name, so both are copied
    // twice. CreateFromRec would take StoreId and StoreName from their own fields instead.
    i->StoreId = Rec.ProductId;
    i->StockTotal = Rec.StockTotal;
    i->StockTotalCorr = Rec.StockTotalCorr;
    i->StockIn = Rec.StockIn;
    i->StockInCorr = Rec.StockInCorr;
    i->StockOut = Rec.StockOut;
    i->StockOutCorr = Rec.StockOutCorr;
    i->Month = Rec.Month;
    i->Year = Rec.Year;
    return i;
}

std::unique_ptr<TOperItem> TOperItem::CreateFromRec(const TOperRec &Rec)
{
    auto i = std::make_unique<TOperItem>();
    i->OperationId = Rec.OperationId;
    i->WeighingId = Rec.WeighingId;
    i->UserName = Rec.UserName;
    i->OperTypeId = Rec.OperTypeId;
    i->OperDate = Rec.OperDate;
    i->Net = Rec.Net;
    i->NetCorr = Rec.NetCorr;
    i->ScaleId = Rec.ScaleId;
    i->StockTotal = Rec.StockTotal;
    i->StockTotalCorr = Rec.StockTotalCorr;
    i->StockOut = Rec.StockOut;
    i->StockOutCorr = Rec.StockOutCorr;
    i->StockIn = Rec.StockIn;
    i->StockInCorr = Rec.StockInCorr;
    i->Note = Rec.Note;
    i->ManualMark = Rec.ManualFlag >= 1 ? strWGT_HAND : QString();
    i->TypeCode = Rec.TypeCode;
    i->TypeText = Rec.TypeText;
    i->ScaleName = Rec.ScaleName;
    i->WeighingNo = Rec.WeighingNo;
    i->PlateNo = Rec.PlateNo;
    i->ProcessId = Rec.ProcessId;
    // Types 1 and 4 share a picture, 2 has its own, and every other type gets the neutral siOper0.
    switch (Rec.OperTypeId) {
    case 1:
    case 4: i->ImageIndex = siOper1; break;
    case 2: i->ImageIndex = siOper2; break;
    default: i->ImageIndex = siOper0; break;
    }
    return i;
}

TDecimal TStoreProcessItem::GetNetAfterLoss() const
{
    // A loss larger than the mass gives zero instead of a negative net.
    if (LossKg > Mass)
        return TDecimal();
    const TDecimal r = Mass - LossKg;
    // The percentage applies to what is left after the loss in kg, and only that part is rounded.
    // Mass 343, loss 10 and 1.25 percent: 333 remain, 4.1625 rounds to 4.16, the net is 328.84.
    const TDecimal p = (LossPercent * 0.01_d * r).Round(2);
    return r - p;
}

TStoreProcess::TStoreProcess() : OperDate(QDateTime::currentDateTime()) {}

TDecimal TStoreProcess::GetNetTotal() const
{
    TDecimal sum;
    // Adds nets already rounded line by line, so the total matches the lines shown.
    for (const auto &l : Lines)
        sum += l->GetNetAfterLoss();
    return sum;
}

TDecimal TStoreProcess::GetMassTotal() const
{
    TDecimal sum;
    for (const auto &l : Lines)
        sum += l->Mass;
    return sum;
}

namespace {
bool InTonnes(const TWeightOpt *Options)
{
    return Options && (Options->MassUnitIdx == 1 || Options->MassUnitIdx == 2);
}
} // namespace

TDecimal StockDisplayFromKg(const TWeightOpt *Options, const TDecimal &Kg)
{
    return InTonnes(Options) ? Kg * 0.001_d : Kg;
}

TDecimal StockKgFromDisplay(const TWeightOpt *Options, const TDecimal &Display)
{
    return InTonnes(Options) ? Display * 1000 : Display;
}

QString StockMassText(const TWeightOpt *Options, int Decimals, const TDecimal &Kg)
{
    const TDecimal value = StockDisplayFromKg(Options, Kg);
    int d = Decimals;
    // A negative Decimals means choose by unit: in kg a whole value gets none and a fraction two,
    // so 1500 stays whole and 1500.5 shows two; in tonnes the options decide.
    if (d < 0) {
        if (!Options || Options->MassUnitIdx == 0)
            d = value.Truncate(0) == value ? 0 : 2;
        else
            d = Options->GetMassDecimals();
    }
    return value.Format(d);
}

QString StockMassWithUnit(const TWeightOpt *Options, int Decimals, const TDecimal &Kg)
{
    return StockMassText(Options, Decimals, Kg) + QLatin1Char(' ') + (Options ? Options->GetMassUnitName() : QString());
}

int StockDaysBetween(const QDateTime &A, const QDateTime &B)
{
    if (!A.isValid() || !B.isValid())
        return 0;
    // Counts full 24-hour spans in either order, not calendar days: 47 hours give 1, and 23:00 to
    // 01:00 gives 0. An invalid date also gives 0.
    const qint64 ms = std::abs(A.msecsTo(B));
    return int(ms / (24LL * 3600 * 1000));
}
