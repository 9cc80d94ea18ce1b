/*
 * Runs a lookup field by filtering the events of its own line edit: key presses go through
 * EdtKeyDown, which consumes them, reports them through a callback or opens the pick list by
 * triggering ListAction. Typed characters still reach the edit, whose textChanged signal runs
 * EdtChange, and this restarts the timer that hands SearchText to OnSearch. FreeText and
 * SettingValue both cut that chain, the second just while SetValue writes the text. PickList,
 * ListAction and the callbacks are left for the owner to set and are tested before use, so the
 * field also works without them.
 */
#include "core/widgets/frameWeight.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>
#include <QValidator>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

namespace {

const QColor kEditFocusColor(255, 255, 168);
const QColor kFrameFocusColor(255, 149, 43);

class TUpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Rewrites the input in place, which QValidator allows, and accepts everything, so no
    // keystroke is refused and only the case changes.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

void SetFontPixelSize(QWidget *w, int size, bool bold)
{
    QFont f = w->font();
    f.setPixelSize(size);
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

TFrmWeight::TFrmWeight(QWidget *Owner, int FrameIndex_) : QFrame(Owner), FrameIndex(FrameIndex_)
{
    setObjectName(QStringLiteral("FrmWeight"));
    resize(759, 27);
    setMinimumHeight(27);
    QFont base(QStringLiteral("Tahoma"));
    base.setPixelSize(13);
    setFont(base);
    setAutoFillBackground(true);
    SetFrameColor(QApplication::palette().color(QPalette::Button));

    Lbl = new QLabel(QStringLiteral("KONTRAHENT"), this);
    Lbl->setObjectName(QStringLiteral("Lbl"));
    SetFontPixelSize(Lbl, 13, true);
    Lbl->move(14, 6);
    Lbl->adjustSize();

    lblCode = new QLabel(QStringLiteral("- - -"), this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetFontPixelSize(lblCode, 13, true);
    QPalette cp = lblCode->palette();
    cp.setColor(QPalette::WindowText, Qt::blue);
    lblCode->setPalette(cp);
    // The label's right edge stands 5 px before the edit: 122 + 80 = 202, and the edit starts at
    // 207.
    lblCode->setGeometry(207 - 80 - 5, 6, 80, 16);
    lblCode->hide();

    Edt = new QLineEdit(this);
    Edt->setObjectName(QStringLiteral("Edt"));
    Edt->setGeometry(207, 4, 451, 22);
    Edt->setFrame(false);
    Edt->setMaxLength(50);
    SetFontPixelSize(Edt, 13, true);
    QPalette ep = Edt->palette();
    ep.setColor(QPalette::Text, Qt::blue);
    Edt->setPalette(ep);
    Edt->installEventFilter(this);
    Edt->setProperty("vykOwnFocusColor", true); // EdtEnter and EdtExit colour it
    connect(Edt, &QLineEdit::textChanged, this, [this] { EdtChange(); });

    SpdBtnGrid = new QToolButton(this);
    SpdBtnGrid->setObjectName(QStringLiteral("SpdBtnGrid"));
    SpdBtnGrid->setAutoRaise(true);
    SpdBtnGrid->setGeometry(661, 1, 32, 24);
    SpdBtnGrid->setFocusPolicy(Qt::NoFocus);
    SpdBtnGrid->setArrowType(Qt::DownArrow);
    BtnAdd = new QToolButton(this);
    BtnAdd->setObjectName(QStringLiteral("BtnAdd"));
    BtnAdd->setAutoRaise(true);
    BtnAdd->setGeometry(696, 1, 51, 24);
    BtnAdd->setFocusPolicy(Qt::NoFocus);
    BtnAdd->setText(QStringLiteral("+"));

    TimerSearch = new QTimer(this);
    TimerSearch->setObjectName(QStringLiteral("TimerSearch"));
    // The timer repeats, so TimerSearchTimer has to stop it to get a single search per pause.
    TimerSearch->setSingleShot(false);
    TimerSearch->setInterval(300);
    TimerSearch->setTimerType(Qt::PreciseTimer);
    connect(TimerSearch, &QTimer::timeout, this, [this] { TimerSearchTimer(); });

    Clear();
    SelectedId = 0;
}

void TFrmWeight::UpdateStrings(int) {}

void TFrmWeight::SetFrameColor(const QColor &Color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Color);
    setPalette(p);
}

// Forgets the chosen element and the mode flags; the texts in the edit and the code label stay as
// they are.
void TFrmWeight::Clear()
{
    SelectedId = 0;
    SelectedId2 = 0;
    Value3 = 0;
    Value4 = 0;
    CodeMode = false;
    MouseActivated = false;
}

void TFrmWeight::SetValue(int Id, int Id2, const QString &Name, const QString &Code, int Value4_, int Value3_)
{
    // setText emits textChanged at once, inside this call; the flag makes EdtChange ignore it, so
    // a value set by the program starts no search.
    SettingValue = true;
    SelectedId = Id;
    // In code mode the edit itself holds the code, so the label beside it is emptied rather than
    // showing the code twice.
    if (CodeMode) {
        Edt->setText(Code);
        lblCode->setText(QString());
    } else {
        Edt->setText(Name);
        lblCode->setText(Code);
    }
    SelectedId2 = Id2;
    Value3 = Value3_;
    Value4 = Value4_;
    SettingValue = false;
}

void TFrmWeight::SetButtonsEnabled(bool AddEnabled, bool GridEnabled)
{
    BtnAdd->setEnabled(AddEnabled);
    SpdBtnGrid->setEnabled(GridEnabled);
}

void TFrmWeight::SetEditLeft(int Left)
{
    // The row's design: 3 px between the edit and each button, 12 px after the last.
    constexpr int gap = 3, margin = 12;
    // Remembered so that resizeEvent can lay the row out again from the same left edge.
    m_editLeft = Left;
    // At the design width of 759 and Left 207 this gives 759 - 207 - 32 - 51 - 6 - 12 = 451. In a
    // very narrow row the result is negative and the edit gets width 0 instead.
    const int editWidth = width() - Left - SpdBtnGrid->width() - BtnAdd->width() - 2 * gap - margin;
    Edt->setGeometry(Left, Edt->y(), std::max(0, editWidth), Edt->height());
    lblCode->move(Left - lblCode->width() - 5, lblCode->y());
    SpdBtnGrid->move(Edt->x() + Edt->width() + gap, SpdBtnGrid->y());
    BtnAdd->move(SpdBtnGrid->x() + SpdBtnGrid->width() + gap, BtnAdd->y());
}

// Enlarges relative to the current size: a row 27 px high becomes 35, with buttons 33 px high.
// Each further call would add another 8 px and push the caption down again, so it is meant for one
// call per row.
void TFrmWeight::SetLargeFont()
{
    resize(width(), height() + 8);
    setMinimumHeight(height());
    SetFontPixelSize(Lbl, 14, true);
    Lbl->adjustSize();
    Lbl->move(Lbl->x(), Lbl->y() + 2);
    SetFontPixelSize(lblCode, 14, true);
    SetFontPixelSize(Edt, 14, true);
    for (QToolButton *b : {SpdBtnGrid, BtnAdd}) {
        b->resize(b->width(), height() - 2);
        QFont f = b->font();
        f.setPixelSize(12);
        b->setFont(f);
    }
}

void TFrmWeight::FocusEdit()
{
    // The call runs later from the event loop, when the edit may be gone; the guarded pointer is
    // then null. With the frame as context, Qt drops the call if the frame itself is destroyed
    // first.
    QPointer<QLineEdit> edit = Edt;
    QMetaObject::invokeMethod(
        this,
        [edit] {
            if (edit)
                SafeSetFocus(edit);
        },
        Qt::QueuedConnection);
}

void TFrmWeight::FocusNextControl()
{
    if (NextControl)
        SafeSetFocus(NextControl);
}

void TFrmWeight::SetUpperCase(bool UpperCase)
{
    if (UpperCase) {
        if (!Edt->validator())
            Edt->setValidator(new TUpperCaseValidator(Edt));
    } else if (const QValidator *v = Edt->validator()) {
        // Detached before it is deleted, so the edit never holds a pointer to a freed validator.
        // This removes whatever validator the edit has, not just the upper-case one.
        Edt->setValidator(nullptr);
        delete v;
    }
}

void TFrmWeight::EdtChange()
{
    if (FreeText || SettingValue || !PickList)
        return;
    // Each change starts the wait anew: letters typed at 0, 200 and 400 ms give one search at
    // about 700 ms, with the text of the last change.
    TimerSearch->stop();
    TimerSearch->start();
    SearchText = Edt->text();
}

void TFrmWeight::TimerSearchTimer()
{
    TimerSearch->stop();
    if (OnSearch)
        OnSearch(SearchText);
}

bool TFrmWeight::EdtKeyDown(int Key, Qt::KeyboardModifiers Shift, const QString &Text)
{
    // A character typed with Shift (or AltGr, reported as Ctrl+Alt) is typing: it
    // opens the pick list as an unshifted one does, so that a name typed with its
    // capital first is not cleared by the list opening at the second letter.
    const bool ctrl = Shift & Qt::ControlModifier, alt = Shift & Qt::AltModifier;
    // Ctrl and Alt must be both up or both down: AltGr letters count as typing, while Ctrl+C or
    // Alt+A do not.
    const bool typing = !Text.isEmpty() && Text.at(0).isPrint() && ctrl == alt;
    if (typing)
        return typeKey();
    // Shortcuts such as Ctrl+C are left to the edit and never open the list.
    if (Shift & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))
        return false;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (OnEnterKey)
            OnEnterKey(true);
        return true; // the Enter character is swallowed either way
    case Qt::Key_Escape:
        // Without a pick list Esc is not consumed here and goes on to the edit.
        if (!PickList)
            return false;
        // Clearing the text runs EdtChange, which starts the search timer, so the timer has to be
        // stopped after this line and not before it.
        Edt->clear();
        TimerSearch->stop(); // emptied by Esc: no search brings the list back
        SelectedId = 0;
        SelectedId2 = 0;
        PickList->hide();
        FocusEdit();
        return true;
    case Qt::Key_Up:
        if (!FreeText && OnUpKey)
            OnUpKey();
        // Consumed even for free text or without a callback, so Up never reaches the edit.
        return true;
    case Qt::Key_Down:
        if (!FreeText && OnDownKey)
            OnDownKey();
        return true;
    case Qt::Key_F1: case Qt::Key_F2: case Qt::Key_F3: case Qt::Key_F4: case Qt::Key_F5:
    case Qt::Key_F6: case Qt::Key_F7: case Qt::Key_F8: case Qt::Key_F9: case Qt::Key_F11:
    case Qt::Key_F12:
        return false; // the window's own short cuts
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Without these cases, Tab would fall through to typeKey and open the list just as the
        // operator leaves the field.
        return false; // focus moves on; the edit never sees these as typing
    default:
        break;
    }
    // Keys that type no printable character, such as Backspace and Delete, arrive here and open
    // the list as well.
    return typeKey();
}

// Returns false on both paths, so the key is never consumed. Free text has no list to open, and an
// open dictionary editor keeps the list from being triggered.
bool TFrmWeight::typeKey()
{
    if (FreeText || IsDictionaryEditorOpen())
        return false;
    // The pick list opens while the operator types; the character still reaches
    // the edit.
    if (ListAction)
        ListAction->trigger();
    return false;
}

void TFrmWeight::EdtEnter()
{
    QPalette p = Edt->palette();
    p.setColor(QPalette::Base, kEditFocusColor);
    Edt->setPalette(p);
    SetFrameColor(kFrameFocusColor);
}

void TFrmWeight::EdtExit()
{
    QPalette p = Edt->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    Edt->setPalette(p);
    // The owner is told while the frame still has its focus colour; the normal colour returns only
    // after the callback.
    if (!FreeText && OnExitEdit)
        OnExitEdit();
    SetFrameColor(QApplication::palette().color(QPalette::Button));
}

bool TFrmWeight::eventFilter(QObject *Watched, QEvent *Event)
{
    // The edit's events are only observed here, except for consumed keys: the rest pass on to the
    // base class and then to the edit.
    if (Watched == Edt) {
        switch (Event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(Event);
            if (EdtKeyDown(key->key(), key->modifiers(), key->text()))
                return true;
            // The Enter character never reaches the edit, whatever the modifiers.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                return true;
            break;
        }
        case QEvent::FocusIn: EdtEnter(); break;
        case QEvent::FocusOut: {
            // Runs for every way of losing the focus, before the Tab check below. After a mouse
            // click elsewhere the list stays open, so that an element can be picked from it.
            EdtExit();
            // Left with Tab: the list would cover the next field; the text stays.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(Event)->reason();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && PickList) {
                TimerSearch->stop();
                PickList->hide();
            }
            break;
        }
        // True only between press and release, so a focus change in between can be told from one
        // made with the keyboard.
        case QEvent::MouseButtonPress: MouseActivated = true; break;
        case QEvent::MouseButtonRelease: MouseActivated = false; break;
        default: break;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}

void TFrmWeight::resizeEvent(QResizeEvent *Event)
{
    QFrame::resizeEvent(Event);
    // A row narrower or wider than its design keeps the list and "+" buttons beside
    // the edit, inside the row: the edit takes the room between (a side panel beside
    // the row never covers them).
    if (Event->oldSize().width() != width())
        SetEditLeft(m_editLeft);
}
