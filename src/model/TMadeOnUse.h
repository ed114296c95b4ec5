#pragma once

#include <atomic>
#include <memory>

// A part of an object made when it is first asked for (by whichever thread asks first) and
// freed with the object: until then it costs one pointer, so that the many objects of a large
// catalogue that are never looked at carry none of it.
template <class T>
class TMadeOnUse {
public:
    TMadeOnUse() = default;
    TMadeOnUse(const TMadeOnUse&) = delete;
    TMadeOnUse& operator=(const TMadeOnUse&) = delete;
    ~TMadeOnUse() { delete part.load(std::memory_order_acquire); }

    // The part, made now when it is not yet.
    T& Get() const {
        if (T* made = part.load(std::memory_order_acquire)) {
            return *made;
        }
        auto fresh = std::make_unique<T>();
        T* before = nullptr;
        if (part.compare_exchange_strong(before, fresh.get(), std::memory_order_acq_rel,
                                         std::memory_order_acquire)) {
            return *fresh.release();
        }
        return *before; // another thread made it first
    }

private:
    mutable std::atomic<T*> part{nullptr};
};
