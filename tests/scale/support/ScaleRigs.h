#pragma once
// The rigs the link tests build their scale with: a scale row set for a serial
// line (the pseudo-terminal's 9600 8N1 without flow control) or for a loopback
// indicator, started with short timers, a stability partner that stores every
// measured weighing, and the check of the last published reading.

#include <QString>

#include <memory>

#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"
#include "ScaleTestSupport.h"
#include "support/TestFolders.h"

namespace vyktest {

// Saves every measured weighing (or refuses while Accept is false) and keeps
// the alibi number it came with.
class TAcceptingPartners : public TStabilityPartners
{
public:
    bool WeighingWindowOpen() override { return true; }
    bool SaveMeasuredWeighing(int, int AlibiNumber, int) override
    {
        ++Saved;
        LastAlibi = AlibiNumber;
        return Accept;
    }
    int Saved = 0;
    int LastAlibi = -1;
    bool Accept = true;
};

// Makes S an active scale on a serial line (not yet connected).
inline void SetSerialLine(TScale &S, int Code, const QString &Port)
{
    S.Active = true;
    S.ProtocolCode = static_cast<quint8>(Code);
    S.PortName = Port;
    S.BaudIdx = 7;
    S.DataBitsIdx = 3;
    S.FlowIdx = 2;
}

// Makes S an active scale talking to a loopback indicator (not yet connected).
inline void SetTcpLine(TScale &S, int Code, quint16 Port)
{
    S.Active = true;
    S.ProtocolCode = static_cast<quint8>(Code);
    S.Ethernet = true;
    S.IP = QStringLiteral("127.0.0.1");
    S.IPPort = QString::number(Port);
}

// Scale row 1 on a serial line; not yet connected.
inline std::unique_ptr<TScale> SerialScaleRow(int Code, const QString &Port)
{
    auto s = std::make_unique<TScale>(1);
    SetSerialLine(*s, Code, Port);
    return s;
}

// Scale row 1 talking to a loopback indicator; not yet connected.
inline std::unique_ptr<TScale> TcpScaleRow(int Code, quint16 Port)
{
    auto s = std::make_unique<TScale>(1);
    SetTcpLine(*s, Code, Port);
    return s;
}

// Connects the row and shortens its answer time-out and poll step.
inline void StartScale(TScale &S, int ResponseMs, int PollMs)
{
    S.Connect();
    S.Trans->ResponseTimer->setInterval(ResponseMs);
    S.Trans->PollTimer->setInterval(PollMs);
}

// Shows the measurement window on Trans with Partners answering for the
// weighing window, as the station opens it for a confirmed weighing.
inline TFormStability *OpenStabilityWindow(TScaleTrans &Trans, TStabilityPartners &Partners)
{
    SetStabilityPartners(&Partners);
    auto *form = new TFormStability(nullptr, 0, 0);
    form->SetTrans(&Trans);
    FormStability = form;
    form->show();
    return form;
}

// Closes the window OpenStabilityWindow showed (none is fine) and lets go of
// the partners.
inline void CloseStabilityWindow(TFormStability *Form)
{
    FormStability = nullptr;
    delete Form;
    SetStabilityPartners(nullptr);
}

inline bool LastIs(TRecordingHost &h, const QString &Text)
{
    return h.last() && h.last()->Valid && h.last()->WeightText == Text;
}

// An indicator on a fresh pseudo-terminal, read by scale row 1 of Code over
// the real serial port (Polish number format), and the host that records
// what the scale publishes.
struct TPtyScale
{
    TRecordingHost Host;
    TPtyPair Pty;
    std::unique_ptr<TScale> Scale;

    explicit TPtyScale(int Code, int ResponseMs, int PollMs = 30)
    {
        FormatSettings() = TFormatSettings::Polish();
        if (!Pty.ok())
            return;
        Scale = SerialScaleRow(Code, Pty.slavePath());
        StartScale(*Scale, ResponseMs, PollMs);
    }
    bool ok() const { return Scale && Scale->IsIndicatorConnected(); }
    // Writes Frame until Pred holds (a record that lands while the station
    // empties its buffer for a poll is sent again); false after TimeoutMs.
    template <class TPred>
    bool writeUntil(const QByteArray &Frame, TPred Pred, int TimeoutMs = 4000)
    {
        return waitUntil([&] {
            Pty.write(Frame);
            return waitUntil(Pred, 150);
        }, TimeoutMs);
    }
};

} // namespace vyktest
