#pragma once
// Cameras that answer one JPEG picture per HTTP request: polled at the camera's
// frame rate (one picture a second when none is set), never more than one request
// at a time, each bounded by the receive time-out.

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>

#include "devices/CameraSource.h"

class QNetworkReply;

class TSnapshotCameraSource : public TCameraSource
{
    Q_OBJECT
public:
    explicit TSnapshotCameraSource(const TCameraSettings &Settings, QObject *Parent = nullptr);
    ~TSnapshotCameraSource() override;

    void Start() override;
    void Stop() override;

private:
    void Poll();
    void Finished(QNetworkReply *Reply);

    QNetworkAccessManager m_net;
    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;
    bool m_running = false;
};
