#include "waste/frmTransportSpr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "waste/modWaste.h"

QPointer<TFormTransportSpr> FormTransportSpr;
QPointer<TFormWasteSprTransportLine> FormWasteSprTransportLine;

TFormTransportSpr::TFormTransportSpr(QWidget *Owner, TWasteSprTransport &Part, TWeightOpt *Options)
    : TSprDialog(Owner, "FormTransportSpr", QStringLiteral("Sprawozdanie"), QStringLiteral("Dane dla sprawozdania")),
      m_part(Part), m_options(Options)
{
    lvTransportLines = NewSprList(this, "lvTransportLines",
                                  {{"Lp.", 30},
                                   {"Rodzaj paliwa", 560},
                                   {"Zużycie paliwa [Mg]", 120, Qt::AlignCenter},
                                   {"Jedn. stawka opłaty [zł/Mg]", 155, Qt::AlignCenter},
                                   {"Wysokość opłaty", 100, Qt::AlignCenter}});
    MakeSprGroupedList(lvTransportLines);
    // The kinds' column takes what the figures leave: the fee stays inside the window
    // however wide their titles make the figure columns.
    FitSprTextColumn(lvTransportLines, 1);
    Body->addWidget(lvTransportLines, 1);
    Body->addLayout(NewSprEditAndSum(this, SpeedButton3, lblWastePaymentSum));
    AddButtons();
    BitBtn5 = AddButtonLeft(QStringLiteral("Podgląd wydruku"), "BitBtn5");
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormTransportSpr::actTransportEditExecute);
    connect(lvTransportLines, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) {
        if (i && i->data(0, Qt::UserRole).isValid())
            actTransportEditExecute();
    });
    connect(BitBtn5, &QPushButton::clicked, this, &TFormTransportSpr::AkcPreviewExecute);
    resize(1060, 640);
    RefreshTransportLines();
}

TFormTransportSpr::~TFormTransportSpr() = default;

void TFormTransportSpr::RefreshTransportLines()
{
    lvTransportLines->setUpdatesEnabled(false);
    lvTransportLines->clear();
    std::vector<QTreeWidgetItem *> groups(TWasteSprTransport::CategoryCount + 1, nullptr);
    for (int c = 1; c <= TWasteSprTransport::CategoryCount; ++c)
        groups[size_t(c)] = AddSprGroup(lvTransportLines, TWasteSprTransport::CategoryHeader(c), c);
    int n = 0;
    for (size_t i = 0; i < m_part.LineList.size(); ++i) {
        const TWasteSprTransportLine &l = m_part.LineList[i];
        if (l.Deleted)
            continue;
        QTreeWidgetItem *g = l.Category >= 1 && l.Category <= TWasteSprTransport::CategoryCount
                                 ? groups[size_t(l.Category)]
                                 : nullptr;
        AddSprRow(lvTransportLines, g,
                  {QString::number(++n), l.FuelKind, WasteSprGeneralText(l.FuelUsed), WasteSprGeneralText(l.UnitRate),
                   FormatMoney(l.GetFee())},
                  int(i));
    }
    lvTransportLines->expandAll();
    lvTransportLines->setUpdatesEnabled(true);
    lblWastePaymentSum->setText(m_part.GetFeeText());
}

void TFormTransportSpr::actTransportEditExecute()
{
    const int row = ChosenSprRow(lvTransportLines, m_part.LineList.size());
    if (row < 0)
        return;
    TWasteSprTransportLine copy = m_part.LineList[size_t(row)];
    // The heading of the first group of the row's category.
    QString header;
    for (int g = 0; g < lvTransportLines->topLevelItemCount(); ++g)
        if (lvTransportLines->topLevelItem(g)->data(1, Qt::UserRole).toInt() == copy.Category) {
            header = lvTransportLines->topLevelItem(g)->text(0);
            break;
        }
    if (RunSprWindow(FormWasteSprTransportLine,
                     [&] { return new TFormWasteSprTransportLine(this, header, copy, m_options); })) {
        m_part.LineList[size_t(row)] = copy;
        RefreshTransportLines();
    }
}

void TFormTransportSpr::AkcPreviewExecute()
{
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (!m->PrintSprTransport(m_part, true, false, false))
        ShowWarning(m->LastError, QString());
}

TFormWasteSprTransportLine::TFormWasteSprTransportLine(QWidget *Owner, const QString &CategoryText,
                                                       TWasteSprTransportLine &Row, TWeightOpt *)
    : TSprDialog(Owner, "FormWasteSprTransportLine", QStringLiteral("Pozycja dokumentu"),
                 QStringLiteral("POZYCJA DOKUMENTU")),
      m_row(Row)
{
    MemoMotorName = new QPlainTextEdit(CategoryText, this);
    MemoMotorName->setObjectName(QStringLiteral("MemoMotorName"));
    MemoMotorName->setReadOnly(true);
    MemoMotorName->setMaximumHeight(70);
    edtFuel = new QLineEdit(Row.FuelKind, this);
    edtFuel->setObjectName(QStringLiteral("edtFuel"));
    edtFuel->setReadOnly(true);
    seFuelUsed = NewSprDecimal(this, "seFuelUsed", 3);
    seFuelUsed->SetDecimalValue(Row.FuelUsed);
    sePaymentOne = NewSprDecimal(this, "sePaymentOne", 5);
    sePaymentOne->SetDecimalValue(Row.UnitRate);
    Fields->addRow(QStringLiteral("Rodzaj silnika"), MemoMotorName);
    Fields->addRow(QStringLiteral("Rodzaj paliwa"), edtFuel);
    Fields->addRow(QStringLiteral("Zużycie paliwa [Mg]"), seFuelUsed);
    Fields->addRow(QStringLiteral("Jednostkowa stawka opłaty"), sePaymentOne);
    AddButtons();
    setTabOrder(seFuelUsed, sePaymentOne);
    seFuelUsed->setFocus();
    resize(560, 300);
}

TFormWasteSprTransportLine::~TFormWasteSprTransportLine() = default;

bool TFormWasteSprTransportLine::OnOk()
{
    m_row.FuelUsed = seFuelUsed->DecimalValue();
    m_row.UnitRate = sePaymentOne->DecimalValue();
    return true;
}
