/*
 * Runs one loading of a vehicle in a two-step window: the first page takes the mass to load and
 * the inertia, the second starts, stops and watches the loading. The window does not switch the
 * output itself; it sets Running and the stop mass in the shared TLoadWgt record and reads
 * Finished, NoConnection and CurrentMass back from it on a one-second timer. OpenLoading resets
 * the record, marks it Active and runs the window modally; the destructor clears the record again.
 * Readings must come in through TakeReading before OK is accepted, and OK fixes the stop mass that
 * START then works towards.
 */
#include "weighing/axles/frmLoading.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/LoadWgt.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/AxleWidgets.h"
#include "weighing/record/WeighingDbParams.h"
#include "weighing/sidewin/SideCommon.h"

namespace {
const QString kWaiting = QStringLiteral("Oczekiwanie na START");
const QString kRunning = QStringLiteral("TRWA ZAŁADUNEK");
const QString kStopped = QStringLiteral("ZAŁADUNEK ZATRZYMANY");
const QString kFinished = QStringLiteral("ZAŁADUNEK ZAKOŃCZONY");
const QString kNoLink = QStringLiteral("BRAK ŁĄCZNOŚCI Z WAGĄ !!!");

QLabel *valueLabel(QWidget *parent, int points)
{
    auto *l = new QLabel(QStringLiteral("0"), parent);
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A reading of the record that is recent enough to weigh by.
bool HasFreshReading(const TLoadWgt &l)
{
    // OpenLoading sets LastReadingMs to -1, so a negative time means that no reading has come yet;
    // it is ruled out before the age is worked out, because -1 is no moment to subtract.
    return l.CurrentMass != TLoadWgt::NoReading && l.LastReadingMs >= 0 &&
           TLoadWgt::NowMs() - l.LastReadingMs <= TLoadWgt::MaxSilenceMs;
}
} // namespace

TFormLoading::TFormLoading(QWidget *Owner, TWeightOpt *Options, TLoadWgt *Load)
    : QDialog(Owner), m_options(Options), m_load(Load)
{
    setObjectName(QStringLiteral("FormLoading"));
    setWindowTitle(QStringLiteral("Załadunek"));
    // OpenLoading turns this off again, since it deletes the window itself after exec().
    setAttribute(Qt::WA_DeleteOnClose);
    Pages = new QStackedWidget(this);

    TabMassToLoad = new QWidget;
    TabMassToLoad->setObjectName(QStringLiteral("TabMassToLoad"));
    EdtMassToLoad = new QLineEdit(QStringLiteral("0"), TabMassToLoad);
    EdtInertia = new QLineEdit(QStringLiteral("300"), TabMassToLoad);
    BtnOk_1 = new QPushButton(QStringLiteral("OK"), TabMassToLoad);
    // Both stay off until TimerEnabled fires two seconds after the window is built.
    EdtMassToLoad->setEnabled(false);
    BtnOk_1->setEnabled(false);
    const QString kg = Options ? Options->GetKgUnitName() : QStringLiteral("kg");
    auto *g1 = new QGridLayout(TabMassToLoad);
    g1->addWidget(new QLabel(QStringLiteral("Krok nr 1"), TabMassToLoad), 0, 0, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("Masa do załadowania"), TabMassToLoad), 1, 0);
    g1->addWidget(EdtMassToLoad, 1, 1);
    g1->addWidget(new QLabel(kg, TabMassToLoad), 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("Bezwładność"), TabMassToLoad), 2, 0);
    g1->addWidget(EdtInertia, 2, 1);
    g1->addWidget(new QLabel(kg, TabMassToLoad), 2, 2);
    g1->addWidget(BtnOk_1, 3, 1);

    TabParams = new QWidget;
    TabParams->setObjectName(QStringLiteral("TabParams"));
    LblMassToLoadValue = valueLabel(TabParams, 14);
    LblBruttoToStopValue = valueLabel(TabParams, 14);
    PnlBigValues = new QWidget(TabParams);
    LblMassAtMomentValue = valueLabel(PnlBigValues, 36);
    LblMassToLoadBigValue = valueLabel(PnlBigValues, 36);
    auto *big = new QHBoxLayout(PnlBigValues);
    big->addWidget(LblMassAtMomentValue);
    big->addWidget(new QLabel(QStringLiteral("z"), PnlBigValues));
    big->addWidget(LblMassToLoadBigValue);
    PnlInfo = valueLabel(TabParams, 16);
    PnlInfo->setText(kWaiting);
    PnlInfo->setAlignment(Qt::AlignCenter);
    BtnStartStop = new QPushButton(QStringLiteral("START"), TabParams);
    BtnCancel_2 = new QPushButton(QStringLiteral("Anuluj"), TabParams);
    BtnBack_1 = new QPushButton(QStringLiteral("< WSTECZ"), TabParams);
    BtnSaveLoading = new QPushButton(QStringLiteral("Zakończ załadunek"), TabParams);
    BtnSaveLoading->hide();
    BtnSaveLoading->setEnabled(false);
    auto *g2 = new QGridLayout(TabParams);
    g2->addWidget(new QLabel(QStringLiteral("Krok nr 2"), TabParams), 0, 0, 1, 3);
    g2->addWidget(new QLabel(QStringLiteral("Masa do załadowania"), TabParams), 1, 0);
    g2->addWidget(LblMassToLoadValue, 1, 1);
    g2->addWidget(new QLabel(kg, TabParams), 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Masa brutto do zatrzymania załadunku"), TabParams), 2, 0);
    g2->addWidget(LblBruttoToStopValue, 2, 1);
    g2->addWidget(new QLabel(kg, TabParams), 2, 2);
    g2->addWidget(PnlBigValues, 3, 0, 1, 3);
    g2->addWidget(PnlInfo, 4, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnStartStop, BtnSaveLoading, BtnBack_1, BtnCancel_2})
        buttons->addWidget(b);
    g2->addLayout(buttons, 5, 0, 1, 3);

    Pages->addWidget(TabMassToLoad);
    Pages->addWidget(TabParams);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Pages);

    connect(BtnOk_1, &QPushButton::clicked, this, &TFormLoading::AkcOk_1Execute);
    connect(BtnBack_1, &QPushButton::clicked, this, &TFormLoading::AkcBack_1Execute);
    connect(BtnStartStop, &QPushButton::clicked, this, [this] {
        // The button's caption is what tells start from stop, so setStartStop has to change it
        // together with the colour; another caption here would send every click to AkcStopExecute.
        if (BtnStartStop->text() == QLatin1String("START"))
            AkcStartExecute();
        else
            AkcStopExecute();
    });
    connect(BtnSaveLoading, &QPushButton::clicked, this, &TFormLoading::AkcSaveLoadExecute);
    connect(BtnCancel_2, &QPushButton::clicked, this, &TFormLoading::AkcCancelExecute);
    connect(EdtMassToLoad, &QLineEdit::returnPressed, EdtInertia, [this] { EdtInertia->setFocus(); });
    connect(EdtInertia, &QLineEdit::returnPressed, BtnOk_1, [this] { BtnOk_1->setFocus(); });

    for (QTimer *t : {&TimerEnabled, &TimerStart})
        t->setInterval(2000);
    TimerSaveMass.setInterval(1000);
    // TimerSaveMass is left out on purpose of this loop: it has to repeat, while the two lock
    // timers fire once per start.
    for (QTimer *t : {&TimerEnabled, &TimerStart})
        t->setSingleShot(true);
    connect(&TimerEnabled, &QTimer::timeout, this, [this] {
        EdtMassToLoad->setEnabled(true);
        EdtMassToLoad->setFocus();
        EdtMassToLoad->selectAll();
        BtnOk_1->setEnabled(true);
    });
    // START is unlocked by this timer alone, two seconds after OK or after a stop, so a double
    // click cannot start the loading at once.
    connect(&TimerStart, &QTimer::timeout, this, [this] { BtnStartStop->setEnabled(true); });
    connect(&TimerSaveMass, &QTimer::timeout, this, &TFormLoading::TimerSaveMassTimer);
    TimerEnabled.start();
}

// Clearing Active is what lets OpenLoading accept the scale again; Running goes down first, so no
// way of destroying the window leaves a loading marked as running.
TFormLoading::~TFormLoading()
{
    if (m_load) {
        m_load->Running = false;
        m_load->Finished = false;
        m_load->Active = false;
    }
}

void TFormLoading::TakeReading(int ScaleNo, bool Valid, double Mass)
{
    // Scale numbers count from 1 and ScaleIndex from 0: scale 3 belongs to the record with index
    // 2.
    if (!m_load || ScaleNo != m_load->ScaleIndex + 1)
        return;
    // An invalid reading is passed on as NoReading rather than dropped, so the record learns of
    // it. Valid ones are rounded to a whole number, 12345.6 becoming 12346.
    m_load->TakeReading(Valid ? int(std::lround(Mass)) : TLoadWgt::NoReading);
}

// Fixes the base and the stop mass from the current reading and turns to the second page. A mass
// that is not a whole number above zero leaves the page as it is, without a message.
void TFormLoading::AkcOk_1Execute()
{
    bool ok = false;
    const int mass = EdtMassToLoad->text().trimmed().toInt(&ok);
    if (!ok || mass <= 0 || !m_load)
        return;
    // The stop mass comes from this scale's own reading now, and only from a
    // reading that is still coming in.
    if (!HasFreshReading(*m_load)) {
        sidewin::Warn(strtxtLoadingNoReading);
        return;
    }
    bool inertiaOk = false;
    // An inertia that cannot be read counts as 0, so the loading then stops at the full target.
    int inertia = EdtInertia->text().trimmed().toInt(&inertiaOk);
    if (!inertiaOk)
        inertia = 0;
    m_load->Inertia = inertia;
    m_load->MassToLoad = mass;
    m_load->BaseMass = m_load->CurrentMass;
    // With 12000 on the scale, 5000 to load and an inertia of 300 the stop mass is 16700. The cast
    // comes first so that the whole sum is done in double and cannot overflow an int.
    m_load->StopGross = double(m_load->CurrentMass) + mass - inertia;
    LblMassAtMomentValue->setText(QStringLiteral("0"));
    LblMassToLoadValue->setText(FloatToFixedText(mass, 0));
    LblMassToLoadBigValue->setText(FloatToFixedText(mass, 0));
    LblBruttoToStopValue->setText(FloatToFixedText(m_load->StopGross, 0));
    BtnStartStop->setEnabled(false);
    Pages->setCurrentWidget(TabParams);
    TimerStart.start();
}

void TFormLoading::AkcBack_1Execute()
{
    Pages->setCurrentWidget(TabMassToLoad);
    BtnStartStop->setEnabled(false);
}

void TFormLoading::setStartStop(bool Start)
{
    BtnStartStop->setText(Start ? QStringLiteral("START") : QStringLiteral("STOP"));
    QPalette p = BtnStartStop->palette();
    p.setColor(QPalette::Button, Start ? QColor(Qt::green) : QColor(Qt::red));
    BtnStartStop->setPalette(p);
}

// Starts or resumes the loading. BaseMass and StopGross are left alone, so a start after a stop
// goes on towards the same stop mass and the loaded mass keeps counting from the first base.
void TFormLoading::AkcStartExecute()
{
    if (!m_load)
        return;
    if (m_firstStart) {
        m_firstStart = false;
        axlewidgets::SetColors(PnlBigValues, Qt::blue, Qt::white);
    }
    // The marks of the run before are cleared before Running goes up, otherwise the next timer
    // tick would still show the old end or the lost link.
    m_load->MissingCount = 0;
    m_load->NoConnection = false;
    m_load->Finished = false;
    m_load->Running = true;
    // Back and cancel are not shown again after the first start: the target can no longer be
    // changed, and the operator leaves through the save button.
    BtnBack_1->setEnabled(false);
    BtnBack_1->hide();
    BtnCancel_2->setEnabled(false);
    BtnCancel_2->hide();
    setStartStop(false);
    BtnSaveLoading->setEnabled(false);
    BtnSaveLoading->hide();
    PnlInfo->setText(kRunning);
    TimerSaveMass.start();
}

// Ends the run by hand and offers the save button. START comes back after the two-second lock,
// while TimerSaveMass goes on so that the shown mass keeps following the scale.
void TFormLoading::AkcStopExecute()
{
    if (m_load)
        m_load->Running = false;
    setStartStop(true);
    BtnStartStop->setEnabled(false);
    BtnCancel_2->setEnabled(false);
    BtnSaveLoading->setEnabled(true);
    BtnSaveLoading->show();
    PnlInfo->setText(kStopped);
    TimerStart.start();
}

// Brings the window in line with the record once a second. Finished and NoConnection are only
// cleared in this window, so here is where a change made to them elsewhere becomes visible.
void TFormLoading::TimerSaveMassTimer()
{
    if (!m_load)
        return;
    BtnStartStop->setVisible(!m_load->Finished);
    if (m_load->Finished) {
        BtnSaveLoading->setEnabled(true);
        BtnSaveLoading->show();
        PnlInfo->setText(kFinished);
        // A reading that is not above the base means nothing has been loaded, so there is nothing
        // to store.
        if (m_load->CurrentMass > m_load->BaseMass)
            StoreLoading();
    }
    if (m_load->NoConnection) {
        BtnSaveLoading->setEnabled(true);
        BtnSaveLoading->show();
        // The button goes back to START because a new start clears NoConnection and lets the
        // loading go on.
        setStartStop(true);
        PnlInfo->setText(kNoLink);
    }
    if (!m_load->Finished) {
        // Ticks 1 to 4 only count; the fifth makes m_ticks 5, resets it and stores, so the mass
        // reaches the database about every five seconds during the loading.
        if (++m_ticks > 4) {
            m_ticks = 0;
            if (m_load->CurrentMass > m_load->BaseMass)
                StoreLoading();
        }
    }
    // Shows the loaded mass, not the gross: 13500 on the scale over a base of 12000 gives 1500.
    // Without a reading the last value stays.
    if (m_load->CurrentMass != TLoadWgt::NoReading)
        LblMassAtMomentValue->setText(QString::number(std::lround(m_load->CurrentMass - m_load->BaseMass)));
}

// Writes the current gross reading, not the loaded difference, for the weighing of the record.
// Each call uses a transaction of its own, and the result tells the caller whether the store went
// through.
bool TFormLoading::StoreLoading()
{
    if (!m_load)
        return false;
    TDbTransaction t;
    InitTransaction(&t);
    return RunDbOperation(&t, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_ZALADUNEK"));
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(m_load->WeighingId);
        // The reading becomes the stored decimal here (half away from zero to 0.01 kg).
        wdb::setMass(&p, "MASA", m_load->CurrentMass);
        p.ParamByName(QStringLiteral("DSD_NBR")).SetAsInteger(0);
        p.ParamByName(QStringLiteral("USER_ID")).SetAsInteger(CurrentUser ? CurrentUser->Id : 0);
        p.ExecProc();
        return true;
    });
}

// Running goes down before the store and the print question, since the question waits for the
// operator and the loading must not run on meanwhile. The receipt is made only after a successful
// store.
void TFormLoading::AkcSaveLoadExecute()
{
    if (m_load)
        m_load->Running = false;
    m_mayClose = true;
    if (StoreLoading() && m_load && PrintReceipt) {
        // The operator is asked only when PrintOut is on. PrintReceipt is called even if the
        // answer is no, because the PDF has its own setting.
        const bool print = m_options && m_options->PrintOut && sidewin::Ask(strtxtCanI_Print);
        PrintReceipt(m_load->WeighingId, m_options && m_options->PdfAutoGen2, print);
    }
    accept();
}

// The record is touched only after the question is confirmed; a refusal changes nothing.
void TFormLoading::AkcCancelExecute()
{
    if (!sidewin::Ask(strtxtLoadingExit))
        return;
    if (m_load)
        m_load->Running = false;
    m_mayClose = true;
    QDialog::reject();
}

void TFormLoading::reject()
{
    // Esc is swallowed; leaving goes through the cancel question.
    if (m_mayClose)
        QDialog::reject();
}

// Closing by the window frame is refused until save or cancel has set m_mayClose. QDialog's own
// handler goes through reject(), which checks the same flag.
void TFormLoading::closeEvent(QCloseEvent *Event)
{
    if (!m_mayClose) {
        Event->ignore();
        return;
    }
    if (m_load)
        m_load->Running = false;
    QDialog::closeEvent(Event);
}

bool OpenLoading(QWidget *Owner, TWeightOpt *Options, int ScaleIndex, int WeighingId, quint8 OutputNumber,
                 const std::function<void(TFormLoading *)> &Prepare)
{
    if (!Options || ScaleIndex < 0 || ScaleIndex >= int(Options->LoadWgts.size()))
        return false;
    TLoadWgt *load = Options->LoadWgts[size_t(ScaleIndex)].get();
    if (!load)
        return false;
    // Two windows over one record would overwrite each other's base and stop mass, so the second
    // is turned away before any field is changed.
    if (load->Active) {
        sidewin::Warn(strtxtErrorLoading);
        return false;
    }
    load->ScaleIndex = ScaleIndex;
    load->WeighingId = WeighingId;
    load->OutputNumber = OutputNumber;
    load->Running = load->Finished = load->NoConnection = false;
    load->MissingCount = 0;
    // Readings left from an earlier weighing are wiped, so OK is refused until a new one arrives.
    load->LastReadingMs = -1;
    load->TakeReading(TLoadWgt::NoReading);
    load->Active = true;
    QPointer<TFormLoading> w = new TFormLoading(Owner, Options, load);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Runs before exec(), which blocks until the window closes; the opener has to connect the
    // readings and PrintReceipt here.
    if (Prepare)
        Prepare(w);
    const bool ok = w->exec() == QDialog::Accepted;
    // The QPointer turns null if the owner has already destroyed the window, and deleting null
    // does nothing.
    delete w; // the record goes inactive with the window
    return ok;
}
