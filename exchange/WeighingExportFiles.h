#pragma once
// The export of one stored weighing to the files other programs of the site (the
// accounting, the warehouse) pick up from the export folder:
//  - format 0: a list of 104 lines in the station's ANSI code page, <number>.txt;
//  - format 1: one ";"-separated line in code page 852, <number>.TXT, and its
//    number appended to the index WAGA.TXT;
//  - format 2: an Optima document-import XML document in UTF-8, <number>.xml.
// Any other format value writes format 0.
//
// Every file is written under a temporary name and renamed when complete, so a
// reader polling the folder never sees half a file; in format 1 the document file
// is written before the index names it. No error escapes: false tells the caller
// that nothing new is listed.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/ModuleCommonDBRoutines.h"

// The namespace of the Optima document-import format; [Export] OptimaXmlNamespace
// replaces it for sites whose import expects another.
extern const char *const DefaultOptimaXmlNamespace;

// The document number as a file name: every "/" (and every other character a path
// or a Windows share cannot hold in a name: \ : * ? " < > | and control characters)
// becomes "_"; a name of dots only gets a leading "_".
QString SafeDocumentName(const QString &Number);

// The contents each format writes (the line texts before encoding).
QStringList WeighingExportLines(const TAdditionalInfoRecWgt &Rec, const TAdditionalInfoCode &Codes);
QString WeighingExportCp852Line(const TAdditionalInfoRecWgt &Rec, const TAdditionalInfoCode &Codes);
// A control character (other than tab, LF, CR) that XML cannot carry is written as
// a blank; with Replaced given, each element that lost one is listed there as
// "<element>: U+0001 U+001B" (a code as "PLATNIK/KOD").
QStringList WeighingExportOptimaXml(const TAdditionalInfoRecWgt &Rec, const TAdditionalInfoCode &Codes,
                                    const QString &XmlNamespace, QStringList *Replaced = nullptr);
// What the operator is told of such blanks: the weighing's number and ID and each
// element with the characters' codes, in the interface language.
QString WeighingExportReplacedText(const TAdditionalInfoRecWgt &Rec, const QStringList &Replaced);

// The lines of an index file as a list (CR LF, CR or LF end a line; a line end at
// the very end adds no empty line).
QStringList SplitIndexLines(const QString &Text);

// Notice (when given) receives, for a complete XML file that holds blanks in place of
// control characters, WeighingExportReplacedText (also logged); empty otherwise.
bool ExportWeighingToFile(int Format, const QString &Folder, const TAdditionalInfoRecWgt &Rec,
                          const TAdditionalInfoCode &Codes,
                          const QString &XmlNamespace = QString::fromLatin1(DefaultOptimaXmlNamespace),
                          QString *Notice = nullptr);

// Installs ExportWeighingToFile as the station's WeighingFileExporter, with the XML
// namespace of the program's settings; a notice of replaced characters is shown to
// the operator in a box that does not wait (PostWarning).
void InstallWeighingFileExporter();
