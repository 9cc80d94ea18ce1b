/*
 * Puts three actions into the weighing window's menu and runs what they start: a warehouse
 * document for one weighing, or a copy of customers or products from the accounting system's
 * database. Both paths ask the operator first, hand the work to a TSubiektService that lives for
 * that one run, and report by message box. A copy uses the shared TConnectionMSSQL, which is
 * connected on a worker thread before the service starts and disconnected afterwards.
 */
#include "exchange/vykSubiektActions.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPushButton>

#include <memory>
#include <thread>

#include "core/vykResources.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "exchange/vykConnectionMSSQL.h"
#include "exchange/vykSubiektService.h"
#include "shell/AxaptaConfig.h"
#include "shell/SubiektConfig.h"
#include "shell/vykWeightClasses.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

// The main connection made on a worker: the login may wait for its time-out while
// the window stays live.
bool connectMainConnection(TWeightOpt *Options)
{
    TConnectionMSSQL *c = TConnectionMSSQL::Instance();
    if (c->Connected())
        return true;
    // Filled in before the thread starts, so the worker finds the login complete; without a
    // configuration the login stays as it was.
    if (Options && Options->AxaptaConfig && Options->AxaptaConfig->Main)
        c->Login = TSqlServerLogin::From(*Options->AxaptaConfig->Main);
    QEventLoop loop;
    auto done = std::make_shared<bool>(false);
    auto ok = std::make_shared<bool>(false);
    // Created on the calling thread, so the queued call below runs there, inside the loop. The
    // worker itself never writes done or ok, and neither needs a lock.
    auto *context = new QObject;
    std::thread([c, done, ok, context] {
        const bool connected = c->Connect();
        QMetaObject::invokeMethod(
            context,
            [done, ok, connected, context] {
                *ok = connected;
                *done = true;
                delete context;
            },
            Qt::QueuedConnection);
    }).detach();
    // Sleeps until an event arrives; the queued result is itself such an event and ends the wait.
    // User input is not filtered out, so other handlers may run before this returns.
    while (!*done)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return *ok;
}

} // namespace

void SubiektDocumentForWeighing(TWeightOpt *Options, int WeighingId)
{
    if (WeighingId <= 0) {
        ShowWarning(QStringLiteral("Nie ma zapisanego ważenia, dla którego można wystawić dokument."),
                    QApplication::applicationName());
        return;
    }
    TSubiektService service(Options);
    TItemWeighingSubiekt item;
    QString error;
    const int printMode = Options && Options->SubiektConfig ? Options->SubiektConfig->PrintMode : 0;
    bool done = false;
    // The ids are looked up before the question, so the operator is not asked about a document
    // whose customer, product or store has no id in Subiekt.
    if (service.PrepareWeighing(WeighingId, item, error)) {
        if (item.ReceiptType == 0) {
            if (!AskYesNo(strtxtSubiektPZ))
                return;
            done = service.CreateReceiptDocument(item, error, printMode);
        } else if (item.ReceiptType == 1) {
            if (!AskYesNo(strtxtSubiektWZ))
                return;
            done = service.CreateIssueDocument(item, error, printMode);
        } else {
            return;
        }
    }
    if (done)
        ShowInfo(strtxtSubiektDokDone, QApplication::applicationName());
    else if (!error.isEmpty())
        ShowError(error, false);
}

bool SubiektSynchronise(QWidget *Owner, TWeightOpt *Options, int Kind, bool *Ran)
{
    if (Ran)
        *Ran = false;
    if (!AskYesNo(strtxtSubiektSynchroQuestion))
        return false;
    if (Ran)
        *Ran = true;
    OpenProgressWindow(Owner, strtxtSubiektSynchroInProgress);
    // With the connection made here, the service finds its source connected and skips its own
    // Connect, which would block the window.
    bool ok = connectMainConnection(Options);
    if (ok) {
        TSubiektService service(Options);
        // The progress window goes first so that it does not stay up behind the message. The
        // general failure message at the end still follows this one.
        service.OnError = [](const QString &Text) {
            CloseProgressWindow();
            ShowError(Text, false);
        };
        ok = service.SyncCustomersAndStores(Kind);
    }
    TConnectionMSSQL::Instance()->Disconnect();
    CloseProgressWindow();
    if (ok)
        ShowInfo(strtxtSubiektSynchroOK, QApplication::applicationName());
    else
        ShowError(strtxtSubiektSynchroError, false);
    return ok;
}

void AddSubiektActions(TFormDoubleWeight *Window)
{
    TWeightOpt *o = Window ? Window->Options() : nullptr;
    // Only with the Subiekt link set up.
    if (!o || !o->SubiektConfig || !o->SubiektConfig->Active)
        return;
    // The window is both parent and connection context of each action, so the action is destroyed
    // with it and the slot cannot run on a window that is gone.
    auto add = [Window](const char *Name, const QString &Text, auto Slot) {
        auto *a = new QAction(Text, Window);
        a->setObjectName(QString::fromLatin1(Name));
        QObject::connect(a, &QAction::triggered, Window, Slot);
        if (Window->btnCustomWeighing) {
            Window->btnCustomWeighing->addAction(a);
            Window->btnCustomWeighing->setVisible(true);
        }
        return a;
    };
    // The id is chosen when the action is triggered, not when it is added. With StoredId 0 and
    // CurrentWeighingId 57 the document is for 57; with both 0 the operator gets the warning.
    add("actSubiektDocument", QStringLiteral("Dokument w systemie SUBIEKT"), [Window, o] {
        SubiektDocumentForWeighing(o, Window->Controller().StoredId() > 0 ? Window->Controller().StoredId()
                                                                           : o->CurrentWeighingId);
    });
    // After the copy and its message the window opens its customer or product list again,
    // read anew, so that the operator picks from what was copied.
    // (Not when the operator declined the copy.)
    add("actSubiektSyncCustomers", QStringLiteral("Pobierz kontrahentów z systemu SUBIEKT"), [Window, o] {
        // The list depends on ran, not on the result, so it also opens again after a copy that
        // failed.
        bool ran = false;
        SubiektSynchronise(Window, o, TSubiektService::SyncCustomers, &ran);
        if (ran)
            Window->ReopenLookupPicker(-1);
    });
    add("actSubiektSyncProducts", QStringLiteral("Pobierz produkty z systemu SUBIEKT"), [Window, o] {
        bool ran = false;
        SubiektSynchronise(Window, o, TSubiektService::SyncProducts, &ran);
        if (ran)
            Window->ReopenLookupPicker(0);
    });
}
