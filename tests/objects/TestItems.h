#pragma once

#include "objects/TSortedCollection.h"
#include "objects/TStream.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

// A small persistent item for the collection and stream tests: a name and a number.
class TNamedItem : public TObject {
public:
    static constexpr uint16_t StreamType = 201;

    TNamedItem(std::string name, int number) : Name(std::move(name)), Number(number) {}
    explicit TNamedItem(TStream& stream) : Name(stream.ReadString()), Number(stream.ReadByte()) {}

    void Store(TStream& stream) const override {
        stream.WriteString(Name);
        stream.WriteByte(static_cast<uint8_t>(Number));
    }

    std::string Name;
    int Number;
};

// Items ordered by name.
class TNamedList : public TSortedCollection<TNamedItem, std::string_view> {
public:
    static constexpr uint16_t StreamType = 202;

    using TSortedCollection::TSortedCollection;

    std::string_view KeyOf(const TNamedItem& item) const override { return item.Name; }
    int Compare(std::string_view a, std::string_view b) const override { return a.compare(b); }
};

using TItemList = TCollection<TNamedItem>;

inline std::shared_ptr<TNamedItem> Item(std::string name, int number = 0) {
    return std::make_shared<TNamedItem>(std::move(name), number);
}

// The registrations the tests use: items, plain lists of items, sorted lists of items.
inline TStreamRegistry TestRegistry() {
    TStreamRegistry registry;
    registry.Register<TNamedItem>(TNamedItem::StreamType);
    registry.Register<TItemList>(CollectionStreamType);
    registry.Register<TNamedList>(TNamedList::StreamType);
    return registry;
}
