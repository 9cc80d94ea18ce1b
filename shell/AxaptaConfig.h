#pragma once
// Settings of the link to the Axapta ERP database and its archive database
// (Microsoft SQL Server). The station creates them empty; no key of the station
// file feeds them.

#include <QString>

#include <memory>

class TAxaptaKetril
{
public:
    TAxaptaKetril() = default;

    QString Server;
    QString Database;
    bool WindowsAuthentication = false;
    QString UserName;
    QString Password; // kept in memory only; never logged
};

class TAxaptaConfig
{
public:
    TAxaptaConfig() : Main(std::make_unique<TAxaptaKetril>()), Archive(std::make_unique<TAxaptaKetril>()) {}
    TAxaptaConfig(const TAxaptaConfig &) = delete;
    TAxaptaConfig &operator=(const TAxaptaConfig &) = delete;

    QString Text; // nothing in the station reads it
    std::unique_ptr<TAxaptaKetril> Main;    // the main ERP database
    std::unique_ptr<TAxaptaKetril> Archive; // the archive database
};
