// The grain analysis tab of the settings window over a real station database: the
// analysers listed from ANALIZATORY, added, deleted and moved there, reaching the
// database and the station's switches at OK; and the tab's own switches.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "devices/cGrainManager.h"
#include "options/frames/FrameGrainOpt.h"
#include "options/support/OptionsDbFixture.h"
#include "core/vykResources.h"
#include "stock/grain/modGrainAnalysers.h"

namespace {

// Takes analysers from database rows and ini switches into the settings window, edits them on its
// tab and checks what OK leaves in both places. SetUp fills ANALIZATORY and installs the analyser
// store; OpenStation then loads the configuration, the options and the grain manager, in that
// order, before it builds the window. Tests work through Tabs, Frame and Trigger, and read the
// results back with Rows and Saved. The names, kinds and order live in the database, while whether
// an analyser is active is a switch of the station's ini file, keyed by the analyser's id.
class GrainAnalysers : public OptionsDbTest
{
protected:
    void SetUp() override
    {
        OptionsDbTest::SetUp();
        grain::InstallGrainAnalyserStore();
        // The two live rows differ in kind: 7 is kind 0 with a folder, 8 is kind 1 with an address
        // and port.
        db.exec(QStringLiteral("insert into ANALIZATORY (ID, NAZWA, RODZAJ, FOLDER, KOLEJNOSC) "
                               "values (7, 'Północ', 0, '/srv/agro', 1)"));
        db.exec(QStringLiteral("insert into ANALIZATORY (ID, NAZWA, RODZAJ, FSA_IP, FSA_PORT, KOLEJNOSC) "
                               "values (8, 'Południe', 1, '10.0.0.8', '3333', 2)"));
        // Removed before: never listed again.
        db.exec(QStringLiteral("insert into ANALIZATORY (ID, NAZWA, KOLEJNOSC, USUNIETY) values (9, 'Stary', 0, 1)"));
        // Puts new ids above the 7, 8 and 9 inserted by hand, so added analysers cannot collide
        // with them.
        db.exec(QStringLiteral("alter sequence GEN_ANALIZATORY_ID restart with 20"));
    }
    // The store is global, so it is emptied before the base class tears down, and no later test
    // inherits it.
    void TearDown() override
    {
        GrainAnalyserStore() = {};
        OptionsDbTest::TearDown();
    }
    // The station loaded as the main window loads it, analysers included, and the window.
    void OpenStation(const QByteArray &ini)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStation + ini);
        // Closing flushes the text to disk; Load reads the same file right after.
        f.close();
        config = std::make_unique<TConfig>();
        config->SetFileName(file);
        ASSERT_TRUE(config->Load());
        options = std::make_unique<TWeightOpt>(config.get());
        options->LoadOptions();
        // Must come before the window is built, since the tabs are made from the manager's
        // analysers.
        options->GrainManager->LoadConfig(*config);
        form = new TFormOptions(nullptr, config.get(), options.get());
        form->AskSave = [](const QString &) { return true; };
        // Replaces the question box so the test never blocks. Each question is recorded, and
        // answerYes is read at the moment of asking, so a test can change its answer between two
        // actions.
        form->AskQuestion = [this](const QString &q) {
            asked << q;
            return answerYes;
        };
        QObject::connect(form, &QDialog::finished, [this](int r) { result = r; });
        form->show();
    }
    QTabWidget *Tabs() { return Child<QTabWidget>(QStringLiteral("pgcGrain")); }
    // i is the tab's present position, not an id: after a move or a deletion the same number can
    // mean another analyser. Gives null for a tab that holds no analyser frame.
    TFrameGrainOpt *Frame(int i) { return qobject_cast<TFrameGrainOpt *>(Tabs()->widget(i)); }
    void Trigger(const char *action) { Child<QAction>(QString::fromLatin1(action))->trigger(); }
    // "name|kind|order|deleted" of every row, by id.
    QStringList Rows()
    {
        // Deleted rows are included, so a test can tell a row flagged as deleted from one never
        // stored. Row 7 as inserted starts with "Północ|0|1".
        QStringList out;
        TDbTransaction t(&db.connection());
        TDbQuery q;
        q.SetConnection(&db.connection());
        q.SetTransaction(&t);
        q.SetSQL(QStringLiteral("select ID, NAZWA, RODZAJ, KOLEJNOSC, USUNIETY from ANALIZATORY order by ID"));
        q.Open();
        for (; !q.Eof(); q.Next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(q.FieldByName(QStringLiteral("NAZWA")).AsString())
                       .arg(q.FieldByName(QStringLiteral("RODZAJ")).AsInteger())
                       .arg(q.FieldByName(QStringLiteral("KOLEJNOSC")).AsInteger())
                       .arg(q.FieldByName(QStringLiteral("USUNIETY")).AsInteger());
        t.Commit();
        return out;
    }
    QStringList asked;
};

TEST_F(GrainAnalysers, TheDatabasesAnalysersInTheirOrderWithTheStationsSwitches)
{
    // Only id 8 has a switch; id 7 has none and must come up inactive.
    OpenStation("[Analizatory]\r\nIsActiveID_8=1\r\n");
    TGrainManager &m = *options->GrainManager;
    // Two of three rows: "Stary" is flagged as deleted and left out, though its order of 0 would
    // put it first.
    ASSERT_EQ(m.Analysers.size(), 2u);
    EXPECT_FALSE(m.Analysers[0]->IsActive);
    EXPECT_TRUE(m.Analysers[1]->IsActive);
    ASSERT_EQ(Tabs()->count(), 2);
    EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("Północ"));
    EXPECT_EQ(Frame(1)->edtFSA_IP->text(), QStringLiteral("10.0.0.8"));
}

TEST_F(GrainAnalysers, AddedDeletedAndMovedAnalysersReachTheDatabaseAtOk)
{
    OpenStation("[Analizatory]\r\nGrainIsActive=1\r\n");
    EXPECT_TRUE(Child<QAction>(QStringLiteral("actGrainAdd"))->isEnabled());
    Trigger("actGrainAdd");
    Trigger("actGrainAdd");
    ASSERT_EQ(Tabs()->count(), 4);
    EXPECT_EQ(Tabs()->tabText(2), QStringLiteral("Nowy analizator"));
    // The tab added last becomes the current one.
    EXPECT_EQ(Tabs()->currentIndex(), 3);
    // The two stored analysers count as 1 and 2, so the new ones are 3 and 4, one more than their
    // tab positions here.
    EXPECT_EQ(Frame(2)->objectName(), QStringLiteral("FormOptions_FrameGrainOpt_3"));
    EXPECT_EQ(Frame(3)->objectName(), QStringLiteral("FormOptions_FrameGrainOpt_4"));
    // The first new one is deleted again (never stored), the next gets number 5.
    Tabs()->setCurrentIndex(2);
    Trigger("actGrainDel");
    EXPECT_EQ(asked, QStringList{strtxtDeleteRecordQuestion});
    ASSERT_EQ(Tabs()->count(), 3);
    Trigger("actGrainAdd");
    // Number 3 is not given out again, so the frame at position 3 is number 5 and frame names stay
    // unique.
    EXPECT_EQ(Frame(3)->objectName(), QStringLiteral("FormOptions_FrameGrainOpt_5"));
    // Two stored and three added: the deleted one stays in the manager's list although its tab is
    // gone, leaving four tabs.
    EXPECT_EQ(options->GrainManager->Analysers.size(), 5u);
    // Position 2 now holds number 4 and position 3 number 5. The blanks around the name must not
    // reach the database.
    Frame(2)->edtName->setText(QStringLiteral(" Wschód "));
    Frame(2)->chbIsActive->setChecked(true);
    Frame(3)->edtName->setText(QStringLiteral("Zachód"));
    Frame(3)->cmbGrainProcessType->setCurrentIndex(1);
    // "Południe" goes to the front, the stored "Północ" is deleted.
    Tabs()->setCurrentIndex(1);
    Trigger("actGrainLeft");
    EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("Południe"));
    Trigger("actGrainLeft"); // already first: nothing
    EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("Południe"));
    // After the move "Północ" stands at position 1, so it is the one the next two deletions ask
    // about.
    Tabs()->setCurrentIndex(1);
    answerYes = false;
    Trigger("actGrainDel"); // No keeps it
    ASSERT_EQ(Tabs()->count(), 4);
    answerYes = true;
    Trigger("actGrainDel");
    ASSERT_EQ(Tabs()->count(), 3);
    // The tabs are now "Południe", "Wschód" and "Zachód", so 2 is the last position.
    Tabs()->setCurrentIndex(2);
    Trigger("actGrainRight"); // already last: nothing
    EXPECT_EQ(Frame(2)->edtName->text(), QStringLiteral("Zachód"));
    // Fetched before OK, while the frames can still be reached by position; the ids are read from
    // the items only after saving, when the new rows have them.
    TGrainOptItem *eastItem = Frame(1)->Item(), *westItem = Frame(2)->Item();
    ASSERT_TRUE(PressOK());
    // Rows come by id. "Północ" is flagged, not removed, and keeps its old order of 1, while the
    // remaining three are numbered 1 to 3 by tab position. The analyser that was added and deleted
    // before OK leaves no row.
    EXPECT_EQ(Rows(), QStringList({"Północ|0|0|1", "Południe|1|1|0", "Stary|0|0|1", "Wschód|0|2|0", "Zachód|1|3|0"}));
    const int east = eastItem->Id, west = westItem->Id;
    // Compared by range and sequence rather than exact value: above the ids inserted by hand, and
    // in the order the analysers were added.
    EXPECT_GT(east, 9);
    EXPECT_GT(west, east);
    auto saved = Saved();
    // The opposite defaults prove that a switch was written for both new ids, the inactive one
    // included.
    EXPECT_TRUE(saved->ReadBool(QStringLiteral("Analizatory"), TGrainManager::ActiveKey(east), false));
    EXPECT_FALSE(saved->ReadBool(QStringLiteral("Analizatory"), TGrainManager::ActiveKey(west), true));
    // The next start lists them in the new order.
    TGrainManager again;
    // A fresh manager takes the list from the database and the switches from the saved file, so
    // this checks both together.
    again.LoadConfig(*saved);
    ASSERT_EQ(again.Analysers.size(), 3u);
    EXPECT_EQ(again.Analysers[0]->Name, QStringLiteral("Południe"));
    EXPECT_EQ(again.Analysers[1]->Name, QStringLiteral("Wschód"));
    EXPECT_TRUE(again.Analysers[1]->IsActive);
    EXPECT_EQ(again.Analysers[2]->Name, QStringLiteral("Zachód"));
}

TEST_F(GrainAnalysers, TheTabsSwitchesEnableItsControlsAndAreSaved)
{
    OpenStation(QByteArray());
    // The rows build on one another: the last sets only the log switch and relies on the tab
    // having been turned on by the row before. Both switches are still on when OK is pressed
    // below.
    vyktest::CheckRules(form, {
        {"Off", {{"chbIsGrainActive", 0}},
         {{"chbGrainIsFirst", false}, {"chbGrainIsLog", false}, {"edtGrainLogPath", false}, {"btnGrainAdd", false}}},
        {"OnWithoutLog", {{"chbIsGrainActive", 1}, {"chbGrainIsLog", 0}},
         {{"chbGrainIsFirst", true}, {"chbGrainIsSecond", true}, {"chbGrainIsLog", true}, {"edtGrainLogPath", false},
          {"btnGrainAdd", true}, {"btnGrainDel", true}}},
        {"OnWithLog", {{"chbGrainIsLog", 1}}, {{"edtGrainLogPath", true}}},
    });
    // Looked up inside its group box because the analyser frames have a cmbGrainProcessType too.
    auto *type = Child<QWidget>(QStringLiteral("gbGrainImport"))->findChild<QComboBox *>(QStringLiteral("cmbGrainProcessType"));
    ASSERT_NE(type, nullptr);
    type->setCurrentIndex(1);
    Child<QLineEdit>(QStringLiteral("edtGrainLogPath"))->setText(QStringLiteral("/var/log/ziarno"));
    ASSERT_TRUE(PressOK());
    auto saved = Saved();
    const QString s = QStringLiteral("Analizatory");
    // Neither switch is set again after the rule check, so these two values are the state its last
    // row left behind.
    EXPECT_TRUE(saved->ReadBool(s, QStringLiteral("GrainIsActive"), false));
    EXPECT_TRUE(saved->ReadBool(s, QStringLiteral("IsLogEnabled"), false));
    EXPECT_EQ(saved->ReadInteger(s, QStringLiteral("GrainProcessType"), 0), 1);
    EXPECT_EQ(saved->ReadString(s, QStringLiteral("LogFolder"), QString()), QStringLiteral("/var/log/ziarno"));
}

} // namespace
