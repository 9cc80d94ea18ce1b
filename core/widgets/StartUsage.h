#pragma once
// A companion program started without what it needs (by hand, from a file manager)
// says so instead of ending without a word: the text goes to the standard error and
// into a message box.

#include <QString>

void TellStartUsage(const QString &Text);
