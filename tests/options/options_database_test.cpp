// The settings window over a real station database: the settings every station
// shares go to the database only when they changed, and the remote tab lists the
// registered remote-scale servers.
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/vykResources.h"
#include "core/support/TempDatabase.h"
#include "options/support/OptionsDbFixture.h"

namespace {

class OptionsOverDatabase : public OptionsDbTest
{
protected:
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
    EXPECT_EQ(Row("TICKET_NUM_ON_FIRST"), options->TicketNumOnFirst ? QStringLiteral("|0|0") : QStringLiteral("|0|1"));
    EXPECT_EQ(Row("USERLOG_WITH_LOGIN"), QString());
}

TEST_F(OptionsOverDatabase, RemoteTabListsTheRegisteredServers)
{
    ASSERT_GT(module->AddRemoteScaleServer(QStringLiteral("WAGA-PÓŁNOC"), 1, 5001, QStringLiteral("STANOWISKO 2")), 0);
    Open(kStation);
    auto *list = Child<QTreeWidget>(QStringLiteral("ListViewRemote"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("WAGA-PÓŁNOC"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("STANOWISKO 2"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("5001"));
    // Adding and removing a server are not built: both buttons stay off, also with a
    // server chosen, and say why.
    list->setCurrentItem(list->topLevelItem(0));
    for (const char *name : {"AkcAddRemoteConnect", "AkcDelRemoteConnect"}) {
        EXPECT_FALSE(Child<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
        EXPECT_EQ(Child<QWidget>(QString::fromLatin1(name))->toolTip(), strtxtRemoteServersNotBuilt) << name;
    }
}

} // namespace
