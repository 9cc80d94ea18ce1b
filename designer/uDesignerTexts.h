#pragma once
// The report designer's texts, built in for its three languages (1 Polish,
// 2 English, 3 German; any other number reads Polish, the catalogue's default).
// A text file in the language folder named after the language ("Polish.tsv",
// "English.tsv", "German.tsv") overrides any of them: UTF-8, one "key<TAB>text"
// per line, "\n" for a line break, lines starting with "#" ignored.

#include <QHash>
#include <QString>

#include <vector>

#include "printouts/engine/vykReport.h"

class TDesignerTexts
{
public:
    // The language and its override file (none when the folder is empty or the
    // file missing).
    void SetLanguage(int Language, const QString &LanguageFolder);
    int Language() const { return m_language; }
    QString Text(const char *Key) const;
    // The override file's name for a language: "Polish.tsv", "English.tsv", "German.tsv".
    static QString OverrideFileName(int Language);
    // Whether an override file was read.
    bool Overridden() const { return !m_override.isEmpty(); }

private:
    int m_language = 1;
    QHash<QString, QString> m_override;
};

// The band kinds in the order the designer offers them, and each one's text.
const std::vector<vykreport::TBandKind> &DesignerBandKinds();
QString BandKindText(const TDesignerTexts &Texts, vykreport::TBandKind Kind);
// The caption of an item kind ("Tekst", "Linia" ...).
QString ItemKindText(const TDesignerTexts &Texts, vykreport::TObjectKind Kind);
