#pragma once
// The station's shared helpers for windows: the operator message boxes,
// switching groups of controls and the focus colouring of edits. Main thread.
#include <QAction>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <initializer_list>

#include "core/vykUtils.h"

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QTableView;
class QWidget;

// The caption for a message box button (Yes, No, Ok, Cancel, Abort, Retry,
// Ignore, YesToAll, NoToAll, Help); the empty text for other buttons.
QString DialogButtonCaption(QMessageBox::StandardButton Button);
QString DialogButtonCaption(QMessageBox::StandardButton Button, int Language);

// ---------------------------------------------------------------------------
// Message boxes. Each shows a modal box over the active window and waits for the
// operator. SystemModal makes the box application-modal and keeps it above every
// window. Button texts follow the interface language.

void ShowWarning(const QString &Text, const QString &Caption, bool SystemModal = false);
void ShowInfo(const QString &Text, const QString &Caption, bool SystemModal = false);
// Caption: the application title.
void ShowError(const QString &Text, bool SystemModal = true);
// Yes and No, Yes the default; true only when the operator chose Yes.
bool AskYesNo(const QString &Text, bool SystemModal = false);
bool AskYesNoError(const QString &Text, bool SystemModal = false);

// The same boxes without waiting, for serial-port and socket events and device
// timers, which must never run a nested event loop: the box is shown and the call
// returns at once. While a box of the same caption and text is still open no
// second one is stacked on it (a dead port reports once, not at every retry).
// Returns the box shown, or the one already open.
QMessageBox *PostWarning(const QString &Text, const QString &Caption, bool SystemModal = false);
QMessageBox *PostError(const QString &Text, bool SystemModal = true);

// ---------------------------------------------------------------------------
// Files the station wrote and hands to the desktop (workbooks, PDFs, pictures).

// The desktop's program for a file: true when one took it. The desktop's opener
// (xdg-open) starts even when no program takes the type, so the type's program is
// asked first. Tests replace it.
extern std::function<bool(const QString &File)> DesktopOpenFile;
// How the operator learns where a file went when no program opened it: a box that
// does not stop the caller. Tests replace it.
extern std::function<void(const QString &Text)> SavedFileNotice;
// Shows File in the desktop's program for it; when none opens it, the operator is
// told where it was saved ("Plik zapisano w ..."). True when a program took it.
bool OpenSavedFile(const QString &File);
// The text OpenSavedFile tells: the file's full path in it.
QString SavedFileNotOpenedText(const QString &File);

// The translated caption of a standard message-box button ("Tak", "Nie", "Anuluj"
// ...) in the language dispatcher's active language; empty for a button the
// texts have no caption for (it keeps Qt's own text).
QString MessageBoxButtonCaption(QMessageBox::StandardButton button);

// ---------------------------------------------------------------------------
// Control groups: the value is applied to every element in order.

// Line edits get the base colour of an enabled edit when enabled and the button
// face colour when disabled; group boxes grey their title the same way; then every
// control is enabled or disabled.
void EnableControls(std::initializer_list<QWidget *> Controls, bool Enabled);
void EnableActions(std::initializer_list<QAction *> Actions, bool Enabled);
void ShowControls(std::initializer_list<QWidget *> Controls, bool Visible);
// Moves every control by Delta pixels down (a negative Delta moves up).
void MoveControlsDown(std::initializer_list<QWidget *> Controls, int Delta);
// The caption of labels, buttons and group boxes, the text of edits and editable
// combo boxes.
void SetControlsText(std::initializer_list<QWidget *> Controls, const QString &Text);
void SetControlsLeft(std::initializer_list<QWidget *> Controls, int Left);

// Actions held back for a while (a store that runs): Hold disables those of the
// actions that are enabled and remembers them, Release enables again the ones it
// disabled that still exist. An action that was disabled stays so.
class THeldActions
{
public:
    void Hold(const QList<QAction *> &Actions);
    void Release();

private:
    QList<QPointer<QAction>> m_held;
};

// Gives the focus to the control when it can take it (shown, enabled, accepting
// focus, on a shown and enabled parent chain); false otherwise. Never throws.
bool SafeSetFocus(QWidget *Control);
// Widens the drop-down list of the box so that its longest item fits; returns the
// width given to the list.
int FitComboDropDownWidth(QComboBox *ComboBox);
// Index of the first item equal to Text (case-sensitive, whole text); -1 for none.
int IndexOfComboText(const QComboBox *ComboBox, const QString &Text);
// Decimals of a numeric spin box and its step: 0 -> 10, 1 or 2 -> 1, 3 -> 0.01; any
// other count of decimals keeps the step.
void SetSpinEditDecimals(QDoubleSpinBox *SpinEdit, int Decimals);
// The locale of an interface language (1..14): date editors and calendars take it
// when they are first shown, so that their month and day names follow the
// interface, not the system.
QLocale InterfaceLocale(int Language);
// Widens the columns (from From on) that are narrower than their titles; every
// horizontal header gets it when first shown and for columns added later.
void FitHeaderToTitles(class QHeaderView *Header, int From = 0);
// The column titles from the model's FieldDisplayLabelRole header data (vykUtils.h).
void SetGridTitlesFromFields(QTableView *Grid);
// Touch-screen layout of a grid: font and header font size 12, columns 10 pixels wider.
void SetGridLargeFont(QTableView *Grid);

// The selected row of a grid in bold white on the highlight colour.
class TBoldSelectionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// Edit fields and combo boxes of a window turn light yellow while they have the
// focus and get their own colour back when they lose it. Install once per window;
// it follows controls added later and is removed with the window.
class TFocusColorFilter : public QObject
{
    Q_OBJECT
public:
    explicit TFocusColorFilter(QWidget *window);
    static QColor FocusColor();
    // Whether the control is one that this colouring applies to.
    static bool IsColoredControl(const QWidget *w);

private:
    void OnFocusChanged(QWidget *old, QWidget *now);
    void Restore();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_colored;
    QPalette m_savedPalette;
    bool m_hadOwnPalette = false;
};
// Installs the focus colouring on the window (idempotent); returns the filter.
TFocusColorFilter *InstallFocusColoring(QWidget *window);

// Turns what the operator types into the edit to upper case as it is typed,
// keeping the cursor where it was.
void MakeUpperCaseInput(QLineEdit *Edit);

