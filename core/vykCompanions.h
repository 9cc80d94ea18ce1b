#pragma once
// What the station and its companion programs agree on when one starts another.

// The first word the camera command list viewer wants on its command line; any
// other start ends the viewer before its window is shown.
inline constexpr const char *kCameraListStartToken = "camlist";
