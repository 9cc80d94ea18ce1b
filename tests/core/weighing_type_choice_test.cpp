// The weighing-type choice frame over a station database: which types each use
// offers, in what order, and how it reads and sets the choice.
#include "users_fixture.h"

#include "core/vykResources.h"
#include "core/widgets/frmWgtType.h"
#include "support/WindowDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QComboBox>
#include <QWidget>

#include <functional>

namespace {

// Adds two weighing types to the schema's own ones, once for the whole suite, and the tests then
// build the choice frame over that data and compare what it offers. The expected ids are written
// out as numbers in the tests, so a change to the set-up data has to be carried into each expected
// list.
class WeighingTypeChoice : public StationDbTest
{
protected:
    static void SetUpTestSuite()
    {
        StationDbTest::SetUpTestSuite();
        // The station schema's basic types are 0 to 3. Type 5 active, type 6 inactive,
        // basic type 2 inactive.
        TModuleUser users;
        // The order of the two additions matters: the first is expected to get id 5 and the second
        // id 6, and the tests use those numbers directly.
        ASSERT_TRUE(users.AddWeighingType(QStringLiteral("ZWROT"), QStringLiteral("Zwrot towaru")));
        ASSERT_TRUE(users.AddWeighingType(QStringLiteral("STARY"), QStringLiteral("Stary typ")));
        // With 2 and 6 switched off, a plain list of active types is 0, 1, 3, 5, so a frame that
        // ignored AKTYWNY would show up at once.
        exec(QStringLiteral("update TYPY_WAZEN set AKTYWNY = 0 where ID in (2, 6)"));
    }

    // Keeps the order of the entries, so comparing the result checks the order offered as well as
    // the set of types.
    static QList<int> ids(const TFrmWgtType &f)
    {
        QList<int> out;
        for (const TWgtTypes_Rec &r : f.Entries())
            out << r.Id;
        return out;
    }
};

TEST_F(WeighingTypeChoice, EachUseOffersItsTypes)
{
    // One row for each way of making the frame. A negative id is an entry that is no row of the
    // table: -2 is the empty entry and -1 stands for all types.
    struct Case
    {
        // Printed only when a check fails, to tell which row of the table it was.
        const char *use;
        std::function<TFrmWgtType *(QWidget *, QWidget *)> make;
        QList<int> ids;
        // The expected object name carries the names of the widgets around it in some uses:
        // "Panel" + "nnWgtTypeR" for a report, "Owner" + "Panel" + "nnWgtTypePzWz" for a contract,
        // and no prefix for weighing.
        const char *name;
    } cases[] = {
        {"weighing with the empty entry", [](QWidget *o, QWidget *p) { return TFrmWgtType::CreateForWeighing(o, p, true); },
         {-2, 0, 1, 3, 5}, "nnWgtTypeC"},
        {"weighing", [](QWidget *o, QWidget *p) { return TFrmWgtType::CreateForWeighing(o, p, false); },
         {0, 1, 3, 5}, "nnWgtTypeC"},
        {"small", [](QWidget *o, QWidget *p) { return TFrmWgtType::CreateSmall(o, p, false); }, {0, 1, 3, 5},
         "PanelnnWgtTypeS"},
        {"contract", [](QWidget *o, QWidget *p) { return TFrmWgtType::CreateForContract(o, p, o); }, {-1, 0, 1},
         "OwnerPanelnnWgtTypePzWz"},
        // Every basic type even when inactive, and the extra type although inactive.
        {"report with basic types and an extra id",
         [](QWidget *o, QWidget *p) { return TFrmWgtType::CreateForReport(o, p, 6, true); }, {-1, 0, 1, 2, 3, 5, 6},
         "PanelnnWgtTypeR"},
        {"weighing list filter", [](QWidget *o, QWidget *p) { return TFrmWgtType::CreateForReport(o, p, 0, false); },
         {-1, 0, 1, 3, 5}, "PanelnnWgtTypeR"},
    };
    // Every case gets a fresh owner. The frame is a child of the panel and the panel of the owner,
    // so all three go away at the end of the pass.
    for (const Case &c : cases) {
        QWidget owner;
        owner.setObjectName(QStringLiteral("Owner"));
        auto *panel = new QWidget(&owner);
        panel->setObjectName(QStringLiteral("Panel"));
        TFrmWgtType *f = c.make(&owner, panel);
        EXPECT_EQ(ids(*f), c.ids) << c.use;
        EXPECT_EQ(f->objectName(), QString::fromLatin1(c.name)) << c.use;
        EXPECT_EQ(f->parentWidget(), panel) << c.use;
        ASSERT_EQ(f->CmbWgtTypes->count(), c.ids.size()) << c.use;
        EXPECT_EQ(f->CmbWgtTypes->currentIndex(), 0) << c.use;
        // An entry's ComboIndex has to equal its position in the list, since the selected combo
        // row is matched to an entry through it.
        for (int i = 0; i < f->Entries().size(); ++i)
            EXPECT_EQ(f->Entries().at(i).ComboIndex, i) << c.use;
    }
}

TEST_F(WeighingTypeChoice, TheComboShowsDescriptionsAndTheSpecialEntriesTheirTexts)
{
    QWidget owner;
    TFrmWgtType *f = TFrmWgtType::CreateForWeighing(&owner, nullptr, true);
    // Loading again replaces what the factory loaded. The first two flags ask for the empty entry
    // and the "all" entry, which come in that order before the types.
    f->LoadTypes(true, true, false, false, 0, false);
    ASSERT_GE(f->CmbWgtTypes->count(), 3);
    EXPECT_EQ(f->CmbWgtTypes->itemText(0), QStringLiteral(" - - - - - - "));
    EXPECT_EQ(f->CmbWgtTypes->itemText(1), strtxtAllWgtForReport);
    // Without this check, an unloaded text would equal an empty combo item and the comparison
    // above would still pass.
    EXPECT_FALSE(strtxtAllWgtForReport.isEmpty());
    EXPECT_EQ(f->Entries().at(0).Id, -2);
    EXPECT_EQ(f->Entries().at(1).Id, -1);
    EXPECT_EQ(f->Entries().at(2).ComboIndex, 2);
    // findText gives -1 when nothing matches, so the assertion also keeps the lookup below from
    // using a bad index. The limit is 2 because rows 0 and 1 are the special entries.
    const int zwrot = f->CmbWgtTypes->findText(QStringLiteral("Zwrot towaru"));
    ASSERT_GE(zwrot, 2);
    EXPECT_EQ(f->Entries().at(zwrot).Name, QStringLiteral("ZWROT"));
    // The last flag makes the combo show the type's name instead of its description.
    f->LoadTypes(false, false, false, false, 0, true);
    EXPECT_GE(f->CmbWgtTypes->findText(QStringLiteral("ZWROT")), 0);
}

TEST_F(WeighingTypeChoice, SelectionByIdAndWhatItReads)
{
    QWidget owner;
    TFrmWgtType *f = TFrmWgtType::CreateSmall(&owner, nullptr, false);
    f->SelectById(5);
    EXPECT_EQ(f->GetSelectedId(), 5);
    EXPECT_EQ(f->GetSelectedDescription(), QStringLiteral("Zwrot towaru"));
    f->SelectById(77); // not offered: the selection stays
    EXPECT_EQ(f->GetSelectedId(), 5);
    // No selection reads as id 0, which is also the id of a basic type; here the empty description
    // tells the two apart.
    f->CmbWgtTypes->setCurrentIndex(-1);
    EXPECT_EQ(f->GetSelectedId(), 0);
    EXPECT_EQ(f->GetSelectedDescription(), QString());
    f->DisableCombo();
    EXPECT_FALSE(f->CmbWgtTypes->isEnabled());
    f->EnableCombo();
    EXPECT_TRUE(f->CmbWgtTypes->isEnabled());
}

TEST_F(WeighingTypeChoice, WithoutTheDatabaseOnlyTheFixedEntriesAreOffered)
{
    // Closed before the frame is made, so the factory's own loading already runs without a
    // database.
    module->ConnectionVykDB->Close();
    QWidget owner;
    TFrmWgtType *f = TFrmWgtType::CreateForReport(&owner, nullptr, 0, false);
    EXPECT_EQ(ids(*f), QList<int>{-1});
    // With neither special entry asked for there is nothing left to offer, and the getters must
    // cope with an empty combo.
    f->LoadTypes(false, false, false, false, 0, false);
    EXPECT_EQ(f->CmbWgtTypes->count(), 0);
    EXPECT_EQ(f->GetSelectedId(), 0);
    EXPECT_EQ(f->GetSelectedDescription(), QString());
    // Puts the connection back as the test found it. The checks above are EXPECTs, which do not
    // leave the test early, so a failed one cannot skip this.
    module->ConnectionVykDB->Open();
}

} // namespace

// The settings' weighing-type editor: adds a type, changes one, refuses an empty name.
namespace {

// Drives the editor through its fields and buttons and then looks in the table itself, so a dialog
// that closes as accepted without storing anything fails.
class WeighingTypeEditor : public StationDbTest
{
protected:
    static int typeCount(const QString &name)
    {
        return scalar(QStringLiteral("select count(*) from TYPY_WAZEN where NAZWA = '%1'").arg(name)).toInt();
    }
};

TEST_F(WeighingTypeEditor, AddsChangesAndRefusesAnEmptyName)
{
    TModuleUser users;
    // Collects the message texts, so it has to exist before the click that brings up the warning.
    vyktest::TBoxAnswer boxes;
    {
        TFormWgtType *f = TFormWgtType::CreateForAdd(nullptr);
        // The global pointer follows the open editor: set on creation, and null again once the
        // editor is deleted.
        EXPECT_EQ(FormWgtType, f);
        EXPECT_EQ(f->LblInfoForm->text(), QStringLiteral("Dodaj nowy typ ważenia"));
        f->EdtNote->setText(QStringLiteral("Bez nazwy"));
        f->BtnOk->click(); // empty name: warned, stays open, nothing stored
        // Keeps the event loop running until the message has been recorded, instead of expecting
        // it right after the click.
        QTRY_COMPARE(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], FormatText(strtxtEmptyField, {QStringLiteral("Nazwa")}));
        // 0 is the result a dialog starts with and also QDialog::Rejected, so it shows that OK did
        // not accept.
        EXPECT_EQ(f->result(), 0);
        // The blanks around both texts must be gone when stored: leading ones would make the query
        // by name below find nothing.
        f->EdtName->setText(QStringLiteral("  KOMPOST "));
        f->EdtNote->setText(QStringLiteral(" Kompost z placu "));
        f->BtnOk->click();
        EXPECT_EQ(f->result(), QDialog::Accepted);
        delete f;
        EXPECT_EQ(FormWgtType, nullptr);
    }
    ASSERT_EQ(typeCount(QStringLiteral("KOMPOST")), 1);
    const int id = scalar(QStringLiteral("select ID from TYPY_WAZEN where NAZWA = 'KOMPOST'")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("select OPIS from TYPY_WAZEN where ID = %1").arg(id)),
              QStringLiteral("Kompost z placu"));

    TFormWgtType *e = TFormWgtType::CreateForEdit(nullptr, id, QStringLiteral("KOMPOST"), QStringLiteral("Kompost z placu"));
    EXPECT_EQ(e->LblInfoForm->text(), strtxtWgtTypeEdit);
    EXPECT_EQ(e->EdtName->text(), QStringLiteral("KOMPOST"));
    // Enter moves from name to description to OK; Escape cancels.
    e->show();
    // Keyboard focus works only in the active window, so without this the hasFocus check could
    // fail.
    QApplication::setActiveWindow(e);
    e->EdtName->setFocus();
    QTest::keyClick(e->EdtName, Qt::Key_Return);
    EXPECT_TRUE(e->EdtNote->hasFocus());
    e->EdtName->setText(QStringLiteral("KOMPOST2"));
    e->BtnOk->click();
    EXPECT_EQ(e->result(), QDialog::Accepted);
    delete e;
    // The two counts together show that the row was renamed, not that a second one was added.
    EXPECT_EQ(typeCount(QStringLiteral("KOMPOST2")), 1);
    EXPECT_EQ(typeCount(QStringLiteral("KOMPOST")), 0);

    TFormWgtType *c = TFormWgtType::CreateForEdit(nullptr, id, QStringLiteral("KOMPOST2"), QString());
    c->show();
    c->EdtName->setText(QStringLiteral("INNA"));
    // The name was already changed in the field, so the zero count below proves that Escape drops
    // the edit.
    QTest::keyClick(c->EdtName, Qt::Key_Escape);
    EXPECT_EQ(c->result(), QDialog::Rejected);
    delete c;
    EXPECT_EQ(typeCount(QStringLiteral("INNA")), 0);
}

} // namespace
