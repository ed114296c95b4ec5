#pragma once

#include <cstdint>

// TView::State.
inline constexpr uint16_t sfVisible = 0x0001;
inline constexpr uint16_t sfCursorVis = 0x0002;
inline constexpr uint16_t sfCursorIns = 0x0004; // block cursor (overwrite) instead of underline
inline constexpr uint16_t sfShadow = 0x0008;
inline constexpr uint16_t sfActive = 0x0010;
inline constexpr uint16_t sfSelected = 0x0020;
inline constexpr uint16_t sfFocused = 0x0040;
inline constexpr uint16_t sfDragging = 0x0080;
inline constexpr uint16_t sfDisabled = 0x0100;
inline constexpr uint16_t sfModal = 0x0200;
inline constexpr uint16_t sfDefault = 0x0400;
inline constexpr uint16_t sfExposed = 0x0800; // not kept as a bit: ask TView::Exposed()

// TView::Options.
inline constexpr uint16_t ofSelectable = 0x0001;
inline constexpr uint16_t ofTopSelect = 0x0002;  // selecting brings it to the front
inline constexpr uint16_t ofFirstClick = 0x0004; // the click that selects it is also handled
inline constexpr uint16_t ofFramed = 0x0008;     // the window frame draws a line around it
inline constexpr uint16_t ofPreProcess = 0x0010;
inline constexpr uint16_t ofPostProcess = 0x0020;
inline constexpr uint16_t ofBuffered = 0x0040;
inline constexpr uint16_t ofTileable = 0x0080;
inline constexpr uint16_t ofCenterX = 0x0100; // centred horizontally when inserted
inline constexpr uint16_t ofCenterY = 0x0200; // centred vertically when inserted
inline constexpr uint16_t ofCentered = ofCenterX | ofCenterY;
inline constexpr uint16_t ofValidate = 0x0400; // asked Valid(cmReleasedFocus) before losing focus

// TView::GrowMode: which edges follow the owner's bottom right corner when it is resized.
inline constexpr uint8_t gfGrowLoX = 0x01;
inline constexpr uint8_t gfGrowLoY = 0x02;
inline constexpr uint8_t gfGrowHiX = 0x04;
inline constexpr uint8_t gfGrowHiY = 0x08;
inline constexpr uint8_t gfGrowAll = 0x0F;
inline constexpr uint8_t gfGrowRel = 0x10; // keep the position relative to the owner's size

// TView::DragMode and DragView modes.
inline constexpr uint8_t dmDragMove = 0x01;
inline constexpr uint8_t dmDragGrow = 0x02;
inline constexpr uint8_t dmLimitLoX = 0x10; // the left edge may not leave the limits
inline constexpr uint8_t dmLimitLoY = 0x20;
inline constexpr uint8_t dmLimitHiX = 0x40;
inline constexpr uint8_t dmLimitHiY = 0x80;
inline constexpr uint8_t dmLimitAll = 0xF0;

// TWindow::Flags.
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;

inline constexpr int16_t wnNoNumber = 0;

// TWindow::Palette.
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

// ScreenMode bits.
inline constexpr uint16_t smBW80 = 0x0002;
inline constexpr uint16_t smCO80 = 0x0003;
inline constexpr uint16_t smMono = 0x0007;
inline constexpr uint16_t smFont8x8 = 0x0100; // 43/50 lines
