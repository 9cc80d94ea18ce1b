// Dictionary and customer steps in the station as the program assembles it: the
// default record that the list window of tables six and seven sets is what the
// list marks and the database keeps.
#include <gtest/gtest.h>

#include <QAction>

#include "dictionaries/dictData.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/frmMainVyk.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"

using vyktest::AssembledStation;
using vyktest::waitUntil;

namespace {

int addTabRecord(int Tab, const QString &Code, const QString &Value)
{
    AssembledStation::Exec(QStringLiteral("insert into TAB_%1 (ID, KOD, WARTOSC, USUNIETY) values "
                                          "(next value for GEN_TAB_%1_ID, '%2', '%3', 0)")
                               .arg(Tab)
                               .arg(Code, Value));
    return AssembledStation::Scalar(QStringLiteral("select ID from TAB_%1 where KOD = '%2'").arg(Tab).arg(Code))
        .toInt();
}

} // namespace

// "Ustaw domyślny" in the list of table six and of table seven: the chosen record is
// stored as the table's default, marked "*" (table six shows the mark, table seven
// keeps it hidden), and the change is in the event log.
TEST(DictionarySteps, SetDefaultMarksTheRecordOfTablesSixAndSeven)
{
    AssembledStation station;
    station.WriteConfig("[Tab6]\r\nActive=1\r\nName=MIEJSCE\r\n[Tab7]\r\nActive=1\r\nName=KIEROWCA\r\n");
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    station.CollectMessages();
    for (int tab : {6, 7}) {
        SCOPED_TRACE(tab);
        addTabRecord(tab, QStringLiteral("A%1").arg(tab), QStringLiteral("Alfa"));
        const int beta = addTabRecord(tab, QStringLiteral("B%1").arg(tab), QStringLiteral("Beta"));
        const QString key = QStringLiteral("TABLICA_%1_DOMYSLNY").arg(tab);
        bool ran = false;
        QStringList marks;
        bool markShown = false;
        vyktest::OnNextModal<TFormTabGrid>([&](TFormTabGrid *w) {
            ran = true;
            vyktest::CloseAtEnd close{w};
            ASSERT_NE(w->AkcSetDefault, nullptr);
            w->LocateId(beta);
            w->UpdateActions();
            ASSERT_TRUE(w->AkcSetDefault->isEnabled());
            w->AkcSetDefault->trigger();
            EXPECT_EQ(w->CurrentId(), beta);
            TDictDataSource *s = w->Source();
            for (int r = 0; r < s->rowCount(); ++r)
                marks << s->RowText(r, QStringLiteral("KOD")) + QLatin1Char('=') +
                             s->RowText(r, QStringLiteral("DOMYSLNY"));
            markShown = s->FieldVisible(QStringLiteral("DOMYSLNY"));
        });
        station.Main().ExecuteAction(QStringLiteral("AkcTab%1").arg(tab));
        ASSERT_TRUE(ran);
        EXPECT_TRUE(marks.contains(QStringLiteral("B%1=*").arg(tab))) << marks.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(marks.contains(QStringLiteral("A%1=").arg(tab))) << marks.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(markShown, tab == 6);
        EXPECT_EQ(AssembledStation::Scalar(
                      QStringLiteral("select WARTOSC_INT from KONFIGURACJA where KLUCZ = '%1'").arg(key)),
                  QString::number(beta));
        EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from LOGS where TYP = 10 and LOG_1 "
                                                          "containing '%1' and LOG_2 starting with '[%2]'")
                                               .arg(tab == 6 ? QStringLiteral("MIEJSCE") : QStringLiteral("KIEROWCA"))
                                               .arg(beta)),
                  QStringLiteral("1"));
    }
    EXPECT_TRUE(station.Messages.isEmpty()) << station.Messages.join(QLatin1Char('|')).toStdString();
}
