#include "exchange/ExchangeRegistration.h"

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "exchange/WeighingExportFiles.h"
#include "exchange/WorkLanClientLink.h"
#include "exchange/WorkLanProtocol.h"
#include "exchange/WorkLanServerLink.h"
#include "exchange/frmRegistryEntry.h"
#include "exchange/modEMails.h"
#include "exchange/modGuardSecurity.h"
#include "shell/MainActions.h"
#include "printouts/frmReport.h"
#include "shell/YardDevices.h"
#include "shell/vykWeightClasses.h"

#include <QApplication>
#include <QPointer>

void InstallWorkLANLinks(TWeightOpt &Options)
{
    if (TWorkLANServer *server = Options.LANServer(); server && !server->Link)
        server->Link = std::make_unique<TWorkLANServerLink>(*server, std::make_unique<TStationLanState>(Options));
    if (TWorkLANClient *client = Options.LANClient(); client && !client->Link)
        client->Link = std::make_unique<TWorkLANClientLink>(*client);
}

void RegisterExchangeServices()
{
    RegisterDeviceEventTargets(QStringLiteral("mail queue"), [](TDeviceEventTargets &targets, TWeightOpt &options,
                                                                QObject *owner) {
        auto *mails = new TDataModuleEMails(owner, &options);
        new TModuleGuardSecurity(owner);
        targets.QueuePaperOutMail = [mails](int, int terminalNumber, int count) {
            if (count > 0)
                mails->QueuePaperOutMail(terminalNumber, TDataModuleEMails::PaperOutKind);
        };
    });
    RegisterDeviceEventTargets(QStringLiteral("station link"), [](TDeviceEventTargets &, TWeightOpt &options,
                                                                  QObject *owner) {
        InstallWorkLANLinks(options);
        // A light mode asked by another station goes where the operator's does.
        if (auto *yard = qobject_cast<TYardDevices *>(owner)) {
            QPointer<TYardDevices> alive(yard);
            options.LANServer()->OnSetTrafficLightMode = [alive](int mode) {
                if (alive)
                    alive->Lights.SetTrafficLightMode(mode);
            };
        }
    });
    InstallWeighingFileExporter();
    WindowRegistry().Register(QStringLiteral("actRegistryEntry"), [](QWidget *owner) {
        if (FormRegistryEntry) {
            FormRegistryEntry->raise();
            return;
        }
        auto *form = new TFormRegistryEntry(owner, ModuleGuardSecurity);
        form->AkcShowExecute();
        form->exec();
    });
    // A report mailed from the report windows opens the desktop's mail program with
    // the PDF attached; the recipients may be left to the operator there.
    TFormReport::ComposeMail = [](const QString &subject, const QStringList &to, const QString &attachment) {
        const bool opened = DataModuleEMails && DataModuleEMails->SendMapiMail(subject, QString(), false, true,
                                                                               attachment, to.join(QLatin1Char(';')));
        if (!opened)
            ShowWarning(FormatText(strtxtMailProgramNotStarted, {attachment}), QApplication::applicationName());
    };
}
