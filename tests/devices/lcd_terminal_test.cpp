// LCD card terminals: the frames of every model, the answer assembly, and the
// dialogue driven as a script of frames out and answers in on a clock set by
// hand; then a terminal simulated on a socat pseudo-terminal that answers per
// model, unplugged and plugged in again.

#include <gtest/gtest.h>

#include <QSerialPort>
#include <QTest>
#include <QTemporaryDir>

#include "core/frmRes.h"
#include "core/vykResources.h"
#include "devices/lcd/LcdTerminal.h"
#include "support/DeviceRigs.h"
#include "support/TestFolders.h"

using namespace lcd;
using vyktest::waitUntil;

namespace {

QByteArray Hex(const char *h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

class TScriptTransport : public ILcdTransport
{
public:
    void ConfigureSerial(const QString &, int baud, bool twoStop) override
    {
        Baud = baud;
        TwoStop = twoStop;
        Tcp = false;
    }
    void ConfigureTcp(const QString &, const QString &) override { Tcp = true; }
    bool IsTcp() const override { return Tcp; }
    bool Open(bool) override
    {
        // Opening an open port succeeds but does not call OnOpened a second time. Up is set before
        // the call, so a handler that asks IsOpen already gets true.
        if (!Up) {
            Up = true;
            if (OnOpened)
                OnOpened();
        }
        return true;
    }
    void Close() override { Up = false; }
    bool IsOpen() const override { return Up; }
    bool Write(const QByteArray &b) override
    {
        Sent.push_back(b);
        return true;
    }
    bool Up = false, Tcp = false, TwoStop = false;
    int Baud = 0;
    std::vector<QByteArray> Sent;
};

// Time moves only when a test adds to Ms, so a limit can be checked to the millisecond, such as
// 2000 ms against 2001 ms, without waiting. The time of day stays at noon unless a test changes
// it.
class TManualClock : public ILcdClock
{
public:
    qint64 ElapsedMs() const override { return Ms; }
    QTime TimeOfDay() const override { return Tod; }
    qint64 Ms = 0;
    QTime Tod{12, 0};
};

// The object is made on the first call and never deleted, so the tests that follow in the same
// process share it. Calls after the first do nothing, which lets each rig and test ask for the
// texts without caring about order.
void EnsureTexts()
{
    static TFormRes *res = nullptr;
    if (!res)
        res = new TFormRes;
}

// An answer of a model: envelope byte, status, then data; length and checksum added.
QByteArray Answer(int kind, quint8 status, const QByteArray &data = {})
{
    QByteArray a;
    // Reader answers have no length byte and ignore the status argument: the second byte is fixed
    // at 0x31 and data starts at byte 2, so data[2] is byte 4 of the answer. The check byte covers
    // what stands before it and is followed by the line end, giving data size + 5 bytes in all.
    if (IsReaderKind(kind)) {
        a.append(char(1));
        a.append(char(0x31));
        a.append(data);
        a.append(char(Checksum(kind, a)));
        a.append("\r\n", 2);
        return a;
    }
    a.append(char(kind == Stx4000 ? 0x10 : kind == Stx5000 ? 0x01 : 0x01));
    a.append(char(status));
    // The length takes one byte, so data must stay at or below 255 bytes. Data starts at byte 3
    // and the whole answer is data size + 4: with no data an STX 4000 answer is 10 00 00 and the
    // check byte.
    a.append(char(quint8(data.size())));
    a.append(data);
    a.append(char(Checksum(kind, a)));
    return a;
}

// One terminal of the given model on the scripted port and the manual clock, with the station's
// side played by the fields below. The callbacks read those fields when they are called, so a test
// may change them after construction. They capture this, so a rig must stay where it was built.
struct TRig
{
    explicit TRig(int kind)
    {
        EnsureTexts();
        // The raw pointers are taken before the objects are moved into the terminal, since the
        // local pointers are empty afterwards. L owns both objects, so T and C are good only while
        // L lives.
        auto t = std::make_unique<TScriptTransport>();
        auto c = std::make_unique<TManualClock>();
        T = t.get();
        C = c.get();
        L = std::make_unique<TDadeLCD>(1, nullptr, std::move(t), std::move(c));
        // The model is set before Connect, so the serial settings that the scripted port records
        // are those of this model.
        L->Config->TerminalKind = kind;
        L->Config->Active = true;
        L->Station.IndicatorAnswering = [this] { return IndicatorUp; };
        L->Station.VehicleOffPosition = [this] { return PositionBad; };
        L->Station.MinWeight = [] { return 400; };
        L->Station.AcceptRequest = [this](TResultTerminalWgt &r) { r.Code = AcceptCode; };
        // Each call is recorded with its mode and the identifier read, also for an unknown card.
        // Only a known card fills in the card and plate and sets code 1; otherwise the result is
        // left as it came in.
        L->OnIdentify = [this](int mode, int, TResultTerminalWgt &r, TDadeLCD &lcd) {
            Modes.push_back(mode);
            Identified.push_back(lcd.Identifier);
            if (KnownCard) {
                lcd.Card.Id = 7;
                lcd.Card.DoubleMode = Double;
                lcd.Card.SingleMode = Single;
                lcd.Card.TareMode = Tare;
                lcd.Transit.Plate = QStringLiteral("WX 12345");
                r.Code = 1;
            }
        };
        L->OnRegister = [this](int mode, int, TResultTerminalWgt &r, TDadeLCD &) {
            Registered.push_back(mode);
            r.Code = RegisterCode;
        };
        L->OnWriteLog = [this](int, const QString &line) { Log << line; };
        // The first argument is the device address and the second the address of a second device,
        // 0 meaning none. Tests that need others call Connect again on the same rig.
        L->Connect(1, 0, false, true);
    }
    // One exchange: the frame sent, then the answer handled.
    QByteArray Step(const QByteArray &answer)
    {
        // The frame is built for the code held on entry and copied before the answer is handled.
        // So the returned frame belongs to the old code, while CurrentCode after the call is where
        // the answer led. An answer that ParseFrame rejects fails the test here, so bad answers
        // are given to ParseFrame directly.
        EXPECT_TRUE(L->BuildNextFrame());
        const QByteArray sent = T->Sent.back();
        EXPECT_TRUE(L->ParseFrame(answer)) << "at code " << L->CurrentCode;
        return sent;
    }
    int Kind() const { return L->Kind(); }
    // The default data is one zero byte. On the STX 4000 that is byte 3, where a key code arrives,
    // so the default means no key and Status(0, 6 as a byte) means OK.
    QByteArray Status(quint8 status = 0, const QByteArray &data = QByteArray(1, '\0'))
    {
        return Answer(Kind(), status, data);
    }

    TScriptTransport *T;
    TManualClock *C;
    std::unique_ptr<TDadeLCD> L;
    bool IndicatorUp = true, PositionBad = false, KnownCard = true;
    // With these defaults a known card is an in/out card, weighed in mode 0. A single-weighing
    // card, with Double off and Single on, gives mode 1.
    bool Double = true, Single = false, Tare = false;
    // AcceptCode answers the weighing request: 1 lets it go on, a negative code refuses it and is
    // shown as the result. RegisterCode is what the registration returns.
    int AcceptCode = 1, RegisterCode = 2;
    std::vector<int> Modes, Registered;
    QStringList Identified, Log;
};

// STX 5000 status answer with the given extra bytes at positions.
QByteArray Answer5000(std::initializer_list<std::pair<int, quint8>> at, int size = 21)
{
    // Positions count from the start of the whole answer, as the parser sees it, so the three
    // header bytes are taken off: position 12 is d[9]. The usable range is 3 to size - 2, because
    // the last byte is the checksum. The default size 21 leaves 17 data bytes.
    QByteArray d(size - 4, '\0');
    for (auto [pos, v] : at)
        d[pos - 3] = char(v);
    return Answer(Stx5000, 0, d);
}

} // namespace

// ---------------------------------------------------------------------------
// Frames

TEST(LcdFrames, EnvelopesAndChecksums)
{
    EnsureTexts();
    const struct
    {
        int Kind;
        QByteArray Frame;
        // The address replaces the first byte only for the STX 2000 and the two readers. STX 4000
        // frames keep 10 and STX 5000 frames keep 01, whatever is passed.
        quint8 Address;
        const char *Expected;
    } rows[] = {
        {Stx4000, s4000::Poll(), 0, "10 20 02 03 00 35"},
        {Stx4000, s4000::ReadKeys(), 0, "10 21 00 31"},
        {Stx4000, s4000::WriteOutputs(3), 0, "10 22 01 03 36"},
        {Stx4000, s4000::EntryFrame(0x04), 0, "10 26 04 00 0f ff 04 4c"},
        {Stx4000, s4000::AckReset(), 0, "10 f1 00 01"},
        {Stx5000, s5000::Status(), 0, "01 01 00 02"},
        {Stx5000, s5000::IdleDisplay(), 0, "01 13 00 14"},
        {Stx5000, s5000::PaperStatusRequest(), 0, "01 42 03 10 04 04 5e"},
        {Stx5000, s5000::Text(QString(), 1), 0, "01 10 02 01 20 34"},
        {Stx5000, s5000::Text(QStringLiteral("Ż"), 5), 0, "01 10 03 05 c5 bb 99"},
        {Stx2000, s2000::Status(), 3, "03 02 01 00 06"},
        {Stx2000, s2000::Status(true), 3, "03 02 01 02 08"},
        {Stx2000, s2000::Text(QStringLiteral("OK"), 15), 2, "02 73 03 00 0f 4f 4b 21"},
        {Stx2000, s2000::Text(QStringLiteral("A"), 13, true), 2, "02 75 02 00 0d 41 c7"},
        {Stx1000, reader::Status(), 5, "05 31 00 0d 0a"},
        {Stx1000, reader::AllOutputs({0xFF, 0, 0, 0xFF}), 5, "05 45 ff 00 00 ff 00 0d 0a"},
        {Stx1200, reader::Status(), 5, "05 31 36 0d 0a"},
        {Stx1200, reader::Output(2, 0xFF), 1, "01 42 ff 42 0d 0a"},
        {Stx1200, reader::IdleSignal(), 1, "01 32 01 34 0d 0a"},
    };
    // The check byte is the low byte of the sum of the bytes before it. For the STX 4000 entry
    // frame 10+26+04+00+0f+ff+04 is 14c in hex, so 4c is sent. On the readers it stands before the
    // line end, and both STX 1000 rows carry 00 there. The STX 2000 text length has two bytes, low
    // first, and counts the font byte: "OK" gives 03 00.
    for (const auto &r : rows)
        EXPECT_EQ(PrepareFrame(r.Kind, r.Frame, r.Address).toHex(' '), QByteArray(r.Expected)) << r.Expected;
}

TEST(LcdFrames, Stx4000ScreenIsPlainUpperCaseAndCut)
{
    const QByteArray f = s4000::Screen({QStringLiteral("Ważenie"), QStringLiteral("ŁÓDŹ ęą"),
                                        QStringLiteral("123456789012345678901234"), QString()});
    // The length byte 59 is 89 in decimal: one zero byte and four rows of 20 characters with two
    // bytes after each. With three header bytes and the checksum that makes 93. Row i therefore
    // starts at 4 + 22 * i, which gives the offsets 4, 26, 48 and 70 used here and in the dialogue
    // tests.
    ASSERT_EQ(f.size(), 93);
    EXPECT_EQ(f.left(4).toHex(' '), "10 29 59 00");
    EXPECT_EQ(f.mid(4, 20), QByteArray("WAZENIE             "));
    // The two bytes after a row are ff 40 here, after the first, and ff ff after the last, so the
    // end of the screen is marked differently.
    EXPECT_EQ(f.mid(24, 2).toHex(' '), "ff 40");
    EXPECT_EQ(f.mid(26, 20), QByteArray("LODZ EA             "));
    EXPECT_EQ(f.mid(48, 20), QByteArray("12345678901234567890"));
    EXPECT_EQ(f.mid(70, 20), QByteArray(20, ' '));
    EXPECT_EQ(f.mid(90, 2).toHex(' '), "ff ff");
    EXPECT_EQ(s4000::DefineField(true, QStringLiteral("masa deklarowana")).size(), 22);
}

// The left margin is half of the free columns, and a half goes to the even neighbour. "ABC" leaves
// 17, and 8.5 becomes 8; "ABCDE" leaves 15, and 7.5 becomes 8 too; "A" leaves 19, and 9.5 becomes
// 10. Plain rounding up would move "ABC" and "ABCDEFG" by one column.
TEST(LcdFrames, CenteringRoundsHalvesToEven)
{
    const struct
    {
        const char *Text;
        int Left;
    } rows[] = {{"OK", 9}, {"ABC", 8}, {"ABCDE", 8}, {"ABCDEFG", 6}, {"A", 10}, {"", 10}};
    for (const auto &r : rows) {
        const QString s = CenterLine(QString::fromLatin1(r.Text));
        EXPECT_EQ(s.size(), 20);
        // An empty text is found at index 0 of any string, so the margin in its row cannot be
        // checked and only the width of 20 counts.
        EXPECT_EQ(s.indexOf(QString::fromLatin1(r.Text)), QString(r.Text).isEmpty() ? 0 : r.Left) << r.Text;
    }
    // A text of 24 characters comes back whole: centring does not cut. Cutting to 20 is left to
    // the step that makes the screen, as the screen test above shows.
    EXPECT_EQ(CenterLine(QStringLiteral("Pozycja pojazdu jest zla")), QStringLiteral("Pozycja pojazdu jest zla"));
}

TEST(LcdFrames, CardNumbersAndTypedData)
{
    QByteArray a4000 = Hex("10 20 05 01 02 AB CD EF 00");
    // The length byte 05 says how many card bytes follow from byte 3, and each becomes two hex
    // digits, leading zero included.
    EXPECT_EQ(CardNumber(Stx4000, a4000), QStringLiteral("0102ABCDEF"));
    QByteArray a1200(17, '\0');
    // The card field of the STX 1200 is the ten bytes 5 to 14. The six zero bytes in front do not
    // show up in the number.
    a1200.replace(5, 10, Hex("00 00 00 00 00 00 12 34 56 78"));
    EXPECT_EQ(CardNumber(Stx1200, a1200), QStringLiteral("12345678"));
    QByteArray a2000(23, '\0');
    // Each byte holds two digits, the low half first: 21 gives 1 and 2, 43 gives 3 and 4, F5 gives
    // 5. An F half marks the end of the typed digits.
    a2000[17] = char(0x21);
    a2000[18] = char(0x43);
    a2000[19] = char(0xF5);
    a2000[20] = char(0xFF);
    EXPECT_EQ(TypedDigits2000(a2000), QStringLiteral("12345"));
    QByteArray code(8, '\0');
    // Here the later byte is the higher one: 01 then 45 reads 0145, and the leading zero is
    // dropped.
    code[5] = char(0x45);
    code[6] = char(0x01);
    EXPECT_EQ(ItemCode4000(code), QStringLiteral("145"));
    // The value is 2A in hex. Bit 1 reports a reset and bit 5 a card, while bit 4, the typed data
    // flag, is clear. The input bits work the other way round: a clear bit means an active input.
    const TStatusBits b = DecodeStatusByte(Stx4000, 0x22 | 0x08);
    EXPECT_TRUE(b.ResetSeen);
    EXPECT_TRUE(b.CardPresent);
    EXPECT_FALSE(b.EntryData);
    EXPECT_EQ(b.Inputs4000, 1); // bit 2 clear: input 1 active; bit 3 set: input 2 off
}

// ---------------------------------------------------------------------------
// Assembly

TEST(LcdAssembly, FrameEndsByLengthOrByCheckedLineEnd)
{
    struct TRow
    {
        const char *Name;
        int Kind;
        // The pieces in which the answer arrives, as a serial port may cut it anywhere. Only the
        // result after the last piece is compared.
        std::vector<QByteArray> Chunks;
        TFrameAssembler::TResult Expected;
        QByteArray Frame;
    };
    const QByteArray k2 = Answer(Stx4000, 0x00, {});                  // 4 bytes, byte 2 = 0
    // The answer is 19 bytes long and its card holds 0D 0A at bytes 12 and 13. The 15-byte first
    // chunk of one row below thus already contains a line end that must not be taken as the end of
    // the answer. The expected frame is 17 bytes, because the real line end is stripped.
    const QByteArray card1200 = Answer(Stx1200, 0, Hex("00 00 01 00 00 00 00 00 00 00 0D 0A 12 34"));
    // Line ends stand at bytes 5 and 8. The byte before the second is 00, the same value as the
    // check byte in the STX 1000 frames above, and still the frame must run on to its real end.
    const QByteArray card1000 = Answer(Stx1000, 0, Hex("00 00 01 0D 0A 00 0D 0A 01"));
    const TRow rows[] = {
        {"four bytes with length 0", Stx4000, {k2}, TFrameAssembler::Complete, k2},
        {"three bytes", Stx4000, {k2.left(3)}, TFrameAssembler::Incomplete, {}},
        {"length split over chunks", Stx5000, {Hex("01 00 02"), Hex("AA BB 68")}, TFrameAssembler::Complete,
         Hex("01 00 02 AA BB 68")},
        {"reader without line end", Stx1000, {Hex("01 31 00 00 00 00 00")}, TFrameAssembler::Incomplete, {}},
        // Inputs byte 0: the old "byte 2 + 4" rule cut the answer after 4 bytes.
        {"STX 1200 with inputs 0 in chunks", Stx1200, {card1200.left(4), card1200.mid(4, 6), card1200.mid(10)},
         TFrameAssembler::Complete, card1200.left(card1200.size() - 2)},
        // Card bytes 0D 0A inside the answer are not its end.
        {"STX 1200 line end inside the card", Stx1200, {card1200.left(15), card1200.mid(15)},
         TFrameAssembler::Complete, card1200.left(card1200.size() - 2)},
        {"STX 1000 line end inside the card", Stx1000, {card1000.left(8), card1000.mid(8)},
         TFrameAssembler::Complete, card1000.left(card1000.size() - 2)},
        {"bad checksum", Stx4000, {Hex("10 00 01 05 00")}, TFrameAssembler::BadChecksum, {}},
    };
    for (const TRow &r : rows) {
        TFrameAssembler a(r.Kind);
        TFrameAssembler::TResult res = TFrameAssembler::Incomplete;
        for (const QByteArray &c : r.Chunks)
            res = a.Append(c);
        EXPECT_EQ(res, r.Expected) << r.Name;
        if (r.Expected == TFrameAssembler::Complete) {
            EXPECT_EQ(a.Frame().toHex(' '), r.Frame.toHex(' ')) << r.Name;
        }
    }
    TFrameAssembler big(Stx1000);
    // Without a valid end the buffer must not grow for ever: 501 bytes of noise are thrown away.
    // The result is still Incomplete, so the caller just goes on waiting.
    EXPECT_EQ(big.Append(QByteArray(501, 'x')), TFrameAssembler::Incomplete);
    EXPECT_TRUE(big.Buffer().isEmpty());
}

TEST(LcdAssembly, BadChecksumIsNotHandledAndNextSendEmptiesTheBuffer)
{
    TRig r(Stx4000);
    // This frame only opens an exchange for the bad answer. The sum of 10 00 01 05 is 16 in hex
    // and the answer carries 00, so it is refused and the code stays at 0. The next Step sends
    // again, and the good answer passes because the rejected bytes are gone by then.
    r.L->BuildNextFrame();
    EXPECT_FALSE(r.L->ParseFrame(Hex("10 00 01 05 00")));
    EXPECT_FALSE(r.L->LastFrameValid);
    EXPECT_EQ(r.L->CurrentCode, 0);
    r.Step(r.Status());
    EXPECT_TRUE(r.L->LastFrameValid);
    EXPECT_EQ(r.L->CurrentCode, 2);
}

// ---------------------------------------------------------------------------
// Dialogue scripts

TEST(LcdDialogue, Stx4000CardWeighingFromIdleToResult)
{
    TRig r(Stx4000);
    r.L->Config->LCD_IsRfidEnabled = true;
    EXPECT_EQ(r.T->Baud, 115200);
    EXPECT_TRUE(r.T->TwoStop);
    EXPECT_EQ(r.Step(r.Status()), PrepareFrame(Stx4000, s4000::Poll(), 0)); // 0 -> 2
    r.Step(r.Status());                                                       // 2 -> 3
    const QByteArray idle = r.Step(r.Status());                               // 3 idle screen -> 103
    EXPECT_EQ(idle.mid(4, 20), PlainUpper(CenterLine(strtxt_LCD_DISPLAY_016), 20));
    EXPECT_EQ(r.L->CurrentCode, 103);
    r.Step(r.Status());                        // link state learnt -> 3
    r.Step(r.Status());                        // -> 103
    // Status bit 0x20 is the card present flag. It only moves the dialogue to code 6; the number
    // itself is read in the next exchange.
    r.Step(r.Status(0x20));                    // card present -> 6
    EXPECT_EQ(r.L->CurrentCode, 6);
    const QByteArray read = r.Step(Answer(Stx4000, 0x20, Hex("01 02 AB CD EF")));
    EXPECT_EQ(read, PrepareFrame(Stx4000, s4000::ReadCard(), 0));
    ASSERT_EQ(r.Identified.size(), 1);
    EXPECT_EQ(r.Identified[0], QStringLiteral("0102ABCDEF"));
    EXPECT_EQ(r.Modes[0], 0);
    EXPECT_EQ(r.L->CurrentCode, 11);
    r.Step(r.Status()); // 11: an in/out card goes straight to the data screen
    EXPECT_EQ(r.L->CurrentCode, 15);
    EXPECT_EQ(r.L->WeighingMode, 0);
    const QByteArray screen = r.Step(r.Status());
    EXPECT_EQ(screen.mid(4, 20), PlainUpper(strtxt_LCD_DISPLAY_058 + QStringLiteral("WX 12345"), 20).leftJustified(20, ' '));
    EXPECT_EQ(r.L->CurrentCode, 15); // not 1000 ms yet
    // The data screen is repeated until more than a second has gone by since the dialogue entered
    // it, and only then are keys taken in code 19.
    r.C->Ms += 1001;
    r.Step(r.Status());
    EXPECT_EQ(r.L->CurrentCode, 19);
    r.Step(r.Status(0, QByteArray(1, char(6)))); // OK
    EXPECT_EQ(r.L->CurrentCode, 93);
    r.Step(r.Status()); // no infos -> 37
    EXPECT_EQ(r.L->CurrentCode, 37);
    r.Step(r.Status()); // request accepted
    EXPECT_EQ(r.L->CurrentCode, 38);
    r.L->ReadingValid = true;
    // The mass equals the 400 that the rig's MinWeight returns, which proves that the minimum
    // itself is accepted.
    r.L->SetMass(QStringLiteral("400"));
    // The wait runs from entering code 38. At 2000 ms nothing is registered although the reading
    // is valid and heavy enough; one millisecond later it is.
    r.C->Ms += 2000;
    r.Step(r.Status());
    EXPECT_EQ(r.L->CurrentCode, 38) << "2000 ms is not yet more than 2000 ms";
    r.C->Ms += 1;
    r.Step(r.Status()); // mass exactly the minimum registers
    ASSERT_EQ(r.Registered.size(), 1u);
    EXPECT_EQ(r.Registered[0], 0);
    EXPECT_EQ(r.L->CurrentCode, 104);
    const QByteArray result = r.Step(r.Status());
    // Offset 26 is the second row of the screen.
    EXPECT_EQ(result.mid(26, 20), PlainUpper(CenterLine(strtxt_LCD_DISPLAY_071), 20));
    EXPECT_TRUE(r.L->WaitEmptyScale);
    r.C->Ms += 4999;
    r.Step(r.Status());
    EXPECT_EQ(r.L->CurrentCode, 104) << "held for LCD_InterwalInfo";
    // The hold ends at exactly 5000 ms, unlike the wait before registering, which must be
    // exceeded. It is checked before the frame is built, so the result screen is not sent again:
    // the poll of code 0 goes out at once and its answer leads to 2.
    r.C->Ms += 1;
    EXPECT_EQ(r.Step(r.Status()), PrepareFrame(Stx4000, s4000::Poll(), 0));
    EXPECT_EQ(r.L->CurrentCode, 2); // back through 0
}

TEST(LcdDialogue, RefusedRequestShowsItsCode)
{
    TRig r(Stx5000);
    r.AcceptCode = -5;
    // Setting the code starts the script in the middle of the dialogue, at the request, without
    // the card and screens that lead there.
    r.L->CurrentCode = 37;
    r.Step(r.Status());
    EXPECT_EQ(r.L->CurrentCode, 104);
    const QByteArray f = r.Step(r.Status());
    EXPECT_EQ(f, PrepareFrame(Stx5000, s5000::Text(strtxt_LCD_DISPLAY_061 + QLatin1Char('\n') + strtxt_LCD_DISPLAY_067 +
                                                       QLatin1Char('\n') + strtxt_LCD_DISPLAY_068,
                                                   5),
                              0));
    // Nothing was weighed, so the next driver does not have to wait for the scale to empty first.
    EXPECT_FALSE(r.L->WaitEmptyScale);
    r.C->Ms += 7000;
    r.Step(r.Status());
    EXPECT_EQ(r.L->CurrentCode, 2);
}

// The vehicle-position protection: the driver can override a bad position only
// where the station allows it, and then it is logged.
TEST(LcdDialogue, PositionProtectionIsOverriddenOnlyWhenAllowedAndLogged)
{
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "override allowed" : "override not allowed");
        TRig r(Stx4000);
        r.PositionBad = true;
        // The setting forbids the override when true, hence the negation.
        r.L->Config->LCD_FotoKomDisabledWgt = !allowed;
        r.L->CurrentCode = 11;
        r.L->Card.Id = 7;
        r.L->Card.DoubleMode = true;
        r.L->Identifier = QStringLiteral("0102ABCDEF");
        r.Step(r.Status());
        EXPECT_EQ(r.L->CurrentCode, 106);
        r.Step(r.Status());
        EXPECT_EQ(r.L->CurrentCode, 107);
        // The key arrives in code 107, which only shows the question. It is not taken as consent:
        // with the override allowed the dialogue moves to 108 and needs the key again there.
        const QByteArray screen = r.Step(Answer(Stx4000, 0, QByteArray(1, char(0x87)))); // confirm key at once
        if (!allowed) {
            EXPECT_EQ(screen.mid(70, 20), QByteArray("   ODMOWA WAZENIA   "));
            EXPECT_EQ(r.L->CurrentCode, 107);
            // Neither the confirm key nor a dialogue forced to 109 passes the refusal.
            r.L->CurrentCode = 109;
            r.Step(r.Status());
            EXPECT_FALSE(r.L->PositionConfirmed);
            // A refused confirmation ends the dialogue at 0 and leaves no trace: no log line and
            // no registration.
            EXPECT_EQ(r.L->CurrentCode, 0);
            EXPECT_TRUE(r.Log.isEmpty());
            EXPECT_TRUE(r.Registered.empty());
            continue;
        }
        EXPECT_EQ(screen.mid(70, 20), QByteArray("<ANULUJ   ZATWIERDZ>"));
        EXPECT_EQ(r.L->CurrentCode, 108);
        r.Step(Answer(Stx4000, 0, QByteArray(1, char(0x87))));
        EXPECT_EQ(r.L->CurrentCode, 109);
        r.Step(r.Status());
        EXPECT_TRUE(r.L->PositionConfirmed);
        EXPECT_EQ(r.L->CurrentCode, 11);
        ASSERT_EQ(r.Log.size(), 1);
        // The log line names the card, so the override can be traced to whoever confirmed it.
        EXPECT_TRUE(r.Log[0].contains(QStringLiteral("0102ABCDEF")));
        // PositionBad is still true here. Only PositionConfirmed lets code 11 go on to 15 instead
        // of 106.
        r.Step(r.Status()); // the position is not asked again in this dialogue
        EXPECT_EQ(r.L->CurrentCode, 15);
    }
}

TEST(LcdDialogue, Stx5000IdleAlternatesAndReadsANewCardCounter)
{
    TRig r(Stx5000);
    r.L->Config->LCD_IsRfidEnabled = true;
    // The link is marked as known beforehand; otherwise the first idle exchanges would be spent
    // learning it, as in the STX 4000 script above.
    r.L->LinkState = true;
    r.L->CurrentCode = 3;
    std::vector<int> codes;
    for (int i = 0; i < 4; ++i) {
        // Byte 12 is the card counter. A constant 4 is not a new card, even though it is not zero,
        // so the idle codes 3 and 103 just alternate.
        r.Step(Answer5000({{12, 4}}));
        codes.push_back(r.L->CurrentCode);
    }
    EXPECT_EQ(codes, (std::vector<int>{103, 3, 103, 3}));
    r.Step(Answer5000({{12, 4}}));      // 3 -> 103
    // The change from 4 to 5 is what signals a card. The number is taken from bytes 13 to 17 of
    // the following answer.
    r.Step(Answer5000({{12, 5}}));      // counter moved -> 6
    EXPECT_EQ(r.L->CurrentCode, 6);
    r.Step(Answer5000({{12, 5}, {13, 0xDE}, {14, 0xAD}, {15, 0xBE}, {16, 0xEF}, {17, 0x01}}, 22));
    ASSERT_EQ(r.Identified.size(), 1);
    EXPECT_EQ(r.Identified[0], QStringLiteral("DEADBEEF01"));
}

TEST(LcdDialogue, Stx5000RequiredTableStopsOkWithEnterField)
{
    TRig r(Stx5000);
    // The first table is shown and must be filled in. Nothing is chosen for it in this script, so
    // OK must lead to the message and not to the request.
    r.L->Config->LCD_IsTabActive[0] = true;
    r.L->Config->LCD_IsTabIsReq[0] = true;
    r.L->Station.TableCaption = [](int t) { return t == 0 ? QStringLiteral("Odbiorca") : QString(); };
    r.L->Card.Id = 7;
    r.L->Card.DoubleMode = true;
    r.L->CurrentCode = 11;
    r.Step(Answer5000({}));
    EXPECT_EQ(r.L->CurrentCode, 15);
    ASSERT_EQ(r.L->Tables.size(), 1u);
    EXPECT_EQ(r.L->DisplayItems[1]->Text, QStringLiteral("F1=%1 Odbiorca").arg(strtxt_LCD_DISPLAY_121));
    r.C->Ms += 1001;
    r.Step(Answer5000({}));
    EXPECT_EQ(r.L->CurrentCode, 19);
    // Byte 5 carries the key, with 2 for OK. The answers around it hold zero there, which means no
    // key.
    r.Step(Answer5000({{5, 2}, {6, 0}, {7, 0}})); // OK
    EXPECT_EQ(r.L->CurrentCode, 86);
    r.Step(Answer5000({}));
    EXPECT_EQ(r.L->CurrentCode, 88);
    const QByteArray msg = r.Step(Answer5000({}));
    EXPECT_EQ(msg, PrepareFrame(Stx5000, s5000::Text(strtxtLcdEnterField + QStringLiteral("\nOdbiorca"), 5), 0));
    // After the hold the dialogue returns to code 11 rather than to 0, so the card and what was
    // chosen so far are kept.
    r.C->Ms += 7000;
    r.Step(Answer5000({}));
    EXPECT_EQ(r.L->CurrentCode, 15); // back at 11, then the data screen
}

TEST(LcdDialogue, DeclaredMassZeroCountsAsMissing)
{
    TRig r(Stx5000);
    r.L->Config->LCD_IsDeclMassActive = true;
    r.L->Config->LCD_IsDeclMassIsReq = true;
    r.L->BuildInfoList();
    ASSERT_EQ(r.L->Infos.size(), 1u);
    r.L->CurrentInfo = r.L->Infos[0].get();
    r.L->CurrentCode = 96;
    QByteArray d(3, '\0');
    d[1] = '0';
    // The typed characters start after one leading byte. That zero byte is built with an explicit
    // length, as a plain literal would end at it and give an empty array. A typed "0" leads to 87,
    // the missing value path, and not to 97.
    r.Step(Answer(Stx5000, 0, QByteArray("\x00", 1) + QByteArray("0")));
    EXPECT_EQ(r.L->CurrentCode, 87);
    r.L->CurrentCode = 96;
    r.Step(Answer(Stx5000, 0, QByteArray("\x00", 1) + QByteArray("12500")));
    EXPECT_EQ(r.L->CurrentCode, 97);
    EXPECT_EQ(r.L->Transit.DeclaredMass, 12500);
}

TEST(LcdDialogue, Stx1200CardGoesStraightToTheRequest)
{
    TRig r(Stx1200);
    // A single-weighing card gives mode 1. There is no display to fill in, so the dialogue jumps
    // from reading the card (6) to waiting for the mass (38), with none of the screens in between.
    r.Double = false;
    r.Single = true;
    r.L->LinkState = true;
    r.L->CurrentCode = 103;
    QByteArray card(13, '\0');
    card[2] = 1; // byte 4: card present
    // Data index 3 is byte 5 of the answer, where CardNumber expects the ten card bytes.
    card.replace(3, 10, Hex("00 00 00 00 00 00 AB CD 12 34"));
    const QByteArray sent = r.Step(Answer(Stx1200, 0, card));
    EXPECT_EQ(sent, PrepareFrame(Stx1200, reader::Status(), 1));
    EXPECT_EQ(r.L->CurrentCode, 6);
    r.Step(Answer(Stx1200, 0, card));
    ASSERT_EQ(r.Identified.size(), 1);
    EXPECT_EQ(r.Identified[0], QStringLiteral("ABCD1234"));
    EXPECT_EQ(r.L->WeighingMode, 1);
    EXPECT_EQ(r.L->CurrentCode, 38);
    r.L->ReadingValid = true;
    r.L->SetMass(QStringLiteral("15000"));
    // One millisecond more than the 2000 ms wait, so this single exchange registers the weighing.
    r.C->Ms += 2001;
    r.Step(Answer(Stx1200, 0, QByteArray(2, '\0')));
    EXPECT_EQ(r.L->CurrentCode, 104);
    EXPECT_EQ(r.Step(Answer(Stx1200, 0, QByteArray(2, '\0'))), PrepareFrame(Stx1200, reader::ResultSignal(), 1));
}

TEST(LcdDialogue, ResetReportedByTheTerminalIsAcknowledged)
{
    TRig r(Stx4000);
    r.L->CurrentCode = 19;
    // Status bit 0x02 reports that the terminal has restarted and lost its state. The dialogue
    // drops what it was doing in code 19, acknowledges the reset in code 5 and starts again from
    // 0.
    r.Step(r.Status(0x02));
    EXPECT_EQ(r.L->CurrentCode, 5);
    EXPECT_EQ(r.Step(r.Status()), PrepareFrame(Stx4000, s4000::AckReset(), 0));
    EXPECT_EQ(r.L->CurrentCode, 0);
}

TEST(LcdDialogue, TypedPlateOnStx4000)
{
    TRig r(Stx4000);
    r.L->Config->LCD_IsCarNbrEnabled = true;
    r.L->LinkState = true;
    r.L->CurrentCode = 103;
    // In the idle code the terminal is asked for its keys here, not only polled, and OK starts the
    // entry of a plate.
    EXPECT_EQ(r.Step(r.Status(0, QByteArray(1, char(6)))), PrepareFrame(Stx4000, s4000::ReadKeys(), 0));
    EXPECT_EQ(r.L->CurrentCode, 110);
    r.Step(r.Status()); // 110 -> 111
    r.Step(r.Status()); // prompt, not 500 ms yet
    EXPECT_EQ(r.L->CurrentCode, 111);
    // The prompt is kept for half a second before the entry field replaces it.
    r.C->Ms += 501;
    r.Step(r.Status());
    EXPECT_EQ(r.L->CurrentCode, 113);
    r.Step(r.Status()); // define field -> 112
    r.Step(r.Status()); // open field -> 114
    EXPECT_EQ(r.L->CurrentCode, 114);
    // The field has 16 bytes: the plate, padded with spaces, and the closing key in the last one,
    // where 6 is OK. Status bit 0x10 tells that typed data is there. The padding does not reach
    // the identifier.
    QByteArray typed(16, ' ');
    typed.replace(0, 8, "WX 12345");
    typed[15] = char(6);
    r.Step(Answer(Stx4000, 0x10, typed));
    EXPECT_EQ(r.L->CurrentCode, 115);
    EXPECT_EQ(r.L->Identifier, QStringLiteral("WX 12345"));
    r.Step(r.Status());
    // Mode 2 marks an identifier that was typed as a plate; a card read by the reader is reported
    // with mode 0.
    EXPECT_EQ(r.Modes.back(), 2);
}

TEST(LcdDialogue, RequestedCommandDropsAHeldMessage)
{
    TRig r(Stx4000);
    // Code 12 shows a message and remembers to return to 0 when its hold ends. The requested
    // command must cancel that return, or it would fire in the middle of the printing below.
    r.L->CurrentCode = 12;
    r.Step(r.Status()); // held, return 0
    r.L->RequestCommand(71);
    r.Step(r.Status());
    EXPECT_EQ(r.L->CurrentCode, 66);
    r.C->Ms += 10000; // the old hold's time passes: printing is not cut off
    r.L->AddPrintLine("LINE 1");
    r.L->PrintIndex = 0;
    const QByteArray line = r.Step(r.Status());
    EXPECT_EQ(line, PrepareFrame(Stx4000, s4000::PrintLine(0, "LINE 1"), 0));
    EXPECT_EQ(r.L->CurrentCode, 66);
}

// ---------------------------------------------------------------------------
// Screens

namespace {

// The number is padded to three digits, so 7 looks up strtxt_LCD_DISPLAY_007. The returned pointer
// is used unchecked: ask only for numbers that exist.
QString Dt(int n) { return *ResourceTextVariable(QStringLiteral("strtxt_LCD_DISPLAY_%1").arg(n, 3, 10, QLatin1Char('0'))); }

QString Lines(std::initializer_list<int> keys)
{
    QStringList l;
    for (int k : keys)
        l << Dt(k);
    return l.join(QLatin1Char('\n'));
}

} // namespace

TEST(LcdScreens, IdleScreenFollowsReaderCardAndPlateSettings)
{
    const struct
    {
        bool R, C, P;
        // Each combination of settings has its own block of four texts, starting at 4, 8, 12 and
        // so on up to 28. With every way of identifying switched off the screen is blank.
        int First4000;    // first of the four STX 4000 / STX 5000 texts, 0: none
        const char *Stx2000; // "R" 016..019, "C" 016 017 120 106, "RC" 004 120 106, " "
    } rows[] = {
        {true, true, true, 4, "RC"},  {true, false, true, 8, "R"},  {true, true, false, 12, "RC"},
        {true, false, false, 16, "R"}, {false, true, true, 20, "C"}, {false, false, true, 24, " "},
        {false, true, false, 28, "C"}, {false, false, false, 0, " "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.First4000);
        for (int kind : {Stx4000, Stx5000, Stx2000}) {
            TRig r(kind);
            r.L->Config->LCD_IsRfidEnabled = row.R;
            r.L->Config->LCD_IsCardNbrEnabled = row.C;
            r.L->Config->LCD_IsCarNbrEnabled = row.P;
            r.L->CurrentCode = 3;
            // The mass appears on the idle screen of the STX 5000 only. The expected frames of the
            // other two models do not contain it.
            r.L->Mass = 1500;
            // The STX 2000 is given 20 zero data bytes, a 24-byte answer with no key and no card,
            // where the other two models manage with a single one.
            const QByteArray f = r.Step(kind == Stx2000 ? Answer(Stx2000, 0, QByteArray(20, '\0')) : r.Status());
            QByteArray expected;
            if (kind == Stx4000) {
                std::array<QString, 4> l;
                // For the blank screen the loop does not run, and the four rows stay empty strings
                // that Screen pads itself.
                for (int i = 0; i < 4 && row.First4000; ++i)
                    l[size_t(i)] = CenterLine(Dt(row.First4000 + i));
                expected = s4000::Screen(l);
            } else if (kind == Stx5000) {
                const int n = row.First4000;
                // The block from 24 has its third and fourth text on one line, joined by a space,
                // so it takes three lines where the others take four.
                QString t = !n ? QStringLiteral(" ")
                          : n == 24 ? Dt(24) + "\n" + Dt(25) + "\n" + Dt(26) + " " + Dt(27) + "\n"
                                    : Lines({n, n + 1, n + 2, n + 3});
                if (n)
                    t += "\n" + Dt(51) + "1500 kg";
                expected = s5000::Text(t, 4);
            } else {
                const QString k = QString::fromLatin1(row.Stx2000);
                const QString t = k == "RC" ? Lines({4, 120, 106}) : k == "R" ? Lines({16, 17, 18, 19})
                                : k == "C" ? Lines({16, 17, 120, 106}) : QStringLiteral(" ");
                expected = s2000::Text(t, 13);
            }
            EXPECT_EQ(f, PrepareFrame(kind, expected, kind == Stx2000 ? 1 : 0)) << "kind " << kind;
        }
    }
}

TEST(LcdScreens, IndicatorLinkDownScreen)
{
    for (int kind : {Stx4000, Stx5000, Stx2000}) {
        TRig r(kind);
        r.IndicatorUp = false;
        r.L->CurrentCode = 3;
        const QByteArray f = r.Step(kind == Stx2000 ? Answer(Stx2000, 0, QByteArray(20, '\0')) : r.Status());
        // The code does not alternate with 103 as in the normal idle state, so no card or key is
        // taken until the indicator answers again.
        EXPECT_EQ(r.L->CurrentCode, 3) << "stays while the indicator is silent";
        const QByteArray expected = kind == Stx4000 ? s4000::Screen({CenterLine(Dt(1)), CenterLine(Dt(2)), CenterLine(Dt(3)), QString()})
                                  : kind == Stx5000 ? s5000::Text(Lines({1, 2, 3}), 5)
                                                    : s2000::Text(Lines({1, 2, 3}), 13);
        EXPECT_EQ(f, PrepareFrame(kind, expected, kind == Stx2000 ? 1 : 0)) << kind;
    }
}

TEST(LcdScreens, ResultScreensPerModel)
{
    const struct
    {
        // The last row is a code with no text of its own and falls back to text 61. Code -102 has
        // its own words on the STX 4000 only; the other models show text 61 for it.
        int Result;
        std::array<const char *, 4> Stx4000; // "#nn" interface text, else literal
        const char *Stx5000;
        quint8 Font2000;
    } rows[] = {
        {3, {"", "#73", "#74", ""}, "#73|#74", 13},
        {5, {"", "#77", "#78", ""}, "#77|#78", 14},
        {-3, {"#61", "", "#64", "#65"}, "#61|#64|#65", 13},
        {-8, {"#61", "", "#124", ""}, "#61|#124", 14},
        {-11, {"UWAGA!", "", "POJAZD PRZECIAZONY", ""}, "UWAGA!|POJAZD PRZECIĄŻONY", 13},
        {-102, {"UWAGA!", "Odmowa wazenia!", "Skontaktuj sie", "z obsluga wagi!"}, "#61", 14},
        {-77, {"", "#61", "", ""}, "#61", 14},
    };
    // "#73" becomes resource text 73 and anything else is taken literally. An empty entry stays
    // empty and is centred to 20 spaces on the STX 4000.
    auto text = [](const QString &p) { return p.startsWith('#') ? Dt(p.mid(1).toInt()) : p; };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Result);
        for (int kind : {Stx4000, Stx5000, Stx2000}) {
            TRig r(kind);
            r.L->ResultCode = row.Result;
            r.L->CurrentCode = 104;
            const QByteArray f = r.Step(kind == Stx2000 ? Answer(Stx2000, 0, QByteArray(20, '\0')) : r.Status());
            QStringList lines;
            for (const QString &p : QString::fromUtf8(row.Stx5000).split('|'))
                lines << text(p);
            QByteArray expected;
            if (kind == Stx4000) {
                std::array<QString, 4> l;
                for (int i = 0; i < 4; ++i)
                    l[size_t(i)] = CenterLine(text(QString::fromUtf8(row.Stx4000[size_t(i)])));
                expected = s4000::Screen(l);
            } else if (kind == Stx5000) {
                expected = s5000::Text(lines.join('\n'), 5);
            } else {
                expected = s2000::Text(lines.join('\n'), row.Font2000);
            }
            EXPECT_EQ(f, PrepareFrame(kind, expected, kind == Stx2000 ? 1 : 0)) << "kind " << kind;
        }
    }
}

// The closing screen switches every output of the model off; the STX 4000 has two.
TEST(LcdScreens, ClosingWithOutputControlSwitchesEveryOutputOff)
{
    for (int kind : {Stx4000, Stx5000, Stx2000, Stx1000}) {
        SCOPED_TRACE(kind);
        TRig r(kind);
        r.L->Config->LCD_LightEnabled = true;
        // Both outputs start switched on, so a frame that clears only one of them would show.
        r.L->Outputs1 = 0x03;
        r.L->RequestClose();
        ASSERT_TRUE(r.L->BuildNextFrame());
        const QByteArray expected = kind == Stx4000 ? s4000::WriteOutputs(0)
                                    : kind == Stx5000 ? s5000::SwitchOutputs({0, 0, 0, 0})
                                    : kind == Stx2000 ? s2000::SwitchOutputs({0, 0, 0, 0})
                                                      : reader::AllOutputs({0, 0, 0, 0});
        // The same address is passed for every model. It matters for the STX 2000 and the reader
        // only, since the other two keep their own first byte.
        EXPECT_EQ(r.T->Sent.back(), PrepareFrame(kind, expected, 1));
        if (kind == Stx4000)
            EXPECT_EQ(r.L->Outputs1, 0);
    }
}

TEST(LcdScreens, NetValueWarningOfTheStx5000)
{
    TRig r(Stx5000);
    r.L->ResultCode = -101;
    r.L->CurrentCode = 104;
    EXPECT_EQ(r.Step(r.Status()),
              PrepareFrame(Stx5000, s5000::Text(QStringLiteral("UWAGA!\nBłąd wartości netto!\nSkontaktuj się\nz obsługa wagi!"), 5), 0));
}

// The STX 2000's weighing-type menu: a digit gives the card and the transit record
// that type.
TEST(LcdDialogue, Stx2000WeighingTypeDigitSetsTheCardAndTheTransit)
{
    TRig r(Stx2000);
    r.L->WeighingTypes = {{4, QStringLiteral("Przyjęcie")}, {9, QStringLiteral("Wydanie")}};
    r.L->CurrentCode = 123;
    QByteArray d(20, '\0');
    // Each bit stands for a digit, and 0x04 is bit 2. Digit 2 picks the second entry of the list,
    // and what is stored is that entry's id, 9, not the digit.
    d[6] = char(0x04); // byte 9: digit key 2
    r.Step(Answer(Stx2000, 0, d));
    EXPECT_EQ(r.L->Card.ReceiptIssue, 9);
    EXPECT_EQ(r.L->Transit.WeighingTypeId, 9);
    EXPECT_EQ(r.L->CurrentCode, 17);
}

// After a lost answer every model waits 500 ms for the next one (in a code whose
// frame sets no time-out of its own: the card readers' idle signal waits 1000 ms).
TEST(LcdLink, AfterATimeOutTheAnswerTimeLimitIs500Ms)
{
    for (int kind : {Stx1000, Stx1200, Stx4000}) {
        SCOPED_TRACE(kind);
        TRig r(kind);
        r.L->CurrentCode = 2;
        // The poll timer is stopped so that only the send timer can act. Its 1 ms interval runs
        // out at once and plays the lost answer; these are real Qt timers, which the manual clock
        // does not drive.
        r.L->PollTimer->stop();
        r.L->SendTimer->start(1);
        // Waiting for an interval other than 1 makes sure that the time-out has been handled and
        // the timer started anew, not merely that some frame went out.
        ASSERT_TRUE(waitUntil([&] { return r.T->Sent.size() >= 1 && r.L->SendTimer->interval() != 1; }, 2000));
        EXPECT_EQ(r.L->SendTimer->interval(), 500);
    }
}

// ---------------------------------------------------------------------------
// Transfers and printing

TEST(LcdTransfers, Stx5000ListCostsNPlusThreeExchangesAfterTheErase)
{
    TRig r(Stx5000);
    int steps = 0, done = 0;
    r.L->OnTransferStep = [&] { ++steps; };
    r.L->OnTransferDone = [&] { ++done; };
    r.L->CurrentCode = 103;
    for (int i = 0; i < 3; ++i)
        r.L->ListFrames.push_back(s5000::ItemValue(quint32(10 + i), 2, QStringLiteral("Piasek %1").arg(i), 0x21));
    r.L->RequestCommand(25);
    r.Step(Answer5000({}));                                                   // 25 -> 26
    EXPECT_EQ(r.Step(Answer5000({})), PrepareFrame(Stx5000, s5000::EraseList(), 0)); // 26 -> 27
    const size_t afterErase = r.T->Sent.size();
    // Status bit 0x20 means the erase is still going on. The dialogue stays in 27, and this
    // exchange is counted apart because the number of such waits depends on the device.
    r.Step(Answer(Stx5000, 0x20, QByteArray(17, '\0'))); // still erasing: stays
    EXPECT_EQ(r.L->CurrentCode, 27);
    const size_t busy = r.T->Sent.size() - afterErase;
    while (r.L->CurrentCode != 0)
        r.Step(Answer5000({}));
    // Three list frames and three exchanges around them: the status that finds the erase finished,
    // and two that close the transfer.
    EXPECT_EQ(r.T->Sent.size() - afterErase - busy, 3u + 3u);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(done, 1);
    // The exchange right after the busy one is that last status, so the first list frame is one
    // further on.
    EXPECT_EQ(r.T->Sent[afterErase + busy + 1], PrepareFrame(Stx5000, r.L->ListFrames[0], 0));
}

TEST(LcdTransfers, Stx4000ListEndsWithItsTwoClosingFrames)
{
    TRig r(Stx4000);
    int steps = 0, done = 0;
    r.L->OnTransferStep = [&] { ++steps; };
    r.L->OnTransferDone = [&] { ++done; };
    r.L->ListFrames = {Hex("10 26 03 01 02 03 00"), Hex("10 26 03 04 05 06 00")};
    r.L->RequestCommand(25);
    std::vector<QByteArray> sent;
    // The bound ends the loop if the transfer never gets back to 0; the size check below then
    // fails.
    while (sent.size() < 20) {
        sent.push_back(r.Step(r.Status()));
        if (r.L->CurrentCode == 0)
            break;
    }
    // Two exchanges lead in, two carry the list, one ends it, and two closing frames follow. Only
    // the two list frames are counted as steps.
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[2], PrepareFrame(Stx4000, r.L->ListFrames[0], 0));
    EXPECT_EQ(sent[4], PrepareFrame(Stx4000, s4000::ListLast(), 0));
    EXPECT_EQ(sent[5].left(5).toHex(' '), "10 26 22 04 01");
    EXPECT_EQ(sent[6].left(5).toHex(' '), "10 26 22 08 01");
    // The length byte 22 is 34 in decimal, plus three header bytes and the checksum.
    EXPECT_EQ(sent[6].size(), 38);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(done, 1);
}

TEST(LcdTransfers, TwoStx2000DevicesGetEveryUploadFrameInTurn)
{
    TRig r(Stx2000);
    // Connecting again with a second address switches the rig to two devices.
    r.L->Connect(1, 2, false, true);
    ASSERT_TRUE(r.L->TwoDevices);
    int steps = 0, done = 0;
    r.L->OnTransferStep = [&] { ++steps; };
    r.L->OnTransferDone = [&] { ++done; };
    r.L->UploadFrames = {Hex("01 04 02 01 00 00"), Hex("01 04 02 01 01 00")};
    r.L->RequestCommand(99);
    std::vector<std::pair<quint8, QByteArray>> sent;
    // Code 21 alone is not enough to stop: the transfer must also have reported its end. The bound
    // of 30 keeps a stuck transfer from hanging the test.
    for (int i = 0; i < 30 && !(r.L->CurrentCode == 21 && done); ++i) {
        const QByteArray f = r.Step(Answer(Stx2000, 0, QByteArray(20, '\0')));
        sent.emplace_back(quint8(f[0]), f);
    }
    EXPECT_EQ(done, 1);
    // A step is one upload frame delivered to both devices, so four sends make two steps.
    EXPECT_EQ(steps, 2);
    std::vector<quint8> frameTo;
    // The first byte is left out of the comparison, and the expected frame is prepared for the
    // address it was sent to, because the checksum includes that address.
    for (const auto &[addr, f] : sent)
        if (f.mid(1) == PrepareFrame(Stx2000, r.L->UploadFrames[0], addr).mid(1) ||
            f.mid(1) == PrepareFrame(Stx2000, r.L->UploadFrames[1], addr).mid(1))
            frameTo.push_back(addr);
    // Both devices get the first frame before either gets the second.
    EXPECT_EQ(frameTo, (std::vector<quint8>{1, 2, 1, 2}));
}

TEST(LcdTransfers, AnAddressChangeIsFollowedWithOneDevice)
{
    TRig r(Stx1200);
    r.L->Connect(5, 0, false, true);
    // The third byte, 09, is the new address. Once the upload is done the terminal must talk to 9,
    // as it would get no answer at 5 any more.
    r.L->UploadFrames = {Hex("05 0A 09 00 0D 0A")};
    r.L->RequestCommand(99);
    for (int i = 0; i < 10 && r.L->CurrentCode != 21; ++i)
        r.Step(Answer(Stx1200, 0, QByteArray(2, '\0')));
    EXPECT_EQ(r.L->CurrentCode, 21);
    EXPECT_EQ(r.L->Address1, 9);
    // The address frame itself went out with the old address and the sum of its first three bytes.
    EXPECT_NE(std::find(r.T->Sent.begin(), r.T->Sent.end(), Hex("05 0A 09 18 0D 0A")), r.T->Sent.end());
}

TEST(LcdTransfers, PrintingSendsEveryLineThenReturns)
{
    TRig r(Stx4000);
    r.L->Config->LCD_PrinterBaudrateIdx = 4;
    r.L->AddPrintLine("KWIT 1");
    r.L->AddPrintLine("NETTO 12000");
    r.L->RequestCommand(71);
    EXPECT_EQ(r.Step(r.Status()).mid(26, 20), PlainUpper(CenterLine(strtxt_LCD_DISPLAY_052), 20));
    // Polling speeds up to 60 ms while lines are printed and must go back to 250 ms afterwards,
    // which the last line checks.
    EXPECT_EQ(r.L->PollTimer->interval(), 60);
    EXPECT_EQ(r.Step(r.Status()), PrepareFrame(Stx4000, s4000::PrintLine(4, "KWIT 1"), 0));
    // The length 0C is 12: one byte before the text and its 11 characters. The zero at the end is
    // only the place that PrepareFrame fills with the checksum.
    EXPECT_EQ(r.Step(r.Status()).toHex(' '), PrepareFrame(Stx4000, Hex("10 2F 0C 73") + "NETTO 12000" + QByteArray(1, '\0'), 0).toHex(' '));
    EXPECT_EQ(r.Step(r.Status()), PrepareFrame(Stx4000, s4000::Poll(), 0));
    EXPECT_EQ(r.L->CurrentCode, 2);
    EXPECT_EQ(r.L->PollTimer->interval(), 250);
}

TEST(LcdTransfers, PaperCheckNeedsThreeSixByteAnswers)
{
    TRig r(Stx5000);
    r.L->Config->LCD_IsPrinterPaperActive = true;
    // Before the printer has reported anything, paper counts as present, so a missing answer does
    // not block the terminal.
    EXPECT_FALSE(r.L->IsPaperLow());
    EXPECT_TRUE(r.L->HasPaper());
    r.L->CurrentCode = 2;
    r.Step(Answer5000({}));
    EXPECT_EQ(r.L->CurrentCode, 68);
    // Two data bytes make an answer of six bytes, the length that a paper answer must have. This
    // is the first of the three needed; the 7-byte one in between neither counts nor starts the
    // count again.
    EXPECT_EQ(r.Step(Answer(Stx5000, 0, Hex("00 24"))), PrepareFrame(Stx5000, s5000::PaperStatusRequest(), 0));
    r.Step(Answer(Stx5000, 0, Hex("00 24 00"))); // 7 bytes: not a paper answer
    r.Step(Answer(Stx5000, 0, Hex("00 24")));
    EXPECT_EQ(r.L->CurrentCode, 68);
    r.Step(Answer(Stx5000, 0, Hex("00 24")));
    EXPECT_EQ(r.L->CurrentCode, 3);
    EXPECT_TRUE(r.L->IsPaperLow());
    EXPECT_FALSE(r.L->HasPaper());
}

// Transfers wait for answers, but not for ever.
TEST(LcdTransfers, ATransferWithoutProgressIsAbandonedAfterItsTimeLimit)
{
    const struct
    {
        const char *Name;
        int Kind;
        int Code;
        quint8 Status;
        int Then;
    } rows[] = {
        {"STX 5000 busy erasing for ever", Stx5000, 27, 0x20, 2},
        {"STX 4000 list without frames", Stx4000, 26, 0x00, 2},
        {"configuration without frames", Stx5000, 100, 0x00, 2},
        {"paper answers of another length", Stx5000, 68, 0x00, 103},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        TRig r(row.Kind);
        int done = 0;
        r.L->OnTransferDone = [&] { ++done; };
        r.L->CurrentCode = row.Code;
        const QByteArray answer = Answer(row.Kind, row.Status, QByteArray(row.Kind == Stx5000 ? 17 : 1, '\0'));
        r.Step(answer);
        // The time is measured from the first exchange in the code. Exactly the limit is still
        // allowed, and one millisecond more abandons the transfer.
        r.C->Ms += r.L->TransferTimeoutMs;
        r.Step(answer);
        EXPECT_EQ(r.L->CurrentCode, row.Code) << "not yet past the limit";
        r.C->Ms += 1;
        r.Step(answer);
        // An abandoned transfer goes back to 0 and the same exchange takes it to 2. The paper
        // check goes on to the idle screen instead, so it ends at 103.
        EXPECT_EQ(r.L->CurrentCode, row.Then);
        // OnTransferDone is called for an abandoned transfer too, so whoever waits for its end is
        // released. The paper check is no transfer and does not call it.
        EXPECT_EQ(done, row.Code == 68 ? 0 : 1);
        ASSERT_EQ(r.Log.size(), 1);
    }
    // A long upload that moves on is never cut off.
    TRig r(Stx5000);
    for (int i = 0; i < 5; ++i)
        r.L->UploadFrames.push_back(Hex("01 30 00 00"));
    r.L->CurrentCode = 101;
    r.L->UploadIndex = 0;
    for (int i = 0; i < 6; ++i) {
        // Six pauses of 20 seconds add up to two minutes, but each frame that moves the upload on
        // starts the limit afresh.
        r.C->Ms += 20000;
        r.Step(Answer5000({}));
    }
    EXPECT_EQ(r.L->CurrentCode, 21); // the last frame, the closing status, done
    EXPECT_EQ(r.L->UploadIndex, 5);
    EXPECT_TRUE(r.Log.isEmpty());
}

// ---------------------------------------------------------------------------
// A terminal simulated on a pseudo-terminal

namespace {

// Answers every frame the station sends with a status answer of its model.
class TLcdSimulator
{
public:
    TLcdSimulator(int kind, const QString &path) : m_kind(kind)
    {
        m_port.setPortName(path);
        m_port.setBaudRate(SerialBaudRate(kind));
        QObject::connect(&m_port, &QSerialPort::readyRead, [this] { OnRead(); });
    }
    bool Open() { return m_port.open(QIODevice::ReadWrite); }
    void Close() { m_port.close(); }
    int Frames = 0;

private:
    void OnRead()
    {
        m_buffer += m_port.readAll();
        // One read may bring several frames or part of one. Complete frames are answered one after
        // another, and an unfinished rest stays in the buffer for the next readyRead.
        for (;;) {
            int len = 0;
            if (IsReaderKind(m_kind)) {
                const int end = int(m_buffer.indexOf("\r\n"));
                if (end < 0)
                    return;
                len = end + 2;
            } else {
                if (m_buffer.size() < 3)
                    return;
                len = At(m_buffer, 2) + 4;
                // These two text commands carry a two-byte length, low byte first, so the frame
                // has one byte more around its data: 02 73 03 00 0f 4f 4b 21 is 3 + 5 = 8 bytes.
                if (m_kind == Stx2000 && (At(m_buffer, 1) == 0x73 || At(m_buffer, 1) == 0x75))
                    len = (At(m_buffer, 2) | (At(m_buffer, 3) << 8)) + 5;
                if (m_buffer.size() < len)
                    return;
            }
            const quint8 address = At(m_buffer, 0);
            m_buffer.remove(0, len);
            ++Frames;
            QByteArray a;
            if (IsReaderKind(m_kind)) {
                // Answer always writes address 1, so the address that was asked is put in and the
                // check byte, third from the end before the line end, is worked out again.
                // Otherwise the sum would not match for any other address.
                a = Answer(m_kind, 0, QByteArray(8, '\0'));
                a[0] = char(address);
                a[int(a.size()) - 3] = char(Checksum(m_kind, a.left(a.size() - 3)));
            } else {
                // The answer holds no key, card or reset, just enough data for the model to be
                // accepted as alive.
                a = Answer(m_kind, 0, QByteArray(m_kind == Stx2000 ? 19 : 1, '\0'));
                if (m_kind == Stx2000) {
                    a[0] = char(address);
                    a[int(a.size()) - 1] = char(Checksum(m_kind, a.left(a.size() - 1)));
                }
            }
            m_port.write(a);
        }
    }
    int m_kind;
    QSerialPort m_port;
    QByteArray m_buffer;
};

} // namespace

class LcdOverPty : public ::testing::TestWithParam<int>
{
};

TEST_P(LcdOverPty, AnswersAndComesBackAfterAFailedReopen)
{
    EnsureTexts();
    vyktest::TProblemRecorder problems;
    QTemporaryDir dir;
    vyktest::TDeviceSocat socat(dir.path());
    ASSERT_TRUE(socat.start());
    const int kind = GetParam();
    auto sim = std::make_unique<TLcdSimulator>(kind, socat.devicePath());
    ASSERT_TRUE(sim->Open());

    // No port or clock is passed, so the terminal uses its own real ones. The simulator holds one
    // end of the pseudo-terminal and the terminal the other.
    TDadeLCD lcd(1, nullptr);
    lcd.Config->TerminalKind = kind;
    lcd.Config->Active = true;
    lcd.Config->Com = socat.stationPath();
    lcd.Station.IndicatorAnswering = [] { return true; };
    // A short retry lets more than one reopening fail within the 400 ms wait below.
    lcd.ReopenRetryMs = 150;
    std::vector<bool> changes;
    QObject::connect(&lcd, &TDadeLCD::AnsweringChanged, [&](bool a) { changes.push_back(a); });
    lcd.Connect(1, 0, false);
    // Code 103 shows that the dialogue has got through its start to the idle state, and not merely
    // that one answer came in.
    ASSERT_TRUE(waitUntil([&] { return lcd.IsAnswering() && lcd.CurrentCode == 103; }, 8000))
        << "code " << lcd.CurrentCode;

    // Unplugged: the port goes, and reopening fails while the device is away.
    sim.reset();
    socat.stop();
    ASSERT_TRUE(waitUntil([&] { return !lcd.IsConnected(); }, 8000));
    // The lost connection and the lost answers are separate states and may change at different
    // moments, so each is waited for by itself.
    ASSERT_TRUE(waitUntil([&] { return !lcd.IsAnswering(); }, 8000));
    QTest::qWait(400); // several reopen attempts fail meanwhile

    // Plugged in again: a later attempt opens the port and the terminal answers.
    ASSERT_TRUE(socat.start());
    // The old simulator went with its port, so a new one opens the new device; its frame count
    // starts from 0.
    sim = std::make_unique<TLcdSimulator>(kind, socat.devicePath());
    ASSERT_TRUE(sim->Open());
    ASSERT_TRUE(waitUntil([&] { return lcd.IsConnected() && lcd.IsAnswering(); }, 8000));
    const int before = sim->Frames;
    // More than three further frames prove that polling goes on steadily after the reopening,
    // beyond the first answer.
    ASSERT_TRUE(waitUntil([&] { return sim->Frames > before + 3; }, 5000));
    // The first signal must report that the terminal answers, and a later one that it stopped.
    EXPECT_EQ(changes.front(), true);
    EXPECT_NE(std::find(changes.begin(), changes.end(), false), changes.end());
}

// The name of each case is built from the kind's number, because GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Models, LcdOverPty, ::testing::Values(Stx4000, Stx5000, Stx2000, Stx1000, Stx1200),
                         [](const ::testing::TestParamInfo<int> &i) { return "Kind" + std::to_string(i.param); });
