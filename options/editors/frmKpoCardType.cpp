/*
 * Shows a modal dialog for adding or changing one card type and hands the typed name and
 * description to the users module. The two Execute functions build the dialog on the heap and give
 * it to Run, which publishes it in a global pointer for as long as its event loop runs; the same
 * pointer keeps a second editor from opening. Id 0 stands for a new type, another id for the
 * existing type being changed.
 */
#include "options/editors/frmKpoCardType.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/EditorParts.h"

TFormKPO_CardType *FormKPO_CardType = nullptr;

namespace {

// Takes over the dialog, so it is destroyed on return, after the result of exec has been read. The
// destructor then clears the global pointer, which lets the next editor open.
bool Run(std::unique_ptr<TFormKPO_CardType> Form)
{
    FormKPO_CardType = Form.get();
    return Form->exec() == QDialog::Accepted;
}

} // namespace

TFormKPO_CardType::TFormKPO_CardType(QWidget *Owner)
    : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormKPO_CardType"));
    setWindowTitle(QStringLiteral("Dodaj"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    TEditorCaption caption = BuildEditorCaption(this);
    LblInfoForm = caption.Caption;
    LblInfoForm->setText(QStringLiteral("Dodaj nowy typ karty przekazania odpadu"));
    root->addWidget(caption.Strip);
    auto *form = new QFormLayout;
    form->setContentsMargins(8, 8, 8, 8);
    // The card-type table's columns.
    EdtName = new QLineEdit(this);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(10);
    EdtOpis = new QLineEdit(this);
    EdtOpis->setObjectName(QStringLiteral("EdtOpis"));
    EdtOpis->setMaxLength(250);
    // Enter walks name, description, OK; it never stores on its own.
    connect(EdtName, &QLineEdit::returnPressed, EdtOpis, [this] { EdtOpis->setFocus(); });
    LblName = new QLabel(QStringLiteral("Nazwa"), this);
    LblName->setBuddy(EdtName);
    auto *lblOpis = new QLabel(QStringLiteral("Opis"), this);
    lblOpis->setBuddy(EdtOpis);
    form->addRow(LblName, EdtName);
    form->addRow(lblOpis, EdtOpis);
    root->addLayout(form);
    root->addStretch(1);
    TEditorButtons buttons = AddEditorButtons(this, root);
    BtnOK = buttons.Ok;
    BtnCancel = buttons.Cancel;
    AkcAddOk = new QAction(QStringLiteral("Ok"), this);
    AkcAddOk->setObjectName(QStringLiteral("AkcAddOk"));
    connect(AkcAddOk, &QAction::triggered, this, &TFormKPO_CardType::AkcAddOkExecute);
    connect(BtnOK, &QPushButton::clicked, AkcAddOk, &QAction::trigger);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    AkcCancel->setObjectName(QStringLiteral("AkcCancel"));
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    // Drops a direct link from the button to reject, so that a click runs reject once, through
    // AkcCancel.
    disconnect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    connect(EdtOpis, &QLineEdit::returnPressed, BtnOK, [this] { BtnOK->setFocus(); });
    // In a QDialog Enter typed in an edit also presses the default button. OK gives that role up,
    // so the key cannot store the type from a field.
    BtnOK->setAutoDefault(false);
    BtnOK->setDefault(false);
    InstallFocusColoring(this);
    EdtName->setFocus();
    setMinimumWidth(380);
}

TFormKPO_CardType *TFormKPO_CardType::CreateForEdit(QWidget *Owner, const QString &Name, const QString &Description, int Id)
{
    auto *f = new TFormKPO_CardType(Owner);
    f->m_id = Id;
    f->EdtName->setText(Name);
    f->EdtOpis->setText(Description);
    f->setWindowTitle(strtxtCardChangeData1);
    f->LblInfoForm->setText(strtxtCardChangeData2);
    return f;
}

TFormKPO_CardType::~TFormKPO_CardType()
{
    // The comparison matters for a dialog built without Run: its end must not clear the pointer to
    // another one that is open.
    if (FormKPO_CardType == this)
        FormKPO_CardType = nullptr;
}

bool TFormKPO_CardType::ExecuteForAdd(QWidget *Owner)
{
    // While an editor is open nothing is built, and the caller gets the same false as after a
    // cancel.
    return !FormKPO_CardType && Run(std::make_unique<TFormKPO_CardType>(Owner));
}

bool TFormKPO_CardType::ExecuteForEdit(QWidget *Owner, const QString &Name, const QString &Description, int Id)
{
    return !FormKPO_CardType && Run(std::unique_ptr<TFormKPO_CardType>(CreateForEdit(Owner, Name, Description, Id)));
}

void TFormKPO_CardType::AkcAddOkExecute()
{
    // Only a name with no character at all is refused: a type's name and
    // description are stored exactly as typed, blanks included.
    if (EdtName->text().isEmpty()) {
        ShowWarning(QStringLiteral("Podaj nazwę !"), QApplication::applicationName());
        SafeSetFocus(EdtName);
        return;
    }
    // A missing users module counts as a failed save. The return leaves the dialog open with the
    // typed text, so the operator can try again.
    if (!ModuleUser || !ModuleUser->SaveKpoCardType(m_id, EdtName->text(), EdtOpis->text(), false)) {
        ShowWarning(TextOr(strtxtOptKpoTypeSaveError, "Nie udało się zapisać typu karty przekazania odpadów"),
                    QApplication::applicationName());
        return;
    }
    accept();
}
