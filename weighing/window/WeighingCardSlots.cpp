// The weighing window's card slots: one per weighing card reader that is in use (or
// the control module's card programs 7, 8 and 11; slot 1 also for typed data-set
// numbers when data sets are on). A number in a slot is looked up: a known data set
// fills the window, an unknown one opens the data-set editor for a new data set.
#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "devices/cards/modCards.h"
#include "devices/frameCardRead.h"
#include "devices/vykCardRead.h"
#include "shell/CardReadDispatch.h"
#include "dictionaries/cards/frmCard.h"
#include "shell/vykWeightClasses.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

// The window's place in the card-read dispatch: a reader's number goes into that
// reader's slot and is looked up as if typed there.
class TWeighingCardTaker : public ICardTaker
{
public:
    explicit TWeighingCardTaker(TFormDoubleWeight &Form) : m_form(Form) {}
    void TakeCard(int Slot, const QString &Number) override
    {
        if (Slot < 0 || Slot >= int(m_form.CardSlots.size()) || !m_form.CardSlots[size_t(Slot)])
            return;
        m_form.ReadCard(Slot, Number);
    }
    int ScaleNumber() const override { return m_form.Controller().ScaleNumber(); }
    void ClearAppliedCard(int Slot) override
    {
        if (HasCardField(Slot))
            m_form.CardSlots[size_t(Slot)]->CardId = 0;
    }
    bool HasCardField(int Slot) const override
    {
        return Slot >= 0 && Slot < int(m_form.CardSlots.size()) && m_form.CardSlots[size_t(Slot)];
    }
    void PutCardNumber(int Slot, const QString &Number) override
    {
        if (HasCardField(Slot))
            m_form.CardSlots[size_t(Slot)]->EdtCardNbr->setText(Number.trimmed());
    }

private:
    TFormDoubleWeight &m_form;
};

} // namespace

bool TFormDoubleWeight::IsCardSlotUsable(int Slot) const
{
    if (Slot < 0 || Slot > 3)
        return false;
    const TWeightOpt &o = *m_options;
    const auto &reader = o.WeighingReaders[size_t(Slot)];
    if (reader && reader->Active)
        return true;
    if (o.DadeCard && o.DadeCard->Active &&
        (o.DadeCard->ProgramCode == 7 || o.DadeCard->ProgramCode == 8 || o.DadeCard->ProgramCode == 11))
        return true;
    return Slot == 0 && o.Assembly;
}

void TFormDoubleWeight::buildCardSlots(QWidget *Parent, QVBoxLayout *Layout)
{
    for (int k = 0; k < 4; ++k) {
        connect(AkcCard[size_t(k)], &QAction::triggered, this, [this, k] { InsertCardData(k); });
        connect(AkcDelCard[size_t(k)], &QAction::triggered, this, [this, k] { ClearCardSlot(k); });
        if (!IsCardSlotUsable(k))
            continue;
        auto *f = new TFrameCardRead(Parent);
        f->setObjectName(QStringLiteral("FrameCardRead%1").arg(k + 1));
        f->LblCardNbr->setText(QString::number(k + 1));
        f->BtnCard->setDefaultAction(AkcCard[size_t(k)]);
        f->BtnDel->setDefaultAction(AkcDelCard[size_t(k)]);
        AkcCard[size_t(k)]->setEnabled(true);
        AkcDelCard[size_t(k)]->setEnabled(true);
        // Slot 1 takes a typed data-set number when data sets are on.
        f->EdtCardNbr->setReadOnly(!(k == 0 && m_options->Assembly));
        connect(f->EdtCardNbr, &QLineEdit::returnPressed, AkcCard[size_t(k)], &QAction::trigger);
        if (m_options->IsBigControls)
            f->UseLargeFont();
        CardSlots[size_t(k)] = f;
        Layout->addWidget(f);
    }
    // Automatic weighing after a card read, offered where the first reader weighs
    // automatically; the timer keeps a second read from starting a second weighing.
    chbAutomatWgt = new QCheckBox(QStringLiteral("Ważenie automatyczne"), Parent);
    chbAutomatWgt->setObjectName(QStringLiteral("chbAutomatWgt"));
    chbAutomatWgt->setVisible(m_options->Card1AutoWeight);
    Layout->addWidget(chbAutomatWgt);
    TimerCardEnabled = new QTimer(this);
    TimerCardEnabled->setObjectName(QStringLiteral("TimerCardEnabled"));
    TimerCardEnabled->setSingleShot(true);
    TimerCardEnabled->setInterval(5000);
    // Cards read while the window is open come into its slots.
    auto *taker = new TWeighingCardTaker(*this);
    CardTakers().Register(TCardTakerRole::WeighingWindow, taker);
    connect(this, &QObject::destroyed, [taker] {
        CardTakers().Unregister(TCardTakerRole::WeighingWindow, taker);
        delete taker;
    });
}

void TFormDoubleWeight::InsertCardData(int Slot)
{
    if (!IsCardSlotUsable(Slot) || !CardSlots[size_t(Slot)])
        return;
    TFrameCardRead *f = CardSlots[size_t(Slot)];
    try {
        HidePlateDropDown();
        const QString number = f->EdtCardNbr->text().trimmed();
        f->CardId = 0;
        if (number.isEmpty())
            return;
        TModuleCard *cards = EnsureModuleCard();
        TCardRec card;
        bool known = cards->LoadCardByNumber(number, card) && card.Id > 0;
        if (known) {
            f->CardId = card.Id;
            f->FlashKnownCard();
        } else {
            f->FlashUnknownCard();
            // An unknown number: a new data set for it, only its OK goes on.
            TFormCard *editor = TFormCard::CreateForNewCard(this, false, m_options, number);
            if (!editor || editor->exec() != QDialog::Accepted)
                return;
            known = cards->LoadCardByNumber(number, card) && card.Id > 0;
            if (!known)
                return;
            f->CardId = card.Id;
        }
        ApplyDataSet(card, true);
    } catch (const std::exception &) {
        // the slot keeps its number
    }
}

void TFormDoubleWeight::ReadCard(int Slot, const QString &Number)
{
    const QString number = Number.trimmed();
    if (number.isEmpty() || number.size() > 49 || !IsCardSlotUsable(Slot) || !CardSlots[size_t(Slot)])
        return;
    TFrameCardRead *f = CardSlots[size_t(Slot)];
    f->EdtCardNbr->setText(number);
    f->CardId = 0;
    AkcCard[size_t(Slot)]->setEnabled(true);
    TCardRec card;
    try {
        if (!EnsureModuleCard()->LoadCardByNumber(number, card))
            card.Clear();
    } catch (const std::exception &) {
        card.Clear();
    }
    // An unknown card is only shown: the operator's "Wstaw dane" offers a new data set.
    if (card.Id <= 0) {
        f->FlashUnknownCard();
        return;
    }
    f->CardId = card.Id;
    f->FlashKnownCard();
    HidePlateDropDown();
    ApplyDataSet(card, true);
    if (Slot != 0 || !chbAutomatWgt->isVisibleTo(this) || !chbAutomatWgt->isChecked() || TimerCardEnabled->isActive())
        return;
    TimerCardEnabled->start();
    // The weighing starts from the event loop, not inside the reader's receive event.
    QPointer<TFormDoubleWeight> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && !self->EdtCarNbr->text().trimmed().isEmpty() && self->AkcDoMeasure->isEnabled())
            self->DoMeasure(weighwin::RequestScale);
    });
}

void TFormDoubleWeight::ClearCardSlot(int Slot)
{
    if (!IsCardSlotUsable(Slot) || !CardSlots[size_t(Slot)])
        return;
    TFrameCardRead *f = CardSlots[size_t(Slot)];
    f->EdtCardNbr->clear();
    f->CardId = 0;
    f->ResetColor();
}
