#pragma once
// The "Import" of the customer list and of the dictionary grids: the file choice,
// the separator question for text files, the reading with the shared progress
// window, and the preview in which the operator imports. The grid reloads its
// records afterwards.
#include <QString>

#include <functional>

class QWidget;
struct TDictImportRequest;

class TDictionaryImport
{
public:
    // The file dialog's filter.
    static QString FileFilter();
    // The file to import; empty when the operator cancels. A file dialog by default.
    std::function<QString(QWidget *Owner)> ChooseFile;

    // True when the file was read and the preview shown (the grid reloads then).
    bool Run(QWidget *Owner, const TDictImportRequest &Request);
    // Message of the last run that found nothing to import (shown to the operator).
    QString LastMessage;
};
