// The settings window of the station as the program assembles it keeps its pages
// consistent: a switch opens with its stored value and the controls that depend on
// it are usable only while it is on (or, for a default-printer switch, only while it
// is off), from the moment the window opens and after every click; the controls of
// a switch the window cannot turn on stay disabled; the camera page's switch, video
// source, number of cameras and frame sizes work together; the camera preview's
// position can be forgotten.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QToolButton>

#include "core/widgets/FormStorage.h"
#include "options/frames/FrameVideoCnf.h"
#include "options/frmOptions.h"
#include "shell/frmMainVyk.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"

using vyktest::AssembledStation;

namespace {

struct TSwitchRule
{
    int Page;
    const char *Switch;
    std::vector<const char *> Dependents;
    QByteArray Sections; // whole sections turning the switch on; empty: the switch is not stored
    QByteArray Params = {}; // or more keys of section Params
    bool Inverse = false;
};

const TSwitchRule kRules[] = {
    {opContainer,
     "ChBoxWorkWithCointenerWgt",
     {"LblWgtTypeDef", "CmbBoxCointainerList", "ChBoxDelCointenerAfterWgt", "ChBoxChngCntrName"},
     {},
     "WorkWithCointainer=1\r\n"},
    {opWaste,
     "ChBoxWorkWithWaste",
     {"ChBoxPrintToDefaultKPO", "ChbWasteShowAfterWeighing", "LblKPO_CopyAmount", "EdtCopyAmountKPO",
      "lblKPO_FormatPrint", "cmbKPO_FormatPrint", "chbKpoMassIsChanged", "rbKpoPrintGraphic", "rbKpoPrintMatrix"},
     {},
     "KPO_En=1\r\n"},
    {opKP, "chbKpDefaultPrinter", {"lblKpPrinter", "cmbKpPrinters"}, "[Kp]\r\nDefaultPrinter=1\r\n", {}, true},
    {opCamera,
     "ChBoxCamera",
     {"LblCameraAmount", "CmbBoxCameraAmount", "ChBoxSavePicture"},
     "[Camera]\r\nActive=1\r\nSourceType=1\r\n"},
    {opTicket,
     "ChBoxLogoActive",
     {"BtnLoadLogo", "BtnClearLogo", "LblLogoInfo", "LblLogoInfo1", "LblLogoInfo2", "CmbBoxLogoCmp"},
     "[Receipt]\r\nTicketWithLogo=1\r\n"},
    {opSms, "chbSmsLogs", {"edtSmsLogs"}, {}},
    {opSms, "chbSmsSend", {"seSmsMassTreshold"}, {}},
    {opFiscalPrinter,
     "chbFiscalIsActive",
     {"cmbFiscalPrinterPort", "chbFiscalAfterWgt", "edtFiscalNbr", "chbFiscalIsUserId", "bpFiscalPtu", "edtFiscalVatA",
      "edtFiscalVatG"},
     {}},
};

// Controls of switches the window cannot turn on.
const char *const kAlwaysDisabled[] = {"cmbBoxDivPercent", "cmbDirty", "chbDirtyHumidity", "LblBanderola",
                                       "CmbBoxBanderola", "seLoggerAlarmAfterWgt", "lblLoggerAlarmAfterWgt"};

// Opens "Ustawienia" on a station started with the settings and hands the window to Check.
void WithSettingsWindow(const QByteArray &Sections, const QByteArray &Params,
                        const std::function<void(TFormOptions *)> &Check)
{
    AssembledStation station;
    station.WriteConfig(Sections, Params);
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    bool ran = false;
    vyktest::OnNextModal<TFormOptions>([&](TFormOptions *f) {
        ran = true;
        Check(f);
        f->reject();
    });
    station.Main().ExecuteAction(QStringLiteral("AkcOptions"));
    EXPECT_TRUE(ran);
}

template <typename T = QWidget> T *Control(TFormOptions *f, const char *Name)
{
    // The camera frames have controls of the page's names: the page's own are on its settings tab.
    QWidget *camera = f->findChild<QWidget *>(QStringLiteral("TabSheetCamera2"));
    T *w = camera ? camera->findChild<T *>(QString::fromLatin1(Name)) : nullptr;
    return w ? w : f->findChild<T *>(QString::fromLatin1(Name));
}

void ExpectEnabled(TFormOptions *f, const TSwitchRule &r, bool SwitchOn)
{
    for (const char *name : r.Dependents) {
        QWidget *w = Control(f, name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->isEnabled(), SwitchOn != r.Inverse) << r.Switch << (SwitchOn ? " on -> " : " off -> ") << name;
    }
}

} // namespace

TEST(SettingsRules, ControlsFollowTheirSwitchFromTheStoredValueOn)
{
    for (const TSwitchRule &r : kRules) {
        const bool stored = !r.Sections.isEmpty() || !r.Params.isEmpty();
        for (const bool on : {false, true}) {
            if (on && !stored)
                continue;
            WithSettingsWindow(on ? r.Sections : QByteArray(), on ? r.Params : QByteArray(), [&](TFormOptions *f) {
                f->ShowPage(r.Page);
                auto *box = Control<QCheckBox>(f, r.Switch);
                ASSERT_NE(box, nullptr) << r.Switch;
                EXPECT_EQ(box->isChecked(), on) << r.Switch;
                ExpectEnabled(f, r, on);
                box->click();
                ExpectEnabled(f, r, !on);
                box->click();
                ExpectEnabled(f, r, on);
            });
        }
    }
}

TEST(SettingsRules, TheControlsOfSwitchesThatCannotBeTurnedOnStayDisabled)
{
    WithSettingsWindow({}, {}, [](TFormOptions *f) {
        for (const char *name : kAlwaysDisabled) {
            QWidget *w = Control(f, name);
            ASSERT_NE(w, nullptr) << name;
            EXPECT_FALSE(w->isEnabled()) << name;
        }
    });
}

TEST(SettingsRules, TheCameraSwitchTakesTheStandardSourceAndTheNumberOfCamerasSwitchesTheFrames)
{
    WithSettingsWindow("[Camera]\r\nActive=0\r\nSourceType=0\r\nCamAmount=2\r\n", {}, [](TFormOptions *f) {
        f->ShowPage(opCamera);
        auto frame = [f](int k) { return f->findChild<TFrameVideoCnf *>(QStringLiteral("FrameVideoCnf%1").arg(k)); };
        auto frameOn = [&](int k) { return frame(k)->findChild<QWidget *>(QStringLiteral("RBtnAnalogCamera"))->isEnabled(); };
        // Cameras off: no frame is usable, whatever the number.
        for (int k = 1; k <= 12; ++k)
            EXPECT_FALSE(frameOn(k)) << k;
        auto *source = Control<QComboBox>(f, "CmbBoxSource");
        EXPECT_EQ(source->currentIndex(), 0);
        Control<QCheckBox>(f, "ChBoxCamera")->click();
        EXPECT_EQ(source->currentIndex(), 1);
        EXPECT_FALSE(source->isEnabled());
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(frameOn(k), k <= 2) << k;
        Control<QComboBox>(f, "CmbBoxCameraAmount")->setCurrentIndex(3);
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(frameOn(k), k <= 3) << k;
        // A frame size fills both editors.
        auto *sizes = Control<QComboBox>(f, "CmbCameraSize");
        sizes->setCurrentIndex(sizes->findText(QStringLiteral("352x288")));
        EXPECT_EQ(Control<QSpinBox>(f, "EdtCameraW")->value(), 352);
        EXPECT_EQ(Control<QSpinBox>(f, "EdtCameraH")->value(), 288);
        Control<QCheckBox>(f, "ChBoxCamera")->click();
        for (int k = 1; k <= 12; ++k)
            EXPECT_FALSE(frameOn(k)) << k;
        EXPECT_FALSE(Control(f, "CmbBoxCameraAmount")->isEnabled());
    });
}

TEST(SettingsRules, TheCameraPreviewForgetsWhereItStood)
{
    WithSettingsWindow({}, {}, [](TFormOptions *f) {
        const QString file = TFormStorage::PositionFolder() + QStringLiteral("/video.ini");
        ASSERT_TRUE(QDir().mkpath(TFormStorage::PositionFolder()));
        {
            QFile ini(file);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[FormVideoGrab]\r\nLeft=900\r\n");
        }
        vyktest::TBoxAnswer boxes;
        Control<QToolButton>(f, "BtnVideoDefault")->click();
        EXPECT_EQ(QFileInfo(file).size(), 0);
        EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("OK")});
    });
}
