#pragma once
// The station as the program assembles it: every subsystem registered by the
// program's own assembly, the main window made over a station folder holding the
// settings a fresh station starts with (scale 1 on a simulated indicator's
// pseudo-terminal) and a copy of the build's station database, the operator
// logged in and the work after the first show done. A test adds settings of its
// own (a terminal, a light module) before it starts the station.
#include <QByteArray>
#include <QStringList>

#include <memory>

#include "scale/support/ScaleTestSupport.h"
#include "support/StationFolder.h"

class TFormConst;
class TFormMainVyk;
class TFormRes;

namespace vyktest {

class AssembledStation
{
public:
    AssembledStation();
    ~AssembledStation();
    AssembledStation(const AssembledStation &) = delete;
    AssembledStation &operator=(const AssembledStation &) = delete;

    // The starter settings (as scripts/run writes them for a fresh station, the
    // indicator on the pseudo-terminal) followed by Extra: more [Params] keys and
    // whole sections; Params: more keys of section Params.
    void WriteConfig(const QByteArray &Extra = {}, const QByteArray &Params = {});
    // Makes the main window, logs in and waits for the work after the first show.
    bool Start();

    TFormMainVyk &Main() { return *m_main; }
    TPtyPair &Indicator() { return *m_indicator; }
    StationFolder &Folder() { return m_folder; }
    QStringList Messages;

    static constexpr char Password[] = "assembled-7";

private:
    TFormConst *m_const = nullptr;
    TFormRes *m_res = nullptr;
    StationFolder m_folder;
    std::unique_ptr<TPtyPair> m_indicator;
    std::unique_ptr<TFormMainVyk> m_main;
};

} // namespace vyktest
