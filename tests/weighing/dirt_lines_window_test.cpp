// The dirt lines of a weighing part, offscreen over the station database: the list
// in its two groups, the impurity sums handed to the split-and-dirt row, adding,
// editing and deleting through the line editor with its checks, the product chosen
// from the dictionary window of tab one, and the lines of a stored weighing that a
// scale change clears going out of the database with the next store.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "weighing/frames/frameDirtList.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/SideWindowsFixture.h"

namespace {

// Appends a line to the part, which owns it; the returned raw pointer stays good while that line
// stays in DirtItems, even when the vector grows, since the line itself is on the heap. The mass
// is in kilograms. A choice other than 0 makes the line an impurity, 0 a product, and the default
// id 0 stands for a line not yet stored.
TItemDirt *addLine(TWeighingSingleItem &part, const QString &name, double mass, int choice, int id = 0)
{
    auto d = std::make_unique<TItemDirt>();
    d->Id = id;
    d->ProductName = name;
    d->Mass = TDecimal::FromDouble(mass);
    d->ChoiceValue = choice;
    part.DirtItems.push_back(std::move(d));
    // Taken from the vector because d is empty after the move.
    return part.DirtItems.back().get();
}

// Gives each row of a group as "name|mass", in display order. A null group gives an empty list, so
// a comparison fails with a readable message instead of a crash.
QStringList rowsOf(QTreeWidgetItem *group)
{
    QStringList r;
    for (int i = 0; group && i < group->childCount(); ++i)
        r << group->child(i)->text(0) + QLatin1Char('|') + group->child(i)->text(1);
    return r;
}

} // namespace

// Wires the dirt list to a real split-and-dirt row. A test fills part, hands it over with SetPart
// and then reads the result from the part, from the list's groups and from div.
class DirtListFrame : public SideWindowsTest
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so both frames live wholly within the
        // options and database it provides.
        SideWindowsTest::SetUp();
        frame = std::make_unique<TFrameDirtList>(nullptr, &opt());
        frame->SetupColumns();
        frame->show(); // the editor's focus moves only inside a shown window
        div = std::make_unique<TFrmWeightDiv>();
        div->Init(&opt());
        div->SetDirtVisible(true, false);
        // The frame is given a plain pointer to div, so div has to outlive it; TearDown therefore
        // resets the frame first.
        frame->HandSumsTo(div.get());
        // The lambda reads net at the moment of the call, so a test may set it after SetUp. Tests
        // that leave it at its default still get their lines accepted.
        frame->PartNetKg = [this](const TWeighingSingleItem &) { return net; };
        // The picker is shared beyond one test, so it is cleared here and again in TearDown. While
        // it is null, choosing a product opens the dictionary window, which the tab one test
        // relies on.
        DirtProductPicker() = nullptr;
    }
    void TearDown() override
    {
        DirtProductPicker() = nullptr;
        frame.reset();
        div.reset();
        SideWindowsTest::TearDown();
    }
    // Runs Fill on the line editor the action opens, then presses its OK (and cancels
    // when the editor is still open after that, i.e. the line was refused).
    void throughEditor(const std::function<void()> &action, const std::function<void(TFormDirtLine *)> &fill)
    {
        // The handler has to be in place before the action runs, because the action does not
        // return until the modal editor is closed.
        OnNextModal<TFormDirtLine>([this, fill](TFormDirtLine *d) {
            fill(d);
            d->BtnOk->click();
            // An accepted editor is hidden by the OK click; one still visible has refused the
            // line.
            editorStayedOpen = d->isVisible();
            // Without this Cancel a refused editor would stay open and the action would not come
            // back.
            if (editorStayedOpen)
                d->BtnCancel->click();
        });
        action();
    }

    std::unique_ptr<TFrameDirtList> frame;
    std::unique_ptr<TFrmWeightDiv> div;
    // The frame works on this object directly, through the pointer given to SetPart. TearDown
    // drops the frame before the fixture's members are destroyed.
    TWeighingSingleItem part;
    TDecimal net;
    // Written when an editor opens through throughEditor; until the next one it keeps the last
    // result.
    bool editorStayedOpen = false;
};

// With no part the actions end silently. That differs from a part without a selected row, where
// edit and delete each warn.
TEST_F(DirtListFrame, WithoutAPartNothingHappens)
{
    frame->SetPart(nullptr);
    frame->actAddDirtExecute();
    frame->actEditDirtExecute();
    frame->actDelDirtExecute();
    frame->ClearLines();
    EXPECT_EQ(frame->lvDirt->topLevelItemCount(), 0);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(frame->SumMass(), 0);
    EXPECT_EQ(frame->CountImpurityLines(), 0);
}

// Three lines are given: 120 kg of impurity, 40 kg of product and 80 kg of impurity already marked
// deleted. The deleted one is in no group and no sum, so the total is 120 + 40 = 160 and the
// impurity sum is 120 from one line.
TEST_F(DirtListFrame, ImpuritiesAndProductsInTheirGroupsAndOnlyImpuritiesInTheRow)
{
    addLine(part, QStringLiteral("Kamienie"), 120, 7);
    addLine(part, QStringLiteral("Słoma"), 40, 0);
    addLine(part, QStringLiteral("Ziemia"), 80, 7)->Deleted = true;
    frame->SetPart(&part);
    ASSERT_EQ(frame->lvDirt->topLevelItemCount(), 2);
    EXPECT_EQ(frame->Group(0)->text(0), strtxtFrameDirtList_06);
    EXPECT_EQ(frame->Group(1)->text(0), strtxtFrameDirtList_05);
    // The expected text comes from the line's own FormatMass, so it follows the display unit
    // instead of fixing one here.
    EXPECT_EQ(rowsOf(frame->Group(0)), QStringList{QStringLiteral("Kamienie|") + part.DirtItems[0]->FormatMass()});
    EXPECT_EQ(rowsOf(frame->Group(1)), QStringList{QStringLiteral("Słoma|") + part.DirtItems[1]->FormatMass()});
    EXPECT_EQ(frame->lvDirt->headerItem()->text(1), opt().GetMassUnitName());
    EXPECT_TRUE(frame->lvDirt->isColumnHidden(2));
    EXPECT_EQ(frame->SumMass(), 160);
    EXPECT_EQ(frame->SumImpurityMass(), 120);
    EXPECT_EQ(frame->CountImpurityLines(), 1);
    // The product line does not count in the row's dirt; the edits are locked.
    EXPECT_EQ(div->GetDirtKg(), 120);
    EXPECT_FALSE(div->AreDirtEditsEnabled());
}

// Covers both answers to the confirmation. Refusing leaves the line alone; agreeing marks it,
// takes it off the list and hands new sums to the row.
TEST_F(DirtListFrame, DeletingTheLastImpurityOpensTheRowAgain)
{
    TItemDirt *stone = addLine(part, QStringLiteral("Kamienie"), 120, 7);
    addLine(part, QStringLiteral("Słoma"), 40, 0);
    frame->SetPart(&part);
    ASSERT_FALSE(div->AreDirtEditsEnabled());

    answer = false; // the operator thinks again
    frame->SelectLine(stone);
    frame->actDelDirtExecute();
    EXPECT_EQ(questions, QStringList{strtxtFrameDirtList_03});
    EXPECT_FALSE(stone->Deleted);

    answer = true;
    // Selected afresh, so the second attempt does not depend on what the refused one left
    // selected.
    frame->SelectLine(stone);
    frame->actDelDirtExecute();
    EXPECT_TRUE(stone->Deleted);
    // Kept, marked, for the store to remove its row.
    EXPECT_EQ(part.DirtItems.size(), 2u);
    EXPECT_EQ(frame->Group(0)->childCount(), 0);
    // The 40 kg product line is still there, yet it does not keep the row locked: only impurity
    // lines do.
    EXPECT_TRUE(div->AreDirtEditsEnabled());
    EXPECT_EQ(div->GetDirtKg(), 0);
}

// The selection is checked before the confirmation, so each action leaves its own warning and no
// question is asked.
TEST_F(DirtListFrame, EditAndDeleteWithoutASelectedRowWarn)
{
    addLine(part, QStringLiteral("Kamienie"), 120, 7);
    frame->SetPart(&part);
    frame->actEditDirtExecute();
    frame->actDelDirtExecute();
    EXPECT_EQ(warnings, (QStringList{strtxtFrameDirtList_01, strtxtFrameDirtList_02}));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(DirtListFrame, AddedLineIsEnteredInTheDisplayUnitAndHeldInKilograms)
{
    // Set before SetPart and before the editor opens, as both take their unit from the options.
    opt().MassUnitIdx = 1; // Mg
    frame->SetPart(&part);
    throughEditor([this] { frame->actAddDirtExecute(); },
                  [](TFormDirtLine *d) {
                      EXPECT_TRUE(d->seValueProc->isHidden()); // by mass only
                      // Three decimals of a megagram are whole kilograms.
                      EXPECT_EQ(d->seValueKg->decimals(), 3);
                      // The blanks around the name are dropped when the line is taken over.
                      d->edtProductName->setText(QStringLiteral("  Piasek "));
                      d->seValueKg->setValue(1.25);
                  });
    EXPECT_FALSE(editorStayedOpen);
    ASSERT_EQ(part.DirtItems.size(), 1u);
    EXPECT_EQ(part.DirtItems[0]->ProductName, QStringLiteral("Piasek"));
    // 1.25 Mg is held as 1250 kg; the unit it was entered in is kept beside it in MassUnitIdx.
    EXPECT_EQ(part.DirtItems[0]->Mass, 1250);
    EXPECT_EQ(part.DirtItems[0]->MassUnitIdx, 1);
    EXPECT_EQ(part.DirtItems[0]->Percent, 0);
    // A name typed by hand carries no choice value, so the line lands among the products.
    EXPECT_EQ(rowsOf(frame->Group(1)), QStringList{QStringLiteral("Piasek|") + part.DirtItems[0]->FormatMass()});
}

// A mass typed with a comma or with a point is the same exact mass on the line: in Mg
// 1,255 is 1255 kg (never the 1254.9999... of a double times 1000), in kg 0,5 is 0.5.
TEST_F(DirtListFrame, AMassTypedWithACommaOrAPointIsTheSameExactMass)
{
    // The expected kilograms are text too and go through FromString, so the comparison value does
    // not pass through a double. The shown form has a comma whichever separator was typed.
    const struct
    {
        int unit;
        const char *typed, *kg, *shown;
    } cases[] = {{1, "1,255", "1255", "1,255"}, {1, "1.255", "1255", "1,255"}, {1, "0,001", "1", "0,001"},
                 {0, "12,5", "12.5", "12,5"},   {0, "12.5", "12.5", "12,5"}};
    for (const auto &c : cases) {
        opt().MassUnitIdx = c.unit;
        // Emptied before SetPart, so the list is rebuilt from an empty part and each case ends
        // with exactly one line.
        part.DirtItems.clear();
        frame->SetPart(&part);
        throughEditor([this] { frame->actAddDirtExecute(); },
                      [&c](TFormDirtLine *d) {
                          // ASSERT leaves this lambda only, not the test. OK is then pressed on an
                          // editor without a name, the line is refused and the size check below
                          // stops the test.
                          ASSERT_NE(qobject_cast<TDecimalSpinBox *>(d->seValueKg), nullptr);
                          d->edtProductName->setText(QStringLiteral("Piasek"));
                          // Leaves room for three decimals in kilograms as well, so the field's
                          // precision does not swallow a typed digit.
                          d->seValueKg->setDecimals(3);
                          // With the old text selected the first key replaces it; otherwise the
                          // digits would be added to the value already shown.
                          d->seValueKg->selectAll();
                          QTest::keyClicks(d->seValueKg, QString::fromLatin1(c.typed));
                          // Turns the typed text into the value at once, without waiting for the
                          // field to lose focus.
                          d->seValueKg->interpretText();
                      });
        ASSERT_EQ(part.DirtItems.size(), 1u) << c.typed;
        EXPECT_EQ(part.DirtItems[0]->Mass, TDecimal::FromString(QString::fromLatin1(c.kg))) << c.typed;
        EXPECT_EQ(part.DirtItems[0]->FormatMass(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(DirtListFrame, CancelledEditorAddsNothing)
{
    frame->SetPart(&part);
    // Registered directly, since throughEditor would press OK. Name and mass are both valid here,
    // so Cancel alone explains the missing line.
    OnNextModal<TFormDirtLine>([](TFormDirtLine *d) {
        d->edtProductName->setText(QStringLiteral("Piasek"));
        d->seValueKg->setValue(10);
        d->BtnCancel->click();
    });
    frame->actAddDirtExecute();
    EXPECT_TRUE(part.DirtItems.empty());
}

// One attempt to add a line and its expected outcome: a null Refusal means the line is accepted,
// otherwise it points to the expected warning and FocusField names the field that gets the focus.
struct TLineCase
{
    const char *Name;
    const char *Product;
    double Mass;
    // Holding the address instead of a copy means the text is read when the case runs, not when
    // the table of cases is built.
    const QString *Refusal;
    const char *FocusField;
};

class DirtLineChecks : public DirtListFrame, public ::testing::WithParamInterface<TLineCase>
{
};

// The part's net is 10 000 kg and 4 000 kg are already deducted.
TEST_P(DirtLineChecks, AgainstTheOtherLinesAndTheNet)
{
    const TLineCase &c = GetParam();
    // The limit is what the other lines leave of the net: 10000 - 4000 = 6000. A line of 6000
    // still fits, while 6001 would make 10001 and is refused. The existing line is an impurity and
    // the new one a product, so both kinds count against the same net.
    net = 10000;
    addLine(part, QStringLiteral("Kamienie"), 4000, 7);
    frame->SetPart(&part);
    QString focused;
    throughEditor([this] { frame->actAddDirtExecute(); },
                  [&](TFormDirtLine *d) {
                      d->edtProductName->setText(QString::fromUtf8(c.Product));
                      d->seValueKg->setValue(c.Mass);
                      // Qt calls slots in the order they were connected, so this one runs after
                      // the editor's own check has moved the focus, and before throughEditor
                      // presses Cancel.
                      QObject::connect(d->BtnOk, &QPushButton::clicked, d, [d, &focused] {
                          if (d->focusWidget())
                              focused = d->focusWidget()->objectName();
                      });
                  });
    if (c.Refusal) {
        EXPECT_TRUE(editorStayedOpen);
        EXPECT_EQ(warnings, QStringList{*c.Refusal});
        EXPECT_EQ(focused, QLatin1String(c.FocusField));
        // A refused line is not added, so only the 4000 kg line remains.
        EXPECT_EQ(part.DirtItems.size(), 1u);
    } else {
        EXPECT_FALSE(editorStayedOpen);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(part.DirtItems.size(), 2u);
    }
}

// Each refused case breaks a single rule: NoName has a mass that fits, NoValue has a proper name.
// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirtLineChecks,
    ::testing::Values(TLineCase{"ExactlyTheRemainingNet", "Piasek", 6000, nullptr, ""},
                      TLineCase{"OneKilogramMore", "Piasek", 6001, &strtxtFormDirtLine_04, "seValueKg"},
                      TLineCase{"NoName", "   ", 10, &strtxtFormDirtLine_01, "edtProductName"},
                      TLineCase{"NoValue", "Piasek", 0, &strtxtFormDirtLine_02, "seValueKg"}),
    [](const auto &info) { return std::string(info.param.Name); });

// When a line is edited its own old mass must not count among the others. Counted twice, 4000 +
// 6000 + 6000 would exceed the net of 10000 and an untouched line could not be saved.
TEST_F(DirtListFrame, ResavingAnUnchangedLineNeverFailsOnTheLimits)
{
    net = 10000;
    addLine(part, QStringLiteral("Kamienie"), 4000, 7);
    TItemDirt *sand = addLine(part, QStringLiteral("Piasek"), 6000, 0); // together exactly the net
    frame->SetPart(&part);
    frame->SelectLine(sand);
    throughEditor([this] { frame->actEditDirtExecute(); }, [](TFormDirtLine *d) {
        EXPECT_EQ(d->edtProductName->text(), QStringLiteral("Piasek"));
        EXPECT_EQ(d->seValueKg->value(), 6000);
    });
    EXPECT_FALSE(editorStayedOpen);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(sand->Mass, 6000);
    // Edited upwards it is refused and the line keeps its mass.
    frame->SelectLine(sand);
    // 4000 + 6001 = 10001, one kilogram over the net.
    throughEditor([this] { frame->actEditDirtExecute(); }, [](TFormDirtLine *d) { d->seValueKg->setValue(6001); });
    EXPECT_TRUE(editorStayedOpen);
    EXPECT_EQ(warnings, QStringList{strtxtFormDirtLine_04});
    EXPECT_EQ(sand->Mass, 6000);
}

TEST_F(DirtListFrame, SmallWeighingScaleGivesTwoDecimalsInKilograms)
{
    frame->SmallScale = [] { return true; };
    frame->SetPart(&part);
    // Stays at -1 if no editor opens, so the check below fails in that case too.
    int decimals = -1;
    OnNextModal<TFormDirtLine>([&decimals](TFormDirtLine *d) {
        decimals = d->seValueKg->decimals();
        d->BtnCancel->click();
    });
    frame->actAddDirtExecute();
    EXPECT_EQ(decimals, 2);
    EXPECT_TRUE(frame->IsSmallWeighingScale());
}

TEST_F(DirtListFrame, ProductComesFromTheDictionaryWindowOfTabOne)
{
    // The first entry of the options' tables is tab one, whose rows are in TAB_1.
    opt().DictionaryTables[0]->Active = true;
    opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
    const int waste = 900700;
    const int stone = 900701, straw = 900702;
    // ID_ODPADU decides the group: it becomes the line's ChoiceValue, which makes stone an
    // impurity. Straw is inserted without it.
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, ID_ODPADU) values (%1, 'KAM', 'Kamień polny', %2)")
             .arg(stone)
             .arg(waste));
    exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (%1, 'SL', 'Słoma')").arg(straw));
    frame->SetPart(&part);
    throughEditor([this] { frame->actAddDirtExecute(); },
                  [stone](TFormDirtLine *d) {
                      // Registered from inside the editor's handler, because the dictionary window
                      // opens on top of the editor. It has to precede the click on
                      // btnProductChoose, which returns once that window is closed; the name and
                      // id can then be read straight away.
                      OnNextModal<TFormTabGrid>([stone](TFormTabGrid *g) {
                          g->LocateId(stone);
                          g->BtnOk->click();
                      });
                      d->btnProductChoose->click();
                      EXPECT_EQ(d->edtProductName->text(), QStringLiteral("Kamień polny"));
                      EXPECT_EQ(d->ProductId(), stone);
                      d->seValueKg->setValue(300);
                  });
    ASSERT_EQ(part.DirtItems.size(), 1u);
    EXPECT_EQ(part.DirtItems[0]->ProductId, stone);
    EXPECT_EQ(part.DirtItems[0]->ChoiceValue, waste);
    EXPECT_TRUE(part.DirtItems[0]->IsChosenFromList());
    EXPECT_EQ(frame->Group(0)->childCount(), 1);
    EXPECT_EQ(div->GetDirtKg(), 300);

    // A product without a waste-catalogue id is a product line.
    throughEditor([this] { frame->actAddDirtExecute(); },
                  [straw](TFormDirtLine *d) {
                      OnNextModal<TFormTabGrid>([straw](TFormTabGrid *g) {
                          g->LocateId(straw);
                          g->BtnOk->click();
                      });
                      d->btnProductChoose->click();
                      d->seValueKg->setValue(50);
                  });
    ASSERT_EQ(part.DirtItems.size(), 2u);
    EXPECT_FALSE(part.DirtItems[1]->IsChosenFromList());
    EXPECT_EQ(frame->Group(1)->childCount(), 1);
    // Still 300: the 50 kg of straw are on the list but not in the row's dirt.
    EXPECT_EQ(div->GetDirtKg(), 300);
}

// Mended: a scale change empties the part's lines, and the lines of a stored weighing
// that went that way stayed in the database under the weighing. Stored lines are
// now kept marked deleted, so the next store removes their rows.
TEST_F(DirtListFrame, ClearedStoredLinesLeaveTheDatabaseWithTheNextStore)
{
    opt().RoundingIndex = 0;
    // The request below names no customer and no dictionary entries, so these tables are switched
    // off for the store.
    opt().CustomerTable->Active = false;
    for (auto &t : opt().DictionaryTables)
        t->Active = false;
    TModuleDoubleWeight dw(nullptr, &opt());
    TWeighingItem w(&opt());
    w.Reset(true);
    addLine(*w.Parts[0], QStringLiteral("Kamienie"), 120, 7);
    addLine(*w.Parts[0], QStringLiteral("Słoma"), 40, 0);
    TWeighingRequest r;
    r.CompanyId = 1;
    r.ScaleNumber = 1;
    r.ScaleDbId = 1;
    r.ScaleKindLetter = QStringLiteral("S");
    r.StationName = QStringLiteral("STANOWISKO-1");
    r.CarNumber = QStringLiteral("WDL 4411");
    r.Mass = 30000;
    r.UserId = 1;
    r.WeighingTypeId = 1;
    const TWeighingStoreResult first = dw.DoFirstWeighing(w, r);
    ASSERT_TRUE(first.Stored) << first.Reason.toStdString();

    TWeighingItem loaded(&opt());
    // The second argument is 1 while the weighing still waits for its exit, and 0 further down,
    // once it is closed.
    ASSERT_EQ(dw.LoadWeighing(first.Id, 1, loaded), 1);
    ASSERT_EQ(loaded.Parts[0]->DirtItems.size(), 2u);
    frame->SetPart(loaded.Parts[0].get());
    // Put into the part behind the list's back, with id 0. ClearLines has to find it in the part,
    // not among the rows shown.
    addLine(*loaded.Parts[0], QStringLiteral("Piasek"), 10, 0); // typed after loading, never stored
    frame->ClearLines();
    EXPECT_EQ(frame->lvDirt->topLevelItem(0)->childCount() + frame->lvDirt->topLevelItem(1)->childCount(), 0);
    // Of three lines the unstored one is dropped outright, as it has no row to remove. The two
    // stored ones must stay, since their ids are what the next store works from.
    EXPECT_EQ(loaded.Parts[0]->DirtItems.size(), 2u); // the two stored lines, marked
    EXPECT_EQ(frame->SumMass(), 0);

    r.Mass = 12000;
    // The same record has to be stored, because the deletion marks exist only in it.
    const TWeighingStoreResult second = dw.DoSecondWeighing(loaded, r);
    ASSERT_TRUE(second.Stored) << second.Reason.toStdString();
    TWeighingItem back(&opt());
    ASSERT_EQ(dw.LoadWeighing(first.Id, 0, back), 1);
    EXPECT_TRUE(back.Parts[0]->DirtItems.empty());
    // Looks past the loading code at the table itself. A null USUNIETY counts as not deleted, so a
    // row left behind unmarked would be found.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_ZANIECZYSZCZENIA where ID_WAZENIA = %1 "
                                       "and coalesce(USUNIETY, 0) = 0")
                            .arg(first.Id)),
              0);
}
