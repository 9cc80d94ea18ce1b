#pragma once
// The texts form: a plain object (never shown, so console programs have it too); it
// holds the interface texts table and fills the text variables of vykResources.h in the
// dispatcher's language, when it is created and after every language switch.

#include "core/siLang.h"

#include <QStringList>
#include <QObject>

class TFormRes : public QObject
{
    Q_OBJECT
public:
    // Creates ModuleDispacher when it does not exist yet, links the form's
    // table to it, reads every table under :/texts/res and fills the variables.
    explicit TFormRes(QObject *Parent = nullptr);
    // Clears the variables (the form lives until the program ends).
    ~TFormRes() override;

    TsiLang *siLang_FormRes;

    // Lines of the tables that could not be read (logged as well).
    QStringList LoadErrors;

public Q_SLOTS:
    void FormCreate();
    void siLang_FormResChangeLanguage();
    // Every variable receives its key's text in the active language.
    void UpdateStrings();
};

extern TFormRes *FormRes;
