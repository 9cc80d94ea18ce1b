// The device pages of the settings window: the control module with its
// programs, the vehicle position control, the traffic lights, the receiver tab,
// what each writes, the checks of ports two devices may not share and of the
// export folder, and the rules that switch the pages' controls.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/vykResources.h"
#include "options/frames/FrameVideoCnf.h"
#include "options/support/OptionsFixture.h"
#include "support/WindowDriver.h"

namespace {

using vyktest::LinesNotIn;
using vyktest::ReadFile;

// Exercises the device pages by opening the window on hand-written station files, changing
// controls and comparing what a save leaves behind. Much of it guards one promise: a save writes
// what was changed and leaves stored values alone, including those the controls cannot show. The
// checks made on OK (shared ports, camera sources, the export folder) are tested by their refusal:
// the save fails and the window turns to the page concerned. Hooks such as ScaleKindOf,
// CameraInUse, AskQuestion and FrameSaves replace or extend parts of the window and are set after
// each Open that needs them. Controls placed by hand must carry the names the window looks for.
const QByteArray kStation = "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n";

class DevicePages : public OptionsWindow
{
protected:
    QComboBox *Program() { return Child<QComboBox>(QStringLiteral("CmbBoxControlModulPrg")); }
};

TEST_F(DevicePages, ProgramEntryOfTheStoredType)
{
    // Types without an entry of their own leave "- - -".
    const std::pair<int, int> rows[] = {{0, 0}, {1, 1}, {3, 0}, {4, 2}, {8, 4}, {11, 6}, {12, 7},
                                        {13, 8}, {14, 9}, {15, 10}, {16, 11}, {17, 12}, {99, 0}};
    // Type 15 has to select entry 10, while 3 and 99 fall back to entry 0. The window is opened
    // anew for each row, since the type is read from the file.
    for (const auto &[type, item] : rows) {
        Open(kStation + "[AUTOMAT]\r\nType=" + QByteArray::number(type) + "\r\n");
        EXPECT_EQ(Program()->currentIndex(), item) << "Type " << type;
        // Only the chosen program's tab is shown.
        auto *tabs = Child<QTabWidget>(QStringLiteral("PgCtrlControlModul"));
        // Tab i belongs to entry i, entry 0 included, so the chosen entry leaves exactly one tab
        // visible.
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_EQ(tabs->isTabVisible(i), i == item) << "Type " << type << " tab " << i;
    }
    // Going from entry to type and back must return the same entry. Entries 3 and 5 have no way
    // back and give -1, which agrees with the table above, where no type leads to them.
    for (int item = 0; item < 13; ++item)
        EXPECT_EQ(TFormOptions::ProgramItemOfType(TFormOptions::ProgramTypeOfItem(item)),
                  item == 3 || item == 5 ? -1 : item)
            << item;
}

TEST_F(DevicePages, AnUnchangedSaveLeavesEveryDeviceKeyAsItWas)
{
    // The file mixes ordinary values with two awkward ones: a printer port that is not a number,
    // and a position module that is off but still has a port stored.
    const QByteArray contents = kStation +
                                "[InOut]\r\nActive=1\r\nCom=/dev/ttyUSB3\r\nEthernet=0\r\nEthernetIP=10.0.0.5\r\n"
                                "EthernetPort=4001\r\n[AUTOMAT]\r\nType=15\r\nACTIVE_AT06_1=1\r\nSCALE_AT06_1=2\r\n"
                                "IP_AT06_1=10.0.0.7\r\nPort_AT06_1=5000\r\nAT06_PrintIP=10.0.0.8\r\nAT06_PrintPort=abc\r\n"
                                "ACTIVE_AT06_Output=1\r\nAT06_OutputIP=10.0.0.9\r\nAT06_OutputPort=502\r\n"
                                "[Params]\r\nMaxTransitCount=7\r\n"
                                "[SclPrt]\r\nActive=1\r\nDNAWgt=1\r\nMdConn=0\r\nCom=/dev/ttyS4\r\n";
    Open(contents);
    EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("ChBoxInOutDade"))->isChecked());
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("CmbBoxPortCard"))->currentText(), QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("sePortCardPort"))->value(), 4001);
    EXPECT_EQ(Program()->currentIndex(), 10);
    // The file numbers scales from 1 and the list from 0, so SCALE_AT06_1=2 selects index 1.
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("cmbAt06_ScaleNbr1"))->currentIndex(), 1);
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("seAt06_Port1"))->value(), 5000);
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("seAt06_PrintPort"))->value(), 0) << "a port that is not a number shows 0";
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("seAt06_MaxTransit"))->value(), 7);
    // The position module's port is not shown while the module is not connected.
    EXPECT_TRUE(Child<QComboBox>(QStringLiteral("CmbComSclProtect"))->currentText().isEmpty());
    EXPECT_FALSE(Child<QComboBox>(QStringLiteral("CmbComSclProtect"))->isEnabled());
    // "abc" is rewritten as the number shown; everything else stays as it stood.
    ASSERT_TRUE(PressOK());
    // Taken after the first save, because that save turns "abc" into 0. From here on nothing is
    // left to be rewritten, and the second save must give the same bytes.
    const QByteArray first = ReadFile(file);
    EXPECT_EQ(Saved()->ReadString(QStringLiteral("AUTOMAT"), QStringLiteral("AT06_PrintPort"), QString()),
              QStringLiteral("0"));
    // The box for this port is empty while the module is off. Writing that empty text would lose
    // the port the user needs when the module is switched on again.
    EXPECT_EQ(Saved()->ReadString(QStringLiteral("SclPrt"), QStringLiteral("Com"), QString()), QStringLiteral("/dev/ttyS4"))
        << "unticked, the position module keeps its stored port";
    SaveUnchanged();
    EXPECT_EQ(ReadFile(file), first) << LinesNotIn(first, ReadFile(file));
}

TEST_F(DevicePages, OnlyTheChosenProgramWritesItsKeys)
{
    Open(kStation + "[AUTOMAT]\r\nType=14\r\nAtmBarcodePrnIP=10.1.1.1\r\nAtmBarcodePrnPort=9100\r\n"
                    "[OuterPrinter_1]\r\nEthernetIP=10.2.2.2\r\n");
    EXPECT_EQ(Program()->currentIndex(), 9);
    // A value in the station file takes one line, so the text is stored with "@vyk@" between its
    // lines. Three lines give two separators, and the empty lines at the end are dropped.
    Child<QPlainTextEdit>(QStringLiteral("memoCtrlModBarcodePrn"))->setPlainText(QStringLiteral("linia 1\nlinia 2\nlinia 3\n\n"));
    // Typed on the tab of a program that is not chosen: the save has to ignore it and keep
    // 10.2.2.2.
    Child<QLineEdit>(QStringLiteral("edtOuterPrinterIP1"))->setText(QStringLiteral("10.9.9.9"));
    ASSERT_TRUE(PressOK());
    auto c = Saved();
    EXPECT_EQ(c->ReadString(QStringLiteral("AUTOMAT"), QStringLiteral("CntrlModBarcodeDesc"), QString()),
              QStringLiteral("linia 1@vyk@linia 2@vyk@linia 3"));
    EXPECT_EQ(c->ReadInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), -1), 14);
    EXPECT_EQ(c->ReadString(QStringLiteral("OuterPrinter_1"), QStringLiteral("EthernetIP"), QString()),
              QStringLiteral("10.2.2.2"))
        << "the outer printers' program is not the chosen one";

    // The outer printers chosen: their keys are written, the port as decimal text.
    Open();
    // Entry 12 is stored as type 17. With this program chosen, the same edit that was ignored
    // before now reaches the file, without the blanks around the address.
    Program()->setCurrentIndex(12);
    Child<QLineEdit>(QStringLiteral("edtOuterPrinterIP1"))->setText(QStringLiteral(" 10.9.9.9 "));
    Child<QSpinBox>(QStringLiteral("seOuterPrinterPort1"))->setValue(9101);
    Child<QCheckBox>(QStringLiteral("chbPrinterOuter2_Wgt2"))->setChecked(true);
    ASSERT_TRUE(PressOK());
    // Read again, because the object from before still holds the contents of the earlier save.
    c = Saved();
    EXPECT_EQ(c->ReadInteger(QStringLiteral("AUTOMAT"), QStringLiteral("Type"), -1), 17);
    EXPECT_EQ(c->ReadString(QStringLiteral("OuterPrinter_1"), QStringLiteral("EthernetIP"), QString()),
              QStringLiteral("10.9.9.9"));
    EXPECT_EQ(c->ReadString(QStringLiteral("OuterPrinter_1"), QStringLiteral("EthernetPort"), QString()),
              QStringLiteral("9101"));
    EXPECT_TRUE(c->ReadBool(QStringLiteral("OuterPrinter_2"), QStringLiteral("IsWgtSecond"), false));
    Open();
    EXPECT_EQ(Program()->currentIndex(), 12);
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("seOuterPrinterPort1"))->value(), 9101);
}

TEST_F(DevicePages, PositionModulePortWrittenWhileTheModuleIsOn)
{
    Open(kStation + "[SclPrt]\r\nMdConn=1\r\nCom=/dev/ttyS4\r\n");
    auto *com = Child<QComboBox>(QStringLiteral("CmbComSclProtect"));
    EXPECT_EQ(com->currentText(), QStringLiteral("/dev/ttyS4"));
    EXPECT_TRUE(com->isEnabled());
    com->setEditText(QStringLiteral("/dev/ttyS5"));
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Saved()->ReadString(QStringLiteral("SclPrt"), QStringLiteral("Com"), QString()), QStringLiteral("/dev/ttyS5"));
    Open();
    Child<QCheckBox>(QStringLiteral("ChBoxAdvantech"))->setChecked(false);
    com = Child<QComboBox>(QStringLiteral("CmbComSclProtect"));
    EXPECT_FALSE(com->isEnabled());
    // Setting text from code works on a disabled box too. The save must go by the module's switch
    // and not by the text, so /dev/ttyS5 from the previous save stays.
    com->setEditText(QStringLiteral("/dev/ttyS9"));
    ASSERT_TRUE(PressOK());
    auto c = Saved();
    EXPECT_FALSE(c->ReadBool(QStringLiteral("SclPrt"), QStringLiteral("MdConn"), true));
    EXPECT_EQ(c->ReadString(QStringLiteral("SclPrt"), QStringLiteral("Com"), QString()), QStringLiteral("/dev/ttyS5"));
}

TEST_F(DevicePages, LightsReceiverAndFrameHosts)
{
    Open(kStation + "[TrafficLightMod_1]\r\nModeDefIndex=1\r\n");
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("cmbTrafficDefMode"))->currentIndex(), 1);
    // The window's getter has to agree with the list, because the frame callback below takes its
    // value from there.
    EXPECT_EQ(form->TrafficDefMode(), 1);
    auto *lights = Child<QTabWidget>(QStringLiteral("PgCtrlTrafficLgt"));
    EXPECT_TRUE(lights->isTabVisible(0));
    EXPECT_TRUE(lights->isTabVisible(1));
    EXPECT_FALSE(lights->isTabVisible(3)) << "the lights' database tab is hidden";
    // The receiver opens switched off, and so do its controls.
    EXPECT_FALSE(Child<QCheckBox>(QStringLiteral("ChBoxPlt"))->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(QStringLiteral("ChBoxPlt"))->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(QStringLiteral("CmbBoxPlt_Prg"))->isEnabled());
    // Every frame finds its host.
    for (const char *host : {"TabSheetScale1", "TabSheetScale5", "tsLCD_Terminal1", "tsLCD_Terminal3", "pnlDisplay1",
                             "pnlDisplay3", "pnlSclProtect", "tsTrLgtMod1", "tabTrLgtMod3", "pnlRogerParams",
                             "ScrollBoxLoad", "ListViewRemote"})
        EXPECT_NE(form->findChild<QWidget *>(QString::fromLatin1(host)), nullptr) << host;
    // Frames save their own sections through the window's save.
    int calls = 0;
    // A registered callback gets the configuration that is being saved and writes its own keys
    // into it. It asks for the mode at the moment of the save, so it sees the 0 chosen after it
    // was registered.
    form->FrameSaves.push_back([&](TConfig &c) {
        ++calls;
        c.WriteInteger(QStringLiteral("TrafficLightMod_1"), QStringLiteral("ModeDefIndex"), form->TrafficDefMode());
    });
    Child<QComboBox>(QStringLiteral("cmbTrafficDefMode"))->setCurrentIndex(0);
    ASSERT_TRUE(PressOK());
    // One save may run the callback once: neither skipped nor repeated.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("TrafficLightMod_1"), QStringLiteral("ModeDefIndex"), -1), 0);
}

TEST_F(DevicePages, RulesOfTheDevicePages)
{
    // A row names a case, the controls to set with their values, and the enabled state expected of
    // others. For a check box the value is 0 or 1, for a list it is the index. Where two switches
    // act together both are set, as with the module: the TCP edits need the module on and its IP
    // box ticked.
    const std::vector<vyktest::TRuleCase> cases = {
        {"module off", {{"ChBoxInOutDade", 0}},
         {{"chbPortCardIP", false}, {"CmbBoxPortCard", false}, {"edtPortCardIP", false}, {"sePortCardPort", false}}},
        {"module on a serial line", {{"ChBoxInOutDade", 1}, {"chbPortCardIP", 0}},
         {{"chbPortCardIP", true}, {"CmbBoxPortCard", true}, {"edtPortCardIP", false}, {"sePortCardPort", false}}},
        {"module on TCP", {{"ChBoxInOutDade", 1}, {"chbPortCardIP", 1}},
         {{"CmbBoxPortCard", false}, {"edtPortCardIP", true}, {"sePortCardPort", true}}},
        {"entry ticket printed", {{"CmbBoxControlModulPrg", 1}, {"ChBoxAtmPrintIn", 1}, {"ChBoxAtmPrintOut", 0}},
         {{"EdtAtmPrintInCopy", true}, {"CmbBoxAtmPrintIn", true}, {"EdtAtmPrintOutCopy", false},
          {"CmbBoxAtmPrintOut", false}}},
        {"outer printer on a serial port", {{"chbPrinterOuterPort1", 1}, {"chbPrinterOuterPort2", 0}},
         {{"cmbPrinterOuterPort1", true}, {"cmbPrinterOuterBaudrate1", true}, {"edtOuterPrinterIP1", false},
          {"seOuterPrinterPort1", false}, {"cmbPrinterOuterPort2", false}, {"edtOuterPrinterIP2", true}}},
        {"position module connected", {{"ChBoxAdvantech", 1}}, {{"CmbComSclProtect", true}}},
        {"position module off", {{"ChBoxAdvantech", 0}}, {{"CmbComSclProtect", false}}},
        {"lights' database on", {{"chbTrLgtActive", 1}}, {{"edtTrLgtSrv", true}, {"cmbTrLgtType", true}}},
        {"lights' database off", {{"chbTrLgtActive", 0}}, {{"edtTrLgtUser", false}, {"actTrfDbTest", false}}},
    };
    Open(kStation);
    vyktest::CheckRules(form, cases);
    // The receiver's program names its line settings.
    auto *details = Child<QLabel>(QStringLiteral("lblRemoteDetails"));
    // Entry 0 is no program and must clear the label, while entries with equal line settings, such
    // as 1 and 7, show the same text.
    const std::pair<int, const char *> programs[] = {{0, ""}, {1, "9600, 8n1"}, {4, "2400, 8n1"}, {6, "19200, 8n1"},
                                                     {7, "9600, 8n1"}};
    for (const auto &[item, text] : programs) {
        Child<QComboBox>(QStringLiteral("CmbBoxPlt_Prg"))->setCurrentIndex(item);
        EXPECT_EQ(details->text(), QString::fromLatin1(text)) << item;
    }
}

// A stand-in for a scale frame: the controls the checks read, on the scale's tab.
void PlaceScale(TFormOptions *form, int n, bool active, const QString &port, bool tcp = false)
{
    auto *tab = form->findChild<QWidget *>(QStringLiteral("TabSheetScale%1").arg(n));
    // An assertion of this kind leaves the function with a plain return, so the function has to
    // return void.
    ASSERT_NE(tab, nullptr);
    auto *a = new QCheckBox(tab);
    // The same object names are used for every scale; the tab each set is placed on is what tells
    // them apart.
    a->setObjectName(QStringLiteral("ChBoxActiveScale"));
    a->setChecked(active);
    auto *e = new QCheckBox(tab);
    e->setObjectName(QStringLiteral("ChBoxEth"));
    e->setChecked(tcp);
    auto *c = new QComboBox(tab);
    c->setObjectName(QStringLiteral("CmbBoxCOM"));
    // Has to come before the text is set: a list that is not editable ignores setEditText, and the
    // port would stay empty.
    c->setEditable(true);
    c->setEditText(port);
}

TEST_F(DevicePages, PortsTwoDevicesMayNotShare)
{
    // A by-id link and the tty it names are one port.
    QFile tty(dir.filePath(QStringLiteral("ttyUSB0")));
    ASSERT_TRUE(tty.open(QIODevice::WriteOnly));
    tty.close();
    const QString link = dir.filePath(QStringLiteral("usb-FTDI_FT232R-if00-port0"));
    ASSERT_TRUE(QFile::link(tty.fileName(), link));

    // Name labels a failure, Set arranges the controls in a fresh window, Message is a part of the
    // expected refusal and Page is where the window must end up. Page is not looked at when the
    // message is empty.
    struct TCase
    {
        const char *Name;
        std::function<void(TFormOptions *)> Set;
        const char *Message; // empty: passes
        int Page;
    };
    auto reader = [](TFormOptions *f, int n, const QString &port) {
        f->findChild<QCheckBox *>(QStringLiteral("ChBoxCard%1").arg(n))->setChecked(true);
        f->findChild<QComboBox *>(QStringLiteral("CmbBoxPortCard%1").arg(n))->setEditText(port);
    };
    // With tcp the port text is filled in all the same, which shows that the check goes by the
    // switch and not by an empty text.
    auto module = [](TFormOptions *f, const QString &port, bool tcp = false) {
        f->findChild<QCheckBox *>(QStringLiteral("ChBoxInOutDade"))->setChecked(true);
        f->findChild<QCheckBox *>(QStringLiteral("chbPortCardIP"))->setChecked(tcp);
        f->findChild<QComboBox *>(QStringLiteral("CmbBoxPortCard"))->setEditText(port);
    };
    const QString ttyName = tty.fileName();
    // Conflicts are written with the link on one side and the file name on the other, so a plain
    // comparison of texts would miss them. /dev/ttyS1 and /dev/TTYS1 must count as two ports. In a
    // refusal the reader is named before a scale, and a scale before the module, whichever was set
    // first.
    const TCase cases[] = {
        {"reader and module on one port", [&](TFormOptions *f) { reader(f, 1, link); module(f, ttyName); },
         "Czytnik kart zblieniowych nr 1 oraz moduł sterujący", opCards},
        {"module on TCP", [&](TFormOptions *f) { reader(f, 1, ttyName); module(f, ttyName, true); }, "", 0},
        {"two scales on one port",
         [&](TFormOptions *f) { PlaceScale(f, 1, true, ttyName); PlaceScale(f, 2, true, link); },
         "Waga nr 1 oraz waga nr 2", opScale},
        {"letter case tells ports apart",
         [&](TFormOptions *f) { PlaceScale(f, 1, true, QStringLiteral("/dev/ttyS1")); PlaceScale(f, 2, true, QStringLiteral("/dev/TTYS1")); },
         "", 0},
        {"an inactive or TCP scale shares nothing",
         [&](TFormOptions *f) {
             // Three scales carry the same port, but the first is inactive and the second uses
             // TCP. That leaves scale 3 alone on the port, so there is no conflict.
             PlaceScale(f, 1, false, ttyName);
             PlaceScale(f, 2, true, ttyName, true);
             PlaceScale(f, 3, true, ttyName);
         },
         "", 0},
        {"scale and reader: the reader's number first",
         [&](TFormOptions *f) { PlaceScale(f, 2, true, ttyName); reader(f, 1, link); },
         "Czytnik kart zbliżeniowych nr 1 oraz waga nr 2", opCards},
        {"scale and module", [&](TFormOptions *f) { PlaceScale(f, 3, true, link); module(f, ttyName); },
         "Waga nr 3 oraz moduł sterujący", opScale},
    };
    for (const TCase &c : cases) {
        Open(kStation);
        // Any kind but -1 gives the scale an indicator, and scales without one are left out of the
        // check; with -1 the scale cases would pass for the wrong reason.
        form->ScaleKindOf = [](int) { return 1; };
        c.Set(form);
        // Starts from a page that is none of the expected ones, so that ending on c.Page proves
        // the refusal turned the page.
        form->ShowPage(opDBServer);
        vyktest::TBoxAnswer boxes;
        const bool saved = PressOK();
        if (QByteArray(c.Message).isEmpty()) {
            EXPECT_TRUE(saved) << c.Name << ": " << boxes.Texts.join(QStringLiteral(" | ")).toStdString();
            continue;
        }
        EXPECT_FALSE(saved) << c.Name;
        EXPECT_EQ(form->CurrentPageId(), c.Page) << c.Name;
        // Ends the test unless exactly one box was shown, since the next line reads the first
        // text.
        ASSERT_EQ(boxes.Texts.size(), 1) << c.Name;
        EXPECT_TRUE(boxes.Texts[0].contains(QString::fromUtf8(c.Message))) << c.Name << ": " << boxes.Texts[0].toStdString();
    }
    // A scale without an indicator is in no check.
    Open(kStation);
    form->ScaleKindOf = [](int) { return -1; };
    PlaceScale(form, 1, true, ttyName);
    PlaceScale(form, 2, true, ttyName);
    // Two active scales on one port would be refused if they had indicators. The check is called
    // directly here, without a save around it.
    EXPECT_TRUE(form->ValidateDevicePorts());
}

TEST_F(DevicePages, MissingExportFolderIsAskedAbout)
{
    Open(kStation);
    Child<QCheckBox>(QStringLiteral("ChBoxExportWgt"))->setChecked(true);
    Child<QLineEdit>(QStringLiteral("DirEdtExport"))->setText(dir.filePath(QStringLiteral("no-such-folder")));
    QStringList asked;
    // Captured by reference, so changing it later changes the answer of the callback already set.
    bool yes = false;
    form->AskQuestion = [&](const QString &q) {
        asked << q;
        return yes;
    };
    form->ShowPage(opDBServer);
    // Answering No stops the save and turns to the export page, with the window still open for a
    // second try.
    EXPECT_FALSE(PressOK());
    EXPECT_EQ(form->CurrentPageId(), opExport);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], strtxtExportFolderNotExists);
    EXPECT_FALSE(asked[0].isEmpty());
    yes = true;
    EXPECT_TRUE(PressOK());
    // An existing folder, or export off, asks nothing.
    Open();
    // Would answer No, so a question asked by mistake would make the save fail as well as raise
    // the count.
    form->AskQuestion = [&](const QString &q) {
        asked << q;
        return false;
    };
    Child<QLineEdit>(QStringLiteral("DirEdtExport"))->setText(dir.path());
    EXPECT_TRUE(PressOK());
    // Two questions in all: one answered No and one answered Yes. The save with an existing folder
    // added none.
    EXPECT_EQ(asked.size(), 2);
}

} // namespace

namespace {

// A stand-in for a scale frame with the controls the save reads, named as the
// frame names them, placed on the scale's tab; and a snapshot frame.
QWidget *PlaceScaleFrame(TFormOptions *form, int n)
{
    // The rest of this function works on either kind of frame: the window's own, or one built here
    // from bare controls with the same names. Callers get the frame back and look controls up
    // inside it.
    auto *tab = form->findChild<QWidget *>(QStringLiteral("TabSheetScale%1").arg(n));
    // The window's own scale frame when it has one; the stand-in otherwise.
    QWidget *frame = tab->findChild<QWidget *>(QStringLiteral("FrameScaleCnf%1").arg(n));
    if (!frame) {
        frame = new QWidget(tab);
        frame->setObjectName(QStringLiteral("FrameScaleCnf%1").arg(n));
        auto check = [frame](const char *name) { (new QCheckBox(frame))->setObjectName(QString::fromLatin1(name)); };
        // Only the number of entries matters, because these settings are stored and checked by
        // index; the texts are just the numbers from 0.
        auto combo = [frame](const char *name, int items, bool editable = false) {
            auto *c = new QComboBox(frame);
            c->setObjectName(QString::fromLatin1(name));
            for (int i = 0; i < items; ++i)
                c->addItem(QString::number(i));
            c->setEditable(editable);
        };
        auto edit = [frame](const char *name) { (new QLineEdit(frame))->setObjectName(QString::fromLatin1(name)); };
        auto spin = [frame](const char *name) {
            auto *s = new QSpinBox(frame);
            s->setObjectName(QString::fromLatin1(name));
            // A spin box runs from 0 to 99 unless told otherwise, so the stored -10 would be shown
            // as 0 and saved as a different value.
            s->setRange(-100000, 100000);
        };
        for (const char *c : {"ChBoxActiveScale", "ChBoxMaxLoad", "chbSmallWeighing", "ChBoxEth", "chbZeroEnabled",
                              "chbWgtIsFirst", "chbWgtIsSecond", "chbWgtIsSingle", "chbScaleLogTrans"})
            check(c);
        for (const char *c : {"cmbBautrate", "cmbDatabits", "cmbParity", "cmbStopbits", "cmbFlowControl",
                              "CmbRinstrDSD", "CmbRinstrAddres"})
            combo(c, 8);
        combo("CmbBoxCOM", 0, true);
        // Four entries are enough for the capacities used below: 60 is index 2 and 80 is index 3.
        combo("CmbBoxRange", 4);
        for (const char *e : {"Edt_IP", "edtIpPort", "edtScaleUser", "edtScalePassw", "EdtScaleName", "EdtMinWeight"})
            edit(e); // the minimum weight as a plain edit: integers are read from edits too
        for (const char *s : {"EdtZeroMin", "EdtZeroMax", "EdtZeroTime"})
            spin(s);
    }
    auto *cams = new QWidget(form->findChild<QWidget *>(QStringLiteral("PageScale")));
    // Scales count from 1 and the camera frames from 0, so scale 1 belongs to FrameCamSave0.
    cams->setObjectName(QStringLiteral("FrameCamSave%1").arg(n - 1));
    for (int k = 1; k <= 12; ++k)
        (new QCheckBox(cams))->setObjectName(QStringLiteral("ChBoxCam%1").arg(k));
    // Puts the stored values into controls that were added after the window had been opened. It
    // has to come last, once the controls exist, or they would stay empty and a save could write
    // that over the file.
    form->FillFrameControls(tab);
    form->FillFrameControls(cams);
    return frame;
}

TEST_F(DevicePages, ScaleFrameKeysWrittenByTheWindow)
{
    // The first scale has a value for several kinds of control; the second has a capacity that the
    // list cannot show.
    Open(kStation + "[Scale1]\r\nActive=1\r\nScaleType=33\r\nCom=/dev/ttyS0\r\nBautRateIndex=3\r\nLoad=60\r\n"
                    "MinWeight=200\r\nZeroAutoMin=-10\r\nIP_Port=4001\r\nSavePhoto2=1\r\n"
                    "[Scale2]\r\nActive=1\r\nScaleType=33\r\nLoad=40\r\n");
    form->ScaleKindOf = [](int) { return 33; };
    QWidget *f1 = PlaceScaleFrame(form, 1);
    QWidget *f2 = PlaceScaleFrame(form, 2);
    // Both frames use the same object names, so the search starts at the frame and not at the
    // window.
    auto child = [](QWidget *f, const char *name) { return f->findChild<QWidget *>(QString::fromLatin1(name)); };
    EXPECT_TRUE(qobject_cast<QCheckBox *>(child(f1, "ChBoxActiveScale"))->isChecked());
    EXPECT_EQ(qobject_cast<QComboBox *>(child(f1, "CmbBoxCOM"))->currentText(), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(qobject_cast<QComboBox *>(child(f1, "cmbBautrate"))->currentIndex(), 3);
    EXPECT_EQ(qobject_cast<QComboBox *>(child(f1, "CmbBoxRange"))->currentIndex(), 2) << "60 t is the third entry";
    // An unknown capacity leaves the list without a choice, which the save must later take as "not
    // changed".
    EXPECT_EQ(qobject_cast<QComboBox *>(child(f2, "CmbBoxRange"))->currentIndex(), -1) << "40 t is no entry of the list";
    // The frame shows the minimum weight in a spin box, the stand-in in a plain edit.
    QWidget *minWeight = child(f1, "EdtMinWeight");
    // The test accepts both controls because the frame may be the window's own or the one built
    // above; either way the number shown has to be 200.
    if (auto *spin = qobject_cast<QSpinBox *>(minWeight))
        EXPECT_EQ(spin->value(), 200);
    else
        EXPECT_EQ(qobject_cast<QLineEdit *>(minWeight)->text(), QStringLiteral("200"));
    EXPECT_EQ(qobject_cast<QSpinBox *>(child(f1, "EdtZeroMin"))->value(), -10);
    EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("FrameCamSave0"))
                    ->findChild<QCheckBox *>(QStringLiteral("ChBoxCam2"))
                    ->isChecked());

    // Changed: a new port, a capacity, a password (stored scrambled), a camera.
    qobject_cast<QComboBox *>(child(f1, "CmbBoxCOM"))->setEditText(QStringLiteral("/dev/ttyS1"));
    // Index 3 stands for 80, the number that must appear under Load; the index itself is not what
    // gets stored.
    qobject_cast<QComboBox *>(child(f1, "CmbBoxRange"))->setCurrentIndex(3);
    qobject_cast<QLineEdit *>(child(f1, "edtScalePassw"))->setText(QStringLiteral(" tajne "));
    form->findChild<QWidget *>(QStringLiteral("FrameCamSave0"))->findChild<QCheckBox *>(QStringLiteral("ChBoxCam5"))->setChecked(true);
    ASSERT_TRUE(PressOK());
    auto c = Saved();
    const QString s1 = QStringLiteral("Scale1");
    EXPECT_EQ(c->ReadString(s1, QStringLiteral("Com"), QString()), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(c->ReadInteger(s1, QStringLiteral("Load"), -1), 80);
    // The default is -2 because -1 is itself a kind, the one without an indicator.
    EXPECT_EQ(c->ReadInteger(s1, QStringLiteral("ScaleType"), -2), 33);
    EXPECT_TRUE(c->ReadBool(s1, QStringLiteral("SavePhoto5"), false));
    const QString stored = c->ReadString(s1, QStringLiteral("Pass"), QString());
    // Needed beside the next check: an empty value would not contain the password either and would
    // pass it.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains(QStringLiteral("tajne"))) << "never in plain text";
    EXPECT_EQ(c->ReadInteger(QStringLiteral("Scale2"), QStringLiteral("Load"), -1), 40)
        << "an untouched capacity the list cannot show stays as stored";

    // Reopened and saved unchanged: the file stays byte for byte.
    const QByteArray before = ReadFile(file);
    Open();
    // The hook and the frames have to be set up for the reopened window in the same way, so that
    // the second save meets the same controls as the first.
    form->ScaleKindOf = [](int) { return 33; };
    PlaceScaleFrame(form, 1);
    PlaceScaleFrame(form, 2);
    // Comes back readable and without the blanks typed around it, so the stored form can be turned
    // back into the password.
    EXPECT_EQ(qobject_cast<QLineEdit *>(form->findChild<QWidget *>(QStringLiteral("FrameScaleCnf1"))
                                            ->findChild<QWidget *>(QStringLiteral("edtScalePassw")))
                  ->text(),
              QStringLiteral("tajne"));
    ASSERT_TRUE(PressOK());
    // The comparison covers the password too: saving it untouched must give the same stored text
    // again.
    EXPECT_EQ(ReadFile(file), before) << LinesNotIn(before, ReadFile(file));
}

} // namespace

namespace {

// Camera frame k set to analog or IP, its source, input and address.
void PlaceCamera(TFormOptions *form, int k, bool analog, int source, const QString &input, const QString &url)
{
    // Works on the window's own camera frames, numbered from 1, and overwrites all that the source
    // check looks at.
    auto *frame = form->findChild<TFrameVideoCnf *>(QStringLiteral("FrameVideoCnf%1").arg(k));
    ASSERT_NE(frame, nullptr);
    (analog ? frame->RBtnAnalogCamera : frame->RBtnIPCamera)->setChecked(true);
    // Emptied first, so that the devices found on the machine running the test do not decide the
    // result.
    frame->CmbBoxSource->clear();
    frame->CmbBoxSource->addItems({QStringLiteral("/dev/video0"), QStringLiteral("/dev/video1")});
    // Filling an empty list selects its first entry by itself, so -1 has to be set afterwards to
    // get a camera without a source.
    frame->CmbBoxSource->setCurrentIndex(source);
    frame->CmbBoxVideoInput->clear();
    frame->CmbBoxVideoInput->addItem(input);
    frame->EdtUrl->setText(url);
}

TEST_F(DevicePages, CameraSourcesChecked)
{
    // SourceType is the index in the page's source list, InUse is the number of cameras that
    // count, beginning with camera 1, and Message is a part of the expected refusal.
    struct TCase
    {
        const char *Name;
        int SourceType;
        std::function<void(TFormOptions *)> Place;
        int InUse;
        const char *Message; // empty: passes
    };
    // Two analog cameras clash when device and input are both the same. The analog and IP pair has
    // equal texts in all fields and still passes, because different kinds are not compared. An
    // address of two blanks counts as no address.
    const TCase cases[] = {
        {"two analog cameras on one device and input", 1,
         [](TFormOptions *f) { PlaceCamera(f, 1, true, 0, "0", ""); PlaceCamera(f, 2, true, 0, "0", ""); }, 2,
         "Kamera nr 1 oraz kamera nr 2"},
        {"an analog and an IP camera with equal texts", 1,
         [](TFormOptions *f) { PlaceCamera(f, 1, true, 0, "0", "x"); PlaceCamera(f, 2, false, 0, "0", "x"); }, 2, ""},
        {"an analog camera without a source", 1, [](TFormOptions *f) { PlaceCamera(f, 1, true, -1, "0", ""); }, 1,
         "\"Źródło video\""},
        {"an IP camera without an address", 1, [](TFormOptions *f) { PlaceCamera(f, 1, false, 0, "0", "  "); }, 1,
         "\"URL\""},
        {"frames not in use are not checked", 1,
         [](TFormOptions *f) { PlaceCamera(f, 1, true, 0, "0", ""); PlaceCamera(f, 2, true, 0, "0", ""); }, 1, ""},
        {"the first source type checks nothing", 0,
         [](TFormOptions *f) { PlaceCamera(f, 1, true, 0, "0", ""); PlaceCamera(f, 2, true, 0, "0", ""); }, 2, ""},
    };
    for (const TCase &c : cases) {
        Open(kStation);
        Child<QCheckBox>(QStringLiteral("ChBoxCamera"))->setChecked(true);
        // Searched from its tab, because the camera frames have a source list of the same name as
        // well.
        form->findChild<QWidget *>(QStringLiteral("TabSheetCamera2"))
            ->findChild<QComboBox *>(QStringLiteral("CmbBoxSource"))
            ->setCurrentIndex(c.SourceType);
        c.Place(form);
        const int inUse = c.InUse;
        // With inUse at 1, camera 2 is left out, so the same two equal cameras that were refused
        // in the first case now pass.
        form->CameraInUse = [inUse](int k) { return k <= inUse; };
        vyktest::TBoxAnswer boxes;
        const bool saved = PressOK();
        if (QByteArray(c.Message).isEmpty()) {
            EXPECT_TRUE(saved) << c.Name << ": " << boxes.Texts.join(QStringLiteral(" | ")).toStdString();
            continue;
        }
        EXPECT_FALSE(saved) << c.Name;
        EXPECT_EQ(form->CurrentPageId(), opCamera) << c.Name;
        ASSERT_EQ(boxes.Texts.size(), 1) << c.Name;
        EXPECT_TRUE(boxes.Texts[0].contains(QString::fromUtf8(c.Message))) << c.Name << ": " << boxes.Texts[0].toStdString();
    }
}

} // namespace

namespace {

// The choice is made by a static function of kind and active state, so it can be tested without
// opening a window.
TEST(OptionsIndicatorControls, AddressDsdAndHelpByIndicatorKind)
{
    using C = TFormOptions::TIndicatorControls;
    // The three flags stand for address, DSD and help, in that order. Kind 35 shows help alone and
    // kind 1 shows all three, while empty braces mean none. An inactive scale shows nothing
    // whatever its kind: 85 gives address and DSD when active and none when not.
    const struct
    {
        int Kind;
        bool Active;
        C Shown;
    } rows[] = {
        {85, true, {true, true, false}},  {1, true, {true, true, true}},    {35, true, {false, false, true}},
        {33, true, {true, true, false}},  {15, true, {false, false, true}},  {2, true, {false, true, false}},
        {22, true, {false, true, false}}, {59, true, {false, true, false}}, {74, true, {true, false, false}},
        {81, true, {true, false, false}}, {86, true, {true, true, false}},  {0, true, {}},
        {-1, true, {}},                   {1, false, {}},                   {85, false, {}},
    };
    for (const auto &r : rows)
        EXPECT_TRUE(TFormOptions::IndicatorControlsOf(r.Kind, r.Active) == r.Shown) << r.Kind << " " << r.Active;
}

TEST_F(DevicePages, ShownWindowSetsTheFramesIndicatorControls)
{
    Open(kStation + "[Scale1]\r\nActive=1\r\nScaleType=35\r\n");
    // The frame's controls are set when the window is shown, so it is hidden first and shown again
    // once the frame and the button are in place.
    form->hide();
    form->ScaleKindOf = [](int) { return 35; };
    QWidget *f = PlaceScaleFrame(form, 1);
    auto *help = f->findChild<QPushButton *>(QStringLiteral("BtnR420_HelpConf"));
    if (!help) {
        help = new QPushButton(f);
        help->setObjectName(QStringLiteral("BtnR420_HelpConf"));
    }
    // Hidden beforehand, so that finding it shown later can only come from the window.
    help->hide();
    form->show();
    // isHidden tells whether the control itself was hidden. isVisible would also be false for a
    // control on a page that is not in front. The address list disappears here, while the DSD list
    // is only disabled.
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("CmbRinstrAddres"))->isHidden());
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("CmbRinstrDSD"))->isEnabled());
    EXPECT_FALSE(help->isHidden());
}

} // namespace

namespace {

TEST_F(DevicePages, TerminalFieldBoxesTakeTheTableNames)
{
    // The sections lag one behind the table numbers: [TabKln] is table 1, [Tab1] is table 2 and
    // [Tab2] is table 3. Nothing describes table 4, so its box has to go.
    Open(kStation + "[Tab2]\r\nActive=1\r\nName=ODPAD\r\n[Inf1]\r\nActive=1\r\nName=NR ZLECENIA\r\n");
    auto *host = form->findChild<QWidget *>(QStringLiteral("tsLCD_Terminal2"));
    // Starts with a caption of its own, so a name found there later must have been put in by the
    // window.
    auto box = [host](const QString &name) {
        auto *b = new QCheckBox(QStringLiteral("- - -"), host);
        b->setObjectName(name);
        return b;
    };
    QCheckBox *tab1 = box(QStringLiteral("chbLCD_Tab1"));
    QCheckBox *tab3 = box(QStringLiteral("chbLCD_Tab3"));
    QCheckBox *tab3Req = box(QStringLiteral("chbLCD_Tab3IsReq"));
    QCheckBox *tab4 = box(QStringLiteral("chbLCD_Tab4"));
    QCheckBox *info1 = box(QStringLiteral("chbLCD_Info1"));
    // Renamed on the tables page, not saved: the terminal page shows the new name.
    form->EdtTbl[3]->setText(QStringLiteral("ODPAD KOD"));
    form->ShowPage(opControlModule);
    EXPECT_EQ(tab1->text(), QStringLiteral("KONTRAHENT"));
    EXPECT_EQ(tab3->text(), QStringLiteral("ODPAD KOD"));
    EXPECT_FALSE(tab3->isHidden());
    // The box marking a field as required follows the table's own box, both when the table is in
    // use and when it is switched off.
    EXPECT_FALSE(tab3Req->isHidden());
    EXPECT_EQ(info1->text(), QStringLiteral("NR ZLECENIA"));
    EXPECT_TRUE(tab4->isHidden()) << "table 4 is not in use";
    EXPECT_TRUE(tab4->text().isEmpty());
    // Table 3 switched off: its boxes go.
    form->ChBoxTbl[3]->setChecked(false);
    // The page is already the current one, yet showing it again has to refresh the boxes.
    form->ShowPage(opControlModule);
    EXPECT_TRUE(tab3->isHidden());
    EXPECT_TRUE(tab3Req->isHidden());
}

TEST_F(DevicePages, ScaleNameEditCarriesTheScaleRecord)
{
    Open(kStation + "[Scale1]\r\nSclId_DB=12\r\n");
    // The name edit carries the id of the scale's database record in "Tag", beside the name the
    // user sees.
    PlaceScaleFrame(form, 1);
    auto *name = form->findChild<QWidget *>(QStringLiteral("FrameScaleCnf1"))->findChild<QLineEdit *>(QStringLiteral("EdtScaleName"));
    name->setProperty("Tag", QVariant()); // showing the page puts the record there
    form->ShowPage(opScale);
    EXPECT_EQ(name->property("Tag").toInt(), 12);
    // The record the scale list chose is saved as the scale's database id.
    name->setProperty("Tag", 14);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(Saved()->ReadInteger(QStringLiteral("Scale1"), QStringLiteral("SclId_DB"), -1), 14);
}

} // namespace

namespace {

TEST_F(DevicePages, ReceiverRulesReadTheReceiversOwnControls)
{
    Open(kStation);
    // A frame on an earlier page with a control of the same name.
    auto *decoy = new QCheckBox(form->findChild<QWidget *>(QStringLiteral("PageDBServer")));
    decoy->setObjectName(QStringLiteral("chbRemoteTCPIP"));
    decoy->setChecked(true);
    form->chbRemoteTCPIPClick();
    auto *rtr = form->findChild<QWidget *>(QStringLiteral("TabSheetRemoteCtrl"));
    // The receiver's own box is not ticked, so its address edit is off and its serial port is on.
    // Reading the other box would turn both results round.
    EXPECT_FALSE(rtr->findChild<QWidget *>(QStringLiteral("edtRemoteIP"))->isEnabled());
    EXPECT_TRUE(rtr->findChild<QWidget *>(QStringLiteral("CmbBoxPort_Plt"))->isEnabled());
}

} // namespace

// The station link asks no password: its page says where the server listens and
// which peers it takes.
TEST_F(DevicePages, TheStationLinkPageSaysWhoMayReachTheServer)
{
    // No listening address is given, so the page has to name the default, 127.0.0.1. The peers are
    // separated by semicolons in the file and shown with commas.
    Open(kStation + "[WorkLANServer]\r\nAllowedClients=10.0.0.7; 10.0.0.8\r\n");
    form->ShowPage(opWorkLAN);
    auto *who = Child<QLabel>(QStringLiteral("lblWorkLANServerPeers"));
    ASSERT_NE(who, nullptr);
    EXPECT_TRUE(who->text().contains(QStringLiteral("127.0.0.1"))) << who->text().toStdString();
    EXPECT_TRUE(who->text().contains(QStringLiteral("10.0.0.7, 10.0.0.8"))) << who->text().toStdString();
    // Here the address is given and the list of peers is not. The label then has to say that any
    // computer is accepted, not leave the place empty.
    Open(kStation + "[WorkLANServer]\r\nListenAddress=0.0.0.0\r\n");
    form->ShowPage(opWorkLAN);
    who = Child<QLabel>(QStringLiteral("lblWorkLANServerPeers"));
    ASSERT_NE(who, nullptr);
    EXPECT_TRUE(who->text().contains(QStringLiteral("0.0.0.0")));
    EXPECT_TRUE(who->text().contains(QStringLiteral("każdy komputer")));
}
