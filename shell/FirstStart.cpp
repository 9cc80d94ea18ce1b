#include "shell/FirstStart.h"

#include "core/widgets/frmUser.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykResources.h"

bool AdministratorNeedsPassword(TModuleUser &Users) { return Users.GetUserPasswordHash(AdministratorUserId).isEmpty(); }

QString FirstStartPasswordText() { return strtxtFirstStartPassword; }

bool SetAdministratorPassword(TModuleUser &Users, const QString &Password, const QString &Confirmation,
                              QString *Failure)
{
    QString failed;
    if (!CheckNewPassword(Password, Confirmation, &failed)) {
    } else if (Users.PasswordExists(Password)) {
        failed = strtxtPassExists;
    } else if (Users.ChangePassword(AdministratorUserId, Password)) {
        return true;
    } else {
        failed = strtxtAdminPasswordNotStored;
    }
    if (Failure)
        *Failure = failed;
    return false;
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
