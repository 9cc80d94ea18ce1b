#include "waste/WasteRegistration.h"

#include <QApplication>

#include "core/widgets/vykUtilsWidgets.h"
#include "invoices/contracts/ContractHooks.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "stock/store/StockProcessHooks.h"
#include "waste/frmEnvPaymentSpr.h"
#include "waste/frmEnvPriceList.h"
#include "waste/frmKEOList.h"
#include "waste/frmKPO.h"
#include "waste/frmKPOSummary.h"
#include "waste/frmKPO_Report.h"
#include "waste/frmWasteConf.h"
#include "waste/frmWasteList.h"
#include "waste/modWaste.h"
#include "weighing/window/WeighingController.h"
#include "weighlist/WeighListHooks.h"

namespace {

// A transfer card is made only for a waste: a product with a catalogue waste code.
const char WasteCardNotWasteText[] = "To ważenie nie dotyczy odpadu: jego towar nie ma kodu odpadu z katalogu "
                                     "(Edycja → Odpady → „Lista odpadów...”). Karta przekazania odpadu powstaje "
                                     "tylko dla odpadu.";

TWeightOpt *StationOptions(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    if (main || (main = FormMainVyk))
        return main->GetStationOptions();
    // Without the main window: the options the waste data module was made with.
    return ModuleWaste ? ModuleWaste->Options() : nullptr;
}

// One window of a kind at a time, modal, freed when it closes.
template <typename Window, typename Make>
bool RunOnce(QPointer<Window> &Global, Make &&make)
{
    if (Global) {
        Global->raise();
        Global->activateWindow();
        return false;
    }
    Window *w = make();
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w->exec() == QDialog::Accepted;
}

// The transfer card of a stored weighing: a new card of that weighing, or the stored
// card that already covers it; true when the card was saved. A weighing that is no
// waste opens nothing (and is told so when WarnNotWaste).
bool RunWasteCardOfWeighing(QWidget *Owner, TWeightOpt *Options, int WeighingId, bool WarnNotWaste)
{
    if (FormKPO)
        return false;
    TModuleWaste *m = EnsureModuleWaste(Options);
    TWasteKPO probe;
    if (m->LoadKpoFromWeighing(probe, WeighingId, true) != 1 || probe.Waste.Id <= 0) {
        if (WarnNotWaste)
            ShowWarning(QString::fromUtf8(WasteCardNotWasteText), QApplication::applicationName());
        return false;
    }
    if (probe.Id > 0)
        return RunOnce(FormKPO, [&] { return TFormKPO::CreateForCard(Owner, probe.Id, WeighingId, Options); });
    return RunOnce(FormKPO, [&] { return TFormKPO::CreateFromWeighings(Owner, Options, probe.Weighings); });
}

} // namespace

void RegisterWasteWindows()
{
    WindowRegistry().Register(QStringLiteral("AkcWasteTransferCards"), [](QWidget *Owner) {
        RunOnce(FormKPOSummary, [&] { return new TFormKPOSummary(Owner, 0, StationOptions(Owner)); });
    });

    // The report over the transfer cards, from the menu and from the weighing list.
    WindowRegistry().Register(QStringLiteral("AkcWasteReport"), [](QWidget *Owner) {
        RunOnce(FormKPO_Report, [&] { return new TFormKPO_Report(Owner, StationOptions(Owner)); });
    });
    WeighListDocumentWindows().insert(QStringLiteral("FormKPO_Report"),
                                      [](QWidget *Owner, TWeightOpt *Options, TWeighListDocumentCall &) {
                                          return RunOnce(FormKPO_Report,
                                                         [&] { return new TFormKPO_Report(Owner, Options); });
                                      });

    // The record cards: "Karta ewidencji odpadu..." on the card page, "Lista kart
    // ewidencji odpadów..." on the list page.
    for (const auto &[action, page] : {std::pair{"AkcKEO", 1}, std::pair{"AkcKEOList", 0}})
        WindowRegistry().Register(QLatin1String(action), [page = page](QWidget *Owner) {
            RunOnce(FormKEOList, [&] { return new TFormKEOList(Owner, page, StationOptions(Owner)); });
        });

    WindowRegistry().Register(QStringLiteral("AkcWasteCodes"), [](QWidget *Owner) {
        RunOnce(FormWasteList, [&] { return new TFormWasteList(Owner, StationOptions(Owner)); });
    });
    // The products' import of waste codes: the catalogue, then the products list refreshes.
    WindowRegistry().Register(QStringLiteral("FormWasteListForProduct"), [](QWidget *Owner) {
        RunOnce(FormWasteList, [&] { return TFormWasteList::CreateForProduct(Owner); });
    });
    // The environmental-fee rates, and the environmental-fee kind of the statement list.
    WindowRegistry().Register(QStringLiteral("AkcWasteEnvPrice"), [](QWidget *Owner) {
        OpenEnvPriceList(Owner, nullptr, StationOptions(Owner));
    });
    RegisterEnvPaymentWindows();
    // The periodic statements.
    RegisterWasteStatementWindows();
    WindowRegistry().Register(QStringLiteral("AkcWasteSpraw"),
                              [](QWidget *Owner) { RunWasteStatementList(Owner, StationOptions(Owner)); });
    WindowRegistry().Register(QStringLiteral("AkcWasteRepAll"),
                              [](QWidget *Owner) { RunWasteSummaries(Owner, StationOptions(Owner)); });
    WindowRegistry().Register(QStringLiteral("AkcWasteDefault"), [](QWidget *Owner) {
        RunOnce(FormWasteConf, [&] { return new TFormWasteConf(Owner, StationOptions(Owner)); });
    });

    // A stored waste weighing opens its transfer card: a new card of that weighing, or
    // the stored card that already covers it.
    weighwin::WasteCardAfterWeighing() = [](QWidget *Owner, TWeightOpt *Options, int WeighingId) {
        RunWasteCardOfWeighing(Owner, Options, WeighingId, false);
    };

    // The weighing list's "Karta KPO": the card of its current weighing, as after a
    // weighing; a weighing that is no waste is told so.
    WeighListDocumentWindows().insert(QStringLiteral("FormKPO"), [](QWidget *Owner, TWeightOpt *Options,
                                                                   TWeighListDocumentCall &Call) {
        return RunWasteCardOfWeighing(Owner, Options, Call.WeighingId, true);
    });

    // The stock process window's recovery and disposal processes; a catalogue that
    // cannot be read is told to it as a failure.
    StockCataloguesLoader() = [](TStockProcessCatalogues &Catalogues) {
        TModuleWaste *m = EnsureModuleWaste(StationOptions(nullptr));
        TDefaultValues v;
        m->LoadProcessCatalogues(v);
        if (!m->LastError.isEmpty())
            return false;
        Catalogues.Recovery.clear();
        Catalogues.Disposal.clear();
        for (const TProcesPrzetw &e : v.RecoveryProcesses)
            Catalogues.Recovery.push_back({e.Id, e.Code, e.Description});
        for (const TProcesUnieszk &e : v.DisposalProcesses)
            Catalogues.Disposal.push_back({e.Id, e.Code, e.Description});
        return true;
    };

    // The contract editor's recovery and disposal processes.
    ContractCataloguesLoader() = [](TContractProcessCatalogues &Catalogues) {
        TModuleWaste *m = EnsureModuleWaste(StationOptions(nullptr));
        TDefaultValues v;
        m->LoadProcessCatalogues(v);
        if (!m->LastError.isEmpty())
            return false;
        for (const TProcesPrzetw &e : v.RecoveryProcesses)
            Catalogues.Recovery.push_back({e.Id, e.Code, e.Description});
        for (const TProcesUnieszk &e : v.DisposalProcesses)
            Catalogues.Disposal.push_back({e.Id, e.Code, e.Description});
        return true;
    };

    // A deleted weighing leaves its waste transfer card, which is deleted with it only
    // when it covers no other live weighing.
    WeighListWeighingDeleted() = [](TWeightOpt *Options, int WeighingId) {
        EnsureModuleWaste(Options)->DeleteKpoOfWeighing(WeighingId);
    };
}
