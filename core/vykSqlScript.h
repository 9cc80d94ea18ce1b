#pragma once
// Splitting SQL scripts in the format isql reads: statements end with ";" or with
// the terminator set by "SET TERM x ;" (procedures and triggers); "--" and "/* */"
// comments; a "COMMIT;" line is accepted and dropped. The station's schema set-up
// and the SQL console both split their scripts here. QtCore only.

#include <QList>
#include <QString>
#include <QStringList>

struct TSqlScriptStatement
{
    QString Text; // without comments and terminator, trimmed
    int Line = 0; // line of the script (from 1) where the statement begins
};

// The statements of one script with the line each begins on.
QList<TSqlScriptStatement> SplitSqlScriptStatements(const QString &text);

// The statements of one script, without comments and terminators.
QStringList SplitSqlScript(const QString &text);
