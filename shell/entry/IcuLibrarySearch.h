// The station program's own answer to the database engine's search for ICU libraries
// (IcuLibrarySearch.cpp, linked into the station program alone).
#pragma once

// Lists, on a thread of its own, the ICU library names the loader could find, which
// the first search for an ICU library otherwise lists itself.
void BeginIcuLibraryNamesBeside();
