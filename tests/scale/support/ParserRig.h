#pragma once
// A configured (not opened) transmission of one protocol code with a recording
// host, for frame tables; optionally with a visible measurement window whose
// info panel shows the confirmed-weighing texts.

#include <QLabel>
#include <QPointer>

#include <memory>

#include "ScaleTestSupport.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTrans.h"
#include "scale/frmFormStability.h"

namespace vyktest {

class TAcceptAllPartners : public TStabilityPartners
{
public:
    bool WeighingWindowOpen() override { return true; }
    bool SaveMeasuredWeighing(int, int, int) override
    {
        ++Saved;
        return true;
    }
    int Saved = 0;
};

struct TParserRig
{
    TRecordingHost Host;
    TScaleTrans Trans{2};
    TAcceptAllPartners Partners;
    bool HasWindow = false;
    QPointer<TFormStability> Form; // the window may close itself (cancel)

    explicit TParserRig(int Code, int MinWeight = 400, bool Window = false)
    {
        FormatSettings() = TFormatSettings::Polish();
        const TProtocolDef *d = FindProtocol(Code);
        const QString port = QStringLiteral("/nonexistent/tty");
        if (Code == 13)
            Trans.ConfigureSerialFlintec(0, Code, 2, 0, 0, 3, 7, MinWeight, port);
        else if (Code == 34)
            Trans.ConfigureSerialDisplay(0, Code, 2, 0, 0, 3, 7, MinWeight, port);
        else if (d && d->HasSerial())
            Trans.ConfigureSerial(0, Code, 2, 0, 0, 3, 7, MinWeight, port);
        else
            Trans.ConfigureTCP(0, Code, QStringLiteral("1"), QStringLiteral("127.0.0.1"), MinWeight);
        HasWindow = Window;
        if (Window) {
            SetStabilityPartners(&Partners);
            Form = new TFormStability(nullptr, 0, 0);
            Form->SetTrans(&Trans);
            FormStability = Form;
            Form->show();
        }
    }
    ~TParserRig()
    {
        if (HasWindow) {
            FormStability = nullptr;
            delete Form.data();
            SetStabilityPartners(nullptr);
        }
    }
    bool feed(const QByteArray &b) { return Trans.FeedParser(b); }
    QString info() const { return Form ? Form->PnlInfo->text() : QString(); }
    // Starts a confirmed weighing as the station does.
    void wait() { Trans.WaitingForConfirmed = true; }
    // Moves the last weight change back by Ms (time-based stability).
    void age(qint64 Ms) { Trans.LastWeightChange -= Ms; }
    // The weight last changed Ms ago.
    void since(qint64 Ms) { Trans.LastWeightChange = Trans.ElapsedMs() - Ms; }
};

} // namespace vyktest
