#pragma once
// An LCD card terminal (number 1..3): see devices/lcd/LcdTerminal.h.

#include "devices/lcd/LcdTerminal.h"
