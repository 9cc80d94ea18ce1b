#pragma once
// What the stock and packaging windows share: a spin box for exact masses and counts
// that takes the station's decimal separator or a point, and the Enter chain of a
// form (Enter in a field moves to the next one and ends at the OK button; the Enter
// key press itself goes no further).
#include <QDoubleSpinBox>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

#include "invoices/model/decimal/Decimal.h"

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

class TDecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit TDecimalSpinBox(QWidget *Parent = nullptr);
    // The value with the box's decimals, exactly.
    TDecimal DecimalValue() const;
    void SetDecimalValue(const TDecimal &Value);

protected:
    QString textFromValue(double Value) const override;
    double valueFromText(const QString &Text) const override;
    QValidator::State validate(QString &Text, int &Pos) const override;
};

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
