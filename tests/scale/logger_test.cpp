// The scale's weighing logger: when it may ask the cameras, which cameras it
// asks, where the frames go, and the overload record.
#include "scale/modLogger.h"

#include "scale/Scale.h"
#include "scale/ScaleHost.h"
#include "support/TestFolders.h"

#include <QColor>
#include <gtest/gtest.h>

using vyktest::waitUntil;

namespace {

// The red part is camera * 20, so frames of different indices compare unequal: index 1 gives red
// 20, index 2 gives 40. An index above 12 would pass 255 and make the QColor invalid.
QImage Frame(int camera)
{
    QImage img(32, 24, QImage::Format_RGB32);
    img.fill(QColor(camera * 20, 100, 200));
    return img;
}

// The hooks are shared by every TLogger, and the lambdas installed here read the fixture's members
// when called. A test can therefore flip a flag after SetUp, even between two calls on the same
// logger, and the next call sees it.
class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scale.Active = true;
        // SavePhoto is indexed from 0, while the snapshots carry numbers from 1: the entries 0, 2
        // and 5 are cameras 1, 3 and 6.
        scale.SavePhoto[0] = true;
        scale.SavePhoto[2] = true;
        scale.SavePhoto[5] = true;
        TLoggerHooks &h = TLogger::Hooks();
        // Starting from empty hooks leaves RequestFrame unset, so frames come from CaptureFrame
        // within TakeSnapshots itself.
        h = TLoggerHooks();
        h.CameraSupport = [this] { return cameraSupport; };
        h.WeightLogging = [this] { return weightLogging; };
        h.LoggerWithCamera = [this] { return loggerWithCamera; };
        h.CameraSourceType = [this] { return sourceType; };
        h.CamerasStarted = [this] { return camerasStarted; };
        // Id 17 is the one known scale. It is returned by value, so each lookup sees the fixture's
        // scale as it stands at that moment.
        h.FindScaleByDbId = [this](int id) -> std::optional<TLoggerHooks::TScaleCameras> {
            if (id != 17)
                return std::nullopt;
            return scale;
        };
        h.StationCameraActive = [](int i) { return i != 5; }; // camera 6 is switched off
        h.HasGrabber = [](int i) { return i < 12; };
        h.CaptureFrame = [this](int i) {
            asked.push_back(i);
            return Frame(i);
        };
    }
    // The lambdas hold a pointer to this fixture, which is destroyed after the test, so they must
    // not stay in the shared hooks.
    void TearDown() override { TLogger::Hooks() = TLoggerHooks(); }

    bool cameraSupport = true, weightLogging = true, loggerWithCamera = true, camerasStarted = true;
    int sourceType = 1;
    TLoggerHooks::TScaleCameras scale;
    std::vector<int> asked;
};

TEST_F(LoggerTest, StartsIdle)
{
    TLogger log(3);
    EXPECT_EQ(log.ScaleNumber, 3);
    EXPECT_EQ(log.ScaleDbId, 0);
    EXPECT_EQ(log.LastMass, 0);
    EXPECT_EQ(log.LastMassTime, 0);
    EXPECT_FALSE(log.SnapshotTimer->isActive());
    EXPECT_EQ(log.SnapshotTimer->interval(), 2000);
    EXPECT_TRUE(log.SnapshotTimer->isSingleShot());
    EXPECT_FALSE(log.Busy);
    EXPECT_FALSE(log.SecondMoment);
}

// Each row after the first turns off a single condition, so a failing row names the condition that
// was ignored.
struct EnabledCase
{
    const char *name;
    bool cameraSupport, weightLogging, loggerWithCamera;
    int sourceType;
    bool enabled;
};

// LoggerTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class LoggerEnabled : public LoggerTest, public ::testing::WithParamInterface<EnabledCase>
{
};

TEST_P(LoggerEnabled, NeedsEveryCondition)
{
    const EnabledCase &c = GetParam();
    cameraSupport = c.cameraSupport;
    weightLogging = c.weightLogging;
    loggerWithCamera = c.loggerWithCamera;
    sourceType = c.sourceType;
    TLogger log(1);
    log.ScaleDbId = 17;
    EXPECT_EQ(log.IsEnabled(), c.enabled);
    log.TakeSnapshots(false);
    // This holds in the enabled row because the fixture's scale has usable cameras; with none, the
    // list would be empty there too.
    EXPECT_EQ(log.FirstSnapshots.empty(), !c.enabled);
    EXPECT_EQ(asked.empty(), !c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Conditions, LoggerEnabled,
                         ::testing::Values(EnabledCase{"All", true, true, true, 1, true},
                                           EnabledCase{"NoCameraSupport", false, true, true, 1, false},
                                           EnabledCase{"WeightLoggingOff", true, false, true, 1, false},
                                           EnabledCase{"LoggerWithoutCamera", true, true, false, 1, false},
                                           EnabledCase{"OtherSource", true, true, true, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Of the chosen indices 0, 2 and 5, StationCameraActive drops 5. HasGrabber accepts all three, so
// it removes nothing here. Index 2 comes back as CameraNumber 3.
TEST_F(LoggerTest, AsksTheScalesActiveCamerasWithAGrabber)
{
    TLogger log(1);
    log.ScaleDbId = 17;
    log.TakeSnapshots(false);
    EXPECT_EQ(asked, (std::vector<int>{0, 2})); // camera 6 is not active
    ASSERT_EQ(log.FirstSnapshots.size(), 2u);
    EXPECT_EQ(log.FirstSnapshots[0]->CameraNumber, 1);
    EXPECT_EQ(log.FirstSnapshots[1]->CameraNumber, 3);
    EXPECT_EQ(log.FirstSnapshots[1]->Bitmap, Frame(2));
    EXPECT_TRUE(log.SecondSnapshots.empty());
    EXPECT_FALSE(log.Busy);
}

// The argument picks the list: false fills FirstSnapshots, true fills SecondSnapshots. Repeating a
// moment must leave 2 entries, not 4, and must not touch the other list.
TEST_F(LoggerTest, EachMomentHasItsOwnList)
{
    TLogger log(1);
    log.ScaleDbId = 17;
    log.TakeSnapshots(false);
    log.TakeSnapshots(true);
    EXPECT_EQ(log.FirstSnapshots.size(), 2u);
    EXPECT_EQ(log.SecondSnapshots.size(), 2u);
    log.TakeSnapshots(true); // the same moment again replaces its snapshots
    EXPECT_EQ(log.SecondSnapshots.size(), 2u);
    EXPECT_EQ(log.FirstSnapshots.size(), 2u);
}

TEST_F(LoggerTest, WithLoggingOffTheChosenListIsClearedAndNoCameraAsked)
{
    TLogger log(1);
    log.ScaleDbId = 17;
    log.TakeSnapshots(true);
    ASSERT_EQ(log.SecondSnapshots.size(), 2u);
    // Forgets the indices recorded by the first call, so the last check speaks for the second call
    // alone.
    asked.clear();
    weightLogging = false;
    log.TakeSnapshots(true);
    EXPECT_TRUE(log.SecondSnapshots.empty());
    EXPECT_TRUE(asked.empty());
}

struct NoCameraCase
{
    const char *name;
    int dbId;
    bool scaleActive;
    bool camerasStarted;
};

TEST_F(LoggerTest, NoCameraIsAskedWithoutAMatchingActiveScaleOrStartedCameras)
{
    // Each row spoils one thing and keeps the rest usable; 17 with both flags true would give
    // snapshots.
    const NoCameraCase cases[] = {
        {"db id 0 before settings", 0, true, true},
        {"unknown db id", 99, true, true},
        {"inactive scale", 17, false, true},
        {"cameras not started", 17, true, false},
    };
    for (const NoCameraCase &c : cases) {
        asked.clear();
        // Both flags are set for each row, so a false from an earlier row does not carry over and
        // hide the cause.
        scale.Active = c.scaleActive;
        camerasStarted = c.camerasStarted;
        TLogger log(1);
        log.ScaleDbId = c.dbId;
        log.TakeSnapshots(false);
        EXPECT_TRUE(asked.empty()) << c.name;
        EXPECT_TRUE(log.FirstSnapshots.empty()) << c.name;
    }
}

// Frames are handed in directly, without TakeSnapshots, so a new logger files them under the first
// moment. CameraNumber is the index plus one: 4 gives 5, and -1 gives 0.
TEST_F(LoggerTest, FramesCapturedToAFileAddNothing)
{
    TLogger log(1);
    log.OnFrameCaptured(4, Frame(4), TFrameCaptureDest::File);
    log.OnFrameCaptured(4, Frame(4), TFrameCaptureDest::Other);
    EXPECT_TRUE(log.FirstSnapshots.empty());
    log.OnFrameCaptured(4, Frame(4), TFrameCaptureDest::Bitmap);
    log.OnFrameCaptured(-1, Frame(1), TFrameCaptureDest::Bitmap); // not from a grabber
    ASSERT_EQ(log.FirstSnapshots.size(), 2u);
    EXPECT_EQ(log.FirstSnapshots[0]->CameraNumber, 5);
    EXPECT_EQ(log.FirstSnapshots[1]->CameraNumber, 0);
}

TEST_F(LoggerTest, KeepsItsOwnCopyOfTheFrame)
{
    TLogger log(1);
    QImage img = Frame(1);
    log.OnFrameCaptured(0, img, TFrameCaptureDest::Bitmap);
    // Painting the source black after the hand-over must not reach the stored Bitmap. QImage
    // compares contents, so a freshly built Frame(1) serves as the expected picture.
    img.fill(Qt::black);
    EXPECT_EQ(log.FirstSnapshots[0]->Bitmap, Frame(1));
}

TEST_F(LoggerTest, AsynchronousGrabbersReportLater)
{
    std::vector<std::pair<int, TLogger *>> requests;
    // With RequestFrame set, it is used instead of CaptureFrame, which is why asked stays empty.
    // The raw logger pointers kept here are valid only while log lives.
    TLogger::Hooks().RequestFrame = [&](int i, TLogger *l) { requests.push_back({i, l}); };
    TLogger log(1);
    log.ScaleDbId = 17;
    log.TakeSnapshots(true);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(asked.empty());
    // OnFrameCaptured takes no moment, so the logger must still remember the one given to
    // TakeSnapshots after that call has returned.
    for (auto [i, l] : requests)
        l->OnFrameCaptured(i, Frame(i), TFrameCaptureDest::Bitmap);
    EXPECT_EQ(log.SecondSnapshots.size(), 2u); // the moment the collection was for
    EXPECT_TRUE(log.FirstSnapshots.empty());
}

TEST_F(LoggerTest, SnapshotTimerTakesFirstMomentSnapshotsUnlessBusy)
{
    TLogger log(1);
    log.ScaleDbId = 17;
    // Shortens the normal 2000 ms so the test need not wait a full period.
    log.SnapshotTimer->setInterval(20);
    log.SnapshotTimer->start();
    ASSERT_TRUE(waitUntil([&] { return log.FirstSnapshots.size() == 2; }, 2000));
    EXPECT_FALSE(log.SnapshotTimer->isActive());

    asked.clear();
    log.Busy = true;
    // The handler is called directly, so the busy case does not depend on timing.
    log.OnSnapshotTimer();
    EXPECT_TRUE(asked.empty());
}

// The exception must stay inside TakeSnapshots, and Busy must be released on that path as well;
// left set, it would make the timer handler skip later snapshots.
TEST_F(LoggerTest, AFailingCameraDoesNotEscape)
{
    TLogger::Hooks().CaptureFrame = [](int) -> QImage { throw std::runtime_error("grabber gone"); };
    TLogger log(1);
    log.ScaleDbId = 17;
    EXPECT_NO_THROW(log.TakeSnapshots(false));
    EXPECT_FALSE(log.Busy);
}

TEST_F(LoggerTest, NoHooksMeansNoCamera)
{
    TLogger::Hooks() = TLoggerHooks();
    TLogger log(1);
    log.ScaleDbId = 17;
    EXPECT_FALSE(log.IsEnabled());
    log.TakeSnapshots(false);
    EXPECT_TRUE(log.FirstSnapshots.empty());
}

TEST_F(LoggerTest, FindsTheScaleThroughTheStationOptions)
{
    // Only FindScaleByDbId matters here. The host does not own the scale, and the pointer must be
    // set before the first lookup because its DatabaseId is read straight away.
    struct Host : TScaleHost
    {
        void DistributeScaleReading(int, const QString &, bool, const QString &, int, bool, const QString &) override {}
        qint64 GetMsSinceStart() override { return 0; }
        TScale *FindScaleByDbId(int id) override { return id == scale->DatabaseId ? scale : nullptr; }
        TScale *scale = nullptr;
    } host;
    TScale scale3(3);
    scale3.DatabaseId = 31;
    scale3.Active = true;
    // Index 1 is not among the fixture's own choices, so a result of {1} shows that the cameras
    // came from scale3.
    scale3.SavePhoto[1] = true;
    host.scale = &scale3;
    SetScaleHost(&host);
    // Without this hook the lookup goes through the registered scale host; the other hooks stay in
    // place.
    TLogger::Hooks().FindScaleByDbId = nullptr;
    TLogger log(3);
    log.ScaleDbId = 31;
    log.TakeSnapshots(false);
    EXPECT_EQ(asked, (std::vector<int>{1}));
    log.ScaleDbId = 30; // no such scale
    asked.clear();
    log.TakeSnapshots(false);
    EXPECT_TRUE(asked.empty());
    // The host is a local object, so it must be unregistered before it goes out of scope.
    SetScaleHost(nullptr);
}

// Needs no fixture, since the record is built without the logger or its hooks.
TEST(ScaleOverload, StartsWithTheScaleNumberOnly)
{
    TItemScaleOverload o(4);
    EXPECT_EQ(o.ScaleNumber, 4);
    EXPECT_EQ(o.ScaleDbId, 0);
    EXPECT_EQ(o.MaxLoad, 0);
}

} // namespace
