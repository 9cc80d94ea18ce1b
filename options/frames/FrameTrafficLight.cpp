/*
 * Builds the settings page of a traffic light module, fills it from a TTrafficLight and writes the
 * values to the module's config section. LoadFromModule describes the module in option tables, one
 * for the head and one for each light row and barrier row; a line ties a control or a getter to a
 * key and mostly to the value held at load. The same tables drive the fill and SaveSettings, so
 * loading must come first; without a module, saving does nothing. The rows are created at the
 * first load with a module and reused afterwards.
 */
#include "options/frames/FrameTrafficLight.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykTrafficLight.h"
#include "options/frames/FrameHelpers.h"

using frames::Check;
using frames::Combo;
using frames::Label;

namespace {

// The position in this list is the module's SoftType, stored as a number. Reordering or inserting
// in the middle would give stored modules another program, so new names belong at the end.
const QStringList kPrograms{QStringLiteral("Standard 2R 2G"), QStringLiteral("Ethernet Module"),
                            QStringLiteral("Disomat OUT"),    QStringLiteral("Dade MS8"),
                            QStringLiteral("DiniArgeo OUTSTAT"), QStringLiteral("DiniArgeo STD"),
                            QStringLiteral("KMTronic USB"),   QStringLiteral("STX terminal"),
                            QStringLiteral("PreciaMolen MODBUS RTU"), QStringLiteral("Bilanciai")};
// Position 0 is NC and 1 is NO. The green light logic stores this position as a number, while the
// inductive loop contacts store a bool that is true for position 0.
const QStringList kContacts{QStringLiteral("NC"), QStringLiteral("NO")};
// Positions in kPrograms that CmbBoxTrfLgtProgramChange tests; they must follow the list, where
// entry 6 is "KMTronic USB".
enum { ProgramStandard = 0, ProgramEthernet = 1, ProgramKmTronic = 6 };

QString RowCaption(int scaleIndex) { return QStringLiteral("Waga nr ") + QString::number(scaleIndex + 1); }

// An integer row of a control under its row frame, compared with the value loaded.
TOptionRow IndexRow(const QString &control, const QString &section, const QString &key, int held)
{
    // The getter captures held by value, so the line keeps the number as it was at load even if
    // the module changes later.
    return TOptionRow{control, section, key, TOptionType::Index, TOptionRule::Changed, [held] { return QVariant(held); },
                      nullptr, nullptr};
}

TOptionRow BoolRow(const QString &control, const QString &section, const QString &key, bool held)
{
    return TOptionRow{control, section, key, TOptionType::Bool, TOptionRule::Changed, [held] { return QVariant(held); },
                      nullptr, nullptr};
}

} // namespace

// ---------------------------------------------------------------------------
// Rows.

TFrameOptTrafficLgtScl::TFrameOptTrafficLgtScl(QWidget *Owner, int Index) : QWidget(Owner), ScaleIndex(Index)
{
    // The number makes the row's own name distinct. The controls inside carry the same names in
    // all the rows, so a search by name has to start at the row and not at the whole frame.
    setObjectName(QStringLiteral("FrameOptTrafficLgtScl%1").arg(Index + 1));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    const QStringList channels = frames::ChannelItems();
    ChBoxTrfScl1 = Check(this, QStringLiteral("ChBoxTrfScl1"), RowCaption(Index));
    LblLeft = Label(this, QStringLiteral("LblTrfLeft"), QStringLiteral("Sygnalizator lewy"));
    LblRight = Label(this, QStringLiteral("LblTrfRight"), QStringLiteral("Sygnalizator prawy"));
    CmbBoxTrfLeftScl1 = Combo(this, QStringLiteral("CmbBoxTrfLeftScl1"), channels);
    CmbBoxTrfRightScl1 = Combo(this, QStringLiteral("CmbBoxTrfRightScl1"), channels);
    CmbBoxTrfLeftScl1Outer = Combo(this, QStringLiteral("CmbBoxTrfLeftScl1Outer"), channels);
    CmbBoxTrfRightScl1Outer = Combo(this, QStringLiteral("CmbBoxTrfRightScl1Outer"), channels);
    CmbBoxTrfGreenLeftScl1Logic = Combo(this, QStringLiteral("CmbBoxTrfGreenLeftScl1Logic"), kContacts);
    CmbBoxTrfGreenRightScl1Logic = Combo(this, QStringLiteral("CmbBoxTrfGreenRightScl1Logic"), kContacts);
    g->addWidget(ChBoxTrfScl1, 0, 0, 2, 1);
    g->addWidget(LblLeft, 0, 1);
    g->addWidget(CmbBoxTrfLeftScl1, 0, 2);
    g->addWidget(CmbBoxTrfLeftScl1Outer, 0, 3);
    g->addWidget(CmbBoxTrfGreenLeftScl1Logic, 0, 4);
    g->addWidget(LblRight, 1, 1);
    g->addWidget(CmbBoxTrfRightScl1, 1, 2);
    g->addWidget(CmbBoxTrfRightScl1Outer, 1, 3);
    g->addWidget(CmbBoxTrfGreenRightScl1Logic, 1, 4);
    connect(ChBoxTrfScl1, &QCheckBox::toggled, this, &TFrameOptTrafficLgtScl::UpdateEnabled);
    UpdateEnabled();
}

// Enables the row's controls by its tick. The tick itself is left out of the list, otherwise an
// unticked row could not be ticked again.
void TFrameOptTrafficLgtScl::UpdateEnabled()
{
    EnableControls({LblLeft, LblRight, CmbBoxTrfLeftScl1, CmbBoxTrfRightScl1, CmbBoxTrfLeftScl1Outer,
                    CmbBoxTrfRightScl1Outer, CmbBoxTrfGreenLeftScl1Logic, CmbBoxTrfGreenRightScl1Logic},
                   ChBoxTrfScl1->isChecked());
}

// One scale's barriers, left above right, beside a tick that spans both lines. The eight lists
// hold the same channels, so a position means the same channel in each.
TFrameOptBarrierScl::TFrameOptBarrierScl(QWidget *Owner, int Index) : QWidget(Owner), ScaleIndex(Index)
{
    setObjectName(QStringLiteral("FrameOptBarrierScl%1").arg(Index + 1));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    const QStringList channels = frames::ChannelItems();
    chbBarrierScl1 = Check(this, QStringLiteral("chbBarrierScl1"), RowCaption(Index));
    LblLeft = Label(this, QStringLiteral("LblBarrierLeft"), QStringLiteral("Lewy"));
    LblRight = Label(this, QStringLiteral("LblBarrierRight"), QStringLiteral("Prawy"));
    auto c = [&](const char *name) { return Combo(this, QString::fromLatin1(name), channels); };
    cmbBarrierOutLeftOpenScl1 = c("cmbBarrierOutLeftOpenScl1");
    cmbBarrierInLeftOpenScl1 = c("cmbBarrierInLeftOpenScl1");
    cmbBarrierOutLeftCloseScl1 = c("cmbBarrierOutLeftCloseScl1");
    cmbBarrierInLeftCut = c("cmbBarrierInLeftCut");
    cmbBarrierOutRightOpenScl1 = c("cmbBarrierOutRightOpenScl1");
    cmbBarrierInRightOpenScl1 = c("cmbBarrierInRightOpenScl1");
    cmbBarrierOutRightCloseScl1 = c("cmbBarrierOutRightCloseScl1");
    cmbBarrierInRightCut = c("cmbBarrierInRightCut");
    g->addWidget(chbBarrierScl1, 0, 0, 2, 1);
    g->addWidget(LblLeft, 0, 1);
    // Columns 2..5 take open output, open input, close output and cut input, the order of the
    // headings that TFrameOptTrafficLgt puts above the rows. The right side repeats it one line
    // lower, so both loops and the headings have to change together.
    int col = 2;
    for (QComboBox *b : {cmbBarrierOutLeftOpenScl1, cmbBarrierInLeftOpenScl1, cmbBarrierOutLeftCloseScl1,
                         cmbBarrierInLeftCut})
        g->addWidget(b, 0, col++);
    g->addWidget(LblRight, 1, 1);
    col = 2;
    for (QComboBox *b : {cmbBarrierOutRightOpenScl1, cmbBarrierInRightOpenScl1, cmbBarrierOutRightCloseScl1,
                         cmbBarrierInRightCut})
        g->addWidget(b, 1, col++);
    connect(chbBarrierScl1, &QCheckBox::toggled, this, &TFrameOptBarrierScl::UpdateEnabled);
    UpdateEnabled();
}

void TFrameOptBarrierScl::UpdateEnabled()
{
    EnableControls({LblLeft, LblRight, cmbBarrierOutLeftOpenScl1, cmbBarrierOutRightOpenScl1, cmbBarrierOutLeftCloseScl1,
                    cmbBarrierOutRightCloseScl1, cmbBarrierInLeftOpenScl1, cmbBarrierInRightOpenScl1, cmbBarrierInLeftCut,
                    cmbBarrierInRightCut},
                   chbBarrierScl1->isChecked());
}

// ---------------------------------------------------------------------------
// The module frame.

TFrameOptTrafficLgt::TFrameOptTrafficLgt(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FrameOptTrafficLgt"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *head = new QGridLayout;
    chbActive = Check(this, QStringLiteral("chbActive"), QStringLiteral("Moduł aktywny"));
    LblTrfLgtProgram = Label(this, QStringLiteral("LblTrfLgtProgram"), QStringLiteral("Program"));
    CmbBoxTrfLgtProgram = Combo(this, QStringLiteral("CmbBoxTrfLgtProgram"), kPrograms);
    LblTrfPort = Label(this, QStringLiteral("LblTrfPort"), QStringLiteral("Port COM"));
    CmbBoxTrfCmbPort = frames::PortCombo(this, QStringLiteral("CmbBoxTrfCmbPort"));
    lblTrfEthIP = Label(this, QStringLiteral("lblTrfEthIP"), QStringLiteral("Adres IP"));
    edtTrfHost = new QLineEdit(this);
    edtTrfHost->setObjectName(QStringLiteral("edtTrfHost"));
    edtTrfHost->setMaxLength(25);
    lblTrfEthPort = Label(this, QStringLiteral("lblTrfEthPort"), QStringLiteral("Port"));
    seTrfPort = frames::Spin(this, QStringLiteral("seTrfPort"), 0, 9999, 502);
    cmbIOLogikType = Combo(this, QStringLiteral("cmbIOLogikType"),
                           {QStringLiteral("E1212 (8 inputs)"), QStringLiteral("E1214 (6 inputs)")});
    AkcTrfDef = new QAction(this);
    AkcTrfDef->setObjectName(QStringLiteral("AkcTrfDef"));
    AkcTrfDef->setToolTip(QStringLiteral("Domyślne ustawienia we/wy"));
    btnTrfDef = new QPushButton(QStringLiteral("we/wy"), this);
    btnTrfDef->setObjectName(QStringLiteral("btnTrfDef"));
    btnTrfDef->setToolTip(AkcTrfDef->toolTip());
    connect(btnTrfDef, &QPushButton::clicked, AkcTrfDef, &QAction::trigger);
    connect(AkcTrfDef, &QAction::triggered, this, &TFrameOptTrafficLgt::AkcTrfDefExecute);
    head->addWidget(chbActive, 0, 0, 1, 2);
    head->addWidget(LblTrfLgtProgram, 1, 0);
    head->addWidget(CmbBoxTrfLgtProgram, 1, 1);
    head->addWidget(btnTrfDef, 1, 2);
    head->addWidget(LblTrfPort, 2, 0);
    head->addWidget(CmbBoxTrfCmbPort, 2, 1);
    head->addWidget(lblTrfEthIP, 3, 0);
    head->addWidget(edtTrfHost, 3, 1);
    head->addWidget(lblTrfEthPort, 3, 2);
    head->addWidget(seTrfPort, 3, 3);
    head->addWidget(cmbIOLogikType, 4, 1);
    head->setColumnStretch(4, 1);
    root->addLayout(head);

    PageCtrl = new QTabWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrlTrfLgt"));
    root->addWidget(PageCtrl, 1);
    auto tab = [this](const QString &name, const QString &caption) {
        auto *w = new QWidget(PageCtrl);
        w->setObjectName(name);
        PageCtrl->addTab(w, caption);
        return w;
    };
    // Fills a page with a heading line and a scroll area and returns the widget inside the scroll
    // area, which becomes the parent of the rows. The fixed gap pushes the headings to the right,
    // and their equal stretch shares the remaining width.
    auto host = [](QWidget *t, const QStringList &heads) {
        auto *l = new QVBoxLayout(t);
        auto *top = new QHBoxLayout;
        top->addSpacing(140);
        for (const QString &h : heads)
            top->addWidget(new QLabel(h, t), 1);
        l->addLayout(top);
        auto *scroll = new QScrollArea(t);
        scroll->setWidgetResizable(true);
        auto *rows = new QWidget(scroll);
        auto *rl = new QVBoxLayout(rows);
        // The stretch stays the last item of the layout: LoadFromModule inserts the rows at
        // positions 0..4, in front of it, so they are packed at the top.
        rl->addStretch(1);
        scroll->setWidget(rows);
        l->addWidget(scroll, 1);
        return rows;
    };
    QWidget *lights = tab(QStringLiteral("tsTrfLights"), QStringLiteral("Obsługa sygnalizatorów"));
    m_lightHost = host(lights, {QStringLiteral("Wewnętrzny"), QStringLiteral("Zewnętrzny"), QStringLiteral("Nr we/wy"),
                                QStringLiteral("Logika styku")});
    QWidget *barriers = tab(QStringLiteral("tsTrfBarriers"), QStringLiteral("Obsługa szlabanów"));
    chbBarrierPageSwitch = Check(barriers, QStringLiteral("chbBarrierPageSwitch"), QStringLiteral("Zamiana stronami"));
    m_barrierHost = host(barriers, {QStringLiteral("Nr wy. OTW"), QStringLiteral("Nr we. OTW"), QStringLiteral("Nr wy. ZAM"),
                                    QStringLiteral("Nr we.")});
    // host() has given the page its layout, so the tick can be placed only now; position 0 puts it
    // above the headings. The cast holds because host() installs a QVBoxLayout.
    static_cast<QVBoxLayout *>(barriers->layout())->insertWidget(0, chbBarrierPageSwitch);

    QWidget *more = tab(QStringLiteral("tsTrfMore"), QStringLiteral("Ustawienia dodatkowe"));
    auto *ml = new QVBoxLayout(more);
    const QStringList channels = frames::ChannelItems();
    auto *barcode = new QGroupBox(QStringLiteral(" Automat ważenia BARCODE PRN "), more);
    barcode->setObjectName(QStringLiteral("gbTrfBarcode"));
    auto *bg = new QGridLayout(barcode);
    cmbBarcodeIn = Combo(barcode, QStringLiteral("cmbBarcodeIn"), channels);
    cmbBarcodeOut = Combo(barcode, QStringLiteral("cmbBarcodeOut"), channels);
    bg->addWidget(Label(barcode, QString(), QStringLiteral("Nr wejścia")), 0, 0);
    bg->addWidget(cmbBarcodeIn, 0, 1);
    bg->addWidget(Label(barcode, QString(), QStringLiteral("Nr wyjścia")), 1, 0);
    bg->addWidget(cmbBarcodeOut, 1, 1);
    ml->addWidget(barcode);
    auto *loop = new QGroupBox(QStringLiteral(" Pętla indukcyjna  "), more);
    loop->setObjectName(QStringLiteral("gbTrfLoop"));
    auto *lg = new QGridLayout(loop);
    cmbInductiveLoopIn = Combo(loop, QStringLiteral("cmbInductiveLoopIn"), channels);
    cmbInductiveLoopStateIn = Combo(loop, QStringLiteral("cmbInductiveLoopStateIn"), kContacts);
    cmbInductiveLoopOut = Combo(loop, QStringLiteral("cmbInductiveLoopOut"), channels);
    cmbInductiveLoopStateOut = Combo(loop, QStringLiteral("cmbInductiveLoopStateOut"), kContacts);
    cmbInductiveLoopStateIn->setCurrentIndex(1);
    cmbInductiveLoopStateOut->setCurrentIndex(1);
    lg->addWidget(Label(loop, QString(), QStringLiteral("Nr wejścia WJAZD")), 0, 0);
    lg->addWidget(cmbInductiveLoopIn, 0, 1);
    lg->addWidget(Label(loop, QString(), QStringLiteral("Styk")), 0, 2);
    lg->addWidget(cmbInductiveLoopStateIn, 0, 3);
    lg->addWidget(Label(loop, QString(), QStringLiteral("Nr wejścia WYJAZD")), 1, 0);
    lg->addWidget(cmbInductiveLoopOut, 1, 1);
    lg->addWidget(Label(loop, QString(), QStringLiteral("Styk")), 1, 2);
    lg->addWidget(cmbInductiveLoopStateOut, 1, 3);
    ml->addWidget(loop);
    ml->addStretch(1);

    // Connected after the list has been filled, so building the page doesn't run the slot. Both
    // state methods are then called by hand to match enabling and visibility to the start values.
    connect(CmbBoxTrfLgtProgram, &QComboBox::currentIndexChanged, this, &TFrameOptTrafficLgt::CmbBoxTrfLgtProgramChange);
    ActiveClick();
    CmbBoxTrfLgtProgramChange();
}

// Each module number has its own section: number 2 gives TrafficLightMod_2. Without a module the
// name is empty.
QString TFrameOptTrafficLgt::SectionName() const
{
    return m_module ? QStringLiteral("TrafficLightMod_%1").arg(m_module->Number) : QString();
}

// Shows a module and rebuilds the tables that SaveSettings uses. The order matters: port list,
// rows, tables, fill, comparison, then the enabled and visible state. The tables copy the module's
// values, so a later change in the module doesn't shift what a save compares with. With nullptr
// the former tables and shown values stay, but SaveSettings returns at once.
void TFrameOptTrafficLgt::LoadFromModule(TTrafficLight *Module)
{
    m_module = Module;
    PageCtrl->setCurrentIndex(0);
    if (!m_module) {
        ActiveClick();
        return;
    }
    frames::FillPorts(CmbBoxTrfCmbPort);
    const QString s = SectionName();
    const TTrafficLight &m = *m_module;

    // The rows, created once.
    if (LightRows.empty()) {
        // The hosts own the rows as their Qt parents; the vectors just point to them. Both vectors
        // grow in the same loop, so index k is the same scale in each, and SaveSettings relies on
        // that when it counts by LightRows alone.
        auto *ll = static_cast<QVBoxLayout *>(m_lightHost->layout());
        auto *bl = static_cast<QVBoxLayout *>(m_barrierHost->layout());
        for (int k = 0; k < 5; ++k) {
            LightRows.push_back(new TFrameOptTrafficLgtScl(m_lightHost, k));
            ll->insertWidget(k, LightRows.back());
            BarrierRows.push_back(new TFrameOptBarrierScl(m_barrierHost, k));
            bl->insertWidget(k, BarrierRows.back());
        }
    }

    // Emptied first, otherwise a second load would add its lines to those of the former module and
    // a save would go through both sets.
    m_headTable.clear();
    m_headTable.push_back(BoolRow(QStringLiteral("chbActive"), s, QStringLiteral("Active"), m.Active));
    m_headTable.push_back(TOptionRow{QStringLiteral("CmbBoxTrfCmbPort"), s, QStringLiteral("Com"), TOptionType::ComboText,
                                     TOptionRule::Changed, [v = m.Com] { return QVariant(v); }, nullptr, nullptr});
    m_headTable.push_back(TOptionRow{QStringLiteral("edtTrfHost"), s, QStringLiteral("EthernetIP"), TOptionType::String,
                                     TOptionRule::Changed, [v = m.EthernetIP] { return QVariant(v); }, nullptr, nullptr});
    m_headTable.push_back(TOptionRow{QStringLiteral("seTrfPort"), s, QStringLiteral("EthernetPort"), TOptionType::Integer,
                                     TOptionRule::Changed, [v = m.EthernetPort] { return QVariant(v); }, nullptr, nullptr});
    m_headTable.push_back(BoolRow(QStringLiteral("chbBarrierPageSwitch"), s, QStringLiteral("BarrierPageSwitch"),
                                  m.BarrierPageSwitch));
    m_headTable.push_back(IndexRow(QStringLiteral("cmbIOLogikType"), s, QStringLiteral("DeviceType"), m.DeviceType));
    m_headTable.push_back(IndexRow(QStringLiteral("cmbBarcodeIn"), s, QStringLiteral("iniBarcodeInNbr_1"), m.iniBarcodeInNbr));
    m_headTable.push_back(
        IndexRow(QStringLiteral("cmbBarcodeOut"), s, QStringLiteral("iniBarcodeOutNbr_1"), m.iniBarcodeOutNbr));
    m_headTable.push_back(
        IndexRow(QStringLiteral("cmbInductiveLoopIn"), s, QStringLiteral("InductiveLoopInNbr_1"), m.InductiveLoopInNbr));
    m_headTable.push_back(IndexRow(QStringLiteral("cmbInductiveLoopOut"), s, QStringLiteral("InductiveLoopOutNbr_1"),
                                   m.InductiveLoopOutNbr));
    // The contacts: "NC" is the stored true.
    auto contact = [&](QComboBox *box, const char *key, bool held) {
        // The line names no control, so the box is set here and read back through its own getter.
        // A held false shows "NO" at position 1, for which the getter gives false again, so an
        // untouched box counts as unchanged. The getter keeps a pointer to the box, which is valid
        // because box and table both belong to this frame.
        box->setCurrentIndex(held ? 0 : 1);
        m_headTable.push_back(TOptionRow{QString(), s, QString::fromLatin1(key), TOptionType::Bool, TOptionRule::Changed,
                                         [held] { return QVariant(held); },
                                         [box] { return QVariant(box->currentIndex() == 0); }, nullptr});
    };
    contact(cmbInductiveLoopStateIn, "InductiveLoopInState_1", m.InductiveLoopInState);
    contact(cmbInductiveLoopStateOut, "InductiveLoopOutState_1", m.InductiveLoopOutState);
    // The window's default light mode, the same for every module.
    m_headTable.push_back(TOptionRow{QString(), s, QStringLiteral("ModeDefIndex"), TOptionType::Integer,
                                     TOptionRule::Changed, [v = m.ModeDefIndex] { return QVariant(v); },
                                     [this] { return property("defaultMode"); }, nullptr});
    // The program: on every save.
    m_headTable.push_back(TOptionRow{QString(), s, QStringLiteral("SoftType"), TOptionType::Integer, TOptionRule::Always,
                                     nullptr, [this] { return QVariant(std::max(0, CmbBoxTrfLgtProgram->currentIndex())); }, nullptr});

    for (int k = 0; k < 5; ++k) {
        // Keys count scales from 1 while the arrays count from 0: k = 2 gives RedLgtLeftS_3 and,
        // with the number in the middle, Scl3Barrier.
        const QString n = QString::number(k + 1);
        const TTrafficLightScaleLights &l = m.Lights[size_t(k)];
        TOptionTable &lt = m_lightTables[size_t(k)];
        lt.clear();
        lt.push_back(BoolRow(QStringLiteral("ChBoxTrfScl1"), s, QStringLiteral("Scl") + n, l.Scl));
        lt.push_back(IndexRow(QStringLiteral("CmbBoxTrfLeftScl1"), s, QStringLiteral("RedLgtLeftS_") + n, l.RedLgtLeftS));
        lt.push_back(IndexRow(QStringLiteral("CmbBoxTrfRightScl1"), s, QStringLiteral("RedLgtRightS_") + n, l.RedLgtRightS));
        lt.push_back(IndexRow(QStringLiteral("CmbBoxTrfLeftScl1Outer"), s, QStringLiteral("RedLgtLeftOuterS_") + n,
                              l.RedLgtLeftOuterS));
        lt.push_back(IndexRow(QStringLiteral("CmbBoxTrfRightScl1Outer"), s, QStringLiteral("RedLgtRightOuterS_") + n,
                              l.RedLgtRightOuterS));
        lt.push_back(IndexRow(QStringLiteral("CmbBoxTrfGreenLeftScl1Logic"), s, QStringLiteral("LogicGreenLgtLeftS_") + n,
                              l.LogicGreenLgtLeftS));
        lt.push_back(IndexRow(QStringLiteral("CmbBoxTrfGreenRightScl1Logic"), s,
                              QStringLiteral("LogicGreenLgtRightS_") + n, l.LogicGreenLgtRightS));
        const TTrafficLightScaleBarriers &b = m.Barriers[size_t(k)];
        TOptionTable &bt = m_barrierTables[size_t(k)];
        bt.clear();
        bt.push_back(BoolRow(QStringLiteral("chbBarrierScl1"), s, QStringLiteral("Scl%1Barrier").arg(k + 1), b.SclBarrier));
        // Ties each list to the stem of its key and the value held at load. The loop below appends
        // the scale number, so cmbBarrierInLeftCut of the first scale goes with
        // InBarrierLeftCut_1. A new list in the barrier row needs a line here to be loaded and
        // saved.
        const struct
        {
            const char *Control, *Key;
            int Held;
        } combos[] = {
            {"cmbBarrierOutLeftOpenScl1", "OutBarrierLeftOpen_", b.OutBarrierLeftOpen},
            {"cmbBarrierOutRightOpenScl1", "OutBarrierRightOpen_", b.OutBarrierRightOpen},
            {"cmbBarrierOutLeftCloseScl1", "OutBarrierLeftClose_", b.OutBarrierLeftClose},
            {"cmbBarrierOutRightCloseScl1", "OutBarrierRightClose_", b.OutBarrierRightClose},
            {"cmbBarrierInLeftOpenScl1", "InBarrierLeftOpen_", b.InBarrierLeftOpen},
            {"cmbBarrierInRightOpenScl1", "InBarrierRightOpen_", b.InBarrierRightOpen},
            {"cmbBarrierInLeftCut", "InBarrierLeftCut_", b.InBarrierLeftCut},
            {"cmbBarrierInRightCut", "InBarrierRightCut_", b.InBarrierRightCut},
        };
        for (const auto &c : combos)
            bt.push_back(IndexRow(QString::fromLatin1(c.Control), s, QString::fromLatin1(c.Key) + n, c.Held));
    }

    // Fill, then compare with what was shown.
    m_keptKeys.clear();
    FillOptionControls(this, m_headTable);
    // Has to stand between the fill and KeepUnshownValues: an earlier blanking would be
    // overwritten by the fill, and the comparison has to meet the field as the user sees it.
    if (!m.Active)
        CmbBoxTrfCmbPort->setEditText(QString()); // an inactive module shows no port
    m_headTable = frames::KeepUnshownValues(this, m_headTable, &m_keptKeys);
    for (int k = 0; k < 5; ++k) {
        FillOptionControls(LightRows[size_t(k)], m_lightTables[size_t(k)]);
        m_lightTables[size_t(k)] = frames::KeepUnshownValues(LightRows[size_t(k)], m_lightTables[size_t(k)], &m_keptKeys);
        FillOptionControls(BarrierRows[size_t(k)], m_barrierTables[size_t(k)]);
        m_barrierTables[size_t(k)] =
            frames::KeepUnshownValues(BarrierRows[size_t(k)], m_barrierTables[size_t(k)], &m_keptKeys);
        // Called directly, since toggled is emitted only if the fill really changed the tick.
        LightRows[size_t(k)]->UpdateEnabled();
        BarrierRows[size_t(k)]->UpdateEnabled();
    }
    // A SoftType outside the list falls back to entry 0: the ten programs take 0..9, so 10 or -1
    // shows "Standard 2R 2G". As the program is written on every save, the fallback is then what
    // gets stored.
    CmbBoxTrfLgtProgram->setCurrentIndex(m.SoftType >= 0 && m.SoftType < int(kPrograms.size()) ? m.SoftType : 0);
    // Reached at every load with a module, but UniqueConnection refuses a second identical
    // connection, so reloading doesn't stack calls. This works with a member function as the slot;
    // Qt can't compare lambdas.
    connect(chbActive, &QCheckBox::toggled, this, &TFrameOptTrafficLgt::ActiveClick, Qt::UniqueConnection);
    ActiveClick();
    // setCurrentIndex emits nothing when the position stays the same, so the visibility is
    // refreshed by hand.
    CmbBoxTrfLgtProgramChange();
    PageCtrl->setCurrentIndex(0);
}

// Saves the head and then the rows from the tables of the last load. The held values aren't
// renewed here; a new basis for comparison comes with the next LoadFromModule.
void TFrameOptTrafficLgt::SaveSettings(int DefaultMode, TConfig &Config)
{
    if (!m_module)
        return;
    // Set before the head table is saved, because the ModeDefIndex line reads this property
    // through its getter. A negative mode becomes an invalid QVariant, which removes the dynamic
    // property, so the getter then returns an invalid value and not -1.
    setProperty("defaultMode", DefaultMode >= 0 ? QVariant(DefaultMode) : QVariant());
    SaveOptionControls(this, m_headTable, Config);
    for (size_t k = 0; k < LightRows.size(); ++k) {
        SaveOptionControls(LightRows[k], m_lightTables[k], Config);
        SaveOptionControls(BarrierRows[k], m_barrierTables[k], Config);
    }
}

// Changes enabling only, while CmbBoxTrfLgtProgramChange changes visibility only. The two don't
// depend on each other's order, and the COM port, for example, can be edited when the module is
// ticked and a serial program is chosen.
void TFrameOptTrafficLgt::ActiveClick()
{
    EnableControls({LblTrfPort, CmbBoxTrfCmbPort, lblTrfEthIP, edtTrfHost, lblTrfEthPort, seTrfPort, LblTrfLgtProgram,
                    CmbBoxTrfLgtProgram},
                   chbActive->isChecked());
}

// Entries 0 and 6 show the COM port, entry 1 shows the address, the port and the device type. For
// the other programs, such as entry 3, both conditions are false and both groups are hidden.
void TFrameOptTrafficLgt::CmbBoxTrfLgtProgramChange()
{
    const int p = CmbBoxTrfLgtProgram->currentIndex();
    const bool serial = p == ProgramStandard || p == ProgramKmTronic;
    const bool ethernet = p == ProgramEthernet;
    ShowControls({LblTrfPort, CmbBoxTrfCmbPort}, serial);
    ShowControls({lblTrfEthIP, edtTrfHost, lblTrfEthPort, seTrfPort, cmbIOLogikType}, ethernet);
}

// Gives the light rows their default channels and contacts after a confirmation. AskQuestion, when
// set, answers in place of AskYesNo. Just the controls change; the config is written by
// SaveSettings. Row ticks and barrier rows stay as they are, and before the first load there are
// no rows to change.
void TFrameOptTrafficLgt::AkcTrfDefExecute()
{
    const bool yes = AskQuestion ? AskQuestion(strtxtDefValTrfLgt) : AskYesNo(strtxtDefValTrfLgt);
    if (!yes)
        return;
    for (TFrameOptTrafficLgtScl *row : LightRows) {
        row->CmbBoxTrfLeftScl1->setCurrentIndex(1);  // output "0"
        row->CmbBoxTrfRightScl1->setCurrentIndex(2); // output "1"
        row->CmbBoxTrfLeftScl1Outer->setCurrentIndex(0);
        row->CmbBoxTrfRightScl1Outer->setCurrentIndex(0);
        row->CmbBoxTrfGreenLeftScl1Logic->setCurrentIndex(0); // "NC"
        row->CmbBoxTrfGreenRightScl1Logic->setCurrentIndex(0);
    }
}
