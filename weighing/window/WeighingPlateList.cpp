// The weighing window's plate drop-down: typing a plate lists, 300 ms after the last
// key, the vehicles waiting for their second weighing whose plate holds the text
// (the plate's data sets in the first and single modes); the row taken loads its
// first weighing for the second one, or fills a new weighing from its data set.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "shell/vykWeightClasses.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/window/PlateDropDown.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

void TFormDoubleWeight::buildPlateList()
{
    TmrCarNbr = new QTimer(this);
    TmrCarNbr->setObjectName(QStringLiteral("TmrCarNbr"));
    TmrCarNbr->setSingleShot(true);
    TmrCarNbr->setInterval(300);
    connect(TmrCarNbr, &QTimer::timeout, this, [this] { plateSearch(); });
    connect(EdtCarNbr, &QLineEdit::textChanged, this, [this] {
        if (!m_busy)
            TmrCarNbr->start();
    });
    AkcCmbGridCarNbr = new QAction(QStringLiteral("Lista pojazdów"), this);
    AkcCmbGridCarNbr->setObjectName(QStringLiteral("AkcCmbGridCarNbr"));
    addAction(AkcCmbGridCarNbr);
    connect(AkcCmbGridCarNbr, &QAction::triggered, this, [this] { ShowPlateDropDown(); });
}

void TFormDoubleWeight::ShowPlateDropDown()
{
    // In the first and single modes the list would show data sets.
    if ((m_mode == ModeFirst || m_mode == ModeSingle) && !m_options->Assembly)
        return;
    if (PlateDropDown && PlateDropDown->isVisible())
        return;
    if (!PlateDropDown) {
        PlateDropDown = new TFormCmbCardNbr(this);
        connect(PlateDropDown, &TFormCmbCardNbr::Accepted, this, [this] { AcceptPickedVehicle(true); });
        connect(PlateDropDown, &TFormCmbCardNbr::Cancelled, this, [this] {
            m_busy = true;
            EdtCarNbr->clear();
            m_busy = false;
            PlateDropDown->hide();
        });
    }
    PlateDropDown->Clear();
    PlateDropDown->ShowUnder(EdtCarNbr);
}

void TFormDoubleWeight::HidePlateDropDown()
{
    if (TmrCarNbr)
        TmrCarNbr->stop();
    if (PlateDropDown)
        PlateDropDown->hide();
}

void TFormDoubleWeight::plateSearch()
{
    TmrCarNbr->stop();
    ShowPlateDropDown();
    if (!PlateDropDown || !PlateDropDown->isVisible())
        return;
    TModuleDoubleWeight *m = m_ctl.Module();
    m->OpenTransitList(EdtCarNbr->text().trimmed(), m_mode == ModeFirst || m_mode == ModeSingle);
    PlateDropDown->Fill(m->QTranzytList);
}

void TFormDoubleWeight::AcceptPickedVehicle(bool Picked)
{
    if (!PlateDropDown || !PlateDropDown->isVisible()) {
        AcceptVehicleNumber();
        return;
    }
    TPlateRow row;
    if (Picked || !EdtCarNbr->text().trimmed().isEmpty())
        row = PlateDropDown->ChosenRow(EdtCarNbr->text());
    PlateDropDown->hide();
    TmrCarNbr->stop();
    if (row.Id > 0) {
        m_busy = true;
        EdtCarNbr->setText(row.Plate);
        m_busy = false;
    }
    if (row.WeighingId > 0 && m_ctl.LoadFirstWeighing(row.WeighingId)) {
        ShowStoredWeighing();
        return;
    }
    // A data set of the first and single modes that no open first weighing uses
    // starts a new weighing with its data.
    if (row.WeighingId <= 0 && row.CardId > 0 && m_options->Assembly && (m_mode == ModeFirst || m_mode == ModeSingle)) {
        ApplyPickedDataSet(row.CardId);
        return;
    }
    AcceptVehicleNumber();
}

bool TFormDoubleWeight::plateListKey(const QKeyEvent *Key)
{
    if (Key->modifiers() != Qt::NoModifier && Key->modifiers() != Qt::KeypadModifier)
        return false;
    const bool open = PlateDropDown && PlateDropDown->isVisible();
    switch (Key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!open)
            return false;
        AcceptPickedVehicle(true);
        return true;
    case Qt::Key_Escape:
        if (PlateDropDown)
            PlateDropDown->hide();
        TmrCarNbr->stop();
        return false; // the plate edit's own Esc follows
    case Qt::Key_Up:
        if (open)
            PlateDropDown->Previous();
        return true;
    case Qt::Key_Down:
        if (open)
            PlateDropDown->Next();
        else
            plateSearch();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        if (Key->key() >= Qt::Key_F1 && Key->key() <= Qt::Key_F35)
            return false;
        ShowPlateDropDown();
        return false; // the key types into the edit
    }
}
