#include "invoices/contracts/ContractHooks.h"

#include "core/vykStationSlot.h"

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TContractCataloguesLoader> s_ContractCataloguesLoader{"ContractCataloguesLoader"};

TContractCataloguesLoader &ContractCataloguesLoader()
{
    return s_ContractCataloguesLoader;
}
