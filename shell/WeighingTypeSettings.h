#pragma once
// The weighing-type settings of a station settings file written before the station
// database numbered its basic weighing types from 0.

#include <QDateTime>

class TConfig;
class TDbConnection;

// Moves [Params] InOutDef and DefCointainer of a store that holds the old ids (1 the
// intake ... 4 the other weighings) one id down (the station's own types, 5 on, and
// values below 1 keep theirs) and marks the store ("[Params] WgtTypesFromZero"), so it
// is done once; false when the store was already marked.
bool UpgradeWeighingTypeSettings(TConfig &Config);

// The options load: a store without a weighing-type setting yet (a new file) is marked,
// as whatever it will hold is numbered from 0. A store that holds one is left as it is
// until the station has compared it with its database (below).
void MarkNewWeighingTypeSettings(TConfig &Config);

// When the database moved its basic weighing types to the ids from 0 (the time its
// history gives the renumbering step); invalid when it has not, or when that is not
// known (no history, no connection).
QDateTime WeighingTypesRenumberedAt(TDbConnection &Connection);

// An unmarked store last written before the database's renumbering holds the old ids:
// they are moved (UpgradeWeighingTypeSettings). One written since holds the new ids
// and is only marked. A database not renumbered leaves the store alone. True when the
// store changed.
bool FollowWeighingTypeRenumbering(TConfig &Config, const QDateTime &RenumberedAt, const QDateTime &StoreWritten);

// The station after connecting to (and upgrading) its database: the above with the
// database's renumbering time and the settings file's time; a changed store is saved
// to its file. True when the store changed.
bool FollowWeighingTypeRenumbering(TConfig &Config, TDbConnection &Connection);
