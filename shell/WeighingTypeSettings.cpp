/*
 * Shifts stored weighing type ids from counting from 1 to counting from 0, at most once per
 * configuration. The marker key records that the question is settled, and each function that
 * changes settings checks it first. The overload taking a connection gathers the database step's
 * time and the settings file's time, lets the other overload decide, and saves the result.
 */
#include "shell/WeighingTypeSettings.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include "core/vykConfig.h"
#include "core/vykDb.h"

Q_LOGGING_CATEGORY(lcWgtTypeSettings, "vyk.options")

namespace {

const QString kParams = QStringLiteral("Params");
const QString kMarker = QStringLiteral("WgtTypesFromZero");
const QString kRenumberingStep = QStringLiteral("weighing/974_weighing_types_from_zero.sql");

// These names must match the keys in the settings file exactly, spelling included, or the stored
// values are not found.
QStringList typeKeys() { return {QStringLiteral("InOutDef"), QStringLiteral("DefCointainer")}; }

} // namespace

bool UpgradeWeighingTypeSettings(TConfig &Config)
{
    if (Config.Elements().Find(kParams, kMarker))
        return false;
    for (const QString &key : typeKeys()) {
        // Only what the file holds: a missing key takes the new default as it is.
        if (!Config.Elements().Find(kParams, key))
            continue;
        const int old = Config.ReadInteger(kParams, key, 0);
        // Ids 1 to 4 become 0 to 3; any other value stays as it is.
        if (old >= 1 && old <= 4) {
            Config.WriteInteger(kParams, key, old - 1);
            qCInfo(lcWgtTypeSettings) << "settings" << key << "weighing type" << old << "is now" << old - 1;
        }
    }
    // Without the marker a second run would shift again, turning an original 3 into 2 and then 1.
    Config.WriteInteger(kParams, kMarker, 1);
    return true;
}

void MarkNewWeighingTypeSettings(TConfig &Config)
{
    if (Config.Elements().Find(kParams, kMarker))
        return;
    // A stored type may still use the old ids, so one such key is enough to leave the
    // configuration unmarked.
    for (const QString &key : typeKeys())
        if (Config.Elements().Find(kParams, key))
            return;
    Config.WriteInteger(kParams, kMarker, 1);
}

QDateTime WeighingTypesRenumberedAt(TDbConnection &Connection)
{
    QDateTime at;
    try {
        TDbTransaction t(&Connection);
        t.ReadOnly = true;
        TDbQuery q;
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select H.APPLIED_AT from RDB$RELATIONS R "
                                "left join VYK_SCHEMA_HISTORY H on H.SCRIPT_NAME = :STEP "
                                "where R.RDB$RELATION_NAME = 'VYK_SCHEMA_HISTORY'"));
        q.ParamByName(QStringLiteral("STEP")).SetAsString(kRenumberingStep);
        q.Open();
        // The left join can return a row with a null time when the step is not recorded.
        if (!q.Eof() && !q.FieldByName(QStringLiteral("APPLIED_AT")).IsNull())
            at = q.FieldByName(QStringLiteral("APPLIED_AT")).AsDateTime();
        q.Close();
        t.Commit();
    } catch (const EDatabaseError &e) {
        // The time stays invalid after an error, so the caller changes nothing and sets no marker,
        // and a later call can try again.
        qCWarning(lcWgtTypeSettings) << "the weighing types' renumbering not read:" << e.Message;
    }
    return at;
}

bool FollowWeighingTypeRenumbering(TConfig &Config, const QDateTime &RenumberedAt, const QDateTime &StoreWritten)
{
    if (Config.Elements().Find(kParams, kMarker) || !RenumberedAt.isValid())
        return false;
    // With the step applied at 12:00, a file written at 10:00 has its 3 turned into 2, while one
    // written at 13:00 keeps its 3. An equal or unknown file time also keeps the ids.
    if (StoreWritten.isValid() && StoreWritten < RenumberedAt)
        return UpgradeWeighingTypeSettings(Config);
    qCInfo(lcWgtTypeSettings) << "settings written since the weighing types' renumbering keep their ids";
    Config.WriteInteger(kParams, kMarker, 1);
    return true;
}

bool FollowWeighingTypeRenumbering(TConfig &Config, TDbConnection &Connection)
{
    if (Config.Elements().Find(kParams, kMarker))
        return false;
    // The file time must be taken before Save, which renews it.
    const QFileInfo file(Config.FileName());
    const QDateTime written = !Config.FileName().isEmpty() && file.exists() ? file.lastModified() : QDateTime();
    if (!FollowWeighingTypeRenumbering(Config, WeighingTypesRenumberedAt(Connection), written))
        return false;
    // A failed save is only logged; the result stays true because the settings in memory have
    // changed.
    if (!Config.FileName().isEmpty() && !Config.Save())
        qCWarning(lcWgtTypeSettings) << "the settings file" << Config.FileName() << "not saved";
    return true;
}
