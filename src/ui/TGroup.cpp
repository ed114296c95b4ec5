/*
 * Holds child views in two orders: slots, the insertion order used for tabbing, broadcasts and
 * data, and order, the stack from back to front used for mouse hits and painting. A modal loop in
 * Execute feeds HandleEvent, which sorts events into focused, positional and other delivery, with
 * DeliverTo as the last gate before a child. Painting runs the other way: a child's cells reach
 * WriteChildRow, which drops what views in front cover, then WriteRow, which fills the buffer and
 * passes the row to the owner. Removal goes through Unlink, and Destroy delays the freeing while
 * handlers may still be running.
 */
#include "ui/TGroup.h"

#include "ui/HotKey.h"
#include "ui/TProgram.h"
#include "ui/UiSettings.h"

#include <algorithm>

namespace {

// Views taken out by Destroy, kept alive until the event that closed them is finished.
std::vector<std::unique_ptr<TView>>& DestroyedViews() {
    static std::vector<std::unique_ptr<TView>> views;
    return views;
}

// How many event handlers of modal loops are running. Views handed to Destroy are released only
// when none is: a view destroyed inside a nested loop may still have a handler on the stack.
int runningHandlers = 0;

// Counts a handler for as long as the scope lives, so the count goes down again however the
// handler is left, by exception too.
struct HandlerScope {
    HandlerScope() { ++runningHandlers; }
    ~HandlerScope() { --runningHandlers; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

bool InputEnded() {
    return TProgram::Application != nullptr && TProgram::Application->Ending();
}

bool CanBeSelected(const TView* v) {
    return (v->State & sfVisible) && (v->Options & ofSelectable) && !(v->State & sfDisabled);
}

} // namespace

void ReleaseDestroyedViews(bool evenInsideHandlers) {
    if (runningHandlers > 0 && !evenInsideHandlers) {
        return;
    }
    // A destructor may destroy further views: take them out batch by batch.
    while (!DestroyedViews().empty()) {
        std::vector<std::unique_ptr<TView>> batch;
        // After the swap the shared list is empty, so a view destroyed during clear() lands there
        // and waits for the next round instead of changing the vector being cleared.
        batch.swap(DestroyedViews());
        batch.clear();
    }
}

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask = 0xFFFF;
}

// Children the group owns are freed with it; those that ExecView inserted for a caller are only
// unlinked.
TGroup::~TGroup() {
    DestroyChildren();
}

void TGroup::DestroyChildren() {
    // One at a time, the last first, so a child's destructor sees a consistent group.
    while (!slots.empty()) {
        TView* view = slots.back().view;
        std::unique_ptr<TView> owned = Unlink(view);
        owned.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Children

std::vector<TView*> TGroup::Children() const {
    std::vector<TView*> views;
    views.reserve(slots.size());
    for (const Slot& s : slots) {
        views.push_back(s.view);
    }
    return views;
}

int TGroup::IndexOf(const TView* view) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].view == view) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Position in the back-to-front stack, where a higher index lies nearer the viewer; IndexOf gives
// the insertion position instead. -1 means the view is not here.
int TGroup::StackIndex(const TView* view) const {
    auto it = std::find(order.begin(), order.end(), view);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

bool TGroup::Contains(const TView* view) const {
    return view != nullptr && IndexOf(view) >= 0;
}

TView* TGroup::Insert(std::unique_ptr<TView> view) {
    TView* raw = view.get();
    return InsertAt(slots.size(), std::move(view), raw);
}

TView* TGroup::InsertBefore(std::unique_ptr<TView> view, TView* target) {
    int index = IndexOf(target);
    TView* raw = view.get();
    if (index < 0) {
        return InsertAt(slots.size(), std::move(view), raw);
    }
    return InsertAt(static_cast<size_t>(index), std::move(view), raw);
}

void TGroup::CenterChild(TView* view) const {
    if (view->Options & ofCenterX) {
        view->Origin.x = (Size.x - view->Size.x) / 2;
    }
    if (view->Options & ofCenterY) {
        view->Origin.y = (Size.y - view->Size.y) / 2;
    }
}

// owned may be null while view is not: if another group owned the view, ownership moves over with
// it, else the slot merely borrows it, as ExecView needs. The new view goes just behind the one
// now at index, or to the front when appended.
TView* TGroup::InsertAt(size_t index, std::unique_ptr<TView> owned, TView* view) {
    if (view == nullptr) {
        return nullptr;
    }
    if (view->Owner != nullptr) {
        // Moving a view from another group: it stays owned.
        std::unique_ptr<TView> previous = view->Owner->Unlink(view);
        if (owned == nullptr) {
            owned = std::move(previous);
        } else {
            previous.release(); // the caller's pointer already owns it
        }
    }
    CenterChild(view);
    TView* target = index < slots.size() ? slots[index].view : nullptr;
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(index), Slot{view, std::move(owned)});
    if (target != nullptr) {
        order.insert(order.begin() + StackIndex(target), view);
    } else {
        order.push_back(view);
    }
    // Owner must be set before the redraw below, since the child paints through it.
    view->Owner = this;
    // A control added to an open dialog looks like its siblings: active with its window.
    if ((State & sfActive) && !(view->Options & ofSelectable && view->Options & ofTopSelect)) {
        view->SetState(sfActive, true);
    }
    InvalidateBuffer();
    if (view->State & sfVisible) {
        if (CanBeSelected(view)) {
            SetCurrent(view);
        }
        RedrawRect(view->GetDrawnBounds());
    }
    return view;
}

// Bare removal: no redraw and no new selection, which Delete adds. A null result means the view
// was either unknown or merely borrowed, so it does not prove that the view was absent.
std::unique_ptr<TView> TGroup::Unlink(TView* view) {
    int index = IndexOf(view);
    if (index < 0) {
        return nullptr;
    }
    if (Current == view) {
        Current = nullptr;
    }
    // Ownership is moved out before the erase, which would otherwise destroy the view.
    std::unique_ptr<TView> owned = std::move(slots[static_cast<size_t>(index)].owned);
    slots.erase(slots.begin() + index);
    order.erase(order.begin() + StackIndex(view));
    view->Owner = nullptr;
    InvalidateBuffer();
    return owned;
}

std::unique_ptr<TView> TGroup::Delete(TView* view) {
    if (!Contains(view)) {
        return nullptr;
    }
    // Hide clears sfVisible, so the flag is put back at the end and a view inserted again shows as
    // before. Hide has to run while the view is still linked, or nothing would repaint the place
    // it leaves.
    bool wasVisible = view->State & sfVisible;
    view->Hide(); // redraws what was under it and moves the selection on
    if (Current == view) {
        SetCurrent(nullptr);
    }
    std::unique_ptr<TView> owned = Unlink(view);
    if (wasVisible) {
        view->State |= sfVisible;
    }
    return owned;
}

void TGroup::Destroy(TView* view) {
    std::unique_ptr<TView> owned = Delete(view);
    if (owned == nullptr) {
        return;
    }
    if (TProgram::Application != nullptr) {
        DestroyedViews().push_back(std::move(owned));
    } // without a program there is no event loop: it goes at once
}

// Changes the stack only; slots, and with it tab order and data layout, stays as it was.
void TGroup::BringToFront(TView* view) {
    int index = StackIndex(view);
    if (index < 0 || index + 1 == static_cast<int>(order.size())) {
        return;
    }
    order.erase(order.begin() + index);
    order.push_back(view);
    InvalidateBuffer();
    if (view->State & sfVisible) {
        RedrawRect(view->GetDrawnBounds());
    }
}

void TGroup::PlaceInFrontOf(TView* view, TView* target) {
    int index = StackIndex(view);
    if (index < 0 || (target != nullptr && StackIndex(target) < 0)) {
        return;
    }
    order.erase(order.begin() + index);
    if (target == nullptr) {
        order.insert(order.begin(), view);
    } else {
        // The target is looked up after the erase, which may have shifted it. With A, B, C and A
        // going in front of C, the erase leaves B, C; C is at 1 and A goes in at 2.
        order.insert(order.begin() + StackIndex(target) + 1, view);
    }
    InvalidateBuffer();
    if (view->State & sfVisible) {
        RedrawRect(view->GetDrawnBounds());
    }
}

// Runs on a snapshot, so action may insert or remove views; one removed before its turn is
// skipped.
void TGroup::ForEach(const std::function<void(TView*)>& action) {
    for (TView* v : Children()) {
        if (Contains(v)) {
            action(v);
        }
    }
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) {
    for (TView* v : Children()) {
        if (Contains(v) && test(v)) {
            return v;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Selection

void TGroup::SetCurrent(TView* view) {
    if (Current == view) {
        return;
    }
    if (Current != nullptr) {
        Current->SetState(sfSelected, false);
    }
    Current = view;
    if (view != nullptr) {
        view->SetState(sfSelected, true);
    }
}

void TGroup::ResetCurrent() {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (CanBeSelected(*it)) {
            SetCurrent(*it);
            return;
        }
    }
    SetCurrent(nullptr);
}

TView* TGroup::FindNext(bool forwards) const {
    size_t n = slots.size();
    if (n == 0) {
        return nullptr;
    }
    int start = Current != nullptr ? IndexOf(Current) : (forwards ? -1 : static_cast<int>(n));
    for (size_t step = 1; step <= n; ++step) {
        int offset = forwards ? static_cast<int>(step) : -static_cast<int>(step);
        // Wraps round and keeps the index from going negative, as % can give a negative value in
        // C++. With n = 4 and start 0 going backwards, step 1 gives (-1 % 4 + 4) % 4 = 3. With a
        // current view the last step is back at it, and it is passed over.
        int i =
            ((start + offset) % static_cast<int>(n) + static_cast<int>(n)) % static_cast<int>(n);
        TView* v = slots[static_cast<size_t>(i)].view;
        if (v != Current && CanBeSelected(v)) {
            return v;
        }
    }
    return nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* next = FindNext(forwards)) {
        next->Select();
    }
}

bool TGroup::FocusNext(bool forwards) {
    TView* next = FindNext(forwards);
    return next == nullptr || next->Focus();
}

// ---------------------------------------------------------------------------------------------
// Modal execution

uint16_t TGroup::ExecView(TView* view) {
    if (view == nullptr) {
        return cmCancel;
    }
    if (view->Owner != nullptr && view->Owner != this) {
        return view->Owner->ExecView(view);
    }
    bool insertedHere = view->Owner == nullptr;
    TView* savedCurrent = Current;
    if (insertedHere) {
        InsertAt(slots.size(), nullptr, view); // not owned: the caller keeps the view
    }
    SetCurrent(view);
    view->SetState(sfModal, true);
    uint16_t result = view->Execute();
    view->SetState(sfModal, false);
    if (insertedHere) {
        // Delete gives back null for a borrowed view, so it lives on with the caller.
        Delete(view);
    }
    // The earlier view may have gone while the modal loop ran, so its address is looked up before
    // it is used.
    if (savedCurrent != nullptr && Contains(savedCurrent)) {
        SetCurrent(savedCurrent);
    }
    return result;
}

uint16_t TGroup::Execute() {
    do {
        // Cleared at each round, so a command that Valid refuses starts the loop again. Once input
        // has ended the loop stops and Valid is not asked.
        EndState = 0;
        while (EndState == 0 && !InputEnded()) {
            TEvent event;
            GetEvent(event);
            // Opened after GetEvent, so the outermost loop waits for events with the count at zero
            // and destroyed views can be released then.
            HandlerScope handling;
            HandleEvent(event);
            if (event.what != evNothing) {
                EventError(event);
            }
        }
    } while (!InputEnded() && !Valid(EndState));
    return EndState != 0 ? EndState : cmCancel;
}

void TGroup::EndModal(uint16_t command) {
    if (State & sfModal) {
        EndState = command;
    } else {
        TView::EndModal(command);
    }
}

bool TGroup::Valid(uint16_t command) {
    if (command == cmReleasedFocus) {
        return Current == nullptr || !(Current->Options & ofValidate) ||
               Current->Valid(cmReleasedFocus);
    }
    // The last inserted is asked first.
    std::vector<TView*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Contains(*it) && !(*it)->Valid(command)) {
            return false;
        }
    }
    return true;
}

uint16_t TGroup::GetHelpCtx() {
    uint16_t h = Current != nullptr ? Current->GetHelpCtx() : hcNoContext;
    return h != hcNoContext ? h : TView::GetHelpCtx();
}

void TGroup::EventError(TEvent& event) {
    if (Owner != nullptr) {
        Owner->EventError(event);
    }
}

// ---------------------------------------------------------------------------------------------
// Events

void TGroup::DeliverTo(TView* view, TEvent& event) const {
    if (view == nullptr || !Contains(view)) {
        return;
    }
    if ((view->State & sfDisabled) && (event.what & (positionalEvents | focusedEvents))) {
        return;
    }
    if (view->EventMask & event.what) {
        view->HandleEvent(event);
    }
}

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evNothing) {
        return;
    }
    if (event.what & focusedEvents) {
        RouteFocused(event);
    } else if (event.what & positionalEvents) {
        // Only the frontmost visible view under the pointer is tried; if it ignores the event,
        // views behind it do not see it.
        TPoint p = MakeLocal(event.mouse.where);
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (((*it)->State & sfVisible) && (*it)->GetBounds().Contains(p)) {
                DeliverTo(*it, event);
                break;
            }
        }
    } else {
        for (TView* v : Children()) {
            if (event.what == evNothing) {
                break;
            }
            DeliverTo(v, event);
        }
    }
}

bool TGroup::MarksHotChar(char c) {
    auto* focusedGroup = dynamic_cast<TGroup*>(Current);
    return c != 0 && focusedGroup != nullptr && focusedGroup->MarksHotChar(c);
}

void TGroup::RouteFocused(TEvent& event) {
    // A handler may run a nested loop that routes other events through this group.
    struct PhaseScope {
        RoutingPhase& phase;
        RoutingPhase saved;
        ~PhaseScope() { phase = saved; }
    } restore{Phase, Phase};
    std::vector<TView*> children = Children();
    auto pass = [&](RoutingPhase phase, uint16_t option) {
        Phase = phase;
        for (TView* v : children) {
            // Current is passed over since it has its turn between the two passes, and the event
            // would reach it twice. An event cleared by one view goes no further.
            if (v != Current && (v->Options & option) && event.what != evNothing) {
                DeliverTo(v, event);
            }
        }
    };
    // Alt with a character that the focused window marks is the window's before the
    // pre-process views see it.
    auto* focusedGroup = dynamic_cast<TGroup*>(Current);
    const bool windowFirst = event.what == evKeyDown && focusedGroup != nullptr &&
                             focusedGroup->MarksHotChar(AltHotChar(event.keyDown));
    // The pre-process pass is dropped here, not postponed: those views do not see this key in that
    // phase at all.
    if (!windowFirst) {
        pass(RoutingPhase::PreProcess, ofPreProcess);
    }
    if (event.what != evNothing) {
        Phase = RoutingPhase::Focused;
        DeliverTo(Current, event);
    }
    pass(RoutingPhase::PostProcess, ofPostProcess);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TGroup::InvalidateBuffer() {
    // Owners up to the top may hold a picture of this group in their own buffers, so theirs go
    // stale too.
    for (TGroup* g = this; g != nullptr; g = g->Owner) {
        g->bufferValid = false;
    }
}

void TGroup::Draw() {
    bool buffered = Options & ofBuffered;
    if (buffered && bufferValid &&
        buffer.size() == static_cast<size_t>(Size.x) * static_cast<size_t>(Size.y)) {
        WriteBuf(0, 0, Size.x, Size.y, buffer.data());
        return;
    }
    if (buffered) {
        // Sized before Redraw, since WriteRow stores cells only while the buffer has as many cells
        // as the group.
        buffer.assign(static_cast<size_t>(Size.x) * static_cast<size_t>(Size.y), TScreenCell{});
    }
    Redraw();
    bufferValid = buffered;
}

void TGroup::Redraw() {
    for (TView* v : std::vector<TView*>(order)) {
        if (Contains(v) && (v->State & sfVisible)) {
            v->DrawView();
        }
    }
}

void TGroup::RedrawRect(const TRect& r) {
    TRect area = r;
    area.Intersect(GetExtent());
    if (hasClip) {
        area.Intersect(clip);
    }
    // When nothing can be painted now, marking the buffer stale makes the next Draw build it anew.
    if (area.Empty() || !Exposed()) {
        InvalidateBuffer();
        return;
    }
    bool savedHasClip = hasClip;
    TRect savedClip = clip;
    hasClip = true;
    clip = area;
    for (TView* v : std::vector<TView*>(order)) {
        if (!Contains(v) || !(v->State & sfVisible)) {
            continue;
        }
        TRect b = v->GetShadowBounds();
        b.Intersect(area);
        if (!b.Empty()) {
            v->DrawView();
        }
    }
    hasClip = savedHasClip;
    clip = savedClip;
}

void TGroup::Lock() {
    ++lockCount;
}

void TGroup::Unlock() {
    // Calls nest: the last Unlock repaints once, and an Unlock without a Lock does nothing.
    if (lockCount > 0 && --lockCount == 0) {
        bufferValid = false;
        DrawView();
    }
}

bool TGroup::Locked() const {
    return lockCount > 0;
}

bool TGroup::IsCovered(const TView* child, TPoint p) const {
    int index = StackIndex(child);
    // Starts at the view above the child; the test on index makes an unknown child count as
    // uncovered. Shadows do not cover.
    for (size_t i = static_cast<size_t>(index + 1); index >= 0 && i < order.size(); ++i) {
        const TView* s = order[i];
        if ((s->State & sfVisible) && s->GetBounds().Contains(p)) {
            return true;
        }
    }
    return false;
}

void TGroup::WriteChildRow(const TView* child, int x, int y, int count, const TScreenCell* cells) {
    int gy = child->Origin.y + y;
    int gx = child->Origin.x + x;
    TRect area = GetExtent();
    if (hasClip) {
        area.Intersect(clip);
    }
    if (gy < area.a.y || gy >= area.b.y) {
        return;
    }
    int index = StackIndex(child);
    if (index < 0) {
        return;
    }
    // Cells hidden by views in front are dropped; cells in their shadows are darkened.
    std::vector<TScreenCell> run;
    int runStart = 0;
    // Sends the visible stretch gathered so far. A row of 10 cells from column 5 with a view over
    // columns 8 to 10 goes out as 3 cells at 5 and 4 cells at 11.
    auto flush = [&] {
        if (!run.empty()) {
            WriteRow(runStart, gy, static_cast<int>(run.size()), run.data());
            run.clear();
        }
    };
    for (int i = 0; i < count; ++i) {
        int px = gx + i;
        if (px < area.a.x || px >= area.b.x) {
            flush();
            continue;
        }
        bool covered = false;
        bool shaded = false;
        for (size_t k = static_cast<size_t>(index) + 1; k < order.size(); ++k) {
            const TView* s = order[k];
            if (!(s->State & sfVisible)) {
                continue;
            }
            TRect b = s->GetBounds();
            if (b.Contains({px, gy})) {
                covered = true;
                break;
            }
            // The search goes on after a shadow is found, because a view further forward may still
            // cover the cell.
            if (s->State & sfShadow) {
                TRect shadow = b;
                shadow.Move(ShadowSize.x, ShadowSize.y);
                shaded = shaded || shadow.Contains({px, gy});
            }
        }
        if (covered) {
            flush();
            continue;
        }
        if (run.empty()) {
            runStart = px;
        }
        TScreenCell cell = cells[i];
        if (shaded) {
            cell.Attr = ShadowAttr;
        }
        run.push_back(cell);
    }
    flush();
}

void TGroup::WriteRow(int x, int y, int count, const TScreenCell* cells) {
    // The buffer is filled even while the group is locked or hidden; the early return below stops
    // just the way to the owner. The cell for column 5 of row 2 in a group 80 wide is 2 * 80 + 5 =
    // 165.
    if ((Options & ofBuffered) &&
        buffer.size() == static_cast<size_t>(Size.x) * static_cast<size_t>(Size.y)) {
        std::copy(cells, cells + count,
                  buffer.begin() + static_cast<std::ptrdiff_t>(y) * Size.x + x);
    }
    if (lockCount > 0 || !(State & sfVisible) || Owner == nullptr) {
        return;
    }
    Owner->WriteChildRow(this, x, y, count, cells);
}

// ---------------------------------------------------------------------------------------------
// Geometry, state, data

void TGroup::ChangeBounds(const TRect& bounds) {
    TPoint delta = bounds.Size() - Size;
    SetBounds(bounds);
    // A pure move ends here: children are placed relative to the group, so they and the buffer
    // stay right.
    if (delta == TPoint{}) {
        return;
    }
    InvalidateBuffer();
    // Emptied as well, since 20 by 6 and 30 by 4 both make 120 cells and WriteRow, which compares
    // only the count, would take the old buffer for a fitting one.
    buffer.clear();
    for (TView* v : Children()) {
        TRect r;
        v->CalcBounds(r, delta);
        v->ChangeBounds(r);
    }
}

void TGroup::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Active and dragging concern the look of the whole group and go to each child; focus goes
    // down the chain of current views.
    if (state & (sfActive | sfDragging)) {
        for (TView* v : Children()) {
            v->SetState(state & (sfActive | sfDragging), enable);
        }
    }
    if ((state & sfFocused) && Current != nullptr) {
        Current->SetState(sfFocused, enable);
    }
}

void TGroup::Awaken() {
    ForEach([](TView* v) { v->Awaken(); });
}

size_t TGroup::DataSize() {
    size_t total = 0;
    for (TView* v : Children()) {
        total += v->DataSize();
    }
    return total;
}

// Walks the slots in the same order as SetData, so a record lists values by insertion order and
// moving a view in the stack does not alter its layout.
void TGroup::GetData(TDataWriter& writer) {
    for (TView* v : Children()) {
        v->GetData(writer);
    }
}

void TGroup::SetData(TDataReader& reader) {
    for (TView* v : Children()) {
        v->SetData(reader);
    }
}
