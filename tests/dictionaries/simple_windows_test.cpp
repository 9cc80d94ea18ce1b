// The small modal pickers, the provinces and communities windows and the
// own-enterprise chooser, offscreen over a real station database.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/vykResources.h"
#include "dictionaries/frameCmpList.h"
#include "dictionaries/frmGridSimple.h"
#include "dictionaries/frmProvinceGrid.h"
#include "shell/MainActions.h"
#include "station/StationAssembly.h"
#include "support/WindowDriver.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTab.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/support/DictFixture.h"

namespace {

// Answers the message boxes as they come up (the button of the wanted role, else the
// default), keeping their texts.
class TBoxAnswer
{
public:
    // A message box runs its own event loop and blocks the test, but timers still fire inside that
    // loop. Polling every 5 ms therefore lets this object answer boxes opened deep inside a call.
    // It must stay alive for as long as boxes may appear.
    explicit TBoxAnswer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    Texts << box->text();
                    QAbstractButton *b = box->button(m_answer);
                    // A box that lacks the wanted button, such as a plain message when the answer
                    // is Yes, is ended with Ok as its result so the test cannot hang on it.
                    if (b)
                        b->click();
                    else
                        box->done(QMessageBox::Ok);
                }
        });
        m_timer.start();
    }
    QStringList Texts;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

// Runs Body on the next modal dialog of the type that opens.
template <typename Dialog>
void OnNextModal(std::function<void(Dialog *)> body)
{
    // Must be called before the action that opens the dialog, because that action does not return
    // until the dialog closes. The timer has no parent and disposes of itself once it has found
    // its dialog.
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, body] {
        if (auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            // The timer is stopped before the body runs, since the body may open message boxes
            // whose event loops would fire it again and run the body twice. It is released with
            // deleteLater because this code runs inside its own signal.
            t->stop();
            t->deleteLater();
            body(d);
        }
    });
    t->start();
}

// Each test starts with only the built-in records and no communities. The shared modules are
// ensured after the base SetUp, since they take its options, and the pickers work through them.
class SimpleWindows : public DictDbTest
{
protected:
    void SetUp() override
    {
        DictDbTest::SetUp();
        exec(QStringLiteral("delete from TAB_1 where ID > 1"));
        exec(QStringLiteral("delete from KLIENCI where ID > 1"));
        exec(QStringLiteral("delete from TAB_2 where ID > 1"));
        exec(QStringLiteral("delete from GMINY"));
        EnsureModuleTabOne(&opt());
        EnsureModuleCustomer(&opt());
        EnsureModuleTab(2, &opt());
        EnsureModuleTab(3, &opt());
    }
    void TearDown() override
    {
        // Windows that have scheduled their own deletion are finished first, then any dialog still
        // left is deleted. Both must happen before the base TearDown, while what the windows work
        // on is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                delete w;
        DictDbTest::TearDown();
    }
};

} // namespace

TEST_F(SimpleWindows, TabPickerWritesIdAndValueIntoTheEdit)
{
    const int a = AddTabRecord(2, QStringLiteral("A"), QStringLiteral("Alfa"));
    const int b = AddTabRecord(2, QStringLiteral("B"), QStringLiteral("Beta"));
    QLineEdit parent;
    // The edit's Tag property is the link with the picker: it is read on opening to find the
    // current record and receives the chosen id on OK.
    parent.setProperty("Tag", 0);
    opt().DictionaryTables[1]->Name = QStringLiteral("KIEROWCA");
    opt().UpperLtr = true;
    // QPointer turns null when the window is destroyed, which is how the test can later see that
    // the picker deleted itself.
    QPointer<TFormTabGridSimple> w = new TFormTabGridSimple(nullptr, &opt(), opt().DictionaryTables[1].get(), &parent);
    EXPECT_EQ(FormTabGridSimple, w);
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabela : KIEROWCA"));
    EXPECT_TRUE(w->PnlSearch->isVisible());
    EXPECT_EQ(w->Source()->Query()->RecNo(), 1); // Tag 0 opens on the first row
    QTest::keyClicks(w->EdtSearch, QStringLiteral("be"));
    // With UpperLtr on, the typed "be" becomes "BE"; it still finds "Beta", so the search ignores
    // case.
    EXPECT_EQ(w->EdtSearch->text(), QStringLiteral("BE"));
    // Typing only starts the timer that delays the search. Calling AkcReloadExecute runs it at
    // once, so the test need not wait.
    EXPECT_TRUE(w->TimerSearch->isActive());
    w->AkcReloadExecute();
    w->Source()->Query()->FetchAll();
    ASSERT_EQ(w->Source()->rowCount(), 1);
    // Down in the search field followed by Return in the grid is the keyboard way to accept a row.
    QTest::keyClick(w->EdtSearch, Qt::Key_Down);
    QTest::keyClick(w->DBGrid, Qt::Key_Return);
    EXPECT_EQ(parent.property("Tag").toInt(), b);
    EXPECT_EQ(parent.text(), QStringLiteral("Beta"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(ModuleTab(2)->SimpleGrid.Query->Active());
    // Deferred deletions are normally handled by a running event loop. There is none here, so they
    // are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    // Opened again on the chosen record; OK on an empty list does nothing.
    parent.setProperty("Tag", a);
    w = new TFormTabGridSimple(nullptr, &opt(), opt().DictionaryTables[1].get(), &parent);
    w->show();
    EXPECT_EQ(w->Source()->Query()->FieldByName(QStringLiteral("ID")).AsInteger(), a);
    // No row matches this text. OK must then keep the window open and leave the edit's earlier
    // "Beta" alone.
    w->EdtSearch->setText(QStringLiteral("nothing"));
    w->AkcReloadExecute();
    w->AkcOkExecute();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(parent.text(), QStringLiteral("Beta"));
    // Hiding the search panel brings the whole list back.
    w->AkcFind->trigger();
    EXPECT_FALSE(w->PnlSearch->isVisible());
    EXPECT_TRUE(w->SearchText.isEmpty());
    w->AkcReloadExecute();
    w->Source()->Query()->FetchAll();
    // Three rows are the built-in record plus Alfa and Beta.
    EXPECT_EQ(w->Source()->rowCount(), 3);
    w->AkcExit->trigger();
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

TEST_F(SimpleWindows, ProductAndAddressPickersFillTheItem)
{
    const int p = AddProduct(QStringLiteral("PSZ"), QStringLiteral("Pszenica"));
    TSimpleItem item;
    auto *w = new TFormProdGridSimple(nullptr, &opt(), &item);
    w->show();
    w->EdtSearch->setText(QStringLiteral("psz"));
    w->AkcReloadExecute();
    w->AkcOkExecute();
    EXPECT_EQ(item.Id, p);
    EXPECT_EQ(item.Code, QStringLiteral("PSZ"));
    EXPECT_EQ(item.Name, QStringLiteral("Pszenica"));
    // Accepting the choice must also end the search transaction of the shared module, or it would
    // stay open after the window closes.
    EXPECT_FALSE(ModuleTabOne->ProdSimple.Trans->Active());

    // With a street, Name joins all the parts and Code takes the street. Without one, Code keeps
    // the caller's text. With no address at all, all three texts stay as they were, although the
    // id is still filled in.
    struct Case
    {
        const char *street;
        const char *post;
        const char *town;
        const char *name;
        const char *code;
        const char *text2;
    } cases[] = {
        {"Polna", "00-950", "Warszawa", "Polna, 00-950 Warszawa", "Polna", "00-950 Warszawa"},
        {"", "00-950", "Warszawa", "00-950 Warszawa", "old code", "00-950 Warszawa"},
        {"", "", "", "old name", "old code", "old text"},
    };
    for (const Case &c : cases) {
        // Leaves one customer named "Firma" per case, so that the first row found, which OK takes,
        // is the one just saved.
        exec(QStringLiteral("delete from KLIENCI where ID > 1"));
        TCustomerSave s;
        s.Code = QStringLiteral("X");
        s.Name = QStringLiteral("Firma");
        s.Street = QLatin1String(c.street);
        s.PostCode = QLatin1String(c.post);
        s.Town = QLatin1String(c.town);
        const int id = ModuleCustomer->SaveCustomer(s);
        TSimpleItem addr;
        addr.Name = QStringLiteral("old name");
        addr.Code = QStringLiteral("old code");
        addr.Description = QStringLiteral("old text");
        auto *cw = new TFormCustGridSimple(nullptr, &opt(), &addr);
        cw->show();
        cw->EdtSearch->setText(QStringLiteral("Firma"));
        cw->AkcReloadExecute();
        cw->AkcOkExecute();
        EXPECT_EQ(addr.Id, id);
        EXPECT_EQ(addr.Name, QString::fromUtf8(c.name)) << c.street << c.post;
        EXPECT_EQ(addr.Code, QString::fromUtf8(c.code));
        EXPECT_EQ(addr.Description, QString::fromUtf8(c.text2));
        // This text is built even when the customer has no community or province, so the labels
        // remain with nothing between them.
        EXPECT_EQ(addr.ExtraText, QStringLiteral("gm. , woj. "));
    }
}

TEST_F(SimpleWindows, CommunitiesAreAddedRenamedAndDeletedPerProvince)
{
    TBoxAnswer yes(QMessageBox::Yes);
    TCommunity caller;
    caller.ProvinceId = 7;
    // The window opens on the caller's province, here 7. With the last flag false the communities
    // are shown beside the provinces; the picker test below passes true and they are hidden.
    auto *w = new TFormProvinceGrid(nullptr, &opt(), true, false, &caller);
    w->show();
    EXPECT_EQ(ModuleCustomer->QProvinceList->FieldByName(QStringLiteral("ID")).AsInteger(), 7);
    EXPECT_TRUE(ModuleCustomer->QCommunityList->IsEmpty());
    // With no community in the list both actions must return quietly. No message text may be
    // collected, not even the question about deleting.
    w->AkcEditExecute(); // nothing to rename
    w->AkcDelExecute();  // nothing to delete
    EXPECT_TRUE(yes.Texts.isEmpty());

    // The handler is set up before AkcAddExecute, which blocks while the edit dialog is open. The
    // surrounding blanks must be trimmed before saving, and the apostrophe must reach the database
    // intact.
    OnNextModal<TFormCommunityEdit>([](TFormCommunityEdit *d) {
        d->EdtCode->setText(QStringLiteral("  Gmina O'Nowa  "));
        d->AkcOKExecute();
    });
    w->AkcAddExecute();
    const int id = w->Record.CommuneId;
    ASSERT_GT(id, 0);
    // After adding, the list is reloaded and stands on the new community, which is what the later
    // delete acts on.
    EXPECT_EQ(ModuleCustomer->QCommunityList->FieldByName(QStringLiteral("ID")).AsInteger(), id);
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA from GMINY where ID = %1").arg(id)), QStringLiteral("Gmina O'Nowa"));

    // The same name again: the duplicate message, the dialog stays until cancelled.
    OnNextModal<TFormCommunityEdit>([](TFormCommunityEdit *d) {
        // Differs from the stored name only in case, which is enough to count as a duplicate.
        d->EdtCode->setText(QStringLiteral("gmina o'nowa"));
        d->AkcOKExecute();
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    w->AkcAddExecute();
    EXPECT_TRUE(yes.Texts.contains(strtxtCommunityExists));

    // A blank name is refused before the database is asked.
    OnNextModal<TFormCommunityEdit>([](TFormCommunityEdit *d) {
        d->EdtCode->setText(QStringLiteral("   "));
        d->AkcOKExecute();
        d->reject();
    });
    w->AkcAddExecute();
    EXPECT_TRUE(yes.Texts.contains(strtxtEnterCommunityName));
    // Still one row, so neither the duplicate nor the blank name was stored.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GMINY")), QStringLiteral("1"));

    w->AkcDelExecute();
    EXPECT_TRUE(yes.Texts.contains(strtxtAskDelCommunity));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GMINY")), QStringLiteral("0"));
    // The reload after the delete must keep the selected province and not jump back to the first
    // one.
    EXPECT_EQ(ModuleCustomer->QProvinceList->FieldByName(QStringLiteral("ID")).AsInteger(), 7);

    // Cancel leaves the caller's record as it was.
    w->reject();
    EXPECT_EQ(caller.ProvinceId, 7);
    EXPECT_EQ(caller.CommuneId, 0);
    EXPECT_TRUE(caller.CommuneName.isEmpty());
}

TEST_F(SimpleWindows, ProvincePickerReturnsTheProvinceOnly)
{
    TCommunity caller;
    caller.ProvinceId = 12;
    // The caller arrives with an old community. Choosing only a province must clear it, or the
    // record would pair the new province with a community picked earlier.
    caller.CommuneId = 55;
    caller.CommuneName = QStringLiteral("stale");
    auto *w = new TFormProvinceGrid(nullptr, &opt(), true, true, &caller);
    w->show();
    EXPECT_FALSE(w->gridCommunity->isVisible());
    EXPECT_FALSE(w->AkcAdd->isEnabled());
    w->AkcOkExecute();
    EXPECT_EQ(caller.ProvinceId, 12);
    EXPECT_EQ(caller.ProvinceName, QStringLiteral("śląskie"));
    EXPECT_EQ(caller.CommuneId, 0);
    EXPECT_TRUE(caller.CommuneName.isEmpty());

    // A search that matches nothing: empty lists, navigation off, OK gives nothing.
    TCommunity none;
    auto *b = new TFormProvinceGrid(nullptr, &opt(), true, false, &none);
    b->show();
    b->EdtSearch->setText(QStringLiteral("no such place"));
    b->ReloadLists(false);
    // Called directly to refresh the state of the navigation actions, which depends on the lists
    // being empty.
    b->AkcFirstUpdate();
    EXPECT_FALSE(b->AkcNext->isEnabled());
    // No handler is waiting for a dialog here, so if the action opened one the test would block.
    b->AkcAddExecute(); // no province: nothing happens
    b->AkcOkExecute();
    EXPECT_EQ(none.ProvinceId, 0);
    EXPECT_TRUE(none.ProvinceName.isEmpty());
}

TEST_F(SimpleWindows, TheMainMenusProvinceListBrowsesWithoutAChoice)
{
    // Assembling the station registers the windows by action name, so it has to come before the
    // registry is asked.
    AssembleStation();
    ASSERT_TRUE(WindowRegistry().IsRegistered(QStringLiteral("AkcProvinceList")));
    bool shown = false;
    // The checks run inside the Open call below, which returns only after close() ends the modal
    // window. The flag proves that they ran at all, since a window that never opened would fail
    // none of them.
    vyktest::OnNextModal<TFormProvinceGrid>([&](TFormProvinceGrid *w) {
        shown = true;
        // Browsing: no OK or Cancel, communities beside the provinces.
        EXPECT_FALSE(w->PnlBottom->isVisible());
        EXPECT_FALSE(w->AkcOk->isEnabled());
        EXPECT_FALSE(w->AkcCancel->isEnabled());
        EXPECT_TRUE(w->gridCommunity->isVisible());
        w->close();
    });
    WindowRegistry().Open(QStringLiteral("AkcProvinceList"), nullptr);
    EXPECT_TRUE(shown);
    // The global pointer is null again after closing, so the next opening builds a new window.
    EXPECT_TRUE(FormProvinceGrid.isNull());
}

TEST_F(SimpleWindows, EnterpriseChooserListsAndSelects)
{
    exec(QStringLiteral("delete from LICENCJA where ID > 1"));
    exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Skup', ADRES = '', KOD_POCZTOWY = '00-001 W' where ID = 1"));
    exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY) values (2, 'Młyn', 'Polna 1', '11-111 G')"));
    QWidget panel;
    struct Case
    {
        int defaultId;
        // The default id 2 is the second entry, index 1. An id of 0 or one that does not exist,
        // such as 99, falls back to the first entry.
        int selected;
    } cases[] = {{2, 1}, {0, 0}, {99, 0}};
    for (const Case &c : cases) {
        opt().CmpId = c.defaultId;
        // The frame is a local object with the panel as its parent. The panel is declared earlier
        // and so outlives it, and the frame leaves its parent's child list when it is destroyed at
        // the end of each pass.
        TFrameCmpList f(&panel, &panel, QStringLiteral("FrameCmpLst1"), &opt());
        ASSERT_EQ(f.CmbBoxCmp->count(), 2);
        EXPECT_EQ(f.CmbBoxCmp->currentIndex(), c.selected) << c.defaultId;
        // Only the parts the enterprise has, no empty ", ,".
        EXPECT_EQ(f.CmbBoxCmp->itemText(0), QStringLiteral("Skup, 00-001 W"));
        f.SelectCompany(1);
        EXPECT_EQ(f.GetSelectedCompanyId(), 1);
        // An unknown id must not change the selection, so the company chosen just before stays
        // selected.
        f.SelectCompany(42);
        EXPECT_EQ(f.GetSelectedCompanyId(), 1);
        int seen = 0;
        // The handler receives the key by reference, as code 13 for Return.
        f.OnEnterKey = [&](QObject *, int &key) { seen = key; };
        QTest::keyClick(f.CmbBoxCmp, Qt::Key_Return);
        EXPECT_EQ(seen, 13);
        // The list is shared by all frames and is refilled for each one. It stays at two entries
        // across the three passes instead of growing.
        EXPECT_EQ(CompanyList().size(), 2u);
    }
    TFrameCmpList *compact = TFrameCmpList::CreateCompact(&panel, &panel, QStringLiteral("c"), &opt());
    // isVisibleTo is used because the frame itself is never shown; isVisible would be false for
    // any child and prove nothing.
    EXPECT_FALSE(compact->LblCmp->isVisibleTo(compact));
    exec(QStringLiteral("delete from LICENCJA where ID > 1"));
    exec(QStringLiteral("delete from LICENCJA"));
    TFrameCmpList empty(&panel, &panel, QStringLiteral("e"), &opt());
    // With no enterprise at all there is no current entry, and the selected id reads as 0.
    EXPECT_EQ(empty.CmbBoxCmp->currentIndex(), -1);
    EXPECT_EQ(empty.GetSelectedCompanyId(), 0);
    exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY) values (1, '')"));
    // A fresh station's blank enterprise reads as nothing, not as ", ,".
    TFrameCmpList blank(&panel, &panel, QStringLiteral("b"), &opt());
    ASSERT_EQ(blank.CmbBoxCmp->count(), 1);
    EXPECT_EQ(blank.CmbBoxCmp->itemText(0), QString());
}
