#pragma once

#include "ui/TStatusLine.h"

class TDemoApp;

// The status line with the demo program's report at its right end.
class TDemoStatusLine : public TStatusLine {
public:
    TDemoStatusLine(const TRect& bounds, std::vector<TStatusDef> defs, const TDemoApp& app)
        : TStatusLine(bounds, std::move(defs)), app(app) {}

    void Draw() override;

private:
    const TDemoApp& app;
};
