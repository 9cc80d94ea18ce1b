// The traffic-light and barrier module frame and the outer display frame of
// the settings window over real settings files: what they show, their rules,
// the default outputs, the save by difference, stored values they cannot show,
// the display's speed set-up sent to a display on a pseudo-terminal, and the
// frames in the settings window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "devices/support/DeviceRigs.h"
#include "devices/vykDisplayOuter.h"
#include "devices/vykTrafficLight.h"
#include "options/frames/FrameOuterDisplay.h"
#include "options/frames/FrameTrafficLight.h"
#include "options/support/OptionsFixture.h"
#include "support/TestFolders.h"

// googletest finds PrintTo by argument-dependent lookup, so the function has to stand in the
// namespace QString lives in. The macros open that namespace when Qt is built inside one and
// expand to nothing otherwise. With it a failed comparison prints the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A settings file with one section, loaded as the station loads it (missing
// keys added with their defaults and saved, so the file is the baseline).
class TStore
{
public:
    explicit TStore(const QByteArray &text)
    {
        file = dir.filePath(QStringLiteral("conf.ini"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Closing flushes the text to disk; Load opens the same path on its own and could
        // otherwise find the file still empty.
        f.close();
        Config.SetFileName(file);
        EXPECT_TRUE(Config.Load());
    }
    // The keys whose line the save changed or added, sorted.
    QStringList SaveAndDiff(const std::function<void(TConfig &)> &save)
    {
        // This first save puts the defaults that loading added into the file, so they belong to
        // the baseline and are not counted as changes of the save under test.
        EXPECT_TRUE(Config.Save());
        const QList<QByteArray> old = Read().split('\n');
        save(Config);
        EXPECT_TRUE(Config.Save());
        QStringList changed;
        // Section headers and blank lines have no "=" and drop out. A line "SoftType=9" in place
        // of "SoftType=1" yields "SoftType". The comparison ignores sections, which is enough for
        // a store with one section, and a line that disappeared is not reported.
        for (const QByteArray &l : Read().split('\n'))
            if (!old.contains(l) && l.contains('='))
                changed << QString::fromUtf8(l.trimmed().split('=').first());
        // Sorted by name, so the lists the tests expect must be written in that order as well, not
        // in the order of the edits.
        changed.sort();
        return changed;
    }
    QByteArray Read()
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Declared first and so destroyed last: the folder is removed after the store that works on a
    // file in it.
    QTemporaryDir dir;
    QString file;
    TConfig Config;
};

struct TLightRig
{
    // The argument holds bare key lines, since the header is put in front here. Its number must
    // match the 2 given to the module below, and the 2 in Stored, or the module would read a
    // section that the test did not fill. The frame comes last because it shows what the module
    // has loaded.
    explicit TLightRig(const QByteArray &section) : Store("[TrafficLightMod_2]\r\n" + section)
    {
        Module = std::make_unique<TTrafficLight>(2);
        Module->LoadFromConfig(Store.Config);
        Frame = std::make_unique<TFrameOptTrafficLgt>();
        Frame->LoadFromModule(Module.get());
    }
    // The mode is the page's default mode, which the frame writes along with its own controls.
    // With -1 the tests expect the stored ModeDefIndex to stay as it is.
    QStringList Save(int mode = -1)
    {
        return Store.SaveAndDiff([&](TConfig &c) { Frame->SaveSettings(mode, c); });
    }
    // Reads the store in memory. The fallback -99 is a value no test expects, so a missing key
    // fails the comparison instead of passing for a 0.
    int Stored(const char *key, int def = -99)
    {
        return Store.Config.ReadInteger(QStringLiteral("TrafficLightMod_2"), QString::fromLatin1(key), def);
    }
    TStore Store;
    std::unique_ptr<TTrafficLight> Module;
    std::unique_ptr<TFrameOptTrafficLgt> Frame;
};

struct TDisplayRig
{
    // The same chain as in the rig above, for display 3: the header, the constructor argument and
    // the section in Stored have to agree on the number.
    explicit TDisplayRig(const QByteArray &section) : Store("[Display_3]\r\n" + section)
    {
        Display = std::make_unique<TDisplay_Outer>(3);
        Display->LoadFromConfig(Store.Config);
        Frame = std::make_unique<TFrameOptionDisplay>();
        Frame->LoadFromDisplay(Display.get());
    }
    QStringList Save() { return Store.SaveAndDiff([&](TConfig &c) { Frame->SaveSettings(c); }); }
    QString Stored(const char *key)
    {
        return Store.Config.ReadString(QStringLiteral("Display_3"), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    TStore Store;
    std::unique_ptr<TDisplay_Outer> Display;
    std::unique_ptr<TFrameOptionDisplay> Frame;
};

} // namespace

// ---------------------------------------------------------------------------
// Traffic-light and barrier modules

TEST(TrafficLightFrame, AFreshSectionShowsTheDefaults)
{
    // With just the section header in the file, all the values checked below are defaults.
    TLightRig r("");
    auto &f = *r.Frame;
    EXPECT_EQ(f.seTrfPort->value(), 502);
    EXPECT_EQ(f.CmbBoxTrfLgtProgram->currentText(), QStringLiteral("Standard 2R 2G"));
    EXPECT_EQ(f.cmbInductiveLoopStateIn->currentText(), QStringLiteral("NO"));
    EXPECT_EQ(f.cmbInductiveLoopStateOut->currentText(), QStringLiteral("NO"));
    // These two stop the test when the count is wrong, because the loop below indexes both lists
    // up to 4.
    ASSERT_EQ(f.LightRows.size(), 5u);
    ASSERT_EQ(f.BarrierRows.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        // Rows are counted from 0 in the lists but from 1 in names and captions: LightRows[0] is
        // "FrameOptTrafficLgtScl1" and reads "Waga nr 1".
        EXPECT_EQ(f.LightRows[size_t(k)]->objectName(), QStringLiteral("FrameOptTrafficLgtScl%1").arg(k + 1));
        EXPECT_EQ(f.BarrierRows[size_t(k)]->objectName(), QStringLiteral("FrameOptBarrierScl%1").arg(k + 1));
        EXPECT_EQ(f.LightRows[size_t(k)]->ChBoxTrfScl1->text(), QStringLiteral("Waga nr %1").arg(k + 1));
        EXPECT_FALSE(f.LightRows[size_t(k)]->ChBoxTrfScl1->isChecked());
        EXPECT_FALSE(f.LightRows[size_t(k)]->CmbBoxTrfLeftScl1->isEnabled());
        EXPECT_FALSE(f.BarrierRows[size_t(k)]->cmbBarrierInRightCut->isEnabled());
    }
    EXPECT_FALSE(f.CmbBoxTrfLgtProgram->isEnabled()) << "an inactive module";
    EXPECT_EQ(r.Save(), QStringList{}) << "an unchanged frame leaves the file as it was";
    // Without a module: no rows, nothing saved.
    TFrameOptTrafficLgt empty;
    empty.LoadFromModule(nullptr);
    EXPECT_TRUE(empty.LightRows.empty());
}

TEST(TrafficLightFrame, TheProgramShowsItsLinkFields)
{
    TLightRig r("Active=1\r\n");
    auto &f = *r.Frame;
    // For each program, which link fields it shows: the serial port with its label, the host and
    // port of a network link, and the logic type. The module is active here because an inactive
    // one disables the program list.
    const struct
    {
        const char *Program;
        bool Com, Ip, Type;
    } rows[] = {{"Ethernet Module", false, true, true}, {"Bilanciai", false, false, false},
                {"KMTronic USB", true, false, false},   {"Standard 2R 2G", true, false, false},
                {"Dade MS8", false, false, false}};
    for (const auto &row : rows) {
        f.CmbBoxTrfLgtProgram->setCurrentText(QString::fromLatin1(row.Program));
        SCOPED_TRACE(row.Program);
        // The rig does not show the frame, and a child of an unshown window is not isVisible()
        // whatever its own state. isHidden() tells whether the control itself is hidden, so the
        // rule can be checked without a window on screen.
        EXPECT_EQ(!f.CmbBoxTrfCmbPort->isHidden(), row.Com);
        EXPECT_EQ(!f.LblTrfPort->isHidden(), row.Com);
        EXPECT_EQ(!f.edtTrfHost->isHidden(), row.Ip);
        EXPECT_EQ(!f.seTrfPort->isHidden(), row.Ip);
        EXPECT_EQ(!f.cmbIOLogikType->isHidden(), row.Type);
    }
    EXPECT_TRUE(f.CmbBoxTrfLgtProgram->isEnabled());
    // Unticking the module disables its fields whatever program is selected.
    f.chbActive->setChecked(false);
    EXPECT_FALSE(f.CmbBoxTrfLgtProgram->isEnabled());
    EXPECT_FALSE(f.edtTrfHost->isEnabled());
}

TEST(TrafficLightFrame, DefaultOutputsAfterTheQuestion)
{
    // Scale 2 starts with the very outputs the defaults give, 1 and 2, so its lines must not
    // change. Scale 1 starts with an outer output, a contact logic and a barrier output, to show
    // which of them the defaults overwrite: the first two, not the barrier.
    TLightRig r("Active=1\r\nScl1=1\r\nScl2=1\r\nRedLgtLeftS_2=1\r\nRedLgtRightS_2=2\r\nOutBarrierLeftOpen_1=3\r\n"
                "LogicGreenLgtLeftS_1=1\r\nRedLgtLeftOuterS_1=4\r\n");
    auto &f = *r.Frame;
    QString asked;
    // Stands in for the question box: it records the text and answers No, so the first run of the
    // action must leave the rows alone.
    f.AskQuestion = [&](const QString &q) {
        asked = q;
        return false;
    };
    f.AkcTrfDef->trigger();
    EXPECT_EQ(asked, QStringLiteral("Czy na pewno chcesz wczytać domyślne ustawienia we/wy oraz logikę styków?"));
    EXPECT_EQ(f.LightRows[0]->CmbBoxTrfLeftScl1->currentIndex(), 0) << "No: nothing changes";
    f.AskQuestion = [](const QString &) { return true; };
    f.AkcTrfDef->trigger();
    // The texts are one below the index that is stored: entry "0" has index 1 and is saved as 1,
    // entry "1" is saved as 2. Index 0 is the entry before them, which the outer outputs are reset
    // to.
    for (auto *row : f.LightRows) {
        EXPECT_EQ(row->CmbBoxTrfLeftScl1->currentText(), QStringLiteral("0"));
        EXPECT_EQ(row->CmbBoxTrfRightScl1->currentText(), QStringLiteral("1"));
        EXPECT_EQ(row->CmbBoxTrfLeftScl1Outer->currentIndex(), 0);
        EXPECT_EQ(row->CmbBoxTrfGreenLeftScl1Logic->currentText(), QStringLiteral("NC"));
    }
    EXPECT_EQ(f.BarrierRows[0]->cmbBarrierOutLeftOpenScl1->currentIndex(), 3) << "barrier rows untouched";
    // The green logic of scale 1 starts at 1 and its line must change when the row turns to "NC",
    // while the inductive loop keys of the next test store "NC" as 1. The two kinds of contact
    // setting do not share one coding.
    const QStringList changed = r.Save();
    // Row 2 had the defaults already; the other rows change their inner outputs.
    for (const char *key : {"RedLgtLeftS_1", "RedLgtRightS_1", "RedLgtLeftS_3", "RedLgtRightS_5", "LogicGreenLgtLeftS_1",
                            "RedLgtLeftOuterS_1"})
        EXPECT_TRUE(changed.contains(QString::fromLatin1(key))) << key;
    for (const char *key : {"RedLgtLeftS_2", "RedLgtRightS_2", "OutBarrierLeftOpen_1"})
        EXPECT_FALSE(changed.contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(r.Stored("RedLgtLeftS_1"), 1);
    EXPECT_EQ(r.Stored("RedLgtRightS_1"), 2);
    EXPECT_EQ(r.Stored("RedLgtLeftOuterS_1"), 0);
}

TEST(TrafficLightFrame, SavesByDifferenceWithContactsAndTheDefaultMode)
{
    // Barrier row 3 is switched off but has a stored input 5, and the stored default mode is 2;
    // both must survive a save that changes nothing.
    TLightRig r("Active=1\r\nSoftType=1\r\nEthernetIP=10.1.1.9\r\nInductiveLoopInState_1=1\r\nModeDefIndex=2\r\n"
                "Scl3Barrier=0\r\nInBarrierRightCut_3=5\r\n");
    auto &f = *r.Frame;
    EXPECT_EQ(f.cmbInductiveLoopStateIn->currentText(), QStringLiteral("NC"));
    EXPECT_EQ(f.CmbBoxTrfLgtProgram->currentText(), QStringLiteral("Ethernet Module"));
    // The barrier row unticked keeps its value, disabled, and saves it unchanged.
    EXPECT_EQ(f.BarrierRows[2]->cmbBarrierInRightCut->currentIndex(), 5);
    EXPECT_FALSE(f.BarrierRows[2]->cmbBarrierInRightCut->isEnabled());
    // Passing the mode that is already stored, 2, writes no line. The later save passes 0, and
    // ModeDefIndex then turns up among the changed keys.
    EXPECT_EQ(r.Save(2), QStringList{});
    f.cmbInductiveLoopStateIn->setCurrentText(QStringLiteral("NO"));
    f.cmbInductiveLoopStateOut->setCurrentText(QStringLiteral("NC"));
    f.edtTrfHost->setText(QStringLiteral("10.1.1.10"));
    f.BarrierRows[2]->chbBarrierScl1->setChecked(true);
    f.CmbBoxTrfLgtProgram->setCurrentIndex(9);
    // Six keys for six differences: five edited controls and the mode. InBarrierRightCut_3 is
    // missing although ticking the row made it usable, because its value is still 5.
    EXPECT_EQ(r.Save(0), (QStringList{QStringLiteral("EthernetIP"), QStringLiteral("InductiveLoopInState_1"),
                                      QStringLiteral("InductiveLoopOutState_1"), QStringLiteral("ModeDefIndex"),
                                      QStringLiteral("Scl3Barrier"), QStringLiteral("SoftType")}));
    EXPECT_EQ(r.Stored("InductiveLoopInState_1"), 0);
    EXPECT_EQ(r.Stored("InductiveLoopOutState_1"), 1);
    EXPECT_EQ(r.Stored("ModeDefIndex"), 0);
    EXPECT_EQ(r.Stored("SoftType"), 9);
    EXPECT_EQ(r.Stored("InBarrierRightCut_3"), 5);
}

TEST(TrafficLightFrame, StoredValuesTheFrameCannotShowAreKept)
{
    // An inactive module shows no port; an output past the list shows nothing.
    TLightRig r("Active=0\r\nCom=/dev/ttyS3\r\nRedLgtLeftS_1=12\r\nEthernetPort=70000\r\n");
    auto &f = *r.Frame;
    EXPECT_TRUE(f.CmbBoxTrfCmbPort->currentText().isEmpty());
    // Stored output 12 lies past the end of the list, so the box has no current entry; saving that
    // -1 would destroy the 12.
    EXPECT_EQ(f.LightRows[0]->CmbBoxTrfLeftScl1->currentIndex(), -1);
    // The frame remembers the keys whose stored value it could not show: the port of an inactive
    // module, a network port above 65535 and the output past the list. A save must pass over them
    // until the operator enters something new.
    QStringList kept = f.KeptKeys();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("Com"), QStringLiteral("EthernetPort"), QStringLiteral("RedLgtLeftS_1")}));
    EXPECT_EQ(r.Save(), QStringList{});
    EXPECT_EQ(r.Store.Config.ReadString(QStringLiteral("TrafficLightMod_2"), QStringLiteral("Com"), QString()),
              QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(r.Stored("RedLgtLeftS_1"), 12);
    EXPECT_EQ(r.Stored("EthernetPort"), 70000);
    // A port typed by the operator is written.
    f.chbActive->setChecked(true);
    f.CmbBoxTrfCmbPort->setEditText(QStringLiteral("/dev/ttyS4"));
    // The operator's entry replaces the kept value of Com alone; the network port and the output,
    // still not shown, are not written.
    EXPECT_EQ(r.Save(), (QStringList{QStringLiteral("Active"), QStringLiteral("Com")}));
}

// ---------------------------------------------------------------------------
// Outer displays

TEST(OuterDisplayFrame, AFreshSectionShowsTheDefaults)
{
    TDisplayRig r("");
    auto &f = *r.Frame;
    EXPECT_EQ(f.cmbDisplayProtocol->currentText(), QStringLiteral("Ostra"));
    // Ticked by default and yet disabled: the display is inactive, and the default protocol does
    // not use this box even on an active one, as the next test shows.
    EXPECT_TRUE(f.chbIsOkAfterWgt->isChecked());
    EXPECT_FALSE(f.chbIsOkAfterWgt->isEnabled());
    EXPECT_EQ(f.edtDisplayWidth->value(), 160);
    EXPECT_EQ(f.edtDisplayHeight->value(), 112);
    EXPECT_EQ(f.edtDisplayPath->text(), QStringLiteral("C:\\LedDisplay\\LedDisplay.bmp"));
    EXPECT_FALSE(f.cmbDisplayProtocol->isEnabled());
    EXPECT_EQ(r.Save(), QStringList{});
}

TEST(OuterDisplayFrame, TheProtocolEnablesWhatItUses)
{
    TDisplayRig r("Active=1\r\n");
    auto &f = *r.Frame;
    // What each protocol makes usable: the LedIT controls, the options for the time after a
    // weighing, and the group with the picture settings. The first two are enabled or disabled,
    // the group is shown or hidden.
    const struct
    {
        const char *Protocol;
        bool LedIt, AfterWeighing, Graphic;
    } rows[] = {{"Ostra", false, false, false},     {"LedIT", true, false, false}, {"ADRIS", false, true, false},
                {"Graphic LED", false, false, true}, {"RGB Serial", false, true, false}, {"Soehnle", false, false, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Protocol);
        f.cmbDisplayProtocol->setCurrentText(QString::fromLatin1(row.Protocol));
        // The element type is spelled out because the controls are of different classes, from
        // which a plain braced list cannot deduce a common pointer type.
        for (QWidget *w : std::initializer_list<QWidget *>{f.chbDisplayLigths, f.btnDisplaySettings, f.chbNewProtocol})
            EXPECT_EQ(w->isEnabled(), row.LedIt) << w->objectName().toStdString();
        for (QWidget *w :
             std::initializer_list<QWidget *>{f.chbDisplayIsManualControl, f.chbIsOkAfterWgt, f.chbIsCarNrAfterWgt})
            EXPECT_EQ(w->isEnabled(), row.AfterWeighing) << w->objectName().toStdString();
        EXPECT_EQ(!f.gbGraphic->isHidden(), row.Graphic);
    }
    // With the graphic protocol still selected, unticking the display must hide the group: both
    // conditions have to hold for it to show.
    f.cmbDisplayProtocol->setCurrentText(QStringLiteral("Graphic LED"));
    f.ChBoxDisplay->setChecked(false);
    EXPECT_TRUE(f.gbGraphic->isHidden());
    EXPECT_FALSE(f.chbNewProtocol->isEnabled());
    f.ChBoxDisplay->setChecked(true);
    // The network rule.
    EXPECT_TRUE(f.CmbBoxDisplayPort->isEnabled());
    EXPECT_FALSE(f.edtRemoteIP->isEnabled());
    // A network link and a serial port exclude each other, so one tick enables the address and
    // port fields and disables the port list.
    f.chbRemoteTCPIP->setChecked(true);
    EXPECT_TRUE(f.edtRemoteIP->isEnabled());
    EXPECT_TRUE(f.edtRemotePort->isEnabled());
    EXPECT_FALSE(f.CmbBoxDisplayPort->isEnabled());
}

TEST(OuterDisplayFrame, SavesByDifferenceTrimmingTheText)
{
    TDisplayRig r("Active=1\r\nDeviceType=2\r\nCom=/dev/ttyS1\r\n");
    auto &f = *r.Frame;
    EXPECT_EQ(f.CmbBoxDisplayPort->currentText(), QStringLiteral("/dev/ttyS1"));
    // A save ahead of the edits proves that loading and showing alone change nothing, so the keys
    // found below come from the edits.
    EXPECT_EQ(r.Save(), QStringList{});
    f.edtAdvertText->setText(QStringLiteral("  WITAMY  "));
    f.chbAdvertText->setChecked(true);
    f.cmbDisplayProtocol->setCurrentIndex(5);
    f.edtDisplayWidth->setValue(200);
    // The two spaces on either side of the text are cut before it is stored. DeviceType holds the
    // index of the protocol in the list, so choosing entry 5 stores "5" in place of 2.
    EXPECT_EQ(r.Save(), (QStringList{QStringLiteral("AdvertText"), QStringLiteral("DeviceType"),
                                     QStringLiteral("GraphicWidth"), QStringLiteral("IsAdvertActive")}));
    EXPECT_EQ(r.Stored("AdvertText"), QStringLiteral("WITAMY"));
    EXPECT_EQ(r.Stored("DeviceType"), QStringLiteral("5"));
}

TEST(OuterDisplayFrame, AnInactiveDisplayKeepsItsStoredPort)
{
    TDisplayRig r("Active=0\r\nCom=/dev/ttyS2\r\nBautRateIndex=22\r\n");
    auto &f = *r.Frame;
    EXPECT_TRUE(f.CmbBoxDisplayPort->currentText().isEmpty());
    // Two reasons for keeping a value meet here: the port is not shown because the display is
    // inactive, and speed code 22 has no entry to select.
    QStringList kept = f.KeptKeys();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{QStringLiteral("BautRateIndex"), QStringLiteral("Com")}));
    EXPECT_EQ(r.Save(), QStringList{});
    EXPECT_EQ(r.Stored("Com"), QStringLiteral("/dev/ttyS2"));
    EXPECT_EQ(r.Stored("BautRateIndex"), QStringLiteral("22"));
}

// The speed list names the speed of every code, the first (the display's default) too:
// a new display shows the speed it opens at, never "- - -".
TEST(OuterDisplayFrame, TheSpeedListShowsTheDefaultSpeedFirst)
{
    TDisplayRig r("Active=1\r\nDeviceType=1\r\n");
    auto &f = *r.Frame;
    EXPECT_EQ(f.cmbDisplayBautrate->currentIndex(), 0);
    EXPECT_EQ(f.cmbDisplayBautrate->currentText(), QStringLiteral("9600 (domyślna)"));
    // Codes 0 and 7 both mean 9600, the first as the default and the other as a chosen speed. The
    // entry's position is the code, so inserting or removing one would shift the meaning of stored
    // settings.
    EXPECT_EQ(f.cmbDisplayBautrate->itemText(7), QStringLiteral("9600"));
    EXPECT_EQ(f.cmbDisplayBautrate->itemText(9), QStringLiteral("19200"));
    EXPECT_EQ(f.cmbDisplayBautrate->findText(QStringLiteral("- - -")), -1);
}

TEST(OuterDisplayFrame, DefaultSettingsProgramALedItDisplayOnTheChosenPort)
{
    vyktest::TDevicePty pty;
    ASSERT_TRUE(pty.ok());
    // The stored display is inactive and has another protocol. The settings made below are not
    // saved, so the button has to work from the controls and not from the store.
    TDisplayRig r("Active=0\r\nDeviceType=0\r\n");
    auto &f = *r.Frame;
    f.ChBoxDisplay->setChecked(true);
    f.cmbDisplayProtocol->setCurrentText(QStringLiteral("LedIT"));
    f.CmbBoxDisplayPort->setEditText(pty.slavePath());
    f.cmbDisplayBautrate->setCurrentIndex(9); // 19200
    // A click on a disabled button does nothing, and the read below would then wait for bytes that
    // do not come.
    ASSERT_TRUE(f.btnDisplaySettings->isEnabled());
    f.btnDisplaySettings->click();
    // The LedIT set-up: text mode, the display's answer, then the speed of the chosen item.
    const QByteArray first = pty.readAtLeast(4, 5000);
    EXPECT_EQ(first.toHex(' '), QByteArray("fe 05 67 57"));
    // The test plays the display: its answer begins with 05 67, the second and third bytes of the
    // request, followed by 14 characters "0", 16 bytes in all. It is written after click() has
    // returned, so a handler waiting for it inside the click would wait in vain.
    pty.write(QByteArray::fromHex("0567") + QByteArray(14, '0'));
    // The expected frame comes from the display class itself, so this checks that the frame for
    // code 9 is sent, not what its bytes are. Looking for it with contains() allows other bytes
    // around it.
    const QByteArray speed = TDisplay_Outer::LedItSpeedFrame(9);
    const QByteArray got = pty.readAtLeast(int(speed.size()), 5000);
    EXPECT_TRUE(got.contains(speed)) << got.toHex(' ').toStdString();
    // The stored settings are the frame's to save; the object is back as loaded.
    EXPECT_FALSE(r.Display->Active);
    EXPECT_EQ(r.Display->BautRateIndex, 0);
    r.Display->Close();
}

// ---------------------------------------------------------------------------
// In the settings window

TEST_F(OptionsWindow, EachYardDeviceHasItsFrameAndOkSavesIt)
{
    // The modules start with different modes: 1 for the first, none written for the second, 2 for
    // the third. The two table names are there because the checks behind OK want them.
    Open("[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n[TrafficLightMod_1]\r\nModeDefIndex=1\r\n"
         "[TrafficLightMod_3]\r\nModeDefIndex=2\r\n[Display_2]\r\nActive=1\r\nDeviceType=3\r\n");
    // Written out because the third name begins differently, so the names cannot be built from the
    // number as those of the display panels are.
    const char *lightHosts[] = {"tsTrLgtMod1", "tsTrLgtMod2", "tabTrLgtMod3"};
    for (int n = 1; n <= 3; ++n) {
        auto *d = Child<TFrameOptionDisplay>(QStringLiteral("FrameOptionDisplay%1").arg(n));
        ASSERT_TRUE(d);
        // The pointers are compared, not the contents: each frame must work on the station's own
        // object for that number. Names count from 1 and the lists from 0, hence n - 1.
        EXPECT_EQ(d->Display(), options->OuterDisplays[size_t(n - 1)].get());
        EXPECT_EQ(d->parentWidget()->objectName(), QStringLiteral("pnlDisplay%1").arg(n));
        auto *t = Child<TFrameOptTrafficLgt>(QStringLiteral("FrameOptTrafficLgt%1").arg(n));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Module(), options->TrafficLights[size_t(n - 1)].get());
        EXPECT_EQ(t->parentWidget()->objectName(), QString::fromLatin1(lightHosts[n - 1]));
    }
    auto *d2 = Child<TFrameOptionDisplay>(QStringLiteral("FrameOptionDisplay2"));
    EXPECT_EQ(d2->cmbDisplayProtocol->currentText(), QStringLiteral("Graphic LED"));
    d2->edtDisplayHeight->setValue(64);
    // The page's default mode goes into every module whose stored mode differs.
    auto *mode = Child<QComboBox>(QStringLiteral("cmbTrafficDefMode"));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->currentIndex(), 1) << "the first module's mode";
    // Choosing 2 must reach modules 1 and 2 as well, while module 3 has it already; afterwards all
    // three sections read 2.
    mode->setCurrentIndex(2);
    ASSERT_TRUE(PressOK());
    // Read again from the file, so the values below show what OK wrote. The fallbacks 0 and -1
    // differ from the expected 64 and 2, so a missing key fails.
    const auto saved = Saved();
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("Display_2"), QStringLiteral("GraphicHeight"), 0), 64);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(saved->ReadInteger(QStringLiteral("TrafficLightMod_%1").arg(n), QStringLiteral("ModeDefIndex"), -1), 2);
}
