#include "devices/cGrainManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"

namespace {
const QString kSection = QStringLiteral("Analizatory");
}

QString TGrainOptItem::GetDisplayName() const
{
    if (!Name.trimmed().isEmpty())
        return Name.left(50);
    return QStringLiteral("Analizator %1").arg(Index);
}

QString TGrainManager::ActiveKey(int id)
{
    return QStringLiteral("IsActiveID_%1").arg(id);
}

void TGrainManager::LoadConfig(TConfig &c)
{
    GrainIsActive = c.ReadBool(kSection, QStringLiteral("GrainIsActive"), false);
    GrainIsFirst = c.ReadBool(kSection, QStringLiteral("GrainIsFirst"), true);
    GrainIsSecond = c.ReadBool(kSection, QStringLiteral("GrainIsSecond"), true);
    GrainProcessType = c.ReadInteger(kSection, QStringLiteral("GrainProcessType"), 0);
    LogFolder = c.ReadString(kSection, QStringLiteral("LogFolder"), QString());
    IsLogEnabled = c.ReadBool(kSection, QStringLiteral("IsLogEnabled"), false);
    LoadAnalysers(0, Analysers);
    for (auto &a : Analysers)
        a->IsActive = c.ReadBool(kSection, ActiveKey(a->Id), false);
}

void TGrainManager::LoadAnalysers(int id, std::vector<std::unique_ptr<TGrainOptItem>> &list)
{
    list.clear();
    if (!ReadAnalysers)
        return;
    std::vector<TGrainAnalyserRow> rows;
    try {
        ReadAnalysers(id, rows);
    } catch (const std::exception &e) {
        // The rows read before the failure stay in the list.
        WriteLog(QStringLiteral("LoadAnalysers: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        WriteLog(QStringLiteral("LoadAnalysers: error"));
    }
    for (const TGrainAnalyserRow &r : rows) {
        auto item = std::make_unique<TGrainOptItem>(int(list.size()) + 1);
        item->Id = r.Id;
        item->Name = r.Name;
        item->Kind = r.Kind;
        item->Folder = r.Folder;
        item->FsaIp = r.FsaIp;
        item->FsaPort = r.FsaPort;
        item->OnLog = [this](const QString &t) { return WriteLog(t); };
        list.push_back(std::move(item));
    }
}

int TGrainManager::SaveAnalysers(std::vector<std::unique_ptr<TGrainOptItem>> &list)
{
    if (!StoreAnalysers)
        return 0;
    std::vector<TGrainOptItem *> items;
    for (auto &a : list)
        if (!(a->Id == 0 && a->Deleted))
            items.push_back(a.get());
    std::vector<int> newIds;
    bool ok = false;
    try {
        ok = StoreAnalysers(items, newIds);
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("SaveAnalysers: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        WriteLog(QStringLiteral("SaveAnalysers: error"));
    }
    // A rolled-back save must not leave ids of rows that were never stored.
    if (!ok || newIds.size() != items.size())
        return 0;
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->Id = newIds[i];
    return int(list.size());
}

void TGrainManager::SaveConfig(TConfig &c)
{
    SaveAnalysers(Analysers);
    for (auto &a : Analysers)
        if (a->Id != 0)
            c.WriteBool(kSection, ActiveKey(a->Id), a->IsActive);
}

int TGrainManager::CountActive() const
{
    int n = 0;
    for (const auto &a : Analysers)
        if (a->IsActive)
            ++n;
    return n;
}

TGrainOptItem *TGrainManager::GetNextActive(int id) const
{
    bool passed = id == 0;
    for (const auto &a : Analysers) {
        if (passed && a->IsActive)
            return a.get();
        if (a->Id == id)
            passed = true;
    }
    return nullptr;
}

int TGrainManager::WriteLog(const QString &text)
{
    if (!IsLogEnabled)
        return 0;
    try {
        const QDateTime now = QDateTime::currentDateTime();
        const QString folder = JoinPath(JoinPath(LogFolder, now.toString(QStringLiteral("yyyy"))),
                                        now.toString(QStringLiteral("yyyy-MM")));
        if (LogFolder.isEmpty() || !ForceFolder(folder))
            return 0;
        QFile f(JoinPath(folder, now.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return 0;
        QByteArray lines = ToAnsi(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QLatin1Char(' ') + text);
        lines += "\r\n";
        lines += ToAnsi(QStringLiteral("HEX: ") + WordsToHexText(text));
        lines += "\r\n";
        f.write(lines);
        f.flush();
    } catch (...) {
    }
    return 0;
}
