#pragma once
// Operator texts of the yard's control module, light modules and outer
// displays; filled with Polish when the texts form has not filled them yet.

void EnsureYardTexts();
