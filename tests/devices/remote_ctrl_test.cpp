// The remote-control receiver: its four decoders, the code-entry state machine
// of the keypad and code remotes, the display blanking and the receive log, fed
// over a pseudo-terminal and loopback TCP. Nothing in the station opens the
// receiver; the tests drive its links directly.

#include <gtest/gtest.h>

#include <QFile>

#include "devices/vykRemoteCtrl.h"
#include "support/DeviceRigs.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

QByteArray Press(quint8 top, quint8 b5, quint8 b6, quint8 b7)
{
    QByteArray f("\xA5\x08\x30", 3);
    f += char(top);
    f += char(b5);
    f += char(b6);
    f += char(b7);
    f += "\x0A\x0D";
    return f;
}

// A press of the code remote whose code is `code` (bytes 6-7 = code + 0x8FFD).
QByteArray CodePress(int code)
{
    const int raw = code + 36861;
    return Press(0, 0x11, quint8(raw >> 8), quint8(raw & 0xFF));
}

struct TRig
{
    explicit TRig(int program)
    {
        Rc.Program = program;
        Rc.Clock = [this] { return Now; };
        Rc.OnRemoteEvent = [this](TRemoteCtrl &r, int scaleIndex, TResultTerminalWgt &result) {
            Events << r.Status;
            ScaleIndexes << scaleIndex;
            result.Code = Answer;
        };
        Rc.OnDisplayChange = [this](TRemoteCtrl &) { ++DisplayChanges; };
        Rc.OnWeightCleared = [this](TRemoteCtrl &) { ++Cleared; };
    }
    TRemoteCtrl Rc{1, nullptr};
    qint64 Now = 100000;
    int Answer = 0;
    QList<int> Events;
    QList<int> ScaleIndexes;
    int DisplayChanges = 0;
    int Cleared = 0;
};

TEST(RemoteCtrl, ButtonFrameGivesTheRemoteIdWithTheTwoLowBitsOfByte4)
{
    TRig r(6);
    EXPECT_TRUE(r.Rc.Received(Press(0xFF, 0x12, 0x34, 0x56)));
    EXPECT_EQ(r.Rc.RemoteId, 0x03123456u);
    EXPECT_EQ(r.Rc.GetRemoteIdText(), QStringLiteral("03123456"));
    EXPECT_EQ(r.Events, QList<int>{2});
    EXPECT_TRUE(r.Rc.RxBuffer.isEmpty());
    EXPECT_TRUE(r.Rc.LinkUp);
}

TEST(RemoteCtrl, AliveFrameNoiseAndSplitFrames)
{
    TRig r(6);
    EXPECT_TRUE(r.Rc.Received(QByteArray("\xA5\x04\x1B\x00\x00\x00\x0A\x0D", 8)));
    EXPECT_EQ(r.Rc.Status, 1);
    EXPECT_TRUE(r.Events.isEmpty());
    // Noise before the frame and a frame in three pieces.
    const QByteArray f = QByteArray("xx") + Press(0, 0, 0, 7);
    EXPECT_FALSE(r.Rc.Received(f.left(4)));
    EXPECT_FALSE(r.Rc.Received(f.mid(4, 5)));
    EXPECT_TRUE(r.Rc.Received(f.mid(9)));
    EXPECT_EQ(r.Rc.RemoteId, 7u);
    // A buffer that never completes is dropped past 20 bytes.
    r.Rc.Received(QByteArray(21, 'z'));
    EXPECT_TRUE(r.Rc.RxBuffer.isEmpty());
}

TEST(RemoteCtrl, Program19DropsASecondPressWithin3000ms)
{
    TRig r(19);
    r.Rc.Received(CodePress(1));
    r.Now += 2000;
    r.Rc.Received(CodePress(1));
    EXPECT_EQ(r.Events.size(), 1);
    r.Now += 2000; // 4 s after the first, 2 s after the dropped one
    r.Rc.Received(CodePress(1));
    EXPECT_EQ(r.Events.size(), 2);
}

TEST(RemoteCtrl, Program19CodeEntry)
{
    TRig r(19);
    r.Rc.CompareText1 = QStringLiteral("111");
    r.Rc.CompareText2 = QStringLiteral("222");
    r.Rc.Count1 = 1;
    r.Rc.Count2 = 2;
    r.Rc.ResultTimer.setInterval(20);
    // Idle: the button asks; answer 102 shows the answer, then awaits code 1.
    r.Answer = 102;
    r.Rc.Received(CodePress(5));
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryAnswer);
    EXPECT_EQ(r.Events, QList<int>{2});
    ASSERT_TRUE(waitUntil([&] { return r.Rc.State == TRemoteCtrl::EntryAwaitCode1; }));
    // A wrong code 1 is given to the owner, who refuses it.
    r.Answer = 0;
    r.Now += 4000;
    r.Rc.Received(CodePress(42));
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryRefusal);
    EXPECT_EQ(r.Events.last(), 3);
    EXPECT_TRUE(r.Rc.EnteredCode.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return r.Rc.State == TRemoteCtrl::EntryCode1; })); // count 1 < 2
    // Code 1 accepted, then the remote whose code is the second comparison text ends the entry.
    r.Answer = 1;
    r.Now += 4000;
    r.Rc.Received(CodePress(42));
    EXPECT_EQ(r.Rc.EnteredCode, QByteArray("042"));
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryAwaitCode1);
    r.Now += 4000;
    r.Rc.Received(CodePress(111)); // equals comparison text 1; no tab-one id: on to code 2
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryAwaitCode2); // count 2 > 1
    r.Now += 4000;
    r.Rc.Received(CodePress(222));
    EXPECT_EQ(r.Events.last(), 5);
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryIdle);
    EXPECT_GE(r.DisplayChanges, 5);
}

TEST(RemoteCtrl, Program16TextIdsAndProgram17TwoByteIds)
{
    TRig r(16);
    EXPECT_FALSE(r.Rc.Received("ab<12"));
    EXPECT_TRUE(r.Rc.Received("3456>"));
    EXPECT_EQ(r.Rc.TextId, QStringLiteral("123456"));
    EXPECT_EQ(r.Rc.GetRemoteIdText(), QStringLiteral("123456"));
    EXPECT_EQ(r.Events, QList<int>{2});
    EXPECT_FALSE(r.Rc.Received("<123>")); // five bytes: too short
    TRig t(17);
    EXPECT_TRUE(t.Rc.Received(QByteArray("\x0A\xBC", 2)));
    EXPECT_EQ(t.Rc.GetRemoteIdText(), QStringLiteral("0ABC"));
    t.Rc.Received(QByteArray(5, 'x'));
    EXPECT_TRUE(t.Rc.RxBuffer.isEmpty());
}

TEST(RemoteCtrl, Program18KeypadEntry)
{
    TRig r(18);
    r.Rc.Count1 = 2;
    r.Rc.ResultTimer.setInterval(20);
    r.Answer = 101; // answer, then enter code 1
    r.Rc.Received(QByteArray("\x21\x01", 2));
    EXPECT_EQ(r.Rc.TextId, QStringLiteral("2101"));
    ASSERT_TRUE(waitUntil([&] { return r.Rc.State == TRemoteCtrl::EntryCode1; }));
    // Digits from another remote are ignored; from this one they are entered.
    r.Rc.Received(QByteArray("\x22\x08", 2));
    EXPECT_TRUE(r.Rc.EnteredCode.isEmpty());
    for (quint8 key : {8, 7, 3, 99})
        r.Rc.Received(QByteArray("\x21", 1) + char(key));
    EXPECT_EQ(r.Rc.EnteredCode, QByteArray("123"));
    // Start deletes the last digit.
    r.Rc.Received(QByteArray("\x21\x01", 2));
    EXPECT_EQ(r.Rc.EnteredCode, QByteArray("12"));
    // Confirm: the owner refuses; count 1 is 2, so back to awaiting code 1.
    r.Answer = 0;
    r.Rc.Received(QByteArray("\x21\x06", 2));
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryRefusal);
    ASSERT_TRUE(waitUntil([&] { return r.Rc.State == TRemoteCtrl::EntryAwaitCode1; }));
    r.Rc.Received(QByteArray("\x21\x01", 2)); // start: enter code 1 afresh
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryCode1);
    r.Rc.Received(QByteArray("\x21\x01", 2)); // nothing entered: back to idle
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryIdle);
}

TEST(RemoteCtrl, IdleDisplaySleepsAndWakes)
{
    TRig r(19);
    r.Rc.IdleSeconds = 10;
    r.Rc.UpdateWeight(500);
    r.Now += 9000;
    r.Rc.UpdateWeight(0);
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryIdle);
    r.Now += 2000;
    r.Rc.UpdateWeight(0);
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryAsleep);
    r.Rc.UpdateWeight(20);
    EXPECT_EQ(r.Rc.State, TRemoteCtrl::EntryIdle);
    // A request cleared by a falling weight.
    r.Rc.PendingRequest = true;
    r.Rc.UpdateWeight(399);
    EXPECT_FALSE(r.Rc.PendingRequest);
    EXPECT_EQ(r.Cleared, 1);
}

TEST(RemoteCtrl, SerialReceiverFeedsTheDecoderAndWritesTheDailyLog)
{
    vyktest::TempStation station;
    vyktest::TDevicePty pty;
    TRig r(6);
    r.Rc.Logging = true;
    r.Rc.LogFolder = station.path(QStringLiteral("pilot"));
    r.Rc.Link1.SetSerial({pty.slavePath(), 9600});
    ASSERT_TRUE(r.Rc.Link1.Open(false));
    pty.write(Press(0, 0, 0x01, 0x02));
    ASSERT_TRUE(waitUntil([&] { return r.Events.size() == 1; }));
    EXPECT_EQ(r.Rc.RemoteId, 0x0102u);
    EXPECT_TRUE(r.Rc.IsConnected());
    QFile f(r.Rc.LogFileFor(QDateTime::currentDateTime()));
    EXPECT_TRUE(f.fileName().contains(QStringLiteral("/pilot/1/")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_TRUE(f.readAll().contains("HEX: [A5 08 30 00 00 01 02 0A 0D]"));
    r.Rc.Close();
    EXPECT_FALSE(r.Rc.IsConnected());
}

TEST(RemoteCtrl, NetworkReceiverSession)
{
    vyktest::TLoopbackDevice dev;
    ASSERT_TRUE(dev.listen());
    TRig r(16);
    r.Rc.Link1.SetTcp(QStringLiteral("127.0.0.1"), dev.portText());
    r.Rc.Link1.Open(false);
    ASSERT_TRUE(waitUntil([&] { return r.Rc.LinkUp && dev.client(); }));
    EXPECT_EQ(r.Rc.DisplayText, QStringLiteral("xxxxx"));
    EXPECT_EQ(r.Rc.Weight, -10000);
    dev.write("<ABCDEF>");
    ASSERT_TRUE(waitUntil([&] { return r.Events.size() == 1; }));
    EXPECT_EQ(r.Rc.TextId, QStringLiteral("ABCDEF"));
    dev.dropClient();
    ASSERT_TRUE(waitUntil([&] { return !r.Rc.LinkUp; }));
}

} // namespace

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "devices/frmAddRemCtrl.h"

namespace {

TEST(FormAddRemCtrl, ShowsTheInstructionOnceAndCloses)
{
    QTimer::singleShot(0, [] {
        TFormAddRemCtrl *f = TFormAddRemCtrl::Instance();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Zarządzanie pilotami przypisanymi do systemu"));
        EXPECT_TRUE(f->LblInfo->text().startsWith(QStringLiteral("Aby dodać nowego pilota")));
        EXPECT_EQ(TFormAddRemCtrl::ShowModalOnce(nullptr), QDialog::Rejected); // one at a time
        if (qEnvironmentVariableIsSet("VYK_SCREENS"))
            f->grab().save(qEnvironmentVariable("VYK_SCREENS") + QStringLiteral("/FormAddRemCtrl.png"));
        f->BtnClose->click();
    });
    EXPECT_EQ(TFormAddRemCtrl::ShowModalOnce(nullptr), QDialog::Accepted);
    EXPECT_EQ(TFormAddRemCtrl::Instance(), nullptr);
}

} // namespace
