#pragma once
// The backup tool's access to the installed station's ini file: the station's
// own settings store, read only. A missing key is added to the store in memory
// (the store's automatic creation), never to the file: the tool has no write and
// no save. A value that does not read as the asked type gives the default.

#include <QFileInfo>
#include <QString>

#include "core/vykConfig.h"

class TConfigView
{
public:
    explicit TConfigView(const QString &FileName) : m_fileName(FileName)
    {
        m_config.SetConfigType(ctIni);
        m_config.SetFileName(FileName);
        m_config.Path = FileName;
        m_config.SetAutoSave(false);
        m_config.AutoCreate = true;
    }

    bool Exists() const { return QFileInfo(m_fileName).isFile(); }
    // False for a file that cannot be read; the store is then empty.
    bool Load() { return m_config.Load(); }

    int ReadInteger(const QString &Section, const QString &Key, int Default)
    {
        return m_config.ReadInteger(Section, Key, Default);
    }
    QString ReadString(const QString &Section, const QString &Key, const QString &Default)
    {
        return m_config.ReadString(Section, Key, Default);
    }
    const TConfigElements &Elements() const { return m_config.Elements(); }

private:
    QString m_fileName;
    TConfig m_config;
};
