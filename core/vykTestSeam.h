#pragma once
// A place where a test steps into a routine (to make a step fail, to watch a
// call, to answer a dialog offscreen). The running station leaves it empty on
// purpose: empty means the routine's own behaviour, never a missing join. A join
// between subsystems is a TStationSlot (core/vykStationSlot.h), never this.
#include <functional>

template <class Signature>
using TTestSeam = std::function<Signature>;
