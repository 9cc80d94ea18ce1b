/*
 * Does for the interface texts what the constants form does for the constants: loads one table,
 * copies it into the text variables, repeats the copy at each language change and clears them with
 * the instance held in FormRes.
 */
#include "core/frmRes.h"

#include "core/ModuleDispacher.h"
#include "core/vykResources.h"
#include "core/vykTextVariablesAt.h"

TFormRes *FormRes = nullptr;

TFormRes::TFormRes(QObject *Parent)
    : QObject(Parent)
    , siLang_FormRes(new TsiLang(this, EnsureModuleDispacher()->siLangDispatcher))
{
    setObjectName(QStringLiteral("FormRes"));
    siLang_FormRes->setObjectName(QStringLiteral("siLang_FormRes"));
    InitTextResources();
    // The table read beside the start when it was (see PrepareTextFolderBeside).
    const QString folder = QStringLiteral(":/texts/res");
    // The prepared copy is tried for an empty table only; in the other cases the folder itself is
    // read.
    if (siLang_FormRes->Table.Count() != 0 || !TakePreparedTextFolder(folder, siLang_FormRes->Table, &LoadErrors))
        siLang_FormRes->Table.LoadFolder(folder, &LoadErrors);
    connect(siLang_FormRes, &TsiLang::OnChangeLanguage, this, &TFormRes::siLang_FormResChangeLanguage);
    if (!FormRes)
        FormRes = this;
    FormCreate();
}

TFormRes::~TFormRes()
{
    if (FormRes == this) {
        FormRes = nullptr;
        ClearResourceTexts();
    }
}

void TFormRes::FormCreate() { UpdateStrings(); }

void TFormRes::siLang_FormResChangeLanguage() { UpdateStrings(); }

// The whole set is copied again, because the variables hold the texts of one language at a time.
void TFormRes::UpdateStrings()
{
    const int language = siLang_FormRes->ActiveLanguage();
    const QStringList &keys = ResourceTextKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        *ResourceTextVariableAt(i) = siLang_FormRes->Table.GetTextOrDefault(keys.at(i), language);
}
