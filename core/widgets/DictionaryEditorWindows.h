#pragma once
// The open instances of the customer editor and of the editors of dictionaries
// one to eleven. Each editor window sets its variable while it exists and clears
// it when it is destroyed (a QPointer clears itself when the window goes). The
// lookup edit frame asks whether one of them is open: while an editor is open,
// typing in a lookup field must not drop the pick list down over it.

#include <QPointer>
#include <QWidget>

extern QPointer<QWidget> FormCustomerAddOrEdit;
extern QPointer<QWidget> FormTabOneAddOrEdit;
extern QPointer<QWidget> FormTabTwoAddOrEdit;
extern QPointer<QWidget> FormTabThreeAddOrEdit;
extern QPointer<QWidget> FormTabFourAddOrEdit;
extern QPointer<QWidget> FormTabFiveAddOrEdit;
extern QPointer<QWidget> FormTabSixAddOrEdit;
extern QPointer<QWidget> FormTabSevenAddOrEdit;
extern QPointer<QWidget> FormTabEightAddOrEdit;
extern QPointer<QWidget> FormTabNineAddOrEdit;
extern QPointer<QWidget> FormTabTenAddOrEdit;
extern QPointer<QWidget> FormTabElevenAddOrEdit;

// True while any of the twelve editors exists.
bool IsDictionaryEditorOpen();
