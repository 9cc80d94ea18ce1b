#include "shell/WeighingTypeSettings.h"

#include <QLoggingCategory>

#include "core/vykConfig.h"

Q_LOGGING_CATEGORY(lcWgtTypeSettings, "vyk.options")

bool UpgradeWeighingTypeSettings(TConfig &Config)
{
    const QString params = QStringLiteral("Params");
    const QString marker = QStringLiteral("WgtTypesFromZero");
    if (Config.Elements().Find(params, marker))
        return false;
    for (const QString &key : {QStringLiteral("InOutDef"), QStringLiteral("DefCointainer")}) {
        // Only what the file holds: a missing key takes the new default as it is.
        if (!Config.Elements().Find(params, key))
            continue;
        const int old = Config.ReadInteger(params, key, 0);
        if (old >= 1 && old <= 4) {
            Config.WriteInteger(params, key, old - 1);
            qCInfo(lcWgtTypeSettings) << "settings" << key << "weighing type" << old << "is now" << old - 1;
        }
    }
    Config.WriteInteger(params, marker, 1);
    return true;
}
