#pragma once

#include "ui/TView.h"

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

// A view made of other views. Children are kept in insertion order, which is the Tab order;
// the same order is the stacking order (the last child is in front) until a window is brought
// to the front. Events go to the focused child (Current) in three phases, mouse events to the
// topmost child under the mouse, broadcasts to every child.
class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    // --- Children ---
    // Takes ownership, puts the view in front of the others; with ofCenterX/ofCenterY it is
    // centred first. A visible selectable view becomes Current.
    TView* Insert(std::unique_ptr<TView> view);
    template <std::derived_from<TView> T>
    T* Insert(std::unique_ptr<T> view) {
        return static_cast<T*>(Insert(std::unique_ptr<TView>(std::move(view))));
    }
    // Inserts just behind target (before it in Tab order); a null target puts it in front.
    TView* InsertBefore(std::unique_ptr<TView> view, TView* target);
    // Takes a child out; returns it (null for a child the group did not own, see ExecView).
    std::unique_ptr<TView> Delete(TView* view);
    // Takes a child out and destroys it once no event is being handled any more (at the next
    // event of the outermost loop), so a view may close itself from inside its own HandleEvent
    // or from a modal loop it runs. Delete and drop the result to destroy at once.
    void Destroy(TView* view);
    bool Contains(const TView* view) const;

    // The children in insertion (Tab) order.
    std::vector<TView*> Children() const;
    TView* First() const { return slots.empty() ? nullptr : slots.front().view; }
    TView* Last() const { return slots.empty() ? nullptr : slots.back().view; }
    int IndexOf(const TView* view) const; // insertion index, -1 when not a child

    void ForEach(const std::function<void(TView*)>& action);
    TView* FirstThat(const std::function<bool(TView*)>& test);

    // --- Selection ---
    TView* Current = nullptr;
    void SetCurrent(TView* view);
    // Selects the next (or previous) selectable child in Tab order, wrapping around.
    void SelectNext(bool forwards);
    // The same, when the current child agrees to give up the focus; returns whether it moved.
    bool FocusNext(bool forwards);
    TView* FindNext(bool forwards) const;

    // --- Modal execution ---
    // Runs view modally in this group (inserted for the time of it when it is not a child)
    // until EndModal; returns the ending command.
    virtual uint16_t ExecView(TView* view);
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() override;
    uint16_t EndState = 0;

    // --- Events ---
    // Which of the three passes a focused event is in while HandleEvent offers it to the
    // children: the ofPreProcess views, then Current, then the ofPostProcess views. A child
    // seen in both outer passes (a label) tells them apart by it.
    enum class RoutingPhase { Focused, PreProcess, PostProcess };
    RoutingPhase Phase = RoutingPhase::Focused;

    void HandleEvent(TEvent& event) override;
    // Whether Alt with the character c chooses something in the window that has the focus
    // here: a group asks its focused child, a dialog looks at its own controls (TDialog). Such
    // a key goes to the focused child before the pre-process views (the menu bar's keys) and
    // before the status line converts it: a window's own letters come first.
    virtual bool MarksHotChar(char c);
    // What a modal loop does with an event nobody served: passes it to the owner.
    virtual void EventError(TEvent& event);

    // --- Drawing ---
    void Draw() override;
    // Draws every child, back to front.
    void Redraw();
    // Redraws what lies in r (group coordinates): the children there, cut to r.
    void RedrawRect(const TRect& r);
    // Holds back drawing to the screen until the matching Unlock, which draws the group.
    void Lock();
    void Unlock();
    bool Locked() const;
    // Called by a child's WriteBuf: cells of row y (child coordinates) from x on.
    void WriteChildRow(const TView* child, int x, int y, int count, const TScreenCell* cells);

    // --- Geometry, state, data ---
    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t state, bool enable) override;
    void Awaken() override;
    size_t DataSize() override;
    void GetData(TDataWriter& writer) override;
    void SetData(TDataReader& reader) override;

    // Selects the frontmost visible, selectable, enabled child (none when there is none).
    void ResetCurrent();
    // Whether the cell p (group coordinates) is hidden by a visible child in front of child.
    bool IsCovered(const TView* child, TPoint p) const;
    // The stacking order, back to front.
    const std::vector<TView*>& Stacking() const { return order; }
    // Marks an ofBuffered group's picture as out of date (and its owners').
    void InvalidateBuffer();

protected:
    // Where the group's own cells go: its buffer, then its owner (or the screen at the top).
    virtual void WriteRow(int x, int y, int count, const TScreenCell* cells);
    // Takes a child out without drawing; returns what the group owned of it.
    std::unique_ptr<TView> Unlink(TView* view);
    void BringToFront(TView* view);
    void PlaceInFrontOf(TView* view, TView* target); // target null: to the back
    // Destroys every child, the last inserted first.
    void DestroyChildren();

private:
    struct Slot {
        TView* view;
        std::unique_ptr<TView> owned;
    };

    TView* InsertAt(size_t index, std::unique_ptr<TView> owned, TView* view);
    void CenterChild(TView* view) const;
    void DeliverTo(TView* view, TEvent& event) const;
    // Offers a focused event to the pre-process views, Current and the post-process views.
    void RouteFocused(TEvent& event);
    int StackIndex(const TView* view) const;
    friend class TView; // PutInFrontOf, MakeFirst reorder the children

    std::vector<Slot> slots;         // insertion order = Tab order
    std::vector<TView*> order;       // stacking order, back to front
    std::vector<TScreenCell> buffer; // ofBuffered: the group's own picture
    bool bufferValid = false;
    int lockCount = 0;
    bool hasClip = false;
    TRect clip; // while RedrawRect runs: the only cells written
};

// Destroys the views handed to TGroup::Destroy. The program calls it between events; it does
// nothing while an event handler of a modal loop is running, unless told to.
void ReleaseDestroyedViews(bool evenInsideHandlers = false);
