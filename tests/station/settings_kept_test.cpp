// The settings window of the station as the program assembles it keeps what nobody
// changed: a station that weighs containers opens "Ustawienia", the container switch
// shows the stored setting, OK leaves it on in the settings file and in the reloaded
// options, and the next weighing of the container weighing type still asks for the
// container.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/vykConfig.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/frmWgtType.h"
#include "dictionaries/frmCmbGrid.h"
#include "dictionaries/modCustomer.h"
#include "dictionaries/modTabOne.h"
#include "options/frmOptions.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"
#include "weighing/window/frmContainer.h"
#include "weighing/window/frmDoubleWeight.h"

using vyktest::AssembledStation;

namespace {

// The dictionary modules the weighing window makes hold that station's options:
// they go with the station, and the pickers work while the window is not active.
struct TDictionaryModulesOfTheStation
{
    TDictionaryModulesOfTheStation() { TCmbGridDriver::OnlyWhenActive = false; }
    ~TDictionaryModulesOfTheStation()
    {
        delete ModuleCustomer;
        delete ModuleTabOne;
        TCmbGridDriver::OnlyWhenActive = true;
    }
};

TEST(StationSettingsKept, AnUntouchedContainerSwitchStaysOnAndContainersAreStillAsked)
{
    const TDictionaryModulesOfTheStation modules;
    vyktest::TBoxAnswer boxes(QMessageBox::Yes);
    auto station = std::make_unique<AssembledStation>(AssembledStation::TStart{false, true, false});
    const auto told = [&] { return station->Messages.join(QLatin1Char('|')); };
    // Containers on, weighed as type 1 (WYDANIE), a file of the types numbered from 0.
    station->WriteConfig({}, "WorkWithCointainer=1\r\nDefCointainer=1\r\nWgtTypesFromZero=1\r\n");
    station->CollectMessages();
    ASSERT_TRUE(station->Ok()) << told().toStdString();
    ASSERT_TRUE(station->Start()) << told().toStdString();
    TWeightOpt *o = station->Main().GetStationOptions();
    ASSERT_TRUE(o->WorkWithCointainer);

    bool shownTicked = false, closed = false;
    vyktest::OnNextModal<TFormOptions>([&](TFormOptions *f) {
        f->ShowPage(opContainer);
        auto *box = f->findChild<QCheckBox *>(QStringLiteral("ChBoxWorkWithCointenerWgt"));
        ASSERT_NE(box, nullptr);
        shownTicked = box->isChecked();
        f->AkcOKExecute();
        closed = !f->isVisible();
        if (f->isVisible())
            f->reject();
    });
    station->Main().ExecuteAction(QStringLiteral("AkcOptions"));
    EXPECT_TRUE(shownTicked);
    EXPECT_TRUE(closed) << told().toStdString();
    o = station->Main().GetStationOptions();
    EXPECT_TRUE(o->WorkWithCointainer);
    EXPECT_EQ(o->DefCointainer, 1);
    {
        TConfig file;
        file.SetFileName(station->Folder().configFile());
        file.SetConfigType(ctIni);
        ASSERT_TRUE(file.Load());
        file.AutoCreate = false;
        EXPECT_TRUE(file.ReadBool(QStringLiteral("Params"), QStringLiteral("WorkWithCointainer"), false));
    }

    // A lorry of the container weighing type: the window asks for the container
    // before it weighs (here the operator cancels, so nothing is stored).
    const QString before = AssembledStation::Scalar(QStringLiteral("select count(*) from WAZENIA"));
    bool ran = false, asked = false;
    vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
        ran = true;
        const vyktest::CloseAtEnd closeAtEnd{w};
        ASSERT_TRUE(w->IsReady());
        ASSERT_TRUE(station->SimulateReading("up 24000 0.5", 24000));
        AssembledStation::TypePlate(w, QStringLiteral("RLE 3001"));
        w->WgtTypeFrame->SelectById(1);
        ASSERT_EQ(w->WgtTypeFrame->GetSelectedId(), 1);
        vyktest::OnNextModal<TFormBoxEdit>([&](TFormBoxEdit *b) {
            asked = true;
            b->reject();
        });
        w->BtnWeight->click();
    });
    station->Main().ExecuteAction(QStringLiteral("AkcDoubleWeight"));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(asked) << told().toStdString();
    EXPECT_EQ(AssembledStation::Scalar(QStringLiteral("select count(*) from WAZENIA")), before);
    station->Main().CloseProgram();
    station.reset();
}

} // namespace
