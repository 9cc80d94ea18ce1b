/*
 * Sends one message by building the whole MIME text in memory and handing it to libcurl, which
 * pulls it through a read callback. Recipients and sender are checked and attachments read before
 * curl is initialised, so a bad address set or an unreadable file ends the call without any
 * network traffic. The call blocks until the transfer ends or times out.
 */
#include "printouts/vykSmtpMail.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <curl/curl.h>

namespace {

struct TUpload
{
    QByteArray Data;
    qsizetype Pos = 0;
};

size_t ReadPayload(char *ptr, size_t size, size_t nmemb, void *user)
{
    auto *u = static_cast<TUpload *>(user);
    const size_t room = size * nmemb;
    // Pos marks how far curl has read. Once it reaches the end, the function returns 0, which
    // tells curl that the upload is complete.
    const size_t left = size_t(u->Data.size() - u->Pos);
    const size_t n = std::min(room, left);
    memcpy(ptr, u->Data.constData() + u->Pos, n);
    u->Pos += qsizetype(n);
    return n;
}

// Wraps text as a MIME encoded word: "Hi" becomes =?UTF-8?B?SGk=?=. Base64 output holds no line
// breaks, so a subject or file name cannot start a new header line.
QByteArray HeaderWord(const QString &text)
{
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Addresses must not carry line breaks or angle brackets into the envelope.
bool CleanAddress(const QString &a) { return !a.isEmpty() && !a.contains(QRegularExpression(QStringLiteral("[\\r\\n<>\\s]"))); }

} // namespace

bool SendSmtpMail(const TSmtpMessage &m, QString *error)
{
    auto fail = [&](const QString &e) {
        if (error)
            *error = e;
        return false;
    };
    QStringList to;
    // An address that fails the check is left out and the others still get the message.
    for (const QString &a : m.To)
        if (CleanAddress(a.trimmed()))
            to << a.trimmed();
    if (to.isEmpty() || m.Host.trimmed().isEmpty() || !CleanAddress(m.User.trimmed()))
        return fail(QStringLiteral("no recipient, server or sender"));

    // Base64 has no hyphen, so no encoded part can contain the boundary.
    const QByteArray boundary = "vyk-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray msg;
    msg += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    msg += "From: <" + m.User.trimmed().toUtf8() + ">\r\n";
    msg += "To: <" + to.first().toUtf8() + ">";
    // With BlindCopies the header names the first recipient only; the envelope list built below
    // still carries all of them.
    if (!m.BlindCopies)
        for (int i = 1; i < to.size(); ++i)
            msg += ", <" + to[i].toUtf8() + ">";
    msg += "\r\n";
    msg += "Subject: " + HeaderWord(m.Subject) + "\r\n";
    msg += "MIME-Version: 1.0\r\n";
    msg += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    msg += "--" + boundary + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    msg += m.Body.toUtf8().toBase64(QByteArray::Base64Encoding) + "\r\n";
    for (const QString &file : m.Attachments) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(file));
        const QByteArray b64 = f.readAll().toBase64();
        msg += "--" + boundary + "\r\nContent-Type: application/pdf; name=\"" + HeaderWord(QFileInfo(file).fileName()) +
               "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" +
               HeaderWord(QFileInfo(file).fileName()) + "\"\r\n\r\n";
        // MIME limits encoded lines to 76 characters: 100 bytes give 136 characters, sent as 76
        // and 60.
        for (qsizetype i = 0; i < b64.size(); i += 76)
            msg += b64.mid(i, 76) + "\r\n";
    }
    msg += "--" + boundary + "--\r\n";

    CURL *curl = curl_easy_init();
    if (!curl)
        return fail(QStringLiteral("curl"));
    const int port = m.Port > 0 ? m.Port : 587;
    // Port 465 speaks TLS from the first byte; other ports start plain and upgrade as
    // CURLOPT_USE_SSL demands.
    const QByteArray url = (port == 465 ? "smtps://" : "smtp://") + m.Host.trimmed().toUtf8() + ":" +
                           QByteArray::number(port);
    TUpload up{msg, 0};
    const QByteArray from = "<" + m.User.trimmed().toUtf8() + ">";
    const QByteArray user = m.User.trimmed().toUtf8(), pass = m.Password.toUtf8(), ca = m.CaFile.toUtf8();
    curl_slist *rcpt = nullptr;
    for (const QString &a : to)
        rcpt = curl_slist_append(rcpt, ("<" + a.toUtf8() + ">").constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(m.RequireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    // Without a password no login is configured.
    if (!user.isEmpty() && !pass.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadPayload);
    // Curl keeps only the pointers to up and rcpt, so both must outlive curl_easy_perform.
    curl_easy_setopt(curl, CURLOPT_READDATA, &up);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    // Keeps curl from using signals for timeouts, which matters in a program with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK)
        return fail(QString::fromLatin1(curl_easy_strerror(rc)));
    return true;
}
