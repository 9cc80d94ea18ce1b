/*
 * Builds the two-tab enterprise editor, fills it from a caller's record and writes the typed
 * values back once the users module has stored them. Execute puts the dialog on the stack,
 * publishes it in FormLic and runs it modally; OK goes through CheckRequired and SaveCompany
 * before the record is touched. An event filter on the edits handles Enter and Escape, so these
 * keys move between fields or do nothing instead of closing the window.
 */
#include "options/editors/frmLic.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/EditorParts.h"

TFormLic *FormLic = nullptr;

// Serves both adding and editing: an item with an id above 0 is loaded into the fields, another
// one leaves them empty. The item is kept as a bare pointer and written on OK, so it must outlive
// the dialog.
TFormLic::TFormLic(QWidget *Owner, TLicenceItem *Item)
    : QDialog(Owner), m_item(Item)
{
    setObjectName(QStringLiteral("FormLic"));
    setWindowTitle(TextOr(strtxtOptLicAddCaption, "Dodaj przedsiębiorstwo"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    TEditorCaption caption = BuildEditorCaption(this);
    LblInfoForm = caption.Caption;
    LblInfoForm->setText(windowTitle());
    root->addWidget(caption.Strip);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    root->addWidget(PageControl, 1);

    // Lengths: the window's, but never more than the database column holds.
    auto *licence = new QWidget(PageControl);
    licence->setObjectName(QStringLiteral("TabSheetLic"));
    auto *form = new QFormLayout(licence);
    // Builds one labelled row. The order of the calls below is also the order in which Enter walks
    // the fields, because each edit is appended to m_enterOrder; a new field belongs where the
    // operator should reach it. The label is handed out when its text is needed later, as for the
    // name warning.
    auto edit = [&](QLineEdit *&e, const char *name, const char *label, int max, QLabel **labelOut = nullptr) {
        e = new QLineEdit(licence);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(max);
        auto *l = new QLabel(QString::fromUtf8(label), licence);
        l->setBuddy(e);
        form->addRow(l, e);
        e->installEventFilter(this);
        m_enterOrder << e;
        if (labelOut)
            *labelOut = l;
    };
    edit(EdtName, "EdtName", "Nazwa", 200, &LblName);
    edit(EdtNameShort, "EdtNameShort", "Nazwa skrócona", 25);
    edit(EdtStreet, "EdtStreet", "Ulica", 200);
    edit(edtHomeNbr, "edtHomeNbr", "Nr domu", 50);
    edit(edtLokNbr, "edtLokNbr", "Nr lokalu", 50);
    edit(EdtCode, "EdtCode", "Kod pocztowy", 50);
    edit(edtCity, "edtCity", "Miejscowość", 200);
    edit(edtRegion, "edtRegion", "Województwo", 200);
    edit(EdtTel, "EdtTel", "Tel.", 200);
    edit(EdtFax, "EdtFax", "Fax", 200);
    edit(edtNip, "edtNip", "Nip", 200);
    edit(edtRegon, "edtRegon", "Regon", 50);
    edit(EdtBank, "EdtBank", "Nazwa banku", 200);
    edit(edtAccount, "edtAccount", "Nr konta bankowego", 200);
    PageControl->addTab(licence, QStringLiteral("Licencja"));

    auto *print = new QWidget(PageControl);
    print->setObjectName(QStringLiteral("TabSheetPrint"));
    auto *pl = new QFormLayout(print);
    chbPrintoutEnabled = new QCheckBox(QStringLiteral("Aktywne"), print);
    chbPrintoutEnabled->setObjectName(QStringLiteral("chbPrintoutEnabled"));
    pl->addRow(chbPrintoutEnabled);
    for (int i = 0; i < 5; ++i) {
        edtLine[i] = new QLineEdit(print);
        edtLine[i]->setObjectName(QStringLiteral("edtLine%1").arg(i + 1));
        edtLine[i]->setMaxLength(150);
        edtLine[i]->installEventFilter(this);
        lblLine[i] = new QLabel(QStringLiteral("Linia %1").arg(i + 1), print);
        lblLine[i]->setObjectName(QStringLiteral("lblLine%1").arg(i + 1));
        lblLine[i]->setBuddy(edtLine[i]);
        pl->addRow(lblLine[i], edtLine[i]);
    }
    PageControl->addTab(print, QStringLiteral("Wydruk"));
    connect(chbPrintoutEnabled, &QCheckBox::toggled, this, &TFormLic::chbPrintoutEnabledClick);

    TEditorButtons buttons = AddEditorButtons(this, root);
    BtnOK = buttons.Ok;
    BtnCancel = buttons.Cancel;
    AkcOk = new QAction(QStringLiteral("OK"), this);
    AkcOk->setObjectName(QStringLiteral("AkcOk"));
    connect(AkcOk, &QAction::triggered, this, &TFormLic::AkcOkExecute);
    connect(BtnOK, &QPushButton::clicked, AkcOk, &QAction::trigger);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    AkcCancel->setObjectName(QStringLiteral("AkcCancel"));
    AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    // A shortcut works only while its action belongs to a widget, and no button or menu here
    // carries AkcCancel.
    addAction(AkcCancel);

    if (m_item && m_item->Id > 0) {
        const TLicenceItem &c = *m_item;
        EdtName->setText(c.CompanyName);
        EdtNameShort->setText(c.ShortName);
        EdtStreet->setText(c.Street);
        edtHomeNbr->setText(c.HouseNumber);
        edtLokNbr->setText(c.FlatNumber);
        EdtCode->setText(c.PostCode);
        edtCity->setText(c.City);
        edtRegion->setText(c.Province);
        EdtTel->setText(c.Phone);
        EdtFax->setText(c.Fax);
        edtNip->setText(c.Nip);
        edtRegon->setText(c.Regon);
        EdtBank->setText(c.Bank);
        edtAccount->setText(c.Account);
        // The record has five separate members and the window an array: PrintLine1 goes to
        // edtLine[0], PrintLine5 to edtLine[4]. AkcOkExecute must keep the same pairing.
        const QString lines[5] = {c.PrintLine1, c.PrintLine2, c.PrintLine3, c.PrintLine4, c.PrintLine5};
        for (int i = 0; i < 5; ++i)
            edtLine[i]->setText(lines[i]);
        chbPrintoutEnabled->setChecked(c.PrintEnabled);
        setWindowTitle(TextOr(strtxtOptLicEditCaption, "Edytuj przedsiębiorstwo"));
        LblInfoForm->setText(windowTitle());
        caption.ImgAdd->hide();
        caption.ImgEdit->show();
    }
    // Called by hand because toggled is sent only on a change: a new record, or one with printing
    // off, leaves the box unchecked as it was created, and the five lines would stay enabled.
    chbPrintoutEnabledClick();
    InstallFocusColoring(this);
    PageControl->setCurrentIndex(0);
    EdtName->setFocus();
    resize(460, 560);
}

TFormLic::~TFormLic()
{
    if (FormLic == this)
        FormLic = nullptr;
}

bool TFormLic::Execute(QWidget *Owner, TLicenceItem &Item)
{
    // A second call while an editor is open returns false, as a cancel does, and leaves the item
    // alone.
    if (FormLic)
        return false;
    // The destructor clears FormLic when this function returns, after the result of exec has been
    // taken.
    TFormLic form(Owner, &Item);
    FormLic = &form;
    return form.exec() == QDialog::Accepted;
}

void TFormLic::chbPrintoutEnabledClick()
{
    const bool on = chbPrintoutEnabled->isChecked();
    // Switching the printout off just disables the lines. Their text stays and is still stored by
    // AkcOkExecute, so it is there when the printout is switched on again.
    for (int i = 0; i < 5; ++i)
        EnableControls({lblLine[i], edtLine[i]}, on);
}

bool TFormLic::CheckRequired()
{
    // A name of blanks counts as empty. The first tab is brought forward before the focus is set,
    // since OK may be pressed while the print tab hides the name field.
    if (EdtName->text().trimmed().isEmpty()) {
        ShowWarning(FormatText(strtxtEmptyField, {LblName->text()}), QApplication::applicationName());
        PageControl->setCurrentIndex(0);
        EdtName->setFocus();
        return false;
    }
    return true;
}

void TFormLic::AkcOkExecute()
{
    if (!m_item || !CheckRequired())
        return;
    // Works on a copy, so the id and whatever else the window does not show keep their values, and
    // the caller's record stays unchanged if the save fails. The two names are trimmed; the other
    // texts go as typed.
    TLicenceItem typed = *m_item;
    typed.CompanyName = EdtName->text().trimmed();
    typed.ShortName = EdtNameShort->text().trimmed();
    typed.Street = EdtStreet->text();
    typed.HouseNumber = edtHomeNbr->text();
    typed.FlatNumber = edtLokNbr->text();
    typed.PostCode = EdtCode->text();
    typed.City = edtCity->text();
    typed.Province = edtRegion->text();
    typed.Phone = EdtTel->text();
    typed.Fax = EdtFax->text();
    typed.Nip = edtNip->text();
    typed.Regon = edtRegon->text();
    typed.Bank = EdtBank->text();
    typed.Account = edtAccount->text();
    typed.PrintLine1 = edtLine[0]->text();
    typed.PrintLine2 = edtLine[1]->text();
    typed.PrintLine3 = edtLine[2]->text();
    typed.PrintLine4 = edtLine[3]->text();
    typed.PrintLine5 = edtLine[4]->text();
    typed.PrintEnabled = chbPrintoutEnabled->isChecked();
    // A missing users module gives 0 and takes the same path as a refused record.
    const int id = ModuleUser ? ModuleUser->SaveCompany(typed) : 0;
    if (id <= 0) {
        // The database refused the record: say so, keep what was typed.
        ShowWarning(TextOr(strtxtOptLicSaveError, "Nie udało się zapisać danych przedsiębiorstwa"),
                    QApplication::applicationName());
        return;
    }
    // A new record gets its id here: an item with Id 0 for which SaveCompany returns 17 reaches
    // the caller with Id 17.
    typed.Id = id;
    *m_item = typed;
    accept();
}

bool TFormLic::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *edit = qobject_cast<QLineEdit *>(Watched);
    // Escape needs both events: accepting the ShortcutOverride claims the key before AkcCancel's
    // shortcut, and the key press is then stopped before it reaches QDialog, which would reject on
    // it.
    if (edit && (Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Escape) {
            // Swallowed in an edit; the window's Cancel does not see it.
            Event->accept();
            return Event->type() == QEvent::KeyPress;
        }
        if (Event->type() == QEvent::KeyPress && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // From EdtName at index 0 the focus goes to index 1; edtAccount at 13 is the last of
            // 14, so it goes to OK. The print lines are not in the list and give -1: the focus
            // stays, but the key is still consumed, so it presses no default button.
            const int at = m_enterOrder.indexOf(edit);
            if (at >= 0 && at + 1 < m_enterOrder.size())
                m_enterOrder[at + 1]->setFocus();
            else if (at >= 0)
                BtnOK->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
