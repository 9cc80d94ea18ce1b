// The frames of the control module's program tabs and of the grain analysers in
// the settings window over real settings files: the access-reader frames (what
// they show, their rule, the save by difference and only for their program),
// the load-parameter frames, and the grain analyser tabs stored at OK.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <string>

#include "options/frames/FrameGrainOpt.h"
#include "options/frames/FrameLoadParams.h"
#include "options/frames/FrameRogerParams.h"
#include "options/support/OptionsFixture.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in QString's own
// namespace. The macros open that namespace when Qt is built with one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The tests append further sections directly to this text, so each piece has to end with a line
// break, or the next section header would join the last value.
const QByteArray kStation = "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n";
const QByteArray kRogerProgram = "[AUTOMAT]\r\nType=16\r\n";

class ModuleFrames : public OptionsWindow
{
protected:
    // Index counts from 0 and matches the number in the section name: a change made through
    // Reader(1) is looked for in [ROGER_1].
    TFrameOptRogerParams *Reader(int Index)
    {
        return Child<TFrameOptRogerParams>(QStringLiteral("FormOptions_%1").arg(Index));
    }
    QComboBox *Program() { return Child<QComboBox>(QStringLiteral("CmbBoxControlModulPrg")); }
};

TEST_F(ModuleFrames, OneReaderFramePerReaderOnTheRogerTab)
{
    Open(kStation + kRogerProgram);
    auto *host = Child<QWidget>(QStringLiteral("pnlRogerParams"));
    ASSERT_EQ(host->findChildren<TFrameOptRogerParams *>().size(), 4);
    // findChildren searches at any depth, so the parent is compared as well, to prove that each
    // frame lies directly on the host.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Reader(i)->parentWidget(), host) << i;
}

TEST_F(ModuleFrames, AReaderWithoutSectionShowsTheDefaultsDisabledAndSavesNothing)
{
    Open(kStation + kRogerProgram);
    // The first OK puts whatever the window writes by itself into the file. Only then is the
    // baseline read, so the byte comparison at the end sees just what the reader frame adds.
    ASSERT_TRUE(PressOK());
    const QByteArray before = vyktest::ReadFile(file);
    Open();
    TFrameOptRogerParams *f = Reader(2);
    EXPECT_FALSE(f->chbReaderActive->isChecked());
    EXPECT_EQ(f->seReaderNbr->value(), 1);
    EXPECT_EQ(f->seScaleNbr->value(), 1);
    EXPECT_EQ(f->cmbReaderType->currentText(), QStringLiteral("Szlaban wjazdowy"));
    for (QWidget *w : std::initializer_list<QWidget *>{f->seReaderNbr, f->seScaleNbr, f->cmbReaderType})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    f->chbReaderActive->setChecked(true);
    EXPECT_TRUE(f->seReaderNbr->isEnabled() && f->seScaleNbr->isEnabled() && f->cmbReaderType->isEnabled());
    // The tick goes on and off again before OK, which ends at the state that was loaded. Saving by
    // difference must then leave no trace of it in the file.
    f->chbReaderActive->setChecked(false);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(vyktest::ReadFile(file), before);
}

TEST_F(ModuleFrames, EachChangedControlWritesItsKeyAlone)
{
    // Each stored number differs from the one its case sets (Type 1 to 0, Scl_Nbr 3 to 1,
    // DeviceType 2 to 4, Active 1 to 0), so a change that is not written cannot pass unnoticed.
    const QByteArray stored = "[ROGER_1]\r\nActive=1\r\nDeviceType=2\r\nScl_Nbr=3\r\nType=1\r\n";
    const struct
    {
        const char *Name;
        std::function<void(TFrameOptRogerParams *)> Change;
        // The key names do not follow the controls: the reader number is kept under DeviceType,
        // and Type holds the chosen row of the role box.
        const char *Key;
        int Value;
    } cases[] = {
        {"role", [](TFrameOptRogerParams *f) { f->cmbReaderType->setCurrentIndex(0); }, "Type", 0},
        {"scale", [](TFrameOptRogerParams *f) { f->seScaleNbr->setValue(1); }, "Scl_Nbr", 1},
        {"reader number", [](TFrameOptRogerParams *f) { f->seReaderNbr->setValue(4); }, "DeviceType", 4},
        // Unticking keeps number, scale and role as stored.
        {"untick", [](TFrameOptRogerParams *f) { f->chbReaderActive->setChecked(false); }, "Active", 0},
    };
    // The same four values as in the stored text above; the two have to be changed together.
    const std::map<std::string, int> held{{"Type", 1}, {"Scl_Nbr", 3}, {"DeviceType", 2}, {"Active", 1}};
    for (const auto &c : cases) {
        // Each case starts again from the full stored text, so the change of one case cannot reach
        // the next.
        Open(kStation + kRogerProgram + stored);
        c.Change(Reader(1));
        ASSERT_TRUE(PressOK()) << c.Name;
        auto saved = Saved();
        // All four keys are read for each case. For "scale", Scl_Nbr must be 1 while Type stays 1,
        // DeviceType 2 and Active 1. The fallback of -1 tells a missing key from a stored 0.
        for (const auto &[key, value] : held)
            EXPECT_EQ(saved->ReadInteger(QStringLiteral("ROGER_1"), QString::fromStdString(key), -1),
                      key == c.Key ? c.Value : value)
                << c.Name << ": " << key;
    }
}

TEST_F(ModuleFrames, ReadersAreSavedOnlyWhileTheirProgramIsChosen)
{
    Open(kStation + kRogerProgram);
    Reader(0)->chbReaderActive->setChecked(true);
    Program()->setCurrentIndex(0);
    ASSERT_TRUE(PressOK());
    EXPECT_FALSE(Saved()->ReadBool(QStringLiteral("ROGER_0"), QStringLiteral("Active"), false));

    // The same tick without the change of program is the counter-check: it shows that the program
    // kept the first one out of the file, not a tick that never works.
    Open(kStation + kRogerProgram);
    Reader(0)->chbReaderActive->setChecked(true);
    ASSERT_TRUE(PressOK());
    EXPECT_TRUE(Saved()->ReadBool(QStringLiteral("ROGER_0"), QStringLiteral("Active"), false));
}

TEST_F(ModuleFrames, ChoosingTheProgramShowsTheReadersAsStored)
{
    // Another program is held, so the station options did not read the readers;
    // the frames still show what is stored, and choosing the program shows it again.
    Open(kStation + "[AUTOMAT]\r\nType=0\r\n[ROGER_3]\r\nActive=1\r\nDeviceType=4\r\nScl_Nbr=2\r\nType=1\r\n");
    TFrameOptRogerParams *f = Reader(3);
    EXPECT_TRUE(f->chbReaderActive->isChecked());
    // An edit that is not saved, there to be overwritten: choosing the program must bring the box
    // from 1 back to the stored 4, and OK must then leave 4 in the file.
    f->seReaderNbr->setValue(1);
    // This is a row of the box, not the number kept under Type. The box signals a change only when
    // the row really changes, which is why the test starts from another program.
    Program()->setCurrentIndex(11);
    EXPECT_EQ(f->seReaderNbr->value(), 4);
    EXPECT_EQ(f->seScaleNbr->value(), 2);
    EXPECT_EQ(f->cmbReaderType->currentIndex(), 1);
    EXPECT_TRUE(f->cmbReaderType->isEnabled());
    ASSERT_TRUE(PressOK());
    auto saved = Saved();
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("ROGER_3"), QStringLiteral("DeviceType"), -1), 4);
    EXPECT_TRUE(saved->ReadBool(QStringLiteral("ROGER_3"), QStringLiteral("Active"), false));
}

TEST_F(ModuleFrames, StoredNumbersTheBoxesCannotShowAreKept)
{
    Open(kStation + kRogerProgram + "[ROGER_0]\r\nDeviceType=7\r\nScl_Nbr=5\r\nType=3\r\n");
    // Nothing is touched before OK. A spin box clamps a number outside its range, so a save that
    // merely compared the box with the file would take the clamped number for a change and lose
    // the 7.
    ASSERT_TRUE(PressOK());
    auto saved = Saved();
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("ROGER_0"), QStringLiteral("DeviceType"), -1), 7);
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("ROGER_0"), QStringLiteral("Scl_Nbr"), -1), 5);
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("ROGER_0"), QStringLiteral("Type"), -1), 3);
    // A change by the operator is written.
    Open();
    Reader(0)->seReaderNbr->setValue(3);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("ROGER_0"), QStringLiteral("DeviceType"), -1), 3);
}

TEST_F(ModuleFrames, FiveLoadFramesSideBySide)
{
    Open(kStation);
    auto *host = Child<QWidget>(QStringLiteral("ScrollBoxLoad"));
    // The load frames are numbered from 1 in their names and captions, unlike the reader frames,
    // which start at 0.
    for (int n = 1; n <= 5; ++n) {
        auto *f = host->findChild<TFrameLoad_Params *>(QStringLiteral("FrameLoad_Params%1").arg(n));
        ASSERT_NE(f, nullptr) << n;
        EXPECT_EQ(f->ChBoxActive->text(), QStringLiteral("Waga nr %1").arg(n));
        EXPECT_EQ(f->CmbOut1->count(), 8);
        EXPECT_EQ(f->CmbOut2->itemText(7), QStringLiteral("7"));
        EXPECT_EQ(f->EdtInertia->maxLength(), 5);
        // Real key events are sent because setText would go past a line edit's validator. Of "12a"
        // only the letter may be dropped.
        QTest::keyClicks(f->EdtTonsPerOneMin, QStringLiteral("12a"));
        EXPECT_EQ(f->EdtTonsPerOneMin->text(), QStringLiteral("12")) << "digits only";
    }
}

// The grain analysers of a station that has two.
class GrainFrames : public OptionsWindow
{
protected:
    // Builds the window by hand so that the analysers can be put into the loaded options before
    // the form is made. It returns void because the ASSERT macros need that.
    void OpenWithAnalysers()
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStation);
        // Closing flushes the text to the disk; the Load below reads the file by its name.
        f.close();
        config = std::make_unique<TConfig>();
        config->SetFileName(file);
        ASSERT_TRUE(config->Load());
        options = std::make_unique<TWeightOpt>(config.get());
        options->LoadOptions();
        TGrainManager &m = *options->GrainManager;
        // The two differ on purpose: the first has Id 10, a name, kind 0 and is off; the second
        // has Id 20, no name, kind 1 and is on. Ids unlike the positions reveal any mix-up of the
        // two.
        for (int i = 1; i <= 2; ++i) {
            auto a = std::make_unique<TGrainOptItem>(i);
            a->Id = 10 * i;
            a->Name = i == 1 ? QStringLiteral("AGRO 1") : QString();
            a->Kind = i - 1;
            a->Folder = QStringLiteral("/srv/agro");
            a->FsaIp = QStringLiteral("10.0.0.%1").arg(i);
            a->FsaPort = QStringLiteral("3333");
            a->IsActive = i == 2;
            m.Analysers.push_back(std::move(a));
        }
        // Takes the place of the real storage: each item becomes one line of eight fields for the
        // tests to compare, and its id is handed back in the same order as the items.
        m.StoreAnalysers = [this](const std::vector<TGrainOptItem *> &items, std::vector<int> &ids) {
            stored.clear();
            for (TGrainOptItem *a : items) {
                stored << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                              .arg(a->Id).arg(a->Order).arg(a->Name).arg(a->IsActive).arg(a->Kind)
                              .arg(a->Folder, a->FsaIp, a->FsaPort);
                ids.push_back(a->Id);
            }
            return true;
        };
        form = new TFormOptions(nullptr, config.get(), options.get());
        form->AskSave = [](const QString &) { return true; };
        QObject::connect(form, &QDialog::finished, [this](int r) { result = r; });
        form->show();
    }
    // Tab counts from 0, so Frame(0) shows the analyser with Id 10. The result is null when there
    // is no such tab or it holds another kind of widget.
    TFrameGrainOpt *Frame(int Tab)
    {
        auto *tabs = Child<QTabWidget>(QStringLiteral("pgcGrain"));
        return tabs ? qobject_cast<TFrameGrainOpt *>(tabs->widget(Tab)) : nullptr;
    }
    QStringList stored;
};

TEST_F(GrainFrames, OneTabPerAnalyserShowingIt)
{
    OpenWithAnalysers();
    auto *tabs = Child<QTabWidget>(QStringLiteral("pgcGrain"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("AGRO 1"));
    // An analyser without a name is shown by its position, 2, and not by its Id, 20.
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Analizator 2"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    TFrameGrainOpt *f = Frame(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("FormOptions_FrameGrainOpt_2"));
    EXPECT_TRUE(f->chbIsActive->isChecked());
    EXPECT_EQ(f->cmbGrainProcessType->currentIndex(), 1);
    EXPECT_EQ(f->pcGrainKind->currentIndex(), 1);
    EXPECT_EQ(f->edtFSA_IP->text(), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(Frame(0)->pcGrainKind->currentIndex(), 0);
    EXPECT_EQ(Frame(0)->edtFolder1Path->text(), QStringLiteral("/srv/agro"));
}

TEST_F(GrainFrames, OkStoresEveryAnalyserTrimmedWithItsPositionAndSwitch)
{
    OpenWithAnalysers();
    TFrameGrainOpt *f = Frame(0);
    f->edtName->setText(QStringLiteral("  Analizator północ  "));
    // Switching the kind keeps the other page's values; both are stored.
    f->cmbGrainProcessType->setCurrentIndex(1);
    EXPECT_EQ(f->pcGrainKind->currentIndex(), 1);
    f->edtFSA_IP->setText(QStringLiteral(" 192.168.1.5 "));
    f->chbIsActive->setChecked(true);
    EXPECT_EQ(options->GrainManager->Analysers[0]->Name, QStringLiteral("AGRO 1")) << "nothing reaches the options before OK";
    ASSERT_TRUE(PressOK());
    ASSERT_EQ(stored.size(), 2);
    // The fields are id, position, name, switch, kind, folder, address and port. Name and address
    // have lost their outer spaces, and the folder from the page left behind is still there.
    EXPECT_EQ(stored[0], QStringLiteral("10|1|Analizator północ|1|1|/srv/agro|192.168.1.5|3333"));
    // The untouched analyser is stored too, with its name still empty: the caption made up for its
    // tab must not become its name.
    EXPECT_EQ(stored[1], QStringLiteral("20|2||1|1|/srv/agro|10.0.0.2|3333"));
    auto saved = Saved();
    // The switch also goes into the settings file, under a key made from the analyser's id rather
    // than its position.
    EXPECT_TRUE(saved->ReadBool(QStringLiteral("Analizatory"), TGrainManager::ActiveKey(10), false));
    EXPECT_TRUE(saved->ReadBool(QStringLiteral("Analizatory"), TGrainManager::ActiveKey(20), false));
}

TEST_F(GrainFrames, TheFolderButtonTakesTheChosenFolder)
{
    OpenWithAnalysers();
    TFrameGrainOpt *f = Frame(0);
    QString asked;
    // Replaces the folder dialog, so the click returns at once, and keeps the caption it was
    // given.
    f->ChooseFolder = [&](const QString &caption, const QString &) {
        asked = caption;
        return QStringLiteral("/srv/agro2");
    };
    f->btnFolder1Path->click();
    EXPECT_EQ(asked, QStringLiteral("Wskaż folder, z którego będą importowane dane"));
    EXPECT_EQ(f->edtFolder1Path->text(), QStringLiteral("/srv/agro2"));
    // An empty path stands for a cancelled dialog.
    f->ChooseFolder = [](const QString &, const QString &) { return QString(); };
    f->btnFolder1Path->click();
    EXPECT_EQ(f->edtFolder1Path->text(), QStringLiteral("/srv/agro2")) << "a cancelled dialog changes nothing";
}

} // namespace
