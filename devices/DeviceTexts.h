#pragma once
// Operator texts of the yard devices. They are interface texts (one global per
// key, core/vykResources.h); the devices fill the ones they need with Polish
// when nothing has filled them yet, so that a device working before the texts
// form exists (start-up, tests) still reports in full sentences.

void EnsureDeviceTexts();
