#pragma once
// The waste-registry tool (VykBDO, "bdo/VykBDO" in the program folder) makes the
// station's reports to the national waste database. The main window starts it
// on the station's database, brings its window to the front when it already
// runs and tells it to close when the station program closes.
//
// Commands reach the tool's window ("TFormMainVykBDO", "Vyk BDO") as copy-data
// records of the kind registered under "BDOCopyDataID": 260 bytes, byte 0 the
// number of characters, then the single-byte characters, the rest zero.
//
// The tool is started from an argument vector: server address, database user,
// database file path on the server, "UTF8", "0", "0" and the current user's id.
// The database password is never on its command line: the tool reads it, scrambled,
// from the station's settings file as every station program does.

#include <QString>
#include <QStringList>

#include <functional>

#include "shell/CopyDataLink.h"

// The connection the tool should use, as the database module holds it (names
// descrambled).
struct TWasteRegistryConnection
{
    bool Local = false; // the station works on the local database file
    QString Server;
    QString User;
    QString DatabasePath;
};

class TWasteRegistryLink
{
public:
    static constexpr int CommandBufferSize = 260;
    static QString ToolWindowClass() { return QStringLiteral("TFormMainVykBDO"); }
    static QString ToolWindowCaption() { return QStringLiteral("Vyk BDO"); }
    static QString CommandMessageName() { return QStringLiteral("BDOCopyDataID"); }
    static QString LocalDatabaseMessage() { return QStringLiteral("Skonfiguruj bazę danych do pracy z modułem BDO"); }

    enum TShowResult {
        ShowRefusedLocalDatabase, // the error box was shown, nothing started
        ShowBroughtToFront,       // the tool ran: "BringToFront" sent
        ShowStarted,              // the tool was started
        ShowNotInstalled,         // no tool file: nothing happens
        ShowStartFailed,          // the tool file is there but did not start (logged)
    };

    // ProgramFolder: where "bdo/VykBDO" is looked for; empty means the program's own.
    explicit TWasteRegistryLink(const QString &ProgramFolder = QString());

    QString ToolFile() const;
    // True when the tool file exists: the BDO actions are offered only then.
    bool IsWasteRegistryToolInstalled() const;

    // The BDO action.
    TShowResult ShowWasteRegistryTool(const TWasteRegistryConnection &Connection, int CurrentUserId);
    // The close sequence: "Close" to a running tool; false when none runs.
    bool CloseWasteRegistryTool();

    // The tool's arguments for a connection and user.
    static QStringList ToolArguments(const TWasteRegistryConnection &Connection, int CurrentUserId);
    // The record of one command text ("BringToFront", "Close"); a text longer
    // than 255 characters is cut, characters outside the station's code page
    // become '?'.
    static TCopyDataRecord BuildCommand(const QString &Command);
    // The command text of a record (empty for one that is not a command).
    static QString ReadCommand(const TCopyDataRecord &Record);

    // The error box of the local-database refusal (a system-modal error box
    // unless replaced, as the tests do).
    std::function<void(const QString &)> OnError;
    // Starts the tool detached; true when it started (replaceable for tests).
    std::function<bool(const QString &, const QStringList &)> OnStart;

private:
    QString m_programFolder;
};
