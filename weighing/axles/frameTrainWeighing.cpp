/*
 * Lets the operator choose static or dynamic train weighing and the bridges to use, and passes the
 * train indicator's frames on to the open train window. SetScale selects the scale whose protocol
 * code decides the starting bridges, while BindScale separately hooks the panel to a connection's
 * callbacks. Bridge choices go the other way: SetBridges writes them to the selected scale's
 * connection and marks them as pending. The two free functions turn the panel's settings into a
 * train weighing and run the train window modally over it.
 */
#include "weighing/axles/frameTrainWeighing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>

#include "core/widgets/vykUtilsWidgets.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "scale/SchenckHelper.h"
#include "shell/vykWeightClasses.h"

TFrameTrainWeighing::TFrameTrainWeighing(QWidget *Owner, TWeightOpt *Options) : QFrame(Owner), m_options(Options)
{
    setObjectName(QStringLiteral("FrameTrainWeighing"));
    RbStatic = new QRadioButton(QStringLiteral("WAŻENIE STATYCZNE"), this);
    RbDynamic = new QRadioButton(QStringLiteral("WAŻENIE DYNAMICZNE"), this);
    // Checked before the toggled signal is connected, so the dependent controls get their first
    // state from the explicit rbStaticClick call at the end of the constructor.
    RbStatic->setChecked(true);
    LblPosition = new QLabel(QStringLiteral("Pozycja lokomotywy"), this);
    CmbPosition = new QComboBox(this);
    CmbPosition->addItems({QStringLiteral("Z przodu"), QStringLiteral("Z tyłu")});
    LblAxles = new QLabel(QStringLiteral("Liczba osi"), this);
    EdtAxles = new QSpinBox(this);
    EdtAxles->setRange(1, 99);
    EdtAxles->setValue(6);
    LblBridges = new QLabel(QStringLiteral("---"), this);
    ChBoxBridge1 = new QCheckBox(QStringLiteral("1"), this);
    ChBoxBridge2 = new QCheckBox(QStringLiteral("2"), this);
    ChBoxBridge3 = new QCheckBox(QStringLiteral("3"), this);
    for (QCheckBox *b : {ChBoxBridge1, ChBoxBridge2, ChBoxBridge3})
        b->setChecked(true);
    ChBoxLog = new QCheckBox(QStringLiteral("Log"), this);
    ChBoxLog->setObjectName(QStringLiteral("ChBoxLog"));
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    // The log keeps the last 500 lines; older ones drop off the top, so a long session can't grow
    // it without limit.
    MemoLog->setMaximumBlockCount(500);
    MemoLog->setVisible(false);
    connect(ChBoxLog, &QCheckBox::toggled, MemoLog, &QWidget::setVisible);
    // The two radio buttons share a parent and exclude each other, so watching this one catches a
    // change in both directions.
    connect(RbStatic, &QRadioButton::toggled, this, [this] { rbStaticClick(); });
    attachBridgeHandlers(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(RbStatic, 0, 0);
    grid->addWidget(RbDynamic, 0, 1);
    grid->addWidget(LblPosition, 1, 0);
    grid->addWidget(CmbPosition, 1, 1);
    grid->addWidget(LblAxles, 2, 0);
    grid->addWidget(EdtAxles, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pomosty wagowe"), this), 3, 0);
    grid->addWidget(LblBridges, 3, 1);
    auto *boxes = new QHBoxLayout;
    for (QCheckBox *b : {ChBoxBridge1, ChBoxBridge2, ChBoxBridge3})
        boxes->addWidget(b);
    // The log's switch on the bridges' row: the frame keeps its height until the log is shown.
    boxes->addWidget(ChBoxLog, 0, Qt::AlignRight);
    grid->addLayout(boxes, 4, 0, 1, 2);
    grid->addWidget(MemoLog, 5, 0, 1, 2);
    rbStaticClick();
    // No scale is chosen yet, so the three ticks stay as set above and just the fonts are
    // adjusted.
    SetBridges(nullptr);
}

// Takes the handlers off the connection bound last. That connection must still exist at this
// point, because they are cleared through its pointer.
TFrameTrainWeighing::~TFrameTrainWeighing() { BindScale(nullptr); }

// Attach and detach must alternate: two attaches in a row would run SetBridges twice per click.
// Lambdas can't be named for a disconnect, so the detach removes the clicked connections by their
// receiver, this frame.
void TFrameTrainWeighing::attachBridgeHandlers(bool Attach)
{
    for (QCheckBox *b : {ChBoxBridge1, ChBoxBridge2, ChBoxBridge3}) {
        if (Attach)
            connect(b, &QCheckBox::clicked, this, [this, b] { SetBridges(b); });
        else
            disconnect(b, &QCheckBox::clicked, this, nullptr);
    }
}

// Null when no scale is selected, the number is outside the station's list or the scale has no
// connection; callers must test it.
TScaleTrans *TFrameTrainWeighing::trans() const
{
    if (!m_options || m_scaleNo < 1 || m_scaleNo > int(m_options->ScaleObjects.size()))
        return nullptr;
    TScale *s = m_options->ScaleObjects[size_t(m_scaleNo - 1)].get();
    return s ? s->Trans : nullptr;
}

// Returns 0 without a usable scale, which matches none of the cases in SetBridges.
int TFrameTrainWeighing::protocolCode() const
{
    if (!m_options || m_scaleNo < 1 || m_scaleNo > int(m_options->ScaleObjects.size()))
        return 0;
    TScale *s = m_options->ScaleObjects[size_t(m_scaleNo - 1)].get();
    return s ? s->ProtocolCode : 0;
}

void TFrameTrainWeighing::SetScale(int ScaleNo)
{
    // Must be stored before SetBridges runs, since that reads the protocol code and the connection
    // through this number.
    m_scaleNo = ScaleNo;
    SetBridges(nullptr);
}

void TFrameTrainWeighing::BindScale(TScaleTrans *Trans)
{
    // A different connection bound earlier is released first, so it no longer feeds this panel.
    // Binding the same one again simply overwrites its handlers.
    if (m_bound && m_bound != Trans) {
        m_bound->OnRecordData = nullptr;
        m_bound->OnTrainRecord = nullptr;
        m_bound->OnBridges = nullptr;
        m_bound->OnTrainFrameLog = nullptr;
    }
    m_bound = Trans;
    if (!Trans)
        return;
    // The handlers hold a guarded pointer. If the frame is gone when one is called, a status
    // answers 0, a wagon record answers -1 and the others do nothing.
    QPointer<TFrameTrainWeighing> self(this);
    Trans->OnRecordData = [self](int Type, const QByteArray &Frame) { return self ? self->OnTrainStatus(Type, Frame) : 0; };
    Trans->OnTrainRecord = [self](const QByteArray &Frame) { return self ? self->OnWagonRecord(Frame) : -1; };
    Trans->OnBridges = [self](const QString &Bridges) {
        if (self)
            self->ShowBridges(Bridges);
    };
    // Each command frame before it is written.
    Trans->OnTrainFrameLog = [self](const QByteArray &Frame) {
        if (self)
            self->LogFrame(Frame);
    };
}

void TFrameTrainWeighing::LogFrame(const QByteArray &Frame)
{
    if (!ChBoxLog->isChecked())
        return;
    // The control characters as their codes, so a frame stays on one line.
    QString text;
    for (char c : Frame) {
        // Plain char may be signed. Without the cast a byte such as 0x80 would be negative, pass
        // the test for being below 0x20 and be logged as a control character.
        const uchar u = uchar(c);
        // Two hex digits, padded with a zero and in upper case: byte 2 becomes <02> and byte 13
        // becomes <0D>.
        text += u < 0x20 || u == 0x7f ? QStringLiteral("<%1>").arg(int(u), 2, 16, QLatin1Char('0')).toUpper()
                                      : QString(QLatin1Char(c));
    }
    MemoLog->appendPlainText(text);
}

void TFrameTrainWeighing::rbStaticClick()
{
    const bool dynamic = RbDynamic->isChecked();
    for (QRadioButton *r : {RbStatic, RbDynamic}) {
        QFont f = r->font();
        f.setBold(r->isChecked());
        r->setFont(f);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{LblPosition, CmbPosition, LblAxles, EdtAxles})
        w->setEnabled(dynamic);
    // The callback is optional. It is set after construction, so the constructor's own call does
    // not reach it, and whoever sets it must bring the button to the right state.
    if (SetCompositionInsertVisible)
        SetCompositionInsertVisible(RbStatic->isChecked());
}

bool TFrameTrainWeighing::IsDynamic() const { return RbDynamic->isChecked(); }
int TFrameTrainWeighing::GetLocomotiveAxleCount() const { return EdtAxles->value(); }
int TFrameTrainWeighing::GetLocomotivePosition() const { return CmbPosition->currentIndex(); }
bool TFrameTrainWeighing::IsBridge1Selected() const { return ChBoxBridge1->isChecked(); }
bool TFrameTrainWeighing::IsBridge2Selected() const { return ChBoxBridge2->isChecked(); }

// With null, sets the starting bridges for the scale's protocol; with a clicked box, enforces the
// rules for the choice. Both ways end by updating the fonts and handing the selection to the
// connection.
void TFrameTrainWeighing::SetBridges(QCheckBox *Clicked)
{
    attachBridgeHandlers(false);
    const int code = protocolCode();
    if (!Clicked && m_scaleNo >= 1) {
        switch (code) {
        case 35:
            ChBoxBridge1->setChecked(true);
            ChBoxBridge2->setChecked(false);
            ChBoxBridge3->setChecked(false);
            break;
        case 21:
            ChBoxBridge1->setChecked(true);
            ChBoxBridge2->setChecked(true);
            ChBoxBridge3->setChecked(false);
            ChBoxBridge3->hide();
            break;
        case 62:
            ChBoxBridge1->setChecked(false);
            ChBoxBridge2->setChecked(false);
            ChBoxBridge3->setChecked(true);
            break;
        // Other protocols have no preset, so the present ticks are kept.
        default: break;
        }
    } else if (Clicked) {
        if (code == 62) {
            // One bridge only: the clicked one.
            for (QCheckBox *b : {ChBoxBridge1, ChBoxBridge2, ChBoxBridge3})
                b->setChecked(false);
        }
        // At least one bridge stays selected. If bridge 2 alone is ticked and gets clicked, all
        // three are off here and it is ticked again. Under code 62 this same step restores the
        // clicked box after the loop above cleared them all.
        if (!ChBoxBridge1->isChecked() && !ChBoxBridge2->isChecked() && !ChBoxBridge3->isChecked())
            Clicked->setChecked(true);
    }
    for (QCheckBox *b : {ChBoxBridge1, ChBoxBridge2, ChBoxBridge3}) {
        QFont f = b->font();
        f.setBold(b->isChecked());
        f.setPointSize(b->isChecked() ? 18 : 14);
        b->setFont(f);
    }
    attachBridgeHandlers(true);
    if (TScaleTrans *t = trans()) {
        t->Bridge1Selected = ChBoxBridge1->isChecked();
        t->Bridge2Selected = ChBoxBridge2->isChecked();
        t->Bridge3Selected = ChBoxBridge3->isChecked();
        // Raised even if the ticks did not change, so choosing a scale also marks its starting
        // bridges as pending.
        t->BridgeSelectionPending = true;
    }
}

int TFrameTrainWeighing::OnTrainStatus(int Type, const QByteArray &Frame)
{
    LogFrame(Frame);
    // Type 5 updates the bridges label; a frame of 9 bytes or fewer is not decoded and blanks it.
    // Other types leave the label alone.
    if (Type == 5)
        LblBridges->setText(Frame.size() > 9 ? TSchenckHelper::DecodeAxleField(Frame) : QString());
    if (TFormTrainDynamicWgt *w = TFormTrainDynamicWgt::Instance())
        w->ShowDriverStatus(Type, Frame);
    return 0;
}

int TFrameTrainWeighing::OnWagonRecord(const QByteArray &Frame)
{
    LogFrame(Frame);
    TFormTrainDynamicWgt *w = TFormTrainDynamicWgt::Instance();
    // The train window's answer is passed back to the connection; without an open window the
    // record is answered with -1.
    return w ? w->HandleWagonRecord(Frame) : -1;
}

void TFrameTrainWeighing::ShowBridges(const QString &Text)
{
    // The number is an index into this list, not a bit mask: 3 is bridge 3 alone and 4 is bridges
    // 1 and 2.
    static const char *kNames[] = {"", "1", "2", "3", "1+2", "2+3", "1+3", "1+2+3"};
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    const QString names = ok && v >= 1 && v <= 7 ? QString::fromLatin1(kNames[v]) : QString();
    // The raw text stays visible beside the names: "4" gives "[4]: 1+2", while "9" gives the
    // bracketed number with no names.
    LblBridges->setText(QStringLiteral("[%1]: %2").arg(Text, names));
}

void BuildTrainWeighing(const TFrameTrainWeighing &Frame, TItemLocomotiveWeighing &Train)
{
    Train.LocomotiveAxleCount = Frame.GetLocomotiveAxleCount();
    Train.LocomotivePosition = Frame.GetLocomotivePosition();
    Train.Bridge1 = Frame.IsBridge1Selected();
    Train.Bridge2 = Frame.IsBridge2Selected();
    // The set's wagons stand in train order: the indicator's wagon n is the n-th.
    int n = 0;
    for (auto &w : Train.Wagons) {
        // Counts wagons that already have a number too, so record numbers 0, 7, 0 become 1, 7, 3.
        ++n;
        if (w->RecordNo <= 0)
            w->RecordNo = n;
    }
}

bool RunTrainDynamicWeighing(QWidget *Owner, TItemLocomotiveWeighing &Train, TWeightOpt *Options, int ScaleNo,
                             TTrainWindowContext Context)
{
    // A train window already open is brought forward and false is returned, as after a cancel; the
    // Train passed in is not touched.
    if (TFormTrainDynamicWgt *open = TFormTrainDynamicWgt::Instance()) {
        open->raise();
        open->activateWindow();
        return false;
    }
    QPointer<TFormTrainDynamicWgt> w = new TFormTrainDynamicWgt(Owner, &Train, Options, ScaleNo, std::move(Context));
    // The result is read after exec, so the window must not delete itself on closing; it is
    // deleted explicitly below. The guarded pointer turns null if the owner destroys the window
    // during the modal loop, and deleting null does nothing.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool ok = w->exec() == QDialog::Accepted;
    delete w;
    return ok;
}
