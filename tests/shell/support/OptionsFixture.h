#pragma once
// A station options object over an in-memory settings store, as the main window
// sets it up: automatic creation of missing keys on, automatic saving off, the
// current company record in place and the customer captions in Polish.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>

#include "core/vykConfig.h"
#include "core/vykTypes.h"
#include "shell/vykWeightClasses.h"

namespace vyktest {

class OptionsFixture
{
public:
    OptionsFixture();
    ~OptionsFixture();

    TConfig Store;
    TLicenceItem Company;
    std::unique_ptr<TWeightOpt> Options;

    // "Section|Key|text" for every element, in the order the store holds them.
    QStringList StoreLines() const;
};

// Grants a user the rights of one category as the station's rights list offers it
// and stores them; the category's caption, none when the list does not offer the
// category or the rights could not be stored.
std::optional<QString> GrantStationRights(TWeightOpt &Options, int UserId, int Category,
                                          std::initializer_list<int> RightTypes);

} // namespace vyktest
