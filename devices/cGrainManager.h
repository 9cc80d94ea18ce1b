#pragma once
// Grain analysers of the station and their settings (section "Analizatory").
// The analysers are rows of the shared station database; whether one is used
// at this station is its own "IsActiveID_<id>" key of the station file.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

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

class TGrainOptItem
{
public:
    explicit TGrainOptItem(int index) : Index(index) {}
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
    int LastMeasurementId = 0;
    std::function<int(const QString &)> OnLog;

    // The name cut to 50 characters, or "Analizator <Index>" for a blank one.
    QString GetDisplayName() const;
};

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
    // It may throw after appending some rows: those stay. Set by the program
    // once its database is up; without it the list stays empty.
    std::function<void(int id, std::vector<TGrainAnalyserRow> &rows)> ReadAnalysers;

    // Stores the given analysers (ID, NAZWA, RODZAJ, FOLDER, FSA_IP, FSA_PORT,
    // KOLEJNOSC, USUNIETY) in one transaction and fills the id the database
    // gave each, in the same order; false (after rolling back) on an error.
    std::function<bool(const std::vector<TGrainOptItem *> &items, std::vector<int> &newIds)> StoreAnalysers;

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

    static QString ActiveKey(int id);
};
