// The weighing-handling page of the settings window: how weighings are run,
// the general options of its three option tabs, weighing types and merging;
// and the language choice with its lock.
#include "options/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/ModuleDispacher.h"
#include "core/frmRes.h"
#include "core/siLang.h"
#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/OptionsPageBuilder.h"
#include "options/frmInputPass.h"
#include "options/ServicePasswords.h"
#include "shell/vykWeightClasses.h"

namespace {

// The order is part of the contract: the language combo shows this list as it stands, its index
// picks the name stored under "lang", and position plus one is the language number. Inserting or
// reordering a name would shift every number behind it, so Turkish, at position 4, would no longer
// be number 5 as the code below expects.
const QStringList kLanguageNames{QStringLiteral("Polish"),  QStringLiteral("English"),    QStringLiteral("German"),
                                 QStringLiteral("Czech"),   QStringLiteral("Turkish"),    QStringLiteral("Romanian"),
                                 QStringLiteral("Spanish"), QStringLiteral("Chinese"),    QStringLiteral("Lithuanian"),
                                 QStringLiteral("Hungarian"), QStringLiteral("Finnish"),  QStringLiteral("Estonian"),
                                 QStringLiteral("Latvian"), QStringLiteral("Slovak")};

// Section name for most keys of this page; the weighing automat and the merge tab use sections of
// their own.
const QString P = QStringLiteral("Params");

} // namespace

QStringList TFormOptions::LanguageNames() { return kLanguageNames; }

// Turns a list name into a language number by adding one to its position, so "German" at position
// 2 gives 3. The comparison here is case-sensitive, and a name that isn't in the list, an empty
// one included, falls back to English.
int TFormOptions::LanguageIndexOfName(const QString &Name)
{
    const int i = int(kLanguageNames.indexOf(Name));
    // This has to come before the addition: indexOf answers -1 for an unknown name, which would
    // otherwise turn into language number 0.
    if (i < 0)
        return LanguageEnglish;
    const int number = i + 1;
    // Turkish where the texts have it; without a single Turkish word it stays English.
    if (number == 5)
        return TurkishTextsExist() ? 5 : LanguageEnglish;
    return number;
}

// Builds the tabs and their controls, then wires the rules that make one control depend on
// another. It only creates and connects: the language entry, the lock and the first run of the
// rules belong to PageHeaderFilled, which must run after this method and after the values are
// loaded. The returned page is a child of the window, so Qt's parent ownership covers it.
QWidget *TFormOptions::BuildPageHeader()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    PageCtrlWgt = new QTabWidget(page);
    PageCtrlWgt->setObjectName(QStringLiteral("PageCtrlWgt"));
    l->addWidget(PageCtrlWgt);
    // One builder serves all the tabs, so the rows of the whole page go into the same save table.
    // Begin moves it to the next tab's widget, and every control added afterwards lands there
    // until the next Begin.
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;

    // "Obsługa ważeń".
    auto *kind = new QWidget(PageCtrlWgt);
    kind->setObjectName(QStringLiteral("TabSheetWgtKind"));
    b.Begin(kind);
    // The first argument matters beyond this call: the rule methods find their controls again by
    // that name with findChild. Renaming a control here without changing the literals in the rules
    // cuts the link at run time, with no compile error.
    b.Check(QStringLiteral("ChBoxMultiWeight"), QStringLiteral("Obsługa ważeń wielokrotnych"), P, QStringLiteral("MultiWeight"),
            R::Changed, [](W &w) { return w.MultiWeight; });
    b.Check(QStringLiteral("chbMultiWeightAdd"), QStringLiteral("Dodawanie ręczne ważeń wielokrotnych"), P,
            QStringLiteral("IsMultiWeightAdd"), R::Changed, [](W &w) { return w.IsMultiWeightAdd; });
    b.Check(QStringLiteral("ChBoxSingleWeight"), QStringLiteral("Obsługa ważenia pojedynczego (tara znana podczas ważenia)"), P,
            QStringLiteral("SingleWeight"), R::Changed, [](W &w) { return w.SingleWeight; });
    b.Check(QStringLiteral("ChBoxDoubleWeight"), QStringLiteral("Obsługa ważenia podwójnego"), P, QStringLiteral("DoubleWeight"),
            R::Changed, [](W &w) { return w.DoubleWeight; });
    b.Check(QStringLiteral("ChBoxTara"), QStringLiteral("Zapamiętywanie tar po wykonaniu drugiego ważenia"), P,
            QStringLiteral("SaveTaraAfterWgt"), R::Changed, [](W &w) { return w.SaveTaraAfterWgt; });
    b.Check(QStringLiteral("ChBoxAutoSaveTara"), QStringLiteral("Automatyczne zapamiętywanie tar (bez okna z zapytaniem o zapis)"), P,
            QStringLiteral("AutoSaveTaraAfterWgt"), R::Changed, [](W &w) { return w.AutoSaveTaraAfterWgt; });
    b.Check(QStringLiteral("ChBoxInwards"), QStringLiteral("Obsługa ważenia usługowego"), P, QStringLiteral("InnerWeight"),
            R::Changed, [](W &w) { return w.InnerWeight; });
    b.Check(QStringLiteral("ChBoxTareManual"), QStringLiteral("Obsługa tarowania w osobnym oknie"), P, QStringLiteral("TaraWeight"),
            R::Changed, [](W &w) { return w.TaraWeight; });
    b.Check(QStringLiteral("ChBoxWarningSingleWgt"), QStringLiteral("Ostrzegaj gdy data tarowania starsza niż"), P,
            QStringLiteral("WarningSngl"), R::Changed, [](W &w) { return w.WarningSngl; });
    // The pointer is kept because the spin box is moved next to its unit label just below, and its
    // change signal is connected at the end of the method.
    auto *days = b.Spin(QStringLiteral("EdtWarningSngl"), QString(), 1, 365, P, QStringLiteral("WarningDays"), R::Changed,
                        [](W &w) { return w.WarningDays; });
    auto *daysLabel = new QLabel(days->parentWidget());
    daysLabel->setObjectName(QStringLiteral("LblWarningDays"));
    // The builder put the spin box in its own grid cell; here it is taken out and put in a
    // horizontal box with the day label behind it, so number and unit read as one line.
    if (auto *grid = qobject_cast<QGridLayout *>(days->parentWidget()->layout())) {
        const int idx = grid->indexOf(days);
        int row, col, rs, cs;
        // The position has to be read while the spin box is still in the grid; after removeWidget
        // the index no longer refers to it and the row would be lost.
        grid->getItemPosition(idx, &row, &col, &rs, &cs);
        grid->removeWidget(days);
        auto *box = new QHBoxLayout;
        box->addWidget(days);
        box->addWidget(daysLabel);
        box->addStretch(1);
        // The box goes back to the same row but starts at column 0 and spans two columns, since
        // the spin box was created with an empty caption and needs no room for one.
        grid->addLayout(box, row, 0, 1, 2);
    }
    b.Check(QStringLiteral("ChBoxTaraDisabled"), QStringLiteral("Zablokuj możliwość ręcznego podawania tary"), P,
            QStringLiteral("TaraBlock"), R::Changed, [](W &w) { return w.TaraBlock; });
    b.Check(QStringLiteral("ChBoxTaraOnlyManual"), QStringLiteral("Nie wczytuj automatycznie wartości tary"), P,
            QStringLiteral("BlockAutomaticLoadTara"), R::Changed, [](W &w) { return w.BlockAutomaticLoadTara; });
    // Kept in the AUTOMAT section, not with its neighbours. Its click rule is missing from the
    // list at the end of this method on purpose: PageHeaderFilled connects it once the stored
    // value is shown.
    b.Check(QStringLiteral("ChBoxAutomat"), QStringLiteral("Automat ważenia"), QStringLiteral("AUTOMAT"),
            QStringLiteral("AutoWeight"), R::Always, [](W &w) { return w.AutoWeight; });
    // Tied to the automat box above: AutomatCheckClick ticks this one whenever the automat gets
    // switched off, so that standard weighings are then allowed.
    b.Check(QStringLiteral("ChBoxNormalWgt"), QStringLiteral("Możliwość wykonywania standardowych ważeń przez operatora wagi"), P,
            QStringLiteral("NormalWeight"), R::Always, [](W &w) { return w.NormalWeight; });
    b.Check(QStringLiteral("chbWeighKindOnList"), QStringLiteral("Pokaż ważenia usunięte. Koloruj ważenia na oknie listy ważeń"), P,
            QStringLiteral("WeighKindOnList"), R::Changed, [](W &w) { return w.WeighKindOnList; });
    b.Check(QStringLiteral("chbBigControlsWeighWnd"), QStringLiteral("Duże czcionki na oknie ważenia"), P,
            QStringLiteral("IsBigControls"), R::Changed, [](W &w) { return w.IsBigControls; });
    b.Check(QStringLiteral("chbAdditionalWndBeforeWgt"), QStringLiteral("Okno z potwierdzeniem danych przed ważeniem"), P,
            QStringLiteral("AdditionalWndBeforeWgt"), R::Changed, [](W &w) { return w.AdditionalWndBeforeWgt; });
    b.Check(QStringLiteral("chbAutomatCustomizedCard"),
            QStringLiteral("Możliwość indywidualnej zmiany zestawów danych w terminalu"), P,
            QStringLiteral("IsCustomizedCardGlobal"), R::Changed, [](W &w) { return w.IsCustomizedCardGlobal; });
    b.Check(QStringLiteral("chbIsSaveTerminalLogs"), QStringLiteral("Zapis logów do pliku"), P,
            QStringLiteral("IsSaveTerminalLogs"), R::Changed, [](W &w) { return w.IsSaveTerminalLogs; });
    b.Edit(QStringLiteral("edtSaveTerminalLogsPath"), QString(), 255, P, QStringLiteral("SaveTerminalLogsPath"),
           R::ChangedRaw, [](W &w) { return w.SaveTerminalLogsPath; });
    b.Stretch();
    PageCtrlWgt->addTab(kind, QStringLiteral("Obsługa ważeń"));

    // "Opcje 1".
    auto *opt1 = new QWidget(PageCtrlWgt);
    opt1->setObjectName(QStringLiteral("TabSheetWgtOpt1"));
    b.Begin(opt1);
    // The station name is the computer's; the save puts it in (see SaveSettings).
    // The station's name as the operator types it; the computer's name until one is set.
    b.Edit(QStringLiteral("EdtCompName"), QStringLiteral("Nazwa stanowiska komputerowego"), kStationNameLength, QString(),
           QString(), R::FillOnly, nullptr);
    // The edit above was made without a key or a getter, so this row supplies both. The lambda
    // holds the options pointer, not a copy of the name: it reads the value current at the time of
    // the call, and gives an invalid QVariant when there are no options.
    m_saveTable.push_back({QStringLiteral("EdtCompName"), P, QStringLiteral("CompStationName"), TOptionType::String,
                           R::FillOnly, [o = m_options] { return o ? QVariant(o->CompStationName) : QVariant(); }});
    // Created with no getter because the stored language is a name, not an index; PageHeaderFilled
    // looks the name up and selects the entry.
    CmbBoxLang = b.Combo(QStringLiteral("CmbBoxLang"), QStringLiteral("Język"), kLanguageNames, QString(), QString(),
                         R::FillOnly, nullptr);
    BtnChangeLang = new QPushButton(CmbBoxLang->parentWidget());
    BtnChangeLang->setObjectName(QStringLiteral("BtnChangeLang"));
    AkcChangeLang = new QAction(QStringLiteral("Aktywuj"), this);
    AkcChangeLang->setObjectName(QStringLiteral("AkcChangeLang"));
    // The caption is copied once, so a later change of the action's text does not reach the button
    // by itself.
    BtnChangeLang->setText(AkcChangeLang->text());
    connect(BtnChangeLang, &QPushButton::clicked, AkcChangeLang, &QAction::trigger);
    // Offered while the station has no service password yet: the place an administrator
    // sets it (the prompt's setting mode), as Ketril names it.
    auto *BtnSetServicePass = new QPushButton(QStringLiteral("Ustaw hasło serwisowe..."), CmbBoxLang->parentWidget());
    BtnSetServicePass->setObjectName(QStringLiteral("BtnSetServicePass"));
    // Leads to the same handler as the keyboard shortcut below. The button shows only while the
    // choice is locked, so the click goes down the handler's password branch.
    connect(BtnSetServicePass, &QPushButton::clicked, this, &TFormOptions::AkcShowLangExecute);
    connect(AkcChangeLang, &QAction::triggered, this, &TFormOptions::AkcChangeLangExecute);
    // The same move as with the day counter, except that the box returns to column 1 alone: this
    // row has a caption, and column 0 must stay free for it.
    if (auto *grid = qobject_cast<QGridLayout *>(opt1->layout())) {
        int row, col, rs, cs;
        grid->getItemPosition(grid->indexOf(CmbBoxLang), &row, &col, &rs, &cs);
        grid->removeWidget(CmbBoxLang);
        auto *box = new QHBoxLayout;
        box->addWidget(CmbBoxLang);
        box->addWidget(BtnChangeLang);
        box->addWidget(BtnSetServicePass);
        box->addStretch(1);
        grid->addLayout(box, row, 1);
    }
    AkcShowLang = new QAction(this);
    AkcShowLang->setObjectName(QStringLiteral("AkcShowLang"));
    AkcShowLang->setShortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    AkcShowLang->setShortcutContext(Qt::WindowShortcut);
    // The action sits in no menu and on no button, so it has to be added to the window itself for
    // Qt to deliver its shortcut.
    addAction(AkcShowLang);
    connect(AkcShowLang, &QAction::triggered, this, &TFormOptions::AkcShowLangExecute);

    b.Check(QStringLiteral("ChBoxAssembly"), QStringLiteral("Obsługa zestawów danych"), P, QStringLiteral("Assembly"),
            R::Changed, [](W &w) { return w.Assembly; });
    b.Check(QStringLiteral("chbAssemblyIsUpdate"), QStringLiteral("Aktualizacja zestawu po ważeniu"), P,
            QStringLiteral("AssemblyIsAutoUpdate"), R::Changed, [](W &w) { return w.AssemblyIsAutoUpdate; });
    b.Check(QStringLiteral("chbAssemblyIsUpdDict"), QStringLiteral("Aktualizacja tylko danych słownikowych"), P,
            QStringLiteral("AssemblyIsUpdOnlyDict"), R::Changed, [](W &w) { return w.AssemblyIsUpdOnlyDict; });
    b.Check(QStringLiteral("ChBoxUpperLtr"), QStringLiteral("W polach edycji danych automatycznie stosuj tylko duże litery"), P,
            QStringLiteral("UpperLtr"), R::Changed, [](W &w) { return w.UpperLtr; });
    b.Check(QStringLiteral("ChBoxChangeParamsDblWgt"), QStringLiteral("Możliwość zmiany danych podczas drugiego ważenia"), P,
            QStringLiteral("ChangeParams"), R::Changed, [](W &w) { return w.ChangeParams; });
    b.Check(QStringLiteral("ChBoxStartScaleAtStartup"), QStringLiteral("Nawiąż połączenie z wagami przy starcie programu"), P,
            QStringLiteral("ConnAtStart"), R::Changed, [](W &w) { return w.ConnAtStart; });
    b.Check(QStringLiteral("ChBoxComplexWgt"), QStringLiteral("Obsługa ważenia złożonego (długie pojazdy na krótkich wagach)"), P,
            QStringLiteral("CmplWgt"), R::Changed, [](W &w) { return w.CmplWgt; });
    // What is bound is the index, so the order of the entries is part of the stored data: 0 is kg,
    // 1 is kg/Mg and 2 is kg/t. New units belong at the end.
    b.Combo(QStringLiteral("CmbBoxMassUnit"), QStringLiteral("Jednostka"),
            {QStringLiteral("kg"), QStringLiteral("kg/Mg"), QStringLiteral("kg/t")}, P, QStringLiteral("MassUnitIdx"),
            R::Changed, [](W &w) { return w.MassUnitIdx; });
    // Here too the index is bound and not the number shown: a division of 10 kg is entry 4, and
    // entry 0 stands for no division chosen.
    b.Combo(QStringLiteral("cmbScaleUnitValue"), QStringLiteral("Działka [kg]"),
            {QStringLiteral("- - -"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"),
             QStringLiteral("20"), QStringLiteral("50")},
            P, QStringLiteral("ScaleDivisionIdx"), R::Changed, [](W &w) { return w.ScaleDivisionIdx; });
    b.Check(QStringLiteral("chbOptCarNbrNoSpaces"), QStringLiteral("Nr rejestracyjny/nr wagonu bez spacji"), P,
            QStringLiteral("CarNbrNoSpaces"), R::Changed, [](W &w) { return w.CarNbrNoSpaces; });
    // The FixedOff entries have no option field behind them. Some name a settings key, as this one
    // does, while others, such as chbDirty, are given only a name and a caption.
    b.FixedOff(QStringLiteral("ChBoxOpak"), QStringLiteral("Obsługa opakowań"), P, QStringLiteral("Package"));
    b.FixedOff(QStringLiteral("chbReceiptEnabled"), QStringLiteral("Obsługa rachunków"), P, QStringLiteral("ReceiptPriceEnabled"));
    b.FixedOff(QStringLiteral("chbReceiptPriceChange"), QStringLiteral("Możliwość zmiany ceny podczas ważenia"), P,
               QStringLiteral("ReceiptPriceChange"));
    b.FixedOff(QStringLiteral("ChBoxDivPercent"), QStringLiteral("Obsługa podziału ważenia"), P, QStringLiteral("DivPercent"));
    b.FixedOff(QStringLiteral("chbDirty"), QStringLiteral("Obsługa zanieczyszczeń"));
    b.Stretch();
    PageCtrlWgt->addTab(opt1, QStringLiteral("Opcje 1"));

    // "Opcje 2".
    auto *opt2 = new QWidget(PageCtrlWgt);
    opt2->setObjectName(QStringLiteral("TabSheetWgtOpt2"));
    b.Begin(opt2);
    // The entries do not run in order of size: index 1 is 10 while index 2 is 0,1. Sorting them
    // would give a stored index another meaning.
    b.Combo(QStringLiteral("cmbRounding"), QStringLiteral("Zaokrąglenie obliczeń do"),
            {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("0,1"), QStringLiteral("0,01")}, P,
            QStringLiteral("RoundingIndex"), R::Changed, [](W &w) { return w.RoundingIndex; });
    b.Check(QStringLiteral("chbOpt2_Time2Weighings"), QStringLiteral("Wymagany czas jaki musi upłynąć pomiędzy ważeniami [s]"), P,
            QStringLiteral("IsMinTime2Weighing"), R::Always, [](W &w) { return w.IsMinTime2Weighing; });
    // The caption of the check box before it also serves this number, which is why it is empty
    // here; the unit, seconds, is stated there. The mass limit below is paired with its check box
    // in the same way.
    b.Spin(QStringLiteral("seOpt2_Time2Weighings"), QString(), 0, 99999, P, QStringLiteral("MinTime2Weighing"), R::Always,
           [](W &w) { return w.MinTime2Weighing; });
    b.Check(QStringLiteral("chbOpt2_Mass2Weighings"), QStringLiteral("Zezwól na wykonanie kolejnego ważenia gdy masa spadnie do"), P,
            QStringLiteral("IsMaxMass2Weighing"), R::Always, [](W &w) { return w.IsMaxMass2Weighing; });
    b.Spin(QStringLiteral("seOpt2_Mass2Weighings"), QString(), 0, 99999, P, QStringLiteral("MaxMass2Weighing"), R::Always,
           [](W &w) { return w.MaxMass2Weighing; });
    // Controls added from here on go into the group box until EndGroup, so each Group needs its
    // EndGroup before the next group or any plain row follows.
    b.Group(QStringLiteral("gbElem"), QStringLiteral(" Dodawanie elementów "));
    b.Check(QStringLiteral("chbElem_OnlyWithCode"), QStringLiteral("Nazwa tylko z kodem"), P, QStringLiteral("ElemOnlyWithCode"),
            R::Always, [](W &w) { return w.ElemOnlyWithCode; });
    b.Check(QStringLiteral("chbElem_UniqueCode"), QStringLiteral("Unikalny kod"), P, QStringLiteral("ElemUniqueCode"), R::Always,
            [](W &w) { return w.ElemUniqueCode; });
    b.Check(QStringLiteral("chbElem_AutoCode"), QStringLiteral("Autonumerowanie w polu KOD"), P, QStringLiteral("ElemAutoCode"),
            R::Always, [](W &w) { return w.ElemAutoCode; });
    b.Check(QStringLiteral("chbElem_CustIncident"), QStringLiteral("Kontrahent incydentalny"), P,
            QStringLiteral("ElemCustIncident"), R::Changed, [](W &w) { return w.ElemCustIncident; });
    b.Check(QStringLiteral("chbElem_WgtDateActive"), QStringLiteral("Możliwość edycji daty ważenia"), P,
            QStringLiteral("ElemWgtDateActive"), R::Changed, [](W &w) { return w.ElemWgtDateActive; });
    b.Check(QStringLiteral("chbElem_WgtMassActive"), QStringLiteral("Możliwość edycji masy ważenia"), P,
            QStringLiteral("ElemWgtMassActive"), R::Changed, [](W &w) { return w.ElemWgtMassActive; });
    b.Check(QStringLiteral("chbElem_WgtNbrActive"), QStringLiteral("Możliwość edycji numeru ważenia"), P,
            QStringLiteral("ElemWgtNbrActive"), R::Changed, [](W &w) { return w.ElemWgtNbrActive; });
    // Fixed off, yet written on every save as the keys the loader expects.
    b.FixedOff(QStringLiteral("chbElem_DirtActive"), QStringLiteral("Edytuj produkt jako odpad"));
    b.FixedOff(QStringLiteral("chbElem_DirtValueActive"), QStringLiteral("Edytuj wartość zanieczyszczenia"));
    // These two rows are added by hand because the FixedOff calls above name no key. The getter is
    // null, as no option field backs either box.
    m_saveTable.push_back({QStringLiteral("chbElem_DirtActive"), P, QStringLiteral("ElemDirtActive"), TOptionType::Bool,
                           R::Always, nullptr});
    m_saveTable.push_back({QStringLiteral("chbElem_DirtValueActive"), P, QStringLiteral("ElemDirtValueActive"),
                           TOptionType::Bool, R::Always, nullptr});
    b.EndGroup();
    b.Group(QStringLiteral("gbAddScale"), QStringLiteral(" Obsługa dodatkowych wag  "));
    b.Check(QStringLiteral("chbAddScale_Palette"), QStringLiteral("Wagi paletowe"), P, QStringLiteral("ScaleAddPalette"),
            R::Always, [](W &w) { return w.ScaleAddPalette; });
    b.Check(QStringLiteral("chbAddScale_Belt"), QStringLiteral("Wagi taśmowe"), P, QStringLiteral("ScaleAddBelt"), R::Always,
            [](W &w) { return w.ScaleAddBelt; });
    b.EndGroup();
    b.Group(QStringLiteral("gbManual"), QStringLiteral(" Obsługa ręcznych ważeń "));
    b.Check(QStringLiteral("chbWeighingManual"), QStringLiteral("Zezwalaj na ręczne wpisywanie masy"), P,
            QStringLiteral("IsWeighingManual"), R::Changed, [](W &w) { return w.IsWeighingManual; });
    b.Check(QStringLiteral("chbWeighingItemAmount"), QStringLiteral("Zezwalaj na ręczne wpisywanie ilości sztuk"), P,
            QStringLiteral("IsWeighingItemAmount"), R::Changed, [](W &w) { return w.IsWeighingItemAmount; });
    b.EndGroup();
    b.Check(QStringLiteral("chbCompositionEnabled"), QStringLiteral("Obsługa składów wagonów"), P,
            QStringLiteral("IsCompositionEnabled"), R::Changed, [](W &w) { return w.IsCompositionEnabled; });
    b.FixedOff(QStringLiteral("chbDirtExtEnabled"), QStringLiteral("Obsługa listy zanieczyszczeń"));
    b.Check(QStringLiteral("chbNoOkAfterWgt"), QStringLiteral("Nie potwierdzaj wykonania ważenia"), P,
            QStringLiteral("IsNoOkAfterWgt"), R::Changed, [](W &w) { return w.IsNoOkAfterWgt; });
    b.Stretch();
    PageCtrlWgt->addTab(opt2, QStringLiteral("Opcje 2"));

    // "Opcje 3".
    auto *opt3 = new QWidget(PageCtrlWgt);
    opt3->setObjectName(QStringLiteral("TabSheet2"));
    b.Begin(opt3);
    b.Check(QStringLiteral("chbRunApplication"), QStringLiteral("Uruchom aplikację przy starcie programu"), P,
            QStringLiteral("IsRunAppWithStarting"), R::Changed, [](W &w) { return w.IsRunAppWithStarting; });
    b.Edit(QStringLiteral("fedtRunApplication"), QString(), 255, P, QStringLiteral("RunAppWithStartingPath"), R::Changed,
           [](W &w) { return w.RunAppWithStartingPath; });
    b.Check(QStringLiteral("chbCloseApplication"), QStringLiteral("Zakończ proces przy zamknięciu programu"), P,
            QStringLiteral("IsKillAppWithClosing"), R::Changed, [](W &w) { return w.IsKillAppWithClosing; });
    b.Edit(QStringLiteral("edtCloseApplication"), QString(), 255, P, QStringLiteral("KillAppWithClosingPath"), R::Changed,
           [](W &w) { return w.KillAppWithClosingPath; });
    b.Group(QStringLiteral("gbFilter"), QStringLiteral(" Zawężaj listy danych na oknie ważenia "));
    b.Check(QStringLiteral("chbIsFilterWgtCarNbr"), QStringLiteral("Uwzględnij numer rejestracyjny"), P,
            QStringLiteral("IsFilteringDataCarNbr"), R::Changed, [](W &w) { return w.IsFilteringDataCarNbr; });
    b.Check(QStringLiteral("chbIsFilterWgtCustomer"), QStringLiteral("Uwzględnij tabelę KONTRAHENT"), P,
            QStringLiteral("IsFilteringDataCustomer"), R::Changed, [](W &w) { return w.IsFilteringDataCustomer; });
    b.Check(QStringLiteral("chbIsFilterWgtProduct"), QStringLiteral("Uwzględnij tabelę PRODUKT"), P,
            QStringLiteral("IsFilteringDataProduct"), R::Changed, [](W &w) { return w.IsFilteringDataProduct; });
    b.EndGroup();
    b.Check(QStringLiteral("chbMassDeklNeeded"), QStringLiteral("Netto deklarowane wymagane podczas ważenia"), P,
            QStringLiteral("IsMassDeclNeeded"), R::Changed, [](W &w) { return w.IsMassDeclNeeded; });
    b.Check(QStringLiteral("chbIsMassUpdating"), QStringLiteral("Obsługa aktualizacji masy"), P, QStringLiteral("IsMassUpdating"),
            R::Changed, [](W &w) { return w.IsMassUpdating; });
    b.Check(QStringLiteral("chbIsWeighClosing"), QStringLiteral("Obsługa księgowania ważeń"), P, QStringLiteral("IsWeighClosing"),
            R::Changed, [](W &w) { return w.IsWeighClosing; });
    b.Check(QStringLiteral("chbProdIsRecipe"), QStringLiteral("Obsługa receptur"), P, QStringLiteral("IsProdRecipe"), R::Changed,
            [](W &w) { return w.IsProdRecipe; });
    b.Check(QStringLiteral("chbGateIsActive"), QStringLiteral("Obsługa przejazdów przez bramę"), P, QStringLiteral("GateIsActive"),
            R::Changed, [](W &w) { return w.GateIsActive; });
    // The gate photo folder is shared by the stations (KONFIGURACJA), saved by SaveSettings.
    b.Edit(QStringLiteral("edtGatePhotoFolder"), QString(), 255, QString(), QString(), R::FillOnly, nullptr);
    // Only the getter is filled in: with section and key empty, the row serves to show the folder
    // and names no place in the settings file. As with the station name, it reads through the
    // options pointer at the time of the call.
    m_saveTable.push_back({QStringLiteral("edtGatePhotoFolder"), QString(), QString(), TOptionType::String, R::FillOnly,
                           [o = m_options] { return o ? QVariant(o->GatePhotoFolder) : QVariant(); }});
    b.FixedOff(QStringLiteral("chbPadSignotecEnabled"), QStringLiteral("Obsługa podpisu SIGNOTEC"));
    b.FixedOff(QStringLiteral("chbIsLoggerOverload"), QStringLiteral("Monitoring przeciążenia wagi"));
    b.FixedOff(QStringLiteral("chbWorkWithSwitchBridges"), QStringLiteral("Obsługa wag jako pomostów"), P,
               QStringLiteral("WorkWithSwitchBridges"));
    b.FixedOff(QStringLiteral("ChBoxLoad"), QStringLiteral("Obsługa załadunku"));
    b.Stretch();
    PageCtrlWgt->addTab(opt3, QStringLiteral("Opcje 3"));

    // "Typy ważeń": the type list itself comes with the weighing-types page actions.
    auto *types = new QWidget(PageCtrlWgt);
    types->setObjectName(QStringLiteral("TabSheetWgtTypes"));
    b.Begin(types);
    b.Check(QStringLiteral("ChBoxBlockTransKind"),
            QStringLiteral("Zablokuj możliwość zmiany rodzaju ważenia (na panelu ważenia)"), P, QStringLiteral("BlockTrans"),
            R::Changed, [](W &w) { return w.BlockTrans; });
    b.Check(QStringLiteral("ChBoxAlwaysChooseWgtType"),
            QStringLiteral("Przed wykonaniem ważenia przypominaj o konieczności wyboru typu ważenia"), P,
            QStringLiteral("WgtControl"), R::Changed, [](W &w) { return w.WgtControl; });
    b.Check(QStringLiteral("ChBoxAutoWgtType"), QStringLiteral("Podczas drugiego ważenia automatycznie ustal typ ważenia"), P,
            QStringLiteral("AutoWgtTp"), R::Changed, [](W &w) { return w.AutoWgtTp; });
    b.Stretch();
    PageCtrlWgt->addTab(types, QStringLiteral("Typy ważeń"));

    // "Łączenie ważeń".
    auto *merge = new QWidget(PageCtrlWgt);
    merge->setObjectName(QStringLiteral("TabSheetMergeWgt"));
    b.Begin(merge);
    // The three switches of this tab are stored in a section of their own, so the constant is
    // local to this block.
    const QString M = QStringLiteral("Merge");
    b.Check(QStringLiteral("chbMergeFirstWgt"), QStringLiteral("Zezwól na łączenie pierwszych ważeń"), M,
            QStringLiteral("MergeIsFirstWgt"), R::Changed, [](W &w) { return w.MergeIsFirstWgt; });
    b.Check(QStringLiteral("chbMergeFinishWgt"), QStringLiteral("Zezwól na łączenie zakończonych ważeń"), M,
            QStringLiteral("MergeIsFinishWgt"), R::Changed, [](W &w) { return w.MergeIsFinishWgt; });
    b.Check(QStringLiteral("chbJoinFinishWgt"), QStringLiteral("Zezwól na parowanie ważeń"), M,
            QStringLiteral("JoinIsFinishWgt"), R::Changed, [](W &w) { return w.JoinIsFinishWgt; });
    b.Stretch();
    PageCtrlWgt->addTab(merge, QStringLiteral("Łączenie ważeń"));
    PageCtrlWgt->setCurrentIndex(0);

    // The rules of the page.
    auto on = [this](const char *name, void (TFormOptions::*rule)()) {
        // Connects a rule to toggled and not to clicked, so it also runs when code changes the
        // box. The rules depend on this: clearing ChBoxTara from another rule sets off
        // ChBoxTaraClick. A name that finds no check box is passed over silently, so a misspelt
        // one leaves its rule unconnected.
        if (auto *box = findChild<QCheckBox *>(QString::fromLatin1(name)))
            connect(box, &QCheckBox::toggled, this, [this, rule] { (this->*rule)(); });
    };
    on("ChBoxMultiWeight", &TFormOptions::ChBoxMultiWeightClick);
    on("ChBoxSingleWeight", &TFormOptions::ChBoxSingleWeightClick);
    on("ChBoxWarningSingleWgt", &TFormOptions::ChBoxWarningSingleWgtClick);
    on("ChBoxTara", &TFormOptions::ChBoxTaraClick);
    on("ChBoxAssembly", &TFormOptions::ChBoxAssemblyClick);
    on("chbRunApplication", &TFormOptions::chbRunApplicationClick);
    on("chbCloseApplication", &TFormOptions::chbCloseApplicationClick);
    on("chbGateIsActive", &TFormOptions::chbGateIsActiveClick);
    // The spin box needs a connection of its own, as the helper above handles check boxes only.
    // qOverload names the int signal, which Qt 5 needs because valueChanged has a second form
    // there.
    connect(days, qOverload<int>(&QSpinBox::valueChanged), this, [this] { EdtWarningSnglChange(); });
    return page;
}

// After the page is filled: the rules on the loaded values, then the lock.
void TFormOptions::PageHeaderFilled()
{
    // The loaded language entry, compared without letter case; none when no entry matches.
    const QString lang = m_options ? m_options->lang : QString();
    // Starts at -1, which clears the combo. AkcChangeLangExecute then has nothing to switch to
    // until the user picks an entry.
    int index = -1;
    for (int i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i].compare(lang, Qt::CaseInsensitive) == 0)
            index = i;
    CmbBoxLang->setCurrentIndex(index);
    // The choice starts locked each time the page is filled, whatever state it was left in.
    LockLanguage(true);
    // The rules are called by hand because toggled fires only on a change: a box that was unticked
    // and is loaded as unticked sends nothing, and its dependent controls would stay enabled.
    // ChBoxTaraClick is missing here because ChBoxSingleWeightClick ends by calling it.
    ChBoxMultiWeightClick();
    ChBoxSingleWeightClick();
    ChBoxWarningSingleWgtClick();
    EdtWarningSnglChange();
    ChBoxAssemblyClick();
    chbRunApplicationClick();
    chbCloseApplicationClick();
    chbGateIsActiveClick();
    // Bound only now, so that showing the stored value asks nothing.
    if (auto *box = findChild<QCheckBox *>(QStringLiteral("ChBoxAutomat")))
        connect(box, &QCheckBox::toggled, this, [this] { AutomatCheckClick(); });
}

namespace {
// Gives null when no child has both this name and this type, so a wrong template type looks the
// same as a missing control.
template <typename T> T *Find(const QObject *o, const char *name) { return o->findChild<T *>(QString::fromLatin1(name)); }
// A missing box counts as unticked, which lets the rules ask for a state without a null check of
// their own.
bool Ticked(const QObject *o, const char *name)
{
    auto *b = Find<QCheckBox>(o, name);
    return b && b->isChecked();
}
} // namespace

// Adding by hand makes sense only with multiple weighings on, so switching those off also clears
// the dependent box. Switching them on again only enables it; the earlier tick does not come back.
// The page must be built before this runs, since the dependent box is used without a null check.
void TFormOptions::ChBoxMultiWeightClick()
{
    auto *add = Find<QCheckBox>(this, "chbMultiWeightAdd");
    if (!Ticked(this, "ChBoxMultiWeight"))
        add->setChecked(false);
    add->setEnabled(Ticked(this, "ChBoxMultiWeight"));
}

// The tare options depend on single weighing, so this rule clears and disables them together, then
// lets two narrower rules settle what hangs on a second condition. ChBoxAutoSaveTara is left out
// of the enabling list because it follows ChBoxTara, not this box directly.
void TFormOptions::ChBoxSingleWeightClick()
{
    const bool single = Ticked(this, "ChBoxSingleWeight");
    auto *tara = Find<QCheckBox>(this, "ChBoxTara");
    auto *autoTara = Find<QCheckBox>(this, "ChBoxAutoSaveTara");
    if (!single) {
        // While the window fills, the three tare switches keep their stored values.
        tara->setChecked(false);
        autoTara->setChecked(false);
        // Only the three boxes in this loop wait for the window to be filled; ChBoxTara and
        // ChBoxAutoSaveTara are cleared during the fill as well. After it, unticking single
        // weighing by hand clears all five.
        if (m_filled)
            for (const char *n : {"ChBoxWarningSingleWgt", "ChBoxTaraDisabled", "ChBoxTaraOnlyManual"})
                Find<QCheckBox>(this, n)->setChecked(false);
    }
    // With single weighing on, these boxes become available but are not ticked, so the user
    // chooses them afresh after switching it off and on.
    EnableControls({tara, Find<QWidget>(this, "ChBoxWarningSingleWgt"), Find<QWidget>(this, "ChBoxTaraDisabled"),
                    Find<QWidget>(this, "ChBoxTaraOnlyManual")},
                   single);
    // Both calls are needed even though the boxes have signals: if neither box changed its tick,
    // no toggled fires, yet the auto-save box and the day counter still need their enabled state
    // worked out again.
    ChBoxTaraClick();
    ChBoxWarningSingleWgtClick();
}

// Both boxes must be ticked. During the fill the warning may still hold a stored tick while single
// weighing is off, and in that case the day counter and its label stay disabled.
void TFormOptions::ChBoxWarningSingleWgtClick()
{
    const bool on = Ticked(this, "ChBoxSingleWeight") && Ticked(this, "ChBoxWarningSingleWgt");
    EnableControls({Find<QWidget>(this, "EdtWarningSngl"), Find<QWidget>(this, "LblWarningDays")}, on);
}

// Keeps the unit in step with the number: 1 takes the singular text, 2 to 365 the plural one. It
// runs once after the fill too, because the label is created without a text.
void TFormOptions::EdtWarningSnglChange()
{
    if (auto *spin = Find<QSpinBox>(this, "EdtWarningSngl"))
        Find<QLabel>(this, "LblWarningDays")->setText(spin->value() == 1 ? strtxtOneDay : strtxtDays);
}

// Saving tares without asking is possible only where tares are saved at all, so the second box is
// cleared and disabled with the first. Ticking ChBoxTara enables it and leaves it unticked.
void TFormOptions::ChBoxTaraClick()
{
    auto *autoTara = Find<QCheckBox>(this, "ChBoxAutoSaveTara");
    const bool on = Ticked(this, "ChBoxTara");
    if (!on)
        autoTara->setChecked(false);
    autoTara->setEnabled(on);
}

// Unlike the tare and multiple weighing rules, this one only disables the two update boxes. Their
// ticks survive, so switching data sets off and on again brings back the earlier choice.
void TFormOptions::ChBoxAssemblyClick()
{
    const bool on = Ticked(this, "ChBoxAssembly");
    EnableControls({Find<QWidget>(this, "chbAssemblyIsUpdate"), Find<QWidget>(this, "chbAssemblyIsUpdDict")}, on);
}

// Only the path field's availability changes; a path already typed stays in it. The next two rules
// treat their fields the same way.
void TFormOptions::chbRunApplicationClick()
{
    EnableControls({Find<QWidget>(this, "fedtRunApplication")}, Ticked(this, "chbRunApplication"));
}

void TFormOptions::chbCloseApplicationClick()
{
    EnableControls({Find<QWidget>(this, "edtCloseApplication")}, Ticked(this, "chbCloseApplication"));
}

void TFormOptions::chbGateIsActiveClick()
{
    EnableControls({Find<QWidget>(this, "edtGatePhotoFolder")}, Ticked(this, "chbGateIsActive"));
}

// Switching the automat off ticks standard weighings, and switching it on asks for confirmation
// first. It is connected to toggled, so the untick made here after a refusal also runs it again.
void TFormOptions::AutomatCheckClick()
{
    auto *automat = Find<QCheckBox>(this, "ChBoxAutomat");
    if (!automat->isChecked()) {
        if (auto *normal = Find<QCheckBox>(this, "ChBoxNormalWgt"))
            normal->setChecked(true);
        return;
    }
    // AskQuestion, when set, takes the place of the built-in question, which lets a caller supply
    // the answer without a dialog.
    const bool yes = AskQuestion ? AskQuestion(strtxtAutomatActive) : AskYesNo(strtxtAutomatActive);
    // This change fires toggled and enters the method a second time through the unticked branch.
    // Refusing therefore also ticks ChBoxNormalWgt, just as switching the automat off by hand
    // does.
    if (!yes)
        automat->setChecked(false);
}

// ---------------------------------------------------------------------------
// The language.

void TFormOptions::LockLanguage(bool Locked)
{
    // The flag is what AkcShowLangExecute looks at to decide between locking and asking, so it
    // must change together with the controls below. The password button goes the opposite way to
    // the activate button: it shows only while locked, with a configuration at hand and no
    // language password set yet.
    m_languageLocked = Locked;
    CmbBoxLang->setEnabled(!Locked);
    AkcChangeLang->setEnabled(!Locked);
    BtnChangeLang->setVisible(!Locked);
    BtnChangeLang->setEnabled(!Locked);
    // Once set, the password is asked for by the language choice's own key only.
    if (auto *set = findChild<QPushButton *>(QStringLiteral("BtnSetServicePass")))
        set->setVisible(Locked && m_config && !IsServicePasswordSet(*m_config, spmLanguage));
}

// Works as a toggle. Locking again needs no password and happens at once; unlocking goes through
// the password prompt, and a refused or cancelled prompt leaves everything locked.
void TFormOptions::AkcShowLangExecute()
{
    if (!m_languageLocked) {
        LockLanguage(true);
        return;
    }
    // As with AskQuestion, a set AskServicePassword replaces the prompt window. Both ways ask for
    // the language password, the same one that decides whether the password button is shown.
    const bool ok = AskServicePassword ? AskServicePassword(spmLanguage)
                                       : ExecuteInputPass(this, spmLanguage, m_config, nullptr);
    if (ok)
        LockLanguage(false);
}

// Tells LanguageIndexOfName whether number 5 can be used. With the form resources or their
// translator not there yet, the answer is no, and Turkish then resolves to English.
bool TFormOptions::TurkishTextsExist()
{
    if (!FormRes || !FormRes->siLang_FormRes)
        return false;
    const TTextTable &table = FormRes->siLang_FormRes->Table;
    // One non-empty text is enough, so the search stops at the first hit; a partly translated
    // table counts as Turkish being there. The 5 must stay the number Turkish gets from its place
    // in the name list.
    for (const QString &key : ResourceTextKeys())
        if (!table.Text(key, 5).isEmpty())
            return true;
    return false;
}

// Runs in a fixed order: confirm, remember the old state, switch the texts, then write the
// settings. The old state has to be read before the switch and the writes, or UndoLanguageSwitch
// would have only the new values to put back.
void TFormOptions::AkcChangeLangExecute()
{
    const int index = CmbBoxLang->currentIndex();
    // No entry is selected when the loaded name matched none of the list; leaving here also keeps
    // the list access further down within its range.
    if (index < 0)
        return;
    const bool yes = AskQuestion ? AskQuestion(strtxtChangeLang_Qst) : AskYesNo(strtxtChangeLang_Qst);
    if (!yes)
        return;
    // What Cancel puts back: the language and the keys the switch writes.
    if (!m_languageUndo.Saved) {
        // Only the first switch is remembered. Going from Polish to German and then to Czech keeps
        // Polish as the state to return to, because the second pass finds the flag set.
        m_languageUndo.Saved = true;
        m_languageUndo.Language = ::ActiveLanguage();
        const bool autoCreate = m_config ? m_config->AutoCreate : false;
        if (m_config) {
            // AutoCreate is held off while the old values are read and gets its earlier value back
            // right after, so taking the snapshot leaves the configuration object's setting as it
            // was.
            m_config->AutoCreate = false;
            for (const auto &[section, key] : LanguageKeys())
                m_languageUndo.Values << m_config->ReadString(section, key, QString());
            m_config->AutoCreate = autoCreate;
        }
    }
    ProgressBar->show();
    SetProgress(10);
    const QString name = kLanguageNames[index];
    // The number and the name can differ: choosing Turkish without any Turkish texts activates
    // English, while the name written below is still "Turkish". LanguageIndexOfName decides again
    // whenever it is given that name.
    EnsureModuleDispacher()->SetActiveLanguage(LanguageIndexOfName(name));
    SetProgress(50);
    if (m_config) {
        // From here to Field4 the writes cover the same six keys that LanguageKeys lists. A key
        // added here must be added there as well, or undoing the switch would leave its new value
        // behind.
        m_config->WriteString(P, QStringLiteral("lang"), name);
        const QString k = QStringLiteral("TabKln");
        m_config->WriteString(k, QStringLiteral("Name"), EdtMainTbl->text().trimmed());
        // The field captions are read after the language has been switched; moving these writes
        // above SetActiveLanguage would store whatever the texts held before it.
        m_config->WriteString(k, QStringLiteral("Field1"), strOPT_NAME_);
        m_config->WriteString(k, QStringLiteral("Field2"), strOPT_ADDRESS_);
        m_config->WriteString(k, QStringLiteral("Field3"), strOPT_POSTAL_ADR_);
        m_config->WriteString(k, QStringLiteral("Field4"), strOPT_NIP_);
        SetProgress(90);
        // A failed save is logged and nothing more: the new language stays active and the method
        // runs on to its end.
        if (!m_config->Save())
            qWarning("language not saved: %s", qPrintable(m_config->LastError()));
    }
    // Kept outside the configuration block, so the loaded options follow the switch even when
    // there is no configuration to write to.
    if (m_options)
        m_options->lang = name;
    // The bar is hidden and set back to zero afterwards, so its next use doesn't start out full.
    SetProgress(100);
    ProgressBar->hide();
    ProgressBar->setValue(0);
}

// The order counts twice: the snapshot stores its values in this order and the undo pairs them up
// by position. The "lang" key must stay first, because UndoLanguageSwitch takes the old language
// name from value 0.
QList<std::pair<QString, QString>> TFormOptions::LanguageKeys()
{
    const QString k = QStringLiteral("TabKln");
    return {{P, QStringLiteral("lang")}, {k, QStringLiteral("Name")}, {k, QStringLiteral("Field1")},
            {k, QStringLiteral("Field2")}, {k, QStringLiteral("Field3")}, {k, QStringLiteral("Field4")}};
}

// Puts back what the first AkcChangeLangExecute remembered: the active language, then the six
// keys, then the name in the loaded options. Without a switch there is nothing to undo and it
// returns at once.
void TFormOptions::UndoLanguageSwitch()
{
    if (!m_languageUndo.Saved)
        return;
    // Cleared before the work starts, so a second call does nothing even if the save below fails.
    m_languageUndo.Saved = false;
    // The language comes back by the number remembered, not by its name, so this step works
    // without a configuration too.
    EnsureModuleDispacher()->SetActiveLanguage(m_languageUndo.Language);
    if (!m_config)
        return;
    const auto keys = LanguageKeys();
    // Bounded by both lists, because the snapshot holds no values when there was no configuration
    // at the time of the switch.
    for (int i = 0; i < keys.size() && i < m_languageUndo.Values.size(); ++i)
        m_config->WriteString(keys[i].first, keys[i].second, m_languageUndo.Values[i]);
    if (!m_config->Save())
        qWarning("language not restored in the settings file: %s", qPrintable(m_config->LastError()));
    // Value 0 is the old "lang" entry. The check on an empty list guards the same case of a
    // snapshot taken without a configuration.
    if (m_options && !m_languageUndo.Values.isEmpty())
        m_options->lang = m_languageUndo.Values[0];
}
