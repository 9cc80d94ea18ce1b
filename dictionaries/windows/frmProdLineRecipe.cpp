/*
 * Edits one line of a recipe: a product chosen in a nested picker and a percentage typed by hand.
 * The widgets hold the working values, with the product id in the "Tag" property of edtName, and
 * actOkExecute alone writes them to the caller's TRecipeLine. Cancelling therefore leaves the line
 * untouched. The dialog keeps just a pointer to the line, so the caller must keep it alive while
 * the window is open.
 */
#include "dictionaries/windows/frmProdLineRecipe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vykUtils.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frmGridSimple.h"

// Points to the window constructed last and is null when that one is gone.
QPointer<TFormProdLineRecipe> FormProdLineRecipe;

TFormProdLineRecipe::TFormProdLineRecipe(QWidget *Owner, TWeightOpt *Options, TRecipeLine *Line)
    : QDialog(Owner), m_options(Options), m_line(Line)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormProdLineRecipe"));
    FormProdLineRecipe = this;
    setWindowTitle(QStringLiteral("Linia receptury"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("LINIA RECEPTURY"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, Qt::white);
    header->setPalette(hp);
    header->setMinimumHeight(40);
    layout->addWidget(header);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    // Code and name are read-only so that they change together with the id, through the picker.
    edtCode->setReadOnly(true);
    edtCode->setMaxLength(50);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setReadOnly(true);
    edtName->setMaxLength(255);
    edtName->setMinimumWidth(300);
    BtnSelect = new QPushButton(QStringLiteral("WYBIERZ"), this);
    BtnSelect->setObjectName(QStringLiteral("BtnSelect"));
    BtnSelect->setAutoDefault(false);
    seAmount = new TDecimalSpinBox(this);
    seAmount->setObjectName(QStringLiteral("seAmount"));
    // The share is a percentage from 0 to 100 with two decimals, such as 12.50.
    seAmount->setRange(0, 100);
    seAmount->setDecimals(2);
    seAmount->setAlignment(Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("KOD"), this), 0, 0);
    grid->addWidget(edtCode, 0, 1);
    grid->addWidget(BtnSelect, 0, 2, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("NAZWA"), this), 1, 0);
    grid->addWidget(edtName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("ILOŚĆ [%]"), this), 2, 0);
    grid->addWidget(seAmount, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnSelect, &QPushButton::clicked, this, &TFormProdLineRecipe::actProcSelExecute);
    connect(BtnOk, &QPushButton::clicked, this, &TFormProdLineRecipe::actOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (m_line) {
        edtName->setProperty("Tag", m_line->Id);
        edtCode->setText(m_line->Code);
        edtName->setText(m_line->Name);
        seAmount->SetDecimalValue(m_line->Percent);
    } else {
        // Id 0 stands for "no product yet"; OK does nothing until the picker supplies one.
        edtName->setProperty("Tag", 0);
    }
    InstallFocusColoring(this);
}

TFormProdLineRecipe::~TFormProdLineRecipe()
{
    // The test matters if a second window was opened meanwhile: closing the first must not clear
    // the pointer to the second.
    if (FormProdLineRecipe == this)
        FormProdLineRecipe = nullptr;
}

void TFormProdLineRecipe::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    SafeSetFocus(BtnSelect);
}

void TFormProdLineRecipe::actProcSelExecute()
{
    // Does nothing while a product picker is already registered as open.
    if (FormProdGridSimple)
        return;
    TSimpleItem item;
    // The item carries the current id into the picker and the choice back out. It can be a local
    // variable because exec blocks until the picker closes. A cancelled picker, or one that
    // returns no id above 0, leaves all three values as they were.
    item.Id = edtName->property("Tag").toInt();
    auto *picker = new TFormProdGridSimple(this, m_options, &item);
    if (picker->exec() != QDialog::Accepted || item.Id <= 0)
        return;
    edtCode->setText(item.Code);
    edtName->setText(item.Name);
    edtName->setProperty("Tag", item.Id);
}

void TFormProdLineRecipe::actOkExecute()
{
    const int id = edtName->property("Tag").toInt();
    // Without a product or a line to write to, the dialog stays open and nothing is stored.
    // Otherwise all four values are written before accept, so the caller finds them complete when
    // exec returns.
    if (id <= 0 || !m_line)
        return;
    m_line->Id = id;
    m_line->Code = edtCode->text();
    m_line->Name = edtName->text();
    m_line->Percent = seAmount->DecimalValue();
    accept();
}
