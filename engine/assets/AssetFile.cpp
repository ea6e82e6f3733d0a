/*
 * Reads a file whole after a chain of checks, run in order: existence, file type, staying inside
 * its data root, then size. The first check that fails fills `why` and returns, and `out` is
 * assigned only once the whole read has succeeded. The installed hook then sees the bytes last, so
 * what it puts in their place is not measured against the size limit.
 */
#include "engine/assets/AssetFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetPaths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

AssetFile::ReadHook& Hook() {
    static AssetFile::ReadHook hook;
    return hook;
}

// Compares the text of the paths only: with root /data/assets, /data/assets/../x normalizes to
// /data/x, whose relative path ../x starts with "..", so it is outside.
bool LexicallyInside(const fs::path& path, const fs::path& root) {
    const fs::path rel = path.lexically_normal().lexically_relative(root.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

// A path named under a data root must resolve there too: a symlink may not lead out of it.
bool LeavesItsRoot(const fs::path& path) {
    std::vector<std::string> roots = AssetPaths::ResourceRoots();
    roots.insert(roots.begin(), AssetPaths::Root());
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    for (const std::string& r : roots) {
        const fs::path root = fs::absolute(r, ec);
        // The first root that contains the path decides; a path under none of them is not
        // restricted.
        if (!LexicallyInside(absolute, root)) continue;
        // The root is resolved as well, so a data folder that is itself a symlink still contains
        // its files.
        const fs::path realRoot = fs::weakly_canonical(root, ec);
        const fs::path realPath = fs::weakly_canonical(absolute, ec);
        return ec || !LexicallyInside(realPath, realRoot);
    }
    return false;
}

}  // namespace

bool AssetFile::Read(const std::string& fullPath, std::string& out, std::string& why, Links links) {
    std::error_code ec;
    const fs::file_status status = fs::status(fullPath, ec);
    // The status follows symlinks, so a dangling one is reported as not found.
    if (!fs::exists(status)) {
        why = "not found";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        why = fs::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
        return false;
    }
    if (links == Links::StayInside && LeavesItsRoot(fullPath)) {
        why = "leads outside the data folder (through a symlink)";
        return false;
    }
    const auto size = fs::file_size(fullPath, ec);
    if (ec) {
        why = "cannot be read (" + ec.message() + ")";
        return false;
    }
    if (size > kMaxBytes) {
        why = "is too large (" + std::to_string(size) + " bytes; at most " + std::to_string(kMaxBytes) + ")";
        return false;
    }
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Tests `in`, not `ss`: inserting an empty buffer sets the fail bit of `ss`, yet an empty file
    // is a valid read of zero bytes.
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    out = ss.str();
    if (Hook()) Hook()(fullPath, out);
    return true;
}

void AssetFile::SetReadHook(ReadHook hook) {
    Hook() = std::move(hook);
}

}  // namespace engine
