/*
 * Builds and reads the messages of the link without touching a socket. The client makes its
 * request with BuildLanRequest; the server cuts what it received with SplitLanRequests and passes
 * each piece to AnswerLanRequest, which works through ILanScaleStation. TStationLanState carries
 * that interface out on the station's options, so an answer reports the scales and light modules
 * as they are at that moment.
 */
#include "exchange/WorkLanProtocol.h"

#include "devices/vykTrafficLight.h"
#include "devices/vykWorkLAN.h"
#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLanProtocol, "vyk.exchange.lan.protocol")

namespace {

constexpr QLatin1String kTag("WL");

// Takes the number only if the whole text is one: "12" gives 12, while "12a" and an empty field
// give Default.
int toInt(const QString &Text, int Default)
{
    bool ok = false;
    const int v = Text.toInt(&ok);
    return ok ? v : Default;
}

} // namespace

// The position of the scale id differs by command, and AnswerLanRequest relies on it: scale 7 with
// weighing 55 and value 1 gives "WL|WGT_OK|55|7|1", but its poll is "WL|GS|7".
QString BuildLanRequest(const TWorkLANClient &c)
{
    const QString id = QString::number(c.ScaleDbId);
    switch (c.RequestKind) {
    case TLanRequestKind::StatusPoll:
        return QStringLiteral("WL|GS|") + id;
    case TLanRequestKind::LightMode:
        return QStringLiteral("WL|ANPR_M|") + QString::number(c.AnprMode);
    case TLanRequestKind::WeighingConfirmed:
        return QStringLiteral("WL|WGT_OK|%1|%2|%3").arg(c.WeighingNumber).arg(id).arg(c.RequestValue);
    case TLanRequestKind::PlateCleared:
        return QStringLiteral("WL|ANPR_CLEAR|") + id;
    case TLanRequestKind::AdviceConfirmed:
        return QStringLiteral("WL|AWIZO_OK|%1|%2|%3").arg(c.AdviceNumber).arg(id).arg(c.RequestValue);
    case TLanRequestKind::ExitConfirmed:
        return QStringLiteral("WL|EXIT_OK|%1|%2").arg(id).arg(c.RequestValue);
    }
    // Reached for a value outside the listed kinds; SendNextRequest sends nothing for an empty
    // text.
    return {};
}

QStringList SplitLanRequests(const QString &Received)
{
    const QString start = QStringLiteral("WL|");
    QStringList out;
    qsizetype from = 0;
    // The search starts at 1 so that the tag opening the text does not cut off an empty piece.
    // "WL|GS|3WL|GS|3" is cut at 7 into two polls. Text ahead of the first tag becomes a piece of
    // its own, which AnswerLanRequest turns down.
    for (qsizetype at = Received.indexOf(start, 1); at > 0; at = Received.indexOf(start, at + 1)) {
        out << Received.mid(from, at - from);
        from = at;
    }
    // Empty input still yields one empty piece, so the list is never empty.
    if (from < Received.size() || out.isEmpty())
        out << Received.mid(from);
    return out;
}

std::optional<QString> AnswerLanRequest(const QString &Request, ILanScaleStation &Station)
{
    const QStringList f = Request.split(QLatin1Char('|'));
    if (f.size() < 2 || f[0] != kTag)
        return std::nullopt;
    const QString &command = f[1];
    // The field holding the scale id, -1 for a request without one.
    int idField = -1;
    if (command == QLatin1String("GS") || command == QLatin1String("ANPR_CLEAR")) {
        idField = f.size() >= 3 ? 2 : -1;
    } else if (command == QLatin1String("ANPR_M")) {
        if (f.size() < 3)
            return std::nullopt;
        // A value that is not a number goes on as -1; the light control takes only
        // one of its three modes, but the request is answered either way, so the
        // peer learns the mode that holds instead of waiting out its time-out.
        Station.SetTrafficLightMode(toInt(f[2], -1));
    } else if (command == QLatin1String("WGT_OK") || command == QLatin1String("AWIZO_OK")) {
        if (f.size() < 3)
            return std::nullopt;
        // The weighing or advice number and the value are read and not used further.
        idField = f.size() >= 4 ? 3 : -1;
    } else if (command == QLatin1String("EXIT_OK")) {
        if (f.size() < 3)
            return std::nullopt;
        idField = 2;
    } else {
        return std::nullopt;
    }
    // A request without an id is answered for position 0 with scale id 0; an id that is not a
    // number is looked up as 0.
    const int scaleId = idField >= 0 ? toInt(f[idField], 0) : 0;
    const int position = idField >= 0 ? Station.ScalePosition(scaleId) : 0;
    // Read after the command was carried out, so the answer to ANPR_M shows the mode now in force.
    const int mode = Station.LightMode();
    const int passes = Station.PassCounter(position);
    // Reading clears the flag, so this is called once per answer. Poll "WL|GS|7" with mode 2, 12
    // passes and an event gives "WL|GS|2||7|12|1|".
    const bool event = Station.TakeEventFlag(position);
    return QStringLiteral("WL|%1|%2||%3|%4|%5|")
        .arg(command)
        .arg(mode)
        .arg(scaleId)
        .arg(passes)
        .arg(event ? 1 : 0);
}

bool IsLanAnswer(const QString &Answer)
{
    // Five fields reach as far as the scale id, so "WL|GS|2||7" passes without counter and flag.
    // The server's plain "Sorry too much clients" has one field and fails.
    const QStringList f = Answer.split(QLatin1Char('|'));
    return f.size() > 4 && f[0] == kTag;
}

// ---------------------------------------------------------------------------

int TStationLanState::LightMode() const
{
    // Without a first light module the mode reported is 2, manual.
    const auto &module = m_options.TrafficLights[0];
    return module ? module->LightMode : 2;
}

int TStationLanState::ScalePosition(int DatabaseId) const { return m_options.GetScaleIndexByDbId(DatabaseId); }

int TStationLanState::PassCounter(int Position) const
{
    const TScale *s = m_options.ScaleObject(Position);
    return s ? s->PassCounter2 : 0;
}

bool TStationLanState::TakeEventFlag(int Position)
{
    TScale *s = m_options.ScaleObject(Position);
    if (!s || !s->EventFlag)
        return false;
    s->EventFlag = false;
    return true;
}

void TStationLanState::SetTrafficLightMode(int Mode)
{
    // A handler set on the server takes the mode alone and as received, -1 included; the modules
    // below are then left to it.
    if (TWorkLANServer *server = m_options.LANServer(); server && server->OnSetTrafficLightMode) {
        server->OnSetTrafficLightMode(Mode);
        return;
    }
    if (!TTrafficLight::IsLightMode(Mode)) {
        qCWarning(lcLanProtocol) << "station link: light mode" << Mode << "refused, not a mode";
        return;
    }
    // Without a window that shows the mode, the active light modules take it.
    for (auto &m : m_options.TrafficLights)
        if (m && m->Active) {
            m->LightMode = Mode;
            m->ModeDefIndex = Mode;
        }
}
