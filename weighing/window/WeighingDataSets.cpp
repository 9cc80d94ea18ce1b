// The weighing window's data sets: after a plate of a new vehicle is accepted, the
// data sets stored for it are offered (a chooser for several, a question for one that
// no open first weighing uses) and the chosen one fills the window; a data set linked
// to an open first weighing loads that weighing.
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTimer>

#include <exception>

#include "core/vykResources.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/frameWeight.h"
#include "core/widgets/frmWgtType.h"
#include "devices/cards/modCards.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/sidewin/frmCustomMass.h"
#include "dictionaries/frameCmpList.h"
#include "weighing/window/frmDoubleWeight.h"

using namespace weighwin;

void TFormDoubleWeight::buildDataSets()
{
    TimerSearchAssembly = new QTimer(this);
    TimerSearchAssembly->setObjectName(QStringLiteral("TimerSearchAssembly"));
    TimerSearchAssembly->setSingleShot(true);
    TimerSearchAssembly->setInterval(300);
    connect(TimerSearchAssembly, &QTimer::timeout, this, [this] { SearchDataSetsForPlate(); });
}

void TFormDoubleWeight::resetEntryExtras()
{
    ResetSplitControls();
    HidePlateDropDown();
    if (TimerSearchAssembly)
        TimerSearchAssembly->stop();
    m_lastDataSetPlate.clear();
    ShowPartPackaging();
    // The next vehicle is weighed for the station's own enterprise again.
    if (m_options->ChooseCmp && FrameCmpLst1) {
        FrameCmpLst1->EnableChoice();
        FrameCmpLst1->SelectCompany(m_options->CmpId);
    }
}

void TFormDoubleWeight::SearchDataSetsForPlate()
{
    TimerSearchAssembly->stop();
    if (!m_options->Assembly)
        return;
    try {
        const QString plate = EdtCarNbr->text().trimmed();
        if (plate.isEmpty() || plate == m_lastDataSetPlate)
            return; // each plate is searched once
        m_lastDataSetPlate = plate;
        TModuleCard *cards = EnsureModuleCard();
        TCardRecList list;
        cards->LoadCardsByVehicle(plate, 0, &list, nullptr);
        if (list.isEmpty() || list.first().Id <= 0)
            return;
        HidePlateDropDown();
        int chosen = -1;
        if (list.size() > 1) {
            QList<int> result;
            const QPoint at = EdtCarNbr->mapToGlobal(QPoint(0, EdtCarNbr->height()));
            const std::vector<TCardRec> records(list.begin(), list.end());
            // The chooser frees itself when closed.
            auto *f = new TFormCmbAssembly(this, at.x(), at.y(), records, &result, m_options);
            if (f->exec() == QDialog::Accepted && !result.isEmpty())
                chosen = result.first();
        } else if (list.first().TransitId == 0 && sidewin::Ask(FormatText(strtxtAskIfAssembly, {plate}))) {
            chosen = 0; // one linked to an open first weighing is not offered
        }
        if (chosen < 0 || chosen >= list.size())
            return;
        TCardRec card = list[chosen];
        takeFirstProduct(cards, card);
        ApplyDataSet(card, true);
    } catch (const std::exception &) {
        // the window stays as far as it got
    }
}

void TFormDoubleWeight::takeFirstProduct(TModuleCard *Cards, TCardRec &Card)
{
    // The product is the first one assigned to the data set; without one the data
    // set keeps its own.
    QString name;
    if (const int product = Cards->GetFirstCardProduct(Card.Id, name); product > 0) {
        Card.TabId[0] = product;
        Card.TabValue[0] = name;
    }
}

void TFormDoubleWeight::ApplyPickedDataSet(int CardId)
{
    forgetFirstWeighing();
    try {
        TModuleCard *cards = EnsureModuleCard();
        TCardRec card;
        if (cards->LoadCardById(CardId, card) && card.Id > 0) {
            takeFirstProduct(cards, card);
            // A new weighing: the data set's open first weighing, if any, is not taken.
            ApplyDataSet(card, false);
        } else {
            fillTareFromTable();
        }
    } catch (const std::exception &) {
        // the window stays as far as it got
    }
    FocusAfterPlate();
}

void TFormDoubleWeight::ApplyDataSet(const TCardRec &Card, bool WithStoredWeighing)
{
    ClearData(true, false);
    const int first = WithStoredWeighing ? Card.TransitId : 0;
    if (first > 0 && m_ctl.LoadFirstWeighing(first)) {
        ShowStoredWeighing();
        return;
    }
    if (Card.Id > 0)
        FillFromDataSet(Card);
}

void TFormDoubleWeight::FillFromDataSet(const TCardRec &Card)
{
    TWeighingItem &r = m_ctl.Record();
    r.CarNumber = Card.PlateNumber.trimmed();
    r.CardId = Card.Id;
    m_lastDataSetPlate = r.CarNumber;
    WgtTypeFrame->SelectById(qint16(Card.ReceiptIssue));
    const bool small = m_ctl.SmallScale();
    m_busy = true;
    if (small) {
        EdtTrailer->clear();
        EdtCarNbr->setText(NoValueText);
    } else {
        EdtCarNbr->setText(Card.PlateNumber.trimmed());
        EdtTrailer->setText(Card.TrailerNumber.trimmed());
    }
    m_busy = false;
    fillTareFromTable();
    SetSpinMassKg(seDeclMass, Card.DeclaredNet, m_options->GetKgPerMassUnit());
    if (FrameCustomer)
        FrameCustomer->SetValue(Card.CustomerId > 1 ? Card.CustomerId : 0, 0, Card.CustomerName, Card.CustomerCode, 0, 0);
    for (int i = 0; i < TCardRec::TabCount; ++i)
        if (TFrmWeight *f = TabFrames[size_t(i)]; f && Card.TabId[size_t(i)] > 0)
            f->SetValue(Card.TabId[size_t(i)], i == 0 ? Card.WasteId : 0, Card.TabValue[size_t(i)],
                        Card.TabCode[size_t(i)], 0, 0);
    if (m_options->ElemDirtValueActive && FrmWeightDiv1 && FrmWeightDiv1->isVisibleTo(this) &&
        FrmWeightDiv1->IsDirtVisible() && FrmWeightDiv1->AreDirtEditsEnabled())
        FrmWeightDiv1->ShowValues(FrmWeightDiv1->GetSplitValue(), Card.DirtKg, Card.DirtPercent);
    for (int i = 0; i < TCardRec::InfoCount; ++i)
        if (TFrmWeight *f = InfoFrames[size_t(i)])
            f->Edt->setText(Card.Info[size_t(i)]);
    forgetFirstWeighing();
    m_ctl.Record().CardId = Card.Id;
    ChooseWeighingMode(true);
}
