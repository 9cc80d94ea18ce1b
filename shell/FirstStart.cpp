#include "shell/FirstStart.h"

#include "core/widgets/frmUser.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykResources.h"

bool AdministratorNeedsPassword(TModuleUser &Users) { return Users.GetUserPasswordHash(AdministratorUserId).isEmpty(); }

QString FirstStartPasswordText()
{
    return QStringLiteral("The station's administrator has no password yet. Choose one now: you log in with it "
                          "as the administrator.");
}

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
        failed = QStringLiteral("The password could not be stored in the station database.");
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
