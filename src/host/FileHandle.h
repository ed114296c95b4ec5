#pragma once

#include <unistd.h>

namespace host {

// Closes a file descriptor when it goes out of scope, unless it was closed already.
class TFileHandle {
public:
    explicit TFileHandle(int descriptor = -1) : descriptor(descriptor) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle() { Reset(-1); }
    int Get() const { return descriptor; }
    // Gives up the descriptor without closing it.
    void Release() { descriptor = -1; }
    // Takes another descriptor, closing the one held.
    void Reset(int other) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        descriptor = other;
    }

private:
    int descriptor;
};

} // namespace host
