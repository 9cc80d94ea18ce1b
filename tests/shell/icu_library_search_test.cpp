// The station program's own dlopen, which answers the database engine's look for ICU
// versions the system does not have without the loader's search. This program is
// linked with it and without a run path, as the station program is in a release build.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <thread>
#include <vector>

#include "shell/entry/IcuLibrarySearch.h"

namespace {

// The ICU common library the system ships ("libicuuc.so.72"), found in its folder.
QString systemIcuName()
{
    const QStringList names =
        QDir(QStringLiteral("/usr/lib/x86_64-linux-gnu")).entryList({QStringLiteral("libicuuc.so.*")}, QDir::Files);
    static const QRegularExpression major(QStringLiteral("^libicuuc\\.so\\.\\d+$"));
    for (const QString &n : names)
        if (major.match(n).hasMatch())
            return n;
    return QString();
}

bool programHasRunPath()
{
    for (const ElfW(Dyn) *d = _DYNAMIC; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_RPATH || d->d_tag == DT_RUNPATH)
            return true;
    return false;
}

const char *const kChildVariable = "VYK_ICU_SEARCH_CHILD";

} // namespace

TEST(IcuLibrarySearch, TheSystemsIcuOpensAndAVersionItLacksFailsAsTheLoadersOwn)
{
    ASSERT_FALSE(programHasRunPath()) << "the test program must be linked without a run path";
    const QString icu = systemIcuName();
    ASSERT_FALSE(icu.isEmpty()) << "no ICU library in /usr/lib/x86_64-linux-gnu";

    void *found = dlopen(icu.toLatin1().constData(), RTLD_LAZY);
    EXPECT_NE(found, nullptr) << dlerror();
    if (found)
        dlclose(found);

    // Spellings the engine tries for versions this system does not have.
    for (const char *name : {"libicuuc.so.4", "libicuuc.so.4_19", "libicui18n.so.419", "libicuuc.so.999"}) {
        SCOPED_TRACE(name);
        dlerror();
        EXPECT_EQ(dlopen(name, RTLD_LAZY), nullptr);
        const char *error = dlerror();
        ASSERT_NE(error, nullptr);
        EXPECT_NE(std::string(error).find(name), std::string::npos) << error;
        EXPECT_NE(std::string(error).find("cannot open shared object file"), std::string::npos) << error;
        EXPECT_EQ(dlerror(), nullptr); // told once
    }

    // The thread's latest failure is the one told: a loader's own after one answered here.
    EXPECT_EQ(dlopen("libicuuc.so.4", RTLD_LAZY), nullptr);
    EXPECT_EQ(dlopen("libvyk-no-such-library.so.1", RTLD_LAZY), nullptr);
    const char *latest = dlerror();
    ASSERT_NE(latest, nullptr);
    EXPECT_NE(std::string(latest).find("libvyk-no-such-library.so.1"), std::string::npos) << latest;
    EXPECT_EQ(dlerror(), nullptr);

    // A name of any other library goes to the loader unchanged.
    void *z = dlopen("libz.so.1", RTLD_LAZY);
    EXPECT_NE(z, nullptr) << dlerror();
    if (z)
        dlclose(z);
}

// The names listed on a thread of their own at the start, while other threads ask at
// once: each answer waits for the whole list, and none differs from the loader's.
TEST(IcuLibrarySearch, NamesListedBesideAnswerThreadsAskingMeanwhile)
{
    const QByteArray icu = systemIcuName().toLatin1();
    ASSERT_FALSE(icu.isEmpty());
    BeginIcuLibraryNamesBeside();
    std::vector<std::thread> askers;
    std::vector<int> wrong(8, 0);
    for (int i = 0; i < 8; ++i)
        askers.emplace_back([&, i] {
            void *found = dlopen(icu.constData(), RTLD_LAZY);
            if (!found)
                ++wrong[i];
            else
                dlclose(found);
            if (dlopen("libicuuc.so.4_19", RTLD_LAZY) != nullptr)
                ++wrong[i];
            const char *error = dlerror();
            if (!error || !std::strstr(error, "libicuuc.so.4_19: cannot open shared object file"))
                ++wrong[i];
        });
    for (std::thread &t : askers)
        t.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(wrong[i], 0) << "thread " << i;
}

// With LD_LIBRARY_PATH set the loader looks in more places: a version found only there
// is found, as without the program's dlopen.
TEST(IcuLibrarySearch, AVersionInTheLibraryPathIsFound)
{
    const QString icu = systemIcuName();
    ASSERT_FALSE(icu.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/lib/x86_64-linux-gnu/") + icu, dir.filePath(QStringLiteral("libicuuc.so.419"))));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.path());
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=IcuLibrarySearchChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
}

TEST(IcuLibrarySearchChild, OpensTheVersionInTheLibraryPath)
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "run by AVersionInTheLibraryPathIsFound";
    void *found = dlopen("libicuuc.so.419", RTLD_LAZY);
    EXPECT_NE(found, nullptr) << dlerror();
}
