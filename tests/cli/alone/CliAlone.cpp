// A program linked against duvizo_cli and nothing else: it builds only while the command line
// needs no window, dialog or terminal code. It runs a listing's help and checks what it wrote.
#include "cli/RunListCommand.h"

#include <iostream>
#include <sstream>

int main() {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunListCommand({"--list", "--help"}, out, err);
    if (status != 0 || out.str().find("--tracks") == std::string::npos) {
        std::cerr << "the listing's help was not written\n";
        return 1;
    }
    return 0;
}
