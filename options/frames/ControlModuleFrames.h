#pragma once
// The frames of the control module's program tabs: one access-control reader
// frame per reader of the module on pnlRogerParams (saved while "4 ROGER RFID"
// is the chosen program, shown again whenever it is chosen) and the five
// load-parameter frames in ScrollBoxLoad.

class TFormOptions;
class TWeightOpt;

void AttachControlModuleFrames(TFormOptions &Form, TWeightOpt *Options);
