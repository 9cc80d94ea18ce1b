// The main menu's receipt reprint and report windows, each modal and one at a time.
#include <QPointer>
#include <QStandardItemModel>

#include <memory>

#include "core/vykDb.h"
#include "dictionaries/dictData.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTabOne.h"
#include "printouts/frmAdditionalTicket.h"

#include "printouts/frmQuickPrint.h"
#include "printouts/frmReport.h"
#include "printouts/frmReportAdv.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/modWeighList.h"

namespace {

TWeightOpt *optionsOf(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    return main ? main->GetStationOptions() : nullptr;
}

// Runs a modal window and frees it afterwards unless it freed itself on closing.
template <typename TWindow>
void runModal(TWindow *Window)
{
    QPointer<TWindow> w(Window);
    w->exec();
    delete w.data();
}

TWeightOpt *stationOptions() { return FormMainVyk ? FormMainVyk->GetStationOptions() : nullptr; }

// The rows of an open dictionary query as the ticket window's grid wants them: the
// ID, then the shown columns.
void copyRows(const TDictQuery &Q, const QStringList &Fields, const QStringList &Titles, QStandardItemModel &Rows)
{
    Rows.setHorizontalHeaderLabels(QStringList{QStringLiteral("ID")} + Titles);
    TDbQuery *q = Q.Query;
    if (q && q->Active()) {
        for (q->First(); !q->Eof(); q->Next()) {
            QList<QStandardItem *> row{new QStandardItem(q->FieldByName(QStringLiteral("ID")).AsString())};
            for (const QString &f : Fields)
                row << new QStandardItem(q->FieldByName(f).AsString());
            Rows.appendRow(row);
        }
    }
    CloseSearch(Q);
}

} // namespace

void RegisterPrintoutWindows()
{
    // With closed weighings a quick reprint needs the weighing's booking.
    TFormQuickPront::BookingLookup = [](int WeighingId) {
        if (ModuleWeighList)
            return ModuleWeighList->GetBookingId(WeighingId);
        TModuleWeighList own(nullptr, stationOptions());
        return own.GetBookingId(WeighingId);
    };
    // The custom ticket window searches the products and the customers of the station.
    TFormAdditionalTicket::SearchProducts = [](const QString &Text, QStandardItemModel &Rows) {
        TModuleTabOne m(nullptr, stationOptions());
        m.SearchTab(Text, QString(), nullptr);
        copyRows(m.Tab, {QStringLiteral("KOD"), QStringLiteral("WARTOSC")},
                 {QStringLiteral("Kod"), QStringLiteral("Nazwa")}, Rows);
    };
    TFormAdditionalTicket::SearchCustomers = [](const QString &Text, QStandardItemModel &Rows) {
        TModuleCustomer m(nullptr, stationOptions());
        m.SearchCustomers(Text, QString(), 0, nullptr);
        copyRows(m.Customer, {QStringLiteral("NAZWA_FIRMY"), QStringLiteral("ADRES"), QStringLiteral("KOD_POCZTOWY")},
                 {QStringLiteral("Nazwa"), QStringLiteral("Adres"), QStringLiteral("Kod pocztowy")}, Rows);
    };
    WindowRegistry().Register(QStringLiteral("AkcFastPrint"), [](QWidget *Owner) {
        if (!FormQuickPront)
            runModal(new TFormQuickPront(Owner, optionsOf(Owner)));
    });
    WindowRegistry().Register(QStringLiteral("AkcReport"), [](QWidget *Owner) {
        if (!FormReport)
            runModal(new TFormReport(Owner, optionsOf(Owner)));
    });
    // The weighing list's "Raport": the same wizard, over the list's options.
    WeighListReportWizard() = [](QWidget *Owner, TWeightOpt *Options) {
        if (!FormReport)
            runModal(new TFormReport(Owner, Options));
    };
    static QPointer<TFormReportAdv> reportAdv;
    WindowRegistry().Register(QStringLiteral("actReportAdv"), [](QWidget *Owner) {
        if (reportAdv)
            return;
        reportAdv = new TFormReportAdv(Owner, optionsOf(Owner));
        runModal(reportAdv.data());
    });
}
