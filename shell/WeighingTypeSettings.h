#pragma once
// The weighing-type settings of a station settings file written before the basic
// weighing types were numbered from 0.

class TConfig;

// Such a file (it lacks "[Params] WgtTypesFromZero") holds the old ids in its
// weighing-type settings: 1 the intake ... 4 the other weighings. Moves [Params]
// InOutDef and DefCointainer one id down for those (the station's own types, 5 on, and
// values below 1 keep theirs) and marks the file, so it is done once. The station's
// options load runs it first; false when the store was already marked.
bool UpgradeWeighingTypeSettings(TConfig &Config);
