/*
 * Builds and drives the window in which a vehicle is weighed, while the controller m_ctl holds the
 * record and does the measuring and storing. An accepted plate either loads its open first
 * weighing or starts a new one with the tare from the table; DoMeasure() then copies the edits
 * into m_ctl.Entry and hands over. The controller calls back through m_ctl.Hooks, and the
 * measurement window through the partners installed in the constructor. Live readings reach the
 * panels through the Show functions, which ignore scales other than the chosen one. m_busy marks
 * changes made by code, m_resultShown a stored result still on screen.
 */
#include "weighing/window/frmDoubleWeight.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "devices/frameDisplayManualControl.h"
#include "devices/vykDisplayOuter.h"
#include "weighing/frames/frameDirtList.h"

#include "weighing/frames/CompositionPanel.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QCloseEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/frmWgtType.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frameCmpList.h"
#include "dictionaries/frmCmbGrid.h"
#include "scale/Scale.h"
#include "scale/frmFormStability.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/WeighingWindowAxles.h"
#include "weighing/frames/frameExt.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/frames/frmWndBeforeWgt.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmChooseCar.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "weighing/sidewin/frmVehTara.h"
#include "weighing/window/WeighingDevices.h"
#include "weighing/station/frmScaleProtect.h"
#include "weighing/window/DoubleWeightDevices.h"

using namespace weighwin;

// The open weighing window, or null. The constructor sets it and the destructor clears it if it
// still points to that window.
QPointer<TFormDoubleWeight> FormDoubleWeight;

// One shared set of hooks for the whole program. build() calls those that are set while a window
// is constructed, so a hook has to be filled in before the window is created to have an effect on
// it.
TDoubleWeightFrames &DoubleWeightFrames()
{
    static TDoubleWeightFrames frames;
    return frames;
}

namespace {

const QColor LightYellow(255, 255, 168);

// The measurement window reaches the weighing window through these partners while
// it is open; what concerns the service window goes on to the partners before.
class TDoubleWeightPartners : public TStabilityPartners
{
public:
    TDoubleWeightPartners(TFormDoubleWeight *Form, TStabilityPartners *Next) : m_form(Form), m_next(Next) {}
    bool WeighingWindowOpen() override { return m_form && m_form->isVisible() && m_form->Controller().Measuring(); }
    bool SaveMeasuredWeighing(int Kind, int Alibi, int Caller) override
    {
        if (!m_form)
            return false;
        // A refused store also ends the measurement window, so it does not go on waiting for a
        // weighing that will not be stored.
        const bool ok = m_form->Controller().SaveMeasuredWeighing(Kind, Alibi, Caller, false);
        if (!ok)
            cancelMeasurement();
        return ok;
    }
    // Nothing stored: the measurement ends without its OK.
    static void cancelMeasurement()
    {
        if (!FormStability)
            return;
        // The cancel is left to the event loop, because this code may be running inside a call
        // from the measurement window itself and that call should return first. By then the window
        // can be gone, hence the QPointer and the second test.
        QPointer<TFormStability> f(FormStability);
        QTimer::singleShot(0, f, [f] {
            if (f && f->AkcCancel)
                f->AkcCancel->trigger();
        });
    }
    void StartSaveMeasuredWeighing(int Kind, int Alibi, int Caller, std::function<void(bool)> Done) override
    {
        if (!m_form) {
            Done(false);
            return;
        }
        // The outcome arrives later through Done. On a failure the cancel is only queued here, so
        // Done(false) runs before the measurement window is actually cancelled. When the weighing
        // window is gone, Done(false) is called at once and nobody is left waiting.
        m_form->Controller().StartSaveMeasuredWeighing(Kind, Alibi, Caller, false, [Done](bool ok) {
            if (!ok)
                cancelMeasurement();
            Done(ok);
        });
    }
    void WeighingAfterWeighingSaved() override
    {
        if (m_form)
            m_form->Controller().AfterWeighingSaved();
    }
    void ClearWeighingDetails() override
    {
        if (m_form)
            m_form->Controller().Record().Details.Clear();
    }
    void AddWeighingDetail(int Kind, int Order, double Mass) override
    {
        // The stability window's reading becomes the detail line's exact mass here.
        if (m_form && std::isfinite(Mass))
            m_form->Controller().Record().Details.AddDetail(Kind, Order, TDecimal::FromDouble(Mass), 0);
    }
    int WeighingKind() override { return m_form ? m_form->Controller().Record().WeighingKind : 0; }
    QString WeighingVehicleNumber(int Which) override
    {
        if (!m_form)
            return QString();
        const TWeighingItem &r = m_form->Controller().Record();
        return Which == 2 ? r.TrailerNumber : r.CarNumber;
    }
    double GetVehicleTare(const QString &Plate) override
    {
        if (!m_form)
            return 0;
        TDecimal tare;
        TDateTime date = 0;
        m_form->Controller().Module()->GetVehicleTare(Plate, tare, date);
        return tare.ToDouble(); // the stability window's partner answers in doubles
    }
    bool ServiceWindowOpen() override { return m_next && m_next->ServiceWindowOpen(); }
    bool SaveServiceReading(int k, int a) override { return m_next && m_next->SaveServiceReading(k, a); }
    void ServiceAfterWeighingSaved() override
    {
        if (m_next)
            m_next->ServiceAfterWeighingSaved();
    }
    void ServiceClearVehicleNumber() override
    {
        if (m_next)
            m_next->ServiceClearVehicleNumber();
    }

private:
    QPointer<TFormDoubleWeight> m_form;
    // Not owned: these are the partners that were installed before the window opened, and the
    // window's destructor installs them again.
    TStabilityPartners *m_next;
};

// Changes the palette only. The background shows on labels that fill their own background, which
// build() switches on for LblMeasure and LblInfo.
void setPanelColors(QWidget *w, const QColor &Back, const QColor &Text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Back);
    p.setColor(QPalette::WindowText, Text);
    w->setPalette(p);
}

QLabel *massPanel(QWidget *Parent, const char *Name)
{
    auto *l = new QLabel(Parent);
    l->setObjectName(QString::fromLatin1(Name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(140);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFormDoubleWeight *TFormDoubleWeight::Create(QWidget *Owner, TWeightOpt *Options)
{
    return new TFormDoubleWeight(Owner, Options);
}

TFormDoubleWeight::TFormDoubleWeight(QWidget *Owner, TWeightOpt *Options)
    : QDialog(Owner), m_options(Options), m_ctl(Options)
{
    setObjectName(QStringLiteral("FormDoubleWeight"));
    setWindowTitle(QStringLiteral("Ważenie"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before build(), so whatever is called during the construction already finds the window
    // here.
    FormDoubleWeight = this;
    try {
        if (!m_options)
            throw std::runtime_error("no station options");
        build();
        m_ctl.Ready = true;
    } catch (const std::exception &e) {
        // An exception does not leave the constructor: the object stays alive but not ready, with
        // the text kept in m_constructionError. build() may have stopped at any point, so pointers
        // to later controls cannot be relied on, and AkcDoMeasure itself is tested before use.
        m_ctl.Ready = false;
        m_constructionError = QString::fromLocal8Bit(e.what());
    }
    if (!m_ctl.Ready) {
        if (AkcDoMeasure)
            AkcDoMeasure->setEnabled(false);
        return;
    }
    // The earlier partners are read before the new ones go in, as TDoubleWeightPartners passes the
    // service window's calls on to them. A window that is not ready has returned above and leaves
    // the partners as they were.
    m_previousPartners = StabilityPartners();
    m_partners = std::make_unique<TDoubleWeightPartners>(this, m_previousPartners);
    SetStabilityPartners(m_partners.get());
}

TFormDoubleWeight::~TFormDoubleWeight()
{
    // The drop-downs are windows of their own: none outlives the fields it serves.
    CloseCmbGridPickers();
    // The old partners go back only while this window's are still the installed ones; partners
    // somebody else has put in since then are left in place.
    if (m_partners && StabilityPartners() == m_partners.get())
        SetStabilityPartners(m_previousPartners);
    if (m_options) {
        // The tables belong to the station options and outlive the window, while the frames bound
        // to them are destroyed with it. Unbinding keeps the tables from holding pointers to
        // deleted frames.
        for (auto &t : m_options->DictionaryTables)
            if (t && t->LookupFrame)
                t->BindLookupFrame(nullptr);
        if (m_options->CustomerTable)
            m_options->CustomerTable->BindLookupFrame(nullptr);
        ShowPlateOnOuterDisplays(QString());
        // The scales stay connected when the options demand open devices or the connection was
        // made at program start. Scale 1 is selected again in either case.
        if (!m_options->MustKeepDevicesOpen() && !m_options->ConnAtStart)
            m_options->CloseScales();
        m_options->SelectScale(1, true);
    }
    if (FormDoubleWeight == this)
        FormDoubleWeight = nullptr;
}

void TFormDoubleWeight::blockWhileStoring(bool Running)
{
    // While a store waits between its tries nothing of the window may start another
    // weighing or change the one being stored: its controls and shortcuts go, and
    // come back as they were when the store has ended. The window keeps painting and
    // its readings keep coming.
    if (Running)
        m_blockedActions.Hold(findChildren<QAction *>());
    else
        m_blockedActions.Release();
    setEnabled(!Running);
}

void TFormDoubleWeight::closeEvent(QCloseEvent *Event)
{
    // The store holds the window's record until it has ended.
    if (m_ctl.Storing()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

void TFormDoubleWeight::reject()
{
    // Escape in a dialog calls reject() without a close event, so the guard in closeEvent() would
    // not catch it.
    if (!m_ctl.Storing())
        QDialog::reject();
}

// The edits hold the station's mass unit, the record holds kilograms. With 1000 kg per unit a
// shown 12.5 is 12500 kg, and shownFromKg() turns 12500 back into 12.5.
double TFormDoubleWeight::kgFromEdit(double Shown) const { return Shown * m_options->GetKgPerMassUnit(); }
double TFormDoubleWeight::shownFromKg(double Kg) const { return Kg * m_options->GetMassUnitPerKg(); }

// The order of the steps matters. The actions come first because the buttons and rows are tied to
// them. The hooks, Devices and m_axles must exist before chooseScaleAtStart(), since ChooseScale()
// tells the last two about the scale. buildDisplayStrip() follows it because it reads which scale
// is selected, and ClearData() runs near the end because it touches nearly all the controls. An
// exception at any step ends in the constructor's catch.
void TFormDoubleWeight::build()
{
    TWeightOpt &o = *m_options;
    auto *outer = new QHBoxLayout(this);
    auto *left = new QWidget(this);
    auto *lay = new QVBoxLayout(left);
    outer->addWidget(left, 1);
    buildActions();

    // Plate, trailer, tare.
    PnlCarNbr = new QWidget(left);
    auto *g = new QGridLayout(PnlCarNbr);
    LblCarNbr = new QLabel(strTXT_CAR_NUMBER, PnlCarNbr);
    g->addWidget(LblCarNbr, 0, 0);
    EdtCarNbr = new QLineEdit(PnlCarNbr);
    EdtCarNbr->setObjectName(QStringLiteral("EdtCarNbr"));
    sidewin::SetUpPlateEdit(EdtCarNbr, m_options, 25, true);
    g->addWidget(EdtCarNbr, 0, 1);
    buildPlateList();
    buildDataSets();
    auto *btnTara = new QToolButton(PnlCarNbr);
    btnTara->setDefaultAction(AkcTaraFromTbl);
    g->addWidget(btnTara, 0, 2);
    LblTrailer = new QLabel(strtxtTrailerNbrCaption, PnlCarNbr);
    g->addWidget(LblTrailer, 1, 0);
    EdtTrailer = new QLineEdit(PnlCarNbr);
    EdtTrailer->setObjectName(QStringLiteral("EdtTrailer"));
    sidewin::SetUpPlateEdit(EdtTrailer, m_options, 30, true);
    g->addWidget(EdtTrailer, 1, 1);
    LblTara = new QLabel(QStringLiteral("TARA"), PnlCarNbr);
    g->addWidget(LblTara, 2, 0);
    EdtTara = new TDecimalSpinBox(PnlCarNbr);
    EdtTara->setObjectName(QStringLiteral("EdtTara"));
    // A starting limit of 60000 kg in the shown unit; ChooseScale() replaces it with the load of
    // the scale chosen.
    EdtTara->setMaximum(shownFromKg(60000));
    // Unit index 0 shows whole numbers, 1 three decimals and any other index two. The declared
    // mass further down follows the same rule.
    SetSpinEditDecimals(EdtTara, o.MassUnitIdx == 0 ? 0 : o.MassUnitIdx == 1 ? 3 : 2);
    EdtTara->setEnabled(!o.TaraBlock);
    g->addWidget(EdtTara, 2, 1);
    LblTaraUnit = new QLabel(o.GetMassUnitName(), PnlCarNbr);
    g->addWidget(LblTaraUnit, 2, 2);
    for (QWidget *w : {static_cast<QWidget *>(LblTara), static_cast<QWidget *>(EdtTara),
                       static_cast<QWidget *>(LblTaraUnit), static_cast<QWidget *>(btnTara)})
        w->setVisible(o.SingleWeight);
    // Hiding the button would leave its shortcut working, so the action itself is switched off too
    // where single weighing is not used.
    AkcTaraFromTbl->setEnabled(o.SingleWeight);
    lay->addWidget(PnlCarNbr);
    buildCardSlots(left, lay);

    // Weighing type.
    PnlWgtTypes = new QWidget(left);
    PnlWgtTypes->setObjectName(QStringLiteral("PnlWgtTypes"));
    new QHBoxLayout(PnlWgtTypes);
    WgtTypeFrame = TFrmWgtType::CreateForWeighing(this, PnlWgtTypes, o.WgtControl);
    WgtTypeFrame->SelectById(qint16(o.InOutDef));
    if (o.BlockTrans)
        WgtTypeFrame->DisableCombo();
    lay->addWidget(PnlWgtTypes);

    // The own enterprise the weighing is made for: chosen here only with ChooseCmp.
    PnlCmp = new QWidget(left);
    PnlCmp->setObjectName(QStringLiteral("PnlCmp"));
    FrameCmpLst1 = new TFrameCmpList(this, PnlCmp, QStringLiteral("FrameCmpLst1"), m_options);
    if (o.ChooseCmp)
        connect(FrameCmpLst1->CmbBoxCmp, &QComboBox::activated, this, [this] { SafeSetFocus(EdtCarNbr); });
    else
        FrameCmpLst1->DisableChoice();
    // Beside the enterprise: clearing the window, keeping its data for the next vehicle
    // and minimising the program.
    ToolBarCmp = new QToolBar(PnlCmp);
    ToolBarCmp->setObjectName(QStringLiteral("ToolBarCmp"));
    ToolBarCmp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBarCmp->addAction(AkcClearData);
    ToolBarCmp->addAction(AkcConstantData);
    ToolBarCmp->addAction(AkcMinimize);
    PnlCmp->layout()->addWidget(ToolBarCmp);
    lay->addWidget(PnlCmp);

    // Mode panels.
    auto *modes = new QWidget(left);
    auto *ml = new QHBoxLayout(modes);
    // A click on a checkable button flips its check by itself, whether or not the mode is allowed.
    // The action ends in applyModePanels(), which sets the checks again from m_mode. Auto-default
    // is off so that Enter in an edit does not press one of these buttons.
    auto modeButton = [&](const char *Name, const QString &Text, QAction *Action) {
        auto *b = new QPushButton(Text, modes);
        b->setObjectName(QString::fromLatin1(Name));
        b->setCheckable(true);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, Action, &QAction::trigger);
        ml->addWidget(b);
        return b;
    };
    pnlWeighingFirst = modeButton("pnlWeighingFirst", QStringLiteral("Pierwsze ważenie (Ctrl+1)"), AkcSetWeighingFist);
    pnlWeighingSecond = modeButton("pnlWeighingSecond", QStringLiteral("Drugie ważenie (Ctrl+2)"), AkcSetWeighingSecond);
    pnlWeighingSingle = modeButton("pnlWeighingSingle", QStringLiteral("Pojedyncze ważenie (Ctrl+3)"), AkcSetWeighingSingle);
    pnlWeighingFirst->setVisible(o.DoubleWeight);
    pnlWeighingSecond->setVisible(o.DoubleWeight);
    pnlWeighingSingle->setVisible(o.SingleWeight);
    lay->addWidget(modes);

    // The split entry frame (built by its own part of the program).
    PnlSplit = new QWidget(left);
    PnlSplit->setObjectName(QStringLiteral("PnlSplit"));
    new QVBoxLayout(PnlSplit);
    FrmWeightDiv1 = new TFrmWeightDiv(PnlSplit);
    FrmWeightDiv1->setObjectName(QStringLiteral("FrmWeightDiv1"));
    PnlSplit->layout()->addWidget(FrmWeightDiv1);
    FrmWeightDiv1->Init(m_options);
    FrmWeightDiv1->SetSplitMode(o.DivPercentDefIdx == 1, false);
    FrmWeightDiv1->SetDirtVisible(o.ElemDirtActive, false);
    PnlSplit->setVisible(o.DivPercent || o.ElemDirtActive);
    if (DoubleWeightFrames().BuildSplitFrame)
        DoubleWeightFrames().BuildSplitFrame(this, PnlSplit);
    lay->addWidget(PnlSplit);
    buildSplitParts(left, lay);

    ScrollBoxFields = new QWidget(left);
    ScrollBoxFields->setObjectName(QStringLiteral("ScrollBox"));
    new QVBoxLayout(ScrollBoxFields);
    buildFields(ScrollBoxFields);
    buildLookupDrivers();
    lay->addWidget(ScrollBoxFields);

    // Scales.
    PnlScaleNbr = new QWidget(left);
    PnlScaleNbr->setObjectName(QStringLiteral("PnlScaleNbr"));
    auto *sl = new QHBoxLayout(PnlScaleNbr);
    // All five buttons are made hidden, and chooseScaleAtStart() shows those of the active scales.
    // Index 0 belongs to scale 1, hence the i + 1 here and the Number - 1 elsewhere.
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(PnlScaleNbr);
        b->setObjectName(QStringLiteral("LblScale%1").arg(i + 1));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { ChooseScale(i + 1); });
        LblScale[size_t(i)] = b;
        sl->addWidget(b);
    }
    lay->addWidget(PnlScaleNbr);

    // Masses, reading, the big button.
    auto *bottom = new QWidget(left);
    bottom->setObjectName(QStringLiteral("PnlWBottom"));
    auto *bl = new QGridLayout(bottom);
    LblBrutto = new QLabel(strWGT_IN, bottom);
    LblTara_ = new QLabel(strWGT_OUT, bottom);
    LblNetto = new QLabel(strWGT_NETTO, bottom);
    PnlWeightIn = massPanel(bottom, "PnlWeightIn");
    PnlWeightOut = massPanel(bottom, "PnlWeightOut");
    PnlNetto = massPanel(bottom, "PnlNetto");
    bl->addWidget(LblBrutto, 0, 0);
    bl->addWidget(PnlWeightIn, 0, 1);
    bl->addWidget(LblTara_, 1, 0);
    bl->addWidget(PnlWeightOut, 1, 1);
    bl->addWidget(LblNetto, 2, 0);
    bl->addWidget(PnlNetto, 2, 1);
    bl->addWidget(new QLabel(QStringLiteral("NETTO DEKL."), bottom), 3, 0);
    seDeclMass = new TDecimalSpinBox(bottom);
    seDeclMass->setObjectName(QStringLiteral("seDeclMass"));
    seDeclMass->setMaximum(999999);
    SetSpinEditDecimals(seDeclMass, o.MassUnitIdx == 0 ? 0 : o.MassUnitIdx == 1 ? 3 : 2);
    bl->addWidget(seDeclMass, 3, 1);
    LblMeasure = new QLabel(bottom);
    LblMeasure->setObjectName(QStringLiteral("LblMeasure"));
    LblMeasure->setAutoFillBackground(true);
    LblMeasure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblMeasure->setMinimumHeight(70);
    QFont mf = LblMeasure->font();
    mf.setPointSize(36);
    mf.setBold(true);
    LblMeasure->setFont(mf);
    bl->addWidget(LblMeasure, 0, 2, 3, 2);
    LblInfo = new QLabel(bottom);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setAutoFillBackground(true);
    LblInfo->setAlignment(Qt::AlignCenter);
    bl->addWidget(LblInfo, 3, 2, 1, 2);
    BtnWeight = new QPushButton(QStringLiteral("WYKONAJ WAŻENIE"), bottom);
    BtnWeight->setObjectName(QStringLiteral("BtnWeight"));
    BtnWeight->setMinimumHeight(48);
    BtnWeight->setAutoDefault(false);
    connect(BtnWeight, &QPushButton::clicked, AkcDoMeasure, &QAction::trigger);
    // Enter walks from the last field to the big button.
    {
        // Runs through the frames in the same order as the chain in buildFields(), so last ends as
        // the frame whose NextControl was left null there. With a customer, two tables and no info
        // field it is the second table's frame.
        TFrmWeight *last = FrameCustomer;
        for (TFrmWeight *f : TabFrames)
            if (f)
                last = f;
        for (TFrmWeight *f : InfoFrames)
            if (f)
                last = f;
        last->NextControl = BtnWeight;
    }
    bl->addWidget(BtnWeight, 4, 2);
    BtnZero = new QPushButton(QStringLiteral("-0-"), bottom);
    BtnZero->setObjectName(QStringLiteral("BtnZero"));
    BtnZero->setToolTip(QStringLiteral("Zerowanie wagi"));
    BtnZero->setAutoDefault(false);
    connect(BtnZero, &QPushButton::clicked, AkcZero, &QAction::trigger);
    bl->addWidget(BtnZero, 4, 3);
    btnCustomWeighing = new QPushButton(QStringLiteral("..."), bottom);
    btnCustomWeighing->setObjectName(QStringLiteral("btnCustomWeighing"));
    btnCustomWeighing->setVisible(o.IsWeighingManual || o.IsWeighingItemAmount || o.IsWeightCustomPreview);
    btnCustomWeighing->addAction(AkcWeighingManual);
    btnCustomWeighing->addAction(AkcWeighingItem);
    btnCustomWeighing->addAction(AkcCustomPreview);
    connect(btnCustomWeighing, &QPushButton::clicked, this, [this] {
        // Worked out at each click, because the record changes while the window is open: pieces
        // cannot be entered for a divided record or when a first weighing is loaded.
        AkcWeighingItem->setEnabled(m_options->IsWeighingItemAmount && !m_ctl.Record().IsDivided() &&
                                    m_ctl.LoadedFirstId <= 0);
        QMenu menu(this);
        menu.addActions(btnCustomWeighing->actions());
        menu.exec(QCursor::pos());
    });
    bl->addWidget(btnCustomWeighing, 4, 1);
    LblWgtNumber = new QLabel(bottom);
    LblWgtNumber->setObjectName(QStringLiteral("LblWgtNumber"));
    LblWgtNumber->setWordWrap(true);
    QFont nf = LblWgtNumber->font();
    nf.setBold(true);
    LblWgtNumber->setFont(nf);
    bl->addWidget(LblWgtNumber, 4, 0);
    bl->addWidget(BuildSideLinks(bottom), 0, 4, 5, 1);
    lay->addWidget(bottom);

    // The side panel: its frames are built by their own part of the program.
    PnlExt = new QWidget(this);
    PnlExt->setObjectName(QStringLiteral("PnlExt"));
    new QVBoxLayout(PnlExt);
    outer->addWidget(PnlExt);
    const bool axlePage = TWeighingWindowAxles::StationWeighsAxles(o);
    const bool side = o.Package || o.IsCompositionEnabled || axlePage ||
                      std::max(o.CountScalesWithBarriers(), o.CountScalesWithTrafficLights()) > 0;
    PnlExt->setVisible(side);
    // TFrameExt is made when at least one page has something to show. HasPackagingPage() below
    // therefore has to be asked after this block.
    if (side) {
        TSidePages pages;
        pages.Boxes = o.Package;
        pages.Compositions = o.IsCompositionEnabled;
        pages.Traffic = std::max(o.CountScalesWithBarriers(), o.CountScalesWithTrafficLights()) > 0;
        pages.AxleType = axlePage;
        FrameExt = new TFrameExt(PnlExt, m_options, pages);
        FrameExt->setObjectName(objectName() + QStringLiteral("_FrameExt"));
        FrameExt->cmbTrafficModeChange();
        // The impurity list takes its mass decimals from the scale being weighed.
        if (TFrameDirtList *dirt = FrameExt->DirtList())
            dirt->SmallScale = [this] { return m_ctl.SmallScale(); };
        if (o.CointainerChName)
            AkcOpak->setText(strtxt_00012);
    }
    // Ctrl+O fills the packaging page: without one there is nothing to add or remove.
    AkcOpak->setEnabled(HasPackagingPage());
    if (o.MultiWeight || o.CmplWgt || o.ElemCustIncident || o.KPO_En || o.PrintIn || o.PrintOut) {
        FrameWeightAddings = new TFrameWeightAddings(left, m_options);
        FrameWeightAddings->setObjectName(objectName() + QStringLiteral("_FrameWeightAddings"));
        lay->insertWidget(lay->indexOf(ScrollBoxFields), FrameWeightAddings);
    }
    if (DoubleWeightFrames().BuildSideFrames)
        DoubleWeightFrames().BuildSideFrames(this, PnlExt);
    if (DoubleWeightFrames().AddLinkActions)
        DoubleWeightFrames().AddLinkActions(this);

    // The controller's hooks into the window.
    m_ctl.Hooks.StartMeasurement = [this](int kind, int updateId) { return startMeasurement(kind, updateId); };
    // The result panels show the stored masses as the live reading is shown.
    m_ctl.Hooks.ShowMasses = [this](const TDecimal &e, const TDecimal &x, const TDecimal &n, int k) {
        ShowMasses(e.ToDouble(), x.ToDouble(), n.ToDouble(), k);
        // The operator reads the number the weighing was given (none yet for a first
        // weighing numbered at its completion).
        const TWeighingSingleItem *part = m_ctl.Record().GetFirstActivePart();
        const QString number = part ? part->Number.trimmed() : QString();
        LblWgtNumber->setText(number.isEmpty() ? QString() : QStringLiteral("Nr ważenia: ") + number);
    };
    m_ctl.Hooks.ResetWindow = [this] {
        m_busy = true;
        // clear() does not emit textEdited, so the masses that ShowMasses() has put up survive
        // this reset and go away when the operator types the next plate. m_busy keeps the change
        // of the tare below from counting as typing; the mode is chosen once, after everything is
        // empty.
        EdtCarNbr->clear();
        EdtTrailer->clear();
        EdtTara->setValue(0);
        seDeclMass->setValue(0);
        if (!AkcConstantData->isChecked()) {
            // The next vehicle starts from empty fields: nothing of the last one stays
            // on screen as if it were entered.
            if (FrameCustomer)
                FrameCustomer->SetValue(0, 0, QString(), QString(), 0, 0);
            for (TFrmWeight *f : TabFrames)
                if (f)
                    f->SetValue(0, 0, QString(), QString(), 0, 0);
            for (TFrmWeight *f : InfoFrames)
                if (f)
                    f->Edt->clear();
        }
        WgtTypeFrame->SelectById(qint16(m_options->WgtControl ? -2 : m_options->InOutDef));
        resetEntryExtras();
        m_busy = false;
        ChooseWeighingMode(true);
        // The wagon list shows the stored weighing's count.
        updateCompositionPanel();
        if (ICompositionPanel *p = CompositionPanel())
            p->RefreshWagons();
    };
    m_ctl.Hooks.ShowInfo = [this](const QString &t) { ShowScaleStatus(m_ctl.ScaleNumber(), t, 0); };
    m_ctl.Hooks.StoreRunning = [this](bool Running) { blockWhileStoring(Running); };
    m_ctl.Hooks.FocusField = [this](int part, int field) { FocusRefusedField(part, field); };
    m_ctl.Hooks.PositionOverride = [this](bool) { return TFormScaleProtect::AskOverride(this, m_options); };
    m_ctl.Hooks.ManualValue = [this](int kind, int mode, int tabOneId, TManualValue &v) {
        TItemValueDbl item;
        item.CallerTag = quint8(kind);
        item.Mode = mode;
        item.ProductId = tabOneId;
        auto *f = new TFormCustomMass(this, m_options, &item, m_ctl.ScaleNumber());
        // On a cancel v stays untouched and false tells the controller that no value was given.
        if (f->exec() != QDialog::Accepted)
            return false;
        v.Mass = item.Mass;
        v.PresetMass = item.Mass;
        v.PieceCount = item.Pieces;
        v.PieceMass = item.UnitMass;
        v.Date = item.DateTime;
        return true;
    };
    // The big message that closes itself after four seconds.
    m_ctl.Hooks.BigMessage = [this](const QString &Text) {
        // The message is owned by this window and may be destroyed while exec() runs. The QPointer
        // is then null, and deleting null does nothing.
        QPointer<TFormBigInfoBarier> w = new TFormBigInfoBarier(this, 4000, Text);
        w->exec();
        delete w.data();
    };
    // "Assign the maximum weight now?": the vehicle's maximum-load prompt, once at a time.
    m_ctl.Hooks.EditMaxLoad = [this](const QString &Plate) {
        if (FormEditCarMaxLoad)
            return false;
        TFormEditCarMaxLoad f(this, Plate, m_options);
        // The dialog lives on the stack here. If it deleted itself on close, it would be destroyed
        // a second time at the end of the block, so that attribute is switched off.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        return f.exec() == QDialog::Accepted && f.Stored;
    };
    // "Podgląd przed ważeniem": the receipt of the record as it stands, nothing stored.
    m_ctl.Hooks.PreviewReceipt = [this](TWeighingItem &r) {
        if (weighwin::WeighingReceiptPreviewer() && !weighwin::WeighingReceiptPreviewer()(m_options, r))
            sidewin::Warn(FormatText(strtxtReceiptNotPrinted, {r.CarNumber}));
    };
    m_ctl.Hooks.WindowBeforeWeighing = [this](TWeighingItem &r) {
        auto *w = new TFormWndBeforeWgt(this, true, &r, m_options);
        return w->exec() == QDialog::Accepted;
    };
    if (FrameWeightAddings) {
        // With the switches column its boxes decide the receipt and the complex weighing.
        QPointer<TFrameWeightAddings> f(FrameWeightAddings);
        // The return value says whether a box could answer at all, and Print carries the answer.
        // false leaves the decision to the controller, which is also what happens when the frame
        // no longer exists.
        m_ctl.Hooks.PrintBox = [f](bool First, bool &Print) {
            if (!f)
                return false;
            Print = First ? f->chbTicketPrintIn->isChecked() : f->chbTicketPrintOut->isChecked();
            return true;
        };
        // A box that is checked but hidden in the column does not count. isVisibleTo() looks at
        // the box within its frame, so the answer does not depend on whether the window itself is
        // on screen.
        m_ctl.Hooks.ComplexBox = [f] { return f && f->chbComplexWgt->isVisibleTo(f) && f->chbComplexWgt->isChecked(); };
        m_ctl.Hooks.OuterPrinterBoxes = [f](bool &One, bool &Two) {
            if (!f)
                return false;
            One = f->chbPrinterOuter1->isEnabled() && f->chbPrinterOuter1->isChecked();
            Two = f->chbPrinterOuter2->isEnabled() && f->chbPrinterOuter2->isChecked();
            return true;
        };
        m_ctl.Hooks.MultiWeighingBox = [f] {
            return f && f->chbMultiWgt->isVisibleTo(f) && f->chbMultiWgt->isChecked();
        };
    }

    Devices = new TDoubleWeightDevices(this);
    installContainerHooks();
    // The train panel goes in the left column above the masses.
    auto *trainPanel = new QWidget(left);
    trainPanel->setObjectName(QStringLiteral("PnlCenter"));
    new QVBoxLayout(trainPanel);
    trainPanel->layout()->setContentsMargins(0, 0, 0, 0);
    lay->insertWidget(lay->indexOf(bottom), trainPanel);
    m_axles = std::make_unique<TWeighingWindowAxles>(this, trainPanel);
    setupCompositionPanel();

    chooseScaleAtStart();
    buildDisplayStrip(trainPanel);
    EdtCarNbr->installEventFilter(this);
    EdtTrailer->installEventFilter(this);
    BtnWeight->installEventFilter(this);
    // The masses of the weighing just stored stay shown until the next vehicle's plate.
    connect(EdtCarNbr, &QLineEdit::textEdited, this, [this] { clearShownResult(); });
    connect(EdtTara, &QDoubleSpinBox::valueChanged, this, [this] {
        // Only a change by the operator gets past this test. Code that sets the tare raises m_busy
        // first and sets TareFromTable itself; without that, a tare from the table would be marked
        // as typed.
        if (m_busy)
            return;
        m_ctl.Entry.TareFromTable = false; // typed by the operator
        ChooseWeighingMode(true);
    });
    if (o.IsBigControls)
        applyLargeLayout();
    InstallFocusColoring(this);
    // Brings a new window to the same state as after clearing by hand: empty plate, tare edit
    // enabled as the station allows, panels enabled and the mode chosen.
    ClearData(true, true);
    ShowNoReadingColors();
    // The design size, grown where the fields the station uses need more: nothing of
    // the window (the big button last) may fall below its edge.
    const QSize needed = layout() ? layout()->minimumSize() : QSize();
    // The larger value is taken for width and height separately: with a needed size of 900 by 600
    // the window opens at 1027 by 600.
    resize(QSize(1027, 532).expandedTo(needed));
    setMinimumSize(QSize(700, 450).expandedTo(needed));
}

void TFormDoubleWeight::applyLargeLayout()
{
    // A station with big controls reads the window from further away: the entry rows,
    // the masses, the big button and the links grow (never shrink).
    const auto atLeast = [](QWidget *W, int Points) {
        // Some of the controls in the lists below exist only at certain stations, so null is
        // skipped. A font of 9 points asked for 12 becomes 12, while one of 16 stays.
        if (!W)
            return;
        QFont f = W->font();
        if (f.pointSize() < Points) {
            f.setPointSize(Points);
            W->setFont(f);
        }
    };
    FrameCmpLst1->SetLargeLayout();
    WgtTypeFrame->SetLargeFont();
    for (QWidget *w : std::initializer_list<QWidget *>{pnlWeighingFirst, pnlWeighingSecond, pnlWeighingSingle, LblBrutto,
                                                       PnlWeightIn, LblTara_, PnlWeightOut, LblNetto, PnlNetto, seDeclMass,
                                                       LblInfo})
        atLeast(w, 12);
    for (QWidget *w : std::initializer_list<QWidget *>{LblCarNbr, EdtCarNbr, LblTara, EdtTara, LblTaraUnit, LblTrailer,
                                                       EdtTrailer, TabSetDivider, cmbDivider})
        atLeast(w, 14);
    for (QPushButton *b : LblScale)
        atLeast(b, 14);
    atLeast(BtnWeight, 16);
    for (QLabel *l : {LblTranzyt, LblWgtList, LblDataSets, lblStores, LblReport, LblPrint})
        atLeast(l, 11);
    for (TFrmWeight *f : lookupFrames())
        if (f)
            f->SetLargeFont();
    for (TFrmWeight *f : InfoFrames)
        if (f)
            f->SetLargeFont();
    if (FrmWeightDiv1)
        FrmWeightDiv1->SetLargeFonts();
    if (btnCustomWeighing)
        btnCustomWeighing->setMinimumHeight(45);
}

void TFormDoubleWeight::buildActions()
{
    auto act = [this](const char *Name, const QString &Text, const QKeySequence &Key, auto Slot) {
        auto *a = new QAction(Text, this);
        a->setObjectName(QString::fromLatin1(Name));
        if (!Key.isEmpty())
            a->setShortcut(Key);
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window is what makes its shortcut work, even when no button or
        // menu shows it. It also makes the window one of the action's associated objects, which
        // FocusRefusedField() has to skip.
        addAction(a);
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    AkcDoMeasure = act("AkcDoMeasure", QStringLiteral("WYKONAJ WAŻENIE"), {}, [this] { DoMeasure(RequestScale); });
    AkcZero = act("AkcZero", QStringLiteral("-0-"), {}, [this] { AkcZeroExecute(); });
    AkcClearData = act("AkcClearData", QStringLiteral("Wyczyść dane"), {}, [this] {
        ClearData(true, false);
        SafeSetFocus(EdtCarNbr);
    });
    // The slot is empty because only the checked state matters: ResetWindow reads it to decide
    // whether the lookup and info fields are emptied after a weighing.
    AkcConstantData = act("AkcConstantData", QStringLiteral("Zachowaj dane"), {}, [] {});
    AkcConstantData->setCheckable(true);
    AkcConstantData->setToolTip(QStringLiteral("Zachowaj dane dla następnego pojazdu"));
    // The whole program goes down to the task bar, the main window with this one.
    AkcMinimize = act("AkcMinimize", QStringLiteral("Minimalizuj"), {}, [this] {
        if (QWidget *main = parentWidget() ? parentWidget()->window() : nullptr)
            main->showMinimized();
        showMinimized();
    });
    AkcSetWeighingFist = act("AkcSetWeighingFist", QString(), QKeySequence(Qt::CTRL | Qt::Key_1),
                             [this] { SetWeighingMode(ModeFirst, true); });
    AkcSetWeighingSecond = act("AkcSetWeighingSecond", QString(), QKeySequence(Qt::CTRL | Qt::Key_2),
                               [this] { SetWeighingMode(ModeSecond, true); });
    AkcSetWeighingSingle = act("AkcSetWeighingSingle", QString(), QKeySequence(Qt::CTRL | Qt::Key_3),
                               [this] { SetWeighingMode(ModeSingle, true); });
    AkcTaraFromTbl = act("AkcTaraFromTbl", QStringLiteral("Ważenie pojedyncze - wybierz pojazd/wagon z tabeli tar"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10), [this] {
                             TTareItem item;
                             auto *picker = new TFormTara(this, &item, m_options);
                             if (picker->exec() == QDialog::Accepted) {
                                 // With m_busy up, the new tare does not run the edit's handler,
                                 // which would set TareFromTable to false. The flag is set by hand
                                 // instead, and the mode is chosen once both values are in.
                                 m_busy = true;
                                 EdtCarNbr->setText(item.VehicleNumber);
                                 SetSpinMassKg(EdtTara, item.Tare, m_options->GetKgPerMassUnit());
                                 m_ctl.Entry.TareFromTable = item.Tare > 0;
                                 m_ctl.Entry.TareDate = 0;
                                 m_busy = false;
                                 ChooseWeighingMode(true);
                                 SafeSetFocus(EdtCarNbr);
                             }
                         });
    // The plates of past weighings: the one chosen goes into the plate edit, where
    // Enter takes it as a typed plate would be.
    AkcCarNbrList = act("AkcCarNbrList", QStringLiteral("Wybierz pojazd/wagon z listy"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11), [this] {
                            // The open lists are put away first, and a second picker is not opened
                            // while FormChooseCar exists. The focus returns to the plate edit
                            // whether or not a plate was chosen.
                            HideDropDownGrids();
                            if (!FormChooseCar)
                                (new TFormChooseCar(this, EdtCarNbr, nullptr, false))->exec();
                            SafeSetFocus(EdtCarNbr);
                        });
    AkcOpak = act("AkcOpak", QStringLiteral("Dodaj/ usuń opakowania (Ctrl+O)"), QKeySequence(Qt::CTRL | Qt::Key_O),
                  [this] { AkcOpakExecute(); });
    AkcZeroTara = act("AkcZeroTara", QStringLiteral("Wyzeruj wartość tary"), {}, [this] { EdtTara->setValue(0); });
    // The editors are modal: the lists stay shut while they are open and after them
    // (an entry added there is already the field's choice).
    AkcAddNewCustomer = act("AkcAddNewCustomer", QStringLiteral("+ F1"), QKeySequence(Qt::Key_F1), [this] {
        HideDropDownGrids();
        if (Devices)
            Devices->AddNew(-1);
        HideDropDownGrids();
    });
    // The number in the name and the function key differ by one, as F1 belongs to the customer: i
    // = 0 gives AkcAddNewTab1 on F2, and i = 10 gives AkcAddNewTab11 on F12.
    for (int i = 0; i < 11; ++i)
        AkcAddNewTab[size_t(i)] = act(QStringLiteral("AkcAddNewTab%1").arg(i + 1).toLatin1().constData(),
                                      QStringLiteral("+ F%1").arg(i + 2), QKeySequence(Qt::Key(Qt::Key_F2 + i)),
                                      [this, i] {
                                          HideDropDownGrids();
                                          if (Devices)
                                              Devices->AddNew(i);
                                          HideDropDownGrids();
                                      });
    // Four pairs on F1 to F4, with Shift for inserting and Ctrl+Shift for clearing. They start
    // disabled and with empty slots, so neither key does anything at this point.
    for (int i = 0; i < 4; ++i) {
        AkcCard[size_t(i)] = act(QStringLiteral("AkcCard%1").arg(i + 1).toLatin1().constData(),
                                 QStringLiteral("Wstaw dane"), QKeySequence(Qt::SHIFT | Qt::Key(Qt::Key_F1 + i)), [] {});
        AkcDelCard[size_t(i)] = act(QStringLiteral("AkcDelCard%1").arg(i + 1).toLatin1().constData(),
                                    QStringLiteral("Wyczyść pole z numerem karty/ zestawu danych"),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(Qt::Key_F1 + i)), [] {});
        AkcCard[size_t(i)]->setEnabled(false);
        AkcDelCard[size_t(i)]->setEnabled(false);
    }
    AkcWeighingManual = act("AkcWeighingManual", QStringLiteral("Ręczne wpisanie masy"), {},
                            [this] { DoMeasure(RequestManualMass); });
    AkcWeighingItem = act("AkcWeighingItem", QStringLiteral("Ręczne wpisanie ilości sztuk"), {},
                          [this] { DoMeasure(RequestManualPieces); });
    AkcCustomPreview = act("AkcCustomPreview", QStringLiteral("Podgląd przed ważeniem"), {},
                           [this] { DoMeasure(RequestPreview); });
    AkcWeighingManual->setVisible(m_options->IsWeighingManual);
    AkcWeighingManual->setEnabled(m_options->IsWeighingManual);
    AkcWeighingItem->setVisible(m_options->IsWeighingItemAmount);
    AkcWeighingItem->setEnabled(m_options->IsWeighingItemAmount);
    // Both the option and a registered previewer are needed. The previewer is looked for once,
    // here, so one registered later does not bring the action into a window already open.
    const bool preview = m_options->IsWeightCustomPreview && bool(weighwin::WeighingReceiptPreviewer());
    AkcCustomPreview->setVisible(preview);
    AkcCustomPreview->setEnabled(preview);
    // Stays off until ChooseScale() finds a scale whose indicator can be zeroed.
    AkcZero->setEnabled(false);
}

void TFormDoubleWeight::buildFields(QWidget *Parent)
{
    TWeightOpt &o = *m_options;
    auto *lay = static_cast<QVBoxLayout *>(Parent->layout());
    // The row's "+ F1" button adds a new entry to its table; its tip says which.
    auto addTip = [](QAction *Add, TCnfTable *Table) {
        if (Add && Table)
            Add->setToolTip(QStringLiteral("Dodaj nową pozycję: %1 (%2)")
                                .arg(Table->LookupCaption(), Add->shortcut().toString(QKeySequence::NativeText)));
    };
    // Makes one row and appends it to the layout, so the order of the calls is the order on
    // screen. A table gets its frame bound to it and gives the caption; the info fields pass null
    // and set their caption themselves. The index is -1 for the customer, 0 to 10 for the tables
    // and from 20 for the info fields.
    auto frame = [&](TCnfTable *Table, int Index) {
        auto *f = new TFrmWeight(Parent, Index);
        if (Table) {
            Table->BindLookupFrame(f);
            f->Lbl->setText(Table->LookupCaption()); // each row its table's caption
            f->Lbl->adjustSize();
        }
        f->SetUpperCase(o.UpperLtr);
        lay->addWidget(f);
        return f;
    };
    FrameCustomer = frame(o.CustomerTable.get(), -1);
    FrameCustomer->setObjectName(QStringLiteral("FrameCustomer"));
    FrameCustomer->BtnAdd->setDefaultAction(AkcAddNewCustomer);
    addTip(AkcAddNewCustomer, o.CustomerTable.get());
    for (int i = 0; i < 11; ++i) {
        TCnfTable *t = o.DictionaryTables[size_t(i)].get();
        if (!t || !t->Active)
            break; // no field after the first table not in use
        TFrmWeight *f = frame(t, i);
        f->setObjectName(QStringLiteral("FrameTab%1").arg(i + 1));
        // Only the product shows its code beside it, and only where the station asks.
        f->lblCode->setVisible(i == 0 && o.WithProductCode);
        f->BtnAdd->setDefaultAction(AkcAddNewTab[size_t(i)]);
        addTip(AkcAddNewTab[size_t(i)], t);
        TabFrames[size_t(i)] = f;
    }
    // F2..F12 add to a table the window shows; a table it does not show has no key.
    for (int i = 0; i < 11; ++i)
        AkcAddNewTab[size_t(i)]->setEnabled(TabFrames[size_t(i)] != nullptr);
    for (int i = 0; i < 8; ++i) {
        TCnfTable *t = o.InfoFields[size_t(i)].get();
        if (!t || !t->Active)
            break;
        TFrmWeight *f = frame(nullptr, 20 + i);
        f->setObjectName(QStringLiteral("FrameInfo%1").arg(i + 1));
        f->Lbl->setText(t->LookupCaption());
        f->Lbl->adjustSize();
        f->SpdBtnGrid->hide();
        f->BtnAdd->hide();
        if (i == 0)
            f->Edt->setMaxLength(500);
        // Info fields also stop at the first one not in use, so a used entry of InfoFrames has no
        // gap before it.
        InfoFrames[size_t(i)] = f;
    }
    // Enter walks through the fields to the big button.
    std::vector<TFrmWeight *> chain{FrameCustomer};
    for (TFrmWeight *f : TabFrames)
        if (f)
            chain.push_back(f);
    for (TFrmWeight *f : InfoFrames)
        if (f)
            chain.push_back(f);
    // With a customer, two tables and one info field the links run customer, table 1, table 2,
    // info 1. With the customer alone the loop does not run, and i + 1 instead of size() - 1 keeps
    // the unsigned arithmetic from wrapping.
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i]->NextControl = chain[i + 1]->Edt;
    chain.back()->NextControl = nullptr; // the button is set once it exists
}

void TFormDoubleWeight::buildDisplayStrip(QWidget *Panel)
{
    // Only when an outer display of the chosen scale lets the operator drive it.
    TWeightOpt *o = m_options;
    // Captures the options pointer by value because the strip keeps this function and calls it
    // after buildDisplayStrip() has returned. It gives the first active scale that is selected, or
    // 1 when there is none.
    auto currentScale = [o] {
        for (int n = 1; n <= 5; ++n)
            if (o->Scales[size_t(n - 1)] && o->Scales[size_t(n - 1)]->IsActiveOrRemote() &&
                o->Scales[size_t(n - 1)]->Selected)
                return n;
        return 1;
    };
    const int scale = currentScale();
    bool any = false;
    TDisplayStripContext ctx;
    // All outer displays go into the context, but the strip is built only if one of them belongs
    // to the chosen scale, is of one of the two types and allows manual control. ScaleIdx counts
    // from 0, so index 0 matches scale 1. The test is made once, for the scale chosen at the
    // start.
    for (size_t i = 0; i < o->OuterDisplays.size(); ++i) {
        TDisplay_Outer *d = o->OuterDisplays[i].get();
        ctx.Displays[i] = d;
        any = any || (d && d->Active && d->ScaleIdx + 1 == scale &&
                      (d->DeviceType == TDisplay_Outer::Adris || d->DeviceType == TDisplay_Outer::RgbSerial) &&
                      d->IsManualDisplayControl);
    }
    if (!any)
        return;
    ctx.CurrentScaleNumber = currentScale;
    // The strip can ask for the plate at any time, so the edit is held by a QPointer and a
    // vanished edit gives an empty text.
    QPointer<QLineEdit> plate = EdtCarNbr;
    ctx.PlateNumber = [plate] { return plate ? plate->text() : QString(); };
    auto *strip = new TFrameDisplayManualControl(this, ctx);
    strip->setParent(Panel);
    strip->setObjectName(objectName() + QStringLiteral("_FrameDisplayManualControl"));
    Panel->layout()->addWidget(strip);
}

void TFormDoubleWeight::chooseScaleAtStart()
{
    TWeightOpt &o = *m_options;
    int count = 0;
    for (const auto &s : o.Scales)
        if (s && s->IsActiveOrRemote())
            ++count;
    int chosen = 0;
    // Counts down so that the last assignment wins: with scales 2 and 4 active, chosen is first 4
    // and then 2. The count had to be taken beforehand, because a button is shown only when there
    // are at least two scales to choose from.
    for (int n = 5; n >= 1; --n) {
        const auto &s = o.Scales[size_t(n - 1)];
        const bool active = s && s->IsActiveOrRemote();
        LblScale[size_t(n - 1)]->setVisible(active && count >= 2);
        if (active) {
            LblScale[size_t(n - 1)]->setText(o.ScaleObjects[size_t(n - 1)] ? o.ScaleObjects[size_t(n - 1)]->Name
                                                                          : QString::number(n));
            chosen = n; // the lowest-numbered active scale ends chosen
        }
    }
    PnlScaleNbr->setVisible(count >= 2);
    if (chosen == 0) {
        // Without an active scale ChooseScale() is not called. Measuring and zeroing are off, and
        // as AkcDoMeasure stays disabled, DoMeasure() does not switch the big button on again
        // either.
        o.SelectScale(1, true);
        AkcDoMeasure->setEnabled(false);
        AkcZero->setEnabled(false);
        // The big button stays off; the window says why.
        setPanelColors(LblInfo, Qt::red, Qt::yellow);
        LblInfo->setWordWrap(true);
        LblInfo->setText(strtxtWeighingNoActiveScale);
        AkcDoMeasure->setToolTip(strtxtWeighingNoActiveScale);
        return;
    }
    AkcDoMeasure->setEnabled(true);
    ChooseScale(chosen);
}

void TFormDoubleWeight::ChooseScale(int Number)
{
    TWeightOpt &o = *m_options;
    if (Number < 1 || Number > 5 || !o.Scales[size_t(Number - 1)]->IsActiveOrRemote())
        return;
    // The selection comes first, because the rest of the function asks the controller and the
    // options about the current scale. The checks of all five buttons are then set again, since
    // the click has flipped one of them.
    o.SelectScale(Number, true);
    for (int i = 0; i < 5; ++i)
        LblScale[size_t(i)]->setChecked(i == Number - 1);
    // The reading, the status and the live net belong to the scale used before and must not be
    // taken for those of the new one.
    LblMeasure->clear();
    LblInfo->clear();
    PnlNetto->setText(QStringLiteral("0"));
    const TScale *s = m_ctl.Scale();
    AkcZero->setEnabled(s && s->CanZeroIndicator());
    const int kind = s ? s->Kind : 0;
    if (kind == 1)
        sidewin::SetUpPlateEdit(EdtCarNbr, m_options, 30, false);
    else
        sidewin::SetUpPlateEdit(EdtCarNbr, m_options, 25, true);
    // Load times 1000 is the limit in kilograms: a load of 60 allows a tare of 60000 kg, converted
    // to the shown unit. A larger tare already in the edit is cut to the new limit.
    EdtTara->setMaximum(shownFromKg(o.Scales[size_t(Number - 1)]->Load * 1000.0));
    ApplyScaleToDividerFrame();
    if (m_axles)
        m_axles->ScaleChosen(Number);
    updateCompositionPanel();
    // Runs before the mode is chosen: a small scale forgets a loaded first weighing here, and
    // ChooseWeighingMode() takes both the small scale and the loaded weighing into account.
    ApplySmallWeighingMode();
    ChooseWeighingMode(true);
    if (Devices)
        Devices->ScaleChanged(Number);
}

void TFormDoubleWeight::applyModePanels()
{
    const std::array<QPushButton *, 3> panels{pnlWeighingFirst, pnlWeighingSecond, pnlWeighingSingle};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = panels[size_t(i)];
        // Relies on the mode values 1, 2 and 3 standing for first, second and single, in the order
        // of the array. With m_mode at 0 no panel is marked.
        const bool chosen = m_mode == i + 1;
        b->setChecked(chosen);
        QFont f = b->font();
        f.setBold(chosen);
        b->setFont(f);
        QPalette p = b->palette();
        // The normal colour is taken from the window's palette, because the button's own palette
        // may still hold the yellow from when it was chosen.
        p.setColor(QPalette::Button, chosen ? LightYellow : palette().color(QPalette::Button));
        b->setPalette(p);
    }
}

void TFormDoubleWeight::SetWeighingMode(int Mode, bool FocusPlate)
{
    const TWeightOpt &o = *m_options;
    // A mode the station does not use falls through all the branches and m_mode keeps its value.
    // For example, Ctrl+3 without single weighing changes nothing, and the panels are simply drawn
    // again as they were.
    if (Mode == ModeNone)
        m_mode = ModeNone;
    else if ((Mode == ModeFirst || Mode == ModeSecond) && o.DoubleWeight)
        m_mode = Mode;
    else if (Mode == ModeSingle && o.SingleWeight)
        m_mode = ModeSingle;
    applyModePanels();
    if (Mode != ModeNone && FocusPlate && !EdtCarNbr->hasFocus())
        SafeSetFocus(EdtCarNbr);
}

void TFormDoubleWeight::ChooseWeighingMode(bool Flag)
{
    // The choice itself is made by the function of the same name in weighwin. It gets the
    // small-scale flag, whether a tare can be entered here at all, the tare in kilograms and
    // whether a first weighing is loaded, so this has to be called again after any of these
    // changes.
    const int mode = weighwin::ChooseWeighingMode(Flag, m_ctl.SmallScale(), EdtTara->isVisibleTo(this),
                                                  SpinMassKg(EdtTara, m_options->GetKgPerMassUnit()),
                                                  m_ctl.LoadedFirstId > 0);
    SetWeighingMode(mode, false);
}

void TFormDoubleWeight::fillTareFromTable()
{
    // m_busy covers both branches, as setting the edit would otherwise mark the tare as typed and
    // choose the mode too early.
    m_busy = true;
    TDecimal tare;
    TDateTime date = 0;
    if (m_options->SingleWeight && !m_options->BlockAutomaticLoadTara)
        m_ctl.Module()->GetVehicleTare(EdtCarNbr->text().trimmed(), tare, date);
    // A tare above 0 takes its source and date into the entry. When the lookup is blocked by the
    // options or brings nothing, the edit goes to 0 and both marks are cleared, so nothing remains
    // of the previous vehicle's tare.
    if (tare > 0) {
        SetSpinMassKg(EdtTara, tare, m_options->GetKgPerMassUnit());
        m_ctl.Entry.TareFromTable = true;
        m_ctl.Entry.TareDate = date;
    } else {
        EdtTara->setValue(0);
        m_ctl.Entry.TareFromTable = false;
        m_ctl.Entry.TareDate = 0;
    }
    m_busy = false;
    ChooseWeighingMode(true);
}

// Takes the typed plate as the vehicle to be weighed. An open first weighing of the same plate is
// loaded and shown, and the function ends there; otherwise the vehicle starts fresh with the tare
// from the table. An empty plate does nothing.
void TFormDoubleWeight::AcceptVehicleNumber()
{
    const QString plate = EdtCarNbr->text().trimmed();
    if (plate.isEmpty())
        return;
    clearShownResult(); // the next vehicle
    // An open first weighing of the plate is completed by this weighing.
    m_ctl.Module()->OpenTransitList(plate, false);
    int firstId = 0;
    TDbQuery *q = m_ctl.Module()->QTranzytList;
    if (q && q->Active()) {
        // The plates are compared trimmed and with case, and the first matching row decides. The
        // query belongs to the module and is closed after the search.
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(QStringLiteral("REJESTRACJA_SAMOCHODU")).AsString().trimmed() == plate) {
                firstId = q->FieldByName(QStringLiteral("ID_WAZENIE")).AsInteger();
                break;
            }
        q->Close();
    }
    if (firstId > 0 && m_ctl.LoadFirstWeighing(firstId)) {
        ShowStoredWeighing();
        return;
    }
    // Reached also when loading the weighing found has failed. A first weighing loaded for an
    // earlier plate must be dropped here, or this vehicle's mass would complete the weighing of
    // another one.
    forgetFirstWeighing();
    fillTareFromTable();
    if (m_options->Assembly)
        TimerSearchAssembly->start();
    else
        ShowPlateOnOuterDisplays(plate);
    FocusAfterPlate();
}

void TFormDoubleWeight::ShowPlateOnOuterDisplays(const QString &Plate)
{
    if (!m_options)
        return;
    const int scale = m_ctl.ScaleNumber();
    for (auto &d : m_options->OuterDisplays) {
        // Skips displays of other scales and those that already have this plate. The second part
        // matters because the function runs at each loss of focus of the plate edit, mostly with
        // an unchanged text.
        if (!d || !d->Active || d->ScaleIdx + 1 != scale || d->PlateText == Plate)
            continue;
        // The text is remembered even for a display under manual control. Only the switch of the
        // mode is left out there, unless its AutoText is on.
        d->PlateText = Plate;
        if (d->AutoText || !d->IsManualDisplayControl)
            d->SetMode(0, TDisplay_Outer::ModeStopScroll, true, QString());
    }
}

void TFormDoubleWeight::ApplySmallWeighingMode()
{
    const bool small = m_ctl.SmallScale();
    const TScale *s = m_ctl.Scale();
    // A composition is weighed on a scale of kind 1 with the composition panel present. The plate
    // and trailer edits are locked as on a small scale, but the plate keeps its text and the
    // labels stay enabled.
    const bool composition = m_options && m_options->IsCompositionEnabled && s && s->Kind == 1 && CompositionPanel();
    m_busy = true;
    // On a small scale NoValueText stands in the plate edit, and a loaded first weighing is
    // dropped because there is no vehicle to complete. When the scale changes back, only that
    // placeholder is removed; a real plate typed before stays.
    if (small) {
        EdtCarNbr->setText(NoValueText);
        forgetFirstWeighing();
        EdtTrailer->clear();
    } else if (EdtCarNbr->text() == NoValueText) {
        EdtCarNbr->clear();
        EdtTrailer->clear();
    }
    m_busy = false;
    const bool vehicle = !small && !composition;
    EdtCarNbr->setEnabled(vehicle);
    EdtTrailer->setEnabled(vehicle);
    AkcTaraFromTbl->setEnabled(vehicle && m_options->SingleWeight);
    AkcCarNbrList->setEnabled(vehicle);
    for (QLabel *l : {LblCarNbr, LblTrailer})
        if (l)
            l->setEnabled(!small);
}

void TFormDoubleWeight::FocusAfterPlate()
{
    SafeSetFocus(EdtTrailer->isEnabled() ? static_cast<QWidget *>(EdtTrailer) : FrameCustomer->Edt);
}

void TFormDoubleWeight::ShowStoredWeighing()
{
    const TWeighingItem &r = m_ctl.Record();
    // Has to come before the entry mass is written below, since clearing a stored result also
    // empties PnlWeightIn.
    clearShownResult();
    showSplitOfStoredWeighing();
    m_busy = true;
    EdtCarNbr->setText(r.CarNumber);
    EdtTrailer->setText(r.TrailerNumber);
    EdtTara->setValue(0);
    // The second weighing replaces the tare, so the edit is emptied and locked. ClearData()
    // enables it again, unless TaraBlock keeps it locked.
    EdtTara->setEnabled(false);
    PnlWeightIn->setText(m_options->FormatMass(-1, shownFromKg(r.EntryMass.ToDouble())));
    WgtTypeFrame->SelectById(qint16(r.WeighingTypeId));
    if (m_options->ChooseCmp && FrameCmpLst1)
        FrameCmpLst1->SelectCompany(r.CompanyId);
    SetSpinMassKg(seDeclMass, r.DeclaredMass, m_options->GetKgPerMassUnit());
    m_busy = false;
    showPart();
    if (m_axles)
        m_axles->RecordChanged();
    ChooseWeighingMode(true);
    ShowPlateOnOuterDisplays(r.CarNumber.trimmed());
    // A weighing of a multiple weighing goes on at its product; otherwise the trailer
    // may still be corrected where the data may change at the second weighing.
    TFrmWeight *tabOne = TabFrames[0];
    if (r.IsMultiWeighing && tabOne && tabOne->Edt->isEnabled() && tabOne->Edt->isVisibleTo(this))
        SafeSetFocus(tabOne->Edt);
    else if (!r.IsMultiWeighing && m_options->ChangeParams && EdtTrailer->isVisibleTo(this) && EdtTrailer->isEnabled())
        SafeSetFocus(EdtTrailer);
    else if (BtnWeight->isEnabled())
        SafeSetFocus(BtnWeight);
}

void TFormDoubleWeight::showPart() { ShowPartFields(0); }

// The panels locked while only the mass of a stored weighing is being changed. StartMassUpdate()
// switches them off and ClearData() on again, so both must use this one list. The big weighing
// button is not in it, as it has to work during the update.
std::vector<QWidget *> TFormDoubleWeight::dataPanels() const
{
    return {PnlCarNbr, PnlWgtTypes, ScrollBoxFields, PnlScaleNbr, PnlExt, btnCustomWeighing};
}

void TFormDoubleWeight::StartMassUpdate(int WeighingId)
{
    // An id above 0 also makes DoMeasure() leave out StoreFields(), so the loaded record is
    // measured as it is and the edits do not overwrite it.
    m_ctl.MassUpdateId = WeighingId;
    if (WeighingId > 0 && m_ctl.Module()->LoadWeighing(WeighingId, 0, m_ctl.Record()) == 1) {
        m_ctl.LoadedFirstId = WeighingId;
        ShowStoredWeighing();
    }
    // Done after ShowStoredWeighing(), which fills the panels. An id of 0 or less enables them
    // again. Panels that are hidden are left alone in both directions.
    const bool enable = WeighingId <= 0;
    for (QWidget *w : dataPanels())
        if (w && w->isVisibleTo(this))
            w->setEnabled(enable);
}

void TFormDoubleWeight::ClearData(bool ClearPlate, bool ClearAxleMeasurements)
{
    // Read before anything is cleared, so that a plate which is to stay can be put back after the
    // controller has done its clearing.
    const QString plate = EdtCarNbr->text();
    m_ctl.ClearData(ClearAxleMeasurements);
    updateCompositionPanel();
    if (!ClearPlate) {
        m_busy = true;
        EdtCarNbr->setText(plate);
        m_busy = false;
    }
    EdtTara->setEnabled(!m_options->TaraBlock);
    if (FrmWeightDiv1)
        FrmWeightDiv1->Clear();
    resetEntryExtras();
    if (FrameWeightAddings)
        FrameWeightAddings->ClearMultiWeighing();
    // clearShownResult() does nothing unless a result is marked as shown. Raising the mark first
    // forces the panels and captions back to their starting state, also when only a live net or
    // the entry mass of a loaded weighing is there.
    m_resultShown = true;
    clearShownResult();
    for (QWidget *w : dataPanels())
        if (w && w->isVisibleTo(this))
            w->setEnabled(true);
    ApplyPartFieldsEnabled();
    // Comes after the clearing and the enabling of the panels, so that a small scale gets
    // NoValueText back into the plate edit and the edits are locked again where no vehicle is
    // weighed.
    ApplySmallWeighingMode();
    if (ClearPlate)
        ShowPlateOnOuterDisplays(QString());
}

// Separates the window from a loaded first weighing. The fields' enabled state depends on whether
// one is loaded, so it is worked out again afterwards.
void TFormDoubleWeight::forgetFirstWeighing()
{
    m_ctl.ForgetFirstWeighing();
    ApplyPartFieldsEnabled();
}

void TFormDoubleWeight::HideDropDownGrids()
{
    HidePlateDropDown();
    for (TFrmWeight *f : lookupFrames()) {
        if (f)
            f->TimerSearch->stop(); // a search due now would show the list again
        if (f && f->PickList && f->PickList->isVisible())
            f->PickList->hide();
    }
}

// Does the same as HideDropDownGrids(), except that the lists get close() and with it a close
// event, where the other merely hides them.
void TFormDoubleWeight::CloseDropDownGrids()
{
    HidePlateDropDown();
    for (TFrmWeight *f : lookupFrames()) {
        if (f)
            f->TimerSearch->stop();
        if (f && f->PickList && f->PickList->isVisible())
            f->PickList->close();
    }
}

// The customer first, then the eleven table places. Places without a table are null, so callers
// have to test each pointer. The info fields are not included, as they have no list to look up.
std::vector<TFrmWeight *> TFormDoubleWeight::lookupFrames() const
{
    std::vector<TFrmWeight *> frames{FrameCustomer};
    frames.insert(frames.end(), TabFrames.begin(), TabFrames.end());
    return frames;
}

void TFormDoubleWeight::FocusRefusedField(int PartIndex, int FieldCode)
{
    // The part's tab first: its fields are the ones shown then.
    if (PartIndex >= 0 && TabSetDivider && TabSetDivider->isVisibleTo(this) && PartIndex < TabSetDivider->count() &&
        TabSetDivider->currentIndex() != PartIndex)
        TabSetDivider->setCurrentIndex(PartIndex);
    QWidget *target = nullptr;
    // FieldCode is one higher than the table's index and starts at 20 for the info fields: 0 is
    // the customer, 3 is TabFrames[2] and 21 is InfoFrames[1]. A field the window does not have
    // gives null, and the focus then stays where it is.
    const auto frameEdit = [](TFrmWeight *f) -> QWidget * { return f ? f->Edt : nullptr; };
    if (FieldCode == FocusWeighingType)
        target = WgtTypeFrame ? WgtTypeFrame->CmbWgtTypes : nullptr;
    else if (FieldCode == FocusPlate)
        target = EdtCarNbr;
    else if (FieldCode == FocusTare)
        target = EdtTara;
    else if (FieldCode == 0)
        target = frameEdit(FrameCustomer);
    else if (FieldCode >= 1 && FieldCode <= 11)
        target = frameEdit(TabFrames[size_t(FieldCode - 1)]);
    else if (FieldCode >= 20 && FieldCode <= 27)
        target = frameEdit(InfoFrames[size_t(FieldCode - 20)]);
    else if (FieldCode == 30 && FrmWeightDiv1)
        target = FrmWeightDiv1->seMassValue;
    else if (FieldCode == 40 && FrmWeightDiv1)
        target = FrmWeightDiv1->seDirtKg;
    else if (FieldCode == 41 && AkcOpak)
        for (QObject *o : AkcOpak->associatedObjects())
            if (auto *w = qobject_cast<QWidget *>(o); w && w != this && w->isVisibleTo(this)) {
                // The action is no widget and cannot take the focus, so the first visible button
                // that carries it is used. The window itself also counts as an associated object,
                // because act() adds the actions to it, and is passed over.
                target = w;
                break;
            }
    if (FieldCode == 50)
        target = seDeclMass;
    if (target)
        SafeSetFocus(target);
}

void TFormDoubleWeight::StoreFields()
{
    // The entry is the controller's only view of the edits, so it has to be filled before
    // m_ctl.DoMeasure(). Masses are converted to kilograms on the way.
    weighwin::TWeighingEntry &e = m_ctl.Entry;
    e.Plate = EdtCarNbr->text();
    e.Trailer = EdtTrailer->text();
    e.TareKg = SpinMassKg(EdtTara, m_options->GetKgPerMassUnit());
    e.TareEditVisible = EdtTara->isVisibleTo(this);
    e.TareEditEnabled = EdtTara->isEnabled();
    // Without a tare there is no source to name: after the operator has emptied the edit, an old
    // table mark and date must not go on with the weighing.
    if (e.TareKg <= 0) {
        e.TareFromTable = false;
        e.TareDate = 0;
    }
    e.DeclaredKg = SpinMassKg(seDeclMass, m_options->GetKgPerMassUnit());
    e.WeighingTypeId = WgtTypeFrame->GetSelectedId();
    e.WeighingTypeText = WgtTypeFrame->GetSelectedDescription();
    // The chosen enterprise counts only where the station lets the operator choose and the
    // selection has an id above 0; otherwise the station's own CmpId is used.
    e.CompanyId = m_options->ChooseCmp && FrameCmpLst1 && FrameCmpLst1->GetSelectedCompanyId() > 0
                      ? FrameCmpLst1->GetSelectedCompanyId()
                      : m_options->CmpId;
    e.SelectedMode = m_mode;
    StoreFieldsToPart(GetActivePartIndex());
    // Where the divider combo exists its index is the kind. Without it a DivPercentDefIdx of 1
    // gives 1 and any other value gives 0.
    e.SplitKind = cmbDivider ? cmbDivider->currentIndex() : m_options->DivPercentDefIdx == 1 ? 1 : 0;
}

void TFormDoubleWeight::DoMeasure(int RequestMode)
{
    if (!IsReady())
        return;
    // The big button with the train panel in dynamic mode weighs the whole train.
    if (RequestMode == RequestScale && m_axles && m_axles->TrainDynamic()) {
        m_axles->DoTrainMeasure();
        return;
    }
    // In a mass update the record is already complete and the panels are locked, so typed entries
    // are neither resolved nor copied. Otherwise an entry that cannot be resolved stops the
    // weighing before the controller hears of it.
    if (m_ctl.MassUpdateId <= 0) {
        if (!ResolveTypedEntries())
            return;
        StoreFields();
    }
    // Off while the controller works, so a second click cannot start another request.
    BtnWeight->setEnabled(false);
    m_ctl.DoMeasure(RequestMode);
    // A tare rounded by the checks shows in the edit.
    if (m_ctl.Entry.TareKg > 0 && SpinMassKg(EdtTara, m_options->GetKgPerMassUnit()) != m_ctl.Entry.TareKg) {
        // The entry and the edit have to agree before the next StoreFields(), which reads the
        // edit. m_busy keeps the correction from being taken for a typed tare, so a tare from the
        // table keeps its mark.
        m_busy = true;
        SetSpinMassKg(EdtTara, m_ctl.Entry.TareKg, m_options->GetKgPerMassUnit());
        m_busy = false;
    }
    // If a measurement is still running, the button stays off, and the finished handler set in
    // startMeasurement() switches it on later.
    BtnWeight->setEnabled(AkcDoMeasure->isEnabled() && !m_ctl.Measuring());
}

bool TFormDoubleWeight::startMeasurement(int MeasureKind, int UpdateId)
{
    if (FormStability)
        return false; // a measurement of another window is running
    // No window means that no measurement has started; false reports this to the controller.
    TFormStability *f = m_options->ShowStabilityWindow(quint8(MeasureKind), UpdateId);
    if (!f)
        return false;
    QPointer<TFormDoubleWeight> self(this);
    // Connected before the confirmed weighing is requested, so an end that comes at once is not
    // missed. The handler runs for an accepted as well as a cancelled measurement, closes the
    // controller's request, frees the button and returns to the plate.
    connect(f, &QDialog::finished, this, [self] {
        if (!self)
            return;
        self->m_ctl.FinishRequest();
        self->BtnWeight->setEnabled(self->AkcDoMeasure->isEnabled());
        SafeSetFocus(self->EdtCarNbr);
    });
    // The weighing window asks for the confirmed weighing; the measurement window's
    // stop withdraws the request.
    if (f->OnRequestConfirmedWeighing)
        f->OnRequestConfirmedWeighing();
    return true;
}

void TFormDoubleWeight::AkcZeroExecute()
{
    if (AkcZero->isEnabled())
        m_ctl.RequestZero();
}

void TFormDoubleWeight::clearShownResult()
{
    // The test keeps typing in the plate edit from wiping the live net at each key; there is
    // something to clear only after ShowMasses() or when ClearData() forces it.
    if (!m_resultShown)
        return;
    m_resultShown = false;
    PnlWeightIn->clear();
    PnlWeightOut->clear();
    PnlNetto->clear();
    LblWgtNumber->clear();
    LblBrutto->setText(strWGT_IN);
    LblTara_->setText(strWGT_OUT);
    LblNetto->setText(strWGT_NETTO);
}

void TFormDoubleWeight::ShowMasses(double Entry, double Exit, double Net, int RecordKind)
{
    // What was stored, and only that: a first weighing has no exit mass and no net yet.
    auto show = [this](QLabel *l, double kg) {
        // A negative mass means there is none. An entry of 18000 with -1 for exit and net fills
        // the first panel and empties the other two, while a real 0 is shown.
        if (kg >= 0)
            l->setText(m_options->FormatMass(-1, shownFromKg(kg)));
        else
            l->clear();
    };
    // From now on ShowLiveMass() leaves PnlNetto alone, so the stored net is not overwritten by
    // the next reading.
    m_resultShown = true;
    const bool single = RecordKind == TWeighingItem::KindSingle;
    LblBrutto->setText(single ? strWGT_BRUTTO_TXT : strWGT_IN);
    LblTara_->setText(single ? strWGT_TARA_TXT : strWGT_OUT);
    LblNetto->setText(single ? strWGT_NETTO_TXT : strWGT_NETTO);
    show(PnlWeightIn, Entry);
    show(PnlWeightOut, Exit);
    show(PnlNetto, Net);
}

void TFormDoubleWeight::ShowValidReadingColors()
{
    QPalette p = LblMeasure->palette();
    // Readings come in a steady stream; when the colours are right already, the palette is not set
    // again and the label is spared a repaint.
    if (p.color(QPalette::Window) == QColor(Qt::blue) && p.color(QPalette::WindowText) == QColor(Qt::white))
        return;
    setPanelColors(LblMeasure, Qt::blue, Qt::white);
}

void TFormDoubleWeight::ShowNoReadingColors() { setPanelColors(LblMeasure, Qt::red, Qt::yellow); }

void TFormDoubleWeight::ShowLiveMass(int ScaleNo, double Mass, const QString &MeasureLabel)
{
    if (ScaleNo != m_ctl.ScaleNumber())
        return;
    // The current mass, the colours and the reading are updated before the test for a stored
    // result, so the reading stays live while the net is frozen.
    m_options->SetCurrentMass(Mass);
    ShowValidReadingColors();
    LblMeasure->setText(MeasureLabel);
    if (FormWndBeforeWgt)
        FormWndBeforeWgt->ShowMass(Mass);
    const TWeighingItem &r = m_ctl.Record();
    if (r.IsStored || m_resultShown)
        return;
    double net = 0;
    // Without a first weighing the net is the distance to the tare: 18500 on the scale and a tare
    // of 7000 give 11500. The type combo is also released again here if an earlier second weighing
    // has locked it, unless the station blocks it for good.
    if (m_ctl.LoadedFirstId < 1) {
        net = std::abs(Mass - kgFromEdit(EdtTara->value()));
        if (!WgtTypeFrame->CmbWgtTypes->isEnabled() && !m_options->BlockTrans)
            WgtTypeFrame->EnableCombo();
    } else {
        // The live net is shown as the live reading: a double at the panel.
        const double entry = r.EntryMass.ToDouble();
        net = std::abs(entry - Mass);
        if (m_options->AutoWgtTp) {
            // The direction decides the type: after an entry of 18000 a reading of 7500 selects 0,
            // and one equal to the entry or above it selects 1. The combo is then locked, as the
            // next reading would override a choice made by hand.
            WgtTypeFrame->SelectById(Mass < entry ? 0 : 1);
            WgtTypeFrame->DisableCombo();
        }
    }
    // Rounded to two decimals in kilograms before the conversion: 11500.456 becomes 11500.46.
    PnlNetto->setText(m_options->FormatMass(-1, shownFromKg(std::round(net * 100.0) / 100.0)));
}

void TFormDoubleWeight::ShowNoLiveMass(int ScaleNo)
{
    if (ScaleNo != m_ctl.ScaleNumber())
        return;
    // -10000 marks that there is no reading; 0 would look like an empty scale. The status line
    // speaks up only while a measurement is waiting for the reading.
    m_options->SetCurrentMass(-10000);
    ShowNoReadingColors();
    LblMeasure->clear();
    if (m_ctl.Measuring())
        ShowScaleStatus(ScaleNo, strtxtWeighingNoTransmission, 0);
}

void TFormDoubleWeight::ShowScaleStatus(int ScaleNo, const QString &Text, int Kind)
{
    if (ScaleNo != m_ctl.ScaleNumber())
        return;
    // While a measurement waits, the missing transmission stays on the line.
    if (Kind == 3 && m_ctl.Measuring() && LblInfo->text() == strtxtWeighingNoTransmission && Text.isEmpty())
        return;
    // Kind 3 has the plain window colours, kind 5 is white on blue and aligned to the left, and
    // any other kind is yellow on red. An empty kind 3 would wipe the message about the missing
    // transmission, which is why it was turned away above while measuring.
    if (Kind == 3)
        setPanelColors(LblInfo, palette().color(QPalette::Button), palette().color(QPalette::WindowText));
    else if (Kind == 5)
        setPanelColors(LblInfo, Qt::blue, Qt::white);
    else
        setPanelColors(LblInfo, Qt::red, Qt::yellow);
    LblInfo->setAlignment(Kind == 5 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    LblInfo->setText(Text);
}

void TFormDoubleWeight::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    updateCompositionPanel();
    // After the base class has handled the event, so the operator can type a plate as soon as the
    // window appears.
    SafeSetFocus(EdtCarNbr);
}

bool TFormDoubleWeight::eventFilter(QObject *Watched, QEvent *Event)
{
    // The event is not consumed and the edit still gets it. The outer displays thus follow the
    // plate even when the operator leaves the edit with the mouse or Tab and not with Enter.
    if (Watched == EdtCarNbr && Event->type() == QEvent::FocusOut)
        ShowPlateOnOuterDisplays(EdtCarNbr->text().trimmed());
    if (Watched == EdtCarNbr && Event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(Event);
        // The keys of the plate list are tried first. While the list takes a key, Enter and Escape
        // do not reach the handling below.
        if (plateListKey(k))
            return true;
        // Enter on the numeric keypad carries KeypadModifier, so both forms have to be let
        // through; with Ctrl, Alt or Shift the key is not treated here.
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                AcceptVehicleNumber();
                return true;
            }
            // Taken even when there is nothing to do, because an Escape passed on would reach the
            // dialog and close the window. A first weighing is dropped only when the plate edit is
            // empty.
            if (k->key() == Qt::Key_Escape) {
                if (EdtCarNbr->text().trimmed().isEmpty())
                    forgetFirstWeighing();
                return true;
            }
        }
    }
    if ((Watched == EdtTrailer || Watched == BtnWeight) && Event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(Event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier)) {
            // The big button does not react to Enter by itself, so the filter clicks it. From the
            // trailer Enter goes to the customer, the start of the chain made in buildFields().
            if (Watched == EdtTrailer)
                SafeSetFocus(FrameCustomer->Edt); // on to the first lookup field
            else if (BtnWeight->isEnabled())
                BtnWeight->click(); // the end of the Enter walk weighs
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
