/*
 * Builds a framed window inside an owning group, switches its commands with selection, and answers
 * commands, keys and window-number broadcasts. An event goes to the group first, and what is left
 * of it leads to a zoom, a close, a drag or a focus change. Flags decides both which commands are
 * enabled and which are obeyed. SizeLimits gives the limits for zooming and dragging, so the
 * zoomed state is worked out from Size and never stored.
 */
#include "ui/TWindow.h"

#include "term/KeyCodes.h"
#include "ui/TFrame.h"
#include "ui/UiSettings.h"

#include <memory>

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), ZoomRect(bounds), Number(number), Title(title) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    Frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

const TPalette& TWindow::GetPalette() const {
    return WindowPalette(Palette);
}

std::string TWindow::GetTitle(int maxSize) {
    if (maxSize < 0) {
        // A negative size cast to size_t would become huge and return the whole title; 0 gives an
        // empty one.
        maxSize = 0;
    }
    return Title.substr(0, static_cast<size_t>(maxSize));
}

void TWindow::Close() {
    if (Valid(cmClose) && Owner != nullptr) {
        // Frame points to a view handed over to the group, so it is dropped before Destroy. No
        // member may be used after that call.
        Frame = nullptr;
        Owner->Destroy(this);
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = kMinWinSize;
}

bool TWindow::Zoomed() {
    TPoint min, max;
    SizeLimits(min, max);
    return Size == max;
}

void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    if (Size != max) {
        // Saved before Locate changes the bounds. A window that starts at full size goes back to
        // the constructor's bounds.
        ZoomRect = GetBounds();
        Locate(TRect({0, 0}, max));
    } else {
        Locate(ZoomRect);
    }
}

void TWindow::DragFromFrame(TEvent& event, uint8_t mode) {
    if (Owner == nullptr) {
        return;
    }
    TPoint min, max;
    SizeLimits(min, max);
    DragView(event, static_cast<uint8_t>(DragMode | mode), Owner->GetExtent(), min, max);
}

TCommandSet TWindow::WindowCommands() const {
    TCommandSet commands{cmNext, cmPrev};
    if (Flags & (wfMove | wfGrow)) {
        commands.Insert(cmResize);
    }
    if (Flags & wfClose) {
        commands.Insert(cmClose);
    }
    if (Flags & wfZoom) {
        commands.Insert(cmZoom);
    }
    return commands;
}

void TWindow::SetState(uint16_t state, bool enable) {
    TGroup::SetState(state, enable);
    if (state & sfSelected) {
        // The nested call goes no deeper, because sfActive (0x10) does not contain sfSelected
        // (0x20).
        SetState(sfActive, enable);
        if (enable) {
            EnableCommands(WindowCommands());
        } else {
            DisableCommands(WindowCommands());
        }
    }
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evCommand) {
        bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        switch (event.message.command) {
        case cmResize:
            if ((Flags & (wfMove | wfGrow)) && Owner != nullptr) {
                TPoint min, max;
                SizeLimits(min, max);
                // wfMove and wfGrow share their bits with dmDragMove and dmDragGrow, so both flags
                // together add 0x03 to the mode.
                uint8_t mode = static_cast<uint8_t>(DragMode | (Flags & (wfMove | wfGrow)));
                DragView(event, mode, Owner->GetExtent(), min, max);
                ClearEvent(event);
            }
            break;
        case cmClose:
            if ((Flags & wfClose) && forMe) {
                // Cleared first, since Close may destroy this window.
                ClearEvent(event);
                if (State & sfModal) {
                    PutEvent(TEvent::Command(cmCancel));
                } else {
                    Close();
                }
            }
            break;
        case cmZoom:
            if ((Flags & wfZoom) && forMe) {
                Zoom();
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == keys::kbTab) {
            FocusNext(true);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == keys::kbShiftTab) {
            FocusNext(false);
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoLong == Number && Number != wnNoNumber &&
               (Options & ofSelectable)) {
        // wnNoNumber is ruled out above, so a broadcast of 0 selects no unnumbered window.
        Select();
        ClearEvent(event);
    }
}
