// The station's SMTP client against a private server that requires STARTTLS:
// recipients in To and blind copies, the attachment, UTF-8 subject and body, the
// HTML body escaped; and the result codes of a server that cannot be reached, a
// certificate that does not verify, and a server of an old TLS version.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include "printouts/EmailService.h"
#include "support/SmtpServer.h"

namespace {

// The decoded text of the base64 part that follows the given header line.
QString decodedPart(const QString &mail, const QString &contentType)
{
    const qsizetype at = mail.indexOf(contentType);
    if (at < 0)
        return {};
    const qsizetype body = mail.indexOf(QStringLiteral("\r\n\r\n"), at);
    const qsizetype end = mail.indexOf(QStringLiteral("--vyk-"), body);
    return QString::fromUtf8(QByteArray::fromBase64(mail.mid(body + 4, end - body - 4).toLatin1()));
}

QString header(const QString &mail, const QString &name)
{
    const QRegularExpression re(QStringLiteral("^%1: ([^\\r\\n]*(?:\\r?\\n[ \\t][^\\r\\n]*)*)").arg(name),
                                QRegularExpression::MultilineOption);
    return re.match(mail).captured(1);
}

class EmailService : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void configure(TEmailService &s)
    {
        s.Host = QStringLiteral("localhost");
        s.Port = QString::number(server.port());
        s.User = QStringLiteral("waga@example.com");
        s.Password = QStringLiteral("tajne");
        s.CaFile = server.certificate();
    }
    vyktest::SmtpServer server;
    QTemporaryDir dir;
};

TEST_F(EmailService, AMessageGoesToItsRecipientsWithItsAttachment)
{
    const QString pdf = dir.filePath(QStringLiteral("kwit 12_2021.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 kwit");
    }
    TEmailService s;
    s.Host = QStringLiteral("localhost");
    s.Port = QString::number(server.port());
    s.User = QStringLiteral("waga@example.com");
    s.CaFile = server.certificate();
    // Two addresses with an empty entry between them, the second as a blind copy.
    const int r = s.Send(QStringLiteral(" biuro@example.com ;; kierownik@example.com"),
                         QStringLiteral("Zażółć gęślą jaźń\r\nMasa < 100 & > 50"), true, pdf,
                         QStringLiteral("Kwit ważenia nr 12/2021 – żółty"));
    ASSERT_EQ(r, TEmailService::Sent) << s.LastError().toStdString();
    const QString mail = server.mailbox();
    EXPECT_TRUE(mail.startsWith(QStringLiteral("RCPT biuro@example.com kierownik@example.com\n"))) << mail.toStdString();
    EXPECT_EQ(header(mail, QStringLiteral("To")), QStringLiteral("<biuro@example.com>"));
    EXPECT_FALSE(mail.contains(QStringLiteral("kierownik@example.com>"))); // the blind copy is in no header
    EXPECT_EQ(header(mail, QStringLiteral("From")), QStringLiteral("<waga@example.com>"));
    // The subject as UTF-8 encoded words, each a whole number of characters.
    QString subject;
    const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    for (auto it = word.globalMatch(header(mail, QStringLiteral("Subject"))); it.hasNext();)
        subject += QString::fromUtf8(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
    EXPECT_EQ(subject, QStringLiteral("Kwit ważenia nr 12/2021 – żółty"));
    // The body: its lines, HTML-escaped, each followed by <br>.
    EXPECT_EQ(decodedPart(mail, QStringLiteral("Content-Type: text/html; charset=UTF-8")),
              QStringLiteral("Zażółć gęślą jaźń<br>\r\nMasa &lt; 100 &amp; &gt; 50<br>\r\n"));
    EXPECT_TRUE(mail.contains(QStringLiteral("Content-Type: application/pdf")));
    EXPECT_TRUE(mail.contains(QStringLiteral("filename=\"kwit 12_2021.pdf\"")));
    EXPECT_EQ(decodedPart(mail, QStringLiteral("filename=")), QStringLiteral("%PDF-1.4 kwit"));

    // Without blind copies both are To; a missing attachment is left out; the same
    // object sends again.
    ASSERT_EQ(s.Send(QStringLiteral("biuro@example.com;kierownik@example.com"), QStringLiteral("B"), false,
                     dir.filePath(QStringLiteral("brak.pdf")), QStringLiteral("Raport")),
              TEmailService::Sent);
    const QString second = server.mailbox().mid(mail.size());
    EXPECT_EQ(header(second, QStringLiteral("To")).remove(QRegularExpression(QStringLiteral("\\s"))),
              QStringLiteral("<biuro@example.com>,<kierownik@example.com>"));
    EXPECT_EQ(header(second, QStringLiteral("Subject")), QStringLiteral("Raport"));
    EXPECT_FALSE(second.contains(QStringLiteral("Content-Disposition: attachment")));
    EXPECT_EQ(server.count(), 2);
}

TEST_F(EmailService, ServersThatCannotBeUsedGiveMinusOne)
{
    // Nothing listens on the port.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString closed = QString::number(probe.serverPort());
    probe.close();
    TEmailService s;
    configure(s);
    s.Port = closed;
    EXPECT_EQ(s.Send(QStringLiteral("a@example.com"), QStringLiteral("B"), false, QString(), QStringLiteral("S")),
              TEmailService::NotConnected);
    // A port text that is no number.
    s.Port = QStringLiteral("smtp");
    EXPECT_EQ(s.Send(QStringLiteral("a@example.com"), QStringLiteral("B"), false, QString(), QStringLiteral("S")),
              TEmailService::NotConnected);
    // The server's certificate is trusted by nobody here.
    TEmailService untrusted;
    configure(untrusted);
    untrusted.CaFile.clear();
    EXPECT_EQ(untrusted.Send(QStringLiteral("a@example.com"), QStringLiteral("B"), false, QString(),
                             QStringLiteral("S")),
              TEmailService::NotConnected);
    // Nobody to send to: connected or not, nothing is sent.
    TEmailService nobody;
    configure(nobody);
    EXPECT_EQ(nobody.Send(QStringLiteral(" ; "), QStringLiteral("B"), false, QString(), QStringLiteral("S")),
              TEmailService::NotSent);
    EXPECT_EQ(server.count(), 0);
}

TEST(EmailServiceTls, AServerOfTls11OnlyIsRefused)
{
    vyktest::SmtpServer old;
    ASSERT_TRUE(old.start(QStringLiteral("TLSv1_1")));
    TEmailService s;
    s.Host = QStringLiteral("localhost");
    s.Port = QString::number(old.port());
    s.User = QStringLiteral("waga@example.com");
    s.CaFile = old.certificate();
    EXPECT_EQ(s.Send(QStringLiteral("a@example.com"), QStringLiteral("B"), false, QString(), QStringLiteral("S")),
              TEmailService::NotConnected)
        << s.LastError().toStdString();
    EXPECT_EQ(old.count(), 0);
}

TEST(EmailServiceMessage, TheBodyIsEscapedLineByLine)
{
    EXPECT_EQ(TEmailService::HtmlBody(QStringLiteral("<b>\n\nA&B\r\n")), QStringLiteral("&lt;b&gt;<br>\r\n<br>\r\nA&amp;B<br>\r\n"));
    EXPECT_EQ(TEmailService::HtmlBody(QString()), QString());
    EXPECT_EQ(TEmailService::EncodedWords(QStringLiteral("Raport")), QByteArray("Raport"));
    const QByteArray long_ = TEmailService::EncodedWords(QString(60, QChar(0x017C)));
    for (const QByteArray &w : long_.split(' '))
        EXPECT_LE(w.trimmed().size(), 75);
    EXPECT_EQ(TEmailService::SplitRecipients(QStringLiteral(" a@x.pl ;;b@y.pl; ")), (QStringList{"a@x.pl", "b@y.pl"}));
}

} // namespace
