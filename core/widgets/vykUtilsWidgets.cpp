/*
 * Gives the windows their shared behaviour: message boxes, opening of saved files, changes to
 * groups of controls, focus colouring and widget defaults. Blocking boxes run through
 * RunMessageBox, which waits and returns the chosen button; the others run through PostMessageBox,
 * which returns at once and reuses an identical box that is still open. Both take their button
 * captions from the interface language. Focus colouring works per window and remembers the one
 * control it has coloured, while the defaults filter is installed on the application at startup
 * and acts on events of widgets in any window.
 */
#include "core/widgets/vykUtilsWidgets.h"
#include "core/widgets/AskYesNoCancel.h"

#include "core/ModuleDispacher.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>

// ===========================================================================
// Message-box button captions

QString DialogButtonCaption(QMessageBox::StandardButton Button, int Language)
{
    // The English name is the key that DialogCaption looks up. A button not listed here gives an
    // empty string, which the message boxes take as a sign to keep Qt's own caption.
    const char *name = nullptr;
    switch (Button) {
    case QMessageBox::Ok: name = "OK"; break;
    case QMessageBox::Cancel: name = "Cancel"; break;
    case QMessageBox::Yes: name = "Yes"; break;
    case QMessageBox::No: name = "No"; break;
    case QMessageBox::Abort: name = "Abort"; break;
    case QMessageBox::Retry: name = "Retry"; break;
    case QMessageBox::Ignore: name = "Ignore"; break;
    case QMessageBox::YesToAll: name = "Yes To All"; break;
    case QMessageBox::NoToAll: name = "No To All"; break;
    case QMessageBox::Help: name = "Help"; break;
    default: return QString();
    }
    return DialogCaption(QString::fromLatin1(name), Language);
}

QString DialogButtonCaption(QMessageBox::StandardButton Button)
{
    return DialogButtonCaption(Button, ActiveLanguage());
}

// ===========================================================================
// Message boxes

namespace {

QString ApplicationTitle()
{
    const QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

// Shows the box and returns the button the operator chose. A system-modal box
// blocks the whole application and stays above every window.
QMessageBox::StandardButton RunMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton, bool systemModal)
{
    // An open modal dialog comes before the active window as parent, so that a question asked from
    // within a dialog belongs to that dialog.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    // On the heap: a parent window that closes while the box waits takes the box
    // with it, and a box on the stack would then be destroyed twice.
    QPointer<QMessageBox> box = new QMessageBox(icon, caption, text, buttons, parent);
    box->setDefaultButton(defaultButton);
    box->setWindowModality(Qt::ApplicationModal);
    if (systemModal)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const QList<QAbstractButton *> all = box->buttons();
    for (QAbstractButton *b : all) {
        const QString buttonCaption = MessageBoxButtonCaption(box->standardButton(b));
        if (!buttonCaption.isEmpty())
            b->setText(buttonCaption);
    }
    // exec() runs a nested event loop, so timers, signals and the closing of the parent can all
    // happen before it returns. The QPointer has to be tested before the box is touched again.
    box->exec();
    if (!box)
        return QMessageBox::NoButton;
    QAbstractButton *clicked = box->clickedButton();
    // A box that ended without a clicked button gives NoButton; the yes/no questions count that as
    // no, because they compare with Yes.
    const QMessageBox::StandardButton answer = clicked ? box->standardButton(clicked) : QMessageBox::NoButton;
    // The parent would otherwise keep the finished box until it is destroyed itself.
    delete box.data();
    return answer;
}

// The open boxes of PostWarning and PostError, by caption and text.
QList<QPointer<QMessageBox>> &PostedBoxes()
{
    static QList<QPointer<QMessageBox>> boxes;
    return boxes;
}

// Shows a box with one OK button and returns without waiting. The box deletes itself on closing,
// so a caller that keeps the returned pointer has to watch it, for instance with a QPointer.
QMessageBox *PostMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text, bool systemModal)
{
    QList<QPointer<QMessageBox>> &boxes = PostedBoxes();
    // Closed boxes have left null pointers behind; they go first, because the loop below uses each
    // entry without a test. An open box with the same caption and text is then returned in place
    // of a second one; its icon and modality are not compared.
    boxes.removeIf([](const QPointer<QMessageBox> &b) { return b.isNull(); });
    for (const QPointer<QMessageBox> &b : boxes)
        if (b->isVisible() && b->windowTitle() == caption && b->text() == text)
            return b.data();
    // The box outlives the window that was active when it was posted (a slip window
    // that closes right after its print failed takes its children along): it belongs
    // to the outermost window, or to none when the active window is that one and
    // frees itself on closing.
    QWidget *owner = QApplication::activeWindow();
    // The windows the operator worked in, from the active one out.
    QList<QPointer<QWidget>> workedIn;
    // Each step goes from a window to the window that holds its parent: for a dialog C opened from
    // B, opened from A, the list is C, B, A. QPointers are needed because any of them can close
    // before the box does.
    for (QWidget *w = owner; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        workedIn << w;
    while (owner && owner->parentWidget())
        owner = owner->parentWidget()->window();
    if (owner && owner == QApplication::activeWindow() && owner->testAttribute(Qt::WA_DeleteOnClose))
        owner = nullptr;
    auto *box = new QMessageBox(icon, caption, text, QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Closed, the box gives the focus back to the window the operator worked in (or,
    // when that one has closed meanwhile, to the window it belonged to), not to its
    // owner, which would come up in front of it.
    QObject::connect(box, &QDialog::finished, [workedIn] {
        // The first window still visible wins: when C has closed meanwhile, B comes to the front
        // and A is not touched.
        for (const QPointer<QWidget> &w : workedIn)
            if (w && w->isVisible()) {
                w->raise();
                w->activateWindow();
                return;
            }
    });
    box->setWindowModality(Qt::ApplicationModal);
    if (systemModal)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
        const QString c = MessageBoxButtonCaption(QMessageBox::Ok);
        if (!c.isEmpty())
            ok->setText(c);
    }
    // From here on an identical message finds this box. The list holds no ownership: a box belongs
    // to its owner window or, without one, only to its delete-on-close attribute.
    boxes.append(box);
    box->show();
    return box;
}

} // namespace

// Tells whether the desktop took the file. Where xdg-mime is installed, it is first asked for the
// program registered for the file's type; elsewhere the file goes straight to QDesktopServices.
// Being a std::function variable, the opener can be replaced, and OpenSavedFile also copes with an
// empty one.
std::function<bool(const QString &)> DesktopOpenFile = [](const QString &File) {
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
        QProcess q;
        q.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), File});
        QString type = q.waitForFinished(3000) ? QString::fromUtf8(q.readAllStandardOutput()).trimmed() : QString();
        // When xdg-mime names no type, Qt's own MIME database supplies one for the second query.
        if (type.isEmpty())
            type = QMimeDatabase().mimeTypeForFile(File).name();
        q.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
        // An empty answer means no program is registered for the type. Returning false here lets
        // OpenSavedFile tell the operator where the file is.
        if (!q.waitForFinished(3000) || QString::fromUtf8(q.readAllStandardOutput()).trimmed().isEmpty())
            return false;
    }
    // fromLocalFile encodes the path, so a space or "#" in a file name stays part of the name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(File));
};

// Where a file went is news, not a warning.
std::function<void(const QString &)> SavedFileNotice = [](const QString &Text) {
    PostMessageBox(QMessageBox::Information, QApplication::applicationName(), Text, false);
};

QString SavedFileNotOpenedText(const QString &File)
{
    // The path is made absolute so that a relative name still tells the operator which folder to
    // look in.
    return FormatText(strtxtFileSavedNoViewer, {QDir::toNativeSeparators(QFileInfo(File).absoluteFilePath())});
}

// Returns true only when the opener reports success. An empty name gives false silently; otherwise
// false comes together with the notice, provided SavedFileNotice is set.
bool OpenSavedFile(const QString &File)
{
    if (File.isEmpty())
        return false;
    if (QFileInfo::exists(File) && DesktopOpenFile && DesktopOpenFile(QFileInfo(File).absoluteFilePath()))
        return true;
    if (SavedFileNotice)
        SavedFileNotice(SavedFileNotOpenedText(File));
    return false;
}

QMessageBox *PostWarning(const QString &Text, const QString &Caption, bool SystemModal)
{
    return PostMessageBox(QMessageBox::Warning, Caption, Text, SystemModal);
}

QMessageBox *PostError(const QString &Text, bool SystemModal)
{
    return PostMessageBox(QMessageBox::Critical, ApplicationTitle(), Text, SystemModal);
}

QString MessageBoxButtonCaption(QMessageBox::StandardButton button)
{
    // The dialog captions of the interface texts, in the dispatcher's language.
    return DialogButtonCaption(button, ActiveLanguage());
}

// Returns only after the box is gone, so code after the call waits for the operator; PostWarning
// is the variant that lets the caller go on.
void ShowWarning(const QString &Text, const QString &Caption, bool SystemModal)
{
    RunMessageBox(QMessageBox::Warning, Caption, Text, QMessageBox::Ok, QMessageBox::Ok, SystemModal);
}

void ShowInfo(const QString &Text, const QString &Caption, bool SystemModal)
{
    RunMessageBox(QMessageBox::Information, Caption, Text, QMessageBox::Ok, QMessageBox::Ok, SystemModal);
}

void ShowError(const QString &Text, bool SystemModal)
{
    RunMessageBox(QMessageBox::Critical, ApplicationTitle(), Text, QMessageBox::Ok, QMessageBox::Ok, SystemModal);
}

// Yes is the default button, so Enter agrees. Any other end of the box, its destruction along with
// its parent included, gives false.
bool AskYesNo(const QString &Text, bool SystemModal)
{
    return RunMessageBox(QMessageBox::Question, ApplicationTitle(), Text, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Yes, SystemModal)
           == QMessageBox::Yes;
}

QMessageBox::StandardButton AskYesNoCancel(const QString &Text, const QString &Caption)
{
    const QMessageBox::StandardButton answer =
        RunMessageBox(QMessageBox::Question, Caption, Text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                      QMessageBox::Yes, false);
    // A box that went away without an answer counts as Cancel, so callers need to handle just the
    // three buttons.
    return answer == QMessageBox::NoButton ? QMessageBox::Cancel : answer;
}

bool AskYesNoError(const QString &Text, bool SystemModal)
{
    return RunMessageBox(QMessageBox::Critical, ApplicationTitle(), Text, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Yes, SystemModal)
           == QMessageBox::Yes;
}

// ===========================================================================
// Control groups and single controls

void EnableControls(std::initializer_list<QWidget *> Controls, bool Enabled)
{
    // The colours come from the application's palette and not from the control, so enabling gives
    // back the standard colour whatever the control had before.
    const QPalette app = QApplication::palette();
    for (QWidget *w : Controls) {
        if (!w)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            QPalette p = edit->palette();
            // A disabled line edit gets the button colour as its background. It is set for all
            // colour groups, so it holds in the active, inactive and disabled states alike.
            p.setColor(QPalette::All, QPalette::Base, Enabled ? app.color(QPalette::Active, QPalette::Base)
                                                              : app.color(QPalette::Active, QPalette::Button));
            edit->setPalette(p);
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            QPalette p = group->palette();
            p.setColor(QPalette::All, QPalette::WindowText,
                       Enabled ? app.color(QPalette::Active, QPalette::WindowText)
                               : app.color(QPalette::Active, QPalette::Button));
            group->setPalette(p);
        }
        // Runs for every kind of widget, also those not recoloured above. Qt passes the state of a
        // group box on to the controls inside it.
        w->setEnabled(Enabled);
    }
}

void EnableActions(std::initializer_list<QAction *> Actions, bool Enabled)
{
    for (QAction *a : Actions)
        if (a)
            a->setEnabled(Enabled);
}

// Disables the actions and remembers just those that were enabled, so that Release does not switch
// on one that was already off. A second Hold forgets the first list, so each Hold needs its
// Release before the next one.
void THeldActions::Hold(const QList<QAction *> &Actions)
{
    m_held.clear();
    for (QAction *a : Actions)
        if (a && a->isEnabled()) {
            m_held.append(a);
            a->setEnabled(false);
        }
}

void THeldActions::Release()
{
    // Actions destroyed since Hold have become null and are skipped. The list is emptied
    // afterwards, so a second Release changes nothing.
    for (const QPointer<QAction> &a : std::as_const(m_held))
        if (a)
            a->setEnabled(true);
    m_held.clear();
}

void ShowControls(std::initializer_list<QWidget *> Controls, bool Visible)
{
    for (QWidget *w : Controls)
        if (w)
            w->setVisible(Visible);
}

// A negative Delta moves the controls up. This suits controls placed by hand; a layout would put
// its widgets back at its next pass.
void MoveControlsDown(std::initializer_list<QWidget *> Controls, int Delta)
{
    for (QWidget *w : Controls)
        if (w)
            w->move(w->x(), w->y() + Delta);
}

// Each kind of control takes the text through its own setter. A combo box accepts it only when
// editable, and both text editors take it as plain text, so markup is shown literally. A widget of
// another kind gets it as its window title.
void SetControlsText(std::initializer_list<QWidget *> Controls, const QString &Text)
{
    for (QWidget *w : Controls) {
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(Text);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(Text);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(Text);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            group->setTitle(Text);
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable())
                combo->setEditText(Text);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            plain->setPlainText(Text);
        else if (auto *rich = qobject_cast<QTextEdit *>(w))
            rich->setPlainText(Text);
        else if (w)
            w->setWindowTitle(Text);
    }
}

void SetControlsLeft(std::initializer_list<QWidget *> Controls, int Left)
{
    for (QWidget *w : Controls)
        if (w)
            w->move(Left, w->y());
}

// Gives the focus only to a control that can take it, and returns false otherwise, null included.
bool SafeSetFocus(QWidget *Control)
{
    try {
        if (!Control || !Control->isVisible() || !Control->isEnabled() || Control->focusPolicy() == Qt::NoFocus)
            return false;
        // The climb does not stop at the control's own window: it goes on to the window's parent,
        // so a hidden or disabled parent window refuses the focus too.
        for (QWidget *p = Control->parentWidget(); p; p = p->parentWidget())
            if (!p->isVisible() || !p->isEnabled())
                return false;
        // In a window that is not active, Qt keeps the request and the control gets the focus once
        // the window is activated; true therefore does not mean it has the focus already.
        Control->setFocus(Qt::OtherFocusReason);
        return true;
    } catch (...) {
        return false;
    }
}

// Widens the popup list to its longest text and leaves the combo box at its own width. Returns the
// width used, or 0 without a combo box.
int FitComboDropDownWidth(QComboBox *ComboBox)
{
    if (!ComboBox)
        return 0;
    const QFontMetrics fm(ComboBox->font());
    int needed = 0;
    // The 8 pixels are room around the text: a longest text of 150 gives 158, so the list of a 100
    // pixel combo box becomes 158 wide.
    for (int i = 0; i < ComboBox->count(); ++i)
        needed = std::max(needed, fm.horizontalAdvance(ComboBox->itemText(i)) + 8);
    int width = ComboBox->width();
    if (width < needed) {
        width = needed;
        // More entries than fit at once bring a scroll bar, whose width is added so that it does
        // not cover the texts.
        if (ComboBox->count() > ComboBox->maxVisibleItems())
            width += ComboBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ComboBox);
    }
    if (ComboBox->view())
        ComboBox->view()->setMinimumWidth(width);
    return width;
}

int IndexOfComboText(const QComboBox *ComboBox, const QString &Text)
{
    if (!ComboBox)
        return -1;
    // Compares the whole text with case; of duplicate entries the first is returned.
    for (int i = 0; i < ComboBox->count(); ++i)
        if (ComboBox->itemText(i) == Text)
            return i;
    return -1;
}

void SetSpinEditDecimals(QDoubleSpinBox *SpinEdit, int Decimals)
{
    if (!SpinEdit)
        return;
    // Qt rounds the current value to the new count, so 1.234 becomes 1.23 with 2 decimals. This
    // has to come before any value that needs the finer decimals is set.
    SpinEdit->setDecimals(Decimals);
    switch (Decimals) {
    case 0: SpinEdit->setSingleStep(10); break;
    case 1:
    case 2: SpinEdit->setSingleStep(1); break;
    case 3: SpinEdit->setSingleStep(0.01); break;
    // Other counts keep the step the box already has.
    default: break;
    }
}

// Copies each column's display label into its shown title. The model must already have its columns
// when this is called; a column without a label keeps the title it has.
void SetGridTitlesFromFields(QTableView *Grid)
{
    if (!Grid || !Grid->model())
        return;
    QAbstractItemModel *m = Grid->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        const QVariant label = m->headerData(c, Qt::Horizontal, FieldDisplayLabelRole);
        if (label.isValid() && !label.toString().isEmpty())
            m->setHeaderData(c, Qt::Horizontal, label, Qt::DisplayRole);
    }
}

void SetGridLargeFont(QTableView *Grid)
{
    if (!Grid)
        return;
    QFont f = Grid->font();
    f.setPointSize(12);
    Grid->setFont(f);
    QHeaderView *h = Grid->horizontalHeader();
    QFont hf = h->font();
    hf.setPointSize(12);
    h->setFont(hf);
    // Column widths belong to the columns, so the model has to be set before the call. Each call
    // adds another 10 pixels, so it should run once per grid.
    if (Grid->model())
        for (int c = 0; c < Grid->model()->columnCount(); ++c)
            Grid->setColumnWidth(c, Grid->columnWidth(c) + 10);
}

// ===========================================================================
// Focus colouring

TFocusColorFilter::TFocusColorFilter(QWidget *window) : QObject(window), m_window(window)
{
    // The window is the filter's parent, so the filter is destroyed with it and
    // InstallFocusColoring can find it among the direct children.
    setObjectName(QStringLiteral("vykFocusColor"));
    // The application's focus signal sees every control of the window, also those
    // created after the filter; the filter acts only on its own window.
    connect(qApp, &QApplication::focusChanged, this, &TFocusColorFilter::OnFocusChanged);
    // A control that has the focus already will send no signal for it, so it is coloured here.
    if (QWidget *now = QApplication::focusWidget())
        OnFocusChanged(nullptr, now);
}

QColor TFocusColorFilter::FocusColor() { return QColor(0xFF, 0xFF, 0xA8); }

// Tells whether a control takes part in the colouring: text fields, combo boxes, spin boxes and
// date editors do, while buttons and lists do not.
bool TFocusColorFilter::IsColoredControl(const QWidget *w)
{
    // A control that colours itself (the lookup fields) is left to itself.
    if (w && w->property("vykOwnFocusColor").toBool())
        return false;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w);
}

// Follows the focus through the application: the control coloured before gets its palette back,
// then the new one is coloured if it lies in this window and is of a suitable kind.
void TFocusColorFilter::OnFocusChanged(QWidget *, QWidget *now)
{
    // The line edit inside a combo box or spin box stands for its owner.
    QWidget *target = now;
    if (target && qobject_cast<QLineEdit *>(target) && target->parentWidget()
        && (qobject_cast<QComboBox *>(target->parentWidget()) || qobject_cast<QAbstractSpinBox *>(target->parentWidget())))
        target = target->parentWidget();
    // Moving between a combo box and its inner line edit gives the same target. Going on would
    // take the colour off and put it on again for nothing.
    if (target == m_colored)
        return;
    // Runs before the window test, so a control also loses its colour when the focus goes to
    // another window or to none. At most one control per filter is coloured at a time.
    Restore();
    if (!target || !m_window || target->window() != m_window || !IsColoredControl(target))
        return;
    m_colored = target;
    // Must be read before setPalette below, which sets this very attribute and would make each
    // control look as if it had a palette of its own.
    m_hadOwnPalette = target->testAttribute(Qt::WA_SetPalette);
    m_savedPalette = target->palette();
    QPalette p = m_savedPalette;
    p.setColor(QPalette::All, QPalette::Base, FocusColor());
    // Many styles paint the face of a combo box in the button colour, where Base alone would not
    // show.
    if (qobject_cast<QComboBox *>(target))
        p.setColor(QPalette::All, QPalette::Button, FocusColor());
    target->setPalette(p);
}

void TFocusColorFilter::Restore()
{
    if (m_colored) {
        // A control without a palette of its own gets an empty one, so it inherits from its parent
        // and the application again. Giving it the saved copy would cut it off from later palette
        // changes.
        if (m_hadOwnPalette)
            m_colored->setPalette(m_savedPalette);
        else
            m_colored->setPalette(QPalette());
    }
    m_colored = nullptr;
}

void MakeUpperCaseInput(QLineEdit *Edit)
{
    // textEdited comes from the operator's typing and not from setText, so the setText below does
    // not call this handler again. Text set by the program is not converted.
    QObject::connect(Edit, &QLineEdit::textEdited, Edit, [Edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end. Typing "b" between A and C gives "AbC" with the
            // cursor at 2; the text becomes "ABC" and the cursor goes back to 2.
            const int pos = Edit->cursorPosition();
            Edit->setText(upper);
            Edit->setCursorPosition(pos);
        }
    });
}

TFocusColorFilter *InstallFocusColoring(QWidget *window)
{
    if (!window)
        return nullptr;
    // A second filter on the same window could save the first one's colour as the original
    // palette, so the existing one is returned. Only direct children count, because a child dialog
    // may carry a filter of its own.
    if (auto *existing = window->findChild<TFocusColorFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new TFocusColorFilter(window);
}


void TBoldSelectionDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills in the font and palette from the model and has to run first, or it
    // could overwrite the changes below.
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected) {
        option->font.setBold(true);
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
    }
}

// ---------------------------------------------------------------------------
// Date editors and calendars speak the interface language (month and day names,
// date order), whatever the system's locale; numbers keep their own format.

QLocale InterfaceLocale(int Language)
{
    // Entries follow the interface language numbers, which start at 1: number 1 reads index 0,
    // Polish, and number 14 reads index 13, Slovak. A new language needs its entry at the matching
    // place.
    static const QLocale::Language kLocales[LanguageCount] = {
        QLocale::Polish,     QLocale::English,  QLocale::German,    QLocale::Czech,    QLocale::Turkish,
        QLocale::Romanian,   QLocale::Spanish,  QLocale::Chinese,   QLocale::Lithuanian, QLocale::Hungarian,
        QLocale::Finnish,    QLocale::Estonian, QLocale::Latvian,   QLocale::Slovak};
    if (Language < 1 || Language > LanguageCount)
        return QLocale(QLocale::English);
    return QLocale(kLocales[Language - 1]);
}

// Widens columns that are too narrow for their title and never narrows one. Columns before From
// are left alone, and so are hidden ones, those with a blank title and those whose resize mode is
// not Interactive.
void FitHeaderToTitles(QHeaderView *Header, int From)
{
    if (!Header || !Header->model() || Header->orientation() != Qt::Horizontal)
        return;
    for (int logical = std::max(0, From); logical < Header->count(); ++logical) {
        if (Header->isSectionHidden(logical) || Header->sectionResizeMode(logical) != QHeaderView::Interactive)
            continue;
        if (Header->model()->headerData(logical, Qt::Horizontal).toString().trimmed().isEmpty())
            continue;
        // A column of 60 pixels whose title needs 85 becomes 85; one of 120 stays at 120.
        const int need = Header->sectionSizeHint(logical);
        if (Header->sectionSize(logical) > 0 && Header->sectionSize(logical) < need)
            Header->resizeSection(logical, need);
    }
}

namespace {

// Defaults every window gets: date editors and calendars in the interface language,
// column titles that fit their columns when first shown (widths the operator stored
// are restored afterwards and win), and decimal editors that take a typed comma or
// point alike as their decimal separator (the other one would be read as a thousands
// separator, so "12,5" became 125).
class TWidgetDefaultsFilter : public QObject
{
public:
    using QObject::QObject;
    // Sees events before their receivers do. Only a replaced separator key is swallowed; the
    // defaults are set on the way, and false lets the widget handle its event as usual.
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::KeyPress)
            return typedSeparator(Watched, static_cast<QKeyEvent *>(Event));
        if (Event->type() != QEvent::Polish && Event->type() != QEvent::Show)
            return false;
        if (qobject_cast<QDateTimeEdit *>(Watched) || qobject_cast<QCalendarWidget *>(Watched)) {
            auto *w = static_cast<QWidget *>(Watched);
            // The language is read at each Polish and Show, so an editor shown again after a
            // language change picks up the new one.
            const QLocale l = InterfaceLocale(ActiveLanguage());
            if (w->locale() != l) {
                // The interface language names the months; the format the editor was
                // given (the station's) stays.
                auto *edit = qobject_cast<QDateTimeEdit *>(Watched);
                const QString format = edit ? edit->displayFormat() : QString();
                w->setLocale(l);
                // Setting the locale can make Qt replace the display format. An editor that has
                // already restored its own format compares equal here and is not set again.
                if (edit && edit->displayFormat() != format)
                    edit->setDisplayFormat(format);
            }
        } else if (auto *h = qobject_cast<QHeaderView *>(Watched); h && Event->type() == QEvent::Show) {
            FitHeaderToTitles(h, 0);
            // Columns that come later (a query opened after the window appeared).
            if (!h->property("vykFitsTitles").toBool()) {
                // Marks the header as connected. A header shown five times would otherwise refit
                // its new columns five times for each change.
                h->setProperty("vykFitsTitles", true);
                // The old count is the first new column: going from 5 to 8 fits columns 5, 6 and 7
                // and leaves the widths of the earlier ones. When columns are removed the loop
                // does not run.
                QObject::connect(h, &QHeaderView::sectionCountChanged, h,
                                 [h](int Old, int) { FitHeaderToTitles(h, Old); });
            }
        }
        return false;
    }

private:
    // Swaps a typed comma or point for the decimal separator of the box's own locale. Boxes
    // without decimals and other widgets get their keys unchanged.
    static bool typedSeparator(QObject *Watched, QKeyEvent *Key)
    {
        auto *spin = qobject_cast<QDoubleSpinBox *>(Watched);
        if (!spin || spin->decimals() <= 0)
            return false;
        const QString typed = Key->text();
        const QString point = spin->locale().decimalPoint();
        // This test also ends the recursion: the event sent below passes through this filter
        // again, now carries the right separator, and is let through.
        if ((typed != QLatin1String(",") && typed != QLatin1String(".")) || typed == point)
            return false;
        // In a box with a comma, a typed "." is sent on as Key_Comma with the text ",", so typing
        // "12.5" gives "12,5".
        QKeyEvent replaced(QEvent::KeyPress, point == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period,
                           Key->modifiers(), point, Key->isAutoRepeat(), ushort(Key->count()));
        QCoreApplication::sendEvent(spin, &replaced);
        // Swallows the original key; passed on as well, it would reach the box after its
        // replacement.
        return true;
    }
};

void installWidgetDefaults()
{
    // One filter on the application object covers widgets created at any later time. The
    // application is its parent and deletes it.
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(new TWidgetDefaultsFilter(app));
}

} // namespace

// Qt calls the function while the application object is being constructed, so the defaults are in
// place before any window exists and no window has to ask for them.
Q_COREAPP_STARTUP_FUNCTION(installWidgetDefaults)
