// The e-mail queue over a station database: an LCD terminal's paper-out notice
// is queued for its printer's address, worked five seconds later and sent over
// SMTP (a private server); a message that cannot be sent stays due.
#include <gtest/gtest.h>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/TempDatabase.h"
#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "devices/cTerminalConfig.h"
#include "devices/vykDadeLCD.h"
#include "exchange/modEMails.h"
#include "exchange/support/ExchangeDbFixture.h"
#include "shell/vykWeightClasses.h"
#include "support/SmtpServer.h"
#include "support/TestFolders.h"

#include <QSignalSpy>

#include <memory>

namespace {

class EmailQueue : public ExchangeDbTest
{
protected:
    void SetUp() override
    {
        db->exec(QStringLiteral("delete from EMAIL"));
        store.AutoCreate = true;
        store.SetAutoSave(false);
        OwnerCompany = &company;
        options = std::make_unique<TWeightOpt>(&store);
        mails = std::make_unique<TDataModuleEMails>(nullptr, options.get());
    }
    void TearDown() override
    {
        mails.reset();
        options.reset();
        OwnerCompany = nullptr;
    }
    TTerminalConfig &terminal(int n) { return *options->Terminals[size_t(n - 1)]->Config; }
    static int count(const QString &where) { return db->scalar(QStringLiteral("select count(*) from EMAIL ") + where).toInt(); }

    TConfig store;
    TLicenceItem company;
    std::unique_ptr<TWeightOpt> options;
    std::unique_ptr<TDataModuleEMails> mails;
};

TEST_F(EmailQueue, APaperOutNoticeIsQueuedOnceForItsTerminalsAddress)
{
    terminal(1).LCD_PrinterPaperEmail = QStringLiteral(" serwis@example.com ");
    terminal(1).LCD_PrinterEmailInterwal = 60;
    EXPECT_TRUE(mails->QueuePaperOutMail(1, TDataModuleEMails::PaperOutKind));
    EXPECT_TRUE(mails->TimerEmails->isActive());
    EXPECT_EQ(mails->TimerEmails->interval(), 5000);
    EXPECT_EQ(count(QStringLiteral("where WYSLANO = 0 and TYP = 1 and ODBIORCA = 'serwis@example.com'")), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("select TEMAT from EMAIL")), QStringLiteral("System wagowy - brak papieru w drukarce"));
    EXPECT_EQ(db->scalar(QStringLiteral("select INTERWAL_MIN from EMAIL")), QStringLiteral("60"));
    // The same notice while one waits is not stored again.
    mails->TimerEmails->stop();
    EXPECT_TRUE(mails->QueuePaperOutMail(1, TDataModuleEMails::PaperOutKind));
    EXPECT_FALSE(mails->TimerEmails->isActive());
    EXPECT_EQ(count(QString()), 1);

    // A terminal without an address queues nothing; other kinds are not queued;
    // there is no terminal 4.
    EXPECT_TRUE(mails->QueuePaperOutMail(2, TDataModuleEMails::PaperOutKind));
    EXPECT_TRUE(mails->QueuePaperOutMail(1, 2));
    EXPECT_FALSE(mails->QueuePaperOutMail(4, TDataModuleEMails::PaperOutKind));
    EXPECT_FALSE(mails->TimerEmails->isActive());
    EXPECT_EQ(count(QString()), 1);
}

TEST_F(EmailQueue, RecipientsAreSplitAtSemicolonsAndTrimmed)
{
    EXPECT_EQ(TDataModuleEMails::SplitRecipients(QStringLiteral(" a@x.pl ;  b@y.pl;; ")),
              (QStringList{QStringLiteral("a@x.pl"), QStringLiteral("b@y.pl")}));
    int calls = 0;
    mails->SendSilently = [&](const TOutgoingMail &, QString *) { return ++calls > 0; };
    EXPECT_FALSE(mails->SendMapiMail(QStringLiteral("S"), QStringLiteral("B"), true, false, QString(), QStringLiteral("   ")));
    EXPECT_EQ(calls, 0);
    TOutgoingMail composed;
    mails->Compose = [&](const TOutgoingMail &m) {
        composed = m;
        return true;
    };
    // The compose window with no recipient (not required there) and a missing attachment left out.
    EXPECT_TRUE(mails->SendMapiMail(QStringLiteral("S"), QStringLiteral("B"), false, true, QStringLiteral("/no/such.pdf"),
                                    QString()));
    EXPECT_TRUE(composed.To.isEmpty());
    EXPECT_TRUE(composed.Attachment.isEmpty());
}

TEST_F(EmailQueue, TheQueueIsSentOverSmtpAndMarkedSent)
{
    vyktest::SmtpServer server;
    ASSERT_TRUE(server.start());
    qputenv("VYK_SMTP_CA_FILE", server.certificate().toUtf8());
    options->ReceiptEmailHost = QStringLiteral("localhost");
    options->ReceiptEmailPort = QString::number(server.port());
    options->ReceiptEmailUser = QStringLiteral("waga@example.com");
    terminal(3).LCD_PrinterPaperEmail = QStringLiteral("serwis@example.com; kierownik@example.com");
    ASSERT_TRUE(mails->QueuePaperOutMail(3, TDataModuleEMails::PaperOutKind));
    QSignalSpy worked(mails.get(), &TDataModuleEMails::QueueWorked);
    ASSERT_TRUE(worked.wait(30000));
    qunsetenv("VYK_SMTP_CA_FILE");
    EXPECT_EQ(worked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(worked.at(0).at(1).toInt(), 0);
    const QString mail = server.mailbox();
    EXPECT_TRUE(mail.startsWith(QStringLiteral("RCPT serwis@example.com kierownik@example.com"))) << mail.toStdString();
    // A subject of plain ASCII goes as it is.
    EXPECT_TRUE(mail.contains(QStringLiteral("\nSubject: System wagowy - brak papieru w drukarce\r\n")))
        << mail.toStdString();
    EXPECT_EQ(count(QStringLiteral("where WYSLANO = 1 and DATA_WYSLANIA is not null")), 1);
    // Within its interval (1440 minutes) the notice is not queued again.
    EXPECT_TRUE(mails->QueuePaperOutMail(3, TDataModuleEMails::PaperOutKind));
    EXPECT_EQ(count(QString()), 1);
}

TEST_F(EmailQueue, AMessageThatCannotBeSentStaysDueAndIsTriedAgainLater)
{
    // No mail account: the send fails.
    terminal(2).LCD_PrinterPaperEmail = QStringLiteral("serwis@example.com");
    ASSERT_TRUE(mails->QueuePaperOutMail(2, TDataModuleEMails::PaperOutKind));
    QSignalSpy worked(mails.get(), &TDataModuleEMails::QueueWorked);
    mails->TimerEmailsTimer();
    ASSERT_TRUE(worked.wait(30000));
    EXPECT_EQ(worked.at(0).at(0).toInt(), 0);
    EXPECT_EQ(worked.at(0).at(1).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("where WYSLANO = 0")), 1);
    EXPECT_TRUE(mails->TimerEmails->isActive());
    EXPECT_EQ(mails->TimerEmails->interval(), TDataModuleEMails::RetryDelayMs);
    // The next pass sends it.
    QStringList to;
    mails->SendSilently = [&](const TOutgoingMail &m, QString *) {
        to = m.To;
        return true;
    };
    mails->TimerEmailsTimer();
    ASSERT_TRUE(worked.wait(30000));
    EXPECT_EQ(to, QStringList{QStringLiteral("serwis@example.com")});
    EXPECT_EQ(count(QStringLiteral("where WYSLANO = 1")), 1);
}

TEST_F(EmailQueue, WithoutTheDatabaseNothingIsQueuedAndNothingBreaks)
{
    terminal(1).LCD_PrinterPaperEmail = QStringLiteral("serwis@example.com");
    module->ConnectionVykDB->Close();
    EXPECT_FALSE(mails->QueuePaperOutMail(1, TDataModuleEMails::PaperOutKind));
    EXPECT_FALSE(mails->TimerEmails->isActive());
    mails->TimerEmailsTimer(); // the queue cannot be read: the tick ends
    module->ConnectionVykDB->Open();
    EXPECT_EQ(count(QString()), 0);
}

} // namespace
