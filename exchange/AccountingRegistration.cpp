// The data exchange's links to accounting systems and other branches, registered
// with the station when the program starts: the dictionary import of the grids.
#include "dictionaries/windows/DictWindowHooks.h"
#include "exchange/DictionaryImport.h"

void RegisterAccountingLinks()
{
    DictWindowHooks().ImportDictionary = [](QWidget *Owner, const TDictImportRequest &Request) {
        TDictionaryImport import;
        return import.Run(Owner, Request);
    };
}
