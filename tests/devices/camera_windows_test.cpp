// The camera window, zoom view, picture viewer, crop tool and gate log, driven
// offscreen; the views run on real snapshot files served by no camera at all
// (a view without frames) or on pictures written into the test's folders.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/users_fixture.h"
#include "devices/CameraPhotos.h"
#include "core/vykUtils.h"
#include "devices/frmBigImg.h"
#include "devices/frmGateList.h"
#include "devices/frmVideoGrab.h"
#include "devices/frmVideoTest.h"
#include "devices/modGate.h"
#include "support/TestFolders.h"

namespace {

// A single colour makes pixels predictable, and the callers choose differing sizes to tell
// pictures apart.
QImage Picture(int w, int h, QColor c = Qt::darkGreen)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    return img;
}

// Cameras with addresses nobody answers on: the window is laid out and started,
// the views stay black.
struct TStation
{
    // Camera numbers start at 1 and array places at 0, so cams[2] is camera 3.
    std::array<TOvVideo, 12> cams{TOvVideo(1), TOvVideo(2), TOvVideo(3), TOvVideo(4), TOvVideo(5), TOvVideo(6),
                                  TOvVideo(7), TOvVideo(8), TOvVideo(9), TOvVideo(10), TOvVideo(11), TOvVideo(12)};
    // Holds pointers into cams and functions bound to this object, so a TStation must stay where
    // it was built and outlive the windows that use it.
    TCameraStation st;
    // A clock moved by hand: the window asks for it through MsSinceStart, so a test can let two
    // hours pass at once.
    qint64 now = 1000;
    bool ready = false;
    // Switches on the first cameras up to the given number; the rest exist but are inactive. Tests
    // then assign cameras to scales through SavePhoto, where place k stands for camera k + 1.
    explicit TStation(int active)
    {
        for (int i = 0; i < 12; ++i) {
            cams[i].Active = i < active;
            cams[i].AnalogCam = false;
            cams[i].Url = QStringLiteral("http://127.0.0.1:9/none%1.jpg").arg(i + 1);
            st.Cameras[i] = &cams[i];
        }
        st.CamAmount = active;
        // Small round preview sizes, so that the expected positions and window sizes can be worked
        // out by hand.
        st.VideoPrevSizeW = 160;
        st.VideoPrevSizeH = 120;
        st.Scales[0] = {QStringLiteral("Waga 1"), true, {}};
        st.Scales[1] = {QStringLiteral("Waga 2"), true, {}};
        st.MsSinceStart = [this] { return now; };
        st.CurrentScaleNumber = [] { return 2; };
        st.SetCamerasReady = [this](bool r) { ready = r; };
    }
};

class CameraWindow : public ::testing::Test
{
protected:
    vyktest::TempStation station;
};

TEST_F(CameraWindow, FiveCamerasOfAScaleInAGridOfTwoColumnsAndThreeRows)
{
    TStation s(6);
    for (int k = 0; k < 5; ++k)
        s.st.Scales[1].SavePhoto[k] = true;
    s.st.Scales[0].SavePhoto[5] = true;
    TFormVideoGrab w(nullptr, s.st, false);
    w.TabSetSclsChange(1);
    // The height of the tab bar depends on style and font, so it is asked for and not written as a
    // number.
    const int bar = w.TabSetScls->sizeHint().height();
    // Five views in two columns need three rows, which gives 320 wide and 360 high below the tab
    // bar.
    EXPECT_EQ(w.size(), QSize(2 * 160, bar + 3 * 120));
    EXPECT_EQ(w.View(5)->pos(), QPoint(0, 240)); // the fifth: first column of the third row
    EXPECT_EQ(w.View(2)->pos(), QPoint(160, 0));
    EXPECT_TRUE(w.View(6)->isHidden());          // scale 1's camera
    EXPECT_FALSE(w.LblNoCameras->isVisibleTo(&w));
}

TEST_F(CameraWindow, ColumnAndRowLayouts)
{
    TStation s(3);
    // Cameras 1 and 3 belong to the scale. Camera 3 takes the second cell, directly after camera
    // 1, as the unassigned camera 2 leaves no gap.
    s.st.Scales[0].SavePhoto = {true, false, true};
    s.st.WindowOrder = 2;
    {
        TFormVideoGrab w(nullptr, s.st, false);
        EXPECT_EQ(w.View(3)->pos(), QPoint(0, 120));
        EXPECT_EQ(w.width(), 160);
    }
    // Order 2 put the views under each other; order 3 puts them side by side, so the second view
    // moves from (0, 120) to (160, 0) and the width doubles.
    s.st.WindowOrder = 3;
    TFormVideoGrab w(nullptr, s.st, false);
    EXPECT_EQ(w.View(3)->pos(), QPoint(160, 0));
    EXPECT_EQ(w.width(), 320);
}

TEST_F(CameraWindow, TheFirstInactiveCameraEndsTheListAndAScaleWithoutCamerasSaysSo)
{
    TStation s(4);
    s.cams[2].Active = false; // cameras 1, 2 and 4 active
    s.st.Scales[0].SavePhoto = {true, true, true, true};
    TFormVideoGrab w(nullptr, s.st, false);
    EXPECT_NE(w.View(1), nullptr);
    EXPECT_NE(w.View(2), nullptr);
    EXPECT_EQ(w.View(3), nullptr);
    EXPECT_EQ(w.View(4), nullptr); // never shown, never photographed
    // Asking for the picture of a camera without a view is allowed and gives a null image.
    EXPECT_TRUE(w.LatestFrame(4).isNull());
    // The second scale has no cameras assigned, so the label takes the place of the views and the
    // window falls back to a fixed size.
    w.TabSetSclsChange(1);
    EXPECT_TRUE(w.LblNoCameras->isVisibleTo(&w));
    EXPECT_EQ(w.LblNoCameras->text(), QStringLiteral("Brak kamer"));
    EXPECT_EQ(w.size(), QSize(200, 200));
}

TEST_F(CameraWindow, StartsAfterTheFirstShowAndRefusesToCloseBefore)
{
    TStation s(1);
    s.st.Scales[0].SavePhoto[0] = true;
    // Created on the heap because the window is expected to delete itself after closing, which the
    // guard at the end verifies.
    auto *w = new TFormVideoGrab(nullptr, s.st, true);
    EXPECT_FALSE(w->AkcRefresh->isEnabled());
    w->show();
    EXPECT_FALSE(w->close()); // still starting
    ASSERT_TRUE(vyktest::waitUntil([&] { return w->CamerasStarted(); }, 3000));
    EXPECT_TRUE(s.ready);
    EXPECT_TRUE(w->AkcRefresh->isEnabled());
    // A refresh stops everything, then starts again.
    w->AkcRefresh->trigger();
    EXPECT_FALSE(s.ready);
    EXPECT_FALSE(w->ClosingAllowed());
    ASSERT_TRUE(vyktest::waitUntil([&] { return w->CamerasStarted(); }, 3000));
    // The pointer turns null when the window is deleted, so the test can watch for that without
    // touching freed memory.
    QPointer<TFormVideoGrab> guard(w);
    w->CloseForShutdown();
    EXPECT_FALSE(s.ready);
    vyktest::waitUntil([&] { return guard.isNull(); }, 2000);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(CameraWindow, RestartIsDueOnlyAfterTheConfiguredMinutes)
{
    TStation s(1);
    s.st.VideoIsRestart = true;
    s.st.VideoRestartMin = 120;
    TFormVideoGrab w(nullptr, s.st, false);
    w.show();
    ASSERT_TRUE(vyktest::waitUntil([&] { return w.CamerasStarted(); }, 3000));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Podgląd obrazu z kamer ")));
    // The limit is 120 minutes. The clock first stands at 119 minutes after the start, which is
    // too early, then at 121, which is due.
    s.now += 119 * 60000;
    w.RestartCamerasIfDue();
    EXPECT_FALSE(w.tmrRestart->isActive());
    s.now += 2 * 60000;
    w.RestartCamerasIfDue();
    EXPECT_TRUE(w.tmrRestart->isActive());
    // A due restart is not carried out inside the call: it arms a timer, and the cameras go on
    // until that fires.
    EXPECT_EQ(w.tmrRestart->interval(), 3000);
}

TEST_F(CameraWindow, NoPreviewStartsMinimisedAndRestoringRestartsLive)
{
    TStation s(1);
    s.st.VideoNoPreview = true;
    s.st.Scales[1].SavePhoto[0] = true;
    TFormVideoGrab w(nullptr, s.st, false);
    w.show();
    ASSERT_TRUE(vyktest::waitUntil([&] { return w.IsMinimized(); }, 2000));
    ASSERT_TRUE(vyktest::waitUntil([&] { return w.CamerasStarted(); }, 3000));
    w.ImgCameraClick();
    EXPECT_FALSE(w.IsMinimized());
    // Has to be checked straight after the click, before events are handled again, because the new
    // start finishes a little later.
    EXPECT_FALSE(w.CamerasStarted()); // started again, now with live display
    EXPECT_EQ(w.CurrentTab(), 0);
    ASSERT_TRUE(vyktest::waitUntil([&] { return w.CamerasStarted(); }, 3000));
}

TEST_F(CameraWindow, ZoomViewShowsTheConfiguredAreaAtItsOwnSize)
{
    const QString file = station.path(QStringLiteral("z.jpg"));
    QImage img = Picture(400, 300);
    ASSERT_TRUE(SaveJpegAtomic(img, file));
    TFormZoomView z(file);
    // The arguments are left, right, top and bottom: 300 - 100 = 200 wide and 200 - 50 = 150 high.
    z.ShowArea(100, 300, 50, 200);
    EXPECT_EQ(z.Shown().size(), QSize(200, 150));
    // A left edge of -1 is the value of an area that was never chosen, so nothing is shown.
    z.ShowArea(-1, 300, 50, 200);
    EXPECT_TRUE(z.Shown().isNull());
    z.ShowArea(300, 100, 50, 200); // reversed edges: sized, but nothing shown
    EXPECT_TRUE(z.Shown().isNull());
}

// ---------------------------------------------------------------------------

TEST_F(CameraWindow, ViewerShowsAPassWithTheEarlierPartRightAfterIt)
{
    const QString folder = station.path(QStringLiteral("pics/15"));
    QDir().mkpath(folder);
    ASSERT_TRUE(SaveJpegAtomic(Picture(320, 240), folder + QStringLiteral("/1.jpg")));
    ASSERT_TRUE(SaveJpegAtomic(Picture(640, 200), folder + QStringLiteral("/1_part1.jpg")));
    ASSERT_TRUE(SaveJpegAtomic(Picture(100, 100), folder + QStringLiteral("/111.jpg")));
    auto *v = new TFormBigImg(nullptr, folder, 1, 15);
    // The number of tabs is fixed. A missing picture only hides its tab, so the places of the
    // others do not shift: "111.jpg" stays at 3 although 2 is hidden.
    ASSERT_EQ(v->PageCtrl->count(), 13);
    EXPECT_EQ(v->PageCtrl->tabText(1), QStringLiteral("Zdjęcie nr 1"));
    EXPECT_TRUE(v->FileOfTab(1).endsWith(QStringLiteral("1_part1.jpg")));
    EXPECT_TRUE(v->PageCtrl->isTabVisible(1));
    EXPECT_FALSE(v->PageCtrl->isTabVisible(2)); // "11.jpg" is missing
    EXPECT_TRUE(v->FileOfTab(3).endsWith(QStringLiteral("/111.jpg")));
    EXPECT_EQ(v->VisibleTabCount(), 3);
    // The two measures come from different files: 640 from the earlier part and 240 from the first
    // picture.
    EXPECT_EQ(v->WidestTallest(), QSize(640, 240));
    v->PageCtrl->setCurrentIndex(1);
    EXPECT_EQ(v->PrintOneFiles(), QStringList{v->FileOfTab(1)});
    EXPECT_EQ(v->PrintAllFiles().size(), 3);
    // The preview copy: the weighing id and ".jpg", in this user's own temporary folder.
    QString opened;
    // Replaces the opening of the file, so the test learns the path and no outside program is
    // started.
    v->OpenFile = [&](const QString &f) { opened = f; };
    v->AkcPreviewExecute();
    EXPECT_EQ(QFileInfo(opened).fileName(), QStringLiteral("15.jpg"));
    EXPECT_EQ(QFileInfo(opened).absolutePath() + QLatin1Char('/'), GetProgramTempFolder());
    // The mask leaves out the bits for the current user, which depend on who runs the test. What
    // remains must be full rights for the owner and none for group and others.
    EXPECT_EQ(int(QFileInfo(GetProgramTempFolder()).permissions()) & 0x7077, 0x7000); // rwx------
    EXPECT_TRUE(QFile::exists(opened));
    // The copy lies outside the test's own folder, so it has to be removed by hand.
    QFile::remove(opened);
    delete v;
}

TEST_F(CameraWindow, ViewerWithoutPicturesAndThePrintManager)
{
    auto *v = TFormBigImg::CreateForFiles(nullptr, {station.path(QStringLiteral("none.jpg"))});
    EXPECT_EQ(v->VisibleTabCount(), 0);
    EXPECT_EQ(v->ClientSizeForPictures(), QSize(50, 97));
    QString opened;
    v->OpenFile = [&](const QString &f) { opened = f; };
    v->AkcPreviewExecute();
    EXPECT_TRUE(opened.isEmpty());
    delete v;
    // Cleared by hand, so that the global cannot be left pointing at the viewer just deleted.
    FormBigImg = nullptr;

    QStringList printed;
    GetPicturePrintManager()->ShowPreview = [&](const QStringList &f) {
        printed = f;
        return true;
    };
    const QString pic = station.path(QStringLiteral("p.jpg"));
    ASSERT_TRUE(SaveJpegAtomic(Picture(20, 20), pic));
    // Missing files are dropped before the preview. With none left Print returns false, although
    // the replaced preview would have said true; with one left it goes on with that one.
    EXPECT_FALSE(GetPicturePrintManager()->Print({station.path(QStringLiteral("none.jpg"))}));
    EXPECT_TRUE(GetPicturePrintManager()->Print({station.path(QStringLiteral("none.jpg")), pic}));
    EXPECT_EQ(printed, QStringList{pic});
    // A picture that fits into the given area keeps its size; 800x600 does not fit into 400x300.
    EXPECT_TRUE(TManagerPicturePrint::PrintsAtOwnSize({320, 240}, {400, 300}));
    EXPECT_FALSE(TManagerPicturePrint::PrintsAtOwnSize({800, 600}, {400, 300}));
    // The manager is shared and still holds the function that refers to the local list, so it is
    // freed before that list goes away.
    FreePicturePrintManager();
}

// ---------------------------------------------------------------------------

TEST_F(CameraWindow, CropSelectionIsClampedConfirmedOrDropped)
{
    const QString file = station.path(QStringLiteral("crop.jpg"));
    // Plain grey at the highest quality, so that compression hardly changes the values compared
    // below.
    ASSERT_TRUE(SaveJpegAtomic(Picture(200, 100, QColor(100, 100, 100)), file, 100));
    TCrop crop(QStringLiteral("Czy chcesz zatwierdzić wybrany obszar ?"));
    QStringList asked;
    bool answer = false;
    // Stands in for the question box. It reads answer at the moment of asking, so the steps below
    // can say no first and yes later.
    crop.Ask = [&](const QString &q) {
        asked << q;
        return answer;
    };
    // Execute does not return until the selection is settled, so the mouse steps are queued
    // beforehand and run while it waits.
    QTimer::singleShot(0, &crop, [&] {
        // A click without dragging selects nothing and asks nothing.
        crop.MouseDown({10, 10});
        crop.MouseUp({10, 10});
        EXPECT_TRUE(asked.isEmpty());
        // No: the picture is as it was and the window stays.
        crop.MouseDown({10, 10});
        crop.MouseMove({50, 40});
        crop.MouseUp({50, 40});
        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(crop.Shown().pixelColor(20, 20), crop.Picture().pixelColor(20, 20));
        // Beyond the right edge: cut at the picture's width; the selection is lightened.
        answer = true;
        crop.MouseDown({150, 20});
        crop.MouseMove({260, 80});
        crop.MouseUp({260, 80});
    });
    ASSERT_TRUE(crop.Execute(file));
    EXPECT_EQ(crop.Left, 150);
    EXPECT_EQ(crop.Right, 200);
    EXPECT_EQ(crop.Top, 20);
    EXPECT_EQ(crop.Bottom, 80);
    // The base value is read from the decoded picture, as compression may shift it. With 100 the
    // result is 0.7 * 100 + 0.3 * 255 = 146.5, cut to 146, and one step either way is accepted.
    const int before = crop.Picture().pixelColor(160, 30).red();
    EXPECT_NEAR(crop.Shown().pixelColor(160, 30).red(), int(0.7 * before + 0.3 * 255), 1);
    EXPECT_FALSE(crop.Execute(station.path(QStringLiteral("missing.jpg"))));
}

TEST_F(CameraWindow, TestWindowUsesTheTypedValuesAndFillsTheZoomArea)
{
    TCameraSettings s;
    s.AnalogCam = false;
    s.Url = QStringLiteral("rtsp://127.0.0.1:9/x>maxframerate=3");
    s.Fps = 7;
    TZoomArea area;
    auto *w = new TFormVideoTest(nullptr, s, 160, 120, true, &area);
    EXPECT_FALSE(w->ActVideoSettings->isVisible());
    EXPECT_TRUE(w->ActZoomSelect->isEnabled());
    w->show();
    // Options follow the address after ">". The typed frame rate of 3 wins over Fps, which is 7,
    // and the transport is added because the address does not name one.
    EXPECT_EQ(w->Effective().Url, QStringLiteral("rtsp://127.0.0.1:9/x>maxframerate=3>rtsp_transport=tcp"));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("     160x120")));
    EXPECT_FALSE(w->close()); // until the preview has started
    ASSERT_TRUE(vyktest::waitUntil([&] { return w->ClosingAllowed(); }, 2000));
    // No frame from the camera: no snapshot, the zoom area stays.
    EXPECT_FALSE(w->SelectZoomArea());
    // The window was given a pointer to this area, so an attempt that fails must leave the unset
    // value -1 in place.
    EXPECT_EQ(area.Left, -1);
    EXPECT_TRUE(w->close());
}

// ---------------------------------------------------------------------------

class GateLog : public StationDbTest
{
protected:
    void SetUp() override
    {
        // The base opens the database first; the module and the statements below depend on it.
        StationDbTest::SetUp();
        gate = std::make_unique<TModuleGate>();
        exec(QStringLiteral("delete from BRAMA"));
        // Two passages are dated today, because the log window opens with a period that covers
        // today and leaves out the one from 2001.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        exec(QStringLiteral("insert into BRAMA (ID, NR_REJESTRACYJNY, DATA_PRZEJAZDU, KIERUNEK, ROZPOZNANO, SCIEZKA, "
                            "NAZWA_WAGI, OTWARCIE_RECZNE, NR_SZLABANU) values "
                            "(1, 'WX 1234', '%1 08:00:00', 1, 1, 'a', 'Waga 1', 0, 1)").arg(today));
        // The doubled quote is SQL's way to write one inside a text, so the stored plate is PO
        // O'BRIEN. Its empty path means that the passage has no photos.
        exec(QStringLiteral("insert into BRAMA (ID, NR_REJESTRACYJNY, DATA_PRZEJAZDU, KIERUNEK, ROZPOZNANO, SCIEZKA, "
                            "NAZWA_WAGI, OTWARCIE_RECZNE, NR_SZLABANU) values "
                            "(2, 'PO O''BRIEN', '%1 09:00:00', 3, 0, '', 'Waga 2', 1, 0)").arg(today));
        exec(QStringLiteral("insert into BRAMA (ID, NR_REJESTRACYJNY, DATA_PRZEJAZDU, KIERUNEK, SCIEZKA) values "
                            "(3, 'KR 55', '2001-01-01 09:00:00', 2, 'old')"));
        QDir().mkpath(photos.path() + QStringLiteral("/a"));
        SaveJpegAtomic(Picture(64, 48), photos.path() + QStringLiteral("/a/first.JPG"));
        // A file that is no picture, placed beside the photo so that the window has something to
        // leave out.
        QFile t(photos.path() + QStringLiteral("/a/note.txt"));
        t.open(QIODevice::WriteOnly);
    }
    void TearDown() override
    {
        // The module goes before the base closes down the database that it works on.
        gate.reset();
        StationDbTest::TearDown();
    }
    std::unique_ptr<TModuleGate> gate;
    QTemporaryDir photos;
};

TEST_F(GateLog, FiltersByPeriodPlateAndPassageType)
{
    const QDateTime from(QDate::currentDate(), QTime(0, 0));
    const QDateTime to(QDate::currentDate(), QTime(23, 59, 59, 999));
    struct TCase { const char *Plate; int Type; QDateTime From, To; int Rows; };
    // The plate text matches in any case and may contain a quote. "%" is taken literally and finds
    // nothing, where a wildcard would find both of today's rows. Null dates lift the limit on the
    // period, so the passage from 2001 counts too.
    const TCase cases[] = {
        {"", 0, from, to, 2},          {"wx", 0, from, to, 1},         {"O'B", 0, from, to, 1},
        {"", 1, from, to, 1},          {"", 2, from, to, 1},           {"", 0, QDateTime(), QDateTime(), 3},
        {"%", 0, from, to, 0},
    };
    for (const TCase &c : cases) {
        gate->OpenGateList(QString::fromUtf8(c.Plate), c.Type, c.From, c.To);
        gate->dsGateList->Reload();
        // The model loads rows in portions and counts those loaded, so everything is fetched
        // before comparing.
        while (gate->dsGateList->canFetchMore({}))
            gate->dsGateList->fetchMore({});
        EXPECT_EQ(gate->dsGateList->rowCount(), c.Rows) << c.Plate << " type " << c.Type;
    }
}

TEST_F(GateLog, WindowShowsTextsAndThePhotosOfTheSelectedPassage)
{
    auto *w = new TFormGateList(nullptr, photos.path());
    QStringList viewed;
    w->OpenViewer = [&](const QStringList &f) { viewed = f; };
    w->show();
    EXPECT_TRUE(w->PnlSearch->isVisible());
    EXPECT_EQ(w->focusWidget(), w->EdtSearch);
    TGateListModel *m = gate->dsGateList;
    ASSERT_EQ(m->rowCount(), 2);
    // Newest first: row 0 is the passage of 09:00 (direction 3, barrier 0).
    EXPECT_EQ(m->index(0, 2).data().toString(), QString());
    EXPECT_EQ(m->index(0, 5).data().toString(), QStringLiteral("TAK"));
    EXPECT_EQ(m->index(0, 6).data().toString(), QString());
    EXPECT_EQ(m->index(1, 2).data().toString(), QStringLiteral("WJAZD"));
    EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("TAK"));
    EXPECT_EQ(m->index(1, 6).data().toString(), QStringLiteral("LEWY"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Data"));
    // Row 0 has no photo folder: nothing to show, a click opens nothing.
    w->ShowGatePhoto();
    EXPECT_TRUE(w->PhotoFiles().isEmpty());
    w->ImgPhotoClick();
    EXPECT_TRUE(viewed.isEmpty());
    // Row 1: only the picture of its folder, whatever the case of its extension.
    w->Grid->selectRow(1);
    // The photos are loaded some time after the selection has changed, so the list is awaited and
    // not read at once.
    ASSERT_TRUE(vyktest::waitUntil([&] { return !w->PhotoFiles().isEmpty(); }, 2000));
    EXPECT_EQ(w->PhotoFiles().size(), 1);
    EXPECT_TRUE(w->PhotoFiles()[0].endsWith(QStringLiteral("first.JPG")));
    EXPECT_FALSE(w->imgPhoto1->pixmap().isNull());
    w->ImgPhotoClick();
    EXPECT_EQ(viewed, w->PhotoFiles());
    // Unchecked: the picture goes and a click opens nothing.
    viewed.clear();
    w->chbChBoxShowImg->click();
    EXPECT_TRUE(w->imgPhoto1->pixmap().isNull());
    w->ImgPhotoClick();
    EXPECT_TRUE(viewed.isEmpty());
    w->close();
}

TEST_F(GateLog, TypingReloadsOnceAfterTheLastKey)
{
    auto *w = new TFormGateList(nullptr, photos.path());
    w->show();
    int reloads = 0;
    // Counts how often the search timer runs out, which is what triggers a reload.
    QObject::connect(w->TimerSearch, &QTimer::timeout, [&] { ++reloads; });
    QTest::keyClicks(w->EdtSearch, QStringLiteral("wx 1"));
    EXPECT_EQ(w->EdtSearch->text(), QStringLiteral("WX 1"));
    // The keys are sent without a pause, and each one starts the waiting time again, so nothing
    // has run out yet.
    EXPECT_EQ(reloads, 0);
    ASSERT_TRUE(vyktest::waitUntil([&] { return reloads > 0; }, 2000));
    // A further delay after the first reload would reveal a timer that goes on repeating.
    vyktest::waitUntil([] { return false; }, 400);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(gate->dsGateList->rowCount(), 1);
    w->close();
}

} // namespace
