/*
 * Runs the axle weighing window from live collecting to the stored result. AddSamples() feeds each
 * batch to an axle counter and to the chart, actStopExecute() ends collecting and counts, and
 * actSaveExecute() copies the counter's result into the axle type. Every count reads its
 * parameters from the edit boxes, so SetDefaultParams() writes there first and the operator's
 * changes act on the next count. m_stopped decides whether the one action button stops or stores.
 * With a file path the constructor loads the samples and counts at once; with scale number 0
 * collecting does not start and the stop and save button is hidden.
 */
#include "weighing/axles/frmWgtAxle.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ModuleCommonDBRoutines.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/AxleCheck.h"
#include "weighing/axles/AxleWidgets.h"

namespace {
TFormWgtAxle *g_instance = nullptr;

QSpinBox *spin(QWidget *parent, int min, int max, int value)
{
    auto *s = new QSpinBox(parent);
    // The range goes first: a new QSpinBox ends at 99, so setValue(600) before it would leave 99.
    s->setRange(min, max);
    s->setValue(value);
    return s;
}
} // namespace

TAxleChart::TAxleChart(QWidget *Parent) : QWidget(Parent)
{
    setMinimumSize(400, 240);
    setAutoFillBackground(true);
}

// Both lines share one scale, so the counted signal lies over the samples. Masses are drawn from
// zero up to the largest one, times from the earliest to the latest. With a 410 by 210 widget,
// times 1000 to 3000 and a top mass of 40000, the point (2000, 10000) lands at x = 0.5 * 400 + 5 =
// 205 and y = 210 - 5 - 0.25 * 200 = 155.
void TAxleChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    double x0 = 0, x1 = 1, y1 = 1;
    bool any = false;
    for (const auto *line : {&Samples, &Counted})
        for (const QPointF &pt : *line) {
            // The first point sets both time limits, since starting from 0 would squeeze a run
            // with large time stamps to the right edge.
            if (!any) {
                x0 = x1 = pt.x();
                any = true;
            }
            x0 = std::min(x0, pt.x());
            x1 = std::max(x1, pt.x());
            y1 = std::max(y1, pt.y());
        }
    if (!any)
        return;
    // One point, or points of one time, would give a width of 0 and a division by it in map().
    const double w = std::max(1.0, x1 - x0);
    auto map = [&](const QPointF &pt) {
        return QPointF((pt.x() - x0) / w * (width() - 10) + 5, height() - 5 - pt.y() / y1 * (height() - 10));
    };
    for (auto [line, color] : {std::pair{&Samples, QColor(Qt::blue)}, std::pair{&Counted, QColor(Qt::red)}}) {
        p.setPen(QPen(color, 1));
        for (size_t i = 1; i < line->size(); ++i)
            p.drawLine(map((*line)[i - 1]), map((*line)[i]));
    }
}

TFormWgtAxle *TFormWgtAxle::Instance() { return g_instance; }

TFormWgtAxle::TFormWgtAxle(QWidget *Owner, const QString &FilePath, int ScaleNo, TItemAxleType *AxleType,
                           TWeightOpt *Options)
    : QDialog(Owner), m_type(AxleType), m_options(Options), m_scaleNo(ScaleNo)
{
    setObjectName(QStringLiteral("FormWgtAxle"));
    setWindowTitle(QStringLiteral("Ważenie osiowe"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *header = new QLabel(QStringLiteral("WAŻENIE OSIOWE"), this);
    QFont hf = header->font();
    hf.setPointSize(16);
    hf.setBold(true);
    header->setFont(hf);
    LblNavigation = new QLabel(this);
    LvAxles = axlewidgets::MakeList(this, {QStringLiteral("Nr"), QStringLiteral("Masa osi")});
    Chart = new TAxleChart(this);
    // The values at design; the defaults replace them before every automatic count.
    EdtStart = spin(this, 0, 90000, 60);
    EdtStep = spin(this, 0, 90000, 20);
    EdtWindow = spin(this, 0, 90000, 600);
    EdtStop = spin(this, 0, 90000, 61000);
    EdtLevelMin = spin(this, 0, 90000, 400);
    EdtLevelDiff = spin(this, 0, 90000, 500);
    EdtMinSamples = spin(this, 0, 90000, 25);
    EdtAverage = spin(this, 0, 90000, 5);
    ChBoxFilter = new QCheckBox(QStringLiteral("FIL."), this);
    ChBoxFilter2 = new QCheckBox(QStringLiteral("FIL2."), this);
    ChBoxFilter->setChecked(true);
    ChBoxFilter2->setChecked(true);
    EdtFilterWidth = spin(this, 2, 50, 9);
    EdtFilterWidth2 = spin(this, 2, 50, 9);
    BtnCalculate = new QPushButton(QStringLiteral("PRZELICZ"), this);
    BtnCancel = new QPushButton(QStringLiteral("ANULUJ WAŻENIE (Esc)"), this);
    BtnStop = new QPushButton(QStringLiteral("STOP POMIARU"), this);
    connect(BtnCalculate, &QPushButton::clicked, this, &TFormWgtAxle::actAxCalculateExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The flag chooses the action, not the caption, which changes only when TimerOk fires.
    connect(BtnStop, &QPushButton::clicked, this, [this] {
        if (m_stopped)
            actSaveExecute();
        else
            actStopExecute();
    });

    auto *params = new QGridLayout;
    int col = 0;
    for (auto [caption, edit] : {std::pair{"START", EdtStart}, std::pair{"STEP", EdtStep},
                                 std::pair{"WINDOW", EdtWindow}, std::pair{"STOP", EdtStop},
                                 std::pair{"AX. MIN", EdtLevelMin}, std::pair{"AX. DIF", EdtLevelDiff},
                                 std::pair{"SM. AM.", EdtMinSamples}, std::pair{"INT. AM.", EdtAverage}}) {
        params->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, col);
        params->addWidget(edit, 1, col++);
    }
    params->addWidget(BtnCalculate, 1, col++);
    params->addWidget(ChBoxFilter, 0, col);
    params->addWidget(EdtFilterWidth, 1, col++);
    params->addWidget(ChBoxFilter2, 0, col);
    params->addWidget(EdtFilterWidth2, 1, col++);
    auto *right = new QVBoxLayout;
    right->addWidget(Chart, 1);
    right->addLayout(params);
    auto *middle = new QHBoxLayout;
    middle->addWidget(LvAxles, 1);
    middle->addLayout(right, 3);
    PnlButtons = new QWidget(this);
    auto *buttons = new QHBoxLayout(PnlButtons);
    buttons->addWidget(BtnCancel);
    buttons->addStretch(1);
    buttons->addWidget(BtnStop);
    auto *main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addWidget(LblNavigation);
    main->addLayout(middle, 1);
    main->addWidget(PnlButtons);
    resize(1000, 600);

    TimerOk.setInterval(1000);
    TimerOk.setSingleShot(true);
    connect(&TimerOk, &QTimer::timeout, this, [this] { BtnStop->setText(QStringLiteral("ZAPISZ WAŻENIE")); });

    m_params.SetDefaults(0);
    // Scale numbers start at 1 and the list at 0: scale 3 uses ScaleObjects[2].
    if (m_options && m_scaleNo >= 1 && m_scaleNo <= int(m_options->ScaleObjects.size()) &&
        m_options->ScaleObjects[size_t(m_scaleNo - 1)])
        m_counter = m_options->ScaleObjects[size_t(m_scaleNo - 1)]->AxleCounter.get();
    // Scale 0, a number past the list, or a scale without a counter gets a private counter, so
    // m_counter is not null from here on.
    if (!m_counter) {
        m_ownCounter = std::make_unique<TAxleDataCounter>();
        m_counter = m_ownCounter.get();
    }
    m_counter->Clear();
    LblNavigation->clear();
    if (m_scaleNo == 0) {
        LblNavigation->hide();
        PnlButtons->hide();
    }
    // Set before the file is loaded, because loading processes events and code run by them may ask
    // for Instance().
    g_instance = this;
    if (!FilePath.isEmpty()) {
        setSizeGripEnabled(true);
        LoadFromFile(FilePath);
    } else {
        setFixedSize(size());
    }
}

TFormWgtAxle::~TFormWgtAxle()
{
    m_collecting = false;
    // A window made later may have taken the pointer over; it must stay.
    if (g_instance == this)
        g_instance = nullptr;
}

void TFormWgtAxle::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A file view does not collect, and a window shown again after the stop must not start a
    // second run over counted samples.
    if (m_scaleNo == 0 || m_stopped)
        return;
    m_collecting = true;
    LblNavigation->setText(strtxtAxleInProgress);
    SafeSetFocus(BtnStop);
}

void TFormWgtAxle::closeEvent(QCloseEvent *Event)
{
    m_collecting = false;
    QDialog::closeEvent(Event);
}

void TFormWgtAxle::AddSamples(const TAxleDataList &Samples)
{
    m_counter->CopyValidSamples(Samples);
    for (const auto &s : Samples)
        Chart->Samples.emplace_back(double(s->SampleTime), s->Mass);
    Chart->Redraw();
    QApplication::processEvents();
}

// Reads one sample a line, fields split at single spaces: field 3 is the time and field 4 the
// mass, counted from 0. The line "a b c 1500 12340,5" gives time 1500 and mass 12340.5; a line
// with fewer than five fields is passed over. A file that cannot be opened leaves no samples, and
// the count still runs.
void TFormWgtAxle::LoadFromFile(const QString &Path)
{
    m_counter->Samples.clear();
    Chart->Samples.clear();
    QFile f(Path);
    if (f.exists() && f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        TAxleDataList read;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(QLatin1Char(' '));
            if (fields.size() <= 4)
                continue;
            auto s = std::make_unique<TAxleDataItem>();
            bool ok = false;
            s->SampleTime = fields[3].toLongLong(&ok);
            if (!ok)
                s->SampleTime = 0;
            s->Mass = QString(fields[4]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                s->Mass = 0;
            read.push_back(std::move(s));
        }
        AddSamples(read);
    }
    SetDefaultParams();
    actAxCalculateExecute();
}

void TFormWgtAxle::SetDefaultParams()
{
    // The defaults are worked out from the last sample's mass, so they are set again once the
    // samples are in; with none the mass is 0.
    const double last = m_counter->Samples.empty() ? 0 : m_counter->Samples.back()->Mass;
    const bool filter2 = ChBoxFilter2->isChecked();
    const int width2 = EdtFilterWidth2->value();
    m_params.SetDefaults(last);
    EdtWindow->setValue(m_params.Window);
    EdtLevelDiff->setValue(m_params.LevelDiff);
    EdtLevelMin->setValue(m_params.LevelMin);
    EdtStop->setValue(m_params.Stop);
    EdtStart->setValue(m_params.Start);
    EdtStep->setValue(m_params.Step);
    EdtMinSamples->setValue(m_params.MinSamples);
    EdtAverage->setValue(m_params.AverageCount);
    ChBoxFilter->setChecked(m_params.Filtering);
    EdtFilterWidth->setValue(m_params.FilterWidth);
    // The second filter keeps what the operator set.
    ChBoxFilter2->setChecked(filter2);
    EdtFilterWidth2->setValue(width2);
}

void TFormWgtAxle::actAxCalculateExecute()
{
    Chart->Counted.clear();
    m_params.Window = EdtWindow->value();
    m_params.LevelDiff = EdtLevelDiff->value();
    m_params.LevelMin = EdtLevelMin->value();
    m_params.Stop = EdtStop->value();
    m_params.Start = EdtStart->value();
    m_params.Step = EdtStep->value();
    m_params.MinSamples = EdtMinSamples->value();
    m_params.AverageCount = EdtAverage->value();
    m_params.Filtering = ChBoxFilter->isChecked();
    m_params.FilterWidth = EdtFilterWidth->value();
    m_params.Filtering2 = ChBoxFilter2->isChecked();
    m_params.FilterWidth2 = EdtFilterWidth2->value();
    // Without a last mass above 0, TotalMass keeps the value it had.
    if (!m_counter->Samples.empty() && m_counter->Samples.back()->Mass > 0)
        m_params.TotalMass = m_counter->Samples.back()->Mass;
    std::vector<TTabXYExtended> worked;
    m_counter->CountAxisValue(m_params, worked);
    if (ChBoxFilter->isChecked())
        for (const TTabXYExtended &pt : worked)
            Chart->Counted.emplace_back(double(pt.X), double(pt.Y));
    Chart->Redraw();
    QApplication::processEvents();
    LvAxles->clear();
    auto mass = [this](double m) { return m_options ? m_options->FormatMass(-1, m) : FloatToFixedText(m, 0); };
    double sum = 0;
    int n = 0;
    for (const auto &a : m_counter->AxleMasses) {
        // The total adds the rounded masses, so it agrees with the rows above it rather than with
        // the raw sum.
        const double rounded = RoundAxleMassTo20(*a);
        sum += rounded;
        new QTreeWidgetItem(LvAxles, {QString::number(++n), mass(rounded)});
    }
    new QTreeWidgetItem(LvAxles, {QString(), mass(sum)});
}

void TFormWgtAxle::actStopExecute()
{
    // The flags and the button change before the count, because actAxCalculateExecute() processes
    // events: a second click delivered there finds the button disabled and cannot store.
    m_collecting = false;
    m_stopped = true;
    LblNavigation->setText(strtxtAxleInFinished);
    BtnStop->setEnabled(false);
    TimerOk.start();
    SetDefaultParams();
    actAxCalculateExecute();
    connect(&TimerOk, &QTimer::timeout, BtnStop, [this] { BtnStop->setEnabled(true); }, Qt::SingleShotConnection);
}

void TFormWgtAxle::actSaveExecute()
{
    hide();
    if (m_type) {
        // The old measurements go first and BackupAxleData() comes last, after both copies. The
        // axles come from the counter's latest count, so a repeated count before saving decides
        // what is stored; without an axle type the window just closes as accepted.
        m_type->ClearMeasurements();
        m_counter->CopyAxleSumsTo(m_type->Axles);
        m_counter->CopySamplesTo(m_type->AxleSamples);
        m_type->BackupAxleData();
    }
    accept();
}
