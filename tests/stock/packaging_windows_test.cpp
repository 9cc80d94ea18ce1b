// The packaging windows over a real station database, as an operator uses them: a
// packaging kind added in the dictionary ("Opakowania..."), a duplicate and a mass of 0
// refused, the kind used with a stored weighing through the piece counts, its deletion
// refused with the reason, an unused kind deleted; the side frame's new-kind button,
// and the store picker of the reports.
#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "core/vykResources.h"
#include "station/StationAssembly.h"
#include "stock/StockRegistration.h"
#include "stock/packaging/modBox.h"
#include "stock/store/frmStockChoose.h"
#include "stock/support/StockFixture.h"
#include "support/WindowDriver.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/frmBoxAmount.h"
#include "weighing/window/frmBoxList.h"
#include "weighing/window/frmContainer.h"

namespace {

// Holds a station database without packaging kinds and turns the messages into lists: warnings
// takes warnings and errors in the order they come, asked takes the questions. A test that
// compares a whole list has to clear what earlier steps left in it.
class PackagingWindows : public StockDbTest
{
protected:
    void SetUp() override
    {
        StockDbTest::SetUp();
        exec(QStringLiteral("delete from WAZENIA_OPAKOWANIA"));
        exec(QStringLiteral("delete from OPAKOWANIA"));
        // The handlers below capture this, so the saved ones have to be back before the fixture is
        // gone; TearDown does that.
        saved = sidewin::Messages();
        sidewin::Messages().Warn = [this](const QString &t) { warnings << t; };
        sidewin::Messages().Error = [this](const QString &t) { warnings << t; };
        // Answers yes to each question, so a deletion goes on past its confirmation.
        sidewin::Messages().Ask = [this](const QString &t) {
            asked << t;
            return true;
        };
        EnsureModuleBox(&opt());
        AssembleStation();
    }
    void TearDown() override
    {
        PackagingDictionary() = TPackagingDictionary();
        delete ModuleBox;
        sidewin::Messages() = saved;
        StockDbTest::TearDown();
    }
    // "Dodaj" of the dictionary with the editor filled and its OK pressed; the editor's
    // outcome (accepted or left open) comes back.
    bool addKind(TFormBoxList *list, const QString &code, const QString &name, double mass)
    {
        bool accepted = false;
        // trigger() returns after the editor has closed, so the handler must be registered first
        // and may write to the local above.
        vyktest::OnNextModal<TFormBoxEdit>([&](TFormBoxEdit *e) {
            e->EdtCode->setText(code);
            e->EdtName->setText(name);
            e->EdtMass->setValue(mass);
            e->BtnOk->click();
            // The outcome is read before the reject: an editor that refused its values stays open,
            // and the modal call would not return unless it is closed here.
            accepted = e->result() == QDialog::Accepted;
            if (!accepted)
                e->reject();
        });
        list->AkcAdd->trigger();
        return accepted;
    }
    QStringList codes(TFormBoxList *list)
    {
        QStringList out;
        for (int r = 0; r < list->DBGrid->rowCount(); ++r)
            out << list->DBGrid->item(r, 0)->text();
        return out;
    }
    void selectCode(TFormBoxList *list, const QString &code)
    {
        for (int r = 0; r < list->DBGrid->rowCount(); ++r)
            if (list->DBGrid->item(r, 0)->text() == code)
                list->DBGrid->selectRow(r);
    }
    // Stores a manual single weighing, mass 30000 and tare 12000, whose first part carries the
    // given packaging. A refusal is reported by EXPECT, because ASSERT returns no value and cannot
    // be used in a method that returns an int.
    int storeWithBoxes(const TBoxOper &boxes)
    {
        TWeighingItem w(&opt());
        w.Reset(true);
        w.Parts[0]->Boxes = boxes;
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("STACJA");
        r.CarNumber = QStringLiteral("KR 4321");
        r.Mass = 30000;
        r.Tare = 12000;
        r.UserId = 1;
        r.Manual = true;
        r.WeighingTypeId = 1;
        const TWeighingStoreResult s = weighings->DoSingleWeighing(w, r);
        EXPECT_TRUE(s.Stored) << s.Reason.toStdString();
        return s.Id;
    }
    sidewin::TSideMessages saved;
    QStringList warnings, asked;
};

} // namespace

TEST_F(PackagingWindows, AKindIsAddedUsedWithAWeighingAndOnlyAnUnusedOneDeleted)
{
    std::unique_ptr<TFormBoxList> list(TFormBoxList::Create(nullptr, false, &opt()));
    EXPECT_EQ(list->Mode(), TFormBoxList::ModeDictionary);
    EXPECT_EQ(list->DBGrid->rowCount(), 0);
    EXPECT_TRUE(list->AkcAdd->isEnabled());
    EXPECT_FALSE(list->AkcDel->isEnabled()) << "nothing to delete in an empty list";
    EXPECT_FALSE(list->AkcEdit->isEnabled());

    // Added in upper case; the mass must be above 0; a code another kind has is refused.
    EXPECT_TRUE(addKind(list.get(), QStringLiteral("eur"), QStringLiteral("Paleta EUR"), 25.5));
    EXPECT_EQ(codes(list.get()), QStringList{QStringLiteral("EUR")});
    EXPECT_EQ(list->DBGrid->item(0, 1)->text(), QStringLiteral("PALETA EUR"));
    // Both refusals leave the list alone and add one warning each, in this order: the mass of 0
    // first, then the code EUR that the pallet already has.
    EXPECT_FALSE(addKind(list.get(), QStringLiteral("SKR"), QStringLiteral("Skrzynka"), 0));
    EXPECT_FALSE(addKind(list.get(), QStringLiteral("EUR"), QStringLiteral("Inna"), 3));
    EXPECT_EQ(warnings, (QStringList{strtxtMassMoreThanZero, strtxtBoxValidation_Default}));
    warnings.clear();
    EXPECT_TRUE(addKind(list.get(), QStringLiteral("SKR"), QStringLiteral("Skrzynka"), 2.5));
    EXPECT_EQ(codes(list.get()), (QStringList{QStringLiteral("EUR"), QStringLiteral("SKR")}));
    EXPECT_TRUE(list->AkcDel->isEnabled());

    // The search finds by part of the name.
    list->EdtSearch->setText(QStringLiteral("skrzy"));
    EXPECT_TRUE(list->TimerSearch->isActive());
    // The search is run by hand and the timer stopped, so the check does not depend on the timer's
    // interval. The text "skrzy" finds SKRZYNKA by name, whatever the case.
    list->TimerSearch->stop();
    list->AkcReloadExecute();
    EXPECT_EQ(codes(list.get()), QStringList{QStringLiteral("SKR")});
    list->EdtSearch->clear();
    list->AkcReloadExecute();

    // Used: 2 pallets taken and 1 returned with a stored weighing.
    TBoxOper part;
    // Declared before the window that gets its address, so it is destroyed after it; the same
    // holds for part.
    TModuleDoubleWeight kinds(nullptr, &opt());
    std::unique_ptr<TFormBoxList> packaging(TFormBoxList::CreateForWeighing(nullptr, false, &part, &opt(), &kinds));
    ASSERT_EQ(packaging->GridBoxes->rowCount(), 2);
    packaging->GridBoxes->selectRow(0);
    vyktest::OnNextModal<TFormChooseList>([](TFormChooseList *c) {
        EXPECT_EQ(c->EdtAmountTake->value(), 1) << "the taken side is preset";
        EXPECT_EQ(c->EdtAmountRemove->value(), 0);
        c->EdtAmountTake->setValue(2);
        c->EdtAmountRemove->setValue(1);
        c->BtnOk->click();
    });
    packaging->BtnAdd->click();
    packaging->AkcOkExecute();
    ASSERT_EQ(part.Lines.size(), 1u);
    EXPECT_EQ(part.Lines[0].Code, QStringLiteral("EUR"));
    EXPECT_EQ(part.Lines[0].Taken, 2);
    EXPECT_EQ(part.Lines[0].Returned, 1);
    const int weighing = storeWithBoxes(part);
    ASSERT_GT(weighing, 0);
    // One line with both counts is stored as two rows, the taken pieces with 1 and the returned
    // with 0: 2 taken and 1 returned give 2:1,1:0. The inner select fixes the order in which
    // list() joins them.
    EXPECT_EQ(scalar(QStringLiteral("select list(LICZBA_SZTUK || ':' || PRZYJETO_ZWROCONO, ',') from "
                                    "(select * from WAZENIA_OPAKOWANIA where ID_WAZENIA = %1 order by ID)")
                         .arg(weighing)),
              QStringLiteral("2:1,1:0"));

    // Deleting the used kind is refused and says why; the unused one goes.
    list->AkcReloadExecute();
    EXPECT_FALSE(list->DBGrid->item(0, 3)->text().isEmpty()) << "the last weighing that used it";
    selectCode(list.get(), QStringLiteral("EUR"));
    list->AkcDel->trigger();
    // The question comes first and the refusal after the yes, and the kind stays in the list. Both
    // texts carry the kind's name, not its code.
    EXPECT_EQ(asked, QStringList{FormatText(strtxtDelFromBox, {QStringLiteral("PALETA EUR")})});
    EXPECT_EQ(warnings, QStringList{FormatText(strtxtBoxDelRefused, {QStringLiteral("PALETA EUR")})});
    EXPECT_EQ(codes(list.get()), (QStringList{QStringLiteral("EUR"), QStringLiteral("SKR")}));
    // Has to exist before the deletion: the success text comes in a box, not through the side
    // messages, so warnings would not show it.
    vyktest::TBoxAnswer answers;
    selectCode(list.get(), QStringLiteral("SKR"));
    list->AkcDel->trigger();
    EXPECT_EQ(answers.Texts, QStringList{FormatText(strtxtDelBoxOk, {QStringLiteral("SKRZYNKA")})});
    EXPECT_EQ(codes(list.get()), QStringList{QStringLiteral("EUR")});
    // Deleting is checked through the USUNIETY mark: of the two kinds EUR alone still has 0.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from OPAKOWANIA where USUNIETY = 0")), 1);
}

TEST_F(PackagingWindows, AKindIsChangedAndItsOwnCodeAccepted)
{
    // With true the window works on containers, as the editor's title KONTENERY shows, yet the
    // kind is stored in the same table OPAKOWANIA, where the last check finds KP1.
    std::unique_ptr<TFormBoxList> list(TFormBoxList::Create(nullptr, true, &opt()));
    EXPECT_EQ(list->windowTitle(), strtxt_00003);
    {
        std::unique_ptr<TFormBoxEdit> add(TFormBoxEdit::CreateNew(nullptr, false, &opt()));
        EXPECT_EQ(add->windowTitle(), QStringLiteral("Dodaj nowy rekord do tabeli: OPAKOWANIA"));
    }
    ASSERT_TRUE(addKind(list.get(), QStringLiteral("KP1"), QStringLiteral("Kosz"), 4));
    vyktest::OnNextModal<TFormBoxEdit>([](TFormBoxEdit *e) {
        EXPECT_EQ(e->windowTitle(), FormatText(strtxtEditRecToTable, {QStringLiteral("KONTENERY")}));
        EXPECT_EQ(e->EdtCode->text(), QStringLiteral("KP1"));
        EXPECT_DOUBLE_EQ(e->EdtMass->value(), 4);
        e->EdtName->setText(QStringLiteral("KOSZ DUŻY"));
        e->EdtMass->setValue(4.75);
        e->BtnOk->click();
        if (e->result() != QDialog::Accepted)
            e->reject();
    });
    list->AkcEdit->trigger();
    // The code KP1 is kept, so this also shows that a kind is not taken for a duplicate of itself.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(list->DBGrid->item(0, 1)->text(), QStringLiteral("KOSZ DUŻY"));
    EXPECT_EQ(scalar(QStringLiteral("select MASA from OPAKOWANIA where KOD = 'KP1'")), QStringLiteral("4.75"));
}

// A kind needs its name and a mass above 0; its code may stay empty, and two kinds
// without a code are two kinds (an empty code is no code the other has).
TEST_F(PackagingWindows, AKindMayHaveNoCode)
{
    std::unique_ptr<TFormBoxList> list(TFormBoxList::Create(nullptr, false, &opt()));
    EXPECT_FALSE(addKind(list.get(), QStringLiteral("BB"), QString(), 2));
    EXPECT_EQ(warnings, QStringList{FormatText(strtxtEmptyField, {QStringLiteral("NAZWA")})});
    warnings.clear();
    EXPECT_TRUE(addKind(list.get(), QString(), QStringLiteral("Worek"), 0.5));
    EXPECT_TRUE(addKind(list.get(), QStringLiteral("  "), QStringLiteral("Beczka"), 12));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
    // Null, empty and blank codes are counted alike, so both Worek, stored without a code, and
    // Beczka, given two spaces, make up the 2.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from OPAKOWANIA where USUNIETY = 0 and "
                                       "coalesce(trim(KOD), '') = ''")),
              2);
    // A name another kind has is still refused.
    EXPECT_FALSE(addKind(list.get(), QString(), QStringLiteral("worek"), 1));
    // The name differs from Worek in case alone and is still a duplicate; the text is the same one
    // a repeated code gives.
    EXPECT_EQ(warnings, QStringList{strtxtBoxValidation_Default});
}

TEST_F(PackagingWindows, PieceCountsAndTheFramesNewKindButton)
{
    TBoxItem pallet;
    pallet.BoxId = EnsureModuleBox(&opt())->SavePackaging(0, QStringLiteral("EUR"), 25, QStringLiteral("PALETA"));
    pallet.Code = QStringLiteral("EUR");
    pallet.Name = QStringLiteral("PALETA");
    pallet.UnitMass = 25;
    ASSERT_GT(pallet.BoxId, 0);
    TBoxOper part;
    {
        // 0 and 0 change nothing; 2 taken and 1 returned make one line with both.
        TFormChooseList none(nullptr, 0, &part, pallet);
        none.AkcOkExecute();
        EXPECT_TRUE(part.Lines.empty());
        TFormChooseList some(nullptr, 2, &part, pallet);
        EXPECT_EQ(some.EdtAmountRemove->value(), 1);
        some.EdtAmountTake->setValue(2);
        some.AkcOkExecute();
        ASSERT_EQ(part.Lines.size(), 1u);
        EXPECT_EQ(part.Lines[0].Taken, 2);
        EXPECT_EQ(part.Lines[0].Returned, 1);
    }
    {
        // A side with pieces is set; a side without gets the count added.
        TFormBoxAmount taken(nullptr, false, part.Lines[0], &part);
        // The window opens with the pieces the side has, and accepting puts the new count in their
        // place: 2 becomes 5, not 7.
        EXPECT_EQ(taken.EdtAmount->value(), 2);
        taken.EdtAmount->setValue(5);
        taken.Accept();
        EXPECT_EQ(part.Lines[0].Taken, 5);
        part.Lines[0].Returned = 0;
        TFormBoxAmount returned(nullptr, true, part.Lines[0], &part);
        // With the side at 0 the window offers 1, and the 3 entered is added to 0, giving 3.
        EXPECT_EQ(returned.EdtAmount->value(), 1);
        returned.EdtAmount->setValue(3);
        returned.Accept();
        EXPECT_EQ(part.Lines[0].Returned, 3);
    }
    // The window's piece-count and delete buttons need a chosen line.
    TModuleDoubleWeight kinds(nullptr, &opt());
    std::unique_ptr<TFormBoxList> packaging(TFormBoxList::CreateForWeighing(nullptr, false, &part, &opt(), &kinds));
    // Takes away the current line, so both buttons find none chosen and warn; the warnings come in
    // the order of the clicks.
    packaging->GridLines->setCurrentCell(-1, -1);
    EXPECT_EQ(packaging->BtnPiecesTaken->text(), QStringLiteral("Liczba sztuk pobranych (F3)"));
    EXPECT_EQ(packaging->BtnPiecesReturned->text(), QStringLiteral("Liczba sztuk zwróconych (F5)"));
    packaging->BtnPiecesTaken->click();
    packaging->BtnDelete->click();
    EXPECT_EQ(warnings, (QStringList{strtxtSelectItemEdit, strtxtSelectItemDel}));

    // The frame's "+ Pobrane": a new kind stored and one piece of it taken by the part.
    TFramePackage frame(nullptr, &opt());
    frame.BindPart(&part);
    frame.ShowWeighing(part);
    // isHidden() and not isVisible(), because the frame itself is not shown and isVisible() would
    // be false for its children.
    EXPECT_FALSE(frame.BtnAddGet->isHidden());
    vyktest::OnNextModal<TFormBoxEdit>([](TFormBoxEdit *e) {
        e->EdtCode->setText(QStringLiteral("SKR"));
        e->EdtName->setText(QStringLiteral("SKRZYNKA"));
        e->EdtMass->setValue(1.5);
        e->BtnOk->click();
    });
    frame.BtnAddGet->click();
    // The pallet's line stays first and the new kind is appended after it, with the single piece
    // on the taken side; the grid follows without another ShowWeighing.
    ASSERT_EQ(part.Lines.size(), 2u);
    EXPECT_EQ(part.Lines[1].Code, QStringLiteral("SKR"));
    EXPECT_EQ(part.Lines[1].Taken, 1);
    EXPECT_EQ(part.Lines[1].Returned, 0);
    EXPECT_EQ(frame.GridLines->rowCount(), 2);
    EXPECT_GT(scalarInt(QStringLiteral("select ID_OPAKOWANIA from OPAKOWANIA where KOD = 'SKR'")), 0);
}

TEST_F(PackagingWindows, TheStorePickerReturnsTheChosenStores)
{
    const int a = AddStore(QStringLiteral("Plac A"));
    const int b = AddStore(QStringLiteral("Plac B"));
    const int c = AddStore(QStringLiteral("Silos"));
    QList<TSimpleItem> chosen;
    TFormStockChoose f(nullptr, &chosen);
    ASSERT_GE(f.DBGrid->rowCount(), 3);
    f.EdtSearch->setText(QStringLiteral("plac"));
    f.TimerSearch->stop();
    f.Search(QStringLiteral("plac"));
    ASSERT_EQ(f.DBGrid->rowCount(), 2);
    // No selection: the current store alone.
    f.DBGrid->setCurrentCell(1, 0, QItemSelectionModel::NoUpdate);
    // NoUpdate moved the current cell without selecting a row. Row 1 of the two found is Plac B,
    // so its ID is expected.
    f.AkcOkExecute();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].Id, b);
    // Selected rows in the order they were selected.
    f.Search(QString());
    int rowA = -1, rowC = -1;
    for (int r = 0; r < f.DBGrid->rowCount(); ++r) {
        // The rows are looked up by the ID kept with the first column, as the full list may hold
        // other stores in between. A row once found stays, because the passes that do not match
        // keep the old value.
        const int id = f.DBGrid->item(r, 0)->data(Qt::UserRole).toInt();
        rowA = id == a ? r : rowA;
        rowC = id == c ? r : rowC;
    }
    f.DBGrid->selectRow(rowC);
    f.DBGrid->selectRow(rowA);
    // chosen held Plac B from the OK before and has exactly two stores after this one, so OK
    // replaces the content instead of adding to it.
    f.AkcOkExecute();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0].Id, c);
    EXPECT_EQ(chosen[1].Id, a);
    EXPECT_EQ(chosen[1].Name, QStringLiteral("Plac A"));
    // An empty list: OK does nothing.
    f.Search(QStringLiteral("nie ma takiego"));
    chosen.clear();
    // The list and the result are both reset after the earlier OK steps, so the checks can tell
    // that this OK neither chose nor accepted.
    f.setResult(0);
    f.AkcOkExecute();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(f.result(), 0);
}

TEST_F(PackagingWindows, AnOperatorWithoutRightsOnlyLooks)
{
    // Saved before the list opens, so that edit and delete are disabled for want of rights and not
    // because the list is empty.
    EnsureModuleBox(&opt())->SavePackaging(0, QStringLiteral("EUR"), 25, QStringLiteral("PALETA"));
    current.Level = 2;
    current.Id = 4711; // no rights stored
    std::unique_ptr<TFormBoxList> list(TFormBoxList::Create(nullptr, false, &opt()));
    ASSERT_EQ(list->DBGrid->rowCount(), 1);
    EXPECT_FALSE(list->AkcAdd->isEnabled());
    EXPECT_FALSE(list->AkcEdit->isEnabled());
    EXPECT_FALSE(list->AkcDel->isEnabled());
    EXPECT_FALSE(list->AkcExport->isVisible() || list->AkcExport->isEnabled());
    EXPECT_TRUE(list->AkcFind->isEnabled());
    // Called directly, past the disabled action: the method has to stop on its own before it asks,
    // and the kind stays.
    list->AkcDelExecute();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from OPAKOWANIA where USUNIETY = 0")), 1);
}
