/*
 * Loads one process line into spin boxes for editing and writes it back when the user accepts. The
 * constructor builds the controls, fills them from the caller's line with masses turned from
 * kilograms into the display unit, and only then connects the actions. The line is held by pointer
 * and stays untouched until actOkExecute runs, so leaving with Escape or the cancel button needs
 * no undo; the caller must keep the line alive while the window is open.
 */
#include "stock/store/frmStockProcessLine.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "stock/store/StockWidgets.h"
#include "stock/store/vykStore.h"

QPointer<TFormStockProcessLine> FormStockProcessLine;

TFormStockProcessLine::TFormStockProcessLine(QWidget *Owner, TStoreProcessItem *Line, TWeightOpt *Options)
    : QDialog(Owner), m_line(Line), m_options(Options)
{
    FormStockProcessLine = this;
    setObjectName(QStringLiteral("FormStockProcessLine"));
    setWindowTitle(QStringLiteral("Pozycja procesu"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *header = new QLabel(QStringLiteral("POZYCJA PROCESU"), this);
    QFont f = header->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    header->setFont(f);
    lblProductCaption = new QLabel(StockProductsName(Options), this);
    edtProductName = new QLineEdit(this);
    edtProductName->setObjectName(QStringLiteral("edtProductName"));
    edtProductName->setReadOnly(true);
    edtProductName->setMaxLength(255);
    // Options may be null: the masses then have no decimals and the unit label falls back to kg.
    const int decimals = Options ? Options->GetMassDecimals() : 0;
    seMass = new TDecimalSpinBox(this);
    seMass->setObjectName(QStringLiteral("seMass"));
    seMass->setRange(0, 999999999999.0);
    seMassMinusKg = new TDecimalSpinBox(this);
    seMassMinusKg->setObjectName(QStringLiteral("seMassMinusKg"));
    seMassMinusKg->setRange(0, 999999);
    for (TDecimalSpinBox *s : {seMass, seMassMinusKg}) {
        s->setDecimals(decimals);
        SetSpinEditDecimals(s, decimals);
    }
    // The percentage keeps one decimal whatever the mass decimals are, so it stays out of the loop
    // above.
    seMassMinusPercent = new TDecimalSpinBox(this);
    seMassMinusPercent->setObjectName(QStringLiteral("seMassMinusPercent"));
    seMassMinusPercent->setDecimals(1);
    seMassMinusPercent->setRange(0, 100);
    seDays = new QSpinBox(this);
    seDays->setObjectName(QStringLiteral("seDays"));
    seDays->setRange(0, 200);

    actOk = new QAction(QStringLiteral("Ok"), this);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    actCancel->setShortcut(Qt::Key_Escape);
    // The shortcut works only once the action is added to a widget; having the dialog as its
    // parent is not enough.
    addAction(actCancel);
    BtnOk = new QPushButton(actOk->text(), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(actCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // In a dialog an auto-default button is pressed by Enter; here Enter belongs to the field
    // chain set up below.
    for (QPushButton *b : {BtnOk, BtnCancel})
        b->setAutoDefault(false);

    const QString unit = Options ? Options->GetMassUnitName() : QStringLiteral("kg");
    auto *grid = new QGridLayout;
    grid->addWidget(lblProductCaption, 0, 0);
    grid->addWidget(edtProductName, 0, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Masa dla procesu"), this), 1, 0);
    grid->addWidget(seMass, 1, 1);
    grid->addWidget(new QLabel(unit, this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ubytek masy"), this), 2, 0);
    grid->addWidget(seMassMinusKg, 2, 1);
    grid->addWidget(new QLabel(unit, this), 2, 2);
    grid->addWidget(seMassMinusPercent, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 3, 2);
    auto *days = new QHBoxLayout;
    days->addWidget(new QLabel(QStringLiteral("po"), this));
    days->addWidget(seDays);
    days->addWidget(new QLabel(QStringLiteral("dniach"), this));
    days->addStretch(1);
    grid->addLayout(days, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);

    // Unlike Options, Line is used without a null test, so the caller must pass a real one. The
    // loss in mass and the loss in percent are loaded as two separate values; neither is worked
    // out from the other here.
    edtProductName->setText(Line->Caption);
    seMassMinusPercent->SetDecimalValue(Line->LossPercent);
    seMass->SetDecimalValue(StockDisplayFromKg(Options, Line->Mass));
    seMassMinusKg->SetDecimalValue(StockDisplayFromKg(Options, Line->LossKg));
    seDays->setValue(Line->Days);

    connect(actOk, &QAction::triggered, this, &TFormStockProcessLine::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(BtnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    m_enter = new TEnterChain(this);
    m_enter->Link(edtProductName, seMass);
    m_enter->Link(seMass, seMassMinusKg);
    m_enter->Link(seMassMinusKg, seMassMinusPercent);
    m_enter->Link(seMassMinusPercent, seDays);
    // The last field links to itself, so the chain ends at the days and does not run on to a
    // button.
    m_enter->Link(seDays, seDays);
    InstallFocusColoring(this);
    seMass->setFocus();
}

TFormStockProcessLine::~TFormStockProcessLine()
{
    // Cleared only if it still points here, so a window registered later would keep its pointer.
    if (FormStockProcessLine == this)
        FormStockProcessLine = nullptr;
}

// Reverses the conversion made on loading: if the station shows tonnes, 1.5 in the mass field is
// stored as 1500. The percentage and the days are stored as typed. The line is complete before
// accept() lets the caller's exec() return.
void TFormStockProcessLine::actOkExecute()
{
    m_line->Mass = StockKgFromDisplay(m_options, seMass->DecimalValue());
    m_line->LossKg = StockKgFromDisplay(m_options, seMassMinusKg->DecimalValue());
    m_line->LossPercent = seMassMinusPercent->DecimalValue();
    m_line->Days = seDays->value();
    accept();
}
