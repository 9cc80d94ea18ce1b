// The product editor, offscreen over a real station database: adding and editing
// through the product list, the values an edit keeps as stored, the refusals, the
// recipe page, the weighing window's product field, the keyboard and the rights.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/frameWeight.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/support/DictFixture.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/TabOneWindows.h"
#include "dictionaries/windows/frmProdLineRecipe.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "dictionaries/windows/frmTabOneAddOrEdit.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

namespace {

// Tests open the editor either modally through the product list or directly with adder() and
// editor(), set its widgets, click BtnOK and then compare what the database holds, using read() or
// field(). SetUp empties the product tables down to the built-in row and pins the options and
// hooks the tests rely on, so the tests can run in any order. The options and hooks are shared
// state that outlives a single window: a test that changes an option SetUp does not pin has to put
// it back itself.
class ProductEditor : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        // Level 1 opens the editor without a row in UPRAWNIENIA, which is emptied below. The
        // rights test switches to level 2, where granted rows decide.
        current.Level = 1;
        // Notes, recipe lines and prices go before the products they belong to, so no row is left
        // pointing at a deleted product.
        exec(QStringLiteral("delete from TAB_1_NOTATKA"));
        exec(QStringLiteral("delete from TAB_1_RECEPTURA"));
        exec(QStringLiteral("delete from TAB_1_CENA"));
        // The product with ID 1 stays. The tests therefore count with "ID > 1" and treat a maximum
        // ID of 1 as nothing added.
        exec(QStringLiteral("delete from TAB_1 where ID > 1"));
        exec(QStringLiteral("delete from UPRAWNIENIA"));
        // AddAndEditThroughTheProductList expects this 23 on a new product, so the two values must
        // change together.
        common->WriteDatabaseSetting(QStringLiteral("stawka_vat"), QStringLiteral("23"), QString(), 23, 0, false);
        table()->Active = true;
        table()->Name = QStringLiteral("PRODUKTY");
        opt().ElemOnlyWithCode = false;
        opt().ElemUniqueCode = true;
        opt().ElemAutoCode = false;
        opt().ElemDirtActive = false;
        opt().ElemDirtValueActive = false;
        opt().IsWeighingItemAmount = false;
        opt().IsProdRecipe = false;
        opt().MassUnitIdx = 0;
        // Assigning a fresh object clears every hook at once, including those a test may set later
        // such as CompositionWindowOpen. Notice is filled in afterwards because the assignment
        // would wipe it.
        DictWindowHooks() = TDictWindowHooks();
        DictWindowHooks().Notice = [this](const QString &t) { Notices << t; };
        WeighingDirtTarget() = TWeighingDirtTarget();
    }
    void TearDown() override
    {
        // Windows closed with deleteLater() still exist until their deferred deletion is
        // processed. That happens here first, so the search below meets the dialogs that are
        // really left over, for instance after a failed ASSERT.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting a dialog also deletes the dialogs parented to it, which may be in this list
        // too. The QPointer of such a child turns null, and deleting null does nothing, so no
        // window is deleted twice.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                open << w;
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        // The hooks hold lambdas that capture this fixture or locals of the finished test, so they
        // must not survive it.
        DictWindowHooks() = TDictWindowHooks();
        WeighingDirtTarget() = TWeighingDirtTarget();
        // The weighing test stores the address of a local frame here, and that frame is already
        // gone when TearDown runs.
        table()->LookupFrame = nullptr;
        DictDbTest::TearDown();
    }
    TCnfTable *table() { return opt().DictionaryTables[0].get(); }
    TFormTabGrid *browse()
    {
        auto *w = new TFormTabGrid(nullptr, &opt(), table());
        w->show();
        return w;
    }
    // Opens the adding window without blocking, unlike the list's action, so the test can work on
    // it line by line. The explicit activation is needed because focus checks and key presses
    // depend on an active window, and offscreen no user brings one forward.
    TFormTabOneAddOrEdit *adder(bool fromWeighing = false)
    {
        auto *e = TFormTabOneAddOrEdit::CreateForAdd(nullptr, &opt(), table(), true, fromWeighing);
        e->show();
        QApplication::setActiveWindow(e);
        return e;
    }
    // The product is read here and its values are handed to the window, so rows a test prepares
    // with exec() must be written before this call. A second call on the same ID shows what the
    // previous save stored.
    TFormTabOneAddOrEdit *editor(int id)
    {
        TItemPrice p;
        EnsureModuleTabOne(&opt())->GetProduct(id, p);
        auto *e = TFormTabOneAddOrEdit::CreateForEdit(nullptr, &opt(), table(), id, p, true);
        e->show();
        QApplication::setActiveWindow(e);
        return e;
    }
    // Reads through the same module call that feeds editor(), so a comparison covers the values as
    // the program sees them.
    TItemPrice read(int id)
    {
        TItemPrice p;
        EnsureModuleTabOne(&opt())->GetProduct(id, p);
        return p;
    }
    // Goes past the module to the raw column. It serves for columns that must be empty rather than
    // zero, and the column name is pasted into the SQL, so it has to be a plain literal.
    static QString field(const QString &f, int id)
    {
        return scalar(QStringLiteral("select %1 from TAB_1 where ID = %2").arg(f).arg(id));
    }
    // Adds rights in category 2, one row per type, where type 1 allows adding and type 2 editing.
    // Rows pile up within a test and are removed by the next SetUp.
    static void grant(int user, std::initializer_list<int> types)
    {
        for (int t : types)
            exec(QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, TYP_UPRAWNIENIA, DOSTEP) "
                                "values (gen_id(GEN_UPRAWNIENIA_ID, 1), %1, 2, %2, 1)")
                     .arg(user)
                     .arg(t));
    }
    // A product with every field the window keeps hidden set to a value the edits
    // would show rounded.
    static int fullProduct(double pieceMass)
    {
        const int id = AddProduct(QStringLiteral("FULL"), QStringLiteral("Pełny"));
        // The values are picked so that a careless round trip shows: the price and density have
        // five decimals, and PKWIU ends in a blank that trimming would remove. VAT kind 1 together
        // with rate 8 is a pair the window would not produce itself, since choosing that kind
        // stores rate 0.
        exec(QStringLiteral("update TAB_1 set NUMER_PRODUKTU = 'N-7', PKWIU = 'pkwiu ', WARTOSC_DLA_FV = 'Na fakturę', "
                            "OPIS_DLA_FV = 'opis fv', CENA_JEDN = 12.34567, STAWKA_VAT = 8, VAT_TYP = 1, "
                            "ODWR_OBCIAZ = 1, TYP_OPERACJI = 2, MASA_1_SZTUKI = %1, ZANIECZYSZCZENIE_KG = 12.34, "
                            "ZANIECZYSZCZENIE_PROC = 3.45, GESTOSC = 1.23456, CZY_ODPAD = 1, OPIS = 'opis', "
                            "OZNACZENIE = 'ozn', NR_NORMY = 'PN-1' where ID = %2")
                 .arg(pieceMass)
                 .arg(id));
        return id;
    }
    // Collects what goes through the Notice hook. Message boxes are gathered separately by
    // TBoxAnswer, so a test can tell which of the two ways a text took.
    QStringList Notices;
};

} // namespace

TEST_F(ProductEditor, AddAndEditThroughTheProductList)
{
    QPointer<TFormTabGrid> w = browse();
    // The action opens the editor modally, so trigger() returns only once the window has closed.
    // The checks and the input therefore have to be registered before the action is triggered.
    OnNextModal<TFormTabOneAddOrEdit>([](TFormTabOneAddOrEdit *e) {
        EXPECT_EQ(e->objectName(), QStringLiteral("FormTabOneAddOrEdit"));
        EXPECT_EQ(e->windowTitle(), FormatText(strtxtTable, {QStringLiteral("PRODUKTY")}));
        EXPECT_EQ(e->Lbl1->text(), QStringLiteral("PRODUKTY"));
        EXPECT_EQ(e->LblInfoForm->text(), FormatText(strtxtAddNewRecToTable, {QStringLiteral("PRODUKTY")}));
        EXPECT_EQ(e->cmbType->currentText(), QStringLiteral("PROSTY"));
        EXPECT_FALSE(e->pnlInvoice->isVisible());
        EXPECT_FALSE(e->pnlNumber->isVisible());
        EXPECT_FALSE(e->pnlOperation->isVisible());
        EXPECT_EQ(e->focusWidget(), e->EdtCode);
        // Typed key by key so that the field's own input handling takes part: "psz1" is expected
        // in the database as "PSZ1".
        QTest::keyClicks(e->EdtCode, QStringLiteral("psz1"));
        // The blanks around the name must be gone after the save.
        e->Edt1->setText(QStringLiteral("  Pszenica  "));
        e->edtDesc->setText(QStringLiteral("ozima"));
        e->edtOzn->setText(QStringLiteral("Z-1"));
        e->seDensity->setValue(0.75);
        e->BtnOK->click();
    });
    w->AkcAdd->trigger();
    // SetUp left nothing above ID 1, so the highest ID is the product just added. Had the save
    // failed, the maximum would still be 1 and the ASSERT below would stop the test.
    const int id = scalar(QStringLiteral("select max(ID) from TAB_1")).toInt();
    ASSERT_GT(id, 1);
    TItemPrice p = read(id);
    EXPECT_EQ(p.Code, QStringLiteral("PSZ1"));
    EXPECT_EQ(p.Name, QStringLiteral("Pszenica"));
    EXPECT_EQ(p.Description, QStringLiteral("ozima"));
    EXPECT_EQ(p.Marking, QStringLiteral("Z-1"));
    EXPECT_EQ(p.Density, TDecimal::FromString(QStringLiteral("0.75")));
    EXPECT_EQ(p.VatRate, 23); // a new product takes the station's default rate
    EXPECT_EQ(p.ProductType, 0);
    EXPECT_EQ(p.UnitPrice, TDecimal());
    // A simple product has no recipe date and no operation type. The raw columns are checked
    // because an empty column must not turn into a stored default.
    EXPECT_TRUE(field(QStringLiteral("DATA_RECEPTURY"), id).isEmpty());
    EXPECT_TRUE(field(QStringLiteral("TYP_OPERACJI"), id).isEmpty());
    EXPECT_EQ(w->CurrentId(), id);
    // Taken after the addition, so the later comparison counts the edit alone.
    const int logs = DictLogCount();

    OnNextModal<TFormTabOneAddOrEdit>([id](TFormTabOneAddOrEdit *e) {
        EXPECT_EQ(e->ProductId, id);
        EXPECT_EQ(e->LblInfoForm->text(), FormatText(strtxtEditRecToTable, {QStringLiteral("PRODUKTY")}));
        EXPECT_TRUE(e->ImgEdit->isVisible());
        EXPECT_FALSE(e->ImgAdd->isVisible());
        EXPECT_EQ(e->EdtCode->text(), QStringLiteral("PSZ1"));
        EXPECT_EQ(e->Edt1->text(), QStringLiteral("Pszenica"));
        EXPECT_EQ(e->focusWidget(), e->EdtCode);
        e->Edt1->setText(QStringLiteral("Pszenica jara"));
        e->BtnOK->click();
    });
    w->AkcEdit->trigger();
    EXPECT_EQ(read(id).Name, QStringLiteral("Pszenica jara"));
    EXPECT_EQ(w->CurrentId(), id);
    EXPECT_EQ(DictLogCount(), logs + 1); // an edit, not an addition, is logged
    // The global pointer to the open editor must be cleared once the window is closed.
    EXPECT_FALSE(FormTabOneAddOrEdit);
    EXPECT_TRUE(QFile::exists(TFormStorage::PositionFolder() + QStringLiteral("/tab1edt.ini")));

    // The built-in "- - -" product is never opened.
    w->LocateId(1);
    // While it is in scope, this object answers message boxes and keeps their texts. The
    // comparison with a one-element list also proves that no second box appeared.
    TBoxAnswer ok;
    w->AkcEdit->trigger();
    EXPECT_EQ(ok.Texts, QStringList{strtxtNoEdit_});
    EXPECT_TRUE(Notices.isEmpty());
}

// The fault mended: an edit that changes only the name stores every other value as
// read, at every mass unit and whether the product is sold by mass or by the piece.
struct KeptCase
{
    const char *Name;
    int MassUnit;
    // Zero stands for a product sold by mass, a positive value for one sold by the piece.
    double PieceMass;
};

class ProductEditKeeps : public ProductEditor, public ::testing::WithParamInterface<KeptCase>
{
};

TEST_P(ProductEditKeeps, StoredValuesTheOperatorDidNotChange)
{
    const KeptCase &c = GetParam();
    opt().MassUnitIdx = c.MassUnit;
    const int id = fullProduct(c.PieceMass);
    const TItemPrice before = read(id);
    QPointer<TFormTabOneAddOrEdit> e = editor(id);
    EXPECT_TRUE(e->chbIsDirt->isChecked()); // the stored waste mark, also while not shown
    e->Edt1->setText(QStringLiteral("Pełny 2"));
    e->BtnOK->click();
    // Without this check a refused save would leave the row untouched, and the comparisons below
    // would pass for the wrong reason. The window may be deleted or merely hidden, and both count
    // as closed.
    ASSERT_TRUE(e.isNull() || !e->isVisible());
    const TItemPrice after = read(id);
    EXPECT_EQ(after.Name, QStringLiteral("Pełny 2"));
    EXPECT_EQ(after.UnitPrice, TDecimal::FromString(QStringLiteral("12.34567")));
    // VAT kind 1 normally brings the rate down to 0 when the operator picks it. Here the kind was
    // not touched, so the stored 8 must stay.
    EXPECT_EQ(after.VatRate, 8);
    EXPECT_EQ(after.VatType, 1);
    EXPECT_TRUE(after.ReverseCharge);
    EXPECT_EQ(after.OperationType, 2);
    EXPECT_EQ(after.PieceMass, TDecimal::FromDouble(c.PieceMass));
    EXPECT_EQ(after.DirtKg, TDecimal::FromString(QStringLiteral("12.34")));
    EXPECT_EQ(after.DirtPercent, TDecimal::FromString(QStringLiteral("3.45")));
    EXPECT_EQ(after.Density, TDecimal::FromString(QStringLiteral("1.23456")));
    EXPECT_EQ(after.ProductNumber, before.ProductNumber);
    // The trailing blank is part of the expected value: an unchanged field is not trimmed.
    EXPECT_EQ(after.Pkwiu, QStringLiteral("pkwiu "));
    EXPECT_EQ(after.InvoiceName, before.InvoiceName);
    EXPECT_EQ(after.InvoiceDescription, before.InvoiceDescription);
    EXPECT_EQ(after.NormNumber, QStringLiteral("PN-1"));
    // The waste mark must survive although its check box is not shown, as ElemDirtActive is off.
    EXPECT_EQ(field(QStringLiteral("CZY_ODPAD"), id).toInt(), 1);
}

// The last argument names the test instances after the case. GoogleTest requires these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Units, ProductEditKeeps,
                         ::testing::Values(KeptCase{"KgByMass", 0, 0}, KeptCase{"TonnesByMass", 2, 0},
                                           KeptCase{"TonnesByPiece", 2, 2.5}, KeptCase{"MgByPiece", 1, 0.75},
                                           KeptCase{"OtherUnitByMass", 3, 0}),
                         [](const auto &i) { return std::string(i.param.Name); });

// Zero is a real rate here and not a missing one. If the save or the loading replaced it with the
// station's default, this test would read back 23.
TEST_F(ProductEditor, AZeroVatRateStaysZero)
{
    const int id = AddProduct(QStringLiteral("Z"), QStringLiteral("Zero"));
    exec(QStringLiteral("update TAB_1 set CENA_JEDN = 0, VAT_TYP = 0, STAWKA_VAT = 0 where ID = %1").arg(id));
    QPointer<TFormTabOneAddOrEdit> e = editor(id);
    e->edtDesc->setText(QStringLiteral("opis"));
    e->BtnOK->click();
    EXPECT_EQ(read(id).VatRate, 0);
    EXPECT_EQ(read(id).Description, QStringLiteral("opis"));
}

TEST_F(ProductEditor, ValuesTheOperatorChangesAreStoredConverted)
{
    // At a station in tonnes the price of a product sold by mass is shown per tonne.
    opt().MassUnitIdx = 2;
    // Shows the waste fields, so that seDirtKg can be changed as an operator would.
    opt().ElemDirtValueActive = true;
    const int id = AddProduct(QStringLiteral("T"), QStringLiteral("Tona"));
    // A stored price of 0.1 per kilogram is shown as 0.1 * 1000 = 100 per tonne.
    exec(QStringLiteral("update TAB_1 set CENA_JEDN = 0.1, STAWKA_VAT = 23, GESTOSC = 1.23456 where ID = %1").arg(id));
    QPointer<TFormTabOneAddOrEdit> e = editor(id);
    EXPECT_EQ(e->sePriceNet->decimals(), 2);
    EXPECT_DOUBLE_EQ(e->sePriceNet->value(), 100.0);
    // The field keeps two decimals, so 123.456 becomes 123.46, and 123.46 / 1000 is stored as
    // 0.12346. The rounding of a value the operator entered is accepted; what was shown is what
    // counts.
    e->sePriceNet->setValue(123.456); // shown as 123.46
    e->seVatPercent->setValue(8);
    e->seDensity->setValue(2.5);
    // This field is in kilograms even at a station in tonnes, so 15 is stored as 15, without the
    // conversion the price goes through.
    e->seDirtKg->setValue(15);
    e->BtnOK->click();
    const TItemPrice p = read(id);
    EXPECT_EQ(p.UnitPrice, TDecimal::FromString(QStringLiteral("0.12346")));
    EXPECT_EQ(p.VatRate, 8);
    EXPECT_EQ(p.Density, TDecimal::FromString(QStringLiteral("2.5")));
    EXPECT_EQ(p.DirtKg, 15);

    // An exempt VAT kind has no rate.
    e = editor(id);
    // The product was just stored with rate 8. Choosing the exempt kind locks the rate field, and
    // the save must write 0 in place of that 8.
    e->cmbVatType->setCurrentIndex(1);
    EXPECT_FALSE(e->seVatPercent->isEnabled());
    e->BtnOK->click();
    EXPECT_EQ(read(id).VatType, 1);
    EXPECT_EQ(read(id).VatRate, 0);
}

// A price typed with a comma or with a point is the same exact price stored: per
// kilogram at a station in kg, per tonne (stored per kilogram) at one in tonnes.
TEST_F(ProductEditor, APriceTypedWithACommaOrAPointStoresTheSameExactPrice)
{
    const struct
    {
        int unit;
        const char *typed, *stored;
    } cases[] = {{0, "0,12345", "0.12345"}, {0, "0.12345", "0.12345"}, {2, "123,45", "0.12345"}, {2, "123.45", "0.12345"}};
    int n = 0;
    for (const auto &c : cases) {
        opt().MassUnitIdx = c.unit;
        // Unique codes are switched on, so each round needs its own code and name.
        ++n;
        const int id = AddProduct(QStringLiteral("C%1").arg(n), QStringLiteral("Cena %1").arg(n));
        QPointer<TFormTabOneAddOrEdit> e = editor(id);
        // Exact decimals depend on this widget class, so the type is checked before anything is
        // typed.
        ASSERT_NE(qobject_cast<TDecimalSpinBox *>(e->sePriceNet), nullptr);
        // Selecting the old text makes the first key replace it; otherwise the digits would be
        // inserted into the price already shown.
        e->sePriceNet->selectAll();
        QTest::keyClicks(e->sePriceNet, QString::fromLatin1(c.typed));
        // A click made from code does not take the focus away from the field, so the typed text is
        // turned into a value explicitly before the save reads it.
        e->sePriceNet->interpretText();
        e->BtnOK->click();
        EXPECT_EQ(read(id).UnitPrice, TDecimal::FromString(QString::fromLatin1(c.stored))) << c.typed;
    }
}

struct InputCase
{
    const char *Name;
    QString Code;
    QString Value;
    // True means that the window closes and one row is added, false that it stays open and the
    // table is unchanged.
    bool Stored;
    int Message; // 0 none, 1 empty name, 2 too long name
};

class ProductEditorInput : public ProductEditor, public ::testing::WithParamInterface<InputCase>
{
};

TEST_P(ProductEditorInput, RefusalsKeepTheWindowOpenAndStoreNothing)
{
    const InputCase &c = GetParam();
    QPointer<TFormTabOneAddOrEdit> e = adder();
    e->EdtCode->setText(c.Code);
    e->Edt1->setText(c.Value);
    TBoxAnswer ok;
    e->BtnOK->click();
    // Indexed by InputCase::Message, so the order must follow the numbers given there. Entry 0 is
    // a filler.
    const QString texts[] = {QString(), FormatText(strtxtEmptyField, {QStringLiteral("PRODUKTY")}),
                             FormatText(strtxtTextTooLong, {QStringLiteral("PRODUKTY"), 250})};
    if (c.Message)
        EXPECT_EQ(ok.Texts, QStringList{texts[c.Message]});
    else
        EXPECT_TRUE(ok.Texts.isEmpty()) << ok.Texts.join(QLatin1Char('|')).toStdString();
    // Checks both directions at once: the window must be open exactly when the input was refused.
    EXPECT_EQ(!e.isNull() && e->isVisible(), !c.Stored);
    if (!c.Stored) {
        EXPECT_EQ(e->focusWidget(), e->Edt1);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_1 where ID > 1")).toInt(), c.Stored ? 1 : 0);
}

// The limit of 250 applies to the trimmed name. "Name250" enters two blanks and 250 letters, 252
// characters in all, and is stored, while 251 letters are refused. "BlankName" is reduced to
// nothing by the same trimming and gets the empty-field message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductEditorInput,
    ::testing::Values(InputCase{"Plain", QStringLiteral("A"), QStringLiteral("Alfa"), true, 0},
                      InputCase{"Code50", QString(50, QLatin1Char('C')), QStringLiteral("x"), true, 0},
                      InputCase{"BlankName", QStringLiteral("A"), QStringLiteral("   "), false, 1},
                      InputCase{"Name250", QStringLiteral("A"), QStringLiteral("  ") + QString(250, QLatin1Char('n')), true, 0},
                      InputCase{"Name251", QStringLiteral("A"), QString(251, QLatin1Char('n')), false, 2}),
    [](const auto &i) { return std::string(i.param.Name); });

TEST_F(ProductEditor, CodeEditTakesFiftyCharactersInUpperCase)
{
    QPointer<TFormTabOneAddOrEdit> e = adder();
    QTest::keyClicks(e->EdtCode, QString(55, QLatin1Char('k')));
    EXPECT_EQ(e->EdtCode->text(), QString(50, QLatin1Char('K')));
    // The field takes more than the 250 characters the save allows, so a slightly long name
    // reaches the check and gets its message instead of being cut silently.
    EXPECT_EQ(e->Edt1->maxLength(), 255);
}

TEST_F(ProductEditor, DuplicateAndEmptyCodesAreRefusedByTheSave)
{
    AddProduct(QStringLiteral("DUP"), QStringLiteral("Pierwszy"));
    // With this option an empty code is refused too, which the second click below relies on.
    opt().ElemOnlyWithCode = true;
    QPointer<TFormTabOneAddOrEdit> e = adder();
    TBoxAnswer ok;
    // The stored code is "DUP", so the refusal must come although the code is entered in lower
    // case.
    e->EdtCode->setText(QStringLiteral("dup"));
    e->Edt1->setText(QStringLiteral("Drugi"));
    e->BtnOK->click();
    e->EdtCode->clear();
    e->BtnOK->click();
    // One TBoxAnswer collects both refusals, so the order of the clicks is checked as well: first
    // the duplicate, then the empty code.
    EXPECT_EQ(ok.Texts, (QStringList{strtxtTabCodeExists, strtxtEmptyCodeErr}));
    ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->Edt1->text(), QStringLiteral("Drugi"));
    EXPECT_EQ(e->focusWidget(), e->EdtCode);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_1 where ID > 1")).toInt(), 1);
}

TEST_F(ProductEditor, AutomaticCodeFocusesTheName)
{
    opt().ElemAutoCode = true;
    AddProduct(QStringLiteral("7"), QStringLiteral("Siedem"));
    QPointer<TFormTabOneAddOrEdit> e = adder();
    QApplication::processEvents();
    // toInt() gives 0 for text that is not a number, so this proves both that a code was filled in
    // and that it is numeric.
    EXPECT_GT(e->EdtCode->text().toInt(), 0);
    EXPECT_EQ(e->focusWidget(), e->Edt1);
}

TEST_F(ProductEditor, AWasteCatalogueProductKeepsItsCode)
{
    opt().ElemDirtActive = true;
    const int id = AddProduct(QStringLiteral("ODP"), QStringLiteral("Odpad"));
    // The link to the waste catalogue is what locks the code field. CZY_ODPAD is not set by this
    // statement, yet the box is expected to be checked and the save to write 1.
    exec(QStringLiteral("update TAB_1 set ID_ODPADU = 55 where ID = %1").arg(id));
    QPointer<TFormTabOneAddOrEdit> e = editor(id);
    EXPECT_FALSE(e->EdtCode->isEnabled());
    EXPECT_TRUE(e->chbIsDirt->isVisible());
    EXPECT_TRUE(e->chbIsDirt->isChecked());
    e->BtnOK->click();
    EXPECT_EQ(field(QStringLiteral("KOD"), id), QStringLiteral("ODP"));
    EXPECT_EQ(field(QStringLiteral("CZY_ODPAD"), id).toInt(), 1);
}

TEST_F(ProductEditor, WithoutRecipesTheTypeIsFixedAndNotChecked)
{
    const int id = AddProduct(QStringLiteral("C"), QStringLiteral("Złożony"), 1);
    QPointer<TFormTabOneAddOrEdit> e = editor(id);
    EXPECT_FALSE(e->cmbType->isEnabled());
    EXPECT_FALSE(e->RecipePageShown());
    EXPECT_EQ(e->PageControl->currentWidget(), e->tabMain);
    TBoxAnswer ok;
    // The same save is refused with strtxtProdNoRecipe in the next test, where recipes are
    // switched on.
    e->BtnOK->click(); // composite without lines, and no recipe check
    EXPECT_TRUE(ok.Texts.isEmpty());
    EXPECT_EQ(read(id).ProductType, 1);
}

TEST_F(ProductEditor, RecipeLinesAreAddedEditedDeletedAndDroppedWithTheType)
{
    opt().IsProdRecipe = true;
    const int a = AddProduct(QStringLiteral("A"), QStringLiteral("Cement"));
    const int b = AddProduct(QStringLiteral("B"), QStringLiteral("Piasek"));
    // The second ingredient is itself composite and carries a norm number. That number is where
    // the suggestion looked for in cmbNrNormy comes from.
    exec(QStringLiteral("update TAB_1 set TYP = 1, NR_NORMY = 'PN-EN 206' where ID = %1").arg(b));
    QPointer<TFormTabOneAddOrEdit> e = adder();
    EXPECT_TRUE(e->cmbType->isEnabled());
    EXPECT_FALSE(e->RecipePageShown());
    EXPECT_GE(e->cmbNrNormy->findText(QStringLiteral("PN-EN 206")), 0); // the suggestions
    e->EdtCode->setText(QStringLiteral("MIX"));
    e->Edt1->setText(QStringLiteral("Beton"));
    e->cmbType->setCurrentIndex(1);
    EXPECT_TRUE(e->RecipePageShown());
    {
        // The inner block ends this answer object before the line windows are opened, so it takes
        // part in this single refusal.
        TBoxAnswer ok;
        e->BtnOK->click();
        EXPECT_EQ(ok.Texts, QStringList{strtxtProdNoRecipe});
        EXPECT_EQ(e->PageControl->currentWidget(), e->tabRecipe);
    }
    // Adds one line through the real line window. The handler is registered first because
    // actLineAddExecute() does not return until that window is closed.
    auto addLine = [&](int product, const QString &code, const QString &name, double percent) {
        OnNextModal<TFormProdLineRecipe>([=](TFormProdLineRecipe *l) {
            // The line window keeps the chosen product's ID in this property, while the two texts
            // are what the list displays. Setting it by hand stands in for picking the product
            // from a list.
            l->edtName->setProperty("Tag", product);
            l->edtCode->setText(code);
            l->edtName->setText(name);
            l->seAmount->setValue(percent);
            l->BtnOk->click();
        });
        e->actLineAddExecute();
    };
    addLine(a, QStringLiteral("A"), QStringLiteral("Cement"), 30);
    addLine(b, QStringLiteral("B"), QStringLiteral("Piasek"), 60);
    addLine(a, QStringLiteral("A"), QStringLiteral("Cement"), 5);
    ASSERT_EQ(e->lvLine->topLevelItemCount(), 3);
    EXPECT_EQ(e->lvLine->currentItem(), e->lvLine->topLevelItem(2)); // the last line selected
    EXPECT_EQ(e->lvLine->topLevelItem(1)->text(1), QStringLiteral("B Piasek"));
    // 30 + 60 + 5 = 95. The first product occurs twice, so a repeated ingredient is accepted and
    // both lines count.
    EXPECT_EQ(e->lblRecipeProcSum->text(), FloatToFixedText(95, 2) + QStringLiteral(" %"));
    // A line deleted before it was stored is not sent.
    {
        // The third line, with 5 percent, is still selected from the check above, so it is the one
        // deleted.
        TBoxAnswer yes(QMessageBox::Yes);
        e->actLineDelExecute();
    }
    EXPECT_EQ(e->lvLine->topLevelItemCount(), 2);
    e->cmbNrNormy->setCurrentText(QStringLiteral("  PN-1  "));
    e->dtpRecipeDate->setDate(QDate(2026, 3, 4));
    e->BtnOK->click();
    const int id = scalar(QStringLiteral("select ID from TAB_1 where KOD = 'MIX'")).toInt();
    ASSERT_GT(id, 0);
    // Rows are counted without regard to USUNIETY. If the deleted line had been inserted and then
    // marked as deleted, the count would be 3.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_1_RECEPTURA where ID_TAB_1_MAIN = %1").arg(id)).toInt(), 2);
    EXPECT_EQ(read(id).NormNumber, QStringLiteral("PN-1"));
    EXPECT_EQ(DelphiToQDateTime(read(id).RecipeDate), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));

    // Opened again: the stored lines; one changed through the line window.
    e = editor(id);
    EXPECT_TRUE(e->RecipePageShown());
    ASSERT_EQ(e->lvLine->topLevelItemCount(), 2);
    EXPECT_EQ(e->dtpRecipeDate->date(), QDate(2026, 3, 4));
    // The second stored line is "Piasek" with 60 percent. The selection decides which line
    // actLineEditExecute() opens.
    e->lvLine->setCurrentItem(e->lvLine->topLevelItem(1));
    OnNextModal<TFormProdLineRecipe>([](TFormProdLineRecipe *l) {
        EXPECT_EQ(l->edtName->text(), QStringLiteral("Piasek"));
        l->seAmount->setValue(65);
        l->BtnOk->click();
    });
    e->actLineEditExecute();
    EXPECT_EQ(e->lvLine->currentItem()->text(2), FloatToFixedText(65, 2));
    e->BtnOK->click();
    // The stored lines made 30 + 60 = 90 before this edit, so 30 + 65 = 95 proves that the change
    // was written. Lines marked as deleted are left out of the sum.
    EXPECT_EQ(scalar(QStringLiteral("select cast(sum(WARTOSC_PROC) as integer) from TAB_1_RECEPTURA "
                                    "where ID_TAB_1_MAIN = %1 and USUNIETY = 0")
                         .arg(id))
                  .toInt(),
              95);

    // Made simple: the recipe, its date and its numbers go.
    e = editor(id);
    // Index 0 is the simple type. The page is hidden at once, but the stored recipe goes only with
    // the save that follows.
    e->cmbType->setCurrentIndex(0);
    EXPECT_FALSE(e->RecipePageShown());
    e->BtnOK->click();
    EXPECT_EQ(read(id).ProductType, 0);
    EXPECT_TRUE(field(QStringLiteral("DATA_RECEPTURY"), id).isEmpty());
    EXPECT_TRUE(read(id).NormNumber.isEmpty());
    TRecipeLines lines;
    ModuleTabOne->GetRecipeLines(id, lines);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ProductEditor, AFailedSaveKeepsTheWindowAndItsRecipe)
{
    opt().IsProdRecipe = true;
    const int a = AddProduct(QStringLiteral("A"), QStringLiteral("Cement"));
    const int id = AddProduct(QStringLiteral("MIX"), QStringLiteral("Beton"), 1);
    exec(QStringLiteral("insert into TAB_1_RECEPTURA (ID, ID_TAB_1_MAIN, ID_TAB_1_RECEPT, WARTOSC_PROC) "
                        "values (gen_id(GEN_TAB_1_RECEPTURA_ID, 1), %1, %2, 40)")
             .arg(id)
             .arg(a));
    QPointer<TFormTabOneAddOrEdit> e = editor(id);
    e->cmbType->setCurrentIndex(0);
    e->Edt1->setText(QStringLiteral("Beton prosty"));
    // Closed after the editor has loaded its data, so it is the save that fails and not the
    // opening. The connection is opened again before the read at the end of the test.
    module->ConnectionVykDB->Close();
    // Answers the error message, which would otherwise wait for a user.
    TBoxAnswer ok;
    e->BtnOK->click();
    module->ConnectionVykDB->Open();
    ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->Edt1->text(), QStringLiteral("Beton prosty"));
    // Back to composite, the line is still there.
    e->cmbType->setCurrentIndex(1);
    // Switching to simple and trying to save must not have emptied the list. The lines may be
    // discarded only after a successful save; otherwise the operator would lose the recipe to a
    // broken connection.
    EXPECT_EQ(e->lvLine->topLevelItemCount(), 1);
    // The old name shows that nothing of the failed edit reached the table.
    EXPECT_EQ(read(id).Name, QStringLiteral("Beton"));
}

TEST_F(ProductEditor, OnlyAProductAddedFromTheWeighingWindowGoesIntoItsProductField)
{
    opt().ElemDirtValueActive = true;
    opt().MassUnitIdx = 2;
    TFrmWeight frame(nullptr, 1);
    table()->LookupFrame = &frame;
    DictWindowHooks().WeighingWindowOpen = [] { return true; };
    // The value -1 cannot come from the fields set below, so it would reveal that Take was not
    // called.
    double dirtMass = -1, dirtPercent = -1;
    WeighingDirtTarget().Shown = [] { return true; };
    WeighingDirtTarget().Take = [&](double m, double p) {
        dirtMass = m;
        dirtPercent = p;
    };
    const int old = AddProduct(QStringLiteral("OLD"), QStringLiteral("Stary"));
    // Gives the weighing a product of its own, so that an unwanted replacement shows as a changed
    // SelectedId.
    frame.SetValue(old, 0, QStringLiteral("Stary"), QStringLiteral("OLD"), 0, 0);

    // Added or edited from the list: the weighing's product stays.
    QPointer<TFormTabGrid> w = browse();
    OnNextModal<TFormTabOneAddOrEdit>([](TFormTabOneAddOrEdit *e) {
        e->EdtCode->setText(QStringLiteral("LST"));
        e->Edt1->setText(QStringLiteral("Z listy"));
        e->BtnOK->click();
    });
    w->AkcAdd->trigger();
    EXPECT_EQ(frame.SelectedId, old);
    w->reject();

    // Added from the weighing window while the wagon-sets window is open: left alone.
    DictWindowHooks().CompositionWindowOpen = [] { return true; };
    // True marks the window as opened from the weighing window. Even so, the open wagon-sets
    // window keeps the new product out of the weighing's field.
    QPointer<TFormTabOneAddOrEdit> e = adder(true);
    e->EdtCode->setText(QStringLiteral("W1"));
    e->Edt1->setText(QStringLiteral("Wagon"));
    e->BtnOK->click();
    EXPECT_EQ(frame.SelectedId, old);
    // An empty hook counts as the wagon-sets window being closed, which the last part needs.
    DictWindowHooks().CompositionWindowOpen = nullptr;

    // Created only now, so the single text expected below belongs to this last addition. The
    // answer Yes is what lets the waste values through to Take.
    TBoxAnswer yes(QMessageBox::Yes);
    e = adder(true);
    e->EdtCode->setText(QStringLiteral("N1"));
    e->Edt1->setText(QStringLiteral(" Nowy "));
    // 250 kg reach the weighing as 250 / 1000 = 0.25 tonnes, while the percentage is passed on
    // unchanged.
    e->seDirtKg->setValue(250);
    e->seDirtPercent->setValue(2.5);
    e->BtnOK->click();
    const int added = scalar(QStringLiteral("select ID from TAB_1 where KOD = 'N1'")).toInt();
    EXPECT_EQ(frame.SelectedId, added);
    EXPECT_EQ(frame.Edt->text(), QStringLiteral("Nowy"));
    EXPECT_EQ(yes.Texts, QStringList{strtxtProdWithDirtQuestion});
    EXPECT_DOUBLE_EQ(dirtMass, 0.25); // in the station's tonnes
    EXPECT_DOUBLE_EQ(dirtPercent, 2.5);
}

TEST_F(ProductEditor, EnterMovesAlongTheShownFieldsAndEscapeCloses)
{
    struct Case
    {
        bool Dirt, Piece;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.Dirt);
        opt().ElemDirtValueActive = c.Dirt;
        opt().IsWeighingItemAmount = c.Piece;
        QPointer<TFormTabOneAddOrEdit> e = adder();
        QApplication::setActiveWindow(e);
        // The order of this list is the order Enter must follow. The optional fields are appended
        // only when their option shows them, so with both options on the path has eight steps
        // instead of five.
        QList<QWidget *> expected = {e->Edt1, e->edtDesc, e->edtOzn, e->seDensity};
        if (c.Dirt)
            expected << e->seDirtKg << e->seDirtPercent;
        if (c.Piece)
            expected << e->seItemOneMass;
        expected << e->BtnOK;
        QWidget *at = e->EdtCode;
        at->setFocus();
        for (QWidget *next : expected) {
            // The key goes to the expected widget and not to the one that has the focus, so one
            // wrong step is reported once and does not spoil the steps after it.
            QTest::keyClick(at, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
            at = next;
        }
        QTest::keyClick(e, Qt::Key_Escape);
        EXPECT_TRUE(e.isNull() || !e->isVisible());
        // Removes the closed editor before the next round opens another one with different
        // options.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Enter moves on to BtnOK without pressing it, and Escape discards the window, so no product
    // may exist.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_1 where ID > 1")).toInt(), 0);
}

TEST_F(ProductEditor, AProductThatCannotBeReadIsNotOpened)
{
    TBoxAnswer ok;
    OpenProductEditor(nullptr, &opt(), table(), 987654);
    EXPECT_EQ(ok.Texts, QStringList{FormatText(strtxtProdNotRead, {987654})});
    // The failed read must leave the global pointer empty, with no half-opened window behind it.
    EXPECT_FALSE(FormTabOneAddOrEdit);
}

// Rights of an operator (level 2) on the product table (category 2).
struct ProductRightsCase
{
    const char *Name;
    std::vector<int> Granted;
    bool Add, Edit;
};

class ProductEditorRights : public ProductEditor, public ::testing::WithParamInterface<ProductRightsCase>
{
};

TEST_P(ProductEditorRights, AddAndEditOpenTheEditorOnlyWithTheirRight)
{
    const ProductRightsCase &c = GetParam();
    const int id = AddProduct(QStringLiteral("P"), QStringLiteral("Produkt"));
    // The user and level are changed before the list is opened, so its actions are worked out for
    // this operator.
    current.Id = 78;
    current.Level = 2;
    for (int t : c.Granted)
        grant(78, {t});
    QPointer<TFormTabGrid> w = browse();
    w->LocateId(id);
    w->UpdateActions();
    EXPECT_EQ(w->AkcAdd->isEnabled(), c.Add);
    EXPECT_EQ(w->AkcEdit->isEnabled(), c.Edit);
    int opened = 0;
    // Registered only before a call that should open the editor. reject() closes it again, so the
    // test stores nothing.
    auto expectEditor = [&] {
        OnNextModal<TFormTabOneAddOrEdit>([&](TFormTabOneAddOrEdit *e) {
            ++opened;
            e->reject();
        });
    };
    TBoxAnswer ok;
    if (c.Add)
        expectEditor();
    // The methods are called directly because triggering a disabled action does nothing. This way
    // the check inside the method is tested as well, and not just the greyed-out button.
    w->AkcAddExecute();
    if (c.Edit)
        expectEditor();
    w->AkcEditExecute();
    EXPECT_EQ(opened, int(c.Add) + int(c.Edit));
    // Each of the two calls either opens the editor or shows one refusal. With "AddOnly", one
    // window opens and one text remains.
    EXPECT_EQ(ok.Texts.size(), 2 - opened);
    for (const QString &t : ok.Texts)
        EXPECT_EQ(t, strtxtAccessError01);
}

INSTANTIATE_TEST_SUITE_P(Operators, ProductEditorRights,
                         ::testing::Values(ProductRightsCase{"None", {}, false, false},
                                           ProductRightsCase{"AddOnly", {1}, true, false},
                                           ProductRightsCase{"EditOnly", {2}, false, true},
                                           ProductRightsCase{"Both", {1, 2}, true, true}),
                         [](const auto &i) { return std::string(i.param.Name); });

TEST_F(ProductEditor, UpperCaseEntryAppliesToTheTextEditsOnly)
{
    opt().UpperLtr = true;
    QPointer<TFormTabOneAddOrEdit> e = adder();
    QTest::keyClicks(e->edtDesc, QStringLiteral("opis"));
    EXPECT_EQ(e->edtDesc->text(), QStringLiteral("OPIS"));
    // The number field is emptied so that the typed 2 is its whole content. It must still accept
    // digits while the upper-case option acts on the text fields.
    e->seDensity->clear();
    QTest::keyClicks(e->seDensity, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(e->seDensity->value(), 2.0);
    // SetUp does not reset this option, so it is switched off here for the tests that follow.
    opt().UpperLtr = false;
}
