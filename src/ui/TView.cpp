/*
 * Gives every view its basic behaviour: geometry, drawing, colours, state and focus, event loops,
 * dragging and the shared set of enabled commands. Much of it climbs the Owner chain: coordinates
 * add up origins, colours pass from palette to palette, and events are read and queued through the
 * owner. Moving and resizing end in Locate, which applies the size limits and redraws the cells
 * affected. The loops that wait for the mouse or a key give up once the program stops reading
 * input. The command set is static, so one change holds for all views.
 */
#include "ui/TView.h"

#include "term/KeyCodes.h"
#include "ui/TGroup.h"
#include "ui/TProgram.h"
#include "ui/UiSettings.h"

#include <algorithm>
#include <climits>
#include <vector>

TCommandSet TView::CurCommandSet = TView::InitialCommands();
bool TView::CommandSetChanged = false;

namespace {

// True once the program has stopped reading input (end of a scripted run, or a terminate
// request): loops waiting for a key or a mouse release must give up.
bool InputEnded() {
    return TProgram::Application != nullptr && TProgram::Application->Ending();
}

// With lo above hi the lower limit wins, where std::clamp would be undefined: Clamp(5, 10, 8)
// gives 10.
int Clamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

} // namespace

TView::TView(const TRect& bounds) {
    SetBounds(bounds);
}

TView::~TView() {
    if (Owner != nullptr) {
        Owner->Unlink(this).release(); // the owner's slot does not own what is being destroyed
    }
}

// ---------------------------------------------------------------------------------------------
// Geometry

TRect TView::GetShadowBounds() const {
    TRect r = GetBounds();
    if (State & sfShadow) {
        r.b += ShadowSize;
    }
    return r;
}

TRect TView::GetDrawnBounds() const {
    TRect r = GetShadowBounds();
    if (Options & ofFramed) {
        // The frame line lies one cell outside the bounds, so it is joined to the shadow area;
        // neither contains the other.
        r.Union(GetBounds().Grow(1, 1));
    }
    return r;
}

void TView::SetBounds(const TRect& bounds) {
    Origin = bounds.a;
    Size = bounds.Size();
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    TPoint s = Owner != nullptr ? Owner->Size : Size;
    // The owner has its new size by now, so the old one is found by taking the growth off. With
    // gfGrowRel an edge keeps its proportion, rounded to nearest: edge 10 in an owner going from
    // 80 to 100 becomes (1000 + 40) / 80 = 13. An old size of zero or less cannot be divided by,
    // so the edge is then shifted by the growth instead.
    auto grow = [this](int& edge, int ownerSize, int d) {
        int oldSize = ownerSize - d;
        if ((GrowMode & gfGrowRel) && oldSize > 0) {
            edge = (edge * ownerSize + oldSize / 2) / oldSize;
        } else {
            edge += d;
        }
    };
    if (GrowMode & gfGrowLoX) {
        grow(bounds.a.x, s.x, delta.x);
    }
    if (GrowMode & gfGrowHiX) {
        grow(bounds.b.x, s.x, delta.x);
    }
    if (GrowMode & gfGrowLoY) {
        grow(bounds.a.y, s.y, delta.y);
    }
    if (GrowMode & gfGrowHiY) {
        grow(bounds.b.y, s.y, delta.y);
    }
    // Only a view that follows its owner's size is held within its limits: a dialog of fixed
    // size is clipped while the terminal is small, never cut down for good.
    TPoint min, max;
    SizeLimits(min, max);
    // Only the far edge is adjusted, so the near edge stays where the growth put it.
    if (GrowMode & (gfGrowLoX | gfGrowHiX)) {
        bounds.b.x = bounds.a.x + Clamp(bounds.Width(), min.x, max.x);
    }
    if (GrowMode & (gfGrowLoY | gfGrowHiY)) {
        bounds.b.y = bounds.a.y + Clamp(bounds.Height(), min.y, max.y);
    }
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    max = Owner != nullptr ? Owner->Size : TPoint{INT_MAX, INT_MAX};
}

void TView::Locate(TRect bounds) {
    TPoint min, max;
    // The limits are applied before the comparison, so a request that they reduce to the present
    // bounds ends without any drawing.
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + Clamp(bounds.Width(), min.x, max.x);
    bounds.b.y = bounds.a.y + Clamp(bounds.Height(), min.y, max.y);
    if (bounds == GetBounds()) {
        return;
    }
    // The old area must be taken before the bounds change. Redrawing it together with the new one
    // repaints the cells the view has left as well as those it now covers.
    TRect old = GetDrawnBounds();
    ChangeBounds(bounds);
    if (Owner != nullptr && (State & sfVisible)) {
        old.Union(GetDrawnBounds());
        Owner->RedrawRect(old);
    }
}

void TView::MoveTo(int x, int y) {
    Locate({{x, y}, TPoint{x, y} + Size});
}

void TView::GrowTo(int x, int y) {
    // Here x and y are the new width and height, not a corner.
    Locate({Origin, Origin + TPoint{x, y}});
}

TPoint TView::MakeGlobal(TPoint local) const {
    // Adds the origin of the view and of each owner: in a view at (2, 1) whose owner is at (10, 5)
    // under a root at (0, 0), the local point (3, 0) becomes (15, 6). MakeLocal undoes this by
    // subtracting the same origins.
    for (const TView* v = this; v != nullptr; v = v->Owner) {
        local += v->Origin;
    }
    return local;
}

TPoint TView::MakeLocal(TPoint global) const {
    for (const TView* v = this; v != nullptr; v = v->Owner) {
        global -= v->Origin;
    }
    return global;
}

bool TView::MouseInView(TPoint globalMouse) const {
    return GetExtent().Contains(MakeLocal(globalMouse));
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TView::Draw() {
    DrawBlank(1);
}

void TView::DrawBlank(uint8_t color) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(color), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TView::DrawView() {
    if (Exposed()) {
        Draw();
        return;
    }
    // The view cannot be drawn now, so the buffers of all its owners are invalidated instead; they
    // may still hold its old look.
    for (TGroup* g = Owner; g != nullptr; g = g->Owner) {
        g->InvalidateBuffer();
    }
}

bool TView::Exposed() const {
    const TView* v = this;
    while (true) {
        if (!(v->State & sfVisible) || v->Size.x <= 0 || v->Size.y <= 0) {
            return false;
        }
        if (v->Owner == nullptr) {
            // A chain that ends anywhere but at the running program is not on the screen, for
            // instance a group that has not been inserted yet.
            return v == TProgram::Application;
        }
        v = v->Owner;
    }
}

void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* cells) {
    for (int row = 0; row < h; ++row) {
        const TScreenCell* line = cells + static_cast<ptrdiff_t>(row) * w;
        int yy = y + row;
        if (yy < 0 || yy >= Size.y) {
            continue;
        }
        // Cuts the row to the view's width. With x = -2, w = 10 and a width of 5, first is 2 and
        // last is 7, so cells 2 to 6 land in columns 0 to 4.
        int first = std::max(0, -x);
        int last = std::min(w, Size.x - x);
        if (first >= last) {
            continue;
        }
        // A view with an owner passes its row up, naming itself as the source. Without an owner,
        // only a group can take the row; the output of any other view is dropped.
        if (Owner != nullptr) {
            Owner->WriteChildRow(this, x + first, yy, last - first, line + first);
        } else if (auto* group = dynamic_cast<TGroup*>(this)) {
            group->WriteRow(x + first, yy, last - first, line + first);
        }
    }
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer) {
    // A draw buffer holds one line; rows beyond the first repeat it.
    WriteLine(x, y, w, h, buffer);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
    w = std::min(w, kMaxViewWidth);
    for (int row = 0; row < h; ++row) {
        WriteBuf(x, y + row, w, 1, buffer.Data());
    }
}

void TView::WriteChar(int x, int y, uint8_t c, uint8_t color, int count) {
    // Never more cells than are left of the row, however wide the view.
    count = std::min(count, Size.x - x);
    if (count <= 0) {
        return;
    }
    // As in a draw buffer, a zero character or attribute leaves the blank cell's own.
    TScreenCell cell;
    uint8_t attr = MapColor(color);
    cell.Char = c != 0 ? c : cell.Char;
    cell.Attr = attr != 0 ? attr : cell.Attr;
    std::vector<TScreenCell> cells(static_cast<size_t>(count), cell);
    WriteBuf(x, y, count, 1, cells.data());
}

void TView::WriteStr(int x, int y, std::string_view text, uint8_t color) {
    TDrawBuffer b;
    int n = b.MoveStr(0, text, MapColor(color));
    WriteBuf(x, y, n, 1, b.Data());
}

// ---------------------------------------------------------------------------------------------
// Colours

const TPalette& TView::GetPalette() const {
    // An empty palette leaves the index unchanged for the owner, because MapColor skips it.
    static const TPalette none;
    return none;
}

uint8_t TView::MapColor(uint8_t index) const {
    uint8_t color = index;
    for (const TView* v = this; v != nullptr; v = v->Owner) {
        const TPalette& p = v->GetPalette();
        if (p.Empty()) {
            continue;
        }
        // The result at one level is the index for the next: if entry 2 here holds 7 and the
        // owner's entry 7 holds 0x1F, index 2 ends as 0x1F, provided no palette further up maps it
        // again. A zero entry stops the climb with the error attribute, so it is not looked up as
        // index 0 further up.
        color = p[color];
        if (color == 0) {
            return kErrorAttr;
        }
    }
    return color == 0 ? kErrorAttr : color;
}

TAttrPair TView::GetColor(uint16_t indices) const {
    TAttrPair result = MapColor(static_cast<uint8_t>(indices & 0xFF));
    // A zero high byte means that there is no second colour; it stays zero, since MapColor would
    // turn it into the error attribute. For 0x0201, entry 1 fills the low byte and entry 2 the
    // high byte.
    if (indices >> 8) {
        result =
            static_cast<TAttrPair>(result | (MapColor(static_cast<uint8_t>(indices >> 8)) << 8));
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Cursor, state and selection

void TView::SetCursor(int x, int y) {
    Cursor = {x, y};
}

void TView::SetState(uint16_t state, bool enable) {
    uint16_t old = State;
    State = static_cast<uint16_t>(enable ? State | state : State & ~state);
    // The flag is already stored here. Without an owner, or when nothing changed, there is nothing
    // to redraw and nobody to tell.
    if (Owner == nullptr || State == old) {
        return;
    }
    if (state & sfVisible) {
        Owner->InvalidateBuffer();
        Owner->RedrawRect(GetDrawnBounds());
        // Keeps the owner's current view in step: hiding the current one makes the owner choose
        // again, and showing a selectable view fills the place if it is empty.
        if (Options & ofSelectable) {
            if (!enable && Owner->Current == this) {
                Owner->ResetCurrent();
            } else if (enable && Owner->Current == nullptr) {
                Owner->SetCurrent(this);
            }
        }
    }
    if ((state & sfShadow) && (State & sfVisible)) {
        // The shadow is added by hand because GetShadowBounds leaves it out once the flag is off,
        // and its cells need repainting in that case too.
        TRect r = GetBounds();
        r.b += ShadowSize;
        Owner->RedrawRect(r);
    }
    if (state & sfSelected) {
        // Selection brings the focus only inside an owner that has it. The nested call carries
        // sfFocused, so it is the one that reaches the broadcast below.
        if (Owner->State & sfFocused) {
            SetState(sfFocused, enable);
        }
    }
    if (state & sfFocused) {
        message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
}

void TView::Show() {
    if (!(State & sfVisible)) {
        SetState(sfVisible, true);
    }
}

void TView::Hide() {
    if (State & sfVisible) {
        SetState(sfVisible, false);
    }
}

void TView::Select() {
    if (!(Options & ofSelectable) || Owner == nullptr) {
        return;
    }
    if (Options & ofTopSelect) {
        MakeFirst();
    }
    Owner->SetCurrent(this);
}

bool TView::Focus() {
    // Nothing needs to change in these cases. They also end the recursion up the owner chain,
    // which therefore stops at a modal view.
    if ((State & (sfSelected | sfModal)) || Owner == nullptr) {
        return true;
    }
    // The owners are asked first, so a refusal higher up leaves the selection at this level
    // untouched.
    if (!Owner->Focus()) {
        return false;
    }
    TView* current = Owner->Current;
    // The current view can veto the change, but it is asked only when it has ofValidate.
    if (current != nullptr && (current->Options & ofValidate) && !current->Valid(cmReleasedFocus)) {
        return false;
    }
    Select();
    return true;
}

void TView::MakeFirst() {
    if (Owner != nullptr) {
        Owner->BringToFront(this);
    }
}

void TView::PutInFrontOf(TView* target) {
    if (Owner != nullptr && target != this) {
        Owner->PlaceInFrontOf(this, target);
    }
}

TView* TView::NextView() const {
    if (Owner == nullptr) {
        return nullptr;
    }
    std::vector<TView*> children = Owner->Children();
    auto it = std::find(children.begin(), children.end(), this);
    return it == children.end() || it + 1 == children.end() ? nullptr : *(it + 1);
}

TView* TView::PrevView() const {
    if (Owner == nullptr) {
        return nullptr;
    }
    std::vector<TView*> children = Owner->Children();
    auto it = std::find(children.begin(), children.end(), this);
    return it == children.end() || it == children.begin() ? nullptr : *(it - 1);
}

TView* TView::TopView() {
    // The search starts with the view itself, so a modal view is its own top view.
    for (TView* v = this; v != nullptr; v = v->Owner) {
        if (v->State & sfModal) {
            return v;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Events

void TView::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown && !(State & (sfSelected | sfDisabled)) &&
        (Options & ofSelectable)) {
        // The press that selects a view is used up by doing so, unless ofFirstClick lets it
        // through to act as well. When the focus is refused, the press is dropped in either case.
        if (!Focus() || !(Options & ofFirstClick)) {
            ClearEvent(event);
        }
    }
}

void TView::ClearEvent(TEvent& event) {
    event.what = evNothing;
    // Deliver reads this pointer to tell the caller of message which view served the event, so
    // setting evNothing alone would not be enough.
    event.message.infoPtr = this;
}

void TView::GetEvent(TEvent& event) {
    if (Owner != nullptr) {
        Owner->GetEvent(event);
    } else {
        event = TEvent{};
    }
}

void TView::PutEvent(const TEvent& event) {
    if (Owner != nullptr) {
        Owner->PutEvent(event);
    }
}

bool TView::EventAvail() {
    return TProgram::Application != nullptr && TProgram::Application->PeekEvent();
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    do {
        // No release can arrive any more, so one is made up to end the caller's loop, with the
        // mouse position left as it was. A caller that must not take it for a real release has to
        // check Ending itself, as TStatusLine::TrackMouse does.
        if (InputEnded()) {
            event.what = evMouseUp;
            event.mouse.buttons = 0;
            return false;
        }
        // Events outside the mask are read and dropped, so key presses made during a mouse drag
        // are lost.
        GetEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
    do {
        if (InputEnded()) {
            // A made-up Esc lets the waiting loop end as if cancelled; DragWithKeys then restores
            // the old bounds.
            event = TEvent::Key(keys::kbEsc, 0x1B);
            return;
        }
        GetEvent(event);
    } while (event.what != evKeyDown);
}

uint16_t TView::Execute() {
    return cmCancel;
}

void TView::EndModal(uint16_t command) {
    TView* top = TopView();
    // Passes the request to the innermost modal view. When that is this view, calling it again
    // would recurse without end, so the base version does nothing and an override has to end the
    // loop.
    if (top != nullptr && top != this) {
        top->EndModal(command);
    }
}

bool TView::Valid(uint16_t) {
    return true;
}

uint16_t TView::GetHelpCtx() {
    // A drag changes the help context, so the status line can show other entries while it lasts.
    return (State & sfDragging) ? hcDragging : HelpCtx;
}

// ---------------------------------------------------------------------------------------------
// Dragging

void TView::MoveGrow(TPoint origin, TPoint size, const TRect& limits, TPoint minSize,
                     TPoint maxSize, uint8_t mode) {
    // The size is settled first because the position limits depend on it: a view 20 wide within
    // columns 0 to 80 may start anywhere from -19 to 79.
    size.x = Clamp(size.x, minSize.x, maxSize.x);
    size.y = Clamp(size.y, minSize.y, maxSize.y);
    // At least one cell of the view stays inside the limits.
    origin.x = Clamp(origin.x, limits.a.x - size.x + 1, limits.b.x - 1);
    origin.y = Clamp(origin.y, limits.a.y - size.y + 1, limits.b.y - 1);
    // Each flag keeps one whole edge inside. The high limits come last and win when the view is
    // too large: 100 columns within 0 to 80 start at -20 if both apply.
    if (mode & dmLimitLoX) {
        origin.x = std::max(origin.x, limits.a.x);
    }
    if (mode & dmLimitLoY) {
        origin.y = std::max(origin.y, limits.a.y);
    }
    if (mode & dmLimitHiX) {
        origin.x = std::min(origin.x, limits.b.x - size.x);
    }
    if (mode & dmLimitHiY) {
        origin.y = std::min(origin.y, limits.b.y - size.y);
    }
    Locate({origin, origin + size});
}

void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    SetState(sfDragging, true);
    if (event.what == evMouseDown) {
        DragWithMouse(event, mode, limits, minSize, maxSize);
    } else {
        DragWithKeys(mode, limits, minSize, maxSize);
    }
    SetState(sfDragging, false);
}

void TView::DragWithMouse(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                          TPoint maxSize) {
    auto ownerPoint = [this](const TEvent& e) {
        return Owner != nullptr ? Owner->MakeLocal(e.mouse.where) : e.mouse.where;
    };
    if (mode & dmDragMove) {
        // The constant offset keeps the grabbed cell under the mouse: with the origin at 10 and a
        // press at 13 it is -3, so moving to 20 puts the origin at 17. The points are in the
        // owner's coordinates, since local ones would shift as the view moves.
        TPoint offset = Origin - ownerPoint(event);
        do {
            MoveGrow(ownerPoint(event) + offset, Size, limits, minSize, maxSize, mode);
        } while (MouseEvent(event, evMouseMove));
        // The loop ends on the release without using its position, so that is applied here.
        MoveGrow(ownerPoint(event) + offset, Size, limits, minSize, maxSize, mode);
    } else {
        // The same idea for the size: a width of 20 grabbed at column 29 gives -9, and dragging to
        // 35 makes the width 26.
        TPoint offset = Size - ownerPoint(event);
        do {
            MoveGrow(Origin, ownerPoint(event) + offset, limits, minSize, maxSize, mode);
        } while (MouseEvent(event, evMouseMove));
        MoveGrow(Origin, ownerPoint(event) + offset, limits, minSize, maxSize, mode);
    }
}

namespace {

// The direction of an arrow key (plain or with Ctrl), or {0, 0}.
TPoint ArrowStep(uint16_t code, bool& ctrl) {
    using namespace keys;
    ctrl = code == kbCtrlLeft || code == kbCtrlRight || code == kbCtrlUp || code == kbCtrlDown;
    switch (code) {
    case kbLeft:
    case kbCtrlLeft:
        return {-1, 0};
    case kbRight:
    case kbCtrlRight:
        return {1, 0};
    case kbUp:
    case kbCtrlUp:
        return {0, -1};
    case kbDown:
    case kbCtrlDown:
        return {0, 1};
    default:
        return {0, 0};
    }
}

} // namespace

void TView::DragWithKeys(uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize) {
    using namespace keys;
    constexpr int kFast = 8;
    TRect saved = GetBounds();
    bool canMove = mode & dmDragMove;
    bool canGrow = mode & dmDragGrow;
    while (true) {
        TEvent event;
        KeyEvent(event);
        uint16_t code = event.keyDown.keyCode;
        if (code == kbEnter) {
            return;
        }
        if (code == kbEsc) {
            Locate(saved);
            return;
        }
        // Arrows move, Shift-arrows resize (arrows alone when only resizing is allowed); Ctrl,
        // or Shift where it does not resize, makes a step 8 cells long.
        bool shifted = event.keyDown.shiftState & kbShift;
        bool ctrl = false;
        TPoint step = ArrowStep(code, ctrl);
        bool grow = canGrow && (shifted || !canMove);
        // With both modes allowed, Right moves by 1, Ctrl+Right by 8 and Shift+Right widens by 1.
        // With moving alone, Shift+Right moves by 8.
        int length = ctrl || (shifted && !grow) ? kFast : 1;
        step = {step.x * length, step.y * length};
        TPoint origin = Origin;
        TPoint size = Size;
        if (grow) {
            size += step;
        } else if (canMove) {
            origin += step;
            if (code == kbHome) {
                origin.x = limits.a.x;
            } else if (code == kbEnd) {
                origin.x = limits.b.x - size.x;
            } else if (code == kbPgUp) {
                origin.y = limits.a.y;
            } else if (code == kbPgDn) {
                origin.y = limits.b.y - size.y;
            }
        }
        MoveGrow(origin, size, limits, minSize, maxSize, mode);
    }
}

// ---------------------------------------------------------------------------------------------
// Data record

size_t TView::DataSize() {
    // The base view has no data, so GetData and SetData transfer nothing, in agreement with this
    // size. An override should keep all three in step.
    return 0;
}

void TView::GetData(TDataWriter&) {}

void TView::SetData(TDataReader&) {}

// ---------------------------------------------------------------------------------------------
// Commands

TCommandSet TView::InitialCommands() {
    TCommandSet all = TCommandSet::All();
    all -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
    return all;
}

bool TView::CommandEnabled(uint16_t command) {
    // The set decides only for commands up to 255; higher ones count as enabled and cannot be
    // disabled.
    return command > 255 || CurCommandSet.Has(command);
}

void TView::EnableCommand(uint16_t command) {
    EnableCommands(TCommandSet{command});
}

void TView::DisableCommand(uint16_t command) {
    DisableCommands(TCommandSet{command});
}

void TView::EnableCommands(const TCommandSet& commands) {
    SetCommands(CurCommandSet + commands);
}

void TView::DisableCommands(const TCommandSet& commands) {
    SetCommands(CurCommandSet - commands);
}

void TView::SetCommands(const TCommandSet& commands) {
    // Setting the same commands again leaves the flag alone, which spares a needless broadcast and
    // the redraws it causes.
    if (!(commands == CurCommandSet)) {
        CurCommandSet = commands;
        CommandSetChanged = true;
    }
}

TCommandSet TView::GetCommands() {
    return CurCommandSet;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Hands the event to the receiver; the view that served it, or null.
TView* Deliver(TView* receiver, TEvent& event) {
    if (receiver == nullptr) {
        return nullptr;
    }
    receiver->HandleEvent(event);
    // The pointer names a view only after ClearEvent; until then it holds whatever the sender
    // passed, so the event type is tested first.
    return event.what == evNothing ? static_cast<TView*>(event.message.infoPtr) : nullptr;
}

} // namespace

TView* message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    return Deliver(receiver, event);
}

TView* message(TView* receiver, uint16_t what, uint16_t command, int32_t infoLong) {
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoLong = infoLong;
    return Deliver(receiver, event);
}
