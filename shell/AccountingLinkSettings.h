#pragma once
// The accounting-link records of the station options from the station file: the ERP
// databases ([Axapta]), the Subiekt link ([Subiekt]) and the Optima interface
// ([OptimaAPI]), under the keys the settings window writes. User names and passwords
// are stored scrambled.

class TConfig;
class TAxaptaConfig;
class TSubiektConfig;
class TOptimaAPIConfig;

void LoadAccountingLinkSettings(TConfig &Config, TAxaptaConfig &Axapta, TSubiektConfig &Subiekt,
                                TOptimaAPIConfig &Optima);
