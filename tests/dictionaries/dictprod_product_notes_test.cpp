// The product note windows, offscreen over a real station database: loading and
// saving the ten lines, the print mode's limit and caption, the note copied to the
// products marked in the product list in one transaction, and the product list's
// command that opens the note.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/support/DictFixture.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/frmProductNotes.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

namespace {

// Fixture for the note window. Each test starts without stored notes and adds its own products.
// storeLine and stored reach TAB_1_NOTATKA by plain SQL, not through the window, so a test can
// tell a loading error from a saving error.
class ProductNotes : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        current.Level = 1;
        // The notes go before the products: a note line whose product is not in TAB_1 is refused,
        // as AFailingProductLeavesEveryProductsNoteUnchanged relies on.
        exec(QStringLiteral("delete from TAB_1_NOTATKA"));
        exec(QStringLiteral("delete from TAB_1_RECEPTURA"));
        exec(QStringLiteral("delete from TAB_1_CENA"));
        exec(QStringLiteral("delete from TAB_1 where ID > 1"));
        opt().DictionaryTables[0]->Active = true;
        opt().DictionaryTables[0]->Name = QStringLiteral("PRODUKTY");
        // The hooks are shared by all windows and outlive a test, so they start from their
        // defaults. The Notice hook then collects the messages in Notices, where a test can check
        // that none came.
        DictWindowHooks() = TDictWindowHooks();
        DictWindowHooks().Notice = [this](const QString &t) { Notices << t; };
    }
    void TearDown() override
    {
        // Deletions still waiting in the event queue are carried out first, so that the list below
        // holds just the dialogs a test left open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting one dialog can take another one in the list with it. QPointer turns null in
        // that case, and deleting null does nothing, so no dialog is deleted twice.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                open << w;
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        // The Notice hook holds this fixture's address, so it must be dropped before the fixture
        // is destroyed.
        DictWindowHooks() = TDictWindowHooks();
        DictDbTest::TearDown();
    }
    static TFormProductNotes *notes(int product)
    {
        // Created without a parent, so no other object deletes it. Tests keep it in a QPointer,
        // and TearDown deletes it if it is still there at the end.
        auto *w = new TFormProductNotes(nullptr, product);
        w->show();
        return w;
    }
    static void storeLine(int product, int nr, const QString &text, int status)
    {
        // Runs in a transaction of its own, committed before returning, so the row is there for
        // the window opened next. The line number is not checked, which lets a test store numbers
        // outside 0 to 9.
        TDbTransaction t(&db->connection());
        TDbQuery q;
        q.SetConnection(&db->connection());
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("insert into TAB_1_NOTATKA (ID, ID_PRODUKT, NR, NOTATKA, STATUS) "
                                "values (gen_id(GEN_TAB_1_NOTATKA_ID, 1), :P, :NR, :T, :S)"));
        t.StartTransaction();
        q.ParamByName(QStringLiteral("P")).SetAsInteger(product);
        q.ParamByName(QStringLiteral("NR")).SetAsInteger(nr);
        q.ParamByName(QStringLiteral("T")).SetAsString(text);
        q.ParamByName(QStringLiteral("S")).SetAsInteger(status);
        q.ExecSQL();
        t.Commit();
    }
    // The stored note of a product: "text|status" per line in line order.
    static QStringList stored(int product)
    {
        TDbTransaction t(&db->connection());
        TDbQuery q;
        q.SetConnection(&db->connection());
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select NR, NOTATKA, STATUS from TAB_1_NOTATKA where ID_PRODUKT = :P order by NR"));
        t.StartTransaction();
        q.ParamByName(QStringLiteral("P")).SetAsInteger(product);
        q.Open();
        QStringList out;
        while (!q.Eof()) {
            // The line number leads, so a gap or a wrong order shows in a comparison: NR 2 with
            // the text "trzecia" and status 0 gives "2:trzecia|0".
            out << QStringLiteral("%1:%2|%3")
                       .arg(q.FieldByName(QStringLiteral("NR")).AsInteger())
                       .arg(q.FieldByName(QStringLiteral("NOTATKA")).AsString())
                       .arg(q.FieldByName(QStringLiteral("STATUS")).AsInteger());
            q.Next();
        }
        q.Close();
        t.Commit();
        return out;
    }
    QStringList Notices;
};

} // namespace

TEST_F(ProductNotes, AProductWithoutANoteShowsTheFirstLineSwitchedOn)
{
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    QPointer<TFormProductNotes> w = notes(p);
    EXPECT_EQ(w->windowTitle(), strtxtProdNoteCaption);
    EXPECT_EQ(w->ProductIds, QVector<int>{p});
    for (int i = 0; i < TFormProductNotes::LineCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(w->LineEdits[i]->text().isEmpty());
        EXPECT_EQ(w->LineChecks[i]->isChecked(), i == 0);
        EXPECT_EQ(w->LineEdits[i]->isEnabled(), i == 0);
        // The captions count from 1 while the indexes and the stored NR count from 0: index 0 is
        // captioned with 1, index 9 with 10.
        EXPECT_EQ(w->LineChecks[i]->text(), FormatText(strtxtProdNoteLine, {i + 1}));
    }
    EXPECT_TRUE(w->RBtnMatrix->isChecked());
}

TEST_F(ProductNotes, LoadingTakesLinesZeroToNineAndTheirMarks)
{
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    // Stored with status 0, so the rule that switches the first line on for an empty note must
    // give way to the stored mark.
    storeLine(p, 0, QStringLiteral("pierwsza"), 0);
    storeLine(p, 3, QStringLiteral("czwarta"), 1);
    storeLine(p, 9, QStringLiteral("dziesiąta"), 1);
    // Ten and minus one lie just outside the ten lines. Both rows must be skipped: there is no
    // edit for them, and the checks below see no trace of their texts.
    storeLine(p, 10, QStringLiteral("za daleko"), 1);
    storeLine(p, -1, QStringLiteral("przed"), 1);
    QPointer<TFormProductNotes> w = notes(p);
    EXPECT_EQ(w->LineEdits[0]->text(), QStringLiteral("pierwsza"));
    EXPECT_FALSE(w->LineChecks[0]->isChecked());
    EXPECT_FALSE(w->LineEdits[0]->isEnabled());
    EXPECT_EQ(w->LineEdits[3]->text(), QStringLiteral("czwarta"));
    EXPECT_TRUE(w->LineEdits[3]->isEnabled());
    EXPECT_EQ(w->LineEdits[9]->text(), QStringLiteral("dziesiąta"));
    for (int i : {1, 2, 4, 5, 6, 7, 8})
        EXPECT_TRUE(w->LineEdits[i]->text().isEmpty()) << i;
}

TEST_F(ProductNotes, SavingWritesAllTenLinesAndALaterLoadShowsThem)
{
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    QPointer<TFormProductNotes> w = notes(p);
    // The quotes and the semicolon would break a statement put together from the text itself. They
    // come back unchanged only if the text travels as a parameter value.
    w->LineEdits[0]->setText(QStringLiteral("Towar 'luzem'; nie przewozić z paszami"));
    w->LineChecks[2]->setChecked(true);
    EXPECT_TRUE(w->LineEdits[2]->isEnabled());
    w->LineEdits[2]->setText(QStringLiteral("trzecia"));
    w->LineChecks[2]->setChecked(false); // switched off again: kept, stored off
    EXPECT_FALSE(w->LineEdits[2]->isEnabled());
    w->BtnOk->click();
    // The accepted window is hidden but not yet deleted, so its result can still be read here. The
    // assertion guards the two reads that follow.
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const QStringList lines = stored(p);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("0:Towar 'luzem'; nie przewozić z paszami|1"));
    EXPECT_EQ(lines[1], QStringLiteral("1:|0"));
    EXPECT_EQ(lines[2], QStringLiteral("2:trzecia|0"));

    // Carries out any deletion of the first window that is still pending, so the texts checked
    // next come from a new window that read the database.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = notes(p);
    EXPECT_EQ(w->LineEdits[0]->text(), QStringLiteral("Towar 'luzem'; nie przewozić z paszami"));
    EXPECT_EQ(w->LineEdits[2]->text(), QStringLiteral("trzecia"));
    EXPECT_FALSE(w->LineChecks[2]->isChecked());
    // Saved again unchanged: the same rows, none added.
    w->BtnOk->click();
    EXPECT_EQ(stored(p), lines);
}

// The fault mended: the text mode's caption names the limit the lines take.
TEST_F(ProductNotes, ThePrintModeCaptionNamesTheLimitTyped)
{
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    struct Case
    {
        // A pointer to member lets one loop body serve both mode buttons of the same window.
        QRadioButton *TFormProductNotes::*Button;
        int Limit;
    };
    QPointer<TFormProductNotes> w = notes(p);
    // Matrix is the mode the window opens with, so Graphic comes first. That way each pass really
    // changes the mode and the limit is set anew.
    for (const Case c : {Case{&TFormProductNotes::RBtnGraphic, 255}, Case{&TFormProductNotes::RBtnMatrix, 79}}) {
        SCOPED_TRACE(c.Limit);
        QRadioButton *b = (*w).*c.Button;
        b->setChecked(true);
        // The number must stand alone, after a bracket or a space and before a space. A caption
        // with 179 would not pass for 79.
        EXPECT_TRUE(b->text().contains(QStringLiteral("(%1 ").arg(c.Limit)) ||
                    b->text().contains(QStringLiteral(" %1 ").arg(c.Limit)))
            << b->text().toStdString();
        // The 255 characters of the first pass must go, or the second pass would not measure what
        // typing alone can enter.
        w->LineEdits[0]->clear();
        // 300 keystrokes exceed both limits, so the length that remains is the limit itself: 255
        // in the first pass, 79 in the second.
        QTest::keyClicks(w->LineEdits[0], QString(300, QLatin1Char('x')));
        EXPECT_EQ(w->LineEdits[0]->text().size(), c.Limit);
    }
    EXPECT_FALSE(w->RBtnMatrix->text().contains(QStringLiteral("83")));
}

TEST_F(ProductNotes, ALongerStoredLineIsShownAndSavedWhole)
{
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    // 120 characters are more than the 79 of the matrix mode and fewer than the 255 of the graphic
    // one. QLineEdit cuts its text when a shorter maximum length is set, so a stored line needs
    // room beyond the typing limit.
    const QString longLine = QString(120, QLatin1Char('d'));
    storeLine(p, 1, longLine, 1);
    QPointer<TFormProductNotes> w = notes(p);
    ASSERT_TRUE(w->RBtnMatrix->isChecked());
    EXPECT_EQ(w->LineEdits[1]->text(), longLine);
    // Switching the mode back and forth does not cut it either.
    w->RBtnGraphic->setChecked(true);
    w->RBtnMatrix->setChecked(true);
    EXPECT_EQ(w->LineEdits[1]->text(), longLine);
    w->BtnOk->click();
    EXPECT_EQ(stored(p).value(1), QStringLiteral("1:%1|1").arg(longLine));
}

// The fault mended: the note of several products is stored in one transaction.
TEST_F(ProductNotes, AFailingProductLeavesEveryProductsNoteUnchanged)
{
    const int a = AddProduct(QStringLiteral("A"), QStringLiteral("Alfa"));
    const int c = AddProduct(QStringLiteral("C"), QStringLiteral("Gamma"));
    storeLine(a, 0, QStringLiteral("stara"), 1);
    // The list of products becomes a, an unknown id, c. The failure thus falls between two valid
    // products, which shows both that lines already written for a are undone and that c is not
    // reached on its own.
    const QStringList before = stored(a);
    QPointer<TFormProductNotes> w = notes(a);
    w->LineEdits[0]->setText(QStringLiteral("nowa"));
    // The second product is not in the table: its lines are refused.
    w->ProductIds << 987654 << c;
    {
        // Takes the message box in the user's place and keeps its text. The block ends its scope
        // before the second save, which is expected to show no box.
        TBoxAnswer ok;
        EXPECT_FALSE(w->AkcOkExecute());
        EXPECT_EQ(ok.Texts, QStringList{strtxtProdNoteNotSaved});
    }
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->LineEdits[0]->text(), QStringLiteral("nowa"));
    EXPECT_EQ(stored(a), before);
    EXPECT_TRUE(stored(c).isEmpty());

    // Without the refused product both get the note.
    w->ProductIds.removeAll(987654);
    EXPECT_TRUE(w->AkcOkExecute());
    EXPECT_EQ(stored(a).value(0), QStringLiteral("0:nowa|1"));
    // The compared strings hold no product id, so the notes of two products can be compared
    // directly.
    EXPECT_EQ(stored(c), stored(a));
}

TEST_F(ProductNotes, TheProductListAddsTheMarkedProductsToTheSave)
{
    const int a = AddProduct(QStringLiteral("A"), QStringLiteral("Alfa"));
    const int b = AddProduct(QStringLiteral("B"), QStringLiteral("Beta"));
    const int c = AddProduct(QStringLiteral("C"), QStringLiteral("Gamma"));
    QPointer<TFormProductNotes> w = notes(a);
    auto mark = [&](QList<int> ids) {
        // Registered before the click, because the click opens the list modally and returns only
        // after the handler has closed it.
        OnNextModal<TFormProductNotesList>([ids](TFormProductNotesList *l) {
            EXPECT_EQ(l->windowTitle(), strtxtProdNoteListCaption);
            // The list is filled with a delay, so the handler waits for its three products before
            // it marks them.
            QTRY_COMPARE_WITH_TIMEOUT(l->ListView->topLevelItemCount(), 3, 5000); // without "- - -"
            for (int i = 0; i < l->ListView->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = l->ListView->topLevelItem(i);
                if (ids.contains(item->data(0, Qt::UserRole).toInt()))
                    item->setCheckState(0, Qt::Checked);
            }
            l->BtnOk->click();
        });
        w->BtnOtherProducts->click();
    };
    mark({c, b});
    EXPECT_EQ(w->ProductIds, (QVector<int>{a, b, c})); // in list order
    // Cancelled: nothing added.
    OnNextModal<TFormProductNotesList>([](TFormProductNotesList *l) { l->BtnCancel->click(); });
    w->BtnOtherProducts->click();
    EXPECT_EQ(w->ProductIds.size(), 3);
    // Marked again in a second visit: stored once with the same result.
    mark({b});
    EXPECT_EQ(w->ProductIds, (QVector<int>{a, b, c, b}));
    w->LineEdits[0]->setText(QStringLiteral("wspólna"));
    w->BtnOk->click();
    for (int p : {a, b, c}) {
        SCOPED_TRACE(p);
        const QStringList lines = stored(p);
        // Product b stands twice in ProductIds. Ten rows rather than twenty show that the second
        // pass over it adds none.
        ASSERT_EQ(lines.size(), 10);
        EXPECT_EQ(lines[0], QStringLiteral("0:wspólna|1"));
    }
}

TEST_F(ProductNotes, TheProductListOpensTheNoteOfTheCurrentProduct)
{
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    auto *grid = new TFormTabGrid(nullptr, &opt(), opt().DictionaryTables[0].get());
    QPointer<TFormTabGrid> g = grid;
    grid->show();
    ASSERT_TRUE(grid->AkcNotes);
    EXPECT_EQ(grid->AkcNotes->text(), QStringLiteral("Dodaj uwagi"));
    // The command works on the current row, so the product must be located before the command is
    // triggered.
    grid->LocateId(p);
    // Stays 0 if the note window never opens, and the comparison with p then fails.
    int seen = 0;
    OnNextModal<TFormProductNotes>([&](TFormProductNotes *w) {
        seen = w->ProductId;
        w->LineEdits[0]->setText(QStringLiteral("z listy"));
        w->BtnOk->click();
    });
    grid->AkcNotes->trigger();
    EXPECT_EQ(seen, p);
    EXPECT_EQ(stored(p).value(0), QStringLiteral("0:z listy|1"));
    EXPECT_TRUE(Notices.isEmpty());
    // Other tables have no note command.
    opt().DictionaryTables[1]->Active = true;
    auto *other = new TFormTabGrid(nullptr, &opt(), opt().DictionaryTables[1].get());
    EXPECT_FALSE(other->AkcNotes);
    delete other;
}

TEST_F(ProductNotes, ADatabaseFailureWhileSavingKeepsTheWindowOpen)
{
    const int p = AddProduct(QStringLiteral("P"), QStringLiteral("Pszenica"));
    QPointer<TFormProductNotes> w = notes(p);
    w->LineEdits[0]->setText(QStringLiteral("tekst"));
    // Closing the connection under the open window makes the save fail for a reason that has
    // nothing to do with the note.
    module->ConnectionVykDB->Close();
    TBoxAnswer ok;
    EXPECT_FALSE(w->AkcOkExecute());
    module->ConnectionVykDB->Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->LineEdits[0]->text(), QStringLiteral("tekst"));
    EXPECT_TRUE(stored(p).isEmpty());
    // The same window saves once the connection is back, so the failed attempt must leave no
    // half-open state behind. The typed text need not be entered again.
    EXPECT_TRUE(w->AkcOkExecute());
    EXPECT_EQ(stored(p).size(), 10);
}
