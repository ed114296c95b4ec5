#pragma once

#include <string>

// Names of files and directories as text: joining, splitting and matching. Nothing here looks
// at the disk.
namespace host {

// `name` made absolute against the absolute directory `base` (an absolute name ignores it),
// with ".", ".." and repeated slashes taken out. The result has no trailing slash, except the
// root "/" itself; ".." at the root stays at the root.
std::string AbsolutePath(const std::string& name, const std::string& base);

// The directory part of a name with its trailing slash ("/music/rock.vud" gives "/music/"),
// empty when the name has no slash.
std::string DirectoryPart(const std::string& name);

// The last part of a name, after its last slash.
std::string LeafPart(const std::string& name);

// The extension of the last part, with its dot (".vud"), or empty. A dot that begins the last
// part (".profile") does not start an extension.
std::string ExtensionOf(const std::string& name);

// A directory with exactly one trailing slash ("/music" and "/music/" give "/music/").
std::string WithTrailingSlash(const std::string& directory);

// A typed name without the blanks before and after it.
std::string WithoutBlanks(const std::string& typed);

// Whether the text holds a wildcard character, * or ?.
bool HasWildcards(const std::string& text);

// Whether a file name matches a pattern of literal characters, * (any run of characters) and
// ? (one character), ASCII letters compared without case. A pattern ending in ".*" also
// matches names without any extension ("*.*" matches every name).
bool MatchesPattern(const std::string& name, const std::string& pattern);

} // namespace host
