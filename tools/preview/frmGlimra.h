#pragma once
// The preview program's one window: five panels, one per scale, showing the
// readings the station program sends about once a second. Three seconds
// without a record empty the panels, so a stopped station never leaves an old
// weight on the drivers' screen; an empty panel says why it is empty.

#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class TCopyDataReceiver;

// The program's title (the window's caption is what the sender looks for).
inline constexpr const char *GlimraProgramTitle = "Podgląd wskazań wagi";

class TFormGlimra : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PanelCount = 5;
    static constexpr int FieldWidth = 15;
    static constexpr int TimerClearInterval = 3000;
    // Texts this short (in characters) carry no readings.
    static constexpr int MinTextChars = 23;

    explicit TFormGlimra(QWidget *Parent = nullptr);
    ~TFormGlimra() override;

    // Starts taking records from the station program.
    bool StartListening();

    // One record received (its kind and byte count are not looked at).
    void WMCopyData(quint32 Kind, const QByteArray &Data);
    // The panels from one text of five 15-character fields.
    void ShowPreviewText(const QString &Text);
    void TimerClearTimer();

    QString PanelText(int Index) const; // 0 .. 4
    // Why panel Index shows no reading (empty while it shows one).
    QString ReasonText(int Index) const;
    QTimer *TimerClear() { return &m_timerClear; }

    std::array<QWidget *, PanelCount> PnlScl{};
    std::array<QLabel *, PanelCount> LblScl{};   // the reading, right-aligned
    std::array<QLabel *, PanelCount> LblTitle{}; // "Waga nr n"
    std::array<QLabel *, PanelCount> LblReason{}; // over an empty reading: why it is empty

private:
    // Receiving: records come, so an empty field is a scale without a reading.
    void ShowReasons(bool Receiving);
    QTimer m_timerClear;
    TCopyDataReceiver *m_receiver = nullptr;
};
