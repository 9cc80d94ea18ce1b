#pragma once
// How a transaction of the database layer sees the work of others. The layer's
// transactions read committed data, each statement the latest; a transaction set
// to a snapshot sees the data as committed when it started, for the whole of its
// work, and its change of a row that another transaction changed meanwhile fails
// as an update conflict (the caller runs it again).

#include "core/vykDb.h"

// Before StartTransaction: true for a snapshot, false for read committed (the default).
void SetSnapshotIsolation(TDbTransaction &Transaction, bool Snapshot);

// The failure of a change that met another transaction's change of the same row
// (update conflict, deadlock, lock conflict or lock time-out): worth one more try.
bool IsUpdateConflict(const EDatabaseError &Error);
