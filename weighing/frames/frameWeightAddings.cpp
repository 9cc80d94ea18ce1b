/*
 * Stacks up to five rows of extra weighing choices, showing just those the station's options
 * switch on. Visibility and enabling are decided once, in the constructor, so later changes to the
 * options do not reach an existing frame. The rows have no common layout: FrameHeight() and
 * layoutPanels() walk the same list of panels and skip the hidden ones, and must stay in step.
 */
#include "weighing/frames/frameWeightAddings.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/DictionaryEditorWindows.h"
#include "dictionaries/windows/frmCustomerAddOrEdit.h"
#include "shell/vykWeightClasses.h"

namespace {

// The control module's program that drives the outer ticket printers (AUTOMAT Type 17).
constexpr quint8 kOuterPrinterProgram = 15;
// Used by both FrameHeight() and layoutPanels(); the sum and the positions agree only while they
// share it.
constexpr int kTopMargin = 2;

// The fixed height is what the stacking relies on: p->height() is right even before the frame is
// first shown.
QFrame *panel(QWidget *parent, const char *name, int height)
{
    auto *p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFixedHeight(height);
    auto *l = new QVBoxLayout(p);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(2);
    return p;
}

QCheckBox *box(QFrame *panel, const char *name, const QString &text)
{
    auto *b = new QCheckBox(text, panel);
    b->setObjectName(QLatin1String(name));
    b->setChecked(false);
    panel->layout()->addWidget(b);
    return b;
}

} // namespace

// False without options or without a control module.
bool TFrameWeightAddings::RunsOuterPrinterProgram(const TWeightOpt *Options)
{
    return Options && Options->DadeCard && Options->DadeCard->ProgramCode == kOuterPrinterProgram;
}

TFrameWeightAddings::TFrameWeightAddings(QWidget *Owner, TWeightOpt *Options)
    : QFrame(Owner)
    , m_options(Options)
{
    setObjectName((Owner ? Owner->objectName() : QString()) + QStringLiteral("_FrameWeightAddings"));
    pnlMultiWgt = panel(this, "pnlMultiWgt", 28);
    chbMultiWgt = box(pnlMultiWgt, "chbMultiWgt", QStringLiteral("WAŻENIE WIELOKROTNE"));
    pnlComplexWgt = panel(this, "pnlComplexWgt", 28);
    chbComplexWgt = box(pnlComplexWgt, "chbComplexWgt", QStringLiteral("WAŻENIE ZŁOŻONE"));
    pnlCustIncident = panel(this, "pnlCustIncident", 36);
    actCustIncident = new QAction(QStringLiteral("Kontrahent incydentalny"), this);
    actCustIncident->setObjectName(QStringLiteral("actCustIncident"));
    btnCustIncident = new QPushButton(actCustIncident->text(), pnlCustIncident);
    btnCustIncident->setObjectName(QStringLiteral("btnCustIncident"));
    // Inside a dialog a push button is auto-default, and Enter in a field could then open the
    // customer editor.
    btnCustIncident->setAutoDefault(false);
    pnlCustIncident->layout()->addWidget(btnCustIncident);
    connect(btnCustIncident, &QPushButton::clicked, actCustIncident, &QAction::trigger);
    connect(actCustIncident, &QAction::triggered, this, &TFrameWeightAddings::actCustIncidentExecute);
    pnlOuterPrinters = panel(this, "pnlOuterPrinters", 48);
    chbPrinterOuter1 = box(pnlOuterPrinters, "chbPrinterOuter1", QStringLiteral("DRUKARKA ZEWN. NR 1"));
    chbPrinterOuter2 = box(pnlOuterPrinters, "chbPrinterOuter2", QStringLiteral("DRUKARKA ZEWN. NR 2"));
    pnlTicket = panel(this, "pnlTicket", 48);
    chbTicketPrintIn = box(pnlTicket, "chbTicketPrintIn", QStringLiteral("WYDRUK KWITU (PIERWSZE WAŻENIE)"));
    chbTicketPrintOut = box(pnlTicket, "chbTicketPrintOut", QStringLiteral("WYDRUK KWITU (DRUGIE WAŻENIE)"));

    const TWeightOpt *o = Options;
    pnlMultiWgt->setVisible(o && o->MultiWeight);
    pnlComplexWgt->setVisible(o && o->CmplWgt);
    pnlCustIncident->setVisible(o && o->ElemCustIncident);
    pnlOuterPrinters->setVisible(RunsOuterPrinterProgram(o));
    // The row depends on the module's program, each box on its own printer: an unconfigured
    // printer stays visible but cannot be ticked.
    chbPrinterOuter1->setEnabled(o && o->OuterPrinters[0] && o->OuterPrinters[0]->IsConfigured());
    chbPrinterOuter2->setEnabled(o && o->OuterPrinters[1] && o->OuterPrinters[1]->IsConfigured());
    // One enabled printout is enough to show the row. With PrintIn alone both boxes appear and the
    // second is greyed.
    pnlTicket->setVisible(o && (o->PrintIn || o->PrintOut));
    chbTicketPrintIn->setEnabled(o && o->PrintIn);
    chbTicketPrintOut->setEnabled(o && o->PrintOut);
    // Needs the visibility set above. With only the multi-weighing and ticket rows shown the
    // height is 2 + 2 + 28 + 48 = 80.
    resize(260, FrameHeight());
    setMinimumHeight(FrameHeight());
    // Qt holds back the resize event of a widget not yet shown, so the rows are placed explicitly
    // here.
    layoutPanels();
}

int TFrameWeightAddings::FrameHeight() const
{
    int h = kTopMargin + 2;
    // isHidden() tells whether the row itself was switched off. isVisible() would be false for
    // every row until the window is shown, and the height would come out as 4.
    for (QFrame *p : {pnlMultiWgt, pnlComplexWgt, pnlCustIncident, pnlOuterPrinters, pnlTicket})
        if (!p->isHidden())
            h += p->height();
    return h;
}

// Closes the gaps of hidden rows: with the multi-weighing and ticket rows shown, they start at 2
// and 30. Each row takes the full width, hence the new call on every resize.
void TFrameWeightAddings::layoutPanels()
{
    int top = kTopMargin;
    for (QFrame *p : {pnlMultiWgt, pnlComplexWgt, pnlCustIncident, pnlOuterPrinters, pnlTicket}) {
        if (p->isHidden())
            continue;
        p->setGeometry(0, top, width(), p->height());
        top += p->height();
    }
}

void TFrameWeightAddings::resizeEvent(QResizeEvent *Event)
{
    QFrame::resizeEvent(Event);
    layoutPanels();
}

void TFrameWeightAddings::ClearMultiWeighing() { chbMultiWgt->setChecked(false); }

void TFrameWeightAddings::actCustIncidentExecute()
{
    // One customer editor at a time: an open one keeps the operator's attention.
    if (FormCustomerAddOrEdit) {
        // raise() only lifts the window above the others; activateWindow() also asks for the
        // keyboard focus.
        FormCustomerAddOrEdit->raise();
        FormCustomerAddOrEdit->activateWindow();
        return;
    }
    QPointer<TFormCustomerAddOrEdit> w = TFormCustomerAddOrEdit::Create(window(), m_options, true);
    // Blocks in its own event loop until the editor closes; its result is not used here.
    w->exec();
}
