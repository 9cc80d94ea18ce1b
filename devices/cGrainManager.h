#pragma once
// Grain analysers of the station and their settings (section "Analizatory").
// The analysers are rows of the shared station database; whether one is used
// at this station is its own "IsActiveID_<id>" key of the station file.

#include "core/vykTestSeam.h"
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDate;
class QTcpSocket;
class QTimer;
class TConfig;

// One analyser as the database holds it.
struct TGrainAnalyserRow
{
    int Id = 0;        // ID
    QString Name;      // NAZWA
    int Kind = 0;      // RODZAJ: 0 result-file folder, 1 data server over TCP
    QString Folder;    // FOLDER
    QString FsaIp;     // FSA_IP
    QString FsaPort;   // FSA_PORT (text)
};

// An analyser and, for a data server, its TCP link. The link runs on the
// event loop (socket events and a 300 ms step timer): connect, handshake
// "0e105eff07", acknowledgement, the request {"fsa_get_data":"last"} with its
// 32-bit big-endian length, the JSON reply, then a delayed close. Nothing of it
// blocks: a server that never answers only leaves the link waiting.
class TGrainOptItem
{
public:
    explicit TGrainOptItem(int index);
    ~TGrainOptItem();
    TGrainOptItem(const TGrainOptItem &) = delete;
    TGrainOptItem &operator=(const TGrainOptItem &) = delete;

    int Id = 0; // 0 until stored
    QString Name;
    int Kind = 0;
    bool IsActive = false;
    QString Folder;
    QString FsaIp;
    QString FsaPort;
    int Order = 0;
    bool Deleted = false;
    int Index = 0; // position in its list when made, from 1
    // The measurement the data server reported last while waiting: -1 before its
    // first answer after a start, 0 when that answer held no measurement.
    int LastMeasurementId = 0;
    std::function<int(const QString &)> OnLog;
    // The JSON reply of the data server; answers the stored measurement's id
    // (above 0), which makes the link call OnResultDone with this analyser.
    std::function<int(const QString &)> OnResult;
    std::function<void(TGrainOptItem *)> OnResultDone;

    // The name cut to 50 characters, or "Analizator <Index>" for a blank one.
    QString GetDisplayName() const;

    // Starts the dialogue with the data server: false when the link is in use,
    // the address or port is missing, or the port is not a port number.
    bool Connect();
    // Ends the dialogue. Delayed, the socket is closed from the event loop (a
    // later Connect is not disturbed by it); otherwise at once, then the events
    // of 100 ms are processed.
    void Disconnect(bool delayed);
    // Processes events until ms milliseconds have passed.
    static void WaitMs(int ms);
    bool IsClosed() const;
    // The dialogue step: 0 handshake, 1 request, -1 done.
    int Step() const { return m_step; }

    // Bytes of the socket as text: UTF-8 when they are valid UTF-8, else the
    // station's code page.
    static QString ReplyText(const QByteArray &bytes);

private:
    void log(const QString &text);
    void stepTick();
    void dataReady();
    bool handleReply(const QString &reply);

    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<QTimer> m_stepTimer;
    int m_step = 0;
    quint64 m_generation = 0; // counts Connect calls; a delayed close of an older one does nothing
    QByteArray m_pending;     // reply bytes not handled yet (a reply may come in pieces)
};

// The station database's side of the analysers (the analyser table lives with the
// stock subsystem, which sets both once at start-up). A manager whose own
// ReadAnalysers/StoreAnalysers are unset uses these.
struct TGrainAnalyserStore
{
    std::function<void(int id, std::vector<TGrainAnalyserRow> &rows)> Read;
    std::function<bool(const std::vector<TGrainOptItem *> &items, std::vector<int> &newIds)> Store;
};
TGrainAnalyserStore &GrainAnalyserStore();

class TGrainManager
{
public:
    TGrainManager() = default;
    TGrainManager(const TGrainManager &) = delete;
    TGrainManager &operator=(const TGrainManager &) = delete;

    std::vector<std::unique_ptr<TGrainOptItem>> Analysers;
    bool GrainIsActive = false;
    bool GrainIsFirst = false;
    bool GrainIsSecond = false;
    int GrainProcessType = 0; // 0 the operator picks one analyser, 1 all active ones in turn
    bool IsLogEnabled = false;
    QString LogFolder;

    // Reads the analyser rows with this id (0 = all) in the database's order.
    // It may throw after appending some rows: those stay. Empty: the station's
    // store (GrainAnalyserStore), filled once its database is up.
    TTestSeam<void(int id, std::vector<TGrainAnalyserRow> &rows)> ReadAnalysers;

    // Stores the given analysers (ID, NAZWA, RODZAJ, FOLDER, FSA_IP, FSA_PORT,
    // KOLEJNOSC, USUNIETY) in one transaction and fills the id the database
    // gave each, in the same order; false (after rolling back) on an error.
    TTestSeam<bool(const std::vector<TGrainOptItem *> &items, std::vector<int> &newIds)> StoreAnalysers;

    // Reads the section's keys (missing ones are added with their defaults),
    // rebuilds the analyser list and reads each analyser's station switch.
    void LoadConfig(TConfig &config);
    void LoadAnalysers(int id, std::vector<std::unique_ptr<TGrainOptItem>> &list);
    // Stores every analyser except new ones already marked deleted; each takes
    // the id the database gave it only once the whole save has gone through.
    // The number of analysers in the list, or 0 when the save failed.
    int SaveAnalysers(std::vector<std::unique_ptr<TGrainOptItem>> &list);
    // SaveAnalysers, then every stored analyser's station switch. The other
    // keys of the section are written by the options dialog.
    void SaveConfig(TConfig &config);
    int CountActive() const;
    // The first active analyser after the one with this id (with 0 the first
    // active one); none when there is none.
    TGrainOptItem *GetNextActive(int id) const;
    // Appends the text and its hex form to the day's grain log; errors are
    // swallowed. Always 0.
    int WriteLog(const QString &text);
    // The log file of a day: <LogFolder>/yyyy/yyyy-mm/yyyy-mm-dd.log.
    QString LogFile(const QDate &day) const;

    static QString ActiveKey(int id);
};
