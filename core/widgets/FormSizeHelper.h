#pragma once
// Keeps a drop-down picker's size in its form storage ("FormHeight" and
// "FormWidth"). The picker applies a restored size on its first show only.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "core/widgets/FormStorage.h"

class TFormSizeHelper
{
public:
    TFormSizeHelper(QWidget *Form, TFormStorage *Storage);
    // Detaches its values from the storage (the storage may outlive it).
    ~TFormSizeHelper();
    TFormSizeHelper(const TFormSizeHelper &) = delete;
    TFormSizeHelper &operator=(const TFormSizeHelper &) = delete;

    void SaveValue(TStoredValue &Value, QString &Text);
    void RestoreValue(TStoredValue &Value, const QString &Text);
    // Restored sizes above 0 become the window's height and width.
    void ApplyRestoredSize();

    QPointer<QWidget> Form;
    QPointer<TFormStorage> Storage;
    int RestoredHeight = 0;
    int RestoredWidth = 0;

private:
    std::vector<TStoredValue *> m_values;
};
