#include "exchange/ExchangeRegistration.h"

#include "exchange/modEMails.h"
#include "shell/YardDevices.h"

void RegisterExchangeServices()
{
    RegisterDeviceEventTargets(QStringLiteral("mail queue"), [](TDeviceEventTargets &targets, TWeightOpt &options,
                                                                QObject *owner) {
        auto *mails = new TDataModuleEMails(owner, &options);
        targets.QueuePaperOutMail = [mails](int, int terminalNumber, int count) {
            if (count > 0)
                mails->QueuePaperOutMail(terminalNumber, TDataModuleEMails::PaperOutKind);
        };
    });
}
