#pragma once
// One item of the wizard's two check lists: what it stands for and its caption.
#include <QString>

class TItemDBBase
{
public:
    enum TKind : int { Settings = 0, LocalDatabase = 1, ExeFile = 2 };

    TItemDBBase() = default;
    TItemDBBase(int Kind, const QString &Caption) : Kind(Kind), Caption(Caption) {}

    int Kind = LocalDatabase;
    QString Caption;
};
