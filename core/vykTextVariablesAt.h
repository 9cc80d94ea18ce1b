#pragma once
// The text variables by their place in the key lists of core/vykResources.h and
// core/vykConst.h, found without a search (the text forms fill them in that order).
#include <QtGlobal>

class QString;

QString *ResourceTextVariableAt(qsizetype Index);
QString *ConstTextVariableAt(qsizetype Index);
