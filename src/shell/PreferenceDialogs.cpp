/*
 * Builds four dialogs entirely in their constructors, which insert the controls and finish with a
 * shared pair of buttons. The values listed for each dialog in the header follow the order of
 * insertion here, so moving an Insert call puts that match at risk.
 */
#include "shell/PreferenceDialogs.h"

#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"
#include "ui/TRadioButtons.h"

namespace {

// The buttons are two rows high: with top 9 in a dialog of 12 rows they take rows 9 and 10, which
// leaves row 11 for the frame.
void InsertOkCancel(TDialog& dialog, int top) {
    dialog.Insert(std::make_unique<TButton>(TRect(12, top, 20, top + 2), "OK", cmOK, bfDefault));
    dialog.Insert(
        std::make_unique<TButton>(TRect(22, top, 33, top + 2), "Cancel", cmCancel, bfNormal));
}

// Centring makes the left edge in bounds irrelevant; its width and rows still count. Bounds from 1
// to 29 are 28 columns wide and start at column 6 of a 40-column dialog.
template <class Cluster>
Cluster* InsertCentredCluster(TDialog& dialog, const TRect& bounds,
                              std::vector<std::string> items) {
    auto cluster = std::make_unique<Cluster>(bounds, std::move(items));
    cluster->Options |= ofCenterX;
    return dialog.Insert(std::move(cluster));
}

} // namespace

TDisplayOptionsDialog::TDisplayOptionsDialog() : TDialog(TRect(2, 2, 45, 14), "Display options") {
    auto* separator = Insert(std::make_unique<TRadioButtons>(
        TRect(2, 3, 18, 5), std::vector<std::string>{"~T~abulator", "~S~tring"}));
    Insert(std::make_unique<TInputLine>(TRect(2, 6, 18, 7), 8));
    auto* artists = Insert(std::make_unique<TRadioButtons>(
        TRect(19, 3, 41, 6),
        std::vector<std::string>{"Do~n~'t show", "~S~ame line", "~T~wo lines"}));
    Insert(std::make_unique<TCheckBoxes>(TRect(19, 7, 41, 8),
                                         std::vector<std::string>{"Track ~n~umber"}));
    // The labels come after the clusters because each is linked to one through the pointer its
    // Insert returned.
    Insert(std::make_unique<TLabel>(TRect(19, 2, 41, 3), "Compilation artists", artists));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 14, 3), "Separator", separator));
    InsertOkCancel(*this, 9);
}

TOutputDialog::TOutputDialog() : TDialog(TRect(2, 2, 42, 12), "Output preference") {
    InsertCentredCluster<TRadioButtons>(*this, TRect(1, 2, 29, 6),
                                        {"~W~indowed", "~L~isted", "~T~ext file", "~P~rinted"});
    InsertOkCancel(*this, 7);
}

TSortDialog::TSortDialog() : TDialog(TRect(2, 2, 42, 14), "Sort criteria") {
    InsertCentredCluster<TRadioButtons>(*this, TRect(1, 2, 19, 6),
                                        {"By ~t~itle", "By ~a~rtist", "By ~m~edium", "By t~i~me"});
    InsertCentredCluster<TCheckBoxes>(*this, TRect(1, 7, 19, 8), {"~R~everse"});
    InsertOkCancel(*this, 9);
}

TVerifyModeDialog::TVerifyModeDialog() : TDialog(TRect(2, 2, 42, 12), "Artist code verification") {
    InsertCentredCluster<TRadioButtons>(*this, TRect(1, 2, 33, 5),
                                        {"~A~utomatic", "~U~ncertain ones", "Al~w~ays verify"});
    InsertOkCancel(*this, 7);
}
