#pragma once
// The parts every record editor shares: the white caption strip at the top (the
// add and edit pictures, one shown at a time, and the bold caption) and the OK and
// Cancel row at the bottom.
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct TEditorCaption
{
    QFrame *Strip = nullptr;
    QLabel *ImgAdd = nullptr;
    QLabel *ImgEdit = nullptr; // hidden until the editor edits
    QLabel *Caption = nullptr; // object name "LblInfoForm"
};

TEditorCaption BuildEditorCaption(QWidget *Owner);

struct TEditorButtons
{
    QPushButton *Ok = nullptr;     // "BtnOK", the default button
    QPushButton *Cancel = nullptr; // "BtnCancel", rejects the editor
};

// A rule and the OK / Cancel row, added to the editor's layout; Cancel rejects.
TEditorButtons AddEditorButtons(QDialog *Owner, QVBoxLayout *Layout);
