/*
 * Builds the modal dialog that gathers a year, a month and an optional agreement, and passes them
 * to the contract module as one report request. OpenContractReport starts it, and the global
 * FormContractReport points to the window while it lives. The chosen agreement is kept in
 * edtContract alone: its text is the number and its "Tag" property the id, written by the choose
 * and clear actions and read by Request. The decision mode fixed at construction sets both the
 * list the picker shows and the contract type requested.
 */
#include "invoices/contracts/frmContractReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "invoices/contracts/ContractOutputs.h"
#include "invoices/contracts/frmContracts.h"
#include "invoices/contracts/modContract.h"

QPointer<TFormContractReport> FormContractReport;

void OpenContractReport(QWidget *Owner, TWeightOpt *Options, bool Decisions)
{
    // An open window is only raised: it keeps the mode and options it was built with, and the new
    // arguments are dropped.
    if (FormContractReport) {
        FormContractReport->raise();
        return;
    }
    // Created on the heap because exec deletes a WA_DeleteOnClose dialog before it returns, so w
    // must not be used afterwards.
    auto *w = new TFormContractReport(Owner, Decisions, Options);
    w->exec();
}

TFormContractReport::TFormContractReport(QWidget *Owner, bool DecisionMode, TWeightOpt *Options)
    : QDialog(Owner), m_decision(DecisionMode), m_options(Options)
{
    FormContractReport = this;
    setObjectName(QStringLiteral("FormContractReport"));
    setWindowTitle(QStringLiteral("Umowy lub decyzje - raport"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *title = new QLabel(QStringLiteral("Umowy lub decyzje - raport"), this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    auto *box = new QGroupBox(QStringLiteral(" UMOWY / DECYZJE "), this);
    auto *g = new QGridLayout(box);
    seYear = new QSpinBox(box);
    seYear->setObjectName(QStringLiteral("seYear"));
    seYear->setRange(2000, 2100);
    seYear->setValue(QDate::currentDate().year());
    chbAllYears = new QCheckBox(QStringLiteral("wszystkie lata"), box);
    chbAllYears->setObjectName(QStringLiteral("chbAllYears"));
    connect(chbAllYears, &QCheckBox::toggled, seYear, [this](bool on) { seYear->setEnabled(!on); });
    cmbMonth = new QComboBox(box);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    // The item index doubles as the month number Request sends: index 0 is all months, and marzec
    // is index 3. Reordering or inserting entries would shift the months.
    cmbMonth->addItems({QStringLiteral("wszystkie"), QStringLiteral("styczeń"), QStringLiteral("luty"),
                        QStringLiteral("marzec"), QStringLiteral("kwiecień"), QStringLiteral("maj"),
                        QStringLiteral("czerwiec"), QStringLiteral("lipiec"), QStringLiteral("sierpień"),
                        QStringLiteral("wrzesień"), QStringLiteral("październik"), QStringLiteral("listopad"),
                        QStringLiteral("grudzień")});
    edtContract = new QLineEdit(box);
    edtContract->setObjectName(QStringLiteral("edtContract"));
    edtContract->setReadOnly(true);
    edtContract->setProperty("Tag", 0);
    actGenerate = new QAction(QStringLiteral("Generuj raport"), this);
    actClose = new QAction(QStringLiteral("Zamknij"), this);
    actContractChoose = new QAction(QStringLiteral("..."), this);
    actContractClear = new QAction(QStringLiteral("X"), this);
    auto button = [this](QAction *a, const char *name) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter from pressing a button by itself, which a QPushButton in a QDialog would
        // otherwise allow.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    g->addWidget(new QLabel(QStringLiteral("Rok"), box), 0, 0);
    g->addWidget(seYear, 0, 1);
    g->addWidget(chbAllYears, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Miesiąc"), box), 1, 0);
    g->addWidget(cmbMonth, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Wybrana umowa / decyzja"), box), 2, 0);
    g->addWidget(edtContract, 2, 1, 1, 2);
    g->addWidget(button(actContractChoose, "btnContractChoose"), 2, 3);
    g->addWidget(button(actContractClear, "btnContractClear"), 2, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button(actGenerate, "btnGenerate"));
    buttons->addWidget(button(actClose, "btnClose"));
    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addWidget(box);
    main->addLayout(buttons);
    connect(actGenerate, &QAction::triggered, this, &TFormContractReport::actGenerateExecute);
    connect(actClose, &QAction::triggered, this, &QDialog::close);
    connect(actContractChoose, &QAction::triggered, this, &TFormContractReport::actContractChooseExecute);
    connect(actContractClear, &QAction::triggered, this, &TFormContractReport::actContractClearExecute);
    InstallFocusColoring(this);
}

TFormContractReport::~TFormContractReport()
{
    if (FormContractReport == this)
        FormContractReport = nullptr;
}

TReportContractData TFormContractReport::Request() const
{
    TReportContractData d;
    // Year 0 stands for all years; it cannot clash with a picked year, since the spin box starts
    // at 2000.
    d.Year = chbAllYears->isChecked() ? 0 : seYear->value();
    d.Month = cmbMonth->currentIndex();
    d.ContractId = edtContract->property("Tag").toInt();
    d.ContractNumber = edtContract->text();
    d.ContractType = m_decision ? ctDecision : ctCustomerContract;
    return d;
}

void TFormContractReport::actGenerateExecute()
{
    if (!EnsureModuleContract(m_options)->PrintContractReport(Request(), true, true))
        ShowWarning(strtxtReportContractNoData, QApplication::applicationName());
}

void TFormContractReport::actContractChooseExecute()
{
    // The picker's destructor closes lists shared through the module, so a second picker is not
    // opened.
    if (FormContracts)
        return;
    // The item sits on this stack frame and the picker writes through the pointer; exec blocks
    // until the picker is gone, so the pointer stays valid.
    TSimpleItem item;
    item.Id = edtContract->property("Tag").toInt();
    item.Name = edtContract->text();
    item.Flag = m_decision;
    auto *w = new TFormContracts(this, &item, m_options);
    // On cancel the item is ignored and the previous choice stays.
    if (w->exec() != QDialog::Accepted)
        return;
    edtContract->setText(item.Name);
    edtContract->setProperty("Tag", item.Id);
}

void TFormContractReport::actContractClearExecute()
{
    // Text and Tag change together, or the request would pair one agreement's id with another's
    // number.
    edtContract->clear();
    edtContract->setProperty("Tag", 0);
}
