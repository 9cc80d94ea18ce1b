/*
 * Turns the fields of a mail account and the arguments of one call into a MIME message and an SMTP
 * transfer. Send checks the server and the recipients first, asks for libcurl only when both are
 * usable, then has BuildMessage render the whole message in memory and readPayload feed it to the
 * transfer. The curl handle stays in the object between calls: its options are set afresh each
 * time, while a connection still open can be used again. Failures come back as a result code, with
 * the text in m_error.
 */
#include "printouts/EmailService.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cstring>

#include "printouts/CurlLibrary.h"

namespace {

// Pos counts the bytes already handed over and never passes Data.size(), so the remainder
// readPayload computes is not negative.
struct TUpload
{
    QByteArray Data;
    qsizetype Pos = 0;
};

// libcurl calls this until it returns 0, which ends the upload. With 100 bytes left and room for
// 64, the calls return 64, 36 and 0.
size_t readPayload(char *ptr, size_t size, size_t nmemb, void *user)
{
    auto *u = static_cast<TUpload *>(user);
    const size_t n = std::min(size * nmemb, size_t(u->Data.size() - u->Pos));
    memcpy(ptr, u->Data.constData() + u->Pos, n);
    u->Pos += qsizetype(n);
    return n;
}

// An address must not carry line breaks, blanks or angle brackets into the
// envelope, nor look like an option to a program it is handed to.
bool cleanAddress(const QString &a)
{
    static const QRegularExpression bad(QStringLiteral("[\\r\\n<>\\s,;]"));
    return !a.isEmpty() && !a.startsWith(QLatin1Char('-')) && !a.contains(bad);
}

bool needsEncoding(const QString &t)
{
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return true;
    // Plain ASCII holding "=?" is encoded too, since a mail reader could take it for an encoded
    // word and decode it.
    return t.contains(QLatin1String("=?"));
}

// The errors of a connection that never got to a verified SMTP dialogue.
bool isConnectionError(CURLcode rc)
{
    // False is not a final answer: Send then looks at whether the TLS handshake was completed.
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED:
        return true;
    default:
        return false;
    }
}

} // namespace

TEmailService::TEmailService()
{
    CaFile = qEnvironmentVariable("VYK_SMTP_CA_FILE");
}

TEmailService::~TEmailService()
{
    // The handle exists only if an earlier Send obtained the functions, so destroying an object
    // that sent nothing does not load the library.
    if (m_curl)
        CurlApi()->curl_easy_cleanup(m_curl); // closes a connection left open
}

QStringList TEmailService::SplitRecipients(const QString &Recipients)
{
    QStringList out;
    for (const QString &part : Recipients.split(QLatin1Char(';')))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

QString TEmailService::HtmlBody(const QString &Body)
{
    // "\r\n" stands first so that a Windows line end counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    if (Body.isEmpty())
        return {};
    QStringList lines = Body.split(breaks);
    // "a\nb\n" splits into "a", "b" and "", and gives two lines. Only one empty entry is dropped,
    // so further blank lines at the end are kept.
    if (lines.last().isEmpty())
        lines.removeLast(); // a closing line end adds no line
    QString html;
    for (const QString &l : lines)
        html += l.toHtmlEscaped() + QStringLiteral("<br>\r\n");
    return html;
}

// Text that needs no encoding is returned unchanged. Line breaks count as needing it, so they end
// up inside the base64 and cannot start a new header.
QByteArray TEmailService::EncodedWords(const QString &Text)
{
    if (!needsEncoding(Text))
        return Text.toLatin1();
    // Encoded words of at most 75 characters, each holding whole characters.
    QByteArray out;
    QByteArray chunk;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // A surrogate pair is taken as one piece; converting its halves separately would lose the
        // character.
        qsizetype n = Text.at(i).isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
        const QByteArray piece = Text.mid(i, n).toUtf8();
        i += n - 1;
        // 45 bytes make 60 base64 characters, and the 12 of "=?UTF-8?B?" and "?=" bring the word
        // to 72; 48 bytes would make 76, over the limit. Thirty two-byte letters become words of
        // 22 and 8 letters. The next word follows on a folded line, whose leading blank keeps it
        // in the same header.
        if (chunk.size() + piece.size() > 45) {
            out += (out.isEmpty() ? "" : "\r\n ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += piece;
    }
    if (!chunk.isEmpty() || out.isEmpty())
        out += (out.isEmpty() ? "" : "\r\n ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
    return out;
}

QByteArray TEmailService::BuildMessage(const QString &From, const QStringList &To, bool BlindCopies,
                                       const QString &Subject, const QString &Body, const QString &Attachment)
{
    return BuildMessage(From, To, BlindCopies, Subject, Body,
                        Attachment.isEmpty() ? QStringList() : QStringList{Attachment});
}

QByteArray TEmailService::BuildMessage(const QString &From, const QStringList &To, bool BlindCopies,
                                       const QString &Subject, const QString &Body, const QStringList &Attachments)
{
    const QByteArray boundary = "vyk-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    auto base64Lines = [](const QByteArray &data) {
        const QByteArray b64 = data.toBase64();
        QByteArray out;
        // MIME allows at most 76 characters in a base64 line. Empty data gives no lines at all.
        for (qsizetype i = 0; i < b64.size(); i += 76)
            out += b64.mid(i, 76) + "\r\n";
        return out;
    };
    QByteArray m;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: <" + From.toUtf8() + ">\r\n";
    if (!To.isEmpty()) {
        m += "To: <" + To.first().toUtf8() + ">";
        // With blind copies the others appear nowhere in the message; they get it only through the
        // envelope list that Send builds.
        if (!BlindCopies)
            for (qsizetype i = 1; i < To.size(); ++i)
                m += ",\r\n <" + To[i].toUtf8() + ">";
        m += "\r\n";
    }
    m += "Subject: " + EncodedWords(Subject) + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::Id128).toLatin1() + "@vyk>\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += base64Lines(HtmlBody(Body).toUtf8());
    for (const QString &file : Attachments) {
        QFile f(file);
        // A file that cannot be opened is left out, and the message is built without it.
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray name = EncodedWords(QFileInfo(file).fileName());
            const QByteArray type = QMimeDatabase().mimeTypeForFile(file).name().toLatin1();
            m += "--" + boundary + "\r\nContent-Type: " + type + "; name=\"" + name +
                 "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + name +
                 "\"\r\n\r\n";
            m += base64Lines(f.readAll());
        }
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

bool TEmailService::ConfigureSmtp(QByteArray &Url) const
{
    int port = 25;
    const QString p = Port.trimmed();
    if (!p.isEmpty()) {
        bool ok = false;
        port = p.toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            return false; // no server answers on such a port
    }
    // toAce turns an international host name into its ASCII form and returns nothing for an
    // invalid one, which is refused below. Url is written only on success.
    const QByteArray host = QUrl::toAce(Host.trimmed());
    if (host.isEmpty())
        return false;
    Url = (port == 465 ? "smtps://" : "smtp://") + host + ":" + QByteArray::number(port);
    return true;
}

int TEmailService::Send(const QString &Recipients, const QString &Body, bool BlindCopies, const QString &Attachment,
                        const QString &Subject)
{
    m_error.clear();
    const QString from = User.trimmed();
    QStringList to;
    // Entries that cleanAddress refuses are dropped and the rest are still served; Send gives up
    // only when none remains.
    for (const QString &a : SplitRecipients(Recipients))
        if (cleanAddress(a))
            to << a;
    QByteArray url;
    if (Host.trimmed().isEmpty() || !ConfigureSmtp(url)) {
        m_error = QStringLiteral("no mail server (host or port)");
        return NotConnected;
    }
    if (to.isEmpty()) {
        m_error = QStringLiteral("no recipient");
        return NotSent;
    }
    QString why;
    const TCurlApi *curl = CurlApi(&why);
    if (!curl) {
        m_error = QStringLiteral("the mail library could not be loaded: ") + why;
        return NotConnected;
    }
    // Created on the first Send that gets this far, then reused until the destructor.
    if (!m_curl)
        m_curl = curl->curl_easy_init();
    if (!m_curl) {
        m_error = QStringLiteral("the mail library could not start");
        return NotConnected;
    }
    QStringList attachments;
    for (const QString &a : QStringList{Attachment} + FurtherAttachments)
        if (!a.isEmpty() && QFileInfo(a).isFile())
            attachments << a;
    TUpload up{BuildMessage(from, to, BlindCopies, Subject, Body, attachments), 0};
    const QByteArray user = from.toUtf8(), pass = Password.toUtf8(), ca = CaFile.toUtf8();
    // A user name that cleanAddress refuses, or an empty one, gives the null sender "<>".
    const QByteArray envelopeFrom = "<" + (cleanAddress(from) ? from.toUtf8() : QByteArray()) + ">";
    curl_slist *rcpt = nullptr;
    // curl_slist_append copies the text, so the temporary may go at once.
    for (const QString &a : to)
        rcpt = curl->curl_slist_append(rcpt, ("<" + a.toUtf8() + ">").constData());

    CURL *c = m_curl;
    // Clears the options of the previous Send, such as its credentials or CA file, but keeps live
    // connections.
    curl->curl_easy_reset(c);
    curl->curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl->curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl->curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl->curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl->curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // Without both a user and a password no login is attempted, which suits a relay that asks for
    // none.
    if (!user.isEmpty() && !pass.isEmpty()) {
        curl->curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl->curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }
    curl->curl_easy_setopt(c, CURLOPT_MAIL_FROM, envelopeFrom.constData());
    curl->curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl->curl_easy_setopt(c, CURLOPT_READFUNCTION, readPayload);
    // libcurl keeps only the pointer, so the payload must outlive curl_easy_perform.
    curl->curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl->curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl->curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    // Limits the whole transfer to 60 seconds, connecting and uploading attachments included.
    curl->curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its time-outs, which matters when sending from a worker
    // thread.
    curl->curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl->curl_easy_perform(c);
    // The list is not copied by the handle, so it is freed only after the transfer; the option is
    // then cleared so that the kept handle does not point to freed memory.
    curl->curl_slist_free_all(rcpt);
    curl->curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
    if (rc == CURLE_OK)
        return Sent;
    m_error = QString::fromLatin1(curl->curl_easy_strerror(rc));
    if (isConnectionError(rc))
        return NotConnected;
    // Anything else before the TLS session stood (a time-out, a dropped line, a
    // server that does not speak SMTP) was no connection either.
    curl_off_t secured = 0;
    curl->curl_easy_getinfo(c, CURLINFO_APPCONNECT_TIME_T, &secured);
    // The time stays 0 if no handshake was completed. On a new connection, a login refused after
    // TLS gives NotSent, while a time-out during the handshake gives NotConnected.
    return secured > 0 ? NotSent : NotConnected;
}
