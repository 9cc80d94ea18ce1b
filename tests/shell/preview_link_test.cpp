// The preview link: the record the preview program is sent once a second, and
// its delivery through the real local socket of a receiving window.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "shell/CopyDataLink.h"
#include "shell/PreviewLink.h"
#include "support/TestFolders.h"

namespace {

using Texts = TPreviewLink::TPreviewTexts;

struct PrivateInstanceFolder
{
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

struct TextCase
{
    const char *Name;
    Texts In;
    QString Out;
};

QString B(int n) { return QString(n, QLatin1Char(' ')); }

std::vector<TextCase> TextCases()
{
    return {
        {"NoReadingYetIsSeventyFiveBlanks", Texts{}, B(75)},
        {"FourteenCharactersGetOneBlank",
         Texts{QStringLiteral("12345.6789 kg!"), QString(), QString(), QString(), QStringLiteral("1 kg")},
         QStringLiteral("12345.6789 kg! ") + B(45) + QStringLiteral("1 kg") + B(11)},
        {"FifteenCharactersFillTheirField",
         Texts{QStringLiteral("123456789012345"), QStringLiteral("2 kg"), QString(), QString(), QString()},
         QStringLiteral("123456789012345") + QStringLiteral("2 kg") + B(11) + B(45)},
        {"ALongerTextIsCutAndTheOthersKeepTheirPlaces",
         Texts{QStringLiteral("1234567890.12345 kg"), QStringLiteral("2 kg"), QString(), QString(), QStringLiteral("5 kg")},
         QStringLiteral("1234567890.1234") + QStringLiteral("2 kg") + B(11) + B(30) + QStringLiteral("5 kg") + B(11)},
        {"BlankTextsAfterOpeningStayBlank", Texts{B(15), B(15), B(15), B(15), B(15)}, B(75)},
    };
}

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.Name; }

class PreviewText : public ::testing::TestWithParam<TextCase>
{
};

} // namespace

TEST_P(PreviewText, FiveFieldsOfFifteenCharacters)
{
    const QString text = TPreviewLink::BuildPreviewText(GetParam().In);
    EXPECT_EQ(text, GetParam().Out);
    EXPECT_EQ(text.size(), 75);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewText, ::testing::ValuesIn(TextCases()),
                         [](const ::testing::TestParamInfo<TextCase> &i) { return std::string(i.param.Name); });

TEST(PreviewLink, RecordIsKindTwoWithTwiceTheCharactersPlusOneBytes)
{
    const TCopyDataRecord r = TPreviewLink::BuildPreviewRecord(TPreviewLink::BuildPreviewText(Texts{}));
    EXPECT_EQ(r.Kind, 2u);
    EXPECT_EQ(r.Data.size(), 151);
    EXPECT_EQ(r.Data.left(2), QByteArray(" \0", 2));
    EXPECT_EQ(r.Data.back(), '\0');
    EXPECT_EQ(Utf16UpToZero(r.Data), B(75));
    const QByteArray wire = EncodeCopyData(r);
    EXPECT_EQ(wire.left(8), QByteArray("\x02\0\0\0\x97\0\0\0", 8));
}

TEST(PreviewLink, WithoutThePreviewWindowTheTimerKeepsTickingWithoutEffect)
{
    PrivateInstanceFolder place;
    TPreviewLink link;
    link.SetTextSource([] { return Texts{QStringLiteral("1 kg")}; });
    EXPECT_EQ(link.TimerGlimra()->interval(), 1000);
    link.StartTimer();
    link.TimerGlimraTimer();
    link.TimerGlimraTimer();
    EXPECT_TRUE(link.TimerGlimra()->isActive());
    EXPECT_EQ(link.SentCount(), 0);
    link.StopTimer();
    EXPECT_FALSE(link.TimerGlimra()->isActive());
}

TEST(PreviewLink, TheWindowReceivesEachTickAndAgainAfterItCameBack)
{
    PrivateInstanceFolder place;
    auto window = std::make_unique<TCopyDataReceiver>(TPreviewLink::PreviewWindowClass(), TPreviewLink::PreviewWindowCaption());
    ASSERT_TRUE(window->Listen());
    QList<TCopyDataRecord> got;
    auto record = [&](quint32 k, const QByteArray &d) { got.append({k, d}); };
    QObject::connect(window.get(), &TCopyDataReceiver::CopyDataReceived, record);

    int n = 0;
    TPreviewLink link;
    link.SetTextSource([&] { return Texts{QStringLiteral("%1 kg").arg(++n)}; });
    link.TimerGlimraTimer();
    link.TimerGlimraTimer();
    ASSERT_TRUE(vyktest::waitUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0].Kind, 2u);
    EXPECT_EQ(got[0].Data.size(), 151);
    EXPECT_EQ(Utf16UpToZero(got[1].Data), QStringLiteral("2 kg") + B(71));

    // The preview program is closed and started again: the link finds it anew.
    window.reset();
    link.TimerGlimraTimer();
    QCoreApplication::processEvents();
    window = std::make_unique<TCopyDataReceiver>(TPreviewLink::PreviewWindowClass(), TPreviewLink::PreviewWindowCaption());
    ASSERT_TRUE(window->Listen());
    QObject::connect(window.get(), &TCopyDataReceiver::CopyDataReceived, record);
    got.clear();
    ASSERT_TRUE(vyktest::waitUntil([&] {
        link.TimerGlimraTimer();
        return !got.isEmpty();
    }));
    EXPECT_TRUE(Utf16UpToZero(got.last().Data).endsWith(B(71)));
}

TEST(CopyData, RecordsSplitAcrossReadsComeOutWhole)
{
    QByteArray wire = EncodeCopyData({7, QByteArray("abc")}) + EncodeCopyData({9, QByteArray()});
    QByteArray buffer = wire.left(5);
    QList<TCopyDataRecord> out;
    EXPECT_TRUE(DecodeCopyData(buffer, out));
    EXPECT_TRUE(out.isEmpty());
    buffer += wire.mid(5);
    EXPECT_TRUE(DecodeCopyData(buffer, out));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].Kind, 7u);
    EXPECT_EQ(out[0].Data, QByteArray("abc"));
    EXPECT_EQ(out[1].Kind, 9u);
    EXPECT_TRUE(buffer.isEmpty());

    QByteArray huge("\x01\0\0\0\xff\xff\xff\x7f", 8);
    EXPECT_FALSE(DecodeCopyData(huge, out));
}
