/*
 * Fetches single JPEG pictures over HTTP at a steady rate and publishes them as frames. The timer
 * drives Poll, which sends a request, and Finished handles the reply and clears m_reply so that
 * the next tick may ask again. Stop clears m_running first, which makes both of them do nothing
 * more.
 */
#include "devices/CameraSnapshot.h"

#include <QAuthenticator>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

TSnapshotCameraSource::TSnapshotCameraSource(const TCameraSettings &Settings, QObject *Parent)
    : TCameraSource(Settings, Parent)
{
    m_timer.setSingleShot(false);
    // No rate means one picture a second, and 25 is the ceiling: 4 gives an interval of 250 ms, 60
    // gives 40 ms.
    const int fps = Settings.Fps > 0 ? qMin(Settings.Fps, 25) : 1;
    m_timer.setInterval(1000 / fps);
    connect(&m_timer, &QTimer::timeout, this, &TSnapshotCameraSource::Poll);
    connect(&m_net, &QNetworkAccessManager::finished, this, &TSnapshotCameraSource::Finished);
    // The credentials answer the camera's challenge (basic or digest); they never
    // go into the address, which error texts repeat.
    connect(&m_net, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply *, QAuthenticator *Auth) {
                if (m_settings.UserName.isEmpty() && m_settings.Password.isEmpty())
                    return;
                if (Auth->user() == m_settings.UserName && Auth->password() == m_settings.Password &&
                    !Auth->user().isEmpty())
                    return; // refused once already: no endless retries
                Auth->setUser(m_settings.UserName);
                Auth->setPassword(m_settings.Password);
            });
}

TSnapshotCameraSource::~TSnapshotCameraSource()
{
    Stop();
}

void TSnapshotCameraSource::Start()
{
    m_running = true;
    m_timer.start();
    // Asks at once, so the first picture does not wait a whole interval.
    Poll();
}

void TSnapshotCameraSource::Stop()
{
    // Cleared before the abort, because aborting also ends in Finished, which would otherwise
    // publish the abort as an error.
    m_running = false;
    m_timer.stop();
    if (m_reply)
        m_reply->abort();
}

void TSnapshotCameraSource::Poll()
{
    // One request at a time: ticks that fall into a slow reply are dropped, not queued.
    if (!m_running || m_reply)
        return;
    const TStreamAddress a = ParseCameraUrl(m_settings.Url, QString(), QString());
    QNetworkRequest req{QUrl(a.Url)};
    req.setTransferTimeout(m_settings.ReceiveTimeOut > 0 ? m_settings.ReceiveTimeOut : 5000);
    m_reply = m_net.get(req);
}

void TSnapshotCameraSource::Finished(QNetworkReply *Reply)
{
    // The reply is still emitting its signal, so it may not be deleted directly here.
    Reply->deleteLater();
    if (Reply == m_reply)
        m_reply = nullptr;
    if (!m_running)
        return;
    // No retry of its own: the timer keeps running and the next tick asks again.
    if (Reply->error() != QNetworkReply::NoError) {
        PublishError(Reply->errorString());
        return;
    }
    QImage img;
    if (!img.loadFromData(Reply->readAll(), "JPEG") || img.isNull()) {
        PublishError(QStringLiteral("not a JPEG picture"));
        return;
    }
    PublishFrame(ShapeCameraFrame(img.convertToFormat(QImage::Format_RGB888), m_settings.Rotation,
                                  IpPictureSize(m_settings.VideoSizeIp)));
}
