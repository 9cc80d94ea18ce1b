// The stock windows offscreen, as an operator uses them, over a real station database:
// the store dialogs (a duplicate or a failing database keeps the dialog open and says
// so), the products of a store, manual operations in the station's unit and transfers,
// the stock window's trees, operation list and month filter, the process document
// (edited and stored again, refused as a whole, deleted) and the two printouts read
// back from their PDFs.
#include <gtest/gtest.h>

#include <QHeaderView>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTableView>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "core/widgets/frmAccessRights.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "invoices/contracts/modContract.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "shell/support/OptionsFixture.h"
#include "station/StationAssembly.h"
#include "stock/StockRegistration.h"
#include "stock/store/StockWidgets.h"
#include "stock/store/frmAddOrEditStock.h"
#include "stock/store/frmStockManualOp.h"
#include "stock/store/frmStockProcess.h"
#include "stock/store/frmStockProcessLine.h"
#include "stock/store/frmStore.h"
#include "stock/store/frmStoreProduct.h"
#include "stock/store/frmStoreReport.h"
#include "stock/support/StockFixture.h"
#include "support/WindowDriver.h"
#include "weighing/window/WeighingDevices.h"

using namespace DecimalLiterals;

namespace {

class StoreWindows : public StockDbTest
{
protected:
    // The base fixture runs first because the deletes below need its database.
    void SetUp() override
    {
        StockDbTest::SetUp();
        // Several cases count whole tables or tree nodes (no operation left after a deletion,
        // three nodes under the root), so rows from an earlier case would upset them. MAGAZYNY is
        // emptied last because the rows of MAGAZYN_PRODUKT carry a store's id.
        for (const char *t : {"MAGAZYN_OPERACJE", "MAGAZYN_STANY", "MAGAZYN_PROCES", "MAGAZYN_PRODUKT", "MAGAZYNY"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // The printouts find their templates in the source tree. The report case later points this
        // override at a folder that does not exist to provoke the template message, and TearDown
        // clears it.
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // The picker answers with the product the test names.
        StoreProductPicker() = [this](QWidget *, TWeightOpt *, TItemSimpleStore &item) {
            // With no product named the hook returns false and leaves the caller's item as it was.
            if (pickProduct <= 0)
                return false;
            item.ProductId = pickProduct;
            item.Description = pickName;
            return true;
        };
        // One recovery and one disposal process, so their places in the process combo are fixed:
        // index 1 is R3 with id 11, index 2 is D10. The process cases choose by these indexes, and
        // the decisions below refer to recovery 11, so another entry placed before them would
        // shift both.
        StockCataloguesLoader() = [](TStockProcessCatalogues &c) {
            c.Recovery = {{11, QStringLiteral("R3"), QStringLiteral("Recykling")}};
            c.Disposal = {{21, QStringLiteral("D10"), QStringLiteral("Termiczne przekształcanie")}};
            return true;
        };
    }
    void TearDown() override
    {
        // The hooks outlive the case, but what they capture does not: the picker holds this
        // fixture and the limit check of one case holds a local vector by reference. Left in place
        // they would be called with dangling references by the next case that opens a window.
        StoreProductPicker() = nullptr;
        StockCataloguesLoader() = nullptr;
        StockLimitCheck() = nullptr;
        PrinterTemplateFolderOverride.clear();
        StockDbTest::TearDown();
    }
    // A module over a connection that is not open: every call fails as on a dead server.
    struct DeadModule
    {
        // The member order matters: closed is declared before module, so it is already constructed
        // when its address is handed over. It gets the parameters of the working connection, hence
        // AutoReconnect is turned off; a connection that opened by itself would let the calls
        // through and the outage would be gone.
        explicit DeadModule(TWeightOpt *o) : module(nullptr, o, &closed)
        {
            closed.Params = db->params();
            closed.AutoReconnect = false;
            live = ModuleStore;
            ModuleStore = &module;
        }
        // The outage lasts as long as the object, so the cases put it in a block of its own around
        // the click that is to fail. The destructor puts the working module back even when the
        // block is left early.
        ~DeadModule() { ModuleStore = live; }
        TDbConnection closed;
        TModuleStore module;
        // The working module, borrowed for the time of the swap and not owned.
        TModuleStore *live;
    };
    // Counts the operations in force. A removed operation keeps its row with USUNIETY set to 1, so
    // a plain row count would also take in the earlier versions of an edited process.
    int operations() { return scalarInt(QStringLiteral("select count(*) from MAGAZYN_OPERACJE where USUNIETY = 0")); }
    // A process of one source line: mass kg of product from store from into resultProduct in
    // store to. The line is given back for its losses.
    static TStoreProcessItem *OneLineProcess(TStoreProcess &source, TStoreProcess &result, int from, int product,
                                            const QString &caption, const TDecimal &mass, int to, int resultProduct,
                                            const QString &resultName)
    {
        // The result gets a store and a product but no mass: the window works that out from the
        // source lines and their losses.
        result.StoreId = to;
        result.ProductId = resultProduct;
        result.ProductName = resultName;
        auto l = std::make_unique<TStoreProcessItem>();
        l->StoreId = from;
        l->ProductId = product;
        l->Caption = caption;
        l->Mass = mass;
        source.Lines.push_back(std::move(l));
        // The list owns the line through a unique_ptr, so the pointer given back stays good when
        // more lines are added and dies with source.
        return source.Lines.back().get();
    }
    int pickProduct = 0;
    QString pickName;
};

// One dialog is taken through a duplicate, an outage and a success without being reopened. It
// thereby shows that a refusal leaves the typed name and the dialog usable.
TEST_F(StoreWindows, AStoreDialogStaysOpenOnADuplicateOrADatabaseError)
{
    AddStore(QStringLiteral("Plac"));
    // Message boxes are modal and would halt the case at the first click. This object answers them
    // and keeps their texts in order, so it has to exist before the first button is pressed.
    vyktest::TBoxAnswer boxes;
    auto *d = TFormAddOrEditStock::CreateAdd(nullptr);
    d->show();
    // Differs from the stored "Plac" in case and in the spaces around it. Being refused shows that
    // names are trimmed and compared without regard to case.
    d->EdtStockName->setText(QStringLiteral(" plac "));
    d->BtnOk->click();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0], strtxtStockExists);
    {
        // The dialog was created while the database worked; the swap reaches it all the same
        // because it goes through the global ModuleStore at the click.
        DeadModule dead(&opt());
        d->EdtStockName->setText(QStringLiteral("Silos"));
        d->BtnOk->click();
    }
    EXPECT_TRUE(d->isVisible()) << "a failed add is no store 0";
    ASSERT_EQ(boxes.Texts.size(), 2);
    EXPECT_TRUE(boxes.Texts[1].startsWith(QStringLiteral("Nie udało się dodać magazynu"))) << boxes.Texts[1].toStdString();
    EXPECT_EQ(d->ResultId, 0);
    // From here the dialog is expected to close. With WA_DeleteOnClose on it would destroy itself,
    // and the result, id and name read below would belong to a freed object. The other cases turn
    // the attribute off for the same reason and delete the window themselves.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // Nothing is typed again: "Silos" is still in the field from the failed attempt, and the
    // working module is back.
    d->BtnOk->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_GT(d->ResultId, 0);
    EXPECT_EQ(d->ResultName, QStringLiteral("Silos"));
    delete d;
    // The global pointer to the open dialog is cleared when the dialog is destroyed, so no later
    // code finds a dead window through it.
    EXPECT_FALSE(FormAddOrEditStock);

    // Renaming writes the node's caption, and only on success.
    TStoreItem node;
    // A store node carries the store's id in both fields. The dialog keeps a pointer to the node
    // and writes the new caption into it, so the node has to outlive the dialog.
    node.ProductId = node.StoreId = AddStore(QStringLiteral("Wiata"));
    node.Caption = QStringLiteral("Wiata");
    auto *r = TFormAddOrEditStock::CreateRename(nullptr, &node);
    r->setAttribute(Qt::WA_DeleteOnClose, false);
    r->show();
    // Clashes with the "Silos" added above in all but case, so the rename is refused and the node
    // keeps its caption. The dialog stays open and takes the next name.
    r->EdtStockName->setText(QStringLiteral("SILOS"));
    r->BtnOk->click();
    EXPECT_EQ(node.Caption, QStringLiteral("Wiata"));
    // The trailing space is cut off before the name is stored and shown.
    r->EdtStockName->setText(QStringLiteral("Wiata duża "));
    r->BtnOk->click();
    EXPECT_EQ(node.Caption, QStringLiteral("Wiata duża"));
    delete r;
}

// Enter in the name of a new store adds it, as "Ok" does; so does it when renaming.
TEST_F(StoreWindows, EnterInTheNameAcceptsIt)
{
    vyktest::TBoxAnswer boxes;
    auto *d = TFormAddOrEditStock::CreateAdd(nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->show();
    // The keys are sent to the edit field itself, so the case covers the way from a key press in
    // that field to the dialog's acceptance without touching the button.
    d->EdtStockName->setFocus();
    QTest::keyClicks(d->EdtStockName, QStringLiteral("Hala"));
    QTest::keyClick(d->EdtStockName, Qt::Key_Return);
    EXPECT_EQ(d->result(), QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(d->ResultId, 0);
    EXPECT_EQ(d->ResultName, QStringLiteral("Hala"));
    delete d;

    TStoreItem node;
    node.ProductId = node.StoreId = AddStore(QStringLiteral("Wiata"));
    node.Caption = QStringLiteral("Wiata");
    auto *r = TFormAddOrEditStock::CreateRename(nullptr, &node);
    r->setAttribute(Qt::WA_DeleteOnClose, false);
    r->show();
    r->EdtStockName->setText(QStringLiteral("Wiata mała"));
    // Key_Enter is the key of the numeric pad, Key_Return above the one of the main block. Qt
    // reports them as different keys, so both are tried.
    QTest::keyClick(r->EdtStockName, Qt::Key_Enter);
    EXPECT_EQ(node.Caption, QStringLiteral("Wiata mała"));
    delete r;
}

// Moves between the two lists are pending until OK: the database is read after the moves, after a
// failed save and after a good one. The second half opens the same window for a user of level 2,
// who may not take products out.
TEST_F(StoreWindows, TheProductsOfAStoreAreSavedAsOneOrNotAtAll)
{
    const int s = AddStore(QStringLiteral("Plac"));
    const int p1 = AddProduct(QStringLiteral("A1"), QStringLiteral("Piasek"));
    const int p2 = AddProduct(QStringLiteral("A2"), QStringLiteral("Żwir"));
    Link(s, p1);
    // A receipt (type 3) of 5 kg gives product A1 a history. Taking it out of the store then costs
    // that history, which is what makes the window ask.
    ASSERT_GT(ModuleStore->AddStockOperation(s, p1, 3, 0, 0, 0, 0, 5, 0, 0, QString(), QDateTime()), 0);
    vyktest::TBoxAnswer boxes;
    auto *d = new TFormStoreProduct(nullptr, QStringLiteral("Plac"), s, &opt());
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->show();
    // Looks a product up by the code in the first column. It gives null when the code is not
    // listed, so the first use of each list is guarded by an assertion before the row is touched.
    auto find = [](QTreeWidget *l, const QString &code) -> QTreeWidgetItem * {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == code)
                return l->topLevelItem(i);
        return nullptr;
    };
    ASSERT_TRUE(find(d->ListViewStore, QStringLiteral("A1")));
    ASSERT_TRUE(find(d->ListViewProd, QStringLiteral("A2")));
    find(d->ListViewProd, QStringLiteral("A2"))->setSelected(true);
    d->BtnAddOne->click();
    find(d->ListViewStore, QStringLiteral("A1"))->setSelected(true);
    // A2 has already been moved in without a question, so the one box recorded here belongs to the
    // removal of A1.
    d->BtnDelOne->click();
    ASSERT_EQ(boxes.Texts.size(), 1) << "the history of A1 goes with it";
    EXPECT_EQ(boxes.Texts[0], strtxtStockProductsRemoveWarn);
    // True when exactly one link in force joins the store and the product. A removed link stays in
    // the table with USUNIETY set to 1 and does not count.
    auto held = [&](int product) {
        return scalarInt(QStringLiteral("select count(*) from MAGAZYN_PRODUKT where USUNIETY = 0 and ID_MAGAZYN = %1 "
                                        "and ID_PRODUKT = %2")
                             .arg(s)
                             .arg(product)) == 1;
    };
    EXPECT_TRUE(held(p1)) << "nothing is removed before OK";

    {
        DeadModule dead(&opt());
        d->BtnOk->click();
    }
    EXPECT_TRUE(d->isVisible()) << "a failed save does not close as if it was stored";
    ASSERT_EQ(boxes.Texts.size(), 2);
    EXPECT_TRUE(boxes.Texts[1].startsWith(QStringLiteral("Nie udało się zapisać"))) << boxes.Texts[1].toStdString();
    // The same pending moves are saved by a second click, with no need to choose the products
    // again.
    d->BtnOk->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    delete d;
    EXPECT_FALSE(held(p1));
    EXPECT_TRUE(held(p2));
    // The 5 kg received at the start no longer count: the operations of A1 went together with its
    // link.
    EXPECT_EQ(KeptLevel(s, p1), 0) << "with its history";

    // An operator moves nothing out of a store, not even by a double click.
    current.Level = 2;
    auto *o = new TFormStoreProduct(nullptr, QStringLiteral("Plac"), s, &opt());
    o->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(o->BtnDelOne->isEnabled());
    EXPECT_FALSE(o->BtnDelAll->isEnabled());
    o->ListViewStore->topLevelItem(0)->setSelected(true);
    // The signal is emitted directly, which goes round the disabled buttons. The handler of the
    // double click therefore has to check the right on its own; if it relied on the button's state
    // being seen by the user, A2 would leave the list here.
    emit o->ListViewStore->itemDoubleClicked(o->ListViewStore->topLevelItem(0), 0);
    EXPECT_EQ(o->ListViewStore->topLevelItemCount(), 1);
    delete o;
}

// A trigger in the database refuses the removal of a product, while the addition of another one
// passes. The save thus fails when part of it is already done, and must leave neither part behind.
TEST_F(StoreWindows, ARemovalRefusedHalfWayTakesBackTheAdditionsAndTellsTheServersText)
{
    // Made on the station's own connection, so that its next statements know the trigger.
    for (const char *ddl : {"create exception EX_TEST_KEEP 'the store keeps this product'",
                            "create trigger TR_TEST_KEEP for MAGAZYN_PRODUKT active before update as begin "
                            "if (new.USUNIETY = 1) then exception EX_TEST_KEEP; end"})
        ModuleDataBase->ConnectionVykDB->ExecuteDirect(QLatin1String(ddl));
    // The trigger and the exception are part of the database's schema and would hinder removals in
    // later cases. A destructor drops them even when an assertion ends the case early. The trigger
    // goes first because it uses the exception, and Firebird does not drop an object that another
    // one depends on.
    struct DropAfter
    {
        ~DropAfter()
        {
            ModuleDataBase->ConnectionVykDB->ExecuteDirect(QStringLiteral("drop trigger TR_TEST_KEEP"));
            ModuleDataBase->ConnectionVykDB->ExecuteDirect(QStringLiteral("drop exception EX_TEST_KEEP"));
        }
    } dropAfter;
    const int s = AddStore(QStringLiteral("Plac"));
    const int p1 = AddProduct(QStringLiteral("B1"), QStringLiteral("Piasek"));
    const int p2 = AddProduct(QStringLiteral("B2"), QStringLiteral("Żwir"));
    Link(s, p1);
    // Counts links in force, as in the case above.
    auto held = [&](int product) {
        return scalarInt(QStringLiteral("select count(*) from MAGAZYN_PRODUKT where USUNIETY = 0 and ID_MAGAZYN = %1 "
                                        "and ID_PRODUKT = %2")
                             .arg(s)
                             .arg(product)) == 1;
    };
    vyktest::TBoxAnswer boxes;
    auto *d = new TFormStoreProduct(nullptr, QStringLiteral("Plac"), s, &opt());
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->show();
    auto find = [](QTreeWidget *l, const QString &code) -> QTreeWidgetItem * {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == code)
                return l->topLevelItem(i);
        return nullptr;
    };
    ASSERT_TRUE(find(d->ListViewProd, QStringLiteral("B2")));
    find(d->ListViewProd, QStringLiteral("B2"))->setSelected(true);
    d->BtnAddOne->click();
    // The trigger fires on an update that sets USUNIETY to 1. Adding B2 sets no such flag and goes
    // through, so the refusal comes from removing B1.
    find(d->ListViewStore, QStringLiteral("B1"))->setSelected(true);
    d->BtnDelOne->click();
    d->BtnOk->click();
    EXPECT_TRUE(d->isVisible()) << "a refused save does not close as if it was stored";
    ASSERT_FALSE(boxes.Texts.isEmpty());
    // The text is the one given to the exception above, so the operator sees the reason from the
    // server and not just that the save failed.
    EXPECT_TRUE(boxes.Texts.last().contains(QStringLiteral("the store keeps this product"))) << boxes.Texts.last().toStdString();
    delete d;
    EXPECT_TRUE(held(p1));
    EXPECT_FALSE(held(p2)) << "the addition made before the refusal is taken back";
}

// One dialog books a receipt, a transfer and an issue in turn, with refusals between them. The
// levels run from 1500 kg to 1250 kg and then 1000 kg in the first store, which shows that the
// refused attempts changed nothing.
TEST_F(StoreWindows, AManualOperationIsBookedInTheStationsUnitAndToldWhenRefused)
{
    const int a = AddStore(QStringLiteral("Plac A"));
    const int b = AddStore(QStringLiteral("Plac B"));
    const int p = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
    Link(a, p);
    opt().MassUnitIdx = 2; // t
    vyktest::TBoxAnswer boxes;
    auto *d = new TFormStockManualOp(nullptr, TDecimal(), QStringLiteral("Piasek"), 0, 0, p, 0, a, &opt());
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->show();
    EXPECT_EQ(d->lblUnit->text(), QStringLiteral("t"));
    ASSERT_EQ(d->cmbOperTypes->count(), 3) << "receipt, issue and transfer";
    // Kinds are chosen by the operation type stored with the entry (3 receipt, 4 issue, 2
    // transfer), not by position, so a new order in the combo does not disturb the case.
    d->cmbOperTypes->setCurrentIndex(d->cmbOperTypes->findData(3));
    EXPECT_FALSE(d->cmbStoresDest->isVisible());
    // The text goes into the inner line edit as an operator would type it, with a decimal comma.
    // interpretText makes the spin box take it over as its value at once, without waiting for the
    // field to lose focus.
    d->edtMass->findChild<QLineEdit *>()->setText(QStringLiteral("1,5"));
    d->edtMass->interpretText();
    d->BtnOk->click();
    ASSERT_GT(d->LastOperationId(), 0) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    // The database keeps kilograms whatever unit the station shows: 1.5 t are stored as 1500.
    EXPECT_EQ(scalarDec(QStringLiteral("select NETTO from MAGAZYN_OPERACJE where ID = %1").arg(d->LastOperationId())),
              1500_d);
    EXPECT_EQ(boxes.Texts.value(0), strtxtStockOperDone) << "the dialog stays for the next one";
    EXPECT_TRUE(d->isVisible());

    // A transfer: to the same store refused; to a store without the product refused
    // with its reason; then booked on both sides.
    d->cmbOperTypes->setCurrentIndex(d->cmbOperTypes->findData(2));
    EXPECT_TRUE(d->cmbStoresDest->isVisible());
    d->cmbStoresDest->setCurrentIndex(d->cmbStoresDest->findData(a));
    // 0.25 t, that is 250 kg. The value stays in the dialog for the clicks below: two refusals,
    // the transfer, the failed attempt and the final issue.
    d->edtMass->SetDecimalValue(TDecimal::FromString(QStringLiteral("0.25")));
    d->BtnOk->click();
    EXPECT_EQ(boxes.Texts.last(), strtxtStockSrcOtherThanDest);
    d->cmbStoresDest->setCurrentIndex(d->cmbStoresDest->findData(b));
    d->BtnOk->click();
    EXPECT_EQ(boxes.Texts.last(), strtxtStockDestNoProduct);
    // The product is linked while the dialog is open. The next click succeeds, so the destination
    // is checked against the database at that moment and not from what was loaded on opening.
    Link(b, p);
    d->BtnOk->click();
    EXPECT_EQ(boxes.Texts.last(), strtxtStockOperDone);
    // 1500 kg received less the 250 kg transferred; the same 250 kg arrive in the other store.
    EXPECT_EQ(KeptLevel(a, p), 1250_d);
    EXPECT_EQ(KeptLevel(b, p), 250_d);

    // A database that fails books nothing and says so.
    const int before = operations();
    {
        DeadModule dead(&opt());
        // Repeats the transfer that has just succeeded, so nothing but the dead connection can be
        // the reason for the refusal.
        d->BtnOk->click();
    }
    EXPECT_TRUE(boxes.Texts.last().startsWith(QStringLiteral("Operacja nie została zapisana")))
        << boxes.Texts.last().toStdString();
    EXPECT_EQ(operations(), before);
    EXPECT_TRUE(LevelsMatchOperations());

    // Without "Nie zamykaj" the dialog closes after the operation.
    d->chbDontClose->setChecked(false);
    // An issue of the 250 kg still entered: 1250 - 250 leaves the 1000 kg checked at the end.
    d->cmbOperTypes->setCurrentIndex(d->cmbOperTypes->findData(4));
    d->BtnOk->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    delete d;
    EXPECT_EQ(KeptLevel(a, p), 1000_d);
}

// The rights of the stock window are read in four situations: an operator without rights, the same
// one with two rights granted, a station that keeps no stock, and an administrator.
TEST_F(StoreWindows, AnOperatorHasTheStockRightsHeIsGranted)
{
    // An operator of his own, whose rights no other case shares.
    current.Id = 7015;
    current.Level = 2;
    opt().Store = true;
    // Builds a window for the question and destroys it again, so each call sees the rights as they
    // are at that moment and not those of an earlier window.
    auto windowRights = [this](TWeightOpt *o) {
        TFormStore w(nullptr, o);
        return QList<bool>{w.CanAdd, w.CanEdit, w.CanDelete};
    };
    EXPECT_EQ(windowRights(&opt()), (QList<bool>{false, false, false}));
    ASSERT_TRUE(vyktest::GrantStationRights(opt(), current.Id, 15, {1, 3}))
        << "the rights list offers the stock rights";
    // The two numbers granted turn on adding and deleting and leave editing off, so a mix-up
    // between the three flags would show.
    EXPECT_EQ(windowRights(&opt()), (QList<bool>{true, false, true}));
    auto source = std::make_unique<TStoreProcess>(), result = std::make_unique<TStoreProcess>();
    // No process with this id is stored. The id makes the document one of an existing process, and
    // the case reads the state of the action without triggering it.
    result->ProcessId = 1;
    {
        TFormStockProcess d(nullptr, source.get(), result.get(), &opt());
        EXPECT_TRUE(d.actDelProcessAll->isEnabled()) << "deleting a process is the delete right";
    }
    // A station that keeps no stock lists no stock rights: none counts.
    opt().Store = false;
    EXPECT_EQ(windowRights(&opt()), (QList<bool>{false, false, false}));
    // The station still keeps no stock here, so the administrator's rights come from the level and
    // not from the list of granted ones.
    current.Level = 1;
    EXPECT_EQ(windowRights(&opt()), (QList<bool>{true, true, true})) << "administrators have them all";
}

// One window is followed from opening to the deletion of an operation: the question about
// recounting, the stores tree, the months tree with its filter, and the operation list. The two
// operations are chosen for their dates, one at the very first moment of March and one later in
// the month.
TEST_F(StoreWindows, TheStockWindowShowsStoresProductsOperationsAndMonths)
{
    const int a = AddStore(QStringLiteral("Plac A"));
    AddStore(QStringLiteral("Pusty"));
    const int p = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
    Link(a, p);
    const QDateTime march(QDate(2026, 3, 1), QTime(0, 0));
    const int first = ModuleStore->AddStockOperation(a, p, 3, 0, 0, 0, 0, 700, 0, 0, QStringLiteral("n1"), march);
    ASSERT_GT(first, 0);
    ASSERT_GT(ModuleStore->AddStockOperation(a, p, 4, 0, 0, 0, 0, 200, 0, 0, QString(),
                                             QDateTime(QDate(2026, 3, 20), QTime(8, 0))),
              0);
    // No to the recount, so the window shows the levels as the two operations left them.
    vyktest::TBoxAnswer boxes(QMessageBox::No);
    auto *w = new TFormStore(nullptr, &opt());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    // The question is asked after the window has been shown, from the event loop, so the case has
    // to wait for it instead of reading the list straight away.
    QTRY_VERIFY(!boxes.Texts.isEmpty());
    EXPECT_TRUE(boxes.Texts[0].endsWith(strtxtStore_002)) << "the recount is asked first";
    exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ = 'STORE_COUNTING_DATE'"));
    // With the stored date deleted, the label is read again and has to say that no count has been
    // made yet.
    w->ShowCountingDate();
    EXPECT_EQ(w->lblRefreshDate->text(), strtxtStoreCountDate + QStringLiteral("jeszcze nie przeliczono"));
    QTreeWidgetItem *root = w->TreeView->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), QStringLiteral("Lista magazynów"));
    ASSERT_EQ(root->childCount(), 3) << "two stores and the summary";
    QTreeWidgetItem *plac = nullptr, *empty = nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        // Nodes are told apart by the store id behind them and not by their order. The summary has
        // an id below zero, which is why the second branch asks for one above zero; otherwise it
        // could be taken for the empty store.
        const TStoreItem *it = TFormStore::ItemOf(root->child(i));
        if (it->StoreId == a)
            plac = root->child(i);
        else if (it->StoreId > 0)
            empty = root->child(i);
    }
    ASSERT_TRUE(plac && empty);
    // 700 kg received less 200 kg issued.
    EXPECT_EQ(plac->text(3), QStringLiteral("500"));
    // "Stan ogółem" and its figures stand inside the tree's pane at the window's size.
    {
        QHeaderView *h = w->TreeView->header();
        // Position plus width gives the right edge of the column, which must not pass the visible
        // part of the tree. The next check keeps this from being reached by squeezing the column
        // below the width its caption needs.
        EXPECT_LE(h->sectionViewportPosition(3) + h->sectionSize(3), w->TreeView->viewport()->width());
        EXPECT_GE(h->sectionSize(3), h->sectionSizeHint(3));
    }
    EXPECT_EQ(empty->childCount(), 0) << "a store without stock cannot be expanded";
    w->TreeView->setCurrentItem(plac);
    EXPECT_TRUE(w->AkcEditStockName->isEnabled());
    // Operations are searched for a product in a store. A store node alone does not name a
    // product, so the search is off until the product below it is chosen, and deleting a store is
    // off there in turn.
    EXPECT_FALSE(w->AkcFind->isEnabled());
    plac->setExpanded(true);
    ASSERT_EQ(plac->childCount(), 1);
    QTreeWidgetItem *product = plac->child(0);
    EXPECT_EQ(product->text(0), QStringLiteral("PS  Piasek"));
    w->TreeView->setCurrentItem(product);
    EXPECT_TRUE(w->AkcFind->isEnabled());
    EXPECT_FALSE(w->AkcDelStock->isEnabled());

    // The months tree: March's product sets the filter to the whole month, midnight of
    // the 1st included.
    w->pcStoreTree->setCurrentIndex(1);
    QTreeWidgetItem *year = w->vstTreeMonths->topLevelItem(0);
    ASSERT_TRUE(year);
    EXPECT_EQ(year->text(0), QStringLiteral("Rok 2026"));
    QTreeWidgetItem *marchNode = nullptr;
    // The months are searched by number because other nodes stand beside them, such as the one for
    // the whole year, which comes last.
    for (int i = 0; i < year->childCount(); ++i)
        if (TFormStore::ItemOf(year->child(i))->Month == 3)
            marchNode = year->child(i);
    ASSERT_TRUE(marchNode);
    EXPECT_EQ(year->child(year->childCount() - 1)->text(0), QStringLiteral("cały rok"));
    marchNode->setExpanded(true);
    QTreeWidgetItem *marchStore = nullptr;
    for (int i = 0; i < marchNode->childCount(); ++i)
        if (TFormStore::ItemOf(marchNode->child(i))->StoreId == a)
            marchStore = marchNode->child(i);
    ASSERT_TRUE(marchStore);
    marchStore->setExpanded(true);
    ASSERT_GE(marchStore->childCount(), 1);
    w->vstTreeMonths->setCurrentItem(marchStore->child(0));
    // The filter is set from the node directly. It has to start at 00:00 on 1 March, the exact
    // time of the first operation; a start even a minute later would list one operation instead of
    // two.
    w->SetMonthFilter(TFormStore::ItemOf(marchStore->child(0)));
    EXPECT_EQ(QDateTime(w->DT_From->date(), w->DTH_From->time()), march);
    EXPECT_EQ(w->DT_To->date(), QDate(2026, 3, 31));
    w->AkcFind->trigger();
    ASSERT_EQ(w->TreeViewOper->topLevelItemCount(), 2) << "the operation at midnight of the 1st is listed";
    EXPECT_EQ(w->TreeViewOper->topLevelItem(0)->text(11), QStringLiteral("Operacja magazynowa"));
    // The list remembers which link of store and product it was filled for, not the id of the
    // product.
    EXPECT_EQ(w->ListedStoreProductId(), LinkId(a, p));

    // A manual operation is deleted from the list.
    w->TreeViewOper->setCurrentItem(w->TreeViewOper->topLevelItem(0));
    // So far the boxes were answered No. The deletion is to go through, so the answer is changed
    // before the action is triggered.
    boxes.SetAnswer(QMessageBox::Yes);
    w->AkcDelStockOp->trigger();
    EXPECT_EQ(w->TreeViewOper->topLevelItemCount(), 1);
    EXPECT_TRUE(LevelsMatchOperations());
    delete w;
    EXPECT_FALSE(FormStore);
}

// The manual operation opened from the stock window starts on the store the operator
// stands on; over the tree's root or its summary it starts on the first store, never
// on an empty choice.
TEST_F(StoreWindows, TheManualOperationStartsOnTheStoreItWasOpenedFrom)
{
    const int a = AddStore(QStringLiteral("Plac A"));
    const int b = AddStore(QStringLiteral("Plac B"));
    // Declines the question about recounting, which comes up after the window is shown and would
    // otherwise stand in front of the dialogs opened below.
    vyktest::TBoxAnswer boxes(QMessageBox::No);
    auto *w = new TFormStore(nullptr, &opt());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QTRY_VERIFY(!boxes.Texts.isEmpty());
    QTreeWidgetItem *root = w->TreeView->topLevelItem(0);
    ASSERT_TRUE(root);
    QTreeWidgetItem *nodeB = nullptr, *summary = nullptr;
    // Finds the node of the second store and the summary, whose store id is -1. The second store
    // is used so that a dialog which simply took the first entry would be noticed when that is the
    // other one.
    for (int i = 0; i < root->childCount(); ++i) {
        const TStoreItem *it = TFormStore::ItemOf(root->child(i));
        if (it->StoreId == b)
            nodeB = root->child(i);
        else if (it->StoreId == -1)
            summary = root->child(i);
    }
    ASSERT_TRUE(nodeB && summary);
    TSimpleStoreList stores;
    // The expected first store is read from the same module and not assumed to be "Plac A",
    // because the case does not rely on the order in which stores are listed.
    ModuleStore->LoadStores(0, stores);
    ASSERT_FALSE(stores.empty());
    const int first = stores[0]->StoreId;
    ASSERT_TRUE(first == a || first == b);
    const std::vector<std::pair<QTreeWidgetItem *, int>> cases = {{nodeB, b}, {root, first}, {summary, first}};
    for (const auto &[node, expected] : cases) {
        w->TreeView->setCurrentItem(node);
        // Start values that the checks below do not accept. If the dialog did not open, they would
        // stay and the case would fail instead of passing on leftovers.
        int chosen = -2, shownStores = -1;
        QString caption;
        // The action opens the dialog modally and does not return until it closes. The timer is
        // therefore started beforehand and fires inside the dialog's own event loop, where it
        // notes the choice and rejects the dialog. The locals captured by reference are still
        // alive then.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(FormStockManualOp);
            shownStores = FormStockManualOp->cmbStoresSource->count();
            chosen = FormStockManualOp->SourceStoreId();
            caption = FormStockManualOp->cmbStoresSource->currentText();
            FormStockManualOp->reject();
        });
        w->AkcStockManualOp->trigger();
        // The closed dialog is freed by a deferred delete, which is carried out here by force. The
        // global pointer has to be empty before the next round, or the timer there could read the
        // dialog of this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!FormStockManualOp);
        EXPECT_EQ(shownStores, 2) << node->text(0).toStdString();
        EXPECT_EQ(chosen, expected) << node->text(0).toStdString();
        EXPECT_FALSE(caption.isEmpty()) << node->text(0).toStdString();
    }
    delete w;
}

// A station with no store yet: the empty store choice says so.
TEST_F(StoreWindows, TheManualOperationWithoutStoresSaysThereAreNone)
{
    // The fixture has emptied the table of stores, so the combo has no entry to choose and its
    // placeholder text becomes visible.
    auto *d = new TFormStockManualOp(nullptr, TDecimal(), QStringLiteral("Piasek"), 0, 3, 0, 0, 0, &opt());
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(d->cmbStoresSource->count(), 0);
    EXPECT_EQ(d->cmbStoresSource->currentIndex(), -1);
    EXPECT_EQ(d->cmbStoresSource->placeholderText(), QStringLiteral("brak magazynów: dodaj magazyn w oknie „Magazyn”"));
    delete d;
}

// A process of three lines, new: its third line's store does not hold the product.
TEST_F(StoreWindows, AProcessIsStoredWholeOrNotAtAll)
{
    const int src = AddStore(QStringLiteral("Surowce"));
    const int dst = AddStore(QStringLiteral("Wyroby"));
    const int p1 = AddProduct(QStringLiteral("S1"), QStringLiteral("Złom"));
    const int p2 = AddProduct(QStringLiteral("S2"), QStringLiteral("Kable"));
    const int p3 = AddProduct(QStringLiteral("S3"), QStringLiteral("Puszki"));
    const int r = AddProduct(QStringLiteral("W1"), QStringLiteral("Granulat"));
    // The third product is deliberately left without a link to the source store. The first two
    // lines are in order, so a save that kept them before meeting the third would show up in the
    // counts.
    Link(src, p1);
    Link(src, p2);
    Link(dst, r);
    // The window works on these two objects through pointers, so they must stay alive until it is
    // deleted.
    TStoreProcess result, source;
    result.OperDate = QDateTime(QDate(2026, 5, 10), QTime(14, 0));
    result.StoreId = dst;
    result.ProductId = r;
    result.ProductName = QStringLiteral("Granulat");
    for (int p : {p1, p2, p3}) {
        auto l = std::make_unique<TStoreProcessItem>();
        l->StoreId = src;
        l->ProductId = p;
        l->Caption = QStringLiteral("S");
        // The loss in kilograms comes off first and the percentage is taken from the rest: (1000 -
        // 50) × 0.975 = 926.25 kg for a line.
        l->Mass = 1000;
        l->LossKg = 50;
        l->LossPercent = TDecimal::FromString(QStringLiteral("2.5"));
        l->Days = 3;
        source.Lines.push_back(std::move(l));
    }
    vyktest::TBoxAnswer boxes;
    auto *w = new TFormStockProcess(nullptr, &source, &result, &opt());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    EXPECT_TRUE(w->ChBoxW->isChecked()) << "another product as the result is waste made";
    EXPECT_FALSE(w->ChBoxW->isEnabled());
    // Three lines of 1000 kg each; the 2778.75 kg left after the losses are what the result store
    // receives.
    EXPECT_EQ(w->lblMassSum->text(), QStringLiteral("SUMA:  3000 kg")) << "the masses before loss";
    w->BtnOk->click();
    EXPECT_EQ(boxes.Texts.value(0), strtxtStockChooseProcess);
    w->cmbProcess->setCurrentIndex(1);
    // R3 is a recovery process, so choosing it ticks this box without the operator's doing.
    EXPECT_TRUE(w->ChBoxOd->isChecked());
    w->BtnOk->click();
    EXPECT_EQ(boxes.Texts.last(), strtxtStockSrcNoProduct);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(operations(), 0);
    // The header of the process is taken back too, not just the operations of its lines.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from MAGAZYN_PROCES")), 0);

    // With the third product in its store the whole process is booked: the result
    // (926.25 kg a line) three days later, every line at the process date.
    Link(src, p3);
    w->BtnOk->click();
    ASSERT_EQ(w->result(), QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    delete w;
    // Three issues from the source store and one receipt of the result.
    EXPECT_EQ(operations(), 4);
    // 3 × 926.25 kg.
    EXPECT_EQ(KeptLevel(dst, r), TDecimal::FromString(QStringLiteral("2778.75")));
    // The process date of 10 May 14:00 plus the 3 days of the lines. Cutting the text to 16
    // characters leaves out the seconds.
    EXPECT_EQ(scalar(QStringLiteral("select DATA_OPERACJI from MAGAZYN_OPERACJE where ID_TYP_WAZENIA = 3")).left(16),
              QStringLiteral("2026-05-13 14:00"));
    EXPECT_TRUE(LevelsMatchOperations());

    // Edited again through the window as loaded: the second line's mass changes.
    const int resultOper = scalarInt(QStringLiteral("select ID from MAGAZYN_OPERACJE where ID_TYP_WAZENIA = 3"));
    TStoreProcess loadedResult, loadedSource;
    // A process is loaded by the id of its result operation, and the source lines are found from
    // there.
    ASSERT_TRUE(ModuleStore->LoadProcess(resultOper, loadedResult, loadedSource));
    ASSERT_EQ(loadedSource.Lines.size(), 3u);
    auto *e = new TFormStockProcess(nullptr, &loadedSource, &loadedResult, &opt());
    e->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(e->RecoveryId(), 11) << "the stored process is chosen";
    e->lvItems->setCurrentItem(e->lvItems->topLevelItem(1));
    // Set up before the action is triggered, because the line dialog is modal and the trigger does
    // not return until it has been closed.
    vyktest::OnNextModal<TFormStockProcessLine>([](TFormStockProcessLine *l) {
        l->seMass->SetDecimalValue(500);
        l->seMassMinusKg->SetDecimalValue(0);
        l->seMassMinusPercent->SetDecimalValue(0);
        l->BtnOk->click();
    });
    e->AkcItemEdit->trigger();
    EXPECT_EQ(e->lvItems->topLevelItem(1)->text(3), QStringLiteral("500"));

    // The result operation removed behind the window's back cannot be removed again:
    // nothing is stored twice, and the operator is told.
    exec(QStringLiteral("update MAGAZYN_OPERACJE set USUNIETY = 1 where ID = %1").arg(resultOper));
    // Saving an edited process removes its old operations and writes new ones. The old result can
    // no longer be removed, so the whole save has to stop there.
    e->BtnOk->click();
    EXPECT_EQ(boxes.Texts.last(), strtxtStockProcessOldOperFailed);
    // The three source operations are still in force and the result is the one marked as removed
    // by hand; a save that had gone on would have left more.
    EXPECT_EQ(operations(), 3);
    exec(QStringLiteral("update MAGAZYN_OPERACJE set USUNIETY = 0 where ID = %1").arg(resultOper));
    // The flag was switched directly in the table, so the levels are computed anew before the next
    // save builds on them.
    exec(QStringLiteral("execute procedure PR_MAGAZYN_OBLICZ_STANY(0, null, null)"));
    e->BtnOk->click();
    ASSERT_EQ(e->result(), QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    delete e;
    EXPECT_EQ(operations(), 4);
    // Two unchanged lines and the edited one without losses: 2 × 926.25 + 500 = 2352.50 kg.
    EXPECT_EQ(KeptLevel(dst, r), TDecimal::FromString(QStringLiteral("2352.50")));
    // Nothing was ever received of this product, and a level may go below zero. It stands at -500
    // and not at -1500, so the 1000 kg of the old line were taken back.
    EXPECT_EQ(KeptLevel(src, p2), -500_d);
    EXPECT_TRUE(LevelsMatchOperations());

    // Deleted as a whole.
    const int newResult = scalarInt(QStringLiteral("select ID from MAGAZYN_OPERACJE where ID_TYP_WAZENIA = 3 and USUNIETY = 0"));
    TStoreProcess dr, ds;
    // The edit wrote a new result operation with a new id while the old row stayed as removed.
    // Loading by the earlier id would fetch the wrong version.
    ASSERT_TRUE(ModuleStore->LoadProcess(newResult, dr, ds));
    boxes.SetAnswer(QMessageBox::Yes);
    auto *del = new TFormStockProcess(nullptr, &ds, &dr, &opt());
    del->setAttribute(Qt::WA_DeleteOnClose, false);
    // This window is never shown, so isVisible would be false for each of its buttons. isVisibleTo
    // tells whether the button would appear together with the window.
    ASSERT_TRUE(del->BtnDelProcess->isVisibleTo(del));
    del->BtnDelProcess->click();
    EXPECT_EQ(del->result(), QDialog::Accepted);
    delete del;
    EXPECT_EQ(operations(), 0);
    EXPECT_TRUE(LevelsMatchOperations());
}

TEST_F(StoreWindows, TheLimitCheckInformsWithTheStoresNameAndNeverRefuses)
{
    const int src = AddStore(QStringLiteral("Odpady"));
    const int dst = AddStore(QStringLiteral("Wyroby"));
    const int p = AddProduct(QStringLiteral("O1"), QStringLiteral("Folia"));
    const int r = AddProduct(QStringLiteral("W2"), QStringLiteral("Regranulat"));
    Link(src, p);
    Link(dst, r);
    std::vector<TStockLimitQuery> asked;
    // The recovery question is recognised by its recovery id and gets state 3 with a full row. Any
    // other question gets -1 and a row that holds a message and no figures. The vector is captured
    // by reference, which lasts as long as this case.
    StockLimitCheck() = [&](const TStockLimitQuery &q, std::vector<TStockLimitRow> &rows) {
        asked.push_back(q);
        if (q.RecoveryId > 0) {
            rows.push_back({QStringLiteral("D/1"), QStringLiteral("900 kg"), QStringLiteral("200 kg"),
                            QStringLiteral("1100 kg"), QStringLiteral("1000 kg"), QStringLiteral("Limit przekroczony"),
                            QString()});
            return 3;
        }
        rows.push_back({QString(), QString(), QString(), QString(), QString(), QStringLiteral("brak połączenia"),
                        QString()});
        return -1;
    };
    TStoreProcess result, source;
    OneLineProcess(source, result, src, p, QStringLiteral("O1 Folia"), 200_d, dst, r, QStringLiteral("Regranulat"));
    vyktest::TBoxAnswer boxes;
    auto *w = new TFormStockProcess(nullptr, &source, &result, &opt());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Choosing the process sets off the checks. The questions are read from the end of the list
    // because opening the window may have asked some before.
    w->cmbProcess->setCurrentIndex(1); // R3
    ASSERT_FALSE(asked.empty());
    // The recovery check asks for the source product in the destination store; the
    // waste-made check for the result product anywhere.
    const TStockLimitQuery &od = asked[asked.size() - 2];
    EXPECT_EQ(od.RecoveryId, 11);
    EXPECT_EQ(od.StoreId, dst);
    EXPECT_EQ(od.ProductId, p);
    // The line has no losses, so its full 200 kg are asked about.
    EXPECT_EQ(od.MassKg, 200_d);
    EXPECT_EQ(asked.back().ProductId, r);
    EXPECT_EQ(asked.back().StoreId, 0);
    ASSERT_EQ(w->lvInfos->topLevelItemCount(), 2);
    QTreeWidgetItem *row = w->lvInfos->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("D/1"));
    // The rows returned by the check hold no store. The window adds the name of the store it asked
    // about, and the other columns come from the row.
    EXPECT_EQ(row->text(2), QStringLiteral("Wyroby")) << "the store checked";
    EXPECT_EQ(row->text(3), QStringLiteral("200 kg"));
    EXPECT_EQ(row->text(4), QStringLiteral("1100 kg"));
    EXPECT_EQ(row->text(6), QStringLiteral("Limit przekroczony"));
    EXPECT_EQ(w->lvInfos->topLevelItem(1)->text(6), QStringLiteral("brak połączenia"));
    // Of the two answers, 3 and -1, the failed check decides the state of the whole document.
    EXPECT_EQ(w->LimitState(), -1) << "a check that could not be made is not taken for no contract";
    // The check informs only: the process is stored all the same.
    w->BtnOk->click();
    EXPECT_EQ(w->result(), QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    delete w;
    // One issue from the source store and one receipt of the result.
    EXPECT_EQ(operations(), 2);
}

// The same way as in the case above, but with the registered limit check and a decision stored in
// the database instead of prepared answers.
TEST_F(StoreWindows, TheProcessDocumentShowsTheLimitsOfARealDecision)
{
    const int src = AddStore(QStringLiteral("Odpady"));
    const int dst = AddStore(QStringLiteral("Wyroby"));
    const int p = AddProduct(QStringLiteral("O7"), QStringLiteral("Folia PE"));
    const int r = AddProduct(QStringLiteral("W7"), QStringLiteral("Regranulat PE"));
    Link(src, p);
    Link(dst, r);
    exec(QStringLiteral("update or insert into PROCESY_ODZYSKU (ID, KOD, OPIS) values (11, 'R3', 'Recykling') "
                        "matching (ID)"));
    TContractItem c;
    c.ContractType = ctDecision;
    c.Number = QStringLiteral("DEC/R3/1");
    // The validity is counted from the current day, from yesterday to thirty days ahead, so the
    // decision is in force whenever the case is run. ContractDayEnd stretches the end to the close
    // of the last day.
    c.DateFrom = QDateTimeToDelphi(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    c.DateTo = ContractDayEnd(QDateTimeToDelphi(QDateTime(QDate::currentDate().addDays(30), QTime(0, 0))));
    // The same id as the R3 entry of the process catalogue in the fixture; this is what ties the
    // decision to the process chosen in the window.
    c.RecoveryId = 11;
    c.IsOd = true;
    TContractLineItem line;
    line.ProductId = p;
    line.LimitTo = 150_d; // the 200 kg of the process go over it
    line.LimitType = 0;
    c.GetOpenGroup()->AddLine(line);
    // The decision has to be stored before the window is opened, since the check reads it from the
    // database.
    ASSERT_GT(EnsureModuleContract(&opt())->SaveContract(c), 0) << EnsureModuleContract(&opt())->LastError.toStdString();

    // Puts the real check into the hook, which TearDown of the previous case left empty. It has to
    // be there before the process is chosen.
    RegisterStockLimitCheck();
    TStoreProcess result, source;
    OneLineProcess(source, result, src, p, QStringLiteral("O7 Folia PE"), 200_d, dst, r, QStringLiteral("Regranulat PE"));
    vyktest::TBoxAnswer boxes;
    auto *w = new TFormStockProcess(nullptr, &source, &result, &opt());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->cmbProcess->setCurrentIndex(1); // R3
    ASSERT_GE(w->lvInfos->topLevelItemCount(), 1);
    QTreeWidgetItem *row = w->lvInfos->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("DEC/R3/1"));
    EXPECT_EQ(row->text(2), QStringLiteral("Wyroby")) << "the store checked";
    EXPECT_EQ(w->LimitState(), 3) << "the process's 200 kg exceed the decision's 150 kg";
    // The check informs only: the process is stored all the same.
    w->BtnOk->click();
    EXPECT_EQ(w->result(), QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    delete w;
}

// A decision of 1000 kg meets a weighing, a process of its own kind and a process of another kind.
// The accepted amount is then read in three ways that have to agree: the check, the report
// procedure and the process document.
TEST_F(StoreWindows, ADecisionCountsTheLinesOfItsProcessesOnce)
{
    const int src = AddStore(QStringLiteral("Odpady"));
    const int dst = AddStore(QStringLiteral("Wyroby"));
    const int p = AddProduct(QStringLiteral("O8"), QStringLiteral("Folia PP"));
    const int r = AddProduct(QStringLiteral("W8"), QStringLiteral("Regranulat PP"));
    Link(src, p);
    Link(dst, r);
    TContractItem c;
    c.ContractType = ctDecision;
    c.Number = QStringLiteral("DEC/R3/8");
    c.DateFrom = QDateTimeToDelphi(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    c.DateTo = ContractDayEnd(QDateTimeToDelphi(QDateTime(QDate::currentDate().addDays(30), QTime(0, 0))));
    c.RecoveryId = 11;
    c.IsOd = true;
    TContractLineItem line;
    line.ProductId = p;
    line.LimitTo = 1000_d;
    line.LimitType = 0;
    c.GetOpenGroup()->AddLine(line);
    TModuleContract *contracts = EnsureModuleContract(&opt());
    ASSERT_GT(contracts->SaveContract(c), 0) << contracts->LastError.toStdString();
    Weigh(p, 0, 1300, 1000); // 300 kg weighed in

    // A process of 200 kg under R3, less 20 kg and 10 % of the rest: 162 kg reach it.
    // Another under D10 is not the decision's.
    auto process = [&](int processIndex, const TDecimal &mass, const TDecimal &lossKg, const TDecimal &lossPercent) {
        // Each call stores a separate process through the window, as an operator would, and gives
        // back the id of its result operation.
        TStoreProcess result, source;
        TStoreProcessItem *l =
            OneLineProcess(source, result, src, p, QStringLiteral("O8 Folia PP"), mass, dst, r, QStringLiteral("Regranulat PP"));
        l->LossKg = lossKg;
        l->LossPercent = lossPercent;
        vyktest::TBoxAnswer boxes;
        auto *w = new TFormStockProcess(nullptr, &source, &result, &opt());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->cmbProcess->setCurrentIndex(processIndex);
        w->BtnOk->click();
        EXPECT_EQ(w->result(), QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
        delete w;
        // The result is the one receipt of a process and has just been written, so the highest id
        // among the receipts is its own.
        return scalarInt(QStringLiteral("select max(ID) from MAGAZYN_OPERACJE where ID_TYP_WAZENIA = 3"));
    };
    // (200 - 20) × 0.9 = 162 kg count against the decision.
    const int stored = process(1, 200_d, 20_d, 10_d);
    // 500 kg under D10. If they were counted too, the accepted amount would be 962 kg instead of
    // 462 kg, and the 100 kg asked about below would go over the limit.
    process(2, 500_d, 0_d, 0_d);

    // A new document counts the weighing and the stored process: 300 + 162.
    std::vector<TContractInfoItem> rows;
    // The first argument names the stored process whose own lines are to be left out; 0 stands for
    // a new document, which has none. The 100 kg asked about fit in: 462 + 100 is below 1000.
    ASSERT_EQ(contracts->CheckContractLimits(0, ctDecision, QDateTime::currentDateTime(), p, 0, dst, -1, 11, 0, 100_d,
                                             rows),
              ccWithinLimits);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Accepted, 462_d);
    // The stored process checked again leaves its own line out.
    ASSERT_EQ(contracts->CheckContractLimits(stored, ctDecision, QDateTime::currentDateTime(), p, 0, dst, -1, 11, 0,
                                             162_d, rows),
              ccWithinLimits);
    ASSERT_EQ(rows.size(), 1u);
    // Just the weighing is left. The 162 kg are passed in as the amount being checked, so counting
    // them here as well would take them twice.
    EXPECT_EQ(rows[0].Accepted, 300_d);
    // The report counts what the check counts.
    EXPECT_EQ(scalar(QStringLiteral("select PRZYJECIE from PR_UMOWY_LIMITY(1, 0, 0, 0, '%1')").arg(c.Id)),
              QStringLiteral("462.000"));

    // Opened from the stock window, the document shows 300 accepted and its own 162.
    RegisterStockLimitCheck();
    TStoreProcess lr, ls;
    // Loaded by the id of its result operation, which is also what lets the check recognise the
    // process as already stored.
    ASSERT_TRUE(ModuleStore->LoadProcess(stored, lr, ls));
    auto *e = new TFormStockProcess(nullptr, &ls, &lr, &opt());
    e->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_GE(e->lvInfos->topLevelItemCount(), 1);
    QTreeWidgetItem *row = e->lvInfos->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("DEC/R3/8"));
    EXPECT_EQ(row->text(3), QStringLiteral("162"));
    // 300 kg accepted without this process plus its own 162 kg. Starting from 462 kg instead would
    // give the 624 named in the message.
    EXPECT_EQ(row->text(4), QStringLiteral("462")) << "not 624: the process is not counted twice";
    delete e;
}

// The report is printed to a PDF for each mass unit and in its detailed form, then a single
// operation is printed, and last a report without a template is tried. The text read back from the
// files is compared, so the whole way from database to page is covered.
TEST_F(StoreWindows, TheReportAndTheOperationDocumentPrintTheirUnits)
{
    const int a = AddStore(QStringLiteral("Plac A"));
    const int p = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
    Link(a, p);
    const int op = ModuleStore->AddStockOperation(a, p, 3, 0, 0, 0, 0, 1234, 0, 0, QStringLiteral("dostawa"),
                                                  QDateTime(QDate(2026, 2, 2), QTime(9, 0)));
    ASSERT_GT(op, 0);
    QTemporaryDir dir;
    // The same 1234 kg in the three units: whole kilograms, three decimals in Mg and two in t, so
    // 1.234 t is printed as 1,23.
    struct Case
    {
        int unit;
        QString header, amount;
    } cases[] = {{0, QStringLiteral("[kg]"), QStringLiteral("1234")},
                 {1, QStringLiteral("[Mg]"), QStringLiteral("1,234")},
                 {2, QStringLiteral("[t]"), QStringLiteral("1,23")}};
    // The six matches expected below are three rows (store, product, total) with the amount as
    // received and as state. The spaces around it keep "1,23" from being found inside a longer
    // number, and QString::count also finds matches that overlap, so neighbouring figures sharing
    // one space are both counted.
    for (const Case &c : cases) {
        opt().MassUnitIdx = c.unit;
        auto *r = new TFormStoreReport(nullptr, false);
        r->setAttribute(Qt::WA_DeleteOnClose, false);
        // With a file name set, the report is written there and can be read back.
        r->PdfFile = dir.filePath(QStringLiteral("r%1.pdf").arg(c.unit));
        EXPECT_EQ(r->cmbStores->itemText(0), QStringLiteral("Wszystkie"));
        r->BtnDoReport->click();
        delete r;
        const auto pages = vyktest::ReadPdf(dir.filePath(QStringLiteral("r%1.pdf").arg(c.unit)));
        ASSERT_EQ(pages.size(), 1u) << c.unit;
        EXPECT_TRUE(pages[0].All.contains(QStringLiteral("RAPORT STANU MAGAZYNU")));
        EXPECT_TRUE(pages[0].All.contains(QStringLiteral("Stan magazynu na dzień:")));
        EXPECT_TRUE(pages[0].All.contains(c.header)) << pages[0].All.toStdString();
        EXPECT_TRUE(pages[0].All.contains(QStringLiteral("Piasek")));
        // The store, its product and the total, each in the unit's format.
        EXPECT_EQ(pages[0].All.count(QLatin1Char(' ') + c.amount + QLatin1Char(' ')), 6)
            << c.unit << pages[0].All.toStdString();
    }
    // The detailed form splits every amount into weighings and stock operations.
    opt().MassUnitIdx = 0;
    {
        auto *r = new TFormStoreReport(nullptr, false);
        r->setAttribute(Qt::WA_DeleteOnClose, false);
        r->PdfFile = dir.filePath(QStringLiteral("det.pdf"));
        r->chbDetails->setChecked(true);
        r->chbDateFrom->setChecked(true);
        r->dtpDateFrom->setDate(QDate(2026, 1, 1));
        r->BtnDoReport->click();
        delete r;
        const auto det = vyktest::ReadPdf(dir.filePath(QStringLiteral("det.pdf")));
        ASSERT_EQ(det.size(), 1u);
        EXPECT_TRUE(det[0].All.contains(QStringLiteral("Oper. magazynowe"))) << det[0].All.toStdString();
        EXPECT_TRUE(det[0].All.contains(QStringLiteral("Stan magazynu z zakresu dat od 2026-01-01")))
            << det[0].All.toStdString();
        // A lower bound here, because the split into weighings and stock operations repeats the
        // amount in further columns.
        EXPECT_GE(det[0].All.count(QStringLiteral(" 1234 ")), 6) << det[0].All.toStdString();
    }
    const QString doc = dir.filePath(QStringLiteral("oper.pdf"));
    ASSERT_TRUE(ModuleStore->PrintOperation(op, 0, false, doc)) << ModuleStore->LastError.toStdString();
    const auto pages = vyktest::ReadPdf(doc);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("KWIT OPERACJI MAGAZYNOWEJ"))) << pages[0].All.toStdString();
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("dostawa")));

    // A missing template is told, and the window stays for another try.
    PrinterTemplateFolderOverride = dir.filePath(QStringLiteral("none"));
    vyktest::TBoxAnswer boxes;
    // No file name is given this time: the message about the template comes before anything is
    // printed.
    auto *r = new TFormStoreReport(nullptr, false);
    r->setAttribute(Qt::WA_DeleteOnClose, false);
    r->show();
    r->BtnDoReport->click();
    EXPECT_TRUE(r->isVisible());
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("Brak szablonu wydruku"))) << boxes.Texts[0].toStdString();
    delete r;
}

// The stock report's amounts and totals are exact sums printed by the station's rule:
// two products taking in thirds and halves, each store and the total rounded half away
// from zero in the unit's decimals (printf would print 1.005 t as "1,00" and 0.5 kg as "0").
TEST_F(StoreWindows, TheReportSumsThirdsAndHalvesExactly)
{
    const int a = AddStore(QStringLiteral("Plac B"));
    const int p = AddProduct(QStringLiteral("PS"), QStringLiteral("Piasek"));
    const int q = AddProduct(QStringLiteral("ZW"), QStringLiteral("Zwir"));
    Link(a, p);
    Link(a, q);
    const QDateTime when(QDate(2026, 2, 2), QTime(9, 0));
    // Piasek: 3 × 333.33 + 0.50 = 1000.49 kg; Zwir: 2 × 2.25 = 4.50 kg; the store 1004.99 kg
    // (in Mg and t the database gives three decimals: 1.000, 0.005 and 1.005).
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(ModuleStore->AddStockOperation(a, p, 3, 0, 0, 0, 0, TDecimal::FromString(QStringLiteral("333.33")), 0,
                                                 0, QString(), when), 0);
    // Brings the 999.99 kg of the three receipts to 1000.49 kg, just below the half, so in
    // kilograms the product rounds down.
    ASSERT_GT(ModuleStore->AddStockOperation(a, p, 3, 0, 0, 0, 0, TDecimal::FromString(QStringLiteral("0.5")), 0, 0,
                                             QString(), when), 0);
    for (int i = 0; i < 2; ++i)
        ASSERT_GT(ModuleStore->AddStockOperation(a, q, 3, 0, 0, 0, 0, TDecimal::FromString(QStringLiteral("2.25")), 0,
                                                 0, QString(), when), 0);
    QTemporaryDir dir;
    // In kilograms 1000.49 goes down to 1000, 4.50 goes up to 5 and 1004.99 up to 1005. In tonnes
    // rounding starts from the three decimals the database gives: the store's 1.005 becomes 1,01,
    // while 1.00499 taken straight to two decimals would give 1,00.
    struct Case
    {
        int unit;
        QString piasek, zwir, store;
    } cases[] = {{0, QStringLiteral("1000"), QStringLiteral("5"), QStringLiteral("1005")},
                 {1, QStringLiteral("1,000"), QStringLiteral("0,005"), QStringLiteral("1,005")},
                 {2, QStringLiteral("1,00"), QStringLiteral("0,01"), QStringLiteral("1,01")}};
    for (const Case &c : cases) {
        opt().MassUnitIdx = c.unit;
        const QString pdf = dir.filePath(QStringLiteral("s%1.pdf").arg(c.unit));
        // The report date of 1 March lies after the receipts of 2 February, so they belong to the
        // state it prints.
        ASSERT_TRUE(ModuleStore->PrintStoreReport(0, false, false, false, QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                                  QDateTime(), pdf))
            << ModuleStore->LastError.toStdString();
        const auto pages = vyktest::ReadPdf(pdf);
        ASSERT_EQ(pages.size(), 1u) << c.unit;
        const QString all = pages[0].All;
        // The space after the amount matters: without it "1,00" would also be found at the start
        // of "1,000", and a wrong number of decimals would pass.
        EXPECT_TRUE(all.contains(QStringLiteral("Piasek ") + c.piasek + QLatin1Char(' '))) << c.unit << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("Zwir ") + c.zwir + QLatin1Char(' '))) << c.unit << all.toStdString();
        // The store row and the report's total: in, out (0) and state each.
        EXPECT_GE(all.count(QLatin1Char(' ') + c.store + QLatin1Char(' ')), 4) << c.unit << all.toStdString();
    }
    opt().MassUnitIdx = 0;
}

// The weighing window reaches the stock window through a hook, which assembling the station fills
// in. The case calls the hook as the label would and checks that one window opens and is gone
// afterwards.
TEST_F(StoreWindows, TheWeighingWindowsLabelOpensOneStockWindow)
{
    // The hook is global and AssembleStation replaces it, so the earlier value is kept and put
    // back at the end for the cases that follow.
    const weighwin::TStoreWindow saved = weighwin::StoreWindow();
    AssembleStation();
    ASSERT_TRUE(weighwin::StoreWindow());
    vyktest::TBoxAnswer boxes(QMessageBox::No);
    bool seen = false;
    // The hook runs the window modally and returns when it closes, so the closing has to be
    // arranged before the call.
    vyktest::OnNextModal<TFormStore>([&](TFormStore *w) {
        seen = true;
        w->AkcClose->trigger();
    });
    weighwin::StoreWindow()(nullptr, &opt());
    EXPECT_TRUE(seen);
    EXPECT_FALSE(FormStore) << "the window frees itself when closed";
    weighwin::StoreWindow() = saved;
}

TEST_F(StoreWindows, ThePickerOffersTheStoresProductsOrTheFullList)
{
    const int s1 = AddStore(QStringLiteral("Plac"));
    const int p1 = AddProduct(QStringLiteral("PK1"), QStringLiteral("Piasek"));
    const int p2 = AddProduct(QStringLiteral("PK2"), QStringLiteral("Żwir"));
    Link(s1, p2);
    TItemSimpleStore item;
    // The store id in the item limits the list at the start, and the product id names the current
    // choice.
    item.StoreId = s1;
    item.ProductId = p2;
    item.Description = QStringLiteral("Żwir");
    // A guarded pointer: it turns null should the window be destroyed on closing, and the delete
    // at the end then does nothing.
    QPointer<TFormTabGrid> w =
        TFormTabGrid::CreateForStore(nullptr, &opt(), opt().DictionaryTables[0].get(), &item);
    w->show();
    // The model may load its rows in portions, so they are fetched to the end before counting.
    // Without that a product further down the list could be taken for absent.
    auto ids = [&] {
        QList<int> out;
        QAbstractItemModel *m = w->DBGrid->model();
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        for (int r = 0; r < m->rowCount(); ++r)
            out << w->RowInt(QStringLiteral("ID"), r);
        return out;
    };
    EXPECT_EQ(ids(), QList<int>{p2}) << "the store's products only";
    ASSERT_TRUE(w->AkcReloadFull);
    w->AkcReloadFull->trigger();
    EXPECT_TRUE(ids().contains(p1));
    EXPECT_EQ(item.StoreId, 0) << "the full list forgets the store";
    // Moves to the row of the product before OK, since the accepted row is what is written back
    // into the caller's item.
    w->LocateId(p1);
    w->BtnOk->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(item.ProductId, p1);
    EXPECT_EQ(item.Description, QStringLiteral("Piasek"));
    delete w;
}

// The stock window edits a stored process through its operation list, and refuses to
// delete one of its operations there.
TEST_F(StoreWindows, AProcessIsEditedFromTheOperationListAndNotDeletedThere)
{
    const int src = AddStore(QStringLiteral("Surowce"));
    const int dst = AddStore(QStringLiteral("Wyroby"));
    const int p = AddProduct(QStringLiteral("S1"), QStringLiteral("Złom"));
    const int r = AddProduct(QStringLiteral("W1"), QStringLiteral("Granulat"));
    Link(src, p);
    Link(dst, r);
    // Dated today because the case leaves the date filter as the window sets it on opening, and
    // the operation has to fall inside it.
    const QDateTime when(QDate::currentDate(), QTime(6, 0));
    // The process is written through the module in one transaction, passed to each call, so its
    // parts appear together at the commit.
    auto t = ModuleStore->NewTransaction();
    t->StartTransaction();
    const int source = ModuleStore->SaveProcess(0, 11, 0, false, false, t.get());
    const int result = ModuleStore->SaveProcess(0, 0, 0, true, false, t.get());
    // The result is booked before the source line because that line carries the id of the result
    // operation, which ties the two together. The amounts agree: 1000 kg issued with a loss of 100
    // kg give the 900 kg received.
    const int resultOper = ModuleStore->AddStockOperation(dst, r, 3, 0, 0, result, 0, 900, 0, 0, QString(), when, t.get());
    ASSERT_GT(ModuleStore->AddStockOperation(src, p, 4, 0, 0, source, resultOper, 1000, 100, 0, QString(), when, t.get()),
              0);
    // The window reads the process afterwards, so it has to be committed by then.
    t->Commit();

    vyktest::TBoxAnswer boxes(QMessageBox::No);
    auto *w = new TFormStore(nullptr, &opt());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Leaves out the steps that follow showing the window, so the trees are filled by the explicit
    // refresh below.
    w->SkipAfterShow();
    w->show();
    w->RefreshTrees(false, true);
    QTreeWidgetItem *root = w->TreeView->topLevelItem(0);
    QTreeWidgetItem *store = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (TFormStore::ItemOf(root->child(i))->StoreId == dst)
            store = root->child(i);
    ASSERT_TRUE(store);
    store->setExpanded(true);
    ASSERT_EQ(store->childCount(), 1);
    w->TreeView->setCurrentItem(store->child(0));
    w->AkcFind->trigger();
    // The list is for the result product in its store, so the issue from the source store does not
    // appear and the receipt stands alone.
    ASSERT_EQ(w->TreeViewOper->topLevelItemCount(), 1);
    EXPECT_EQ(w->TreeViewOper->topLevelItem(0)->text(11), QStringLiteral("Proces"));
    w->TreeViewOper->setCurrentItem(w->TreeViewOper->topLevelItem(0));
    // Even a Yes to each question must not delete the operation: without its counterpart, the rest
    // of the process would stay behind.
    boxes.SetAnswer(QMessageBox::Yes);
    w->AkcDelStockOp->trigger();
    EXPECT_EQ(boxes.Texts.last(), QStringLiteral("Proces magazynowy można usunąć tylko z poziomu edycji!"));
    EXPECT_EQ(operations(), 2);

    // Prepared before the edit action, which opens the process document modally and returns after
    // it is closed.
    vyktest::OnNextModal<TFormStockProcess>([](TFormStockProcess *d) {
        d->edtNote->setText(QStringLiteral("poprawione"));
        d->BtnOk->click();
    });
    w->AkcStockEditOper->trigger();
    EXPECT_FALSE(FormStockProcess);
    ASSERT_EQ(w->TreeViewOper->topLevelItemCount(), 1) << "listed again after OK";
    EXPECT_EQ(w->TreeViewOper->topLevelItem(0)->text(10), QStringLiteral("poprawione"));
    // The save replaced both operations of the process, so there are still two in force and not
    // four.
    EXPECT_EQ(operations(), 2);
    EXPECT_TRUE(LevelsMatchOperations());
    delete w;
}

} // namespace
