#pragma once
// What the stock and packaging windows share: the exact decimal spin box (now in
// core/widgets, included here for them), and the Enter chain of a form (Enter in a
// field moves to the next one and ends at the OK button; the Enter key press itself
// goes no further).
#include "core/widgets/vykDecimalSpinBox.h"
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

#include "core/decimal/Decimal.h"

class TItemSimpleStore;
class TWeightOpt;

// Rights of the stock windows (1 add, 2 edit, 3 delete): service users and
// administrators have them all, other users as their stock rights say (listed only
// while the station keeps stock).
bool StockUserHasRight(int RightType, TWeightOpt *Options);
// The configured name of dictionary tab one (the products).
QString StockProductsName(const TWeightOpt *Options);
// The picker of one store's products (tab one of the dictionaries): Item in, Item
// out; true on OK. Tests replace it.
using TStoreProductPicker = std::function<bool(QWidget *Owner, TWeightOpt *Options, TItemSimpleStore &Item)>;
TStoreProductPicker &StoreProductPicker();

class TEnterChain : public QObject
{
    Q_OBJECT
public:
    explicit TEnterChain(QObject *Parent) : QObject(Parent) {}
    // Enter in From moves the focus to To (a button is focused, not pressed, unless
    // Press is set).
    void Link(QWidget *From, QWidget *To, bool Press = false);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    struct TNext
    {
        QPointer<QWidget> To;
        bool Press = false;
    };
    QHash<QObject *, TNext> m_next;
};
