#pragma once

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

// Tools for tests that start other programs.

// Sets an environment variable (or removes it, given nullopt) while it lives, then puts back
// what was there before.
class TScopedVariable {
public:
    TScopedVariable(std::string name, const std::optional<std::string>& value)
        : name(std::move(name)) {
        if (const char* old = std::getenv(this->name.c_str())) {
            previous = old;
        }
        Set(value);
    }
    ~TScopedVariable() { Set(previous); }
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) const {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::string name;
    std::optional<std::string> previous;
};

// Writes an executable shell script.
inline void WriteScript(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
}
