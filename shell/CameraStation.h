#pragma once
// What the camera window and the picture routine read of the station options,
// taken from TWeightOpt in one place.

#include <functional>

#include "devices/CameraPhotos.h"
#include "devices/frmVideoGrab.h"
#include "shell/vykWeightClasses.h"

// The camera window's view of the station. ScaleName gives the name of the scale
// at a position (0..4) as the database knows it.
TCameraStation CameraStationFromOptions(TWeightOpt &Options, const std::function<QString(int)> &ScaleName);
// The picture settings of one scale (0..4) at the moment of a weighing.
TScalePhotoSettings PhotoSettingsFromOptions(const TWeightOpt &Options, int ScaleIndex);
