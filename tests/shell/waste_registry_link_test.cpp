// The waste-registry tool link: the tool started from an argument vector (a
// real script standing in for it), and the commands its window receives over
// the real local socket.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/WasteRegistryLink.h"
#include "support/TestFolders.h"

namespace {

// Gives each test a tool folder and a socket folder of its own, with a link between them that
// collects its error messages. The destructor puts the environment variable back for the tests
// that follow.
struct WasteRegistryRig
{
    WasteRegistryRig()
    {
        m_old = qgetenv("VYK_INSTANCE_DIR");
        // Has to be set before a window listens or a command is sent, so that both sides meet in
        // the same folder.
        qputenv("VYK_INSTANCE_DIR", sockets.path().toUtf8());
        link.OnError = [this](const QString &t) { errors.append(t); };
    }
    ~WasteRegistryRig() { qputenv("VYK_INSTANCE_DIR", m_old); }

    // The tool: a script that writes each argument it got on a line of its own.
    void InstallTool()
    {
        QDir(program.path()).mkpath(QStringLiteral("bdo"));
        QFile f(link.ToolFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The arguments go to args.tmp, which is renamed only when complete. A test that waits for
        // args.txt to appear therefore never reads half a list.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        // Closing writes out the buffered text, so the script is complete before a test starts it.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString ArgsFile() const { return QDir(program.path()).filePath(QStringLiteral("bdo/args.txt")); }

    // The tool's window, recording the commands it receives.
    void OpenToolWindow()
    {
        window = std::make_unique<TCopyDataReceiver>(TWasteRegistryLink::ToolWindowClass(),
                                                     TWasteRegistryLink::ToolWindowCaption());
        ASSERT_TRUE(window->Listen());
        // Runs for each command that arrives, so the fixed size of 260 bytes is checked on the
        // receiving side too, not just where the record is built.
        QObject::connect(window.get(), &TCopyDataReceiver::CopyDataReceived, [this](quint32 k, const QByteArray &d) {
            EXPECT_EQ(d.size(), 260);
            commands.append(TWasteRegistryLink::ReadCommand({k, d}));
        });
    }

    QTemporaryDir sockets;
    // Must stay declared before link, whose initializer takes the path of this folder.
    QTemporaryDir program;
    TWasteRegistryLink link{program.path()};
    std::unique_ptr<TCopyDataReceiver> window;
    QStringList errors;
    QStringList commands;

private:
    QByteArray m_old;
};

// The quotes and the space are deliberate: a command line put together as one string could split
// or alter these values, an argument vector passes them unchanged.
const TWasteRegistryConnection kServer{false, QStringLiteral("10.0.0.5/3050"), QStringLiteral("VYK \"ops\""),
                                       QStringLiteral("/srv/fb/Vyk Main.fdb")};

} // namespace

TEST(WasteRegistryLink, CommandIsALengthPrefixedTextIn260Bytes)
{
    const TCopyDataRecord r = TWasteRegistryLink::BuildCommand(QStringLiteral("BringToFront"));
    EXPECT_EQ(r.Kind, RegisteredMessageId(QStringLiteral("BDOCopyDataID")));
    // Registered message ids start at 0xC000, as on Windows, which keeps them apart from the fixed
    // message numbers below.
    EXPECT_GE(r.Kind, 0xC000u);
    ASSERT_EQ(r.Data.size(), 260);
    // Byte 0 holds the length, 12 for BringToFront, bytes 1 to 12 the text, and the remaining 247
    // bytes are zero.
    EXPECT_EQ(quint8(r.Data[0]), 12);
    EXPECT_EQ(r.Data.mid(1, 12), QByteArray("BringToFront"));
    EXPECT_EQ(r.Data.mid(13), QByteArray(260 - 13, '\0'));
    const TCopyDataRecord c = TWasteRegistryLink::BuildCommand(QStringLiteral("Close"));
    EXPECT_EQ(quint8(c.Data[0]), 5);
    EXPECT_EQ(TWasteRegistryLink::ReadCommand(c), QStringLiteral("Close"));
    // The length has a single byte, so 300 characters must be limited to 255 and not wrap round to
    // 44.
    EXPECT_EQ(quint8(TWasteRegistryLink::BuildCommand(QString(300, QLatin1Char('x'))).Data[0]), 255);
}

TEST(WasteRegistryLink, NotInstalledWithoutTheToolFile)
{
    WasteRegistryRig rig;
    EXPECT_FALSE(rig.link.IsWasteRegistryToolInstalled());
    EXPECT_EQ(rig.link.ShowWasteRegistryTool(kServer, 3), TWasteRegistryLink::ShowNotInstalled);
    // With no tool window open there is nothing to close. That gives false, but it is no error to
    // report.
    EXPECT_FALSE(rig.link.CloseWasteRegistryTool());
    EXPECT_TRUE(rig.errors.isEmpty());
}

TEST(WasteRegistryLink, WithTheLocalDatabaseTheToolIsNeverStarted)
{
    WasteRegistryRig rig;
    rig.InstallTool();
    TWasteRegistryConnection local = kServer;
    local.Local = true;
    EXPECT_EQ(rig.link.ShowWasteRegistryTool(local, 3), TWasteRegistryLink::ShowRefusedLocalDatabase);
    EXPECT_EQ(rig.errors, QStringList{QStringLiteral("Skonfiguruj bazę danych do pracy z modułem BDO")});
    // The file must not appear, so this wait runs its full 300 ms when the test passes. It gives a
    // tool started by mistake time to show itself.
    EXPECT_FALSE(vyktest::waitUntil([&] { return QFile::exists(rig.ArgsFile()); }, 300));
}

TEST(WasteRegistryLink, StartsTheToolWithEachSettingAsOneArgumentAndNoPassword)
{
    WasteRegistryRig rig;
    rig.InstallTool();
    ASSERT_TRUE(rig.link.IsWasteRegistryToolInstalled());
    EXPECT_EQ(rig.link.ShowWasteRegistryTool(kServer, 17), TWasteRegistryLink::ShowStarted);
    // The tool runs as a process of its own after the call has returned, so its output has to be
    // waited for.
    ASSERT_TRUE(vyktest::waitUntil([&] { return QFile::exists(rig.ArgsFile()); }, 10000));
    QFile f(rig.ArgsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line for each argument: the three connection texts arrive whole, and the 17 given to the
    // call comes last. No password is among them.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("10.0.0.5/3050"), QStringLiteral("VYK \"ops\""),
                           QStringLiteral("/srv/fb/Vyk Main.fdb"), QStringLiteral("UTF8"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("17")}));
}

TEST(WasteRegistryLink, AToolThatDoesNotStartIsReported)
{
    WasteRegistryRig rig;
    rig.InstallTool();
    // The file is still there, so the tool counts as installed and the result is a failed start,
    // not ShowNotInstalled.
    QFile::setPermissions(rig.link.ToolFile(), QFile::ReadOwner | QFile::WriteOwner); // not executable
    EXPECT_EQ(rig.link.ShowWasteRegistryTool(kServer, 1), TWasteRegistryLink::ShowStartFailed);
}

TEST(WasteRegistryLink, TwoClicksWithTheToolRunningBringItToFrontTwiceAndStartNothing)
{
    WasteRegistryRig rig;
    rig.InstallTool();
    rig.OpenToolWindow();
    int starts = 0;
    // Counts a start and reports success, so an unwanted start shows up in the counter without
    // running the script.
    rig.link.OnStart = [&](const QString &, const QStringList &) { return ++starts, true; };
    EXPECT_EQ(rig.link.ShowWasteRegistryTool(kServer, 1), TWasteRegistryLink::ShowBroughtToFront);
    EXPECT_EQ(rig.link.ShowWasteRegistryTool(kServer, 1), TWasteRegistryLink::ShowBroughtToFront);
    // The commands come in over the socket after the calls have returned, so the test waits for
    // both.
    ASSERT_TRUE(vyktest::waitUntil([&] { return rig.commands.size() == 2; }));
    EXPECT_EQ(rig.commands, QStringList({QStringLiteral("BringToFront"), QStringLiteral("BringToFront")}));
    EXPECT_EQ(starts, 0);
}

TEST(WasteRegistryLink, ClosingTheProgramSendsCloseOnceToARunningTool)
{
    WasteRegistryRig rig;
    // The tool file is not installed here: closing depends on an open tool window, not on the
    // file.
    rig.OpenToolWindow();
    EXPECT_TRUE(rig.link.CloseWasteRegistryTool());
    ASSERT_TRUE(vyktest::waitUntil([&] { return rig.commands.size() == 1; }));
    EXPECT_EQ(rig.commands, QStringList{QStringLiteral("Close")});
    // Once the window is gone nobody receives the command, and the same call returns false.
    rig.window.reset();
    EXPECT_FALSE(rig.link.CloseWasteRegistryTool());
}
