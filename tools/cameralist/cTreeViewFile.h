#pragma once
// What one node of the camera list stands for: a category (camera make or
// model) or a command of it.
#include <QString>

class TTreeViewFile
{
public:
    // A command: its code (the address template) and description.
    TTreeViewFile(const QString &Caption, const QString &Info) : Caption(Caption), Info(Info), IsCategory(false) {}
    // A category.
    explicit TTreeViewFile(const QString &Caption) : Caption(Caption), IsCategory(true) {}

    QString Caption;
    QString Info;
    bool IsCategory;
};
