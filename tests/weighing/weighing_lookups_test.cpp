// The weighing window's customer and dictionary fields as an operator fills them:
// each row carries its table's caption, the drop-down is the table's own picker and
// its row goes into the field and into the stored weighing, and text typed without
// picking is never dropped silently: a text naming an entry takes that entry, any
// other is stored as "- - -" only when the operator agrees (refused for a table that
// must be filled). After a stored weighing the window shows what was stored.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/vykResources.h"
#include "core/widgets/frameWeight.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/windows/frmCustomerAddOrEdit.h"
#include "core/widgets/DictionaryEditorWindows.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmChooseCar.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

namespace {

class WeighingLookups : public WeighingWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        WeighingWindowTest::SetUpTestSuite();
        exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, OSWIADCZENIE, ZABLOKOWANY) "
                            "values (7101, 'ACM', 'ACME SPÓŁKA', 1, 0)"));
        exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, OSWIADCZENIE, ZABLOKOWANY) "
                            "values (7102, 'BET', 'BETA', 1, 0)"));
        exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (7201, 'PS', 'PIASEK')"));
        exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (7202, 'ZW', 'ŻWIR')"));
    }
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        ctl.reset(); // the window has its own controller
        TCmbGridDriver::OnlyWhenActive = false;
        opt().DictionaryTables[1]->Active = true;
        opt().DictionaryTables[1]->Name = QStringLiteral("KIEROWCA");
        window = TFormDoubleWeight::Create(nullptr, &opt());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
        window->Controller().Hooks.StartMeasurement = [this](int kind, int) {
            started << kind;
            return true;
        };
        window->show();
    }
    void TearDown() override
    {
        CloseCmbGridPickers();
        delete window;
        opt().DictionaryTables[1]->Active = false;
        opt().CustomerTable->Obligatory = false;
        opt().ElemCustIncident = false;
        TCmbGridDriver::OnlyWhenActive = true;
        WeighingWindowTest::TearDown();
    }
    // The plate, Enter, the texts typed into the customer and product fields, the big button.
    void weighWith(const QString &Plate, const QString &Customer, const QString &Product)
    {
        window->EdtCarNbr->setText(Plate);
        QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
        window->FrameCustomer->Edt->setText(Customer);
        window->TabFrames[0]->Edt->setText(Product);
        window->BtnWeight->click();
    }
    // The measurement window's side: the mass confirmed, stored, the after-steps.
    bool confirm(double Mass)
    {
        opt().CurrentMass = Mass;
        weighwin::TWeighingController &c = window->Controller();
        const bool stored = c.SaveMeasuredWeighing(c.MeasureKind(), 0, 0, false);
        if (stored)
            c.AfterWeighingSaved();
        c.FinishRequest();
        // As the closed measurement window gives the big button back.
        window->BtnWeight->setEnabled(window->AkcDoMeasure->isEnabled());
        return stored;
    }
    static int lastId() { return scalarInt(QStringLiteral("select max(ID) from WAZENIA")); }

    TFormDoubleWeight *window = nullptr;
};

} // namespace

TEST_F(WeighingLookups, EachRowCarriesItsTablesCaption)
{
    EXPECT_EQ(window->FrameCustomer->Lbl->text(), QStringLiteral("Kontrahent"));
    ASSERT_TRUE(window->TabFrames[0] && window->TabFrames[1]);
    EXPECT_EQ(window->TabFrames[0]->Lbl->text(), QStringLiteral("Produkt"));
    EXPECT_EQ(window->TabFrames[1]->Lbl->text(), QStringLiteral("KIEROWCA"));
    // Each caption fits beside its edit.
    for (TFrmWeight *f : {window->FrameCustomer, window->TabFrames[0], window->TabFrames[1]})
        EXPECT_LE(f->Lbl->geometry().right(), f->Edt->geometry().left()) << f->Lbl->text().toStdString();
    // Each row's add button says that it adds, with its key, and its tip names the table.
    const std::vector<std::tuple<TFrmWeight *, QString, QString>> adds = {
        {window->FrameCustomer, QStringLiteral("+ F1"), QStringLiteral("Dodaj nową pozycję: Kontrahent (F1)")},
        {window->TabFrames[0], QStringLiteral("+ F2"), QStringLiteral("Dodaj nową pozycję: Produkt (F2)")},
        {window->TabFrames[1], QStringLiteral("+ F3"), QStringLiteral("Dodaj nową pozycję: KIEROWCA (F3)")}};
    for (const auto &[f, text, tip] : adds) {
        EXPECT_EQ(f->BtnAdd->text(), text);
        EXPECT_EQ(f->BtnAdd->toolTip(), tip);
        EXPECT_GE(f->BtnAdd->width(), f->BtnAdd->sizeHint().width()) << "the caption is not cut";
    }
}

TEST_F(WeighingLookups, TheCustomerDropDownIsTheCustomerPickerAndItsRowIsStored)
{
    window->FrameCustomer->SpdBtnGrid->click();
    TFormCmbGrid *picker = CmbGridPicker(TCmbGridKind::Customer);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->LookupFrame.data(), window->FrameCustomer);
    // Typing searches 300 ms after the last key; Enter takes the row found.
    window->FrameCustomer->Edt->setFocus();
    QTest::keyClicks(window->FrameCustomer->Edt, QStringLiteral("BET"));
    QTest::keyClick(window->FrameCustomer->Edt, Qt::Key_Return);
    EXPECT_EQ(window->FrameCustomer->SelectedId, 7102);
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("BETA"));
    EXPECT_FALSE(picker->isVisible());
    // Enter went on to the product field.
    EXPECT_EQ(window->focusWidget(), window->TabFrames[0]->Edt);

    window->EdtCarNbr->setText(QStringLiteral("WE 1001"));
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
    window->BtnWeight->click();
    ASSERT_EQ(started.size(), 1);
    ASSERT_TRUE(confirm(24000));
    EXPECT_EQ(col(lastId(), QStringLiteral("ID_KLIENT_WAZENIE")).toInt(), 7102);
}

TEST_F(WeighingLookups, TypedTextNamingAnEntryTakesThatEntry)
{
    // The exact name (letter case aside) and the code both name an entry.
    weighWith(QStringLiteral("WE 2002"), QStringLiteral("acme spółka"), QStringLiteral("ZW"));
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(window->FrameCustomer->SelectedId, 7101);
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("ACME SPÓŁKA"));
    EXPECT_EQ(window->TabFrames[0]->SelectedId, 7202);
    ASSERT_TRUE(confirm(24000));
    const int id = lastId();
    EXPECT_EQ(col(id, QStringLiteral("ID_KLIENT_WAZENIE")).toInt(), 7101);
    EXPECT_EQ(col(id, QStringLiteral("ID_TAB_1_WAZENIE")).toInt(), 7202);

    // The second weighing of the truck: a product typed over the stored one is taken
    // as its entry, with its code, too.
    window->EdtCarNbr->setText(QStringLiteral("WE 2002"));
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
    ASSERT_EQ(window->WeighingMode(), ModeSecond);
    EXPECT_EQ(window->TabFrames[0]->SelectedId, 7202);
    window->TabFrames[0]->SetValue(0, 0, QStringLiteral("piasek"), QString(), 0, 0);
    window->BtnWeight->click();
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(window->TabFrames[0]->lblCode->text(), QStringLiteral("PS"));
    ASSERT_TRUE(confirm(9000));
    EXPECT_EQ(col(id, QStringLiteral("ID_TAB_1_WAZENIE")).toInt(), 7201);
    EXPECT_DOUBLE_EQ(col(id, QStringLiteral("NETTO")).toDouble(), 15000);
}

TEST_F(WeighingLookups, TextNamingNoEntryIsStoredAsNoValueOnlyWhenTheOperatorAgrees)
{
    answer = false;
    weighWith(QStringLiteral("WE 3003"), QStringLiteral("NIKT TAKI"), QString());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], FormatText(strtxtTypedEntryNotFound, {QStringLiteral("NIKT TAKI"),
                                                                  QStringLiteral("Kontrahent"), QStringLiteral("F1")}));
    EXPECT_TRUE(started.isEmpty()); // the weighing waits, the text stays
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("NIKT TAKI"));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), 0);

    answer = true;
    window->BtnWeight->click();
    ASSERT_EQ(started.size(), 1);
    // What will be stored is what the field shows.
    EXPECT_EQ(window->FrameCustomer->Edt->text(), NoValueText);
    ASSERT_TRUE(confirm(24000));
    EXPECT_EQ(col(lastId(), QStringLiteral("ID_KLIENT_WAZENIE")).toInt(), 1);

    // A customer field that must be filled refuses the text and says how to fill it.
    opt().CustomerTable->Obligatory = true;
    questions.clear();
    weighWith(QStringLiteral("WE 3004"), QStringLiteral("NIKT TAKI"), QString());
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], FormatText(strtxtTypedEntryRequired, {QStringLiteral("NIKT TAKI"),
                                                                 QStringLiteral("Kontrahent"), QStringLiteral("F1")}));
    EXPECT_EQ(started.size(), 1);
}

TEST_F(WeighingLookups, AOneOffCustomerKeepsItsTypedName)
{
    opt().ElemCustIncident = true;
    weighWith(QStringLiteral("WE 4004"), QStringLiteral("JAN KOWALSKI"), QString());
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(started.size(), 1);
    ASSERT_TRUE(confirm(24000));
    const int id = lastId();
    EXPECT_EQ(col(id, QStringLiteral("ID_KLIENT_WAZENIE")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA_FIRMY from WAZENIA where ID = %1").arg(id)),
              QStringLiteral("JAN KOWALSKI"));
}

TEST_F(WeighingLookups, AfterAWeighingTheWindowShowsWhatWasStored)
{
    weighWith(QStringLiteral("WE 5005"), QStringLiteral("BETA"), QStringLiteral("PIASEK"));
    ASSERT_TRUE(confirm(24000));
    // Cleared for the next vehicle: no entry of the last truck stays in the fields;
    // the masses are the first weighing's alone.
    EXPECT_TRUE(window->EdtCarNbr->text().isEmpty());
    EXPECT_TRUE(window->FrameCustomer->Edt->text().isEmpty());
    EXPECT_EQ(window->FrameCustomer->SelectedId, 0);
    EXPECT_TRUE(window->TabFrames[0]->Edt->text().isEmpty());
    EXPECT_EQ(window->PnlWeightIn->text(), opt().FormatMass(-1, 24000));
    EXPECT_TRUE(window->PnlWeightOut->text().isEmpty());
    EXPECT_TRUE(window->PnlNetto->text().isEmpty());

    window->EdtCarNbr->setText(QStringLiteral("WE 5005"));
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
    window->BtnWeight->click();
    ASSERT_TRUE(confirm(9000));
    EXPECT_EQ(window->PnlWeightIn->text(), opt().FormatMass(-1, 24000));
    EXPECT_EQ(window->PnlWeightOut->text(), opt().FormatMass(-1, 9000));
    EXPECT_EQ(window->PnlNetto->text(), opt().FormatMass(-1, 15000));
    // The live reading of the empty truck does not overwrite the stored net ...
    window->ShowLiveMass(1, 9000, QStringLiteral("9000 kg"));
    EXPECT_EQ(window->PnlNetto->text(), opt().FormatMass(-1, 15000));
    // ... until the next plate is typed.
    QTest::keyClicks(window->EdtCarNbr, QStringLiteral("K"));
    EXPECT_TRUE(window->PnlWeightIn->text().isEmpty());
    window->ShowLiveMass(1, 12000, QStringLiteral("12000 kg"));
    EXPECT_EQ(window->PnlNetto->text(), opt().FormatMass(-1, 12000));
}

TEST_F(WeighingLookups, ThePlateListKeyFillsThePlateOfAPastWeighing)
{
    weighWith(QStringLiteral("WL 7007"), QStringLiteral("BETA"), QStringLiteral("PIASEK"));
    ASSERT_TRUE(confirm(24000));
    ASSERT_TRUE(window->EdtCarNbr->text().isEmpty());
    bool shown = false;
    // The chooser is modal: it is worked once it is up.
    QTimer::singleShot(0, window, [&shown] {
        ASSERT_TRUE(FormChooseCar);
        shown = FormChooseCar->isVisible();
        FormChooseCar->EdtSearch->setText(QStringLiteral("WL 70"));
        FormChooseCar->SearchBox()->Fire();
        FormChooseCar->AkcOkExecute();
    });
    window->AkcCarNbrList->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->EdtCarNbr->text(), QStringLiteral("WL 7007"));
    // Enter takes it as a typed plate: the first weighing is loaded for the second.
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("BETA"));
}

TEST_F(WeighingLookups, F1AddsTheTypedNameWithNoListOverTheEditorNorAfterIt)
{
    window->EdtCarNbr->setText(QStringLiteral("WF 1001"));
    QTest::keyClick(window->EdtCarNbr, Qt::Key_Return);
    QTest::keyClicks(window->FrameCustomer->Edt, QStringLiteral("zz")); // a search falls due
    ASSERT_TRUE(window->FrameCustomer->TimerSearch->isActive());
    bool listOverEditor = true;
    QString offeredName;
    QTimer::singleShot(0, window, [&listOverEditor, &offeredName] {
        auto *editor = qobject_cast<TFormCustomerAddOrEdit *>(FormCustomerAddOrEdit.data());
        ASSERT_TRUE(editor);
        offeredName = editor->edtName->text();
        QTest::qWait(400); // the search's 300 ms go by while the editor is open
        TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::Customer);
        listOverEditor = p && p->isVisible();
        editor->reject();
    });
    window->AkcAddNewCustomer->trigger();
    EXPECT_EQ(offeredName, QStringLiteral("zz")); // the typed text is the new name
    EXPECT_FALSE(listOverEditor);
    TFormCmbGrid *p = CmbGridPicker(TCmbGridKind::Customer);
    EXPECT_FALSE(p && p->isVisible());
    EXPECT_EQ(window->FrameCustomer->Edt->text(), QStringLiteral("zz")); // nothing typed is lost
}
