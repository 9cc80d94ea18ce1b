#include "support/SmtpServer.h"

#include <QFile>
#include <QTcpServer>

namespace vyktest {

SmtpServer::SmtpServer() = default;

SmtpServer::~SmtpServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

QString SmtpServer::certificate() const { return m_dir.filePath(QStringLiteral("cert.pem")); }

bool SmtpServer::start(const QString &MaximumTls)
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return false;
    m_port = probe.serverPort();
    probe.close();
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                              certificate(), "-days", "1", "-subj", "/CN=localhost", "-addext",
                                              "subjectAltName=DNS:localhost,IP:127.0.0.1"});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return false;
    const QString script = m_dir.filePath(QStringLiteral("smtp.py"));
    QFile s(script);
    if (!s.open(QIODevice::WriteOnly))
        return false;
    const auto quoted = [](const QString &t) { return QStringLiteral("'") + t + QStringLiteral("'"); };
    s.write(QStringLiteral(
                "import asyncio, ssl, sys\n"
                "from aiosmtpd.controller import Controller\n"
                "class H:\n"
                "    async def handle_DATA(self, server, session, envelope):\n"
                "        with open(%1, 'a') as f:\n"
                "            f.write('RCPT ' + ' '.join(envelope.rcpt_tos) + '\\n')\n"
                "            f.write(envelope.content.decode('utf-8', 'replace'))\n"
                "        return '250 OK'\n"
                "ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)\n"
                "%5\n"
                "ctx.load_cert_chain(%2, %3)\n"
                "c = Controller(H(), hostname='127.0.0.1', port=%4, tls_context=ctx, require_starttls=True)\n"
                "c.start()\n"
                "print('ready', flush=True)\n"
                "sys.stdin.read()\n"
                "c.stop()\n")
                .arg(quoted(m_dir.filePath(QStringLiteral("mail.txt"))), quoted(certificate()), quoted(key))
                .arg(m_port)
                .arg(MaximumTls.isEmpty()
                         ? QStringLiteral("ctx.minimum_version = ssl.TLSVersion.TLSv1_2")
                         : QStringLiteral("ctx.set_ciphers('DEFAULT:@SECLEVEL=0')\n"
                                          "ctx.minimum_version = ssl.TLSVersion.TLSv1\n"
                                          "ctx.maximum_version = ssl.TLSVersion.%1")
                               .arg(MaximumTls))
                .toUtf8());
    s.close();
    // Debian's own interpreter, which has the packaged SMTP server module.
    m_server.start(QStringLiteral("/usr/bin/python3"), {script});
    return m_server.waitForReadyRead(20000);
}

QString SmtpServer::mailbox() const
{
    QFile m(m_dir.filePath(QStringLiteral("mail.txt")));
    return m.open(QIODevice::ReadOnly) ? QString::fromUtf8(m.readAll()) : QString();
}

int SmtpServer::count() const { return int(mailbox().count(QStringLiteral("RCPT "))); }

} // namespace vyktest
