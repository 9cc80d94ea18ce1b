#include "tools/preview/frmGlimra.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/CopyDataLink.h"
#include "shell/PreviewLink.h"

namespace {

constexpr int kWidth = 253;
constexpr int kPanelHeight = 49;

QFont TahomaPixels(int pixels, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TFormGlimra::TFormGlimra(QWidget *Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormGlimra"));
    // The program's title; the main program finds the window by its link's name
    // (PreviewWindowCaption), not by what the title bar shows.
    setWindowTitle(QString::fromUtf8(GlimraProgramTitle));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < PanelCount; ++i) {
        auto *panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("PnlScl%1").arg(i + 1));
        panel->setFixedSize(kWidth, kPanelHeight);
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        panel->setPalette(p);
        // A line along the bottom edge between the panels.
        if (i < PanelCount - 1)
            panel->setStyleSheet(QStringLiteral("#PnlScl%1 { border-bottom: 1px solid #d0d0d0; background: #808080; }").arg(i + 1));

        auto *title = new QLabel(QStringLiteral("Waga nr %1").arg(i + 1), panel);
        title->setObjectName(QStringLiteral("LblTitle%1").arg(i + 1));
        title->setFont(TahomaPixels(11, true));
        title->setPalette(p);
        title->move(4, 2);
        title->adjustSize();

        auto *reading = new QLabel(panel);
        reading->setObjectName(QStringLiteral("LblScl%1").arg(i + 1));
        reading->setFont(TahomaPixels(27, false));
        reading->setPalette(p);
        reading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Beside the title, not under it: the reading stands right-aligned in the rest.
        const int left = title->geometry().right() + 4;
        reading->setGeometry(left, 2, kWidth - 4 - left, kPanelHeight - 4);
        reading->setTextFormat(Qt::PlainText);
        // An empty panel says why it is empty, in smaller letters over the reading's place.
        auto *reason = new QLabel(reading);
        reason->setObjectName(QStringLiteral("LblReason%1").arg(i + 1));
        reason->setFont(TahomaPixels(12, false));
        reason->setPalette(p);
        reason->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        reason->setGeometry(reading->rect());
        LblReason[i] = reason;

        layout->addWidget(panel);
        PnlScl[i] = panel;
        LblScl[i] = reading;
        LblTitle[i] = title;
    }
    // Sized by its panels; the user cannot resize it.
    setFixedSize(kWidth, kPanelHeight * PanelCount);

    m_timerClear.setObjectName(QStringLiteral("TimerClear"));
    m_timerClear.setInterval(TimerClearInterval);
    connect(&m_timerClear, &QTimer::timeout, this, &TFormGlimra::TimerClearTimer);

    m_receiver = new TCopyDataReceiver(TPreviewLink::PreviewWindowClass(), TPreviewLink::PreviewWindowCaption(), this);
    connect(m_receiver, &TCopyDataReceiver::CopyDataReceived, this, &TFormGlimra::WMCopyData);
    ShowReasons(false);
}

void TFormGlimra::ShowReasons(bool Receiving)
{
    for (int i = 0; i < PanelCount; ++i) {
        const bool empty = LblScl[i]->text().trimmed().isEmpty();
        LblReason[i]->setText(!empty ? QString() : Receiving ? QStringLiteral("brak odczytu wagi")
                                                             : QStringLiteral("brak danych ze stacji"));
        LblReason[i]->setVisible(empty);
    }
}

TFormGlimra::~TFormGlimra() = default;

bool TFormGlimra::StartListening() { return m_receiver->Listen(); }

void TFormGlimra::WMCopyData(quint32 Kind, const QByteArray &Data)
{
    Q_UNUSED(Kind);
    ShowPreviewText(Utf16UpToZero(Data));
}

void TFormGlimra::ShowPreviewText(const QString &Text)
{
    m_timerClear.stop();
    const bool hasReadings = Text.size() >= MinTextChars;
    for (int i = 0; i < PanelCount; ++i) {
        const QString slice = hasReadings ? Text.mid(i * FieldWidth, FieldWidth) : QString();
        LblScl[i]->setText(slice.trimmed() + QStringLiteral("   "));
    }
    ShowReasons(true);
    m_timerClear.start();
}

void TFormGlimra::TimerClearTimer()
{
    m_timerClear.stop();
    for (QLabel *l : LblScl)
        l->clear();
    ShowReasons(false);
}

QString TFormGlimra::ReasonText(int Index) const
{
    return Index >= 0 && Index < PanelCount && !LblReason[Index]->isHidden() ? LblReason[Index]->text() : QString();
}

QString TFormGlimra::PanelText(int Index) const
{
    return Index >= 0 && Index < PanelCount ? LblScl[Index]->text() : QString();
}
