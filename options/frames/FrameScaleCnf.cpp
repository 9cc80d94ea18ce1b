/*
 * Builds the settings page of one scale and puts such pages on the scale tabs of the options
 * window. The chosen indicator kind drives the page: its view decides the hint rows, the selectors
 * and whether TCP is forced, allowed or forbidden, while the connected tick and the TCP tick
 * decide what can be edited. The legal verification travels separately from the other settings, as
 * one record that is loaded into the controls and collected from them again. AttachScaleFrames
 * ties this together: it creates the pages, selects the stored kinds, lets the window fill the
 * controls and registers the callbacks that store the records. Those callbacks hold the pages
 * through QPointer, so a destroyed page is skipped.
 */
#include "options/frames/FrameScaleCnf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "core/widgets/vykDateEdits.h"
#include "core/ModuleCommonDB.h"
#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/ServicePasswords.h"
#include "options/frames/FrameScaleKinds.h"
#include "options/frames/FrameScaleProtect.h"
#include "options/frmInputPass.h"
#include "options/frmOptions.h"
#include "scale/Scale.h"
#include "shell/StationAdapters.h"
#include "shell/vykScaleOptions.h"
#include "shell/vykWeightClasses.h"

// Static hooks shared by the frames. The handlers test them before the call, so an empty hook
// makes its button do nothing.
std::function<void(TFrameScaleCnf *)> TFrameScaleCnf::OpenScalesList;
std::function<void(QWidget *, int, bool)> TFrameScaleCnf::OpenIndicatorSetup;

namespace {

// Index of the verification tab in pcScale. Tabs count from 0 in the order the constructor adds
// them, so a tab inserted before this one means changing the number; otherwise pcScaleChange would
// guard the wrong page.
constexpr int kLegalTab = 3;

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression.
template <typename W> W *Named(W *w, const char *Name)
{
    w->setObjectName(QString::fromLatin1(Name));
    return w;
}

QComboBox *List(QWidget *Parent, const char *Name, const QStringList &Items)
{
    auto *c = Named(new QComboBox(Parent), Name);
    c->addItems(Items);
    c->setCurrentIndex(0);
    return c;
}

// Digits is a pattern the whole text has to match, such as up to five digits for a port. It limits
// typing; text set by code does not pass through the validator. The edit owns the validator.
QLineEdit *Edit(QWidget *Parent, const char *Name, int MaxLength, const char *Digits = nullptr)
{
    auto *e = Named(new QLineEdit(Parent), Name);
    e->setMaxLength(MaxLength);
    if (Digits)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(Digits)), e));
    return e;
}

QSpinBox *Spin(QWidget *Parent, const char *Name, int Min, int Max, int Value, int Step = 1)
{
    auto *s = Named(new QSpinBox(Parent), Name);
    s->setRange(Min, Max);
    s->setSingleStep(Step);
    s->setValue(Value);
    return s;
}

QCheckBox *Check(QWidget *Parent, const char *Name, const QString &Caption)
{
    return Named(new QCheckBox(Caption, Parent), Name);
}

QLabel *Label(QWidget *Parent, const char *Name, const QString &Caption)
{
    auto *l = new QLabel(Caption, Parent);
    if (Name)
        l->setObjectName(QString::fromLatin1(Name));
    return l;
}

// Empty text, text that is not a number and a number too large for int all give 0, so a cleared
// port or reminder field is collected as 0.
int TextAsNumber(const QString &Text)
{
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

TFrameScaleCnf::TFrameScaleCnf(QWidget *Parent) : QWidget(Parent)
{
    AskQuestion = [](const QString &Text) { return AskYesNo(Text); };
    auto *top = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    top->addLayout(head);
    ChBoxActiveScale = Check(this, "ChBoxActiveScale", QStringLiteral("Waga podłączona do komputera"));
    head->addWidget(ChBoxActiveScale, 0, 0, 1, 3);
    head->addWidget(Label(this, "LblScaleName", QStringLiteral("Nazwa wagi")), 1, 0);
    EdtScaleName = Named(new QLineEdit(this), "EdtScaleName");
    EdtScaleName->setReadOnly(true);
    head->addWidget(EdtScaleName, 1, 1);
    AkcScales = Named(new QAction(QStringLiteral("..."), this), "AkcScales");
    BtnAddScale = Named(new QPushButton(QStringLiteral("..."), this), "BtnAddScale");
    connect(BtnAddScale, &QPushButton::clicked, AkcScales, &QAction::trigger);
    head->addWidget(BtnAddScale, 1, 2);

    pcScale = Named(new QTabWidget(this), "pcScale");
    top->addWidget(pcScale, 1);

    // ---- "Konfiguracja miernika" ----
    auto *cnf = Named(new QGroupBox(pcScale), "GBoxCnf");
    pcScale->addTab(cnf, QStringLiteral("Konfiguracja miernika"));
    auto *g = new QGridLayout(cnf);
    // The next free grid row. It advances with the last widget placed on a row, so a caption and
    // its control stay side by side.
    int r = 0;
    CmbBoxScaleKind = Named(new QComboBox(cnf), "CmbBoxScaleKind");
    CmbBoxScaleKind->setMaxVisibleItems(20);
    g->addWidget(Label(cnf, "LblScaleKind", QStringLiteral("Miernik")), r, 0);
    g->addWidget(CmbBoxScaleKind, r++, 1, 1, 2);
    CmbBoxCOM = Named(new QComboBox(cnf), "CmbBoxCOM");
    CmbBoxCOM->setEditable(true); // a stored port that is not plugged in keeps its name
    CmbBoxCOM->addItems(TFormOptions::SerialPortNames());
    LblPort = Label(cnf, "LblPort", QStringLiteral("Port COM"));
    g->addWidget(LblPort, r, 0);
    g->addWidget(CmbBoxCOM, r, 1);
    AkcComDefault = Named(new QAction(QStringLiteral("Domyślne"), this), "AkcComDefault");
    AkcComDefault->setToolTip(QStringLiteral("Parametry domyślne portu COM"));
    BitBtn1 = Named(new QToolButton(cnf), "BitBtn1");
    BitBtn1->setDefaultAction(AkcComDefault);
    BitBtn1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    g->addWidget(BitBtn1, r++, 2);
    // Each entry holds the addresses of two member pointers, so the loop below both creates the
    // widgets and stores them in the frame. The order of the items matters: AkcComDefaultExecute
    // selects by position, where index 7 of the speed list is 9600, for example. Reordering a list
    // would change the meaning of those indexes.
    const struct {
        QComboBox **List;
        QLabel **Label;
        const char *Name, *LabelName;
        const char *Caption;
        QStringList Items;
    } lines[] = {
        {&cmbBautrate, &LblSpeed, "cmbBautrate", "LblSpeed", "Prędkość transmisji",
         {"Własna", "110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600",
          "115200", "128000", "256000"}},
        {&cmbDatabits, &LblAmountOfBytes, "cmbDatabits", "LblAmountOfBytes", "Liczba bitów danych", {"5", "6", "7", "8"}},
        {&cmbParity, &LblParity, "cmbParity", "LblParity", "Parzystość",
         {"Brak", "Nieparzysta", "Parzysta", "Znacznik (Mark)", "Odstęp (Space)"}},
        {&cmbStopbits, &LblStopBitsAmount, "cmbStopbits", "LblStopBitsAmount", "Liczba bitów stopu", {"1", "1.5", "2"}},
        {&cmbFlowControl, &LblFlowControl, "cmbFlowControl", "LblFlowControl", "Sterowanie przepływem",
         {"Sprzętowe", "Programowe", "Brak", "Własne"}},
    };
    for (const auto &l : lines) {
        *l.List = List(cnf, l.Name, l.Items);
        *l.Label = Label(cnf, l.LabelName, QString::fromUtf8(l.Caption));
        g->addWidget(*l.Label, r, 0);
        g->addWidget(*l.List, r++, 1);
    }
    ChBoxEth = Check(cnf, "ChBoxEth", QStringLiteral("TCP"));
    g->addWidget(ChBoxEth, r++, 0, 1, 2);
    LblIP = Label(cnf, "LblIP", QStringLiteral("IP"));
    Edt_IP = Edit(cnf, "Edt_IP", 255);
    g->addWidget(LblIP, r, 0);
    g->addWidget(Edt_IP, r++, 1);
    LblIpPort = Label(cnf, "LblIpPort", QStringLiteral("Port"));
    edtIpPort = Edit(cnf, "edtIpPort", 5, "\\d{0,5}");
    g->addWidget(LblIpPort, r, 0);
    g->addWidget(edtIpPort, r++, 1);
    CmbBoxRange = List(cnf, "CmbBoxRange", {QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("80")});
    g->addWidget(Label(cnf, "LblRange", QStringLiteral("Nośność max. [t]")), r, 0);
    g->addWidget(CmbBoxRange, r++, 1);
    EdtMinWeight = Spin(cnf, "EdtMinWeight", 0, 100000, 400, 10);
    g->addWidget(Label(cnf, "LblMinWeight", QStringLiteral("Ciężar min. [kg]")), r, 0);
    g->addWidget(EdtMinWeight, r++, 1);
    chbSmallWeighing = Check(cnf, "chbSmallWeighing", QStringLiteral("Obsługa małych wag"));
    g->addWidget(chbSmallWeighing, r++, 0, 1, 2);
    CmbServerName = Named(new QComboBox(cnf), "CmbServerName");
    g->addWidget(Label(cnf, "LblServerName", QStringLiteral("Serwer")), r, 0);
    g->addWidget(CmbServerName, r++, 1);

    // The hint rows, with the selectors that sit on them.
    auto *hints = new QWidget(cnf);
    hints->setObjectName(QStringLiteral("PnlHints"));
    m_hints = new QGridLayout(hints);
    m_hints->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 7; ++i) {
        // The rows start hidden with placeholder texts; ShowIndicatorHints sets the texts and
        // shows the rows the kind has.
        LblAdditional[size_t(i)] = Label(hints, nullptr, QStringLiteral("Dodatkowe inf..."));
        LblAdditional[size_t(i)]->setObjectName(QStringLiteral("LblAdditional%1").arg(i + 1));
        LblAdditionalValue[size_t(i)] = Label(hints, nullptr, QStringLiteral(".............."));
        // The digit before "Value" is fixed and the one after it counts, so the names run from
        // LblAdditional1Value1 to LblAdditional1Value7.
        LblAdditionalValue[size_t(i)]->setObjectName(QStringLiteral("LblAdditional1Value%1").arg(i + 1));
        LblAdditionalValue[size_t(i)]->setEnabled(false); // the look of a read-only hint
        m_hints->addWidget(LblAdditional[size_t(i)], i, 0);
        m_hints->addWidget(LblAdditionalValue[size_t(i)], i, 1);
        LblAdditional[size_t(i)]->hide();
        LblAdditionalValue[size_t(i)]->hide();
    }
    // Entry 0 accepts any address and the numbers follow it, so the list index equals the address:
    // index 5 is address 5.
    QStringList addresses{QStringLiteral("Dowolny")};
    for (int a = 1; a <= 31; ++a)
        addresses << QString::number(a);
    CmbRinstrAddres = List(hints, "CmbRinstrAddres", addresses);
    CmbRinstrDSD = List(hints, "CmbRinstrDSD", {QStringLiteral("Nie"), QStringLiteral("Tak")});
    BtnR420_HelpConf = Named(new QPushButton(QStringLiteral("Konfiguracja"), hints), "BtnR420_HelpConf");
    // The button keeps this cell for good. It stands in column 3 because PlaceOnRow puts the
    // selectors in column 2, and one of them may share the first row with it.
    m_hints->addWidget(BtnR420_HelpConf, 0, 3);
    edtScaleUser = Edit(hints, "edtScaleUser", 100);
    edtScalePassw = Edit(hints, "edtScalePassw", 100);
    for (QLineEdit *e : {edtScaleUser, edtScalePassw}) {
        e->setEchoMode(QLineEdit::Password);
        e->hide();
    }
    // Out of use until ApplyKindSelectors finds a kind that needs them. The two lists have no grid
    // cell yet; they get one when a kind names a row for them.
    for (QWidget *w : {static_cast<QWidget *>(CmbRinstrAddres), static_cast<QWidget *>(CmbRinstrDSD),
                       static_cast<QWidget *>(BtnR420_HelpConf)}) {
        w->hide();
        w->setEnabled(false);
    }
    // The empty column 4 takes the spare width, so the hints and selectors stay together on the
    // left.
    m_hints->setColumnStretch(4, 1);
    g->addWidget(hints, r++, 0, 1, 3);
    g->setRowStretch(r, 1);

    // ---- "Zerowanie" ----
    auto *zero = new QWidget(pcScale);
    zero->setObjectName(QStringLiteral("tsZero"));
    pcScale->addTab(zero, QStringLiteral("Zerowanie"));
    auto *z = new QGridLayout(zero);
    chbZeroEnabled = Check(zero, "chbZeroEnabled", QStringLiteral("Automatyczne zerowanie"));
    z->addWidget(chbZeroEnabled, 0, 0, 1, 3);
    z->addWidget(Label(zero, "LblZeroRange", QStringLiteral("Zakres zerowania")), 1, 0);
    EdtZeroMin = Spin(zero, "EdtZeroMin", -100, 180, -20);
    EdtZeroMax = Spin(zero, "EdtZeroMax", 0, 180, 60);
    // The range covers nearly the whole int, so a stored time is not clamped to a narrower limit
    // when it is shown.
    EdtZeroTime = Spin(zero, "EdtZeroTime", -2147483647, 2147483647, 5);
    z->addWidget(Label(zero, "LblZeroMin", QStringLiteral("min")), 1, 1);
    z->addWidget(EdtZeroMin, 1, 2);
    z->addWidget(Label(zero, "LblZeroMax", QStringLiteral("max")), 2, 1);
    z->addWidget(EdtZeroMax, 2, 2);
    z->addWidget(Label(zero, "LblZeroTime", QStringLiteral("Czas sprawdzania [s]")), 3, 0);
    z->addWidget(EdtZeroTime, 3, 2);
    z->setRowStretch(4, 1);

    // ---- "Ustawienia dodatkowe" ----
    auto *more = new QWidget(pcScale);
    more->setObjectName(QStringLiteral("tsAdditional"));
    pcScale->addTab(more, QStringLiteral("Ustawienia dodatkowe"));
    auto *m = new QVBoxLayout(more);
    auto *kinds = new QGroupBox(QStringLiteral(" Obsługiwane rodzaje ważeń "), more);
    auto *kl = new QVBoxLayout(kinds);
    chbWgtIsFirst = Check(kinds, "chbWgtIsFirst", QStringLiteral("Pierwsze / wjazdowe"));
    chbWgtIsSecond = Check(kinds, "chbWgtIsSecond", QStringLiteral("Drugie / wyjazdowe"));
    chbWgtIsSingle = Check(kinds, "chbWgtIsSingle", QStringLiteral("Pojedyncze / z tarą"));
    for (QCheckBox *c : {chbWgtIsFirst, chbWgtIsSecond, chbWgtIsSingle})
        kl->addWidget(c);
    m->addWidget(kinds);
    chbScaleLogTrans = Check(more, "chbScaleLogTrans", QStringLiteral("Zapis komunikacji z miernikiem do pliku"));
    m->addWidget(chbScaleLogTrans);
    m->addStretch(1);

    // ---- "Legalizacja" ----
    tsLegalizations = new QWidget(pcScale);
    tsLegalizations->setObjectName(QStringLiteral("tsLegalizations"));
    pcScale->addTab(tsLegalizations, QStringLiteral("Legalizacja"));
    auto *ll = new QVBoxLayout(tsLegalizations);
    pgcLegalizations = Named(new QTabWidget(tsLegalizations), "pgcLegalizations");
    pgcLegalizations->setDocumentMode(true);
    ll->addWidget(pgcLegalizations);
    auto *memo = new QWidget(pgcLegalizations);
    memo->setObjectName(QStringLiteral("tabLegalMemo"));
    pgcLegalizations->addTab(memo, QStringLiteral("Informacje"));
    auto *mg = new QGridLayout(memo);
    int mr = 0;
    auto place = [&](QWidget *w, const char *caption) {
        mg->addWidget(Label(memo, nullptr, QString::fromUtf8(caption)), mr, 0);
        mg->addWidget(w, mr++, 1);
    };
    dtpLegalFrom = Named(NewDateTimeEdit(memo), "dtpLegalFrom");
    dtpLegalExpire = Named(NewDateTimeEdit(memo), "dtpLegalExpire");
    for (QDateTimeEdit *d : {dtpLegalFrom, dtpLegalExpire})
        d->setCalendarPopup(true);
    // A scale with no verification entered yet: verified now, expiring when a
    // re-verification of a weighing instrument does, not at the same moment.
    dtpLegalFrom->setDateTime(QDateTime::currentDateTime());
    dtpLegalExpire->setDateTime(DefaultLegalExpiry(dtpLegalFrom->dateTime()));
    place(dtpLegalFrom, "Od");
    place(dtpLegalExpire, "Wygasa");
    edtDaysReminder = Edit(memo, "edtDaysReminder", 2, "\\d{0,2}");
    edtDaysReminder->setText(QStringLiteral("7"));
    place(edtDaysReminder, "Przypomnij (dni) wcześniej");
    mmoMemo = Named(new QPlainTextEdit(memo), "mmoMemo");
    mmoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(mmoMemo, &QPlainTextEdit::textChanged, this, [this] {
        // At most 450 characters, as the record's column holds.
        const QString t = mmoMemo->toPlainText();
        // Setting the shortened text emits textChanged again. With 460 characters the first pass
        // cuts to 450 and the nested pass finds nothing to cut, so the recursion ends there.
        if (t.size() > 450)
            mmoMemo->setPlainText(t.left(450));
    });
    place(mmoMemo, "Wiadomość");
    edtEmailHost = Edit(memo, "edtEmailHost", 80);
    place(edtEmailHost, "Host");
    edtEmailPort = Edit(memo, "edtEmailPort", 6, "\\d{0,6}");
    edtEmailPort->setText(QStringLiteral("465"));
    place(edtEmailPort, "Port");
    edtEmailAddress = Edit(memo, "edtEmailAddress", 80);
    place(edtEmailAddress, "Nadawca");
    edtEmailPassword = Edit(memo, "edtEmailPassword", 80);
    edtEmailPassword->setEchoMode(QLineEdit::Password);
    place(edtEmailPassword, "Hasło");
    edtEmailTo = Edit(memo, "edtEmailTo", 80);
    place(edtEmailTo, "Odbiorca");
    actLegalScl1 = Named(new QAction(QStringLiteral("Kopiuj"), this), "actLegalScl1");
    btnLegalScl1 = Named(new QPushButton(QStringLiteral("Kopiuj"), memo), "btnLegalScl1");
    connect(btnLegalScl1, &QPushButton::clicked, actLegalScl1, &QAction::trigger);
    mg->addWidget(btnLegalScl1, mr++, 1, Qt::AlignLeft);
    auto *desc = new QWidget(pgcLegalizations);
    desc->setObjectName(QStringLiteral("tabLegalDesc"));
    pgcLegalizations->addTab(desc, QStringLiteral("Opis"));
    auto *dg = new QGridLayout(desc);
    for (int i = 0; i < 7; ++i) {
        edtLine[size_t(i)] = Edit(desc, "edtLine", 80);
        edtLine[size_t(i)]->setObjectName(QStringLiteral("edtLine%1").arg(i + 1));
        dg->addWidget(Label(desc, nullptr, QStringLiteral("Linia %1").arg(i + 1)), i, 0);
        dg->addWidget(edtLine[size_t(i)], i, 1);
    }
    dg->setRowStretch(7, 1);
    // Both tab selections are made before pcScaleChange is connected, so building the page cannot
    // raise the password question.
    pcScale->setCurrentIndex(0);
    pgcLegalizations->setCurrentIndex(0);

    // Until a kind is shown the TCP address is hidden, with its captions.
    ShowControls({LblIP, Edt_IP, LblIpPort, edtIpPort}, false);

    // The handlers are connected after the controls exist, because they reach across the page: a
    // change of kind, for example, touches the hint rows, the serial lists and the TCP fields.
    // Filling the lists above therefore runs none of them.
    connect(CmbBoxScaleKind, &QComboBox::currentIndexChanged, this, [this] { CmbBoxScaleKindChange(); });
    // activated comes from the operator's choice and not from a selection made by code, so loading
    // a stored kind does not raise the question about default line settings.
    connect(CmbBoxScaleKind, &QComboBox::activated, this, [this] { CmbBoxScaleKindCloseUp(); });
    connect(CmbRinstrDSD, &QComboBox::activated, this, [this] { CmbRinstrDSDChange(); });
    connect(CmbBoxRange, &QComboBox::currentIndexChanged, this, [this] { CmbBoxRangeChange(); });
    connect(ChBoxActiveScale, &QCheckBox::toggled, this, [this] { ChBoxActiveScaleClick(); });
    connect(ChBoxEth, &QCheckBox::toggled, this, [this] { ChBoxEthClick(); });
    connect(chbZeroEnabled, &QCheckBox::toggled, this, [this] { chbZeroEnabledClick(); });
    connect(AkcComDefault, &QAction::triggered, this, [this] { AkcComDefaultExecute(); });
    connect(AkcScales, &QAction::triggered, this, [this] { AkcScalesExecute(); });
    connect(BtnR420_HelpConf, &QPushButton::clicked, this, [this] { BtnR420_HelpConfClick(); });
    connect(pcScale, &QTabWidget::currentChanged, this, [this](int i) { pcScaleChange(i); });
    connect(actLegalScl1, &QAction::triggered, this, [this] { actLegalScl1Execute(); });
    // The signals report changes only, so the two rules are applied once by hand to match the
    // enabled state to the initial ticks.
    ChBoxActiveScaleClick();
    chbZeroEnabledClick();
}

// ---------------------------------------------------------------------------
// Kinds.

void TFrameScaleCnf::FillIndicatorList(TWeightOpt *Options)
{
    // Remembered before the list is cleared and looked up again by its data after the refill,
    // since its position may differ. If the new list lacks the kind, findData gives -1 and nothing
    // is selected; without Options the list stays empty.
    const int kind = GetScaleType();
    // Clearing and adding items moves the current index, and each move would otherwise run
    // CmbBoxScaleKindChange on a half-filled list.
    const QSignalBlocker block(CmbBoxScaleKind);
    CmbBoxScaleKind->setUpdatesEnabled(false);
    CmbBoxScaleKind->clear();
    if (Options)
        for (const auto &m : Options->IndicatorList)
            if (m)
                CmbBoxScaleKind->addItem(m->Name, m->Kind);
    CmbBoxScaleKind->setCurrentIndex(CmbBoxScaleKind->findData(kind));
    CmbBoxScaleKind->setUpdatesEnabled(true);
    FitComboDropDownWidth(CmbBoxScaleKind);
}

// Selects a kind by its ordinal, which is the kind plus 2: ordinal 2 is kind 0, 49 is kind 47 and
// 90 is kind 88. Ordinal 0 stands for kind -1. Ordinal 1 and numbers outside the range leave the
// selection as it is, while a valid kind that is not in the list clears it. Signals are blocked,
// so the caller has to run CmbBoxScaleKindChange for the hints to follow.
void TFrameScaleCnf::SelectIndicatorKind(int Ordinal)
{
    int kind;
    if (Ordinal == 0)
        kind = -1;
    else if (Ordinal >= 2 && Ordinal <= 90)
        kind = Ordinal - 2;
    else
        return;
    const QSignalBlocker block(CmbBoxScaleKind);
    CmbBoxScaleKind->setCurrentIndex(CmbBoxScaleKind->findData(kind));
}

// The kind is kept as the entry's data, not as its position, so the order of the list is free. The
// result -1 means either no selection or an entry whose kind is -1.
int TFrameScaleCnf::GetScaleType() const
{
    const QVariant v = CmbBoxScaleKind->currentData();
    return CmbBoxScaleKind->currentIndex() >= 0 && v.isValid() ? v.toInt() : -1;
}

void TFrameScaleCnf::CmbBoxScaleKindChange()
{
    // The log-in fields are hidden first; ShowIndicatorHints brings them back for the one kind
    // that uses them. Without this they would remain after a switch to another kind.
    ShowControls({edtScaleUser, edtScalePassw}, false);
    ShowIndicatorHints(GetScaleType());
    update();
}

// The change of index is handled before activated arrives, so the TCP rule of the new kind already
// holds here. A kind that forces TCP has its tick set by now and gets no offer of serial settings.
void TFrameScaleCnf::CmbBoxScaleKindCloseUp()
{
    // Every choice of a serial kind ends with the offer of its line settings.
    if (ChBoxActiveScale->isChecked() && !ChBoxEth->isChecked())
        AkcComDefaultExecute();
}

void TFrameScaleCnf::CmbBoxScaleKindDropDown() { FitComboDropDownWidth(CmbBoxScaleKind); }

// Row counts from 1, as the hint table does, and the grid from 0, so row 3 goes to grid row 2.
// Adding a widget the layout already holds moves it there.
void TFrameScaleCnf::PlaceOnRow(QWidget *W, int Row) { m_hints->addWidget(W, Row - 1, 2); }

// Places and shows the selectors a kind uses. Row 0 means the kind has no row for that selector,
// which is then hidden where it stands; the button passes 0 as it has a fixed cell. On a scale
// that is not connected the selectors stay hidden whatever the kind.
void TFrameScaleCnf::ApplyKindSelectors(int Kind)
{
    const TScaleKindView &v = ScaleKindView(Kind);
    const bool on = ChBoxActiveScale->isChecked();
    auto apply = [&](QWidget *w, int row, bool shown) {
        if (row > 0)
            PlaceOnRow(w, row);
        w->setVisible(shown && on);
        w->setEnabled(shown && on);
    };
    apply(CmbRinstrAddres, v.AddressRow, v.AddressRow > 0);
    apply(CmbRinstrDSD, v.DsdRow, v.DsdRow > 0);
    apply(BtnR420_HelpConf, 0, v.ConfigButton);
}

void TFrameScaleCnf::ShowSerialParameters(bool Shown)
{
    ShowControls({cmbBautrate, cmbDatabits, cmbParity, cmbStopbits, cmbFlowControl, LblSpeed, LblAmountOfBytes,
                  LblParity, LblStopBitsAmount, LblFlowControl},
                 Shown);
}

// Leaves the tick as it is and lets it decide whether the address fields show. Forced kinds come
// through here as well, for their caption and their fields.
void TFrameScaleCnf::AllowTcp(const QString &Caption)
{
    ChBoxEth->setEnabled(ChBoxActiveScale->isChecked());
    ShowControls({LblIP, Edt_IP, LblIpPort, edtIpPort}, ChBoxEth->isChecked());
    ChBoxEth->setText(Caption);
}

void TFrameScaleCnf::ForbidTcp()
{
    // Hidden directly, because a tick that is already clear emits no signal below and
    // ChBoxEthClick would not run to hide them.
    ShowControls({LblIP, Edt_IP, LblIpPort, edtIpPort}, false);
    ChBoxEth->setEnabled(false);
    ChBoxEth->setChecked(false); // runs the TCP handling when it was ticked
    ChBoxEth->setText(strtxtEthPort_No.isEmpty() ? QStringLiteral("TCP") : strtxtEthPort_No);
}

// Brings the page in line with one kind: selectors, serial lists, hint rows and finally the TCP
// rule. It changes the TCP tick for forced and forbidden kinds, so a caller that needs the stored
// tick has to read it beforehand, as AttachScaleFrames does.
void TFrameScaleCnf::ShowIndicatorHints(int Kind)
{
    const TScaleKindView &v = ScaleKindView(Kind);
    ApplyKindSelectors(Kind);
    ShowSerialParameters(Kind != -1);
    // Visibility follows the pointer and not the text: a null caption or value hides its label,
    // and the two are judged separately, so a row can show a caption alone.
    for (int i = 0; i < 7; ++i) {
        const TScaleHintRow &row = v.Rows[i];
        QLabel *caption = LblAdditional[size_t(i)];
        QLabel *value = LblAdditionalValue[size_t(i)];
        caption->setText(ScaleHintText(row.Caption));
        value->setText(ScaleHintText(row.Value));
        caption->setVisible(row.Caption != nullptr);
        value->setVisible(row.Value != nullptr);
    }
    CmbBoxRangeChange();
    // The order counts for a forced kind. The tick comes first, because AllowTcp shows the address
    // fields by it, and the box is disabled after AllowTcp, which enables it again on a connected
    // scale.
    if (v.Tcp == TScaleTcp::Forced)
        ChBoxEth->setChecked(true);
    if (v.Tcp == TScaleTcp::Forbidden)
        ForbidTcp();
    else
        AllowTcp(ScaleHintText(v.TcpCaption));
    if (v.Tcp == TScaleTcp::Forced)
        ChBoxEth->setEnabled(false); // the indicator has no serial line
    if (Kind == 83) {
        // The indicator's log-in in place of the values of rows 3 and 4.
        m_hints->addWidget(edtScaleUser, 2, 1);
        m_hints->addWidget(edtScalePassw, 3, 1);
        ShowControls({edtScaleUser, edtScalePassw}, true);
    }
}

// ---------------------------------------------------------------------------
// Rules.

void TFrameScaleCnf::ChBoxActiveScaleClick()
{
    // The indicator's settings are editable while it is connected to this computer.
    const bool on = ChBoxActiveScale->isChecked();
    // The COM port, the address fields and the default-settings action are missing from this list
    // because they also depend on the TCP tick; ChBoxEthClick handles them.
    EnableControls({CmbBoxScaleKind, cmbBautrate, cmbDatabits, cmbParity, cmbStopbits, cmbFlowControl, CmbBoxRange,
                    EdtMinWeight, chbSmallWeighing, CmbServerName},
                   on);
    const TScaleTcp tcp = ScaleKindView(GetScaleType()).Tcp;
    // The operator can change the tick for a kind that allows TCP. For forced and forbidden kinds
    // the box is locked in the state the kind gave it.
    ChBoxEth->setEnabled(on && tcp == TScaleTcp::Allowed);
    // Called directly, since the TCP tick itself has not changed but what it enables depends on
    // the connected tick too.
    ChBoxEthClick();
    ApplyKindSelectors(GetScaleType());
}

// The TCP address and the serial port exclude each other. On a connected scale a set tick enables
// the address and a clear one enables the port and the default-settings action. On a scale that is
// not connected both sides are disabled, yet the address stays visible as long as the tick is set.
void TFrameScaleCnf::ChBoxEthClick()
{
    const bool tcp = ChBoxEth->isChecked();
    const bool on = ChBoxActiveScale->isChecked();
    EnableControls({LblIP, LblIpPort, Edt_IP, edtIpPort}, tcp && on);
    ShowControls({LblIP, Edt_IP, LblIpPort, edtIpPort}, tcp);
    EnableControls({LblPort, CmbBoxCOM}, !tcp && on);
    EnableActions({AkcComDefault}, !tcp && on);
}

void TFrameScaleCnf::chbZeroEnabledClick()
{
    EnableControls({EdtZeroMin, EdtZeroMax, EdtZeroTime}, chbZeroEnabled->isChecked());
}

// Offers the default line settings of the chosen kind and selects them after a yes. The enabled
// state is tested here because CmbBoxScaleKindCloseUp calls the method directly, without going
// through the action. With no kind chosen, or with kind 47, no question is asked.
void TFrameScaleCnf::AkcComDefaultExecute()
{
    const int kind = GetScaleType();
    if (!AkcComDefault->isEnabled() || kind == -1 || kind == 47)
        return;
    const QString q = strtxtComPortDefaultsQuestion;
    // An empty hook falls back to the standard question, so clearing AskQuestion does not remove
    // the confirmation.
    if (!(AskQuestion ? AskQuestion(q) : AskYesNo(q)))
        return;
    // The properties are list positions, not values, and go straight into the lists built in the
    // constructor.
    TComPortConnectionProps p;
    TScale::GetDefaultComProps(kind, p);
    cmbBautrate->setCurrentIndex(p.BaudIdx);
    cmbDatabits->setCurrentIndex(p.DataBitsIdx);
    cmbParity->setCurrentIndex(p.ParityIdx);
    cmbStopbits->setCurrentIndex(p.StopBitsIdx);
    cmbFlowControl->setCurrentIndex(p.FlowIdx);
}

void TFrameScaleCnf::CmbRinstrDSDChange()
{
    // The alibi memory in use: the receipts carry its number and note.
    if (CmbRinstrDSD->currentIndex() != 1)
        return;
    // The receipt ticks belong to another part of the same window and are found by name; one that
    // is absent is passed over. Going back to "Nie" leaves them set, as the method returns early
    // for that choice.
    for (const char *name : {"chbReceiptAlibi", "chbReceiptAlibiInfo"})
        if (auto *c = window()->findChild<QCheckBox *>(QString::fromLatin1(name)))
            c->setChecked(true);
}

void TFrameScaleCnf::AkcScalesExecute()
{
    if (OpenScalesList)
        OpenScalesList(this);
}

void TFrameScaleCnf::BtnR420_HelpConfClick()
{
    // Kinds 1, 15 and 35 are the ones this button serves. The hook gets the TCP tick as it stands
    // on the page, which may not be saved yet.
    const int kind = GetScaleType();
    if ((kind == 1 || kind == 15 || kind == 35) && OpenIndicatorSetup)
        OpenIndicatorSetup(this, kind, ChBoxEth->isChecked());
}

// ---------------------------------------------------------------------------
// Legal verification.

void TFrameScaleCnf::pcScaleChange(int Index)
{
    // m_switching marks the move this handler makes itself once the password is accepted. That
    // move emits currentChanged and enters here again; without the mark it would be sent back and
    // the question asked once more.
    if (Index != kLegalTab || m_switching)
        return;
    // The tab opens only to the legalisation password, asked at every visit.
    {
        // The first tab returns before the question is put, so the page is not on view meanwhile
        // and a refusal needs no further step. Signals are blocked to keep this move from entering
        // the handler again.
        const QSignalBlocker block(pcScale);
        pcScale->setCurrentIndex(0);
    }
    const bool ok = AskLegalizationPassword ? AskLegalizationPassword() : ExecuteInputPass(this, spmLegalization);
    if (!ok)
        return;
    m_switching = true;
    pcScale->setCurrentIndex(kLegalTab);
    m_switching = false;
}

// The time of day is kept and the day becomes the first of the month. A verification on 15 March
// at 10:30 gives 1 April two years later at 10:30: 24 months lead to March and the 25th to April.
QDateTime TFrameScaleCnf::DefaultLegalExpiry(const QDateTime &Verified)
{
    // A re-verification of a weighing instrument holds 25 months, counted from the
    // first day of the month it was made in.
    const QDate d = Verified.date();
    return QDateTime(QDate(d.year(), d.month(), 1).addMonths(25), Verified.time());
}

// Fills the verification tab from a record; Legalization is its counterpart. A missing
// verification date is shown as the present moment, and a missing expiry is worked out from the
// date just shown, so the "from" field has to be set first.
void TFrameScaleCnf::LoadLegalization(const TScaleLegalization &Data)
{
    for (int i = 0; i < 7; ++i)
        edtLine[size_t(i)]->setText(Data.Description[i]);
    auto shown = [](const QDateTime &d) { return d.isValid() ? d : QDateTime::currentDateTime(); };
    dtpLegalFrom->setDateTime(shown(Data.LegalizationDate));
    dtpLegalExpire->setDateTime(Data.ExpiryDate.isValid() ? Data.ExpiryDate
                                                          : DefaultLegalExpiry(dtpLegalFrom->dateTime()));
    edtDaysReminder->setText(QString::number(Data.ReminderDays));
    edtEmailAddress->setText(Data.ReminderMailSender);
    edtEmailHost->setText(Data.ReminderMailHost);
    // An empty password is kept away from decryption, just as Legalization keeps it away from
    // encryption, so empty remains empty in both directions.
    edtEmailPassword->setText(Data.ReminderMailPassword.isEmpty() ? QString()
                                                                  : TEncryptStr::DecryptText(Data.ReminderMailPassword));
    edtEmailPort->setText(QString::number(Data.ReminderMailPort));
    edtEmailTo->setText(Data.ReminderMailRecipient);
    mmoMemo->setPlainText(Data.LegalNotes.join(QLatin1Char('\n')));
}

// Collects the record from what the controls show now. The one-line texts are trimmed, the
// password included, so spaces at its ends are not kept; the notes stay as typed.
TScaleLegalization TFrameScaleCnf::Legalization() const
{
    TScaleLegalization d;
    for (int i = 0; i < 7; ++i)
        d.Description[i] = edtLine[size_t(i)]->text().trimmed();
    d.LegalizationDate = dtpLegalFrom->dateTime();
    d.ExpiryDate = dtpLegalExpire->dateTime();
    d.ReminderDays = TextAsNumber(edtDaysReminder->text());
    const QString memo = mmoMemo->toPlainText();
    // Splitting an empty text would give a list with one empty line, so an empty memo is turned
    // into an empty list.
    d.LegalNotes = memo.isEmpty() ? QStringList() : memo.split(QLatin1Char('\n'));
    d.ReminderMailHost = edtEmailHost->text().trimmed();
    d.ReminderMailPort = TextAsNumber(edtEmailPort->text());
    d.ReminderMailSender = edtEmailAddress->text().trimmed();
    const QString pass = edtEmailPassword->text().trimmed();
    d.ReminderMailPassword = pass.isEmpty() ? QString() : TEncryptStr::EncryptText(pass);
    d.ReminderMailRecipient = edtEmailTo->text().trimmed();
    return d;
}

// Takes what the first scale's page shows at this moment, including edits not saved yet, and
// changes this page's controls alone; storing waits for the save. Without a first page, or on the
// first page itself, nothing happens.
void TFrameScaleCnf::actLegalScl1Execute()
{
    TFrameScaleCnf *first = FirstScaleFrame ? FirstScaleFrame() : nullptr;
    if (!first || first == this)
        return;
    // The reminder settings only: the description and the dates are the scale's own.
    for (auto [to, from] : {std::pair{edtEmailHost, first->edtEmailHost}, std::pair{edtEmailAddress, first->edtEmailAddress},
                            std::pair{edtEmailPort, first->edtEmailPort}, std::pair{edtEmailPassword, first->edtEmailPassword},
                            std::pair{edtEmailTo, first->edtEmailTo}, std::pair{edtDaysReminder, first->edtDaysReminder}})
        to->setText(from->text());
    mmoMemo->setPlainText(first->mmoMemo->toPlainText());
}

// ---------------------------------------------------------------------------
// The window's scale tabs.

namespace {

// The five position-protection frames, stacked on the protection page's panel.
void AttachScaleProtectFrames(TFormOptions &Form, TWeightOpt *Options)
{
    // The panel is looked up by name; a window without it gets no protection frames and the rest
    // of the set-up goes on.
    auto *host = Form.findChild<QWidget *>(QStringLiteral("pnlSclProtect"));
    if (!host)
        return;
    auto *layout = host->layout() ? host->layout() : new QVBoxLayout(host);
    for (int i = 0; i < TWeightOpt::ScaleCount; ++i) {
        auto *frame = new TFrameScaleProtect(host, i, Options);
        frame->setObjectName(QStringLiteral("FrameScaleProtect%1").arg(i + 1));
        layout->addWidget(frame);
        frame->LoadFromOptions();
        // The window keeps this callback, and the frame may be gone by the time it runs. QPointer
        // is null then and the save is skipped.
        Form.FrameSaves.push_back([f = QPointer<TFrameScaleProtect>(frame)](TConfig &c) {
            if (f)
                f->SaveSettings(c);
        });
    }
    layout->setAlignment(Qt::AlignTop);
}

} // namespace

// Sets up the scale tabs when the window is built. For each page the order matters: the kind list
// is filled before a kind is selected, the window then fills the controls, and the enabling rules
// run after that because they read the ticks just loaded. In the loop a null Options leaves the
// kind lists empty, and without an adapter the pages keep their default verification data.
void AttachScaleFrames(TFormOptions &Form, TWeightOpt *Options, TModuleCommonDB *Common)
{
    AttachScaleProtectFrames(Form, Options);
    // The records are read again for every window, so another station's edit shows.
    auto *adapter = Common ? dynamic_cast<TStationOptionsAdapter *>(Common->Station) : nullptr;
    if (adapter)
        Common->LoadScaleLegalizations();
    std::array<QPointer<TFrameScaleCnf>, TWeightOpt::ScaleCount> frames;
    for (int n = 1; n <= TWeightOpt::ScaleCount; ++n) {
        // A missing tab leaves its slot null while the others keep their places, so slot 0 still
        // stands for scale 1 and slot 1 for scale 2.
        auto *tab = Form.findChild<QWidget *>(QStringLiteral("TabSheetScale%1").arg(n));
        if (!tab)
            continue;
        auto *frame = new TFrameScaleCnf(tab);
        frame->setObjectName(QStringLiteral("FrameScaleCnf%1").arg(n));
        if (auto *l = tab->layout())
            l->addWidget(frame);
        else
            (new QVBoxLayout(tab))->addWidget(frame);
        frames[size_t(n - 1)] = frame;
        TScaleOptions *s = Options ? Options->Scales[size_t(n - 1)].get() : nullptr;
        frame->FillIndicatorList(Options);
        // The options read the kind of a connected scale only; a scale that is
        // not connected keeps the kind it has stored (ScaleType is saved always).
        int ordinal = s ? s->ProtocolCode : 0;
        // A non-null s comes from Options, so Options can be used here without a test of its own.
        // A scale type that is absent reads as -1 and is converted to an ordinal like any stored
        // type.
        if (TConfig *c = s && !s->Active ? Options->Config() : nullptr) {
            const bool create = c->AutoCreate; // a look only: no key is added
            c->AutoCreate = false;
            ordinal = ProtocolCodeFromScaleType(c->ReadInteger(QStringLiteral("Scale%1").arg(n), QStringLiteral("ScaleType"), -1));
            c->AutoCreate = create;
        }
        // Signals are blocked in this call, so the kind's hints are not shown yet. They follow
        // when the tab is opened, or at the end of this function for the first scale.
        frame->SelectIndicatorKind(ordinal);
        // The window shows the held values of the keys it saves.
        Form.FillFrameControls(tab);
        if (s) {
            // The scale's database number travels on the name field as a property, and the save
            // callback below reads it back. Without options for the scale the property is unset
            // and reads as 0.
            frame->EdtScaleName->setProperty("Tag", s->SclId_DB);
            if (adapter)
                frame->EdtScaleName->setText(adapter->ScaleName(n - 1));
        }
        if (adapter)
            frame->LoadLegalization(adapter->ScaleLegalization(n - 1));
        // Run by hand because loading a tick that did not change emits nothing.
        frame->ChBoxActiveScaleClick();
        frame->chbZeroEnabledClick();
        // The first page is the source of the copy, so the button would have nothing to do there.
        if (n == 1)
            frame->btnLegalScl1->hide();
    }
    // The copy button copies from the first scale's frame.
    auto held = std::make_shared<std::array<QPointer<TFrameScaleCnf>, TWeightOpt::ScaleCount>>(frames);
    // The callbacks share ownership of the array, which keeps it alive after this function
    // returns. Its slots turn null as the pages are destroyed.
    for (auto &f : *held)
        if (f)
            f->FirstScaleFrame = [held]() -> TFrameScaleCnf * { return (*held)[0]; };

    // Scales count from 1 here and slots from 0, so scale 2 reads slot 1. A number out of range
    // and a scale without a page both give -1, the same answer as no kind chosen.
    Form.ScaleKindOf = [held](int n) {
        TFrameScaleCnf *f = n >= 1 && n <= int(held->size()) ? (*held)[size_t(n - 1)].data() : nullptr;
        return f ? f->GetScaleType() : -1;
    };
    // The kind of a scale is shown when its tab is opened; the first one now.
    if (auto *tabs = Form.findChild<QTabWidget *>(QStringLiteral("PgCtrlScales")))
        QObject::connect(tabs, &QTabWidget::currentChanged, &Form, [tabs, held](int i) {
            // The page is matched by its parent widget and not by the tab's index, so the order of
            // the tabs need not follow the scale numbers.
            for (auto &f : *held)
                if (f && f->parentWidget() == tabs->widget(i))
                    f->CmbBoxScaleKindChange();
        });
    // The first frame's kind is shown now, without clearing a stored TCP tick the
    // kind does not allow: an unchanged OK keeps the stored value.
    if (TFrameScaleCnf *f = (*held)[0]) {
        // Read before the kind is shown, because a forbidden kind clears the tick inside that
        // call.
        const bool tcp = f->ChBoxEth->isChecked();
        f->CmbBoxScaleKindChange();
        if (tcp && !f->ChBoxEth->isChecked() && ScaleKindView(f->GetScaleType()).Tcp == TScaleTcp::Forbidden) {
            // With signals blocked the restored tick does not run ChBoxEthClick, which would show
            // the address fields again and disable the COM port for a kind that has no TCP.
            const QSignalBlocker block(f->ChBoxEth);
            f->ChBoxEth->setChecked(true);
        }
    }
    // Every OK stores every scale's record again.
    if (Common)
        Form.FrameSaves.push_back([held, Common, adapter](TConfig &) {
            for (size_t i = 0; i < held->size(); ++i) {
                TFrameScaleCnf *f = (*held)[i];
                if (!f)
                    continue;
                const TScaleLegalization d = f->Legalization();
                // Read at the time of saving from the property set above; the slot number i, in
                // contrast, addresses the adapter's own copy.
                const int id = f->EdtScaleName->property("Tag").toInt();
                // The adapter's copy is replaced after AddScaleLegalization returns true, so a
                // record that was not accepted leaves the held data as it was.
                if (Common->AddScaleLegalization(id, d) && adapter)
                    adapter->SetScaleLegalization(int(i), d);
            }
        });
}
