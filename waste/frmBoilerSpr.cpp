/*
 * Two windows for the boiler part of a report: a grouped list of its lines with the fee total, and
 * an editor for a single line. The list is rebuilt from the part after each accepted change, and
 * each row carries the index of its line, which leads from a chosen row back to the data. A line
 * is edited in a copy that replaces the original only when the editor is accepted. The community
 * is stored separately, on OK and before a preview.
 */
#include "waste/frmBoilerSpr.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "waste/modWaste.h"

// A QPointer becomes null by itself when its window is destroyed, so these globals do not keep a
// dangling address.
QPointer<TFormBoilerSpr> FormBoilerSpr;
QPointer<TFormWasteSprBoilerLine> FormWasteSprBoilerLine;

TFormBoilerSpr::TFormBoilerSpr(QWidget *Owner, TWasteSprBoiler &Part, TWeightOpt *Options)
    : TSprDialog(Owner, "FormBoilerSpr", QStringLiteral("Sprawozdanie"), QStringLiteral("Dane dla sprawozdania")),
      m_part(Part), m_options(Options)
{
    edtPlaceCommunity1 = new QLineEdit(Part.Community, this);
    edtPlaceCommunity1->setObjectName(QStringLiteral("edtPlaceCommunity1"));
    edtPlaceCommunity1->setMaxLength(250);
    Fields->addRow(QStringLiteral("Gmina"), edtPlaceCommunity1);
    // RefreshBoilerLines fills the columns in this order, so a column added or moved here has to
    // change there too, as does the index of the text column below.
    lvBoilerLines = NewSprList(this, "lvBoilerLines",
                               {{"Lp.", 30},
                                {"Rodzaje kotłów", 500},
                                {"Liczba kotłów", 80, Qt::AlignCenter},
                                {"Zużycie paliwa [Mg lub m3]", 95, Qt::AlignCenter},
                                {"Jedn. stawka opłaty [zł/Mg]", 125, Qt::AlignCenter},
                                {"Wysokość opłaty", 100, Qt::AlignCenter}});
    MakeSprGroupedList(lvBoilerLines);
    // The kinds' column takes what the figures leave: the fee stays inside the window
    // however wide their titles make the figure columns.
    FitSprTextColumn(lvBoilerLines, 1);
    lvBoilerLines->setWordWrap(true);
    Body->addWidget(lvBoilerLines, 1);
    Body->addLayout(NewSprEditAndSum(this, SpeedButton3, lblWastePaymentSum));
    AddButtons();
    BitBtn5 = AddButtonLeft(QStringLiteral("Podgląd wydruku"), "BitBtn5");
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormBoilerSpr::actBoilerEditExecute);
    // The item is only tested here, not passed on: actBoilerEditExecute asks the list for the
    // chosen row itself.
    connect(lvBoilerLines, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) {
        if (i && i->data(0, Qt::UserRole).isValid())
            actBoilerEditExecute();
    });
    connect(BitBtn5, &QPushButton::clicked, this, &TFormBoilerSpr::AkcPreviewExecute);
    resize(1060, 620);
    // Comes last because it fills the list and the sum label, which must both exist by then.
    RefreshBoilerLines();
}

TFormBoilerSpr::~TFormBoilerSpr() = default;

// Rebuilds the whole list, so the previous items and their selection are gone afterwards. Updates
// are switched off meanwhile, so the half-filled list is not painted.
void TFormBoilerSpr::RefreshBoilerLines()
{
    lvBoilerLines->setUpdatesEnabled(false);
    lvBoilerLines->clear();
    // Slot 0 stays null so that a group's number, 1 to 5, is also its index.
    QTreeWidgetItem *groups[6] = {};
    for (int g = 1; g <= 5; ++g)
        groups[g] = AddSprGroup(lvBoilerLines, TWasteSprBoiler::GroupHeader(g), g);
    // Counts the lines shown, while the row stores the position in LineList. With the first two
    // lines deleted, the third is shown as 1 but stores index 2, and editing needs the latter.
    int n = 0;
    for (size_t i = 0; i < m_part.LineList.size(); ++i) {
        const TWasteSprBoilerLine &l = m_part.LineList[i];
        if (l.Deleted)
            continue;
        // A group number outside 1 to 5 gives no heading instead of a read outside the array.
        QTreeWidgetItem *g = l.Group >= 1 && l.Group <= 5 ? groups[l.Group] : nullptr;
        AddSprRow(lvBoilerLines, g,
                  {QString::number(++n), l.BoilerKind, QString::number(l.BoilerNbr), WasteSprGeneralText(l.FuelUsed),
                   WasteSprGeneralText(l.UnitRate), FormatMoney(l.GetFee())},
                  int(i));
    }
    lvBoilerLines->expandAll();
    lvBoilerLines->setUpdatesEnabled(true);
    lblWastePaymentSum->setText(m_part.GetFeeText());
}

void TFormBoilerSpr::actBoilerEditExecute()
{
    const int row = ChosenSprRow(lvBoilerLines, m_part.LineList.size());
    if (row < 0)
        return;
    // Cancelling the editor leaves the line as it was. After an accepted change the list is
    // rebuilt, because the line's fee and the total depend on the edited figures.
    TWasteSprBoilerLine copy = m_part.LineList[size_t(row)];
    if (RunSprWindow(FormWasteSprBoilerLine, [&] { return new TFormWasteSprBoilerLine(this, copy, m_options); })) {
        m_part.LineList[size_t(row)] = copy;
        RefreshBoilerLines();
    }
}

void TFormBoilerSpr::StoreHeader() { m_part.Community = edtPlaceCommunity1->text().trimmed(); }

// Stores the community first, so the preview shows what is in the field now and not what it held
// when the window opened.
void TFormBoilerSpr::AkcPreviewExecute()
{
    StoreHeader();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (!m->PrintSprBoiler(m_part, true, false, false))
        ShowWarning(m->LastError, QString());
}

// Only the community is left to store, as accepted lines were put into the part by
// actBoilerEditExecute.
bool TFormBoilerSpr::OnOk()
{
    StoreHeader();
    return true;
}

// Shows the values of Row and writes them back only in OnOk, so Row must outlive the window. The
// boiler kind is read-only and is not written back.
TFormWasteSprBoilerLine::TFormWasteSprBoilerLine(QWidget *Owner, TWasteSprBoilerLine &Row, TWeightOpt *)
    : TSprDialog(Owner, "FormWasteSprBoilerLine", QStringLiteral("Pozycja dokumentu"), QStringLiteral("POZYCJA DOKUMENTU")),
      m_row(Row)
{
    MemoBoilerName = new QPlainTextEdit(Row.BoilerKind, this);
    MemoBoilerName->setObjectName(QStringLiteral("MemoBoilerName"));
    MemoBoilerName->setReadOnly(true);
    MemoBoilerName->setMaximumHeight(60);
    seBoilerNbr = NewSprWhole(this, "seBoilerNbr");
    seBoilerNbr->setValue(Row.BoilerNbr);
    seFuelUsed = NewSprDecimal(this, "seFuelUsed", 3);
    seFuelUsed->SetDecimalValue(Row.FuelUsed);
    sePaymentOne = NewSprDecimal(this, "sePaymentOne", 5);
    sePaymentOne->SetDecimalValue(Row.UnitRate);
    cmbPaymentType = new QComboBox(this);
    cmbPaymentType->setObjectName(QStringLiteral("cmbPaymentType"));
    // OnOk stores the chosen index as the payment type, so the order of these items is part of the
    // data: the second one must stay the rate per million m3, and RatePerMillionM3 has to equal 1.
    // Any other stored type is shown as the first item.
    cmbPaymentType->addItems({QStringLiteral("zł/Mg"), QStringLiteral("zł/10 6 m3")});
    cmbPaymentType->setCurrentIndex(Row.PaymentType == TWasteSprBoilerLine::RatePerMillionM3 ? 1 : 0);
    Fields->addRow(QStringLiteral("Rodzaj kotła"), MemoBoilerName);
    Fields->addRow(QStringLiteral("Liczba kotłów"), seBoilerNbr);
    Fields->addRow(QStringLiteral("Zużycie paliwa [Mg lub m3]"), seFuelUsed);
    Fields->addRow(QStringLiteral("Jednostkowa stawka opłaty"), sePaymentOne);
    Fields->addRow(QStringLiteral("Jednostka opłaty"), cmbPaymentType);
    AddButtons();
    setTabOrder(seBoilerNbr, seFuelUsed);
    setTabOrder(seFuelUsed, sePaymentOne);
    setTabOrder(sePaymentOne, cmbPaymentType);
    // Typing starts at the boiler count, since the kind above it cannot be changed.
    seBoilerNbr->setFocus();
    resize(520, 300);
}

TFormWasteSprBoilerLine::~TFormWasteSprBoilerLine() = default;

bool TFormWasteSprBoilerLine::OnOk()
{
    m_row.BoilerNbr = seBoilerNbr->value();
    m_row.FuelUsed = seFuelUsed->DecimalValue();
    m_row.UnitRate = sePaymentOne->DecimalValue();
    m_row.PaymentType = cmbPaymentType->currentIndex();
    return true;
}
