#pragma once
// The constants form: a plain object (never shown, so console programs have it too); it
// holds the constants table and fills the constant text variables of vykConst.h in the
// dispatcher's language, when it is created and after every language switch.

#include "core/siLang.h"

#include <QStringList>
#include <QObject>

class TFormConst : public QObject
{
    Q_OBJECT
public:
    // Creates ModuleDispacher when it does not exist yet, links the form's
    // table to it, reads every table under :/texts/const and fills the variables.
    explicit TFormConst(QObject *Parent = nullptr);
    // Clears the variables (the form lives until the program ends).
    ~TFormConst() override;

    TsiLang *siLang_FormConst;

    // Lines of the tables that could not be read (logged as well).
    QStringList LoadErrors;

public Q_SLOTS:
    void FormCreate();
    void siLang_FormConstChangeLanguage();
    // Every variable receives its key's text in the active language.
    void UpdateStrings();
};

extern TFormConst *FormConst;
