// Dynamic train weighing: the wagon records of the train indicator (fields, status
// flags, wagons kept by their number), storing the good wagons, the train panel's
// bridge choice, and whole trains run by a scripted indicator on a serial line:
// wagons in order, out of order, a wagon reported twice and a link lost mid-train.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "scale/SchenckHelper.h"
#include "scale/support/PrintoutFrames.h"
#include "scale/support/ScaleRigs.h"
#include "scale/support/ScaleTestSupport.h"
#include "support/TestFolders.h"
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/WeighingFixture.h"

namespace {

// One wagon record as the indicator frames it; the fields sit at their byte
// positions in the frame (STX is byte 0).
struct TRecord
{
    // The defaults make up a correct record, so a test changes just the field it is about.
    QByteArray Wagon = "01";
    QByteArray Code = " 100";
    QByteArray Mass = " 62.450"; // tonnes
    QByteArray Speed = " 5.0";
    QByteArray Date = "17.12.26"; // dd.mm.yy
    QByteArray Time = "10:15";
    QByteArray Axles = "04";
};

// Builds the text with blanks first and then writes each field over its own place. STX is byte 0
// and not part of the text, so byte n is text index n - 1: the mass at byte 15 fills indexes 14 to
// 20.
QByteArray Frame(const TRecord &r)
{
    QByteArray text(57, ' ');
    auto put = [&text](int byte, const QByteArray &field) { text.replace(byte - 1, field.size(), field); };
    put(1, "00#XW#");
    // Padding and then cutting to the exact width keeps the later fields in place: a mass of "5.0"
    // becomes four blanks and "5.0", and a longer value loses its tail instead of running over the
    // next "#".
    put(7, r.Wagon.rightJustified(2, ' ').left(2));
    put(9, "#");
    put(10, r.Code.rightJustified(4, ' ').left(4));
    put(14, "#");
    put(15, r.Mass.rightJustified(7, ' ').left(7));
    put(22, "#");
    put(23, r.Speed.rightJustified(4, ' ').left(4));
    put(27, "#");
    put(33, r.Date.left(8));
    put(42, r.Time.left(5));
    put(52, r.Axles.rightJustified(2, ' ').left(2));
    put(54, "#");
    return TSchenckHelper::BuildFrame(text);
}

// A one-digit number gets a leading zero, so 5 goes out as "05". Keep n below 100: the field holds
// two characters, and Frame would cut 100 down to "10". The mass is given in tonnes, as text.
TRecord Wagon(int n, const char *mass = " 62.450")
{
    TRecord r;
    r.Wagon = QByteArray::number(n).rightJustified(2, '0');
    r.Mass = mass;
    return r;
}

// Differs from a wagon record in its code alone, 300 instead of 100. The wagon number and mass are
// still filled in, yet no wagon may come of them.
TRecord EndRecord()
{
    TRecord r;
    r.Code = " 300";
    return r;
}

// Replaces the dialogs and the store with hooks that write into the fixture, so a test can press
// Save without a user or a database and then look at what was asked, warned and stored.
class TrainTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        // Kept as a copy, because the lines below change the shared message hooks in place;
        // TearDown puts this copy back.
        saved = sidewin::Messages();
        sidewin::Messages().Ask = [this](const QString &t) {
            questions << t;
            return answer;
        };
        sidewin::Messages().Warn = [this](const QString &t) { warnings << t; };
        FormatSettings() = TFormatSettings::Polish();
        // Plays the store: notes the request and the record numbers of the good wagons, then
        // reports storeResult. The list is cleared on each call, so stored describes the last
        // attempt while requests counts every one, failed ones included.
        TrainWeighingStore() = [this](TItemLocomotiveWeighing &t, const TTrainStoreRequest &r) {
            requests.push_back(r);
            stored.clear();
            for (auto &w : t.Wagons)
                if (w->IsGood())
                    stored << w->RecordNo;
            return storeResult;
        };
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they must be gone before it is destroyed; a later
        // call would reach a dead object.
        TrainWeighingStore() = nullptr;
        sidewin::Messages() = saved;
        WeighingTest::TearDown();
    }
    // Opens a window that works directly on the train member, so a test sees each change in
    // train.Wagons without asking the window.
    std::unique_ptr<TFormTrainDynamicWgt> window(int scaleNo = 1)
    {
        auto w = std::make_unique<TFormTrainDynamicWgt>(nullptr, &train, &opt(), scaleNo);
        // The unique_ptr owns the window. With WA_DeleteOnClose set, closing it would delete it
        // once, and the pointer would delete it again.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    // Reads one column from top to bottom, so a comparison checks the row order and the row count
    // along with the texts.
    QStringList column(TFormTrainDynamicWgt &w, int c)
    {
        QStringList out;
        for (int i = 0; i < w.LvWagons->topLevelItemCount(); ++i)
            out << w.LvWagons->topLevelItem(i)->text(c);
        return out;
    }

    // Windows keep a pointer to this train. They are locals of the test bodies, so they are gone
    // before the fixture and the train are destroyed.
    TItemLocomotiveWeighing train;
    QStringList questions;
    QStringList warnings;
    bool answer = true;
    bool storeResult = true;
    std::vector<TTrainStoreRequest> requests;
    QList<int> stored;
    sidewin::TSideMessages saved;
};

struct TFieldCase
{
    const char *Name;
    TRecord Record;
    // What HandleWagonRecord returns: 1 for a wagon taken, 0 for the end record, -1 for a record
    // whose wagon number can't be read.
    int Result;
    int Status; // of the wagon, when one was taken
    double Mass;
};

class TrainRecordFields : public TrainTest, public ::testing::WithParamInterface<TFieldCase>
{
};

TEST_P(TrainRecordFields, BecomeAWagonOrItsFlags)
{
    const TFieldCase &c = GetParam();
    auto w = window();
    EXPECT_EQ(w->HandleWagonRecord(Frame(c.Record)), c.Result);
    // Neither the end record nor an unreadable wagon number may leave a row behind; the Status and
    // Mass of such cases are not compared.
    if (c.Result != 1) {
        EXPECT_TRUE(train.Wagons.empty());
        return;
    }
    ASSERT_EQ(train.Wagons.size(), 1u);
    EXPECT_EQ(train.Wagons[0]->Status, c.Status);
    EXPECT_DOUBLE_EQ(train.Wagons[0]->Mass, c.Mass);
}

// Takes the record by value and returns the changed copy, so calls can be nested to spoil several
// fields at once, as the case with both a low speed and a bad mass does.
TRecord With(TRecord r, QByteArray TRecord::*field, const QByteArray &value)
{
    r.*field = value;
    return r;
}

// Masses arrive in tonnes and are kept in kilograms: " 62.450" gives 62450, with a comma as well
// as a point, and an unreadable one gives 0. A speed of 2.5 or 8.5 gives -2, and that wins over
// the mass flag: slow and unreadable together stay -2. A bad date, axle count or code still lets
// the wagon in, with its mass intact.
const TFieldCase kFieldCases[] = {
    {"Correct", Wagon(1), 1, 0, 62450},
    {"SpeedBelowThree", With(Wagon(1), &TRecord::Speed, " 2.5"), 1, -2, 62450},
    {"SpeedAboveEight", With(Wagon(1), &TRecord::Speed, " 8.5"), 1, -2, 62450},
    {"SlowEvenWithAnUnreadableMass", With(With(Wagon(1), &TRecord::Speed, " 2.5"), &TRecord::Mass, "  xx.x"), 1, -2,
     0},
    {"MassUnreadable", With(Wagon(1), &TRecord::Mass, "  ab.c"), 1, 1, 0},
    {"MassWithComma", With(Wagon(1), &TRecord::Mass, " 62,450"), 1, 0, 62450},
    {"DateInvalid", With(Wagon(1), &TRecord::Date, "32.13.26"), 1, 4, 62450},
    {"AxlesNotANumber", With(Wagon(1), &TRecord::Axles, "x4"), 1, 8, 62450},
    {"CodeNotANumber", With(Wagon(1), &TRecord::Code, "  ab"), 1, 16, 62450},
    {"WagonNumberUnreadable", With(Wagon(1), &TRecord::Wagon, "ab"), -1, 0, 0},
    {"EndOfTheWeighing", EndRecord(), 0, 0, 0},
};

// The case name becomes part of the test name, so it must be unique in the table and hold no
// blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, TrainRecordFields, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<TFieldCase> &i) { return std::string(i.param.Name); });

TEST_F(TrainTest, WagonsAreKeptByTheirNumberNotTheirRow)
{
    auto w = window();
    for (int n : {1, 2, 5})
        EXPECT_EQ(w->HandleWagonRecord(Frame(Wagon(n))), 1);
    // The gap between 2 and 5 makes no filler rows: three records, three rows.
    ASSERT_EQ(train.Wagons.size(), 3u);
    // Wagon 3 comes late: a fourth row in its place, wagon 5 keeps its own.
    EXPECT_EQ(w->HandleWagonRecord(Frame(Wagon(3, " 40.000"))), 1);
    ASSERT_EQ(train.Wagons.size(), 4u);
    EXPECT_EQ(train.FindByRecordNo(5)->Mass, 62450);
    EXPECT_EQ(train.FindByRecordNo(3)->Mass, 40000);
    // The first column counts rows and does not show record numbers: the last row reads 4 although
    // it holds record 5.
    EXPECT_EQ(column(*w, 0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(train.Wagons[2]->RecordNo, 3);
    EXPECT_EQ(train.Wagons[3]->RecordNo, 5);
    // A wagon reported again replaces its own row.
    EXPECT_EQ(w->HandleWagonRecord(Frame(Wagon(2, " 55.000"))), 1);
    // The repeat brings no fifth row; the newer mass, 55000, takes the place of 62450.
    ASSERT_EQ(train.Wagons.size(), 4u);
    EXPECT_EQ(train.FindByRecordNo(2)->Mass, 55000);
    EXPECT_EQ(w->PnlInfo->text(), FormatText(strtxtTrainWagonRepeated, {2}));
}

TEST_F(TrainTest, RecordsFillTheChosenSetInTrainOrder)
{
    for (const char *number : {"31 51 1234 567-1", "31 51 1234 568-2"}) {
        auto wagon = std::make_unique<TItemTrainWeighing>();
        wagon->WagonNumber = QString::fromLatin1(number);
        train.Wagons.push_back(std::move(wagon));
    }
    TFrameTrainWeighing frame(nullptr, &opt());
    frame.RbDynamic->setChecked(true);
    frame.EdtAxles->setValue(8);
    // The set is built before the window opens, so the window starts with two rows that already
    // have wagon numbers and wait for their records.
    BuildTrainWeighing(frame, train);
    EXPECT_EQ(train.LocomotiveAxleCount, 8);
    auto w = window();
    EXPECT_EQ(w->HandleWagonRecord(Frame(Wagon(2))), 1);
    EXPECT_EQ(w->HandleWagonRecord(Frame(Wagon(3))), 1); // past the set: appended without a number
    ASSERT_EQ(train.Wagons.size(), 3u);
    // Record 1 never came, so the first row still has status -1, while record 2 went to the second
    // row and not to the first free one.
    EXPECT_EQ(train.Wagons[0]->Status, -1);
    EXPECT_EQ(train.Wagons[1]->Status, 0);
    EXPECT_EQ(column(*w, 1), (QStringList{"31 51 1234 567-1", "31 51 1234 568-2", ""}));
}

TEST_F(TrainTest, SavingTakesOnlyTheGoodWagons)
{
    opt().CmpId = 3;
    opt().ChooseCmp = false;
    opt().CompStationName = QStringLiteral("STACJA-1");
    auto w = window();
    for (int n : {1, 2, 3})
        w->HandleWagonRecord(Frame(Wagon(n)));
    // A speed of 9.0 makes this wagon faulty, so the fourth row is never good, whatever is
    // excluded below.
    w->HandleWagonRecord(Frame(With(Wagon(4), &TRecord::Speed, " 9.0"))); // too fast
    w->SetIdle();

    // Every good wagon excluded, the fast one faulty: nothing to store.
    w->LvWagons->clearSelection();
    for (int i = 0; i < 3; ++i)
        w->LvWagons->topLevelItem(i)->setSelected(true);
    w->ExcludeSelected(true);
    // With no good wagon left, Save ends before the question and before the store.
    w->BtnSave->click();
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(w->LvWagons->topLevelItem(0)->background(0).color(), QColor(Qt::red));

    // Back in: the faulty wagon makes the question come first; No stores nothing.
    for (int i = 0; i < 3; ++i)
        w->LvWagons->topLevelItem(i)->setSelected(true);
    w->ExcludeSelected(false);
    answer = false;
    w->BtnSave->click();
    EXPECT_EQ(questions, QStringList{strtxtFormTrainDynamicWgt_09});
    EXPECT_TRUE(requests.empty());
    answer = true;
    storeResult = false; // a failed store keeps the window and says so
    w->BtnSave->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(w->isVisible());
    // The count runs over the whole test, so it also shows that the refused question and the empty
    // save before it gave no warning through this hook.
    EXPECT_EQ(warnings.size(), 1);
    storeResult = true;
    w->BtnSave->click();
    // Two requests, because the failed attempt was counted too; the answer No never got as far as
    // the store.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(stored, (QList<int>{1, 2, 3}));
    EXPECT_EQ(requests.back().CompanyId, 3);
    EXPECT_EQ(requests.back().StationName, QStringLiteral("STACJA-1"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(TrainTest, RunningWindowCannotBeLeftAndBridgesKeepOne)
{
    auto w = window();
    w->SetRunning();
    EXPECT_FALSE(w->BtnCancel->isEnabled());
    // Called directly, since a click on the disabled button would do nothing; the action itself
    // has to refuse while a run is on, and so does closing the window.
    w->AkcCancelExecute();
    w->close();
    EXPECT_TRUE(w->isVisible());
    w->SetIdle();
    w->AkcCancelExecute();
    EXPECT_FALSE(w->isVisible());

    TFrameTrainWeighing frame(nullptr, &opt());
    opt().ScaleObjects[0]->ProtocolCode = 62;
    // Scale numbers start at 1 and the list at 0, so this shows ScaleObjects[0], whose protocol
    // code 62 was set just before and selects bridge 3.
    frame.SetScale(1);
    EXPECT_TRUE(frame.ChBoxBridge3->isChecked());
    // The check boxes act like radio buttons: checking bridge 1 clears bridge 3.
    frame.ChBoxBridge1->click();
    EXPECT_TRUE(frame.ChBoxBridge1->isChecked());
    EXPECT_FALSE(frame.ChBoxBridge2->isChecked());
    EXPECT_FALSE(frame.ChBoxBridge3->isChecked());
    opt().ScaleObjects[0]->ProtocolCode = 42;
    frame.ChBoxBridge1->click(); // the last one checked stays checked
    EXPECT_TRUE(frame.ChBoxBridge1->isChecked());
    frame.ShowBridges(QStringLiteral("6"));
    EXPECT_EQ(frame.LblBridges->text(), QStringLiteral("[6]: 1+3"));
}

// ---- whole trains over a serial line -------------------------------------------

// The train indicator: answers every command, and hands out the scripted records
// one by one when asked for them; Silent stops all answers (the link is lost).
class TScriptedTerminal
{
public:
    // Keeps a reference, so the pty pair must outlive the terminal.
    explicit TScriptedTerminal(vyktest::TPtyPair &Pty) : m_pty(Pty) {}
    // Handed out by position, not by the wagon number inside: a request for record 1 gets
    // Records[0], even if that frame is about wagon 2. This is how a case sends wagons out of
    // order.
    std::vector<QByteArray> Records;
    bool Silent = false;
    // Goes up with each reply from Records, so the end record counts as well.
    int Answered = 0; // wagon records handed out

    // Handles what has arrived and returns. It has no thread of its own, so the test must keep
    // calling it while it waits, or the scale gets no answers.
    void Serve()
    {
        // A read may end in the middle of a frame; the rest stays here until the next call.
        m_pending += m_pty.readAvailable();
        while (true) {
            const qsizetype s = m_pending.indexOf('\x02');
            const qsizetype e = s < 0 ? -1 : m_pending.indexOf('\x03', s);
            // One more byte follows ETX, so a frame is complete only when that byte is there too.
            // With STX at 0 and ETX at 11, 13 bytes are needed, and 13 are removed below.
            if (e < 0 || e + 1 >= m_pending.size())
                break;
            const QByteArray text = m_pending.mid(s + 1, e - s - 1);
            m_pending.remove(0, e + 2);
            // The request is already out of the buffer, so a silent terminal drops it instead of
            // answering it later.
            if (Silent)
                continue;
            const QByteArray xy = text.mid(3, 2);
            if (xy == "XS") {
                m_pty.write(vyktest::FrameTrainWeight('0', " 84.120", '3'));
            } else if (xy == "XW") {
                // The record number stands after the six characters "00#XW#". Text that is not a
                // number gives 0, which the range check turns away along with numbers past the
                // script.
                const int n = text.mid(6).split('#').value(0).toInt();
                if (n >= 1 && n <= int(Records.size())) {
                    ++Answered;
                    m_pty.write(Records[size_t(n - 1)]);
                } else {
                    m_pty.write(vyktest::FrameTrain("XW", '0', "#"));
                }
            } else {
                m_pty.write(vyktest::FrameTrain(xy.constData(), '0', "#"));
            }
        }
    }

private:
    vyktest::TPtyPair &m_pty;
    QByteArray m_pending;
};

// One scripted run. Records are replies in the order of the requests, and Masses is what the rows
// must show at the end, in kilograms and in train order.
struct TRunCase
{
    const char *Name;
    std::vector<QByteArray> Records;
    int LoseLinkAfter; // records, -1 never
    QStringList Masses;   // of the rows afterwards
    bool Ended;           // the end record came
};

class TrainRun : public TrainTest, public ::testing::WithParamInterface<TRunCase>
{
};

TEST_P(TrainRun, OverASerialLine)
{
    const TRunCase &c = GetParam();
    vyktest::TPtyPair pty;
    ASSERT_TRUE(pty.ok());
    TScale &scale = *opt().ScaleObjects[0];
    vyktest::SetSerialLine(scale, 42, pty.slavePath());
    scale.Connect();
    ASSERT_TRUE(scale.IsIndicatorConnected());
    // Polling every 20 ms keeps a run of several records well inside the time limits below.
    scale.Trans->PollTimer->setInterval(20);
    TFrameTrainWeighing frame(nullptr, &opt());
    frame.SetScale(1);
    frame.BindScale(scale.Trans);
    // Filled in before the window opens, because the start arguments are checked right after that,
    // before Start is clicked.
    train.LocomotivePosition = 1;
    train.LocomotiveAxleCount = 6;
    auto w = window();
    // Must stay well under the 10 seconds of the second wait, or the lost link would show up as a
    // timeout of the test.
    w->LinkLostMs = 1500;
    EXPECT_EQ(scale.Trans->DynStartArgs, (std::array<quint8, 2>{0, 6}));

    TScriptedTerminal terminal(pty);
    terminal.Records = c.Records;
    w->BtnStart->click();
    ASSERT_TRUE(vyktest::waitUntil([&] {
        terminal.Serve();
        // Checked after Serve, so the last allowed record still goes out and the silence begins
        // with the next request. The same check stands in both waits, since records may already be
        // handed out during the first one.
        if (c.LoseLinkAfter >= 0 && terminal.Answered >= c.LoseLinkAfter)
            terminal.Silent = true;
        return w->IsRunning();
    }, 5000));
    EXPECT_FALSE(w->BtnCancel->isEnabled());
    // Until the end record, or until the run is given up for the silence.
    ASSERT_TRUE(vyktest::waitUntil([&] {
        terminal.Serve();
        if (c.LoseLinkAfter >= 0 && terminal.Answered >= c.LoseLinkAfter)
            terminal.Silent = true;
        return !w->IsRunning();
    }, 10000));
    EXPECT_EQ(w->LblEnd->isVisible(), c.Ended);
    if (!c.Ended)
        EXPECT_EQ(w->PnlInfo->text(), strtxtTrainLinkLost);
    EXPECT_EQ(column(*w, 4), c.Masses);
    EXPECT_TRUE(w->BtnCancel->isEnabled());
    EXPECT_TRUE(w->BtnSave->isEnabled());
    // A run given up for silence can be saved too: after the lost link the two wagons received are
    // stored.
    w->BtnSave->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(stored.size(), c.Masses.size());
    // The frame lets go of the scale before the scale is disconnected.
    frame.BindScale(nullptr);
    scale.Disconnect();
}

// The repeated case sends wagon 2 twice, 62.000 and then 62.500, and expects three rows with 62500
// in the middle. The lost link comes after two of four records, so wagon 3 and the end record
// never arrive and Ended is false.
const TRunCase kRunCases[] = {
    {"InOrder", {Frame(Wagon(1, " 61.000")), Frame(Wagon(2, " 62.000")), Frame(Wagon(3, " 63.000")), Frame(EndRecord())},
     -1, {"61000", "62000", "63000"}, true},
    {"OutOfOrder", {Frame(Wagon(2, " 62.000")), Frame(Wagon(1, " 61.000")), Frame(Wagon(3, " 63.000")), Frame(EndRecord())},
     -1, {"61000", "62000", "63000"}, true},
    {"RepeatedWagon",
     {Frame(Wagon(1, " 61.000")), Frame(Wagon(2, " 62.000")), Frame(Wagon(2, " 62.500")), Frame(Wagon(3, " 63.000")),
      Frame(EndRecord())},
     -1, {"61000", "62500", "63000"}, true},
    {"LinkLostMidTrain",
     {Frame(Wagon(1, " 61.000")), Frame(Wagon(2, " 62.000")), Frame(Wagon(3, " 63.000")), Frame(EndRecord())}, 2,
     {"61000", "62000"}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, TrainRun, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<TRunCase> &i) { return std::string(i.param.Name); });

} // namespace
