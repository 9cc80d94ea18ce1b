/*
 * Collects axle masses one by one while a vehicle rolls over the scale and lets the operator
 * accept them once the weighing has finished without an error. The masses go straight into the
 * caller's axle type, so opening or restarting the window discards the measurements it held. A run
 * goes from Restart through AddAxleMass to FinishWeighing, which compares the totals and shows the
 * limits. Calls that name another scale are ignored. The running total is also published to the
 * scale host, and CanAccept decides when OK may be used.
 */
#include "weighing/axles/frmAxleDynamicWgt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

#include "core/ModuleCommonDBRoutines.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frmProgress.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "scale/ScaleHost.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/AxleCheck.h"
#include "weighing/axles/AxleWidgets.h"

namespace {
TFormAxleDynamicWgt *g_instance = nullptr;
const QString kNone = QStringLiteral("- - -");

// Equal within 10^-12 of the smaller magnitude, and at least within 10^-12.
bool SameTotal(double a, double b)
{
    // For totals near 40000 the tolerance is 0.00000004, so rounding from adding the axles is
    // forgiven but a difference of 1 kg is not. The fixed floor keeps the tolerance above zero
    // when a total is 0.
    const double eps = std::max(1e-12 * std::min(std::fabs(a), std::fabs(b)), 1e-12);
    return std::fabs(a - b) <= eps;
}
} // namespace

TFormAxleDynamicWgt *TFormAxleDynamicWgt::Instance() { return g_instance; }

TFormAxleDynamicWgt::TFormAxleDynamicWgt(QWidget *Owner, int ScaleNo, TItemAxleType *AxleType, TWeightOpt *Options)
    : QDialog(Owner), m_scaleNo(ScaleNo), m_type(AxleType), m_options(Options)
{
    setObjectName(QStringLiteral("FormAxleDynamicWgt"));
    setWindowTitle(QStringLiteral("WAŻENIE"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint);
    // Qt deletes the dialog after it closes, so a caller must not use its pointer after exec
    // unless it first clears this attribute.
    setAttribute(Qt::WA_DeleteOnClose);

    LblStatus = new QLabel(this);
    LblStatus->setAlignment(Qt::AlignCenter);
    QFont f = LblStatus->font();
    f.setPointSize(16);
    f.setBold(true);
    LblStatus->setFont(f);
    LvAxles = axlewidgets::MakeList(this, {QStringLiteral("Oś"), QStringLiteral("Masa")});
    LvGroups = axlewidgets::MakeList(
        this, {QStringLiteral("Osie"), QStringLiteral("Masa"), QStringLiteral("Limit"), QStringLiteral("Status")});
    LblSum = new QLabel(kNone, this);
    LblGrossLimit = new QLabel(kNone, this);
    LblSpeed = new QLabel(kNone, this);
    LblCheck = new QLabel(kNone, this);
    LblInfo = new QLabel(this);
    for (QLabel *l : {LblSum, LblCheck}) {
        QFont b = l->font();
        b.setBold(true);
        b.setPointSize(14);
        l->setFont(b);
    }
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("actOk"));
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("actCancel"));
    connect(BtnOk, &QPushButton::clicked, this, &TFormAxleDynamicWgt::actOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *lists = new QHBoxLayout;
    lists->addWidget(LvAxles, 1);
    lists->addWidget(LvGroups, 2);
    auto *sums = new QGridLayout;
    sums->addWidget(new QLabel(QStringLiteral("Suma:"), this), 0, 0);
    sums->addWidget(LblSum, 0, 1);
    sums->addWidget(LblGrossLimit, 0, 2);
    sums->addWidget(LblSpeed, 1, 0, 1, 2);
    sums->addWidget(LblCheck, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LblInfo, 1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(LblStatus);
    main->addLayout(lists, 1);
    main->addLayout(sums);
    main->addLayout(buttons);
    resize(640, 480);
    setFixedSize(size());

    g_instance = this;
    FormAxleDynamicWgt = this;
    // Comes last because it writes to the labels, lists and OK button created above. It also
    // clears the measurements of the axle type passed in.
    Restart(m_scaleNo);
}

TFormAxleDynamicWgt::~TFormAxleDynamicWgt()
{
    // Each global pointer is cleared only if it still points here, so destroying an older window
    // does not unregister a newer one.
    if (g_instance == this)
        g_instance = nullptr;
    if (FormAxleDynamicWgt == this)
        FormAxleDynamicWgt = nullptr;
}

void TFormAxleDynamicWgt::setStatus(const QString &Text, const QColor &Color)
{
    LblStatus->setText(Text);
    axlewidgets::SetTextColor(LblStatus, Color);
}

// Changes to the total go through here, so the window's sum and the host's copy stay equal.
// Without a host just the window's sum is kept.
void TFormAxleDynamicWgt::setTotal(double Value)
{
    m_total = Value;
    // The axle protocols read the running sum through the host.
    if (TScaleHost *host = ScaleHost())
        host->SetAxleRunningTotal(Value);
}

// A result needs a finished run, no error and at least one axle. If the type defines an axle
// count, it must match exactly: 4 axles for a count of 5 are refused. A count of 0 or less accepts
// whatever number arrived.
bool TFormAxleDynamicWgt::CanAccept() const
{
    if (!m_finished || m_error || !m_type || m_type->Axles.empty())
        return false;
    return m_type->AxleCount <= 0 || int(m_type->Axles.size()) == m_type->AxleCount;
}

void TFormAxleDynamicWgt::Restart(int ScaleNo)
{
    if (ScaleNo != m_scaleNo)
        return;
    m_error = false;
    m_running = false;
    m_finished = false;
    if (m_type)
        m_type->ClearMeasurements();
    // Also resets the host's running sum, which would otherwise still hold the previous vehicle's
    // total.
    setTotal(0);
    LvAxles->clear();
    LvGroups->clear();
    for (QLabel *l : {LblSum, LblGrossLimit, LblSpeed, LblCheck})
        l->setText(kNone);
    LblInfo->clear();
    setStatus(strtxtAxleDynamicWgtInProgress, Qt::red);
    BtnOk->setEnabled(false);
}

void TFormAxleDynamicWgt::AddAxleMass(int ScaleNo, bool Total, double Mass)
{
    if (ScaleNo != m_scaleNo || !m_type)
        return;
    // The first axle starts the run; until then FinishWeighing ignores its call.
    m_running = true;
    auto a = std::make_unique<TAxleItemValueSum>();
    // Numbered by arrival: with two axles stored, the next becomes 3.
    a->AxleNumber = int(m_type->Axles.size()) + 1;
    a->Mass = Mass;
    a->WeighingKind = 0;
    // Copied before the move below, after which the local pointer is empty and can't be read.
    const int number = a->AxleNumber;
    m_type->Axles.push_back(std::move(a));
    if (Total)
        setTotal(m_total + Mass);
    RefreshAxleList(number);
    // A vehicle still rolling over is not a result yet: OK waits for the finish.
    BtnOk->setEnabled(CanAccept());
}

void TFormAxleDynamicWgt::ShowSpeed(int ScaleNo, double Speed)
{
    if (ScaleNo != m_scaleNo)
        return;
    LblSpeed->setText(FormatText(strtxtAxleSpeedWgtInfo, {FloatToFixedText(Speed, 1)}));
}

// Just records the error. FinishWeighing reports it, CanAccept refuses while it is set, and
// Restart clears it.
void TFormAxleDynamicWgt::SetError() { m_error = true; }

void TFormAxleDynamicWgt::FinishWeighing(int ScaleNo, double IndicatorTotal)
{
    if (ScaleNo != m_scaleNo || !m_running)
        return;
    CloseProgressWindow();
    QApplication::processEvents();
    // An indicator total of -1 or lower skips the comparison, while 0 is compared. With axles of
    // 6000 and 7000 the sum is 13000: an indicator total of 13000 passes and 13010 marks the run
    // as wrong.
    if (IndicatorTotal > -1 && !SameTotal(IndicatorTotal, m_total))
        m_error = true;
    // Set for a failed run as well, because the run is over; the error flag or the axle count then
    // keeps OK disabled.
    m_finished = true;
    const int received = m_type ? int(m_type->Axles.size()) : 0;
    const int expected = m_type ? m_type->AxleCount : 0;
    if (m_error || received == 0) {
        setStatus(strtxtAxleWgtErrorInfo, Qt::red);
    } else if (expected > 0 && received != expected) {
        setStatus(strtxtAxleWgtErrorInfo, Qt::red);
        // A wrong axle count tells the operator both numbers, and the limits are still shown for
        // the axles that did arrive.
        LblInfo->setText(FormatText(strtxtAxleDynamicWgtAxleCount, {received, expected}));
        ShowLimits();
    } else {
        setStatus(strtxtAxleDynamicWgtEnd, Qt::blue);
        ShowLimits();
    }
    // A repeated finish call is ignored from here on, until another axle arrives.
    m_running = false;
    BtnOk->setEnabled(CanAccept());
}

// Rebuilds the list from the stored axles and scrolls to the one numbered AxleNo. It also
// recalculates the total from them, so this sum is what the host holds afterwards.
void TFormAxleDynamicWgt::RefreshAxleList(int AxleNo)
{
    LvAxles->clear();
    double sum = 0;
    QTreeWidgetItem *shown = nullptr;
    if (m_type) {
        for (const auto &a : m_type->Axles) {
            auto *row = new QTreeWidgetItem(LvAxles, {QString::number(a->AxleNumber),
                                                      m_options ? m_options->FormatMass(-1, a->Mass)
                                                                : FloatToFixedText(a->Mass, 0)});
            if (a->AxleNumber == AxleNo)
                shown = row;
            sum += a->Mass;
        }
    }
    axlewidgets::PaintRows(LvAxles);
    setTotal(sum);
    if (shown)
        LvAxles->scrollToItem(shown);
    SafeSetFocus(LvAxles);
    // Lets the new row be painted at once. Other waiting events run here too, so the window's
    // state may have changed when this returns.
    QApplication::processEvents();
}

void TFormAxleDynamicWgt::ShowLimits()
{
    if (!m_type)
        return;
    const TAxleCheckResult check = CheckLimits(*m_type, 0);
    auto mass = [this](double m) { return m_options ? m_options->FormatMass(-1, m) : FloatToFixedText(m, 0); };
    LvGroups->clear();
    for (const TItemAxleTypeDetailMass &g : check.GroupResults) {
        // The new row belongs to the list, which deletes it on the next clear.
        new QTreeWidgetItem(LvGroups, {g.AxleList, mass(g.FirstMass), mass(g.GetLimitWithTolerance(g.PermittedMass).ToDouble()),
                                       g.IsOverLimit(1) ? strtxtAxesOverloaded : strtxtAxesOk});
    }
    axlewidgets::PaintRows(LvGroups);
    LblSum->setText(mass(m_total));
    // Without a gross limit the label stays empty and the sum is not coloured. With a limit of
    // 40000 including tolerance, 40000 is still normal and 40001 turns red.
    const double gross = m_type->GetMaxGrossWithTolerance(m_type->LimitKg).ToDouble();
    LblGrossLimit->setText(gross > 0 ? mass(gross) : QString());
    axlewidgets::SetTextColor(LblSum, gross > 0 && m_total > gross ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    LblCheck->setText(GetAxleCheckText(check.Result));
    axlewidgets::SetTextColor(LblCheck, check.Result < 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText));
}

void TFormAxleDynamicWgt::actOkExecute()
{
    // The state is tested again instead of relying on the button, so accept is reached just for a
    // complete result.
    if (CanAccept())
        accept();
}

void TFormAxleDynamicWgt::closeEvent(QCloseEvent *Event)
{
    // A finish message that comes in after closing then finds no run in progress and is ignored.
    m_running = false;
    QDialog::closeEvent(Event);
}
