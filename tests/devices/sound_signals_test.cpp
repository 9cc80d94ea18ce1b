// The alarm sound: repeated every 7000 ms once started, silent for good once
// stopped, ended by a missing file; a machine without audio output stays quiet.
// The sound library is the built one beside the station program.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "devices/ManagerPlayerSound.h"
#include "support/TestFolders.h"

namespace {

// Before the first sound: the library the station program would load.
void useBuiltLibrary()
{
    TManagerPlayerSound::LibraryFile = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/libVykSound.so");
}

// A short mono 8 kHz PCM tone.
QByteArray Wav()
{
    const int samples = 800;
    QByteArray data;
    for (int i = 0; i < samples; ++i)
        data.append(char((i / 4) % 2 ? 0xC0 : 0x40));
    QByteArray h("RIFF");
    auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) h.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](quint16 v) { h.append(char(v & 0xFF)); h.append(char(v >> 8)); };
    u32(36 + samples);
    h.append("WAVEfmt ");
    u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
    h.append("data");
    u32(samples);
    return h + data;
}

TEST(SoundSignals, RepeatsUntilStoppedAndStaysSilentAfterwards)
{
    useBuiltLibrary();
    vyktest::TempStation station;
    TManagerPlayerSound m;
    EXPECT_TRUE(m.Allowed);
    EXPECT_FALSE(m.Playing);
    EXPECT_EQ(m.RepeatTimer.interval(), 7000);
    EXPECT_FALSE(m.RepeatTimer.isActive());
    m.FileName = station.path(QStringLiteral("ring_01.wav"));
    QFile f(m.FileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Wav());
    f.close();

    m.Start();
    EXPECT_TRUE(m.Playing);
    EXPECT_EQ(m.PlayCount, 1);
    EXPECT_TRUE(m.RepeatTimer.isActive());
    m.Start(); // already repeating: no second sound
    EXPECT_EQ(m.PlayCount, 1);
    m.Play(); // the timer's tick
    EXPECT_EQ(m.PlayCount, 2);
    m.Stop();
    EXPECT_FALSE(m.Allowed);
    EXPECT_FALSE(m.Playing);
    EXPECT_FALSE(m.RepeatTimer.isActive());
    m.Start();
    m.Play();
    EXPECT_EQ(m.PlayCount, 2);
    EXPECT_FALSE(m.Playing);
}

TEST(SoundSignals, MissingFileEndsTheRepetition)
{
    useBuiltLibrary();
    vyktest::TempStation station;
    TManagerPlayerSound m;
    m.FileName = station.path(QStringLiteral("none.wav"));
    m.Start();
    EXPECT_EQ(m.PlayCount, 0);
    EXPECT_FALSE(m.RepeatTimer.isActive());
}

TEST(SoundSignals, TheSoundLibraryExportsOnlyItsFiveEntryPoints)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/libVykSound.so")});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList entries;
    for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String(" T ")))
            entries << line.section(QLatin1Char(' '), -1);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("vyk_sound_free"), QStringLiteral("vyk_sound_new"),
                                    QStringLiteral("vyk_sound_outputs"), QStringLiteral("vyk_sound_play"),
                                    QStringLiteral("vyk_sound_stop")}));
}

} // namespace
