#pragma once
// The station as the program assembles it: every subsystem registered by the
// program's own assembly, the main window made over a station folder holding the
// settings a fresh station starts with (written by scripts/run's own function,
// scale 1 on the indicator's pseudo-terminal) and the station database, the
// operator logged in and the work after the first show done. A test adds settings
// of its own (a terminal, a light module) before it starts the station.
//
// By default the database is a copy of the build's station database (which the
// set-up program made), the indicator a bare pseudo-terminal the test answers on
// and the administrator has a password. TStart asks for the road a new user
// walks instead: the set-up program run over the folder, the simulated indicator
// (scripts/indicator-sim) on the link, and the first start's password window.
#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>

#include "core/decimal/Decimal.h"
#include "scale/support/ScaleTestSupport.h"
#include "support/StationFolder.h"
#include "weighing/sidewin/SideCommon.h"

class TFormConst;
class TFormDoubleWeight;
class TFormMainVyk;
class TFormRes;
class TFormWeighList;
class TWeighingItem;

namespace vyktest {

class AssembledStation
{
public:
    struct TStart
    {
        bool SetupProgram = false; // the database made by VykSetup --local, as scripts/run makes it
        bool Simulator = false;    // scripts/indicator-sim on the indicator's link
        bool FirstStart = false;   // no password yet: the first start asks for one (Password)
    };

    AssembledStation() : AssembledStation(TStart{}) {}
    explicit AssembledStation(const TStart &How);
    ~AssembledStation();
    AssembledStation(const AssembledStation &) = delete;
    AssembledStation &operator=(const AssembledStation &) = delete;

    // False when the station folder, the database or the indicator could not be
    // made (Messages says why).
    bool Ok() const { return m_ok; }

    // The starter settings (as scripts/run writes them for a fresh station, the
    // indicator on its link) with ScaleOne as more keys of section Scale1 followed
    // by more whole sections, and Params as more keys of section Params.
    void WriteConfig(const QByteArray &ScaleOne = {}, const QByteArray &Params = {});
    // Makes the main window, logs in (or, at a first start, gives the
    // administrator's password) and waits for the work after the first show.
    bool Start();

    TFormMainVyk &Main() { return *m_main; }
    // The bare pseudo-terminal of the indicator (not with the simulator).
    TPtyPair &Indicator() { return *m_indicator; }
    // Pulls the bare indicator's cable: its pseudo-terminal goes away.
    void UnplugIndicator() { m_indicator.reset(); }
    // A console command of the simulator ("up 24000 0.5", "set 9000").
    void Simulate(const QByteArray &Command);
    // A console command of the simulator, then waits until the station reads Kg on
    // scale 1.
    bool SimulateReading(const QByteArray &Command, int Kg);
    // The measurement window of the open weighing takes the weight the simulator
    // settled at and its OK closes it; true when the weighing window is done measuring.
    static bool AcceptSettledWeight(TFormDoubleWeight *Window);
    // Types the plate into the weighing window's plate field and confirms it with Enter.
    static void TypePlate(TFormDoubleWeight *Window, const QString &Plate);
    QString IndicatorLink() const { return m_link; }
    StationFolder &Folder() { return *m_folder; }

    // From now until the station goes: the windows' warnings, errors and questions
    // (each question answered yes) go to Messages instead of the screen.
    void CollectMessages();
    // From now until the station goes: the report output's notices (a print or a
    // file that did not happen, where a file went) go to Messages, and a report file
    // or any other written file is never opened in a viewer (the files the station
    // handed to the desktop go to OpenedFiles).
    void CollectReportOutput();
    QStringList OpenedFiles;
    // What the main window told the operator (and what CollectMessages and
    // CollectReportOutput gather).
    QStringList Messages;

    // One value of the station database (empty when no row), and a statement, each
    // in a transaction of its own.
    static QString Scalar(const QString &Sql);
    static void Exec(const QString &Sql);
    // A weighing stored on scale 1 in the station's name as the weighing window stores
    // it, by hand, with the record's parts as the caller filled them: a first weighing
    // of the mass, or with a tare a single one. Its first part's id, 0 when not stored.
    int StoreWeighing(TWeighingItem &Record, const QString &Plate, double Mass, const TDecimal &Tare = {},
                      int WeighingType = 0);

    static constexpr char Password[] = "assembled-7";

    // Ctrl+L: the weighing list, searched from DaysBack days ago (null when it did not
    // open); and its grid put on the weighing Id (false when the list does not hold it).
    TFormWeighList *OpenWeighList(int DaysBack = 0);
    static bool StandOnWeighing(TFormWeighList &List, int Id);

private:
    bool prepareDatabase();

    TStart m_how;
    bool m_ok = true;
    QByteArray m_savedInstanceDir;
    TFormConst *m_const = nullptr;
    TFormRes *m_res = nullptr;
    std::unique_ptr<StationFolder> m_folder;
    std::unique_ptr<TPtyPair> m_indicator;
    QProcess m_sim;
    QString m_link;
    std::unique_ptr<TFormMainVyk> m_main;
    bool m_collecting = false;
    bool m_collectingReports = false;
    sidewin::TSideMessages m_savedMessages;
    std::function<void(const QString &)> m_savedReportNotice;
    std::function<bool(const QString &)> m_savedReportOpen;
    std::function<void(const QString &)> m_savedFileNotice;
    std::function<bool(const QString &)> m_savedDesktopOpen;
};

} // namespace vyktest
