// The event trail of unattended weighing: the dated log files per scale and the
// events handed on to the automatic weighing window.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "automat/modTerminal.h"
#include "core/vykPlatform.h"
#include "shell/support/OptionsFixture.h"

namespace {

// Runs a TModuleTerminal against a temporary log folder and checks both results of an AddEvent
// call: the line in the scale's day file and the event passed to OnEvent. Trail sets the options
// and the handler before a test's first event. The tests then change the options under the living
// module, which has to follow them at the next write.
struct Trail
{
    vyktest::OptionsFixture f;
    QTemporaryDir root;
    // The module takes the raw options pointer of f, so f has to stay declared above it: members
    // are built in this order and destroyed in reverse.
    TModuleTerminal m{nullptr, f.Options.get()};
    std::vector<TTerminalEvent> seen;
    Trail()
    {
        f.Options->IsSaveTerminalLogs = true;
        // The blanks around the path check that it is trimmed: LogFilePath is expected to start
        // with the bare root path.
        f.Options->SaveTerminalLogsPath = QStringLiteral("  ") + root.path() + QStringLiteral("  ");
        m.OnEvent = [this](const TTerminalEvent &e) { seen.push_back(e); };
    }
    QByteArray log(int scaleIndex) const
    {
        QFile file(m.LogFilePath(scaleIndex, QDateTime::currentDateTime()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST(EventTrail, LinesGoToTheDayFileOfTheScale)
{
    Trail t;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(t.m.LogFilePath(0, QDateTime::currentDateTime()),
              t.root.path() + QStringLiteral("/1/") + today.toString(QStringLiteral("yyyy/yyyy-MM/yyyy-MM-dd")) +
                  QStringLiteral(".log"));
    t.m.AddEvent(6, QStringLiteral(" Odczyt karty o nr: '12' "), QString(), QStringLiteral("2026-12-19 10:00:00"), 0, 1);
    // A third argument of blanks only adds nothing, not even the comma: the line ends right after
    // the text.
    t.m.AddEvent(-1, QStringLiteral("Pojazd: 'WX 1'"), QStringLiteral("  "), QString(), 0, 1);
    t.m.AddEvent(4, QStringLiteral("Wykonano ważenie wjazdowe"), QStringLiteral("ok"), QString(), 4, 0);
    const QList<QByteArray> lines = t.log(0).split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the end after the last CR LF
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "));
    EXPECT_TRUE(stamp.match(QString::fromLatin1(lines[0])).hasMatch());
    EXPECT_TRUE(lines[0].endsWith(ToAnsi(QStringLiteral("Odczyt karty o nr: '12', 2026-12-19 10:00:00")) + '\r'));
    EXPECT_TRUE(lines[1].endsWith("Pojazd: 'WX 1'\r"));
    EXPECT_TRUE(t.log(4).endsWith(ToAnsi(QStringLiteral("Wykonano ważenie wjazdowe, ok")) + "\r\n"));
    ASSERT_EQ(t.seen.size(), 3u);
    EXPECT_EQ(t.seen[0].Icon, 6);
    EXPECT_EQ(t.seen[0].TerminalNumber, 1);
    EXPECT_EQ(t.seen[2].ScaleIndex, 4);
}

TEST(EventTrail, EmptyEventsAndDisabledLogging)
{
    Trail t;
    t.m.AddEvent(-1, QString(), QStringLiteral(" "), QString(), 0, 0);
    EXPECT_TRUE(t.log(0).isEmpty()); // no line, but the window still gets its empty row
    EXPECT_EQ(t.seen.size(), 1u);
    t.f.Options->SaveTerminalLogsPath = QStringLiteral("   ");
    t.m.AddEvent(4, QStringLiteral("x"), QString(), QString(), 0, 0);
    // The root must still be bare, so the blank event above made no folder either.
    EXPECT_TRUE(QDir(t.root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    t.f.Options->SaveTerminalLogsPath = t.root.path();
    t.f.Options->IsSaveTerminalLogs = false;
    t.m.WriteLog(QStringLiteral("y"), 0);
    EXPECT_TRUE(QDir(t.root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // A folder that cannot be made loses the line quietly.
    t.f.Options->IsSaveTerminalLogs = true;
    // A plain file stands where the log root should be, so no folder can be made below it.
    QFile blocker(t.root.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.f.Options->SaveTerminalLogsPath = blocker.fileName();
    t.m.WriteLog(QStringLiteral("z"), 0);
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
}

} // namespace
