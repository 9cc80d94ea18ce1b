#pragma once
// One attached file of a document line (a contract's files, a waste record card's
// line): its stored id (0 while not stored), the file's path and a state byte (for the
// waste record cards 1 means deleted).
#include <QString>

class TFileLineItem
{
public:
    TFileLineItem() = default;
    TFileLineItem(int id, const QString &path, quint8 state) : Id(id), FilePath(path), State(state) {}
    void Assign(const TFileLineItem &Source) { *this = Source; }
    // The name part of the path.
    QString GetFileName() const;
    // "Not found" when no file exists at the path, else empty.
    QString GetStatusText() const;

    int Id = 0;
    QString FilePath;
    quint8 State = 0;
};
