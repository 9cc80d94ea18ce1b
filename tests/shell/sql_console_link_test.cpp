// The SQL console loader against real shared libraries built beside the tests:
// each stand-in appends its calls to the file named by $TOLVA_RECORD.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include "shell/SqlConsoleLink.h"

namespace {

QString Variant(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tolva/%1/libTolva.so").arg(QLatin1String(name)));
}

bool Mapped(const QString &path)
{
    // RTLD_NOLOAD gives a handle only for a library that is already loaded. That handle counts as
    // one more reference, so without the dlclose the check itself would keep the library mapped.
    void *h = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h)
        ::dlclose(h);
    return h != nullptr;
}

class SqlConsoleLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_record = m_dir.filePath(QStringLiteral("calls.txt"));
        m_old = qgetenv("TOLVA_RECORD");
        qputenv("TOLVA_RECORD", QFile::encodeName(m_record));
    }
    void TearDown() override
    {
        // Freed before the variable is put back, so that an UnInitializeTolva call made here still
        // finds this test's record file.
        TManagerDLL::FreeInstance();
        qputenv("TOLVA_RECORD", m_old);
    }
    QStringList Calls() const
    {
        QFile f(m_record);
        // The file appears with the first recorded call, so a file that can't be opened reads as
        // no calls.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QTemporaryDir m_dir;
    QString m_record;
    QByteArray m_old;
};

} // namespace

TEST_F(SqlConsoleLink, OpeningTwiceLoadsAndInitialisesOnceAndShowsTwice)
{
    const QString lib = Variant("full");
    ASSERT_TRUE(QFile::exists(lib)) << lib.toStdString();
    TManagerDLL *m = TManagerDLL::Instance();
    EXPECT_EQ(m, TManagerDLL::Instance());
    EXPECT_TRUE(TManagerDLL::IsInstalled(lib));
    // The second LoadConsole succeeds without another InitializeTolva. The handle needs more than
    // 32 bits, so a cut to int on the way would show in the record; the last number is 2 in the
    // first round and 3 in the second.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m->LoadConsole(lib));
        EXPECT_TRUE(m->ShowConsole(intptr_t(0x7fff12345678), 2 + i));
    }
    EXPECT_EQ(m->Status(), TManagerDLL::ConsoleLoaded);
    EXPECT_TRUE(Mapped(lib));
    TManagerDLL::FreeInstance();
    EXPECT_FALSE(TManagerDLL::HasInstance());
    const QString handle = QString::number(qlonglong(0x7fff12345678));
    EXPECT_EQ(Calls(), QStringList({QStringLiteral("InitializeTolva"), QStringLiteral("ShowTolva %1 0 2").arg(handle),
                                    QStringLiteral("ShowTolva %1 0 3").arg(handle), QStringLiteral("UnInitializeTolva")}));
    EXPECT_FALSE(Mapped(lib));
}

TEST_F(SqlConsoleLink, ProgramEndWithoutTheConsoleCallsNothing)
{
    TManagerDLL::Instance();
    TManagerDLL::FreeInstance();
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(SqlConsoleLink, AMissingLibraryIsNotInstalledAndTheNextRequestTriesAgain)
{
    const QString missing = m_dir.filePath(QStringLiteral("libTolva.so"));
    TManagerDLL *m = TManagerDLL::Instance();
    EXPECT_FALSE(TManagerDLL::IsInstalled(missing));
    EXPECT_FALSE(m->LoadConsole(missing));
    EXPECT_EQ(m->Status(), TManagerDLL::ConsoleNotInstalled);
    EXPECT_EQ(m->StatusText(), QStringLiteral("not installed"));
    EXPECT_FALSE(m->ShowConsole(1, 1));
    EXPECT_FALSE(m->IsLoaded());

    // Installed meanwhile: the next request loads it.
    ASSERT_TRUE(QFile::copy(Variant("full"), missing));
    // The earlier failure is not remembered: the same object loads the same path now that the file
    // exists, and the status text is emptied.
    EXPECT_TRUE(m->LoadConsole(missing));
    EXPECT_TRUE(m->StatusText().isEmpty());
    EXPECT_EQ(Calls(), QStringList({QStringLiteral("InitializeTolva")}));
}

TEST_F(SqlConsoleLink, AFileThatIsNoLibraryIsReportedAndNothingIsCalled)
{
    const QString bad = m_dir.filePath(QStringLiteral("libTolva.so"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    // Closing writes the buffered bytes out before the loader reads the file.
    f.close();
    TManagerDLL *m = TManagerDLL::Instance();
    EXPECT_FALSE(m->LoadConsole(bad));
    // The file exists but the loader refuses it, which has a status of its own, apart from
    // ConsoleNotInstalled.
    EXPECT_EQ(m->Status(), TManagerDLL::ConsoleNotLoadable);
    EXPECT_TRUE(m->StatusText().startsWith(QStringLiteral("cannot be loaded")));
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(SqlConsoleLink, ALibraryWithoutUnInitializeIsStillUnloaded)
{
    const QString lib = Variant("nouninit");
    ASSERT_TRUE(TManagerDLL::Instance()->LoadConsole(lib));
    EXPECT_TRUE(TManagerDLL::Instance()->ShowConsole(7, 1));
    TManagerDLL::FreeInstance();
    EXPECT_EQ(Calls(), QStringList({QStringLiteral("InitializeTolva"), QStringLiteral("ShowTolva 7 0 1")}));
    EXPECT_FALSE(Mapped(lib));
}

TEST_F(SqlConsoleLink, ALibraryWithoutShowLoadsAndInitialisesButShowsNothing)
{
    TManagerDLL *m = TManagerDLL::Instance();
    ASSERT_TRUE(m->LoadConsole(Variant("noshow")));
    // The result is true although no ShowTolva is recorded: it tells that a console is loaded, not
    // that a window appeared.
    EXPECT_TRUE(m->ShowConsole(7, 1));
    m->UnloadConsole();
    EXPECT_FALSE(m->IsLoaded());
    EXPECT_EQ(Calls(), QStringList({QStringLiteral("InitializeTolva"), QStringLiteral("UnInitializeTolva")}));
}

TEST_F(SqlConsoleLink, TheDefaultPathIsTheLibraryInTheProgramFolder)
{
    EXPECT_EQ(TManagerDLL::DefaultLibraryPath(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libTolva.so")));
}
