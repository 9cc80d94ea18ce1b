// Where a card read goes: the dispatch over real station options, with
// recording windows registered in the open-window registry, a real scale that
// takes weighing requests, and a card coming through a reader on a
// pseudo-terminal all the way to the dispatch.

#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "scale/Scale.h"
#include "shell/CardReadDispatch.h"
#include "support/OptionsFixture.h"
#include "support/TestFolders.h"

using vyktest::OptionsFixture;
using vyktest::waitUntil;

namespace {

// Feeds card numbers to the dispatch and checks which window, scale request or control module
// callback receives them. Recording windows register under a role and note what they are given,
// while the rig joins real options, a private registry and the dispatch, and turns callbacks into
// text lines. The last argument of DispatchCardRead picks the reader group: 0 for the weighing
// readers, 1 for the access readers. Tests open windows or change options between cards, so the
// order of their steps decides where each card goes.
class TRecordingWindow : public ICardTaker
{
public:
    TRecordingWindow(TCardTakerRegistry &reg, TCardTakerRole role) : m_reg(reg), m_role(role)
    {
        // The registry keeps a pointer to this window until the destructor removes it, so the
        // registry must outlive the window. The tests get this by declaring the rig first.
        reg.Register(role, this);
    }
    ~TRecordingWindow() override { m_reg.Unregister(m_role, this); }
    // Filling Field as well as Taken makes the window look occupied to the next card, until a test
    // blanks Field.
    void TakeCard(int slot, const QString &number) override
    {
        Taken << QStringLiteral("%1:%2").arg(slot).arg(number);
        Field = number;
    }
    QString CardFieldText() const override { return Field; }
    bool ShowsTable(int table) const override { return table == Table; }
    int ScaleNumber() const override { return Scale; }
    void ClearAppliedCard(int slot) override { Cleared << slot; }

    QStringList Taken;
    QList<int> Cleared;
    QString Field;
    int Table = 2;
    // Counted from 1, unlike the indexes given to ScaleObject: the scale at index 2 is number 3
    // here.
    int Scale = 1;

private:
    TCardTakerRegistry &m_reg;
    TCardTakerRole m_role;
};

struct TDispatchRig
{
    TDispatchRig() : Dispatch(*F.Options, Registry)
    {
        TWeightOpt &o = *F.Options;
        // Every weighing reader starts active, so a test for an inactive one has to switch it off
        // itself.
        for (auto &r : o.WeighingReaders)
            r->Active = true;
        // Reader index 1 gets scale index 1, which is why its request reads "scale 2 reader 1".
        o.WeighingReaders[1]->Scale = o.ScaleObject(1);
        // The callbacks capture this, so the rig must stay where it was built and not be copied.
        for (auto &s : o.ScaleObjects)
            s->OnIdentifyVehicle = [this](int, int scaleIndex, TResultTerminalWgt &, const TTerminalRequester &who) {
                // The cast holds only while the requester is a card reader. The scale is printed
                // counting from 1, the reader index as it is.
                Requests << QStringLiteral("scale %1 reader %2")
                                .arg(scaleIndex + 1)
                                .arg(static_cast<TCardRead *>(who.Device)->Index);
            };
        Dispatch.IdentifyVehicleForControlModule = [this](int scaleIndex) { Requests << QStringLiteral("identify %1").arg(scaleIndex + 1); };
        // Read again on each call, so a test can change ModuleCardId between two cards. Zero
        // stands for an unknown card.
        Dispatch.ControlModuleCardId = [this] { return ModuleCardId; };
        Dispatch.ControlModuleCardAccepted = [this](int reader) { Requests << QStringLiteral("module light reader %1").arg(reader); };
        Dispatch.ControlModuleIgnoreCard = [this] { Requests << QStringLiteral("module ignores"); };
        Dispatch.OpenCardEditor = [this](const QString &n) { Editors << n; };
    }
    // F and Registry must stay declared above Dispatch: members are built in declaration order,
    // and the constructor hands both to Dispatch.
    OptionsFixture F;
    TCardTakerRegistry Registry;
    TCardReadDispatch Dispatch;
    QStringList Requests;
    QStringList Editors;
    int ModuleCardId = 0;
};

TEST(CardReadDispatch, NothingOpenDropsTheCard)
{
    TDispatchRig r;
    r.Dispatch.DispatchCardRead(0, QStringLiteral("123"), 0);
    r.Dispatch.DispatchCardRead(1, QStringLiteral("123"), 0);
    r.Dispatch.DispatchCardRead(0, QStringLiteral("123"), 1);
    EXPECT_TRUE(r.Requests.isEmpty());
    EXPECT_FALSE(r.Dispatch.TimerAutomat.isActive());
}

TEST(CardReadDispatch, UnattendedWeighingStartsARequestOnTheReadersScale)
{
    TDispatchRig r;
    r.F.Options->AutoWeight = true;
    r.Dispatch.DispatchCardRead(1, QStringLiteral("777"), 0);
    EXPECT_EQ(r.Requests, QStringList{QStringLiteral("scale 2 reader 1")});
    // An inactive reader starts nothing.
    r.F.Options->WeighingReaders[2]->Active = false;
    r.Dispatch.DispatchCardRead(2, QStringLiteral("777"), 0);
    EXPECT_EQ(r.Requests.size(), 1);
}

TEST(CardReadDispatch, FirstReaderGoesToTheCardEditorLaterWithTheUnattendedWindowOpen)
{
    TDispatchRig r;
    r.F.Options->AutoWeight = true;
    TRecordingWindow automat(r.Registry, TCardTakerRole::Automat);
    // A short interval keeps the wait brief. Both reads below happen before the event loop runs
    // again, so the second finds the first still pending.
    r.Dispatch.TimerAutomat.setInterval(30);
    r.Dispatch.DispatchCardRead(0, QStringLiteral("A1"), 0);
    r.Dispatch.DispatchCardRead(0, QString(60, QLatin1Char('x')), 0); // replaces the first, cut to 50
    EXPECT_TRUE(r.Requests.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !r.Editors.isEmpty(); }));
    EXPECT_EQ(r.Editors, QStringList{QString(50, QLatin1Char('x'))});
    // With the print window open the card shows its weighings instead.
    TRecordingWindow print(r.Registry, TCardTakerRole::AutomatPrint);
    r.Dispatch.DispatchCardRead(0, QStringLiteral("B2"), 0);
    EXPECT_EQ(print.Taken, QStringList{QStringLiteral("0:B2")});
    EXPECT_FALSE(r.Dispatch.TimerAutomat.isActive());
}

TEST(CardReadDispatch, TheCardEditorTakesOnlyIntoAnEmptyFieldAndStopsTheCard)
{
    TDispatchRig r;
    // All three windows are open at once to show the precedence: the editor gets the card ahead of
    // the list and of the delayed opening.
    TRecordingWindow automat(r.Registry, TCardTakerRole::Automat);
    TRecordingWindow editor(r.Registry, TCardTakerRole::CardEditor);
    TRecordingWindow list(r.Registry, TCardTakerRole::CardList);
    r.Dispatch.DispatchCardRead(0, QStringLiteral("C1"), 0);
    EXPECT_EQ(editor.Taken, QStringList{QStringLiteral("0:C1")});
    r.Dispatch.DispatchCardRead(0, QStringLiteral("C2"), 0); // filled: nothing changes
    EXPECT_EQ(editor.Taken.size(), 1);
    EXPECT_TRUE(list.Taken.isEmpty());
    EXPECT_FALSE(r.Dispatch.TimerAutomat.isActive()); // never queued while the editor is open
    // The queued card is not opened either when the editor opened in between.
    r.Registry.Unregister(TCardTakerRole::CardEditor, &editor);
    r.Dispatch.DispatchCardRead(0, QStringLiteral("C3"), 0);
    EXPECT_EQ(list.Taken, QStringList{QStringLiteral("0:C3")});
    list.Field = QStringLiteral("  ");
    r.Dispatch.DispatchCardRead(0, QStringLiteral("C4"), 0); // blanks count as empty
    EXPECT_EQ(list.Taken.last(), QStringLiteral("0:C4"));
}

TEST(CardReadDispatch, WeighListFilterThenTheWeighingWindowSlot)
{
    TDispatchRig r;
    TRecordingWindow list(r.Registry, TCardTakerRole::WeighList);
    TRecordingWindow weighing(r.Registry, TCardTakerRole::WeighingWindow);
    r.Dispatch.DispatchCardRead(0, QStringLiteral("D1"), 0);
    EXPECT_EQ(list.Taken, QStringList{QStringLiteral("0:D1")});
    EXPECT_EQ(weighing.Taken, QStringList{QStringLiteral("0:D1")});
    // The weighing window is also told to clear the applied card, for the same slot that took the
    // number.
    EXPECT_EQ(weighing.Cleared, QList<int>{0});
    EXPECT_EQ(r.Requests, QStringList{QStringLiteral("module ignores")});
    r.Dispatch.DispatchCardRead(3, QStringLiteral("D4"), 0);
    // The reader index becomes the window's slot.
    EXPECT_EQ(weighing.Taken.last(), QStringLiteral("3:D4"));
    EXPECT_EQ(list.Taken.size(), 1); // only the first reader filters the list
    r.F.Options->WeighingReaders[3]->Active = false;
    r.Dispatch.DispatchCardRead(3, QStringLiteral("D5"), 0);
    EXPECT_EQ(weighing.Taken.size(), 2);
}

TEST(CardReadDispatch, SecondTableCardFieldComesFirst)
{
    TDispatchRig r;
    r.F.Options->SubTab3RFIDIsActive = true;
    TRecordingWindow grid(r.Registry, TCardTakerRole::TabGrid);
    TRecordingWindow editor(r.Registry, TCardTakerRole::CardEditor);
    r.Dispatch.DispatchCardRead(0, QStringLiteral("E1"), 0);
    EXPECT_EQ(grid.Taken, QStringList{QStringLiteral("0:E1")});
    EXPECT_TRUE(editor.Taken.isEmpty());
    // Table starts at 2, which is why the grid took E1.
    grid.Table = 3; // the grid shows another table: the card goes on
    r.Dispatch.DispatchCardRead(0, QStringLiteral("E2"), 0);
    EXPECT_EQ(editor.Taken, QStringList{QStringLiteral("0:E2")});
    TRecordingWindow tabTwo(r.Registry, TCardTakerRole::TabTwoEditor);
    r.Dispatch.DispatchCardRead(0, QStringLiteral("E3"), 0);
    EXPECT_EQ(tabTwo.Taken, QStringList{QStringLiteral("0:E3")});
}

TEST(CardReadDispatch, ControlModuleIdentifiesTheVehicleAtReaders3And4)
{
    TDispatchRig r;
    TWeightOpt &o = *r.F.Options;
    o.AutoWeight = true;
    o.DadeCard->Active = true;
    o.DadeCard->ProgramCode = 7;
    r.Dispatch.DispatchCardRead(2, QStringLiteral("F1"), 0);
    EXPECT_EQ(r.Requests, QStringList{QStringLiteral("identify 1")}); // unknown card: no light change
    // A nonzero id makes the card known, so the module light line follows the identification.
    r.ModuleCardId = 5;
    r.Dispatch.DispatchCardRead(3, QStringLiteral("F2"), 0);
    EXPECT_EQ(r.Requests.mid(1), (QStringList{QStringLiteral("identify 1"), QStringLiteral("module light reader 3")}));
    // Reader 2 under the control module: no scale request.
    r.Requests.clear();
    r.Dispatch.DispatchCardRead(1, QStringLiteral("F3"), 0);
    EXPECT_TRUE(r.Requests.isEmpty());
}

TEST(CardReadDispatch, AccessReadersOfTheGateProgram)
{
    TDispatchRig r;
    TWeightOpt &o = *r.F.Options;
    o.AutoWeight = true;
    o.DadeCard->ProgramCode = 13;
    o.AccessReaders[1]->Active = true;
    // Scale index 2 appears as "scale 3" in the request and as ScaleNumber 3 in the window.
    o.AccessReaders[1]->Scale = o.ScaleObject(2);
    r.Dispatch.DispatchCardRead(1, QStringLiteral("G1"), 1);
    EXPECT_EQ(r.Requests, QStringList{QStringLiteral("scale 3 reader 1")});
    TRecordingWindow weighing(r.Registry, TCardTakerRole::WeighingWindow);
    weighing.Scale = 1; // shows another scale: dropped
    r.Dispatch.DispatchCardRead(1, QStringLiteral("G2"), 1);
    EXPECT_TRUE(weighing.Taken.isEmpty());
    weighing.Scale = 3;
    r.Dispatch.DispatchCardRead(1, QStringLiteral("G3"), 1);
    // The card lands in slot 0 although it came from access reader 1.
    EXPECT_EQ(weighing.Taken, QStringList{QStringLiteral("0:G3")});
    // The one request is from G1: with the weighing window open, neither the dropped G2 nor the
    // accepted G3 started another.
    EXPECT_EQ(r.Requests.size(), 1);
    o.AccessReaders[0]->Active = false;
    r.Dispatch.DispatchCardRead(0, QStringLiteral("G4"), 1);
    EXPECT_EQ(weighing.Taken.size(), 1);
}

TEST(CardReadDispatch, AReaderOnASerialLineReachesTheWindow)
{
    int master = -1, slave = -1;
    char name[128] = {};
    // The test plays the device on the master side, and the reader opens the slave side by its
    // name.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios tio{};
    tcgetattr(master, &tio);
    // Raw mode stops the terminal from echoing input or turning the carriage return into a
    // newline.
    cfmakeraw(&tio);
    tcsetattr(master, TCSANOW, &tio);
    TDispatchRig r;
    // The reader finds the dispatch through this global pointer, so it is set before the port
    // opens.
    SetCardReadDispatcher(&r.Dispatch);
    TRecordingWindow list(r.Registry, TCardTakerRole::CardList);
    TCardRead &reader = *r.F.Options->WeighingReaders[0];
    reader.ReaderType = 8;
    reader.ComPort = QString::fromLocal8Bit(name);
    reader.Open(false);
    ASSERT_TRUE(reader.IsConnected());
    // Five bytes go out, but the closing carriage return is not part of the number the window
    // takes.
    ASSERT_EQ(::write(master, "H123\r", 5), 5);
    EXPECT_TRUE(waitUntil([&] { return !list.Taken.isEmpty(); }));
    EXPECT_EQ(list.Taken, QStringList{QStringLiteral("0:H123")});
    reader.Close();
    // Cleared before the rig is destroyed, or the global pointer would be left dangling.
    SetCardReadDispatcher(nullptr);
    ::close(slave);
    ::close(master);
}

TEST(CardReadDispatch, ControlModuleSlotsGoOnAsWeighingReaderCards)
{
    TDispatchRig r;
    TRecordingWindow weighing(r.Registry, TCardTakerRole::WeighingWindow);
    // The position in the list is the reader index. Empty and blank entries are skipped but keep
    // their place, so S3 still arrives in slot 3.
    r.Dispatch.DispatchCardSlots({QStringLiteral("S0"), QString(), QStringLiteral("  "), QStringLiteral("S3")});
    EXPECT_EQ(weighing.Taken, (QStringList{QStringLiteral("0:S0"), QStringLiteral("3:S3")}));
}

TEST(CardReadDispatch, RegistrationLastsAsLongAsTheWindow)
{
    TDispatchRig r;
    {
        TRecordingWindow w(r.Registry, TCardTakerRole::WeighList);
        EXPECT_TRUE(r.Registry.IsOpen(TCardTakerRole::WeighList));
    }
    EXPECT_FALSE(r.Registry.IsOpen(TCardTakerRole::WeighList));
    // Overrides TakeCard alone, which compiles because the other ICardTaker methods have default
    // bodies.
    struct TWin : ICardTaker
    {
        void TakeCard(int, const QString &n) override { N = n; }
        QString N;
    } w;
    {
        // This guard registers in the program-wide CardTakers(), not in the rig's registry, and
        // its scope end removes the entry again.
        TCardTakerRegistration reg(TCardTakerRole::CardList, &w);
        EXPECT_EQ(CardTakers().Find(TCardTakerRole::CardList), &w);
    }
    EXPECT_EQ(CardTakers().Find(TCardTakerRole::CardList), nullptr);
}

} // namespace
