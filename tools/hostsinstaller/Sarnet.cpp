#include "tools/hostsinstaller/Sarnet.h"

#include "tools/hostsinstaller/CmdUtils.h"
#include "tools/hostsinstaller/uHostsFiles.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

// Dotted IPv4 (four numbers 0-255) or IPv6 without a zone.
bool IsIpAddress(const QString &Value)
{
    static const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    if (const auto m = ipv4.match(Value); m.hasMatch()) {
        for (int i = 1; i <= 4; ++i)
            if (m.captured(i).toInt() > 255)
                return false;
        return true;
    }
    if (!Value.contains(QLatin1Char(':')) || Value.contains(QLatin1Char('%')))
        return false;
    QHostAddress a;
    return a.setAddress(Value) && a.protocol() == QAbstractSocket::IPv6Protocol;
}

// A host name: dot-separated labels of letters, digits and inner hyphens, each
// 1-63 characters, 253 in all.
bool IsHostName(const QString &Value)
{
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (Value.isEmpty() || Value.size() > 253)
        return false;
    for (const QString &l : Value.split(QLatin1Char('.')))
        if (!label.match(l).hasMatch())
            return false;
    return true;
}

// A service name or alias: one word of letters, digits and . _ + -.
bool IsServiceName(const QString &Value)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+-]{0,63}$"));
    return word.match(Value).hasMatch();
}

bool IsPort(const QString &Value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(Value).hasMatch())
        return false;
    const int port = Value.toInt();
    return port >= 1 && port <= 65535;
}

bool IsProtocol(const QString &Value)
{
    return Value.compare(QLatin1String("tcp"), Qt::CaseInsensitive) == 0 ||
           Value.compare(QLatin1String("udp"), Qt::CaseInsensitive) == 0;
}

// The first value that would not stay one field of its line, as its error text;
// empty when all are sound.
QString InvalidValue(const QString &Kind, const QStringList &List)
{
    const auto value = [&](const char *Name) { return GetSwitchValue(List, QString::fromLatin1(Name)); };
    const bool service = Kind.endsWith(QLatin1String("service"));
    const QString name = value("name=");
    if (service ? !IsServiceName(name) : !IsHostName(name))
        return QStringLiteral("Param name= is not a valid %1 name").arg(service ? QStringLiteral("service")
                                                                                : QStringLiteral("host"));
    if (Kind == QLatin1String("addhost") && !IsIpAddress(value("ipaddress=")))
        return QStringLiteral("Param ipaddress= is not an IPv4 or IPv6 address");
    if (Kind == QLatin1String("addservice")) {
        if (!IsPort(value("port=")))
            return QStringLiteral("Param port= is not a port number 1-65535");
        if (!IsProtocol(value("protocol=")))
            return QStringLiteral("Param protocol= is not tcp or udp");
        for (const QString &alias : value("aliases=").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!IsServiceName(alias))
                return QStringLiteral("Param aliases= holds an invalid alias");
    }
    return QString();
}

// A value with a line break or another control character would put a line of
// its own into the file.
bool HoldsControlCharacter(const QString &Value)
{
    for (QChar c : Value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

struct TActionTexts
{
    const char *Switch;
    const char *Done;
    const char *NotDone;
};

// In the order an action is chosen when several are given.
const TActionTexts kActions[] = {
    {"addservice", "Service has been successfully added.", "Service has NOT been added."},
    {"addhost", "Host has been successfully added.", "Host has NOT been added."},
    {"removehost", "Host has been successfully removed.", "Host has NOT been removed."},
    {"removeservice", "Service has been successfully removed.", "Service has NOT been removed."},
};

} // namespace

QString SarnetUsageText()
{
    static const char *const lines[] = {
        "Sarnet tool verion 1.0.2",
        "",
        "Usage:",
        "    -help                  \t\t- show this message",
        "    -silent                \t\t- do not show any dialogs",
        "    -addservice            \t- add tcp/ip service to SERVICES file",
        "        -name=<value>      \t- service name",
        "        -port=<value>      \t- port number",
        "        -protocol=<value>  \t- protocol",
        "        -aliases=<value>   \t- aliases",
        "        -comment=<value>   \t- comment line for service",
        "    -addhost               \t- add tcp/ip host to HOSTS file",
        "        -name=<value>      \t- host name",
        "        -ipaddress=<value> \t- IP address for host",
        "        -comment=<value>   \t- comment line for host",
        "    -removeservice         \t- remove tcp/ip service",
        "        -name=<value>      \t- service name",
        "    -removehost            \t- remove tcp/ip host",
        "        -name=<value>      \t- host name",
    };
    QString text;
    for (const char *l : lines)
        text += QString::fromLatin1(l) + QLatin1Char('\r');
    return text;
}

QString SarnetErrorText(const QString &Message)
{
    return QStringLiteral("Error : %1\rFor help type : Sarnet -help").arg(Message);
}

int RunSarnet(const QStringList &Arguments, const TSarnetShow &Show)
{
    QStringList list;
    const QString error = ParseSwitches(SarnetSwitches(), Arguments, list);
    const bool silent = FindSwitch(list, QStringLiteral("silent")) >= 0;
    auto show = [&](TSarnetBox Kind, const QString &Text) {
        if (!silent && Show)
            Show(Kind, Text);
    };
    auto fail = [&](const QString &Message) {
        show(TSarnetBox::Error, SarnetErrorText(Message));
        return SarnetExit::CommandLineError;
    };
    if (!error.isEmpty())
        return fail(error);
    if (FindSwitch(list, QStringLiteral("help")) >= 0) {
        show(TSarnetBox::Info, SarnetUsageText());
        return SarnetExit::Done;
    }
    const TActionTexts *action = nullptr;
    for (const TActionTexts &a : kActions)
        if (FindSwitch(list, QString::fromLatin1(a.Switch)) >= 0) {
            action = &a;
            break;
        }
    if (!action) {
        show(TSarnetBox::Info, SarnetUsageText());
        return SarnetExit::Done;
    }
    const QString kind = QString::fromLatin1(action->Switch);
    QStringList required{QStringLiteral("name=")};
    if (kind == QLatin1String("addservice"))
        required << QStringLiteral("port=") << QStringLiteral("protocol=");
    else if (kind == QLatin1String("addhost"))
        required << QStringLiteral("ipaddress=");
    for (const QString &r : required)
        if (GetSwitchValue(list, r).isEmpty())
            return fail(QStringLiteral("Param %1 need value").arg(r));
    for (const QString &entry : list) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq >= 0 && HoldsControlCharacter(entry.mid(eq + 1)))
            return fail(QStringLiteral("Param %1 holds a control character").arg(entry.left(eq + 1)));
    }

    // Every field must stay one field of its line: a blank, a "#" or a malformed
    // address would add a host, comment the line out or break the file.
    if (const QString invalid = InvalidValue(kind, list); !invalid.isEmpty()) {
        show(TSarnetBox::Error, SarnetErrorText(invalid));
        return SarnetExit::ActionFailed;
    }

    const QString name = GetSwitchValue(list, QStringLiteral("name="));
    const QString comment = GetSwitchValue(list, QStringLiteral("comment="));
    bool ok = false;
    if (kind == QLatin1String("addservice"))
        ok = AddService(name, GetSwitchValue(list, QStringLiteral("port=")),
                        GetSwitchValue(list, QStringLiteral("protocol=")), GetSwitchValue(list, QStringLiteral("aliases=")),
                        comment);
    else if (kind == QLatin1String("addhost"))
        ok = AddHost(GetSwitchValue(list, QStringLiteral("ipaddress=")), name, comment);
    else if (kind == QLatin1String("removehost"))
        ok = RemoveHost(name);
    else
        ok = RemoveService(name);
    show(TSarnetBox::Info, QString::fromLatin1(ok ? action->Done : action->NotDone));
    return ok ? SarnetExit::Done : SarnetExit::ActionFailed;
}
