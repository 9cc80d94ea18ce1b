#include "dictionaries/windows/TabOneWindows.h"

#include "dictionaries/windows/DictWindowHooks.h"

void OpenProductEditor(QWidget *Owner, TWeightOpt *, TCnfTable *, int)
{
    OpenOtherWindow(QStringLiteral("FormTabOneAddOrEdit"), QStringLiteral("Produkt"), Owner);
}

void OpenProductNotes(QWidget *Owner, int)
{
    OpenOtherWindow(QStringLiteral("FormProductNotes"), QStringLiteral("Notatka dla produktu"), Owner);
}
