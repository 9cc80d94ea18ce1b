// The users, weighing-type and waste list pages of the settings window over a
// real station database: what each action asks, what it stores at once, and
// what waits for OK.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmInputText.h"
#include "core/widgets/frmUser.h"
#include "core/widgets/frmWgtType.h"
#include "options/editors/frmKpoCardType.h"
#include "options/support/ListPagesFixture.h"

namespace {

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

// Fixture for the users page. Jan is an ordinary operator whose id is kept in jan, so a test can
// compare it with the stored automatic login or look up his row in the database.
class UsersPage : public ListPagesTest
{
protected:
    void SetUp() override
    {
        ListPagesTest::SetUp();
        // Jan goes into the database before the window opens, because the page reads its list when
        // it is first shown. Added after ShowPage, he would not be in the list the tests search.
        jan = users->AddUser(0, QStringLiteral("Jan"), QStringLiteral("Kowalski"), QStringLiteral("haslo1"),
                             QStringLiteral("jan"), QString(), 0);
        ASSERT_GT(jan, 0);
        Open(kStation);
        form->ShowPage(opUsers);
        page = PageObject<TUsersPage>();
        ASSERT_NE(page, nullptr);
        list = page->ListViewUsers;
    }
    QString StatusOf(const QString &first) const
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == first)
                return list->topLevelItem(i)->text(2);
        return QStringLiteral("<none>");
    }
    int jan = 0;
    TUsersPage *page = nullptr;
    QTreeWidget *list = nullptr;
};

TEST_F(UsersPage, TheListIsReadWhenThePageIsFirstShown)
{
    EXPECT_TRUE(Column(list, 0).contains(QStringLiteral("Jan")));
    EXPECT_EQ(StatusOf(QStringLiteral("Jan")), strOPERATOR_NAME);
    EXPECT_EQ(StatusOf(QStringLiteral("ADMINISTRATOR")), strADMIN_NAME);
}

TEST_F(UsersPage, AutomaticLoginIsMarkedAtOnceAndStoredOnlyWithOK)
{
    // Answers Yes to the message boxes of this test and keeps their texts in Texts, so the boxes
    // can be counted and compared afterwards.
    TBoxAnswer yes(QMessageBox::Yes);
    ASSERT_NE(Select(list, QStringLiteral("Jan")), nullptr);
    page->actLoginAutExecute();
    EXPECT_EQ(StatusOf(QStringLiteral("Jan")), strOPERATOR_NAME + QLatin1Char(' ') + strtxt_UserAutLogin);
    // The default of -1 comes back only when the key is missing, which shows that the mark in the
    // list has not reached the file yet.
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Params"), QStringLiteral("LoginAutUserID"), -1), -1);

    page->actLoginAutCancelExecute();
    EXPECT_EQ(StatusOf(QStringLiteral("Jan")), strOPERATOR_NAME);
    // An id of 0 means that no automatic user is chosen.
    EXPECT_EQ(page->AutoLoginUserId(), 0);

    // The action works on the selected row and does nothing without one, so Jan is selected again
    // before the second choice.
    Select(list, QStringLiteral("Jan"));
    page->actLoginAutExecute();
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Params"), QStringLiteral("LoginAutUserID"), -1), jan);
    // Setting, cancelling, setting again and pressing OK together give exactly three boxes.
    EXPECT_EQ(yes.Texts.size(), 3);
    // The database knows the choice too: a station user's connection logs in only that user.
    EXPECT_EQ(db.scalar(QStringLiteral("select ID_UZYTKOWNIK from VYK_LOGOWANIE_AUTO where STANOWISKO = '%1'")
                            .arg(GetComputerNameText())),
              QString::number(jan));
}

TEST_F(UsersPage, AnAutomaticUserTheDatabaseRefusesIsToldAndNothingIsSaved)
{
    TBoxAnswer yes(QMessageBox::Yes);
    Select(list, QStringLiteral("Jan"));
    page->actLoginAutExecute();
    // An operator's connection may not choose the computer's automatic user.
    TUser op;
    ASSERT_TRUE(op.Login(QStringLiteral("jan"), QStringLiteral("haslo1")));
    // Drops the text of the question asked when Jan was chosen, so that the last text below can
    // only come from the refused save.
    yes.Texts.clear();
    EXPECT_FALSE(PressOK());
    ASSERT_FALSE(yes.Texts.isEmpty());
    EXPECT_TRUE(yes.Texts.last().contains(QStringLiteral("may not do this"))) << yes.Texts.last().toStdString();
    // The refusal must hold back the settings file as well as the database row: the key is still
    // missing here, and the count below is 0.
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Params"), QStringLiteral("LoginAutUserID"), -1), -1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from VYK_LOGOWANIE_AUTO where STANOWISKO = '%1'")
                            .arg(GetComputerNameText())),
              QStringLiteral("0"));
    EXPECT_EQ(page->AutoLoginUserId(), jan) << "the choice stays in the window";
    ModuleUser->Logout();
}

TEST_F(UsersPage, AnswerNoKeepsTheAutomaticLogin)
{
    // With No the action stops after its one question, and the id stays at 0 as if nothing had
    // been chosen.
    TBoxAnswer no(QMessageBox::No);
    Select(list, QStringLiteral("Jan"));
    page->actLoginAutExecute();
    EXPECT_EQ(page->AutoLoginUserId(), 0);
    ASSERT_EQ(no.Texts.size(), 1);
    EXPECT_EQ(no.Texts[0], strtxtOptUserAutLoginSet);
}

TEST_F(UsersPage, ActionsWithoutARowWarnAndOpenNothing)
{
    // Each action below looks for a selected row, so the selection is cleared to bring all of them
    // to the branch without one.
    list->clearSelection();
    struct
    {
        // Pointers to member functions let one loop run all six actions. An empty Warning stands
        // for an action that must return silently, not for one that warns with an empty text.
        void (TUsersPage::*Action)();
        QString Warning;
    } cases[] = {{&TUsersPage::AkcEditUserExecute, strtxtOptUserEditSelect},
                 {&TUsersPage::AkcChangePassExecute, strtxtOptUserPassSelect},
                 {&TUsersPage::AkcDelUserExecute, strtxtOptUserDelSelect},
                 {&TUsersPage::AkcUserAccessRightsExecute, QString()},
                 {&TUsersPage::ListViewUsersDblClick, QString()},
                 {&TUsersPage::actLoginAutExecute, QString()}};
    for (const auto &c : cases) {
        // A new object for each case starts with no texts, so a warning from one action is not
        // counted for the next.
        TBoxAnswer ok;
        (page->*c.Action)();
        EXPECT_EQ(ok.Texts, c.Warning.isEmpty() ? QStringList() : QStringList{c.Warning}) << c.Warning.toStdString();
    }
    // Both form pointers must still be null, so neither a user window nor a rights window is left
    // behind by an action that had no row.
    EXPECT_EQ(FormUser, nullptr);
    EXPECT_EQ(FormAccessRights, nullptr);
}

TEST_F(UsersPage, DeleteNamesTheUserAndRemovesTheRowOnYes)
{
    {
        // The No answer lives only in this block. It has to be gone before the Yes object below is
        // made, as both answer the same question.
        TBoxAnswer no(QMessageBox::No);
        Select(list, QStringLiteral("Jan"));
        page->AkcDelUserExecute();
        ASSERT_EQ(no.Texts.size(), 1);
        EXPECT_EQ(no.Texts[0], FormatText(strtxtOptUserDelQuestion, {QStringLiteral("Jan Kowalski")}));
        EXPECT_TRUE(Column(list, 0).contains(QStringLiteral("Jan")));
    }
    TBoxAnswer yes(QMessageBox::Yes);
    Select(list, QStringLiteral("Jan"));
    page->AkcDelUserExecute();
    EXPECT_FALSE(Column(list, 0).contains(QStringLiteral("Jan")));
    // Deleting only flags the user. The row stays in the table with USUNIETY set to 1, while the
    // list leaves it out; had the row been removed, this query would find nothing to compare with
    // 1.
    EXPECT_EQ(db.scalar(QStringLiteral("select USUNIETY from UZYTKOWNICY where ID = %1").arg(jan)), QStringLiteral("1"));
}

TEST_F(UsersPage, RightsWarnForAnAdministratorAndOpenForAnOperator)
{
    {
        TBoxAnswer ok;
        // For an administrator the action ends with a message and opens no window, so no handler
        // for a modal window is set up here.
        Select(list, QStringLiteral("ADMINISTRATOR"));
        page->AkcUserAccessRightsExecute();
        EXPECT_EQ(ok.Texts, QStringList{strtxtOptUserAdminRights});
    }
    QString heading;
    // The handler has to be in place before the action runs, because a modal window holds the call
    // until it is closed. It copies the heading while the window exists, then rejects it so that
    // the call returns.
    OnNextModal<TFormAccessRights>([&heading](TFormAccessRights *w) {
        heading = w->LblInfoForm->text();
        w->reject();
    });
    Select(list, QStringLiteral("Jan"));
    page->AkcUserAccessRightsExecute();
    EXPECT_TRUE(heading.contains(QStringLiteral("Jan Kowalski"))) << heading.toStdString();
}

TEST_F(UsersPage, AddedUserAppearsAfterOK)
{
    OnNextModal<TFormUser>([](TFormUser *w) {
        w->EdtFirstName->setText(QStringLiteral("Anna"));
        w->EdtLastName->setText(QStringLiteral("Nowak"));
        w->edtLogin->setText(QStringLiteral("anna"));
        w->EdtPass->setText(QStringLiteral("tajne123"));
        w->EdtConfirmPass->setText(QStringLiteral("tajne123"));
        // If the window refuses the data it stays open, and the check that follows rejects it. The
        // test then fails on the missing row instead of waiting on a modal window.
        w->AkcAddOk->trigger();
        if (w->isVisible())
            w->reject();
    });
    page->AkcAddUserExecute();
    EXPECT_TRUE(Column(list, 0).contains(QStringLiteral("Anna")));
}

// ---------------------------------------------------------------------------

class WeighingTypesPage : public ListPagesTest
{
protected:
    // Takes the station text as a parameter because the tests differ in their [Params] section. It
    // opens the window, goes to the header page and then to the types tab, which is what makes the
    // list read its rows.
    void OpenTab(const QByteArray &station)
    {
        Open(station);
        page = PageObject<TWeighingTypesPage>();
        ASSERT_NE(page, nullptr);
        form->ShowPage(opHeader);
        auto *tab = Child<QWidget>(QStringLiteral("TabSheetWgtTypes"));
        form->PageCtrlWgt->setCurrentWidget(tab);
        list = page->LV_WgtTypes;
    }
    // The default type is the row whose image index is 22. The ids start at 0, so 0 is a real type
    // and -1 is used for a list without a mark.
    int MarkedId() const
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (TModuleUser::ItemImageIndex(list->topLevelItem(i)) == 22)
                return TModuleUser::ItemId(list->topLevelItem(i));
        return -1;
    }
    TWeighingTypesPage *page = nullptr;
    QTreeWidget *list = nullptr;
};

TEST_F(WeighingTypesPage, TheTabReadsTheListOnceAndRefreshReadsItAgain)
{
    // With numbering from zero, PRZYJĘCIE is 0, WYDANIE 1, USŁUGA 2 and INNE 3. InOutDef=2
    // therefore puts the mark on USŁUGA, the third row.
    OpenTab(kStation + "[Params]\r\nWgtTypesFromZero=1\r\nInOutDef=2\r\n");
    ASSERT_EQ(Column(list, 0), (QStringList{QStringLiteral("PRZYJĘCIE"), QStringLiteral("WYDANIE"), QStringLiteral("USŁUGA"),
                                            QStringLiteral("INNE")}));
    EXPECT_EQ(MarkedId(), 2);
    // Added straight to the database behind the open window, so the list can learn of it only by
    // reading again.
    ASSERT_TRUE(users->AddWeighingType(QStringLiteral("ZWROT"), QStringLiteral("Zwrot")));
    // Leaving the tab and coming back must not read the list a second time, so the count stays at
    // 4. Only the refresh action brings the fifth row.
    form->PageCtrlWgt->setCurrentIndex(0);
    form->PageCtrlWgt->setCurrentWidget(Child<QWidget>(QStringLiteral("TabSheetWgtTypes")));
    EXPECT_EQ(list->topLevelItemCount(), 4);
    form->findChild<QAction *>(QStringLiteral("AkcWgtTypesRefresh"))->trigger();
    EXPECT_EQ(list->topLevelItemCount(), 5);
}

TEST_F(WeighingTypesPage, DefaultTypeMovesTheMarkAndIsStoredWithOK)
{
    OpenTab(kStation + "[Params]\r\nWgtTypesFromZero=1\r\nInOutDef=1\r\n");
    Select(list, QStringLiteral("USŁUGA"));
    page->AkcDefaultWgtTypesExecute();
    EXPECT_EQ(MarkedId(), 2); // the types are numbered from 0: USŁUGA is 2
    // The mark has already moved to 2, but the file keeps the old 1 until OK is pressed.
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Params"), QStringLiteral("InOutDef"), -1), 1);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Params"), QStringLiteral("InOutDef"), -1), 2);
}

TEST_F(WeighingTypesPage, BuiltInTypesCannotBeDeletedOthersAfterTheQuestion)
{
    // ZWROT is stored before the tab is opened, so it is in the list from its first reading and
    // can be selected without a refresh.
    ASSERT_TRUE(users->AddWeighingType(QStringLiteral("ZWROT"), QStringLiteral("Zwrot towaru")));
    OpenTab(kStation);
    {
        TBoxAnswer ok;
        Select(list, QStringLiteral("USŁUGA"));
        page->AkcDelWgtTypesExecute();
        // A built-in type gets this one message and no question, so there is nothing to confirm.
        EXPECT_EQ(ok.Texts, QStringList{strtxtNoDelete});
    }
    TBoxAnswer yes(QMessageBox::Yes);
    Select(list, QStringLiteral("ZWROT"));
    page->AkcDelWgtTypesExecute();
    // Two boxes are expected in this order: the question, then the report of the deletion. The
    // question shows the code in brackets, two spaces and the name; the report shows the name
    // alone.
    ASSERT_EQ(yes.Texts.size(), 2);
    EXPECT_EQ(yes.Texts[0], FormatText(strtxtOptWgtTypeDelQuestion, {QStringLiteral("(ZWROT)  Zwrot towaru")}));
    EXPECT_EQ(yes.Texts[1], FormatText(strtxtOptWgtTypeDeleted, {QStringLiteral("Zwrot towaru")}));
    EXPECT_FALSE(Column(list, 0).contains(QStringLiteral("ZWROT")));
}

TEST_F(WeighingTypesPage, ActiveFlagAndDefaultNameActOnTheDatabase)
{
    OpenTab(kStation);
    // The type is renamed in the database after the tab has read its list. The row on screen still
    // says WYDANIE, so the next line must select it by the old code.
    ASSERT_TRUE(users->EditWeighingType(1, QStringLiteral("WYD"), QStringLiteral("Wydanie towaru"))); // WYDANIE is 1
    Select(list, QStringLiteral("WYDANIE"));
    page->SetActive(false);
    // SetActive reads the list again, which brings in the new code: the same type is now found as
    // WYD, and its third column shows the changed flag.
    Select(list, QStringLiteral("WYD"));
    EXPECT_EQ(SelectedListRow(list)->text(2), strNO_PARAM);
    page->SetActive(true);
    EXPECT_EQ(Select(list, QStringLiteral("WYD"))->text(2), strYES_PARAM);
    TBoxAnswer yes(QMessageBox::Yes);
    // Restores the built-in code and name in the database, so the row is found under WYDANIE again
    // and WYD is gone from the list.
    page->AkcWgtTypesDefaultExecute();
    ASSERT_NE(Select(list, QStringLiteral("WYDANIE")), nullptr);
    EXPECT_EQ(SelectedListRow(list)->text(1), QStringLiteral("Wydanie"));
}

// The container page's list is there without a visit to the types tab, and filling
// it chooses nothing: only the operator's choice changes the stored type.
TEST_F(WeighingTypesPage, ContainerTypeListIsFilledForItsPageAndChangesOnlyByChoice)
{
    Open(kStation + "[Params]\r\nWgtTypesFromZero=1\r\nDefCointainer=1\r\n"); // WYDANIE
    form->ShowPage(opContainer);
    auto *combo = Child<QComboBox>(QStringLiteral("CmbBoxCointainerList"));
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("( WYDANIE )  Wydanie"));
    // OK is pressed without touching the combo. Had filling the list counted as a choice, the
    // stored 1 could have been replaced here.
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Params"), QStringLiteral("DefCointainer"), -1), 1);

    // Open without a text starts the window again on the file just saved. Choosing index 3, INNE,
    // must then store 3.
    Open();
    form->ShowPage(opContainer);
    Child<QComboBox>(QStringLiteral("CmbBoxCointainerList"))->setCurrentIndex(3);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Params"), QStringLiteral("DefCointainer"), -1), 3);
}

TEST_F(WeighingTypesPage, LoggerTypeShowsTheFirstEntryWithoutAMatch)
{
    // This station text has no [Params] added by the test, so no logger type is matched and the
    // combo falls back to index 0 instead of showing an empty entry.
    Open(kStation);
    form->ShowPage(opLogger);
    auto *combo = Child<QComboBox>(QStringLiteral("cmbLoggerWeighType"));
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->setCurrentIndex(2);
    EXPECT_EQ(combo->property("Tag").toInt(), 2); // the types are numbered from 0
}

// ---------------------------------------------------------------------------

class WastePage : public ListPagesTest
{
protected:
    // The statuses are read together with the window, so no page has to be shown first, unlike the
    // lists of users and weighing types.
    void SetUp() override
    {
        ListPagesTest::SetUp();
        Open(kStation);
        page = PageObject<TWasteListsPage>();
        ASSERT_NE(page, nullptr);
        statuses = page->lvKPOStatusList;
    }
    // Selects the row as well as returning it. Edit and SetActive act on the selected status, so
    // some tests call this only for the selection.
    QTreeWidgetItem *StatusRow(const QString &name) { return Select(statuses, name); }
    TWasteListsPage *page = nullptr;
    QTreeWidget *statuses = nullptr;
};

TEST_F(WastePage, StatusesAreReadWithTheWindowAndAClickIsSetBack)
{
    ASSERT_EQ(Column(statuses, 0), (QStringList{QStringLiteral("Planowana"), QStringLiteral("Zatwierdzona"),
                                                QStringLiteral("Potwierdzona"), QStringLiteral("Wycofana")}));
    EXPECT_TRUE(statuses->selectedItems().isEmpty());
    QTreeWidgetItem *row = StatusRow(QStringLiteral("Planowana"));
    ASSERT_EQ(row->checkState(0), Qt::Checked);
    // The check box only shows the active flag. A change made directly on the row is undone before
    // the call returns, so the next line already sees it checked; SetActive is the way to change
    // it.
    row->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(row->checkState(0), Qt::Checked);
}

TEST_F(WastePage, BuiltInStatusKeepsItsTextButCanBeDeactivated)
{
    StatusRow(QStringLiteral("Wycofana"));
    // A prompt would be closed at once and noted.
    bool prompted = false;
    // No window is expected, so a timer looks for one every 5 ms. Should a prompt open, its own
    // event loop still runs the timer, which notes the prompt and rejects it, and Edit can return.
    QTimer guard;
    guard.setInterval(5);
    QObject::connect(&guard, &QTimer::timeout, [&prompted] {
        if (auto *w = qobject_cast<TFormInputText *>(QApplication::activeModalWidget())) {
            prompted = true;
            w->reject();
        }
    });
    guard.start();
    page->Statuses->Edit();
    QApplication::processEvents();
    guard.stop();
    EXPECT_FALSE(prompted);

    page->Statuses->SetActive(false);
    QTreeWidgetItem *row = StatusRow(QStringLiteral("Wycofana"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->checkState(0), Qt::Unchecked);
    // Row 104 is Wycofana. A deactivated status stays in the table with USUNIETY at 1 and stays in
    // the list too, only unchecked.
    EXPECT_EQ(db.scalar(QStringLiteral("select USUNIETY from SLOWNIKI where ID = 104")), QStringLiteral("1"));
}

TEST_F(WastePage, NewStatusHasNoCodeAndIsSelected)
{
    OnNextModal<TFormInputText>([](TFormInputText *w) {
        w->edtInput->setText(QStringLiteral("Odrzucona"));
        w->AkcOkExecute();
    });
    page->Statuses->Add();
    QTreeWidgetItem *row = SelectedListRow(statuses);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral("Odrzucona"));
    // Joining a null with text gives null in SQL, so coalesce turns a missing code into an empty
    // text first. The expected "|2" then reads as no code and element type 2.
    EXPECT_EQ(db.scalar(QStringLiteral("select coalesce(KOD_ELEMENTU, '') || '|' || TYP_ELEMENTU from SLOWNIKI "
                                       "where NAZWA_ELEMENTU = 'Odrzucona'")),
              QStringLiteral("|2"));

    // A status of its own may be renamed.
    OnNextModal<TFormInputText>([](TFormInputText *w) {
        w->edtInput->setText(QStringLiteral("Odrzucona przez odbiorcę"));
        w->AkcOkExecute();
    });
    // Edit needs no new selection, because Add has left the new status selected. Unlike for
    // Wycofana above, the prompt does open here.
    page->Statuses->Edit();
    EXPECT_EQ(SelectedListRow(statuses)->text(0), QStringLiteral("Odrzucona przez odbiorcę"));
}

// The invoice page's units: type 1 elements with their code shown, built-in ones keep
// their text, a unit of the station's own is renamed as code and name at once.
TEST_F(WastePage, InvoiceUnitsAreTheSharedUnitsOfMeasure)
{
    auto *units = form->findChild<TSharedDictionaryList *>(QStringLiteral("InvoiceUnits"));
    ASSERT_NE(units, nullptr);
    QTreeWidget *list = units->List;
    // The first column holds the codes of the units, so the later selections by "kg" and the name
    // typed for a new unit are matched against codes.
    const QStringList codes = Column(list, 0);
    ASSERT_TRUE(codes.contains(QStringLiteral("kg"))) << codes.join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(codes.contains(QStringLiteral("t")));
    auto *menu = Child<QPushButton>(QStringLiteral("AkcInvoiceJmPm"))->menu();
    ASSERT_NE(menu, nullptr);
    // Separators are left out, so the comparison covers the actions and their order but not how
    // they are grouped.
    QStringList names;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            names << a->objectName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("AkcInvoiceJmAdd"), QStringLiteral("AkcInvoiceJmEdit"),
                                  QStringLiteral("AkcInvoiceJmActive"), QStringLiteral("AkcInvoiceJmInactive")}));

    // "Edytuj" on a built-in unit asks nothing.
    Select(list, QStringLiteral("kg"));
    bool prompted = false;
    QTimer guard;
    guard.setInterval(5);
    QObject::connect(&guard, &QTimer::timeout, [&prompted] {
        if (auto *w = qobject_cast<TFormInputText *>(QApplication::activeModalWidget())) {
            prompted = true;
            w->reject();
        }
    });
    guard.start();
    units->Edit();
    QApplication::processEvents();
    guard.stop();
    EXPECT_FALSE(prompted);

    // A new unit: the text is its code and its name; editing offers the code.
    OnNextModal<TFormInputText>([](TFormInputText *w) {
        w->edtInput->setText(QStringLiteral("paleta"));
        w->AkcOkExecute();
    });
    units->Add();
    ASSERT_NE(SelectedListRow(list), nullptr);
    EXPECT_EQ(SelectedListRow(list)->text(0), QStringLiteral("paleta"));
    // One typed text fills both columns: "paleta" is stored as code and as name, with element type
    // 1, where the statuses have type 2.
    EXPECT_EQ(db.scalar(QStringLiteral("select KOD_ELEMENTU || '|' || NAZWA_ELEMENTU || '|' || TYP_ELEMENTU from SLOWNIKI "
                                       "where KOD_ELEMENTU = 'paleta'")),
              QStringLiteral("paleta|paleta|1"));
    QString offered;
    OnNextModal<TFormInputText>([&offered](TFormInputText *w) {
        // The offered text is copied before it is overwritten; after setText the edit would only
        // give back "pal.".
        offered = w->edtInput->text();
        w->edtInput->setText(QStringLiteral("pal."));
        w->AkcOkExecute();
    });
    units->Edit();
    EXPECT_EQ(offered, QStringLiteral("paleta"));
    // The row is looked up by the new code and must return the new name, which proves that both
    // columns changed in the same edit.
    EXPECT_EQ(db.scalar(QStringLiteral("select NAZWA_ELEMENTU from SLOWNIKI where KOD_ELEMENTU = 'pal.'")),
              QStringLiteral("pal."));
}

// The card types are read when the tab is first shown, so the ones already
// stored can be changed and deleted.
TEST_F(WastePage, CardTypesAreListedChangedAndDeletedAfterTheQuestion)
{
    ASSERT_TRUE(users->SaveKpoCardType(0, QStringLiteral("Odpady komunalne"), QStringLiteral("KPO-K"), false));
    Open(kStation);
    // SetUp took page from the window it opened itself, so it has to be fetched again from the new
    // one.
    page = PageObject<TWasteListsPage>();
    form->ShowPage(opWaste);
    Child<QTabWidget>(QStringLiteral("PageCtrlWaste"))->setCurrentWidget(Child<QWidget>(QStringLiteral("tabWasteKPO")));
    QTreeWidget *types = page->LV_KPO_CardType;
    ASSERT_EQ(Column(types, 0), QStringList{QStringLiteral("Odpady komunalne")});

    {
        TBoxAnswer ok;
        QStringList shown;
        OnNextModal<TFormKPO_CardType>([&shown](TFormKPO_CardType *w) {
            shown = {w->windowTitle(), w->LblInfoForm->text()};
            // The first OK comes with an empty name: the window tells the user to give one and
            // stays open. The second OK, with the name filled in, is accepted, so one window
            // covers both cases.
            w->AkcAddOkExecute();
            w->EdtName->setText(QStringLiteral("Budowlane"));
            w->AkcAddOkExecute();
        });
        page->AkcAddKPO_TypeExecute();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Dodaj"), QStringLiteral("Dodaj nowy typ karty przekazania odpadu")}));
        EXPECT_EQ(ok.Texts, QStringList{QStringLiteral("Podaj nazwę !")});
    }
    EXPECT_EQ(types->topLevelItemCount(), 2);

    // A name of blanks is a name: it is stored as typed, like the description.
    OnNextModal<TFormKPO_CardType>([](TFormKPO_CardType *w) {
        w->EdtName->setText(QStringLiteral("   "));
        w->EdtOpis->setText(QStringLiteral(" bez nazwy "));
        w->AkcAddOkExecute();
    });
    page->AkcAddKPO_TypeExecute();
    EXPECT_EQ(db.scalar(QStringLiteral("select NAZWA || '|' || OPIS from KPO_TYPY_KART where OPIS = ' bez nazwy '")),
              QStringLiteral("   | bez nazwy "));
    EXPECT_EQ(types->topLevelItemCount(), 3);

    QStringList shown;
    OnNextModal<TFormKPO_CardType>([&shown](TFormKPO_CardType *w) {
        // The texts are read before the description is changed. Budowlane was added without one,
        // so the last entry is empty, and an empty QString compares equal to the null QString
        // expected below.
        shown = {w->windowTitle(), w->LblInfoForm->text(), w->EdtName->text(), w->EdtOpis->text()};
        w->EdtOpis->setText(QStringLiteral("KPO-B"));
        w->AkcAddOkExecute();
    });
    Select(types, QStringLiteral("Budowlane"));
    page->AkcEditKPO_TypeExecute();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Zmień dane"), QStringLiteral("Zmień nazwę lub/i opis dla karty"),
                                  QStringLiteral("Budowlane"), QString()}));
    EXPECT_EQ(Select(types, QStringLiteral("Budowlane"))->text(1), QStringLiteral("KPO-B"));

    {
        TBoxAnswer no(QMessageBox::No);
        Select(types, QStringLiteral("Budowlane"));
        page->AkcDelKPO_TypeExecute();
        // The question is asked once, and No leaves all three card types in the list.
        EXPECT_EQ(no.Texts, QStringList{strtxtDeleteRecordQuestion});
        EXPECT_EQ(types->topLevelItemCount(), 3);
    }
    TBoxAnswer yes(QMessageBox::Yes);
    Select(types, QStringLiteral("Budowlane"));
    page->AkcDelKPO_TypeExecute();
    // The name of three blanks comes first although it was added after Odpady komunalne, so the
    // expected order is not the order of adding.
    EXPECT_EQ(Column(types, 0), (QStringList{QStringLiteral("   "), QStringLiteral("Odpady komunalne")}));
}

} // namespace
