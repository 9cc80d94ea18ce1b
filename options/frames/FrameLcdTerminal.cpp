/*
 * Edits one LCD terminal's settings and sends start-up settings or a new bus address to the
 * device. SetTerminal must come before LoadFromTerminal, which copies the configuration, builds
 * the table pairing controls with keys, fills the controls and runs the enabling rules;
 * SaveSettings passes that table to the save engine. The device actions work apart from saving:
 * they write program and link into the live configuration, connect, and leave the sending to a
 * timer that waits for an answer. m_filling holds the rules back during a load, and m_uploading
 * marks that a progress window of this frame is open.
 */
#include "options/frames/FrameLcdTerminal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/frmInputText.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/lcd/LcdTerminal.h"
#include "options/frames/FrameHelpers.h"
#include "options/frames/FrameLcdUpload.h"

namespace {

using frames::Check;
using frames::Combo;
using frames::Label;
using frames::Spin;

template <typename T> T *Named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Builds numbered names such as "chbLCD_Tab3IsReq" from "chbLCD_Tab", 3 and "IsReq". The build
// methods and BuildSaveTable both use it, so control names and table rows stay in step. Prefix and
// suffix are read as Latin-1, so other letters do not belong in them.
QString Num(const char *prefix, int n, const char *suffix = "")
{
    return QString::fromLatin1(prefix) + QString::number(n) + QString::fromLatin1(suffix);
}




QTimeEdit *Picker(QWidget *parent, const char *name)
{
    auto *t = Named(new QTimeEdit(parent), name);
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}


// The time of day of a stored date-time, and back onto the stored day.
QTime TimeOfDay(TDateTime v)
{
    // The whole part of the value is the day and the fraction the time. Rounding down, not towards
    // zero, keeps the fraction between 0 and 1 for negative values too.
    const double frac = v - std::floor(v);
    // Example: 45000.75 gives 0.75 * 86400000 = 64800000 ms, which is 18:00. A fraction just below
    // 1 can round up to 86400000, which is no valid time of day; the remainder turns it into
    // midnight.
    return QTime::fromMSecsSinceStartOfDay(int(std::llround(frac * 86400000.0) % 86400000));
}

// The program box's items and the keys every row of the section compares.
const QStringList kPrograms{QStringLiteral("- - -"),    QStringLiteral("STX 4000"), QStringLiteral("STX 5000"),
                            QStringLiteral("STX 2000"), QStringLiteral("STX 1200"), QStringLiteral("STX 1000")};

} // namespace

// Builds the tabs first, since the connections and rules below use the controls the tabs create.
// No terminal is set yet, so the rules run at the end show the state of an empty frame.
TFrameOptionTerminal::TFrameOptionTerminal(QWidget *Parent) : QWidget(Parent)
{
    // The address prompt and the error box (tests answer and collect them instead).
    AskText = [this](TInputText &Input) { return ExecuteInputText(window(), Input); };
    ShowFailure = [](const QString &Text) { ShowError(Text, true); };
    setObjectName(QStringLiteral("FrameOptionTerminal"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    PageCtrl = Named(new QTabWidget(this), "PageCtrlLCD");
    root->addWidget(PageCtrl);
    // The tabs appear in the order of the calls below; SetTerminal goes back to index 0, the
    // general tab.
    auto tab = [this](const char *name, const QString &caption) {
        auto *w = Named(new QWidget(PageCtrl), name);
        PageCtrl->addTab(w, caption);
        return w;
    };
    BuildGeneralTab(tab("tsLCDGeneral", QStringLiteral("Ogólne")));
    BuildScreenTab(tab("tsLCDScreen", QStringLiteral("Ustawienia ekranu")));
    BuildLogicTab(tab("tsLCDLogic", QStringLiteral("Logika ważenia")));
    BuildPrintingTab(tab("tsLCDPrinting", QStringLiteral("Drukowanie")));
    BuildIntervalsTab(tab("tsLCDIntervals", QStringLiteral("Interwały")));
    BuildOutputsTab(tab("tsLCDOutputs", QStringLiteral("Wyjścia cyfrowe")));
    BuildInputsTab(tab("tsLCDInputs", QStringLiteral("Wejścia cyfrowe ")));

    TimerSendLCD = Named(new QTimer(this), "TimerSendLCD");
    // One shot per start: TimerSendLCDTimer starts it again itself while it waits for the
    // terminal, so two looks never overlap.
    TimerSendLCD->setSingleShot(true);
    TimerSendLCD->setInterval(500);
    connect(TimerSendLCD, &QTimer::timeout, this, &TFrameOptionTerminal::TimerSendLCDTimer);

    // Check boxes run their rules whenever their state changes, also when the
    // frame sets it; while the frame fills its controls the rules wait and run
    // once, in their order, at the end of the load.
    auto rule = [this](QCheckBox *box, void (TFrameOptionTerminal::*handler)()) {
        connect(box, &QCheckBox::toggled, this, [this, handler] {
            if (!m_filling)
                (this->*handler)();
        });
    };
    rule(ChBoxLCD, &TFrameOptionTerminal::ChBoxLCDClick);
    rule(chbDeviceEnabled2, &TFrameOptionTerminal::chbDeviceEnabled2Click);
    rule(chbLCD_DisplayActivityTime, &TFrameOptionTerminal::chbLCD_DisplayActivityTimeClick);
    rule(chbLCD_IsPrinterPaperActive, &TFrameOptionTerminal::PrinterPaperClick);
    rule(chbLCD_PrinterPaper_1, &TFrameOptionTerminal::PrinterPaperClick);
    auto change = [this](QComboBox *box) {
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                CmbBoxLCD_PrgChange();
        });
    };
    change(CmbBoxLCD_Prg);
    // The reader setting shares the program's handler, so changing either box applies the program
    // rules again.
    change(cmbReaderSet);
    // The state before any terminal is shown.
    ChBoxLCDClick();
    chbDeviceEnabled2Click();
    chbLCD_DisplayActivityTimeClick();
    Input1Click();
    Input2Click();
    LightOutputClick();
    PrinterPaperClick();
}

// Ends what could still reach this frame: the pending timer, the event bindings in the terminal
// and the progress window.
TFrameOptionTerminal::~TFrameOptionTerminal()
{
    TimerSendLCD->stop();
    // The terminal lives on; it gets its own progress events back.
    if (m_lcd && m_hooked) {
        // Only bindings replaced by HookTransferEvents are put back; without the m_hooked test,
        // empty saved handlers would overwrite the terminal's own.
        m_lcd->OnTransferStep = m_prevStep;
        m_lcd->OnTransferDone = m_prevDone;
    }
    // The progress window is closed only when this frame still has a transfer running.
    if (m_uploading)
        CloseProgress();
}

// ---------------------------------------------------------------------------
// Tabs.

void TFrameOptionTerminal::BuildGeneralTab(QWidget *t)
{
    auto *g = new QGridLayout(t);
    ChBoxLCD = Check(t, QStringLiteral("ChBoxLCD"), QStringLiteral("MS2 LCD - Moduł podłączony do komputera (01)"));
    g->addWidget(ChBoxLCD, 0, 0, 1, 4);
    Lbl_LCDPrg = Label(t, "Lbl_LCDPrg", QStringLiteral("Program"));
    // The position in this list matters beyond display: ProgramKind translates it to a program
    // kind, and the "Type" row stores it as a number, for example 3 for the fourth item.
    CmbBoxLCD_Prg = Combo(t, "CmbBoxLCD_Prg", kPrograms);
    g->addWidget(Lbl_LCDPrg, 1, 0);
    g->addWidget(CmbBoxLCD_Prg, 1, 1);
    LblPortCOM_LCD = Label(t, "LblPortCOM_LCD", QStringLiteral("Port COM"));
    // Left empty here; SetTerminal fills the list of ports, and a stored port is shown when the
    // settings are loaded.
    CmbBoxPort_LCD = frames::PortCombo(t, QStringLiteral("CmbBoxPort_LCD"));
    g->addWidget(LblPortCOM_LCD, 2, 0);
    g->addWidget(CmbBoxPort_LCD, 2, 1);
    ChBoxEth = Check(t, QStringLiteral("ChBoxEth"), QStringLiteral("TCP"));
    g->addWidget(ChBoxEth, 3, 0);
    Edt_IP = Named(new QLineEdit(t), "Edt_IP");
    Edt_IP->setMaxLength(255);
    edtIpPort = Named(new QLineEdit(t), "edtIpPort");
    edtIpPort->setMaxLength(5);
    // At most five digits. An empty text passes too, so the field can be cleared.
    edtIpPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edtIpPort));
    g->addWidget(Label(t, "lblLCD_IP", QStringLiteral("IP")), 4, 0);
    g->addWidget(Edt_IP, 4, 1);
    g->addWidget(Label(t, "lblLCD_IpPort", QStringLiteral("Port")), 4, 2);
    g->addWidget(edtIpPort, 4, 3);
    lblScaleNbr = Label(t, "lblScaleNbr", QStringLiteral("Nr wagi"));
    cmbScaleNbr = Combo(t, "cmbScaleNbr", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                           QStringLiteral("4"), QStringLiteral("5")});
    g->addWidget(lblScaleNbr, 5, 0);
    g->addWidget(cmbScaleNbr, 5, 1);

    actLCDAddress_1 = Named(new QAction(this), "actLCDAddress_1");
    actLCDAddress_2 = Named(new QAction(this), "actLCDAddress_2");
    actSendToLCD = Named(new QAction(QStringLiteral("Wyślij ustawienia do terminala"), this), "actSendToLCD");
    for (QAction *a : {actLCDAddress_1, actLCDAddress_2})
        a->setText(QStringLiteral("Zmień adres"));
    connect(actLCDAddress_1, &QAction::triggered, this, &TFrameOptionTerminal::actLCDAddress_1Execute);
    connect(actLCDAddress_2, &QAction::triggered, this, &TFrameOptionTerminal::actLCDAddress_2Execute);
    connect(actSendToLCD, &QAction::triggered, this, &TFrameOptionTerminal::actSendToLCDExecute);
    // The button only triggers its action, so the work has a single entry point whether it is
    // started by button or by action. Its text is copied once, which is why the actions get their
    // captions before the buttons are made.
    auto button = [t](const char *name, QAction *a) {
        auto *b = Named(new QPushButton(a->text(), t), name);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };

    // The address range 1 to 255 is the same that ChangeDeviceAddress accepts. Zero is left out
    // because the actions pass 0 to Connect for an address that is not used.
    seDeviceAdr_1 = Spin(t, "seDeviceAdr_1", 1, 255, 1);
    btnLCDAddress_1 = button("btnLCDAddress_1", actLCDAddress_1);
    g->addWidget(Label(t, "lblDeviceAdr_1", QStringLiteral("Adres urządzenia 1")), 6, 0);
    g->addWidget(seDeviceAdr_1, 6, 1);
    g->addWidget(btnLCDAddress_1, 6, 2);
    chbDeviceEnabled2 = Check(t, QStringLiteral("chbDeviceEnabled2"), QStringLiteral("Adres urządzenia 2"));
    seDeviceAdr_2 = Spin(t, "seDeviceAdr_2", 1, 255, 2);
    btnLCDAddress_2 = button("btnLCDAddress_2", actLCDAddress_2);
    g->addWidget(chbDeviceEnabled2, 7, 0);
    g->addWidget(seDeviceAdr_2, 7, 1);
    g->addWidget(btnLCDAddress_2, 7, 2);
    cmbReaderSet = Combo(t, "cmbReaderSet", {QStringLiteral("Przy wadze"), QStringLiteral("Przed wjazdem na wagę")});
    g->addWidget(Label(t, "lblReaderSet", QStringLiteral("Ustawienie czytnika")), 8, 0);
    g->addWidget(cmbReaderSet, 8, 1);
    seLCD_Tolerance = Spin(t, "seLCD_Tolerance", 0, 9999, 0);
    g->addWidget(Label(t, "lblLCD_Tolerance", QStringLiteral("Tolerancja masy netto [kg]")), 9, 0);
    g->addWidget(seLCD_Tolerance, 9, 1);
    btnSendToLCD = button("btnSendToLCD", actSendToLCD);
    g->addWidget(btnSendToLCD, 10, 0, 1, 2);
    g->setRowStretch(11, 1);
    g->setColumnStretch(4, 1);
    // Connected here and not with the other rules in the constructor, with the same guard: during
    // a load the rule waits, and ChBoxLCDClick runs it at the end.
    connect(ChBoxEth, &QCheckBox::toggled, this, [this] {
        if (!m_filling)
            ConnectionKindClick();
    });
}

void TFrameOptionTerminal::BuildScreenTab(QWidget *t)
{
    auto *l = new QVBoxLayout(t);
    auto *box = Named(new QGroupBox(QStringLiteral("Ekran startowy"), t), "gbLCDStartScreen");
    auto *g = new QGridLayout(box);
    // The array index runs from 0 while names, captions and the argument of actLCDCenterExecute
    // run from 1: index 0 is "edtLCDLine1".
    for (int i = 0; i < 4; ++i) {
        g->addWidget(Label(box, nullptr, Num("Linia nr ", i + 1)), i, 0);
        edtLCDLine[size_t(i)] = new QLineEdit(box);
        edtLCDLine[size_t(i)]->setObjectName(Num("edtLCDLine", i + 1));
        // A start-up line holds at most 20 characters.
        edtLCDLine[size_t(i)]->setMaxLength(20);
        g->addWidget(edtLCDLine[size_t(i)], i, 1);
        auto *a = new QAction(QStringLiteral("Wyśrodkuj"), this);
        // "Execute" is added and its 7 characters are cut off again, so the name for the first
        // line is "actLCDCenter1".
        a->setObjectName(Num("actLCDCenter", i + 1, "Execute").chopped(7));
        a->setToolTip(QStringLiteral("Wyśrodkuj"));
        actLCDCenter[size_t(i)] = a;
        // The number is captured by value, since the loop variable is gone when the action is
        // triggered.
        connect(a, &QAction::triggered, this, [this, i] { actLCDCenterExecute(i + 1); });
        auto *b = new QPushButton(QStringLiteral("<>"), box);
        b->setObjectName(Num("btnLCDCenter", i + 1));
        b->setToolTip(a->toolTip());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        btnLCDCenter[size_t(i)] = b;
        g->addWidget(b, i, 2);
    }
    seLCDBackLight = Spin(box, "seLCDBackLight", 0, 255, 0);
    g->addWidget(Label(box, "lblLCDBackLight", QStringLiteral("Podświetlenie [s]")), 4, 0);
    g->addWidget(seLCDBackLight, 4, 1, Qt::AlignLeft);
    chbLCD_Negative = Check(box, QStringLiteral("chbLCD_Negative"), QStringLiteral("Negatyw"));
    chbLCD_Flashing = Check(box, QStringLiteral("chbLCD_Flashing"), QStringLiteral("Miganie"));
    g->addWidget(chbLCD_Negative, 5, 0);
    g->addWidget(chbLCD_Flashing, 5, 1);
    chbLCD_DisplayActivityTime =
        Check(box, QStringLiteral("chbLCD_DisplayActivityTime"), QStringLiteral("Czas aktywności"));
    // The pickers have no row that names them in the save table; LoadFromTerminal sets them by
    // hand and PickerValue reads them back.
    dtpLCD_ActivityTimeStart = Picker(box, "dtpLCD_ActivityTimeStart");
    dtpLCD_ActivityTimeStop = Picker(box, "dtpLCD_ActivityTimeStop");
    auto *times = new QHBoxLayout;
    times->addWidget(dtpLCD_ActivityTimeStart);
    times->addWidget(dtpLCD_ActivityTimeStop);
    times->addStretch(1);
    g->addWidget(chbLCD_DisplayActivityTime, 6, 0);
    g->addLayout(times, 6, 1);
    l->addWidget(box);
    l->addStretch(1);
}

void TFrameOptionTerminal::BuildLogicTab(QWidget *t)
{
    auto *g = new QGridLayout(t);
    const QString req = QStringLiteral("Wymagane");
    auto *tables = Named(new QGroupBox(QStringLiteral("Tabele słownikowe (max. 4)"), t), "gbLCDTables");
    auto *tg = new QGridLayout(tables);
    for (int k = 0; k < 6; ++k) {
        // Each table has two independent boxes, one for use and one for required. Their names must
        // match the ones BuildSaveTable puts together with the same prefix and number, or the rows
        // would not find them.
        chbLCD_Tab[size_t(k)] = Check(tables, Num("chbLCD_Tab", k + 1), Num("Tabela ", k + 1));
        chbLCD_TabIsReq[size_t(k)] = Check(tables, Num("chbLCD_Tab", k + 1, "IsReq"), req);
        tg->addWidget(chbLCD_Tab[size_t(k)], k, 0);
        tg->addWidget(chbLCD_TabIsReq[size_t(k)], k, 1);
    }
    chbLCD_Lic = Check(tables, QStringLiteral("chbLCD_Lic"), QStringLiteral("Licencja"));
    chbLCD_WgtType = Check(tables, QStringLiteral("chbLCD_WgtType"), QStringLiteral("Typ ważenia"));
    tg->addWidget(chbLCD_Lic, 6, 0);
    tg->addWidget(chbLCD_WgtType, 7, 0);
    g->addWidget(tables, 0, 0, 2, 1);

    auto *infos = Named(new QGroupBox(QStringLiteral("Tabele informacyjne"), t), "gbLCDInfos");
    auto *ig = new QGridLayout(infos);
    for (int k = 0; k < 5; ++k) {
        // Same pairing as for the tables, with five entries. CmbBoxLCD_PrgChange loops over these
        // arrays with fixed counts, 5 here and 6 for the tables, so a new entry must be added
        // there and in BuildSaveTable as well.
        chbLCD_Info[size_t(k)] = Check(infos, Num("chbLCD_Info", k + 1), Num("Informacja ", k + 1));
        chbLCD_InfoIsReq[size_t(k)] = Check(infos, Num("chbLCD_Info", k + 1, "IsReq"), req);
        ig->addWidget(chbLCD_Info[size_t(k)], k, 0);
        ig->addWidget(chbLCD_InfoIsReq[size_t(k)], k, 1);
    }
    chbLCD_DeclMass = Check(infos, QStringLiteral("chbLCD_DeclMass"), QStringLiteral("Masa deklarowana"));
    chbLCD_DeclMassIsReq = Check(infos, QStringLiteral("chbLCD_DeclMassIsReq"), req);
    ig->addWidget(chbLCD_DeclMass, 5, 0);
    ig->addWidget(chbLCD_DeclMassIsReq, 5, 1);
    g->addWidget(infos, 0, 1);

    auto *general = Named(new QGroupBox(QStringLiteral("Ogólne"), t), "gbLCDLogicGeneral");
    auto *gg = new QVBoxLayout(general);
    chbLCD_RfidEnabled = Check(general, QStringLiteral("chbLCD_RfidEnabled"), QStringLiteral("Odczyt kart RFID"));
    chbLCD_CarNbrEnabled =
        Check(general, QStringLiteral("chbLCD_CarNbrEnabled"), QStringLiteral("Wpisywanie nr pojazdu"));
    chbLCD_CardNbrEnabled =
        Check(general, QStringLiteral("chbLCD_CardNbrEnabled"), QStringLiteral("Wpisywanie nr karty/PIN"));
    chbLCD_DoUpdateCard =
        Check(general, QStringLiteral("chbLCD_DoUpdateCard"), QStringLiteral("Aktualizacja karty po ważeniu"));
    chbLCD_IsCustomizedCard =
        Check(general, QStringLiteral("chbLCD_IsCustomizedCard"), QStringLiteral("Spersonizowana karta"));
    for (QCheckBox *c : {chbLCD_RfidEnabled, chbLCD_CarNbrEnabled, chbLCD_CardNbrEnabled, chbLCD_DoUpdateCard,
                         chbLCD_IsCustomizedCard})
        gg->addWidget(c);
    g->addWidget(general, 1, 1);

    auto *noSet = Named(new QGroupBox(QStringLiteral("Ważenie bez zestawu"), t), "gbLCDNoAssembly");
    auto *ng = new QVBoxLayout(noSet);
    chbLCD_NoValuesNoAssembly =
        Check(noSet, QStringLiteral("chbLCD_NoValuesNoAssembly"), QStringLiteral("Brak wartości"));
    chbLCD_NoValuesSingle = Check(noSet, QStringLiteral("chbLCD_NoValuesSingle"), QStringLiteral("Ważenie pojedyncze"));
    chbLCD_NoValuesDouble = Check(noSet, QStringLiteral("chbLCD_NoValuesDouble"), QStringLiteral("Ważenie podwójne"));
    chbLCD_NoValuesTare = Check(noSet, QStringLiteral("chbLCD_NoValuesTare"), QStringLiteral("Tarowanie"));
    for (QCheckBox *c : {chbLCD_NoValuesNoAssembly, chbLCD_NoValuesSingle, chbLCD_NoValuesDouble, chbLCD_NoValuesTare})
        ng->addWidget(c);
    g->addWidget(noSet, 2, 0);
    chbLCD_AddNewItems = Check(t, QStringLiteral("chbLCD_AddNewItems"), QStringLiteral("Dodawanie nowych elementów"));
    chbLCD_GetCardOnWgtWindow = Check(t, QStringLiteral("chbLCD_GetCardOnWgtWindow"),
                                      QStringLiteral("Przypisywanie karty na oknie ważenia"));
    auto *more = new QVBoxLayout;
    more->addWidget(chbLCD_AddNewItems);
    more->addWidget(chbLCD_GetCardOnWgtWindow);
    more->addStretch(1);
    g->addLayout(more, 2, 1);
    g->setRowStretch(3, 1);
}

void TFrameOptionTerminal::BuildPrintingTab(QWidget *t)
{
    auto *g = new QGridLayout(t);
    seLCD_CopyNbr = Spin(t, "seLCD_CopyNbr", 1, 5, 1);
    g->addWidget(Label(t, "lblLCD_CopyNbr", QStringLiteral("Liczba kopii")), 0, 0);
    g->addWidget(seLCD_CopyNbr, 0, 1, Qt::AlignLeft);
    chbLCD_PrintAfter1 = Check(t, QStringLiteral("chbLCD_PrintAfter1"), QStringLiteral("Wydruk po 1 ważeniu"));
    chbLCD_PrintAfter2 = Check(t, QStringLiteral("chbLCD_PrintAfter2"), QStringLiteral("Wydruk po 2 ważeniu"));
    g->addWidget(chbLCD_PrintAfter1, 1, 0, 1, 2);
    g->addWidget(chbLCD_PrintAfter2, 2, 0, 1, 2);
    seLCD_WidthInChar = Spin(t, "seLCD_WidthInChar", 20, 99, 24);
    g->addWidget(Label(t, "lblLCD_WidthInChar", QStringLiteral("Szerokość kwitu w znakach")), 3, 0);
    g->addWidget(seLCD_WidthInChar, 3, 1, Qt::AlignLeft);
    chbLCD_TabValueOnRight = Check(t, QStringLiteral("chbLCD_TabValueOnRight"), QStringLiteral("Wartości obok nazw"));
    g->addWidget(chbLCD_TabValueOnRight, 4, 0, 1, 2);
    // The index is what is stored and what StartSettings passes on, not the speed itself: 38400 is
    // index 2. Inserting a speed in the middle would change the meaning of stored values.
    cmbLCD_PrinterBaudrate = Combo(t, "cmbLCD_PrinterBaudrate",
                                   {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                                    QStringLiteral("57600"), QStringLiteral("115200")});
    g->addWidget(Label(t, "lblLCD_PrinterBaudrate", QStringLiteral("Prędkość transmisji")), 5, 0);
    g->addWidget(cmbLCD_PrinterBaudrate, 5, 1, Qt::AlignLeft);
    chbLCD_DoPrintCurrentMass =
        Check(t, QStringLiteral("chbLCD_DoPrintCurrentMass"), QStringLiteral("Wydruk bieżącej masy"));
    g->addWidget(chbLCD_DoPrintCurrentMass, 6, 0, 1, 2);
    chbLCD_IsPrinterPaperActive = Check(t, QStringLiteral("chbLCD_IsPrinterPaperActive"),
                                        QStringLiteral("Kontrola stanu papieru w drukarce"));
    g->addWidget(chbLCD_IsPrinterPaperActive, 7, 0, 1, 2);
    // PrinterPaperClick ties this box to the one above it and the address and interval to both.
    chbLCD_PrinterPaper_1 = Check(t, QStringLiteral("chbLCD_PrinterPaper_1"), QStringLiteral("Wyślij email na adres"));
    edtLCD_PrinterEmail = Named(new QLineEdit(t), "edtLCD_PrinterEmail");
    g->addWidget(chbLCD_PrinterPaper_1, 8, 0);
    g->addWidget(edtLCD_PrinterEmail, 8, 1, 1, 2);
    seLCD_PrinterEmailInterwal = Spin(t, "seLCD_PrinterEmailInterwal", 10, 999999, 1440);
    g->addWidget(Label(t, "lblLCD_PrinterEmailInterwal", QStringLiteral("Min. interwał [min]")), 9, 0);
    g->addWidget(seLCD_PrinterEmailInterwal, 9, 1, Qt::AlignLeft);
    g->setRowStretch(10, 1);
    g->setColumnStretch(2, 1);
}

void TFrameOptionTerminal::BuildIntervalsTab(QWidget *t)
{
    auto *g = new QGridLayout(t);
    // Each row carries the address of the member pointer to fill, so the loop both creates the
    // spin box and stores it in its member. The last three numbers are the lowest, highest and
    // starting value.
    const struct
    {
        QSpinBox **Spin;
        const char *Name;
        const char *Caption;
        int Min, Max, Value;
    } rows[] = {
        {&seLCD_InterwalInfo, "seLCD_InterwalInfo", "Czas wyświetlania komunikatów [s]", 1, 20, 5},
        {&seLCD_InterwalError, "seLCD_InterwalError", "Czas wyświetlania błędów [s]", 1, 20, 7},
        {&seLCD_InterwalData, "seLCD_InterwalData", "Czas na wpisywanie danych [s]", 5, 120, 40},
        {&seLCD_InterwalList, "seLCD_InterwalList", "Czas na wybór z listy [s]", 5, 120, 30},
        {&seLCD_InterwalAction, "seLCD_InterwalAction", "Czas na wybór akcji [s]", 5, 120, 30},
        {&seLCD_InterwalStartAxis, "seLCD_InterwalStartAxis", "Czas na rozpoczęcie ważenia osi [s]", 3, 500, 30},
    };
    int r = 0;
    for (const auto &row : rows) {
        *row.Spin = Spin(t, row.Name, row.Min, row.Max, row.Value);
        // These captions contain Polish letters, so they are read as UTF-8 and not as Latin-1.
        g->addWidget(Label(t, nullptr, QString::fromUtf8(row.Caption)), r, 0);
        // The row number moves on only here, after label and spin box have gone into the same row.
        // After the loop r is the first free row, which takes the stretch.
        g->addWidget(*row.Spin, r++, 1, Qt::AlignLeft);
    }
    g->setRowStretch(r, 1);
    g->setColumnStretch(2, 1);
}

void TFrameOptionTerminal::BuildOutputsTab(QWidget *t)
{
    auto *l = new QVBoxLayout(t);
    auto *light = Named(new QGroupBox(QStringLiteral("Oświetlenie"), t), "gbLCDLight");
    auto *lg = new QGridLayout(light);
    chbLCD_LightEnabled = Check(light, QStringLiteral("chbLCD_LightEnabled"), QStringLiteral("Aktywuj wyjście nr 1"));
    dtpLCD_LightStart = Picker(light, "dtpLCD_LightStart");
    dtpLCD_LightStop = Picker(light, "dtpLCD_LightStop");
    lg->addWidget(chbLCD_LightEnabled, 0, 0, 1, 2);
    lg->addWidget(Label(light, "lblLCD_LightStart", QStringLiteral("Godz. start")), 1, 0);
    lg->addWidget(dtpLCD_LightStart, 1, 1, Qt::AlignLeft);
    lg->addWidget(Label(light, "lblLCD_LightStop", QStringLiteral("Godz. stop")), 2, 0);
    lg->addWidget(dtpLCD_LightStop, 2, 1, Qt::AlignLeft);
    l->addWidget(light);
    auto *traffic = Named(new QGroupBox(QStringLiteral("Sterowanie światłami"), t), "gbLCDTraffic");
    chbLCD_TrafficEnabled = Check(traffic, QStringLiteral("chbLCD_TrafficEnabled"), QStringLiteral("Aktywuj"));
    (new QVBoxLayout(traffic))->addWidget(chbLCD_TrafficEnabled);
    l->addWidget(traffic);
    auto *barrier = Named(new QGroupBox(QStringLiteral("Sterowanie szlabanem"), t), "gbLCDBarrier");
    chbLCD_BarrierEnabled = Check(barrier, QStringLiteral("chbLCD_BarrierEnabled"), QStringLiteral("Aktywuj"));
    (new QVBoxLayout(barrier))->addWidget(chbLCD_BarrierEnabled);
    l->addWidget(barrier);
    l->addStretch(1);
    // The guard keeps the rule from running while the box is being filled; LoadFromTerminal calls
    // LightOutputClick once afterwards.
    connect(chbLCD_LightEnabled, &QCheckBox::toggled, this, [this] {
        if (!m_filling)
            LightOutputClick();
    });
}

void TFrameOptionTerminal::BuildInputsTab(QWidget *t)
{
    auto *l = new QVBoxLayout(t);
    auto *box = Named(new QGroupBox(QStringLiteral("Kontrola położenia pojazdu"), t), "gbLCDPosition");
    auto *g = new QGridLayout(box);
    // The contact logic is stored by index, 0 for "NC" and 1 for "NO", so the order must stay.
    const QStringList logic{QStringLiteral("NC"), QStringLiteral("NO")};
    chbLCD_Fotokom_1 = Check(box, QStringLiteral("chbLCD_Fotokom_1"), QStringLiteral("Aktywuj wejście nr 1"));
    chbLCD_Fotokom_2 = Check(box, QStringLiteral("chbLCD_Fotokom_2"), QStringLiteral("Aktywuj wejście nr 2"));
    cmbLCDFotokomStyk_1 = Combo(box, "cmbLCDFotokomStyk_1", logic);
    cmbLCDFotokomStyk_2 = Combo(box, "cmbLCDFotokomStyk_2", logic);
    // Both boxes start on "NO" until a terminal's values are loaded; Combo itself would leave them
    // on the first item.
    cmbLCDFotokomStyk_1->setCurrentIndex(1);
    cmbLCDFotokomStyk_2->setCurrentIndex(1);
    g->addWidget(chbLCD_Fotokom_1, 0, 0);
    g->addWidget(Label(box, nullptr, QStringLiteral("Logika styku")), 0, 1);
    g->addWidget(cmbLCDFotokomStyk_1, 0, 2);
    g->addWidget(chbLCD_Fotokom_2, 1, 0);
    g->addWidget(Label(box, nullptr, QStringLiteral("Logika styku")), 1, 1);
    g->addWidget(cmbLCDFotokomStyk_2, 1, 2);
    chbLCD_FotoKomDisabledWgt =
        Check(box, QStringLiteral("chbLCD_FotoKomDisabledWgt"),
              QStringLiteral("Nie zezwalaj na ważenie w przypadku nieprawidłowego ustawienia pojazdu"));
    chbLCD_FotoKomDisabledWgt->setChecked(true);
    g->addWidget(chbLCD_FotoKomDisabledWgt, 2, 0, 1, 3);
    l->addWidget(box);
    l->addStretch(1);
    // Each input's box governs only its own contact logic, hence two separate handlers.
    connect(chbLCD_Fotokom_1, &QCheckBox::toggled, this, [this] {
        if (!m_filling)
            Input1Click();
    });
    connect(chbLCD_Fotokom_2, &QCheckBox::toggled, this, [this] {
        if (!m_filling)
            Input2Click();
    });
}

// ---------------------------------------------------------------------------
// Load and save.

QString TFrameOptionTerminal::SectionName() const
{
    // The section is made from the terminal's number, "LCD_2" for number 2. Every row of the save
    // table carries it, so the table belongs to one terminal.
    return m_lcd ? QStringLiteral("LCD_%1").arg(m_lcd->Config->Number) : QString();
}

// Only remembers the terminal and fills the list of ports; the values appear with
// LoadFromTerminal. The terminal is not owned, and null is allowed. The ports have to be listed
// before the load, because filling the list clears the box and would drop a port already shown.
void TFrameOptionTerminal::SetTerminal(TDadeLCD *Terminal)
{
    m_lcd = Terminal;
    PageCtrl->setCurrentIndex(0);
    frames::FillPorts(CmbBoxPort_LCD);
}

// Makes one row per stored value: the control's name, the section, the key, the type, the rule for
// saving and a function giving the held value. It needs a terminal and a filled m_loaded, since
// the rows refer to the fields of that copy.
void TFrameOptionTerminal::BuildSaveTable()
{
    m_table.clear();
    const QString s = SectionName();
    // The functions in the rows read this copy later, not now. When m_loaded is replaced, the
    // table must be built again before anyone uses it.
    const TTerminalConfig *c = m_loaded.get();
    using T = TOptionType;
    using R = TOptionRule;
    auto add = [&](const QString &control, const QString &key, T type, R rule, std::function<QVariant()> held) {
        m_table.push_back(TOptionRow{control, s, key, type, rule, std::move(held), nullptr, nullptr});
    };
    // The value comes in by reference and the function keeps that reference, so it points at the
    // field in m_loaded. Passed by value it would be a local that is gone once this helper
    // returns.
    auto b = [&](const char *control, const char *key, const bool &v) {
        add(QString::fromLatin1(control), QString::fromLatin1(key), T::Bool, R::Changed, [&v] { return QVariant(v); });
    };
    // The field behind v must really be an int: another integer type would be converted to a
    // temporary, and the stored function would refer to something that no longer exists. Boxes
    // stored by position pass T::Index, spin boxes use the default.
    auto i = [&](const char *control, const char *key, const int &v, T type = T::Integer) {
        add(QString::fromLatin1(control), QString::fromLatin1(key), type, R::Changed, [&v] { return QVariant(v); });
    };
    auto str = [&](const char *control, const char *key, const QString &v, T type, R rule) {
        add(QString::fromLatin1(control), QString::fromLatin1(key), type, rule, [&v] { return QVariant(v); });
    };

    // The program box shows the kind; Type is written on every save from the row below.
    const int program = lcdupload::IndexOfProgramKind(c->TerminalKind);
    // This row only fills the box and has no key; the kind is first translated to the position in
    // the list.
    add(QStringLiteral("CmbBoxLCD_Prg"), QString(), T::Index, R::FillOnly, [program] { return QVariant(program); });
    b("ChBoxLCD", "Active", c->Active);
    str("CmbBoxPort_LCD", "Com", c->Com, T::ComboText, R::Changed);
    b("ChBoxEth", "Ethernet", c->Ethernet);
    // Address and port use the trimmed rule, so a blank typed before or after them does not count
    // as a change.
    str("Edt_IP", "EthernetIP", c->EthernetIP, T::String, R::ChangedTrimmed);
    str("edtIpPort", "EthernetPort", c->EthernetPort, T::String, R::ChangedTrimmed);
    i("cmbScaleNbr", "Scl_Nbr", c->Scl_Nbr, T::Index);
    i("seDeviceAdr_1", "DeviceNbr_1", c->DeviceNbr_1);
    b("chbDeviceEnabled2", "IsDevice2Enabled", c->IsDevice2Enabled);
    i("seDeviceAdr_2", "DeviceNbr_2", c->DeviceNbr_2);
    b("chbLCD_Negative", "LCD_IsNegative", c->LCD_IsNegative);
    b("chbLCD_Flashing", "LCD_IsFlashing", c->LCD_IsFlashing);
    // Array fields cannot go through the helpers above with a fixed name, so the function keeps
    // the pointer to the copy and the index by value. Index 0 belongs to "edtLCDLine1" and
    // "LCD_Line1".
    for (int k = 0; k < 4; ++k)
        add(Num("edtLCDLine", k + 1), Num("LCD_Line", k + 1), T::String, R::Changed,
            [c, k] { return QVariant(c->LCD_Line[size_t(k)]); });
    i("seLCDBackLight", "LCD_Backlight", c->LCD_Backlight);
    b("chbLCD_RfidEnabled", "LCD_IsRfidEnabled", c->LCD_IsRfidEnabled);
    b("chbLCD_CarNbrEnabled", "LCD_IsCarNbrEnabled", c->LCD_IsCarNbrEnabled);
    b("chbLCD_CardNbrEnabled", "LCD_IsCardNbrEnabled", c->LCD_IsCardNbrEnabled);
    b("chbLCD_NoValuesNoAssembly", "LCD_NoValuesNoAssembly", c->LCD_NoValuesNoAssembly);
    // Control and key are named differently from here to the tare row; each pair has to be kept as
    // written, since the key is what is already stored.
    b("chbLCD_NoValuesSingle", "LCD_NoAssemblySingle", c->LCD_NoAssemblySingle);
    b("chbLCD_NoValuesDouble", "LCD_NoAssemblyDouble", c->LCD_NoAssemblyDouble);
    b("chbLCD_NoValuesTare", "LCD_NoAssemblyTare", c->LCD_NoAssemblyTare);
    b("chbLCD_IsCustomizedCard", "LCD_IsCustomizedCard", c->LCD_IsCustomizedCard);
    b("chbLCD_Lic", "LCD_IsLicActive", c->LCD_IsLicActive);
    b("chbLCD_WgtType", "LCD_IsWgtTypeActive", c->LCD_IsWgtTypeActive);
    for (int k = 0; k < 6; ++k) {
        add(Num("chbLCD_Tab", k + 1), Num("LCD_IsTab", k + 1, "Active"), T::Bool, R::Changed,
            [c, k] { return QVariant(c->LCD_IsTabActive[size_t(k)]); });
        // "LCD_IsTab1Active" and "LCD_IsTab1IsReq" are separate keys, so a table can be stored as
        // required without being active.
        add(Num("chbLCD_Tab", k + 1, "IsReq"), Num("LCD_IsTab", k + 1, "IsReq"), T::Bool, R::Changed,
            [c, k] { return QVariant(c->LCD_IsTabIsReq[size_t(k)]); });
    }
    for (int k = 0; k < 5; ++k) {
        add(Num("chbLCD_Info", k + 1), Num("LCD_IsInfo", k + 1, "Active"), T::Bool, R::Changed,
            [c, k] { return QVariant(c->LCD_IsInfoActive[size_t(k)]); });
        add(Num("chbLCD_Info", k + 1, "IsReq"), Num("LCD_IsInfo", k + 1, "IsReq"), T::Bool, R::Changed,
            [c, k] { return QVariant(c->LCD_IsInfoIsReq[size_t(k)]); });
    }
    b("chbLCD_DeclMass", "LCD_IsDeclMassActive", c->LCD_IsDeclMassActive);
    b("chbLCD_DeclMassIsReq", "LCD_IsDeclMassIsReq", c->LCD_IsDeclMassIsReq);
    b("chbLCD_AddNewItems", "LCD_IsAddNewItems", c->LCD_IsAddNewItems);
    b("chbLCD_GetCardOnWgtWindow", "LCD_GetCardOnWgtWindow", c->LCD_GetCardOnWgtWindow);
    b("chbLCD_DoUpdateCard", "LCD_DoUpdateCard", c->LCD_DoUpdateCard);
    i("seLCD_CopyNbr", "LCD_CopyNbr", c->LCD_CopyNbr);
    i("cmbLCD_PrinterBaudrate", "LCD_PrinterBaudrateIdx", c->LCD_PrinterBaudrateIdx, T::Index);
    b("chbLCD_PrintAfter1", "LCD_DoPrintAfter1", c->LCD_DoPrintAfter1);
    b("chbLCD_PrintAfter2", "LCD_DoPrintAfter2", c->LCD_DoPrintAfter2);
    b("chbLCD_DoPrintCurrentMass", "LCD_DoPrintCurrentMass", c->LCD_DoPrintCurrentMass);
    str("edtLCD_PrinterEmail", "LCD_PrinterPaperEmail", c->LCD_PrinterPaperEmail, T::String, R::ChangedTrimmed);
    i("seLCD_PrinterEmailInterwal", "LCD_PrinterEmailInterwal", c->LCD_PrinterEmailInterwal);
    b("chbLCD_TabValueOnRight", "LCD_IsPrintValuesOnRight", c->LCD_IsPrintValuesOnRight);
    b("chbLCD_PrinterPaper_1", "LCD_PrinterPaperActive_1", c->LCD_PrinterPaperActive_1);
    b("chbLCD_IsPrinterPaperActive", "LCD_IsPrinterPaperActive", c->LCD_IsPrinterPaperActive);
    i("seLCD_WidthInChar", "LCD_PaperWidthInChar", c->LCD_PaperWidthInChar);
    i("seLCD_InterwalInfo", "LCD_InterwalInfo", c->LCD_InterwalInfo);
    i("seLCD_InterwalError", "LCD_InterwalError", c->LCD_InterwalError);
    i("seLCD_InterwalData", "LCD_InterwalData", c->LCD_InterwalData);
    i("seLCD_InterwalList", "LCD_InterwalList", c->LCD_InterwalList);
    i("seLCD_InterwalAction", "LCD_InterwalAction", c->LCD_InterwalAction);
    i("seLCD_InterwalStartAxis", "LCD_InterwalStartAxis", c->LCD_InterwalStartAxis);
    b("chbLCD_LightEnabled", "LCD_LightEnabled", c->LCD_LightEnabled);
    i("seLCD_Tolerance", "LCD_MassTolerance", c->LCD_MassTolerance);
    b("chbLCD_TrafficEnabled", "LCD_TrafficEnabled", c->LCD_TrafficEnabled);
    b("chbLCD_BarrierEnabled", "LCD_BarrierEnabled", c->LCD_BarrierEnabled);
    b("chbLCD_DisplayActivityTime", "LCD_IsActivityTime", c->LCD_IsActivityTime);
    b("chbLCD_FotoKomDisabledWgt", "LCD_FotoKomDisabledWgt", c->LCD_FotoKomDisabledWgt);
    b("chbLCD_Fotokom_1", "LCD_Fotokom1_Active", c->LCD_Fotokom1_Active);
    b("chbLCD_Fotokom_2", "LCD_Fotokom2_Active", c->LCD_Fotokom2_Active);
    i("cmbLCDFotokomStyk_1", "LCD_Fotokom1_Logic", c->LCD_Fotokom1_Logic, T::Index);
    i("cmbLCDFotokomStyk_2", "LCD_Fotokom2_Logic", c->LCD_Fotokom2_Logic, T::Index);
    i("cmbReaderSet", "ReaderSetIdx", c->ReaderSetIdx, T::Index);

    // The pickers show the time of day; the stored value keeps its day.
    auto time = [&](const QString &key, QTimeEdit *picker, const TDateTime &loaded) {
        // The row names no control; its value comes from the function that calls PickerValue. Both
        // functions refer to the same loaded field, so an untouched picker compares equal.
        // KeepUnshownValues leaves such rows alone.
        TOptionRow row{QString(), s, key, T::Float, R::Changed, [&loaded] { return QVariant(loaded); },
                       [this, picker, &loaded] { return QVariant(PickerValue(picker, loaded)); }, nullptr};
        m_table.push_back(std::move(row));
    };
    time(QStringLiteral("LCD_LightTimeStart"), dtpLCD_LightStart, c->LCD_LightTimeStart);
    time(QStringLiteral("LCD_LightTimeStop"), dtpLCD_LightStop, c->LCD_LightTimeStop);
    time(QStringLiteral("LCD_ActivityTimeStart"), dtpLCD_ActivityTimeStart, c->LCD_ActivityTimeStart);
    time(QStringLiteral("LCD_ActivityTimeStop"), dtpLCD_ActivityTimeStop, c->LCD_ActivityTimeStop);

    // The program: its item while the terminal is in use, else 0, on every save.
    TOptionRow type{QString(), s, QStringLiteral("Type"), T::Integer, R::Always, nullptr,
                    [this] { return QVariant(ChBoxLCD->isChecked() ? std::max(0, CmbBoxLCD_Prg->currentIndex()) : 0); },
                    nullptr};
    // The row has neither control nor held value, so nothing is compared. The value is worked out
    // at the save: with the fourth program chosen it is 3, with the module box unticked 0, and a
    // box with no choice (-1) also gives 0.
    m_table.push_back(std::move(type));
}

TDateTime TFrameOptionTerminal::PickerValue(const QTimeEdit *Picker, TDateTime Loaded) const
{
    // An unchanged picker gives the loaded value back exactly; a changed one
    // keeps the loaded day.
    const QTime t = Picker->time();
    // The loaded number itself is returned, because rebuilding it from milliseconds could change
    // its last digits and make an untouched time look edited.
    if (t == TimeOfDay(Loaded))
        return Loaded;
    // Example: 45000.25 was loaded and the picker now shows 18:00. The result is 45000 + 64800000
    // / 86400000 = 45000.75, the same day with the new time.
    return std::floor(Loaded) + t.msecsSinceStartOfDay() / 86400000.0;
}

// Shows the terminal given to SetTerminal. The order matters: copy, table, controls, save table,
// rules. The save table has to see the controls as they were filled, before a rule unticks any of
// them.
void TFrameOptionTerminal::LoadFromTerminal()
{
    if (!m_lcd) {
        // With no terminal the module box cannot stay ticked, and the controls that depend on it
        // are switched off.
        ChBoxLCDClick();
        return;
    }
    // A copy, because CopyProgram and CopyLink write into the live configuration. Comparing with
    // the copy means that values already used for a device action are still recognised as changed
    // at the save.
    m_loaded = std::make_unique<TTerminalConfig>(*m_lcd->Config);
    BuildSaveTable();
    // From here the handlers ignore the signals the controls send, so no rule acts on a
    // half-filled frame.
    m_filling = true;
    FillOptionControls(this, m_table);
    const TTerminalConfig &c = *m_loaded;
    // The time rows name no control, so the pickers are set here, still under the guard.
    dtpLCD_LightStart->setTime(TimeOfDay(c.LCD_LightTimeStart));
    dtpLCD_LightStop->setTime(TimeOfDay(c.LCD_LightTimeStop));
    dtpLCD_ActivityTimeStart->setTime(TimeOfDay(c.LCD_ActivityTimeStart));
    dtpLCD_ActivityTimeStop->setTime(TimeOfDay(c.LCD_ActivityTimeStop));
    m_filling = false;
    m_keptKeys.clear();
    // The save uses this adjusted table and not m_table. m_keptKeys is cleared first because the
    // call adds to it.
    m_saveTable = frames::KeepUnshownValues(this, m_table, &m_keptKeys);
    chbDeviceEnabled2Click();
    chbLCD_DisplayActivityTimeClick();
    Input1Click();
    Input2Click();
    LightOutputClick();
    PrinterPaperClick();
    ChBoxLCDClick();
    // Last, as it unticks and disables boxes according to the program that is now shown. Like a
    // click, an untick made here is compared with the value held in the save table.
    CmbBoxLCD_PrgChange();
}

// Before a load, or without a terminal, there is no table to save and the call does nothing.
void TFrameOptionTerminal::SaveSettings(TConfig &Config)
{
    if (!m_lcd || !m_loaded)
        return;
    SaveOptionControls(this, m_saveTable, Config);
}

// ---------------------------------------------------------------------------
// Enabling rules.

void TFrameOptionTerminal::ChBoxLCDClick()
{
    if (!m_lcd && ChBoxLCD->isChecked()) {
        // Without the blocker, unticking the box would send its signal and call this method again
        // from inside itself.
        const QSignalBlocker block(ChBoxLCD);
        ChBoxLCD->setChecked(false);
    }
    const bool on = ChBoxLCD->isChecked();
    EnableControls({lblScaleNbr, LblPortCOM_LCD, CmbBoxPort_LCD, Lbl_LCDPrg, CmbBoxLCD_Prg, cmbScaleNbr, ChBoxEth}, on);
    // Must follow the line above: that one enables the port box for any active module, and this
    // call then switches it off again when TCP is chosen.
    ConnectionKindClick();
}

// The serial port and the TCP fields exclude each other. With the module in use and TCP ticked,
// the address and port fields are enabled and the port box is not; with the module unticked all
// three are disabled.
void TFrameOptionTerminal::ConnectionKindClick()
{
    const bool on = ChBoxLCD->isChecked();
    EnableControls({Edt_IP, edtIpPort}, on && ChBoxEth->isChecked());
    EnableControls({CmbBoxPort_LCD}, on && !ChBoxEth->isChecked());
}

void TFrameOptionTerminal::chbDeviceEnabled2Click()
{
    EnableControls({seDeviceAdr_2, btnLCDAddress_2}, chbDeviceEnabled2->isChecked());
    // The action is switched as well as its button, so the second address cannot be changed by
    // triggering the action directly.
    actLCDAddress_2->setEnabled(chbDeviceEnabled2->isChecked());
}

void TFrameOptionTerminal::chbLCD_DisplayActivityTimeClick()
{
    EnableControls({dtpLCD_ActivityTimeStart, dtpLCD_ActivityTimeStop}, chbLCD_DisplayActivityTime->isChecked());
}

void TFrameOptionTerminal::LightOutputClick()
{
    EnableControls({dtpLCD_LightStart, dtpLCD_LightStop}, chbLCD_LightEnabled->isChecked());
}

void TFrameOptionTerminal::Input1Click() { EnableControls({cmbLCDFotokomStyk_1}, chbLCD_Fotokom_1->isChecked()); }

void TFrameOptionTerminal::Input2Click() { EnableControls({cmbLCDFotokomStyk_2}, chbLCD_Fotokom_2->isChecked()); }

void TFrameOptionTerminal::PrinterPaperClick()
{
    // The e-mail goes out when the paper check finds the printer empty: it can
    // only be switched on with the check, and its address and interval only
    // with the e-mail itself.
    EnableControls({chbLCD_PrinterPaper_1}, chbLCD_IsPrinterPaperActive->isChecked());
    // Both conditions are needed: the e-mail box keeps its tick when the paper check is switched
    // off, and would otherwise leave address and interval enabled.
    EnableControls({edtLCD_PrinterEmail, seLCD_PrinterEmailInterwal},
                   chbLCD_IsPrinterPaperActive->isChecked() && chbLCD_PrinterPaper_1->isChecked());
}

// Fits the options to the chosen program. Everything is enabled first, so the limits of the
// program shown before do not remain, and then the options the new program lacks are unticked and
// disabled. Ticks cleared this way do not come back when the operator returns to the earlier
// program.
void TFrameOptionTerminal::CmbBoxLCD_PrgChange()
{
    // The boxes that are cleared for each of the restricted programs; the five information tables
    // are added below.
    std::vector<QWidget *> infoSet{chbLCD_NoValuesNoAssembly, chbLCD_NoValuesSingle, chbLCD_NoValuesDouble,
                                   chbLCD_NoValuesTare, chbLCD_DeclMass, chbLCD_CarNbrEnabled};
    for (QCheckBox *b : chbLCD_Info)
        infoSet.push_back(b);
    std::vector<QWidget *> all{chbLCD_WgtType,        chbLCD_NoValuesNoAssembly, chbLCD_NoValuesSingle,
                               chbLCD_NoValuesDouble, chbLCD_NoValuesTare,       chbLCD_DeclMass,
                               chbLCD_DeclMassIsReq,  chbLCD_CarNbrEnabled,      chbLCD_CardNbrEnabled,
                               chbLCD_DoUpdateCard,   chbLCD_Lic,                chbLCD_AddNewItems,
                               cmbReaderSet};
    for (size_t k = 0; k < 5; ++k) {
        all.push_back(chbLCD_Info[k]);
        all.push_back(chbLCD_InfoIsReq[k]);
    }
    for (size_t k = 0; k < 6; ++k) {
        all.push_back(chbLCD_Tab[k]);
        all.push_back(chbLCD_TabIsReq[k]);
    }
    // Entries that are no check boxes are passed over, so a mixed list may be given.
    auto untick = [](const std::vector<QWidget *> &boxes) {
        for (QWidget *w : boxes)
            if (auto *b = qobject_cast<QCheckBox *>(w))
                b->setChecked(false);
    };
    auto enable = [](const std::vector<QWidget *> &ws, bool on) {
        for (QWidget *w : ws)
            EnableControls({w}, on);
    };
    enable(all, true);
    const int kind = ProgramKind();
    if (kind == lcd::Stx2000) {
        std::vector<QWidget *> off = infoSet;
        off.push_back(chbLCD_AddNewItems);
        // Unticking comes before the list grows: the "required" boxes added next are disabled but
        // keep their ticks.
        untick(off);
        off.push_back(chbLCD_DeclMassIsReq);
        for (QCheckBox *b : chbLCD_InfoIsReq)
            off.push_back(b);
        enable(off, false);
    } else if (kind == lcd::Stx1200 || kind == lcd::Stx1000) {
        std::vector<QWidget *> off = infoSet;
        // These programs also lose the weighing type and the card number. The dictionary tables
        // are not in this list, so they keep their ticks and are only disabled below.
        off.push_back(chbLCD_WgtType);
        off.push_back(chbLCD_CardNbrEnabled);
        untick(off);
        std::vector<QWidget *> rest = all;
        // The reader setting is the one control of the full list that stays enabled for these
        // programs. It is taken out of a copy, as remove only moves the entries together and erase
        // then shortens the list.
        rest.erase(std::remove(rest.begin(), rest.end(), static_cast<QWidget *>(cmbReaderSet)), rest.end());
        enable(rest, false);
    }
}

// Reads the box, not the configuration, so the actions use the program the operator sees even
// before it is saved.
int TFrameOptionTerminal::ProgramKind() const { return lcdupload::ProgramKindOfIndex(CmbBoxLCD_Prg->currentIndex()); }

// ---------------------------------------------------------------------------
// Terminal actions.

bool TFrameOptionTerminal::CopyProgram()
{
    const int kind = ProgramKind();
    // With no program chosen the terminal keeps its kind, and the false result makes the callers
    // stop before connecting.
    if (kind == lcd::KindNone)
        return false;
    m_lcd->Config->TerminalKind = kind;
    return true;
}

// Puts the connection fields into the live configuration so that the Connect that follows uses
// what is on the screen. Callers disconnect first and call this before Connect. Nothing is written
// to the settings store here.
void TFrameOptionTerminal::CopyLink()
{
    TTerminalConfig &c = *m_lcd->Config;
    c.Com = CmbBoxPort_LCD->currentText();
    c.Ethernet = ChBoxEth->isChecked();
    c.EthernetIP = Edt_IP->text().trimmed();
    c.EthernetPort = edtIpPort->text().trimmed();
}

// Gathers the start-up settings from the controls, unsaved changes included. It is called once to
// size the progress bar and again when the frames are queued, so an edit made between the two is
// still sent.
lcdupload::TStartSettings TFrameOptionTerminal::StartSettings() const
{
    lcdupload::TStartSettings s;
    for (size_t i = 0; i < 4; ++i)
        s.Lines[i] = edtLCDLine[i]->text();
    s.Backlight = seLCDBackLight->value();
    s.Negative = chbLCD_Negative->isChecked();
    s.PrinterBaudIdx = cmbLCD_PrinterBaudrate->currentIndex();
    // One ticked box among traffic lights, the two position inputs and the barrier is enough. The
    // lighting output is not part of this test.
    s.OutputsUsed = chbLCD_TrafficEnabled->isChecked() || chbLCD_Fotokom_1->isChecked() ||
                    chbLCD_Fotokom_2->isChecked() || chbLCD_BarrierEnabled->isChecked();
    return s;
}

// Puts this frame's handlers in front of the terminal's own and remembers those for the
// destructor. It works only once per frame: a second pass would save our own handler as the
// previous one, and each step would be counted twice.
void TFrameOptionTerminal::HookTransferEvents()
{
    // The progress of a transfer this frame started moves this frame's
    // progress window; the terminal's own bindings still run after it.
    if (m_hooked)
        return;
    m_hooked = true;
    m_prevStep = m_lcd->OnTransferStep;
    m_prevDone = m_lcd->OnTransferDone;
    // The terminal may call the handlers after the frame is gone. The guarded pointer is then
    // null, and the previous handler still runs because it is captured by value.
    QPointer<TFrameOptionTerminal> self(this);
    m_lcd->OnTransferStep = [self, prev = m_prevStep] {
        // Steps are counted only while this frame has its window open, so a transfer started
        // elsewhere does not move the bar.
        if (self && self->m_uploading && FormProgress)
            FormProgress->SetPosition(++self->m_progress);
        if (prev)
            prev();
    };
    m_lcd->OnTransferDone = [self, prev = m_prevDone] {
        if (self && self->m_uploading)
            self->CloseProgress();
        if (prev)
            prev();
    };
}

// Steps is the number of frames expected. m_uploading is set only after the window exists, since
// from then on the transfer events act on it.
void TFrameOptionTerminal::OpenProgress(int Steps)
{
    TFormProgress *w = OpenProgressWindow(window(), strtxtLcdUploadInProgress);
    w->SetMax(Steps);
    m_progress = 0;
    m_uploading = true;
    w->repaint();
    // Lets the window appear before the transfer starts. User input is held back, so no second
    // action can be clicked in the meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrameOptionTerminal::CloseProgress()
{
    // Cleared first, so that a late transfer event finds no running upload and leaves the window
    // alone.
    m_uploading = false;
    CloseProgressWindow();
}

// Starts sending the start-up settings: it prepares program and link, connects and opens the
// progress window. The frames themselves are queued by TimerSendLCDTimer once the terminal
// answers.
void TFrameOptionTerminal::actSendToLCDExecute()
{
    if (!m_lcd)
        return;
    // An open link still uses the earlier port and program, so it is closed before the
    // configuration is changed.
    if (m_lcd->IsConnected())
        m_lcd->Disconnect();
    if (!CopyProgram())
        return;
    const int kind = ProgramKind();
    const int a1 = lcd::IsAddressed(kind) ? seDeviceAdr_1->value() : 0;
    // Address 0 stands for a device that is not used: the second one when its box is unticked, and
    // both when the program has no bus addresses.
    const int a2 = lcd::IsAddressed(kind) && chbDeviceEnabled2->isChecked() ? seDeviceAdr_2->value() : 0;
    CopyLink();
    HookTransferEvents();
    m_lcd->Connect(a1, a2, false, true);
    // The time limit for the first answer runs from here.
    m_linkOpened.start();
    // The bar counts the frames that will be queued, one step each.
    OpenProgress(int(lcdupload::StartupFrames(kind, StartSettings()).size()));
    // Tag 0 tells the timer handler to send the start-up frames; 1 and 2 mean a new address for
    // that device.
    TimerSendLCD->setProperty("tag", 0);
    TimerSendLCD->start();
}

void TFrameOptionTerminal::actLCDAddress_1Execute() { ChangeDeviceAddress(1, quint8(seDeviceAdr_1->value())); }

void TFrameOptionTerminal::actLCDAddress_2Execute() { ChangeDeviceAddress(2, quint8(seDeviceAdr_2->value())); }

// Gives the device in Slot (1 or 2) a new bus address. The link is opened with the current
// address, at which the device still listens; the operator is then asked for the new one, and the
// timer handler sends it. Programs without bus addresses stop before any connection is made.
void TFrameOptionTerminal::ChangeDeviceAddress(int Slot, quint8 Current)
{
    if (!m_lcd || (Slot != 1 && Slot != 2))
        return;
    if (m_lcd->IsConnected())
        m_lcd->Disconnect();
    // The programs without bus addresses only take the program kind.
    if (!CopyProgram() || !lcd::IsAddressed(ProgramKind()))
        return;
    CopyLink();
    HookTransferEvents();
    m_lcd->Connect(Current, 0, false, true);
    m_linkOpened.start();
    QSpinBox *spin = Slot == 1 ? seDeviceAdr_1 : seDeviceAdr_2;
    // The old address is kept on the spin box, because its value is about to become the new one
    // and the address frame needs both. Changing 5 to 7 leaves 5 in the property and 7 as the
    // value.
    spin->setProperty("tag", int(Current));

    TInputText input;
    input.Caption = strtxt_LCDDade_018;
    // Three characters are enough for 255 but also let 999 through, so the range is tested after
    // the prompt.
    input.MaxLength = 3;
    input.Text = QString::number(Current);
    const bool ok = AskText ? AskText(input) : ExecuteInputText(window(), input);
    if (!ok)
        return; // nothing sent; the link stays open
    bool number = false;
    // An empty answer or one with letters leaves number false and is refused like 0 or 256.
    const int address = input.Text.trimmed().toInt(&number);
    if (!number || address < 1 || address > 255) {
        // The spin edit would turn any such answer into 1 or 255 and give the
        // device an address nobody asked for.
        const QString text = FormatText(strtxtLcdAddressOutOfRange, {input.Text.trimmed()});
        if (ShowFailure)
            ShowFailure(text);
        else
            ShowError(text, true);
        return;
    }
    // The handler reads the new address from this box, so it has to be set before the timer
    // starts. It is also what the next save compares with the stored address.
    spin->setValue(address);
    OpenProgress(1);
    // This property belongs to the timer and names the device; the one of the same name on the
    // spin box holds the old address.
    TimerSendLCD->setProperty("tag", Slot);
    TimerSendLCD->start();
}

// Second half of both device actions. It looks whether the terminal answers, waits for another
// interval if it does not, and otherwise queues the frames and asks the terminal to send them.
void TFrameOptionTerminal::TimerSendLCDTimer()
{
    TimerSendLCD->stop();
    if (!m_lcd)
        return;
    // Pending events are handled before the look, with user input held back so that no action can
    // be started in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!m_lcd->IsAnswering()) {
        // A port just opened or a socket still connecting may answer later than
        // the first look: wait for the first answer up to its time limit.
        if (m_linkOpened.isValid() && m_linkOpened.elapsed() + TimerSendLCD->interval() <= FirstAnswerWaitMs) {
            // Tried again only if another whole interval still fits into the limit. The tag stays
            // as it is, so the next look does the same job.
            TimerSendLCD->start();
            return;
        }
        // The limit has passed: the window is closed before the message, and nothing is queued.
        CloseProgress();
        if (ShowFailure)
            ShowFailure(strtxtNoConnectToTerminal);
        else
            ShowError(strtxtNoConnectToTerminal, true);
        return;
    }
    const int tag = TimerSendLCD->property("tag").toInt();
    const int kind = ProgramKind();
    // Frames left from an earlier transfer must not be sent along with the new ones.
    m_lcd->UploadFrames.clear();
    if (tag == 1 || tag == 2) {
        QSpinBox *spin = tag == 1 ? seDeviceAdr_1 : seDeviceAdr_2;
        // Built from the old address kept in the property and the new one in the box; an empty
        // result means there is nothing to send for this program.
        const QByteArray f =
            lcdupload::AddressFrame(kind, quint8(spin->property("tag").toInt()), quint8(spin->value()));
        if (f.isEmpty())
            return;
        m_lcd->UploadFrames.push_back(f);
    } else {
        m_lcd->UploadFrames = lcdupload::StartupFrames(kind, StartSettings());
    }
    // One step per queued frame.
    if (FormProgress)
        FormProgress->SetMax(int(m_lcd->UploadFrames.size()));
    m_progress = 0;
    m_lcd->UploadIndex = 0;
    // Comes last, after the list is filled and both counters are back at 0, so that the terminal
    // starts with the first frame and the bar with the first step.
    m_lcd->RequestCommand(99);
}

void TFrameOptionTerminal::actLCDCenterExecute(int Line)
{
    if (Line < 1 || Line > 4)
        return;
    QLineEdit *e = edtLCDLine[size_t(Line - 1)];
    e->setText(lcdupload::CenterStartLine(e->text()));
}
