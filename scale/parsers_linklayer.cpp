// Protocols that reach the weight through a link layer of their own: the
// GIROPES block handshake (code 74, STX/DLE handshakes with an XOR block check),
// SMA registers over Modbus TCP (code 49) and the station's own scale server
// with its user/password login (code 85).

#include <QTcpSocket>
#include <QtEndian>

#include <cmath>
#include <cstring>

#include "scale/ParserTools.h"
#include "scale/ScaleHost.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "scale/ScaleTrans.h"

using namespace parsetools;

namespace {
constexpr char DLE = 0x10;
constexpr int kGiropesLimit = 80;
constexpr int kSmaLimit = 30;
constexpr int kServerLimit = 60;

bool LinkOrWatch(TScaleTrans &t)
{
    if (t.IsLinkUp())
        return true;
    if (!t.ResponseTimer->isActive())
        t.ResponseTimer->start();
    return false;
}

// Weight characters in tonnes to whole kilograms (halves to the even neighbour).
bool TonnesToKg(QString Text, double &Kg)
{
    Text = TScaleTrans::ReplaceSeparators(TrimCtl(Text));
    double v = 0;
    if (!TScaleTrans::ToNumber(Text, v))
        return false;
    Kg = v * 1000.0;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------
// Code 74

void TScaleTrans::OpenedGiropes() { SmartState = gsAnnounce; }

void TScaleTrans::StepGiropes()
{
    RxText.clear();
    if (!LinkOrWatch(*this))
        return;
    if (SmartState == gsAnnounce)
        SendBytes(QByteArray("\x10\x02", 2));
    else if (SmartState == gsRequest)
        SendBytes(QByteArray("01#TG#\x10\x03\x01", 9));
    // In any other state (after a cancelled weighing) nothing is sent until the
    // terminal's next DLE or STX; the watch still runs, so a dead terminal is
    // reported like any other.
    ResponseTimer->start();
}

bool TScaleTrans::ParseGiropesGI400(const QByteArray &Text)
{
    RxText += Text;
    QByteArray &b = RxText;
    if (b.size() == 2 && b.at(0) == DLE && b.at(1) == STX) {
        SmartState = gsAnnounce;
        b.clear();
        return true;
    }
    if (b.size() == 1 && b.at(0) == DLE && SmartState != gsRequest) {
        SmartState = gsRequest;
        b.clear();
        return true;
    }
    if (b.size() == 36) {
        if (b.mid(2, 4) != "#TG#")
            return false;
        const auto s1 = ByteToBits(static_cast<quint8>(b.at(30)));
        const auto s2 = ByteToBits(static_cast<quint8>(b.at(31)));
        if (s2[1]) {
            PublishOutOfRange();
            b.clear();
            return true;
        }
        double v = 0;
        if (!TonnesToKg(Field(b, 6, 7), v)) {
            b.clear();
            return true;
        }
        PublishGood(QString::number(static_cast<qint64>(RoundEven(v))));
        TTailArgs a;
        a.Value = v;
        a.Stable = s1[3];
        a.StampZeroAuto = true;
        a.AutoZero = true;
        ConfirmTail(a);
        b.clear();
        return true;
    }
    if (b.size() >= 2 && b.at(b.size() - 2) == STX) {
        SmartState = gsAnnounce;
        b.clear();
        return true;
    }
    if (b.size() > kGiropesLimit) {
        b.clear();
        SmartState = gsAnnounce;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Code 49

QByteArray TScaleTrans::SmaRequest(quint8 Function, quint16 Address, quint16 Value)
{
    QByteArray f(12, 0);
    // Transaction 0, protocol 0, length 6, unit 1.
    f[5] = 6;
    f[6] = 1;
    f[7] = static_cast<char>(Function);
    f[8] = static_cast<char>(Address >> 8);
    f[9] = static_cast<char>(Address & 0xFF);
    f[10] = static_cast<char>(Value >> 8);
    f[11] = static_cast<char>(Value & 0xFF);
    return f;
}

// A new connection starts without the weight an earlier one read.
void TScaleTrans::OpenedSma() { SmaWeight = 0; }

void TScaleTrans::StepSma()
{
    RxBytes.clear();
    if (!IsTcp || Socket->state() != QAbstractSocket::ConnectedState) {
        if (!ResponseTimer->isActive())
            ResponseTimer->start();
        return;
    }
    if (ZeroRequest) {
        ZeroRequest = false;
        SmaState = smZero1;
        SendBytes(SmaRequest(6, 16, 2));
    } else if (SmaState == smZero2) {
        SendBytes(SmaRequest(6, 16, 3));
    } else if (SmaState == smStatus) {
        SendBytes(SmaRequest(3, 0x1300, 1));
    } else {
        SmaState = smWeight;
        SendBytes(SmaRequest(3, 0x1700, 2));
    }
    ResponseTimer->start();
}

bool TScaleTrans::ParseSmaDemand(const QByteArray &Bytes, int HighIndex)
{
    const QByteArray chunk = Chunk(Bytes, HighIndex);
    if (!chunk.isEmpty())
        RxBytes += chunk;
    // TCP is a stream: answers are cut out by their Modbus header (transaction 0,
    // protocol 0, unit 1, the length field) rather than by read boundaries, so an
    // answer split over two reads or two answers in one read are both understood.
    // Bytes that cannot begin an answer are skipped.
    const QByteArray &b = RxBytes;
    qsizetype p = 0;
    bool handled = false;
    auto u8 = [&b](qsizetype i) { return static_cast<quint8>(b.at(i)); };
    while (b.size() - p >= 7) {
        const int len = u8(p + 4) << 8 | u8(p + 5);
        if (u8(p) != 0 || u8(p + 1) != 0 || u8(p + 2) != 0 || u8(p + 3) != 0 || u8(p + 6) != 1 || len < 3 ||
            len > kSmaLimit - 6) {
            ++p;
            continue;
        }
        const qsizetype total = 6 + len;
        if (b.size() - p < total)
            break;
        const QByteArray a = b.mid(p, total);
        p += total;
        auto at = [&a](int i) { return static_cast<quint8>(a.at(i)); };
        if (SmaState == smZero1) {
            if (total == 12 && at(5) == 6 && at(11) == 2) {
                SmaState = smZero2;
                handled = true;
            }
        } else if (SmaState == smZero2) {
            if (total == 12 && at(5) == 6 && at(11) == 3) {
                SmaState = smWeight;
                handled = true;
            }
        } else if (SmaState == smWeight) {
            if (total == 13 && at(5) == 7 && at(7) == 3) {
                const quint32 raw = qFromBigEndian<quint32>(a.constData() + 9);
                float f = 0;
                std::memcpy(&f, &raw, sizeof f);
                if (std::isfinite(f) && std::fabs(f) < 1.0e9f) {
                    qint64 w = static_cast<qint64>(f); // truncated
                    const qint64 r = w % 20;
                    // Nearest multiple of 20; a remainder of exactly 10 goes away from zero.
                    w = (r > -10 && r < 10) ? w - r : w - r + (w < 0 ? -20 : 20);
                    SmaWeight = static_cast<float>(w);
                    SmaState = smStatus;
                    handled = true;
                }
            }
        } else if (SmaState == smStatus) {
            if (total == 11 && at(5) == 5 && at(7) == 3) {
                const auto s = ByteToBits(at(10));
                if (s[3])
                    SmaWeight = 0;
                if (s[0] || s[1] || s[5]) {
                    PublishOutOfRange();
                } else {
                    const double v = SmaWeight;
                    PublishGood(FloatText(v));
                    TrackStability(v);
                    TTailArgs t;
                    t.Value = v;
                    t.Stable = s[7] && SettledFor(3000, false);
                    t.StampZeroAuto = true;
                    t.AutoZero = true;
                    ConfirmTail(t);
                }
                SmaState = smWeight;
                handled = true;
            }
        }
    }
    if (p > 0)
        RxBytes.remove(0, p);
    if (RxBytes.size() > kSmaLimit)
        RxBytes.clear();
    return handled;
}

// ---------------------------------------------------------------------------
// Code 85

void TScaleTrans::StepScaleServer()
{
    RxText.clear();
    if (!LinkOrWatch(*this))
        return;
    QByteArray line, logged;
    if (ZeroRequest) {
        ZeroRequest = false;
        line = "Z\r\n";
    } else if (ServerSendUser) {
        line = "user " + ServerUser + "\r";
    } else if (ServerSendPassword) {
        line = "pass " + ServerPassword + "\r";
        logged = "pass \r"; // the password never reaches the raw log
    } else if (ServerStartOutput) {
        line = "contout\r";
    } else if (StopStream) {
        line = "xcontout\r";
    } else if (ServerQuit) {
        line = "quit\r";
    }
    if (!line.isEmpty()) {
        WriteRawLog(logged.isEmpty() ? line : logged);
        SendBytes(line);
    }
    ResponseTimer->start();
}

// Every connection logs in afresh: what the last session left pending (a
// quit, a password) is not sent before the server's first prompt.
void TScaleTrans::OpenedScaleServer()
{
    ServerSendUser = false;
    ServerSendPassword = false;
    ServerStartOutput = false;
    ServerQuit = false;
}

bool TScaleTrans::ParseScaleServer(const QByteArray &Text)
{
    RxText += Text;
    WriteRawLog(RxText);
    const QByteArray up = RxText.toUpper();
    struct TPrompt
    {
        const char *Text;
        bool User, Pass, Start, Stop, Quit;
    };
    static const TPrompt kPrompts[] = {
        {"READY FOR USER", true, false, false, false, false},
        {"NO ACCESS", false, false, false, false, false},
        {"ENTER PASSWORD", false, true, false, false, false},
        {"ACCESS OK", false, false, true, false, false},
        {"CLOSING CONNECTION", false, false, false, false, false},
        {"NUMBER CONTOUT", false, false, false, false, false},
        {"CONTOUT", false, false, false, false, true},
    };
    for (const TPrompt &p : kPrompts) {
        if (up.contains(p.Text)) {
            ServerSendUser = p.User;
            ServerSendPassword = p.Pass;
            ServerStartOutput = p.Start;
            StopStream = p.Stop;
            ServerQuit = p.Quit;
            RxText.clear();
            return true;
        }
    }
    bool handled = false;
    if (RxText.size() == 26 && RxText.contains(STX)) {
        const QByteArray rec = RxText.mid(RxText.lastIndexOf(STX), 17);
        RxText = rec;
        if (rec.size() == 17) {
            const auto a = ByteToBits(static_cast<quint8>(rec.at(1)));
            const auto sb = ByteToBits(static_cast<quint8>(rec.at(2)));
            const quint8 scale = static_cast<quint8>(rec.at(1)) & 7;
            handled = true;
            if (sb[2]) {
                PublishOutOfRange();
            } else {
                QString w = TrimCtl(Field(rec, 4, 6));
                const QChar sep = FormatSettings().DecimalSeparator;
                const qsizetype dot = w.indexOf(QLatin1Char('.'));
                if (dot >= 0)
                    w[dot] = sep;
                const qsizetype comma = w.indexOf(QLatin1Char(','));
                if (comma >= 0)
                    w[comma] = sep;
                if (sb[1])
                    w.prepend(QLatin1Char('-'));
                double v = 0;
                if (ToNumber(w, v)) {
                    if (scale == 4)
                        v *= 10;
                    PublishGood(FloatText(v));
                    TTailArgs t;
                    t.Value = v;
                    t.IsGross = !sb[0];
                    t.Stable = !sb[3];
                    t.StampZeroAuto = true;
                    t.AutoZero = true;
                    ConfirmTail(t);
                }
            }
            Q_UNUSED(a)
            RxText.clear();
        }
    }
    if (RxText.size() > kServerLimit)
        RxText.clear();
    return handled;
}
