// The terminal list editor over a real station database: the tables it offers,
// adding entries with their numbers, renaming, renumbering, moving, default names,
// removal and the upload to the terminals.
#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "automat/AutomatRegistration.h"
#include "automat/frmSendProductToDade.h"
#include "automat/frmTerminalWindows.h"
#include "automat/support/AutomatFixture.h"
#include "core/vykResources.h"
#include "devices/lcd/LcdProtocol.h"
#include "devices/vykDadeLCD.h"
#include "shell/vykWeightClasses.h"
#include "support/TestFolders.h"

using vyktest::waitUntil;

namespace {

class SendListWindow : public AutomatDbTest
{
protected:
    void SetUp() override
    {
        AutomatDbTest::SetUp();
        exec(QStringLiteral("delete from TERMINAL_LISTA"));
        exec(QStringLiteral("delete from TAB_1 where ID >= 800"));
        TCnfTable &products = *opt().DictionaryTables[0];
        products.Active = true;
        products.Name = QStringLiteral("Produkty");
        TDadeLCD &t = *opt().Terminals[0];
        t.Config->Active = true;
        t.Config->TerminalKind = lcd::Stx4000;
    }
    void TearDown() override
    {
        delete w;
        AutomatDbTest::TearDown();
    }
    static void product(int id, const QString &code, const QString &value, const QString &number = {}, int waste = 0)
    {
        exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC, NUMER_PRODUKTU, ID_ODPADU) values (%1, '%2', '%3', "
                            "'%4', %5)")
                 .arg(id)
                 .arg(code, value, number)
                 .arg(waste));
    }
    static void stored(int entry, const QString &number)
    {
        scalarInt(QStringLiteral("select INFO from PR_DODAJ_DO_TERMINALA(0, %1, 'R%1', '%2', 0, 2, 1)")
                      .arg(entry)
                      .arg(number));
    }
    void open(int table = 2)
    {
        w = new TFormSendPrdToDade(nullptr, &opt(), table);
        w->Ask = [this](const QString &q) {
            questions << q;
            return answer;
        };
        w->Warn = [this](const QString &m) { warnings << m; };
        w->cmbTableChange();
    }
    void selectSource(std::initializer_list<int> ids)
    {
        w->TreeView->clearSelection();
        for (size_t row = 0; row < w->SourceItems().size(); ++row)
            for (int id : ids)
                if (w->SourceItems()[row].ID == id)
                    w->TreeView->topLevelItem(int(row))->setSelected(true);
    }
    int terminalRowOfSource(int entry) const
    {
        for (size_t row = 0; row < w->TerminalItems().size(); ++row)
            if (w->TerminalItems()[row].id_tab1 == entry)
                return int(row);
        return -1;
    }
    QString storedOrder() const
    {
        return scalar(QStringLiteral("select list(ID_TAB1, ',') from (select ID_TAB1 from TERMINAL_LISTA where "
                                     "ID_TABLICA = 2 order by POZYCJA_NA_LISCIE, ID)"));
    }
    QString storedOf(int entry, const char *field) const
    {
        return scalar(QStringLiteral("select %1 from TERMINAL_LISTA where ID_TAB1 = %2")
                          .arg(QLatin1String(field))
                          .arg(entry));
    }

    TFormSendPrdToDade *w = nullptr;
    QStringList questions, warnings;
    bool answer = true;
};

TEST_F(SendListWindow, TablesKindAndNames)
{
    open(2);
    EXPECT_EQ(FormSendPrdToDade, w);
    EXPECT_EQ(w->WindowKind(), lcd::Stx4000);
    EXPECT_EQ(w->EdtTerName->maxLength(), 14);
    EXPECT_TRUE(w->AkcSend->isEnabled());
    // Customers first, then the dictionary tables in use.
    ASSERT_EQ(w->cmbTable->count(), 2);
    EXPECT_EQ(w->cmbTable->itemData(0).toInt(), 1);
    EXPECT_EQ(w->cmbTable->itemText(1), QStringLiteral("Produkty"));
    EXPECT_EQ(w->GetSelectedTable(), 2);
    delete w;
    // A table that is not offered selects nothing; no active terminal: terminal 1's kind.
    opt().Terminals[0]->Config->Active = false;
    opt().Terminals[0]->Config->TerminalKind = lcd::Stx1000;
    open(5);
    EXPECT_EQ(w->GetSelectedTable(), 0);
    EXPECT_TRUE(w->TreeView->topLevelItemCount() == 0);
    EXPECT_FALSE(w->AkcSend->isEnabled());
    EXPECT_EQ(w->EdtTerName->maxLength(), 255);

    const struct
    {
        const char *In;
        bool Short;
        const char *Out;
    } names[] = {{"  Żwir płukany drobny frakcja  ", true, "Zwir plukany d"},
                 {"Żwir", false, "Żwir"},
                 {"  abc ", true, "abc"}};
    for (const auto &n : names)
        EXPECT_EQ(TFormSendPrdToDade::NormalizeTerminalName(QString::fromUtf8(n.In), n.Short), QString::fromUtf8(n.Out))
            << n.In;
    // The grid's table: customers unless it is a dictionary grid.
    QWidget plain;
    EXPECT_EQ(TerminalListTableOf(&plain), 1);
    EXPECT_EQ(TerminalListTableOf(nullptr), 1);
}

TEST_F(SendListWindow, AddedEntriesGetTheNextNumbersAndStopAtATakenOne)
{
    for (int i = 1; i <= 5; ++i)
        stored(800 + i, QString::number(i));
    product(901, QStringLiteral("PSZ"), QStringLiteral("Pszenica ozima żółta"));
    product(902, QStringLiteral("OWS"), QStringLiteral("Owies"), QStringLiteral("000"));
    product(903, QStringLiteral("ODP"), QStringLiteral("Odpad z czyszczenia"), QString(), 5);
    product(904, QStringLiteral("ZYT"), QStringLiteral("Żyto"), QStringLiteral("12"));
    open();
    ASSERT_EQ(w->TreeViewTer->topLevelItemCount(), 5);
    EXPECT_EQ(w->GetDefaultName(903), QStringLiteral("ODP")); // a waste entry goes by its code
    EXPECT_EQ(w->GetDefaultName(902), QStringLiteral("Owies"));
    EXPECT_TRUE(w->GetDefaultName(777).isEmpty());

    selectSource({901, 902, 903});
    w->AkcAddExecute();
    ASSERT_EQ(w->TreeViewTer->topLevelItemCount(), 8);
    // In the left list's order (by value): Odpad, Owies, Pszenica.
    EXPECT_EQ(storedOf(903, "NR_PRODUKTU"), QStringLiteral("006"));
    EXPECT_EQ(storedOf(902, "NR_PRODUKTU"), QStringLiteral("007"));
    EXPECT_EQ(storedOf(901, "NR_PRODUKTU"), QStringLiteral("008"));
    EXPECT_EQ(storedOf(901, "NAZWA_PRODUKTU"), QStringLiteral("Pszenica ozima"));
    EXPECT_EQ(storedOf(903, "NAZWA_PRODUKTU"), QStringLiteral("ODP"));
    selectSource({904});
    w->AkcAddExecute();
    EXPECT_EQ(storedOf(904, "NR_PRODUKTU"), QStringLiteral("012"));
    EXPECT_TRUE(warnings.isEmpty());

    // A number the list holds already, written another way, stops the addition with
    // the reason; the entries after it are not added.
    product(905, QStringLiteral("A"), QStringLiteral("Jęczmień"), QStringLiteral("6"));
    product(906, QStringLiteral("B"), QStringLiteral("Rzepak"));
    w->AkcPRefreshExecute();
    selectSource({905, 906});
    w->AkcAddExecute();
    EXPECT_EQ(w->TreeViewTer->topLevelItemCount(), 9);
    EXPECT_TRUE(storedOf(905, "ID").isEmpty());
    EXPECT_TRUE(storedOf(906, "ID").isEmpty());
    EXPECT_EQ(warnings, QStringList{strtxtTerminalUniqueNbr});
}

TEST_F(SendListWindow, RenameRenumberMoveDefaultNamesAndRemove)
{
    for (int i = 1; i <= 4; ++i)
        stored(800 + i, QString::number(i * 10));
    product(802, QStringLiteral("KR"), QStringLiteral("Kreda łąkowa"));
    open();
    ASSERT_EQ(w->TreeViewTer->topLevelItemCount(), 4);

    // The focused row fills the name and number; Enter in the name renames it.
    w->TreeViewTer->setCurrentItem(w->TreeViewTer->topLevelItem(1));
    EXPECT_EQ(w->EdtTerName->text(), QStringLiteral("R802"));
    EXPECT_EQ(w->seNumber->value(), 20);
    w->EdtTerName->setText(QStringLiteral("  Żyto jare "));
    w->seNumber->setValue(7);
    QTest::keyClick(w->EdtTerName, Qt::Key_Return);
    EXPECT_EQ(storedOf(802, "NAZWA_PRODUKTU"), QStringLiteral("Zyto jare"));
    EXPECT_EQ(storedOf(802, "NR_PRODUKTU"), QStringLiteral("007"));
    EXPECT_EQ(w->TreeViewTer->topLevelItem(1)->text(0), QStringLiteral("007"));
    // Number 0 is no terminal number: refused with the reason, nothing stored.
    w->seNumber->setValue(0);
    w->AkcChangeNameExecute();
    EXPECT_EQ(storedOf(802, "NR_PRODUKTU"), QStringLiteral("007"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("000")));

    // Moving: a selection holding the last row does not move down; up moves each row.
    w->SelectTerminalRows({w->TerminalItems()[3].ID});
    w->AkcDownExecute();
    EXPECT_EQ(storedOrder(), QStringLiteral("801,802,803,804"));
    w->SelectTerminalRows({w->TerminalItems()[2].ID, w->TerminalItems()[3].ID});
    w->AkcUpExecute();
    EXPECT_EQ(storedOrder(), QStringLiteral("801,803,804,802"));
    EXPECT_EQ(w->TreeViewTer->selectedItems().size(), 2); // the moved rows stay selected
    w->SelectTerminalRows({w->TerminalItems()[0].ID});
    w->AkcUpExecute();
    EXPECT_EQ(storedOrder(), QStringLiteral("801,803,804,802"));

    // Renumbering in list order.
    w->actAutoNumExecute();
    EXPECT_EQ(questions.last(), strtxtAutonumElem);
    EXPECT_EQ(scalar(QStringLiteral("select list(NR_PRODUKTU, ',') from (select NR_PRODUKTU from TERMINAL_LISTA "
                                    "order by POZYCJA_NA_LISCIE)")),
              QStringLiteral("001,002,003,004"));

    // Default names only for rows whose source entry is listed.
    w->SelectTerminalRows({w->TerminalItems()[0].ID, w->TerminalItems()[3].ID});
    w->actDefaultNamesExecute();
    EXPECT_EQ(storedOf(802, "NAZWA_PRODUKTU"), QStringLiteral("Kreda lakowa"));
    EXPECT_EQ(storedOf(801, "NAZWA_PRODUKTU"), QStringLiteral("R801"));

    // Removal asks first.
    w->SelectTerminalRows({w->TerminalItems()[0].ID, w->TerminalItems()[1].ID});
    answer = false;
    w->AkcRemoveExecute();
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from TERMINAL_LISTA")), 4);
    answer = true;
    w->AkcRemoveExecute();
    EXPECT_EQ(questions.last(), strtxtTerDel);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from TERMINAL_LISTA")), 2);
    EXPECT_EQ(w->TreeViewTer->topLevelItemCount(), 2);
}

TEST_F(SendListWindow, UploadGoesToAnsweringTerminalsOnly)
{
    stored(801, QStringLiteral("1"));
    open();
    TDadeLCD &t = *opt().Terminals[0];
    w->AkcSendExecute();
    EXPECT_EQ(warnings, QStringList{strtxtTerNoConnectWithLCD});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(t.ListFrames.empty());

    t.Answering = true;
    answer = false; // not now
    w->AkcSendExecute();
    EXPECT_EQ(questions, QStringList{strtxtTerUpdateOrNot});
    EXPECT_TRUE(t.ListFrames.empty());
    answer = true;
    w->AkcSendExecute();
    EXPECT_FALSE(t.ListFrames.empty());
    EXPECT_EQ(t.RequestedCode, 25);
    EXPECT_TRUE(w->AkcClose->isEnabled()); // the actions are back after the upload
    EXPECT_TRUE(w->AkcSend->isEnabled());
    ASSERT_TRUE(FormSendDataToLCD);
    FormSendDataToLCD->close();
    ASSERT_TRUE(waitUntil([] { return FormSendDataToLCD == nullptr; }, 2000));
}

} // namespace
