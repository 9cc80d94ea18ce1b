/*
 * Builds the dialog that collects the report criteria and hands them to ModuleStore. The
 * constructor lays out the fields, ties the buttons to the actions and fills the store list. After
 * that the widgets themselves hold the criteria, and AkcGenerateReportExecute reads them afresh on
 * each run. Without ModuleStore the dialog still opens, with just the entry for all stores, and
 * generating does nothing.
 */
#include "stock/store/frmStoreReport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"

QPointer<TFormStoreReport> FormStoreReport;

TFormStoreReport::TFormStoreReport(QWidget *Owner, bool WithZero) : QDialog(Owner)
{
    FormStoreReport = this;
    setObjectName(QStringLiteral("FormStoreReport"));
    setWindowTitle(QStringLiteral("Raport stanu magazynu"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *header = new QLabel(QStringLiteral("Raport stanu magazynu"), this);
    QFont hf = header->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 2);
    header->setFont(hf);
    // The end moment is taken once, while the dialog is built: opened at 10:00 and used at 11:00,
    // it still offers 10:00.
    dtpDateTo = NewDateEdit(QDate::currentDate(), this);
    dtpDateTo->setObjectName(QStringLiteral("dtpDateTo"));
    dtpTimeTo = new QTimeEdit(QTime::currentTime(), this);
    dtpTimeTo->setObjectName(QStringLiteral("dtpTimeTo"));
    dtpDateFrom = NewDateEdit(QDate::currentDate(), this);
    dtpDateFrom->setObjectName(QStringLiteral("dtpDateFrom"));
    // Midnight together with today's date makes the default period run from the start of today to
    // the moment of opening.
    dtpTimeFrom = new QTimeEdit(QTime(0, 0), this);
    dtpTimeFrom->setObjectName(QStringLiteral("dtpTimeFrom"));
    for (QDateEdit *d : {dtpDateTo, dtpDateFrom})
        {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    for (QTimeEdit *t : {dtpTimeTo, dtpTimeFrom})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    cmbStores = new QComboBox(this);
    cmbStores->setObjectName(QStringLiteral("cmbStores"));
    cmbStores->setMinimumWidth(260);
    auto check = [this](const QString &text, const char *name) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    chbOnlyStore = check(QStringLiteral("Tylko magazyny"), "chbOnlyStore");
    chbDateFrom = check(QStringLiteral("Od daty:"), "chbDateFrom");
    chbStateWith0 = check(QStringLiteral("Pokaż elementy ze stanem \"0\""), "chbStateWith0");
    chbDetails = check(QStringLiteral("Raport szczegółowy"), "chbDetails");
    AkcGenerateReport = new QAction(QStringLiteral("Generuj raport"), this);
    AkcClose = new QAction(QStringLiteral("Zamknij"), this);
    AkcClose->setShortcut(Qt::Key_Escape);
    // A shortcut works only when its action belongs to a widget; without this line Escape would
    // not reach AkcClose.
    addAction(AkcClose);
    BtnDoReport = new QPushButton(AkcGenerateReport->text(), this);
    BtnDoReport->setObjectName(QStringLiteral("BtnDoReport"));
    BtnClose = new QPushButton(AkcClose->text(), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    // With autoDefault on, Enter typed in a field could press one of these buttons and print or
    // close unasked.
    for (QPushButton *b : {BtnDoReport, BtnClose})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Stan na dzień:"), this), 0, 0);
    grid->addWidget(dtpDateTo, 0, 1);
    grid->addWidget(dtpTimeTo, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Magazyn"), this), 1, 0);
    grid->addWidget(cmbStores, 1, 1, 1, 2);
    grid->addWidget(chbOnlyStore, 2, 1, 1, 2);
    grid->addWidget(chbDateFrom, 3, 0);
    grid->addWidget(dtpDateFrom, 3, 1);
    grid->addWidget(dtpTimeFrom, 3, 2);
    grid->addWidget(chbStateWith0, 4, 1, 1, 2);
    grid->addWidget(chbDetails, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnDoReport);
    buttons->addWidget(BtnClose);
    auto *main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);

    connect(chbDateFrom, &QCheckBox::toggled, this, &TFormStoreReport::chbDateFromClick);
    connect(AkcGenerateReport, &QAction::triggered, this, &TFormStoreReport::AkcGenerateReportExecute);
    connect(AkcClose, &QAction::triggered, this, &QDialog::close);
    connect(BtnDoReport, &QPushButton::clicked, AkcGenerateReport, &QAction::trigger);
    connect(BtnClose, &QPushButton::clicked, AkcClose, &QAction::trigger);
    // The toggled signal comes only with a change and the box starts unchecked, so the first state
    // of the two "from" fields is set by hand.
    chbDateFromClick();
    chbStateWith0->setChecked(WithZero);

    auto all = std::make_unique<TItemSimpleStore>();
    all->Name = strtxtFrmStoreReport1;
    TSimpleStoreList stores;
    if (ModuleStore)
        ModuleStore->LoadStores(0, stores);
    // The entry for all stores goes in first, so it is the preselected one and remains available
    // even when LoadStores fails.
    m_stores.push_back(std::move(all));
    for (auto &s : stores)
        m_stores.push_back(std::move(s));
    // The store id travels as item data, so the report does not depend on the position in the
    // list.
    for (const auto &s : m_stores)
        cmbStores->addItem(s->Name, s->StoreId);
    cmbStores->setCurrentIndex(0);
}

TFormStoreReport::~TFormStoreReport()
{
    // Only the dialog the pointer still names clears it; a newer one that has taken the pointer
    // over keeps it.
    if (FormStoreReport == this)
        FormStoreReport = nullptr;
}

void TFormStoreReport::chbDateFromClick()
{
    dtpDateFrom->setEnabled(chbDateFrom->isChecked());
    dtpTimeFrom->setEnabled(chbDateFrom->isChecked());
}

void TFormStoreReport::AkcGenerateReportExecute()
{
    if (!ModuleStore)
        return;
    const QDateTime to(dtpDateTo->date(), dtpTimeTo->time());
    // An invalid QDateTime tells that no start was chosen; the disabled fields keep their values,
    // but these are not passed on.
    const QDateTime from = chbDateFrom->isChecked() ? QDateTime(dtpDateFrom->date(), dtpTimeFrom->time()) : QDateTime();
    const int store = cmbStores->currentIndex() >= 0 ? cmbStores->currentData().toInt() : 0;
    // Cleared first so that the warning below cannot show the message of an earlier call, such as
    // the LoadStores of the constructor.
    ModuleStore->LastError.clear();
    // A report that could not be made is told: the operator would wait for it.
    if (!ModuleStore->PrintStoreReport(store, chbOnlyStore->isChecked(), chbDetails->isChecked(),
                                       chbStateWith0->isChecked(), to, from, PdfFile))
        ShowWarning(ModuleStore->LastError, QApplication::applicationName());
}
