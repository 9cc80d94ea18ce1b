#pragma once
// The interface texts: one global text per key of the texts table, named like
// the key and holding its text in the active language. The texts form
// (TFormRes, frmRes.h) fills them when it is created and again after every
// language switch; everything else only reads them. A key without a row in the
// table leaves its variable empty; a row without a text in the active language
// gives the Polish text.
//
// Many texts are format strings with "%s" and "%d" placeholders: fill them with
// FormatText. Some keep leading or trailing blanks that line up printouts, and a
// few hold line breaks (CR LF, or a lone LF in some Polish texts).
//
// Adding a text: add its VYK_TEXT line to vykResourcesKeys.inc and its row to a
// table under core/texts/res/ (or a new *.tsv file there, listed in
// vykTexts.qrc).

#include <QString>
#include <QStringList>
#include <QVariant>

#define VYK_TEXT(name) extern QString name;
#include "core/vykResourcesKeys.inc"
#undef VYK_TEXT

// The keys of every interface text variable, in filling order.
const QStringList &ResourceTextKeys();
// The variable of a key; null for a key that has none.
QString *ResourceTextVariable(const QString &Key);
// Sets every interface text variable to the empty text (program end).
void ClearResourceTexts();

// The interface text, or Fallback (UTF-8) while the text tables have none for it.
QString TextOr(const QString &Text, const char *Fallback);

// ---------------------------------------------------------------------------
// Captions of the standard message dialogs in the active language: "Abort",
// "All", "Cancel", "Confirm", "Error", "Help", "Ignore", "Information", "No",
// "No To All", "OK", "Retry", "Warning", "Yes", "Yes To All". Texts may hold an
// "&" before the accelerator letter, as Qt buttons expect. An unknown name
// gives the name itself.
QString DialogCaption(const QString &PlatformText);
QString DialogCaption(const QString &PlatformText, int Language);
// (Captions of message-box buttons: DialogButtonCaption, core/widgets/vykUtilsWidgets.h.)

// ---------------------------------------------------------------------------
// Fills a format text the way the stored texts expect: "%s" (any value as
// text), "%d" and "%u" (whole numbers), "%x"/"%X" (hexadecimal), "%f", "%e",
// "%g" and "%n" (numbers in the station's regional format; "%n" with thousand
// separators), "%%" (a percent sign); each with an optional argument index
// ("%1:s"), "-" for left alignment, a width and a ".precision". A placeholder
// without a fitting argument is left as it stands (and logged), so a text that
// does not match its caller never loses the rest of the message.
QString FormatText(const QString &Format, const QVariantList &Args);
