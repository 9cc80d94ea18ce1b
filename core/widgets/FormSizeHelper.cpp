/*
 * Links a window's height and width to two named values of its form storage. Saving reads the
 * window's current size, while restoring only notes the numbers, and the window changes when
 * ApplyRestoredSize is called.
 */
#include "core/widgets/FormSizeHelper.h"

#include "core/widgets/FormStorage.h"

TFormSizeHelper::TFormSizeHelper(QWidget *Form_, TFormStorage *Storage_) : Form(Form_), Storage(Storage_)
{
    if (!Storage)
        return;
    auto save = [this](TStoredValue &v, QString &t) { SaveValue(v, t); };
    auto restore = [this](TStoredValue &v, const QString &t) { RestoreValue(v, t); };
    m_values.push_back(Storage->AddStoredValue(QStringLiteral("FormHeight"), QStringLiteral("0"), save, restore));
    m_values.push_back(Storage->AddStoredValue(QStringLiteral("FormWidth"), QStringLiteral("0"), save, restore));
}

void TFormSizeHelper::SaveValue(TStoredValue &Value, QString &Text)
{
    if (!Form)
        return;
    if (Value.Name == QLatin1String("FormHeight"))
        Text = QString::number(Form->height());
    else if (Value.Name == QLatin1String("FormWidth"))
        Text = QString::number(Form->width());
}

// The default "0", a negative number or unreadable text leaves the noted size at 0, which
// ApplyRestoredSize takes as nothing to apply.
void TFormSizeHelper::RestoreValue(TStoredValue &Value, const QString &Text)
{
    bool ok = false;
    const int v = Text.toInt(&ok);
    if (!ok || v <= 0)
        return;
    if (Value.Name == QLatin1String("FormHeight"))
        RestoredHeight = v;
    else if (Value.Name == QLatin1String("FormWidth"))
        RestoredWidth = v;
}

void TFormSizeHelper::ApplyRestoredSize()
{
    if (!Form)
        return;
    // Each dimension applies alone: a 300x200 window with a restored height of 250 and no restored
    // width becomes 300x250.
    if (RestoredHeight > 0)
        Form->resize(Form->width(), RestoredHeight);
    if (RestoredWidth > 0)
        Form->resize(RestoredWidth, Form->height());
}

// The callbacks capture this object, so they must be cleared before it goes.
TFormSizeHelper::~TFormSizeHelper()
{
    if (!Storage)
        return;
    for (TStoredValue *v : m_values) {
        v->OnSave = nullptr;
        v->OnRestore = nullptr;
    }
}
