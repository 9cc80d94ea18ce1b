/*
 * Handles the administrator's first password and the login that follows it.
 * SetAdministratorPassword has to succeed first, because LoginAsAdministrator relies on the
 * session user id the database then reports.
 */
#include "shell/FirstStart.h"

#include "core/widgets/frmUser.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/vykResources.h"

bool AdministratorNeedsPassword(TModuleUser &Users) { return !Users.UserHasPassword(AdministratorUserId); }

QString FirstStartPasswordText() { return strtxtFirstStartPassword; }

bool SetAdministratorPassword(TModuleUser &Users, const QString &Password, const QString &Confirmation,
                              QString *Failure)
{
    QString failed;
    // The empty branch leaves the rule's text in failed, which is handed over below.
    if (!CheckNewPassword(Password, Confirmation, &failed)) {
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
    // The database logged this connection in as the administrator when the first
    // password was set; nothing else does.
    bool ok = Users.SessionUserId() == AdministratorUserId;
    if (ok) {
        // Read into a local first, so the caller's User stays unchanged on failure; the log entry
        // then takes the name it already held.
        TUser read;
        Users.LoadUser(AdministratorUserId, QString(), read);
        ok = read.Id == AdministratorUserId && read.Level <= 1;
        if (ok)
            *User = read;
    }
    if (ModuleLogs)
        ModuleLogs->AddLoginLog(ok, ok ? User->Level : 0, User->LoginName);
    return ok;
}
