// The pages of the optional modules: waste cards, stock, contracts, containers,
// scale monitoring, SMS, the touch screen, and the pages without a tree node
// (invoices, cash receipts, the fiscal printer). Most of their controls show
// their design values and are not stored; the few that are stored have rows.
#include "options/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "options/OptionsPageBuilder.h"
#include "shell/vykWeightClasses.h"

namespace {

// Key group shared by both page builders. The switch for waste cards, stock handling and container
// weighing go under it, while a page's other settings may go under a name of their own, such as
// "Waste", "Contract" or "Kp".
const QString P = QStringLiteral("Params");
// The order matters: RadioPair gives entry 0 to its first button and entry 1 to its second.
// Callers pass the graphic button's name first, so swapping these texts would turn round the
// meaning of the stored graphic flags.
const QStringList kGraphicText{QStringLiteral("Wydruk w trybie graficznym   (drukarki laserowe i atramentowe)"),
                               QStringLiteral("Wydruk w trybie tekstowym   (drukarki igłowe)")};

// Adds an empty tab and returns its widget, so the caller can hand it straight to Begin and fill
// it. The object name is what findChild and similar lookups go by; the caption is only what the
// user sees.
QWidget *Tab(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *w = new QWidget(tabs);
    w->setObjectName(name);
    tabs->addTab(w, caption);
    return w;
}

// Gives the page a layout whose only item is the tab widget, so the tabs take the whole page. The
// page must not have a layout yet, since a QWidget accepts just one.
QTabWidget *Tabs(QWidget *page, const QString &name)
{
    auto *l = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(name);
    l->addWidget(tabs);
    return tabs;
}

// Two radio buttons in the builder's column; the first chosen.
void RadioPair(TOptionsPageBuilder &b, QWidget *host, const QString &first, const QString &second, const QStringList &texts)
{
    // Both buttons get the same parent, which is what makes Qt treat them as mutually exclusive:
    // checking one later clears the other. That is why callers can store the state of the first
    // button alone. The list of texts must hold at least two entries, as neither index is checked.
    auto *a = new QRadioButton(texts[0], host);
    a->setObjectName(first);
    auto *c = new QRadioButton(texts[1], host);
    c->setObjectName(second);
    a->setChecked(true);
    b.Place(nullptr, a);
    b.Place(nullptr, c);
}

} // namespace

// Builds the three waste tabs and adds their rows to m_saveTable as it goes. Settings that map
// directly to a control get their row details through the builder call; printer, print mode and
// dictionary tables need a row pushed by hand, because their stored value is not simply the
// control's index. Building the page twice would push those rows twice.
QWidget *TFormOptions::BuildPageWaste()
{
    auto *page = new QWidget(this);
    QTabWidget *tabs = Tabs(page, QStringLiteral("PageCtrlWaste"));
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    // Passed as both group and key for controls made with FillOnly. Where the value of such a
    // control still has to be kept, a separate row is pushed to m_saveTable further down.
    const QString none;

    b.Begin(Tab(tabs, QStringLiteral("tabWasteKPO"), QStringLiteral("KPO")));
    const QString W = QStringLiteral("Waste");
    // The main switch goes under "Params", unlike the other settings of this page, which go under
    // "Waste". Code that reads KPO_En has to look there.
    auto *work = b.Check(QStringLiteral("ChBoxWorkWithWaste"), QStringLiteral("Obsługa kart przekazania odpadów"), P,
                         QStringLiteral("KPO_En"), R::Changed, [](TWeightOpt &w) { return w.KPO_En; });
    auto *after = b.Check(QStringLiteral("ChbWasteShowAfterWeighing"),
                          QStringLiteral("Po wykonaniu ważenia wyświetl okno obsługi KPO"), W,
                          QStringLiteral("ShowKpoAfterWeighing"), R::Changed,
                          [](TWeightOpt &w) { return w.WasteShowAfterWeighing; });
    auto *mass = b.Check(QStringLiteral("chbKpoMassIsChanged"), QStringLiteral("Zezwól na zmianę wartości masy dla KPO"), W,
                         QStringLiteral("KpoMassChangeAllowed"), R::Changed,
                         [](TWeightOpt &w) { return w.KpoMassChangeAllowed; });
    // The option is the index into these three texts, so their order is part of the stored format.
    // The bounds keep a value from outside the list usable: 7 becomes 2 and -1 becomes 0. A fourth
    // format needs the upper bound raised as well.
    b.Combo(QStringLiteral("cmbKpoNumFormat"), QStringLiteral("Format numeracji"),
            {QStringLiteral("NUMER/ROK"), QStringLiteral("NUMER DLA KLIENTA/ROK"), QStringLiteral("NUMER/MIESIĄC/ROK")}, W,
            QStringLiteral("KpoNumberFormat"), R::Changed, [](TWeightOpt &w) { return qBound(0, w.KpoNumberFormat, 2); });
    b.Stretch();

    auto *printing = Tab(tabs, QStringLiteral("tabWastePrinting"), QStringLiteral("Drukowanie"));
    b.Begin(printing);
    auto *toDefault = b.Check(QStringLiteral("ChBoxPrintToDefaultKPO"), QStringLiteral("Drukuj KPO na drukarce domyślnej"), W,
                              QStringLiteral("KpoPrintToDefault"), R::Changed,
                              [](TWeightOpt &w) { return w.KpoPrintToDefault; });
    // The printer names are read once, while the page is built; a printer installed later does not
    // appear in this list until the page is built again.
    auto *printers = b.Combo(QStringLiteral("CmbPrintersForKPO"), QStringLiteral("Wskaż drukarkę dla KPO"),
                             QPrinterInfo::availablePrinterNames(), none, none, R::FillOnly, nullptr);
    {
        // Selects the held printer by an exact, case-sensitive match. With no name held, or with a
        // name that is not in the list, the first printer is chosen; with no printers at all the
        // index stays at -1, which the row's When below takes as nothing to store.
        const QString held = m_options ? m_options->KpoPrinterName : QString();
        const int at = held.isEmpty() ? 0 : printers->findText(held, Qt::MatchExactly | Qt::MatchCaseSensitive);
        printers->setCurrentIndex(at >= 0 ? at : (printers->count() > 0 ? 0 : -1));
        // The printer is stored by its name, and only while the default printer is not used.
        TOptionRow r{QString(), W, QStringLiteral("KpoPrinterName"), TOptionType::String, R::Changed,
                     [o = m_options]() -> QVariant { return o ? QVariant(o->KpoPrinterName) : QVariant(); }};
        // The row reads the controls when it is evaluated, not now. Capturing the widget pointers
        // by value is needed because these functions outlive the local variables of this method;
        // the widgets must in turn live as long as the row is used.
        r.Value = [printers]() -> QVariant { return printers->currentText(); };
        r.When = [toDefault, printers] { return !toDefault->isChecked() && printers->currentIndex() >= 0; };
        m_saveTable.push_back(r);
    }
    auto *copies = b.Spin(QStringLiteral("EdtCopyAmountKPO"), QStringLiteral("Liczba kopii"), 1, 10, W,
                          QStringLiteral("KpoCopies"), R::Changed, [](TWeightOpt &w) { return w.KpoCopies; });
    // Index 0 is A4 and index 1 is A5. A held value above 1 is shown as A5, a negative one as A4.
    auto *paper = b.Combo(QStringLiteral("cmbKPO_FormatPrint"), QStringLiteral("Format papieru"),
                          {QStringLiteral("A4"), QStringLiteral("A5")}, W, QStringLiteral("KpoPaperFormat"), R::Changed,
                          [](TWeightOpt &w) { return qBound(0, w.KpoPaperFormat, 1); });
    b.Check(QStringLiteral("chbKPOExportEnabled"), QStringLiteral("Eksport KPO do folderu jako PDF"), W,
            QStringLiteral("KpoPdfExport"), R::Changed, [](TWeightOpt &w) { return w.KpoPdfExport; });
    b.Edit(QStringLiteral("edtDirKPOExportPath"), QString(), 255, W, QStringLiteral("KpoPdfFolder"), R::ChangedTrimmed,
           [](TWeightOpt &w) { return w.KpoPdfFolder; })
        ->setPlaceholderText(QStringLiteral("Wskaż folder, do którego będą zapisywane dokumenty"));
    b.Check(QStringLiteral("chbKpoPrintNotes"), QStringLiteral("Drukuj objaśnienia na karcie KPO"), W,
            QStringLiteral("KpoPrintNotes"), R::Changed, [](TWeightOpt &w) { return w.KpoPrintNotes; });
    b.Check(QStringLiteral("chbKpoDateOnBottom"), QStringLiteral("Pokaż datę obok podpisu"), W,
            QStringLiteral("KpoDateBesideSignature"), R::Changed, [](TWeightOpt &w) { return w.KpoDateBesideSignature; });
    b.Check(QStringLiteral("chbKpoHidePlates"), QStringLiteral("Ukryj numery rejestracyjne na kartach odpadów innych niż niebezpieczne"),
            W, QStringLiteral("KpoHidePlates"), R::Changed, [](TWeightOpt &w) { return w.KpoHidePlates; });
    RadioPair(b, printing, QStringLiteral("rbKpoPrintGraphic"), QStringLiteral("rbKpoPrintMatrix"), kGraphicText);
    {
        // RadioPair does not return its buttons, so they are fetched by object name; the names
        // here must match those passed to it. RadioPair has already checked the graphic button,
        // and checking the matrix one clears it. Without options the graphic mode stays chosen.
        auto *graphic = printing->findChild<QRadioButton *>(QStringLiteral("rbKpoPrintGraphic"));
        auto *matrix = printing->findChild<QRadioButton *>(QStringLiteral("rbKpoPrintMatrix"));
        (m_options && !m_options->KpoGraphicPrint ? matrix : graphic)->setChecked(true);
        // One bool covers both buttons: true is graphic, false is matrix. The first function gives
        // the value held in the options, or an invalid QVariant when there are no options; Value
        // gives what the page shows now.
        TOptionRow r{QString(), W, QStringLiteral("KpoGraphicPrint"), TOptionType::Bool, R::Changed,
                     [o = m_options]() -> QVariant { return o ? QVariant(o->KpoGraphicPrint) : QVariant(); }};
        r.Value = [graphic]() -> QVariant { return graphic->isChecked(); };
        m_saveTable.push_back(r);
    }
    b.Stretch();
    // The waste cards' switch enables their settings.
    auto workClick = [=] {
        const bool on = work->isChecked();
        EnableControls({toDefault, after, mass, copies, paper}, on);
        EnableControls({printers}, on && !toDefault->isChecked());
    };
    connect(work, &QCheckBox::toggled, this, workClick);
    connect(toDefault, &QCheckBox::toggled, this, workClick);
    // Sets the starting state, since the signals above fire only on a change. Being queued, the
    // call runs after control has returned to the event loop, when this method has finished
    // building the page. With the form as its context it is dropped if the form is destroyed
    // first.
    QMetaObject::invokeMethod(this, workClick, Qt::QueuedConnection);

    b.Begin(Tab(tabs, QStringLiteral("tabWasteOptions"), QStringLiteral("Pozostałe")));
    // Describes one pair of check box and combo box: their object names, the caption, the key, the
    // number meaning that no table is chosen, and the option member that holds the table's number.
    // A pointer to member lets one loop serve four different options.
    struct TTableList
    {
        const char *check, *combo, *caption, *key;
        int none;
        int TWeightOpt::*held;
    };
    // The number for no table differs: the process table uses -1, the other three use 0. Unticking
    // the process box therefore gives -1 for "ProcessTable", while unticking the transport box
    // gives 0 for "TransportTable". The object names of the combos are looked up again in
    // FillWasteTables and must stay the same in both places.
    const TTableList lists[] = {
        {"chbWasteProcessTable", "cmbWasteProcessTable", "Tabela do obsługi procesów", "ProcessTable", -1,
         &TWeightOpt::WasteProcessTable},
        {"chbWasteCommunity", "cmbWasteCommunityTbl", "Tabela do obsługi gminy", "CommunityTable", 0,
         &TWeightOpt::WasteCommunityTable},
        {"chbWasteTransport", "cmbWasteTransportTbl", "Tabela do obsługi transportu", "TransportTable", 0,
         &TWeightOpt::WasteTransportTable},
        {"chbWastePlaceDest", "cmbWastePlaceDestTbl", "Tabela do obsługi przeznaczenia", "PlaceDestTable", 0,
         &TWeightOpt::WastePlaceDestTable}};
    for (const TTableList &l : lists) {
        // Object names and keys are plain ASCII, so fromLatin1 is enough for them; the captions go
        // through fromUtf8, which also copes with Polish letters.
        auto *box = b.Check(QString::fromLatin1(l.check), QString::fromUtf8(l.caption), none, none, R::FillOnly, nullptr);
        auto *combo = b.Combo(QString::fromLatin1(l.combo), QString(), {}, none, none, R::FillOnly, nullptr);
        // The lists name the dictionary table (its number in the item), filled when the page shows.
        const int held = m_options ? m_options->*(l.held) : l.none;
        box->setChecked(held > 0);
        combo->setProperty("vykTable", held);
        combo->setEnabled(box->isChecked());
        // Connected after the first setChecked, so the starting state has to be set by the
        // explicit setEnabled above; from here on the box switches its own list.
        connect(box, &QCheckBox::toggled, combo, &QWidget::setEnabled);
        // The member pointer is copied into the lambda as h, and the number for no table into the
        // next one as none. Both lambdas outlive the lists array, so capturing l by reference
        // would leave them with a dangling reference.
        TOptionRow r{QString(), W, QString::fromLatin1(l.key), TOptionType::Integer, R::Changed,
                     [o = m_options, h = l.held]() -> QVariant { return o ? QVariant(o->*h) : QVariant(); }};
        // Uses the chosen item's table number, or the parked one while the list has no current
        // item. With 4 held and the list still unfilled, the index is -1, the property gives 4 and
        // the result is 4, so a page that was never shown does not lose the setting. An unticked
        // box, or a number of 0 or less, gives the value for no table.
        r.Value = [box, combo, none = l.none]() -> QVariant {
            const int table = combo->currentIndex() >= 0 ? combo->currentData().toInt() : combo->property("vykTable").toInt();
            return box->isChecked() && table > 0 ? table : none;
        };
        m_saveTable.push_back(r);
    }
    b.FixedOff(QStringLiteral("ChBoxBanderola"), QStringLiteral("Obsługa drukowania banderol"));
    auto *band = b.Combo(QStringLiteral("CmbBoxBanderola"), QStringLiteral("Wskaż drukarkę banderol"),
                         QPrinterInfo::availablePrinterNames(), none, none, R::FillOnly, nullptr);
    // The list is for display only: it is disabled here, shows the first printer if there is one,
    // and gets no hand-made row as the waste card printer does.
    band->setEnabled(false);
    band->setCurrentIndex(band->count() > 0 ? 0 : -1);
    b.Edit(QStringLiteral("deKEODir"), QStringLiteral("Ścieżka do folderu z plikami KEO"), 255, W,
           QStringLiteral("AttachedFilesFolder"), R::ChangedTrimmed, [](TWeightOpt &w) { return w.AttachedFilesFolder; });
    b.Check(QStringLiteral("chbKeoIsAutonum"), QStringLiteral("Autonumerowanie KEO"), W, QStringLiteral("KeoAutoNumber"),
            R::Changed, [](TWeightOpt &w) { return w.KeoAutoNumber; });
    b.Stretch();
    tabs->setCurrentIndex(0);
    return page;
}

// Refills the four table lists from the names and ticks now on the form, so that edits made there
// show up before anything is saved. It can run again and again, because the present choice is
// carried over each refill. It needs the ChBoxTbl and EdtTbl entries 3 to 12 to exist, as they are
// used without a null check.
void TFormOptions::FillWasteTables()
{
    // Each list offers the ticked tables (the page's tables 3 onwards, the dictionary's
    // tables 2 onwards) and keeps its choice by the table's number.
    auto fill = [this](const char *name, int last) {
        // A missing combo means the waste tabs have not been built, and then there is nothing to
        // fill.
        auto *combo = findChild<QComboBox *>(QString::fromLatin1(name));
        if (!combo)
            return;
        // Must be read before clear(), which drops the items and their data. The first fill takes
        // the number parked in "vykTable" by BuildPageWaste; later fills take the number of the
        // item the user has chosen.
        const int keep = combo->currentIndex() >= 0 ? combo->currentData().toInt() : combo->property("vykTable").toInt();
        combo->clear();
        // The item's data is one less than the page's index, so that it matches the stored
        // numbering: page table 5 is offered with data 4. Unticked tables leave gaps, which is why
        // the item's position cannot be used as the table's number.
        for (int m = 3; m <= last; ++m)
            if (ChBoxTbl[m]->isChecked())
                combo->addItem(EdtTbl[m]->text(), m - 1);
        // Finds the choice by number, not by position. If page tables 3 and 5 are ticked, the
        // items carry 2 and 4, and a kept 4 selects index 1. If the kept table is no longer
        // offered, or none was chosen, the first item is selected; while the box stays unticked
        // the row still gives the value for no table.
        const int at = combo->findData(keep);
        combo->setCurrentIndex(at >= 0 ? at : (combo->count() > 0 ? 0 : -1));
    };
    // The last argument is the page's index, not the stored number. The process list can thus
    // offer stored numbers 2 to 11, the other three 2 to 6.
    fill("cmbWasteProcessTable", 12);
    fill("cmbWasteCommunityTbl", 7);
    fill("cmbWasteTransportTbl", 7);
    fill("cmbWastePlaceDestTbl", 7);
}

void TFormOptions::FillTouchScreenCaptions()
{
    // A box takes its table's name; a table without a name, or switched off, has
    // nothing to choose from during weighing and its box is hidden.
    auto caption = [this](const char *Name, const QLineEdit *Source, const QCheckBox *Used) {
        if (auto *c = findChild<QCheckBox *>(QString::fromLatin1(Name))) {
            const QString text = Source ? Source->text().trimmed() : QString();
            c->setText(text);
            c->setVisible(!text.isEmpty() && (!Used || Used->isChecked()));
        }
    };
    caption("chbTouchIsCust", EdtMainTbl, nullptr);
    caption("chbTouchIsTab1", EdtTbl2, nullptr);
    // The box numbers run one behind the form's arrays: chbTouchIsTab2 takes its name from
    // EdtTbl[3] and chbTouchIsTab11 from EdtTbl[12]. The pointer from constData() is valid only
    // until the call ends, which suffices because the lambda uses the name at once and does not
    // keep it.
    for (int n = 2; n <= 11; ++n)
        caption(QStringLiteral("chbTouchIsTab%1").arg(n).toLatin1().constData(), EdtTbl[n + 1], ChBoxTbl[n + 1]);
    // Unlike the tables, the info fields use the same number on both sides: chbTouchIsInfo8 goes
    // with EdtInf[8] and ChBoxInf[8].
    for (int n = 1; n <= 8; ++n)
        caption(QStringLiteral("chbTouchIsInfo%1").arg(n).toLatin1().constData(), EdtInf[n], ChBoxInf[n]);
}

// Builds the one page named by PageId and returns it; an id without a case gives an empty page.
// Rows go into m_saveTable as a side effect, so a second build of the same page would add its
// hand-made rows again. In this method W is the options type, whereas in BuildPageWaste it is the
// "Waste" group name.
QWidget *TFormOptions::BuildPageModules(int PageId)
{
    auto *page = new QWidget(this);
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;
    const QString none;
    switch (PageId) {
    case opStore:
        b.Begin(page);
        {
            // Stock handling is switched on here; its options follow the switch. With it
            // on the weighing window offers "Magazyn".
            auto *store = b.Check(QStringLiteral("ChBoxStore"), QStringLiteral("Obsługa magazynu"), P,
                                  QStringLiteral("Store"), R::Changed, [](W &w) { return w.Store; });
            auto *autoStates = b.Check(QStringLiteral("ChBoxStoreAutoStates"),
                                       QStringLiteral("Automatyczna aktualizacja stanów magazynowych"), P,
                                       QStringLiteral("IsStoreAutoStates"), R::Changed,
                                       [](W &w) { return w.IsStoreAutoStates; });
            auto *update = b.Combo(QStringLiteral("cmbStoreUpdate"), QString(),
                                   {QStringLiteral("WSZYSTKO"), QStringLiteral("ROK")}, P,
                                   QStringLiteral("StoreAutoStateIndex"), R::Changed,
                                   [](W &w) { return qBound(0, w.StoreAutoStateIndex, 1); });
            auto *noConfirm = b.Check(QStringLiteral("chbStoreNoConfirm"),
                                      QStringLiteral("Bez potwierdzenia magazynu podczas ważenia"), P,
                                      QStringLiteral("IsStoreNoConfirm"), R::Changed,
                                      [](W &w) { return w.IsStoreNoConfirm; });
            // The held values have to be in the controls before follow() runs, because it works
            // out the enabled state from the ticks. This page calls follow() directly, where the
            // waste page queues the matching step.
            if (m_options) {
                store->setChecked(m_options->Store);
                autoStates->setChecked(m_options->IsStoreAutoStates);
                update->setCurrentIndex(qBound(0, m_options->StoreAutoStateIndex, 1));
                noConfirm->setChecked(m_options->IsStoreNoConfirm);
            }
            // The update range needs both switches. With stock handling on and automatic update
            // off, the confirmation box is enabled and the range is not. Disabling a control
            // leaves its tick or choice as it was, so switching stock handling off and on again
            // brings the former settings back.
            auto follow = [=] {
                const bool on = store->isChecked();
                autoStates->setEnabled(on);
                noConfirm->setEnabled(on);
                update->setEnabled(on && autoStates->isChecked());
            };
            // Using the page as context ends these connections when the page is destroyed, so
            // follow cannot run on its deleted controls.
            connect(store, &QCheckBox::toggled, page, follow);
            connect(autoStates, &QCheckBox::toggled, page, follow);
            follow();
        }
        b.Stretch();
        break;
    case opContract: {
        b.Begin(page);
        const QString k = QStringLiteral("Contract");
        b.Edit(QStringLiteral("deContractDir"), QStringLiteral("Ścieżka do folderu z umowami"), 255, k,
               QStringLiteral("FilesFolder"), R::ChangedTrimmed, [](W &w) { return w.ContractFilesFolder; });
        b.Check(QStringLiteral("chbContractWarningActive"), QStringLiteral("Ostrzegaj o zbliżaniu się do limitu"), k,
                QStringLiteral("LimitWarning"), R::Changed, [](W &w) { return w.ContractLimitWarning; });
        b.Spin(QStringLiteral("seContractLimitWarning"), QStringLiteral("Próg ostrzegania [%]"), 0, 100, k,
               QStringLiteral("LimitWarningThreshold"), R::Changed, [](W &w) { return w.ContractLimitWarningThreshold; });
        b.Check(QStringLiteral("chbContractProcess"), QStringLiteral("Zawężaj wybór procesów magazynowych wg. umowy"), k,
                QStringLiteral("NarrowProcesses"), R::Changed, [](W &w) { return w.ContractNarrowProcesses; });
        b.Stretch();
        break;
    }
    case opContainer: {
        b.Begin(page);
        b.Check(QStringLiteral("ChBoxWorkWithCointenerWgt"), QStringLiteral("Obsługa ważenia kontenerów"), P,
                QStringLiteral("WorkWithCointainer"), R::Changed, [](W &w) { return w.WorkWithCointainer; });
        // Created without items and without a key. The default container is not read from this
        // combo but from m_defaultContainerId, through the row below.
        b.Combo(QStringLiteral("CmbBoxCointainerList"), QStringLiteral("Typ ważenia dla kontenerów"), {}, none, none,
                R::FillOnly, nullptr);
        TOptionRow def{QString(), P, QStringLiteral("DefCointainer"), TOptionType::Integer, R::Changed,
                       [o = m_options]() -> QVariant { return o ? QVariant(o->DefCointainer) : QVariant(); }};
        // Reads the member when the row is evaluated, so the latest id is used rather than the one
        // at build time. Whatever changes the user's choice must keep m_defaultContainerId up to
        // date, or the row will not see the change.
        def.Value = [this]() -> QVariant { return m_defaultContainerId; };
        m_saveTable.push_back(def);
        b.Check(QStringLiteral("ChBoxDelCointenerAfterWgt"),
                QStringLiteral("Usuń kontener z listy po wykonaniu ważenia z udziałem kontenera"), P,
                QStringLiteral("DelCointainerAftWgt"), R::Changed, [](W &w) { return w.DelCointainerAftWgt; });
        b.Check(QStringLiteral("ChBoxChngCntrName"),
                QStringLiteral("Teksty \"Obsługi opakowań\" zamień na teksty \"Obsługi kontenerów\""), P,
                QStringLiteral("CointainerChName"), R::Changed, [](W &w) { return w.CointainerChName; });
        b.Check(QStringLiteral("chbReceiptSolas"), QStringLiteral("Drukuj dane kontenera (SOLAS) na kwicie wagowym"), P,
                QStringLiteral("ReceiptIsSolas"), R::Changed, [](W &w) { return w.ReceiptIsSolas; });
        b.Stretch();
        break;
    }
    case opLogger:
        b.Begin(page);
        b.FixedOff(QStringLiteral("ChBoxLogger"), QStringLiteral("Monitoring wagi (rejestracja obecności masy na wadze)"));
        // FillOnly controls without a held value, so the displayed number is set by hand after
        // creation. QSpinBox clamps setValue to its range, so a new default has to lie within it,
        // here from 10 to 99999.
        b.Spin(QStringLiteral("seLoggerMinMass"), QStringLiteral("Początek pomiaru [kg]"), 10, 99999, none, none, R::FillOnly,
               nullptr)
            ->setValue(400);
        b.Spin(QStringLiteral("seLoggerEndMass"), QStringLiteral("Koniec pomiaru [kg]"), 0, 99999, none, none, R::FillOnly,
               nullptr)
            ->setValue(100);
        b.Combo(QStringLiteral("cmbLoggerWeighType"), QStringLiteral("Typ ważenia"), {}, none, none, R::FillOnly, nullptr);
        b.Spin(QStringLiteral("seLoggerPhotoInterwal"), QStringLiteral("Interwał dla wykonywania zdjęć [s]"), 1, 999, none,
               none, R::FillOnly, nullptr)
            ->setValue(2);
        // Goes under "Camera", although it is shown with the logger settings; the two boxes that
        // follow go under "Logger".
        b.Check(QStringLiteral("ChBoxLoggerWithCamera"), QStringLiteral("Podczas rejestracji masy zapisuj zdjęcia z kamer"),
                QStringLiteral("Camera"), QStringLiteral("LoggerWithCamera"), R::Changed,
                [](W &w) { return w.LoggerWithCamera; });
        b.Check(QStringLiteral("chbLoggerOnlyStable"), QStringLiteral("Rejestracja tylko stabilnej masy"),
                QStringLiteral("Logger"), QStringLiteral("LoggerOnlyStable"), R::Changed,
                [](W &w) { return w.LoggerOnlyStable; });
        b.Check(QStringLiteral("chbLoggerTrafficEnabled"), QStringLiteral("Sterowanie światłami podczas rejestracji masy"),
                QStringLiteral("Logger"), QStringLiteral("LoggerTrafficEnabled"), R::Changed,
                [](W &w) { return w.LoggerTrafficEnabled; });
        b.FixedOff(QStringLiteral("chbLoggerMaxAfterWgt"), QStringLiteral("Rejestracja maksymalnej masy po ważeniu"));
        b.Spin(QStringLiteral("seLoggerAlarmAfterWgt"), QStringLiteral("Wartość alarmu [kg]"), 0, 99999, none, none,
               R::FillOnly, nullptr)
            ->setValue(200);
        b.Stretch();
        break;
    case opSms: {
        b.Begin(page);
        b.Group(QStringLiteral("gbSmsModule"), QStringLiteral(" Moduł SMS "));
        // Pairs of object name and caption. Adding a field takes only another row here, as the
        // loop makes all of them alike, as FillOnly edits.
        const char *edits[][2] = {{"edtSMSNr", "Nr telefonu modułu SMS"},
                                  {"edtChargeNr", "Kod doładowania"},
                                  {"edtSmsCodeCheck", "Kod operatora dla sprawdzenia stanu konta"},
                                  {"edtSmsCodeCharge", "Kod operatora dla doładowania konta"},
                                  {"edtSmsPIN", "PIN"}};
        // The captions contain Polish letters stored as several bytes in UTF-8; reading them with
        // fromLatin1 would show each such letter as two wrong characters.
        for (const auto &e : edits)
            b.Edit(QString::fromLatin1(e[0]), QString::fromUtf8(e[1]), 50, none, none, R::FillOnly, nullptr);
        b.EndGroup();
        b.Group(QStringLiteral("gbSmsSettings"), QStringLiteral(" Ustawienia "));
        b.Check(QStringLiteral("chbSmsActive"), QStringLiteral("Aktywuj moduł SMS"), none, none, R::FillOnly, nullptr);
        // Index -1 leaves the port unselected, so the first port of the computer is not shown as
        // if it had been chosen.
        b.Combo(QStringLiteral("cmbSmsPort"), QStringLiteral("Port COM"), SerialPortNames(), none, none, R::FillOnly, nullptr)
            ->setCurrentIndex(-1);
        b.Edit(QStringLiteral("edtSmsReceiver"), QStringLiteral("Nr telefonu odbiorcy"), 50, none, none, R::FillOnly, nullptr);
        b.Check(QStringLiteral("chbSmsSend"), QStringLiteral("Wysyłaj SMS gdy masa przekroczona o"), none, none, R::FillOnly,
                nullptr);
        b.Spin(QStringLiteral("seSmsMassTreshold"), QString(), 0, 99999, none, none, R::FillOnly, nullptr);
        b.Check(QStringLiteral("chbSmsLogs"), QStringLiteral("Katalog z logami"), none, none, R::FillOnly, nullptr);
        b.Edit(QStringLiteral("edtSmsLogs"), QString(), 255, none, none, R::FillOnly, nullptr);
        b.EndGroup();
        b.Stretch();
        break;
    }
    case opTouchScreen: {
        b.Begin(page);
        b.Check(QStringLiteral("chbTouchActive"), QStringLiteral("Obsługa ekranu dotykowego"), none, none, R::FillOnly, nullptr);
        b.Combo(QStringLiteral("cmbTouchScaleIdx"), QStringLiteral("Nr wagi"),
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}, none,
                none, R::FillOnly, nullptr);
        b.Combo(QStringLiteral("cmbTouchColorIdx"), QStringLiteral("Kolor ekranu"), {QStringLiteral("Biały"), QStringLiteral("Czarny")}, none, none,
                R::FillOnly, nullptr);
        b.Group(QStringLiteral("gbTouchChoice"), QStringLiteral(" Wybór podczas ważenia "));
        b.Check(QStringLiteral("chbTouchIsLang"), QStringLiteral("Język"), none, none, R::FillOnly, nullptr);
        b.Check(QStringLiteral("chbTouchIsWgtType"), QStringLiteral("Typ ważenia"), none, none, R::FillOnly, nullptr);
        // Captioned with their tables' names when the page is shown.
        b.Check(QStringLiteral("chbTouchIsCust"), QString(), none, none, R::FillOnly, nullptr);
        // The numbered names tie these boxes to FillTouchScreenCaptions, which finds them by name
        // and gives them caption and visibility. The limits, 11 tables here and 8 info fields
        // below, must match the loops there; a box outside them would stay without a caption.
        for (int n = 1; n <= 11; ++n)
            b.Check(QStringLiteral("chbTouchIsTab%1").arg(n), QString(), none, none, R::FillOnly, nullptr);
        for (int n = 1; n <= 8; ++n)
            b.Check(QStringLiteral("chbTouchIsInfo%1").arg(n), QString(), none, none, R::FillOnly, nullptr);
        const char *more[][2] = {{"chbTouchIsTrailerNr", "Numer naczepy"},  {"chbTouchIsTranzyt", "Lista tranzyt"},
                                 {"chbTouchAddDict", "Dodawanie elementów"}, {"chbTouchIsPin", "PIN"},
                                 {"chbTouchIsBHP", "BHP"},                   {"chbTouchDeclaredMass", "Masa deklarowana"},
                                 {"chbTouchVehMaxMass", "Masa max. pojazdu"}};
        for (const auto &m : more)
            b.Check(QString::fromLatin1(m[0]), QString::fromUtf8(m[1]), none, none, R::FillOnly, nullptr);
        b.EndGroup();
        b.Stretch();
        break;
    }
    case opKP: {
        b.Begin(page);
        const QString K = QStringLiteral("Kp");
        // Shortens the calls for plain bool options. The outer lambda may capture by reference
        // because it is used only within this case; the inner one copies the member pointer, since
        // it is handed to the builder and must not depend on this call's parameters.
        auto check = [&](const char *name, const char *caption, const char *key, bool W::*member) {
            b.Check(QString::fromLatin1(name), QString::fromUtf8(caption), K, QString::fromLatin1(key), R::Changed,
                    [member](W &w) { return w.*member; });
        };
        check("chbKpEnabled", "Obsługa kwitów KP/KW", "Enabled", &W::IsCashDocEnabled);
        check("chbKpShowWnd", "Po wykonaniu ważenia wyświetl okno obsługi kwitu KP", "ShowKpWnd", &W::KpShowAfterWeighing);
        check("chbKwShowWnd", "Po wykonaniu ważenia wyświetl okno obsługi kwitu KW", "ShowKwWnd", &W::KwShowAfterWeighing);
        auto *toDefault = b.Check(QStringLiteral("chbKpDefaultPrinter"),
                                  QStringLiteral("Drukuj kwit na drukarce domyślnej"), K,
                                  QStringLiteral("DefaultPrinter"), R::Changed,
                                  [](W &w) { return w.KpDefaultPrinter; });
        auto *printers = b.Combo(QStringLiteral("cmbKpPrinters"), QStringLiteral("Wskaż drukarkę dla kwitów"),
                                 QPrinterInfo::availablePrinterNames(), none, none, R::FillOnly, nullptr);
        {
            // Unlike the waste card printer, an unset or absent printer here leaves the list at -1
            // instead of falling to the first one. When is then false, so the row does not apply
            // until the user picks a printer.
            const QString held = m_options ? m_options->KpPrinterName : QString();
            printers->setCurrentIndex(held.isEmpty() ? -1
                                                     : printers->findText(held, Qt::MatchExactly | Qt::MatchCaseSensitive));
            // The printer is stored by its name, and only while the default printer is not used.
            TOptionRow r{QString(), K, QStringLiteral("PrinterName"), TOptionType::String, R::Changed,
                         [o = m_options]() -> QVariant { return o ? QVariant(o->KpPrinterName) : QVariant(); }};
            r.Value = [printers]() -> QVariant { return printers->currentText(); };
            r.When = [toDefault, printers] { return !toDefault->isChecked() && printers->currentIndex() >= 0; };
            m_saveTable.push_back(r);
        }
        b.Spin(QStringLiteral("seKpCopyAmount"), QStringLiteral("Liczba kopii"), 1, 10, K, QStringLiteral("Copies"),
               R::Changed, [](W &w) { return w.KpCopies; });
        b.Combo(QStringLiteral("cmbKpFormat"), QStringLiteral("Format papieru"),
                {QStringLiteral("A4"), QStringLiteral("A4/2"), QStringLiteral("A5")}, K, QStringLiteral("Format"),
                R::Changed, [](W &w) { return w.KpPaperFormat; });
        RadioPair(b, page, QStringLiteral("rbKpGraphicMode"), QStringLiteral("rbKpMatrixMode"), kGraphicText);
        {
            // The buttons are found again by the names given to RadioPair. The matrix button is
            // chosen only if options exist and their flag is false; in the other cases the graphic
            // one stays checked. The row then needs to read just the graphic button.
            auto *graphic = page->findChild<QRadioButton *>(QStringLiteral("rbKpGraphicMode"));
            auto *matrix = page->findChild<QRadioButton *>(QStringLiteral("rbKpMatrixMode"));
            (m_options && !m_options->KpGraphicMode ? matrix : graphic)->setChecked(true);
            TOptionRow r{QString(), K, QStringLiteral("GraphicMode"), TOptionType::Bool, R::Changed,
                         [o = m_options]() -> QVariant { return o ? QVariant(o->KpGraphicMode) : QVariant(); }};
            r.Value = [graphic]() -> QVariant { return graphic->isChecked(); };
            m_saveTable.push_back(r);
        }
        check("chbKpDayWithHour", "Pokaż datę i czas na kwicie", "DateWithHour", &W::KpDateWithTime);
        check("chbKpInvoiceDataFirst", "Pobieraj dane z faktury", "InvoiceDataFirst", &W::KpInvoiceDataFirst);
        b.Combo(QStringLiteral("cmbKpNumFormat"), QStringLiteral("Format numeracji"),
                {QStringLiteral("NUMER/ROK"), QStringLiteral("NUMER")}, K, QStringLiteral("NumFormat"), R::Changed,
                [](W &w) { return w.KpNumberFormat; });
        check("chbKpShowWgtNbr", "Pokaż nr ważenia na kwicie", "ShowWgtNbr", &W::KpShowWeighingNumber);
        check("chbKpIsPrintExtMode", "Pokaż cenę netto i vat", "PrintExtMode", &W::KpPrintNetAndVat);
        b.Stretch();
        break;
    }
    case opFiscalPrinter: {
        b.Begin(page);
        b.Check(QStringLiteral("chbFiscalIsActive"), QStringLiteral("Aktywuj obsługę drukarki fiskalnej"), none, none,
                R::FillOnly, nullptr);
        b.Combo(QStringLiteral("cmbFiscalPrinterPort"), QStringLiteral("Port COM"), SerialPortNames(), none, none,
                R::FillOnly, nullptr)
            ->setCurrentIndex(-1);
        b.Place(nullptr, new QLabel(QStringLiteral("Parametry portu COM: 9600, 8n1"), page));
        b.Place(nullptr, new QLabel(QStringLiteral("Typ protokołu: Thermal"), page));
        b.Edit(QStringLiteral("edtFiscalNbr"), QStringLiteral("Nr kasy"), 2, none, none, R::FillOnly, nullptr)
            ->setText(QStringLiteral("01"));
        // These boxes are made with FillOnly and get no rows, so ticking them here changes no
        // option by itself.
        const char *checks[][2] = {{"chbFiscalAfterWgt", "Po wykonaniu ważenia wyświetl okno obsługi drukarki fiskalnej"},
                                   {"chbFiscalIsUserId", "Drukuj ID kasjera zamiast nazwy"},
                                   {"chbFiscalIsCustomer", "Drukuj kontrahenta i nr faktury"}};
        for (const auto &c : checks)
            b.Check(QString::fromLatin1(c[0]), QString::fromUtf8(c[1]), none, none, R::FillOnly, nullptr);
        b.Edit(QStringLiteral("edtFiscalFooter"), QStringLiteral("Stopka"), 255, none, none, R::FillOnly, nullptr);
        b.Group(QStringLiteral("bpFiscalPtu"), QStringLiteral(" Stawki PTU [%] "));
        // Each letter serves as the caption and as the end of the object name: the first row gives
        // edtFiscalVatA showing 23. The rates are kept as text rather than numbers because the
        // last one, "ZW", is not a number.
        const char *rates[][2] = {{"A", "23"}, {"B", "8"}, {"C", "0"}, {"D", "5"}, {"E", ""}, {"F", ""}, {"G", "ZW"}};
        for (const auto &r : rates)
            b.Edit(QStringLiteral("edtFiscalVat") + QString::fromLatin1(r[0]), QString::fromLatin1(r[0]), 2, none, none,
                   R::FillOnly, nullptr)
                ->setText(QString::fromLatin1(r[1]));
        b.EndGroup();
        b.Stretch();
        break;
    }
    default: // every module page has its case above
        break;
    }
    return page;
}
