/*
 * Runs one table conversion on files and turns each failure it handles into exit code 1 and a line
 * on the error stream. Both commands read the whole input, convert it in memory through TableJson
 * and only then produce output, so a failed conversion leaves the target file or stream untouched.
 */
#include "tables/TableTool.h"

#include <exception>
#include <optional>

#include "engine/storage/SafeFile.h"
#include "tables/TableJson.h"

namespace {

int Fail(std::ostream& err, const std::string& file, const std::string& why) {
    err << file << ": " << why << "\n";
    return 1;
}

}  // namespace

int TableTool::EncodeFile(const std::string& table, const std::string& jsonPath, const std::string& bytesPath,
                          std::ostream& err) {
    const std::optional<std::string> text = engine::SafeFile::Read(jsonPath);
    if (!text) return Fail(err, jsonPath, "cannot read the file");
    std::string bytes;
    try {
        bytes = TableJson::Encode(table, *text);
    } catch (const std::exception& e) {
        return Fail(err, jsonPath, e.what());
    }
    std::string error;
    // Conversion errors above are reported against the JSON file, a failed write against the
    // resource file.
    if (!engine::SafeFile::Write(bytesPath, bytes, &error)) return Fail(err, bytesPath, error);
    return 0;
}

int TableTool::DecodeFile(const std::string& table, const std::string& bytesPath, std::ostream& out,
                          std::ostream& err) {
    const std::optional<std::string> bytes = engine::SafeFile::Read(bytesPath);
    if (!bytes) return Fail(err, bytesPath, "cannot read the file");
    try {
        out << TableJson::Decode(table, *bytes);
    } catch (const std::exception& e) {
        return Fail(err, bytesPath, e.what());
    }
    return 0;
}
