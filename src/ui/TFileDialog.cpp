/*
 * Lets the user find or type a file name. Directory and WildCard say what is listed; the typed
 * text is resolved against Directory and either changes the listing or is accepted as a file.
 * AcceptName makes that choice when Valid is asked about cmOK or cmFileOpen, so a refused close
 * may simply mean that another directory is now shown. GetFileName works out the final name, which
 * the data record carries as a length and bytes.
 */
#include "ui/TFileDialog.h"

#include "host/Directory.h"
#include "host/FileNames.h"
#include "host/FileSystemNames.h"
#include "host/PathNames.h"
#include "ui/MessageBox.h"
#include "ui/TButton.h"
#include "ui/TFileInfoPane.h"
#include "ui/TFileInputLine.h"
#include "ui/TFileList.h"
#include "ui/THistory.h"
#include "ui/TLabel.h"
#include "ui/TScrollBar.h"

namespace {

std::string WorkingDirectory() {
    // A working directory the program has no name for is replaced by "/".
    const std::optional<std::string> cwd = host::ProgramNameOf(host::SystemWorkingDirectory());
    return host::WithTrailingSlash(cwd.value_or("/"));
}

// A typed name made absolute against the directory listed, as the program names it. It is
// resolved on the system paths of both, so that ".." leaves a directory reached through a
// handle (host::ProgramNameOf) as any other, and a name chosen in the list reaches the entry by
// its own bytes.
std::string Resolved(const std::string& typed, const std::string& directory) {
    const std::string path =
        host::AbsolutePath(host::SystemPathOf(typed), host::SystemPathOf(directory));
    // When the system path has no program name, the typed text is joined to the directory as it
    // stands.
    return host::ProgramNameOf(path).value_or(host::AbsolutePath(typed, directory));
}

// A name a file can have in an existing directory.
bool CanBeFileName(const std::string& full) {
    // The file itself need not exist, only its directory. An empty leaf, "." and ".." cannot name
    // a file.
    const std::string leaf = host::LeafPart(full);
    return !leaf.empty() && leaf != "." && leaf != ".." &&
           host::IsDirectory(host::DirectoryPart(full));
}

} // namespace

// acceptCommand is what a choice in the list posts; with both buttons asked for, cmFileOpen is the
// one.
TFileDialog::TFileDialog(std::string_view wildCard, std::string_view title,
                         std::string_view inputName, uint16_t options, uint16_t historyId)
    : TDialog(TRect(15, 1, 64, 20), title),
      acceptCommand((options & fdOpenButton) ? cmFileOpen : cmOK) {
    Options |= ofCentered;
    const std::string pattern(wildCard);
    Directory = host::WithTrailingSlash(Resolved(host::DirectoryPart(pattern), WorkingDirectory()));
    WildCard = host::LeafPart(pattern);

    // The input line comes before its label and history, and the scroll bar before the list,
    // because the later ones take pointers to the earlier. The order of insertion is also the Tab
    // order.
    FileName = Insert(std::make_unique<TFileInputLine>(TRect(3, 3, 31, 4), kMaxName));
    FileName->SetText(WildCard);
    // The width leaves out the `~` marks: a name showing 4 characters gets 5 cells, from 2 to 7.
    Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, FileName));
    Insert(std::make_unique<THistory>(TRect(31, 3, 34, 4), FileName, historyId));
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(3, 14, 34, 15)));
    FileList = Insert(std::make_unique<TFileList>(TRect(3, 6, 34, 14), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 10, 6), "~F~iles", FileList));

    TRect r(35, 3, 46, 5);
    // Only the first button added is the default one. Each further button sits three rows lower.
    uint8_t flags = bfDefault;
    auto addButton = [&](const char* text, uint16_t command) {
        Insert(std::make_unique<TButton>(r, text, command, flags));
        flags = bfNormal;
        r.Move(0, 3);
    };
    if (options & fdOpenButton) {
        addButton("~A~pri", cmFileOpen);
    }
    if (options & fdOkButton) {
        addButton("O~K~", cmOK);
    }
    addButton("Annulla", cmCancel);
    Insert(std::make_unique<TFileInfoPane>(TRect(1, 16, 48, 18)));

    FileName->Select();
    // With fdNoLoadDir the list stays unread until a directory is shown, for instance by SetData
    // with a wildcard.
    if (!(options & fdNoLoadDir)) {
        ShowDirectory(false);
    }
}

void TFileDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    // TDialog ends on cmOK and cmCancel but does not know cmFileOpen, so that one is ended here.
    if (event.what == evCommand && event.message.command == cmFileOpen && (State & sfModal)) {
        EndModal(cmFileOpen);
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // Choosing an entry in the list accepts it as the accept button would.
        PutEvent(TEvent::Command(acceptCommand, this));
        ClearEvent(event);
    }
}

std::string TFileDialog::TypedName() const {
    return host::WithoutBlanks(FileName->NameMeant());
}

std::string TFileDialog::GetFileName() const {
    std::string full = Resolved(TypedName(), Directory);
    // Patterns and directories are returned as they are; an extension would change their meaning.
    if (host::HasWildcards(full) || host::IsDirectory(full)) {
        return full;
    }
    const std::string extension = host::ExtensionOf(WildCard);
    // With WildCard "*.txt" a new "report" becomes "report.txt". An existing "report" keeps its
    // name, and "*.*" has no definite extension to add.
    if (host::ExtensionOf(full).empty() && !host::FileExists(full) &&
        !host::HasWildcards(extension)) {
        full += extension;
    }
    // A file that is found supplies its own name; otherwise the name built so far stands for a new
    // file.
    if (std::optional<std::string> existing = host::FindFile(full)) {
        full = *existing;
    }
    return full;
}

void TFileDialog::ShowDirectory(bool interactive) {
    // Only a user's action resets the input line and moves the focus to the list; the constructor
    // and SetData leave both alone.
    if (interactive) {
        FileName->SetText(WildCard);
        FileList->Select();
    }
    FileList->ReadDirectory(Directory, WildCard);
    DrawView();
}

bool TFileDialog::AcceptName(bool interactive) {
    const std::string typed = TypedName();
    const std::string full = Resolved(typed, Directory);
    // Only the typed text is tested, so wildcard characters in the listed directory's own name do
    // not make it a pattern.
    if (host::HasWildcards(typed)) {
        const std::string directory = host::DirectoryPart(full);
        // Checked before anything is stored, so a bad directory leaves the current listing in
        // place.
        if (!host::IsDirectory(directory)) {
            if (interactive) {
                MessageBox(kInvalidDirectory, mfError | mfOKButton);
            }
            return false;
        }
        Directory = directory;
        WildCard = host::LeafPart(full);
        ShowDirectory(interactive);
        return false;
    }
    // With "/home/" listed, typing "src" for an existing directory lists "/home/src/" under the
    // same WildCard. The false result keeps the dialog open.
    if (host::IsDirectory(full)) {
        Directory = host::WithTrailingSlash(full);
        ShowDirectory(interactive);
        return false;
    }
    if (!CanBeFileName(full)) {
        if (interactive) {
            MessageBox(kInvalidName, mfError | mfOKButton);
        }
        return false;
    }
    // Reached only by an accepted file name, so patterns and directories do not get into the
    // history this way.
    message(this, evBroadcast, cmRecordHistory, nullptr);
    return true;
}

bool TFileDialog::Valid(uint16_t command) {
    if (!TDialog::Valid(command)) {
        return false;
    }
    // Other commands do not depend on the typed name and pass without touching the listing.
    if (command != cmOK && command != cmFileOpen) {
        return true;
    }
    return AcceptName(true);
}

namespace {

void WriteName(TDataWriter& writer, const std::string& name) {
    // The length goes first because ReadName has no other end mark.
    writer.WriteLong(static_cast<uint32_t>(name.size()));
    writer.WriteBytes(reinterpret_cast<const uint8_t*>(name.data()), name.size());
}

// A damaged length cannot make it read beyond the record.
std::string ReadName(TDataReader& reader) {
    const uint32_t length = reader.ReadLong();
    std::string name;
    // Stops at the length or at the end of the record, whichever comes first: a length of 1000
    // with five bytes left gives five characters.
    while (name.size() < length && !reader.AtEnd()) {
        uint8_t byte = 0;
        reader.ReadBytes(&byte, 1);
        name.push_back(static_cast<char>(byte));
    }
    return name;
}

} // namespace

// Uses the layout of GetData and SetData, so a record made here can fill the dialog and NameIn can
// read the one it gives back.
TDataRecord TFileDialog::MakeData(const std::string& name) {
    TDataRecord record;
    TDataWriter writer(record);
    WriteName(writer, name);
    return record;
}

std::string TFileDialog::NameIn(const TDataRecord& record) {
    TDataReader reader(record);
    return ReadName(reader);
}

size_t TFileDialog::DataSize() {
    // Has to match what GetData writes, and so varies with the typed name: "/a/b.txt" takes 4 + 8
    // = 12 bytes.
    return sizeof(uint32_t) + GetFileName().size();
}

void TFileDialog::GetData(TDataWriter& writer) {
    WriteName(writer, GetFileName());
}

void TFileDialog::SetData(TDataReader& reader) {
    FileName->SetText(ReadName(reader));
    FileName->SelectAll(true);
    // TypedName reads the input line, so the text must be set first. A pattern is listed at once
    // without message boxes; a plain name leaves the listing unchanged.
    if (host::HasWildcards(TypedName())) {
        AcceptName(false);
    }
}
