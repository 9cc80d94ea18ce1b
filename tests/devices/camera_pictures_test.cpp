// Camera addresses, the picture files of a weighing (layout, merge, taring,
// parts), the JPEG size reader, all on real files; stored picture paths in a real
// station database.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include "core/ModuleCommonDB.h"
#include "core/users_fixture.h"
#include "devices/CameraPhotos.h"
#include "devices/CameraSource.h"
#include "devices/frmVideoGrab.h"

namespace {

QImage Picture(int w, int h, QColor c = Qt::red)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    return img;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Names(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

struct TUrlCase
{
    const char *Name;
    const char *Url;
    int Fps;
    const char *Expected;
};

const TUrlCase kUrls[] = {
    {"HttpUnchanged", "http://cam/video.mjpg", 10, "http://cam/video.mjpg"},
    {"RtspGetsTransport", "rtsp://cam/live", 0, "rtsp://cam/live>rtsp_transport=tcp"},
    {"RtspGetsRate", "RTSP://cam/live", 5, "RTSP://cam/live>rtsp_transport=tcp>maxframerate=5"},
    {"TransportNamedStays", "rtsp://cam/live?rtsp_transport=udp", 0, "rtsp://cam/live?rtsp_transport=udp"},
    {"RateAddedOnce", "rtsp://cam/live>rtsp_transport=tcp>maxframerate=5", 8,
     "rtsp://cam/live>rtsp_transport=tcp>maxframerate=5"},
};

class CameraUrls : public ::testing::TestWithParam<TUrlCase>
{
};

TEST_P(CameraUrls, SuffixesAreAddedOnce)
{
    const TUrlCase &c = GetParam();
    EXPECT_EQ(BuildCameraUrl(QString::fromUtf8(c.Url), c.Fps), QString::fromUtf8(c.Expected));
    // Applying the rule again changes nothing.
    EXPECT_EQ(BuildCameraUrl(BuildCameraUrl(QString::fromUtf8(c.Url), c.Fps), c.Fps), QString::fromUtf8(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Addresses, CameraUrls, ::testing::ValuesIn(kUrls),
                         [](const ::testing::TestParamInfo<TUrlCase> &i) { return std::string(i.param.Name); });

TEST(CameraUrls, StoredSuffixesBecomeFfmpegOptionsAndCredentialsGoIntoTheUrl)
{
    const TStreamAddress a = ParseCameraUrl(
        QStringLiteral("rtsp://10.0.0.5:554/live>rtsp_transport=tcp>maxframerate=4>maxframerate=6"),
        QStringLiteral("op"), QStringLiteral("p@ss:w"));
    EXPECT_EQ(a.Url, QStringLiteral("rtsp://op:p%40ss:w@10.0.0.5:554/live"));
    EXPECT_EQ(a.Options.value(QStringLiteral("rtsp_transport")), QStringLiteral("tcp"));
    EXPECT_FALSE(a.Options.contains(QStringLiteral("maxframerate")));
    EXPECT_EQ(a.MaxFrameRate, 6); // an old doubled suffix: the last one counts
    EXPECT_EQ(ParseCameraUrl(QStringLiteral("http://cam/x.mjpg"), {}, {}).Url, QStringLiteral("http://cam/x.mjpg"));
}

TEST(CameraUrls, SnapshotAddressesAndPictureSizes)
{
    EXPECT_TRUE(IsSnapshotUrl(QStringLiteral("http://cam/image.JPG")));
    EXPECT_TRUE(IsSnapshotUrl(QStringLiteral("https://cam/cgi-bin/snapshot.cgi?ch=1")));
    EXPECT_FALSE(IsSnapshotUrl(QStringLiteral("http://cam/video.mjpg")));
    EXPECT_FALSE(IsSnapshotUrl(QStringLiteral("rtsp://cam/snapshot.jpg")));
    EXPECT_EQ(IpPictureSize(0), QSize());
    EXPECT_EQ(IpPictureSize(4), QSize(1280, 720));
    EXPECT_EQ(IpPictureSize(9), QSize(2560, 2048));
    EXPECT_EQ(IpPictureSize(10), QSize());
    const QImage r = ShapeCameraFrame(Picture(40, 30), 1, QSize());
    EXPECT_EQ(r.size(), QSize(30, 40));
}

TEST(CameraGrid, ColumnsAndRowsFollowTheNumberOfViews)
{
    const std::pair<int, QSize> cases[] = {{1, {1, 1}}, {2, {2, 1}},  {3, {2, 2}},  {4, {2, 2}},
                                           {5, {2, 3}}, {6, {2, 3}},  {7, {2, 4}},  {8, {2, 4}},
                                           {9, {3, 3}}, {10, {3, 4}}, {11, {3, 4}}, {12, {3, 4}}};
    for (const auto &[views, shape] : cases)
        EXPECT_EQ(CameraGridShape(views), shape) << views;
}

// ---------------------------------------------------------------------------

TEST(WeighingPictures, NamesOfAPass)
{
    EXPECT_EQ(CameraPictureName(1, 1), QStringLiteral("1.jpg"));
    EXPECT_EQ(CameraPictureName(2, 3), QStringLiteral("222.jpg"));
    EXPECT_EQ(CameraPictureName(1, 12), QStringLiteral("111111111111.jpg"));
    const QStringList second = PicturePassNames(2);
    ASSERT_EQ(second.size(), 16);
    EXPECT_EQ(second[12], QStringLiteral("res_plate_2.jpg"));
    EXPECT_EQ(second[15], QStringLiteral("res_image_tr_2.jpg"));
}

TEST(WeighingPictures, MergeMovesExitToEntryAndTakesTheSourcesPictures)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    WriteFile(root + QStringLiteral("41/2.jpg"), "t2");
    WriteFile(root + QStringLiteral("41/22.jpg"), "t22");
    WriteFile(root + QStringLiteral("41/res_plate_2.jpg"), "tplate2");
    WriteFile(root + QStringLiteral("40/1.jpg"), "s1");
    WriteFile(root + QStringLiteral("40/2.jpg"), "s2");
    MergeWeighingPictures(dir.path(), 40, 41);
    EXPECT_EQ(Names(root + QStringLiteral("41")),
              (QStringList{QStringLiteral("1.jpg"), QStringLiteral("11.jpg"), QStringLiteral("2.jpg"),
                           QStringLiteral("res_plate_1.jpg")}));
    EXPECT_EQ(ReadFile(root + QStringLiteral("41/1.jpg")), "t2");
    EXPECT_EQ(ReadFile(root + QStringLiteral("41/11.jpg")), "t22");
    EXPECT_EQ(ReadFile(root + QStringLiteral("41/2.jpg")), "s2"); // the source's exit picture wins
    EXPECT_EQ(Names(root + QStringLiteral("40")), (QStringList{QStringLiteral("1.jpg"), QStringLiteral("2.jpg")}));
}

TEST(WeighingPictures, MergeIntoAMissingFolderAndUndo)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    WriteFile(root + QStringLiteral("7/1.jpg"), "s1");
    WriteFile(root + QStringLiteral("7/111.jpg"), "s111");
    MergeWeighingPictures(dir.path(), 7, 8);
    EXPECT_EQ(Names(root + QStringLiteral("8")), (QStringList{QStringLiteral("2.jpg"), QStringLiteral("222.jpg")}));
    // Undone (source 0): the exit pictures, copies of the source's, go; the weighing's
    // own pictures, moved to the entry names by the merge, come back to the exit names;
    // nothing else is touched, and the source keeps its own.
    WriteFile(root + QStringLiteral("8/1.jpg"), "own");
    WriteFile(root + QStringLiteral("8/res_image_1.jpg"), "own image");
    WriteFile(root + QStringLiteral("8/note.txt"), "x");
    MergeWeighingPictures(dir.path(), 0, 8);
    EXPECT_EQ(Names(root + QStringLiteral("8")),
              (QStringList{QStringLiteral("2.jpg"), QStringLiteral("note.txt"), QStringLiteral("res_image_2.jpg")}));
    EXPECT_EQ(ReadFile(root + QStringLiteral("8/2.jpg")), "own");
    EXPECT_EQ(ReadFile(root + QStringLiteral("8/res_image_2.jpg")), "own image");
    EXPECT_EQ(Names(root + QStringLiteral("7")), (QStringList{QStringLiteral("1.jpg"), QStringLiteral("111.jpg")}));
}

TEST(WeighingPictures, AtomicWriteKeepsTheOldPictureWhenWritingFails)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/1.jpg");
    ASSERT_TRUE(SaveJpegAtomic(Picture(64, 48), file, 90));
    const QByteArray first = ReadFile(file);
    EXPECT_EQ(QImage(file).size(), QSize(64, 48));
    EXPECT_FALSE(SaveJpegAtomic(QImage(), file));
    EXPECT_EQ(ReadFile(file), first);
    EXPECT_FALSE(SaveJpegAtomic(Picture(8, 8), dir.path() + QStringLiteral("/no/such/folder/1.jpg")));
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("1.jpg")}); // no temporary left behind
}

TEST(WeighingPictures, JpegSizeOfTheMainPictureNotItsThumbnail)
{
    QTemporaryDir dir;
    auto jpeg = [](QSize s) {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        QImageWriter w(&buf, "JPEG");
        w.write(Picture(s.width(), s.height()));
        return b;
    };
    const QByteArray thumb = jpeg(QSize(160, 120));
    const QByteArray main = jpeg(QSize(1280, 720));
    // An EXIF-like APP1 segment holding the thumbnail, inserted after SOI.
    QByteArray app1 = QByteArray("Exif\0\0", 6) + thumb;
    QByteArray seg("\xFF\xE1", 2);
    const int len = int(app1.size()) + 2;
    seg.append(char(len >> 8)).append(char(len & 0xFF)).append(app1);
    const QByteArray withThumb = main.left(2) + seg + main.mid(2);
    const QString file = dir.path() + QStringLiteral("/t.jpg");
    WriteFile(file, withThumb);
    int w = 0, h = 0;
    ASSERT_TRUE(ReadJpegSize(file, w, h));
    EXPECT_EQ(QSize(w, h), QSize(1280, 720));
    WriteFile(file, main);
    ASSERT_TRUE(ReadJpegSize(file, w, h));
    EXPECT_EQ(QSize(w, h), QSize(1280, 720));
    WriteFile(file, "not a jpeg at all");
    EXPECT_FALSE(ReadJpegSize(file, w, h));
    EXPECT_FALSE(ReadJpegSize(dir.path() + QStringLiteral("/missing.jpg"), w, h));
}

// ---------------------------------------------------------------------------

class ScalePhotos : public StationDbTest
{
protected:
    void SetUp() override
    {
        StationDbTest::SetUp();
        common = std::make_unique<TModuleCommonDB>(nullptr, nullptr);
        s.CameraActive = true;
        s.SourceType = 1;
        s.SavePhotos = true;
        s.PictureFolder = folder.path();
        s.CameraOn = {true, true, true, true};
        s.ScaleCamera[0] = true; // cameras 1 and 3 belong to the scale
        s.ScaleCamera[2] = true;
    }
    void TearDown() override
    {
        common.reset();
        StationDbTest::TearDown();
    }
    TScalePhotoResult Take(int id, int pass, TPhotoKind kind = TPhotoKind::Weighing, bool keep = false,
                           bool windowOpen = true)
    {
        TScalePhotoRequest r;
        r.ScaleIndex = 1;
        r.Id = id;
        r.WeighingNumber = pass;
        r.Kind = kind;
        r.KeepPrevious = keep;
        return SaveScalePhotos(r, s, windowOpen, [this](int k) { return frames.value(k, Picture(32, 24)); },
                               common.get());
    }
    QTemporaryDir folder;
    TScalePhotoSettings s;
    QMap<int, QImage> frames;
    std::unique_ptr<TModuleCommonDB> common;
};

TEST_F(ScalePhotos, EntryAndExitPicturesOfTheScalesCamerasAreFiledAndRecorded)
{
    Take(512, 1);
    EXPECT_EQ(Names(folder.path() + QStringLiteral("/512")),
              (QStringList{QStringLiteral("1.jpg"), QStringLiteral("111.jpg")}));
    Take(512, 2);
    EXPECT_EQ(Names(folder.path() + QStringLiteral("/512")),
              (QStringList{QStringLiteral("1.jpg"), QStringLiteral("111.jpg"), QStringLiteral("2.jpg"),
                           QStringLiteral("222.jpg")}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA_ZDJECIA where ID_WAZENIA = 512")),
              QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("select SCIEZKA from WAZENIA_ZDJECIA where ID_WAZENIA = 512 and NR_KAMERY = 3 "
                                    "and NR_WAZENIA = 2")),
              QStringLiteral("512\\222.jpg"));
}

TEST_F(ScalePhotos, ASecondTaringReplacesThePicturesOfTheFirst)
{
    frames[1] = Picture(32, 24, Qt::blue);
    Take(77, 1, TPhotoKind::Taring);
    WriteFile(folder.path() + QStringLiteral("/77T/stale.jpg"), "old");
    frames[1] = Picture(32, 24, Qt::green);
    Take(77, 1, TPhotoKind::Taring);
    EXPECT_EQ(Names(folder.path() + QStringLiteral("/77T")),
              (QStringList{QStringLiteral("1.jpg"), QStringLiteral("111.jpg")}));
    EXPECT_EQ(QImage(folder.path() + QStringLiteral("/77T/1.jpg")).pixelColor(5, 5).green() > 200, true);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TARA_ZDJECIA where ID_TAROWANIA = 77")), QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("select min(SCIEZKA) from TARA_ZDJECIA where ID_TAROWANIA = 77")),
              QStringLiteral("77T\\1.jpg"));
}

TEST_F(ScalePhotos, KeepPreviousMovesTheEarlierPartsPicture)
{
    Take(600, 1);
    WriteFile(folder.path() + QStringLiteral("/600/1_part1.jpg"), "older");
    const QByteArray before = ReadFile(folder.path() + QStringLiteral("/600/1.jpg"));
    frames[1] = Picture(32, 24, Qt::yellow);
    Take(600, 1, TPhotoKind::Weighing, true);
    EXPECT_EQ(ReadFile(folder.path() + QStringLiteral("/600/1_part1.jpg")), before);
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/600/111_part1.jpg")));
}

TEST_F(ScalePhotos, NothingIsTakenWhenAConditionFails)
{
    Take(700, 1, TPhotoKind::Weighing, false, false); // camera window closed
    s.SourceType = 0;
    Take(701, 1);
    s.SourceType = 1;
    s.SavePhotos = false;
    Take(702, 1);
    s.SavePhotos = true;
    Take(0, 1); // no id
    EXPECT_TRUE(Names(folder.path()).isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA_ZDJECIA where ID_WAZENIA between 0 and 702 and ID_WAZENIA >= 700 or ID_WAZENIA = 0")), QStringLiteral("0"));
}

TEST_F(ScalePhotos, ACameraWithoutAFrameIsSkippedAndTheOthersGoOn)
{
    frames[1] = QImage(); // camera 1 has delivered nothing
    const TScalePhotoResult r = Take(800, 1);
    EXPECT_EQ(Names(folder.path() + QStringLiteral("/800")), QStringList{QStringLiteral("111.jpg")});
    ASSERT_EQ(r.Skipped.size(), 1);
    EXPECT_TRUE(r.Skipped[0].startsWith(QStringLiteral("camera 1")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from WAZENIA_ZDJECIA where ID_WAZENIA = 800")), QStringLiteral("1"));
}

} // namespace
