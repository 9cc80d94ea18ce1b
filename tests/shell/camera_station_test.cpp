// The camera settings the station options hand the camera window and the
// picture routine, from a settings store.
#include <gtest/gtest.h>

#include "shell/CameraStation.h"
#include "shell/support/OptionsFixture.h"
#include "shell/vykScaleOptions.h"

// Fills the settings store, loads it into the options and checks two things built from them: the
// station handed to the camera window and the photo settings handed to the picture routine. The
// store has to be filled before LoadOptions, because both builders are given the options object,
// not the store.
TEST(CameraStation, CameraWindowAndPicturesReadTheStationsCameraSettings)
{
    vyktest::OptionsFixture f;
    TConfig &c = f.Store;
    c.WriteBool(QStringLiteral("Camera"), QStringLiteral("Active"), true);
    c.WriteInteger(QStringLiteral("Camera"), QStringLiteral("SourceType"), 1);
    c.WriteBool(QStringLiteral("Camera"), QStringLiteral("SavePhotos"), true);
    c.WriteString(QStringLiteral("Camera"), QStringLiteral("VideoFolder"), QStringLiteral("/srv/photos"));
    c.WriteInteger(QStringLiteral("Camera"), QStringLiteral("WindowOrder"), 3);
    c.WriteBool(QStringLiteral("Video2"), QStringLiteral("Active"), true);
    c.WriteInteger(QStringLiteral("Video2"), QStringLiteral("JpegQuality"), 70);
    // Section and key numbers start at 1 but the arrays start at 0, so SavePhoto2 under Scale2
    // ends up in Scales[1].SavePhoto[1].
    c.WriteBool(QStringLiteral("Scale2"), QStringLiteral("Active"), true);
    c.WriteBool(QStringLiteral("Scale2"), QStringLiteral("SavePhoto2"), true);
    f.Options->LoadOptions();

    const TCameraStation st = CameraStationFromOptions(*f.Options, [](int i) { return QStringLiteral("W%1").arg(i + 1); });
    EXPECT_EQ(st.WindowOrder, 3);
    EXPECT_TRUE(st.Cameras[1]->Active);
    EXPECT_TRUE(st.Scales[1].Active);
    EXPECT_TRUE(st.Scales[1].SavePhoto[1]);
    EXPECT_EQ(st.Scales[1].Name, QStringLiteral("W2"));
    // The flag passes through the station into the options.
    st.SetCamerasReady(true);
    EXPECT_TRUE(f.Options->CamerasReady);

    const TScalePhotoSettings ps = PhotoSettingsFromOptions(*f.Options, 1);
    EXPECT_TRUE(ps.CameraActive);
    EXPECT_EQ(ps.SourceType, 1);
    EXPECT_EQ(ps.PictureFolder, QStringLiteral("/srv/photos"));
    EXPECT_TRUE(ps.ScaleCamera[1]);
    EXPECT_FALSE(ps.ScaleCamera[0]);
    EXPECT_EQ(ps.JpegQuality[1], 70);
    // Only Scale2 has the photo flag, so index 7 must yield false.
    EXPECT_FALSE(PhotoSettingsFromOptions(*f.Options, 7).ScaleCamera[1]);
}
