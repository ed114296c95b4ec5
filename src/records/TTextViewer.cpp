#include "records/TTextViewer.h"

#include "host/Directory.h"
#include "ui/MessageBox.h"
#include "ui/TProgram.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Asked between the pieces of the file while it is read: a request from the system to end the
// program (SIGTERM, SIGHUP) stops the reading at once and goes to the application, whose
// ending keeps the unsaved work, instead of waiting for the file.
bool NoEndRequested() {
    TProgram* application = TProgram::Application;
    if (application == nullptr || !application->Backend().TakeTerminateRequest()) {
        return true;
    }
    application->TerminateRequested();
    return false;
}

// What is said when only the start of the file is shown; nothing when all of it is.
std::optional<std::string> ShortenedFileMessage(host::TTextFileLines::TEnd end) {
    switch (end) {
    case host::TTextFileLines::TEnd::LineLimit:
        return "Only the first " + std::to_string(host::kMaxTextFileLines) +
               " lines of the file are shown.";
    case host::TTextFileLines::TEnd::ByteLimit:
        return "Only the first " + std::to_string(host::kMaxTextFileBytes / (1024 * 1024)) +
               " MB of the file are shown.";
    case host::TTextFileLines::TEnd::Whole:
    case host::TTextFileLines::TEnd::Stopped:
        break;
    }
    return std::nullopt;
}

} // namespace

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::string_view fileName)
    : TScroller(bounds, hScrollBar, vScrollBar) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    const std::string name(fileName);
    std::optional<host::TTextFileLines> lines = host::ReadTextFile(name, NoEndRequested);
    if (!lines) {
        MessageBox("Can't open the file " + host::ShownName(name) + ".", mfError | mfOKButton);
        IsValid = false;
        return;
    }
    Lines = std::move(*lines);
    size_t maxWidth = 0;
    for (size_t i = 0; i < Lines.size(); ++i) {
        maxWidth = std::max(maxWidth, Lines.Line(i).size());
    }
    SetLimit(static_cast<int>(maxWidth), static_cast<int>(Lines.size()));
    if (const std::optional<std::string> message = ShortenedFileMessage(Lines.End())) {
        MessageBox(*message, mfInformation | mfOKButton);
    }
}

bool TTextViewer::Valid(uint16_t) {
    return IsValid;
}

void TTextViewer::Draw() {
    const uint8_t color = MapColor(kNormalColor);
    for (int row = 0; row < Size.y; ++row) {
        TDrawBuffer buffer;
        buffer.MoveChar(0, ' ', color, Size.x);
        const auto n = static_cast<size_t>(Delta.y + row);
        const auto from = static_cast<size_t>(Delta.x);
        if (n < Lines.size()) {
            const std::string line = Lines.Line(n);
            if (from < line.size()) {
                buffer.MoveStr(0, std::string_view(line).substr(from, static_cast<size_t>(Size.x)),
                               color);
            }
        }
        WriteLine(0, row, Size.x, 1, buffer);
    }
}
