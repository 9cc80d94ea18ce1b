#pragma once
// The constant texts: unit symbols, option page captions, receipt and report
// headings, the words printed beside masses, the database connection editor's
// program names and the column names by which reports sort. One global text per
// key of the constants table, named like the key, in the active language; the
// constants form (TFormConst, frmConst.h) fills them. Several keep leading
// blanks (option page captions) or padding before a colon (printout labels)
// that the layouts rely on.

#include <QString>
#include <QStringList>

#define VYK_TEXT(name) extern QString name;
#include "core/vykConstKeys.inc"
#undef VYK_TEXT

// The keys of every constant text variable, in filling order.
const QStringList &ConstTextKeys();
QString *ConstTextVariable(const QString &Key);
void ClearConstTexts();
