/*
 * Builds and updates the station's status widgets, and computes widths, caption positions, image
 * indexes and action states for the main window. The scale panel creates all its widgets once,
 * with the scale lines, warning boxes and lamp block hidden; its methods later change only text,
 * colour and visibility. Callers number scales from 1 and the label arrays are indexed from 0, so
 * each method checks the number first: one outside the range changes nothing, or yields an empty
 * text or false. The free functions work from their arguments alone and touch no widget.
 * LanStatusImages yields the pair of indexes that SetImages stores and that painting and the tool
 * tip both read.
 */
#include "shell/StatusPanels.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

#include "shell/ReadingDistributor.h"

namespace {
void SetColours(QWidget *w, const QColor &text, const QColor &back)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, back);
    // A child widget lets its parent's background show through unless it fills its own, so without
    // this the back colour would not appear.
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

// The parent owns the lamp. It starts white, the same colour SetLamps gives to a cleared bit.
QFrame *Lamp(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setFixedSize(14, 14);
    SetColours(f, Qt::black, Qt::white);
    return f;
}
} // namespace

TScaleStatusPanel::TScaleStatusPanel(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("ScaleStatusPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *grid = new QGridLayout();
    outer->addLayout(grid);
    for (int i = 0; i < ScaleCount; ++i) {
        m_title[size_t(i)] = new QLabel(QStringLiteral("%1:").arg(i + 1), this);
        m_reading[size_t(i)] = new QLabel(this);
        m_reading[size_t(i)]->setObjectName(QStringLiteral("LblScaleReading%1").arg(i + 1));
        // Plain text keeps a status text that contains characters such as < from being taken for
        // rich text.
        m_reading[size_t(i)]->setTextFormat(Qt::PlainText);
        m_reading[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = m_reading[size_t(i)]->font();
        f.setBold(true);
        m_reading[size_t(i)]->setFont(f);
        m_problem[size_t(i)] = new QLabel(this);
        m_problem[size_t(i)]->setObjectName(QStringLiteral("LblScaleProblem%1").arg(i + 1));
        m_problem[size_t(i)]->setTextFormat(Qt::PlainText);
        m_problem[size_t(i)]->setWordWrap(true);
        SetColours(m_problem[size_t(i)], Qt::yellow, Qt::red);
        m_problem[size_t(i)]->hide();
        grid->addWidget(m_title[size_t(i)], i, 0);
        grid->addWidget(m_reading[size_t(i)], i, 1);
        grid->addWidget(m_problem[size_t(i)], i, 2);
        // The three labels of the row must exist before this call, since it touches each of them.
        // The line then stays hidden until a caller, a reading or a link problem puts the scale in
        // use.
        SetScaleInUse(i + 1, false);
    }
    // The problem column takes the spare width, which gives its wrapped text room.
    grid->setColumnStretch(2, 1);

    PnlInfoLCD = new QWidget(this);
    PnlInfoLCD->setObjectName(QStringLiteral("PnlInfoLCD"));
    LblTimerInfo = new QLabel(PnlInfoLCD);
    LblTimerInfo->setObjectName(QStringLiteral("LblTimerInfo"));
    (new QHBoxLayout(PnlInfoLCD))->addWidget(LblTimerInfo);
    SetColours(PnlInfoLCD, Qt::yellow, Qt::red);
    PnlInfoLCD->hide();
    outer->addWidget(PnlInfoLCD);

    PnlInfoTrf = new QWidget(this);
    PnlInfoTrf->setObjectName(QStringLiteral("PnlInfoTrf"));
    LblInfoTrf = new QLabel(PnlInfoTrf);
    LblInfoTrf->setObjectName(QStringLiteral("LblInfoTrf"));
    (new QHBoxLayout(PnlInfoTrf))->addWidget(LblInfoTrf);
    SetColours(PnlInfoTrf, Qt::yellow, Qt::red);
    PnlInfoTrf->hide();
    outer->addWidget(PnlInfoTrf);

    PnlInfoDade = new QWidget(this);
    PnlInfoDade->setObjectName(QStringLiteral("PnlInfoDade"));
    LblInfo = new QLabel(PnlInfoDade);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    (new QHBoxLayout(PnlInfoDade))->addWidget(LblInfo);
    SetColours(PnlInfoDade, Qt::yellow, Qt::red);
    PnlInfoDade->hide();
    outer->addWidget(PnlInfoDade);

    LampPanel = new QWidget(this);
    auto *lamps = new QGridLayout(LampPanel);
    lamps->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        ShpIn[size_t(i)] = Lamp(LampPanel, QStringLiteral("ShpIn%1").arg(i));
        ShpOut[size_t(i)] = Lamp(LampPanel, QStringLiteral("ShpOut%1").arg(i));
        lamps->addWidget(ShpIn[size_t(i)], 0, i);
        lamps->addWidget(ShpOut[size_t(i)], 1, i);
    }
    LampPanel->hide();
    outer->addWidget(LampPanel);
    outer->addStretch(1);
}

void TScaleStatusPanel::SetScaleInUse(int ScaleNo, bool InUse)
{
    if (ScaleNo < 1 || ScaleNo > ScaleCount)
        return;
    const size_t i = size_t(ScaleNo - 1);
    m_title[i]->setVisible(InUse);
    m_reading[i]->setVisible(InUse);
    // Hiding a line keeps its problem text, so a problem still pending shows again when the scale
    // comes back into use. An empty text never leaves a bare red label here.
    m_problem[i]->setVisible(InUse && !m_problem[i]->text().isEmpty());
}

// The first reading of a hidden scale brings up its line. A link problem is left alone here; only
// ClearLinkProblem removes it.
void TScaleStatusPanel::TakeReading(const TScaleReading &Reading, const QString &MassWithUnit)
{
    if (Reading.ScaleNo < 1 || Reading.ScaleNo > ScaleCount)
        return;
    const size_t i = size_t(Reading.ScaleNo - 1);
    // isVisibleTo ignores whether the panel itself is on screen, so a line already in use counts
    // as visible even before the window is shown.
    if (!m_reading[i]->isVisibleTo(this))
        SetScaleInUse(Reading.ScaleNo, true);
    if (Reading.ReadingValid) {
        m_reading[i]->setText(MassWithUnit);
        // Takes the panel's own colours, which undoes the yellow on red left by an earlier invalid
        // reading.
        SetColours(m_reading[i], palette().color(QPalette::WindowText), palette().color(QPalette::Window));
    } else {
        // MassWithUnit is not used for an invalid reading, so no mass stands beside the warning
        // colours. Dashes fill in when the reading brings no text.
        m_reading[i]->setText(Reading.ExtraText.isEmpty() ? QStringLiteral("- - -") : Reading.ExtraText);
        SetColours(m_reading[i], Qt::yellow, Qt::red);
    }
}

void TScaleStatusPanel::ShowLinkProblem(int ScaleNo, const QString &Text)
{
    if (ScaleNo < 1 || ScaleNo > ScaleCount)
        return;
    const size_t i = size_t(ScaleNo - 1);
    SetScaleInUse(ScaleNo, true);
    m_problem[i]->setText(Text);
    // SetScaleInUse above judged the label by its previous text, so a first problem needs this
    // explicit show.
    m_problem[i]->show();
}

void TScaleStatusPanel::ClearLinkProblem(int ScaleNo)
{
    if (ScaleNo < 1 || ScaleNo > ScaleCount)
        return;
    // Hiding alone would not be enough: SetScaleInUse shows the label again as long as it has
    // text.
    m_problem[size_t(ScaleNo - 1)]->clear();
    m_problem[size_t(ScaleNo - 1)]->hide();
}

QString TScaleStatusPanel::ReadingText(int ScaleNo) const
{
    return ScaleNo >= 1 && ScaleNo <= ScaleCount ? m_reading[size_t(ScaleNo - 1)]->text() : QString();
}

QString TScaleStatusPanel::ProblemText(int ScaleNo) const
{
    return ScaleNo >= 1 && ScaleNo <= ScaleCount ? m_problem[size_t(ScaleNo - 1)]->text() : QString();
}

bool TScaleStatusPanel::IsProblemShown(int ScaleNo) const
{
    // isHidden reports the label's own flag, so the answer does not depend on the panel being on
    // screen.
    return ScaleNo >= 1 && ScaleNo <= ScaleCount && !m_problem[size_t(ScaleNo - 1)]->isHidden();
}

// Bit i drives lamp i, lowest bit first: Inputs = 5 (binary 101) turns ShpIn[0] and ShpIn[2] green
// and the other inputs white. Set outputs are red.
void TScaleStatusPanel::SetLamps(quint8 Inputs, quint8 Outputs)
{
    for (int i = 0; i < 8; ++i) {
        SetColours(ShpIn[size_t(i)], Qt::black, (Inputs >> i) & 1 ? QColor(Qt::green) : QColor(Qt::white));
        SetColours(ShpOut[size_t(i)], Qt::black, (Outputs >> i) & 1 ? QColor(Qt::red) : QColor(Qt::white));
    }
}

TStatusBarWidths StatusBarPanelWidths(int ClientWidth)
{
    TStatusBarWidths w;
    // A client width of 1024 gives 1024 - 400 - 48 = 576.
    w.Panel1 = ClientWidth - w.Panel0 - 48;
    return w;
}

int HalfToEven(int Value)
{
    // Dividing by 2.0 keeps the half that integer division would drop: 5 gives 2.5 and then 2, 7
    // gives 3.5 and then 4, -3 gives -1.5 and then -2.
    return int(std::nearbyint(Value / 2.0)); // the default rounding mode ties to even
}

TBigButtonLook BigButtonLook(const QRect &Shape, const QSize &Caption, bool Hover)
{
    TBigButtonLook l;
    l.Pen = Qt::gray;
    // A caption wider than the shape gives a negative half, so it sticks out about equally on both
    // sides.
    const int left = Shape.left() + HalfToEven(Shape.width() - Caption.width());
    if (Hover) {
        l.Fill = QColor(84, 152, 226);
        l.Font = Qt::white;
        l.FontPoints = 16;
        // Here the two heights are halved and rounded separately, while the normal look halves
        // their difference, so the results can differ by a pixel. With heights 50 and 21 this
        // gives 25 - 10 = 15 below the top; the normal look gives half of 29, rounded to 14.
        l.CaptionPos = QPoint(left, Shape.top() + HalfToEven(Shape.height()) - HalfToEven(Caption.height()));
    } else {
        l.Fill = Qt::white;
        l.Font = Qt::gray;
        l.FontPoints = 13;
        l.CaptionPos = QPoint(left, Shape.top() + HalfToEven(Shape.height() - Caption.height()));
    }
    return l;
}

TLanStatusImages LanStatusImages(bool ClientInUse, bool ClientConnected, bool ServerInUse, bool ServerListening)
{
    TLanStatusImages i;
    // Not in use wins over the link state: a client that is switched off gets 3 even if
    // ClientConnected is true.
    i.Client = !ClientInUse ? 3 : (ClientConnected ? 5 : 1);
    i.Server = !ServerInUse ? 4 : (ServerListening ? 6 : 2);
    return i;
}

TLanStatusIcons::TLanStatusIcons(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("StsBarDrawPanel"));
    setFixedSize(sizeHint());
}

void TLanStatusIcons::SetImages(const TLanStatusImages &Images)
{
    // An unchanged pair returns early, so repeated calls with the same state cause no repaint.
    if (Images.Client == m_images.Client && Images.Server == m_images.Server)
        return;
    m_images = Images;
    update();
}

QString TLanStatusIcons::ImageText(int Index)
{
    switch (Index) {
    case 1:
        return QStringLiteral("Klient sieci: brak połączenia");
    case 2:
        return QStringLiteral("Serwer sieci: nie nasłuchuje");
    case 3:
        return QStringLiteral("Klient sieci: wyłączony");
    case 4:
        return QStringLiteral("Serwer sieci: wyłączony");
    case 5:
        return QStringLiteral("Klient sieci: połączony");
    case 6:
        return QStringLiteral("Serwer sieci: nasłuchuje");
    default:
        return {};
    }
}

QSize TLanStatusIcons::sizeHint() const { return QSize(LanStatusServerImageOffset + 18, 18); }

void TLanStatusIcons::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    auto plate = [&](int x, int index, QChar letter) {
        // 3 and 4 not in use, 1 and 2 in use without a link, 5 and 6 linked.
        const QColor fill = index >= 5 ? QColor(46, 160, 67) : index >= 3 ? QColor(160, 160, 160) : QColor(208, 52, 44);
        // The 16-pixel plate sits one pixel inside its 18-pixel cell, which leaves room for the
        // outline.
        const QRectF r(x + 1, 1, 16, 16);
        p.setPen(fill.darker(140));
        p.setBrush(fill);
        p.drawRoundedRect(r, 3, 3);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString(letter));
    };
    plate(0, m_images.Client, QLatin1Char('K'));
    plate(LanStatusServerImageOffset, m_images.Server, QLatin1Char('S'));
}

bool TLanStatusIcons::event(QEvent *Event)
{
    if (Event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(Event);
        // One widget carries two tips, so the pointer's x position picks the image, split at the
        // same offset where the server plate is painted.
        const int index = help->pos().x() < LanStatusServerImageOffset ? m_images.Client : m_images.Server;
        QToolTip::showText(help->globalPos(), ImageText(index), this);
        return true;
    }
    return QWidget::event(Event);
}

// Current carries the states from before the call. Locking clears all four; unlocking sets the
// three weighings from the switches, whatever they were before.
TWeighingActionStates LockWeighingActions(bool Lock, int UserLevel, bool InnerWeight, bool NormalWeight, bool TaraWeight,
                                          TWeighingActionStates Current)
{
    TWeighingActionStates s = Current;
    if (Lock) {
        s.DoubleWeight = s.InwardsWeight = s.TareManual = s.Options = false;
        return s;
    }
    // Other levels keep Current.Options, so after a lock the options stay disabled for them.
    if (UserLevel == 0 || UserLevel == 1)
        s.Options = true;
    s.InwardsWeight = InnerWeight;
    s.DoubleWeight = NormalWeight;
    s.TareManual = TaraWeight;
    return s;
}
