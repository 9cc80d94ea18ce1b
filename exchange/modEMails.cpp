/*
 * Moves automatic notices from a database queue to a mail server, and sends single messages on
 * request. QueuePaperOutMail stores a row and starts a one-shot timer; its handler reads the due
 * rows, gives copies to a detached thread for sending, and takes the result back on the
 * application's thread, where sent rows are marked and a failed pass starts the timer again. The
 * m_working flag spans the whole round trip, so two passes never overlap. The worker touches
 * neither the database nor the module's members; it works on values captured before it starts.
 */
#include "exchange/modEMails.h"

#include "core/modUser.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykStartProgram.h"
#include "devices/cTerminalConfig.h"
#include "devices/vykDadeLCD.h"
#include "printouts/EmailService.h"
#include "shell/vykWeightClasses.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>

#include <memory>
#include <thread>

Q_LOGGING_CATEGORY(lcMail, "vyk.exchange.mail")

TDataModuleEMails *DataModuleEMails = nullptr;

namespace {

// These literals hold UTF-8 with Polish letters, so they are converted with QString::fromUtf8
// where they are used.
const char *const kPaperOutSubject = "System wagowy - brak papieru w drukarce";
const char *const kPaperOutText = "Zgłoszenie braku papieru w drukarce";
const char *const kGenerated = "Wiadomość została wygenerowana automatycznie przez system wagowy";

// EMAIL_INSERT_UPDATE in the caller's transaction; its NEW_ID.
int insertUpdate(TDbTransaction &t, int id, int kind, const QString &subject, const QString &body,
                 const QString &recipients, int sent, int interval, int user)
{
    // Serves two callers: QueuePaperOutMail passes id 0 with full texts for a new row, and
    // markSent passes an existing id with the sent flag 1 and empty texts.
    TDbStoredProc p;
    PrepareStoredProc(&p, &t, QStringLiteral("EMAIL_INSERT_UPDATE"));
    p.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    p.ParamByName(QStringLiteral("TYP")).SetAsInteger(kind);
    p.ParamByName(QStringLiteral("TEMAT")).SetAsString(subject);
    p.ParamByName(QStringLiteral("TRESC")).SetAsString(body);
    p.ParamByName(QStringLiteral("ODBIORCA")).SetAsString(recipients);
    p.ParamByName(QStringLiteral("DATA_DO_WYSLANIA")).Clear();
    p.ParamByName(QStringLiteral("WYSLANO")).SetAsInteger(sent);
    p.ParamByName(QStringLiteral("INTERWAL_MIN")).SetAsInteger(interval);
    p.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(user);
    p.ExecProc();
    // A null NEW_ID becomes 0, which the queueing code reads as no row stored.
    const TDbValue &v = p.ParamByName(QStringLiteral("NEW_ID"));
    return v.IsNull() ? 0 : v.AsInteger();
}

// A sender over SMTP with a copy of the station's mail account (safe on a worker:
// each call has its own client).
std::function<bool(const TOutgoingMail &, QString *)> smtpSender(const TWeightOpt *options)
{
    struct TAccount
    {
        QString Host, Port, User, Password;
    } account;
    // The account is copied here, on the calling thread, so the returned function never reads the
    // options object and does not depend on its lifetime. Null options leave the host empty.
    if (options) {
        account.Host = options->ReceiptEmailHost.trimmed();
        account.Port = options->ReceiptEmailPort.trimmed();
        account.User = options->ReceiptEmailUser.trimmed();
        account.Password = options->ReceiptEmailPassword.trimmed();
    }
    return [account](const TOutgoingMail &m, QString *error) {
        // An empty host is reported as a failed send without contacting a server.
        if (account.Host.isEmpty()) {
            if (error)
                *error = QStringLiteral("no mail account ([Receipt] ReceiptEmailHost)");
            return false;
        }
        TEmailService mail;
        mail.Host = account.Host;
        mail.Port = account.Port;
        mail.User = account.User;
        mail.Password = account.Password;
        // The recipient list is joined back into one semicolon text for the service, so a, b is
        // passed as a;b in a single call.
        const bool sent = mail.Send(m.To.join(QLatin1Char(';')), m.Body, false, m.Attachment, m.Subject) ==
                          TEmailService::Sent;
        if (!sent && error)
            *error = mail.LastError();
        return sent;
    };
}

// The desktop's mail program with its compose window (xdg-email), from an argument
// vector; an address that could be taken for an option is left out.
bool composeWithMailProgram(const TOutgoingMail &m)
{
    // Each value is its own list element, so spaces or quotes in a subject need no escaping.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), m.Subject};
    if (!m.Body.isEmpty())
        args << QStringLiteral("--body") << m.Body;
    if (!m.Attachment.isEmpty())
        args << QStringLiteral("--attach") << m.Attachment;
    for (const QString &to : m.To)
        if (!to.startsWith(QLatin1Char('-')))
            args << to;
    // The result covers only the start of the program; whether the user then sends the message is
    // not known here.
    return StartDetachedProgram(QStringLiteral("xdg-email"), args);
}

} // namespace

// The first module constructed claims the global pointer and later ones leave it alone. The timer
// is prepared but not started: it runs after a notice is queued or a pass has failures.
TDataModuleEMails::TDataModuleEMails(QObject *Owner, TWeightOpt *Options)
    : QObject(Owner)
    , m_options(Options)
{
    setObjectName(QStringLiteral("DataModuleEMails"));
    TimerEmails = new QTimer(this);
    TimerEmails->setObjectName(QStringLiteral("TimerEmails"));
    TimerEmails->setSingleShot(true);
    TimerEmails->setInterval(QueueDelayMs);
    connect(TimerEmails, &QTimer::timeout, this, &TDataModuleEMails::TimerEmailsTimer);
    Compose = composeWithMailProgram;
    if (!DataModuleEMails)
        DataModuleEMails = this;
}

TDataModuleEMails::~TDataModuleEMails()
{
    if (DataModuleEMails == this)
        DataModuleEMails = nullptr;
}

// Static, so the worker thread can split recipients without touching the module object.
QStringList TDataModuleEMails::SplitRecipients(const QString &Text)
{
    return TEmailService::SplitRecipients(Text);
}

bool TDataModuleEMails::SendMapiMail(const QString &Subject, const QString &Body, bool RecipientsRequired,
                                     bool ShowDialog, const QString &Attachment, const QString &Recipients)
{
    // Checked before anything is built, so a required but blank recipient text opens no window and
    // contacts no server.
    if (RecipientsRequired && Recipients.trimmed().isEmpty())
        return false;
    TOutgoingMail m;
    m.To = SplitRecipients(Recipients);
    m.Subject = Subject;
    m.Body = Body;
    // A path to a file that does not exist is dropped, and the message goes on without an
    // attachment.
    if (!Attachment.isEmpty() && QFileInfo::exists(Attachment))
        m.Attachment = Attachment;
    // Compose is tested first because calling an empty std::function throws.
    if (ShowDialog)
        return Compose && Compose(m);
    QString error;
    // Runs on the caller's thread and returns only when the sender is done.
    const bool ok = sender()(m, &error);
    if (!ok)
        qCWarning(lcMail) << "mail to" << m.To << "not sent:" << error;
    return ok;
}

bool TDataModuleEMails::QueuePaperOutMail(int TerminalNumber, int Kind)
{
    TDbTransaction t;
    InitTransaction(&t);
    const auto outcome = RunDbOperation(&t, false, [&] {
        // A return inside the lambda ends only the operation, and its value becomes outcome.Value,
        // the method's result.
        if (Kind != PaperOutKind) {
            return true;
        }
        // The order matters: the range and the options are checked before the array is indexed.
        // Terminals count from 1 and the array from 0, so terminal 3 reads Terminals[2], while 0
        // and 4 are refused.
        if (TerminalNumber < 1 || TerminalNumber > 3 || !m_options || !m_options->Terminals[size_t(TerminalNumber - 1)]) {
            return false;
        }
        const TTerminalConfig &c = *m_options->Terminals[size_t(TerminalNumber - 1)]->Config;
        const QString address = c.LCD_PrinterPaperEmail.trimmed();
        // A blank address is not an error: nothing is queued and the result is still true.
        if (!address.isEmpty()) {
            const QString body = QString::fromUtf8(kPaperOutText) + QStringLiteral("\n\r\n\r") + QString::fromUtf8(kGenerated);
            const int id = insertUpdate(t, 0, PaperOutKind, QString::fromUtf8(kPaperOutSubject), body, address, 0,
                                        c.LCD_PrinterEmailInterwal, CurrentUserOrDefault().Id);
            if (id > 0) {
                // The interval is set again because a failed pass may have left it at the
                // five-minute retry. Starting a running timer restarts it, so notices queued less
                // than five seconds apart are handled by one pass.
                TimerEmails->setInterval(QueueDelayMs);
                TimerEmails->start();
            }
        }
        return true;
    });
    if (outcome.Failed)
        qCWarning(lcMail) << "paper-out notice not queued:" << outcome.Message;
    return outcome.Value;
}

void TDataModuleEMails::TimerEmailsTimer()
{
    // Drops a pending timeout when the method is called directly, so the same queue is not worked
    // a second time straight after.
    TimerEmails->stop();
    // Rows are marked only after the worker ends, so a second pass started before that would read
    // and send the same messages again.
    if (m_working)
        return; // the pass under way restarts the timer when it needs to
    QList<TEmailItem> items;
    TDbTransaction t;
    InitTransaction(&t);
    const auto outcome = RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select ID, ODBIORCA, TEMAT, TRESC from EMAIL_SELECT(:ID_IN, :TYP_IN, :DO_WYSLANIA)"));
        q.ParamByName(QStringLiteral("ID_IN")).SetAsInteger(0);
        q.ParamByName(QStringLiteral("TYP_IN")).SetAsInteger(0);
        q.ParamByName(QStringLiteral("DO_WYSLANIA")).SetAsInteger(1);
        q.Open();
        // The rows are copied into plain values, so the worker needs neither the query nor the
        // transaction.
        for (; !q.Eof(); q.Next())
            items.append({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                          q.FieldByName(QStringLiteral("ODBIORCA")).AsString(),
                          q.FieldByName(QStringLiteral("TEMAT")).AsString(),
                          q.FieldByName(QStringLiteral("TRESC")).AsString()});
        q.Close();
        return true;
    });
    if (outcome.Failed) {
        qCWarning(lcMail) << "mail queue not read:" << outcome.Message;
        return;
    }
    // An empty queue still reports a finished pass, with both counts 0, and starts no thread.
    if (items.isEmpty()) {
        Q_EMIT QueueWorked(0, 0);
        return;
    }
    // Sending may wait for a slow or dead server: a worker thread sends, the main
    // thread marks what went out.
    m_working = true;
    // Built on this thread, because sender reads the module and its options; the worker gets a
    // finished copy.
    auto send = sender();
    // The module may be destroyed while the worker is still sending. The pointer is only carried
    // by the worker and is tested back on the application's thread.
    QPointer<TDataModuleEMails> self(this);
    std::thread([self, items, send] {
        QList<int> sent;
        int failed = 0;
        for (const TEmailItem &item : items) {
            TOutgoingMail m;
            m.To = SplitRecipients(item.Recipients);
            m.Subject = item.Subject;
            m.Body = item.Body;
            QString error;
            // A message with no usable recipient counts as failed, like a refused one; its error
            // text in the log is then empty.
            if (!m.To.isEmpty() && send && send(m, &error)) {
                sent << item.Id;
            } else {
                ++failed;
                qCWarning(lcMail) << "queued mail" << item.Id << "not sent:" << error;
            }
        }
        // qApp is the context object because the module may be gone by now. The queued call runs
        // the lambda in the application's event loop, which keeps the database work and the timer
        // off the worker.
        QMetaObject::invokeMethod(
            qApp,
            [self, sent, failed] {
                if (!self)
                    return;
                // Cleared on the same thread that tests it, so the flag needs no lock.
                self->m_working = false;
                self->markSent(sent);
                // One failure is enough to plan another pass. With three messages, one refused and
                // one without a recipient, sent holds one id, failed is 2 and the timer is set to
                // 300000 ms; the sent one is marked before the signal goes out.
                if (failed > 0) {
                    self->TimerEmails->setInterval(RetryDelayMs);
                    self->TimerEmails->start();
                }
                Q_EMIT self->QueueWorked(int(sent.size()), failed);
            },
            Qt::QueuedConnection);
    }).detach();
}

std::function<bool(const TOutgoingMail &, QString *)> TDataModuleEMails::sender() const
{
    // The SMTP sender is built anew for each call, so changed account settings apply from the next
    // message or pass.
    return SendSilently ? SendSilently : smtpSender(m_options);
}

void TDataModuleEMails::markSent(const QList<int> &Ids)
{
    // Each id gets its own transaction, so a failure on one does not undo the marks already made
    // for the others.
    for (int id : Ids) {
        TDbTransaction t;
        InitTransaction(&t);
        const auto outcome = RunDbOperation(&t, false, [&] {
            insertUpdate(t, id, 0, QString(), QString(), QString(), 1, 0, 0);
            return true;
        });
        if (outcome.Failed) {
            // It stays due and goes out once more with the next pass.
            qCWarning(lcMail) << "mail" << id << "not marked sent:" << outcome.Message;
        }
    }
}
