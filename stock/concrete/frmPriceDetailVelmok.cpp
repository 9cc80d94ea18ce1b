/*
 * Lets the user choose which components of a price count. The constructor builds the widgets, has
 * the Velmok module calculate the components into m_details and calls FillDetails, which makes one
 * row per component. From then on a change in the tree runs UpdateSums, which copies the check
 * marks back into m_details and rebuilds both totals, so the data follows the screen. actOkExecute
 * hands that data to the caller's sum item, while Cancel leaves the sum item as it was.
 */
#include "stock/concrete/frmPriceDetailVelmok.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "weighing/record/WeighingItem.h"

QPointer<TFormPriceDetailVelmok> FormPriceDetailVelmok;

// Sum may be null, and OK then just closes the dialog. It is kept as a bare pointer and used on
// OK, so it has to outlive the dialog.
TFormPriceDetailVelmok::TFormPriceDetailVelmok(QWidget *Owner, const TWeighingItem &Weighing, int PumpId,
                                               TVlPriceSumItem *Sum, const QTime &ExtraStanding)
    : QDialog(Owner), m_sum(Sum)
{
    FormPriceDetailVelmok = this;
    setObjectName(QStringLiteral("FormPriceDetailVelmok"));
    setWindowTitle(QStringLiteral("Szczegóły ceny"));
    // Closing destroys the dialog, so the result has to reach m_sum before accept() runs.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(920, 460);
    auto *title = new QLabel(QStringLiteral("Szczegóły ceny produktu"), this);
    lblUmowaNazwa = new QLabel(QStringLiteral("- - -"), this);
    lblUmowaNazwa->setObjectName(QStringLiteral("lblUmowaNazwa"));
    lblNettoSum = new QLabel(QStringLiteral("- - -"), this);
    lblNettoSum->setObjectName(QStringLiteral("lblNettoSum"));
    lblBruttoSum = new QLabel(QStringLiteral("- - -"), this);
    lblBruttoSum->setObjectName(QStringLiteral("lblBruttoSum"));
    for (QLabel *l : {title, lblUmowaNazwa, lblNettoSum, lblBruttoSum}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    lblNettoSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblBruttoSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lvDetails = new QTreeWidget(this);
    lvDetails->setObjectName(QStringLiteral("lvDetails"));
    lvDetails->setRootIsDecorated(false);
    lvDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDetails->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Nazwa"), QStringLiteral("Cena jedn."),
                                QStringLiteral("Ilość"), QStringLiteral("Netto"), QStringLiteral("VAT"),
                                QStringLiteral("Brutto")});
    lvDetails->header()->setSectionsClickable(false);
    // One width per header label. Columns from 2 on hold numbers and are aligned to the right,
    // here and in FillDetails.
    const int widths[] = {50, 290, 130, 80, 100, 120, 110};
    for (int c = 0; c < 7; ++c) {
        lvDetails->setColumnWidth(c, widths[c]);
        if (c >= 2)
            lvDetails->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *head = new QVBoxLayout;
    head->addWidget(title);
    head->addWidget(lblUmowaNazwa);
    auto *sums = new QHBoxLayout;
    sums->addWidget(new QLabel(QStringLiteral("Podsumowanie"), this), 1);
    lblNettoSum->setMinimumWidth(100);
    lblBruttoSum->setMinimumWidth(230);
    sums->addWidget(lblNettoSum);
    sums->addWidget(lblBruttoSum);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(lvDetails, 1);
    main->addLayout(sums);
    main->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &TFormPriceDetailVelmok::actOkExecute);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Filling the tree raises itemChanged too. A new row has no stored index at that moment, so
    // toInt() would read 0 and UpdateSums would write the half-made row's unticked state into
    // m_details[0].
    connect(lvDetails, &QTreeWidget::itemChanged, this, [this] {
        if (!m_filling)
            UpdateSums();
    });

    TSimpleItem contract;
    // Runs after the widgets are built, because FillDetails writes to the tree and to both sum
    // labels.
    EnsureModuleVelmok()->CalculatePrice(Weighing, PumpId, m_details, contract, ExtraStanding);
    lblUmowaNazwa->setText(QStringLiteral("Nr umowy/oferty: ") + contract.Name);
    m_paymentForm = contract.RefId;
    FillDetails();
}

TFormPriceDetailVelmok::~TFormPriceDetailVelmok()
{
    // Cleared only while it still points here, since a newer dialog may have taken the pointer
    // over in its constructor.
    if (FormPriceDetailVelmok == this)
        FormPriceDetailVelmok = nullptr;
}

void TFormPriceDetailVelmok::FillDetails()
{
    m_filling = true;
    lvDetails->setUpdatesEnabled(false);
    lvDetails->clear();
    int n = 0;
    for (const auto &d : m_details) {
        auto *row = new QTreeWidgetItem(lvDetails, {QString::number(++n), d->Name, d->GetUnitPriceText(),
                                                    d->GetQuantityText(), d->GetNetText(), d->GetVatText(),
                                                    d->GetGrossText()});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, d->Included ? Qt::Checked : Qt::Unchecked);
        // The index into m_details, not the number on screen: the first row shows 1 and stores 0.
        // UpdateSums finds the component through it.
        row->setData(0, Qt::UserRole, n - 1);
        for (int c = 2; c < 7; ++c)
            row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    lvDetails->setUpdatesEnabled(true);
    // Called directly, because the signal handler does nothing while m_filling is set.
    UpdateSums();
    m_filling = false;
}

// Adds up from zero on each call instead of adjusting the old totals: with nets of 100 and 50,
// unticking the second gives 100.
void TFormPriceDetailVelmok::UpdateSums()
{
    TDecimal net, gross;
    for (int r = 0; r < lvDetails->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = lvDetails->topLevelItem(r);
        const int i = row->data(0, Qt::UserRole).toInt();
        if (i < 0 || i >= int(m_details.size()))
            continue;
        TVlPriceDetailItem &d = *m_details[size_t(i)];
        // The check mark is stored in the component itself, as Summarize receives m_details and
        // not the rows.
        d.Included = row->checkState(0) == Qt::Checked;
        if (d.Included) {
            net += d.GetNet();
            gross += d.GetGross();
        }
    }
    lblNettoSum->setText(net.Format(2));
    lblBruttoSum->setText(gross.Format(2));
}

void TFormPriceDetailVelmok::actOkExecute()
{
    if (m_sum)
        m_sum->Summarize(m_paymentForm, m_details);
    accept();
}
