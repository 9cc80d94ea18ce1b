/*
 * Runs one weighing or taring of a vehicle on scale 1 from a small dialog. The button goes through
 * startChecks and then asks for a measurement. The stable reading comes back through the partner
 * object that the constructor installs, first to SaveServiceReading, which takes over the mass and
 * in taring stores it, then to AfterWeighingSaved, which prints and signals. The accepted mass,
 * alibi number and mode are the state passed between these two steps, so their order matters.
 * Meanwhile the live mass and the status text arrive through the TLiveMassWindow methods and set
 * the current mass that a simple weighing accepts.
 */
#include "weighing/sidewin/frmInwards.h"

#include "core/vykStationSlot.h"
#include "weighing/station/frmScaleProtect.h"

#include <cmath>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "scale/frmFormStability.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmVehTara.h"
#include "weighing/station/ScaleProtectCheck.h"
#include "weighing/station/modTicket.h"

using namespace sidewin;

// Set by the constructor to the newest window; being a QPointer it turns null by itself when that
// window is destroyed.
QPointer<TFormInwards> FormInwards;

namespace {

// The measurement window reaches this window through these partners while it is
// open; whatever concerns the weighing window goes on to the partners installed
// before.
class TInwardsPartners : public TStabilityPartners
{
public:
    // Next may be null: the weighing-window calls then answer false, 0 or an empty string, or do
    // nothing. Form is kept in a QPointer, so the service calls do nothing once the window is
    // gone.
    TInwardsPartners(TFormInwards *Form, TStabilityPartners *Next) : m_form(Form), m_next(Next) {}
    bool WeighingWindowOpen() override { return m_next && m_next->WeighingWindowOpen(); }
    bool SaveMeasuredWeighing(int k, int a, int c) override { return m_next && m_next->SaveMeasuredWeighing(k, a, c); }
    void StartSaveMeasuredWeighing(int k, int a, int c, std::function<void(bool)> Done) override
    {
        // Done is called with false when there is no next partner, so a caller that waits for the
        // callback still gets its answer.
        if (m_next)
            m_next->StartSaveMeasuredWeighing(k, a, c, std::move(Done));
        else
            Done(false);
    }
    void WeighingAfterWeighingSaved() override
    {
        if (m_next)
            m_next->WeighingAfterWeighingSaved();
    }
    bool WeighingNoOkAfterWgt() override { return m_next && m_next->WeighingNoOkAfterWgt(); }
    void ClearWeighingDetails() override
    {
        if (m_next)
            m_next->ClearWeighingDetails();
    }
    void AddWeighingDetail(int k, int o, double m) override
    {
        if (m_next)
            m_next->AddWeighingDetail(k, o, m);
    }
    int WeighingKind() override { return m_next ? m_next->WeighingKind() : 0; }
    QString WeighingVehicleNumber(int w) override { return m_next ? m_next->WeighingVehicleNumber(w) : QString(); }
    double GetVehicleTare(const QString &v) override { return m_next ? m_next->GetVehicleTare(v) : 0; }
    bool ServiceWindowOpen() override { return m_form && m_form->isVisible(); }
    bool SaveServiceReading(int k, int a) override { return m_form && m_form->SaveServiceReading(k, a); }
    void ServiceAfterWeighingSaved() override
    {
        if (m_form)
            m_form->AfterWeighingSaved();
    }
    void ServiceClearVehicleNumber() override
    {
        if (m_form)
            m_form->ClearVehicleNumber();
    }

private:
    QPointer<TFormInwards> m_form;
    TStabilityPartners *m_next;
};

// Returns 0 both without options and without a first scale object, so callers can't tell a missing
// scale from one whose kind is 0.
int scaleKind(const TWeightOpt *o)
{
    const TScale *s = o && o->ScaleObjects[0] ? o->ScaleObjects[0].get() : nullptr;
    return s ? s->Kind : 0;
}

} // namespace

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TInwardsTicketPrinter> s_InwardsTicketPrinter{"InwardsTicketPrinter"};

// Hands out a reference, so the station assigns its printer through it. Each window copies the
// printer when it is built; a later assignment reaches the windows created after it.
TInwardsTicketPrinter &InwardsTicketPrinter()
{
    return s_InwardsTicketPrinter;
}

TFormInwards *TFormInwards::CreateForWeighing(QWidget *Owner, TWeightOpt *Options)
{
    return new TFormInwards(Owner, Options, false);
}

TFormInwards *TFormInwards::CreateForTaring(QWidget *Owner, TWeightOpt *Options)
{
    return new TFormInwards(Owner, Options, true);
}

TFormInwards::TFormInwards(QWidget *Owner, TWeightOpt *Options, bool Taring)
    : QDialog(Owner), m_options(Options), m_taring(Taring)
{
    // Closing frees the window, so a caller must not delete it or read its fields after exec() has
    // returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormInwards"));
    setWindowTitle(QStringLiteral("Ważenie usługowe"));
    FormInwards = this;
    Hooks.PrintInwardsTicket = InwardsTicketPrinter();
    auto *outer = new QHBoxLayout(this);
    PnlMain = new QWidget(this);
    auto *layout = new QVBoxLayout(PnlMain);
    LblVehicleNbr = new QLabel(PnlMain);
    EdtCarNbr = new QLineEdit(PnlMain);
    EdtCarNbr->setObjectName(QStringLiteral("EdtCarNbr"));
    QFont pf = EdtCarNbr->font();
    pf.setPointSize(pf.pointSize() + 6);
    EdtCarNbr->setFont(pf);
    auto *plateRow = new QHBoxLayout;
    plateRow->addWidget(EdtCarNbr, 1);
    BtnOpenTara = new QPushButton(QStringLiteral("..."), PnlMain);
    BtnOpenTara->setToolTip(QStringLiteral("Wybierz pojazd/wagon z tabeli tar"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter pressed elsewhere in
    // the dialog could then trigger this one.
    BtnOpenTara->setAutoDefault(false);
    plateRow->addWidget(BtnOpenTara);
    LblMeasure = new QLabel(PnlMain);
    LblMeasure->setObjectName(QStringLiteral("LblMeasure"));
    LblMeasure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblMeasure->setAutoFillBackground(true);
    LblMeasure->setMinimumHeight(70);
    QFont mf = LblMeasure->font();
    mf.setPointSize(36);
    mf.setBold(true);
    LblMeasure->setFont(mf);
    LblInfo = new QLabel(PnlMain);
    BtnWeight = new QPushButton(Taring ? QStringLiteral("WYKONAJ TAROWANIE") : QStringLiteral("WYKONAJ WAŻENIE"), PnlMain);
    BtnWeight->setObjectName(QStringLiteral("BtnWeight"));
    BtnWeight->setMinimumHeight(48);
    BtnWeight->setAutoDefault(false);
    layout->addWidget(LblVehicleNbr);
    layout->addLayout(plateRow);
    layout->addWidget(LblMeasure);
    layout->addWidget(LblInfo);
    layout->addWidget(BtnWeight);
    outer->addWidget(PnlMain, 1);
    PnlExt = new QWidget(this);
    outer->addWidget(PnlExt);
    // The traffic-light side frame belongs to the weighing window's side frames; the
    // panel stays empty (and hidden) until they are built.
    PnlExt->hide();

    if (Taring) {
        connect(BtnWeight, &QPushButton::clicked, this, &TFormInwards::AkcDoTaraExecute);
        BtnOpenTara->setEnabled(true);
        BtnOpenTara->setVisible(true);
        // A total left by an earlier complex weighing must not be taken for the mass of this tare.
        if (Options)
            Options->ComplexWeighingTotal = 0;
    } else {
        connect(BtnWeight, &QPushButton::clicked, this, &TFormInwards::AkcDoMeasureExecute);
        BtnOpenTara->setEnabled(false);
        BtnOpenTara->setVisible(false);
    }
    connect(BtnOpenTara, &QPushButton::clicked, this, &TFormInwards::AkcTaraFromTblExecute);
    auto *f10 = new QAction(this);
    f10->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(f10);
    // The shortcut belongs to the window and works without the button, so it has to test the
    // button itself; in a service weighing the button is disabled and F10 does nothing.
    connect(f10, &QAction::triggered, this, [this] {
        if (BtnOpenTara->isEnabled())
            AkcTaraFromTblExecute();
    });
    if (Options)
        Options->SelectScale(1, true);
    ShowNoReadingColors(); // until the first reading arrives
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setAutoFillBackground(true);
    LblInfo->setAlignment(Qt::AlignCenter);
    LblInfo->setWordWrap(true);
    // Empty text before the first reading makes the line show why there is no reading, in the
    // warning colours.
    ShowScaleStatus(1, QString(), 0);
    resize(440, 300);
    EdtCarNbr->installEventFilter(this);
    InstallFocusColoring(this);

    // The installed partners are read before they are replaced: the new object forwards to them
    // and the destructor puts them back.
    m_previousPartners = StabilityPartners();
    m_partners = std::make_unique<TInwardsPartners>(this, m_previousPartners);
    SetStabilityPartners(m_partners.get());

    // Defaults that the creator may replace before exec(). The second argument is ignored here
    // because startChecks tests itself whether an override is allowed.
    Hooks.AskPositionOverride = [this](QWidget *Owner, bool) { return TFormScaleProtect::AskOverride(Owner, m_options); };
    Hooks.StartMeasurement = [](TWeightOpt *o, int mode) {
        if (o)
            o->ShowStabilityWindow(quint8(mode), 0);
    };
}

TFormInwards::~TFormInwards()
{
    // Put the earlier partners back only while ours are still the installed ones, so that partners
    // set later are not replaced.
    if (StabilityPartners() == m_partners.get())
        SetStabilityPartners(m_previousPartners);
    if (m_options) {
        // The scales stay open if the options demand it or if they are connected from the start;
        // scale 1 is selected again in both cases.
        if (!m_options->MustKeepDevicesOpen() && !m_options->ConnAtStart)
            m_options->CloseScales();
        m_options->SelectScale(1, true);
    }
}

// Built on first use and kept until the window is destroyed; TicketModule works the same way. A
// service weighing that stores no tare therefore creates neither of them by itself.
TModuleDoubleWeight *TFormInwards::WeighingModule()
{
    if (!m_dw)
        m_dw = std::make_unique<TModuleDoubleWeight>(nullptr, m_options);
    return m_dw.get();
}

TModuleTicket *TFormInwards::TicketModule()
{
    if (!m_tickets)
        m_tickets = std::make_unique<TModuleTicket>(nullptr, m_options);
    return m_tickets.get();
}

void TFormInwards::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (m_taring)
        setWindowTitle(strtxtTareManual);
    SetPlateCaption();
    SafeSetFocus(EdtCarNbr);
}

// Kind 1 gets the train caption and its own set-up of the edit; kinds 0 and 2 share the other one.
// For a different kind only the caption is set and the edit stays as it was.
void TFormInwards::SetPlateCaption()
{
    const int kind = scaleKind(m_options);
    LblVehicleNbr->setText(kind == 1 ? strTXT_TRAIN_NUMBER : strTXT_CAR_NUMBER);
    if (kind == 0 || kind == 2)
        SetUpPlateEdit(EdtCarNbr, m_options, 25, true);
    else if (kind == 1)
        SetUpPlateEdit(EdtCarNbr, m_options, 30, false);
}

// Enter in the plate edit moves the focus to the weighing button if that is enabled. The key is
// swallowed in both cases, so the dialog's own handling of Enter doesn't see it.
bool TFormInwards::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == EdtCarNbr && Event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(Event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (BtnWeight->isEnabled())
                SafeSetFocus(BtnWeight);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Checks run in a fixed order: vehicle position, scale kind, plate, complex weighing. The first
// refusal returns false and no measurement starts. PositionOverridden is cleared first, so that an
// override from an earlier try is not logged with this one.
bool TFormInwards::startChecks(bool taring)
{
    // The gate's radioactivity and fire inputs are not wired at any station, so there
    // is no alarm to refuse on here.
    PositionOverridden = false;
    if (m_options && m_options->ScaleProtect && m_options->ScaleProtect->Active) {
        const TPositionCheck check =
            CheckVehiclePosition(*m_options->ScaleProtect, 0, m_options->CheckVehiclePositionOnTerminals(0));
        if (!check.Ok) {
            const bool go = Hooks.AskPositionOverride ? Hooks.AskPositionOverride(this, check.CanOverride) : false;
            // Weighing on needs both the operator's yes and an override that is allowed: a yes
            // with CanOverride false still refuses. Without a question hook the answer counts as
            // no, and the warning below tells the operator why.
            if (!go || !check.CanOverride) {
                if (!Hooks.AskPositionOverride)
                    Warn(strtxtIncorrectVehiclePosition);
                return false;
            }
            PositionOverridden = true;
        }
    }
    const int kind = scaleKind(m_options);
    if (!taring && kind == 2) {
        Warn(strtxtNoInwardsWdtForPodkl);
        SafeSetFocus(EdtCarNbr);
        return false;
    }
    // Scale kind 2 can tare only with protocol code 60, while a service weighing on it was already
    // refused above whatever the code.
    if (taring && kind == 2 && !(m_options && m_options->ScaleObjects[0] && m_options->ScaleObjects[0]->ProtocolCode == 60)) {
        Warn(strtxtNoTaraWdtForPodkl);
        SafeSetFocus(EdtCarNbr);
        return false;
    }
    if (EdtCarNbr->text().trimmed().isEmpty()) {
        Warn(strtxtNoCarNbr);
        SafeSetFocus(EdtCarNbr);
        return false;
    }
    if (m_options) {
        // Complex weighing is first started with false, and with true only when the option is on
        // and the operator agrees, so a "no" leaves the simple weighing in force.
        m_options->StartComplexWeighing(false);
        if (m_options->CmplWgt && Ask(strtxtOv_0005))
            m_options->StartComplexWeighing(true);
    }
    return true;
}

void TFormInwards::AkcDoMeasureExecute()
{
    // The questions and the measurement hook may take a while; a second call in that time returns
    // here, and the disabled button shows it.
    if (m_running)
        return;
    m_running = true;
    BtnWeight->setEnabled(false);
    if (startChecks(false) && Hooks.StartMeasurement)
        Hooks.StartMeasurement(m_options, 3);
    BtnWeight->setEnabled(true);
    m_running = false;
}

// Uses the same mode 3 as the service weighing. What happens to the reading depends on m_taring in
// SaveServiceReading, not on the mode.
void TFormInwards::AkcDoTaraExecute()
{
    if (m_running)
        return;
    m_running = true;
    BtnWeight->setEnabled(false);
    if (startChecks(true) && Hooks.StartMeasurement)
        Hooks.StartMeasurement(m_options, 3);
    BtnWeight->setEnabled(true);
    m_running = false;
}

void TFormInwards::AkcTaraFromTblExecute()
{
    TTareItem item;
    auto *picker = new TFormTara(this, &item, m_options);
    // The picked plate replaces the typed one only on Accepted; a cancelled picker leaves the edit
    // as it was.
    if (picker->exec() == QDialog::Accepted) {
        EdtCarNbr->setText(item.VehicleNumber);
        SafeSetFocus(EdtCarNbr);
    }
}

// Returns true only when the reading was accepted and, in taring, the tare was stored. The
// accepted fields are filled before the mode is tested, so a reading in another mode is remembered
// but reported as not saved.
bool TFormInwards::SaveServiceReading(int Mode, int AlibiNumber)
{
    if (!m_options)
        return false;
    double mass = 0, indicatorTare = 0, indicatorDate = 0;
    // With an active complex weighing the collected total counts and the indicator's tare is not
    // asked for. Example: a total of 24000 is accepted as 24000 even if the scale shows 9000 at
    // that moment.
    if (m_options->CmplWgt && m_options->ComplexWeighingActive) {
        mass = m_options->ComplexWeighingTotal;
    } else {
        mass = m_options->CurrentMass;
        if (Hooks.IndicatorTare)
            Hooks.IndicatorTare(1, indicatorTare, indicatorDate);
    }
    // A mass that is not finite, zero or negative is refused before any field changes, so the
    // previous accepted reading stays.
    if (!std::isfinite(mass) || mass <= 0)
        return false;
    AcceptedMass = TDecimal::FromDouble(mass);
    AcceptedAlibi = AlibiNumber;
    AcceptedMode = Mode;
    if (Mode != 3)
        return false;
    if (FormStability && FormStability->isVisible() && FormStability->PnlValue)
        FormStability->PnlValue->setText(m_options->FormatMass(-1, mass));
    if (m_taring) {
        const QString plate = EdtCarNbr->text().trimmed();
        TVehicleTareRequest t;
        t.CarNumber = plate;
        t.AlibiNumber = AlibiNumber;
        t.Tare = AcceptedMass;
        // A missing, zero or invalid indicator tare leaves the request's field at its default.
        if (std::isfinite(indicatorTare) && indicatorTare > 0)
            t.IndicatorTare = TDecimal::FromDouble(indicatorTare);
        t.IndicatorDate = indicatorDate;
        t.ScaleNumber = m_options->Scales[0] ? m_options->Scales[0]->SclId_DB : 1;
        LastTareId = TicketModule()->AddVehicleTare(t);
        if (LastTareId <= 0) {
            // Nothing was stored: the operator learns it and the measurement is not
            // reported as saved.
            Error(FormatText(strtxtTareNotStored, {plate}));
            return false;
        }
        if (Hooks.SaveTarePhotos)
            Hooks.SaveTarePhotos(0, LastTareId);
        // Reached only after the tare was stored, so an override is not logged for a taring that
        // failed.
        if (PositionOverridden)
            WeighingModule()->LogScaleProtectOverride(0, 4, plate, m_options->CurrentMass);
    }
    return true;
}

// Relies on the fields set by SaveServiceReading. A receipt is printed for a service weighing in
// mode 3 with printing switched on; a missing printer goes to the log, a failed print is shown to
// the operator. The finish signal follows in each of these cases.
void TFormInwards::AfterWeighingSaved()
{
    if (!m_options)
        return;
    if (!m_taring && AcceptedMode == 3 && m_options->PrintOut) {
        const QString plate = EdtCarNbr->text().trimmed();
        if (!Hooks.PrintInwardsTicket)
            qWarning("Service weighing: no receipt printer at this station, the receipt of %s was not printed",
                     qPrintable(plate));
        else if (!Hooks.PrintInwardsTicket(plate, AcceptedAlibi, AcceptedMass, m_options->CmpId))
            Warn(strtxtServiceReceiptNotPrinted);
    }
    if (Hooks.SignalWeighingFinished)
        Hooks.SignalWeighingFinished(0, 3);
    // For scale kind 2 the total and the plate are cleared, so the next vehicle starts from
    // nothing.
    if (scaleKind(m_options) == 2) {
        m_options->ComplexWeighingTotal = 0;
        ClearVehicleNumber();
    }
}

void TFormInwards::ClearVehicleNumber()
{
    EdtCarNbr->clear();
    SafeSetFocus(EdtCarNbr);
}

void TFormInwards::ShowValidReadingColors()
{
    QPalette p = LblMeasure->palette();
    // Called with each valid reading; leaving early when the colours are already set spares a
    // needless palette change.
    if (p.color(QPalette::Window) == QColor(Qt::blue) && p.color(QPalette::WindowText) == QColor(Qt::white))
        return;
    p.setColor(QPalette::Window, Qt::blue);
    p.setColor(QPalette::WindowText, Qt::white);
    LblMeasure->setPalette(p);
}

void TFormInwards::ShowNoReadingColors()
{
    QPalette p = LblMeasure->palette();
    p.setColor(QPalette::Window, Qt::red);
    p.setColor(QPalette::WindowText, Qt::yellow);
    LblMeasure->setPalette(p);
}

// Readings of other scales are ignored. The mass set here is what SaveServiceReading later takes
// as CurrentMass in a simple weighing.
void TFormInwards::ShowLiveMass(int ScaleNo, double Mass, const QString &MeasureLabel)
{
    if (ScaleNo != 1)
        return;
    if (m_options)
        m_options->SetCurrentMass(Mass);
    m_reading = true;
    ShowValidReadingColors();
    LblMeasure->setText(MeasureLabel);
}

void TFormInwards::ShowNoLiveMass(int ScaleNo)
{
    if (ScaleNo != 1)
        return;
    // A negative mass replaces the last reading, so an old value can't be accepted:
    // SaveServiceReading refuses masses of 0 and below.
    if (m_options)
        m_options->SetCurrentMass(-10000);
    m_reading = false;
    ShowNoReadingColors();
    LblMeasure->clear();
}

// Given text is shown as it is and Kind picks the colours: 0 and 4 warn, 5 is blue, others are
// neutral. With empty text m_reading decides: without a reading the line warns and gives the
// reason, with one it is blank. Example: empty text with Kind 0 after a valid reading gives a
// blank, neutral line.
void TFormInwards::ShowScaleStatus(int ScaleNo, const QString &Text, int Kind)
{
    if (ScaleNo != 1)
        return;
    const QString shown = !Text.isEmpty() ? Text : m_reading || !m_options ? QString() : ::NoReadingReason(*m_options, 1);
    const bool warning = !Text.isEmpty() ? Kind == 0 || Kind == 4 : !m_reading;
    QPalette p = LblInfo->palette();
    p.setColor(QPalette::Window, warning ? QColor(Qt::red) : Kind == 5 ? QColor(Qt::blue) : palette().color(QPalette::Button));
    p.setColor(QPalette::WindowText, warning ? QColor(Qt::yellow) : Kind == 5 ? QColor(Qt::white)
                                                                              : palette().color(QPalette::WindowText));
    LblInfo->setPalette(p);
    LblInfo->setText(shown);
}
