#pragma once
// A list that a search fills says so while it is empty: the text is drawn in the
// middle of the view whenever it has no model or its model has no rows.
#include <QString>

class QAbstractItemView;

// Text: what fills the list ("Lista jest pusta: ...").
void InstallEmptyListHint(QAbstractItemView *View, const QString &Text);

// The hint of a list filled by its search button: names the button's caption.
QString SearchFillsListText(const QString &SearchCaption);
