#pragma once
// Where a card number read at the station goes. Every reader (serial, TCP and
// smart-card readers, the control module's reader slots) hands its numbers to
// DispatchCardRead, which decides from the open windows and the unattended-
// weighing settings who takes it: a scale as a weighing request, the control
// module's vehicle identification, the weighing window's reader slot, the
// weighing list's card filter, the card editor or card list, the dictionary
// windows of the second table, the unattended print window, or a one-card queue
// that opens the card editor half a second later. A number nobody takes is
// dropped.
//
// Windows live in later libraries, so they take part through a registry: an
// open window registers an ICardTaker under its role while it is open and
// unregisters when it closes (TCardTakerRegistration does both). The main window
// owns one TCardReadDispatch and installs it as the readers' dispatcher
// (SetCardReadDispatcher); the control module's card event calls
// DispatchCardRead for each filled slot with its slot index and group 0.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "core/vykStationSlot.h"
#include "devices/vykCardRead.h"

class QWidget;
class TWeightOpt;

// What the card register (a later library) lends the dispatch: the card editor
// for a number read at reader 1, over the given window, modally.
struct TCardReadHooks
{
    TStationSlot<std::function<void(QWidget *owner, TWeightOpt *options, const QString &number)>> OpenCardEditor{
        "CardReadHooks.OpenCardEditor"};
};
TCardReadHooks &CardReadHooks();

// The windows a card can go to.
enum class TCardTakerRole {
    TabTwoEditor,   // editor of the second dictionary table: its card field
    TabGrid,        // dictionary table grid: its search field (when it shows table two)
    WeighingWindow, // the two-pass weighing window: ReadCard(slot, number)
    WeighList,      // the weighing list: its card filter
    CardEditor,     // the card editor: its card-number field
    CardList,       // the card list: its search field
    Automat,        // the unattended-weighing window (only its being open counts)
    AutomatPrint,   // the unattended print window: ShowCardWeighings(number)
};
constexpr int CardTakerRoleCount = 8;

class ICardTaker
{
public:
    virtual ~ICardTaker() = default;
    // The number goes into the window's field (slot: the reader index where
    // the window has one field per reader).
    virtual void TakeCard(int slot, const QString &number) = 0;
    // The field's current text: the card editor and the card list take a card
    // only into an empty field.
    virtual QString CardFieldText() const { return {}; }
    // The table grid: whether it shows the given dictionary table (1-based).
    virtual bool ShowsTable(int /*table*/) const { return false; }
    // The weighing window: the number of the scale it weighs on.
    virtual int ScaleNumber() const { return 0; }
    // The weighing window: forget that the slot's card was applied.
    virtual void ClearAppliedCard(int /*slot*/) {}
    // The weighing window: whether it shows the slot's card-number field, and the
    // number typed into that field without looking it up.
    virtual bool HasCardField(int /*slot*/) const { return false; }
    virtual void PutCardNumber(int /*slot*/, const QString & /*number*/) {}
};

// The open windows by role (one each; main thread).
class TCardTakerRegistry
{
public:
    void Register(TCardTakerRole role, ICardTaker *taker);
    // Clears the role only when it still holds this taker.
    void Unregister(TCardTakerRole role, ICardTaker *taker);
    ICardTaker *Find(TCardTakerRole role) const;
    bool IsOpen(TCardTakerRole role) const { return Find(role) != nullptr; }

private:
    ICardTaker *m_takers[CardTakerRoleCount] = {};
};
TCardTakerRegistry &CardTakers();

// Registers a window for its lifetime.
class TCardTakerRegistration
{
public:
    TCardTakerRegistration(TCardTakerRole role, ICardTaker *taker) : m_role(role), m_taker(taker)
    {
        CardTakers().Register(role, taker);
    }
    ~TCardTakerRegistration() { CardTakers().Unregister(m_role, m_taker); }
    TCardTakerRegistration(const TCardTakerRegistration &) = delete;
    TCardTakerRegistration &operator=(const TCardTakerRegistration &) = delete;

private:
    TCardTakerRole m_role;
    ICardTaker *m_taker;
};

class TCardReadDispatch : public QObject, public ICardReadDispatcher
{
    Q_OBJECT
public:
    explicit TCardReadDispatch(TWeightOpt &options, TCardTakerRegistry &takers = CardTakers());

    void DispatchCardRead(int readerIndex, const QString &cardNumber, quint8 readerGroup) override;
    // The control module's card event: every filled card-number slot goes on
    // with its slot index as the reader index, as a weighing reader's card.
    void DispatchCardSlots(const QStringList &slotNumbers);

    // The one-card queue's timer (500 ms, one shot) and its handler.
    QTimer TimerAutomat;
    void TimerAutomatTimer();

    // What later subsystems answer; unset hooks do nothing.
    // The terminal module's identification of the vehicle at the control
    // module's scale (read mode 0, the control module as the requesting device).
    TStationSlot<std::function<void(int scaleIndex)>> IdentifyVehicleForControlModule{"TCardReadDispatch.IdentifyVehicleForControlModule"};
    // The control module's card record identifier after the identification.
    TStationSlot<std::function<int()>> ControlModuleCardId{"TCardReadDispatch.ControlModuleCardId"};
    // A known card at the control module: its reader of the last card := the
    // reader index and its light state := 1.
    TStationSlot<std::function<void(int readerIndex)>> ControlModuleCardAccepted{"TCardReadDispatch.ControlModuleCardAccepted"};
    // The weighing window took the card: the module ignores the read (its card
    // record identifier := -123).
    TStationSlot<std::function<void()>> ControlModuleIgnoreCard{"TCardReadDispatch.ControlModuleIgnoreCard"};
    // Looks the card up by its number and opens the card editor for it, or for
    // a new card with that number, modally.
    TStationSlot<std::function<void(const QString &number)>> OpenCardEditor{"TCardReadDispatch.OpenCardEditor"};

private:
    bool ControlModuleRunsIdentification() const;

    TWeightOpt &m_options;
    TCardTakerRegistry &m_takers;
};
