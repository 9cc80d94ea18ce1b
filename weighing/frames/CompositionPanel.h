#pragma once
// The wagon-set page of the weighing window's side panel, as the weighing window
// drives it. The stock subsystem builds the page (SideFrameMakers().Composition);
// the frame it makes implements this interface.
class ICompositionPanel
{
public:
    virtual ~ICompositionPanel() = default;
    // Refills the list of active sets; the current set wins, else SetId (0: the first).
    virtual void LoadCompositions(int SetId) = 0;
    // The set chosen in the list, 0 when none.
    virtual int GetSelectedCompositionId() const = 0;
    // The chosen set's wagons again (after a stored weighing), on the same wagon.
    virtual void RefreshWagons() = 0;
    // "Wstaw wagon" is offered for a static train weighing only.
    virtual void SetInsertVisible(bool Visible) = 0;
    // On for a rail scale of a station with wagon sets.
    virtual void SetControlsEnabled(bool Enabled) = 0;
};
