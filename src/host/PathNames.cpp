/*
 * Works on names purely as strings, so ".." drops the part before it even where that part is a
 * symbolic link on disk. The splitting functions cut at the last '/', and ExtensionOf looks for
 * its dot only in what LeafPart leaves. MatchesPattern rests on GlobMatch, which folds the case of
 * ASCII letters alone, and on ExtensionOf for patterns ending in ".*".
 */
#include "host/PathNames.h"

#include <vector>

namespace host {
namespace {

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Iterative glob matching: on a mismatch, go back to the last * and let it take one more
// character.
bool GlobMatch(const std::string& name, const std::string& pattern) {
    size_t n = 0;
    size_t p = 0;
    size_t starAt = std::string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' ||
             (pattern[p] != '*' && FoldCase(pattern[p]) == FoldCase(name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star takes nothing at first. Remembering the latest star is enough, since it can
            // take whatever an earlier one would have.
            starAt = p++;
            starName = n;
        } else if (starAt != std::string::npos) {
            p = starAt + 1;
            // "ABAC" against "*AC": B fails against C, so the star takes "A", then "AB", and the
            // rest matches.
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up: stars left over match nothing, but any other character left makes the
    // match fail.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

std::string AbsolutePath(const std::string& name, const std::string& base) {
    std::string joined = !name.empty() && name[0] == '/' ? name : base + "/" + name;
    std::vector<std::string> parts;
    size_t start = 0;
    // "../rock.vud" against "/music" is joined as "/music/../rock.vud"; "music" is pushed, then
    // popped, which leaves "/rock.vud". A trailing slash gives one last empty part, which is
    // dropped.
    while (start <= joined.size()) {
        size_t slash = joined.find('/', start);
        if (slash == std::string::npos) {
            slash = joined.size();
        }
        std::string part = joined.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts) {
        result += "/" + part;
    }
    return result.empty() ? "/" : result;
}

std::string DirectoryPart(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string LeafPart(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string ExtensionOf(const std::string& name) {
    std::string leaf = LeafPart(name);
    size_t dot = leaf.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : leaf.substr(dot);
}

std::string WithTrailingSlash(const std::string& directory) {
    std::string result = directory;
    // Both "/" and an empty text end up as "/", so an empty name meaning the working directory
    // must not be passed here.
    while (!result.empty() && result.back() == '/') {
        result.pop_back();
    }
    return result + "/";
}

std::string WithoutBlanks(const std::string& typed) {
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

bool HasWildcards(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    if (GlobMatch(name, pattern)) {
        return true;
    }
    // As on the systems the catalogues come from, "NAME.*" also finds "NAME".
    bool endsWithAnyExtension =
        pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
    // "ROCK.*" is tried again as "ROCK". The extension check keeps "A.B.*" from finding "A.B".
    return endsWithAnyExtension && ExtensionOf(name).empty() &&
           GlobMatch(name, pattern.substr(0, pattern.size() - 2));
}

} // namespace host
