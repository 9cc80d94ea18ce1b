#pragma once
// The station's one SMTP client (libcurl): one e-mail with an optional attachment,
// sent with the station's mail account. The connection is switched to TLS 1.2 or
// newer with STARTTLS (port 465: TLS from the start), the server's certificate is
// checked against the system's authorities (and $VYK_SMTP_CA_FILE when set), and a
// server that cannot be verified is refused like an unreachable one.
//
// The message: the subject (and any other header text that needs it) as UTF-8
// encoded words, one HTML part in UTF-8 and base64 whose lines are the body's lines,
// HTML-escaped, each followed by "<br>", and the attachment when its file exists.
// The first recipient is the To address; the others are further To addresses, or
// blind copies when asked.
//
// Sending blocks until the server has answered: the main thread's callers accept
// that, the e-mail queue sends from a worker thread. One object per thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

typedef void CURL;

class TEmailService
{
public:
    TEmailService();
    ~TEmailService();
    TEmailService(const TEmailService &) = delete;
    TEmailService &operator=(const TEmailService &) = delete;

    QString Host;
    QString User;     // the account, also the sender address
    QString Port;     // as typed; empty: the SMTP port 25
    QString Password; // plain; never logged
    QString CaFile;   // further trusted authorities; $VYK_SMTP_CA_FILE by default
    // Files that go with the message after the one Send is given (those that exist).
    QStringList FurtherAttachments;

    enum TResult { NotConnected = -1, NotSent = 0, Sent = 1 };
    // Recipients separated by ";" (blank entries skipped). -1 when no connection could
    // be made (unreachable, refused, certificate not verified), 0 when connected but
    // the message was not taken, 1 when it was sent. Never raises.
    int Send(const QString &Recipients, const QString &Body, bool BlindCopies, const QString &Attachment,
             const QString &Subject);
    // What went wrong with the last Send (the library's text), for the log.
    QString LastError() const { return m_error; }

    // The parts of a message, for the sender and its tests.
    static QStringList SplitRecipients(const QString &Recipients);
    static QString HtmlBody(const QString &Body);
    static QByteArray EncodedWords(const QString &Text);
    static QByteArray BuildMessage(const QString &From, const QStringList &To, bool BlindCopies,
                                   const QString &Subject, const QString &Body, const QString &Attachment);
    static QByteArray BuildMessage(const QString &From, const QStringList &To, bool BlindCopies,
                                   const QString &Subject, const QString &Body, const QStringList &Attachments);

private:
    // The url and the port the client uses; false for a port text that is no port.
    bool ConfigureSmtp(QByteArray &Url) const;

    CURL *m_curl = nullptr;
    QString m_error;
};
