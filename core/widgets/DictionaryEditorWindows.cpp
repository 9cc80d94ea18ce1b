#include "core/widgets/DictionaryEditorWindows.h"

QPointer<QWidget> FormCustomerAddOrEdit;
QPointer<QWidget> FormTabOneAddOrEdit;
QPointer<QWidget> FormTabTwoAddOrEdit;
QPointer<QWidget> FormTabThreeAddOrEdit;
QPointer<QWidget> FormTabFourAddOrEdit;
QPointer<QWidget> FormTabFiveAddOrEdit;
QPointer<QWidget> FormTabSixAddOrEdit;
QPointer<QWidget> FormTabSevenAddOrEdit;
QPointer<QWidget> FormTabEightAddOrEdit;
QPointer<QWidget> FormTabNineAddOrEdit;
QPointer<QWidget> FormTabTenAddOrEdit;
QPointer<QWidget> FormTabElevenAddOrEdit;

bool IsDictionaryEditorOpen()
{
    const QPointer<QWidget> *editors[] = {
        &FormCustomerAddOrEdit, &FormTabOneAddOrEdit,   &FormTabTwoAddOrEdit,  &FormTabThreeAddOrEdit,
        &FormTabFourAddOrEdit,  &FormTabFiveAddOrEdit,  &FormTabSixAddOrEdit,  &FormTabSevenAddOrEdit,
        &FormTabEightAddOrEdit, &FormTabNineAddOrEdit,  &FormTabTenAddOrEdit,  &FormTabElevenAddOrEdit,
    };
    for (const QPointer<QWidget> *e : editors)
        if (!e->isNull())
            return true;
    return false;
}
