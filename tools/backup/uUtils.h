#pragma once
// The backup tool's message boxes. Button captions follow the tool's language;
// SystemModal keeps the box above every window. (Folders are made with the
// core's ForceFolder, the version comes from GetAppVersionText.)

#include <QString>

void ShowWarningBox(const QString &Text, const QString &Caption, bool SystemModal = false);
void ShowInfoBox(const QString &Text, const QString &Caption, bool SystemModal = false);
// Caption: the program title.
void ShowErrorBox(const QString &Text, bool SystemModal = false);
// A box without an icon, captioned with the program title.
void ShowPlainBox(const QString &Text);
// Yes/No with the question icon; true for Yes.
bool AskYes(const QString &Text, bool SystemModal = false);
// Yes/No with the warning icon; true for No.
bool AskNo(const QString &Text, bool SystemModal = false);
