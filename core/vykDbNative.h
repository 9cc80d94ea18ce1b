#pragma once
// The client library's own handle of a connection, for code that speaks the library's
// classic interface (the SQL console library is given it).
#include <cstdint>

class TDbConnection;

// The classic database handle of the connection's attachment, valid while the
// connection stays attached; 0 when it is not connected or the library gives none.
std::intptr_t NativeConnectionHandle(const TDbConnection &Connection);
