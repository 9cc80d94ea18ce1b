#include "shell/PreviewLink.h"

#include <QLocalSocket>

#include "core/vykPlatform.h"

namespace {

// A preview window that stops reading must not make the main window hoard
// records: past this many unsent bytes the connection is dropped and made anew.
constexpr qint64 kMaxUnsentBytes = 16 * 1024;

} // namespace

TPreviewLink::TPreviewLink(QObject *Parent) : QObject(Parent)
{
    m_timerGlimra.setObjectName(QStringLiteral("TimerGlimra"));
    m_timerGlimra.setInterval(TimerGlimraInterval);
    connect(&m_timerGlimra, &QTimer::timeout, this, &TPreviewLink::TimerGlimraTimer);
}

TPreviewLink::~TPreviewLink()
{
    m_timerGlimra.stop();
    if (m_socket)
        m_socket->abort();
}

QString TPreviewLink::BuildPreviewText(const TPreviewTexts &Texts)
{
    QString text;
    text.reserve(PreviewScaleCount * PreviewFieldWidth);
    for (const QString &t : Texts)
        text += t.left(PreviewFieldWidth).leftJustified(PreviewFieldWidth, QLatin1Char(' '));
    return text;
}

QString TPreviewLink::PreviewTextOfReading(bool Valid, double MassKg, const QString &KgUnitName)
{
    if (!Valid)
        return QString(PreviewFieldWidth, QLatin1Char(' '));
    return FormatFloatRegional(MassKg) + QLatin1Char(' ') + KgUnitName;
}

TCopyDataRecord TPreviewLink::BuildPreviewRecord(const QString &Text)
{
    TCopyDataRecord r;
    r.Kind = PreviewDataKind;
    r.Data = Utf16WithZero(Text);
    r.Data.chop(1); // byte count 2 x characters + 1
    return r;
}

int TPreviewLink::SendPreviewTexts(const TPreviewTexts &Texts)
{
    const QString text = BuildPreviewText(Texts);
    SendPreviewData(BuildPreviewRecord(text));
    return 0;
}

void TPreviewLink::SetTextSource(std::function<TPreviewTexts()> Source) { m_source = std::move(Source); }

int TPreviewLink::SendPreviewTexts() { return SendPreviewTexts(m_source ? m_source() : TPreviewTexts{}); }

bool TPreviewLink::EnsureConnected()
{
    if (m_socket && m_socket->state() == QLocalSocket::ConnectedState) {
        if (m_socket->bytesToWrite() <= kMaxUnsentBytes)
            return true;
        qWarning("Preview window does not read its records; connection made anew");
        m_socket->abort();
    }
    if (!m_socket) {
        m_socket = new QLocalSocket(this);
        connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
            // The preview program was closed or is not running: nothing to report.
        });
    }
    if (m_socket->state() != QLocalSocket::UnconnectedState)
        m_socket->abort();
    // A local socket connects at once or not at all; the wait only covers the call.
    m_socket->connectToServer(CopyDataServerPath(PreviewWindowClass(), PreviewWindowCaption()));
    return m_socket->state() == QLocalSocket::ConnectedState || m_socket->waitForConnected(0);
}

int TPreviewLink::SendPreviewData(const TCopyDataRecord &Record)
{
    if (!EnsureConnected())
        return 0;
    m_socket->write(EncodeCopyData(Record));
    m_socket->flush();
    ++m_sent;
    Q_EMIT PreviewSent(Utf16UpToZero(Record.Data));
    return 0;
}

void TPreviewLink::TimerGlimraTimer()
{
    m_timerGlimra.stop();
    SendPreviewTexts();
    m_timerGlimra.start();
}
