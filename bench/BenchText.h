#pragma once

// Made-up titles and names for the benchmarks' catalogues: words drawn at random from a list,
// the same for a given seed on every run.

#include <random>
#include <string>
#include <vector>

// Words for titles and names, some with the accented letters of real collections. "Road" is the
// only one that holds ROAD.
inline const std::vector<std::string> CollectionWords = {"Blue",
                                                         "Night",
                                                         "Citt\x85",
                                                         "M\x94tley",
                                                         "Love",
                                                         "Song",
                                                         "Caf\x82",
                                                         "River",
                                                         "Espa\xA4ol",
                                                         "Live",
                                                         "Dream",
                                                         "Quartetto",
                                                         "Jazz",
                                                         "Rock",
                                                         "Sonata",
                                                         "in",
                                                         "the",
                                                         "of",
                                                         "D\x82j\x85",
                                                         "Vu",
                                                         "Road",
                                                         "Moon",
                                                         "Fire",
                                                         "Stra\xE1"
                                                         "e",
                                                         "Orchestra",
                                                         "Trio",
                                                         "Band",
                                                         "Club"};

class TTextGenerator {
public:
    TTextGenerator(unsigned seed, const std::vector<std::string>& words)
        : random(seed), words(words) {}

    // A text of lowest..highest characters made of words (cut to that length, never ending in
    // a blank).
    std::string Text(size_t lowest, size_t highest) {
        const size_t length = Between(lowest, highest);
        std::string text;
        while (text.size() < length) {
            AddWord(text);
        }
        text.resize(length);
        if (text.back() == ' ') {
            text.back() = 'x';
        }
        return text;
    }
    // A text of lowest..highest whole words.
    std::string Phrase(size_t lowest, size_t highest) {
        const size_t count = Between(lowest, highest);
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            AddWord(text);
        }
        return text;
    }
    size_t Between(size_t lowest, size_t highest) {
        return std::uniform_int_distribution<size_t>(lowest, highest)(random);
    }

private:
    void AddWord(std::string& text) {
        if (!text.empty()) {
            text += ' ';
        }
        text += words[Between(0, words.size() - 1)];
    }

    std::mt19937 random;
    const std::vector<std::string>& words;
};
