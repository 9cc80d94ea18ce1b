// The station program loads at its start only what every station needs: the
// libraries of camera streams, mail, sound, smart cards and SQL Server are loaded
// when first used, so the program itself does not bring them in.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace {

TEST(StartupLibraries, TheProgramBringsInNoneOfTheLibrariesLoadedOnFirstUse)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Vyk");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString loaded = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Widgets"))) << loaded.toStdString();
    for (const char *later : {"libavformat", "libavcodec", "libcurl", "libQt6Multimedia", "libpulse", "libpcsclite", "libsybdb"})
        EXPECT_FALSE(loaded.contains(QLatin1String(later))) << later;
    // The sound library beside the program is the one that brings in Qt Multimedia.
    const QString sound = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/libVykSound.so");
    ldd.start(QStringLiteral("ldd"), {sound});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    EXPECT_TRUE(QString::fromLocal8Bit(ldd.readAllStandardOutput()).contains(QStringLiteral("libQt6Multimedia")));
}

} // namespace
