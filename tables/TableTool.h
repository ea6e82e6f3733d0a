#pragma once
// The file-level table commands shared by `huewave tables encode|decode` and the build's table
// compiler: JSON file to resource file and back. Each returns the exit code (0 or 1) and writes its
// errors to `err` as "<file>: <reason>".
#include <ostream>
#include <string>

class TableTool {
public:
    // Encodes the JSON file `jsonPath` as `table` into `bytesPath`, replacing it crash-safely.
    static int EncodeFile(const std::string& table, const std::string& jsonPath, const std::string& bytesPath,
                          std::ostream& err);
    // Decodes the resource file `bytesPath` as `table` and prints its JSON form to `out`.
    static int DecodeFile(const std::string& table, const std::string& bytesPath, std::ostream& out,
                          std::ostream& err);
};
