// Sarnet on private copies of the hosts and services files: the command line,
// each action with the lines it must and must not touch, line ends, read-only
// and missing files, and the program itself without a display.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "tools/hostsinstaller/CmdUtils.h"
#include "tools/hostsinstaller/Sarnet.h"
#include "tools/hostsinstaller/uHostsFiles.h"

namespace {

// The two files in a folder of the test's own, found through $VYK_HOSTS_FOLDER.
class PrivateEtc
{
public:
    // The body runs once all members are built, so dir already has a path to hand over. From here
    // until the destructor runs, HostsFilePath() resolves into this folder, so a test has to
    // create its PrivateEtc before it calls Sarnet or asks for a path.
    PrivateEtc()
    {
        m_old = qgetenv("VYK_HOSTS_FOLDER");
        // qgetenv returns an empty array both for an unset variable and for one set to nothing.
        // This flag keeps the two apart, so the destructor can put back exactly the state it
        // found.
        m_had = qEnvironmentVariableIsSet("VYK_HOSTS_FOLDER");
        // Programs started later inherit this value through NoDisplay(), which copies the current
        // environment. That is how the real Sarnet program works on the same private files as the
        // test.
        qputenv("VYK_HOSTS_FOLDER", dir.path().toUtf8());
    }
    // This runs before the member dir deletes its folder, so the variable stops pointing there
    // while the folder still exists.
    ~PrivateEtc()
    {
        if (m_had)
            qputenv("VYK_HOSTS_FOLDER", m_old);
        else
            qunsetenv("VYK_HOSTS_FOLDER");
    }
    // Replaces the whole file. The QFile closes at the end of the method, so the bytes are on disk
    // before the caller's next step. It returns nothing because ASSERT_TRUE can be used only in a
    // void function.
    void Write(const char *Name, const QByteArray &Bytes) const
    {
        QFile f(dir.filePath(QString::fromLatin1(Name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Bytes);
    }
    QByteArray Read(const char *Name) const
    {
        QFile f(dir.filePath(QString::fromLatin1(Name)));
        // The marker keeps a file that cannot be opened apart from an empty one, so a comparison
        // with expected bytes fails readably when the file is gone.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;

private:
    QByteArray m_old;
    bool m_had = false;
};

// What Sarnet showed during a run. The two lists grow together, so Kinds[i] belongs to Texts[i].
struct TShown
{
    QList<TSarnetBox> Kinds;
    QStringList Texts;
};

// Runs Sarnet inside the test process, with a callback that records each message in place of a box
// on the screen. It appends to Shown and does not clear it, so a second run needs a fresh TShown.
// The result is the exit code.
int RunWith(const QStringList &Arguments, TShown &Shown)
{
    return RunSarnet(Arguments, [&](TSarnetBox Kind, const QString &Text) {
        Shown.Kinds << Kind;
        Shown.Texts << Text;
    });
}

// The environment of a program start without a display.
QProcessEnvironment NoDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The platform variable goes too: a value set for the test run itself would otherwise choose
    // the program's display platform for it.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// Each line tests the name match for "scale" differently: a second name after localhost, a word in
// a comment, the end of "myscale", a line's only name, and the start of "scale-2". A search for
// the bare text would hit all five lines, but only the first and fourth really map the name.
const QByteArray kHosts = "127.0.0.1\tlocalhost scale\n"
                          "# scale room printer\n"
                          "10.0.0.7\tmyscale\n"
                          "10.0.0.8\tscale\t\t#weighbridge\n"
                          "10.0.0.9\tscale-2\n";
// "vykscaleold" begins with "vykscale" and "https" with "http", so a prefix match would show up.
// The two lines at the end, one empty and one of three blanks, show which actions tidy the end of
// the file.
const QByteArray kServices = "# Network services\n"
                             "https\t\t443/tcp\n"
                             "vykscale\t\t5001/udp\t\t#scale\n"
                             "vykscaleold\t\t5002/tcp\n"
                             "\n"
                             "   \n";

// One command line with everything it must lead to. Hosts and Services are the complete contents
// expected after the run, so an untouched file is given as kHosts or kServices.
struct TCase
{
    const char *Name;
    QStringList Arguments;
    int Exit;
    QString Message; // the one message shown; empty: none
    QByteArray Hosts;
    QByteArray Services;
};

// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes
// of the struct. It has to stay in the same namespace as TCase.
void PrintTo(const TCase &c, std::ostream *os) { *os << c.Name; }

// Only converts the text to a QString; the rows for refused command lines use it for their error
// details as well.
QString Ok(const char *Text) { return QString::fromLatin1(Text); }

std::vector<TCase> Cases()
{
    const QString added = Ok("Host has been successfully added.");
    const QString svcAdded = Ok("Service has been successfully added.");
    // kServices without its two blank lines at the end. Adding a service leaves this even when the
    // entry is already listed, while removing one keeps the blank lines.
    const QByteArray servicesTrimmed = "# Network services\n"
                                       "https\t\t443/tcp\n"
                                       "vykscale\t\t5001/udp\t\t#scale\n"
                                       "vykscaleold\t\t5002/tcp\n";
    return {
        {"AddHostInLowerCaseWithAnEmptyComment",
         {"/ADDHOST", "/NAME=Scale", "/IPADDRESS=10.0.0.5"},
         0, added, kHosts + "10.0.0.5\tscale\t\t#\n", kServices},
        {"AddHostWithAQuotedComment",
         {"-addhost", "-name=gate", "-ipaddress=10.0.0.6", "-comment=\"Gate One\""},
         0, added, kHosts + "10.0.0.6\tgate\t\t#gate one\n", kServices},
        {"HostAlreadyMappedIsNotAddedAgain",
         {"-addhost", "-name=SCALE", "-ipaddress=10.0.0.8"}, 0, added, kHosts, kServices},
        {"HostPresentOnlyAsALongerNameIsAdded",
         {"-addhost", "-name=scale", "-ipaddress=10.0.0.9"}, 0, added, kHosts + "10.0.0.9\tscale\t\t#\n", kServices},
        {"RemoveHostTakesOnlyItsOwnLines",
         {"-removehost", "-name=scale"},
         0, Ok("Host has been successfully removed."),
         "127.0.0.1\tlocalhost\n"
         "# scale room printer\n"
         "10.0.0.7\tmyscale\n"
         "10.0.0.9\tscale-2\n",
         kServices},
        {"AddServiceAlreadyListedOnlyDropsTheEmptyLinesAtTheEnd",
         {"-addservice", "-name=vykscale", "-port=5001", "-protocol=udp"}, 0, svcAdded, kHosts, servicesTrimmed},
        {"AddServiceOfAnotherProtocolIsAdded",
         {"-addservice", "-name=vykscale", "-port=5001", "-protocol=tcp", "-aliases=vs", "-comment=scale"},
         0, svcAdded, kHosts, servicesTrimmed + "vykscale\t\t5001/tcp\tvs\t#scale\n"},
        {"AddServiceWhoseNameOnlyBeginsALongerOneIsAdded",
         {"-addservice", "-name=http", "-port=80", "-protocol=tcp"},
         0, svcAdded, kHosts, servicesTrimmed + "http\t\t80/tcp\t\t#\n"},
        {"RemoveServiceTakesTheExactNameOnly",
         {"-removeservice", "-name=VykScale"},
         0, Ok("Service has been successfully removed."), kHosts,
         "# Network services\n"
         "https\t\t443/tcp\n"
         "vykscaleold\t\t5002/tcp\n"
         "\n"
         "   \n"},
        {"RepeatedSwitch", {"-name=a", "-name=b"}, 1, SarnetErrorText(Ok("Dublicate switch : name")), kHosts, kServices},
        {"ValueGivenToAFlag", {"-help=1"}, 1, SarnetErrorText(Ok("Param help no need value")), kHosts, kServices},
        {"TokenWithoutADash", {"addhost"}, 1, SarnetErrorText(Ok("Token unknown : addhost")), kHosts, kServices},
        {"UnknownSwitch", {"-Frobnicate"}, 1, SarnetErrorText(Ok("Unknown switch : frobnicate")), kHosts, kServices},
        {"MissingPort", {"-addservice", "-name=x", "-protocol=tcp"}, 1, SarnetErrorText(Ok("Param port= need value")),
         kHosts, kServices},
        {"EmptyAddress", {"-addhost", "-name=x", "-ipaddress="}, 1, SarnetErrorText(Ok("Param ipaddress= need value")),
         kHosts, kServices},
        {"SilentErrorShowsNothing", {"-silent", "-addservice", "-name=x"}, 1, QString(), kHosts, kServices},
        {"SilentActionShowsNothing", {"-silent", "-removehost", "-name=myscale"}, 0, QString(),
         "127.0.0.1\tlocalhost scale\n"
         "# scale room printer\n"
         "10.0.0.8\tscale\t\t#weighbridge\n"
         "10.0.0.9\tscale-2\n",
         kServices},
        {"ALineBreakInAValueIsRefused", {"-addhost", "-name=evil\n10.6.6.6 bank", "-ipaddress=10.0.0.5"}, 1,
         SarnetErrorText(Ok("Param name= holds a control character")), kHosts, kServices},
        {"ATabInACommentIsRefused", {"-addservice", "-name=x", "-port=1", "-protocol=tcp", "-comment=a\tb"}, 1,
         SarnetErrorText(Ok("Param comment= holds a control character")), kHosts, kServices},
        {"NoActionShowsTheUsage", {"-name=x"}, 0, SarnetUsageText(), kHosts, kServices},
        {"HelpShowsTheUsage", {"/help", "-addhost"}, 0, SarnetUsageText(), kHosts, kServices},
    };
}

// Adds nothing of its own; it only ties the test below to TCase as its parameter.
class SarnetCases : public ::testing::TestWithParam<TCase>
{
};

} // namespace

TEST_P(SarnetCases, ExitCodeMessageAndFiles)
{
    const TCase &c = GetParam();
    PrivateEtc etc;
    etc.Write("hosts", kHosts);
    etc.Write("services", kServices);
    TShown shown;
    EXPECT_EQ(RunWith(c.Arguments, shown), c.Exit);
    // An empty Message means that no box may appear, as in the silent rows. If one does, its text
    // is printed with the failure.
    if (c.Message.isEmpty()) {
        EXPECT_TRUE(shown.Texts.isEmpty()) << shown.Texts.join(QLatin1Char('|')).toStdString();
    } else {
        // Has to be an ASSERT: the next two lines read element 0, which does not exist if nothing
        // was shown.
        ASSERT_EQ(shown.Texts.size(), 1);
        EXPECT_EQ(shown.Texts[0], c.Message);
        // The table holds only exit codes 0 and 1, so 1 stands for an error box and anything else
        // for an information box.
        EXPECT_EQ(shown.Kinds[0], c.Exit == 1 ? TSarnetBox::Error : TSarnetBox::Info);
    }
    // Both files are compared in every case, so an action on one of them is also shown to leave
    // the other alone.
    EXPECT_EQ(etc.Read("hosts"), c.Hosts);
    EXPECT_EQ(etc.Read("services"), c.Services);
}

// The third argument names each test after its row. GoogleTest requires these names to be unique
// and made of letters, digits and underscores, so a new row's Name must keep to that.
INSTANTIATE_TEST_SUITE_P(CommandLines, SarnetCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TCase> &i) { return std::string(i.param.Name); });

TEST(Sarnet, TheFileKeepsItsCrLfLineEndsOwnerAndMode)
{
    PrivateEtc etc;
    // The empty line at the end is part of the case: the new entry takes its place, and it ends in
    // CR LF like the lines before it.
    etc.Write("hosts", "127.0.0.1 localhost\r\n::1 localhost\r\n\r\n");
    const QString path = HostsFilePath();
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so a
    // replacement that did not copy the mode would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    TShown shown;
    EXPECT_EQ(RunWith({"-addhost", "-name=scale", "-ipaddress=10.0.0.5"}, shown), 0);
    EXPECT_EQ(etc.Read("hosts"), QByteArray("127.0.0.1 localhost\r\n::1 localhost\r\n10.0.0.5\tscale\t\t#\r\n"));
    struct stat after;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // The mask drops the file type bits from st_mode and leaves the permission bits together with
    // set-uid, set-gid and sticky.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // A whole new file took the old one's place; no working file is left beside it.
    EXPECT_EQ(QDir(etc.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("hosts")});
}

TEST(Sarnet, AReadOnlyOrMissingFileIsReportedAndLeftAsItWas)
{
    // File is the one made read-only and later deleted; the other file of the pair stays as
    // written. Text is the whole message expected for both failures.
    struct TFailing
    {
        const char *File;
        QStringList Arguments;
        const char *Text;
    } cases[] = {
        {"hosts", {"-addhost", "-name=scale", "-ipaddress=10.0.0.5"}, "Host has NOT been added."},
        {"hosts", {"-removehost", "-name=scale"}, "Host has NOT been removed."},
        {"services", {"-addservice", "-name=x", "-port=1", "-protocol=tcp"}, "Service has NOT been added."},
        {"services", {"-removeservice", "-name=https"}, "Service has NOT been removed."},
    };
    for (const TFailing &c : cases) {
        SCOPED_TRACE(c.Text);
        PrivateEtc etc;
        etc.Write("hosts", kHosts);
        etc.Write("services", kServices);
        const QString path = etc.dir.filePath(QString::fromLatin1(c.File));
        const QByteArray before = etc.Read(c.File);
        // 0444 still lets Read() open the file. The folder stays writable, and there a rename over
        // the file would succeed, so the failure expected below means that the file's own mode is
        // respected.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        TShown shown;
        EXPECT_EQ(RunWith(c.Arguments, shown), 2);
        EXPECT_EQ(shown.Texts, QStringList{QString::fromLatin1(c.Text)});
        EXPECT_EQ(etc.Read(c.File), before);
        // Just hosts and services: the refused action leaves no working file behind.
        EXPECT_EQ(QDir(etc.dir.path()).entryList(QDir::Files).size(), 2);

        // Deleting depends on the folder's permissions and not on the file's, so this works
        // despite mode 0444. The same command then meets a missing file.
        ASSERT_TRUE(QFile::remove(path));
        // RunWith appends, so without this reset the first run's message would still be in the
        // list compared below.
        shown = TShown();
        EXPECT_EQ(RunWith(c.Arguments, shown), 2);
        EXPECT_EQ(shown.Texts, QStringList{QString::fromLatin1(c.Text)});
        // A missing file must not be created, not even by an action that adds a line.
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(Sarnet, AFileThatIsAMountPointIsWrittenInPlace)
{
    // A container's /etc/hosts is a file mounted over the image's: it cannot be
    // renamed over. A private mount namespace makes one here.
    if (::geteuid() != 0)
        GTEST_SKIP() << "a bind mount needs root";
    PrivateEtc etc;
    etc.Write("hosts", "old hosts\n");
    etc.Write("services", kServices);
    // The file to be mounted lives in a second folder, so the listing of the private folder at the
    // end counts only what Sarnet may have left there.
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("hosts"));
    {
        // The inner block closes the file, which writes its line out before the child process
        // mounts it.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("127.0.0.1\tlocalhost\n");
    }
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Sarnet"));
    QProcess p;
    p.setProcessEnvironment(NoDisplay());
    // The word after the script becomes $0, so source is $1, the private hosts path $2 and the
    // program $3. Exit code 99 marks a failed mount. The exec replaces the shell, so otherwise the
    // code read below is Sarnet's own.
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount --bind \"$1\" \"$2\" || exit 99; exec \"$3\" -addhost -name=scale -ipaddress=10.0.0.5"),
             QStringLiteral("sh"), source, HostsFilePath(), program});
    ASSERT_TRUE(p.waitForFinished(30000));
    if (p.exitCode() == 99 || p.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "no private mount namespace here: " << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The mount exists only in the child's namespace. Writing in place changed the mounted file
    // itself, so the result is read from source.
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("127.0.0.1\tlocalhost\n10.0.0.5\tscale\t\t#\n"));
    // Seen from this process, the file under the mount point was never touched.
    EXPECT_EQ(etc.Read("hosts"), QByteArray("old hosts\n"));
    EXPECT_EQ(QDir(etc.dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(Sarnet, FindSwitchComparesNamesOrWholeEntries)
{
    // Entries stand here as FindSwitch receives them: without the leading dash and in lower case.
    // A name ending in "=" matches an entry by its beginning, so "name=" finds index 1. A name
    // without it must equal the entire entry, so "name" finds nothing. Case in the searched name
    // does not matter.
    const QStringList list{"silent", "name=scale", "port="};
    EXPECT_EQ(FindSwitch(list, "SILENT"), 0);
    EXPECT_EQ(FindSwitch(list, "name="), 1);
    EXPECT_EQ(FindSwitch(list, "name"), -1);
    EXPECT_EQ(FindSwitch(list, "name=scale"), 1);
    EXPECT_EQ(FindSwitch(list, "port="), 2);
    EXPECT_EQ(GetSwitchValue(list, "NAME="), QStringLiteral("scale"));
    // A null and an empty QString compare equal, so this result does not tell an absent switch
    // from one given without a value.
    EXPECT_EQ(GetSwitchValue(list, "comment="), QString());
}

TEST(Sarnet, WithoutADisplayTheProgramWritesItsMessagesToStandardError)
{
    PrivateEtc etc;
    etc.Write("hosts", kHosts);
    etc.Write("services", kServices);
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Sarnet"));
    ASSERT_TRUE(QFile::exists(program));
    // The runs share one private folder and go in this order. Only the first changes a file, and
    // the check after the loop shows that its line is still there at the end.
    struct TRun
    {
        QStringList Arguments;
        int Exit;
        QByteArray Stderr;
    } runs[] = {
        {{"-addhost", "-name=scale", "-ipaddress=10.0.0.5"}, 0, "Host has been successfully added.\n"},
        {{"-bogus"}, 1, "Error : Unknown switch : bogus\nFor help type : Sarnet -help\n"},
        {{"-silent", "-bogus"}, 1, ""},
    };
    for (const TRun &r : runs) {
        QProcess p;
        p.setProcessEnvironment(NoDisplay());
        p.start(program, r.Arguments);
        // A program that waited for someone to close a box would not end by itself and would fail
        // here after 30 seconds.
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), r.Exit);
        EXPECT_EQ(p.readAllStandardError(), r.Stderr);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
    EXPECT_TRUE(etc.Read("hosts").endsWith("10.0.0.5\tscale\t\t#\n"));
}

// A value that is not what its field holds is refused before either file is
// touched, with the exit code of a failed action.
TEST(Sarnet, ValuesThatAreNotTheirFieldAreRefusedAndNothingIsWritten)
{
    // Error holds the switch the refusal must name, so a row fails if the wrong value is blamed.
    // The port rows 0 and 65536 lie just outside the range; 65535 is accepted further down.
    const struct
    {
        const char *Name;
        QStringList Arguments;
        const char *Error;
    } cases[] = {
        {"SecondHostInTheAddress", {"-addhost", "-name=gate", "-ipaddress=10.6.6.6 other.example"}, "ipaddress="},
        {"OctetOver255", {"-addhost", "-name=gate", "-ipaddress=999.1.2.3"}, "ipaddress="},
        {"ShortIpv4", {"-addhost", "-name=gate", "-ipaddress=10.1.2"}, "ipaddress="},
        {"Ipv6Zone", {"-addhost", "-name=gate", "-ipaddress=fe80::1%eth0"}, "ipaddress="},
        {"HashCommentsTheLineOut", {"-addhost", "-name=#gate", "-ipaddress=10.0.0.5"}, "name="},
        {"BlankAddsASecondName", {"-addhost", "-name=gate other", "-ipaddress=10.0.0.5"}, "name="},
        {"HyphenAtTheEnd", {"-addhost", "-name=gate-", "-ipaddress=10.0.0.5"}, "name="},
        {"RemoveHostByPattern", {"-removehost", "-name=*"}, "name="},
        {"PortNotANumber", {"-addservice", "-name=vyk", "-port=notaport", "-protocol=tcp"}, "port="},
        {"PortZero", {"-addservice", "-name=vyk", "-port=0", "-protocol=tcp"}, "port="},
        {"PortOver65535", {"-addservice", "-name=vyk", "-port=65536", "-protocol=tcp"}, "port="},
        {"ProtocolOther", {"-addservice", "-name=vyk", "-port=5001", "-protocol=icmp"}, "protocol="},
        {"ServiceNameWithSlash", {"-addservice", "-name=vyk/x", "-port=5001", "-protocol=tcp"}, "name="},
        {"AliasWithHash", {"-addservice", "-name=vyk", "-port=5001", "-protocol=tcp", "-aliases=a #b"}, "aliases="},
        {"RemoveServiceWithHash", {"-removeservice", "-name=#"}, "name="},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        PrivateEtc etc;
        etc.Write("hosts", kHosts);
        etc.Write("services", kServices);
        TShown shown;
        EXPECT_EQ(RunWith(c.Arguments, shown), SarnetExit::ActionFailed);
        ASSERT_EQ(shown.Texts.size(), 1);
        EXPECT_EQ(shown.Kinds[0], TSarnetBox::Error);
        // Only the beginning is compared, for instance "Error : Param ipaddress=" in the first
        // row; the wording after it is left open.
        EXPECT_TRUE(shown.Texts[0].startsWith(QStringLiteral("Error : Param %1").arg(QString::fromLatin1(c.Error))))
            << shown.Texts[0].toStdString();
        EXPECT_EQ(etc.Read("hosts"), kHosts);
        EXPECT_EQ(etc.Read("services"), kServices);
    }
    // Sound values of every kind pass.
    const QStringList good[] = {
        {"-addhost", "-name=scale-1.example.com", "-ipaddress=192.168.255.1"},
        {"-addhost", "-name=v6", "-ipaddress=2001:db8::5"},
        {"-addservice", "-name=vyk_scale", "-port=65535", "-protocol=UDP", "-aliases=vs vs2"},
    };
    // Near neighbours of the refused values: the highest port, a protocol in capitals, an
    // underscore in a service name, and a blank between two aliases although a host name may not
    // hold one. Only the exit code is checked here.
    for (const QStringList &args : good) {
        PrivateEtc etc;
        etc.Write("hosts", kHosts);
        etc.Write("services", kServices);
        TShown shown;
        EXPECT_EQ(RunWith(args, shown), SarnetExit::Done) << args.join(QLatin1Char(' ')).toStdString()
                                                          << shown.Texts.join(QLatin1Char('|')).toStdString();
    }
}
