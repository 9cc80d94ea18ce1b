// The cache of the small shared lists over a real station database.
#include <gtest/gtest.h>

#include "dictionaries/cManagerDictionary.h"
#include "dictionaries/support/DictFixture.h"

namespace {
// The database is shared by the whole suite, so SetUp drops rows with an ID above 300, which is
// where saved items land, and clears the deletion marks. Both tests count rows and rely on this
// starting state.
class SmallDictionaries : public DictDbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because it creates the options that opt() dereferences
        // below.
        DictDbTest::SetUp();
        exec(QStringLiteral("delete from SLOWNIKI where ID > 300"));
        exec(QStringLiteral("update SLOWNIKI set USUNIETY = 0"));
        // TearDown frees the manager, so a test starts with an empty cache and has to call
        // LoadItems itself.
        mgr = TManagerDictionary::GetInstance();
        mgr->Options = &opt();
    }
    TManagerDictionary *mgr = nullptr;
};
} // namespace

TEST_F(SmallDictionaries, LoadsOnceFindsCopiesAndReplacesUnitCodesForDisplayOnly)
{
    TDictionaryItem item;
    // The first argument picks the list, the second the DictionaryId inside it, which is not the
    // row ID.
    mgr->FindItem(1, 0, item);
    EXPECT_EQ(item.Id, 0); // nothing before the first load
    mgr->LoadItems();
    EXPECT_FALSE(mgr->Stale);
    // The displayed code depends on an option and not on the table, so the cache is marked stale
    // after the option changes. StoredCode must stay "kg" for all five units.
    for (int unit : {0, 1, 2, 3, 4}) {
        opt().MassUnitIdx = unit;
        mgr->Stale = true;
        mgr->LoadItems();
        mgr->FindItem(1, 0, item);
        EXPECT_EQ(item.Code, opt().GetKgUnitName()) << unit;
        EXPECT_EQ(item.StoredCode, QStringLiteral("kg"));
    }
    mgr->FindItem(1, 3, item);
    EXPECT_EQ(item.Code, QStringLiteral("m³"));
    // Setting a replaced unit inactive keeps its stored code.
    EXPECT_EQ(mgr->SaveItemActive(item, false), item.Id);
    // The query joins code and deletion mark: "m3" and "1" give "m31", so the displayed "m³" was
    // not written back.
    EXPECT_EQ(scalar(QStringLiteral("select KOD_ELEMENTU || USUNIETY from SLOWNIKI where ID = %1").arg(item.Id)),
              QStringLiteral("m31"));
    mgr->Stale = true;
    mgr->LoadItems();
    mgr->FindItem(1, 3, item);
    EXPECT_FALSE(item.Active); // found although inactive
    TDictionaryItems list;
    mgr->GetItems(1, true, list);
    for (const TDictionaryItem &i : list)
        EXPECT_NE(i.DictionaryId, 3);
    mgr->GetItems(1, false, list);
    EXPECT_EQ(list.size(), 6u);
    list[0].Name = QStringLiteral("changed");
    mgr->FindItem(1, list[0].DictionaryId, item);
    EXPECT_NE(item.Name, QStringLiteral("changed"));
    mgr->FindItem(2, 3, item);
    EXPECT_EQ(item.Name, QStringLiteral("Potwierdzona"));
    // The item still holds the previous hit here, so these checks prove that a miss clears it.
    mgr->FindItem(9, 9, item);
    EXPECT_EQ(item.Id, 0);
    EXPECT_TRUE(item.Code.isEmpty());
    EXPECT_FALSE(item.Active);
}

TEST_F(SmallDictionaries, SaveAddsRenamesAndFailsWithZero)
{
    mgr->LoadItems();
    // ID 0 adds a row and -1 asks for the next number in the list; list 1 has six entries and the
    // new one gets 6.
    const int id = mgr->SaveItem(0, -1, 1, QStringLiteral("pal."), QStringLiteral("pal."), false);
    EXPECT_GT(id, 300);
    EXPECT_EQ(scalar(QStringLiteral("select ID_SLOWNIK from SLOWNIKI where ID = %1").arg(id)), QStringLiteral("6"));
    const size_t before = mgr->Items().size();
    EXPECT_EQ(before, 10u); // the cache is not touched by a save
    EXPECT_EQ(mgr->SaveItem(0, -1, 1, QStringLiteral("x"), QStringLiteral("PAL."), false), 0); // name taken
    mgr->Stale = true;
    mgr->LoadItems();
    EXPECT_EQ(mgr->Items().size(), 11u);
    module->ConnectionVykDB->Close();
    EXPECT_EQ(mgr->SaveItem(id, 6, 1, QStringLiteral("p"), QStringLiteral("p"), true), 0);
    mgr->Stale = true;
    mgr->LoadItems();
    EXPECT_TRUE(mgr->Stale); // a failed load is tried again next time
    module->ConnectionVykDB->Open();
    // Stale is not set again here: the flag left by the failed load is what makes this call read
    // the table.
    mgr->LoadItems();
    EXPECT_FALSE(mgr->Stale);
    FreeDictionaryManager();
    EXPECT_NE(TManagerDictionary::GetInstance(), nullptr);
}
