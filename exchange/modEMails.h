#pragma once
// The station's automatic e-mails. A notice (today one kind: an LCD terminal's
// printer is out of paper) is queued in the database; five seconds later the
// queue is worked: every due message is sent and marked sent. Sending runs on a
// worker thread (a dead mail server never holds the window); the database work
// stays on the main thread.
//
// Messages go out over SMTP with the station's mail account (the receipt mail
// settings of [Receipt]). A message that could not be sent stays in the queue
// and is tried again five minutes later. Mailing a document with the compose
// window opens the desktop's mail program (xdg-email) with the message.
#include "core/vykTestSeam.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class TWeightOpt;

struct TEmailItem
{
    int Id = 0;
    QString Recipients;
    QString Subject;
    QString Body;
};

// One message to send without a window.
struct TOutgoingMail
{
    QStringList To;
    QString Subject;
    QString Body;
    QString Attachment;
};

class TDataModuleEMails : public QObject
{
    Q_OBJECT
public:
    static constexpr int PaperOutKind = 1;
    static constexpr int QueueDelayMs = 5000;
    static constexpr int RetryDelayMs = 5 * 60 * 1000;

    TDataModuleEMails(QObject *Owner, TWeightOpt *Options);
    ~TDataModuleEMails() override;

    // Hands a message to the mail program (ShowDialog: its compose window; else
    // sent at once over SMTP, blocking: not for the main thread's queue work).
    // False when recipients are required and there are none, or it could not be sent.
    bool SendMapiMail(const QString &Subject, const QString &Body, bool RecipientsRequired, bool ShowDialog,
                      const QString &Attachment, const QString &Recipients);
    // Queues the paper-out notice of LCD terminal 1..3 to its printer's e-mail
    // address. Other kinds are accepted and not queued; another terminal number
    // returns false. A terminal without an address queues nothing.
    bool QueuePaperOutMail(int TerminalNumber, int Kind);
    // Works the queue (the timer's handler).
    void TimerEmailsTimer();

    // The recipients of a "a; b" text, trimmed, empty entries left out.
    static QStringList SplitRecipients(const QString &Text);

    QTimer *TimerEmails = nullptr;
    // How a message is sent without a window; unset: SMTP with the station's
    // account. It runs on a worker thread.
    TTestSeam<bool(const TOutgoingMail &, QString *error)> SendSilently;
    // How the compose window is opened.
    std::function<bool(const TOutgoingMail &)> Compose;

Q_SIGNALS:
    // One pass over the queue has ended (sent / failed counts).
    void QueueWorked(int Sent, int Failed);

private:
    void markSent(const QList<int> &Ids);
    std::function<bool(const TOutgoingMail &, QString *)> sender() const;
    TWeightOpt *m_options;
    bool m_working = false;
};

extern TDataModuleEMails *DataModuleEMails;
