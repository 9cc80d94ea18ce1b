#pragma once
// The five scale readings mirrored on a second screen by the preview program
// (Glimra). Once a second the main window sends the program's window one record:
// data kind 2, the five preview texts in scale order, each in a field of 15
// characters, as UTF-16 text; the byte count is twice the characters plus one
// (the first byte of the terminating zero), as the preview program has always
// been sent. The program does not answer and the main window does not care
// whether it runs: without its window nothing is sent.
//
// A preview text longer than its field is cut to 15 characters, so the scales
// behind it keep their readings in their own fields.

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

#include "shell/CopyDataLink.h"

class QLocalSocket;

class TPreviewLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int PreviewScaleCount = 5;
    static constexpr int PreviewFieldWidth = 15;
    static constexpr quint32 PreviewDataKind = 2;
    static constexpr int TimerGlimraInterval = 1000;
    using TPreviewTexts = std::array<QString, PreviewScaleCount>;

    // The preview program's window.
    static QString PreviewWindowClass() { return QStringLiteral("TFormGlimra"); }
    static QString PreviewWindowCaption() { return QStringLiteral("Vyk-Preview"); }

    explicit TPreviewLink(QObject *Parent = nullptr);
    ~TPreviewLink() override;

    // Where the timer reads the five preview texts (the station options' texts).
    void SetTextSource(std::function<TPreviewTexts()> Source);

    // The five texts in their fields: an empty text is 15 blanks, a shorter one is
    // padded on the right, a longer one cut. Always 75 characters.
    static QString BuildPreviewText(const TPreviewTexts &Texts);
    // A scale's preview text as the reading distributor writes it: a valid mass in
    // the regional float format (no grouping, as many decimals as it needs), a
    // blank and the kilogram unit's name; an invalid reading is 15 blanks.
    static QString PreviewTextOfReading(bool Valid, double MassKg, const QString &KgUnitName);
    // The record of a text: kind 2, the UTF-16 characters and one zero byte.
    static TCopyDataRecord BuildPreviewRecord(const QString &Text);

    // Builds the text from the texts given (or the source) and sends it; 0.
    int SendPreviewTexts(const TPreviewTexts &Texts);
    int SendPreviewTexts();
    // Sends the record when the preview window is there; 0 either way.
    int SendPreviewData(const TCopyDataRecord &Record);

    // TimerGlimra: 1000 ms, started by the preview action, stopped at shut-down.
    QTimer *TimerGlimra() { return &m_timerGlimra; }
    void StartTimer() { m_timerGlimra.start(); }
    void StopTimer() { m_timerGlimra.stop(); }
    void TimerGlimraTimer();

    // Records handed to a connected preview window so far (for the status panel
    // and the tests).
    int SentCount() const { return m_sent; }

Q_SIGNALS:
    void PreviewSent(const QString &Text);

private:
    bool EnsureConnected();

    std::function<TPreviewTexts()> m_source;
    QTimer m_timerGlimra;
    QLocalSocket *m_socket = nullptr;
    int m_sent = 0;
};
