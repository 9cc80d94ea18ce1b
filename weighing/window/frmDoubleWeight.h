#pragma once
// The weighing window ("Ważenie"): first (entry), second (exit) and single weighings
// of vehicles and wagons on the selected scale. The widgets only show and collect:
// the rules are TWeighingController's (WeighingController.h).
//
// TFormDoubleWeight::Create (owner, options) builds the window; when a step of the
// building failed, IsReady() is false: such a window is not shown and never weighs
// (its opener reports ConstructionError()).
//
// The reading distributor feeds it through its TLiveMassWindow side (only readings of
// its own scale count); the measurement window reaches it through the measurement
// partners it installs in front of any others while it is open.
//
// Keys. The desktop keeps Alt+F4 (close), Alt+F1..Alt+F3 and Ctrl+F1..Ctrl+F12
// (window menu, run dialog, workspaces), so the card slots, the tare table and the
// plate list take keys that no desktop uses:
//   F1 customer add, F2..F12 tab one..eleven add (unchanged),
//   Ctrl+1 / Ctrl+2 / Ctrl+3 the weighing modes (unchanged), Ctrl+O packaging,
//   Shift+F1..Shift+F4 card slot data (in place of Ctrl+F1..F4),
//   Ctrl+Shift+F1..Ctrl+Shift+F4 clear a card slot (in place of Alt+F1..F4),
//   Ctrl+Shift+F10 tare table (in place of Ctrl+F10), Ctrl+Shift+F11 plate list
//   (in place of Ctrl+F11).
#include "core/vykTestSeam.h"
#include <QDialog>
#include <QList>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/widgets/vykUtilsWidgets.h"
#include "shell/ReadingDistributor.h"
#include "weighing/window/WeighingController.h"

class QKeyEvent;
class QTimer;
class QToolBar;
class TFormCmbCardNbr;
class TCardRec;
class TModuleCard;
class TFrameCardRead;
class QCheckBox;
class QComboBox;
class QTabBar;
class QVBoxLayout;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TFrmWeight;
class TFrmWgtType;
class TFrameCmpList;
class TFrameExt;
class TCmbGridDriver;
class TCnfTable;
class TDictDataSource;
class TFrameWeightAddings;
class ICompositionPanel;
class TFrmWeightDiv;
class TDoubleWeightDevices;
class TStabilityPartners;
class TWeighingWindowAxles;
class TWeightOpt;

class TFormDoubleWeight;

// What other parts of the program add to the window's side panel and split panel
// besides the side frames, the split-and-dirt row and the window before a weighing
// that the window builds itself. No part of this station adds frames (the builders
// stay empty; tests put a failing one there); an accounting link adds its actions.
struct TDoubleWeightFrames
{
    // Builds the side frames into the side panel; may raise (the window is then not ready).
    TTestSeam<void(TFormDoubleWeight *Window, QWidget *SidePanel)> BuildSideFrames;
    // Builds the split entry frame into its panel.
    TTestSeam<void(TFormDoubleWeight *Window, QWidget *SplitPanel)> BuildSplitFrame;
    // Adds the actions of a link to another system (an accounting system) to the window.
    std::function<void(TFormDoubleWeight *Window)> AddLinkActions;
};
TDoubleWeightFrames &DoubleWeightFrames();

class TFormDoubleWeight : public QDialog, public TLiveMassWindow
{
    Q_OBJECT
public:
    static TFormDoubleWeight *Create(QWidget *Owner, TWeightOpt *Options);
    ~TFormDoubleWeight() override;

    bool IsReady() const { return m_ctl.Ready; }
    QString ConstructionError() const { return m_constructionError; }
    weighwin::TWeighingController &Controller() { return m_ctl; }
    // The train panel, axle page, axle and train measuring and loading of the window.
    TWeighingWindowAxles *Axles() const { return m_axles.get(); }
    TWeightOpt *Options() const { return m_options; }

    // ---- controls ----
    QWidget *PnlCarNbr = nullptr;
    QLineEdit *EdtCarNbr = nullptr;
    QLineEdit *EdtTrailer = nullptr;
    QDoubleSpinBox *EdtTara = nullptr;
    QLabel *LblCarNbr = nullptr;
    QLabel *LblTrailer = nullptr;
    QLabel *LblTara = nullptr;
    QLabel *LblTaraUnit = nullptr;
    QWidget *PnlWgtTypes = nullptr;
    TFrmWgtType *WgtTypeFrame = nullptr;
    QWidget *PnlCmp = nullptr;
    TFrameCmpList *FrameCmpLst1 = nullptr;
    QPushButton *pnlWeighingFirst = nullptr;
    QPushButton *pnlWeighingSecond = nullptr;
    QPushButton *pnlWeighingSingle = nullptr;
    QWidget *PnlSplit = nullptr;
    QWidget *ScrollBoxFields = nullptr;
    TFrmWeight *FrameCustomer = nullptr;
    std::array<TFrmWeight *, 11> TabFrames{};
    std::array<TFrmWeight *, 8> InfoFrames{};
    QWidget *PnlScaleNbr = nullptr;
    std::array<QPushButton *, 5> LblScale{};
    QLabel *PnlWeightIn = nullptr;
    QLabel *PnlWeightOut = nullptr;
    QLabel *PnlNetto = nullptr;
    QLabel *LblBrutto = nullptr;
    QLabel *LblTara_ = nullptr;
    QLabel *LblNetto = nullptr;
    // The number the stored weighing was given, shown with its masses.
    QLabel *LblWgtNumber = nullptr;
    QDoubleSpinBox *seDeclMass = nullptr;
    QLabel *LblMeasure = nullptr;
    QLabel *LblInfo = nullptr;
    // The column of links under the reading (WeighingSideLinks.cpp): the first
    // weighings, the weighing list, the data sets, the stock window, the report, the
    // receipt print and the remote support. Each opens its window once at a time.
    QWidget *pnlLabels = nullptr;
    QLabel *LblTranzyt = nullptr;
    QLabel *LblWgtList = nullptr;
    QLabel *LblDataSets = nullptr;
    // "Magazyn": the stock window (with the stock option).
    QLabel *lblStores = nullptr;
    QLabel *LblReport = nullptr;
    QLabel *LblPrint = nullptr;
    QPushButton *BtnWeight = nullptr;
    QPushButton *BtnZero = nullptr;
    QPushButton *btnCustomWeighing = nullptr;
    QWidget *PnlExt = nullptr;
    TFrmWeightDiv *FrmWeightDiv1 = nullptr;
    TFrameExt *FrameExt = nullptr;
    TFrameWeightAddings *FrameWeightAddings = nullptr;
    // The camera window, the position file and the add-new commands (DoubleWeightDevices.h).
    TDoubleWeightDevices *Devices = nullptr;

    QAction *AkcDoMeasure = nullptr;
    QAction *AkcZero = nullptr;
    QAction *AkcClearData = nullptr;
    QAction *AkcConstantData = nullptr;
    QAction *AkcMinimize = nullptr;
    QToolBar *ToolBarCmp = nullptr; // "Wyczyść dane", "Zachowaj dane", "Minimalizuj"
    QAction *AkcSetWeighingFist = nullptr;
    QAction *AkcSetWeighingSecond = nullptr;
    QAction *AkcSetWeighingSingle = nullptr;
    QAction *AkcTaraFromTbl = nullptr;
    QAction *AkcCarNbrList = nullptr;
    QAction *AkcOpak = nullptr;
    QAction *AkcZeroTara = nullptr;
    QAction *AkcAddNewCustomer = nullptr;
    std::array<QAction *, 11> AkcAddNewTab{};
    std::array<QAction *, 4> AkcCard{};
    std::array<QAction *, 4> AkcDelCard{};
    QAction *AkcWeighingManual = nullptr;
    QAction *AkcWeighingItem = nullptr;
    QAction *AkcCustomPreview = nullptr;

    // The chosen mode panel (0 none, 1 first, 2 second, 3 single).
    int WeighingMode() const { return m_mode; }
    void SetWeighingMode(int Mode, bool FocusPlate);
    void ChooseWeighingMode(bool Flag);

    // The plate accepted (Enter): an open first weighing of the plate is loaded for its
    // second weighing; otherwise the tare of the vehicle is filled from its stored tares.
    void AcceptVehicleNumber();
    // The outer displays of the window's scale remember the plate (and go back to the
    // mass when they show texts by themselves).
    void ShowPlateOnOuterDisplays(const QString &Plate);
    // On a small-weighing scale no vehicle is weighed: the plate is "- - -" and the
    // vehicle fields are off; on the other scales they are on again.
    void ApplySmallWeighingMode();
    // Shows a loaded first weighing.
    void ShowStoredWeighing();
    // Opens a stored weighing for a mass update (0 ends it).
    void StartMassUpdate(int WeighingId);
    // The reset for the next vehicle.
    void ClearData(bool ClearPlate, bool ClearAxleMeasurements);
    // Copies the fields into the controller's entry and the record's first part.
    void StoreFields();
    // The weighing request behind the big button and the custom-weighing menu.
    void DoMeasure(int RequestMode);
    // Text typed into the customer or a dictionary field without picking an entry:
    // the entry it names is taken; otherwise the operator is asked (or, for a table
    // that must be filled, told) and false means the weighing waits (WeighingLookups.cpp).
    bool ResolveTypedEntries();
    void AkcZeroExecute();
    // A scale shape clicked: that scale becomes the window's scale.
    void ChooseScale(int Number);

    // The masses after a store (kg; below 0 a panel stays empty). They stay shown after
    // the window is cleared for the next vehicle, until its plate is typed.
    void ShowMasses(double Entry, double Exit, double Net, int RecordKind);

    // TLiveMassWindow
    bool IsLiveMassWindowOpen() const override { return isVisible(); }
    void ShowLiveMass(int ScaleNo, double Mass, const QString &MeasureLabel) override;
    void ShowNoLiveMass(int ScaleNo) override;
    void ShowScaleStatus(int ScaleNo, const QString &Text, int Kind) override;
    void ShowValidReadingColors();
    void ShowNoReadingColors();

    // ---- split parts (WeighingParts.cpp) ----
    // One tab per part not marked deleted and, while there is room, an add tab that
    // turns into a copy of the last part; the fields show the part of the chosen tab.
    QWidget *pnlDivider = nullptr;
    QComboBox *cmbDivider = nullptr; // 0 by percentage, 1 by mass
    QTabBar *TabSetDivider = nullptr;
    QAction *AkcDivideDelete = nullptr;
    // The part of the chosen tab (0 while the tabs are hidden).
    int GetActivePartIndex() const;
    // Copies the fields into the PartIndex-th active part; false when there is none.
    bool StoreFieldsToPart(int PartIndex);
    void ShowPartFields(int PartIndex);
    // The customer, dictionary and info fields take changes only for a new weighing or,
    // at a second weighing, with ChangeParams; the customer of a weighing of a multiple
    // weighing never. An add-new command follows its field unless the user lacks its right.
    void ApplyPartFieldsEnabled();
    void RebuildDividerTabs(int SelectIndex);
    void ApplyScaleToDividerFrame();
    void ResetSplitControls();
    // Deletes the part of the chosen tab (a stored part is only marked deleted).
    void DeleteSelectedPart();
    // The tabs' menu (delete) opens only over the chosen tab of more than two.
    bool DividerMenuOffered(int TabIndex) const;

    // ---- plate drop-down (WeighingPlateList.cpp) ----
    QPointer<TFormCmbCardNbr> PlateDropDown;
    QTimer *TmrCarNbr = nullptr;
    QAction *AkcCmbGridCarNbr = nullptr;
    // Opens the list under the plate (not in the first or single mode without data sets).
    void ShowPlateDropDown();
    // Takes the list's row (Picked, or any plate typed): its first weighing is loaded.
    void AcceptPickedVehicle(bool Picked);
    // After an accepted plate: the trailer, or the customer when the trailer is locked.
    void FocusAfterPlate();
    void HidePlateDropDown();

    // ---- the links under the reading (WeighingSideLinks.cpp) ----
    QWidget *BuildSideLinks(QWidget *Parent);
    void OpenSideLink(const QString &Link);

    // ---- data sets (WeighingDataSets.cpp) ----
    QTimer *TimerSearchAssembly = nullptr;
    // The data sets of the accepted plate (once per plate): chosen, they fill the window.
    void SearchDataSetsForPlate();
    // A data-set row taken from the plate list: a new weighing filled from that data set.
    void ApplyPickedDataSet(int CardId);
    static void takeFirstProduct(TModuleCard *Cards, TCardRec &Card);
    // Fills the window from a data set; WithStoredWeighing: its open first weighing is loaded.
    void ApplyDataSet(const TCardRec &Card, bool WithStoredWeighing);
    void FillFromDataSet(const TCardRec &Card);

    // ---- wagon sets (WeighingCompositions.cpp) ----
    // The side panel's wagon-set page, none without it.
    ICompositionPanel *CompositionPanel() const;
    // A wagon of a set (by its number or its wagon entry) into the weighing being
    // prepared: its data set fills the window, a new weighing takes the set's customer
    // (locked) and product, and the part keeps the wagon entry for the store's link.
    // True when the wagon's data set was found.
    bool ApplyCompositionEntry(const QString &Text, int SetId, int WagonEntryId);

    // ---- packaging (WeighingPackaging.cpp) ----
    // The packaging window for the part of the chosen tab (with the side panel's
    // containers page only); the page then shows that part's lines again.
    void AkcOpakExecute();
    // The drop-down lists of the plate and of the lookup fields: hidden while the
    // program is in the background (they are tool windows above every program),
    // closed while a dictionary editor is open over the window.
    void HideDropDownGrids();
    void CloseDropDownGrids();
    // Opens the drop-down list of a lookup field (-1 the customer, 0.. the tables) on
    // the dictionary read again for the field's text, the field focused: after its
    // entries were copied from another system. False when the field is not shown.
    bool ReopenLookupPicker(int Table);
    // After a refused request: selects the part's split tab and focuses the field.
    void FocusRefusedField(int PartIndex, int FieldCode);
    std::vector<TFrmWeight *> lookupFrames() const;
    void ShowPartPackaging();
    bool HasPackagingPage() const;

    // ---- card slots (WeighingCardSlots.cpp) ----
    std::array<TFrameCardRead *, 4> CardSlots{};
    bool IsCardSlotUsable(int Slot) const;
    // The slot's number looked up; a known data set fills the window, an unknown one
    // opens the data-set editor for it.
    void InsertCardData(int Slot);
    void ClearCardSlot(int Slot);
    // A card read by a reader into its slot (1 to 49 characters): looked up and shown as
    // a known or an unknown card; a known card's data set fills the window. With
    // "Ważenie automatyczne" ticked a known card in the first slot starts the weighing,
    // at most once in 5 seconds (TimerCardEnabled).
    void ReadCard(int Slot, const QString &Number);
    QCheckBox *chbAutomatWgt = nullptr; // shown with [Card1] AutoWeight
    QTimer *TimerCardEnabled = nullptr;

public Q_SLOTS:
    void reject() override; // Esc: not while a store runs

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TFormDoubleWeight(QWidget *Owner, TWeightOpt *Options);
    void build();
    void buildActions();
    void buildFields(QWidget *Parent);
    void chooseScaleAtStart();
    // The outer displays' control strip, when a display of the chosen scale allows it.
    void buildDisplayStrip(QWidget *Panel);
    // ---- lookup fields (WeighingLookups.cpp); Table -1 customer, 0..10 tabs ----
    void buildLookupDrivers();
    TFrmWeight *lookupFrame(int Table) const;
    TCnfTable *lookupTable(int Table) const;
    QString filterPlate(bool Cleared) const;
    int filterCustomer(bool Cleared) const;
    void leaveCustomer();
    void leaveTab(int Table);
    bool findTypedEntry(int Table, const QString &Text, int &Id, int &Id2, QString &Name, QString &Code);
    void fillTareFromTable();
    void showPart();
    // The larger fonts of a station with [Params] IsBigControls.
    void applyLargeLayout();
    // The loaded first weighing is no longer completed: its fields take changes again.
    void forgetFirstWeighing();
    void applyModePanels();
    std::vector<QWidget *> dataPanels() const;
    double kgFromEdit(double Shown) const;
    double shownFromKg(double Kg) const;
    bool startMeasurement(int MeasureKind, int UpdateId);
    // The controls and shortcuts taken away while a store runs, and given back.
    void blockWhileStoring(bool Running);
    THeldActions m_blockedActions;
    void buildSplitParts(QWidget *Parent, QVBoxLayout *Layout);
    void dividerTabChanged(int NewTab);
    void showSplitOfStoredWeighing();
    void buildPlateList();
    void installContainerHooks(); // WeighingContainers.cpp
    void buildDataSets();
    void buildCardSlots(QWidget *Parent, QVBoxLayout *Layout);
    void resetEntryExtras(); // split tabs, plate list, data-set search, packaging page
    // The masses of the last stored weighing give way to the next vehicle's.
    void clearShownResult();
    void setupCompositionPanel();
    void updateCompositionPanel();
    TWeighingSingleItem *packagingPart();
    void plateSearch();
    bool plateListKey(const QKeyEvent *Key);

    TWeightOpt *m_options;
    weighwin::TWeighingController m_ctl;
    int m_mode = 0;
    bool m_busy = false;
    bool m_resultShown = false; // the panels show the weighing just stored
    std::array<TCmbGridDriver *, 12> m_lookupDrivers{}; // customer, tabs one..eleven
    std::array<TDictDataSource *, 12> m_lookupSources{};
    int m_dividerTab = 0;
    bool m_rebuildingTabs = false;
    QString m_lastDataSetPlate;
    QString m_constructionError;
    std::unique_ptr<TStabilityPartners> m_partners;
    std::unique_ptr<TWeighingWindowAxles> m_axles;
    TStabilityPartners *m_previousPartners = nullptr;
    bool m_customerFromSet = false;
};

extern QPointer<TFormDoubleWeight> FormDoubleWeight;
