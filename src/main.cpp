#include "shell/RunDuvizo.h"
#include "term/TCursesBackend.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    TRunEnvironment environment{
        std::cout,
        std::cerr,
        isatty(STDOUT_FILENO) != 0,
        DUVIZO_VERSION,
        [] { return std::make_unique<TCursesBackend>(); },
    };
    return RunDuvizo(std::vector<std::string>(argv, argv + argc), environment);
}
