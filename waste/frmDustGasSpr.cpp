/*
 * Builds the window for the dust and gas part of a fee statement and the three small editors for
 * its source, substance and fuel lines. The main window works directly on the part it was given: a
 * confirmed line change goes into the matching vector at once, and the header texts are copied
 * over by StoreHeader on preview or OK. The three tables share the template methods AddLine,
 * EditLine and DeleteLine, which are told the vector, the global window pointer and the refresh
 * method to use. Rows lead back to their lines by vector index, so deletion marks a line instead
 * of removing it.
 */
#include "waste/frmDustGasSpr.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "waste/frmStoredSpr.h"
#include "waste/frmWasteSprDokList.h"
#include "waste/modWaste.h"

// A QPointer turns null by itself when its window is destroyed, so code testing these globals does
// not meet a dangling pointer. The three line editor pointers are handed to RunSprWindow by
// AddLine and EditLine.
QPointer<TFormDustGasSpr> FormDustGasSpr;
QPointer<TFormWasteSprSourceLine> FormWasteSprSourceLine;
QPointer<TFormWasteSprDustLine> FormWasteSprDustLine;
QPointer<TFormWasteSprFuelLine> FormWasteSprFuelLine;

namespace {

// Zero and negative values come out as dashes, so an unfilled number in the substance table does
// not read as a measured zero. The source and fuel tables call WasteSprGeneralText directly and do
// not get this treatment.
QString OrDashes(const TDecimal &v) { return v > TDecimal() ? WasteSprGeneralText(v) : QStringLiteral("- - -"); }

} // namespace

// Part is kept by reference and must outlive the window. Line changes reach it as soon as they are
// confirmed and Cancel does not take them back here, so a caller that wants to discard them has to
// pass a copy.
TFormDustGasSpr::TFormDustGasSpr(QWidget *Owner, TWasteSprDustGas &Part, TWeightOpt *Options)
    : TSprDialog(Owner, "FormDustGasSpr", QStringLiteral("Sprawozdanie"), QStringLiteral("Dane dla sprawozdania")),
      m_part(Part), m_options(Options)
{
    // Builds the group box for one place of use. The three edit pointers come in by reference, so
    // the call fills the window's own members; n picks the object names and the button names for
    // place 1 or 2.
    auto place = [&](const QString &title, TWasteSprPlace &p, QLineEdit *&address, QLineEdit *&community,
                     QLineEdit *&district, int n) {
        auto *box = new QGroupBox(title, this);
        auto *f = new QFormLayout(box);
        address = NewSprEdit(box, n == 1 ? "edtPlaceAddress1" : "edtPlaceAddress2", p.Address, 250);
        community = NewSprEdit(box, n == 1 ? "edtPlaceCommunity1" : "edtPlaceCommunity2", p.Community, 250);
        district = NewSprEdit(box, n == 1 ? "edtPlaceDistrict1" : "edtPlaceDistrict2", p.District, 250);
        auto *row = new QHBoxLayout;
        row->addWidget(address, 1);
        QPushButton *sel = NewSprButton(box, QStringLiteral("..."), n == 1 ? "actAddress1Sel" : "actAddress2Sel");
        QPushButton *clr = NewSprButton(box, QStringLiteral("X"), n == 1 ? "AkcAddress1Clear" : "AkcAddress2Clear");
        row->addWidget(sel);
        row->addWidget(clr);
        f->addRow(QStringLiteral("Adres"), row);
        f->addRow(QStringLiteral("Gmina"), community);
        f->addRow(QStringLiteral("Powiat"), district);
        // The slots run long after this lambda has returned, so they capture a plain copy of the
        // widget pointer and not the reference parameter.
        QLineEdit *a = address;
        connect(sel, &QPushButton::clicked, this, [this, a] { ChooseSprAddress(this, a, m_options); });
        connect(clr, &QPushButton::clicked, a, &QLineEdit::clear);
        return box;
    };
    auto *places = new QHBoxLayout;
    places->addWidget(place(QStringLiteral(" Miejsce korzystania ze środowiska I  "), Part.Place1, edtPlaceAddress1,
                            edtPlaceCommunity1, edtPlaceDistrict1, 1));
    places->addWidget(place(QStringLiteral(" Miejsce korzystania ze środowiska II "), Part.Place2, edtPlaceAddress2,
                            edtPlaceCommunity2, edtPlaceDistrict2, 2));
    Body->addLayout(places);

    // Makes a row of add, edit and delete buttons and returns its layout so that the caller can
    // append to it. The connections keep copies of the functors passed in; those capture just the
    // window pointer, so they remain valid after the constructor has ended.
    auto buttons = [&](const char *add, const char *edit, const char *del, auto addFn, auto editFn, auto delFn) {
        auto *row = new QHBoxLayout;
        QPushButton *a = NewSprButton(this, QStringLiteral("Dodaj"), add);
        QPushButton *e = NewSprButton(this, QStringLiteral("Edytuj"), edit);
        QPushButton *d = NewSprButton(this, QStringLiteral("Usuń"), del);
        row->addWidget(a);
        row->addWidget(e);
        row->addWidget(d);
        row->addStretch(1);
        connect(a, &QPushButton::clicked, this, addFn);
        connect(e, &QPushButton::clicked, this, editFn);
        connect(d, &QPushButton::clicked, this, delFn);
        return row;
    };
    Body->addWidget(new QLabel(QStringLiteral("Charakterystyka źródeł powstawania substancji wprowadzanych do powietrza"), this));
    lvSourceLines = NewSprList(this, "lvSourceLines",
                               {{"Lp.", 30},
                                {"Adres", 130},
                                {"Rodzaj instalacji / działalności", 170},
                                {"Nominalna moc [MW]", 115, Qt::AlignRight},
                                {"Rodz. urządz. ochr.", 115},
                                {"Pozwolenie na wprowadzanie gazów lub pyłów", 280},
                                {"Zużycie surowców", 100, Qt::AlignRight}});
    Body->addWidget(lvSourceLines, 1);
    // The member pointer tells the shared template which table to rebuild, so the vector, the
    // editor pointer and the refresh method in one call must belong to the same kind of line.
    auto addSource = [this] { AddLine(m_part.SourceList, FormWasteSprSourceLine, &TFormDustGasSpr::RefreshSourceLines); };
    auto editSource = [this] {
        EditLine(lvSourceLines, m_part.SourceList, FormWasteSprSourceLine, &TFormDustGasSpr::RefreshSourceLines);
    };
    Body->addLayout(buttons("actSourceAdd", "actSourceEdit", "actSourceDel", addSource, editSource, [this] {
        DeleteLine(lvSourceLines, m_part.SourceList, &TFormDustGasSpr::RefreshSourceLines);
    }));
    // The same functor serves the Edit button and the double click, so both go through the check
    // for a chosen row in EditLine.
    connect(lvSourceLines, &QTreeWidget::itemDoubleClicked, this, editSource);

    edtEmission = NewSprEdit(this, "edtEmission", Part.EmissionInstallation, 250);
    edtEmissionSource = NewSprEdit(this, "edtEmissionSource", Part.SourceOrigin, 250);
    auto *texts = new QFormLayout;
    texts->addRow(QStringLiteral("Wielkość emisji ze wskazanej instalacji lub działalności"), edtEmission);
    texts->addRow(QStringLiteral("Źródło powstania wprowadzanych do powietrza substancji"), edtEmissionSource);
    Body->addLayout(texts);

    lvDustLines = NewSprList(this, "lvDustLines",
                             {{"Lp.", 30},
                              {"Nazwa i kod substancji", 200},
                              {"Skuteczność / dyspozycyjność urządzenia ochr. [%]", 150, Qt::AlignRight},
                              {"Wskaźnik emisji / wyniki pomiarów", 150, Qt::AlignRight},
                              {"Wielkość emisji [kg]", 120, Qt::AlignRight},
                              {"Jedn. stawka opłaty [zł/kg]", 150, Qt::AlignRight},
                              {"Wysokośc opłaty [zł]", 120, Qt::AlignRight}});
    Body->addWidget(lvDustLines, 1);
    auto editDust = [this] {
        EditLine(lvDustLines, m_part.DustList, FormWasteSprDustLine, &TFormDustGasSpr::RefreshDustLines);
    };
    // The layout is kept here, unlike for the other two tables, because the total is appended to
    // it. The stretch added inside the helper pushes the total to the right edge.
    QHBoxLayout *dustButtons = buttons(
        "actDustAdd", "actDustEdit", "actDustDel",
        [this] { AddLine(m_part.DustList, FormWasteSprDustLine, &TFormDustGasSpr::RefreshDustLines); }, editDust,
        [this] { DeleteLine(lvDustLines, m_part.DustList, &TFormDustGasSpr::RefreshDustLines); });
    dustButtons->addWidget(new QLabel(QStringLiteral("Suma:"), this));
    // Has to exist before the first RefreshDustLines call at the end of the constructor, which
    // writes the total into it.
    lblWastePaymentSum = new QLabel(this);
    lblWastePaymentSum->setObjectName(QStringLiteral("lblWastePaymentSum"));
    lblWastePaymentSum->setMinimumWidth(90);
    lblWastePaymentSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dustButtons->addWidget(lblWastePaymentSum);
    Body->addLayout(dustButtons);
    connect(lvDustLines, &QTreeWidget::itemDoubleClicked, this, editDust);

    Body->addWidget(new QLabel(QStringLiteral("Charakterystyka paliw"), this));
    lvFuelLines = NewSprList(this, "lvFuelLines",
                             {{"Lp.", 30},
                              {"Rodzaj paliwa", 270},
                              {"Zużycie [Mg lub m3]", 140, Qt::AlignRight},
                              {"Wartość opałowa [kJ/kg lub kJ/m3]", 180, Qt::AlignRight},
                              {"Zawartość popiołu [%]", 130, Qt::AlignRight},
                              {"Zawartość siarki [% lub mg/m3]", 170, Qt::AlignRight}});
    Body->addWidget(lvFuelLines, 1);
    auto editFuel = [this] {
        EditLine(lvFuelLines, m_part.FuelList, FormWasteSprFuelLine, &TFormDustGasSpr::RefreshFuelLines);
    };
    Body->addLayout(buttons(
        "btnLineAdd", "btnLineEdit", "btnLineDel",
        [this] { AddLine(m_part.FuelList, FormWasteSprFuelLine, &TFormDustGasSpr::RefreshFuelLines); }, editFuel,
        [this] { DeleteLine(lvFuelLines, m_part.FuelList, &TFormDustGasSpr::RefreshFuelLines); }));
    connect(lvFuelLines, &QTreeWidget::itemDoubleClicked, this, editFuel);

    AddButtons();
    BitBtn5 = AddButtonLeft(QStringLiteral("Podgląd wydruku"), "BitBtn5");
    connect(BitBtn5, &QPushButton::clicked, this, &TFormDustGasSpr::AkcPreviewExecute);
    resize(1140, 640);
    // The tables are filled last, when the three lists and the total label have been created.
    RefreshSourceLines();
    RefreshDustLines();
    RefreshFuelLines();
}

TFormDustGasSpr::~TFormDustGasSpr() = default;

// Lets the user fill a fresh line and appends it only after the editor was confirmed; a cancelled
// editor leaves the vector untouched. Editor needs a constructor taking the owner, the line and
// the options, which is why the substance and fuel editors accept options they do not use.
template <typename Line, typename Editor>
void TFormDustGasSpr::AddLine(std::vector<Line> &List, QPointer<Editor> &Global, void (TFormDustGasSpr::*Refresh)())
{
    Line line;
    // The editor holds a reference to the local line, so RunSprWindow must be finished with the
    // editor before this method returns.
    if (RunSprWindow(Global, [&] { return new Editor(this, line, m_options); })) {
        List.push_back(line);
        (this->*Refresh)();
    }
}

// Edits a line by way of a copy, written back after confirmation. The index from ChosenSprRow
// counts positions in the vector, deleted lines included, and a negative one means that there is
// nothing to edit.
template <typename Line, typename Editor>
void TFormDustGasSpr::EditLine(QTreeWidget *View, std::vector<Line> &List, QPointer<Editor> &Global,
                               void (TFormDustGasSpr::*Refresh)())
{
    const int row = ChosenSprRow(View, List.size());
    if (row < 0)
        return;
    // The editor changes this copy, so the stored line stays whole until the result is known.
    Line copy = List[size_t(row)];
    if (RunSprWindow(Global, [&] { return new Editor(this, copy, m_options); })) {
        List[size_t(row)] = copy;
        (this->*Refresh)();
    }
}

// Marks the chosen line as deleted after a question. The line keeps its slot in the vector, so the
// indices of the other lines do not shift and the mark stays with the data.
template <typename Line>
void TFormDustGasSpr::DeleteLine(QTreeWidget *View, std::vector<Line> &List, void (TFormDustGasSpr::*Refresh)())
{
    const int row = ChosenSprRow(View, List.size());
    // The row is tested first, so the question does not appear when no line is chosen.
    if (row < 0 || !AskYesNo(strtxtDelConfirmQuestion))
        return;
    List[size_t(row)].Deleted = true;
    (this->*Refresh)();
}

// Rebuilds the source table from the vector. The number shown counts visible lines, while the
// value given to AddSprRow is the vector index. With sources A, B and C at 0, 1 and 2 and B
// deleted, A shows 1 and carries 0, and C shows 2 and carries 2; using the shown number as an
// index would hit the wrong line.
void TFormDustGasSpr::RefreshSourceLines()
{
    lvSourceLines->clear();
    int n = 0;
    for (size_t i = 0; i < m_part.SourceList.size(); ++i) {
        const auto &s = m_part.SourceList[i];
        if (!s.Deleted)
            AddSprRow(lvSourceLines, nullptr,
                      {QString::number(++n), s.Address, s.InstallationKind, WasteSprGeneralText(s.PowerMW),
                       s.ProtectDevice, s.DocText.trimmed(), WasteSprGeneralText(s.MatUsed)},
                      int(i));
    }
}

// Rebuilds the substance table with the same split between shown number and vector index, and
// renews the total below it. Adding, editing and deleting a substance end here, so the total
// follows each of these changes.
void TFormDustGasSpr::RefreshDustLines()
{
    lvDustLines->clear();
    int n = 0;
    for (size_t i = 0; i < m_part.DustList.size(); ++i) {
        const auto &d = m_part.DustList[i];
        if (d.Deleted)
            continue;
        // The fee is worked out by the line itself and held in a local, since it is both tested
        // and formatted; a fee of zero is shown as dashes.
        const TDecimal fee = d.GetFee();
        AddSprRow(lvDustLines, nullptr,
                  {QString::number(++n), d.Material, OrDashes(d.Efficiency), OrDashes(d.EmissionFactor),
                   OrDashes(d.EmissionAmount), OrDashes(d.UnitRate),
                   fee > TDecimal() ? FormatMoney(fee) : QStringLiteral("- - -")},
                  int(i));
    }
    // The total comes from the part and is not summed from the rows, so it does not depend on how
    // the cells are formatted.
    lblWastePaymentSum->setText(m_part.GetFeeText());
}

// Skips deleted fuels but keeps their place in the index passed with each row, as the source table
// does. Zero contents are shown as numbers here.
void TFormDustGasSpr::RefreshFuelLines()
{
    lvFuelLines->clear();
    int n = 0;
    for (size_t i = 0; i < m_part.FuelList.size(); ++i) {
        const auto &f = m_part.FuelList[i];
        if (!f.Deleted)
            AddSprRow(lvFuelLines, nullptr,
                      {QString::number(++n), f.FuelName, WasteSprGeneralText(f.FuelUsed),
                       WasteSprGeneralText(f.CaloricValue), WasteSprGeneralText(f.AshContent),
                       WasteSprGeneralText(f.SulfurContent)},
                      int(i));
    }
}

// Moves the two places and the two emission texts from the edits into the part, without
// surrounding blanks. The three line lists need no such step, because the line methods write to
// the part directly.
void TFormDustGasSpr::StoreHeader()
{
    // The braces fill the place by position: address, community, district. A change to the member
    // order of TWasteSprPlace would swap these texts without a compile error.
    m_part.Place1 = {edtPlaceAddress1->text().trimmed(), edtPlaceCommunity1->text().trimmed(),
                     edtPlaceDistrict1->text().trimmed()};
    m_part.Place2 = {edtPlaceAddress2->text().trimmed(), edtPlaceCommunity2->text().trimmed(),
                     edtPlaceDistrict2->text().trimmed()};
    m_part.EmissionInstallation = edtEmission->text().trimmed();
    m_part.SourceOrigin = edtEmissionSource->text().trimmed();
}

void TFormDustGasSpr::AkcPreviewExecute()
{
    // Without this step the printout would show the header texts as they were at opening or at the
    // last preview. It also means that a preview already changes the part, even if the window is
    // cancelled afterwards.
    StoreHeader();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (!m->PrintSprDustGas(m_part, true, false, false))
        ShowWarning(m->LastError, QString());
}

// There is no check that could refuse OK; the header is stored and the window may close.
bool TFormDustGasSpr::OnOk()
{
    StoreHeader();
    return true;
}

// ---- line editors ----------------------------------------------------------------

TFormWasteSprSourceLine::TFormWasteSprSourceLine(QWidget *Owner, TWasteSprDustGasSource &Source, TWeightOpt *Options)
    : TSprDialog(Owner, "FormWasteSprSourceLine", QStringLiteral("Pozycja dokumentu"),
                 QStringLiteral("POZYCJA DOKUMENTU")),
      m_source(Source), m_options(Options)
{
    // m_doc holds the permit while the window is open, starting from the one stored with the
    // source. The type is set to the decision kind before ChooseSprDocument receives the record.
    m_doc.DocType = TWasteSprStoredDok::DecisionKind;
    m_doc.DocId = Source.DocId;
    m_doc.DocText = Source.DocText;
    m_doc.DateFrom = Source.DocDateFrom;
    m_doc.DateTo = Source.DocDateTo;
    edtAddress = NewSprEdit(this, "edtAddress", QString(), 25);
    edtAddress->setText(Source.Address); // a chosen address may be longer than one typed
    edtInstallationKind = NewSprEdit(this, "edtInstallationKind", Source.InstallationKind, 255);
    sePowerMW = NewSprDecimal(this, "sePowerMW", 3);
    sePowerMW->SetDecimalValue(Source.PowerMW);
    edtProtectDevice = NewSprEdit(this, "edtProtectDevice", Source.ProtectDevice, 255);
    memoDok = new QPlainTextEdit(Source.DocText, this);
    memoDok->setObjectName(QStringLiteral("memoDok"));
    // The text belongs to the chosen document, so it is changed through the chooser and not by
    // typing; that keeps it in step with the id and dates in m_doc.
    memoDok->setReadOnly(true);
    memoDok->setMaximumHeight(70);
    seMatUsed = NewSprDecimal(this, "seMatUsed", 3);
    seMatUsed->SetDecimalValue(Source.MatUsed);
    auto *address = new QHBoxLayout;
    address->addWidget(edtAddress, 1);
    QPushButton *sel = NewSprButton(this, QStringLiteral("WYBIERZ"), "BitBtn1");
    address->addWidget(sel);
    auto *doc = new QHBoxLayout;
    doc->addWidget(memoDok, 1);
    QPushButton *dok = NewSprButton(this, QStringLiteral("WYBIERZ"), "BitBtn2");
    doc->addWidget(dok);
    Fields->addRow(QStringLiteral("Adres"), address);
    Fields->addRow(QStringLiteral("Rodzaj instalacji / działalności"), edtInstallationKind);
    Fields->addRow(QStringLiteral("Nominalna moc cieplna urządzenia spalająca paliwo [MW]"), sePowerMW);
    Fields->addRow(QStringLiteral("Rodzaj urządzenia ochronnego"), edtProtectDevice);
    Fields->addRow(QStringLiteral("Dokument"), doc);
    Fields->addRow(QStringLiteral("Zużycie surowców, materiałów, ilość produktów lub inna wielkość"), seMatUsed);
    AddButtons();
    connect(sel, &QPushButton::clicked, this, [this] {
        // The limit must be lifted before the choice, because QLineEdit cuts text that is longer
        // than its maximum length. It is not lowered again while the window is open.
        edtAddress->setMaxLength(32767);
        ChooseSprAddress(this, edtAddress, m_options);
    });
    connect(dok, &QPushButton::clicked, this, &TFormWasteSprSourceLine::actDokSelExecute);
    resize(640, 380);
}

TFormWasteSprSourceLine::~TFormWasteSprSourceLine() = default;

void TFormWasteSprSourceLine::actDokSelExecute()
{
    // The chooser works on a copy, so a cancelled choice leaves both m_doc and the displayed text
    // as they were.
    TWasteSprStoredDok d = m_doc;
    if (ChooseSprDocument(this, d, m_options)) {
        m_doc = d;
        memoDok->setPlainText(m_doc.DocText);
    }
}

// Writes the controls and the permit record back to the source. Until this point the source is
// unchanged, so Cancel needs no undo.
bool TFormWasteSprSourceLine::OnOk()
{
    m_source.Address = edtAddress->text();
    m_source.InstallationKind = edtInstallationKind->text();
    m_source.PowerMW = sePowerMW->DecimalValue();
    m_source.ProtectDevice = edtProtectDevice->text();
    QString text;
    for (const QString &line : memoDok->toPlainText().split(QLatin1Char('\n')))
        text += line + QLatin1Char('\n');
    // Splitting an empty text still yields one empty piece, so the loop above would have made a
    // lone line break; a source without a document gets an empty text instead.
    m_source.DocText = memoDok->toPlainText().isEmpty() ? QString() : text;
    // The id and the dates have no control of their own and come from the record that the chooser
    // filled.
    m_source.DocId = m_doc.DocId;
    m_source.DocDateFrom = m_doc.DateFrom;
    m_source.DocDateTo = m_doc.DateTo;
    m_source.MatUsed = seMatUsed->DecimalValue();
    return true;
}

// The options parameter is unnamed because nothing here needs it; it is there so that AddLine and
// EditLine can create this editor like the others.
TFormWasteSprDustLine::TFormWasteSprDustLine(QWidget *Owner, TWasteSprDustGasDust &Substance, TWeightOpt *)
    : TSprDialog(Owner, "FormWasteSprDustLine", QStringLiteral("Pozycja dokumentu"), QStringLiteral("POZYCJA DOKUMENTU")),
      m_line(Substance)
{
    edtMaterial = NewSprEdit(this, "edtMaterial", Substance.Material, 25);
    seEfficiency = NewSprWhole(this, "seEfficiency");
    // The box takes whole percents, so the stored value is rounded before its whole part is taken:
    // 97.6 appears as 98. Confirming the window then stores 98.
    seEfficiency->setValue(int(Substance.Efficiency.Round(0).WholePart()));
    seEmission = NewSprDecimal(this, "seEmission", 3);
    seEmission->SetDecimalValue(Substance.EmissionFactor);
    seEmissionValue = NewSprDecimal(this, "seEmissionValue", 2);
    seEmissionValue->SetDecimalValue(Substance.EmissionAmount);
    // The rate has five decimal places against two for the emission amount, so small rates such as
    // 0.00123 zł/kg can be entered.
    sePaymentOne = NewSprDecimal(this, "sePaymentOne", 5);
    sePaymentOne->SetDecimalValue(Substance.UnitRate);
    Fields->addRow(QStringLiteral("Nazwa i kod substancji"), edtMaterial);
    Fields->addRow(QStringLiteral("Skuteczność / dyspozycyjność urządzenia ochronnego [%]"), seEfficiency);
    Fields->addRow(QStringLiteral("Wskaźnik emisji / wynik pomiarów"), seEmission);
    Fields->addRow(QStringLiteral("Wielkośc emisji [kg]"), seEmissionValue);
    Fields->addRow(QStringLiteral("Jednostkowa stawka opłaty [zł/kg]"), sePaymentOne);
    AddButtons();
    resize(560, 300);
}

TFormWasteSprDustLine::~TFormWasteSprDustLine() = default;

// Stores the entered values but no fee; the table asks the line for it through GetFee on the next
// refresh.
bool TFormWasteSprDustLine::OnOk()
{
    m_line.Material = edtMaterial->text();
    m_line.Efficiency = seEfficiency->value();
    m_line.EmissionFactor = seEmission->DecimalValue();
    m_line.EmissionAmount = seEmissionValue->DecimalValue();
    m_line.UnitRate = sePaymentOne->DecimalValue();
    return true;
}

// Consumption, caloric value and sulfur content are bare numbers whose unit depends on the fuel,
// as the labels say. The chosen unit is not recorded by this editor.
TFormWasteSprFuelLine::TFormWasteSprFuelLine(QWidget *Owner, TWasteSprDustGasFuel &Fuel, TWeightOpt *)
    : TSprDialog(Owner, "FormWasteSprFuelLine", QStringLiteral("Pozycja dokumentu"), QStringLiteral("POZYCJA DOKUMENTU")),
      m_line(Fuel)
{
    edtFuelName = NewSprEdit(this, "edtFuelName", Fuel.FuelName, 25);
    seFuelUsed = NewSprDecimal(this, "seFuelUsed", 3);
    seFuelUsed->SetDecimalValue(Fuel.FuelUsed);
    seCaloricValue = NewSprDecimal(this, "seCaloricValue", 3);
    seCaloricValue->SetDecimalValue(Fuel.CaloricValue);
    seAshContent = NewSprDecimal(this, "seAshContent", 3);
    seAshContent->SetDecimalValue(Fuel.AshContent);
    seSulfurContent = NewSprDecimal(this, "seSulfurContent", 3);
    seSulfurContent->SetDecimalValue(Fuel.SulfurContent);
    Fields->addRow(QStringLiteral("Rodzaj paliwa"), edtFuelName);
    Fields->addRow(QStringLiteral("Zużycie [Mg lub m3]"), seFuelUsed);
    Fields->addRow(QStringLiteral("Wartość opałowa [kJ/kg lub kJ/m3]"), seCaloricValue);
    Fields->addRow(QStringLiteral("Zawartość popiołu [%]"), seAshContent);
    Fields->addRow(QStringLiteral("Zawartość siarki [% lub mg/m3]"), seSulfurContent);
    AddButtons();
    resize(520, 300);
}

TFormWasteSprFuelLine::~TFormWasteSprFuelLine() = default;

// Accepts the values as entered, an empty fuel name and zeros included.
bool TFormWasteSprFuelLine::OnOk()
{
    m_line.FuelName = edtFuelName->text();
    m_line.FuelUsed = seFuelUsed->DecimalValue();
    m_line.CaloricValue = seCaloricValue->DecimalValue();
    m_line.AshContent = seAshContent->DecimalValue();
    m_line.SulfurContent = seSulfurContent->DecimalValue();
    return true;
}
