#pragma once

#include "ui/TCluster.h"

// A cluster of independent boxes, shown " [X] ": bit i of Value is item i's box (16 items at
// most count), pressing an item toggles its bit.
class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
};
