#pragma once
// What the weighing window calls of the axle and train weighing:
//  - RunAxleDynamicWeighing: the axle-by-axle dynamic weighing of its scale, modal;
//    true when the operator took a complete result (the axle masses are then in
//    the type and their sum in AxleTotal).
// A stored weighing read by TModuleDoubleWeight::LoadWeighing brings its measured
// axles with the definition of its axle type.
#include <QString>

class QWidget;
class TItemAxleType;
class TWeightOpt;

bool RunAxleDynamicWeighing(QWidget *Owner, int ScaleNo, TItemAxleType &Type, TWeightOpt *Options,
                            double *AxleTotal = nullptr);
