/*
 * Expands one key list into global texts, a table pairing key names with their addresses, and a
 * lookup hash built from that table on first use.
 */
#include "core/vykConst.h"
#include "core/vykTextVariablesAt.h"

#include <QHash>

#define VYK_TEXT(name) QString name;
#include "core/vykConstKeys.inc"
#undef VYK_TEXT

namespace {
struct TTextVar
{
    const char *Key;
    QString *Var;
};

const TTextVar kConstVars[] = {
#define VYK_TEXT(name) {#name, &name},
#include "core/vykConstKeys.inc"
#undef VYK_TEXT
};

const QHash<QString, QString *> &VarIndex()
{
    static const QHash<QString, QString *> index = [] {
        QHash<QString, QString *> h;
        for (const TTextVar &v : kConstVars)
            h.insert(QString::fromLatin1(v.Key), v.Var);
        return h;
    }();
    return index;
}
} // namespace

const QStringList &ConstTextKeys()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const TTextVar &v : kConstVars)
            k << QString::fromLatin1(v.Key);
        return k;
    }();
    return keys;
}

// The match is case-sensitive; an unknown key gives nullptr.
QString *ConstTextVariable(const QString &Key) { return VarIndex().value(Key, nullptr); }

// Index is not checked: it must lie within ConstTextKeys(), which has the same order.
QString *ConstTextVariableAt(qsizetype Index) { return kConstVars[Index].Var; }

void ClearConstTexts()
{
    // Only the contents go, so pointers handed out earlier stay valid.
    for (const TTextVar &v : kConstVars)
        v.Var->clear();
}
