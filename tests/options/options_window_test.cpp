// The settings window: its tree and pages, OK and Cancel, the checks before a
// save, the save table of the database and tables pages, and a save that fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QLabel>
#include "core/vykUtils.h"
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "core/ModuleDispacher.h"
#include "core/siLang.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "core/vykResources.h"
#include "options/frmOptions.h"
#include "options/support/OptionsFixture.h"
#include "shell/vykWeightClasses.h"

namespace {

// Answers every message box the moment it shows and keeps its text.
class BoxAnswerer
{
public:
    // A message box run with exec() blocks its caller in a nested event loop, so the test cannot
    // answer it from its own next line. Timer events still run in that loop, and that is where the
    // box gets closed. The object must therefore exist before the call that may raise a box.
    BoxAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Qt lists hidden top-level widgets here too. The isVisible() test keeps a box that
            // was already answered, but not yet destroyed, from being recorded again on the next
            // tick.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    // The text is copied before done(), because the code that raised the box may
                    // destroy it as soon as its loop ends.
                    Texts << box->text();
                    box->done(QMessageBox::Ok);
                }
        });
        m_timer.start();
    }
    // Texts pile up over the life of the object, so a test that raises boxes in a loop clears the
    // list before each round.
    QStringList Texts;

private:
    // Being a member, the timer stops when the object is destroyed, so the lambda that captured
    // this cannot run afterwards.
    QTimer m_timer;
};

using vyktest::LinesNotIn;
using vyktest::ReadFile;

TEST_F(OptionsWindow, TreeOfTwentySixPagesEachWithItsCaption)
{
    // An empty array stands for a station without a settings file: NoAndCancelWriteNothing opens
    // the same way and finds no file on disk.
    Open(QByteArray());
    // The invoices (15) and cash slips (18) pages are reachable: they switch their modules on.
    const QList<int> order{1, 2, 3, 4, 5, 24, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 25, 22, 16, 17, 20, 21, 26, 27, 28};
    EXPECT_EQ(form->TreePageIds(), order);
    // Pages 19 and 23 exist without a node, which is why the stack below counts 28 pages against
    // 26 nodes.
    for (int hidden : {19, 23})
        EXPECT_FALSE(form->TreePageIds().contains(hidden)) << hidden;
    EXPECT_EQ(form->JvPgLst->count(), 28);
    // It opens on the weighing-handling page.
    EXPECT_EQ(form->CurrentPageId(), opHeader);
    EXPECT_EQ(form->PnlOptionCaption->text(), strOPT_SCALE);
    struct Case
    {
        int Id;
        const char *PageName;
        QString Caption;
    } cases[] = {
        {opDBServer, "PageDBServer", strOPT_DB_SERVER},
        {opTables, "PageTables", strOPT_DB_TABLES},
        {opTraffic, "PageTraffic", strOPT_TRAFFIC_LIGHT},
        {opReport, "PageReport", QStringLiteral("  Raporty")},
        {opWorkLAN, "pageWorkLAN", QStringLiteral("  Praca w sieci")},
    };
    for (const Case &c : cases) {
        // Rows follow the order of the list and not the page numbers: page 24 sits at row 5,
        // between pages 5 and 6. The id therefore has to be looked up in the list to find its
        // node.
        const int row = int(order.indexOf(c.Id));
        // Here the page is changed by selecting a node, so the link from tree to page is tested.
        // The next test goes the other way, from ShowPage() to the tree.
        form->TreeView->setCurrentItem(form->TreeView->topLevelItem(row));
        EXPECT_EQ(form->CurrentPageId(), c.Id);
        EXPECT_EQ(form->JvPgLst->currentWidget()->objectName(), QString::fromLatin1(c.PageName));
        EXPECT_EQ(form->PnlOptionCaption->text(), c.Caption) << c.PageName;
    }
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vyk - Ustawienia"));
}

// A page that no node opens (the ERP link, the fiscal printer) leaves no node marked as
// the one shown, and its caption band names it.
TEST_F(OptionsWindow, APageWithoutANodeMarksNoOtherNodeAndIsCaptioned)
{
    Open(QByteArray());
    ASSERT_NE(form->TreeView->currentItem(), nullptr);
    for (const auto &[id, caption] : {std::pair{opAxapta, QStringLiteral("  Systemy ERP (Axapta, Subiekt, Optima)")},
                                      std::pair{opFiscalPrinter, QStringLiteral("  Drukarka fiskalna")}}) {
        // Going back to a page that has a node marks that node first. Without this step the second
        // round would start with nothing marked, and the checks for an empty selection would pass
        // whatever ShowPage() did.
        form->ShowPage(opHeader);
        form->ShowPage(id);
        EXPECT_EQ(form->CurrentPageId(), id);
        EXPECT_EQ(form->TreeView->currentItem(), nullptr) << id;
        EXPECT_TRUE(form->TreeView->selectedItems().isEmpty()) << id;
        EXPECT_EQ(form->PnlOptionCaption->text(), caption);
    }
    // A node shown again is marked again.
    form->ShowPage(opLicense);
    ASSERT_NE(form->TreeView->currentItem(), nullptr);
    // A node carries its page id in column 0 under Qt::UserRole, so the check does not depend on
    // the node's row or text.
    EXPECT_EQ(form->TreeView->currentItem()->data(0, Qt::UserRole).toInt(), opLicense);
}

// Every page is built by its own builder: none holds a "not available yet" text, and
// the window's text table has none either.
TEST_F(OptionsWindow, EveryPageIsBuiltAndNoneSaysItIsMissing)
{
    Open(QByteArray());
    ASSERT_EQ(form->JvPgLst->count(), opPageCount);
    for (int i = 0; i < form->JvPgLst->count(); ++i) {
        QWidget *page = form->JvPgLst->widget(i);
        // A page with no child widgets at all would mean that its builder added nothing. The
        // object name is printed to tell which of the pages failed.
        EXPECT_FALSE(page->findChildren<QWidget *>().isEmpty()) << page->objectName().toStdString();
        EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("NotYet")), nullptr) << page->objectName().toStdString();
    }
    // The text table is found by type alone, without an object name, among the children of the
    // window.
    auto *texts = form->findChild<TsiLang *>();
    ASSERT_NE(texts, nullptr);
    EXPECT_FALSE(texts->Table.HasKey(QStringLiteral("NotYet")));
    // Looking for the key NotYet alone would miss the same sentence stored under another key, so
    // the Polish text of each key is searched for the phrase itself.
    for (const QString &key : texts->Table.Keys())
        EXPECT_FALSE(texts->Table.GetTextOrDefault(key, LanguagePolish).contains(QStringLiteral("nie jest jeszcze dostępna")))
            << key.toStdString();
}

// The result of the first save is the input of the second. Comparing whole files also catches
// changes that reading single values would miss, such as reordered keys or another spelling of the
// same value.
TEST_F(OptionsWindow, ASecondUnchangedSaveLeavesTheFileByteForByte)
{
    // The first save writes the keys written on every save; from then on an
    // unchanged window must not touch the file at all.
    SaveUnchanged();
    const QByteArray first = ReadFile(file);
    // Two empty files would also be equal, so the comparison means something only once the first
    // save is known to have written text.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.contains("[TabKln]"));
    SaveUnchanged();
    // On failure the message shows the difference both ways: lines that appeared with the second
    // save and lines that vanished.
    EXPECT_EQ(ReadFile(file), first) << "new: " << LinesNotIn(first, ReadFile(file)) << " gone: "
                                     << LinesNotIn(ReadFile(file), first);
    // A save that changes nothing in the file still counts as a successful save and adds its log
    // entry, hence two entries for two saves.
    EXPECT_EQ(logged.size(), 2);
    EXPECT_EQ(logged.last(), strtxtLogInfo_ConfigSave);
}

TEST_F(OptionsWindow, HandWrittenValuesKeepTheirTextWhenNothingChanged)
{
    // Texts another editor wrote ("1" for true, names with odd spacing inside) stay.
    const QByteArray ini = "[TabKln]\r\nName=KONTRAHENT\r\nField1=NAZWA\r\nField2=ADRES\r\nField3=KOD POCZT. MIEJSCOWOŚĆ\r\n"
                           "Field4=NIP / NR DOWODU\r\nObligatory=1\r\n[Tab1]\r\nName=TOWAR  A\r\nActive=1\r\n"
                           "Obligatory=0\r\n[Backup]\r\nDoBackup=0\r\nBackupFolder=\r\nDelFiles=0\r\nDelDays=7\r\n";
    Open(ini);
    EXPECT_EQ(form->EdtMainTbl->text(), QStringLiteral("KONTRAHENT"));
    // The input has Obligatory=1 in TabKln and Obligatory=0 in Tab1. This box is ticked, so it
    // shows the TabKln value: the widget numbers run one ahead of the Tab sections, with number 1
    // for TabKln and number 2 for Tab1.
    EXPECT_TRUE(form->ChBoxTbl1IsNeed->isChecked());
    EXPECT_EQ(form->seBackupDays->value(), 7);
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);
    // The raw bytes are searched instead of reading through TConfig, because a boolean read back
    // would be true for more than one spelling and would hide a rewritten line.
    const QByteArray after = ReadFile(file);
    EXPECT_TRUE(after.contains("Obligatory=1\r\n")) << after.constData();
    EXPECT_TRUE(after.contains("Name=TOWAR  A\r\n"));
    EXPECT_TRUE(after.contains("DelDays=7\r\n"));
}

TEST_F(OptionsWindow, NoAndCancelWriteNothing)
{
    Open(QByteArray());
    form->EdtMainTbl->setText(QStringLiteral("ODBIORCA"));
    // The fixture answers the question asked on OK with this flag. With No the window must neither
    // close nor write, and result keeps -1, its value while the window has not finished.
    answerYes = false;
    form->AkcOKExecute();
    EXPECT_EQ(result, -1) << "No keeps the window open";
    EXPECT_EQ(form->EdtMainTbl->text(), QStringLiteral("ODBIORCA"));
    EXPECT_FALSE(QFile::exists(file));
    // Cancel comes after the refused OK in the same window, so this also shows that the refused
    // attempt left nothing behind that closing would write.
    form->AkcCloseExecute();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(OptionsWindow, ChecksBeforeTheSave)
{
    // The checks need a file with known content: each refused save below is compared with these
    // bytes.
    SaveUnchanged();
    const QByteArray saved = ReadFile(file);
    // Each refused save raises a warning box. Without the answerer the first AkcOKExecute() would
    // wait for a click that never comes.
    BoxAnswerer boxes;
    // Each case spoils one thing in a window that is otherwise valid. Tab is the index of the
    // inner tab that must be in front after the refusal: 0 for the tables, 1 for the information
    // fields.
    struct Case
    {
        const char *What;
        std::function<void(TFormOptions &)> Edit;
        int Tab;
        const char *Focus;
    } cases[] = {
        {"customer table without name", [](TFormOptions &f) { f.EdtMainTbl->setText(QStringLiteral("   ")); }, 0,
         "EdtMainTbl"},
        {"first dictionary without name", [](TFormOptions &f) { f.EdtTbl2->clear(); }, 0, "EdtTbl2"},
        {"ticked table 3 without name",
         [](TFormOptions &f) {
             // The table is ticked first, since the name is required of a ticked table. A single
             // blank counts as no name.
             f.ChBoxTbl[3]->setChecked(true);
             f.EdtTbl[3]->setText(QStringLiteral(" "));
         },
         0, "EdtTbl3"},
        {"ticked information field 2 without name",
         [](TFormOptions &f) {
             // Field 1 is ticked and given a valid name, so the refusal can come only from field
             // 2, which is ticked and empty.
             f.ChBoxInf[1]->setChecked(true);
             f.EdtInf[1]->setText(QStringLiteral("UWAGI"));
             f.ChBoxInf[2]->setChecked(true);
             f.EdtInf[2]->clear();
         },
         1, "EdtInf2"},
    };
    for (const Case &c : cases) {
        // Open() without an argument keeps the file on disk as it is and shows its values in a new
        // window.
        Open();
        // Both required names are filled before the case's edit, so exactly one check can fail in
        // each round.
        form->EdtMainTbl->setText(QStringLiteral("KONTRAHENT"));
        form->EdtTbl2->setText(QStringLiteral("TOWAR"));
        c.Edit(*form);
        boxes.Texts.clear();
        // The window is moved to another page first. Otherwise the check for opTables below could
        // pass without the refusal having switched the page.
        form->ShowPage(opDBServer);
        form->AkcOKExecute();
        EXPECT_EQ(result, -1) << c.What;
        EXPECT_EQ(form->CurrentPageId(), opTables) << c.What;
        EXPECT_EQ(form->PnlOptionCaption->text(), strOPT_DB_TABLES) << c.What;
        EXPECT_EQ(form->PageCtrlTabs->currentIndex(), c.Tab) << c.What;
        EXPECT_EQ(boxes.Texts, QStringList{strtxtOptNoNameWarning}) << c.What;
        EXPECT_EQ(strtxtOptNoNameWarning, QStringLiteral("Brak nazwy!"));
        EXPECT_EQ(ReadFile(file), saved) << c.What;
        // The window is still open after a refused save, so it is deleted by hand before the next
        // round opens another one.
        delete form.data();
    }
    // An unticked table 3 may stay without a name.
    Open();
    // This states the starting point of the last case: if table 3 were ticked by default, clearing
    // its name would be refused as in the third case above.
    EXPECT_FALSE(form->ChBoxTbl[3]->isChecked());
    form->EdtTbl[3]->clear();
    form->AkcOKExecute();
    EXPECT_EQ(result, QDialog::Accepted);
}

// A station whose file holds nothing yet (scripts/run's first start, a new
// workstation): OK with what the window shows passes every check and names the two
// tables that must be named.
TEST_F(OptionsWindow, AFreshStationsOwnDefaultsPassTheChecks)
{
    // No box is expected here. The answerer is present so that an unexpected one ends up in the
    // failure message instead of blocking the test.
    BoxAnswerer boxes;
    Open(QByteArray());
    EXPECT_EQ(form->EdtMainTbl->text(), strOPT_CUSTOMER_);
    EXPECT_EQ(form->EdtTbl2->text(), strtxtTabOneDefaultName);
    EXPECT_EQ(strtxtTabOneDefaultName, QStringLiteral("TOWAR"));
    form->AkcOKExecute();
    EXPECT_EQ(result, QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.Texts.isEmpty());
    const auto saved = Saved();
    // The names are read from the saved file, since a default shown in the window but never
    // written would leave the required table unnamed on disk.
    EXPECT_EQ(saved->ReadString(QStringLiteral("Tab1"), QStringLiteral("Name"), QString()), QStringLiteral("TOWAR"));
    EXPECT_TRUE(saved->ReadBool(QStringLiteral("Tab1"), QStringLiteral("Active"), false));
}

TEST_F(OptionsWindow, WhatTheTablesAndDatabasePagesWrite)
{
    SaveUnchanged();
    Open();
    // The blanks at both ends must be gone in the file: the check below expects ODBIORCA.
    form->EdtMainTbl->setText(QStringLiteral("  ODBIORCA  "));
    // Table widget 3 is stored in section Tab2, as the checks below show. The additional field
    // further down has the section number in its own name and goes to Tab4.
    form->ChBoxTbl[3]->setChecked(true);
    form->EdtTbl[3]->setText(QStringLiteral("KIEROWCA"));
    form->ChBoxTblIsNeed[3]->setChecked(true);
    form->findChild<QLineEdit *>(QStringLiteral("edtSubTab4Field1"))->setText(QStringLiteral("POLE A "));
    // Choosing the server opens the address field and closes the backup copy option at once,
    // before anything is saved.
    form->RBtnDBServer->setChecked(true);
    EXPECT_TRUE(form->EdtIPAddress->isEnabled());
    EXPECT_FALSE(form->chBoxDbBackupCopy->isEnabled());
    form->EdtIPAddress->setText(QStringLiteral("10.0.0.5"));
    form->EdtUser->setText(QStringLiteral("WAGA"));
    form->EdtPass->setText(QStringLiteral("tajne haslo"));
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);

    // A second store is loaded from disk, so these checks see what was written and not what the
    // window's own store holds in memory.
    TConfig c;
    c.SetFileName(file);
    ASSERT_TRUE(c.Load());
    c.AutoCreate = false;
    EXPECT_EQ(c.ReadString(QStringLiteral("TabKln"), QStringLiteral("Name"), QString()), QStringLiteral("ODBIORCA"));
    EXPECT_EQ(c.ReadString(QStringLiteral("TabKln"), QStringLiteral("Field1"), QString()), strOPT_NAME_);
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Tab2"), QStringLiteral("Active"), false));
    EXPECT_EQ(c.ReadString(QStringLiteral("Tab2"), QStringLiteral("Name"), QString()), QStringLiteral("KIEROWCA"));
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Tab2"), QStringLiteral("Obligatory"), false));
    EXPECT_EQ(c.ReadString(QStringLiteral("Tab4"), QStringLiteral("SubTab4Field1Name"), QString()), QStringLiteral("POLE A"));
    // The default passed to a read is the opposite of the expected value. If the key were missing,
    // the read would return true and the test would fail instead of passing by luck.
    EXPECT_FALSE(c.ReadBool(QStringLiteral("DataBase"), QStringLiteral("Local"), true));
    EXPECT_EQ(c.ReadString(QStringLiteral("DataBase"), QStringLiteral("ServerIP"), QString()), QStringLiteral("10.0.0.5"));
    // Credentials are never stored as typed.
    const QString user = c.ReadString(QStringLiteral("DataBase"), QStringLiteral("User"), QString());
    const QString pass = c.ReadString(QStringLiteral("DataBase"), QStringLiteral("Pass"), QString());
    EXPECT_NE(pass, QStringLiteral("tajne haslo"));
    // Being different from the typed text is not enough: the stored text must also decrypt to
    // exactly what was typed, or the next start could not log in.
    EXPECT_EQ(TEncryptStr::DecryptText(user), QStringLiteral("WAGA"));
    EXPECT_EQ(TEncryptStr::DecryptText(pass), QStringLiteral("tajne haslo"));
    // Searching the raw bytes finds the password under any key or section, not just under the one
    // where it belongs.
    EXPECT_FALSE(ReadFile(file).contains("tajne"));

    // Reopened, the window shows what was saved; a blank-only change of an
    // additional field is no change.
    Open();
    EXPECT_EQ(form->EdtUser->text(), QStringLiteral("WAGA"));
    EXPECT_TRUE(form->RBtnDBServer->isChecked());
    EXPECT_TRUE(form->ChBoxTbl[3]->isChecked());
    // Tables open in a chain. Table 3 is ticked, so table 4 can be ticked; table 4 is not, so
    // table 5 stays closed.
    EXPECT_TRUE(form->ChBoxTbl[4]->isEnabled()) << "a ticked table opens the next one";
    EXPECT_FALSE(form->ChBoxTbl[5]->isEnabled());
    // The file holds "POLE A". The new text has a blank in front and becomes the same string once
    // trimmed, so the save finds no difference and the bytes stay equal.
    form->findChild<QLineEdit *>(QStringLiteral("edtSubTab4Field1"))->setText(QStringLiteral(" POLE A"));
    const QByteArray before = ReadFile(file);
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(OptionsWindow, UntickingATableClosesTheTablesAfterIt)
{
    Open(QByteArray());
    // Ticking runs upwards because each table is opened by the one before it. Table 6 is enabled
    // at the end only if the whole chain 3, 4, 5, 6 is ticked.
    for (int m = 3; m <= 6; ++m) {
        form->ChBoxTbl[m]->setChecked(true);
        form->EdtTbl[m]->setText(QStringLiteral("T%1").arg(m));
    }
    EXPECT_TRUE(form->EdtTbl[6]->isEnabled());
    form->ChBoxTbl[4]->setChecked(false);
    for (int m = 4; m <= 6; ++m) {
        EXPECT_FALSE(form->ChBoxTbl[m]->isChecked()) << m;
        EXPECT_FALSE(form->EdtTbl[m]->isEnabled()) << m;
    }
    // Table 4 can be ticked again because table 3 is still ticked. Table 5 cannot, because its
    // predecessor has just been unticked.
    EXPECT_TRUE(form->ChBoxTbl[4]->isEnabled());
    EXPECT_FALSE(form->ChBoxTbl[5]->isEnabled());
}

TEST_F(OptionsWindow, AFailedSaveKeepsTheWindowOpenAndTheFileAsItWas)
{
    SaveUnchanged();
    const QByteArray saved = ReadFile(file);
    // SaveUnchanged() has added a success entry of its own. It is removed so that an empty list
    // later proves that the failed save logged nothing.
    logged.clear();
    BoxAnswerer boxes;
    Open();
    form->EdtMainTbl->setText(QStringLiteral("INNY"));
    // SaveStore takes the place of the step that writes the store to disk. It reports failure by
    // returning false and passes the reason in error, so a full disk can be played through without
    // one.
    form->SaveStore = [](TConfig &, QString &error) {
        error = QStringLiteral("No space left on device");
        return false;
    };
    form->AkcOKExecute();
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(logged.isEmpty()) << "no success entry";
    ASSERT_EQ(boxes.Texts.size(), 1);
    // The reason must reach the operator. The check uses contains() because the box may put its
    // own words around it.
    EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("No space left on device"))) << boxes.Texts[0].toStdString();
    EXPECT_EQ(ReadFile(file), saved);
    // The store holds what the file holds, not the half-done save.
    EXPECT_EQ(config->ReadString(QStringLiteral("TabKln"), QStringLiteral("Name"), QString()), QStringLiteral("KONTRAHENT"));
    EXPECT_EQ(form->EdtMainTbl->text(), QStringLiteral("INNY")) << "the edits stay";
    EXPECT_FALSE(form->ProgressBar->isVisible());
}

} // namespace

namespace {

// findChild() returns null for an unknown name and the callers use the result at once, so a widget
// that is renamed in the window must be renamed in these tests too.
QCheckBox *Box(TFormOptions *f, const char *name) { return f->findChild<QCheckBox *>(QString::fromLatin1(name)); }

TEST_F(OptionsWindow, WeighingHandlingRulesOnTheStoredValues)
{
    // Single weighing off: the tare switches are unticked and closed even when stored on.
    Open("[TabKln]\r\nName=K\r\n[Tab1]\r\nName=T\r\n[Params]\r\nSingleWeight=0\r\nSaveTaraAfterWgt=1\r\n"
         "WarningSngl=1\r\nWarningDays=1\r\nMultiWeight=0\r\nIsMultiWeightAdd=1\r\nlang=english\r\n");
    // SaveTaraAfterWgt=1 is stored, yet the box is shown unticked, because single weighing is off.
    // The warning box below is treated differently: it is closed as well but keeps showing its
    // stored 1.
    EXPECT_FALSE(Box(form, "ChBoxTara")->isChecked());
    EXPECT_FALSE(Box(form, "ChBoxTara")->isEnabled());
    EXPECT_TRUE(Box(form, "ChBoxWarningSingleWgt")->isChecked()) << "shows its stored value";
    EXPECT_FALSE(Box(form, "ChBoxWarningSingleWgt")->isEnabled());
    EXPECT_FALSE(form->findChild<QSpinBox *>(QStringLiteral("EdtWarningSngl"))->isEnabled());
    EXPECT_FALSE(Box(form, "chbMultiWeightAdd")->isChecked());
    EXPECT_FALSE(Box(form, "chbMultiWeightAdd")->isEnabled());
    // The file says "english" in lower case and the list still finds "English", so the stored name
    // is matched without regard to case.
    EXPECT_EQ(form->CmbBoxLang->currentText(), QStringLiteral("English"));
    EXPECT_TRUE(form->LanguageLocked());
    EXPECT_FALSE(form->CmbBoxLang->isEnabled());
    // isHidden() asks whether this widget itself was hidden. isVisible() would also be false while
    // the window around it is not shown, and would prove nothing about the button.
    EXPECT_TRUE(form->BtnChangeLang->isHidden());

    // The operator turns single weighing on: tare storing opens, its automatic twin follows it.
    Box(form, "ChBoxSingleWeight")->setChecked(true);
    EXPECT_TRUE(Box(form, "ChBoxTara")->isEnabled());
    // The chain has two steps: single weighing opens the storing of tare, and only ticking that
    // box opens the automatic one.
    EXPECT_FALSE(Box(form, "ChBoxAutoSaveTara")->isEnabled());
    Box(form, "ChBoxTara")->setChecked(true);
    EXPECT_TRUE(Box(form, "ChBoxAutoSaveTara")->isEnabled());
    auto *days = form->findChild<QSpinBox *>(QStringLiteral("EdtWarningSngl"));
    auto *label = form->findChild<QLabel *>(QStringLiteral("LblWarningDays"));
    // The spin box opens without a further click, because its own switch was already ticked from
    // the file and only single weighing was holding it closed.
    EXPECT_TRUE(days->isEnabled());
    EXPECT_EQ(label->text(), QStringLiteral("dzień"));
    days->setValue(2);
    // The unit follows the number as it changes: 1 gives "dzień", 2 gives "dni".
    EXPECT_EQ(label->text(), QStringLiteral("dni"));
    // Fixed-off switches cannot be turned on.
    for (const char *n : {"ChBoxOpak", "chbReceiptEnabled", "ChBoxDivPercent", "chbWorkWithSwitchBridges", "ChBoxLoad"}) {
        EXPECT_FALSE(Box(form, n)->isChecked()) << n;
        EXPECT_FALSE(Box(form, n)->isEnabled()) << n;
    }
}

TEST_F(OptionsWindow, UnattendedWeighingAsksAndNoKeepsItOff)
{
    Open(QByteArray());
    QStringList asked;
    bool answer = false;
    // The hook captures by reference, so changing answer later changes the reply without
    // installing a new hook.
    form->AskQuestion = [&](const QString &q) {
        asked << q;
        return answer;
    };
    EXPECT_TRUE(asked.isEmpty()) << "showing the stored value asks nothing";
    Box(form, "ChBoxNormalWgt")->setChecked(false);
    Box(form, "ChBoxAutomat")->setChecked(true);
    // Exactly one question is expected. Putting the box back after the No is also a change of its
    // state, and it must not ask a second time.
    EXPECT_EQ(asked, QStringList{strtxtAutomatActive});
    EXPECT_FALSE(Box(form, "ChBoxAutomat")->isChecked());
    // Normal weighing was switched off two steps earlier. The No must switch it on again, or the
    // station would be left with neither way of weighing.
    EXPECT_TRUE(Box(form, "ChBoxNormalWgt")->isChecked());
    answer = true;
    Box(form, "ChBoxAutomat")->setChecked(true);
    EXPECT_TRUE(Box(form, "ChBoxAutomat")->isChecked());
}

TEST_F(OptionsWindow, WeighingHandlingKeysAndTheStationName)
{
    SaveUnchanged();
    Open();
    Box(form, "ChBoxMultiWeight")->setChecked(true);
    Box(form, "chbMergeFirstWgt")->setChecked(true);
    form->findChild<QLineEdit *>(QStringLiteral("EdtCompName"))->setText(QStringLiteral("TYPED"));
    form->findChild<QLineEdit *>(QStringLiteral("edtSaveTerminalLogsPath"))->setText(QStringLiteral("/var/log/vyk "));
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);
    TConfig c;
    c.SetFileName(file);
    ASSERT_TRUE(c.Load());
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Params"), QStringLiteral("MultiWeight"), false));
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Merge"), QStringLiteral("MergeIsFirstWgt"), false));
    EXPECT_EQ(c.ReadString(QStringLiteral("Params"), QStringLiteral("SaveTerminalLogsPath"), QString()),
              QStringLiteral("/var/log/vyk"));
    // The station name is kept as typed.
    EXPECT_EQ(c.ReadString(QStringLiteral("Params"), QStringLiteral("CompStationName"), QString()), QStringLiteral("TYPED"));
    // Reading with true as the default tells a stored false from a missing key, since a missing
    // key would come back as true.
    EXPECT_TRUE(c.ReadBool(QStringLiteral("AUTOMAT"), QStringLiteral("AutoWeight"), true) == false);
}

TEST_F(OptionsWindow, LanguageUnlockSwitchAndCancelPutsItBack)
{
    SaveUnchanged();
    // The active language is shared by the whole program and outlives the window, so it is noted
    // before anything changes it and compared after Cancel.
    const int before = ActiveLanguage();
    Open();
    QList<int> prompts;
    bool password = false;
    // The hook records the mode it is called with and returns whether the password was accepted.
    // The test flips password to go from the refused to the accepted case.
    form->AskServicePassword = [&](int mode) {
        prompts << mode;
        return password;
    };
    // Changing the language may ask for confirmation. This hook answers Yes, so the switch goes
    // through without a box.
    form->AskQuestion = [](const QString &) { return true; };
    form->AkcShowLang->trigger();
    EXPECT_EQ(prompts, QList<int>{0});
    EXPECT_TRUE(form->LanguageLocked()) << "a wrong password keeps it locked";
    password = true;
    form->AkcShowLang->trigger();
    EXPECT_FALSE(form->LanguageLocked());
    EXPECT_TRUE(form->CmbBoxLang->isEnabled());
    EXPECT_FALSE(form->BtnChangeLang->isHidden());

    form->CmbBoxLang->setCurrentText(QStringLiteral("German"));
    form->AkcChangeLang->trigger();
    EXPECT_EQ(ActiveLanguage(), 3);
    // The new language is already in the file although OK was never pressed. That is why Cancel
    // has to undo it on disk as well as on screen.
    TConfig c;
    c.SetFileName(file);
    ASSERT_TRUE(c.Load());
    EXPECT_EQ(c.ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QString()), QStringLiteral("German"));

    // Cancel undoes the switch, on screen and in the file.
    form->AkcCloseExecute();
    EXPECT_EQ(ActiveLanguage(), before);
    TConfig d;
    d.SetFileName(file);
    ASSERT_TRUE(d.Load());
    EXPECT_NE(d.ReadString(QStringLiteral("Params"), QStringLiteral("lang"), QString()), QStringLiteral("German"));
    // Putting the language back must not cost the file its other keys, so an unrelated key is
    // checked too.
    EXPECT_EQ(d.ReadString(QStringLiteral("TabKln"), QStringLiteral("Field1"), QString()), QStringLiteral("NAZWA"));

    // The shortcut locks again without asking.
    Open();
    form->AskServicePassword = [&](int) { return true; };
    form->AkcShowLang->trigger();
    EXPECT_FALSE(form->LanguageLocked());
    // Locking needs no password. A call to this hook is therefore itself the failure, and it is
    // reported from inside the hook.
    form->AskServicePassword = [&](int) -> bool { ADD_FAILURE() << "asked again"; return false; };
    form->AkcShowLang->trigger();
    EXPECT_TRUE(form->LanguageLocked());
}

TEST(OptionsLanguages, NamesAndTheirNumbers)
{
    // The numbers count from 1: with 14 names Polish is 1 and Slovak is 14.
    EXPECT_EQ(TFormOptions::LanguageNames().size(), 14);
    EXPECT_EQ(TFormOptions::LanguageIndexOfName(QStringLiteral("Polish")), 1);
    EXPECT_EQ(TFormOptions::LanguageIndexOfName(QStringLiteral("Slovak")), 14);
    EXPECT_EQ(TFormOptions::LanguageIndexOfName(QStringLiteral("Romanian")), 6);
    // No Turkish word in the texts yet: Turkish shows English.
    EXPECT_EQ(TFormOptions::LanguageIndexOfName(QStringLiteral("Turkish")), 2);
    // An unknown name gets 2, the number of English, instead of an error, so a damaged entry in
    // the file still yields a usable language.
    EXPECT_EQ(TFormOptions::LanguageIndexOfName(QStringLiteral("Klingon")), 2);
}

} // namespace

namespace {

TEST_F(OptionsWindow, TicketReportAndExportKeys)
{
    SaveUnchanged();
    Open();
    auto *text = form->findChild<QRadioButton *>(QStringLiteral("RBtnTextPrintMode"));
    auto *esc = form->findChild<QComboBox *>(QStringLiteral("cmbReceiptESC"));
    // The escape command list depends on the print mode: it is closed in graphic mode and opens as
    // soon as text mode is chosen.
    EXPECT_FALSE(esc->isEnabled()) << "graphic printing has no escape commands";
    text->setChecked(true);
    EXPECT_TRUE(esc->isEnabled());
    form->findChild<QComboBox *>(QStringLiteral("CmbBoxCharset"))->setCurrentIndex(2);
    form->findChild<QLineEdit *>(QStringLiteral("edtFooter2"))->setText(QStringLiteral("Dziękujemy"));
    form->findChild<QLineEdit *>(QStringLiteral("edtReceiptEmailPassword"))->setText(QStringLiteral("smtp-sekret"));
    form->findChild<QRadioButton *>(QStringLiteral("rbReportMatrix"))->setChecked(true);
    // Qt makes radio buttons with the same parent exclude each other unless they are grouped. The
    // report mode and the ticket mode are two separate choices, so picking one must not clear the
    // other.
    EXPECT_TRUE(text->isChecked()) << "after report";
    Box(form, "ChBoxExportWgt3")->setChecked(true);
    // A5 keeps one ticket a page.
    Box(form, "ChBoxTicketIn")->setChecked(true);
    auto *perPage = form->findChild<QSpinBox *>(QStringLiteral("SEdtTicketPerPageIn"));
    EXPECT_FALSE(perPage->isEnabled());
    // Index 1 is a paper format that allows more than one ticket a page, so the count opens when
    // it is chosen. The same index is what PaperSizeIn holds after the save.
    form->findChild<QComboBox *>(QStringLiteral("CmbBoxPaperFormatIn"))->setCurrentIndex(1);
    EXPECT_TRUE(perPage->isEnabled());
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);

    TConfig c;
    c.SetFileName(file);
    ASSERT_TRUE(c.Load());
    const QString R = QStringLiteral("Receipt");
    EXPECT_EQ(c.ReadString(R, QStringLiteral("PrintMode"), QString()), QStringLiteral("txt"));
    EXPECT_EQ(c.ReadInteger(R, QStringLiteral("PrintCharSet"), -1), 2);
    // The second footer line is stored under HeaderText2 with the prefix "@vyk@" in front of the
    // typed text. Code that reads the key directly gets the prefix as well.
    EXPECT_EQ(c.ReadString(R, QStringLiteral("HeaderText2"), QString()), QStringLiteral("@vyk@Dziękujemy"));
    // An empty line is stored as the bare prefix. The default "x" would show up if the key had not
    // been written at all.
    EXPECT_EQ(c.ReadString(R, QStringLiteral("HeaderText1"), QStringLiteral("x")), QStringLiteral("@vyk@"));
    EXPECT_EQ(TEncryptStr::DecryptText(c.ReadString(R, QStringLiteral("ReceiptEmailPassword"), QString())),
              QStringLiteral("smtp-sekret"));
    EXPECT_FALSE(ReadFile(file).contains("smtp-sekret"));
    EXPECT_EQ(c.ReadInteger(QStringLiteral("Report"), QStringLiteral("PrintMode"), -1), 1);
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Export"), QStringLiteral("ExportWgt_Nbr3"), false));
    // Number 2 was never ticked, and the default is true, so this passes only if false was really
    // written for an unticked box.
    EXPECT_FALSE(c.ReadBool(QStringLiteral("Export"), QStringLiteral("ExportWgt_Nbr2"), true));
    EXPECT_TRUE(c.ReadBool(R, QStringLiteral("PrintIn"), false));
    EXPECT_EQ(c.ReadInteger(R, QStringLiteral("PaperSizeIn"), -1), 1);
}

} // namespace

namespace {

TEST_F(OptionsWindow, CardReadersSwitchOnInOrderAndClashingPortsAreRefused)
{
    SaveUnchanged();
    Open();
    // The helpers build the widget name from the reader number. They look the widget up on each
    // call, so they also work after Open() has replaced the window.
    auto card = [&](int n) { return Box(form, QStringLiteral("ChBoxCard%1").arg(n).toLatin1().constData()); };
    auto port = [&](int n) { return form->findChild<QComboBox *>(QStringLiteral("CmbBoxPortCard%1").arg(n)); };
    EXPECT_TRUE(card(1)->isEnabled());
    EXPECT_FALSE(card(2)->isEnabled());
    card(1)->setChecked(true);
    card(2)->setChecked(true);
    card(3)->setChecked(true);
    EXPECT_TRUE(card(4)->isEnabled());
    // Readers 1, 2 and 3 are on at this point. Switching 2 off must also untick 3, or a reader
    // would stay on behind one that is off.
    card(2)->setChecked(false);
    EXPECT_FALSE(card(3)->isChecked()) << "switching reader 2 off switches off the readers after it";
    EXPECT_FALSE(card(3)->isEnabled());
    EXPECT_FALSE(card(4)->isEnabled());

    // Two readers on one port: refused with both numbers, on the readers' page.
    card(2)->setChecked(true);
    // The port is typed as free text, so the test does not need a port of that name on the machine
    // it runs on.
    port(1)->setEditText(QStringLiteral("/dev/ttyS7"));
    port(2)->setEditText(QStringLiteral("/dev/ttyS7"));
    BoxAnswerer boxes;
    // Leaving the readers' page first makes the check for opCards below prove that the refusal
    // brought the operator back to it.
    form->ShowPage(opDBServer);
    form->AkcOKExecute();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(form->CurrentPageId(), opCards);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("nr 1 oraz nr 2"))) << boxes.Texts[0].toStdString();
    // On TCP a reader shares no port; saved, the settings go where the readers read them.
    Box(form, "chbCardEth2")->setChecked(true);
    EXPECT_TRUE(form->findChild<QLineEdit *>(QStringLiteral("edtCardIP2"))->isEnabled());
    // Reader 2 still has /dev/ttyS7 in its closed port box. The second OK goes through all the
    // same, so the clash check must skip a reader that is set to Ethernet.
    EXPECT_FALSE(port(2)->isEnabled());
    form->findChild<QLineEdit *>(QStringLiteral("edtCardIP2"))->setText(QStringLiteral(" 10.1.1.9 "));
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);
    TConfig c;
    c.SetFileName(file);
    ASSERT_TRUE(c.Load());
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Card1"), QStringLiteral("Active"), false));
    EXPECT_EQ(c.ReadString(QStringLiteral("Card1"), QStringLiteral("Com"), QString()), QStringLiteral("/dev/ttyS7"));
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Card2"), QStringLiteral("Ethernet"), false));
    EXPECT_EQ(c.ReadString(QStringLiteral("Card2"), QStringLiteral("EthernetIP"), QString()), QStringLiteral("10.1.1.9"));
    // Reopened, a port that is not plugged in keeps its name.
    Open();
    // The name must be shown even if the system does not list the port now. If the box fell back
    // to another entry, the next save would silently move the reader to a different port.
    EXPECT_EQ(port(1)->currentText(), QStringLiteral("/dev/ttyS7"));
}

TEST_F(OptionsWindow, TheReaderModelListHasTheThirteenKinds)
{
    Open(QByteArray());
    auto *kind = form->findChild<QComboBox *>(QStringLiteral("CmbCardKind"));
    ASSERT_EQ(kind->count(), 13);
    EXPECT_EQ(kind->itemText(5), QStringLiteral("UHF"));
    EXPECT_EQ(kind->itemText(12), QStringLiteral("ASEC"));
    // Choosing a model changes the details shown beside it: the model at index 9 shows its line
    // settings in the first label and leaves the second one hidden.
    kind->setCurrentIndex(9);
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("LblCardValue1"))->text(), QStringLiteral("38400 bit/s, 8 Even 1"));
    EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("LblCard2"))->isHidden());
}

TEST(OptionsPorts, ALinkAndItsTargetAreOnePort)
{
    QTemporaryDir dir;
    const QString tty = dir.filePath(QStringLiteral("ttyUSB0"));
    // The temporary QFile is destroyed at the end of the statement, which closes it and leaves an
    // empty file for the link to point to.
    QFile(tty).open(QIODevice::WriteOnly);
    const QString link = dir.filePath(QStringLiteral("usb-FTDI-if00-port0"));
    ASSERT_TRUE(QFile::link(tty, link));
    // Both sides are resolved and compared with each other, not with the path as written, because
    // the temporary directory may itself lie behind a link.
    EXPECT_EQ(TFormOptions::ResolvedPortName(link), TFormOptions::ResolvedPortName(tty));
    // A name that is no path to an existing file must come back unchanged, so port names of this
    // form can be compared as well.
    EXPECT_EQ(TFormOptions::ResolvedPortName(QStringLiteral("COM3")), QStringLiteral("COM3"));
}

} // namespace

namespace {

TEST_F(OptionsWindow, WasteListsFollowTheTickedTablesByPosition)
{
    Open(QByteArray());
    auto *process = form->findChild<QComboBox *>(QStringLiteral("cmbWasteProcessTable"));
    auto *community = form->findChild<QComboBox *>(QStringLiteral("cmbWasteCommunityTbl"));
    // The lists are filled when the page is shown. After each change to the tables the test shows
    // the page again before it looks at them.
    form->ShowPage(opWaste);
    EXPECT_EQ(process->count(), 0);
    EXPECT_EQ(process->currentIndex(), -1);
    for (int m = 3; m <= 9; ++m) {
        form->ChBoxTbl[m]->setChecked(true);
        form->EdtTbl[m]->setText(QStringLiteral("T%1").arg(m));
    }
    form->ShowPage(opWaste);
    // Tables 3 to 9 are ticked, which gives seven entries here. The community list takes part of
    // the same range and gets five.
    EXPECT_EQ(process->count(), 7);
    EXPECT_EQ(community->count(), 5) << "tables 3 to 7 only";
    // Position 3 is the fourth entry of T3, T4, T5, T6, T7. Positions count the ticked tables from
    // 0 and are not table numbers.
    community->setCurrentIndex(3); // table 6
    // Unticking table 5 also closes 6 to 9, so T3 and T4 remain. The old position 3 no longer
    // exists in a list of two, and the selection goes to position 0.
    form->ChBoxTbl[5]->setChecked(false);
    form->ShowPage(opWaste);
    EXPECT_EQ(community->count(), 2);
    EXPECT_EQ(community->currentText(), QStringLiteral("T3")) << "a position past the end falls back to the first";
}

TEST_F(OptionsWindow, TouchScreenBoxesTakeTheTableNamesAsTyped)
{
    Open(QByteArray());
    form->EdtTbl2->setText(QStringLiteral("TOWAR"));
    // A name of blanks on a ticked field and a proper name on an unticked field are two separate
    // reasons for offering nothing. Fields 1 and 2 cover one each, and field 3 meets both
    // conditions.
    form->EdtInf[1]->setText(QStringLiteral("   "));
    form->ChBoxInf[1]->setChecked(true);
    form->EdtInf[2]->setText(QStringLiteral("UWAGI"));
    form->ChBoxInf[2]->setChecked(false);
    form->EdtInf[3]->setText(QStringLiteral("KIEROWCA"));
    form->ChBoxInf[3]->setChecked(true);
    // Showing the page is what carries the names over from the other page. Nothing has been saved
    // here, so the texts come from the edit fields and not from the file.
    form->ShowPage(opTouchScreen);
    EXPECT_EQ(Box(form, "chbTouchIsTab1")->text(), QStringLiteral("TOWAR"));
    EXPECT_FALSE(Box(form, "chbTouchIsTab1")->isHidden());
    // A field without a name, or switched off, offers nothing: its box is hidden.
    EXPECT_TRUE(Box(form, "chbTouchIsInfo1")->isHidden());
    EXPECT_TRUE(Box(form, "chbTouchIsInfo2")->isHidden());
    EXPECT_FALSE(Box(form, "chbTouchIsInfo3")->isHidden());
    EXPECT_EQ(Box(form, "chbTouchIsInfo3")->text(), QStringLiteral("KIEROWCA"));
    // The whole window is searched, so a box that kept a placeholder text is found on whatever
    // page it stands, hidden or not.
    for (QCheckBox *c : form->findChildren<QCheckBox *>())
        EXPECT_NE(c->text(), QStringLiteral("- - -")) << c->objectName().toStdString();
}

TEST_F(OptionsWindow, MonitoringAndContainerTicksStick)
{
    SaveUnchanged();
    Open();
    Box(form, "chbLoggerOnlyStable")->setChecked(true);
    Box(form, "chbLoggerTrafficEnabled")->setChecked(true);
    Box(form, "ChBoxChngCntrName")->setChecked(true);
    Box(form, "chbReceiptSolas")->setChecked(true);
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);
    Open();
    for (const char *n : {"chbLoggerOnlyStable", "chbLoggerTrafficEnabled", "ChBoxChngCntrName", "chbReceiptSolas"})
        EXPECT_TRUE(Box(form, n)->isChecked()) << n;
    // The logger's options can be stored while the logger itself is off. Ticking them must not
    // switch it on as a side effect.
    EXPECT_FALSE(Box(form, "ChBoxLogger")->isChecked());
    // Stock handling is switched on on its page; off, its options wait disabled.
    EXPECT_TRUE(Box(form, "ChBoxStore")->isEnabled());
    EXPECT_FALSE(Box(form, "ChBoxStore")->isChecked());
    EXPECT_FALSE(Box(form, "chbStoreNoConfirm")->isEnabled());
}

TEST_F(OptionsWindow, StockIsSwitchedOnOnItsPageAndStaysOn)
{
    SaveUnchanged();
    Open();
    Box(form, "ChBoxStore")->setChecked(true);
    EXPECT_TRUE(Box(form, "chbStoreNoConfirm")->isEnabled());
    EXPECT_TRUE(Box(form, "ChBoxStoreAutoStates")->isEnabled());
    Box(form, "chbStoreNoConfirm")->setChecked(true);
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);
    // The reopened window must show the stock switch and its dependent option both ticked: if the
    // switch were loaded as off, the option would be closed again.
    Open();
    EXPECT_TRUE(Box(form, "ChBoxStore")->isChecked());
    EXPECT_TRUE(Box(form, "chbStoreNoConfirm")->isChecked());
}

} // namespace

namespace {

TEST_F(OptionsWindow, CameraAndNetworkWorkKeys)
{
    Open("[TabKln]\r\nName=K\r\n[Tab1]\r\nName=T\r\n[Camera]\r\nWindowOrder=0\r\nSourceType=1\r\n");
    // WindowOrder=0 matches none of the three layouts. The page leaves them all unticked instead
    // of choosing one for the operator.
    for (const char *n : {"RBtnVideoOrderSymmetrical", "RBtnVideoOrderVerticaly", "RBtnVideoOrderHorizontally"})
        EXPECT_FALSE(form->findChild<QRadioButton *>(QString::fromLatin1(n))->isChecked()) << n;
    auto *restart = form->findChild<QSpinBox *>(QStringLiteral("seCameraRestartMin"));
    EXPECT_FALSE(restart->isEnabled());
    Box(form, "chbCameraRestart")->setChecked(true);
    EXPECT_TRUE(restart->isEnabled());
    restart->setValue(15);
    form->findChild<QRadioButton *>(QStringLiteral("RBtnVideoOrderHorizontally"))->setChecked(true);
    Box(form, "chbWorkLanClientActive")->setChecked(true);
    form->findChild<QLineEdit *>(QStringLiteral("edtWorkLANClientServer"))->setText(QStringLiteral("waga-2"));
    form->findChild<QComboBox *>(QStringLiteral("cmbWorkLANClientScaleIdx"))->setCurrentIndex(2);
    form->AkcOKExecute();
    ASSERT_EQ(result, QDialog::Accepted);
    TConfig c;
    c.SetFileName(file);
    ASSERT_TRUE(c.Load());
    // The default 0 equals the value the file started with, so 3 can only come from the layout
    // chosen in the window.
    EXPECT_EQ(c.ReadInteger(QStringLiteral("Camera"), QStringLiteral("WindowOrder"), 0), 3);
    // SourceType was never touched in this test. Its 1 from the input must come through a save
    // that changes other keys of the same section.
    EXPECT_EQ(c.ReadInteger(QStringLiteral("Camera"), QStringLiteral("SourceType"), 0), 1);
    EXPECT_TRUE(c.ReadBool(QStringLiteral("Camera"), QStringLiteral("VideoIsRestart"), false));
    EXPECT_EQ(c.ReadInteger(QStringLiteral("Camera"), QStringLiteral("VideoRestartMin"), 0), 15);
    EXPECT_FALSE(c.ReadBool(QStringLiteral("Camera"), QStringLiteral("MultiplexedInput"), true));
    EXPECT_TRUE(c.ReadBool(QStringLiteral("WorkLANClient"), QStringLiteral("Active"), false));
    EXPECT_EQ(c.ReadString(QStringLiteral("WorkLANClient"), QStringLiteral("EthernetIP"), QString()), QStringLiteral("waga-2"));
    // The list position is stored as it is, counted from 0: the third entry gives 2.
    EXPECT_EQ(c.ReadInteger(QStringLiteral("WorkLANClient"), QStringLiteral("ScaleIdx"), 0), 2);
    // Reopened: what was saved is shown.
    Open();
    EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("RBtnVideoOrderHorizontally"))->isChecked());
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("edtWorkLANClientServer"))->text(), QStringLiteral("waga-2"));
}

} // namespace
