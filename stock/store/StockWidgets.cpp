/*
 * Small helpers for the stock windows: a rights question, the products' display name, a
 * replaceable product picker and the Enter key chain. The chain is an event filter with a table
 * from widget to target: Link fills the table and installs the filter, and eventFilter looks up
 * the widget that got the key.
 */
#include "stock/store/StockWidgets.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

#include "core/ItemSimpleStore.h"
#include "core/modUser.h"
#include "core/vykPlatform.h"
#include "core/widgets/frmAccessRights.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/StationAdapters.h"
#include "shell/vykWeightClasses.h"

bool StockUserHasRight(int RightType, TWeightOpt *Options)
{
    // Levels below 2 pass without their rights being read. For the others the rights are loaded
    // again at each call, as nothing is cached here.
    const TUser &u = CurrentUserOrDefault();
    if (u.Level < 2)
        return true;
    TUserAccessRight r;
    LoadUserRights(r, u.Id, Options);
    return r.HasRight(15, RightType);
}

QString StockProductsName(const TWeightOpt *Options)
{
    const QString name = Options && Options->DictionaryTables[0] ? Options->DictionaryTables[0]->Name.trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("Produkt") : name;
}

TStoreProductPicker &StoreProductPicker()
{
    // The reference returned is to this one static object, so assigning to it replaces the picker
    // for every later caller. An open FormTabGrid is raised instead of opening a second, and the
    // answer is then false.
    static TStoreProductPicker picker = [](QWidget *Owner, TWeightOpt *Options, TItemSimpleStore &Item) {
        if (FormTabGrid) {
            FormTabGrid->raise();
            return false;
        }
        TCnfTable *products = Options ? Options->DictionaryTables[0].get() : nullptr;
        TFormTabGrid *w = TFormTabGrid::CreateForStore(Owner, Options, products, &Item);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The dialog frees itself, so w must not be touched after exec; the result travels through
        // Item.
        return w->exec() == QDialog::Accepted;
    };
    return picker;
}

// A widget has one target: linking it again replaces the earlier one.
void TEnterChain::Link(QWidget *From, QWidget *To, bool Press)
{
    if (!From)
        return;
    m_next.insert(From, {To, Press});
    From->installEventFilter(this);
    // A spin box hands its keys to its line edit first.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(From))
        if (auto *edit = spin->findChild<QLineEdit *>()) {
            m_next.insert(edit, {To, Press});
            edit->installEventFilter(this);
        }
}

bool TEnterChain::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const auto it = m_next.constFind(Watched);
            if (it != m_next.constEnd()) {
                // A target destroyed meanwhile reads as null. Enter is still consumed then, so it
                // does not reach the dialog.
                if (QWidget *to = it->To) {
                    if (it->Press && qobject_cast<QAbstractButton *>(to))
                        static_cast<QAbstractButton *>(to)->click();
                    else
                        to->setFocus(Qt::TabFocusReason);
                }
                return true;
            }
        }
    }
    return QObject::eventFilter(Watched, Event);
}
