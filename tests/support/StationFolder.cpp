#include "support/StationFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "support/StationTemplate.h"

namespace vyktest {

StationFolder::StationFolder(bool CopyDatabase)
{
    qputenv("VYK_COMMON_APPDATA", dir.path().toUtf8());
    QDir().mkpath(configFolder());
    QDir().mkpath(QFileInfo(TModuleDataBase::LocalDatabasePath()).absolutePath());
    if (!CopyDatabase)
        return;
    TDbConnection c;
    c.Params = databaseParams();
    OpenStationCopy(c, TModuleDataBase::LocalDatabasePath());
    c.Close();
}

QString StationFolder::configFolder() const { return dir.filePath(QStringLiteral("Orvel/Vyk/config")); }

QString StationFolder::configFile() const { return configFolder() + QStringLiteral("/conf.ini"); }

QStringList StationFolder::databaseParams() const
{
    return {QStringLiteral("Database=") + TModuleDataBase::LocalDatabasePath(), QStringLiteral("User_Name=SYSDBA"),
            QStringLiteral("Protocol=Local"), QStringLiteral("CharacterSet=UTF8")};
}

void StationFolder::writeConfig(const QByteArray &Extra) const
{
    QFile f(configFile());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("[Params]\r\nlang=Polish\r\nNormalWeight=1\r\nDoubleWeight=1\r\n" + Extra +
            "\r\n[DataBase]\r\nLocal=1\r\n");
}

} // namespace vyktest
