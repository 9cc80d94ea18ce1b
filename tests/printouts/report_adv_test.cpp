// The advanced report: its catalogue, date ranges, report kinds, column order, and
// the four output buttons doing what their captions say.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "core/message_catcher.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/frmReport.h"
#include "printouts/frmReportAdv.h"
#include "printouts/uReportAdv.h"
#include "printouts/support/PrintoutsFixture.h"

using namespace vykreport;

// Fixture for the advanced report. Its hooks stand in for the preview window, the mail program and
// the file dialog, so a test can click any output button and then read the effect from previews,
// mailed and the files in dir.
class ReportAdv : public PrintoutsDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because everything below relies on its options and its
        // database.
        PrintoutsDbTest::SetUp();
        auto &o = *options->Options;
        o.CustomerTable->Name = QStringLiteral("KONTRAHENT");
        // DictionaryTables counts from zero: index 0 is table 1 and index 2 is table 3. The
        // catalogue test depends on this offset.
        o.DictionaryTables[0]->Active = true;
        o.DictionaryTables[0]->Name = QStringLiteral("TOWAR");
        o.DictionaryTables[2]->Active = true;
        o.DictionaryTables[2]->Name = QStringLiteral("MAGAZYN");
        // ShowHook is static and captures this fixture, so TearDown clears it before the fixture
        // goes away.
        TFormReportPreview::ShowHook = [this](TFormReportPreview &) { ++previews; };
        TFormReport::ComposeMail = [this](const QString &, const QStringList &, const QString &file) { mailed << file; };
        // One hook serves both file buttons: a filter naming xlsx gets adv.xlsx, any other filter
        // gets adv.json.
        TFormReportAdv::AskFile = [this](QWidget *, const QString &filter) {
            return dir.filePath(filter.contains(QLatin1String("xlsx")) ? QStringLiteral("adv.xlsx") : QStringLiteral("adv.json"));
        };
        StoreWeighing({.Id = 401, .Number = QStringLiteral("A/1"), .Plate = QStringLiteral("AD 1")});
        // The form opens with today as its start date, so the weighing needs a current entry date
        // to appear in the report.
        exec(QStringLiteral("update WAZENIA set DATA_WJAZD = CURRENT_TIMESTAMP where ID = 401"));
    }
    void TearDown() override
    {
        TFormReportPreview::ShowHook = nullptr;
        exec(QStringLiteral("delete from WAZENIA"));
        PrintoutsDbTest::TearDown();
    }
    int previews = 0;
    QStringList mailed;
};

TEST_F(ReportAdv, TheCatalogueKeepsIdsTiedToTheirTables)
{
    TReportAdvDictionary d(options->Options.get());
    d.LoadColumns();
    d.LoadGroupFields();
    d.LoadSortFields();
    bool has130 = false, has131 = false;
    for (const auto &c : d.Columns) {
        has130 = has130 || c->Id == 130;
        // Id 131 must carry the name given to table 3 in SetUp, which shows that the caption
        // follows the table and not the position in the list.
        has131 = has131 || (c->Id == 131 && c->Caption == QStringLiteral("MAGAZYN"));
    }
    EXPECT_TRUE(has130 && has131);
    EXPECT_EQ(d.Columns.front()->Caption, QStringLiteral("Lp."));
    EXPECT_EQ(d.Columns.back()->Id, 99);
    // The size is asserted, not just expected, because the next line indexes into the list.
    ASSERT_EQ(d.GroupFields3.size(), 5u);
    EXPECT_EQ(d.GroupFields3[1]->Id, 101);
    // Table 3 sits at i = 2, so its id is 2 + 2 = 4.
    EXPECT_EQ(d.GroupFields1[2]->Id, 4); // table 3 has id i + 2
    EXPECT_EQ(d.SortFields[2]->Id, 111);
}

// Step 3 shows a caption only with its combo: none for a detailed report, the sum
// field for a summary, the sum and the three group fields for a group report.
TEST_F(ReportAdv, TheFieldCaptionsOfTheKindShowWithTheirCombos)
{
    TFormReportAdv w(nullptr, options->Options.get());
    w.show();
    QTabWidget *steps = w.findChild<QTabWidget *>();
    ASSERT_TRUE(steps);
    // Pages of a tab widget that are not current are hidden, and isVisibleTo would then report
    // false for everything on step 3.
    steps->setCurrentIndex(2);
    // Counts the labels instead of finding one, because the three group captions share the same
    // text.
    auto captions = [&](const QString &Text) {
        int n = 0;
        for (QLabel *l : w.findChildren<QLabel *>())
            n += l->text() == Text && l->isVisibleTo(&w) ? 1 : 0;
        return n;
    };
    struct Kind {
        QCheckBox *Box;
        int Sum, Group;
    };
    // The detailed kind comes twice: the last pass checks that captions shown for the group report
    // disappear again.
    for (const Kind &k : {Kind{w.ChBoxDetail, 0, 0}, Kind{w.ChBoxSum, 1, 0}, Kind{w.ChBoxGroup, 1, 3},
                          Kind{w.ChBoxDetail, 0, 0}}) {
        SCOPED_TRACE(k.Box->text().toStdString());
        // setChecked does not emit clicked, so the handler is called by hand with the box already
        // in its new state, as after a real click.
        k.Box->setChecked(true);
        w.ReportKindClick(k.Box);
        EXPECT_EQ(captions(QStringLiteral("Sumowanie po polu:")), k.Sum);
        EXPECT_EQ(captions(QStringLiteral("Grupowanie po polu:")), k.Group);
        EXPECT_EQ(w.CmbSumField->isVisibleTo(&w), k.Sum == 1);
        for (QComboBox *c : w.CmbGroup)
            EXPECT_EQ(c->isVisibleTo(&w), k.Group == 3);
    }
}

TEST_F(ReportAdv, RangesKindsAndColumnOrder)
{
    TFormReportAdv w(nullptr, options->Options.get());
    EXPECT_EQ(w.DTFrom->date(), QDate::currentDate());
    w.RBtnWeek->setChecked(true);
    w.ApplyDateRange();
    // Qt numbers Monday as 1, so the range must run from a Monday to the Sunday six days later,
    // for example from 4 to 10 March 2024.
    EXPECT_EQ(w.DTFrom->date().dayOfWeek(), 1);
    EXPECT_EQ(w.DTFrom->date().daysTo(w.DTTo->date()), 6);
    // Clearing the only ticked kind must tick it again, while ticking another kind releases the
    // old one, so one kind stays chosen.
    w.ChBoxDetail->setChecked(false);
    w.ReportKindClick(w.ChBoxDetail);
    EXPECT_TRUE(w.ChBoxDetail->isChecked());
    w.ChBoxGroup->setChecked(true);
    w.ReportKindClick(w.ChBoxGroup);
    EXPECT_FALSE(w.ChBoxDetail->isChecked());
    const QString first = w.LvColumns->item(0)->text();
    // Moving the top column up has no place to go and must leave the order alone; moving it down
    // puts it in row 1.
    w.MoveColumn(0, -1);
    EXPECT_EQ(w.LvColumns->item(0)->text(), first);
    w.MoveColumn(0, 1);
    EXPECT_EQ(w.LvColumns->item(1)->text(), first);
}

TEST_F(ReportAdv, EachOutputButtonDoesWhatItsCaptionSays)
{
    TMessageCatcher catcher;
    TFormReportAdv w(nullptr, options->Options.get());
    w.BtnGenerate->click();
    EXPECT_EQ(previews, 1);
    // The single row is weighing 401 from SetUp.
    EXPECT_EQ(w.Rows.RowCount(), 1);
    w.BtnGenerateSend->click();
    // Sending also opens the preview, so the count grows from 1 to 2, and one existing file
    // reaches the mail hook.
    EXPECT_EQ(previews, 2);
    ASSERT_EQ(mailed.size(), 1);
    EXPECT_TRUE(QFile::exists(mailed[0]));
    w.BtnExcel->click();
    EXPECT_TRUE(w.LastFile.endsWith(QStringLiteral("adv.xlsx")));
    QProcess unzip;
    // An xlsx file is a zip archive that keeps cell texts in sharedStrings.xml; unzip -p writes
    // that member to standard output. The unzip program must be installed.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), w.LastFile, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QStringLiteral("A/1")));
    w.BtnSaveTemplate->click();
    QFile f(dir.filePath(QStringLiteral("adv.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"columns\""));
}

// The tare date columns read the weighing's own dates: "Data tarowania" the taring
// date, "Data ważenia 2/Tarowania" the exit date, else the taring date.
TEST_F(ReportAdv, TheTareDateColumnsReadTheStoredDates)
{
    // With no exit date the second column has to fall back, so both columns must give the same
    // taring date.
    exec(QStringLiteral("update WAZENIA set DATA_WYJAZD = null, DATA_TAROWANIA = '2024-03-04 05:06:07' where ID = 401"));
    TReportAdvDictionary d(options->Options.get());
    d.LoadColumns();
    // These are plain pointers to items owned by d, so d has to outlive the report run.
    std::vector<const TRepTableItemIdsExt *> cols;
    for (const auto &c : d.Columns)
        if (c->Id == 5 || c->Id == 6)
            cols.push_back(c.get());
    ASSERT_EQ(cols.size(), 2u);
    TReportAdvRun run;
    // The range runs from yesterday's midnight to tomorrow's, which brackets the entry time stored
    // by SetUp.
    run.From = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0));
    run.To = QDateTime(QDate::currentDate().addDays(1), QTime(0, 0));
    TTableDataset rows;
    QStringList captions;
    ASSERT_TRUE(RunReportAdv(cols, run, rows, captions));
    ASSERT_EQ(rows.RowCount(), 1);
    const QDateTime taring(QDate(2024, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(rows.ValueAt(0, QStringLiteral("C1")).toDateTime(), taring);
    EXPECT_EQ(rows.ValueAt(0, QStringLiteral("C2")).toDateTime(), taring);
}
