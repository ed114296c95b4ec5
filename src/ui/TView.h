#pragma once

#include "ui/Commands.h"
#include "ui/TCommandSet.h"
#include "ui/TDataRecord.h"
#include "ui/TDrawBuffer.h"
#include "ui/TEvent.h"
#include "ui/TPalette.h"
#include "ui/TRect.h"
#include "ui/ViewFlags.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class TGroup;

// The base of everything on the screen: a rectangle inside its owner (a TGroup) that draws
// itself, handles events and may hold data for a dialog record.
class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // --- Geometry (in the owner's coordinates) ---
    TRect GetBounds() const { return {Origin, Origin + Size}; }
    TRect GetExtent() const { return {{0, 0}, Size}; }
    // The bounds and, when the view casts a shadow, the shadow.
    TRect GetShadowBounds() const;
    // The cells whose look depends on the view: its shadow bounds, and the frame line around
    // it when it is ofFramed.
    TRect GetDrawnBounds() const;
    // Sets Origin and Size without drawing.
    void SetBounds(const TRect& bounds);
    // Takes new bounds (groups also lay out their children); draws nothing.
    virtual void ChangeBounds(const TRect& bounds);
    // The bounds this view should take when its owner grows by delta (GrowMode).
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    // The smallest and largest size the view may take.
    virtual void SizeLimits(TPoint& min, TPoint& max);
    // Takes new bounds within the size limits and redraws what changed on the screen.
    void Locate(TRect bounds);
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    TPoint MakeGlobal(TPoint local) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint globalMouse) const;

    // --- Drawing ---
    virtual void Draw();
    // Draws the view if it can be seen on the screen.
    void DrawView();
    // The view and all its owners are visible and the top owner is the running program.
    bool Exposed() const;
    // Write cells at (x, y) of the view; only what is inside the view and not covered by views
    // in front of it reaches the screen (shadows of those views darken it).
    void WriteBuf(int x, int y, int w, int h, const TScreenCell* cells);   // w * h cells, by rows
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buffer);  // = WriteLine
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer); // one line, h times
    void WriteChar(int x, int y, uint8_t c, uint8_t color, int count);     // color: palette index
    void WriteStr(int x, int y, std::string_view text, uint8_t color);     // color: palette index

    // --- Colours ---
    virtual const TPalette& GetPalette() const;
    // The attribute of a palette entry, mapped through the palettes up the owner chain.
    uint8_t MapColor(uint8_t index) const;
    // Two entries (low byte, high byte) mapped at once, for MoveCStr.
    TAttrPair GetColor(uint16_t indices) const;

    // --- Cursor ---
    void SetCursor(int x, int y);
    void ShowCursor() { SetState(sfCursorVis, true); }
    void HideCursor() { SetState(sfCursorVis, false); }
    void NormalCursor() { SetState(sfCursorIns, false); } // underline: insert mode
    void BlockCursor() { SetState(sfCursorIns, true); }   // block: overwrite mode

    // --- State and selection ---
    virtual void SetState(uint16_t state, bool enable);
    bool GetState(uint16_t state) const { return (State & state) == state; }
    void Show();
    void Hide();
    // Makes the view its owner's current view (bringing it to the front with ofTopSelect).
    void Select();
    // Selects the view after the currently focused views agree to let the focus go; returns
    // whether the view now has the focus chain from the top.
    bool Focus();
    void MakeFirst();                 // to the front of its siblings
    void PutInFrontOf(TView* target); // just in front of target; null: to the back
    TView* NextView() const;          // the next sibling in insertion order, or null
    TView* PrevView() const;
    TView* TopView(); // the innermost modal view this one is in

    // --- Events ---
    virtual void HandleEvent(TEvent& event);
    // Marks the event served: what becomes evNothing and infoPtr this view.
    void ClearEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    bool EventAvail();
    // Reads events until one in mask or a mouse release arrives; false on the release.
    bool MouseEvent(TEvent& event, uint16_t mask);
    // Reads events until a key press arrives.
    void KeyEvent(TEvent& event);
    virtual uint16_t Execute();
    virtual void EndModal(uint16_t command);
    virtual bool Valid(uint16_t command);
    virtual uint16_t GetHelpCtx();
    // Called once the program's views are all in place (TGroup::Awaken reaches every view).
    virtual void Awaken() {}
    // Moves (dmDragMove) or resizes (dmDragGrow) the view with the mouse (event is the press)
    // or, for any other event, with the keyboard: arrows (Ctrl/Shift: 8 cells for moves, Shift
    // arrows resize when both modes are allowed), Home/End/PgUp/PgDn, Enter accepts, Esc
    // restores the old bounds. limits is in the owner's coordinates.
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // --- Data record ---
    virtual size_t DataSize();
    virtual void GetData(TDataWriter& writer);
    virtual void SetData(TDataReader& reader);

    // --- Commands (the global enabled set) ---
    static bool CommandEnabled(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void SetCommands(const TCommandSet& commands);
    static TCommandSet GetCommands();
    // The enabled set; every change sets CommandSetChanged, and the program's Idle then
    // broadcasts cmCommandSetChanged.
    static TCommandSet CurCommandSet;
    static bool CommandSetChanged;
    // The set a new program starts with: everything but the window commands.
    static TCommandSet InitialCommands();

    TGroup* Owner = nullptr;
    TPoint Origin;
    TPoint Size;
    TPoint Cursor;
    uint8_t GrowMode = 0;
    uint8_t DragMode = dmLimitLoY;
    uint16_t HelpCtx = hcNoContext;
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

protected:
    // Called by Draw implementations that fill the whole view with one colour.
    void DrawBlank(uint8_t color);

private:
    void DragWithMouse(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                       TPoint maxSize);
    void DragWithKeys(uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);
    void MoveGrow(TPoint origin, TPoint size, const TRect& limits, TPoint minSize, TPoint maxSize,
                  uint8_t mode);
};

// Sends an event straight to a view (no queue). Returns the view that served it (cleared
// it), or null when nobody did.
TView* message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr = nullptr);
TView* message(TView* receiver, uint16_t what, uint16_t command, int32_t infoLong);
