#pragma once
// What the contract editor needs of a later part of the program, reached through a
// function that part installs when it starts: the recovery (R) and disposal (D) process
// catalogues of the waste records, offered as a decision's "Metoda Od" and "Metoda Un".
// Unset (or failing), the editor offers only "- - -" and the processes a stored
// decision already names.
#include <QString>

#include <functional>
#include <vector>

struct TContractProcess
{
    int Id = 0;
    QString Code;        // "R3", "D10" ...
    QString Description;
};

struct TContractProcessCatalogues
{
    std::vector<TContractProcess> Recovery;
    std::vector<TContractProcess> Disposal;
};

// Fills the catalogues; true when it could.
using TContractCataloguesLoader = std::function<bool(TContractProcessCatalogues &Catalogues)>;
TContractCataloguesLoader &ContractCataloguesLoader();
