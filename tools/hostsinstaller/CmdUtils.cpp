#include "tools/hostsinstaller/CmdUtils.h"

bool TSwitchDef::TakesValue() const
{
    return QString::fromLatin1(Name).endsWith(QLatin1Char('='));
}

QString TSwitchDef::BareName() const
{
    QString n = QString::fromLatin1(Name);
    if (n.endsWith(QLatin1Char('=')))
        n.chop(1);
    return n;
}

const std::vector<TSwitchDef> &SarnetSwitches()
{
    static const std::vector<TSwitchDef> table{
        {"help"},  {"silent"}, {"addservice"}, {"addhost"},  {"removeservice"}, {"removehost"},
        {"name="}, {"port="},  {"protocol="},  {"aliases="}, {"comment="},      {"ipaddress="},
    };
    return table;
}

namespace {

QString EntryName(const QString &Entry)
{
    const qsizetype eq = Entry.indexOf(QLatin1Char('='));
    return eq < 0 ? Entry : Entry.left(eq);
}

} // namespace

QString ParseSwitches(const std::vector<TSwitchDef> &Switches, const QStringList &Arguments, QStringList &List)
{
    List.clear();
    for (const QString &param : Arguments) {
        if (param.isEmpty() || (param[0] != QLatin1Char('-') && param[0] != QLatin1Char('/')))
            return QStringLiteral("Token unknown : %1").arg(param);
        const QString rest = param.mid(1);
        const qsizetype eq = rest.indexOf(QLatin1Char('='));
        QString name = (eq < 0 ? rest : rest.left(eq)).toLower();
        QString value = eq < 0 ? QString() : rest.mid(eq + 1).toLower();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        for (const QString &entry : List)
            if (QString::compare(EntryName(entry), name, Qt::CaseInsensitive) == 0)
                return QStringLiteral("Dublicate switch : %1").arg(name);
        const TSwitchDef *def = nullptr;
        for (const TSwitchDef &s : Switches)
            if (QString::compare(s.BareName(), name, Qt::CaseInsensitive) == 0) {
                def = &s;
                break;
            }
        if (!def)
            return QStringLiteral("Unknown switch : %1").arg(name);
        if (!def->TakesValue()) {
            if (!value.isEmpty())
                return QStringLiteral("Param %1 no need value").arg(name);
            List.append(name);
        } else {
            List.append(name + QLatin1Char('=') + value);
        }
    }
    return QString();
}

int FindSwitch(const QStringList &List, const QString &Name)
{
    const bool byName = Name.endsWith(QLatin1Char('='));
    const QString wanted = byName ? Name.left(Name.size() - 1) : Name;
    for (int i = 0; i < List.size(); ++i) {
        const QString &entry = List[i];
        const QString have = byName ? EntryName(entry) : entry;
        if (byName && !entry.contains(QLatin1Char('=')))
            continue;
        if (QString::compare(have, wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString GetSwitchValue(const QStringList &List, const QString &Name)
{
    const int i = FindSwitch(List, Name);
    if (i < 0)
        return QString();
    const QString &entry = List[i];
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : entry.mid(eq + 1);
}
