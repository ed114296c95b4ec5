#pragma once

#include <memory>
#include <utility>

namespace host {

// Whether the program is built for the address sanitizer, whose leak checker reports what is
// left at exit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool LeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool LeakChecked = true;
#else
inline constexpr bool LeakChecked = false;
#endif
#else
inline constexpr bool LeakChecked = false;
#endif

// Keeps a large object (a catalogue of millions of objects) alive until the process ends,
// whose end gives all its memory back at once instead of object by object. For a command that
// ends the process once it is done with the object. In a leak-checked build the object is
// destroyed as usual, so that the checker still sees every other object freed.
template <typename T>
void LeaveToProcessEnd(std::shared_ptr<T> object) {
    if constexpr (!LeakChecked) {
        new std::shared_ptr<T>(std::move(object)); // never deleted
    }
}

} // namespace host
