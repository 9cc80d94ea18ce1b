// The statement windows offscreen over a real station database: the statement list
// (its kinds, the half-year and quarter column, the kind filter, a delete asked and
// done), a stored statement opening on its own enterprise, the header of a new
// statement remembered for the next one, a quarterly line without a process keeping
// none, the equipment editor keeping a stored kind's entry and refusing empty masses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "dictionaries/frameCmpList.h"
#include "station/StationAssembly.h"
#include "support/WindowDriver.h"
#include "waste/WasteRegistration.h"
#include "waste/WasteStatementKinds.h"
#include "waste/frmElectroSpr.h"
#include "waste/frmQuartetSpr.h"
#include "waste/frmWasteSprList.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

namespace {

// Drives the statement list, the two statement windows and their line editors by setting widgets
// and calling the action handlers directly, then reads back the widgets, the edited structure or
// the database. Windows receive a pointer to the caller's statement and write into it. Message
// boxes are answered and recorded by a TBoxAnswer that lives for the length of its block, and
// modal editors by a handler registered before the call that opens them. Tests share one database,
// so they use separate years or delete what would show up elsewhere.
class StatementWindows : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        AssembleStation();
        // The flag is static, so the two enterprises are written for the first test and found by
        // the later ones; a second insert would repeat ID 2.
        if (!seeded) {
            seeded = true;
            exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY) values (2, 'Druga Sp. z o.o.')"));
            exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Pierwsza' where ID = 1"));
        }
    }
    static inline bool seeded = false;
};

// Returns the displayed texts in row order, so comparing a column checks the sorting of the list
// as well as its content.
QStringList Column(QTableView *grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

// An equipment statement of one line: a kilogram of other equipment of group 901.
TWasteElectro OneEquipmentLine(int CompanyId = 0)
{
    TWasteElectro e;
    e.CompanyId = CompanyId;
    TWasteElectroItem k;
    k.CatalogueId = 911;
    k.GroupId = 901;
    k.MassOther = TDecimal(1);
    // AddItem files the kind under its group, so the statement ends up with one group holding one
    // kind.
    e.AddItem(k);
    return e;
}

} // namespace

TEST_F(StatementWindows, TheListShowsEachKindFiltersAndDeletesAfterTheQuestion)
{
    // The list opens on the current year, so statements saved under it appear without touching the
    // year field.
    const int year = QDate::currentDate().year();
    TWasteQuartet q;
    q.Year = year;
    q.Quarter = 4;
    q.CompanyId = 2;
    ASSERT_GT(waste->SaveQuartet(q), 0);
    TWasteElectro e;
    e.Year = year;
    e.HalfYear = 2;
    e.CompanyId = 1;
    TWasteElectroItem k;
    k.CatalogueId = 911;
    k.GroupId = 901;
    k.MassHouseholds = TDecimal(5);
    e.AddItem(k);
    ASSERT_TRUE(waste->SaveElectro(e));

    TFormWasteSprList w(nullptr, &opt());
    w.show();
    EXPECT_EQ(w.seYear->value(), year);
    EXPECT_TRUE(w.actSprAddElectr->isVisible());
    EXPECT_TRUE(w.AkcSprAddQuartet->isVisible());
    // A kind nobody built offers no button.
    EXPECT_EQ(w.AkcSprAddPayment->isVisible(), WasteStatementKind(2) != nullptr);
    // The equipment statement comes first although it was saved second: rows are ordered by kind
    // here, not by time of saving. Column 1 shares one place for the half-year (2) and the quarter
    // (4).
    EXPECT_EQ(Column(w.gridList, 2), (QStringList{QStringLiteral("Sprzęt elektryczny"), QStringLiteral("Kwartalne")}));
    EXPECT_EQ(Column(w.gridList, 1), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(Column(w.gridList, 4), (QStringList{QStringLiteral("Pierwsza"), QStringLiteral("Druga Sp. z o.o.")}));
    // Index 3 picks the quarterly kind, and the refresh reloads the list with that filter, leaving
    // the one quarterly statement.
    w.cmbTypes->setCurrentIndex(3);
    w.AkcRefreshExecute();
    ASSERT_EQ(Column(w.gridList, 2), QStringList{QStringLiteral("Kwartalne")});

    {
        // Answers No while the block lasts and keeps the texts asked. The block must end before
        // the next answer is set up, so that the second delete gets its Yes.
        vyktest::TBoxAnswer no(QMessageBox::No);
        w.actSprDelExecute();
        EXPECT_EQ(no.Texts, QStringList{QStringLiteral("Czy chcesz usunąć zaznaczoną pozycję?")});
    }
    EXPECT_EQ(w.gridList->model()->rowCount(), 1);
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        w.actSprDelExecute();
    }
    EXPECT_EQ(w.gridList->model()->rowCount(), 0);
    // Edit, delete, preview and print on an empty list ask for a statement, and do
    // nothing else.
    vyktest::TBoxAnswer none;
    w.actSprEditExecute();
    w.actSprDelExecute();
    w.actSprPreviewExecute();
    w.actSprPrintExecute();
    // Four handlers, four identical messages: the delete stops at this message and does not go on
    // to its own question.
    EXPECT_EQ(none.Texts, QStringList(4, QStringLiteral("Wybierz sprawozdanie na liście.")));
    EXPECT_EQ(w.gridList->model()->rowCount(), 0);
    // The quarterly statement went through the window; this one has to be removed here, or it
    // would stay in the current year's list for other tests.
    waste->DeleteElectro(e.Id);
}

TEST_F(StatementWindows, AStoredStatementOpensOnItsOwnEnterprise)
{
    TWasteQuartet q;
    q.Year = 2030;
    q.Quarter = 1;
    q.CompanyId = 2;
    q.RegistryNumber = QStringLiteral("Q-2");
    ASSERT_GT(waste->SaveQuartet(q), 0);
    TWasteQuartet loaded;
    ASSERT_TRUE(waste->LoadQuartet(q.Id, loaded));
    {
        TFormQuartetSpr w(nullptr, &loaded, &opt());
        EXPECT_EQ(w.FrameCmp->GetSelectedCompanyId(), 2);
        EXPECT_EQ(w.edtRejNbr->text(), QStringLiteral("Q-2"));
        // Saving writes the enterprise chosen in the window back to the statement. Had the window
        // opened on the station's enterprise, this would silently move the statement from
        // enterprise 2 to 1.
        w.actOkExecute(); // saved again: still the second enterprise's
    }
    TWasteQuartet again;
    ASSERT_TRUE(waste->LoadQuartet(q.Id, again));
    EXPECT_EQ(again.CompanyId, 2);

    TWasteElectro e = OneEquipmentLine(2);
    ASSERT_TRUE(waste->SaveElectro(e));
    TWasteElectro le;
    ASSERT_TRUE(waste->LoadElectro(e.Id, le));
    TFormElectroSpr ew(nullptr, &le, &opt());
    EXPECT_EQ(ew.FrameCmp->GetSelectedCompanyId(), 2);
    // A new statement starts on the station's enterprise.
    opt().CmpId = 1;
    TWasteElectro fresh;
    // The id set by the caller does not count for a statement that was not stored: the window
    // starts on enterprise 1 from the station's options.
    fresh.CompanyId = 2;
    TFormElectroSpr nw(nullptr, &fresh, &opt());
    EXPECT_EQ(nw.FrameCmp->GetSelectedCompanyId(), 1);
}

TEST_F(StatementWindows, ANewStatementStartsFromTheHeaderTypedLast)
{
    // The remembered header is shared by all windows of the process, so whatever an earlier test
    // typed has to be cleared before the first window opens.
    RememberedStatementHeader() = TStatementHeader();
    {
        TWasteQuartet s;
        TFormQuartetSpr w(nullptr, &s, &opt());
        EXPECT_TRUE(w.edtRejNbr->text().isEmpty());
        // The spaces around the number are there to be trimmed: the next window shows "R-77".
        w.edtRejNbr->setText(QStringLiteral("  R-77 "));
        w.memoAdresat->setPlainText(QStringLiteral("Burmistrz"));
        w.edtCity->setText(QStringLiteral("Ustrzyki"));
        w.edtUserTel->setText(QStringLiteral("123"));
    } // cancelled
    {
        // The first window was closed without its OK handler being called, yet what was typed
        // there is offered again, so remembering does not depend on saving.
        TWasteQuartet s;
        TFormQuartetSpr w(nullptr, &s, &opt());
        EXPECT_EQ(w.edtRejNbr->text(), QStringLiteral("R-77"));
        EXPECT_EQ(w.memoAdresat->toPlainText(), QStringLiteral("Burmistrz"));
        EXPECT_EQ(w.edtCity->text(), QStringLiteral("Ustrzyki"));
    }
    TWasteElectro e;
    // The equipment window reads the same remembered header as the quarterly one.
    TFormElectroSpr ew(nullptr, &e, &opt());
    EXPECT_EQ(ew.edtRejNbr->text(), QStringLiteral("R-77"));
    EXPECT_EQ(ew.edtUserTel->text(), QStringLiteral("123"));
    // Leaves an empty header behind, so that windows in later tests do not start with these
    // values.
    RememberedStatementHeader() = TStatementHeader();
}

// A new quarterly statement offers the quarter that ended last (three months back is
// in it), a stored one its own.
TEST_F(StatementWindows, ANewQuarterlyStatementOffersTheLastEndedQuarter)
{
    // From May, three months back is February, and (2 - 1) / 3 + 1 gives quarter 1. From January
    // it is October of the previous year, quarter 4, which is why the year is taken from this date
    // too.
    const QDate inIt = QDate::currentDate().addMonths(-3);
    {
        TWasteQuartet s;
        TFormQuartetSpr w(nullptr, &s, &opt());
        EXPECT_EQ(w.seYear->value(), inIt.year());
        EXPECT_EQ(w.seQuartet->value(), (inIt.month() - 1) / 3 + 1);
    }
    TWasteQuartet stored;
    // No id is set here: a filled year and quarter are enough for the window to keep them instead
    // of offering the last ended quarter.
    stored.Year = 2024;
    stored.Quarter = 2;
    TFormQuartetSpr w(nullptr, &stored, &opt());
    EXPECT_EQ(w.seYear->value(), 2024);
    EXPECT_EQ(w.seQuartet->value(), 2);
}

TEST_F(StatementWindows, AQuartetLineWithoutAProcessKeepsNone)
{
    TWasteQuartetLine line;
    line.ProductId = 5;
    line.Code = QStringLiteral("20 03 01");
    {
        // The second argument decides whether the recovery process can be chosen; with false,
        // further down, the box is hidden. A line with process 0 starts on the dashes.
        TFormWasteSprQMainLine e(nullptr, true, &line, &opt());
        EXPECT_EQ(e.CmbBoxOdzysk->currentText(), QStringLiteral("- - -"));
        e.seMass->setValue(1.25);
        e.actOkExecute();
        EXPECT_EQ(e.result(), QDialog::Accepted);
    }
    EXPECT_EQ(line.ProcessId, 0);
    EXPECT_TRUE(line.ProcessCode.isEmpty());
    EXPECT_EQ(line.MassCollected, TDecimal::FromString(QStringLiteral("1.25")));
    // Just the id is set. The editor finds the matching entry by it, and its OK handler fills in
    // the code "R3".
    line.ProcessId = 3;
    {
        TFormWasteSprQMainLine e(nullptr, true, &line, &opt());
        EXPECT_TRUE(e.CmbBoxOdzysk->currentText().startsWith(QStringLiteral("R3   ")));
        e.actOkExecute();
    }
    EXPECT_EQ(line.ProcessCode, QStringLiteral("R3"));
    // Without a product the editor stays open.
    TWasteQuartetLine empty;
    TFormWasteSprQMainLine e(nullptr, false, &empty, &opt());
    // Visibility is asked relative to the dialog, because the dialog itself is not shown and
    // isVisible would be false in either case.
    EXPECT_FALSE(e.CmbBoxOdzysk->isVisibleTo(&e));
    e.actOkExecute();
    EXPECT_NE(e.result(), QDialog::Accepted);
}

TEST_F(StatementWindows, TheEquipmentEditorKeepsAStoredKindsEntryAndRefusesNoMass)
{
    TWasteElectroItem fresh;
    {
        TFormElectroSprLine e(nullptr, &fresh, &opt());
        EXPECT_TRUE(e.cmbProduct->isEnabled());
        EXPECT_EQ(e.cmbProduct->currentIndex(), 0);
        // The first attempt is refused for want of a mass and leaves the same editor usable: one
        // mass, here the transferred one, is enough for the second.
        e.actOkExecute();
        EXPECT_NE(e.result(), QDialog::Accepted); // no mass
        e.cmbProduct->setCurrentIndex(3);
        e.seMassTransfer->setValue(2.5);
        e.actOkExecute();
        EXPECT_EQ(e.result(), QDialog::Accepted);
    }
    // The chosen entry has to bring both its catalogue id and the id of its group, since the group
    // decides where the kind goes in the tree.
    EXPECT_EQ(fresh.CatalogueId, 921);
    EXPECT_EQ(fresh.GroupId, 902);
    EXPECT_EQ(fresh.MassTransferred, TDecimal::FromString(QStringLiteral("2.5")));
    // A kind of the statement, whichever entry it has, keeps it.
    for (int catalogue : {911, 921}) {
        TWasteElectroItem stored = fresh;
        // A nonzero id marks the kind as stored, and that locks the product box; the fresh kind
        // above, without an id, could still be changed.
        stored.Id = 40;
        stored.CatalogueId = catalogue;
        TFormElectroSprLine e(nullptr, &stored, &opt());
        EXPECT_FALSE(e.cmbProduct->isEnabled()) << catalogue;
    }
}

// Editing or deleting a line with none chosen asks for one and changes nothing.
TEST_F(StatementWindows, EditAndDeleteWithoutAChosenLineAskForOne)
{
    // Yes is the answer on purpose: if a delete went ahead to its question it would be confirmed,
    // and the owner would end up marked deleted.
    vyktest::TBoxAnswer answers(QMessageBox::Yes);
    TWasteQuartet q;
    q.HouseHolders.resize(1);
    {
        TFormQuartetSpr w(nullptr, &q, &opt());
        // Clears any choice the window made on opening, so that the handlers really find no
        // current line.
        w.lvOwnerLine->setCurrentItem(nullptr);
        // The ten edit and delete handlers of the five lists are called through member pointers;
        // each has to add one message.
        for (auto act : {&TFormQuartetSpr::actOwnerEditExecute, &TFormQuartetSpr::actOwnerDelExecute,
                         &TFormQuartetSpr::actWasteMainEditExecute, &TFormQuartetSpr::actWasteMainDelExecute,
                         &TFormQuartetSpr::actBioKomEditExecute, &TFormQuartetSpr::actBioKomDelExecute,
                         &TFormQuartetSpr::actRecPaperEditExecute, &TFormQuartetSpr::actRecPaperDelExecute,
                         &TFormQuartetSpr::actRecOtherEditExecute, &TFormQuartetSpr::actRecOtherDelExecute})
            (w.*act)();
    }
    EXPECT_EQ(answers.Texts, QStringList(10, strtxtKpDetail_03));
    EXPECT_FALSE(q.HouseHolders[0].Deleted);

    // Emptied so that the equipment window's two messages are counted from zero.
    answers.Texts.clear();
    TWasteElectro e = OneEquipmentLine();
    TFormElectroSpr w(nullptr, &e, &opt());
    w.lvElectroLine->setCurrentItem(nullptr);
    w.actLineEditExecute();
    w.actLineDelExecute();
    EXPECT_EQ(answers.Texts, QStringList(2, strtxtKpDetail_03));
}

// A double click on a line opens its editor; on the row of its group (an equipment
// group, a group of biodegradable lines) it does nothing.
TEST_F(StatementWindows, ADoubleClickEditsALineButNotTheRowOfItsGroup)
{
    vyktest::TBoxAnswer answers(QMessageBox::Yes);
    int editors = 0;
    // Makes the item current before emitting the signal, as a real double click does; the editor
    // opens for the current line.
    auto doubleClick = [](QTreeWidget *list, QTreeWidgetItem *item) {
        list->setCurrentItem(item);
        emit list->itemDoubleClicked(item, 0);
    };
    {
        TWasteElectro e = OneEquipmentLine();
        TFormElectroSpr w(nullptr, &e, &opt());
        // The group and its kind are both top-level rows in this list, the group first. The
        // biodegradable list below nests its lines as children instead.
        ASSERT_EQ(w.lvElectroLine->topLevelItemCount(), 2);
        doubleClick(w.lvElectroLine, w.lvElectroLine->topLevelItem(0));
        // Has to be registered before the double click, which does not return until the modal
        // editor is closed. The click on the group comes earlier, with no handler waiting, because
        // no editor may open for it.
        vyktest::OnNextModal<TFormElectroSprLine>([&](TFormElectroSprLine *line) {
            ++editors;
            line->reject();
        });
        doubleClick(w.lvElectroLine, w.lvElectroLine->topLevelItem(1));
        EXPECT_EQ(editors, 1);
    }
    {
        TWasteQuartet q;
        q.BioStoredLines.resize(1);
        q.BioStoredLines[0].Code = QStringLiteral("20 02 01");
        TFormQuartetSpr w(nullptr, &q, &opt());
        QTreeWidgetItem *group = w.lvWasteBio->topLevelItem(0);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->childCount(), 1);
        doubleClick(w.lvWasteBio, group);
        vyktest::OnNextModal<TFormWasteSprQMainLine>([&](TFormWasteSprQMainLine *line) {
            ++editors;
            line->reject();
        });
        doubleClick(w.lvWasteBio, group->child(0));
        EXPECT_EQ(editors, 2);
    }
    // Neither group row may produce the "choose a line" message; the click has to be ignored
    // altogether.
    EXPECT_TRUE(answers.Texts.isEmpty()) << answers.Texts.join(QLatin1Char('|')).toStdString();
}
