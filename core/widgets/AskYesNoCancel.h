#pragma once
// The station's Yes / No / Cancel question (vykUtilsWidgets.h has its other boxes):
// modal over the active window, the buttons in the interface language.
#include <QMessageBox>
#include <QString>

// Yes the default; Cancel also when the box is closed without a choice.
QMessageBox::StandardButton AskYesNoCancel(const QString &Text, const QString &Caption);
