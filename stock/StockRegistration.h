#pragma once
// The stock side's windows reached from the lower subsystems: the grain
// analysis waiting window and the stock window of the weighing window.
void RegisterStockWindows();

// The packaging windows of the weighing library over the packaging data module: the
// dictionary of kinds ("Opakowania..."), the kinds' editor, the side frame's new-kind
// buttons and the weighing-edit window's packaging window.
void RegisterPackagingWindows();

// The stock process document's contract limits, checked by the contracts' data module.
void RegisterStockLimitCheck();
