// Access rights: the category model, loading and saving all or nothing, the defaults
// of a new user and the rights window, against a throwaway station database.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include "core/ModuleCommonDB.h"
#include "core/widgets/frmAccessRights.h"
#include "core/vykResources.h"
#include "users_fixture.h"

namespace {

// One object plays both interfaces. The fields are public so that a test can flip one between two
// loads; the change shows only after the next Load or BuildCategories.
class FakeOptions : public IAccessRightsOptions, public IStationTableSettings
{
public:
    QString Customer = QStringLiteral("KLIENCI");
    // Indexed by the table number itself, 1 to 11, which is why there are 12 slots and slot 0 goes
    // unused.
    bool Active[12] = {};
    bool Packages = false;
    bool CashDocs = false;
    bool Stock = false;
    bool Invoices = false;
    FakeOptions()
    {
        for (bool &a : Active)
            a = true;
    }
    const IStationTableSettings *TableSettings() const override { return this; }
    bool PackagesEnabled() const override { return Packages; }
    bool CashDocsEnabled() const override { return CashDocs; }
    bool StockEnabled() const override { return Stock; }
    bool InvoicesEnabled() const override { return Invoices; }
    int DictionaryTableCount() const override { return 11; }
    int InfoFieldCount() const override { return 8; }
    // Customer table 0 and dictionary tables 1 to 11 are known: table 3 gives "TABELA 3" with
    // Active[3]. For anything else the answer is false, and name and active keep the caller's
    // values.
    bool GetTableSetting(TTableSettingKind kind, int n, QString &name, bool &active) const override
    {
        if (kind == tskCustomerTable && n == 0) {
            name = Customer;
            active = true;
            return true;
        }
        if (kind == tskDictionaryTable && n >= 1 && n <= 11) {
            name = QStringLiteral("TABELA %1").arg(n);
            active = Active[n];
            return true;
        }
        return false;
    }
    void SetTableSetting(TTableSettingKind, int, const QString &, bool) override {}
};

// Keeps the list's order, so the comparisons below check the order of the categories as well as
// which ones are there.
QList<int> ids(const TCategoryList &list)
{
    QList<int> r;
    for (const auto &c : list)
        r << c->Id;
    return r;
}

} // namespace

TEST(AccessRightsModel, CategoriesAndTheirRights)
{
    TCategoryList list;
    // Without options the list still has 13, but none of 15, 18, 20, 21 and 23. The order is not
    // numeric: 22 stands between 12 and 14.
    TUserAccessRight::BuildCategories(list, nullptr);
    EXPECT_EQ(ids(list), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22, 14, 16, 17, 13}));
    struct Case
    {
        int category;
        QList<int> types;
    } cases[] = {{1, {1, 2, 3, 9, 13}}, {5, {1, 2, 3}},   {14, {1, 2, 3, 7, 8, 6, 11, 12, 10}},
                 {19, {4, 5}},          {20, {1, 2, 3, 7}}, {22, {3}}};
    for (const Case &c : cases) {
        // The category is built directly from its number, so 19 and 20 can be checked although the
        // list above does not hold them.
        TCategoryAR cat(c.category);
        QList<int> got;
        for (const auto &r : cat.Rights) {
            got << r->RightType;
            // Type 7 starts granted in category 14 alone; category 20 has a type 7 too, and there
            // it starts refused. Nothing was loaded from a database, so the ids are still 0.
            EXPECT_EQ(r->Access, c.category == 14 && r->RightType == 7);
            EXPECT_EQ(r->Id, 0);
        }
        EXPECT_EQ(got, c.types) << c.category;
    }
    // The customer-code restriction is named in the rights list, never an empty row.
    EXPECT_EQ(TUserAccessRight::RightTypeCaption(13), QStringLiteral("Tylko kod kontrahenta"));
    EXPECT_FALSE(TUserAccessRight::DefaultAccess(8));
    EXPECT_TRUE(TUserAccessRight::DefaultAccess(7));
}

TEST(AccessRightsModel, OptionsDecideTheListedCategories)
{
    EnsureModuleDispacher();
    FakeOptions options;
    // Dictionary table 3 stands behind category 4, which is therefore the one missing between 3
    // and 5 in the expected list. Category 13 is missing too, because Packages is off.
    options.Active[3] = false;
    TCategoryList list;
    TUserAccessRight::BuildCategories(list, &options);
    EXPECT_EQ(ids(list), (QList<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 22, 14, 16, 17, 23, 18}));
    EXPECT_EQ(list.front()->Caption, QStringLiteral("KLIENCI"));
    // The contracts' category, so that operators can be given their add, edit and delete.
    EXPECT_EQ(list.back()->Caption, strtxtContractAR);
    EXPECT_EQ(TCategoryAR::RightTypesOf(18), (QList<int>{1, 2, 3}));
    // The vehicle types', whose window asks them of every operator.
    EXPECT_EQ(list[15]->Caption, strtxtAxleTypeAR);
    EXPECT_EQ(TCategoryAR::RightTypesOf(23), (QList<int>{1, 2, 3}));
    options.Packages = true;
    TUserAccessRight::BuildCategories(list, &options);
    EXPECT_EQ(ids(list).last(), 13);
    // The cash slips' category, with its archive preview, where the station keeps slips.
    options.CashDocs = true;
    TUserAccessRight::BuildCategories(list, &options);
    ASSERT_EQ(ids(list).last(), 20);
    EXPECT_EQ(list.back()->Caption, strtxtKpAR);
    EXPECT_EQ(TCategoryAR::RightTypesOf(20), (QList<int>{1, 2, 3, 7}));
    EXPECT_EQ(list.back()->Rights.size(), 4u);
    // The invoices' category where the station keeps invoices.
    options.Invoices = true;
    TUserAccessRight::BuildCategories(list, &options);
    ASSERT_EQ(ids(list).last(), 21);
    EXPECT_EQ(list.back()->Caption, strtxtInvoiceAR);
    EXPECT_EQ(list.back()->Rights.size(), 4u);
    // The same list held 20 after the earlier calls, so its absence now shows that BuildCategories
    // starts the list anew and does not add to it.
    options.CashDocs = false;
    TUserAccessRight::BuildCategories(list, &options);
    EXPECT_FALSE(ids(list).contains(20));
    EXPECT_EQ(ids(list).last(), 21);
}

using AccessRights = StationDbTest;

TEST_F(AccessRights, NoStoredRowsGivesOnlyHistoryPreview)
{
    TUserAccessRight rights;
    rights.UserId = 5000;
    rights.Load(nullptr);
    for (const auto &c : rights.Categories)
        for (const auto &r : c->Rights)
            EXPECT_EQ(rights.HasRight(c->Id, r->RightType), c->Id == 14 && r->RightType == 7);
    // HasRight answers false for what the loaded list does not hold: stock category 15 is not
    // listed without options, and category 1 has no type 4.
    EXPECT_FALSE(rights.HasRight(15, 1));
    EXPECT_FALSE(rights.HasRight(1, 4));
}

TEST_F(AccessRights, DefaultsOfANewUser)
{
    const int user = users->AddUser(0, QStringLiteral("Nowy"), QStringLiteral("Operator"), QStringLiteral("nowy1"),
                                    QStringLiteral("nowy"), QString(), 0);
    // Two columns hold a user: ID_UZYTKOWNIK is the one whose rights they are, ID_USER the one who
    // saved them. With the current user set to 2, no row of the new user may carry another number
    // in ID_USER.
    current.Id = 2;
    ASSERT_TRUE(TUserAccessRight::SaveDefaultRights(user));
    EXPECT_FALSE(TUserAccessRight::SaveDefaultRights(0));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPRAWNIENIA where ID_UZYTKOWNIK = %1 and ID_USER <> 2")
                         .arg(user)),
              QStringLiteral("0"));
    TUserAccessRight rights;
    rights.UserId = user;
    rights.Load(nullptr);
    // Category 15 is skipped because a load without options does not list it.
    for (int cat = 1; cat <= 17; ++cat) {
        if (cat == 15)
            continue;
        for (int type : {1, 2, 3})
            EXPECT_TRUE(rights.HasRight(cat, type)) << cat << "/" << type;
    }
    EXPECT_TRUE(rights.HasRight(22, 3));
    EXPECT_TRUE(rights.HasRight(14, 7));
    // These are the types of category 14 left over after 1, 2, 3 and 7, and a new user gets none
    // of them.
    for (int type : {6, 8, 10, 11, 12})
        EXPECT_FALSE(rights.HasRight(14, type)) << type;
    EXPECT_FALSE(rights.HasRight(1, 9));
    EXPECT_FALSE(rights.HasRight(1, 13));
    EXPECT_FALSE(rights.HasRight(15, 1));
    // Saving the defaults again doubles nothing.
    const QString rows = scalar(QStringLiteral("select count(*) from UPRAWNIENIA where ID_UZYTKOWNIK = %1").arg(user));
    ASSERT_TRUE(TUserAccessRight::SaveDefaultRights(user));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPRAWNIENIA where ID_UZYTKOWNIK = %1").arg(user)), rows);
}

TEST_F(AccessRights, AnOperatorCanBeGivenTheContractsRights)
{
    const int user = 6101;
    FakeOptions options;
    TUserAccessRight rights;
    rights.UserId = user;
    rights.Load(&options);
    // An assertion that stops the test, because the pointer is followed without a check a few
    // lines below.
    ASSERT_NE(rights.FindCategory(18), nullptr);
    EXPECT_FALSE(rights.HasRight(18, 1)) << "refused until granted";
    rights.FindCategory(18)->FindRight(1)->Access = true;
    rights.FindCategory(18)->FindRight(2)->Access = true;
    ASSERT_TRUE(rights.Save());
    // A second object has nothing but what it loads, so its answers come from the database and not
    // from the ticks set in memory.
    TUserAccessRight again;
    again.UserId = user;
    again.Load(&options);
    EXPECT_TRUE(again.HasRight(18, 1));
    EXPECT_TRUE(again.HasRight(18, 2));
    EXPECT_FALSE(again.HasRight(18, 3));
}

TEST_F(AccessRights, StockRightsAreGrantedWhereTheStationKeepsStock)
{
    EnsureModuleDispacher();
    const int user = 6151;
    FakeOptions options;
    TUserAccessRight rights;
    rights.UserId = user;
    rights.Load(&options);
    EXPECT_EQ(rights.FindCategory(15), nullptr) << "no stock, no stock rights";
    options.Stock = true;
    // The options are read during Load, so switching stock on needs a second one. The category
    // pointer is taken only after it.
    rights.Load(&options);
    TCategoryAR *stock = rights.FindCategory(15);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->Caption, strtxtARStore);
    EXPECT_FALSE(stock->Caption.isEmpty());
    EXPECT_EQ(TCategoryAR::RightTypesOf(15), (QList<int>{1, 2, 3}));
    EXPECT_FALSE(rights.HasRight(15, 1)) << "refused until granted";
    // Types 1 and 3 are granted and 2 is left out, which shows that each right is stored on its
    // own and a higher type does not bring the lower ones with it.
    stock->FindRight(1)->Access = true;
    stock->FindRight(3)->Access = true;
    ASSERT_TRUE(rights.Save());
    TUserAccessRight again;
    again.UserId = user;
    again.Load(&options);
    EXPECT_TRUE(again.HasRight(15, 1));
    EXPECT_FALSE(again.HasRight(15, 2));
    EXPECT_TRUE(again.HasRight(15, 3));
}

TEST_F(AccessRights, AnOperatorCanBeGivenTheInvoicesRights)
{
    const int user = 6102;
    FakeOptions options;
    TUserAccessRight rights;
    rights.UserId = user;
    rights.Load(&options);
    EXPECT_EQ(rights.FindCategory(21), nullptr) << "listed only where the station keeps invoices";
    options.Invoices = true;
    rights.Load(&options);
    ASSERT_NE(rights.FindCategory(21), nullptr);
    EXPECT_FALSE(rights.HasRight(21, 1)) << "refused until granted";
    rights.FindCategory(21)->FindRight(1)->Access = true;
    rights.FindCategory(21)->FindRight(3)->Access = true;
    ASSERT_TRUE(rights.Save());
    TUserAccessRight again;
    again.UserId = user;
    again.Load(&options);
    EXPECT_TRUE(again.HasRight(21, 1));
    EXPECT_FALSE(again.HasRight(21, 2));
    EXPECT_TRUE(again.HasRight(21, 3));
    // Type 7 is granted by default in category 14; this checks that the invoices do not get it the
    // same way.
    EXPECT_FALSE(again.HasRight(21, 7));
}

TEST_F(AccessRights, SaveIsAllOrNothingAndLeavesHiddenCategories)
{
    const int user = 6001;
    TUserAccessRight rights;
    rights.UserId = user;
    rights.Load(nullptr);
    // Two grants are stored: one in category 4, which the next load will hide, and one in category
    // 2, which stays listed and is taken away again.
    rights.FindCategory(4)->FindRight(1)->Access = true;
    rights.FindCategory(2)->FindRight(2)->Access = true;
    ASSERT_TRUE(rights.Save());

    // With table 3 out of use, category 4 is neither listed nor changed.
    FakeOptions options;
    options.Active[3] = false;
    TUserAccessRight shown;
    shown.UserId = user;
    shown.Load(&options);
    EXPECT_EQ(shown.FindCategory(4), nullptr);
    EXPECT_TRUE(shown.HasRight(2, 2));
    // Clears every right the load listed. Category 4 is not among them, so its stored grant must
    // outlive the save.
    for (const auto &c : shown.Categories)
        for (const auto &r : c->Rights)
            r->Access = false;
    ASSERT_TRUE(shown.Save());
    TUserAccessRight again;
    again.UserId = user;
    // Loaded without options, so that category 4 is listed again and its stored right can be read.
    again.Load(nullptr);
    EXPECT_TRUE(again.HasRight(4, 1));
    EXPECT_FALSE(again.HasRight(2, 2));

    // A save that fails part way stores nothing.
    TDbConnection *c = module->ConnectionVykDB;
    // The exception has to exist before the trigger that names it, and the trigger has to be
    // dropped before the exception it depends on.
    c->ExecuteDirect(QStringLiteral("create exception E_TEST_AR 'refused'"));
    // The user's rows exist from the saves above, so the trigger acts on updates. It refuses
    // category 17, which is listed after 1 and 2; those two are checked below to have kept their
    // old values.
    c->ExecuteDirect(QStringLiteral("create trigger T_TEST_AR for UPRAWNIENIA before update as begin "
                                    "if (new.KATEGORIA = 17) then exception E_TEST_AR; end"));
    for (const auto &cat : again.Categories)
        for (const auto &r : cat->Rights)
            r->Access = true;
    EXPECT_FALSE(again.Save());
    c->ExecuteDirect(QStringLiteral("drop trigger T_TEST_AR"));
    c->ExecuteDirect(QStringLiteral("drop exception E_TEST_AR"));
    TUserAccessRight after;
    after.UserId = user;
    after.Load(nullptr);
    EXPECT_FALSE(after.HasRight(2, 2));
    EXPECT_FALSE(after.HasRight(1, 1));
    EXPECT_FALSE(TUserAccessRight().Save()); // no user
}

TEST_F(AccessRights, WindowTicksSavesAndLogs)
{
    const int user = 7001;
    FakeOptions options;
    options.Active[3] = false;
    TFormAccessRights form(nullptr, user, &options, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(form.LblInfoForm->text(), QStringLiteral("Jan Nowak"));
    QTreeWidget *lv = form.lvAccessRights;
    // The window shows one top-level group for each loaded category, with the category's number
    // under Qt::UserRole and its rights as children.
    ASSERT_EQ(lv->topLevelItemCount(), int(form.Rights()->Categories.size()));
    for (int g = 0; g < lv->topLevelItemCount(); ++g)
        EXPECT_NE(lv->topLevelItem(g)->data(0, Qt::UserRole).toInt(), 4);
    // The customer group: the type-13 item says what it grants and can be ticked.
    QTreeWidgetItem *customers = lv->topLevelItem(0);
    EXPECT_EQ(customers->text(0), QStringLiteral("KLIENCI"));
    // Category 1 has the types 1, 2, 3, 9 and 13 in this order, so child 4 is type 13.
    QTreeWidgetItem *type13 = customers->child(4);
    EXPECT_EQ(type13->text(0), QStringLiteral("Tylko kod kontrahenta"));
    // The tick reaches the form's rights at once, before anything is saved.
    type13->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(form.Rights()->HasRight(1, 13));

    // Category 14's type 7 is granted from the start, so finding it refused shows that the action
    // cleared it.
    form.AkcUnTickAll->trigger();
    EXPECT_FALSE(form.Rights()->HasRight(14, 7));
    form.AkcTickAll->trigger();
    EXPECT_TRUE(form.Rights()->HasRight(22, 3));

    form.show();
    form.AkcOk->trigger();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Everything was ticked, so the granted rows must be as many as the listed rights. The
    // expected number is summed from the form's own categories and needs no change when a category
    // gains a right.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPRAWNIENIA where ID_UZYTKOWNIK = %1 and DOSTEP = 1")
                         .arg(user)),
              QString::number([&] {
                  int n = 0;
                  for (const auto &c : form.Rights()->Categories)
                      n += int(c->Rights.size());
                  return n;
              }()));
    // The newest log row of this type and text is read; its LOG_2 holds the name the window was
    // opened with.
    EXPECT_EQ(scalar(QStringLiteral("select LOG_2 from LOGS where TYP = 10 and LOG_1 = '%1' order by ID desc rows 1")
                         .arg(strtxtLogInfo_SaveAR)),
              QStringLiteral("Jan Nowak"));

    // Reopened, the stored ticks show; category 4 stayed unstored.
    TFormAccessRights reopened(nullptr, user, &options, QString());
    EXPECT_EQ(reopened.lvAccessRights->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
    // Ticking all reached only the groups in the window, so the hidden category 4 got no row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPRAWNIENIA where ID_UZYTKOWNIK = %1 and KATEGORIA = 4")
                         .arg(user)),
              QStringLiteral("0"));
}

TEST_F(AccessRights, ShowForUserKeepsOneWindowAndFreesIt)
{
    bool seen = false;
    // ShowForUser returns only when its window closes. The timer is therefore set beforehand and
    // fires inside the window's own event loop, where it notes the shared pointer and cancels.
    QTimer::singleShot(0, [&] {
        seen = FormAccessRights != nullptr;
        if (FormAccessRights)
            FormAccessRights->AkcCancel->trigger();
    });
    EXPECT_EQ(TFormAccessRights::ShowForUser(nullptr, 7003, nullptr, QStringLiteral("X")), QDialog::Rejected);
    EXPECT_TRUE(seen);
    // The shared pointer is null again once the call returns, so no later code can reach the
    // closed window through it.
    EXPECT_EQ(FormAccessRights, nullptr);
}

TEST_F(AccessRights, WindowStaysOpenWhenTheDatabaseIsGone)
{
    TFormAccessRights form(nullptr, 7002, nullptr, QStringLiteral("Offline"));
    form.show();
    // Counted before the connection is closed, since the query needs it; the connection is opened
    // again below before the counts are compared.
    const QString before = scalar(QStringLiteral("select count(*) from LOGS"));
    module->ConnectionVykDB->Close();
    form.AkcTickAll->trigger();
    form.AkcOk->trigger();
    // A dialog that was never closed has the result Rejected as well, so only its visibility tells
    // a window that stayed open from a cancelled one.
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Rights()->HasRight(1, 1)); // the ticks stay
    module->ConnectionVykDB->Open();
    // The failed save leaves neither a log row nor a right behind.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LOGS")), before);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UPRAWNIENIA where ID_UZYTKOWNIK = 7002")), QStringLiteral("0"));
}
