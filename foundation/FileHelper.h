#pragma once
// File and text utilities: file digests and sizes, deletion for the save store, the fixed-size
// UTF-8 byte fields of table records, and a display-width estimate of a text.
#include <cstdint>
#include <span>
#include <string>

namespace BK {

class FileHelper {
public:
    // MD5 of the file's bytes as 32 uppercase hex digits; "" for a missing file. A read failure is
    // logged as "File is Error: {0} {1}" (path, failure text) and gives "".
    static std::string MD5Hash(const std::string& path);
    // UTF-8 text of the bytes up to the first NUL, with emoji (U+1F300 to U+1F6FF) removed; invalid
    // sequences become U+FFFD.
    static std::string TdrBytesToString(std::span<const std::uint8_t> bytes);
    // Writes the UTF-8 bytes of `str` from index 0 (no terminator, the rest unchanged). False, with
    // an error line and nothing written, when the array is too small.
    static bool StringToTdrBytes(std::span<std::uint8_t> bytes, const std::string& str);
    // Characters up to the first NUL; a character of code 256 or more counts 2 (one outside the
    // basic plane is two such 16-bit units, 4).
    static int GetStringVisualLength(const std::string& str);
    // Length in bytes; 0 when the file does not exist.
    static std::int64_t GetFileSize(const std::string& path);
    // Deletes an existing file and logs "[Brelko] 删除文件:{0}" at debug level.
    static void DeleteFile(const std::string& path);
    // "1st", "22nd", "104th", "0"; the suffix follows the last digit only ("11st").
    static std::string GetOrdinalStr(int num);
};

}  // namespace BK
