/*
 * Drives a weight display beside a scale by sending it one frame per step, in the byte format of
 * its DeviceType. Open sets up the Link, and each Step calls SendStep, which builds a frame from
 * the fields that SetReading and SetMode filled, then rearms StepTimer. Mode decides what a step
 * shows; LinkOpened and the other timers change it between steps. When nothing was sent, Step
 * reconnects a closed link and waits 3000 ms instead of 300. The graphic kind sends no frames:
 * RenderGraphicFile draws a picture and saves it to a file.
 */
#include "devices/vykDisplayOuter.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "devices/YardTexts.h"

namespace {

// Blanks around the text don't count, so "  1200" is a number, while an empty text and "xxxxxx"
// are not. The decimal separator is a point, whatever the locale.
bool IsNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Checksum of the Adris frames: the low 8 bits of the byte total, so 0x2FE gives 0xFE.
quint8 Sum(const QByteArray &b)
{
    unsigned s = 0;
    for (char c : b)
        s += quint8(c);
    return quint8(s & 0xFF);
}

// The graphic display's font: a free sans face in place of the display
// software's own.
QFont GraphicFont(int points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

TDisplay_Outer::TDisplay_Outer(int index, QObject *parent) : QObject(parent), Index(index)
{
    // StepTimer fires once per start and Step rearms it at its end, so a slow step can't pile up
    // others behind it.
    StepTimer.setSingleShot(true);
    StepTimer.setInterval(300);
    ModeDelayTimer.setSingleShot(true);
    ModeDelayTimer.setInterval(1000);
    AlternationTimer.setSingleShot(true);
    AlternationTimer.setInterval(1000);
    Link.KeepAliveIntervalMs = 2000;
    Link.KeepAliveIdleMs = 5000;
    connect(&StepTimer, &QTimer::timeout, this, &TDisplay_Outer::Step);
    connect(&ModeDelayTimer, &QTimer::timeout, this, [this] {
        ModeDelayTimer.stop();
        Mode = NextMode;
    });
    connect(&AlternationTimer, &QTimer::timeout, this, &TDisplay_Outer::AlternationTick);
    m_pictureRetry.setSingleShot(true);
    connect(&m_pictureRetry, &QTimer::timeout, this, [this] {
        // The count goes up only after a failed save. The eleventh failure drops the picture,
        // which ends the retries.
        if (m_pendingPicture.save(GraphicFilePath, "BMP") || ++m_pictureTries >= 11)
            m_pendingPicture = QImage();
        else
            m_pictureRetry.start(200);
    });
    connect(&Link, &TDeviceLink::Opened, this, &TDisplay_Outer::LinkOpened);
    connect(&Link, &TDeviceLink::Closed, this, &TDisplay_Outer::LinkClosed);
    // An answer may arrive in several chunks, so they are collected. Step empties the buffer
    // before it sends, which keeps an old answer from being taken for a new one.
    connect(&Link, &TDeviceLink::DataReceived, this, [this](const QByteArray &chunk) {
        RxBuffer += chunk;
        // The LedIT display answers its speed query with 16 bytes.
        if (DeviceType == LedIT && Mode == ModeStopScroll && RxBuffer.size() >= 16 && RxBuffer.startsWith("\x05\x67"))
            Mode = ModeRepeat;
    });
}

TDisplay_Outer::~TDisplay_Outer()
{
    StepTimer.stop();
    ModeDelayTimer.stop();
    AlternationTimer.stop();
    // Cutting the signals first keeps LinkClosed from running on an object that is being
    // destroyed. The blank frame is sent by TDisplay_Outer::Close, not here.
    Link.disconnect(this);
    Link.Close();
}

// Fills the settings and leaves the link alone. Port, speed and address reach the link through
// ConfigureLink, while DeviceType and the display flags are read afresh by the steps.
void TDisplay_Outer::LoadFromConfig(TConfig &config)
{
    const QString s = QStringLiteral("Display_%1").arg(Index);
    Active = config.ReadBool(s, QStringLiteral("Active"), false);
    Com = config.ReadString(s, QStringLiteral("Com"), QString());
    ScaleIdx = config.ReadInteger(s, QStringLiteral("ScaleIdx"), 0);
    BautRateIndex = config.ReadInteger(s, QStringLiteral("BautRateIndex"), 0);
    TrafficLightDB = config.ReadBool(s, QStringLiteral("TrafficLightDB"), false);
    ProtocolType = config.ReadBool(s, QStringLiteral("ProtocolType"), false);
    DeviceType = config.ReadInteger(s, QStringLiteral("DeviceType"), 0);
    IsManualDisplayControl = config.ReadBool(s, QStringLiteral("IsManualDisplayControl"), false);
    IsOkAfterWgt = config.ReadBool(s, QStringLiteral("IsOkAfterWgt"), true);
    IsCarNrAfterWgt = config.ReadBool(s, QStringLiteral("IsCarNrAfterWgt"), false);
    IsAdvertActive = config.ReadBool(s, QStringLiteral("IsAdvertActive"), false);
    AdvertText = config.ReadString(s, QStringLiteral("AdvertText"), QString());
    Ethernet = config.ReadBool(s, QStringLiteral("Ethernet"), false);
    EthernetIP = config.ReadString(s, QStringLiteral("EthernetIP"), QString());
    EthernetPort = config.ReadString(s, QStringLiteral("EthernetPort"), QString());
    GraphicWidth = config.ReadInteger(s, QStringLiteral("GraphicWidth"), 160);
    GraphicHeight = config.ReadInteger(s, QStringLiteral("GraphicHeight"), 112);
    // The stored default is the path that existing station files carry.
    GraphicFilePath = config.ReadString(s, QStringLiteral("GraphicFilePath"), QStringLiteral("C:\\LedDisplay\\LedDisplay.bmp"));
}

// ---------------------------------------------------------------------------
// Frames

QString TDisplay_Outer::RightAligned(const QString &text, int places, QChar longFill)
{
    // A text that doesn't fit is replaced as a whole: "1234567" in 6 places gives six fill
    // characters, where cutting it would show 123456, a wrong weight.
    if (text.size() > places)
        return QString(places, longFill);
    return text.rightJustified(places, QLatin1Char(' '));
}

// Start byte, 6 places of text, 5 spaces and a 10-byte tail make 22 bytes. An invalid reading
// fills the 6 places with underscores.
QByteArray TDisplay_Outer::OstraFrame(const QString &text, bool valid)
{
    QByteArray f(1, '\x02');
    f += valid ? RightAligned(text, 6).toLatin1() : QByteArray("______");
    f += QByteArray(5, ' ');
    // The literal is split after A0 because a hex escape takes in all hex digits that follow and
    // would swallow the zeros.
    f += QByteArray("\x26\xA0" "00000\r\n\x04", 10);
    return f;
}

QByteArray TDisplay_Outer::OstraBlank()
{
    QByteArray f(1, '\x02');
    f += QByteArray(11, ' ');
    f += QByteArray("\x26\xA0" "00000\r\n\x04", 10);
    return f;
}

// The status never goes without the light before it. Six characters of text give 8 bytes with no
// option, 9 with the light only and 11 with the status.
QByteArray TDisplay_Outer::LedItFrame(const QString &text, char light, char status, bool withLight, bool withStatus)
{
    QByteArray f(1, '\x02');
    if (withLight || withStatus)
        f += light;
    if (withStatus) {
        f += status;
        f += '8';
    }
    f += text.toLatin1();
    f += '\x03';
    return f;
}

// Codes without a case of their own, 0 among them, send '3'. The frame is 16 bytes long.
QByteArray TDisplay_Outer::LedItSpeedFrame(int baudIndex)
{
    char speed = '3';
    switch (baudIndex) {
    case 4: speed = '0'; break;
    case 5: speed = '1'; break;
    case 6: speed = '2'; break;
    case 9: speed = '4'; break;
    default: break;
    }
    QByteArray f(1, '\x02');
    f += speed;
    f += "0:03";
    f += QByteArray(9, '0');
    f += '\x03';
    return f;
}

// The length byte counts what lies between itself and the checksum: two zeros, the attribute, the
// text and two 0xFF bytes, so text size + 5. A single space with attribute 0x89 gives length 6, a
// byte total of 0x2FE and so the checksum 0xFE.
QByteArray TDisplay_Outer::AdrisText(const QByteArray &text, quint8 attribute)
{
    QByteArray f("\x20\x31", 2);
    f += char(text.size() + 5);
    f += QByteArray(2, '\0');
    f += char(attribute);
    f += text;
    f += "\xFF\xFF";
    f += char(Sum(f));
    return f;
}

QByteArray TDisplay_Outer::AdrisScrollStart(int lastTextLength)
{
    QByteArray f("\x20\x33\x03", 3);
    f += char(lastTextLength < 16 ? 0x80 : 0xFF);
    // The explicit length keeps the zero byte, at which a plain literal would end.
    f += QByteArray("\x03\x00", 2);
    f += char(Sum(f));
    return f;
}

QByteArray TDisplay_Outer::AdrisScrollStop()
{
    QByteArray f("\x20\x33\x00", 3);
    f += char(Sum(f));
    return f;
}

// The weight goes out in tonnes with a decimal comma: "12340" becomes "  12,34" in 7 places. An
// invalid reading or a text that isn't a number gives "0,00", which BlankFrame uses as well.
QByteArray TDisplay_Outer::SchenckFrame(const QString &weightText, bool valid)
{
    QString t = QStringLiteral("0,00");
    bool ok = false;
    const double kg = weightText.trimmed().toDouble(&ok);
    if (valid && ok)
        t = QString::number(std::round(kg) / 1000.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    QByteArray f("\x02\x50\x81\xB3\x74\x86\xD6\x98\x10\x23\xC8\x21", 12);
    f += RightAligned(t, 7).toLatin1();
    f += QByteArray("\x74\x81\x03\x36\x09\x32\x33\xCE\x90\x4D\x81\x83\x04\x04\x19\x34\xC8\x0A\x0D\x0A\x0D\xFE", 22);
    return f;
}

// Each character takes two bytes. If the whole text is an integer, a digit goes out as 17 and its
// value, so "15" gives 11 01 11 05 in hex. Other characters go out as 0 and their Latin-1 code,
// and so do the digits of a text like "1.5".
QByteArray TDisplay_Outer::RgbFrame(const QString &text)
{
    QByteArray f("\x08\x0C\x74\x01\x00\x07\x0A\x00\xFF\x00", 10);
    bool integer = false;
    text.trimmed().toLongLong(&integer);
    for (QChar c : text) {
        const char ch = char(c.toLatin1());
        if (integer && ch >= '0' && ch <= '9') {
            f += char(17);
            f += char(ch - '0');
        } else {
            f += '\0';
            f += ch;
        }
    }
    f += QByteArray(6, '\0');
    return f;
}

QByteArray TDisplay_Outer::SoehnleFrame(const QString &text, bool valid)
{
    QByteArray f(1, ' ');
    f += valid ? RightAligned(text, 5).toLatin1() : QByteArray("_____");
    f += "   \r\n";
    return f;
}

// Close sends this frame once, and SendStep repeats it while BlankFlag is set. GraphicLed would
// get an empty array, but Step and Close return earlier for it.
QByteArray TDisplay_Outer::BlankFrame() const
{
    switch (DeviceType) {
    case Ostra: return OstraBlank();
    case LedIT: return LedItFrame(QString(6, QLatin1Char(' ')), '0', '0', TrafficLightDB, ProtocolType);
    case Adris: return AdrisText(" ", 0x89);
    case Schenck: return SchenckFrame(QString(), false);
    case RgbSerial: return RgbFrame(QStringLiteral(" "));
    case Soehnle: return QByteArray(" _____   \r\n");
    default: return {};
    }
}

// ---------------------------------------------------------------------------
// Link

void TDisplay_Outer::ConfigureLink()
{
    // New settings go in only while the link is closed; a TCP link that is still connecting keeps
    // the ones it started with.
    if (Ethernet) {
        if (!Link.IsOpen() && !Link.IsConnecting())
            Link.SetTcp(EthernetIP, EthernetPort);
    } else if (!Link.IsOpen()) {
        TSerialSettings serial;
        serial.PortName = Com;
        serial.BaudRate = BaudRateFromCode(BautRateIndex, DefaultBaudRate);
        Link.SetSerial(serial);
    }
    EnsureYardTexts();
    Link.OpenProblemText = FormatText(strtxtComOpenProblem, {Com, Index});
    Link.ConnectProblemText.clear(); // TCP failures stay silent
    Link.ReconnectMs = 0;            // the step retries every 3000 ms
    LastText.clear();
}

void TDisplay_Outer::Open(bool prepare)
{
    if (!Active)
        return;
    if (prepare) {
        if (Link.IsOpen() || (DeviceType == GraphicLed && LinkFlag))
            return;
        ConfigureLink();
    }
    Connect(true);
    // A TCP connection may complete later or fail, so the steps start at once and retry it. A
    // serial display gets its first step from LinkOpened.
    if (Ethernet && DeviceType != GraphicLed)
        StepTimer.start();
}

// The result tells whether the link is open right now, so a TCP link still connecting gives false.
// An open link returns before BlankFlag is cleared, so a blanking holds until the next connection
// attempt. GraphicLed has no link; LinkFlag alone marks it as connected.
bool TDisplay_Outer::Connect(bool messages)
{
    if (DeviceType == GraphicLed) {
        BlankFlag = false;
        SetReading(false, QString(), 0);
        LinkFlag = true;
        return true;
    }
    if (Link.IsOpen())
        return true;
    if (!Ethernet) {
        BlankFlag = false;
        return Link.Open(messages);
    }
    BlankFlag = false;
    if (EthernetIP.trimmed().isEmpty() || EthernetPort.trimmed().isEmpty())
        return false;
    Link.Open(false);
    return Link.IsOpen();
}

void TDisplay_Outer::LinkOpened()
{
    Text.clear();
    LastText.clear();
    ForceRefresh = true;
    Mode = NextMode = ModeWeight;
    SetReading(false, QString(), 0);
    // The display may still be scrolling from before, so two stop frames go out ahead of the first
    // weight.
    if (DeviceType == Adris)
        Mode = ModeStopScroll;
    LinkFlag = true;
    if (!Ethernet)
        StepTimer.start(300);
}

void TDisplay_Outer::LinkClosed()
{
    // The next step then sends nothing and goes on to Connect.
    LinkFlag = false;
}

// The timers stop first, so no step can follow the blank frame or reopen the link. m_pictureRetry
// is left running, so the empty picture of a graphic display can still be retried.
void TDisplay_Outer::Close()
{
    StepTimer.stop();
    ModeDelayTimer.stop();
    AlternationTimer.stop();
    if (DeviceType == GraphicLed) {
        if (Active)
            RenderGraphicFile({}, {});
        LinkFlag = false;
        return;
    }
    if (Link.IsOpen() && Link.Write(BlankFrame())) {
        // The blank frame must leave before the port closes; a short wait at
        // shut-down only.
        if (Link.IsTcp())
            Link.Socket()->waitForBytesWritten(200);
        else
            Link.Port()->waitForBytesWritten(200);
    }
    Link.Close();
    LinkFlag = false;
}

void TDisplay_Outer::Blank()
{
    if (!Active)
        return;
    // Leaving a text through ModeStopScroll matters for Adris: SendStep lets its two stop frames
    // pass before the blank one.
    if (Mode != ModeWeight && Mode != ModeStopScroll && Mode != ModeStopScroll2)
        SetMode(0, ModeStopScroll, true, Text);
    BlankFlag = true;
}

// Text changes at once even if the mode follows later. Each call cancels a delayed change that is
// still waiting, so the last call wins: with 1 second and ModeScroll, the present mode stays for
// 1000 ms and scrolling comes after it.
void TDisplay_Outer::SetMode(int seconds, int mode, bool refresh, const QString &text)
{
    ModeDelayTimer.stop();
    Text = text;
    if (refresh)
        ForceRefresh = true;
    if (seconds <= 0) {
        Mode = NextMode = mode;
    } else {
        NextMode = mode;
        ModeDelayTimer.start(seconds * 1000);
    }
}

// Switching on ends a text that is showing, so that StepAdris gets back to its weight branch,
// where the alternation starts.
void TDisplay_Outer::SetWeightVisible(bool on)
{
    WeightVisible = on;
    if (!on)
        AlternationTimer.stop();
    else if (Mode != ModeWeight)
        SetMode(0, ModeStopScroll, false, Text);
}

void TDisplay_Outer::SetAutoText(bool on)
{
    AutoText = on;
    SetMode(0, ModeStopScroll, true, Text);
}

void TDisplay_Outer::SetReading(bool valid, const QString &weightText, double mass, bool state)
{
    ReadingValid = valid;
    WeightText = weightText;
    Mass = mass;
    StateFlag = state;
    // Worked out only here, so a change of WeightVisible reaches the light of a LedIT display with
    // the next reading.
    LightFlag = mass == 0 || WeightVisible;
}

// The given port and speed are needed only during Open, when ConfigureLink copies them into the
// link. Com, BautRateIndex and Active can therefore be put back before the first step runs.
void TDisplay_Outer::TestOutput(const QString &portName, int baudIndex)
{
    const QString port = Com;
    const int baud = BautRateIndex;
    const bool active = Active;
    DeviceType = LedIT;
    Com = portName;
    BautRateIndex = baudIndex;
    Active = true;
    Open(true);
    // This has to follow Open, because LinkOpened sets the mode back to ModeWeight.
    SetMode(0, ModeText, false, QString());
    // The set-up runs on the display's steps: it programs the speed under test.
    m_setupBaudIndex = baudIndex;
    Com = port;
    BautRateIndex = baud;
    Active = active;
}

// ---------------------------------------------------------------------------
// Step

void TDisplay_Outer::Step()
{
    StepTimer.stop();
    if (DeviceType == GraphicLed)
        return;
    const bool canSend = Link.IsOpen();
    bool sent = false;
    if (LinkFlag && canSend) {
        RxBuffer.clear();
        sent = SendStep();
    }
    if (LinkFlag && sent) {
        StepTimer.start(m_nextInterval > 0 ? m_nextInterval : 300);
        m_nextInterval = 0;
        return;
    }
    // Also reached with an open link, when there was nothing to send or the write failed. The link
    // then stays as it is and the next try comes after 3000 ms.
    if (!Link.IsOpen())
        Connect(false);
    StepTimer.start(3000);
}

QString TDisplay_Outer::WeightField(int places, const QString &invalid) const
{
    if (!ReadingValid)
        return invalid;
    return RightAligned(WeightText, places);
}

// The result sets the pace: true brings the next step after 300 ms, unless m_nextInterval asks for
// more, and false after 3000 ms.
bool TDisplay_Outer::SendStep()
{
    if (BlankFlag) {
        if (DeviceType == Adris && (Mode == ModeStopScroll || Mode == ModeStopScroll2))
            return StepAdris();
        Write(BlankFrame());
        return true;
    }
    switch (DeviceType) {
    case Ostra:
        if (ReadingValid && WeightText.isEmpty())
            return false;
        return Write(OstraFrame(WeightText, ReadingValid));
    case LedIT: return StepLedIt();
    case Adris: return StepAdris();
    case Schenck: return Write(SchenckFrame(WeightText, ReadingValid));
    case RgbSerial: return false; // shows nothing of its own while not blanked
    case Soehnle: {
        // After a weighing its mass replaces the live weight, but ReadingValid still decides
        // between figures and underscores.
        const QString t = WeightVisible ? QString::number(qRound64(AfterWeighingMass)) : WeightText;
        return Write(SoehnleFrame(t, ReadingValid));
    }
    default: return false;
    }
}

// The speed set-up goes through ModeText (query), ModeRepeat (speed frame), ModeScroll (pause) and
// ModeStopScroll (restart of the link). In the other modes a step sends the weight.
bool TDisplay_Outer::StepLedIt()
{
    switch (Mode) {
    case ModeText:
        Write(QByteArray("\xFE\x05\x67\x57", 4));
        // The answer has 2000 ms to arrive. If it comes, the receive handler turns ModeStopScroll
        // into ModeRepeat; if not, the next step restarts the link without having sent a speed.
        m_nextInterval = 2000;
        Mode = ModeStopScroll;
        return true;
    case ModeRepeat:
        Write(LedItSpeedFrame(m_setupBaudIndex >= 0 ? m_setupBaudIndex : BautRateIndex));
        m_setupBaudIndex = -1;
        Mode = ModeScroll;
        return true;
    case ModeScroll:
        // Nothing is sent, which gives the speed frame one more step of 300 ms before the link
        // closes.
        Mode = ModeStopScroll;
        return true;
    case ModeStopScroll:
        // The speed set-up ends with a new start of the link.
        Mode = ModeWeight;
        Link.Close();
        LinkFlag = true; // the next step reopens it
        // With the link closed and a false result, Step goes on to Connect in this same pass.
        return false;
    default: break;
    }
    const QString chars = ReadingValid ? RightAligned(WeightText, 6) : QStringLiteral("xxxxxx");
    const char light = LightFlag ? '2' : '1';
    const char status = Mass == 0 ? '8' : (StateFlag ? '0' : '1');
    return Write(LedItFrame(chars, light, status, TrafficLightDB, ProtocolType));
}

// ModeText sends a new text, ModeRepeat sends it again on each step, and ModeScroll starts the
// scrolling. ModeWeight shows the weight or switches to ModeText and calls this method again; that
// goes one level deep, since the ModeText branch doesn't call back.
bool TDisplay_Outer::StepAdris()
{
    QString show;
    switch (Mode) {
    case ModeText:
        show = Text;
        // SetMode with a delay changes only NextMode, so a long text is repeated for one second
        // before ModeScroll takes over.
        Mode = NextMode = ModeRepeat;
        if (Text.size() > 6)
            SetMode(1, ModeScroll, false, Text);
        break;
    case ModeRepeat:
        show = LastText;
        break;
    case ModeScroll:
        Write(AdrisScrollStart(int(LastText.size())));
        Mode = ModeRepeat;
        return true;
    case ModeStopScroll:
        Write(AdrisScrollStop());
        Mode = ModeStopScroll2;
        return true;
    case ModeStopScroll2:
        Write(AdrisScrollStop());
        Mode = ModeWeight;
        return true;
    default: {
        const bool automatic = AutoText || !IsManualDisplayControl;
        if (automatic && WeightVisible) {
            // StartAlternation sets its first text at once. With Mass at 100 or less it sets
            // ModeWeight instead, and the live weight is shown below.
            if (!AlternationTimer.isActive())
                StartAlternation();
            if (Mode == ModeText)
                return StepAdris();
        } else if (automatic && Mass < 100 && !PlateText.trimmed().isEmpty()) {
            // ModeRepeat then holds the plate until the mode is set again.
            SetMode(0, ModeText, true, PlateText.trimmed());
            return StepAdris();
        }
        if (!ReadingValid || WeightText.isEmpty() || WeightText.size() > 6)
            show = QStringLiteral("xxxxxx");
        else
            show = WeightText.rightJustified(6, QLatin1Char(' '));
        break;
    }
    }
    if (show.size() > 22)
        show = show.left(22);
    // Going from "  1200" to "  1220" needs no refresh: both are numbers of the same length, so
    // 0x09 is sent. Leaving "xxxxxx", a number after a text, one text after another and a change
    // of length each lead to 0x89.
    const QString last = LastText.trimmed();
    const QString next = show.trimmed();
    if ((last == QLatin1String("xxxxxx") && next != last) || (IsNumber(next) && !IsNumber(last)) ||
        (!IsNumber(next) && !IsNumber(last) && next != last))
        ForceRefresh = true;
    const bool refresh = ForceRefresh || show.size() != LastText.size();
    ForceRefresh = false;
    // Kept with its padding, because ModeRepeat sends it again and its length is compared with
    // that of the next text.
    LastText = show;
    return Write(AdrisText(ToCodePage(show, 1250), refresh ? 0x89 : 0x09));
}

void TDisplay_Outer::StartAlternation()
{
    AltStep = IsOkAfterWgt ? 1 : (IsCarNrAfterWgt ? 2 : 0);
    AlternationTick();
}

// Shows the text of AltStep, picks the next one and sets the time until then. With "OK" and plate
// both enabled, the cycle is "OK" for 3 s, the mass for 4 s and the plate for 4 s; with both
// disabled, the mass is sent anew every 4 s.
void TDisplay_Outer::AlternationTick()
{
    AlternationTimer.stop();
    // The alternation ends here: the timer stays stopped and the live weight returns.
    if (!WeightVisible || Mass <= 100) {
        SetMode(0, ModeWeight, false, Text);
        return;
    }
    switch (AltStep) {
    case 1:
        SetMode(0, ModeText, true, QStringLiteral("  OK"));
        AlternationTimer.start(3000);
        AltStep = 0;
        break;
    case 2:
        SetMode(0, ModeText, true, AfterWeighingPlate);
        AlternationTimer.start(4000);
        AltStep = IsOkAfterWgt ? 1 : 0;
        break;
    default:
        SetMode(0, ModeText, true, RightAligned(QString::number(qRound64(AfterWeighingMass)), 6));
        AlternationTimer.start(4000);
        AltStep = IsCarNrAfterWgt ? 2 : (IsOkAfterWgt ? 1 : 0);
        break;
    }
}

// ---------------------------------------------------------------------------
// Graphic picture

QImage TDisplay_Outer::GraphicPicture(const std::vector<double> &axles, const QStringList &lines) const
{
    // A painter can't work on an image of size 0, hence at least 1 by 1 pixel. It can't draw on an
    // indexed image either, so the conversion comes last.
    QImage img(qMax(1, GraphicWidth), qMax(1, GraphicHeight), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setPen(Qt::white);
    // With axles, only the first line is used, as a heading. With neither axles nor lines the
    // picture stays black.
    if (!axles.empty()) {
        int y = 0;
        if (!lines.isEmpty() && !lines.front().isEmpty()) {
            p.setFont(GraphicFont(8, true));
            const QFontMetrics fm(p.font());
            p.drawText(QRect(0, 0, img.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, lines.front());
            y = fm.height();
        }
        p.setFont(GraphicFont(7, false));
        p.setPen(Qt::yellow);
        const QFontMetrics fm(p.font());
        double sum = 0;
        for (size_t i = 0; i < axles.size(); ++i) {
            const QString t = QStringLiteral("%1. %2").arg(i + 1).arg(QString::number(qRound64(axles[i])).rightJustified(8));
            p.drawText(20, y + fm.ascent(), t);
            y += fm.height();
            // The exact values are added and rounded once, so the total may differ from the rows:
            // two axles of 1000.4 show as 1000 each and 2001 together.
            sum += axles[i];
        }
        QFont f = GraphicFont(8, false);
        f.setUnderline(true);
        p.setFont(f);
        const int x = 20 + QFontMetrics(GraphicFont(7, false)).horizontalAdvance(QStringLiteral("     "));
        p.drawText(x, y + 1 + QFontMetrics(f).ascent(), QString::number(qRound64(sum)).rightJustified(8));
    } else if (!lines.isEmpty()) {
        p.setFont(GraphicFont(9, true));
        const QFontMetrics fm(p.font());
        const int lh = fm.boundingRect(QStringLiteral("A")).height();
        // Centres the block of lines. At a height of 112 with three lines of 12 pixels, y is 56 -
        // 6 - 12 = 38, and the block runs from 38 to 74 around the middle at 56.
        int y = img.height() / 2 - lh / 2 - lh * (int(lines.size()) - 1) / 2;
        for (const QString &l : lines) {
            p.drawText(QRect(0, y, img.width(), lh), Qt::AlignHCenter | Qt::AlignVCenter, l);
            y += lh;
        }
    }
    p.end();
    return img.convertToFormat(QImage::Format_Indexed8);
}

// After a failed first save the result is false, although a retry may still write the picture
// later.
bool TDisplay_Outer::RenderGraphicFile(const std::vector<double> &axles, const QStringList &lines)
{
    if (!Active || GraphicFilePath.isEmpty())
        return false;
    const QImage img = GraphicPicture(axles, lines);
    if (img.save(GraphicFilePath, "BMP"))
        return true;
    // The display software may hold the file for a moment: eleven more tries,
    // 200 ms apart, from the event loop so that the window never waits.
    m_pendingPicture = img;
    m_pictureTries = 0;
    m_pictureRetry.start(200);
    return false;
}
