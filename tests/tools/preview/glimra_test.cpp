// The preview program's window as the station feeds it: records through the
// real local socket from the station's preview link, the clear timer, and the
// program itself started twice.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include "shell/CopyDataLink.h"
#include "shell/PreviewLink.h"
#include "support/TestFolders.h"
#include "tools/preview/frmGlimra.h"

namespace {

// The sockets of this test in a folder of its own.
struct PrivateInstanceFolder
{
    // Has to exist before a form listens, a link sends or the program starts, since the socket's
    // place depends on this variable. Programs started by the test inherit it.
    PrivateInstanceFolder()
    {
        m_old = qgetenv("VYK_INSTANCE_DIR");
        qputenv("VYK_INSTANCE_DIR", dir.path().toUtf8());
    }
    ~PrivateInstanceFolder() { qputenv("VYK_INSTANCE_DIR", m_old); }
    QTemporaryDir dir;

private:
    QByteArray m_old;
};

// Text is the raw record as it arrives; Panels holds the exact text expected in each panel,
// including the blanks after it.
struct PreviewCase
{
    const char *Name;
    QString Text;
    std::array<const char *, 5> Panels;
};

// Pads a text to the 15 characters one scale has in a record: "5 kg" gets 11 blanks. A longer text
// is not cut and would shift the fields after it.
QString Field(const char *t) { return QString::fromUtf8(t).leftJustified(15, QLatin1Char(' ')); }

std::vector<PreviewCase> Cases()
{
    // Exactly 15 characters: three blanks, eight of text and four blanks. Repeated five times it
    // makes a full record of 75.
    const QString reading = QStringLiteral("   123.5 kg    ");
    // A record of 22 characters blanks the panels, while one of 23 (15 + 8) is already read as
    // fields. The last field may be short: in the 40 characters of the third row it has 10 and
    // still shows "30 kg". A field without text leaves just the three blanks.
    return {
        {"FiveReadings", reading.repeated(5), {"123.5 kg   ", "123.5 kg   ", "123.5 kg   ", "123.5 kg   ", "123.5 kg   "}},
        {"TwentyTwoCharactersBlankEveryPanel", QString(22, QLatin1Char('1')), {"   ", "   ", "   ", "   ", "   "}},
        {"FortyCharactersFillThreePanels", Field("1000 kg") + Field("2000 kg") + QStringLiteral("  30 kg   "),
         {"1000 kg   ", "2000 kg   ", "30 kg   ", "   ", "   "}},
        {"TwentyThreeCharactersAreReadings", Field("5 kg") + QStringLiteral("  7 kg  "), {"5 kg   ", "7 kg   ", "   ", "   ", "   "}},
        {"SeventyFiveBlanks", QString(75, QLatin1Char(' ')), {"   ", "   ", "   ", "   ", "   "}},
    };
}

void PrintTo(const PreviewCase &c, std::ostream *os) { *os << c.Name; }

class GlimraText : public ::testing::TestWithParam<PreviewCase>
{
};

} // namespace

TEST_P(GlimraText, PanelsShowTheTrimmedFieldsAndThreeBlanks)
{
    TFormGlimra form;
    form.ShowPreviewText(GetParam().Text);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.PanelText(i), QString::fromUtf8(GetParam().Panels[i])) << "panel " << i + 1;
    // The timer runs after blank records too, because every case in the table ends here.
    EXPECT_TRUE(form.TimerClear()->isActive());
}

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, GlimraText, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PreviewCase> &i) { return std::string(i.param.Name); });

TEST(Glimra, WindowIsTheFixedFivePanelPreview)
{
    TFormGlimra form;
    // Titled as the program; the station finds it by its link's name all the same.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Podgląd wskazań wagi"));
    EXPECT_EQ(form.size(), QSize(253, 245));
    // Equal minimum and maximum sizes are what stops the window from being resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(form.LblTitle[i]->text(), QStringLiteral("Waga nr %1").arg(i + 1));
        EXPECT_EQ(form.PnlScl[i]->objectName(), QStringLiteral("PnlScl%1").arg(i + 1));
        // Empty is not the same as three blanks: an empty panel has had no record since the start
        // or the last clearing, while three blanks mean that a record came without a reading for
        // it.
        EXPECT_TRUE(form.PanelText(i).isEmpty());
        // Before the station's first record each empty panel says why.
        EXPECT_EQ(form.ReasonText(i), QStringLiteral("brak danych ze stacji"));
    }
    EXPECT_EQ(form.TimerClear()->interval(), 3000);
    // The timer starts with the first record, not with the window.
    EXPECT_FALSE(form.TimerClear()->isActive());
}

TEST(Glimra, PanelsEmptyThreeSecondsAfterTheLastRecord)
{
    TFormGlimra form;
    form.ShowPreviewText(Field("10 kg").repeated(5));
    // Makes sure that the last panel was filled; without this the emptiness checked below would
    // prove nothing.
    ASSERT_EQ(form.PanelText(4), QStringLiteral("10 kg   "));
    // The limit is twice the timer's interval of 3000, which leaves room for a slow machine.
    EXPECT_TRUE(vyktest::waitUntil([&] { return form.PanelText(0).isEmpty(); }, 6000));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(form.PanelText(i).isEmpty());
    EXPECT_FALSE(form.TimerClear()->isActive());
}

TEST(Glimra, ANewRecordRestartsTheClearTimer)
{
    TFormGlimra form;
    form.ShowPreviewText(Field("1 kg").repeated(5));
    // Calls the timer's handler directly, which saves the wait for the interval.
    form.TimerClearTimer();
    EXPECT_TRUE(form.PanelText(2).isEmpty());
    // Five characters are too few for readings, yet they count as a sign of life: the panels get
    // their three blanks and the timer runs again.
    form.ShowPreviewText(QStringLiteral("short"));
    EXPECT_EQ(form.PanelText(2), QStringLiteral("   "));
    EXPECT_TRUE(form.TimerClear()->isActive());
}

TEST(Glimra, ReadingsArriveFromTheStationsPreviewLink)
{
    // Declared first and so destroyed last, after the link and the form that use its folder.
    PrivateInstanceFolder place;
    TFormGlimra form;
    ASSERT_TRUE(form.StartListening());
    TPreviewLink link;
    // Scale 1's text is longer than its field: it is cut and scale 2 keeps its place.
    link.SetTextSource([] {
        // The first text has 17 characters; its field keeps 15 of them, which drops the two
        // exclamation marks.
        return TPreviewLink::TPreviewTexts{QStringLiteral("12345.678901 kg!!"), QStringLiteral("2000 kg"), QString(),
                                           QStringLiteral("-15 kg"), QStringLiteral("5 kg")};
    });
    link.SendPreviewTexts();
    // All five texts travel in one record, so waiting for the first panel is enough for the checks
    // on the others.
    ASSERT_TRUE(vyktest::waitUntil([&] { return !form.PanelText(0).isEmpty(); }));
    EXPECT_EQ(form.PanelText(0), QStringLiteral("12345.678901 kg   "));
    EXPECT_EQ(form.PanelText(1), QStringLiteral("2000 kg   "));
    EXPECT_EQ(form.PanelText(2), QStringLiteral("   "));
    EXPECT_EQ(form.PanelText(3), QStringLiteral("-15 kg   "));
    EXPECT_EQ(form.PanelText(4), QStringLiteral("5 kg   "));
    // The scale without a reading says so; the others show theirs alone.
    EXPECT_EQ(form.ReasonText(2), QStringLiteral("brak odczytu wagi"));
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(form.ReasonText(i), QString()) << i;
    // Once the station stops sending, every panel says that nothing comes.
    form.TimerClearTimer();
    // Clearing replaces the reason of scale 3 as well, which until now reported a missing reading
    // rather than a silent station.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.ReasonText(i), QStringLiteral("brak danych ze stacji")) << i;
}

TEST(GlimraProgram, ASecondStartEndsAndTheFirstKeepsRunning)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Glimra"));
    if (!QFileInfo::exists(program))
        FAIL() << "Glimra is not built: the test build makes it with the tests";
    PrivateInstanceFolder place;
    QProcess first;
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // Worked out in this process from the same variable that the started program inherits, so both
    // arrive at the same path.
    const QString socket = CopyDataServerPath(TPreviewLink::PreviewWindowClass(), TPreviewLink::PreviewWindowCaption());
    // The socket shows that the first program is listening. A second one started earlier could
    // find nobody there and stay open itself.
    ASSERT_TRUE(vyktest::waitUntil([&] { return QFileInfo::exists(socket); }, 20000));
    EXPECT_TRUE(CopyDataWindowExists(TPreviewLink::PreviewWindowClass(), TPreviewLink::PreviewWindowCaption()));

    QProcess second;
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The second start must end by itself with code 0 and leave the first one undisturbed.
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    // Waiting here lets the program end before its socket folder is deleted.
    EXPECT_TRUE(first.waitForFinished(10000));
}

TEST(Glimra, RendersAsTheDriversSeeIt)
{
    TFormGlimra form;
    // Field("") is 15 blanks, so the picture shows panels 2 and 4 without a reading between filled
    // ones.
    form.ShowPreviewText(Field("  12 340 kg").append(Field("")).append(Field("560.5 kg")).append(Field("")).append(Field("7 kg")));
    const QString out = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../screens"));
    // Saving does not create folders, so this one has to exist first. The test checks that the
    // picture was written, not what it looks like.
    QDir().mkpath(out);
    EXPECT_TRUE(form.grab().save(QDir(out).filePath(QStringLiteral("FormGlimra.png"))));
}
