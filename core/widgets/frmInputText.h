#pragma once
// The one-line text prompt: asks for a description, a delivery-note number, a
// status name or a device address with the caption, initial text and limits the
// caller puts into a TInputText record. On OK the record's Text holds the typed
// text without leading and trailing blanks; on Cancel it keeps its initial value.

#include <QDialog>

#include "core/vykTypes.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TsiLang;

class TFormInputText : public QDialog
{
    Q_OBJECT
public:
    // The record stays the caller's; the window neither owns nor frees it.
    TFormInputText(QWidget *Owner, TInputText *InputText);
    ~TFormInputText() override;

    void AkcOkExecute();
    void AkcCancelExecute();
    void UpdateStrings(int Language);

    QLabel *LblHeader = nullptr;
    QLabel *LblPass = nullptr;
    QLineEdit *edtInput = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QAction *AkcOk = nullptr;
    QAction *AkcCancel = nullptr;
    TInputText *InputText = nullptr;
    TsiLang *siLang_FormInputText = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};

// The open prompt; empty while none is open.
extern TFormInputText *FormInputText;

// The calling order of every caller: creates the prompt with the record, keeps it
// in FormInputText and shows it modally; true when the operator confirmed (the
// record's Text then holds the answer).
bool ExecuteInputText(QWidget *Owner, TInputText &InputText);

// The database owner's password, typed blind in the same prompt (the caption names
// the login); false when the operator cancels. The password is only handed back.
bool AskOwnerPasswordBox(QWidget *Owner, const QString &Caption, QString &Password);
