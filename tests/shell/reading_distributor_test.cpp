// The reading distributor over a station options object: the order of its
// receivers, what a valid and an invalid reading leave in the preview texts, the
// scale, the control module, the terminals and the displays, the remote-scale
// link in both directions (over real loopback UDP), and the weighing windows of
// the current scale only.

#include <gtest/gtest.h>

#include <QLabel>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "core/vykConst.h"
#include "core/vykPlatform.h"
#include "scale/RemoteConn.h"
#include "scale/Scale.h"
#include "scale/ScaleTexts.h"
#include "scale/frmFormStability.h"
#include "shell/PreviewLink.h"
#include "shell/ReadingDistributor.h"
#include "shell/support/OptionsFixture.h"
#include "support/TestFolders.h"

using namespace vyktest;

namespace {

// A weighing window that records what it was shown.
struct RecordingWindow : TLiveMassWindow
{
    bool Open = true;
    bool EveryScale = false;
    QStringList Got;
    bool IsLiveMassWindowOpen() const override { return Open; }
    bool TakesEveryScale() const override { return EveryScale; }
    void ShowLiveMass(int ScaleNo, double, const QString &Label) override
    {
        Got.push_back(QStringLiteral("mass %1 %2").arg(ScaleNo).arg(Label));
    }
    void ShowNoLiveMass(int ScaleNo) override { Got.push_back(QStringLiteral("none %1").arg(ScaleNo)); }
    void ShowScaleStatus(int ScaleNo, const QString &Text, int Kind) override
    {
        Got.push_back(QStringLiteral("status %1 %2 %3").arg(ScaleNo).arg(Text).arg(Kind));
    }
};

class Distributor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = FormatSettings();
        FormatSettings() = TFormatSettings::English();
        savedKg = strKG_CONST_SMALL;
        strKG_CONST_SMALL = QStringLiteral("kg");
        for (int i = 0; i < 5; ++i)
            o().Scales[size_t(i)]->Active = true;
        o().SelectScale(1, true);
        // Every step that has a signal writes one line, so the order shows.
        QObject::connect(&d, &TReadingDistributor::LightsByMass, [this](int no, bool v, double m) {
            steps << QStringLiteral("lights %1 %2 %3").arg(no).arg(v).arg(m);
        });
        QObject::connect(&d, &TReadingDistributor::BarcodeOutputRelease,
                         [this](int no, double) { steps << QStringLiteral("barcode %1").arg(no); });
        QObject::connect(&d, &TReadingDistributor::ControlModuleReading, [this](bool v, const QString &t, qint64) {
            steps << QStringLiteral("module %1 %2").arg(v).arg(t);
        });
        QObject::connect(&d, &TReadingDistributor::RemoteControlWeight,
                         [this](double w) { steps << QStringLiteral("remote control %1").arg(w); });
        QObject::connect(&d, &TReadingDistributor::TerminalReading, [this](int t, bool v, const QString &m, qint64) {
            steps << QStringLiteral("terminal %1 %2 %3").arg(t).arg(v).arg(m);
        });
        QObject::connect(&d, &TReadingDistributor::OuterDisplayReading, [this](int i, const TScaleReading &r) {
            steps << QStringLiteral("display %1 %2").arg(i).arg(r.MassText());
        });
        QObject::connect(&d, &TReadingDistributor::ReadingDistributed, [this](const TScaleReading &r) {
            steps << QStringLiteral("done %1").arg(r.ScaleNo);
        });
        d.AddWeighingWindow(&window);
    }
    void TearDown() override
    {
        FormatSettings() = saved;
        strKG_CONST_SMALL = savedKg;
    }
    TWeightOpt &o() { return *f.Options; }
    void Own(int no, const QString &w, bool valid = true, const QString &extra = QString(), int state = 3)
    {
        d.DistributeScaleReading(no, w, valid, extra, state, false, QStringLiteral("0000000000000000"));
    }

    OptionsFixture f;
    TReadingDistributor d{*f.Options};
    RecordingWindow window;
    QStringList steps;
    TFormatSettings saved;
    QString savedKg;
};

TEST_F(Distributor, ScaleNumbersOutsideOneToFiveAreIgnored)
{
    for (int no : {0, -1, 6, 100}) {
        Own(no, QStringLiteral("100"));
        EXPECT_TRUE(steps.isEmpty()) << no;
    }
    EXPECT_EQ(d.DistributedCount(), 0);
}

TEST_F(Distributor, ValidReadingReachesEveryReceiverInOrder)
{
    o().DadeCard->Active = true;
    o().DadeCard->ProgramCode = 12;
    o().Terminals[1]->Config->Active = true;
    o().Terminals[1]->Config->TerminalKind = 2;
    o().Terminals[1]->Config->Scl_Nbr = 0;
    o().Terminals[2]->Config->Active = true; // another scale's terminal
    o().Terminals[2]->Config->Scl_Nbr = 3;
    o().OuterDisplays[2]->Active = true;
    o().OuterDisplays[2]->ScaleIdx = 0;
    o().OuterDisplays[0]->Active = true;
    o().OuterDisplays[0]->ScaleIdx = 1;
    Own(1, QStringLiteral("250.5"));
    EXPECT_EQ(steps, (QStringList{"lights 1 1 250.5", "barcode 1", "module 1 250.5", "terminal 1 1 250.5",
                                  "display 2 250.5", "done 1"}));
    EXPECT_EQ(o().PreviewTexts[0], QStringLiteral("250.5 kg"));
    EXPECT_EQ(o().ScaleObject(0)->LastMass, 250.5);
    EXPECT_EQ(o().CurrentMass, 250.5);
    ASSERT_EQ(window.Got.size(), 2u);
    EXPECT_TRUE(window.Got[0].startsWith(QStringLiteral("mass 1 "))) << window.Got[0].toStdString();
    EXPECT_EQ(window.Got[1], QStringLiteral("status 1  3"));
}

TEST_F(Distributor, InvalidReadingBlanksThePreviewAndSendsNoMass)
{
    o().DadeCard->Active = true;
    o().DadeCard->ProgramCode = 7;
    o().Terminals[0]->Config->Active = true;
    o().Terminals[0]->Config->TerminalKind = 3;
    Own(1, QStringLiteral("1500"));
    steps.clear();
    window.Got.clear();
    Own(1, QStringLiteral(" x x x    "), false, strNO_TRANSMISSION_WITH_SCALE, 0);
    EXPECT_EQ(steps, (QStringList{"lights 1 0 0", "module 0 xxxxx", "remote control -10000", "terminal 0 0 xxxxx",
                                  "done 1"}));
    EXPECT_EQ(o().PreviewTexts[0], QString(15, QLatin1Char(' ')));
    EXPECT_EQ(o().ScaleObject(0)->LastMass, 1500); // the scale keeps its last mass
    EXPECT_EQ(o().CurrentMass, -10000);
    EXPECT_EQ(window.Got, (QStringList{"none 1", QStringLiteral("status 1 %1 0").arg(strNO_TRANSMISSION_WITH_SCALE)}));
}

TEST_F(Distributor, WeightTextsThatAreNotNumbersAreInvalid)
{
    struct Case
    {
        const char *text;
        bool valid;
    };
    // The separator is the point here.
    const Case cases[] = {{"1500", true}, {"-20", true}, {"0.5", true}, {"1500,5", false}, {"", false},
                          {"12a", false}, {" x x x ", false}};
    for (const Case &c : cases) {
        steps.clear();
        Own(2, QString::fromLatin1(c.text));
        ASSERT_FALSE(steps.isEmpty());
        EXPECT_EQ(steps.first().startsWith(QStringLiteral("lights 2 1")), c.valid) << c.text;
        EXPECT_EQ(o().PreviewTexts[1].trimmed().isEmpty(), !c.valid) << c.text;
    }
}

TEST_F(Distributor, BarcodeOutputIsReleasedOnlyBelowThreeHundred)
{
    struct Case
    {
        int program;
        const char *mass;
        bool released;
    };
    const Case cases[] = {{12, "299.9", true}, {12, "300", false}, {15, "0", true}, {7, "10", false},
                          {12, "-5", true}};
    for (const Case &c : cases) {
        o().DadeCard->ProgramCode = quint8(c.program);
        o().DadeCard->Active = false; // active or not: the program decides
        steps.clear();
        Own(1, QString::fromLatin1(c.mass));
        EXPECT_EQ(steps.contains(QStringLiteral("barcode 1")), c.released) << c.program << " " << c.mass;
    }
}

TEST_F(Distributor, AnotherScalesReadingLeavesTheWindowsOfTheCurrentScaleAlone)
{
    o().Terminals[0]->Config->Active = true;
    o().Terminals[0]->Config->TerminalKind = 2;
    o().Terminals[0]->Config->Scl_Nbr = 2;
    o().OuterDisplays[1]->Active = true;
    o().OuterDisplays[1]->ScaleIdx = 2;
    Own(1, QStringLiteral("100"));
    window.Got.clear();
    steps.clear();
    Own(3, QStringLiteral("7000"));
    EXPECT_TRUE(window.Got.empty());
    EXPECT_EQ(o().CurrentMass, 100);
    EXPECT_EQ(o().PreviewTexts[2], QStringLiteral("7000 kg"));
    EXPECT_EQ(steps, (QStringList{"lights 3 1 7000", "terminal 0 1 7000", "display 1 7000", "done 3"}));
    // The unattended weighing window shows every scale's status.
    window.EveryScale = true;
    Own(3, QStringLiteral("7020"), true, QStringLiteral("info"), 5);
    EXPECT_EQ(window.Got, (QStringList{"status 3 info 5"}));
}

TEST_F(Distributor, OnlyTheFirstOpenWeighingWindowIsServed)
{
    RecordingWindow second;
    RecordingWindow train;
    d.AddWeighingWindow(&second);
    d.SetTrainWindow(&train);
    window.Open = false;
    Own(1, QStringLiteral("10"));
    EXPECT_TRUE(window.Got.empty());
    EXPECT_EQ(second.Got.size(), 2u);
    EXPECT_EQ(train.Got.size(), 1u); // the train window shows the mass, not the status line
    d.RemoveWeighingWindow(&second);
    d.RemoveWeighingWindow(&train);
}

TEST_F(Distributor, RemoteInvalidReadingShowsNoTransmission)
{
    d.OnScaleReading(1, QString(), false, QStringLiteral("0000000000000000"));
    ASSERT_EQ(window.Got.size(), 2u);
    EXPECT_EQ(window.Got[1], QStringLiteral("status 1 BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM 0"));
}

// A remote reading carries the serving station's position inputs; a status
// character that is not a digit spoils only its own slot, and the reading still
// reaches everything after the remote step.
TEST_F(Distributor, RemoteInputStatusFillsThePositionSlots)
{
    TScale &s = *o().ScaleObject(0);
    s.RemoteConn->IsClient = true;
    auto &slot = o().ScaleProtect->Scales[0];
    for (int j : {0, 1, 2, 5})
        slot.Inputs[size_t(j)].InS = true;
    o().OuterDisplays[0]->Active = true;
    o().OuterDisplays[0]->ScaleIdx = 0;
    d.OnScaleReading(1, QStringLiteral("500"), true, QStringLiteral("0101001000000000"));
    EXPECT_EQ(slot.Inputs[0].State, 1);
    EXPECT_EQ(slot.Inputs[1].State, 0);
    EXPECT_EQ(slot.Inputs[2].State, 1);
    EXPECT_EQ(slot.Inputs[3].State, 0); // not a sensor of this scale
    EXPECT_EQ(slot.Inputs[5].State, 1);
    steps.clear();
    window.Got.clear();
    d.OnScaleReading(1, QStringLiteral("520"), true, QStringLiteral("0x1#000000000000"));
    EXPECT_EQ(slot.Inputs[0].State, 1); // kept: its character was not a digit
    EXPECT_EQ(slot.Inputs[1].State, 1);
    EXPECT_EQ(slot.Inputs[2].State, 1); // kept
    EXPECT_EQ(slot.Inputs[5].State, 0);
    EXPECT_EQ(d.RejectedStatusCount(), 2);
    EXPECT_TRUE(steps.contains(QStringLiteral("display 0 520")));
    EXPECT_EQ(steps.last(), QStringLiteral("done 1"));
    EXPECT_EQ(window.Got.size(), 2u);
    EXPECT_EQ(o().PreviewTexts[0], QStringLiteral("520 kg"));
    // A status cut short is the same kind of fault.
    d.OnScaleReading(1, QStringLiteral("540"), true, QStringLiteral("01"));
    EXPECT_EQ(o().PreviewTexts[0], QStringLiteral("540 kg"));
}

TEST_F(Distributor, ServerScaleSendsItsOwnReadingsToItsClients)
{
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    TScale &s = *o().ScaleObject(1);
    s.RemoteConn->IsServer = true;
    s.RemoteConn->Receivers.push_back({QStringLiteral("127.0.0.1"), int(client.localPort()), QStringLiteral("WAGA2")});
    o().ScaleProtect->Scales[1].Inputs[1].State = 1;
    Own(2, QStringLiteral("1234.5"));
    ASSERT_TRUE(waitUntil([&] { return client.hasPendingDatagrams(); }, 3000));
    EXPECT_EQ(client.receiveDatagram().data(), QByteArray("<1><0100000000000000>1234.5[WAGA2]"));
    // An invalid reading goes out too, with the mass 0; a remote one is not sent back.
    Own(2, QString(), false, strNO_TRANSMISSION_WITH_SCALE, 0);
    ASSERT_TRUE(waitUntil([&] { return client.hasPendingDatagrams(); }, 3000));
    EXPECT_EQ(client.receiveDatagram().data(), QByteArray("<0><0100000000000000>0[WAGA2]"));
    d.DistributeScaleReading(2, QStringLiteral("77"), true, QString(), 3, true, QStringLiteral("0000000000000000"));
    waitUntil([] { return false; }, 100);
    EXPECT_FALSE(client.hasPendingDatagrams());
}

// The remote links of the five scales feed the distributor once bound.
TEST_F(Distributor, BoundRemoteLinksReachTheDistributor)
{
    d.BindRemoteLinks();
    TRemoteConn &link = *o().ScaleObject(0)->RemoteConn;
    ASSERT_TRUE(link.OnReading);
    link.OnReading(1, QStringLiteral("880"), true, QStringLiteral("0000000000000000"));
    EXPECT_EQ(o().PreviewTexts[0], QStringLiteral("880 kg"));
    EXPECT_EQ(steps.last(), QStringLiteral("done 1"));
}

// A mass with many decimals makes a preview text longer than its field: it is
// cut there, and the next scale keeps its place in the preview program's text.
TEST_F(Distributor, LongPreviewTextIsCutToItsField)
{
    Own(1, QStringLiteral("1234567.891234"));
    Own(2, QStringLiteral("500"));
    EXPECT_EQ(o().PreviewTexts[0], QStringLiteral("1234567.891234 kg"));
    TPreviewLink::TPreviewTexts texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = o().PreviewTexts[i];
    const QString text = TPreviewLink::BuildPreviewText(texts);
    ASSERT_EQ(text.size(), 75);
    EXPECT_EQ(text.left(15), QStringLiteral("1234567.891234 "));
    EXPECT_EQ(text.mid(15, 15), QStringLiteral("500 kg").leftJustified(15, QLatin1Char(' ')));
}

// The measurement window of the current scale shows the live mass until it has
// taken its stable one; another scale's readings leave it alone.
TEST_F(Distributor, MeasurementWindowShowsTheCurrentScalesMass)
{
    TStabilityPartners partners;
    SetStabilityPartners(&partners);
    auto *form = new TFormStability(nullptr, 0, 0);
    FormStability = form;
    form->show();
    Own(1, QStringLiteral("1500"));
    EXPECT_EQ(form->PnlValue->text(), o().FormatMass(-1, 1500));
    EXPECT_EQ(form->PnlUnit->text(), o().GetMassUnitName());
    Own(2, QStringLiteral("800"));
    EXPECT_EQ(form->PnlValue->text(), o().FormatMass(-1, 1500));
    Own(1, QStringLiteral("oops"));
    EXPECT_EQ(form->PnlValue->text(), QStringLiteral("- - -"));
    form->SetWeightConfirmed(true);
    Own(1, QStringLiteral("1520"));
    EXPECT_EQ(form->PnlValue->text(), QStringLiteral("- - -"));
    FormStability = nullptr;
    delete form;
    SetStabilityPartners(nullptr);
}

TEST_F(Distributor, MillisecondsSinceStartGrow)
{
    const qint64 a = d.GetMsSinceStart();
    waitUntil([] { return false; }, 20);
    EXPECT_GE(d.GetMsSinceStart(), a + 10);
}

} // namespace
