// The settings window over a real station database: the settings every station
// shares go to the database only when they changed, and the remote tab lists the
// registered remote-scale servers.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QTreeWidget>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/support/TempDatabase.h"
#include "exchange/frmRemoteConnection.h"
#include "options/support/OptionsDbFixture.h"
#include "support/WindowDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Runs the settings window against a temporary station database and checks both stores after OK:
// the station file and the tables. Shared settings are read back as one text per key, so a test
// can tell a row that was not written from a row with empty columns. The central rule is that file
// and database go together: if either refuses, neither may keep anything of the save. The remote
// tab is different, as its add and delete buttons change the server table at once, without OK.
class OptionsOverDatabase : public OptionsDbTest
{
protected:
    // Joins the text, integer and flag columns with '|' and turns nulls into empty text.
    // FORMAT_NUM stored as 5 reads "|5|0", and a row of nulls would read "||", so an empty result
    // can only mean that the key has no row.
    QString Row(const char *key)
    {
        return db.scalar(QStringLiteral("select coalesce(WARTOSC, '') || '|' || coalesce(WARTOSC_INT, '') || '|' || "
                                        "coalesce(WARTOSC_BOOL, '') from KONFIGURACJA where KLUCZ = '%1'")
                             .arg(QString::fromLatin1(key)));
    }
};

TEST_F(OptionsOverDatabase, SharedSettingsReachTheDatabaseOnlyWhenChanged)
{
    Open(kStation);
    ASSERT_TRUE(PressOK());
    for (const char *key : {"USERLOG_WITH_LOGIN", "FORMAT_NUM", "TICKET_NUM_ON_FIRST", "GATE_PHOTO_FOLDER"})
        EXPECT_EQ(Row(key), QString()) << key << " written without a change";

    Open();
    Child<QComboBox>(QStringLiteral("cmbWgtNumFormat"))->setCurrentIndex(5);
    Child<QCheckBox>(QStringLiteral("chbTicketNbrOnFirst"))->setChecked(!options->TicketNumOnFirst);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Row("FORMAT_NUM"), QStringLiteral("|5|0"));
    // The options still hold the old value after the save, so the row must show its opposite:
    // TicketNumOnFirst false means the box was ticked, giving "|0|1".
    EXPECT_EQ(Row("TICKET_NUM_ON_FIRST"), options->TicketNumOnFirst ? QStringLiteral("|0|0") : QStringLiteral("|0|1"));
    EXPECT_EQ(Row("USERLOG_WITH_LOGIN"), QString());
}

// Answers every message box the moment it shows and keeps its text.
class Boxes
{
public:
    // A modal message box blocks the code that opened it but runs an event loop of its own. The
    // timer keeps firing in that loop, finds the box and closes it, after which the blocked call
    // goes on.
    Boxes()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Hidden boxes are skipped, so a box that was answered but not yet destroyed does not
            // add its text twice.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    Texts << box->text();
                    box->done(QMessageBox::Ok);
                }
        });
        m_timer.start();
    }
    QStringList Texts;

private:
    QTimer m_timer;
};

TEST_F(OptionsOverDatabase, TheDatabaseRecordsGoWithTheFileOrNotAtAll)
{
    Open(kStation);
    const QByteArray before = vyktest::ReadFile(file);
    const auto legalRecords = [&] { return db.scalar(QStringLiteral("select count(*) from WAGI_LEGALIZACJE")).toInt(); };
    const int legalBefore = legalRecords();
    // The file cannot be written: not one of the database's records is either.
    Child<QComboBox>(QStringLiteral("cmbWgtNumFormat"))->setCurrentIndex(5);
    // Takes the place of writing the file and reports failure with a text. The database part must
    // then be undone as well, which the row and the record count below show.
    form->SaveStore = [](TConfig &, QString &error) {
        error = QStringLiteral("No space left on device");
        return false;
    };
    Boxes boxes;
    form->AkcOKExecute();
    // A result still at -1 means that OK did not go through; the window stays open and its changes
    // can be tried again.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(Row("FORMAT_NUM"), QString());
    EXPECT_EQ(legalRecords(), legalBefore);
    EXPECT_EQ(vyktest::ReadFile(file), before);

    // The database refuses a record: the file stays as it was.
    form->SaveStore = nullptr;
    // The division by zero raises an error for the FORMAT_NUM row alone, so the other records of
    // the save are accepted and have to be taken back when this one fails.
    db.exec(QStringLiteral("CREATE OR ALTER TRIGGER TR_TEST_NO_FORMAT FOR KONFIGURACJA BEFORE INSERT OR UPDATE AS "
                           "BEGIN IF (NEW.KLUCZ = 'FORMAT_NUM') THEN NEW.WARTOSC_INT = 1 / 0; END"));
    // The window's connection is reopened so that it works with the changed trigger, which was
    // created over another connection.
    module->ConnectionVykDB->Close();
    module->ConnectionVykDB->Open();
    boxes.Texts.clear();
    // Format entry 5 is still chosen from the first attempt, so nothing has to be set again for
    // this one or for the successful save at the end.
    form->AkcOKExecute();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(vyktest::ReadFile(file), before);
    EXPECT_EQ(legalRecords(), legalBefore);

    // Both can be written: both are.
    db.exec(QStringLiteral("DROP TRIGGER TR_TEST_NO_FORMAT"));
    module->ConnectionVykDB->Close();
    module->ConnectionVykDB->Open();
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Row("FORMAT_NUM"), QStringLiteral("|5|0"));
    EXPECT_NE(vyktest::ReadFile(file), before);
    EXPECT_GT(legalRecords(), legalBefore);
}

TEST_F(OptionsOverDatabase, RemoteTabListsTheRegisteredServers)
{
    // Registered before the window opens, because the list is filled on opening.
    ASSERT_GT(module->AddRemoteScaleServer(QStringLiteral("WAGA-PÓŁNOC"), 1, 5001, QStringLiteral("STANOWISKO 2")), 0);
    Open(kStation);
    auto *list = Child<QTreeWidget>(QStringLiteral("ListViewRemote"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("WAGA-PÓŁNOC"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("STANOWISKO 2"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("5001"));
    // Deleting needs a chosen server.
    EXPECT_FALSE(Child<QWidget>(QStringLiteral("AkcDelRemoteConnect"))->isEnabled());
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_TRUE(Child<QWidget>(QStringLiteral("AkcDelRemoteConnect"))->isEnabled());
}

TEST_F(OptionsOverDatabase, RemoteServersAreAddedAndDeletedFromTheRemoteTab)
{
    Open(kStation);
    auto *list = Child<QTreeWidget>(QStringLiteral("ListViewRemote"));
    ASSERT_EQ(list->topLevelItemCount(), 0);
    Child<QLineEdit>(QStringLiteral("EdtCompName"))->setText(QStringLiteral("WAGA-BRAMA"));
    // "Dodaj": the registration window for this station's name; OK refills the list.
    vyktest::OnNextModal<TFormRemoteConnection>([](TFormRemoteConnection *f) {
        // The registration window gets the name as it stands in the edit, although it has not been
        // saved yet.
        EXPECT_EQ(f->StationName(), QStringLiteral("WAGA-BRAMA"));
        f->EdtName->setText(QStringLiteral("SERWER-A"));
        f->RBtn[1]->setChecked(true);
        f->AkcOk->trigger();
    });
    // The click returns only after the modal window has closed, so the handler that fills it in
    // had to be registered first.
    Child<QPushButton>(QStringLiteral("AkcAddRemoteConnect"))->click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("SERWER-A"));
    // The second radio button has index 1 and is listed as number 2.
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("2"));
    // "Usuń" without a chosen server: the warning, nothing deleted.
    {
        vyktest::TBoxAnswer boxes;
        // Called directly, because the button is disabled while no server is chosen and a click on
        // it would do nothing.
        form->AkcDelRemoteConnectExecute();
        EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Zaznacz serwer, który chcesz usunąć")});
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from SERWER_WAGA")), QStringLiteral("1"));
    // With one chosen, No keeps it and Yes deletes it.
    list->setCurrentItem(list->topLevelItem(0));
    {
        // Each answer lives in a block of its own, so the No is gone before the Yes is set up and
        // each count starts at zero.
        vyktest::TBoxAnswer boxes(QMessageBox::No);
        Child<QPushButton>(QStringLiteral("AkcDelRemoteConnect"))->click();
        ASSERT_EQ(boxes.Texts.size(), 1);
    }
    EXPECT_EQ(list->topLevelItemCount(), 1);
    {
        vyktest::TBoxAnswer boxes(QMessageBox::Yes);
        Child<QPushButton>(QStringLiteral("AkcDelRemoteConnect"))->click();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("Czy na pewno chcesz usunąć wskazany serwer")));
    }
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from SERWER_WAGA")), QStringLiteral("0"));
}

} // namespace
