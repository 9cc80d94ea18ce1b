#pragma once
// The settings of the optional-module pages that the station options object does
// not keep in its save table: the invoice page ([Invoice], read by the options object
// at each load), the ERP link page ([Axapta], [Subiekt],
// [MassUpdate], [OptimaAPI]) and the light-state database tab ([TrafficLightDb],
// the section the light-state publisher reads). Their rows take the held value
// from the store itself; a key the file does not have is held as the control's
// design value, so an unchanged window writes none of them.

#include <QStringList>

#include "options/OptionsSaveEngine.h"

class QWidget;
class TConfig;

// Appends the rows for the controls found under Root.
void AddModuleSettingRows(QWidget *Root, TOptionTable &Table, TConfig *Config);

// The controls these rows are for, in table order (each names a control of the window).
QStringList ModuleSettingControls();
