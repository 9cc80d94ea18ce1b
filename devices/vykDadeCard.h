#pragma once
// The input/output control module (MS8/MS16: eight inputs, eight outputs) with
// the program it runs and the four ROGER card readers it can poll.

#include <QString>

#include <array>
#include <memory>
#include <vector>

class TConfig;
class TLoadWgt;
class TScale;

// Settings of one ROGER reader on the control module; section "ROGER_<Index>".
class TRogerParamItem
{
public:
    explicit TRogerParamItem(int index) : Index(index) {}

    int Index = 0;
    bool Active = false;
    int DeviceType = 1;  // the reader's address among the module's readers
    int Scl_Nbr = 1;     // scale number the reader belongs to
    int Type = 0;        // 0 entry barrier, 1 weighing and exit barrier
    bool PollTurn = false;

    void LoadFromConfig(TConfig &config);
    void Assign(const TRogerParamItem &source);
};

class TDadeCard
{
public:
    explicit TDadeCard(TScale *scale);
    TDadeCard(const TDadeCard &) = delete;
    TDadeCard &operator=(const TDadeCard &) = delete;

    bool Active = false;
    QString Com;
    QString EthernetIP;
    int EthernetPort = 0;
    bool Ethernet = false;
    quint8 ProgramCode = 0; // 0 none, else 1 or 6..15
    TScale *Scale = nullptr;
    std::vector<std::unique_ptr<TRogerParamItem>> RogerReaders;       // always four, indexes 0..3
    std::vector<std::unique_ptr<TRogerParamItem>> ActiveRogerReaders; // copies of the active ones
    // The loading records of scales 1..5; owned by the station options, never
    // freed here.
    std::array<TLoadWgt *, 5> LoadWgt{};

    // Replaces the copies by fresh copies of the active configured readers, the
    // first of them holding the poll turn.
    void RebuildActiveRogerReaders();

    bool IsConnected() const { return m_connected; }
    void Close() { m_connected = false; }

private:
    bool m_connected = false;
};
