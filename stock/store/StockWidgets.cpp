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
    static TStoreProductPicker picker = [](QWidget *Owner, TWeightOpt *Options, TItemSimpleStore &Item) {
        if (FormTabGrid) {
            FormTabGrid->raise();
            return false;
        }
        TCnfTable *products = Options ? Options->DictionaryTables[0].get() : nullptr;
        TFormTabGrid *w = TFormTabGrid::CreateForStore(Owner, Options, products, &Item);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w->exec() == QDialog::Accepted;
    };
    return picker;
}

TDecimalSpinBox::TDecimalSpinBox(QWidget *Parent) : QDoubleSpinBox(Parent)
{
    setDecimals(2);
    setRange(0, 9999999);
    setAlignment(Qt::AlignRight);
}

TDecimal TDecimalSpinBox::DecimalValue() const
{
    return TDecimal::FromDouble(value()).Round(decimals());
}

void TDecimalSpinBox::SetDecimalValue(const TDecimal &Value)
{
    setValue(Value.ToDouble());
}

QString TDecimalSpinBox::textFromValue(double Value) const
{
    return std::isfinite(Value) ? TDecimal::FromDouble(Value).Format(decimals()) : QString();
}

double TDecimalSpinBox::valueFromText(const QString &Text) const
{
    const auto d = TDecimal::Parse(Text.trimmed());
    return d ? d->ToDouble() : 0;
}

QValidator::State TDecimalSpinBox::validate(QString &Text, int &) const
{
    const QString t = Text.trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return QValidator::Intermediate;
    const QChar sep = FormatSettings().DecimalSeparator;
    QString probe = t;
    if (probe.endsWith(sep) || probe.endsWith(QLatin1Char('.')))
        probe.chop(1);
    const auto d = TDecimal::Parse(probe);
    if (!d)
        return QValidator::Invalid;
    const int dot = std::max(t.lastIndexOf(sep), t.lastIndexOf(QLatin1Char('.')));
    if (dot >= 0 && t.size() - dot - 1 > decimals())
        return QValidator::Invalid;
    const double v = d->ToDouble();
    if (v > maximum() || (v < minimum() && !(minimum() > 0 && v >= 0)))
        return QValidator::Invalid;
    return v < minimum() || probe != t ? QValidator::Intermediate : QValidator::Acceptable;
}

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
