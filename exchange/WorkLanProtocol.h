#pragma once
// The station-to-station line protocol. A message is a line of "|"-separated fields
// without any terminator, tag "WL" first, the command second, in the ANSI code page.
// The client asks ("WL|GS|<scale id>" and five confirmations); the server answers
// every request it takes with
//   "WL|" command "|" light mode "||" scale id "|" pass counter "|" event flag "|"
// and says nothing to anything else. The event flag of the asked scale is cleared
// by the answer that reports it, so each event is reported once.

#include <QString>
#include <QStringList>

#include <optional>

class TWorkLANClient;
class TWeightOpt;

// What the server reads and changes at its station.
class ILanScaleStation
{
public:
    virtual ~ILanScaleStation() = default;
    // The light control mode of light module 1 (0 automatic, 1 semi, 2 manual).
    virtual int LightMode() const = 0;
    // The position 0..4 of the scale with that database id; 0 when none has it.
    virtual int ScalePosition(int DatabaseId) const = 0;
    virtual int PassCounter(int Position) const = 0;
    // The event flag of the scale at the position, cleared by reading it.
    virtual bool TakeEventFlag(int Position) = 0;
    virtual void SetTrafficLightMode(int Mode) = 0;
};

// The request the client's present request kind and values make.
QString BuildLanRequest(const TWorkLANClient &Client);

// The requests one receive event holds: a new request starts at every "WL|" (two
// polls sent back to back often arrive as one read).
QStringList SplitLanRequests(const QString &Received);

// The answer to one request, or nothing for a line that is not a request.
std::optional<QString> AnswerLanRequest(const QString &Request, ILanScaleStation &Station);

// An answer the client's owner takes: more than four fields, the first "WL".
bool IsLanAnswer(const QString &Answer);

// The station's scales and light modules as the server sees them.
class TStationLanState : public ILanScaleStation
{
public:
    explicit TStationLanState(TWeightOpt &Options) : m_options(Options) {}
    int LightMode() const override;
    int ScalePosition(int DatabaseId) const override;
    int PassCounter(int Position) const override;
    bool TakeEventFlag(int Position) override;
    void SetTrafficLightMode(int Mode) override;

private:
    TWeightOpt &m_options;
};
