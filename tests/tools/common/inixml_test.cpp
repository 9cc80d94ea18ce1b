// The XML settings file: creation of a missing file, paths that create their
// elements, the write-back at the end, the read-only mode, and files that are not
// well-formed.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tools/common/uIniXml.h"

namespace {

QByteArray ReadAll(const QString &File)
{
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString &File, const QByteArray &Bytes)
{
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

const QByteArray kSample = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "<CONFIGURATION>\r\n"
                           "  <GENERAL>\r\n"
                           "    <LANGUAGE>  3 </LANGUAGE>\r\n"
                           "    <NAME>Waga  1</NAME>\r\n"
                           "    <BAD>12a</BAD>\r\n"
                           "  </GENERAL>\r\n"
                           "  <DATABASE><IS_LOCAL>1</IS_LOCAL></DATABASE>\r\n"
                           "  <LIST><ONE/><TWO>x</TWO><THREE><X/></THREE></LIST>\r\n"
                           "</CONFIGURATION>\r\n";

} // namespace

TEST(IniXml, AMissingFileIsCreatedWithTheThreeLines)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.xml"));
    {
        TIniXml xml(QStringLiteral("  ") + file + QStringLiteral(" "));
        EXPECT_TRUE(xml.Loaded());
        EXPECT_FALSE(xml.Busy());
        EXPECT_EQ(xml.FileName(), file);
    }
    EXPECT_EQ(ReadAll(file), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CONFIGURATION>\r\n</CONFIGURATION>\r\n"));
}

TEST(IniXml, ReadingAMissingPathLeavesItsEmptyElementsInTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("c.xml"));
    {
        TIniXml xml(file);
        EXPECT_EQ(xml.ReadString(QStringLiteral("A/B")), QString());
        EXPECT_TRUE(xml.Modified());
    }
    TIniXml again(file);
    QStringList children;
    ASSERT_TRUE(again.ReadChildren(QString(), children));
    EXPECT_EQ(children, QStringList{QStringLiteral("A")});
    ASSERT_TRUE(again.ReadChildren(QStringLiteral("A"), children));
    EXPECT_EQ(children, QStringList{QStringLiteral("B")});
    EXPECT_FALSE(again.Modified());
}

TEST(IniXml, ValuesAndChildrenOfAnIndentedFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.xml"));
    WriteAll(file, kSample);
    TIniXml xml(file, TIniXml::ReadOnly);
    ASSERT_TRUE(xml.Loaded());
    struct
    {
        const char *Path;
        const char *Text;
        int Integer;
    } const cases[] = {
        {"GENERAL/LANGUAGE", "3", 3},
        {" GENERAL / LANGUAGE ", "3", 3},
        {"GENERAL/NAME", "Waga  1", 0},
        {"GENERAL/BAD", "12a", 0},
        {"DATABASE/IS_LOCAL", "1", 1},
        {"GENERAL", "", 0},          // holds elements, not text
        {"LIST/ONE", "", 0},
        {"NOTHING/HERE", "", 0},
        {"GENERAL/#text", "", 0},    // no element can have that name
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(xml.ReadString(QString::fromLatin1(c.Path)), QString::fromUtf8(c.Text));
        EXPECT_EQ(xml.ReadInteger(QString::fromLatin1(c.Path)), c.Integer);
    }
    QStringList children;
    ASSERT_TRUE(xml.ReadChildren(QStringLiteral("LIST"), children));
    EXPECT_EQ(children, (QStringList{"ONE", "TWO", "THREE"}));
    ASSERT_TRUE(xml.ReadChildren(QStringLiteral("GENERAL/LANGUAGE"), children));
    EXPECT_TRUE(children.isEmpty());
}

TEST(IniXml, AReadOnlyFileIsNeverWrittenOrCreated)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.xml"));
    WriteAll(file, kSample);
    {
        TIniXml xml(file, TIniXml::ReadOnly);
        EXPECT_EQ(xml.ReadString(QStringLiteral("NEW/PATH")), QString());
        EXPECT_FALSE(xml.WriteString(QStringLiteral("GENERAL/LANGUAGE"), QStringLiteral("9")));
    }
    EXPECT_EQ(ReadAll(file), kSample);

    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    TIniXml none(missing, TIniXml::ReadOnly);
    EXPECT_FALSE(none.Loaded());
    EXPECT_TRUE(none.Busy());
    EXPECT_EQ(none.ReadInteger(QStringLiteral("GENERAL/LANGUAGE")), 0);
    QStringList children{QStringLiteral("stale")};
    EXPECT_FALSE(none.ReadChildren(QString(), children));
    EXPECT_TRUE(children.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(IniXml, WritesAreKeptAtTheEnd)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("w.xml"));
    {
        TIniXml xml(file);
        EXPECT_TRUE(xml.WriteString(QStringLiteral("CATEGORIES/C1/CATEGORY_NAME"), QStringLiteral("Axis <P13> & co")));
        EXPECT_TRUE(xml.WriteString(QStringLiteral("CATEGORIES/C1/CATEGORY_NAME"), QStringLiteral("Axis")));
        EXPECT_TRUE(xml.WriteString(QStringLiteral("CATEGORIES/C2/CATEGORY_NAME"), QStringLiteral("Bosch & Co")));
    }
    TIniXml xml(file);
    EXPECT_EQ(xml.ReadString(QStringLiteral("CATEGORIES/C1/CATEGORY_NAME")), QStringLiteral("Axis"));
    EXPECT_EQ(xml.ReadString(QStringLiteral("CATEGORIES/C2/CATEGORY_NAME")), QStringLiteral("Bosch & Co"));
    QStringList children;
    ASSERT_TRUE(xml.ReadChildren(QStringLiteral("CATEGORIES"), children));
    EXPECT_EQ(children, (QStringList{"C1", "C2"}));
}

TEST(IniXml, AFileThatCannotBeCreatedLeavesTheObjectUnusable)
{
    QTemporaryDir dir;
    TIniXml xml(dir.filePath(QStringLiteral("no/such/folder/x.xml")));
    EXPECT_FALSE(xml.Loaded());
    EXPECT_TRUE(xml.Busy());
    EXPECT_EQ(xml.ReadString(QStringLiteral("A")), QString());
    EXPECT_FALSE(xml.WriteString(QStringLiteral("A"), QStringLiteral("1")));
}

TEST(IniXml, AFileThatIsNotWellFormedRaisesTheParsersError)
{
    QTemporaryDir dir;
    for (const QByteArray &bytes : {QByteArray("<CONFIGURATION><A></CONFIGURATION>"), QByteArray(), QByteArray("plain text")}) {
        const QString file = dir.filePath(QStringLiteral("bad.xml"));
        WriteAll(file, bytes);
        try {
            TIniXml xml(file);
            ADD_FAILURE() << "no error for " << bytes.constData();
        } catch (const EIniXmlError &e) {
            EXPECT_TRUE(e.Message().contains(file));
        }
        EXPECT_EQ(ReadAll(file), bytes);
    }
}

TEST(IniXml, SplitPathKeepsEveryPart)
{
    QStringList parts{QStringLiteral("old")};
    TIniXml::SplitPath(QLatin1Char('/'), QStringLiteral("A/B//C"), parts);
    EXPECT_EQ(parts, (QStringList{"A", "B", "", "C"}));
}
