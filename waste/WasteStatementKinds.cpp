/*
 * Keeps a single table of statement kinds by number, built on first use; registering a number
 * again replaces its entry.
 */
#include "waste/WasteStatementKinds.h"

#include <map>

namespace {
std::map<int, TWasteStatementKind> &Kinds()
{
    static std::map<int, TWasteStatementKind> kinds;
    return kinds;
}
} // namespace

void RegisterWasteStatementKind(int Typ, TWasteStatementKind Kind)
{
    Kinds()[Typ] = std::move(Kind);
}

const TWasteStatementKind *WasteStatementKind(int Typ)
{
    auto it = Kinds().find(Typ);
    return it == Kinds().end() ? nullptr : &it->second;
}
