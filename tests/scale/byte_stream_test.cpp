// Readings must not depend on how the bytes arrive. For every protocol code
// with a parser, a stream of records with changing weights (taken from the
// code's own frame tables) is fed in reads of every size from 1 byte to three
// records plus one, and in random cuttings. After each read:
//  - every reading published during it is the reading of one of the records
//    that completed since the previous read, in order (nothing glued from two
//    records, nothing older, nothing twice);
//  - when a read completes at least one record, the newest of them is
//    published by that read (no old weight left on the displays while newer
//    records arrive).

#include <gtest/gtest.h>

#include <random>

#include "scale/ScaleProtocols.h"
#include "scale/ScaleTrans.h"
#include "support/CommandFrames.h"
#include "support/LineFrames.h"
#include "support/MakerFrames.h"
#include "support/PrintoutFrames.h"
#include "support/ProtocolFrames.h"
#include "support/ScaleTestSupport.h"
#include "support/TextRecordFrames.h"

using namespace vyktest;

namespace {

struct TStreamRig
{
    TRecordingHost Host;
    TScaleTrans Trans{1};
    const TProtocolDef *Def = nullptr;

    explicit TStreamRig(int Code)
    {
        FormatSettings() = TFormatSettings::Polish();
        Def = FindProtocol(Code);
        const QString port = QStringLiteral("/nonexistent/tty");
        if (Code == 13)
            Trans.ConfigureSerialFlintec(0, Code, 2, 0, 0, 3, 7, 400, port);
        else if (Code == 34)
            Trans.ConfigureSerialDisplay(0, Code, 2, 0, 0, 3, 7, 400, port);
        else if (Def && Def->HasSerial())
            Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, 400, port);
        else
            Trans.ConfigureTCP(0, Code, QStringLiteral("1"), QStringLiteral("127.0.0.1"), 400);
        for (const QByteArray &p : CommandFamilyPrelude(Code))
            Trans.FeedParser(p);
        Trans.RxText.clear();
        Trans.RxBytes.clear();
        Host.clear();
    }
    // One record as the indicator sends it: after a poll when it is asked for.
    void send(const QByteArray &Record, bool Polled)
    {
        if (Polled)
            Trans.PollStep();
        Trans.FeedParser(Record);
    }
};

// More records of the codes whose frame table holds one weight only, so that
// the stream's weights change from record to record.
std::vector<QByteArray> ExtraFrames(int Code)
{
    switch (Code) {
    case 89: return {FrameStx13('S', "1500"), FrameStx13('S', "-20")};
    case 80: return {FrameSpider("1200"), FrameSpider("-40")};
    case 54: return {FrameOhausReq('+', "1200", ' ', 'g'), FrameOhausReq('-', "40", ' ', 'g')};
    case 28: return {FrameMatrixAuto("1.500", ':', '0'), FrameMatrixAuto("0.020", ':', '0')};
    case 30: return {FrameStxLf(' ', "0001500", ' ', ' '), FrameStxLf('-', "0000020", ' ', ' ')};
    case 25: return {FrameDlz("S", "1200.0"), FrameDlz("S", "-40.0")};
    case 73: return {FrameS19("1500"), FrameS19("-20")};
    case 52: return {FrameFbCont(0x30, "  1200"), FrameFbCont(0x30, "   -40")};
    case 49: return {FrameSmaWeight(1500.0f) + FrameSmaStatus(0x80), FrameSmaWeight(820.0f) + FrameSmaStatus(0x80)};
    case 59: return {TicketDini("17/12/26", "10:16:30", "1200"), TicketDini("17/12/26", "10:17:30", "800")};
    case 74: return {FrameGiropes("001.500", 0x08, 0x00), FrameGiropes("000.820", 0x08, 0x00)};
    case 75: return {PrintoutYaohua({"1000", "1100"}, "2100", "10"), PrintoutYaohua({"900", "800"}, "1700", "11")};
    case 78: return {TicketLaumas("12346", "17.12.2026", "10:16", "1500"), TicketLaumas("12347", "17.12.2026", "10:17", "820")};
    case 83: return {FrameSda('2', "+01500", 'B', '0', 'N', "00500"), FrameSda('2', "+00820", 'B', '0', 'N', "00500")};
    case 85: return {FrameServerPacket(0x30, 0x30, "  1500"), FrameServerPacket(0x30, 0x30, "   820")};
    default: return {};
    }
}

struct TRecord
{
    QByteArray Frame;
    QString Text;
    bool Valid = true;
};

// The records of a code with the reading each one gives when it arrives alone
// and whole (after the records before it, so state carried from record to
// record is the stream's own).
// An indicator that answers requests sends one answer per request: its
// answers never share a read, and the poll step runs before each.
bool Asked(int Code)
{
    const TProtocolDef *d = FindProtocol(Code);
    return d && (d->PollCmd || (d->Step && d->Step != &TScaleTrans::StepKeepText));
}

std::vector<TRecord> Records(int Code, bool Polled, QString *Why)
{
    // The code's samples, its makers' documented records (valid or not) and
    // the extra records, each reading once, so that no two neighbours give
    // the same reading.
    std::vector<QByteArray> frames;
    QStringList seen;
    auto add = [&](const QByteArray &Frame, const QString &Text, bool Valid) {
        const QString key = Text + (Valid ? QStringLiteral("|v") : QStringLiteral("|n"));
        if (seen.contains(key))
            return;
        seen << key;
        frames.push_back(Frame);
    };
    for (const TSampleFrame &s : SampleFrames(Code))
        add(s.Frame, s.Expected, true);
    for (const TMakerFrame &m : MakerFrames(Code))
        add(m.Frame, m.Text, m.Valid);
    for (const QByteArray &f : ExtraFrames(Code))
        frames.push_back(f);
    std::vector<TRecord> out;
    if (frames.size() < 2) {
        *Why = QStringLiteral("fewer than two frames");
        return out;
    }
    // Nine records or more, the frames in turn, every frame at least once.
    const int count = std::max<int>(9, static_cast<int>(frames.size()) + 2);
    TStreamRig rig(Code);
    for (int i = 0; i < count; ++i) {
        const QByteArray &f = frames[static_cast<size_t>(i) % frames.size()];
        const size_t before = rig.Host.Readings.size();
        rig.send(f, Polled);
        if (rig.Host.Readings.size() != before + 1) {
            *Why = QStringLiteral("record %1 whole gives %2 readings").arg(i).arg(rig.Host.Readings.size() - before);
            return {};
        }
        const TReading &r = rig.Host.Readings.back();
        out.push_back({f, r.WeightText, r.Valid});
    }
    for (size_t i = 1; i < out.size(); ++i)
        if (out[i].Text == out[i - 1].Text) {
            *Why = QStringLiteral("neighbouring records give the same text");
            return {};
        }
    return out;
}

// Feeds the stream cut at the given read sizes; returns the first fault.
QString FeedCut(int Code, bool Polled, const std::vector<TRecord> &Recs, const std::vector<int> &Cuts)
{
    QByteArray stream;
    std::vector<qsizetype> ends; // index one past each record
    for (const TRecord &r : Recs) {
        stream += r.Frame;
        ends.push_back(stream.size());
    }
    TStreamRig rig(Code);
    qsizetype pos = 0;
    int done = 0;     // records completed by the reads so far
    int matched = -1; // the newest record whose reading has been published
    size_t cutIdx = 0;
    while (pos < stream.size()) {
        int n = Cuts[cutIdx++ % Cuts.size()];
        if (Polled) {
            // A read ends with the answer; the next answer follows the next request.
            if (done < static_cast<int>(ends.size()))
                n = static_cast<int>(std::min<qsizetype>(n, ends[static_cast<size_t>(done)] - pos));
            const bool first = done == 0 ? pos == 0 : pos == ends[static_cast<size_t>(done - 1)];
            if (first)
                rig.Trans.PollStep();
        }
        const QByteArray chunk = stream.mid(pos, n);
        const size_t before = rig.Host.Readings.size();
        rig.Trans.FeedParser(chunk);
        pos += chunk.size();
        const int prevDone = done;
        while (done < static_cast<int>(ends.size()) && ends[static_cast<size_t>(done)] <= pos)
            ++done;
        // Every new reading is one of the records completed by now, newer than the last one matched.
        for (size_t k = before; k < rig.Host.Readings.size(); ++k) {
            const TReading &r = rig.Host.Readings[k];
            // A record may be published as soon as its weight is in, before its
            // closing bytes: the one in progress counts too.
            const int upTo = std::min(done + 1, static_cast<int>(Recs.size()));
            int j = matched + 1;
            while (j < upTo && (Recs[static_cast<size_t>(j)].Text != r.WeightText ||
                                Recs[static_cast<size_t>(j)].Valid != r.Valid))
                ++j;
            if (j >= upTo)
                return QStringLiteral("after byte %1 a reading \"%2\" (%3) that is no record's newer than record %4 "
                                      "(records complete: %5)")
                    .arg(pos)
                    .arg(r.WeightText)
                    .arg(r.Valid ? "valid" : "not valid")
                    .arg(matched)
                    .arg(done);
            matched = j;
        }
        if (done > prevDone && matched < done - 1)
            return QStringLiteral("after byte %1 record %2 is complete but the newest reading is of record %3")
                .arg(pos)
                .arg(done - 1)
                .arg(matched);
    }
    return QString();
}

// Each test reads the records of its code (and whether they are asked for).
class ByteStream : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        code = GetParam();
        polled = Asked(code);
        QString why;
        recs = Records(code, polled, &why);
        ASSERT_FALSE(recs.empty()) << "code " << code << ": " << why.toStdString();
    }
    int code = 0;
    bool polled = false;
    std::vector<TRecord> recs;
};

} // namespace

std::vector<int> StreamCodes()
{
    std::vector<int> codes;
    int n = 0;
    const TProtocolDef *t = ProtocolTable(&n);
    for (int i = 0; i < n; ++i) {
        if (!t[i].HasParser())
            continue;
        const std::vector<TSampleFrame> s = SampleFrames(t[i].Code);
        // Codes whose records publish no weight of their own (a status answer
        // does, or the axle window) have no stream of readings.
        if (s.empty() || s.front().Expected.isEmpty())
            continue;
        codes.push_back(t[i].Code);
    }
    return codes;
}

TEST_P(ByteStream, EveryReadSizePublishesTheNewestRecord)
{
    int longest = 0;
    for (const TRecord &r : recs)
        longest = std::max(longest, static_cast<int>(r.Frame.size()));
    for (int size = 1; size <= 3 * longest + 1; ++size) {
        const QString f = FeedCut(code, polled, recs, {size});
        EXPECT_TRUE(f.isEmpty()) << "code " << code << ", reads of " << size << ": " << f.toStdString();
        if (!f.isEmpty())
            break;
    }
}

TEST_P(ByteStream, RandomCuttingsPublishTheNewestRecord)
{
    int longest = 0;
    for (const TRecord &r : recs)
        longest = std::max(longest, static_cast<int>(r.Frame.size()));
    std::mt19937 rng(4242u + static_cast<unsigned>(code));
    std::uniform_int_distribution<int> d(1, 3 * longest + 1);
    for (int round = 0; round < 60; ++round) {
        std::vector<int> cuts;
        for (int k = 0; k < 40; ++k)
            cuts.push_back(d(rng));
        const QString f = FeedCut(code, polled, recs, cuts);
        if (!f.isEmpty()) {
            QStringList c;
            for (int x : cuts)
                c << QString::number(x);
            ADD_FAILURE() << "code " << code << ", cuts " << c.join(QLatin1Char(',')).left(120).toStdString()
                          << ": " << f.toStdString();
            break;
        }
    }
}

namespace {
// The ways a record is damaged on a line: every digit turned into a letter,
// a byte lost from its middle, the line end alone, one stray character before
// the line end.
enum class TDamage { Letters, LostByte, LineEnd, ShortLine };

QByteArray Damage(TDamage Kind, const QByteArray &Frame)
{
    qsizetype end = Frame.size();
    while (end > 0 && static_cast<quint8>(Frame.at(end - 1)) < 0x20)
        --end;
    const QByteArray lineEnd = Frame.mid(end);
    switch (Kind) {
    case TDamage::Letters: {
        QByteArray d = Frame;
        for (char &c : d)
            if (c >= '0' && c <= '9')
                c = 'x';
        return d;
    }
    case TDamage::LostByte: {
        QByteArray d = Frame;
        d.remove(d.size() / 2, 1);
        return d;
    }
    case TDamage::LineEnd:
        return lineEnd;
    case TDamage::ShortLine:
        return lineEnd.isEmpty() ? QByteArray() : QByteArray("x") + lineEnd;
    }
    return QByteArray();
}
} // namespace

// One damaged record (every digit turned into a letter) and half of another
// never stop a code: the good records behind them are published, in order.
TEST_P(ByteStream, DamagedRecordDoesNotStopTheCode)
{
    TStreamRig rig(code);
    auto send = [&](const QByteArray &b) { rig.send(b, polled); };
    send(recs[0].Frame);
    const QByteArray damaged = Damage(TDamage::Letters, recs[1].Frame);
    send(damaged);
    send(recs[1].Frame.left(recs[1].Frame.size() / 2));
    // The first record after the damage may still be taken for the rest of the
    // half one; every record after it is read.
    send(recs[2].Frame);
    for (size_t i = 3; i < recs.size(); ++i) {
        const size_t before = rig.Host.Readings.size();
        send(recs[i].Frame);
        ASSERT_GT(rig.Host.Readings.size(), before) << "code " << code << ", record " << i;
        EXPECT_EQ(rig.Host.Readings.back().WeightText, recs[i].Text) << "code " << code << ", record " << i;
    }
}

// A damaged record between good ones never hides the good record that follows
// it: that very record is published as soon as it is in.
TEST_P(ByteStream, TheRecordAfterADamagedOneIsPublished)
{
    const struct
    {
        TDamage Kind;
        const char *Name;
    } kinds[] = {{TDamage::Letters, "letters"}, {TDamage::LostByte, "a lost byte"},
                 {TDamage::LineEnd, "a bare line end"}, {TDamage::ShortLine, "a one-character line"}};
    for (const auto &k : kinds) {
        TStreamRig rig(code);
        auto send = [&](const QByteArray &b) { rig.send(b, polled); };
        send(recs[0].Frame);
        for (size_t i = 1; i < std::min<size_t>(recs.size(), 5); ++i) {
            const QByteArray damaged = Damage(k.Kind, recs[i].Frame);
            if (damaged.isEmpty())
                continue;
            send(damaged);
            const size_t before = rig.Host.Readings.size();
            send(recs[i].Frame);
            ASSERT_GT(rig.Host.Readings.size(), before)
                << "code " << code << ", record " << i << " after " << k.Name << " is not published";
            EXPECT_EQ(rig.Host.Readings.back().WeightText, recs[i].Text)
                << "code " << code << ", record " << i << " after " << k.Name;
            EXPECT_EQ(rig.Host.Readings.back().Valid, recs[i].Valid)
                << "code " << code << ", record " << i << " after " << k.Name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllParsers, ByteStream, ::testing::ValuesIn(StreamCodes()),
                         [](const ::testing::TestParamInfo<int> &i) { return "Code" + std::to_string(i.param); });
