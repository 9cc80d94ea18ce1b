#pragma once
// Settings of the link to the Axapta ERP database and its archive database
// (Microsoft SQL Server), from [Axapta] of the station file, loaded with the station
// options. The main database's connection also serves the Subiekt database.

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

    QString Text; // the branch's identifier (Branch)
    std::unique_ptr<TAxaptaKetril> Main;    // the main ERP database
    std::unique_ptr<TAxaptaKetril> Archive; // the archive database
};
