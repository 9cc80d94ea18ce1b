#include "invoices/contracts/ContractHooks.h"

TContractCataloguesLoader &ContractCataloguesLoader()
{
    static TContractCataloguesLoader loader;
    return loader;
}
