#pragma once
// Packing one file into a 7z archive (compression level 3) beside it and unpacking the
// first file of such an archive, for the archived waste summaries.
#include <QString>

class TZipHelper
{
public:
    // <file>.7z holding the file under its own name; empty (Error says why) on failure.
    static QString Pack(const QString &FileName, QString *Error = nullptr);
    // <archive>.7unzip with the first file entry of the archive; empty on failure.
    static QString Unpack(const QString &FileName, QString *Error = nullptr);
};
