#include "shell/CardReadDispatch.h"

#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"

namespace {

constexpr int kQueuedCardLength = 50;

} // namespace

void TCardTakerRegistry::Register(TCardTakerRole role, ICardTaker *taker)
{
    m_takers[static_cast<int>(role)] = taker;
}

void TCardTakerRegistry::Unregister(TCardTakerRole role, ICardTaker *taker)
{
    if (m_takers[static_cast<int>(role)] == taker)
        m_takers[static_cast<int>(role)] = nullptr;
}

ICardTaker *TCardTakerRegistry::Find(TCardTakerRole role) const { return m_takers[static_cast<int>(role)]; }

TCardReadHooks &CardReadHooks()
{
    static TCardReadHooks hooks;
    return hooks;
}

TCardTakerRegistry &CardTakers()
{
    static TCardTakerRegistry registry;
    return registry;
}

TCardReadDispatch::TCardReadDispatch(TWeightOpt &options, TCardTakerRegistry &takers)
    : m_options(options), m_takers(takers)
{
    TimerAutomat.setSingleShot(true);
    TimerAutomat.setInterval(500);
    connect(&TimerAutomat, &QTimer::timeout, this, &TCardReadDispatch::TimerAutomatTimer);
}

bool TCardReadDispatch::ControlModuleRunsIdentification() const
{
    const TDadeCard *m = m_options.DadeCard.get();
    return m && m->Active && (m->ProgramCode == 7 || m->ProgramCode == 8 || m->ProgramCode == 11);
}

void TCardReadDispatch::DispatchCardRead(int readerIndex, const QString &cardNumber, quint8 readerGroup)
{
    TWeightOpt &o = m_options;
    const bool autoWeight = o.AutoWeight;
    ICardTaker *weighing = m_takers.Find(TCardTakerRole::WeighingWindow);
    const TCardRead *reader1 = o.WeighingReaders[0].get();
    // The conditions of the windows that serve the first weighing reader only.
    const bool firstReader = readerGroup == 0 && readerIndex == 0 && reader1 && reader1->Active;

    // 1. The second dictionary table's card field.
    if (o.SubTab3RFIDIsActive && firstReader) {
        if (ICardTaker *t = m_takers.Find(TCardTakerRole::TabTwoEditor)) {
            t->TakeCard(0, cardNumber);
            return;
        }
        if (ICardTaker *t = m_takers.Find(TCardTakerRole::TabGrid); t && t->ShowsTable(2)) {
            t->TakeCard(0, cardNumber);
            return;
        }
    }

    // 2. By group.
    if (readerGroup == 0) {
        if (!weighing && autoWeight && ControlModuleRunsIdentification()) {
            if (readerIndex == 2 || readerIndex == 3) {
                const TScale *scale = o.DadeCard->Scale;
                if (IdentifyVehicleForControlModule)
                    IdentifyVehicleForControlModule(scale ? scale->Number - 1 : 0);
                if (ControlModuleCardId && ControlModuleCardId() > 0 && ControlModuleCardAccepted)
                    ControlModuleCardAccepted(readerIndex);
            }
        } else if (!weighing && autoWeight && readerIndex > 0 && readerIndex < TWeightOpt::WeighingReaderCount &&
                   o.WeighingReaders[readerIndex] && o.WeighingReaders[readerIndex]->Active) {
            TCardRead *r = o.WeighingReaders[readerIndex].get();
            if (r->Scale) {
                TTerminalRequester who;
                who.Kind = TTerminalDeviceKind::CardReader;
                who.Device = r;
                r->Scale->HandleTerminalRequest(0, who);
            }
            return;
        }
    } else {
        const TDadeCard *m = o.DadeCard.get();
        if (autoWeight && m && m->ProgramCode == 13 && readerIndex >= 0 && readerIndex < TWeightOpt::AccessReaderCount &&
            o.AccessReaders[readerIndex] && o.AccessReaders[readerIndex]->Active) {
            TCardRead *r = o.AccessReaders[readerIndex].get();
            if (weighing) {
                // A card at the gate of another scale is not this weighing's card.
                if (r->Scale && r->Scale->Number == weighing->ScaleNumber())
                    weighing->TakeCard(0, cardNumber);
            } else if (r->Scale) {
                TTerminalRequester who;
                who.Kind = TTerminalDeviceKind::CardReader;
                who.Device = r;
                r->Scale->HandleTerminalRequest(0, who);
            }
        }
        return; // the later steps serve the weighing readers only
    }

    // 3. The weighing list's card filter (and the card goes on).
    if (firstReader)
        if (ICardTaker *t = m_takers.Find(TCardTakerRole::WeighList))
            t->TakeCard(0, cardNumber);

    // 4. and 5. The card editor, else the card list: only into an empty field.
    if (firstReader) {
        if (ICardTaker *t = m_takers.Find(TCardTakerRole::CardEditor)) {
            if (t->CardFieldText().trimmed().isEmpty())
                t->TakeCard(0, cardNumber);
            return;
        }
        if (ICardTaker *t = m_takers.Find(TCardTakerRole::CardList)) {
            if (t->CardFieldText().trimmed().isEmpty())
                t->TakeCard(0, cardNumber);
            return;
        }
    }

    // 6. The weighing window's reader slot.
    if (weighing && readerIndex >= 0 && readerIndex < TWeightOpt::WeighingReaderCount) {
        const TCardRead *r = o.WeighingReaders[readerIndex].get();
        if ((r && r->Active) || ControlModuleRunsIdentification()) {
            weighing->ClearAppliedCard(readerIndex);
            weighing->TakeCard(readerIndex, cardNumber);
            if (ControlModuleIgnoreCard)
                ControlModuleIgnoreCard();
        }
    }
    // The unattended-weighing window: the print window, else the queue.
    if (firstReader && m_takers.IsOpen(TCardTakerRole::Automat) && !m_takers.IsOpen(TCardTakerRole::CardEditor)) {
        if (ICardTaker *print = m_takers.Find(TCardTakerRole::AutomatPrint)) {
            print->TakeCard(0, cardNumber);
        } else if (o.AutoWgt) {
            o.AutoWgt->QueuedReaderIndex = 0;
            o.AutoWgt->QueuedCardNumber = cardNumber.left(kQueuedCardLength);
            // A second card replaces the first; the running timer keeps its time.
            if (!TimerAutomat.isActive())
                TimerAutomat.start();
        }
    }
}

void TCardReadDispatch::DispatchCardSlots(const QStringList &slotNumbers)
{
    for (int i = 0; i < slotNumbers.size(); ++i)
        if (!slotNumbers[i].trimmed().isEmpty())
            DispatchCardRead(i, slotNumbers[i], 0);
}

void TCardReadDispatch::TimerAutomatTimer()
{
    TimerAutomat.stop();
    const TAutoWgt *a = m_options.AutoWgt.get();
    if (!a || a->QueuedReaderIndex != 0 || m_takers.IsOpen(TCardTakerRole::CardEditor))
        return;
    if (OpenCardEditor)
        OpenCardEditor(a->QueuedCardNumber);
}
