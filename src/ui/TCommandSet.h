/*
 * Holds a set of command numbers as 256 bits, with union, difference and intersection as +, - and
 * &. Larger numbers are ignored on the way in and reported as absent, so callers may pass any
 * command.
 */
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

// A set over the commands 0..255. Commands above 255 are never in a set; they are always
// enabled.
class TCommandSet {
public:
    TCommandSet() = default;
    TCommandSet(std::initializer_list<uint16_t> commands) {
        for (uint16_t c : commands) {
            Insert(c);
        }
    }

    // Even this set answers false to Has(256); only 0..255 are represented.
    static TCommandSet All() {
        TCommandSet s;
        s.bits.set();
        return s;
    }

    // The range test must come first, because bitset::test throws for a position outside the set.
    bool Has(uint16_t command) const { return command < kSize && bits.test(command); }
    bool Empty() const { return bits.none(); }

    void Insert(uint16_t command) {
        if (command < kSize) {
            bits.set(command);
        }
    }
    void Remove(uint16_t command) {
        if (command < kSize) {
            bits.reset(command);
        }
    }

    TCommandSet& operator+=(const TCommandSet& s) {
        bits |= s.bits;
        return *this;
    }
    TCommandSet& operator-=(const TCommandSet& s) {
        bits &= ~s.bits;
        return *this;
    }
    TCommandSet& operator&=(const TCommandSet& s) {
        bits &= s.bits;
        return *this;
    }
    // The left operand is taken by value, so the compound operator changes a copy and the caller's
    // set stays as it was.
    friend TCommandSet operator+(TCommandSet a, const TCommandSet& b) { return a += b; }
    friend TCommandSet operator-(TCommandSet a, const TCommandSet& b) { return a -= b; }
    friend TCommandSet operator&(TCommandSet a, const TCommandSet& b) { return a &= b; }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    static constexpr uint16_t kSize = 256;
    std::bitset<kSize> bits;
};
