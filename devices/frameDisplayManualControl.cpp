/*
 * Sends typed text or a plate number to the outer displays picked by StripDisplays and switches
 * their automatic text on or off. Each button only triggers its action and the work hangs on the
 * actions, so triggering one from code has the same effect as a click. The plate button fills the
 * edit and then takes the same path as OK and Enter, through Commit. The displays are picked anew
 * for each operation, so a change of the current scale takes effect at the next one.
 */
#include "devices/frameDisplayManualControl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "core/vykPlatform.h"
#include "devices/vykDisplayOuter.h"

TFrameDisplayManualControl::TFrameDisplayManualControl(QWidget *weighingWindow, const TDisplayStripContext &context)
    : QFrame(weighingWindow), Context(context)
{
    lblDisplayControlText = new QLabel(QStringLiteral("WYŚWIETLACZ"), this);
    edtDisplayControl = new QLineEdit(this);
    chbAutoMode = new QCheckBox(QStringLiteral("AUTO"), this);
    btnDisplayClear = new QPushButton(QStringLiteral("C"), this);
    btnDisplayCommit = new QPushButton(QStringLiteral("OK"), this);
    btnDisplayCarNbr = new QPushButton(QStringLiteral("NR"), this);
    btnDisplayDefault = new QPushButton(QStringLiteral("WAGA"), this);
    actDisplayClear = new QAction(this);
    actDisplayCommit = new QAction(this);
    actDisplayCarNbr = new QAction(this);
    actDisplayDefault = new QAction(this);
    connect(btnDisplayClear, &QPushButton::clicked, actDisplayClear, &QAction::trigger);
    connect(btnDisplayCommit, &QPushButton::clicked, actDisplayCommit, &QAction::trigger);
    connect(btnDisplayCarNbr, &QPushButton::clicked, actDisplayCarNbr, &QAction::trigger);
    connect(btnDisplayDefault, &QPushButton::clicked, actDisplayDefault, &QAction::trigger);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(lblDisplayControlText);
    row->addWidget(edtDisplayControl, 1);
    row->addWidget(btnDisplayClear);
    row->addWidget(btnDisplayCommit);
    row->addWidget(btnDisplayCarNbr);
    row->addSpacing(10);
    row->addWidget(btnDisplayDefault);
    row->addWidget(chbAutoMode);

    // One display with automatic text is enough to tick the box. This does not switch the others
    // on, because setChecked does not emit clicked.
    for (TDisplay_Outer *d : StripDisplays())
        if (d->AutoText)
            chbAutoMode->setChecked(true);

    connect(actDisplayCommit, &QAction::triggered, this, &TFrameDisplayManualControl::Commit);
    // Passes each display its own Text again; the edit and the AUTO box stay as they are.
    connect(actDisplayDefault, &QAction::triggered, this, [this] {
        for (TDisplay_Outer *d : StripDisplays())
            d->SetMode(0, TDisplay_Outer::ModeStopScroll, true, d->Text);
    });
    connect(chbAutoMode, &QCheckBox::clicked, this, [this](bool on) { ApplyAuto(on); });
    // Without a plate the edit and the displays keep what they have. The plate goes into the edit
    // first because Commit reads its text from there.
    connect(actDisplayCarNbr, &QAction::triggered, this, [this] {
        const QString plate = Context.PlateNumber ? Context.PlateNumber().trimmed() : QString();
        if (plate.isEmpty())
            return;
        edtDisplayControl->setText(plate);
        Commit();
    });
    connect(actDisplayClear, &QAction::triggered, this, [this] {
        edtDisplayControl->clear();
        edtDisplayControl->setFocus();
    });
    edtDisplayControl->installEventFilter(this);
}

// ScaleIdx counts from 0 and the current scale from 1, so a display with ScaleIdx 2 is picked when
// the current scale is 3. Without the callback the number is 0, which no index from 0 up can
// match. Null places in Displays are skipped.
std::vector<TDisplay_Outer *> TFrameDisplayManualControl::StripDisplays() const
{
    std::vector<TDisplay_Outer *> out;
    const int current = Context.CurrentScaleNumber ? Context.CurrentScaleNumber() : 0;
    for (TDisplay_Outer *d : Context.Displays)
        if (d && d->Active && d->ScaleIdx + 1 == current && d->IsManualDisplayControl &&
            (d->DeviceType == TDisplay_Outer::Adris || d->DeviceType == TDisplay_Outer::RgbSerial))
            out.push_back(d);
    return out;
}

void TFrameDisplayManualControl::ApplyAuto(bool on)
{
    for (TDisplay_Outer *d : StripDisplays())
        d->SetAutoText(on);
}

// Automatic text goes off before the own text is sent. ApplyAuto has to be called here because
// unticking the box in code does not run the handler of its clicked signal.
void TFrameDisplayManualControl::Commit()
{
    chbAutoMode->setChecked(false);
    ApplyAuto(false);
    // What the display can show: the text in the station's code page.
    const QString text = FromAnsi(ToAnsi(edtDisplayControl->text()));
    for (TDisplay_Outer *d : StripDisplays())
        d->SetMode(0, TDisplay_Outer::ModeText, true, text);
}

// Focus events only recolour the edit and then go on to it. Enter and Escape are consumed, so they
// cannot press the window's default button or close a dialog.
bool TFrameDisplayManualControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtDisplayControl) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            QPalette p = edtDisplayControl->palette();
            p.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? QColor(0xFF, 0xFF, 0xA8)
                                                                        : palette().color(QPalette::Base));
            edtDisplayControl->setPalette(p);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Commit();
                return true;
            }
            if (key == Qt::Key_Escape)
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
