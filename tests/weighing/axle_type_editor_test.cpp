// The vehicle-class editor: its group rows and their axle lists, the checks before
// a store, and the type stored in the station database with only the groups kept.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/ModuleCommonDB.h"
#include "core/vykResources.h"
#include "weighing/axles/frmAxleType.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/WeighingFixture.h"

namespace {

// Gives the editor tests a database, a type to edit and a list that collects warnings in place of
// message windows.
class AxleTypeEditor : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        current.Level = 1; // an administrator holds every right
        // The message handlers are shared by the whole program, so they are copied before one is
        // replaced. The new handler holds a pointer to this fixture and must not outlive it, which
        // is why TearDown puts the copy back.
        saved = sidewin::Messages();
        sidewin::Messages().Warn = [this](const QString &t) { warnings << t; };
        // The editor is handed no pointer to this module, yet its store depends on it: once the
        // module is reset, saving fails, as the store test below shows.
        common = std::make_unique<TModuleCommonDB>(nullptr, nullptr);
        type.CountryId = 3;
    }
    void TearDown() override
    {
        common.reset();
        sidewin::Messages() = saved;
        WeighingDbTest::TearDown();
    }
    std::unique_ptr<TModuleCommonDB> common;
    // The editor works on this object directly: an added group appears in Groups at once and a
    // successful store sets Id, so the tests read both from here.
    TItemAxleType type;
    QStringList warnings;
    sidewin::TSideMessages saved;
};

struct TAxleListCase
{
    const char *Name;
    const char *Before;
    // A pointer to the member behind a button, so that one test body can run every row of the
    // table.
    void (TFrameOptAxleTypeCnf::*Action)();
    const char *After;
};

// A group row works on its detail object alone, so the fixture without a database is enough.
class AxleListButtons : public WeighingTest, public ::testing::WithParamInterface<TAxleListCase>
{
};

TEST_P(AxleListButtons, EditTheLastAxle)
{
    const TAxleListCase &c = GetParam();
    TItemAxleTypeDetail g;
    g.AxleList = QString::fromLatin1(c.Before);
    TFrameOptAxleTypeCnf row(nullptr, &g, 1);
    (row.*c.Action)();
    EXPECT_EQ(row.GetAxleNumbers(), QString::fromLatin1(c.After));
}

using F = TFrameOptAxleTypeCnf;
// The buttons act on the last number of the list. Up turns 1,2 into 1,3 and Down turns 2,4 into
// 2,3, stopping at 9 and 1. Adding takes the last number plus one, so an empty list starts at 1
// and a trailing comma makes no difference.
const TAxleListCase kAxleLists[] = {
    {"AddToAList", "1,2", &F::AddAxle, "1,2,3"},
    {"AddToNothing", "", &F::AddAxle, "1"},
    {"AddAfterATrailingComma", "1,2,", &F::AddAxle, "1,2,3"},
    {"UpStopsAtNine", "1,9", &F::AxleUp, "1,9"},
    {"Up", "1,2", &F::AxleUp, "1,3"},
    {"DownStopsAtOne", "1", &F::AxleDown, "1"},
    {"Down", "2,4", &F::AxleDown, "2,3"},
    {"Remove", "1,2", &F::RemoveAxle, "1"},
    {"RemoveTheOnlyOne", "3", &F::RemoveAxle, ""},
    {"RemoveFromNothing", "", &F::RemoveAxle, ""},
};

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, AxleListButtons, ::testing::ValuesIn(kAxleLists),
                         [](const ::testing::TestParamInfo<TAxleListCase> &i) { return std::string(i.param.Name); });

// A new group takes its values from the row above it, and its axle list starts one past that row's
// last axle.
TEST_F(AxleTypeEditor, NewGroupsFollowTheLastRow)
{
    TFormAxleType w(nullptr, &type, &opt());
    w.AddGroupExecute();
    ASSERT_EQ(w.Rows().size(), 1u);
    // With no row to follow, the first group starts at axle 1 with a limit of 40000.
    EXPECT_EQ(w.Rows()[0]->GetAxleNumbers(), QStringLiteral("1"));
    EXPECT_EQ(w.Rows()[0]->GetPermittedLoad(), 40000);
    // These are set before the second group is added, because it copies the row as it stands at
    // that moment.
    w.Rows()[0]->EdtLimit->setValue(10000);
    w.Rows()[0]->EdtToleranceKg->setValue(250);
    w.AddGroupExecute();
    ASSERT_EQ(type.Groups.size(), 2u);
    EXPECT_EQ(w.Rows()[1]->GetAxleNumbers(), QStringLiteral("2"));
    EXPECT_EQ(w.Rows()[1]->GetPermittedLoad(), 10000);
    EXPECT_EQ(w.Rows()[1]->GetToleranceKg(), 250);
    // The 250 kg are carried over, but a value in kilograms doesn't switch the tolerance from
    // percent to kilograms.
    EXPECT_FALSE(w.Rows()[1]->IsToleranceInKg());
    // The label counts from 1 and the object name from 0, so the second row is "2." and ends in
    // _1.
    EXPECT_EQ(w.Rows()[1]->LblNumber->text(), QStringLiteral("2."));
    EXPECT_EQ(w.Rows()[1]->objectName(), QStringLiteral("FrameOptAxleTypeCnf_1"));
}

// Each attempt leaves one thing wrong, so exactly one warning is expected: first no name, then a
// group without axles, then no group at all.
TEST_F(AxleTypeEditor, ChecksBeforeTheStore)
{
    TFormAxleType w(nullptr, &type, &opt());
    w.show();
    w.AddGroupExecute();
    w.OkExecute();
    EXPECT_EQ(warnings, QStringList{strtxtNoRecordNameWarning});
    // Cleared so that the next comparison sees the warnings of its own attempt alone.
    warnings.clear();
    w.EdtName->setText(QStringLiteral("Ciągnik"));
    w.Rows()[0]->EdtAxleNumbers->clear();
    w.OkExecute();
    EXPECT_EQ(warnings, QStringList{strtxtNoAxleAddedWarning});
    warnings.clear();
    w.DeleteGroupExecute();
    w.OkExecute();
    EXPECT_EQ(warnings, QStringList{strtxtNoGroupListAddedWarning});
    EXPECT_TRUE(w.isVisible());
    // An ID still at 0 shows that none of the three attempts stored the type.
    EXPECT_EQ(type.Id, 0);
}

TEST_F(AxleTypeEditor, StoresTheTypeWithoutGroupsDeletedBeforeTheyWereStored)
{
    TFormAxleType w(nullptr, &type, &opt());
    w.show();
    // The blanks around the name are dropped by the store, as the select below shows.
    w.EdtName->setText(QStringLiteral("  Naczepa trzyosiowa "));
    w.EdtAxleCount->setValue(3);
    w.EdtGrossLimit->setValue(24000);
    w.AddGroupExecute(); // axle 1
    w.AddGroupExecute(); // axle 2
    w.Rows()[1]->AddAxle(); // 2,3
    w.AddGroupExecute(); // axle 4: never stored, deleted again
    w.DeleteGroupExecute();
    w.OkExecute();
    ASSERT_GT(type.Id, 0);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA from OSIE_TYPY where ID = %1").arg(type.Id)),
              QStringLiteral("Naczepa trzyosiowa"));
    // The count has no condition on USUNIETY, so a group written and merely marked as deleted
    // would raise it to 3.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from OSIE_NACISKI where ID_TYP_OSI = %1").arg(type.Id)), 2);
    TItemAxleType back;
    // Loading into a fresh object checks what the database holds, not what the editor left in
    // memory.
    common->LoadAxleDataOwnTransaction(type.Id, back, 0);
    ASSERT_EQ(back.Groups.size(), 2u);
    EXPECT_EQ(back.Groups[1]->AxleList, QStringLiteral("2,3"));
    EXPECT_EQ(back.AxleCount, 3);
    EXPECT_EQ(back.LimitKg, 24000);

    // Without the database routines the store fails and the editor stays open.
    TItemAxleType other;
    common.reset();
    TFormAxleType again(nullptr, &other, &opt());
    again.show();
    again.EdtName->setText(QStringLiteral("Inny"));
    again.AddGroupExecute();
    again.OkExecute();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(other.Id, 0);
    // Comparing the whole list also shows that the first, successful store gave no warning.
    EXPECT_EQ(warnings, QStringList{strtxtAxleTypeNotSaved}); // the failed store is told
}

struct TTextLengthCase
{
    const char *Name;
    int NameLength;        // typed into the name
    int DescriptionLength; // typed into the description
    // Lengths expected both in the editor and in the database, in characters.
    int StoredName;
    int StoredDescription;
};

class AxleTypeTextLengths : public AxleTypeEditor, public ::testing::WithParamInterface<TTextLengthCase>
{
};

// The name takes up to 255 characters and the description up to 500; what the editor
// takes is stored whole, and a longer description is cut at 500 as it is typed.
TEST_P(AxleTypeTextLengths, AreStoredAsTheEditorTakesThem)
{
    const TTextLengthCase &c = GetParam();
    TFormAxleType w(nullptr, &type, &opt());
    w.show();
    w.EdtName->setText(QString(c.NameLength, QLatin1Char('N')));
    // 500 of these characters take 1000 bytes, so a limit counted in bytes would show up here.
    w.EdtDescription->setPlainText(QString(c.DescriptionLength, QChar(0x0105))); // "ą": two bytes in UTF-8
    // Checked before the store, so a cut made by the editor can be told from one made on the way
    // to the database.
    EXPECT_EQ(w.EdtName->text().size(), c.StoredName);
    EXPECT_EQ(w.EdtDescription->toPlainText().size(), c.StoredDescription);
    // A type without a group is refused, so one is added although the test is about the texts.
    w.AddGroupExecute();
    w.OkExecute();
    ASSERT_GT(type.Id, 0) << warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
    // char_length counts characters, which makes the result comparable with the sizes of the Qt
    // strings.
    EXPECT_EQ(scalarInt(QStringLiteral("select char_length(NAZWA) from OSIE_TYPY where ID = %1").arg(type.Id)),
              c.StoredName);
    EXPECT_EQ(scalarInt(QStringLiteral("select char_length(OPIS) from OSIE_TYPY where ID = %1").arg(type.Id)),
              c.StoredDescription);
    TItemAxleType back;
    common->LoadAxleDataOwnTransaction(type.Id, back, 0);
    EXPECT_EQ(back.Name.size(), c.StoredName);
    EXPECT_EQ(back.Description.size(), c.StoredDescription);
}

// A name of 300 is cut to 255 and a description of 620 to 500. The description of 256 passes the
// name's limit, which shows that the two limits are separate.
const TTextLengthCase kTextLengths[] = {
    {"Short", 10, 10, 10, 10},
    {"NameOf101", 101, 1, 101, 1},
    {"NameOf255", 255, 1, 255, 1},
    {"NameOver255", 300, 1, 255, 1},
    {"DescriptionOf256", 5, 256, 5, 256},
    {"DescriptionOf500", 5, 500, 5, 500},
    {"DescriptionOver500", 5, 620, 5, 500},
};

INSTANTIATE_TEST_SUITE_P(Table, AxleTypeTextLengths, ::testing::ValuesIn(kTextLengths),
                         [](const ::testing::TestParamInfo<TTextLengthCase> &i) { return std::string(i.param.Name); });

} // namespace

#include <QTableView>

#include "core/vykDbModel.h"
#include "support/WindowDriver.h"
#include "weighing/axles/frmAxleTypesGrid.h"

namespace {

class AxleTypeList : public AxleTypeEditor
{
protected:
    // Stores a class with one group over axles 1 and 2 and returns its ID. Country 3 is the one
    // the list shows in these tests.
    int store(const QString &name, int country = 3)
    {
        TItemAxleType t;
        t.CountryId = country;
        t.AxleCount = 2;
        t.Name = name;
        t.LimitKg = 18000;
        auto g = std::make_unique<TItemAxleTypeDetail>();
        g->AxleList = QStringLiteral("1,2");
        g->PermittedMass = 18000;
        t.Groups.push_back(std::move(g));
        return common->SaveAxleType(t);
    }
};

TEST_F(AxleTypeList, ListsSearchesPicksAndDeletes)
{
    // Classes already in the database are marked as deleted, so the row counts below cover just
    // those stored here.
    exec(QStringLiteral("update OSIE_TYPY set USUNIETY = 1"));
    const int tipper = store(QStringLiteral("Wywrotka"));
    const int trailer = store(QStringLiteral("Przyczepa"));
    store(QStringLiteral("Obca klasa"), 1); // another country's: not listed
    // Every question is answered with yes, so the deletion goes ahead without a window. TearDown
    // puts the former handler back.
    sidewin::Messages().Ask = [](const QString &) { return true; };
    TAxleTypeChoice choice;
    // The ID set in the choice decides which row is current when the list opens.
    choice.Id = tipper;
    TFormAxleTypesGrid w(nullptr, &choice, &opt());
    EXPECT_TRUE(w.PnlBottom->isVisibleTo(&w));
    EXPECT_EQ(w.RowCount(), 2);
    EXPECT_EQ(w.CurrentId(), tipper);
    // The search ignores case and takes effect at the refresh: "przy" finds "Przyczepa".
    w.SearchText = QStringLiteral("przy");
    w.Refresh();
    EXPECT_EQ(w.RowCount(), 1);
    EXPECT_EQ(w.CurrentId(), trailer);
    w.AkcPickExecute();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(choice.Id, trailer);
    EXPECT_EQ(choice.Name, QStringLiteral("Przyczepa"));
    EXPECT_EQ(choice.CountryId, 3);

    // The search still hides the tipper; it has to be listed again before it can be located and
    // deleted.
    w.SearchText.clear();
    w.Refresh();
    w.LocateId(tipper);
    ASSERT_EQ(w.CurrentId(), tipper);
    w.AkcDeleteExecute();
    EXPECT_EQ(w.RowCount(), 1);
    // Deleting sets a mark and leaves the row in the table.
    EXPECT_EQ(scalarInt(QStringLiteral("select USUNIETY from OSIE_TYPY where ID = %1").arg(tipper)), 1);
}

TEST_F(AxleTypeList, OperatorWithoutTheRightsIsRefused)
{
    TUser operatorUser;
    operatorUser.Id = 0;
    operatorUser.Level = 2;
    TUser *before = CurrentUser;
    // The user is swapped just while the window is built, which is when it takes its rights.
    // Putting the pointer back at once keeps it from pointing to a local object after the test.
    CurrentUser = &operatorUser;
    TFormAxleTypesGrid w(nullptr, nullptr, &opt());
    CurrentUser = before;
    EXPECT_FALSE(w.PnlBottom->isVisibleTo(&w));
    EXPECT_FALSE(w.BtnAdd->isEnabled());
    EXPECT_FALSE(w.BtnEdit->isEnabled());
    EXPECT_FALSE(w.BtnDelete->isEnabled());
    // Called directly, past the disabled button, the action still refuses and tells why.
    w.AkcAddExecute();
    EXPECT_EQ(warnings, QStringList{strtxtAccessError01});
}

TEST_F(AxleTypeList, OperatorGivenTheRightsMayAddAndEdit)
{
    // The vehicle types' category is in an operator's rights list, so it can be granted.
    const int user = 6231;
    // Rights 1 and 2 cover adding and editing; deleting isn't granted, so its button stays
    // disabled below. The result is empty if the category isn't found, hence the assertion before
    // it is read.
    const std::optional<QString> caption =
        vyktest::GrantStationRights(opt(), user, TFormAxleTypesGrid::RightCategory, {1, 2});
    ASSERT_TRUE(caption);
    EXPECT_EQ(*caption, strtxtAxleTypeAR);

    TUser operatorUser;
    operatorUser.Id = user;
    operatorUser.Level = 2;
    TUser *before = CurrentUser;
    CurrentUser = &operatorUser;
    TFormAxleTypesGrid w(nullptr, nullptr, &opt());
    CurrentUser = before;
    EXPECT_TRUE(w.BtnAdd->isEnabled());
    EXPECT_TRUE(w.BtnEdit->isEnabled());
    EXPECT_FALSE(w.BtnDelete->isEnabled());
}

} // namespace
