// The scales list and the indicator set-up viewer of the scale frames over a
// real station database: the list and its kinds, choosing a scale for a slot
// (pallet and belt scales refused), adding and editing through the editor, a
// blank name and a refusing database, the viewer's content per kind and link,
// and both windows opened from the settings window's scale frame.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/ModuleDataBase.h"
#include "core/support/TempDatabase.h"
#include "core/vykResources.h"
#include "options/frames/FormScales.h"
#include "options/frames/FrameScaleCnf.h"
#include "options/support/OptionsDbFixture.h"
#include "support/WindowDriver.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it must sit in the namespace of
// QString. The macros open that namespace when Qt is built with one and expand to nothing
// otherwise. With it a failed comparison prints the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Every test starts with the same five scales and an edit that names none of them. The rows are
// read back through SQL, so a check on what was stored does not depend on the window under test.
class ScalesList : public OptionsDbTest
{
protected:
    void SetUp() override
    {
        OptionsDbTest::SetUp();
        // The columns are ID, NAZWA, AKTYWNA and TYP_WAGI. The ids run from 1 without gaps, so a
        // scale sits in the grid row of its id minus one: id 4 is in row 3. The last row is
        // inactive and has a kind the list has no text for.
        const char *rows[] = {"1, 'Wjazdowa', 1, 0", "2, 'Taśma', 1, 4", "3, 'Paleta', 1, 3", "4, 'Bocznica', 1, 1",
                              "5, 'Inna', 0, 9"};
        for (const char *r : rows)
            db.exec(QStringLiteral("insert into WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) values (%1)").arg(QString::fromUtf8(r)));
        // The rows above bring their own ids, which leaves the generator behind. Set to 5, it
        // gives 6 to the next added scale, the id the adding test looks up.
        db.exec(QStringLiteral("set generator GEN_WAGI_ID to 5"));
        edit.setProperty("Tag", 0);
    }
    QString Row(int id)
    {
        // Joins the three columns into one text, so a single comparison covers the whole row, for
        // example "Bocznica 2|1|0".
        return db.scalar(QStringLiteral("select NAZWA || '|' || AKTYWNA || '|' || TYP_WAGI from WAGI where ID = %1").arg(id));
    }
    int Count() { return db.scalar(QStringLiteral("select count(*) from WAGI")).toInt(); }
    // Depends on Rows() and the grid having the same order. value() gives a default entry when no
    // row is current, where an index of -1 would be out of range.
    int CurrentId(TFormScales &w) { return w.Rows().value(w.Grid->currentRow()).Id; }

    // Stands in for the slot's name field: the text holds the scale's name and the dynamic
    // property "Tag" its id. The windows get only its address, so it has to outlive them.
    QLineEdit edit;
};

TEST_F(ScalesList, EveryScaleWithItsKindAndTheSlotsScaleChosen)
{
    edit.setProperty("Tag", 4);
    TFormScales w(nullptr, 1, &edit);
    ASSERT_EQ(w.Grid->rowCount(), 5);
    // Follows the inserted kinds 0, 4, 3, 1 and 9 in that order; the unknown kind 9 gives an empty
    // cell, and its row is still listed.
    const QStringList kinds{strtxtScaleCar, strtxtScaleBelt, strtxtScalePallet, strtxtScaleTrain, QString()};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(w.Grid->item(r, 1)->text(), kinds[r]) << r;
    // The loop compares with the resource constants and would follow a change of their wording, so
    // one of them is pinned here as a literal.
    EXPECT_EQ(strtxtScaleBelt, QStringLiteral("taśmowa"));
    EXPECT_EQ(w.Grid->item(3, 0)->text(), QStringLiteral("Bocznica"));
    EXPECT_EQ(CurrentId(w), 4);
    EXPECT_EQ(w.Grid->columnWidth(0), 250);

    // A slot whose edit names no scale starts on the first row.
    edit.setProperty("Tag", 0);
    TFormScales first(nullptr, 1, &edit);
    EXPECT_EQ(CurrentId(first), 1);
}

TEST_F(ScalesList, ChoosingPutsNameAndIdIntoTheEditAndRefusesPalletAndBelt)
{
    // Rows 1 and 2 hold the belt scale (kind 4) and the pallet scale (kind 3). Row 4 shows that
    // neither an inactive scale nor an unknown kind is a reason to refuse.
    const struct
    {
        int Row;
        bool Taken;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, true}};
    for (const auto &c : cases) {
        // Neither this name nor the id 77 belongs to a listed scale, so both an overwritten edit
        // and an untouched one can be told apart.
        edit.setText(QStringLiteral("poprzednia"));
        edit.setProperty("Tag", 77);
        TFormScales w(nullptr, 1, &edit);
        w.Grid->setCurrentCell(c.Row, 0);
        // Has to exist before the action is triggered, since a refusal brings up its message
        // during or soon after the trigger.
        vyktest::TBoxAnswer boxes;
        // open() returns at once, where exec() would block the test before it could pick a row.
        w.open();
        w.AkcOk->trigger();
        QCoreApplication::processEvents();
        QTest::qWait(30);
        if (c.Taken) {
            EXPECT_TRUE(boxes.Texts.isEmpty()) << c.Row;
            EXPECT_EQ(w.result(), QDialog::Accepted) << c.Row;
            EXPECT_EQ(edit.text(), w.Rows()[c.Row].Name) << c.Row;
            EXPECT_EQ(edit.property("Tag").toInt(), w.Rows()[c.Row].Id) << c.Row;
        } else {
            // ASSERT, because the next line reads Texts[0].
            ASSERT_EQ(boxes.Texts.size(), 1) << c.Row;
            EXPECT_EQ(boxes.Texts[0], QStringLiteral("Nie można przypisać wybranego typu wagi!"));
            EXPECT_TRUE(w.isVisible()) << "the list stays open";
            EXPECT_EQ(edit.text(), QStringLiteral("poprzednia")) << c.Row;
            EXPECT_EQ(edit.property("Tag").toInt(), 77) << c.Row;
        }
    }
}

TEST_F(ScalesList, AddingStoresANewScaleAndListsIt)
{
    TFormScales w(nullptr, 1, &edit);
    QString caption;
    // Registered before the trigger, which does not come back until the editor has closed: the
    // caption is compared straight after it.
    vyktest::OnNextModal<TFormScaleAddOrEdit>([&](TFormScaleAddOrEdit *e) {
        caption = e->windowTitle();
        EXPECT_EQ(e->CmbWgtKind->currentText(), QStringLiteral("samochodowa"));
        EXPECT_TRUE(e->EdtScaleName->text().isEmpty());
        EXPECT_EQ(e->EdtScaleName->maxLength(), 25);
        // The blanks at both ends must not reach the database; the row is expected as "Suwnica
        // hala|1|5", which also shows that a new scale starts active.
        e->EdtScaleName->setText(QStringLiteral("  Suwnica hala  "));
        // The index in the combo box is the kind that gets stored, so index 5 becomes TYP_WAGI 5
        // and is listed as "suwnicowa".
        e->CmbWgtKind->setCurrentIndex(5);
        e->BtnOk->click();
    });
    w.AkcAdd->trigger();
    EXPECT_EQ(caption, QStringLiteral("Dodawanie"));
    EXPECT_EQ(Count(), 6);
    EXPECT_EQ(Row(6), QStringLiteral("Suwnica hala|1|5"));
    ASSERT_EQ(w.Grid->rowCount(), 6);
    EXPECT_EQ(w.Grid->item(5, 1)->text(), QStringLiteral("suwnicowa"));
    EXPECT_EQ(w.Grid->currentRow(), 0) << "reloaded without choosing the new row";
}

TEST_F(ScalesList, EditingKeepsTheScalesId)
{
    edit.setProperty("Tag", 4);
    TFormScales w(nullptr, 1, &edit);
    ASSERT_EQ(CurrentId(w), 4);
    QString caption;
    vyktest::OnNextModal<TFormScaleAddOrEdit>([&](TFormScaleAddOrEdit *e) {
        caption = e->windowTitle();
        EXPECT_EQ(e->EdtScaleName->text(), QStringLiteral("Bocznica"));
        EXPECT_EQ(e->CmbWgtKind->currentIndex(), 1);
        e->EdtScaleName->setText(QStringLiteral("Bocznica 2"));
        e->CmbWgtKind->setCurrentIndex(0);
        e->BtnOk->click();
    });
    w.AkcEdit->trigger();
    EXPECT_EQ(caption, QStringLiteral("Edycja"));
    // An unchanged count together with the new values under id 4 shows that the row was updated in
    // place, not added again.
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(Row(4), QStringLiteral("Bocznica 2|1|0"));
    EXPECT_EQ(w.Grid->item(3, 0)->text(), QStringLiteral("Bocznica 2"));
    // The reload goes back to the first row, id 1, although the edit's Tag still names scale 4.
    EXPECT_EQ(CurrentId(w), 1) << "reloaded without a selection";
}

TEST_F(ScalesList, ABlankNameIsRefusedWithAMessage)
{
    // A name of blanks only, which a plain test for an empty string would let through.
    TFormScaleAddOrEdit e(nullptr, 0, QStringLiteral("     "), 0);
    e.open();
    vyktest::TBoxAnswer boxes;
    e.AkcAddOkExecute();
    QTest::qWait(30);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(Count(), 5) << "no scale without a name";
}

TEST_F(ScalesList, ARefusingDatabaseKeepsTheEditorOpenAndSaysWhy)
{
    // Adding a scale goes through this procedure. Without it the save fails while the table can
    // still be counted.
    db.exec(QStringLiteral("drop procedure PR_WAGI_DODAJ"));
    TFormScaleAddOrEdit e(nullptr, 0, QStringLiteral("Nowa"), 0);
    e.open();
    vyktest::TBoxAnswer boxes;
    e.AkcAddOkExecute();
    QTest::qWait(30);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_FALSE(boxes.Texts[0].isEmpty());
    EXPECT_TRUE(e.isVisible());
    // 0 is also the value of QDialog::Rejected, so only together with the visibility check does it
    // show that the editor was not closed.
    EXPECT_EQ(e.result(), 0);
    EXPECT_EQ(e.EdtScaleName->text(), QStringLiteral("Nowa"));
    EXPECT_EQ(Count(), 5);
}

// Needs no station database, hence no fixture. Kinds 1 and 15 have a different picture for each
// link, while kind 35 shows the same listing for both.
TEST(IndicatorSetupViewer, PictureOrListingByKindAndLink)
{
    const struct
    {
        int Kind;
        bool Tcp;
        const char *Shows; // a line of the picture; nullptr: the listing
    } cases[] = {{1, true, "  PORT     2222"}, {1, false, "  BITS     N81"},
                 {15, true, "  PORT     2223"}, {15, false, "  TYPE     AUTO.LO"},
                 {35, true, nullptr},           {35, false, nullptr}};
    for (const auto &c : cases) {
        TFormShowR420Conf v(nullptr, c.Kind, c.Tcp);
        auto *picture = v.findChild<QLabel *>(QStringLiteral("ImgConf"));
        auto *memo = v.findChild<QPlainTextEdit *>(QStringLiteral("MemoConf"));
        ASSERT_TRUE(picture && memo);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Konfiguracja miernika"));
        if (c.Shows) {
            // The viewer is never shown here, so isVisible() would be false for both widgets;
            // isHidden() tells which of them was chosen.
            EXPECT_FALSE(picture->isHidden()) << c.Kind;
            EXPECT_TRUE(memo->isHidden()) << c.Kind;
            EXPECT_FALSE(picture->pixmap().isNull()) << c.Kind;
            // The text cannot be read back from the pixmap, so the lines are taken from
            // PictureLines for the same kind and link.
            EXPECT_TRUE(TFormShowR420Conf::PictureLines(c.Kind, c.Tcp).contains(QString::fromLatin1(c.Shows))) << c.Kind;
        } else {
            EXPECT_TRUE(picture->isHidden());
            EXPECT_TRUE(memo->isReadOnly());
            const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
            // Guards the indexes below, the highest of which is 20.
            ASSERT_EQ(lines.size(), 21);
            EXPECT_EQ(lines[1], QStringLiteral("         Ser1      - Net"));
            EXPECT_EQ(lines[8], QStringLiteral("                       2.181"));
            EXPECT_EQ(lines[20], QStringLiteral("         BITS      - E71-2-"));
            EXPECT_EQ(v.height(), 420);
        }
    }
}

TEST_F(ScalesList, TheScaleFrameOpensBothWindowsAndOkKeepsTheChosenScale)
{
    // Slot 1 is active, already linked to scale 1, and of type 35, the type whose viewer shows a
    // listing.
    Open("[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n[Scale1]\r\nActive=1\r\nScaleType=35\r\nSclId_DB=1\r\n");
    auto *frame = form->findChild<TFrameScaleCnf *>(QStringLiteral("FrameScaleCnf1"));
    ASSERT_NE(frame, nullptr);
    int listed = 0;
    vyktest::OnNextModal<TFormScales>([&](TFormScales *w) {
        listed = w->Grid->rowCount();
        EXPECT_EQ(w->Rows().value(w->Grid->currentRow()).Id, 1) << "the slot's scale chosen";
        // Row 3 is the train scale with id 4, a kind that may be assigned.
        w->Grid->setCurrentCell(3, 0);
        w->AkcOk->trigger();
    });
    frame->AkcScales->trigger();
    EXPECT_EQ(listed, 5);
    EXPECT_EQ(frame->EdtScaleName->text(), QStringLiteral("Bocznica"));

    QString listing;
    vyktest::OnNextModal<TFormShowR420Conf>([&](TFormShowR420Conf *v) {
        // The text is copied before the click, while the viewer is sure to exist.
        listing = v->findChild<QPlainTextEdit *>(QStringLiteral("MemoConf"))->toPlainText();
        v->findChild<QPushButton *>(QStringLiteral("BtnClose"))->click();
    });
    frame->BtnR420_HelpConfClick();
    EXPECT_TRUE(listing.startsWith(QStringLiteral("Setup SERIAL")));

    ASSERT_TRUE(PressOK());
    // The default of -1 keeps a missing key apart from a stored id. The 4 got here from the list
    // through the frame and the settings window's OK.
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Scale1"), QStringLiteral("SclId_DB"), -1), 4);
}

} // namespace
