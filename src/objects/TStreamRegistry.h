#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

class TObject;
class TStream;

// Which class goes with which stream type number: Get of a number calls that number's load
// routine, Put of an object writes the number registered for the object's class.
//
// The registry is a plain object handed to every stream rather than a global table, so each
// test (and the program) builds exactly the registrations it needs and nothing leaks between
// them.
class TStreamRegistry {
public:
    using LoadFunction = std::shared_ptr<TObject> (*)(TStream& stream);

    // Registers class T (which has a load constructor T(TStream&)) under typeNumber.
    template <class T>
    void Register(uint16_t typeNumber) {
        Register(typeNumber, typeid(T), [](TStream& stream) -> std::shared_ptr<TObject> {
            return std::make_shared<T>(stream);
        });
    }

    // Registers a class with its load routine. A class registered again takes the new number;
    // a number registered again for another class loads as the class registered last. Type
    // number 0 stands for an absent object and cannot be registered.
    void Register(uint16_t typeNumber, const std::type_info& type, LoadFunction load);

    // The load routine of a type number; nullptr when the number has none.
    LoadFunction LoaderOf(uint16_t typeNumber) const;
    // The class a type number loads as; nullptr when the number has none.
    const std::type_info* TypeOf(uint16_t typeNumber) const;

    // The type number of a class; 0 when the class has none.
    uint16_t TypeNumberOf(const std::type_info& type) const;

private:
    struct TEntry {
        uint16_t TypeNumber;
        const std::type_info* Type;
        LoadFunction Load;
    };

    // A handful of types: a short vector searched in order beats any map.
    std::vector<TEntry> entries;
};
