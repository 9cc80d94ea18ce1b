#pragma once
// The settings of one camera (section "Video<n>", n = 1..12), read by the camera
// window: an analogue camera on a capture device or an IP camera by its stream.

#include <QString>

class TOvVideo
{
public:
    explicit TOvVideo(int index) : Index(index) {}

    int Index = 0;
    bool Active = false;
    bool AnalogCam = true;
    int VideoSizeIp = 0;       // key VideoSize_IP
    QString Url;               // key URL
    int ConnTimeOut = 10000;
    int ReceiveTimeOut = 5000;
    int Fps = 0;
    int JpegQuality = 0;
    QString VideoDevice;
    QString AnalogVideoStandard;
    QString VideoSize;
    QString VideoInput;
    int Rotation = 0;
    QString UserNameIP;        // plain; stored scrambled
    QString PassIP;            // plain; stored scrambled
    bool ZoomActive = false;
    int ZoomLeft = 0;
    int ZoomRight = 0;
    int ZoomTop = 0;
    int ZoomBottom = 0;
};
