#include "waste/frmStoredSpr.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "waste/WastePickers.h"
#include "waste/frmEnvPriceList.h"
#include "waste/frmWasteSprDokList.h"
#include "waste/modWaste.h"

QPointer<TFormStoredSpr> FormStoredSpr;
QPointer<TFormWasteSprProdLine> FormWasteSprProdLine;

namespace {

const TDecimal kKgPerMg = 1000;

QString EmptyWhenNone(int v) { return v > 0 ? QString::number(v) : QString(); }

} // namespace

bool ChooseSprAddress(QWidget *Owner, QLineEdit *Edit, TWeightOpt *Options)
{
    TCompanyAddress party;
    if (!WastePickers().Party || !WastePickers().Party(Owner, party, Options))
        return false;
    const QString town = party.PostCode.trimmed();
    Edit->setText(town.isEmpty() ? party.Address : party.Address + QStringLiteral(", ") + town);
    return true;
}

TFormStoredSpr::TFormStoredSpr(QWidget *Owner, TWasteSprStored &Part, TWeightOpt *Options)
    : TSprDialog(Owner, "FormStoredSpr", QStringLiteral("Sprawozdanie"), QStringLiteral("Dane dla sprawozdania")),
      m_part(Part), m_options(Options)
{
    edtPlaceName = NewSprEdit(this, "edtPlaceName", Part.PlaceName, 250);
    edtPlaceAddress = NewSprEdit(this, "edtPlaceAddress", Part.PlaceAddress, 250);
    edtPlaceCommunity = NewSprEdit(this, "edtPlaceCommunity", Part.PlaceCommunity, 250);
    edtPlaceDistrict = NewSprEdit(this, "edtPlaceDistrict", Part.PlaceDistrict, 250);
    auto *address = new QHBoxLayout;
    address->addWidget(edtPlaceAddress, 1);
    QPushButton *sel = NewSprButton(this, QStringLiteral("..."), "actAddressSel");
    QPushButton *clear = NewSprButton(this, QStringLiteral("X"), "AkcAddressClear");
    address->addWidget(sel);
    address->addWidget(clear);
    Fields->addRow(QStringLiteral("Miejsce korzystania ze środowiska (nazwa)"), edtPlaceName);
    Fields->addRow(QStringLiteral("Miejsce korzystania ze środowiska (adres)"), address);
    Fields->addRow(QStringLiteral("Miejsce korzystania ze środowiska (gmina)"), edtPlaceCommunity);
    Fields->addRow(QStringLiteral("Powiat"), edtPlaceDistrict);
    connect(sel, &QPushButton::clicked, this, &TFormStoredSpr::actAddressSelExecute);
    connect(clear, &QPushButton::clicked, edtPlaceAddress, &QLineEdit::clear);

    auto *docs = new QHBoxLayout;
    auto docBox = [&](QTreeWidget *&list, const char *name, const char *caption, int type, const char *add,
                      const char *del) {
        auto *box = new QVBoxLayout;
        list = NewSprList(this, name, {{caption, 260}, {"Termin", 160}});
        list->setMaximumHeight(110);
        box->addWidget(list);
        auto *buttons = new QHBoxLayout;
        QPushButton *a = NewSprButton(this, QStringLiteral("Dodaj"), add);
        QPushButton *d = NewSprButton(this, QStringLiteral("Usuń"), del);
        buttons->addWidget(a);
        buttons->addWidget(d);
        buttons->addStretch(1);
        box->addLayout(buttons);
        docs->addLayout(box);
        connect(a, &QPushButton::clicked, this, [this, type] { AkcInfAddExecute(type); });
        connect(d, &QPushButton::clicked, this, [this, type] { AkcInfDelExecute(type); });
    };
    docBox(lvInfoLines, "lvInfoLines", "Decyzja zatwierdzająca instrukcję eksploatacji składowiska", 1, "AkcInfAdd",
           "AkcInfDel");
    docBox(lvInfo2Lines, "lvInfo2Lines", "Zezwolenie na prowadzenie działalności", 2, "AkcInf2Add", "AkcInf2Del");
    Body->addLayout(docs);

    lvWasteLines = NewSprList(this, "lvWasteLines",
                              {{"Lp.", 30},
                               {"Kod", 80},
                               {"Nazwa", 300},
                               {"Masa", 70, Qt::AlignRight},
                               {"Stan uwodn.", 80, Qt::AlignRight},
                               {"Współcz. ik", 70, Qt::AlignRight},
                               {"Liczba dób", 70, Qt::AlignRight},
                               {"Opłata jedn.", 80, Qt::AlignRight},
                               {"Opłata całk.", 90, Qt::AlignRight}});
    Body->addWidget(lvWasteLines, 1);
    auto *under = new QHBoxLayout;
    QPushButton *wa = NewSprButton(this, QStringLiteral("Dodaj"), "AkcWasteAdd");
    QPushButton *we = NewSprButton(this, QStringLiteral("Edytuj"), "AkcWasteEdit");
    QPushButton *wd = NewSprButton(this, QStringLiteral("Usuń"), "AkcWasteDel");
    QPushButton *wp = NewSprButton(this, QStringLiteral("Stawki"), "AkcWastePrice");
    for (QPushButton *b : {wa, we, wd, wp})
        under->addWidget(b);
    under->addStretch(1);
    under->addWidget(new QLabel(QStringLiteral("Suma:"), this));
    lblWastePaymentSum = new QLabel(this);
    lblWastePaymentSum->setObjectName(QStringLiteral("lblWastePaymentSum"));
    lblWastePaymentSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWastePaymentSum->setMinimumWidth(90);
    under->addWidget(lblWastePaymentSum);
    Body->addLayout(under);
    connect(wa, &QPushButton::clicked, this, &TFormStoredSpr::AkcWasteAddExecute);
    connect(we, &QPushButton::clicked, this, &TFormStoredSpr::AkcWasteEditExecute);
    connect(lvWasteLines, &QTreeWidget::itemDoubleClicked, this, &TFormStoredSpr::AkcWasteEditExecute);
    connect(wd, &QPushButton::clicked, this, &TFormStoredSpr::AkcWasteDelExecute);
    connect(wp, &QPushButton::clicked, this, &TFormStoredSpr::AkcWastePriceExecute);
    AddButtons();
    BitBtn5 = AddButtonLeft(QStringLiteral("Podgląd wydruku"), "BitBtn5");
    connect(BitBtn5, &QPushButton::clicked, this, &TFormStoredSpr::AkcPreviewExecute);
    resize(980, 640);
    RefreshDocs(1);
    RefreshDocs(2);
    RefreshWasteLines();
}

TFormStoredSpr::~TFormStoredSpr() = default;

void TFormStoredSpr::RefreshDocs(int DocType)
{
    QTreeWidget *l = DocType == 1 ? lvInfoLines : lvInfo2Lines;
    l->clear();
    for (size_t i = 0; i < m_part.DocList.size(); ++i) {
        const TWasteSprStoredDok &d = m_part.DocList[i];
        if (!d.Deleted && d.DocType == DocType)
            AddSprRow(l, nullptr, {d.DocText, d.GetPeriodText()}, int(i));
    }
}

void TFormStoredSpr::RefreshWasteLines()
{
    lvWasteLines->clear();
    int n = 0;
    for (size_t i = 0; i < m_part.ProdList.size(); ++i) {
        const TWasteSprStoredProd &p = m_part.ProdList[i];
        if (p.Deleted)
            continue;
        AddSprRow(lvWasteLines, nullptr,
                  {QString::number(++n), p.WasteCode, p.Name, (p.Mass * TDecimal::FromScaled(1, 3)).Format(3),
                   EmptyWhenNone(p.HydroState), p.FactorIk.Format(2), EmptyWhenNone(p.DaysNbr), p.UnitFee.Format(2),
                   p.GetFee().Format(2)},
                  int(i));
    }
    lblWastePaymentSum->setText(m_part.GetFeeText());
}

void TFormStoredSpr::AkcInfAddExecute(int DocType)
{
    TWasteSprStoredDok d;
    d.DocType = DocType;
    if (ChooseSprDocument(this, d, m_options)) {
        m_part.DocList.push_back(d);
        RefreshDocs(DocType);
    }
}

void TFormStoredSpr::AkcInfDelExecute(int DocType)
{
    const int row = ChosenSprRow(DocType == 1 ? lvInfoLines : lvInfo2Lines, m_part.DocList.size());
    if (row < 0 || !AskYesNo(strtxtDelConfirmQuestion))
        return;
    m_part.DocList[size_t(row)].Deleted = true;
    RefreshDocs(DocType);
}

void TFormStoredSpr::AkcWasteAddExecute()
{
    TWasteSprStoredProd line;
    if (RunSprWindow(FormWasteSprProdLine, [&] { return new TFormWasteSprProdLine(this, line, m_options); })) {
        m_part.ProdList.push_back(line);
        RefreshWasteLines();
    }
}

void TFormStoredSpr::AkcWasteEditExecute()
{
    const int row = ChosenSprRow(lvWasteLines, m_part.ProdList.size());
    if (row < 0)
        return;
    TWasteSprStoredProd copy = m_part.ProdList[size_t(row)];
    if (RunSprWindow(FormWasteSprProdLine, [&] { return new TFormWasteSprProdLine(this, copy, m_options); })) {
        m_part.ProdList[size_t(row)] = copy;
        RefreshWasteLines();
    }
}

void TFormStoredSpr::AkcWasteDelExecute()
{
    const int row = ChosenSprRow(lvWasteLines, m_part.ProdList.size());
    if (row < 0 || !AskYesNo(strtxtDelConfirmQuestion))
        return;
    m_part.ProdList[size_t(row)].Deleted = true;
    RefreshWasteLines();
}

void TFormStoredSpr::AkcWastePriceExecute() { OpenEnvPriceList(this, nullptr, m_options); }

void TFormStoredSpr::actAddressSelExecute() { ChooseSprAddress(this, edtPlaceAddress, m_options); }

void TFormStoredSpr::StoreHeader()
{
    m_part.PlaceName = edtPlaceName->text().trimmed();
    m_part.PlaceAddress = edtPlaceAddress->text().trimmed();
    m_part.PlaceCommunity = edtPlaceCommunity->text().trimmed();
    m_part.PlaceDistrict = edtPlaceDistrict->text().trimmed();
}

void TFormStoredSpr::AkcPreviewExecute()
{
    StoreHeader();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (!m->PrintSprStored(m_part, true, false, false))
        ShowWarning(m->LastError, QString());
}

bool TFormStoredSpr::OnOk()
{
    StoreHeader();
    return true;
}

// ---- the waste line ----------------------------------------------------------------

TFormWasteSprProdLine::TFormWasteSprProdLine(QWidget *Owner, TWasteSprStoredProd &Line, TWeightOpt *Options)
    : TSprDialog(Owner, "FormWasteSprProdLine", QStringLiteral("Pozycja dokumentu"), QStringLiteral("POZYCJA DOKUMENTU")),
      m_line(Line), m_options(Options)
{
    edtProductCode = NewSprEdit(this, "edtProductCode", Line.WasteCode, 25);
    edtProductName = NewSprEdit(this, "edtProductName", Line.Name, 255);
    edtProductName->setProperty("Tag", Line.ProductId);
    BitBtn1 = NewSprButton(this, QStringLiteral("WYBIERZ"), "BitBtn1");
    auto *name = new QHBoxLayout;
    name->addWidget(edtProductName, 1);
    name->addWidget(BitBtn1);
    seMass = NewSprDecimal(this, "seMass", 3);
    seMass->SetDecimalValue(Line.Mass * TDecimal::FromScaled(1, 3));
    seHydroState = NewSprWhole(this, "seHydroState", 0, 100);
    seHydroState->setValue(Line.HydroState);
    seFactorIk = NewSprDecimal(this, "seFactorIk", 2);
    seFactorIk->SetDecimalValue(Line.FactorIk);
    seDaysNbr = NewSprWhole(this, "seDaysNbr");
    seDaysNbr->setValue(Line.DaysNbr);
    sePriceOne = NewSprDecimal(this, "sePriceOne", 2);
    sePriceOne->SetDecimalValue(Line.UnitFee);
    Fields->addRow(QStringLiteral("Kod towaru"), edtProductCode);
    Fields->addRow(QStringLiteral("Nazwa towaru"), name);
    Fields->addRow(QStringLiteral("Masa [Mg]"), seMass);
    Fields->addRow(QStringLiteral("Stan uwodnienia"), seHydroState);
    Fields->addRow(QStringLiteral("Współczynnik ik"), seFactorIk);
    Fields->addRow(QStringLiteral("Liczba dób"), seDaysNbr);
    Fields->addRow(QStringLiteral("Opłata jedn. [zł/Mg]"), sePriceOne);
    AddButtons();
    connect(BitBtn1, &QPushButton::clicked, this, &TFormWasteSprProdLine::actProcSelExecute);
    resize(560, 340);
}

TFormWasteSprProdLine::~TFormWasteSprProdLine() = default;

void TFormWasteSprProdLine::actProcSelExecute()
{
    TWasteEnvPrice chosen;
    if (!OpenEnvPriceList(this, &chosen, m_options))
        return;
    edtProductCode->setText(chosen.ProductCode);
    edtProductName->setText(chosen.ProductName);
    edtProductName->setProperty("Tag", chosen.ProductId);
    sePriceOne->SetDecimalValue(chosen.RateAfterHydration);
}

bool TFormWasteSprProdLine::OnOk()
{
    const int product = edtProductName->property("Tag").toInt();
    if (product == 0) {
        // Without a product from the rate list the line has no rate to stand on.
        ShowWarning(QStringLiteral("Wybierz odpad z listy stawek (WYBIERZ)."), QString());
        return false;
    }
    m_line.ProductId = product;
    m_line.WasteCode = edtProductCode->text();
    m_line.Name = edtProductName->text();
    m_line.Mass = seMass->DecimalValue() * kKgPerMg;
    m_line.HydroState = seHydroState->value();
    m_line.FactorIk = seFactorIk->DecimalValue();
    m_line.DaysNbr = seDaysNbr->value();
    m_line.UnitFee = sePriceOne->DecimalValue();
    return true;
}
