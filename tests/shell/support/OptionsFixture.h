#pragma once
// A station options object over an in-memory settings store, as the main window
// sets it up: automatic creation of missing keys on, automatic saving off, the
// current company record in place and the customer captions in Polish.

#include <QString>
#include <QStringList>

#include <memory>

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

} // namespace vyktest
