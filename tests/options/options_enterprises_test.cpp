// The enterprises page and the enterprise editor over a real station database:
// the default enterprise, deleting, and the counter of ticket numbers under each
// numbering format.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "core/vykResources.h"
#include "options/editors/frmLic.h"
#include "options/support/ListPagesFixture.h"

namespace {

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

// Drives the enterprises page and its editor through their own widgets and actions, then checks
// the result in the list, the options, the message texts and the database. A test first prepares
// rows through the shared users and db objects, then OpenPage loads a station configuration and
// fills page and list, which the other helpers read. Message boxes are answered by a TBoxAnswer
// that lives in the test and collects their texts, so the order of the questions can be compared.
// The editor is modal, so its steps are handed to OnNextModal before the action that opens it.
class EnterprisesPage : public ListPagesTest
{
protected:
    // A further enterprise, added after the station's own was entered (the first one
    // entered fills the database's unnamed first row).
    int AddEnterprise(const QString &name)
    {
        // Row 1 must have a name first, otherwise the new enterprise could land in it and the id
        // would not be above 1.
        NameFirstEnterprise();
        TLicenceItem c;
        c.CompanyName = name;
        const int id = users->SaveCompany(c);
        EXPECT_GT(id, 1);
        return id;
    }
    // Can be called repeatedly: once row 1 has a name it does nothing. The trim and coalesce make
    // a null name and one of spaces both count as unnamed.
    void NameFirstEnterprise()
    {
        if (!db.scalar(QStringLiteral("select trim(coalesce(NAZWA_FIRMY, '')) from LICENCJA where ID = 1")).isEmpty())
            return;
        TLicenceItem first;
        first.Id = 1;
        first.CompanyName = QStringLiteral("Żwirownia Lesko");
        EXPECT_EQ(users->SaveCompany(first), 1);
    }
    // Has to run before anything that uses page or list, as both are null until then. Tests add
    // their enterprises before calling it, so that the page finds them when it opens.
    void OpenPage(const QByteArray &station)
    {
        Open(station);
        form->ShowPage(opLicense);
        page = PageObject<TEnterprisesPage>();
        ASSERT_NE(page, nullptr);
        list = page->ListViewLic;
    }
    // Finds the default by the icon of its row, so it tests what the user sees and not the stored
    // option. The result 0 means that no row is marked, the same value CmpId has for no default.
    int MarkedId() const
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (TModuleUser::ItemImageIndex(list->topLevelItem(i)) == 15)
                return TModuleUser::ItemId(list->topLevelItem(i));
        return 0;
    }
    // Leaves the row both current and selected, after dropping any earlier selection, so the
    // page's actions have one row to work on. An id that is not listed gives null and leaves
    // nothing selected.
    QTreeWidgetItem *SelectId(int id)
    {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (TModuleUser::ItemId(list->topLevelItem(i)) == id) {
                list->setCurrentItem(list->topLevelItem(i));
                list->topLevelItem(i)->setSelected(true);
                return list->topLevelItem(i);
            }
        return nullptr;
    }
    // The condition is pasted into the statement as it is, so it must name enough of the key to
    // match a single row.
    QString Counter(const QString &where)
    {
        return db.scalar(QStringLiteral("select MAX_NBR_KWITU from NUMERACJA_KWITOW where ") + where);
    }
    TEnterprisesPage *page = nullptr;
    QTreeWidget *list = nullptr;
    const QByteArray kNoDefault = kStation + "[Company]\r\nCmpId=0\r\n";
};

TEST_F(EnterprisesPage, TheOnlyEnterpriseBecomesTheDefault)
{
    OpenPage(kNoDefault);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(MarkedId(), 1);
    EXPECT_EQ(options->CmpId, 1);
    ASSERT_TRUE(PressOK());
    // The fallback of -1 tells a missing key apart from a saved 0.
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Company"), QStringLiteral("CmpId"), -1), 1);
}

TEST_F(EnterprisesPage, ADefaultNoLongerListedBecomesNone)
{
    AddEnterprise(QStringLiteral("Skup Zbóż Sp. z o.o."));
    // Id 77 belongs to no row. Two enterprises are listed, so there is no single one to take its
    // place and the default drops to 0.
    OpenPage(kStation + "[Company]\r\nCmpId=77\r\n");
    EXPECT_EQ(MarkedId(), 0);
    EXPECT_EQ(options->CmpId, 0);
}

TEST_F(EnterprisesPage, SettingTheDefaultMovesTheMarkAndCancelTakesItBack)
{
    const int second = AddEnterprise(QStringLiteral("Skup Zbóż Sp. z o.o."));
    OpenPage(kStation + "[Company]\r\nCmpId=1\r\n");
    EXPECT_EQ(MarkedId(), 1);
    SelectId(second);
    page->AkcSetLicExecute();
    EXPECT_EQ(MarkedId(), second);
    // The global owner follows the new mark at once, before the options are saved, which is why
    // closing has to put it back as well.
    EXPECT_EQ(OwnerCompany->CompanyName, QStringLiteral("Skup Zbóż Sp. z o.o."));
    form->AkcCloseExecute();
    EXPECT_EQ(options->CmpId, 1);
    EXPECT_EQ(OwnerCompany->Id, 1);
}

TEST_F(EnterprisesPage, EnterpriseOneIsNeverDeletedOthersAfterTheQuestion)
{
    const int second = AddEnterprise(QStringLiteral("Skup Zbóż"));
    OpenPage(kStation);
    {
        TBoxAnswer ok;
        // With nothing selected the action asks for a selection; with row 1 selected it refuses.
        // Neither case reaches the delete question, so two texts are expected in this order.
        list->clearSelection();
        page->AkcDelLicExecute();
        SelectId(1);
        page->AkcDelLicExecute();
        EXPECT_EQ(ok.Texts, (QStringList{strtxtOptSelectItemDel, strtxtNoDelete}));
    }
    // Created after the block above has ended, so the two answers do not overlap.
    TBoxAnswer yes(QMessageBox::Yes);
    SelectId(second);
    page->AkcDelLicExecute();
    EXPECT_EQ(yes.Texts, (QStringList{FormatText(strtxtOptLicDelQuestion, {QStringLiteral("Skup Zbóż")}),
                                      strtxtOptLicDeleted}));
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

// Format 4 counts per month, format 6 per day, month and customer; 2, 3 and 5 are
// not shown here.
TEST_F(EnterprisesPage, CounterFollowsTheKeyOfTheFormat)
{
    OpenPage(kStation);
    SelectId(1);
    const QDate today = QDate::currentDate();
    struct
    {
        int Format;
        // False means that the counter box holds "..." in place of a number.
        bool Shown;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, true}, {5, false}, {6, true}};
    for (const auto &c : cases) {
        page->cmbWgtNumFormat->setCurrentIndex(c.Format);
        EXPECT_EQ(page->EdtTicketNbr->text() == QStringLiteral("..."), !c.Shown) << c.Format;
        // The customer box depends on the format alone, not on whether a counter is shown: format
        // 4 has a counter but no customer.
        EXPECT_EQ(page->edtNumFormatCust->isEnabled(), c.Format == 1 || c.Format == 6) << c.Format;
    }

    TBoxAnswer yes(QMessageBox::Yes);
    page->cmbWgtNumFormat->setCurrentIndex(4);
    EXPECT_EQ(page->LblYearTicketNbr->text(), QStringLiteral("/ %1").arg(today.year()));
    page->EdtTicketNbr->setText(QStringLiteral("57"));
    page->AkcChangeTicketNbrExecute();
    EXPECT_EQ(yes.Texts, (QStringList{strtxtOptTicketNbrQuestion, strtxtOptTicketNbrChanged}));
    // Parts of the key that the format does not use are stored as null, not as 0. In March, format
    // 4 gives MIESIAC = 3 with DZIEN and ID_KLIENT null.
    EXPECT_EQ(Counter(QStringLiteral("ID_LICENCJA = 1 and MIESIAC = %1 and DZIEN is null and ID_KLIENT is null")
                          .arg(today.month())),
              QStringLiteral("57"));
    // Another key has a counter of its own.
    page->cmbWgtNumFormat->setCurrentIndex(0);
    // A key with no stored counter yet shows 0, and the 57 typed for the month does not leak into
    // it.
    EXPECT_EQ(page->EdtTicketNbr->text(), QStringLiteral("0"));
    page->cmbWgtNumFormat->setCurrentIndex(4);
    EXPECT_EQ(page->EdtTicketNbr->text(), QStringLiteral("57"));
}

TEST_F(EnterprisesPage, PerCustomerFormatsNeedACustomer)
{
    OpenPage(kStation);
    SelectId(1);
    page->cmbWgtNumFormat->setCurrentIndex(6);
    page->EdtTicketNbr->setText(QStringLiteral("10"));
    TBoxAnswer yes(QMessageBox::Yes);
    page->AkcChangeTicketNbrExecute();
    // The missing customer is reported before the usual question is asked, so this is the one text
    // and no row is written.
    EXPECT_EQ(yes.Texts, QStringList{strtxtOptLicCustChoose});
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from NUMERACJA_KWITOW")), QStringLiteral("0"));

    page->edtNumFormatCust->setText(QStringLiteral("Rolnik"));
    // The customer's id travels in the Tag property; the typed name alone does not identify the
    // customer.
    page->edtNumFormatCust->setProperty("Tag", 5);
    // Setting a property does not run the page's handler, so it is called by hand to make the page
    // take in the new key.
    page->cmbWgtNumFormatChange();
    page->EdtTicketNbr->setText(QStringLiteral("10"));
    page->AkcChangeTicketNbrExecute();
    const QDate today = QDate::currentDate();
    // The table was empty a moment ago, so customer, month and day are enough to find the new row.
    EXPECT_EQ(Counter(QStringLiteral("ID_KLIENT = 5 and MIESIAC = %1 and DZIEN = %2").arg(today.month()).arg(today.day())),
              QStringLiteral("10"));
}

// After a change the next one compares with the stored counter: going back below
// it asks the second question, and so does entering it again.
TEST_F(EnterprisesPage, ALowerOrEqualCounterAsksAgainAfterAChange)
{
    OpenPage(kStation);
    SelectId(1);
    page->cmbWgtNumFormat->setCurrentIndex(0);
    TBoxAnswer yes(QMessageBox::Yes);
    page->EdtTicketNbr->setText(QStringLiteral("100"));
    page->AkcChangeTicketNbrExecute();
    // The first change has no higher counter to compare with: just the question and the
    // confirmation appear.
    EXPECT_EQ(yes.Texts.size(), 2);
    // Texts keep adding up, so they are cleared before each further change.
    yes.Texts.clear();
    page->EdtTicketNbr->setText(QStringLiteral("80"));
    page->AkcChangeTicketNbrExecute();
    // 80 is below the stored 100, so the second question comes between the first one and the
    // confirmation.
    EXPECT_EQ(yes.Texts, (QStringList{strtxtOptTicketNbrQuestion, strtxtOptTicketNbrLower, strtxtOptTicketNbrChanged}));
    yes.Texts.clear();
    // Answering No to the first question ends the change there, so neither the second question nor
    // the confirmation follows.
    yes.SetAnswer(QMessageBox::No);
    page->EdtTicketNbr->setText(QStringLiteral("80"));
    page->AkcChangeTicketNbrExecute();
    EXPECT_EQ(yes.Texts, QStringList{strtxtOptTicketNbrQuestion});
}

TEST_F(EnterprisesPage, ACounterThatIsNoNumberIsRefusedWithAMessage)
{
    OpenPage(kStation);
    SelectId(1);
    page->cmbWgtNumFormat->setCurrentIndex(0);
    // The same text the page shows for formats without a counter. It is checked after the question
    // has been answered with Yes, and nothing is stored.
    page->EdtTicketNbr->setText(QStringLiteral("..."));
    TBoxAnswer yes(QMessageBox::Yes);
    page->AkcChangeTicketNbrExecute();
    EXPECT_EQ(yes.Texts, (QStringList{strtxtOptTicketNbrQuestion, strtxtOptTicketNbrNotNumber}));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from NUMERACJA_KWITOW")), QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// The enterprise editor

TEST_F(EnterprisesPage, EditorStoresTheTypedEnterprise)
{
    // Without a name in row 1 the added enterprise would fill that row, and the list would not
    // grow to two.
    NameFirstEnterprise();
    OpenPage(kStation);
    OnNextModal<TFormLic>([](TFormLic *w) {
        w->EdtName->setText(QStringLiteral("  Skup Zbóż  "));
        w->EdtStreet->setText(QStringLiteral("Polna"));
        w->edtHomeNbr->setText(QStringLiteral("12"));
        w->edtLokNbr->setText(QStringLiteral("3"));
        w->EdtCode->setText(QStringLiteral("00-950"));
        w->edtCity->setText(QStringLiteral("Warszawa"));
        w->edtLine[0]->setText(QStringLiteral("Linia druku"));
        // Ticked and then cleared so that the state really changes: clearing a box that is already
        // clear emits no signal, and the line fields would not be updated.
        w->chbPrintoutEnabled->setChecked(true);
        w->chbPrintoutEnabled->setChecked(false);
        EXPECT_FALSE(w->edtLine[0]->isEnabled());
        w->AkcOkExecute();
    });
    page->AkcAddLicExecute();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTreeWidgetItem *row = list->topLevelItem(1);
    EXPECT_EQ(row->text(0), QStringLiteral("Skup Zbóż"));
    // Street, house and flat number are joined for the list: "Polna", "12" and "3" become "Polna
    // 12/3".
    EXPECT_EQ(row->text(1), QStringLiteral("Polna 12/3"));
    EXPECT_EQ(row->text(2), QStringLiteral("00-950 Warszawa"));
    const QString id = QString::number(TModuleUser::ItemId(row));
    // The short name was left blank and must be stored as null. The coalesce makes that visible,
    // since joining a null would turn the whole result null. The printout line keeps its text
    // although printing is off.
    EXPECT_EQ(db.scalar(QStringLiteral("select coalesce(KROTKA_NAZWA, '<null>') || '|' || WYDRUK_LINIA_1 || '|' || "
                                       "WYDRUK_WLACZONY from LICENCJA where ID = ") + id),
              QStringLiteral("<null>|Linia druku|0"));
}

// "Dodaj" on a station with only the database's unnamed first row fills that row: it
// is the station's enterprise, the one its earlier weighings and their counter belong to.
TEST_F(EnterprisesPage, TheFirstEnterpriseAddedFillsTheEmptyFirstRow)
{
    OpenPage(kNoDefault);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    OnNextModal<TFormLic>([](TFormLic *w) {
        w->EdtName->setText(QStringLiteral("Skup Zbóż"));
        w->AkcOkExecute();
    });
    page->AkcAddLicExecute();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(TModuleUser::ItemId(list->topLevelItem(0)), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Skup Zbóż"));
    // The filled row is also the station's default, although the configuration started with none.
    EXPECT_EQ(MarkedId(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from LICENCJA")), QStringLiteral("1"));
}

TEST_F(EnterprisesPage, EditorRefusesANameOfSpaces)
{
    OpenPage(kStation);
    TBoxAnswer ok;
    bool open = false;
    OnNextModal<TFormLic>([&open](TFormLic *w) {
        w->EdtName->setText(QStringLiteral("   "));
        w->AkcOkExecute();
        // Read straight after OK, while the window would already be hidden had the name been
        // accepted.
        open = w->isVisible();
        // The window has to be closed here, or the modal call that opened it would not return to
        // the test.
        w->reject();
    });
    page->AkcAddLicExecute();
    EXPECT_TRUE(open);
    EXPECT_EQ(ok.Texts, QStringList{FormatText(strtxtEmptyField, {QStringLiteral("Nazwa")})});
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

// A record the database refuses (an address longer than its column) keeps the
// window open with a message, and the listed record as it was.
TEST_F(EnterprisesPage, EditorKeepsTheRecordWhenTheDatabaseRefusesIt)
{
    const int second = AddEnterprise(QStringLiteral("Skup Zbóż"));
    OpenPage(kStation);
    QTreeWidgetItem *row = SelectId(second);
    ASSERT_NE(row, nullptr);
    // The row carries the address of its record as a number. Turning it back gives the very object
    // the page works with, so a change made to it too early would show below.
    auto *record = reinterpret_cast<TLicenceItem *>(row->data(0, ListItemObjectRole).value<quintptr>());
    ASSERT_NE(record, nullptr);
    TBoxAnswer ok;
    bool open = false;
    QString typed;
    OnNextModal<TFormLic>([&](TFormLic *w) {
        w->EdtName->setText(QStringLiteral("Skup Zbóż i Nasion"));
        // Each part is long, and joined as in the list they make 200 + 1 + 50 + 1 + 50 = 302
        // characters.
        w->EdtStreet->setText(QString(200, QLatin1Char('u')));
        w->edtHomeNbr->setText(QString(50, QLatin1Char('1')));
        w->edtLokNbr->setText(QString(50, QLatin1Char('2')));
        w->AkcOkExecute();
        open = w->isVisible();
        typed = w->EdtName->text();
        w->reject();
    });
    page->AkcChangeLicExecute();
    EXPECT_TRUE(open);
    EXPECT_EQ(typed, QStringLiteral("Skup Zbóż i Nasion"));
    EXPECT_EQ(ok.Texts, QStringList{strtxtOptLicSaveError});
    // The listed record may take the typed values only once the database has accepted them; the
    // typed name stays in the window alone.
    EXPECT_EQ(record->CompanyName, QStringLiteral("Skup Zbóż"));
    EXPECT_EQ(db.scalar(QStringLiteral("select NAZWA_FIRMY from LICENCJA where ID = %1").arg(second)),
              QStringLiteral("Skup Zbóż"));
}

} // namespace
