#pragma once
// The white caption strip at the top of the record editors: the add and edit
// pictures (one shown at a time) and the bold caption.
class QFrame;
class QLabel;
class QWidget;

struct TEditorCaption
{
    QFrame *Strip = nullptr;
    QLabel *ImgAdd = nullptr;
    QLabel *ImgEdit = nullptr; // hidden until the editor edits
    QLabel *Caption = nullptr; // object name "LblInfoForm"
};

TEditorCaption BuildEditorCaption(QWidget *Owner);
