/*
 * Reprints one weighing ticket, chosen as the last weighing, the last printed ticket or a weighing
 * number typed by the user. The constructor builds the window, showEvent defers AfterShow once,
 * and AfterShow turns off the sources that have no id yet and preselects one. AkcPrintExecute
 * resolves the choice to a weighing id, checks the booking where the station asks for it, and
 * hands the id to PrintCall. The last ids live outside the window, in the station options and in
 * LastMultiWeighingId, and are read again at the moment of printing.
 */
#include "printouts/frmQuickPrint.h"

#include "core/vykStationSlot.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/widgets/FormStorage.h"
#include "core/ModuleCommonDB.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/cManagerReceipt.h"
#include "shell/vykWeightClasses.h"

TFormQuickPront *FormQuickPront = nullptr;
TStationSlot<std::function<int(int WeighingId)>> TFormQuickPront::BookingLookup{"TFormQuickPront.BookingLookup"};
std::function<bool(TWeightOpt *, int)> TFormQuickPront::PrintCall = [](TWeightOpt *o, int id) {
    return TManagerReceipt::GetInstance(o)->PrintReceipt(id, 1, true, true, true, false, nullptr, false, false);
};

TFormQuickPront::TFormQuickPront(QWidget *owner, TWeightOpt *options) : QDialog(owner), m_options(options)
{
    setObjectName(QStringLiteral("FormQuickPrint"));
    setWindowTitle(QStringLiteral("Wydruk kwitu ważenia"));
    // Closing deletes the object, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *top = new QVBoxLayout(this);
    RBtnLastMeasureDone = new QRadioButton(QStringLiteral("Ostatnie wykonane ważenie"), this);
    RBtnLastPrinterTicket = new QRadioButton(QStringLiteral("Ostatnio drukowany kwit ważenia"), this);
    RBtnWgtNbr = new QRadioButton(QStringLiteral("Numer ważenia"), this);
    EdtWgtNbr = new QLineEdit(this);
    EdtWgtNbr->setMaxLength(20);
    RBtnLastMeasureDone->setChecked(true);
    top->addWidget(RBtnLastMeasureDone);
    top->addWidget(RBtnLastPrinterTicket);
    auto *row = new QHBoxLayout;
    row->addWidget(RBtnWgtNbr);
    row->addWidget(EdtWgtNbr);
    top->addLayout(row);
    auto *buttons = new QHBoxLayout;
    BtnPrint = new QPushButton(QStringLiteral("Drukuj"), this);
    BtnClose = new QPushButton(QStringLiteral("Zamknij"), this);
    buttons->addStretch();
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnClose);
    top->addLayout(buttons);
    AkcPrint = new QAction(QStringLiteral("Drukuj"), this);
    AkcPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    AkcClose = new QAction(QStringLiteral("Zamknij"), this);
    AkcClose->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(AkcPrint);
    addAction(AkcClose);
    connect(AkcPrint, &QAction::triggered, this, &TFormQuickPront::AkcPrintExecute);
    connect(AkcClose, &QAction::triggered, this, &QDialog::close);
    connect(BtnPrint, &QPushButton::clicked, AkcPrint, &QAction::trigger);
    connect(BtnClose, &QPushButton::clicked, AkcClose, &QAction::trigger);
    connect(RBtnLastPrinterTicket, &QRadioButton::clicked, this, &TFormQuickPront::RBtnLastPrinterTicketClick);
    connect(RBtnWgtNbr, &QRadioButton::clicked, this, &TFormQuickPront::RBtnWgtNbrClick);
    m_storage = new TFormStorage(this);
    // Where the window stood (its place only), per workstation.
    m_storage->AppStoragePath = QStringLiteral("FormQuickPrint\\");
    m_storage->Placement = TPlacementKind::Location;
    m_storage->DefaultSection = QStringLiteral("General1");
    m_storage->SetWindowFileName(QStringLiteral("qprint.ini"));
    // The global keeps the first window built. A second one beside it leaves it alone, and the
    // destructor clears it just when it still points to the window being destroyed.
    if (!FormQuickPront)
        FormQuickPront = this;
}

TFormQuickPront::~TFormQuickPront()
{
    if (FormQuickPront == this)
        FormQuickPront = nullptr;
}

void TFormQuickPront::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window can get several show events. The flag lets the setup run once, and the zero timer
    // runs it from the event loop after this event is finished, when focus can be given to a
    // visible field.
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, &TFormQuickPront::AfterShow);
    }
}

void TFormQuickPront::AfterShow()
{
    if (LastMultiWeighingId == 0) {
        RBtnWgtNbr->setChecked(true);
        // setChecked does not emit clicked, so the handler that enables and focuses the number
        // field is called by hand.
        RBtnWgtNbrClick();
        RBtnLastPrinterTicket->setEnabled(false);
    }
    if (!m_options || m_options->LastWeighingId == 0) {
        RBtnLastMeasureDone->setEnabled(false);
        RBtnWgtNbr->setChecked(true);
        RBtnWgtNbrClick();
    }
    // This comes last because it overrides the choice made above. With a last weighing but no last
    // ticket, the number is selected first and then this option takes the selection back.
    if (RBtnLastMeasureDone->isEnabled())
        RBtnLastMeasureDone->setChecked(true);
}

void TFormQuickPront::RBtnLastPrinterTicketClick()
{
    EdtWgtNbr->setEnabled(false);
    EdtWgtNbr->setPalette(palette());
    EdtWgtNbr->setBackgroundRole(QPalette::Button);
}

void TFormQuickPront::RBtnWgtNbrClick()
{
    EdtWgtNbr->setEnabled(true);
    EdtWgtNbr->setBackgroundRole(QPalette::Base);
    SafeSetFocus(EdtWgtNbr);
}

void TFormQuickPront::AkcPrintExecute()
{
    int id = 0;
    if (RBtnLastMeasureDone->isChecked()) {
        id = m_options ? m_options->LastWeighingId : 0;
    } else if (RBtnLastPrinterTicket->isChecked()) {
        id = LastMultiWeighingId;
    } else {
        const QString number = EdtWgtNbr->text().trimmed();
        if (number.isEmpty()) {
            ShowWarning(strtxtWrongWgtNbr, QString());
            return;
        }
        // Without the database module the id stays 0, which is reported like a number that does
        // not exist.
        id = ModuleCommonDB ? ModuleCommonDB->GetWeighingIdByNumber(number) : 0;
        if (id <= 0) {
            ShowWarning(FormatText(strtxtThereIsNoWgt, {number}), QString());
            return;
        }
    }
    // This check covers all three sources, so it stands after the id is resolved. A booking id of
    // 0 or less counts as not booked.
    if (m_options && m_options->IsWeighClosing && (!BookingLookup || BookingLookup(id) <= 0)) {
        ShowWarning(strtxtWeighList_005, QString());
        return;
    }
    if (PrintCall)
        PrintCall(m_options, id);
    // With the focus on the closing button, a following Enter closes the window instead of
    // printing again.
    SafeSetFocus(BtnClose);
}
