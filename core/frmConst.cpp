/*
 * Reads the constants table and copies its texts into the constant text variables, while the
 * object is built and again at every language change, until the instance held in FormConst clears
 * them on destruction.
 */
#include "core/frmConst.h"

#include "core/ModuleDispacher.h"
#include "core/vykConst.h"
#include "core/vykTextVariablesAt.h"

TFormConst *FormConst = nullptr;

TFormConst::TFormConst(QObject *Parent)
    : QObject(Parent)
    , siLang_FormConst(new TsiLang(this, EnsureModuleDispacher()->siLangDispatcher))
{
    setObjectName(QStringLiteral("FormConst"));
    siLang_FormConst->setObjectName(QStringLiteral("siLang_FormConst"));
    InitTextResources();
    // The table read beside the start when it was (see PrepareTextFolderBeside).
    const QString folder = QStringLiteral(":/texts/const");
    // A table that already has entries goes straight to LoadFolder; an empty one reads the folder
    // only when no prepared copy could be taken.
    if (siLang_FormConst->Table.Count() != 0 || !TakePreparedTextFolder(folder, siLang_FormConst->Table, &LoadErrors))
        siLang_FormConst->Table.LoadFolder(folder, &LoadErrors);
    connect(siLang_FormConst, &TsiLang::OnChangeLanguage, this, &TFormConst::siLang_FormConstChangeLanguage);
    if (!FormConst)
        FormConst = this;
    FormCreate();
}

TFormConst::~TFormConst()
{
    if (FormConst == this) {
        FormConst = nullptr;
        ClearConstTexts();
    }
}

void TFormConst::FormCreate() { UpdateStrings(); }

void TFormConst::siLang_FormConstChangeLanguage() { UpdateStrings(); }

void TFormConst::UpdateStrings()
{
    const int language = siLang_FormConst->ActiveLanguage();
    const QStringList &keys = ConstTextKeys();
    // Keys and variables are paired by position, so index i must mean the same text in both.
    for (qsizetype i = 0; i < keys.size(); ++i)
        *ConstTextVariableAt(i) = siLang_FormConst->Table.GetTextOrDefault(keys.at(i), language);
}
