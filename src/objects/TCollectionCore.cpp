/*
 * Keeps the capacity rules of collections and their stream header, while the items stay behind the
 * virtual Count and ItemObject. Loading takes limit and delta from the header only once they pass
 * the checks. Insertion asks MakeRoom first, which raises limit as a number and allocates nothing.
 */
#include "objects/TCollectionCore.h"

#include "objects/TStream.h"

#include <algorithm>

TCollectionCore::TCollectionCore(int limit, int delta)
    : limit(std::clamp(limit, 0, MaxCollectionSize)), delta(std::max(delta, 0)) {}

void TCollectionCore::Store(TStream& stream) const {
    StoreHeader(stream);
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        stream.Put(ItemObject(i));
    }
}

void TCollectionCore::StoreHeader(TStream& stream) const {
    stream.WriteInt16(static_cast<int16_t>(Count()));
    stream.WriteInt16(static_cast<int16_t>(limit));
    stream.WriteInt16(static_cast<int16_t>(delta));
}

int TCollectionCore::LoadHeader(TStream& stream) {
    const int count = stream.ReadInt16();
    const int storedLimit = stream.ReadInt16();
    const int storedDelta = stream.ReadInt16();
    if (stream.Status() != stOk) {
        return 0;
    }
    // Testing count < 0 first keeps the cast from turning a negative into a huge size. With 19
    // bytes left, a count of 10 is damaged, since 10 * 2 > 19.
    const bool damaged = count < 0 || storedDelta < 0 || count > storedLimit ||
                         storedLimit > MaxCollectionSize ||
                         static_cast<size_t>(count) * 2 > stream.Remaining();
    if (damaged) {
        stream.Error(stReadError);
        return 0;
    }
    limit = storedLimit;
    delta = storedDelta;
    return count;
}

bool TCollectionCore::MakeRoom(int count) {
    if (count < limit) {
        return true;
    }
    if (delta == 0 || limit >= MaxCollectionSize) {
        return false;
    }
    // With limit 16370 and delta 20 the sum 16390 is cut to 16380.
    limit = std::min(limit + delta, MaxCollectionSize);
    return count < limit;
}
