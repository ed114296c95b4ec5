#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("duvizo %s\n", DUVIZO_VERSION);
        return 0;
    }
    std::printf("Duvizo %s - music collection catalogue\n", DUVIZO_VERSION);
    return 0;
}
