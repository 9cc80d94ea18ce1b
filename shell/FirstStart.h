#pragma once
// A fresh station's administrator has no password, so nobody could log in.
// The first start asks for one (twice, with the user window's rules), stores
// its salted hash and logs the administrator in; VykSetup sets it for scripted
// set-ups from a file or standard input.
#include <QString>

class TModuleUser;
class TUser;

// The built-in administrator account.
constexpr int AdministratorUserId = 2;

// True while the administrator has no password.
bool AdministratorNeedsPassword(TModuleUser &Users);
// The notice shown before the first start's password window.
QString FirstStartPasswordText();
// Sets the administrator's password after the user window's rules (the text
// given twice, 8 to 50 characters). True when stored;
// otherwise Failure gets the text of the rule that failed.
bool SetAdministratorPassword(TModuleUser &Users, const QString &Password, const QString &Confirmation,
                              QString *Failure = nullptr);
// Makes User the administrator after the first start set the password (the
// database then knows this connection as the administrator's), with its
// event-log entry; false otherwise.
bool LoginAsAdministrator(TModuleUser &Users, TUser *User);
