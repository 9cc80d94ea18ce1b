#include "tools/hostsinstaller/Sarnet.h"

#include "tools/hostsinstaller/CmdUtils.h"
#include "tools/hostsinstaller/uHostsFiles.h"

namespace {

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
