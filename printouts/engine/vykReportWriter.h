#pragma once
// Writing a template back to its file: everything TReport::LoadFromJson reads, so
// that loading what was written gives the same objects. Lengths go out in the
// template's own units (millimetres, or for a dot-matrix template characters and
// lines), rounded to a millionth of a unit, which gives back the loaded values.

#include <QByteArray>
#include <QString>

#include "printouts/engine/vykReport.h"

namespace vykreport {

// The template as JSON text; picture files are written as they were loaded.
QByteArray TemplateToJson(const TReport &Report);

// Writes the template whole or not at all (the old file stays when anything
// fails); false with the reason in Error. A picture given relative to the
// template's old folder (OldFolder, empty: the new file's folder) is written
// relative to the new file's folder, so it still names the same file.
bool SaveTemplateFile(const TReport &Report, const QString &FileName, const QString &OldFolder, QString *Error);

} // namespace vykreport
