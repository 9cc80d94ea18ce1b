/*
 * Starts, raises and closes the separate waste-registry program. Requests to a running tool go out
 * as copy-data records from BuildCommand, and ReadCommand is the inverse for the same layout.
 * ShowWasteRegistryTool tries a running window first and starts a process only when no window took
 * the command.
 */
#include "shell/WasteRegistryLink.h"

#include <QFileInfo>
#include <QProcess>

#include "core/vykPlatform.h"
#include "core/vykStartProgram.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

TWasteRegistryLink::TWasteRegistryLink(const QString &ProgramFolder)
    : m_programFolder(ProgramFolder)
{
    OnError = [](const QString &Text) { ShowError(Text, true); };
    OnStart = [](const QString &File, const QStringList &Args) { return StartDetachedProgram(File, Args); };
}

QString TWasteRegistryLink::ToolFile() const
{
    // An empty folder is resolved at each call, not stored in the constructor.
    return JoinPath(m_programFolder.isEmpty() ? ProgramFolder() : m_programFolder, QStringLiteral("bdo/VykBDO"));
}

bool TWasteRegistryLink::IsWasteRegistryToolInstalled() const { return QFileInfo(ToolFile()).isFile(); }

QStringList TWasteRegistryLink::ToolArguments(const TWasteRegistryConnection &Connection, int CurrentUserId)
{
    // The tool reads these by position, so the order must stay.
    return {Connection.Server, Connection.User, Connection.DatabasePath, QStringLiteral("UTF8"),
            QStringLiteral("0"), QStringLiteral("0"), QString::number(CurrentUserId)};
}

TCopyDataRecord TWasteRegistryLink::BuildCommand(const QString &Command)
{
    TCopyDataRecord r;
    r.Kind = RegisteredMessageId(CommandMessageName());
    r.Data = QByteArray(CommandBufferSize, '\0');
    // The length has to fit in one byte, hence the cut at 255. "Close" becomes a 5, its five
    // characters and 254 zero bytes.
    const QByteArray text = ToAnsi(Command).left(255);
    r.Data[0] = char(quint8(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
        r.Data[1 + i] = text[i];
    return r;
}

QString TWasteRegistryLink::ReadCommand(const TCopyDataRecord &Record)
{
    if (Record.Kind != RegisteredMessageId(CommandMessageName()) || Record.Data.isEmpty())
        return QString();
    // Without the unsigned cast, a length above 127 could turn negative where char is signed.
    const int n = quint8(Record.Data[0]);
    return FromAnsi(Record.Data.mid(1, n));
}

TWasteRegistryLink::TShowResult TWasteRegistryLink::ShowWasteRegistryTool(const TWasteRegistryConnection &Connection,
                                                                          int CurrentUserId)
{
    // Checked first, so on a local database even a running tool is not raised.
    if (Connection.Local) {
        if (OnError)
            OnError(LocalDatabaseMessage());
        return ShowRefusedLocalDatabase;
    }
    if (SendCopyData(ToolWindowClass(), ToolWindowCaption(), BuildCommand(QStringLiteral("BringToFront"))))
        return ShowBroughtToFront;
    if (!IsWasteRegistryToolInstalled())
        return ShowNotInstalled;
    const QString file = QFileInfo(ToolFile()).absoluteFilePath();
    // An empty OnStart counts as a failed start.
    if (!OnStart || !OnStart(file, ToolArguments(Connection, CurrentUserId))) {
        qWarning("The waste-registry tool %s could not be started", qPrintable(file));
        return ShowStartFailed;
    }
    return ShowStarted;
}

bool TWasteRegistryLink::CloseWasteRegistryTool()
{
    return SendCopyData(ToolWindowClass(), ToolWindowCaption(), BuildCommand(QStringLiteral("Close")));
}
