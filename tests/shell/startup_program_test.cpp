// The station's start-up program runs only after an administrator approved that
// very file: the approval is of the path and the file's content, and it is kept
// outside the data folder a backup restores.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "core/vykPlatform.h"
#include "shell/StartupProgram.h"
#include "support/TestFolders.h"

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(StartupProgram, OnlyTheApprovedFileWithItsContentRuns)
{
    vyktest::TempStation station;
    const QString program = station.path(QStringLiteral("tools/start.sh"));
    writeFile(program, "#!/bin/sh\nexit 0\n");
    EXPECT_FALSE(IsStartupProgramApproved(program));
    // A settings file restored from a backup names it: nothing there approves it.
    writeFile(StationConfigFile(), "[Params]\r\nIsRunAppWithStarting=1\r\nRunAppWithStartingPath=" + program.toUtf8() + "\r\n");
    EXPECT_FALSE(IsStartupProgramApproved(program));

    ASSERT_TRUE(ApproveStartupProgram(program));
    EXPECT_TRUE(IsStartupProgramApproved(program));
    EXPECT_FALSE(StartupApprovalsFile().startsWith(QFileInfo(StationConfigFile()).absolutePath()));
    EXPECT_FALSE(StartupApprovalsFile().contains(QStringLiteral("Orvel/Vyk/")));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(StartupApprovalsFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // The same path with other content needs approving again.
    writeFile(program, "#!/bin/sh\nrm -rf /\n");
    EXPECT_FALSE(IsStartupProgramApproved(program));
    ASSERT_TRUE(ApproveStartupProgram(program));
    EXPECT_TRUE(IsStartupProgramApproved(program));
    // Another program is not approved by the first one's record; a missing one never.
    const QString other = station.path(QStringLiteral("tools/other.sh"));
    writeFile(other, "#!/bin/sh\nexit 0\n");
    EXPECT_FALSE(IsStartupProgramApproved(other));
    EXPECT_FALSE(ApproveStartupProgram(station.path(QStringLiteral("missing"))));
}
