#pragma once
// A station's common data folder for tests that run the station program's own start:
// VYK_COMMON_APPDATA points at a temporary folder holding the settings folder and the
// local station database, a copy of the build's station database.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vyktest {

class StationFolder
{
public:
    // CopyDatabase false: the folder holds no database yet (the set-up program makes it).
    explicit StationFolder(bool CopyDatabase = true);
    QString configFolder() const;
    QString configFile() const;
    // The local database's connection parameters.
    QStringList databaseParams() const;
    // conf.ini: Polish, normal and double weighings, then Extra (more [Params] keys or
    // whole sections), then the local database.
    void writeConfig(const QByteArray &Extra = {}) const;

    QTemporaryDir dir;
};

} // namespace vyktest
