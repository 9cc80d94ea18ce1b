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
    setWindowTitle(TextOr(strtxtOptKpoTypeAddCaption, "Dodaj typ karty przekazania odpadów"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    TEditorCaption caption = BuildEditorCaption(this);
    LblInfoForm = caption.Caption;
    LblInfoForm->setText(windowTitle());
    root->addWidget(caption.Strip);
    auto *form = new QFormLayout;
    form->setContentsMargins(8, 8, 8, 8);
    // The card-type table's columns.
    EdtName = new QLineEdit(this);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(10);
    EdtDescription = new QLineEdit(this);
    EdtDescription->setObjectName(QStringLiteral("EdtDescription"));
    EdtDescription->setMaxLength(250);
    // Enter walks name, description, OK; it never stores on its own.
    connect(EdtName, &QLineEdit::returnPressed, EdtDescription, [this] { EdtDescription->setFocus(); });
    LblName = new QLabel(QStringLiteral("Nazwa"), this);
    LblName->setBuddy(EdtName);
    auto *lblDescription = new QLabel(QStringLiteral("Opis"), this);
    lblDescription->setBuddy(EdtDescription);
    form->addRow(LblName, EdtName);
    form->addRow(lblDescription, EdtDescription);
    root->addLayout(form);
    root->addStretch(1);
    TEditorButtons buttons = AddEditorButtons(this, root);
    BtnOK = buttons.Ok;
    BtnCancel = buttons.Cancel;
    AkcOk = new QAction(QStringLiteral("OK"), this);
    AkcOk->setObjectName(QStringLiteral("AkcOk"));
    connect(AkcOk, &QAction::triggered, this, &TFormKPO_CardType::AkcOkExecute);
    connect(BtnOK, &QPushButton::clicked, AkcOk, &QAction::trigger);
    connect(EdtDescription, &QLineEdit::returnPressed, BtnOK, [this] { BtnOK->setFocus(); });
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
    f->EdtDescription->setText(Description);
    f->setWindowTitle(TextOr(strtxtOptKpoTypeEditCaption, "Zmień typ karty przekazania odpadów"));
    f->LblInfoForm->setText(f->windowTitle());
    return f;
}

TFormKPO_CardType::~TFormKPO_CardType()
{
    if (FormKPO_CardType == this)
        FormKPO_CardType = nullptr;
}

bool TFormKPO_CardType::ExecuteForAdd(QWidget *Owner)
{
    return !FormKPO_CardType && Run(std::make_unique<TFormKPO_CardType>(Owner));
}

bool TFormKPO_CardType::ExecuteForEdit(QWidget *Owner, const QString &Name, const QString &Description, int Id)
{
    return !FormKPO_CardType && Run(std::unique_ptr<TFormKPO_CardType>(CreateForEdit(Owner, Name, Description, Id)));
}

void TFormKPO_CardType::AkcOkExecute()
{
    const QString name = EdtName->text().trimmed();
    if (name.isEmpty()) {
        ShowWarning(FormatText(strtxtEmptyField, {LblName->text()}), QApplication::applicationName());
        EdtName->setFocus();
        return;
    }
    if (!ModuleUser || !ModuleUser->SaveKpoCardType(m_id, name, EdtDescription->text().trimmed(), false)) {
        ShowWarning(TextOr(strtxtOptKpoTypeSaveError, "Nie udało się zapisać typu karty przekazania odpadów"),
                    QApplication::applicationName());
        return;
    }
    accept();
}
