#pragma once

#include "ui/TCluster.h"

// A cluster of which exactly one item is chosen, shown " (•) ": Value is the chosen item's
// index, and moving the cursor chooses.
class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
    void MovedTo(int item) override;
    void SetData(TDataReader& reader) override;
};
