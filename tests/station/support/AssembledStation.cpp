#include "station/support/AssembledStation.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/vykDb.h"
#include "shell/FirstStart.h"
#include "shell/frmMainVyk.h"
#include "shell/frmPass.h"
#include "station/StationAssembly.h"
#include "support/WindowDriver.h"

namespace vyktest {

AssembledStation::AssembledStation()
{
    EnsureModuleDispacher();
    m_const = new TFormConst;
    m_res = new TFormRes;
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
    // The administrator's password of this station.
    TModuleDataBase module;
    ModuleDataBase = &module;
    module.ConnectionVykDB->Params = m_folder.databaseParams();
    module.ConnectionVykDB->Open();
    {
        TModuleUser users;
        users.ChangePassword(AdministratorUserId, QString::fromLatin1(Password));
    }
    module.ConnectionVykDB->Close();
    ModuleDataBase = nullptr;
    m_indicator = std::make_unique<TPtyPair>();
    AssembleStation();
}

AssembledStation::~AssembledStation()
{
    m_main.reset();
    m_indicator.reset();
    delete m_res;
    delete m_const;
    delete ModuleDispacher;
}

void AssembledStation::WriteConfig(const QByteArray &Extra, const QByteArray &Params)
{
    // The settings of a fresh station (scripts/lib.sh, vyk_write_starter_config).
    m_folder.writeConfig("SingleWeight=1\r\nConnAtStart=1\r\n" + Params +
                         "[Tab1]\r\nActive=1\r\nName=TOWAR\r\n"
                         "[Scale1]\r\nActive=1\r\nScaleType=4\r\nCom=" +
                         m_indicator->slavePath().toUtf8() + "\r\n" + Extra);
}

bool AssembledStation::Start()
{
    m_main = std::make_unique<TFormMainVyk>();
    m_main->OnNotice = [this](const QString &t) { Messages << t; };
    m_main->OnQuestion = [](const QString &) { return true; };
    m_main->OnEndProgram = [this](int code) { Messages << QStringLiteral("end %1").arg(code); };
    OnNextModal<TFormPass>([](TFormPass *p) {
        p->EdtPass->setText(QString::fromLatin1(Password));
        p->BtnOkClick();
    });
    if (!m_main->FormCreate())
        return false;
    QSignalSpy done(m_main.get(), &TFormMainVyk::AfterShowDone);
    m_main->show();
    return done.wait(60000) && done.first().first().toBool();
}

} // namespace vyktest
