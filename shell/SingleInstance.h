#pragma once
// One running copy per program and user session. The first start takes a lock
// file named by the program's instance identifier and listens on a local socket
// beside it; a later start finds the lock held, hands its command line (program
// path and every parameter, each followed by CR LF, as a 4096-byte block of
// UTF-16 text ended by a zero character) to the running copy and ends. The
// running copy brings its main window to the front (minimised, then restored)
// and raises NewInstance with the handed-over arguments.
//
// The main program, the configuration backup tool, the connection editor and
// the preview program each use their own identifier (TInstanceIds).
//
// The lock and the socket live in $VYK_INSTANCE_DIR when it is set (tests keep
// theirs private that way), else in the user's run-time folder, else (no run-time
// folder, or one Qt refuses) in "Vyk/run" of the user's cache folder: always a folder
// of this user's alone (0700), never the shared temporary folder. A folder another
// user owns (or a link) is refused: the program does not start and says so.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QWidget;

namespace TInstanceIds {
inline constexpr const char *Vyk = "{AAA854C9-0350-4ED8-882B-AE112F4F8899}";
inline constexpr const char *Pelorus = "{A07E5D4F-2467-49F2-A31C-DDDDE6D75075}";
inline constexpr const char *Ketril = "{B8ED7510-F934-4455-AC4A-5302A45256D6}";
inline constexpr const char *Glimra = "{C7E87B2F-F82E-439C-9798-60B1A68E6E44}";
} // namespace TInstanceIds

class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // The error set: what the first copy could not set up. It still runs, without
    // that part of the guard.
    enum TInstanceError : int {
        NoInstanceError = 0,
        ErrListenFailed = 1, // later starts cannot reach this copy (they still end)
        ErrLockFailed = 2,   // the lock could not be taken for another reason than a running copy
    };

    static constexpr int CmdLineBlockSize = 4096;
    // Characters of the command line kept in the block, the terminating zero not counted.
    static constexpr int CmdLineMaxChars = CmdLineBlockSize / 2 - 1;
    // How long a later start tries to reach the running copy.
    static constexpr int HandOverTimeoutMs = 3000;

    explicit TSingleInstance(const QString &Identifier, QObject *Parent = nullptr);
    ~TSingleInstance() override;

    // Decides once per process. True: this is the first copy, it keeps the lock
    // and listens until it is destroyed. False: another copy runs; the arguments
    // (index 0 is the program's own path) were handed to it and the caller ends
    // without showing a window. Throws std::runtime_error when the lock folder
    // cannot be made or written (the program does not start).
    bool Initialize(const QStringList &Arguments);
    bool IsFirstInstance() const { return m_first; }
    int Errors() const { return m_errors; }
    QString Identifier() const { return m_identifier; }

    // The window brought to the front when a later start knocks; without one
    // every visible top-level window is.
    void SetMainWindow(QWidget *Window);

    // The command line a later start handed over last (empty before any).
    QString LastCommandLine() const { return m_lastCommandLine; }

    // The block a later start sends: each argument followed by CR LF, as UTF-16
    // (little-endian) with its terminating zero; a text above CmdLineMaxChars is cut
    // to that many characters. Always CmdLineBlockSize bytes, zero-filled.
    static QByteArray BuildCommandBlock(const QStringList &Arguments);
    // The text of a block, up to its first zero character.
    static QString ReadCommandBlock(const QByteArray &Block);
    // The arguments of a command-line text (the CR LF-ended lines).
    static QStringList SplitCommandLine(const QString &Text);

    // The folder of the lock files and sockets.
    static QString InstanceFolder();
    // True while a copy of the program with that identifier runs (holds its lock);
    // asks without taking the lock, so a copy starting meanwhile is not disturbed.
    static bool IsHeld(const QString &Identifier);
    // The process id of the running copy that holds the lock (0 when none runs);
    // OtherMachine tells that it runs on another machine sharing the lock folder.
    static qint64 Holder(const QString &Identifier, bool *OtherMachine = nullptr);
    QString LockFilePath() const;
    QString ServerPath() const;

Q_SIGNALS:
    // A later start handed over its arguments (program path first).
    void NewInstance(const QStringList &Arguments);

private:
    void AcceptConnection();
    void ReadBlock(QLocalSocket *Socket);
    void BringToFront();
    bool HandOver(const QStringList &Arguments);

    QString m_identifier;
    bool m_decided = false;
    bool m_first = false;
    int m_errors = NoInstanceError;
    QString m_lastCommandLine;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_mainWindow;
};
