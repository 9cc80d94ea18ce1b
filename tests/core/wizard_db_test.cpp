// The export wizard over a real station database grid: every row is fetched, to
// the last one, and numbers keep "." whatever the regional format says.
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include "core/widgets/frmWizard.h"
#include "core/vykDbModel.h"
#include "core/vykDbUtils.h"
#include "support/TestFolders.h"
#include "users_fixture.h"

namespace {

class TTestWizard : public TFormWizard
{
public:
    using TFormWizard::TFormWizard;
    QString Answer;

protected:
    QString AskSaveFileName(const QString &, const QString &, const QString &) override { return Answer; }
};

class WizardOverDatabase : public StationDbTest
{
};

} // namespace

TEST_F(WizardOverDatabase, ExportsEveryFetchedRow)
{
    vyktest::TempStation station;
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    // 2500 rows, more than the grid fetches at once.
    PrepareQuery(&q, &t,
                 QStringLiteral("with recursive a(i) as (select 1 from rdb$database union all select i + 1 from a where i < 50)"
                                " select (x.i - 1) * 50 + y.i as NR, cast(((x.i - 1) * 50 + y.i) / 4.00 as double precision) as MASA,"
                                " 'OPIS ' || ((x.i - 1) * 50 + y.i) as OPIS from a x cross join a y order by 1"));
    TDbGridModel model;
    model.SetDataSet(&q);
    q.Open();
    ASSERT_LT(model.rowCount(), 2500);

    TTestWizard w(nullptr, &model);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Answer = station.path(QStringLiteral("db.csv"));
    ASSERT_EQ(w.LstView->count(), 3);
    w.NextPage();
    w.NextPage();
    ASSERT_EQ(w.ListExp->topLevelItemCount(), 2500);
    EXPECT_EQ(w.ListExp->topLevelItem(2499)->text(0), QStringLiteral("2500"));
    w.JvPageEksportFinishButtonClick();
    ASSERT_EQ(w.ActivePage(), TFormWizard::PageFinish);

    QFile f(w.Answer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2502); // header, 2500 rows, the empty piece after the last CR LF
    EXPECT_EQ(lines[0], QByteArray("\"NR\",\"MASA\",\"OPIS\"\r"));
    EXPECT_EQ(lines[1], QByteArray("\"1\",\"0.25\",\"OPIS 1\"\r"));
    EXPECT_EQ(lines[2500], QByteArray("\"2500\",\"625\",\"OPIS 2500\"\r"));
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    t.Commit();
}
