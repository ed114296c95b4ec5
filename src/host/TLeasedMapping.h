#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace host {

// A file's bytes mapped in place of a copy, read-only, under a read lease: the system lets no
// one open the file for writing, nor cut it, before the lease is given back, and it tells us
// first (a signal). On that signal the mapped bytes are copied into memory of their own, put
// at the very same addresses in one step (mremap), and only then is the lease given back. So
// the bytes stay as they were when mapped, and never become pages of a file cut short (which
// would raise SIGBUS when read): whoever holds pointers into them may go on using them.
//
// Without a lease there is no mapping (Map gives none and the caller reads the file): a file
// of another user's, one open for writing somewhere, a file system without leases. Mapping
// takes one of a few places for files mapped so at once; none is left, none is mapped.
class TLeasedMapping {
public:
    // Maps the first `size` bytes of the regular file open read-only as `descriptor` (the
    // mapping keeps a descriptor of its own) when a lease can be had. `size` is checked again
    // once the lease is held: a file whose size changed before that is not mapped.
    static std::unique_ptr<TLeasedMapping> Map(int descriptor, size_t size);

    ~TLeasedMapping();
    TLeasedMapping(const TLeasedMapping&) = delete;
    TLeasedMapping& operator=(const TLeasedMapping&) = delete;

    // The signal the system sends when a lease is to be broken (a real-time one). Any other
    // use of it goes on to the handler it had before the first mapping.
    static int BreakSignal();

    std::string_view View() const { return {memory, size}; }
    // Whether the bytes are still the file's own pages, under the lease, rather than the copy
    // made when the lease was broken.
    bool InFile() const;

private:
    TLeasedMapping(size_t place, char* memory, size_t size)
        : place(place), memory(memory), size(size) {}

    size_t place; // in the table the signal handler looks in
    char* memory;
    size_t size;
};

} // namespace host
