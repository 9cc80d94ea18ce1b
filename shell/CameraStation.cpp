#include "shell/CameraStation.h"

#include "shell/vykScaleOptions.h"

TCameraStation CameraStationFromOptions(TWeightOpt &Options, const std::function<QString(int)> &ScaleName)
{
    TCameraStation st;
    st.CamAmount = Options.CamAmount;
    st.VideoNoPreview = Options.VideoNoPreview;
    st.WindowOrder = Options.WindowOrder;
    st.VideoPrevSizeW = Options.VideoPrevSizeW;
    st.VideoPrevSizeH = Options.VideoPrevSizeH;
    st.VideoIsRestart = Options.VideoIsRestart;
    st.VideoRestartMin = Options.VideoRestartMin;
    for (int k = 0; k < 12; ++k)
        st.Cameras[k] = Options.Cameras[k].get();
    for (int i = 0; i < 5; ++i) {
        const TScaleOptions &s = *Options.Scales[i];
        st.Scales[i].Active = s.Active;
        st.Scales[i].SavePhoto = s.SavePhoto;
        st.Scales[i].Name = ScaleName ? ScaleName(i) : QString();
    }
    TWeightOpt *opt = &Options;
    st.SetCamerasReady = [opt](bool ready) { opt->CamerasReady = ready; };
    return st;
}

TScalePhotoSettings PhotoSettingsFromOptions(const TWeightOpt &Options, int ScaleIndex)
{
    TScalePhotoSettings s;
    s.CameraActive = Options.CameraActive;
    s.SourceType = Options.SourceType;
    s.SavePhotos = Options.SavePhotos;
    s.PictureFolder = Options.VideoFolder;
    for (int k = 0; k < 12; ++k) {
        s.CameraOn[k] = Options.Cameras[k]->Active;
        s.JpegQuality[k] = Options.Cameras[k]->JpegQuality;
    }
    if (ScaleIndex >= 0 && ScaleIndex < 5)
        s.ScaleCamera = Options.Scales[ScaleIndex]->SavePhoto;
    return s;
}
