// huewave_tablec TABLE IN.json OUT.bytes: the build step that turns a designer's table source into the
// resource the game loads, through the same codec the game decodes it with.
#include <cstdio>
#include <iostream>
#include <string>

#include "tables/TableTool.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: huewave_tablec TABLE IN.json OUT.bytes\n");
        return 2;
    }
    return TableTool::EncodeFile(argv[1], argv[2], argv[3], std::cerr);
}
