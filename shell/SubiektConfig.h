#pragma once
// Settings of the Subiekt accounting link ([Subiekt], loaded with the station options).

#include <QString>

class TSubiektConfig
{
public:
    TSubiektConfig() = default;

    bool Active = false; // warehouse documents are made in Subiekt (CreateDocuments)
    QString Text1;       // the Subiekt user (User)
    QString Text2;       // and password (Pass); never logged
    // 1 prints each Subiekt document through its print method with true,
    // 2 with false; any other value does not print.
    int PrintMode = 0; // PrintMode
};
