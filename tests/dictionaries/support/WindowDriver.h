#pragma once
// Moved beside the other shared test support.
#include "support/WindowDriver.h"
