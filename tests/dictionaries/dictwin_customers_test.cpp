// The customer list window and the customer editor, offscreen over a real station
// database: add, edit, delete, search, export through the export wizard, the modes'
// OK, the one-off customer and the rights per action.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/frmWizard.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/support/DictFixture.h"
#include "dictionaries/support/WindowDriver.h"
#include "dictionaries/windows/frmCustomerAddOrEdit.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "shell/vykWeightClasses.h"
#include <QMessageBox>

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

namespace {

// Fixture for the customer list and editor. The hooks, the memo targets, the one-off customer's
// target and the lookup frame are shared state that outlives a test, so SetUp or TearDown puts
// each back. The helpers read and write the tables by SQL, past the windows under test.
class CustomerWindows : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        // At level 1 the tests add, edit and delete without a single row in UPRAWNIENIA. The tests
        // of rights switch to level 2, where the granted rows decide.
        current.Level = 1;
        // Customer 1 stays. It is the built-in one that can be neither edited nor deleted, and the
        // one-off customer is weighed under its id.
        exec(QStringLiteral("delete from KLIENCI where ID > 1"));
        exec(QStringLiteral("delete from UPRAWNIENIA"));
        opt().CustomerTable->Name = QStringLiteral("KONTRAHENCI");
        opt().ElemUniqueCode = true;
        opt().ElemOnlyWithCode = false;
        opt().ElemAutoCode = false;
        DictWindowHooks() = TDictWindowHooks();
        CustomerMemoTargets().clear();
        IncidentalCustomerTarget() = nullptr;
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // QPointer, because deleting one dialog may delete another in the list. The pointer is
        // then null, and deleting it does nothing.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                open << w;
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        DictWindowHooks() = TDictWindowHooks();
        // Targets set by a test refer to its local variables, which are gone by now. A target left
        // here would be called by the next test with dead references.
        CustomerMemoTargets().clear();
        IncidentalCustomerTarget() = nullptr;
        // The frame is a local variable of the test that set it, so the pointer must not last into
        // the next test.
        opt().CustomerTable->LookupFrame = nullptr;
        DictDbTest::TearDown();
    }
    TFormCustomerGrid *browse()
    {
        auto *w = new TFormCustomerGrid(nullptr, &opt());
        w->show();
        return w;
    }
    // An operator (level 2) with or without the customers' code-only right.
    void operatorWithCodeRight(bool codeOnly)
    {
        // Called in each pass of a loop, so the rights of the pass before are removed. Otherwise
        // codeOnly false could still run with the right granted earlier.
        exec(QStringLiteral("delete from UPRAWNIENIA"));
        current.Id = 55;
        current.Level = 2;
        if (codeOnly)
            grant(55, {13});
    }
    // Shows the list, which opens on Id, and confirms it.
    static void okOnTheStartRow(TFormCustomerGrid *w, int Id)
    {
        w->show();
        // The row is not located here: the window itself must open on the id its caller handed
        // over, and OK then confirms that row.
        EXPECT_EQ(w->CurrentId(), Id);
        w->BtnOk->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    static QString field(const QString &f, int id)
    {
        // The column name goes into the statement as it is, so pass a fixed column name. A null
        // value comes back as empty text, which the document date check uses.
        return scalar(QStringLiteral("select %1 from KLIENCI where ID = %2").arg(f).arg(id));
    }
    static void grant(int user, std::initializer_list<int> types)
    {
        // One row per right. The tests use the types 1 for adding, 2 for editing, 3 for deleting,
        // 9 for blocking and 13 for seeing codes only.
        for (int t : types)
            exec(QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, TYP_UPRAWNIENIA, DOSTEP) "
                                "values (gen_id(GEN_UPRAWNIENIA_ID, 1), %1, 1, %2, 1)")
                     .arg(user)
                     .arg(t));
    }
};

} // namespace

TEST_F(CustomerWindows, AddEditAndDeleteThroughTheList)
{
    QPointer<TFormCustomerGrid> w = browse();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabela : KONTRAHENCI"));
    OnNextModal<TFormCustomerAddOrEdit>([](TFormCustomerAddOrEdit *e) {
        EXPECT_EQ(e->Mode, TFormCustomerAddOrEdit::TMode::AddFromGrid);
        // Typed in small letters, and the name below has spaces around it. The stored values show
        // what the editor makes of them: "KL1" and a trimmed name.
        QTest::keyClicks(e->EdtCode, QStringLiteral("kl1"));
        e->edtName->setText(QStringLiteral(" Rolnik Jan "));
        e->edtStreet->setText(QStringLiteral("Polna"));
        e->edtCity->setText(QStringLiteral("Łódź"));
        e->BtnOK->click();
    });
    w->AkcAdd->trigger();
    // SetUp left no id above 1, so the highest id is the new customer. If nothing was stored it is
    // 1, and the assertion stops the test.
    const int id = scalar(QStringLiteral("select max(ID) from KLIENCI")).toInt();
    ASSERT_GT(id, 1);
    EXPECT_EQ(field(QStringLiteral("NAZWA_FIRMY"), id), QStringLiteral("Rolnik Jan"));
    EXPECT_EQ(field(QStringLiteral("KOD"), id), QStringLiteral("KL1"));
    EXPECT_EQ(w->CurrentId(), id);

    // Stored data the window does not show stay as stored, the document date too.
    exec(QStringLiteral("update KLIENCI set NAZWA_BANKU = 'Bank Rolny', DATA_DOKUMENTU = null, "
                        "NR_REG = 'R-1' where ID = %1").arg(id));
    // The row was changed past the window, so the list is read again. The row is then located
    // anew, because the edit command takes the current one.
    w->AkcReloadExecute();
    w->LocateId(id);
    OnNextModal<TFormCustomerAddOrEdit>([](TFormCustomerAddOrEdit *e) {
        EXPECT_EQ(e->edtName->text(), QStringLiteral("Rolnik Jan"));
        EXPECT_EQ(e->edtStreet->text(), QStringLiteral("Polna"));
        e->edtName->setText(QStringLiteral("Rolnik Janusz"));
        e->BtnOK->click();
    });
    w->AkcEdit->trigger();
    EXPECT_EQ(field(QStringLiteral("NAZWA_FIRMY"), id), QStringLiteral("Rolnik Janusz"));
    EXPECT_EQ(field(QStringLiteral("NAZWA_BANKU"), id), QStringLiteral("Bank Rolny"));
    EXPECT_EQ(field(QStringLiteral("NR_REG"), id), QStringLiteral("R-1"));
    // The document date was null before the edit and must stay null. A date filled in by the
    // editor would appear here.
    EXPECT_TRUE(field(QStringLiteral("DATA_DOKUMENTU"), id).isEmpty());
    exec(QStringLiteral("update KLIENCI set DATA_DOKUMENTU = '2020-03-04' where ID = %1").arg(id));
    // Confirmed without a change: a stored date must survive the trip through the editor as well.
    // Only its beginning is compared, as the text may go on with a time.
    OnNextModal<TFormCustomerAddOrEdit>([](TFormCustomerAddOrEdit *e) { e->BtnOK->click(); });
    w->AkcEdit->trigger();
    EXPECT_TRUE(field(QStringLiteral("DATA_DOKUMENTU"), id).startsWith(QStringLiteral("2020-03-04")))
        << field(QStringLiteral("DATA_DOKUMENTU"), id).toStdString();

    {
        TBoxAnswer yes(QMessageBox::Yes);
        w->AkcDel->trigger();
        // Checked before the first text is read, since indexing an empty list is not allowed.
        ASSERT_GE(yes.Texts.size(), 1);
        EXPECT_EQ(yes.Texts[0], FormatText(strtxtDelCustomer, {QStringLiteral("Rolnik Janusz")}));
    }
    // Deleting marks the row and leaves it in the table, which is why the field can still be read
    // by id.
    EXPECT_EQ(field(QStringLiteral("USUNIETY"), id).toInt(), 1);
    EXPECT_FALSE(FormCustomerAddOrEdit);
}

TEST_F(CustomerWindows, EditorRefusesAnEmptyNameAndADuplicateCode)
{
    AddCustomer(QStringLiteral("DUP"), QStringLiteral("Pierwszy"));
    QPointer<TFormCustomerAddOrEdit> e = TFormCustomerAddOrEdit::CreateForGrid(nullptr, &opt());
    e->show();
    TBoxAnswer ok;
    e->EdtCode->setText(QStringLiteral("DUP"));
    // Blanks alone count as an empty name. The code is a duplicate here too, yet only the name is
    // reported, so the name check comes first and ends the attempt. With a name given, the second
    // attempt gets as far as the code.
    e->edtName->setText(QStringLiteral("   "));
    e->BtnOK->click();
    e->edtName->setText(QStringLiteral("Drugi"));
    e->BtnOK->click();
    EXPECT_EQ(ok.Texts, (QStringList{FormatText(strtxtEmptyField, {QStringLiteral("NAZWA")}), strtxtCustomeCodeExists}));
    ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(e->isVisible());
    delete e.data();
}

TEST_F(CustomerWindows, TheBuiltInCustomerIsNeitherEditedNorDeleted)
{
    QPointer<TFormCustomerGrid> w = browse();
    w->LocateId(1);
    // Without the built-in row as the current one, the two commands would act on another customer
    // and the test would prove nothing.
    ASSERT_EQ(w->CurrentId(), 1);
    TBoxAnswer ok;
    w->AkcEdit->trigger();
    w->AkcDel->trigger();
    EXPECT_EQ(ok.Texts, (QStringList{strtxtNoEdit_, strtxtNoDelete}));
}

TEST_F(CustomerWindows, RefreshKeepsTheCallersFilter)
{
    TElemFilterItem filter;
    filter.IsActive = true;
    filter.SearchMode = 0;
    QLineEdit edit;
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFindFiltered(nullptr, &edit, &filter, &opt());
    w->show();
    // Reloading and searching both read the list again, and neither may switch off the filter,
    // which belongs to the caller and is passed by pointer.
    w->AkcReload->trigger();
    EXPECT_TRUE(filter.IsActive);
    QTest::keyClicks(w->EdtSearch, QStringLiteral("x"));
    // The search waits for a timer after the last key. It must have run before the filter is
    // looked at again.
    QTRY_VERIFY_WITH_TIMEOUT(!w->TimerSearch->isActive(), 5000);
    EXPECT_TRUE(filter.IsActive);
}

TEST_F(CustomerWindows, FindHandsBackNameOrCodeByTheCodeRight)
{
    const int id = AddCustomer(QStringLiteral("KK"), QStringLiteral("Firma K"));
    for (bool codeOnly : {false, true}) {
        SCOPED_TRACE(codeOnly);
        operatorWithCodeRight(codeOnly);
        QLineEdit edit;
        // The caller's edit carries the customer id in its Tag property. The window reads it to
        // choose the start row and leaves the chosen id there on OK.
        edit.setProperty("Tag", id);
        QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFind(nullptr, &edit, &opt());
        okOnTheStartRow(w, id);
        EXPECT_EQ(edit.text(), codeOnly ? QStringLiteral("KK") : QStringLiteral("Firma K"));
        EXPECT_EQ(edit.property("Tag").toInt(), id);
    }
}

// An invoice party under the code-only right gets the code for the name and no address.
TEST_F(CustomerWindows, InvoicePartyGetsNameOrCodeByTheCodeRight)
{
    const int id = AddCustomer(QStringLiteral("FV"), QStringLiteral("Firma F"));
    // Address and tax number are filled in, so that when they come back empty in the second pass
    // the code-only right is the cause, not missing data.
    exec(QStringLiteral("update KLIENCI set ADRES = 'Polna 3', NIP_NR_DOWODU = '5250001009' where ID = %1")
             .arg(id));
    for (bool codeOnly : {false, true}) {
        SCOPED_TRACE(codeOnly);
        operatorWithCodeRight(codeOnly);
        TInvoiceAddress party;
        party.Id = id;
        QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForInvoiceAddress(nullptr, &party, &opt());
        okOnTheStartRow(w, id);
        EXPECT_EQ(party.Id, id);
        EXPECT_EQ(party.Code, QStringLiteral("FV"));
        EXPECT_EQ(party.Name, codeOnly ? QStringLiteral("FV") : QStringLiteral("Firma F"));
        // Emptiness must equal the right: filled when codeOnly is false, empty when it is true.
        // The id and the code are handed over in both passes.
        EXPECT_EQ(party.Street.isEmpty(), codeOnly);
        EXPECT_EQ(party.Nip.isEmpty(), codeOnly);
    }
}

// Hiding the search panel keeps the typed text and the list it found.
TEST_F(CustomerWindows, HidingTheSearchKeepsItsText)
{
    AddCustomer(QStringLiteral("S1"), QStringLiteral("Sokol"));
    AddCustomer(QStringLiteral("T1"), QStringLiteral("Tartak"));
    QPointer<TFormCustomerGrid> w = browse();
    ASSERT_TRUE(w->PnlSearch->isVisible());
    QTest::keyClicks(w->EdtSearch, QStringLiteral("Tartak"));
    // The count is taken only after the delayed search has run. Taken earlier, it would be that of
    // the whole list.
    QTRY_VERIFY_WITH_TIMEOUT(!w->TimerSearch->isActive(), 5000);
    const int found = w->Query()->RecordCount();
    w->AkcFind->trigger();
    EXPECT_FALSE(w->PnlSearch->isVisible());
    EXPECT_EQ(w->EdtSearch->text(), QStringLiteral("Tartak"));
    EXPECT_EQ(w->Query()->RecordCount(), found);
    // A running timer would mean that hiding the panel had started another search, which could
    // change the list after the count was compared.
    EXPECT_FALSE(w->TimerSearch->isActive());
}

TEST_F(CustomerWindows, CardLinesLeaveOutEmptyAddressParts)
{
    const int id = AddCustomer(QStringLiteral("C1"), QStringLiteral("Nazwa C"));
    QPlainTextEdit memo;
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForCard(nullptr, &memo, &opt());
    w->show();
    w->LocateId(id);
    w->BtnOk->click();
    // This customer has a code and a name only, so the memo gets two lines with no blank ones for
    // the address.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("C1\nNazwa C"));
    EXPECT_EQ(memo.property("Tag").toInt(), id);
}

TEST_F(CustomerWindows, ChoosingForWeighingIsOkOnlyWhenAWindowTookIt)
{
    const int id = AddCustomer(QStringLiteral("W1"), QStringLiteral("Waga"));
    {
        QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForWeighing(nullptr, &opt());
        w->show();
        w->LocateId(id);
        TBoxAnswer ok;
        w->BtnOk->click();
        EXPECT_TRUE(ok.Texts.isEmpty()); // no weighing window: nothing at all
        EXPECT_TRUE(w->isVisible());
        w->reject();
    }
    QStringList got;
    // A target returns true to say that it took the customer, and only then does OK close the
    // window. With no target registered, as in the block above, the window stays open.
    CustomerMemoTargets().push_back([&](const QStringList &lines, int cid) {
        got = lines;
        EXPECT_EQ(cid, id);
        return true;
    });
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForWeighing(nullptr, &opt());
    w->show();
    w->LocateId(id);
    w->BtnOk->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    ASSERT_EQ(got.size(), 5); // code, name, address, postcode, tax number, empty ones included
    EXPECT_EQ(got[0], QStringLiteral("W1"));
}

TEST_F(CustomerWindows, FilterWithOneItemStartsWithItSelected)
{
    const int a = AddCustomer(QStringLiteral("A"), QStringLiteral("Alfa"));
    const int b = AddCustomer(QStringLiteral("B"), QStringLiteral("Beta"));
    // The list serves both ways: it brings the earlier selection in and takes the new one out on
    // OK.
    QList<TSimpleItem> result;
    TSimpleItem one;
    one.Id = a;
    one.Name = QStringLiteral("Alfa");
    result << one;
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFilter(nullptr, &opt(), nullptr, &result);
    w->show();
    EXPECT_EQ(w->Selection.size(), 1);
    EXPECT_TRUE(w->pnlSelected->isVisible());
    // Moving to another row does not select it. OK returns the selection, still Alfa alone, and
    // not the current row.
    w->LocateId(b);
    w->BtnOk->click();
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].Id, a);
}

TEST_F(CustomerWindows, ExportGoesThroughTheExportWizard)
{
    AddCustomer(QStringLiteral("E1"), QStringLiteral("Eksport Jeden"));
    QPointer<TFormCustomerGrid> w = browse();
    const QString file = dir.filePath(QStringLiteral("cst.csv"));
    OnNextModal<TFormWizard>([&](TFormWizard *wiz) {
        QStringList names;
        for (const auto &f : wiz->FieldInfos)
            names << f.FieldName;
        EXPECT_TRUE(names.contains(QStringLiteral("NAZWA_FIRMY")));
        EXPECT_FALSE(names.contains(QStringLiteral("ID_FROM_ERP")));
        // The wizard is taken two pages on before the file is written, as a user would go through
        // it.
        wiz->NextPage();
        wiz->NextPage();
        EXPECT_TRUE(wiz->WriteCsv(file, QLatin1Char(';')));
        // Ends the modal wizard so that the export command returns. The file is already written
        // and is read below.
        wiz->reject();
    });
    w->AkcExport->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("Eksport Jeden")));
}

// One operator: the rights granted, and whether adding, editing, deleting and the blocking box
// must then be enabled.
struct CustRightsCase
{
    const char *Name;
    std::vector<int> Granted;
    bool Add, Edit, Del, Blocked;
};

// Built on CustomerWindows, so SetUp clears the rights before each case and no case inherits those
// of another.
class CustomerRights : public CustomerWindows, public ::testing::WithParamInterface<CustRightsCase>
{
};

TEST_P(CustomerRights, EachRightSwitchesItsAction)
{
    const CustRightsCase &c = GetParam();
    const int id = AddCustomer(QStringLiteral("R"), QStringLiteral("Prawa"));
    current.Id = 66;
    current.Level = 2;
    for (int t : c.Granted)
        grant(66, {t});
    QPointer<TFormCustomerGrid> w = browse();
    w->LocateId(id);
    // Called directly, so the states are up to date for the row just located without waiting for
    // the event loop.
    w->UpdateActions();
    EXPECT_EQ(w->AkcAdd->isEnabled(), c.Add);
    EXPECT_EQ(w->AkcEdit->isEnabled(), c.Edit);
    EXPECT_EQ(w->AkcDel->isEnabled(), c.Del);
    // Import stays off in all the cases: none of the rights tried here opens it.
    EXPECT_FALSE(w->AkcImport->isEnabled());
    // The blocking right shows in the editor, not in the list. The editor is created directly by
    // id, so the box can be checked for an operator who may not edit as well.
    QPointer<TFormCustomerAddOrEdit> e = TFormCustomerAddOrEdit::CreateForEdit(nullptr, &opt(), id);
    EXPECT_EQ(e->chbBlocked->isEnabled(), c.Blocked);
    delete e.data();
}

// One right per case, so each case also proves that the right opens nothing else: type 1 enables
// adding and leaves the other three off.
INSTANTIATE_TEST_SUITE_P(Operators, CustomerRights,
                         ::testing::Values(CustRightsCase{"None", {}, false, false, false, false},
                                           CustRightsCase{"Add", {1}, true, false, false, false},
                                           CustRightsCase{"Edit", {2}, false, true, false, false},
                                           CustRightsCase{"Delete", {3}, false, false, true, false},
                                           CustRightsCase{"Blocking", {9}, false, false, false, true}),
                         [](const auto &i) { return std::string(i.param.Name); });

struct AddressCase
{
    const char *Name;
    const char *Street, *House, *Flat, *Line;
};

// Needs no database, because the line is made by a static function from three texts.
class IncidentalAddress : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(IncidentalAddress, LineFromStreetHouseAndFlat)
{
    const AddressCase &c = GetParam();
    EXPECT_EQ(TFormCustomerAddOrEdit::IncidentalAddress(QString::fromUtf8(c.Street), QString::fromUtf8(c.House),
                                                        QString::fromUtf8(c.Flat)),
              QString::fromUtf8(c.Line));
}

// The slash stands only between house and flat: "Polna", "5", "2" gives "Polna 5/2". Without a
// house number the flat follows the street after a space, as in "Polna 2". Blanks around a part
// are dropped, and three empty parts give an empty line.
INSTANTIATE_TEST_SUITE_P(Cases, IncidentalAddress,
                         ::testing::Values(AddressCase{"All", "Polna", "5", "2", "Polna 5/2"},
                                           AddressCase{"StreetHouse", "Polna", "5", "", "Polna 5"},
                                           AddressCase{"StreetFlat", "Polna", "", "2", "Polna 2"},
                                           AddressCase{"HouseFlat", "", "5", "2", "5/2"},
                                           AddressCase{"StreetOnly", " Polna ", "", "", "Polna"},
                                           AddressCase{"Nothing", "", "", "", ""}),
                         [](const auto &i) { return std::string(i.param.Name); });

TEST_F(CustomerWindows, OneOffCustomerGoesToTheWeighingAndIsNotStored)
{
    TFrmWeight frame(nullptr, 0);
    opt().CustomerTable->LookupFrame = &frame;
    const int before = scalar(QStringLiteral("select count(*) from KLIENCI")).toInt();
    // The last argument makes this a one-off customer, so the code is disabled and the blocking
    // panel hidden: both belong to a stored customer.
    QPointer<TFormCustomerAddOrEdit> e = TFormCustomerAddOrEdit::Create(nullptr, &opt(), true);
    e->show();
    EXPECT_FALSE(e->EdtCode->isEnabled());
    EXPECT_FALSE(e->pnlBlocked->isVisible());
    e->edtName->setText(QStringLiteral("Jan Kowalski"));
    e->edtStreet->setText(QStringLiteral("Polna"));
    e->edtHouseNbr->setText(QStringLiteral("5"));
    e->edtPostCode->setText(QStringLiteral("00-001"));
    e->edtCity->setText(QStringLiteral("Wieś"));
    e->BtnOK->click(); // no weighing window: the window stays
    ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(e->isVisible());

    TIncidentalCustomer got;
    // The first click had neither an open weighing window nor a target. Now both are there, and
    // the same editor, with its fields still filled, can hand the customer over.
    DictWindowHooks().WeighingWindowOpen = [] { return true; };
    IncidentalCustomerTarget() = [&](const TIncidentalCustomer &c) {
        got = c;
        return true;
    };
    e->BtnOK->click();
    EXPECT_EQ(got.Name, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(got.Address, QStringLiteral("Polna 5"));
    EXPECT_EQ(got.PostCodeTown, QStringLiteral("00-001 Wieś"));
    // A one-off customer has no row of its own, so the frame selects the built-in customer 1 while
    // the name and address travel through the target.
    EXPECT_EQ(frame.SelectedId, 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KLIENCI")).toInt(), before);
}

TEST_F(CustomerWindows, OnlyACustomerAddedFromTheWeighingWindowBecomesItsChoice)
{
    TFrmWeight frame(nullptr, 0);
    opt().CustomerTable->LookupFrame = &frame;
    DictWindowHooks().WeighingWindowOpen = [] { return true; };
    const int id = AddCustomer(QStringLiteral("E"), QStringLiteral("Edytowany"));
    QPointer<TFormCustomerAddOrEdit> e = TFormCustomerAddOrEdit::CreateForEdit(nullptr, &opt(), id);
    e->show();
    e->BtnOK->click();
    // The frame is set and the weighing window counts as open, yet saving an existing customer
    // leaves the choice at 0.
    EXPECT_EQ(frame.SelectedId, 0);
    // With false as the last argument the customer is stored, so the frame can select its new id.
    e = TFormCustomerAddOrEdit::Create(nullptr, &opt(), false);
    e->show();
    e->EdtCode->setText(QStringLiteral("NEW"));
    e->edtName->setText(QStringLiteral("Nowy"));
    e->BtnOK->click();
    // The code finds the new row. If nothing was stored the value turns into 0, and the next check
    // fails.
    const int added = scalar(QStringLiteral("select ID from KLIENCI where KOD = 'NEW'")).toInt();
    EXPECT_GT(added, 1);
    EXPECT_EQ(frame.SelectedId, added);
}
