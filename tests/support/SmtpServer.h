#pragma once
// A private SMTP server for tests (Debian's aiosmtpd) on a free loopback port,
// with STARTTLS required over a fresh self-signed certificate. Each message is
// appended to a mailbox file: "RCPT <recipients>" then the message as received.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vyktest {

class SmtpServer
{
public:
    SmtpServer();
    ~SmtpServer();

    // MaximumTls "TLSv1_1": a server of an old TLS version only.
    bool start(const QString &MaximumTls = QString());
    int port() const { return m_port; }
    QString certificate() const; // the server's certificate (trust it as a CA file)
    // What the server received so far.
    QString mailbox() const;
    // Messages received so far.
    int count() const;

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
};

} // namespace vyktest
