#pragma once
// The start's check of the schema definitions compares the database's record with the
// program's own definitions, whose names and text hashes take some work to find. This
// starts that work on a thread of its own (once; later calls do nothing), so that it
// is done while the windows are made; the check itself waits for it when it comes
// first, and runs as ever.
void PrepareStationSchemaBeside();
