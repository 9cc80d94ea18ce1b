// The weighing window's card slots: only the usable slots are shown (slot 1 with data
// sets for typed numbers); a known data-set number fills the window, an unknown one
// opens the data-set editor and its cancel leaves the slot with the typed number and
// no data set; clearing a slot empties it; a card read by the slot's reader comes
// into the slot through the station's card-read dispatch.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QLineEdit>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "devices/cards/modCards.h"
#include "devices/frameCardRead.h"
#include "devices/vykCardRead.h"
#include "dictionaries/cards/frmCard.h"
#include "shell/CardReadDispatch.h"
#include "support/TestFolders.h"
#include "weighing/support/DataSetWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"
#include "core/widgets/frameWeight.h"

using namespace weighwin;

namespace {

class CardSlots : public DataSetWindowTest
{
protected:
    void SetUp() override
    {
        DataSetWindowTest::SetUp();
        cardId = addCard(QStringLiteral("7001"), QStringLiteral("WB 7001"), QStringLiteral("Z KARTY"));
        ASSERT_GT(cardId, 0);
        make();
    }
    int cardId = 0;
};

TEST_F(CardSlots, OnlyUsableSlotsAreShown)
{
    ASSERT_NE(window->CardSlots[0], nullptr);
    EXPECT_FALSE(window->CardSlots[0]->EdtCardNbr->isReadOnly()); // typed data-set numbers
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(window->CardSlots[size_t(k)], nullptr) << k;
        EXPECT_FALSE(window->AkcCard[size_t(k)]->isEnabled()) << k;
    }
    EXPECT_TRUE(window->AkcCard[0]->isEnabled());
    EXPECT_TRUE(window->AkcDelCard[0]->isEnabled());
}

TEST_F(CardSlots, AKnownNumberFillsTheWindowAndClearingEmptiesTheSlot)
{
    window->CardSlots[0]->EdtCardNbr->setText(QStringLiteral("7001"));
    window->AkcCard[0]->trigger();
    EXPECT_EQ(window->CardSlots[0]->CardId, cardId);
    EXPECT_EQ(window->InfoFrames[0]->Edt->text(), QStringLiteral("Z KARTY"));
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("WB 7001"));
    EXPECT_EQ(window->Controller().Record().CardId, cardId);
    window->AkcDelCard[0]->trigger();
    EXPECT_TRUE(window->CardSlots[0]->EdtCardNbr->text().isEmpty());
    EXPECT_EQ(window->CardSlots[0]->CardId, 0);
}

// The first weighing reader on a pseudo-terminal: the card it reads goes into slot 1
// and fills the window as a typed number would; a closed window takes no more cards.
TEST_F(CardSlots, ACardReadByTheSlotsReaderFillsTheWindow)
{
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios tio{};
    tcgetattr(master, &tio);
    cfmakeraw(&tio);
    tcsetattr(master, TCSANOW, &tio);
    TCardRead &reader = *opt().WeighingReaders[0];
    reader.Active = true;
    reader.ReaderType = 8;
    reader.ComPort = QString::fromLocal8Bit(name);
    TCardReadDispatch dispatch(opt());
    SetCardReadDispatcher(&dispatch);
    reader.Open(false);
    ASSERT_TRUE(reader.IsConnected());

    ASSERT_EQ(::write(master, "7001\r", 5), 5);
    EXPECT_TRUE(vyktest::waitUntil([&] { return window->CardSlots[0]->CardId == cardId; }));
    EXPECT_EQ(window->CardSlots[0]->EdtCardNbr->text(), QStringLiteral("7001"));
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("WB 7001"));
    EXPECT_EQ(window->Controller().Record().CardId, cardId);

    delete window;
    window = nullptr;
    EXPECT_EQ(CardTakers().Find(TCardTakerRole::WeighingWindow), nullptr);
    reader.Close();
    SetCardReadDispatcher(nullptr);
    ::close(slave);
    ::close(master);
}

// With "Ważenie automatyczne" ticked, a known card read at the first reader fills the
// window and starts its weighing, at most once in 5 seconds; a card at another reader
// starts none. An unknown card read is only shown as not found: no editor opens.
TEST_F(CardSlots, AKnownCardAtTheFirstReaderStartsTheAutomaticWeighingOnce)
{
    delete window;
    window = nullptr;
    opt().Card1AutoWeight = true;
    opt().WeighingReaders[0]->Active = true;
    opt().WeighingReaders[1]->Active = true;
    make();
    QList<int> starts;
    window->Controller().Hooks.StartMeasurement = [&starts](int Kind, int) {
        starts << Kind;
        return true;
    };
    ASSERT_TRUE(window->chbAutomatWgt->isVisibleTo(window));
    ICardTaker *reader = CardTakers().Find(TCardTakerRole::WeighingWindow);
    ASSERT_TRUE(reader);
    const auto read = [&](int Slot, const char *Number) {
        reader->TakeCard(Slot, QString::fromLatin1(Number));
        QApplication::processEvents();
    };

    read(0, "7001"); // not ticked: the window is filled, nothing starts
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("WB 7001"));
    EXPECT_TRUE(starts.isEmpty());

    window->chbAutomatWgt->setChecked(true);
    read(0, "7001");
    ASSERT_EQ(starts, QList<int>{MeasureFirst});
    window->Controller().FinishRequest();
    read(0, "7001"); // within the 5 seconds: no second weighing
    EXPECT_EQ(starts.size(), 1);
    read(1, "7001"); // the second reader never starts one
    EXPECT_EQ(starts.size(), 1);
    window->TimerCardEnabled->stop(); // the 5 seconds are over
    read(0, "7001");
    EXPECT_EQ(starts.size(), 2);
    window->Controller().FinishRequest();

    // An editor that opened would be closed at once, and seen.
    bool editor = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&editor] {
        if (auto *f = qobject_cast<TFormCard *>(QApplication::activeModalWidget())) {
            editor = true;
            f->reject();
        }
    });
    watch.start();
    read(1, "NIEZNANA");
    EXPECT_FALSE(editor);
    EXPECT_EQ(window->CardSlots[1]->EdtCardNbr->text(), QStringLiteral("NIEZNANA"));
    EXPECT_EQ(window->CardSlots[1]->CardId, 0);
    read(1, "12345678901234567890123456789012345678901234567890"); // 50 characters: not a card number
    EXPECT_EQ(window->CardSlots[1]->EdtCardNbr->text(), QStringLiteral("NIEZNANA"));
}

TEST_F(CardSlots, AnUnknownNumberOpensTheEditorAndItsCancelKeepsTheNumber)
{
    bool opened = false;
    OnNextModal<TFormCard>([&](TFormCard *f) {
        opened = true;
        f->reject();
    });
    window->CardSlots[0]->EdtCardNbr->setText(QStringLiteral("9999"));
    window->AkcCard[0]->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(window->CardSlots[0]->EdtCardNbr->text(), QStringLiteral("9999"));
    EXPECT_EQ(window->CardSlots[0]->CardId, 0);
    EXPECT_TRUE(window->InfoFrames[0]->Edt->text().isEmpty());
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from KARTY")), 1);
}

} // namespace
