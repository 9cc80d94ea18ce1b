// The weighing window and the wagon sets: the side panel's set page (on for a rail
// scale of a station with wagon sets), a wagon of a set put into the weighing being
// prepared, and the link of its stored weighing to that wagon (the part keeps the
// wagon entry; the weighing store links it).
#include "weighing/window/frmDoubleWeight.h"

#include <QLineEdit>

#include "core/widgets/frameWeight.h"
#include "devices/cards/modCards.h"
#include "dictionaries/cards/frmCard.h"
#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/WeighingWindowAxles.h"
#include "weighing/axles/frameTrainWeighing.h"
#include "weighing/frames/CompositionPanel.h"
#include "weighing/frames/frameExt.h"

ICompositionPanel *TFormDoubleWeight::CompositionPanel() const
{
    return FrameExt ? dynamic_cast<ICompositionPanel *>(FrameExt->CompositionFrame()) : nullptr;
}

void TFormDoubleWeight::setupCompositionPanel()
{
    ICompositionPanel *panel = CompositionPanel();
    if (!panel || !m_axles || !m_axles->TrainFrame)
        return;
    QPointer<TFormDoubleWeight> self(this);
    m_axles->TrainFrame->SetCompositionInsertVisible = [self](bool Visible) {
        if (self)
            if (ICompositionPanel *p = self->CompositionPanel())
                p->SetInsertVisible(Visible);
    };
    panel->SetInsertVisible(!m_axles->TrainFrame->IsDynamic());
}

bool TFormDoubleWeight::IsCompositionScale() const
{
    const TScale *s = m_ctl.Scale();
    return m_options && m_options->IsCompositionEnabled && s && s->Kind == 1 && CompositionPanel();
}

void TFormDoubleWeight::updateCompositionPanel()
{
    // A customer taken from a set was locked for that weighing only.
    if (m_customerFromSet && FrameCustomer) {
        FrameCustomer->setEnabled(true);
        m_customerFromSet = false;
    }
    ICompositionPanel *panel = CompositionPanel();
    if (!panel)
        return;
    const TScale *s = m_ctl.Scale();
    panel->SetControlsEnabled(m_options && m_options->IsCompositionEnabled && s && s->Kind == 1);
}

bool TFormDoubleWeight::ApplyCompositionEntry(const QString &Text, int SetId, int WagonEntryId)
{
    const QString number = Text.trimmed();
    if (number.isEmpty() && WagonEntryId <= 0)
        return false;
    TCardRec card;
    try {
        EnsureModuleCard()->LoadCardsByVehicle(number, std::max(0, WagonEntryId), nullptr, &card);
    } catch (const std::exception &) {
        card.Clear();
    }
    const bool found = card.Id > 0;
    if (!found && !number.isEmpty())
        card.PlateNumber = number;
    ApplyDataSet(card, true);
    if (!found && !number.isEmpty()) {
        m_busy = true;
        EdtCarNbr->setText(number);
        m_busy = false;
    }
    if (m_ctl.LoadedFirstId <= 0 && SetId > 0 && TFormCard::LoadWagonSet) {
        TCardWagonSet set;
        if (TFormCard::LoadWagonSet(SetId, set)) {
            if (set.CustomerId > 0 && FrameCustomer) {
                FrameCustomer->SetValue(set.CustomerId, 0, set.CustomerName, set.CustomerCode, 0, 0);
                FrameCustomer->setEnabled(false);
                m_customerFromSet = true;
            }
            if (set.Tab1Id > 0 && TabFrames[0] && TabFrames[0]->isVisibleTo(this) && m_options &&
                m_options->DictionaryTables[0] && m_options->DictionaryTables[0]->Active)
                TabFrames[0]->SetValue(set.Tab1Id, 0, set.Tab1Name, QString(), 0, 0);
        }
    }
    StoreFieldsToPart(GetActivePartIndex());
    if (TWeighingSingleItem *part = m_ctl.Record().GetActivePart(GetActivePartIndex()))
        part->WagonEntryId = WagonEntryId;
    return found;
}
