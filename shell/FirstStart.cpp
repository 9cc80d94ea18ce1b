#include "shell/FirstStart.h"

#include "core/frmUser.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykResources.h"

bool AdministratorNeedsPassword(TModuleUser &Users) { return Users.GetUserPasswordHash(AdministratorUserId).isEmpty(); }

QString FirstStartPasswordText()
{
    return QStringLiteral("The station's administrator has no password yet. Choose one now: you log in with it "
                          "as the administrator.");
}

QString SetAdministratorPassword(TModuleUser &Users, const QString &Password, const QString &Confirmation)
{
    const QString failed = CheckNewPassword(Password, Confirmation);
    if (!failed.isEmpty())
        return failed;
    if (Users.PasswordExists(Password))
        return strtxtPassExists;
    if (!Users.ChangePassword(AdministratorUserId, Password))
        return QStringLiteral("The password could not be stored in the station database.");
    return {};
}

bool LoginAsAdministrator(TModuleUser &Users, TUser *User)
{
    if (!User)
        return false;
    const QString digest = Users.GetUserPasswordHash(AdministratorUserId);
    const bool ok = !digest.isEmpty() && User->Login(QString(), digest);
    if (ModuleLogs)
        ModuleLogs->AddLoginLog(ok, ok ? User->Level : 0, User->LoginName);
    return ok;
}
