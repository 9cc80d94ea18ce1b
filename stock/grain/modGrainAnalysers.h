#pragma once
// The grain analysers in the station database (ANALIZATORY): read in their order and
// stored all together in one transaction. InstallGrainAnalyserStore hands both to
// every grain manager of the program (GrainAnalyserStore); the program calls it once
// at start-up.
#include <vector>

#include "devices/cGrainManager.h"

class TDbConnection;

namespace grain {

// The analysers with this id (0: all) in their order. A database error rolls the
// read back and is raised after the rows read so far were appended.
void ReadAnalyserRows(int Id, std::vector<TGrainAnalyserRow> &Rows, TDbConnection *Connection = nullptr);
// Every given analyser through ANALIZATORY_INSERT_UPDATE in one transaction; NewIds
// gets the id of each, in the same order. False (rolled back, NewIds empty) on an error.
bool StoreAnalyserRows(const std::vector<TGrainOptItem *> &Items, std::vector<int> &NewIds,
                       TDbConnection *Connection = nullptr);

void InstallGrainAnalyserStore();

} // namespace grain
