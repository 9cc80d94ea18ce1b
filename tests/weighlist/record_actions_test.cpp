// The weighing list's record actions over the sample register: editing refuses a
// deleted, booked, sent (for operators) or printed weighing and one that belongs to
// another weighing, each with its reason; a weighing number typed in the filter opens
// that weighing for editing; a weighing of a multiple weighing is deleted only where
// the multiple weighing keeps its first weighing; "Aktualizuj masę" hands the weighing
// to the open weighing window.
#include "weighlist/support/WeighListFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/ModuleCommonDB.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"
#include "weighing/sidewin/frmChooseCar.h"
#include "weighing/sidewin/frmWeightListAdd.h"
#include "weighing/window/frmDoubleWeight.h"
#include "weighlist/frmWeighList.h"

namespace {

class WeighListRecordActions : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        current.Level = 1;
        opt().WeighKindOnList = true; // deleted weighings listed too
        common = std::make_unique<TModuleCommonDB>(nullptr, nullptr);
        WeighListEditHook = [this](QWidget *, int Id) {
            edited << Id;
            return false;
        };
        form = std::make_unique<TFormWeighList>(nullptr, false, &opt(), list.get());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->RefreshList(0, false);
    }
    void TearDown() override
    {
        form.reset();
        WeighListEditHook = nullptr;
        common.reset();
        opt().BlockWgtEditAfterPrint = false;
        WeighListDbTest::TearDown();
    }
    void stand(int Id)
    {
        form->RefreshList(Id, false);
        ASSERT_EQ(form->CurrentId(), Id);
    }
    int deleted(int Id) { return scalarInt(QStringLiteral("select USUNIETY from WAZENIA where ID = %1").arg(Id)); }

    std::unique_ptr<TModuleCommonDB> common;
    std::unique_ptr<TFormWeighList> form;
    QList<int> edited;
};

struct TEditCase
{
    const char *Name;
    const char *Change; // the statement that gives weighing 7 its state
    int Level;          // the logged-in user's level
    bool BlockAfterPrint;
    const char *Refusal; // the text key's value shown; empty: the editor opens
};

class WeighListEditRefusals : public WeighListRecordActions, public ::testing::WithParamInterface<TEditCase>
{
};

TEST_P(WeighListEditRefusals, AreToldBeforeTheEditorOpens)
{
    const TEditCase &c = GetParam();
    if (*c.Change)
        exec(QString::fromLatin1(c.Change));
    opt().BlockWgtEditAfterPrint = c.BlockAfterPrint;
    current.Level = c.Level;
    list->HasRight = c.Level >= 2 ? rights({{14, 2}}) : std::function<bool(int, int)>();
    form->RefreshList(0, false);
    stand(7);
    vyktest::TBoxAnswer boxes;
    form->AkcEdit->trigger();
    const QString refusal = QString::fromUtf8(c.Refusal);
    const QString expected = refusal == QLatin1String("deleted")   ? strtxtDeletedWeight
                             : refusal == QLatin1String("booked")  ? strtxtWeighList_004
                             : refusal == QLatin1String("part")    ? FormatText(strtxtWeighList_001, {12})
                             : refusal == QLatin1String("sent")    ? strtxtWeighingIsSend
                             : refusal == QLatin1String("printed") ? strtxtWgtEditAfterPrintedError
                                                                   : QString();
    if (expected.isEmpty()) {
        EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(edited, QList<int>{7});
    } else {
        EXPECT_EQ(boxes.Texts, QStringList{expected});
        EXPECT_TRUE(edited.isEmpty());
    }
}

const TEditCase kEditCases[] = {
    {"Plain", "", 1, false, ""},
    {"Deleted", "update WAZENIA set USUNIETY = 1 where ID = 7", 1, false, "deleted"},
    {"Booked", "update WAZENIA set CZY_ZAKSIEGOWANO = 1 where ID = 7", 1, false, "booked"},
    {"PartOfAnother", "update WAZENIA set ID_WAZENIA_NAD = 12 where ID = 7", 1, false, "part"},
    {"SentForAnOperator", "update WAZENIA set CZY_WYSLANO = 1 where ID = 7", 2, false, "sent"},
    {"SentForTheAdministrator", "update WAZENIA set CZY_WYSLANO = 1 where ID = 7", 1, false, ""},
    {"PrintedWithTheBlock", "update WAZENIA set CZY_WYDRUKOWANO = 1 where ID = 7", 1, true, "printed"},
    {"PrintedWithoutTheBlock", "update WAZENIA set CZY_WYDRUKOWANO = 1 where ID = 7", 1, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, WeighListEditRefusals, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<TEditCase> &i) { return std::string(i.param.Name); });

// Enter in the weighing-number edit opens the weighing of that number (leading zeros
// drop away); an unknown number opens nothing and says nothing; a sent weighing is
// refused for every user here.
TEST_F(WeighListRecordActions, AWeighingNumberTypedOpensThatWeighing)
{
    vyktest::TBoxAnswer boxes;
    form->EdtTicketNbr->setText(QStringLiteral("012")); // the running number of 12/2026
    QTest::keyClick(form->EdtTicketNbr, Qt::Key_Return);
    EXPECT_EQ(edited, QList<int>{7});
    edited.clear();
    form->EdtTicketNbr->setText(QStringLiteral("999999"));
    form->BtnEditByNumber->click();
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    exec(QStringLiteral("update WAZENIA set CZY_WYSLANO = 1 where ID = 7"));
    form->EdtTicketNbr->setText(QStringLiteral("12/2026"));
    form->BtnEditByNumber->click();
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_EQ(boxes.Texts, QStringList{strtxtWeighingIsSend});
}

// The filter's pickers fill their edits: the customer list (Ctrl+F1), the products'
// list (Ctrl+F2) and the vehicle chooser; the list then filters by the choice.
TEST_F(WeighListRecordActions, TheFilterPickersFillTheirEditsAndTheList)
{
    exec(QStringLiteral("update or insert into TAB_1 (ID, KOD, WARTOSC) values (100, 'P1', 'Pszenica') matching (ID)"));
    exec(QStringLiteral("update or insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (10, 'AGRO', 'Agro') matching (ID)"));
    opt().DictionaryTables[0]->Active = true;
    opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
    form.reset();
    form = std::make_unique<TFormWeighList>(nullptr, false, &opt(), list.get());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    ASSERT_EQ(form->EdtTab.size(), 1);
    ASSERT_TRUE(form->AkcFindCustomer);
    EXPECT_EQ(form->AkcFindCustomer->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));

    vyktest::OnNextModal<TFormCustomerGrid>([](TFormCustomerGrid *g) {
        g->LocateId(10);
        g->AkcOkExecute();
    });
    form->AkcFindCustomer->trigger();
    EXPECT_EQ(form->EdtCustomer->property("id").toInt(), 10);
    EXPECT_EQ(form->EdtCustomer->text(), QStringLiteral("Agro"));

    vyktest::OnNextModal<TFormTabGrid>([](TFormTabGrid *g) {
        g->LocateId(100);
        g->AkcOkExecute();
    });
    form->AkcFindTabExecute(0);
    EXPECT_EQ(form->EdtTab[0]->property("id").toInt(), 100);
    EXPECT_EQ(form->EdtTab[0]->text(), QStringLiteral("Pszenica"));
    form->RefreshList(0, false);
    EXPECT_EQ(ids(list->ListQuery(1)), (QList<int>{3, 1})); // the customer's products, deleted one too

    bool chooser = false;
    vyktest::OnNextModal<TFormChooseCar>([&chooser](TFormChooseCar *c) {
        chooser = true;
        c->reject();
    });
    form->AkcFindCarExecute();
    EXPECT_TRUE(chooser);
    opt().DictionaryTables[0]->Active = false;
}

// "Dodaj" on the vehicles' page opens the manual weighing entry; without the add right
// the operator is told so.
TEST_F(WeighListRecordActions, AddOnTheVehiclesPageOpensTheManualEntry)
{
    EXPECT_TRUE(form->AkcAdd->isVisible());
    EXPECT_TRUE(form->AkcAdd->isEnabled());
    bool opened = false;
    vyktest::OnNextModal<TFormWeightListAdd>([&opened](TFormWeightListAdd *w) {
        opened = true;
        w->reject();
    });
    form->AkcAdd->trigger();
    EXPECT_TRUE(opened);
    current.Level = 2;
    list->HasRight = rights({});
    vyktest::TBoxAnswer boxes;
    form->AkcAddExecute();
    EXPECT_EQ(boxes.Texts, QStringList{strtxtAccessError01});
}

// A weighing of a multiple weighing: its further weighing and its main weighing are
// deleted after their own questions when the multiple weighing has its first weighing;
// without one nothing is asked and nothing deleted.
TEST_F(WeighListRecordActions, AMultipleWeighingIsDeletedOnlyWithItsFirstWeighing)
{
    exec(QStringLiteral("update WAZENIA set WAZENIE_WIELOKROTNE = 1, GLOWNE_WAZENIE = 1, ID_GLOWNEGO_WAZENIA = 1, "
                        "ID_PIERWSZEGO_WAZENIA = 4 where ID = 1"));
    exec(QStringLiteral("update WAZENIA set WAZENIE_WIELOKROTNE = 1, GLOWNE_WAZENIE = 0, ID_GLOWNEGO_WAZENIA = 1, "
                        "ID_PIERWSZEGO_WAZENIA = 4 where ID = 7"));
    exec(QStringLiteral("update WAZENIA set WAZENIE_WIELOKROTNE = 1, GLOWNE_WAZENIE = 0, ID_GLOWNEGO_WAZENIA = 1, "
                        "ID_PIERWSZEGO_WAZENIA = 0 where ID = 8"));
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    stand(8);
    form->AkcDel->trigger();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(deleted(8), 0);
    stand(7);
    form->AkcDel->trigger();
    EXPECT_EQ(boxes.Texts, QStringList{FormatText(strtxtDelTranzytMulti, {4, QStringLiteral("12/2026")})});
    EXPECT_EQ(deleted(7), 1);
    stand(1);
    form->AkcDel->trigger();
    EXPECT_EQ(boxes.Texts.value(1), FormatText(strtxtDelTranzytMultiMain, {QStringLiteral("1/2026")}));
    EXPECT_EQ(deleted(1), 1);
    // A deleted or booked weighing is refused before any question.
    boxes.Texts.clear();
    stand(3);
    form->AkcDel->trigger();
    stand(2);
    form->AkcDel->trigger();
    EXPECT_EQ(boxes.Texts, (QStringList{strtxtDeletedWeightDel, strtxtWeighList_004}));
}

// Opened beside the weighing window with the mass update, the list hands the current
// weighing to that window after the question and closes; without the weighing window
// it does nothing.
TEST_F(WeighListRecordActions, TheMassUpdateGoesToTheOpenWeighingWindow)
{
    form.reset();
    form = std::make_unique<TFormWeighList>(nullptr, true, &opt(), list.get());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    form->RefreshList(0, false);
    ASSERT_TRUE(form->AkcMassUpdating->isVisible());
    stand(7);
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    form->AkcMassUpdating->trigger(); // no weighing window: nothing
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_TRUE(form->isVisible());

    opt().DoubleWeight = opt().SingleWeight = true;
    TFormDoubleWeight *window = TFormDoubleWeight::Create(nullptr, &opt());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
    form->AkcMassUpdating->trigger();
    EXPECT_EQ(boxes.Texts, QStringList{FormatText(strtxtMassUpdatingQuestion, {QStringLiteral("12/2026")})});
    EXPECT_EQ(window->Controller().MassUpdateId, 7);
    EXPECT_EQ(window->Controller().Record().CarNumber, QStringLiteral("WA12345"));
    EXPECT_FALSE(form->isVisible());
    delete window;
}

} // namespace

// The mass update and the export to a file act on a listed weighing: an empty list has
// them off.
TEST_F(WeighListRecordActions, ActionsOnAListedWeighingAreOffWithoutOne)
{
    form.reset();
    form = std::make_unique<TFormWeighList>(nullptr, true, &opt(), list.get());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->RefreshList(0, false);
    EXPECT_TRUE(form->AkcMassUpdating->isEnabled());
    EXPECT_TRUE(form->AkcExportFile->isEnabled());

    exec(QStringLiteral("delete from LOGS_ZMIANY"));
    exec(QStringLiteral("delete from LOGS"));
    exec(QStringLiteral("delete from WAZENIA"));
    form->RefreshList(0, false);
    EXPECT_FALSE(form->AkcMassUpdating->isEnabled());
    EXPECT_FALSE(form->AkcExportFile->isEnabled());
}

// The merge menu's first steps are offered by their [Merge] switches; the transit
// connection, which takes vehicle weighings, is usable on the "Lista ważeń" page only.
TEST_F(WeighListRecordActions, MergeStepsFollowTheirSwitchesAndTheTransitThePage)
{
    struct Case
    {
        bool Transit, Merge, Pair;
        int Page;
        bool TransitOn;
    } cases[] = {
        {false, false, false, 0, false}, {false, false, false, 1, false}, {false, true, false, 2, false},
        {true, false, false, 0, true},   {true, false, true, 1, false},   {true, true, true, 2, false},
    };
    opt().ScaleAddPalette = opt().ScaleAddBelt = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "transit " << c.Transit << " merge " << c.Merge << " pair " << c.Pair
                                        << " page " << c.Page);
        opt().MergeIsFirstWgt = c.Transit;
        opt().MergeIsFinishWgt = c.Merge;
        opt().JoinIsFinishWgt = c.Pair;
        form.reset();
        form = std::make_unique<TFormWeighList>(nullptr, false, &opt(), list.get());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->pcScales->setCurrentIndex(c.Page);
        ASSERT_EQ(form->CurrentScaleKind(), c.Page + 1);
        form->RefreshList(0, false);
        for (QAction *a : {form->AkcFirstWgt, form->AkcSecondWgt}) {
            EXPECT_EQ(a->isVisible(), c.Transit) << a->text().toStdString();
            EXPECT_EQ(a->isEnabled(), c.TransitOn) << a->text().toStdString();
        }
        EXPECT_EQ(form->AkcMerge1Wgt->isVisible(), c.Merge);
        EXPECT_EQ(form->AkcMerge1Wgt->isEnabled(), c.Merge);
        EXPECT_EQ(form->AkcJoin1Wgt->isVisible(), c.Pair);
        EXPECT_EQ(form->AkcJoin1Wgt->isEnabled(), c.Pair);
        // Back on the vehicles page the transit is usable again where it is offered.
        form->pcScales->setCurrentIndex(0);
        EXPECT_EQ(form->AkcFirstWgt->isEnabled(), c.Transit);
    }
}
