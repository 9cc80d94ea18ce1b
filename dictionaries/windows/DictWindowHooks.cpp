/*
 * Keeps the process-wide hooks and target lists through which the dictionary windows reach other
 * windows, and works out the current user's rights. Each registry is a function-local static
 * returned by reference, built on first use, so callers change the one shared object.
 */
#include "dictionaries/windows/DictWindowHooks.h"

#include <QApplication>

#include "core/widgets/frmAccessRights.h"
#include "core/modUser.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/MainActions.h"
#include "shell/StationAdapters.h"
#include "shell/frmMainVyk.h"

TDictWindowHooks &DictWindowHooks()
{
    static TDictWindowHooks hooks;
    return hooks;
}

bool WeighingLookupWanted()
{
    // Each hook is tested before it is called; an unset one counts as a closed window.
    const TDictWindowHooks &h = DictWindowHooks();
    const bool weighing = h.WeighingWindowOpen && h.WeighingWindowOpen();
    const bool composition = h.CompositionWindowOpen && h.CompositionWindowOpen();
    return weighing && !composition;
}

bool OpenOtherWindow(const QString &Name, const QString &Caption, QWidget *Owner)
{
    if (WindowRegistry().Open(Name, Owner))
        return true;
    // Not reached from a list: an action whose window nobody registered is not offered.
    const QString text = QStringLiteral("\"%1\" (%2) opens no window at this station")
                             .arg(QString(Caption).remove(QLatin1Char('&')), Name);
    // The notice comes in addition to the log line below, not in its place.
    if (DictWindowHooks().Notice)
        DictWindowHooks().Notice(text);
    qWarning("vyk.slots: %s", qPrintable(text));
    return false;
}

bool HasDictRight(int Category, int RightType, TWeightOpt *Options)
{
    const TUser &u = CurrentUserOrDefault();
    if (u.Level < 2)
        return true;
    TUserAccessRight rights;
    LoadUserRights(rights, u.Id, Options);
    return rights.HasRight(Category, RightType);
}

TDictRights LoadDictRights(int Category, TWeightOpt *Options)
{
    TDictRights r;
    const TUser &u = CurrentUserOrDefault();
    r.CanImport = u.Level < 2;
    // Levels 0 and 1 keep the struct's defaults, so CodeOnly stays false for them, although
    // HasDictRight answers true for type 13.
    if (u.Level < 2)
        return r;
    TUserAccessRight rights;
    LoadUserRights(rights, u.Id, Options);
    r.CanAdd = rights.HasRight(Category, 1);
    r.CanEdit = rights.HasRight(Category, 2);
    r.CanDelete = rights.HasRight(Category, 3);
    r.CodeOnly = rights.HasRight(Category, 13);
    return r;
}

std::vector<TTabChoiceTarget> &TabChoiceTargets()
{
    static std::vector<TTabChoiceTarget> targets;
    return targets;
}

bool DeliverTabChoice(const TTabChoice &Choice)
{
    // Targets are asked in list order and empty ones are skipped. A target must not add to or
    // remove from this list while it runs, since that would invalidate the loop's iterators.
    for (const TTabChoiceTarget &t : TabChoiceTargets())
        if (t && t(Choice))
            return true;
    return false;
}

QString DictMessageCaption() { return QApplication::applicationName(); }

std::vector<TCustomerMemoTarget> &CustomerMemoTargets()
{
    static std::vector<TCustomerMemoTarget> targets;
    return targets;
}

TIncidentalTarget &IncidentalCustomerTarget()
{
    static TIncidentalTarget target;
    return target;
}
