// The axle calculation window over recorded weight curves (stored sample files and
// samples gathered live), what it hands to the weighing's axle type, and the axle
// page of the weighing window's side panel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <random>

#include "core/vykResources.h"
#include "scale/Scale.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/axles/frameAxleType.h"
#include "weighing/axles/frmWgtAxle.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/WeighingFixture.h"

namespace {

// One stretch of a curve: Samples readings from From to To kg with noise.
struct TSegment
{
    double From, To;
    int Samples;
};

// Builds one curve by moving in a straight line through each stretch and adding the noise on top.
// The clock runs on across the stretches, so a ramp and the plateau after it join without a gap in
// time.
TAxleDataList Curve(const std::vector<TSegment> &Segments, double Noise)
{
    // The fixed seed gives the same noise on each run, so a mass that leaves its tolerance can be
    // reproduced.
    std::mt19937 rnd(11);
    std::uniform_real_distribution<double> n(-Noise, Noise);
    TAxleDataList list;
    qint64 t = 0;
    for (const TSegment &s : Segments)
        for (int i = 0; i < s.Samples; ++i) {
            auto d = std::make_unique<TAxleDataItem>();
            // f runs from 0 to 1 with both ends included: {0, 1800, 10} climbs in nine steps of
            // 200 and its last reading is 1800 before noise. A stretch of one sample would divide
            // by zero, so it stays at From.
            const double f = s.Samples > 1 ? double(i) / (s.Samples - 1) : 0;
            d->Mass = s.From + (s.To - s.From) * f + n(rnd);
            // The clock advances before it is stored, so the first sample carries 50 and not 0.
            d->SampleTime = t += 50;
            list.push_back(std::move(d));
        }
    return list;
}

// The sample file as the station writes it: date, time, scale, clock, mass.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const TAxleDataList &samples)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return the path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&f);
    for (const auto &s : samples)
        out << "2026-12-17 10:15:00 1 " << s->SampleTime << ' ' << QString::number(s->Mass, 'f', 1) << '\n';
    return path;
}

// Collects the side panel's error messages in errors, so a test can check them, and puts the
// shared handlers back afterwards.
class AxleCalculation : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        saved = sidewin::Messages();
        sidewin::Messages().Error = [this](const QString &t) { errors << t; };
    }
    void TearDown() override
    {
        // The handler set in SetUp captures this fixture, so it must be replaced before the
        // fixture is destroyed.
        sidewin::Messages() = saved;
        WeighingTest::TearDown();
    }
    // Reads column 1 of each row, the closing sum row included. A text that is not a number would
    // come out as 0.
    static std::vector<double> listed(TFormWgtAxle &w)
    {
        std::vector<double> out;
        for (int i = 0; i < w.LvAxles->topLevelItemCount(); ++i)
            out.push_back(w.LvAxles->topLevelItem(i)->text(1).toDouble());
        return out;
    }
    QTemporaryDir dir;
    QStringList errors;
    sidewin::TSideMessages saved;
};

// A curve and the axles to be found in it. Axles holds the rises between plateaus, not the plateau
// masses: plateaus of 7000, 16000 and 25000 stand for axles of 7000, 9000 and 9000.
struct TCurveCase
{
    // Also used as the suffix of the test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *Name;
    std::vector<TSegment> Segments;
    double Noise;
    std::vector<double> Axles;
    double Tolerance;
};

class AxleCurveFiles : public AxleCalculation, public ::testing::WithParamInterface<TCurveCase>
{
};

TEST_P(AxleCurveFiles, CountOneMassPerAxle)
{
    const TCurveCase &c = GetParam();
    const QString path = WriteFile(dir, QStringLiteral("curve.txt"), Curve(c.Segments, c.Noise));
    TFormWgtAxle w(nullptr, path, 0, nullptr, &opt());
    // The window lives on the stack, so Qt must not delete it when it closes.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The window is never shown here, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the panel itself was hidden.
    EXPECT_FALSE(w.PnlButtons->isVisibleTo(&w));
    const std::vector<double> rows = listed(w);
    // A wrong count has to end the test here, because the loop below indexes rows by the expected
    // axles.
    ASSERT_EQ(rows.size(), c.Axles.size() + 1) << c.Name; // the axles and their sum
    double sum = 0;
    for (size_t i = 0; i < c.Axles.size(); ++i) {
        EXPECT_NEAR(rows[i], c.Axles[i], c.Tolerance) << c.Name << " axle " << i + 1;
        EXPECT_EQ(std::fmod(rows[i], 20), 0) << "rounded to 20 kg";
        sum += rows[i];
    }
    // The sum row adds the rounded axle masses, for the van 1800 + 2400 = 4200. The exact
    // comparison holds because multiples of 20 have no rounding error in a double.
    EXPECT_EQ(rows.back(), sum);
}

// Two cases guard against counting too much. A standstill of 2000 samples must not add an axle,
// and after backing from 12000 to 5000 the second rise of 7000 must not become a third one.
const TCurveCase kCurves[] = {
    {"TwoAxleVan", {{0, 1800, 10}, {1800, 1800, 120}, {1800, 4200, 10}, {4200, 4200, 160}}, 15, {1800, 2400}, 60},
    {"ThreeAxleTipper",
     {{0, 7000, 12}, {7000, 7000, 100}, {7000, 16000, 12}, {16000, 16000, 100}, {16000, 25000, 12},
      {25000, 25000, 150}},
     40, {7000, 9000, 9000}, 160},
    {"FiveAxleArticulated",
     {{0, 7500, 10}, {7500, 7500, 90}, {7500, 19000, 10}, {19000, 19000, 90}, {19000, 27000, 10},
      {27000, 27000, 90}, {27000, 35000, 10}, {35000, 35000, 90}, {35000, 43000, 10}, {43000, 43000, 200}},
     60, {7500, 11500, 8000, 8000, 8000}, 260},
    {"StopsOnTheScale", {{0, 5000, 10}, {5000, 5000, 100}, {5000, 12000, 10}, {12000, 12000, 2000}}, 20, {5000, 7000},
     100},
    {"ReversesAndDrivesOnAgain",
     {{0, 5000, 10}, {5000, 5000, 80}, {5000, 12000, 10}, {12000, 12000, 40}, {12000, 5000, 10}, {5000, 5000, 60},
      {5000, 12000, 10}, {12000, 12000, 120}},
     20, {5000, 7000}, 100},
};

INSTANTIATE_TEST_SUITE_P(Table, AxleCurveFiles, ::testing::ValuesIn(kCurves),
                         [](const ::testing::TestParamInfo<TCurveCase> &i) { return std::string(i.param.Name); });

TEST_F(AxleCalculation, FilesThatHoldNoAxle)
{
    // Lines of four fields or fewer give no sample.
    const QString shortLines = dir.filePath(QStringLiteral("short.txt"));
    {
        // The block ends the life of f, which flushes and closes the file before the window reads
        // it.
        QFile f(shortLines);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a b c 100\n1 2 3\n\n");
    }
    TFormWgtAxle a(nullptr, shortLines, 0, nullptr, &opt());
    EXPECT_TRUE(a.Counter()->Samples.empty());
    EXPECT_EQ(listed(a), std::vector<double>{0});
    // 60 kg and 5000 kg samples: both drawn, only the heavy ones counted.
    const QString light = WriteFile(dir, QStringLiteral("light.txt"), Curve({{60, 60, 30}, {5000, 5000, 30}}, 0));
    TFormWgtAxle b(nullptr, light, 0, nullptr, &opt());
    EXPECT_EQ(b.Chart->Samples.size(), 60u);
    EXPECT_EQ(b.Counter()->Samples.size(), 30u);
    // A missing file: an empty window.
    TFormWgtAxle c(nullptr, dir.filePath(QStringLiteral("none.txt")), 0, nullptr, &opt());
    EXPECT_TRUE(c.Chart->Samples.empty());
}

TEST_F(AxleCalculation, LiveWeighingGoesIntoTheAxleType)
{
    // Declared before the window, which keeps working with this address until it saves.
    TItemAxleType type;
    // Scale numbers start at 1 and ScaleObjects at 0, so this is the counter of scale 1, the
    // number passed to the window.
    TAxleDataCounter &counter = *opt().ScaleObjects[0]->AxleCounter;
    auto *w = new TFormWgtAxle(nullptr, QString(), 1, &type, &opt());
    // The test still reads the result after the save has closed the window, and deletes the window
    // itself.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    EXPECT_TRUE(w->IsCollecting());
    EXPECT_EQ(w->Counter(), &counter);
    EXPECT_EQ(w->LblNavigation->text(), strtxtAxleInProgress);
    w->AddSamples(Curve({{0, 7000, 12}, {7000, 7000, 100}, {7000, 16000, 12}, {16000, 16000, 150}}, 30));
    w->BtnStop->click(); // STOP POMIARU
    EXPECT_FALSE(w->IsCollecting());
    EXPECT_EQ(w->LblNavigation->text(), strtxtAxleInFinished);
    // The defaults follow the gross of the recording (16 t: window 900).
    EXPECT_EQ(w->EdtWindow->value(), 900);
    EXPECT_EQ(w->LvAxles->topLevelItemCount(), 3);
    // The operator counts again with other parameters; the second filter stays his.
    w->EdtFilterWidth2->setValue(5);
    w->BtnCalculate->click();
    EXPECT_EQ(w->Params().FilterWidth2, 5);
    // One button first stops and later saves. click() does nothing on a disabled button, so the
    // test waits for both the new text and the enabled state.
    ASSERT_TRUE(vyktest::waitUntil([&] { return w->BtnStop->text() == QStringLiteral("ZAPISZ WAŻENIE") && w->BtnStop->isEnabled(); }, 3000));
    w->BtnStop->click(); // ZAPISZ WAŻENIE
    EXPECT_EQ(w->result(), QDialog::Accepted);
    ASSERT_EQ(type.Axles.size(), 2u);
    EXPECT_NEAR(type.Axles[0]->Mass, 7000, 100);
    EXPECT_NEAR(type.Axles[1]->Mass, 9000, 100);
    EXPECT_EQ(type.AxleSamples.size(), counter.Samples.size());
    EXPECT_EQ(type.SavedAxleSamples.size(), counter.Samples.size());
    delete w;

    // Stopped without samples: the defaults for mass 0 and only the sum row.
    TFormWgtAxle empty(nullptr, QString(), 1, nullptr, &opt());
    empty.show();
    empty.actStopExecute();
    EXPECT_EQ(empty.EdtWindow->value(), 300);
    EXPECT_EQ(empty.EdtLevelDiff->value(), 200);
    EXPECT_EQ(empty.EdtLevelMin->value(), 200);
    EXPECT_EQ(listed(empty), std::vector<double>{0});
    empty.actSaveExecute(); // no axle type: closes with OK, nothing copied
    EXPECT_EQ(empty.result(), QDialog::Accepted);
}

void addGroup(TItemAxleType &t, const QString &axles, int limit)
{
    auto g = std::make_unique<TItemAxleTypeDetail>();
    g->AxleList = axles;
    g->PermittedMass = limit;
    t.Groups.push_back(std::move(g));
}

TEST_F(AxleCalculation, AxlePageShowsTheCheckAndStartsFromAnEmptyScale)
{
    TItemAxleType type;
    type.Id = 9;
    type.CountryId = 3;
    type.AxleCount = 2;
    type.Name = QStringLiteral("Dwuosiowy");
    addGroup(type, QStringLiteral("1"), 8000);
    addGroup(type, QStringLiteral("2"), 10000);
    for (double m : {8500.0, 9000.0}) {
        auto a = std::make_unique<TAxleItemValueSum>();
        // Taken from the size before the push, so the axles get the numbers 1 and 2.
        a->AxleNumber = int(type.Axles.size()) + 1;
        a->Mass = m;
        type.Axles.push_back(std::move(a));
    }
    TFrameAxleType frame(nullptr, &opt());
    frame.SetScaleNo(1);
    frame.SetAxleType(&type);
    EXPECT_EQ(frame.LblName->text(), QStringLiteral("Dwuosiowy"));
    EXPECT_EQ(frame.PnlStatus->text(), strtxtAxesOverloaded);
    ASSERT_EQ(frame.TvDetails->topLevelItemCount(), 2);
    // 8500 kg is over the 8000 of group 1, while 9000 kg stays within the 10000 of group 2, so
    // only the first row is red.
    EXPECT_EQ(frame.TvDetails->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(frame.TvDetails->topLevelItem(0)->text(1), QStringLiteral("8500"));
    EXPECT_NE(frame.TvDetails->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(frame.TvDetails->headerItem()->text(2), strtxtAxisMaxWgtLbl);

    // A static scale: the weighing starts only from an empty scale (20 kg at most).
    opt().ScaleObjects[0]->Kind = 0;
    // One mass lies just above the limit and one far below zero: a negative reading does not count
    // as an empty scale either.
    for (double mass : {20.5, -10000.0}) {
        errors.clear();
        opt().CurrentMass = mass;
        frame.BtnAxleWgt->click();
        EXPECT_EQ(errors, QStringList{strtxtAxesWrongMass2Start}) << mass;
    }
    errors.clear();
    opt().CurrentMass = 20;
    // Proves that the window really appeared; without the flag a click that opens nothing would go
    // unnoticed.
    bool opened = false;
    vyktest::OnNextModal<TFormWgtAxle>([&](TFormWgtAxle *w) {
        opened = true;
        w->reject();
    });
    frame.BtnAxleWgt->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(errors.isEmpty());

    frame.BtnAxleClear->click();
    EXPECT_TRUE(type.Axles.empty());
    EXPECT_TRUE(frame.PnlStatus->text().isEmpty());
    EXPECT_EQ(frame.TvDetails->topLevelItemCount(), 2); // the groups, without loads
    EXPECT_TRUE(frame.TvDetails->topLevelItem(0)->text(1).isEmpty());
    frame.SetAxleType(nullptr);
    EXPECT_TRUE(frame.LblName->text().isEmpty());
}

} // namespace
