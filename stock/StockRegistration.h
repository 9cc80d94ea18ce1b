#pragma once
// The stock side's windows reached from the lower subsystems: the grain
// analysis waiting window and the stock window of the weighing window.
void RegisterStockWindows();
