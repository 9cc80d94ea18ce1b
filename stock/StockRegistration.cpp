#include "stock/StockRegistration.h"

#include <QApplication>

#include "core/DecimalDb.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/cards/frmCard.h"
#include "invoices/contracts/modContract.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "stock/concrete/frmCompatibilityDeclaration.h"
#include "stock/concrete/frmOrder.h"
#include "stock/concrete/frmPompWork.h"
#include "stock/frmGrainWaiting.h"
#include "stock/packaging/modBox.h"
#include "stock/store/StockProcessHooks.h"
#include "stock/store/frmStore.h"
#include "stock/store/modStore.h"
#include "stock/store/vykStore.h"
#include "stock/grain/modGrainAnalysers.h"
#include "stock/wagonsets/cManagerCompositionReceipt.h"
#include "stock/wagonsets/frameComposition.h"
#include "stock/wagonsets/frmComposition.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "stock/wagonsets/frmCompWeighingList.h"
#include "stock/wagonsets/modComposition.h"
#include "weighing/axles/TrainWeighing.h"
#include "weighing/frames/frameExt.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/window/WeighingDevices.h"
#include "weighing/window/frmBoxList.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/frmWeighListEdit.h"

namespace {

TWeightOpt *stationOptions()
{
    return FormMainVyk ? FormMainVyk->GetStationOptions() : (ModuleComposition ? ModuleComposition->Options() : nullptr);
}

TManagerCompositionReceipt *receipts(TWeightOpt *Options)
{
    TManagerCompositionReceipt *r = TManagerCompositionReceipt::GetInstance();
    if (Options)
        r->Options = Options;
    return r;
}

// The weighings-to-wagons window, then the train's ticket and the offer to finish.
bool assignToSet(QWidget *Owner, TWeightOpt *Options, QList<int> &Ids, int &SetId,
                 std::vector<std::unique_ptr<TItemTrainWeighing>> &Wagons)
{
    if (FormCompWeighingList || Ids.isEmpty())
        return false;
    TModuleComposition *m = EnsureModuleComposition(Options);
    receipts(Options ? Options : m->Options());
    TSimpleItem result;
    QPointer<TFormCompWeighingList> w = new TFormCompWeighingList(Owner, Options ? Options : m->Options(), &result,
                                                                  &Ids, &Wagons);
    const bool ok = w->exec() == QDialog::Accepted;
    delete w.data();
    if (ok)
        SetId = result.Id;
    return ok;
}

void registerWagonSets()
{
    // A record added from the weighing window goes to its lookup field unless the
    // wagon-sets window is open over it.
    DictWindowHooks().CompositionWindowOpen = [] { return !FormComposition.isNull(); };
    WindowRegistry().Register(QStringLiteral("AkcCompositionList"), [](QWidget *Owner) {
        TWeightOpt *o = stationOptions();
        EnsureModuleComposition(o);
        receipts(o);
        TItemID holder;
        ShowCompositionWindow(Owner, o, holder);
    });
    TSideFrameMaker &page = SideFrameMakers().Composition;
    page.Make = [](QWidget *Panel, TWeightOpt *Options) -> QWidget * {
        EnsureModuleComposition(Options);
        receipts(Options);
        auto *f = new TFrameCompositionList(Panel, Options);
        f->LoadCompositions(0);
        return f;
    };
    page.SetLargeFonts = [](QWidget *Frame) {
        if (auto *f = qobject_cast<TFrameCompositionList *>(Frame))
            f->SetLargeFonts();
    };
    page.Release = [](QWidget *Frame) {
        if (auto *f = qobject_cast<TFrameCompositionList *>(Frame))
            f->ReleaseData();
    };
    // A dynamic train is stored wagon by wagon through the wagon-set procedure.
    TrainWeighingStore() = [](TItemLocomotiveWeighing &Train, TTrainStoreRequest &r) {
        return EnsureModuleComposition()->SaveDynamicTrainWeighing(Train, r.CompanyId, r.ScaleDbId, r.UserId,
                                                                   r.WeighingTypeId, r.StationName, r.ScaleKindLetter,
                                                                   &r.Failure);
    };
    TTrainCompositionHooks &train = TrainCompositionHooks();
    train.LoadSetWagons = [](int SetId, TItemLocomotiveWeighing &Train) {
        EnsureModuleComposition()->LoadSetWagons(SetId, Train.Wagons);
    };
    train.AssignToSet = assignToSet;
    train.FinishTrainWeighing = [](int SetId, int Count, const std::vector<std::unique_ptr<TItemTrainWeighing>> &W) {
        TModuleComposition *m = EnsureModuleComposition();
        receipts(m->Options());
        m->FinishTrainWeighing(SetId, Count, W);
    };
    // A stored weighing of a part filled from a set's wagon is linked to that wagon.
    TModuleDoubleWeight::StationAddWagonWeighing() = [](TDbTransaction *t, int WagonEntryId, int WeighingId) {
        if (EnsureModuleComposition()->AddWagonWeighing(t, WagonEntryId, WeighingId) <= 0)
            throw EDatabaseError(QStringLiteral("The weighing was not linked to its wagon"));
    };
    // A new data set of a set's wagon takes the set's customer, product and dictionary-2 value.
    TFormCard::LoadWagonSet = [](int SetId, TCardWagonSet &Set) {
        TCompositionItem item;
        EnsureModuleComposition()->LoadComposition(SetId, false, item);
        if (item.Id <= 0)
            return false;
        Set.CustomerId = item.Customer.Id;
        Set.CustomerName = item.Customer.Name;
        Set.CustomerAddress = item.Customer.Address;
        Set.CustomerPostCode = item.Customer.PostCode;
        Set.CustomerTaxId = item.Customer.Nip;
        Set.Tab1Id = item.Product.Id;
        Set.Tab1Name = item.Product.Name;
        Set.Tab2Id = item.Tab2.Id;
        Set.Tab2Name = item.Tab2.Name;
        return true;
    };
    WeighListCompositionPrinter() = [](TWeightOpt *Options, int Kind, int WeighingId) {
        EnsureModuleComposition(Options);
        return PreviewCompositionReport(Options, Kind, 0, WeighingId);
    };
    TransitHooks().AssignToWagonSet = [](QWidget *Owner, const QList<int> &Ids) {
        TWeightOpt *o = stationOptions();
        QList<int> left = Ids;
        int set = 0;
        std::vector<std::unique_ptr<TItemTrainWeighing>> wagons;
        if (!assignToSet(Owner, o, left, set, wagons))
            return false;
        TModuleComposition *m = EnsureModuleComposition(o);
        m->FinishTrainWeighing(set, int(left.size()), wagons);
        return true;
    };
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { TManagerCompositionReceipt::ReleaseInstance(); });
}

// The concrete plant's three windows of the main menu, one of each at a time, modal.
void registerConcretePlant()
{
    WindowRegistry().Register(QStringLiteral("AkcOrderList"), [](QWidget *Owner) {
        if (!FormOrderList)
            (new TFormOrderList(Owner, stationOptions()))->exec();
    });
    WindowRegistry().Register(QStringLiteral("AkcPompWorkList"), [](QWidget *Owner) {
        if (!FormPompWorkList)
            (new TFormPompWorkList(Owner, stationOptions()))->exec();
    });
    WindowRegistry().Register(QStringLiteral("AkcCompatibilityDeclaration"), [](QWidget *Owner) {
        if (!FormCompatibilityDeclaration)
            (new TFormCompatibilityDeclaration(Owner, stationOptions(), 1))->exec();
    });
}

} // namespace

// The stock process document's limit check is the contracts' check; the window adds
// the store's name to each row.
void RegisterStockLimitCheck()
{
    StockLimitCheck() = [](const TStockLimitQuery &Query, std::vector<TStockLimitRow> &Rows) {
        TWeightOpt *o = Query.Options ? Query.Options : stationOptions();
        std::vector<TContractInfoItem> items;
        TModuleContract *m = EnsureModuleContract(o);
        const int result = m->CheckContractLimits(Query.OperationId, Query.ContractType, Query.Date, Query.ProductId,
                                                  Query.CustomerId, Query.StoreId, Query.DictFourId, Query.RecoveryId,
                                                  Query.DisposalId, Query.MassKg, items);
        for (const TContractInfoItem &i : items) {
            TStockLimitRow r;
            r.DecisionNo = i.ContractNumber;
            if (o) {
                r.Accepted = i.GetAcceptedText(*o);
                r.CurrentMass = i.GetCurrentMassText(*o);
                r.Total = i.GetTotalText(*o);
                r.Limit = i.GetLimitText(*o);
                r.Status = i.GetStatusText(*o);
            }
            Rows.push_back(r);
        }
        if (result < 0) {
            TStockLimitRow r;
            r.Status = m->LastError;
            Rows.push_back(r);
        }
        return result;
    };
    // The contracts' narrowing of the document's destination stores and processes.
    StockContractStores() = [](const QList<int> &ProductIds) {
        QList<int> stores;
        EnsureModuleContract(stationOptions())->LoadContractStores(ProductIds, stores);
        return stores;
    };
    StockContractProcesses() = [](int ProductId, QList<int> &RecoveryIds, QList<int> &DisposalIds) {
        TProcessContractItem p;
        EnsureModuleContract(stationOptions())->LoadProductProcesses(ProductId, p);
        RecoveryIds = p.RecoveryIds;
        DisposalIds = p.DisposalIds;
    };
}

void RegisterPackagingWindows()
{
    TPackagingDictionary &d = PackagingDictionary();
    d.Search = [](const QString &Text) {
        TModuleBox *m = EnsureModuleBox(stationOptions());
        std::vector<TPackagingKindRow> rows;
        m->Search(Text);
        TDbQuery *q = m->QQuery;
        if (!q->Active())
            return rows;
        for (q->First(); !q->Eof(); q->Next()) {
            TPackagingKindRow r;
            r.Id = q->FieldByName(QStringLiteral("ID")).AsInteger();
            r.Code = q->FieldByName(QStringLiteral("KOD")).AsString();
            r.Name = q->FieldByName(QStringLiteral("NAZWA")).AsString();
            r.Mass = DecimalFromDb(q->FieldByName(QStringLiteral("MASA")));
            const TDbValue &when = q->FieldByName(QStringLiteral("DATA_WAZENIA"));
            if (!when.IsNull())
                r.LastWeighing = when.AsDateTime();
            r.FromErp = q->FieldByName(QStringLiteral("ID_FROM_ERP")).AsInteger() > 0;
            rows.push_back(r);
        }
        return rows;
    };
    d.Save = [](int Id, const QString &Code, const QString &Mass, const QString &Name, QString &Error) {
        TModuleBox *m = EnsureModuleBox(stationOptions());
        m->LastError.clear();
        const int id = m->SavePackaging(Id, Code, TDecimal::FromString(Mass), Name);
        Error = m->LastError;
        return id;
    };
    d.Delete = [](int Id, QString &Error) {
        TModuleBox *m = EnsureModuleBox(stationOptions());
        m->LastError.clear();
        const TModuleBox::TDeleteResult r = m->DeletePackaging(Id);
        Error = m->LastError;
        return r == TModuleBox::drDeleted   ? TPackagingDeletion::Deleted
               : r == TModuleBox::drRefused ? TPackagingDeletion::Refused
                                            : TPackagingDeletion::Failed;
    };
    d.CodeOrNameTaken = [](int Id, const QString &Code, const QString &Name) {
        return EnsureModuleBox(stationOptions())->IsCodeOrNameTaken(Id, Code, Name);
    };
    d.Get = [](int Id, TBoxItem &Kind) {
        TBoxRec r;
        if (!EnsureModuleBox(stationOptions())->GetPackaging(Id, r))
            return false;
        Kind.BoxId = r.Id;
        Kind.Code = r.Code;
        Kind.Name = r.Name;
        Kind.UnitMass = r.Mass;
        return true;
    };
    d.WeighingContainer = [](int WeighingId, QString &Code, QString &Name) {
        return EnsureModuleBox(stationOptions())->GetWeighingContainer(WeighingId, Code, Name);
    };
    // "Opakowania..." of the main menu: the dictionary of kinds, one window, modal.
    WindowRegistry().Register(QStringLiteral("AkcOpakTab"), [](QWidget *Owner) {
        static QPointer<TFormBoxList> open;
        if (open) {
            open->raise();
            open->activateWindow();
            return;
        }
        TWeightOpt *o = stationOptions();
        EnsureModuleBox(o);
        open = TFormBoxList::Create(Owner, o && o->CointainerChName, o);
        open->exec();
        delete open.data();
    });
    // Ctrl+O of the weighing-edit window: the packaging window over the part.
    WeighListEditBoxWindow().Show = [](QWidget *Owner, TWeightOpt *Options, bool Containers,
                                       TWeighingSingleItem &Part) {
        TModuleDoubleWeight kinds(nullptr, Options);
        TFormBoxList *w = TFormBoxList::CreateForWeighing(Owner, Containers, &Part.Boxes, Options, &kinds);
        const bool ok = w->exec() == QDialog::Accepted;
        delete w;
        return ok;
    };
    WeighListEditBoxWindow().ShowWeighing = [](QWidget *Frame, TWeighingSingleItem *Part) {
        if (auto *f = qobject_cast<TFramePackage *>(Frame)) {
            f->BindPart(Part ? &Part->Boxes : nullptr);
            f->ShowWeighing(Part ? Part->Boxes : TBoxOper());
        }
    };
}

void RegisterStockWindows()
{
    RegisterPackagingWindows();
    RegisterStockLimitCheck();
    // The analysers of every grain manager come from the station database.
    grain::InstallGrainAnalyserStore();
    registerWagonSets();
    registerConcretePlant();
    // One waiting window at a time, modal; the weighing is stored already, so
    // how it closes does not matter to the weighing window.
    weighwin::GrainWaitingWindow() = [](QWidget *Owner, int WeighingId, TWeightOpt *Options) {
        if (TFormGrainWaiting *open = TFormGrainWaiting::Instance()) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto *w = new TFormGrainWaiting(Owner, WeighingId, Options);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->exec();
    };

    // "Magazyn" of the weighing window: one stock window, modal.
    weighwin::StoreWindow() = [](QWidget *Owner, TWeightOpt *Options) {
        if (FormStore) {
            FormStore->raise();
            FormStore->activateWindow();
            return;
        }
        auto *w = new TFormStore(Owner, Options);
        w->exec();
    };
    // A completed weighing's stock confirmation: the operations it booked, confirmed or
    // corrected in the stock window. A weighing that booked nothing asks nothing.
    weighwin::StockConfirmation() = [](QWidget *Owner, int WeighingId, TWeightOpt *Options) {
        std::vector<TWeighingStockRow> rows;
        if (!EnsureModuleStore(Options)->LoadWeighingOperations(WeighingId, rows) || rows.empty())
            return;
        QStringList lines;
        for (const TWeighingStockRow &r : rows)
            lines << FormatText(strtxtStockConfirmLine,
                                {r.TypeText, StockMassWithUnit(Options, -1, r.NetKg), r.ProductName, r.StoreName});
        if (AskYesNo(FormatText(strtxtStockConfirm, {lines.join(QLatin1Char('\n'))})))
            return;
        weighwin::StoreWindow()(Owner, Options);
    };
}
