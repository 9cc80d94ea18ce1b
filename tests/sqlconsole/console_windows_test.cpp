// The console window and its SQL tabs, offscreen, on a real embedded database
// handed over by its classic handle: what a run shows (rows, error text, the
// coloured line), the grid that reads as it scrolls with its filter row and
// case-blind sorting, the files, the tabs and the languages.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include "core/support/TempDatabase.h"
#include "core/vykDbNative.h"
#include "sqlconsole/cTolvaGrid.h"
#include "sqlconsole/cTolvaLibrary.h"
#include "support/TestFolders.h"
#include "sqlconsole/frmExecSQL.h"
#include "sqlconsole/frmMainTolva.h"

namespace {

class ConsoleWindows : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db = new vyktest::TempDatabase(vyktest::TempDatabase::Empty);
        db->exec(QStringLiteral("create table W (ID integer not null primary key, NAME varchar(300), WHEN_AT timestamp)"));
        db->exec(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= 1000) do begin"
            " insert into W (ID, NAME, WHEN_AT) values (:i, trim(iif(mod(:i, 3) = 0, 'beta', iif(mod(:i, 3) = 1, 'Alfa', 'Gamma'))) || ' ' || :i,"
            " dateadd(:i * 7 minute to timestamp '2024-03-01 00:00:00')); i = i + 1; end end"));
        db->exec(QStringLiteral("create table LONGTEXT (T varchar(300))"));
        db->exec(QStringLiteral("insert into LONGTEXT values ('%1')").arg(QString(250, QLatin1Char('x'))));
        db->exec(QStringLiteral("create table EMPTY_T (X integer)"));
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static std::intptr_t Handle() { return NativeConnectionHandle(db->connection()); }
    // A tab over the handle, in a window big enough to show a screen of rows.
    static std::unique_ptr<TFormExecSQL> Tab(TExecTolva::TRules rules = TExecTolva::ClientHandleRules,
                                             int language = 1)
    {
        auto tab = std::make_unique<TFormExecSQL>(nullptr, Handle(), rules, 10000, language);
        tab->resize(900, 700);
        tab->show();
        return tab;
    }
    static QString Label(const TFormExecSQL &t) { return t.lblSqlResult->text(); }
    static bool Green(const TFormExecSQL &t) { return t.lblSqlResult->styleSheet().contains(QStringLiteral("007a00")); }

    static inline vyktest::TempDatabase *db = nullptr;
};

TEST_F(ConsoleWindows, OnlyTheSelectionRunsAndTheWholeTextOtherwise)
{
    auto tab = Tab();
    tab->reSql->setPlainText(QStringLiteral("select count(*) as N from W\nwhere ID <= 10"));
    tab->actDoExecuteSql->trigger();
    EXPECT_TRUE(Green(*tab));
    EXPECT_EQ(tab->gridSqlResult->model()->index(0, 0).data().toString(), QStringLiteral("10"));
    // Select the first line only: the count of all rows.
    QTextCursor c(tab->reSql->document());
    c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    tab->reSql->setTextCursor(c);
    tab->actDoExecuteSql->trigger();
    EXPECT_EQ(tab->gridSqlResult->model()->index(0, 0).data().toString(), QStringLiteral("1000"));
    EXPECT_EQ(Label(*tab), QStringLiteral("Polecenie wykonano pomyślnie"));
    EXPECT_TRUE(tab->gridSqlResult->isVisible());
    EXPECT_FALSE(tab->reLog->isVisible());
}

TEST_F(ConsoleWindows, TheGridReadsAsItScrollsAndKeepsColumnsNarrow)
{
    auto tab = Tab();
    tab->reSql->setPlainText(QStringLiteral("select ID, NAME from W order by ID"));
    tab->actDoExecuteSql->trigger();
    QAbstractItemModel *m = tab->gridSqlResult->model();
    const int first = m->rowCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1000);
    for (int i = 0; i < 20 && m->rowCount() < 1000; ++i) {
        tab->gridSqlResult->scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(m->rowCount(), 1000);

    tab->reSql->setPlainText(QStringLiteral("select T, 1 as ONE from LONGTEXT"));
    tab->actDoExecuteSql->trigger();
    EXPECT_EQ(tab->gridSqlResult->columnWidth(0), 200);
    EXPECT_LT(tab->gridSqlResult->columnWidth(1), 200);
    // The operator may widen it.
    tab->gridSqlResult->setColumnWidth(0, 400);
    EXPECT_EQ(tab->gridSqlResult->columnWidth(0), 400);

    tab->reSql->setPlainText(QStringLiteral("select X from EMPTY_T"));
    tab->actDoExecuteSql->trigger();
    auto *noData = tab->gridSqlResult->viewport()->findChild<QLabel *>(QStringLiteral("lblNoData"));
    ASSERT_TRUE(noData);
    EXPECT_TRUE(noData->isVisible());
    EXPECT_EQ(noData->text(), QStringLiteral("Brak danych"));
}

TEST_F(ConsoleWindows, TheFilterRowFindsTextWithoutCaseAndDaysWithoutTime)
{
    auto tab = Tab();
    tab->reSql->setPlainText(QStringLiteral("select ID, NAME, WHEN_AT from W order by ID"));
    tab->actDoExecuteSql->trigger();
    auto *header = static_cast<TTolvaFilterHeader *>(tab->gridSqlResult->horizontalHeader());
    ASSERT_EQ(header->FilterCount(), 3);
    EXPECT_EQ(header->InfoText(), QStringLiteral("Filtrowanie"));
    QAbstractItemModel *m = tab->gridSqlResult->model();
    // The filter reads every row first, then keeps the matching ones.
    // A click on the filter row opens the box over that column, and sorts nothing.
    const QPoint cell(header->sectionViewportPosition(1) + 5, header->viewport()->height() - 4);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, cell);
    auto *box = header->viewport()->findChild<QLineEdit *>(QStringLiteral("edtFilter"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry().left(), header->sectionViewportPosition(1));
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    QTest::keyClicks(box, QStringLiteral("ALFA 10"));
    QStringList names;
    for (int r = 0; r < m->rowCount(); ++r)
        names << m->index(r, 1).data().toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("Alfa 10"), QStringLiteral("Alfa 100"), QStringLiteral("Alfa 103"),
                                  QStringLiteral("Alfa 106"), QStringLiteral("Alfa 109"), QStringLiteral("Alfa 1000")}));
    header->EditFilter(1)->clear();
    // 2024-03-02: minutes 1440 to 2879 of the series, every 7 minutes.
    QTest::keyClicks(header->EditFilter(2), QStringLiteral("2024-03-02"));
    EXPECT_EQ(m->rowCount(), 206);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("206"));
    header->EditFilter(2)->setText(QStringLiteral("02.03.2024"));
    EXPECT_EQ(header->FilterText(2), QStringLiteral("02.03.2024"));
    EXPECT_EQ(m->rowCount(), 206);
    header->EditFilter(2)->clear();
    EXPECT_EQ(m->rowCount(), 1000);
}

TEST_F(ConsoleWindows, SortingIgnoresLetterCase)
{
    auto tab = Tab();
    tab->reSql->setPlainText(QStringLiteral("select NAME from W where ID in (1, 2, 3, 4)"));
    tab->actDoExecuteSql->trigger();
    tab->gridSqlResult->sortByColumn(0, Qt::AscendingOrder);
    QAbstractItemModel *m = tab->gridSqlResult->model();
    QStringList names;
    for (int r = 0; r < m->rowCount(); ++r)
        names << m->index(r, 0).data().toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("Alfa 1"), QStringLiteral("Alfa 4"), QStringLiteral("beta 3"),
                                  QStringLiteral("Gamma 2")}));
}

TEST_F(ConsoleWindows, EachOutcomeShowsItsLineAndArea)
{
    auto tab = Tab();
    // A good script: the green line alone.
    tab->reSql->setPlainText(QStringLiteral("update W set NAME = NAME where ID = 1;\nupdate W set NAME = NAME where ID = 2;"));
    tab->actDoExecuteScript->trigger();
    EXPECT_EQ(Label(*tab), QStringLiteral("Skrypt wykonano pomyślnie"));
    EXPECT_TRUE(Green(*tab));
    EXPECT_FALSE(tab->gridSqlResult->isVisible());
    EXPECT_FALSE(tab->reLog->isVisible());
    // A failed script: the red line and the failing statement with its line.
    tab->reSql->setPlainText(QStringLiteral("update W set NAME = NAME where ID = 1;\n\nupdate NOWHERE set X = 1;"));
    tab->actDoExecuteScript->trigger();
    EXPECT_EQ(Label(*tab), QStringLiteral("Skrypt wykonano z błędami"));
    EXPECT_FALSE(Green(*tab));
    ASSERT_TRUE(tab->reLog->isVisible());
    EXPECT_TRUE(tab->reLog->toPlainText().contains(QStringLiteral("NOWHERE")));
    EXPECT_TRUE(tab->reLog->toPlainText().contains(QStringLiteral("\nScript line: 3")));
    // A failed statement.
    tab->reSql->setPlainText(QStringLiteral("select nothing from nowhere"));
    tab->actDoExecuteSql->trigger();
    EXPECT_EQ(Label(*tab), QStringLiteral("Polecenie wykonano z błędami"));
    EXPECT_TRUE(tab->reLog->isVisible());
    EXPECT_FALSE(tab->gridSqlResult->isVisible());
    // Commit without a transaction.
    tab->actCommitTrans->trigger();
    EXPECT_EQ(Label(*tab), QStringLiteral("Polecenie wykonano z błędami"));
    EXPECT_FALSE(Green(*tab));
    EXPECT_FALSE(tab->reLog->isVisible());

    // The database-handle rules keep a select open until Commit.
    auto held = Tab(TExecTolva::DatabaseHandleRules, 2);
    held->reSql->setPlainText(QStringLiteral("select ID from W where ID = 5"));
    held->actDoExecuteSql->trigger();
    EXPECT_EQ(Label(*held), QStringLiteral("SQL succeeded"));
    held->actCommitTrans->trigger();
    EXPECT_EQ(Label(*held), QStringLiteral("SQL succeeded"));
    held->actRollbackTrans->trigger();
    EXPECT_EQ(Label(*held), QStringLiteral("SQL failed"));
}

TEST_F(ConsoleWindows, TheEditorLoadsAndSavesFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("q.sql"));
    auto tab = Tab();
    QStringList titles;
    tab->ChooseSaveFile = [&](const QString &title, const QString &filter) {
        titles << title;
        EXPECT_EQ(filter, QStringLiteral("Plik SQL (*.sql);;Plik tekstowy (*.txt);;Dowolny plik (*)"));
        return file;
    };
    tab->ChooseOpenFile = [&](const QString &title, const QString &) {
        titles << title;
        return file;
    };
    tab->reSql->setPlainText(QStringLiteral("select 'ż' from rdb$database;\nselect 2 from rdb$database;"));
    tab->actSaveToFile->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("select 'ż' from rdb$database;\nselect 2 from rdb$database;"));
    f.close();
    tab->reSql->setPlainText(QStringLiteral("other"));
    tab->actLoadFromFile->trigger();
    EXPECT_EQ(tab->reSql->toPlainText(), QStringLiteral("select 'ż' from rdb$database;\nselect 2 from rdb$database;"));
    // A file gone after it was chosen leaves the editor as it was.
    QFile::remove(file);
    tab->reSql->setPlainText(QStringLiteral("kept"));
    tab->actLoadFromFile->trigger();
    EXPECT_EQ(tab->reSql->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(titles, QStringList({QStringLiteral("Zapisz jako..."), QStringLiteral("Wczytaj z pliku..."),
                                   QStringLiteral("Wczytaj z pliku...")}));
}

TEST_F(ConsoleWindows, TheConsoleWindowNumbersItsTabsAndSwitchesItsLanguage)
{
    TFormMainTolva w(Handle(), 0, 1, 10000);
    EXPECT_FALSE(w.IbxMode());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tolva"));
    ASSERT_EQ(w.TabCount(), 1);
    EXPECT_EQ(w.pcMain->tabText(0), QStringLiteral("SQL 1"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Połączono"));
    EXPECT_EQ(w.actExecSql->text(), QStringLiteral("Wykonaj SQL"));
    w.actTabNewAdd->trigger();
    ASSERT_EQ(w.TabCount(), 2);
    EXPECT_EQ(w.pcMain->tabText(1), QStringLiteral("SQL 2"));
    EXPECT_EQ(w.ActiveTabForm(), w.TabForm(1));
    // The toolbar runs the active tab's action.
    w.TabForm(1)->reSql->setPlainText(QStringLiteral("select 5 from rdb$database"));
    w.actExecSql->trigger();
    EXPECT_EQ(w.TabForm(1)->gridSqlResult->model()->index(0, 0).data().toString(), QStringLiteral("5"));
    EXPECT_FALSE(w.TabForm(0)->lblSqlResult->isVisibleTo(w.TabForm(0)));
    // A closed tab's number is not given again.
    w.TabForm(0)->actClose->trigger();
    w.actTabNewAdd->trigger();
    EXPECT_EQ(w.pcMain->tabText(1), QStringLiteral("SQL 3"));

    w.cmbLang->setCurrentIndex(2);
    EXPECT_EQ(w.Language(), 3);
    EXPECT_EQ(w.actExecSql->text(), QStringLiteral("SQL ausführen"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Verbunden"));
    EXPECT_EQ(w.TabForm(0)->actDoExecuteSql->text(), QStringLiteral("SQL ausführen"));
    EXPECT_EQ(w.TabForm(0)->lblSqlResult->text(), QStringLiteral("SQL gelungen"));
}

TEST_F(ConsoleWindows, WithoutAConnectionTheWindowOpensWithoutTabsOrStatements)
{
    for (int language : {0, 7}) {
        TFormMainTolva w(0, 0, language, 10000);
        EXPECT_TRUE(w.IbxMode());
        EXPECT_EQ(w.Language(), 2);
        EXPECT_EQ(w.TabCount(), 0);
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Not connected"));
        for (QAction *a : {w.actTabNewAdd, w.actExecSql, w.actExecScript, w.actCommitSql, w.actRollbackSql,
                           w.actFieldList})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        for (QAction *a : {w.actClose, w.actLoadFromFile, w.actSaveToFile})
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        // Nothing runs without a tab.
        w.actExecSql->setEnabled(true);
        w.actExecSql->trigger();
    }
}

// The console keeps the station's call limit, read from its settings file.
TEST_F(ConsoleWindows, TheCallLimitComesFromTheStationsSettings)
{
    vyktest::TempStation station;
    EXPECT_EQ(TTolvaLibrary::StationCallTimeoutMs(), 10000);
    const QString file = station.commonAppData() + QStringLiteral("/Orvel/Vyk/config/conf.ini");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF[Params]\r\nlang=Polish\r\n\r\n[DataBase]\r\nCallTimeout=3\r\n\r\n");
    f.close();
    const QByteArray before = [&] {
        QFile r(file);
        r.open(QIODevice::ReadOnly);
        return r.readAll();
    }();
    EXPECT_EQ(TTolvaLibrary::StationCallTimeoutMs(), 3000);
    QFile r(file);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), before); // read, never written
}

} // namespace
