// Output paths of vestrimo-capture, in standard C++ only, so that every build shares them.
#include "capture/capture_paths.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "capture/capture_output_file.h"

namespace fs = std::filesystem;

namespace {

// The path as the file system resolves it, as far as it exists; spelt plainly beyond that.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) {
        resolved = fs::absolute(path, ec).lexically_normal();
    }
    // A directory spelt with a trailing separator names the same directory.
    if (!resolved.has_filename() && resolved.has_parent_path() &&
        resolved != resolved.root_path()) {
        resolved = resolved.parent_path();
    }
    return resolved;
}

}  // namespace

fs::path FramePath(const fs::path& dir, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", frame);
    return dir / name;
}

bool IsFramePath(const fs::path& file, const fs::path& dir, int frames) {
    const fs::path resolvedFile = Resolved(file);
    if (resolvedFile.parent_path() != Resolved(dir)) {
        return false;
    }
    // The number in the name, if it has the form of a frame's, and then its exact spelling.
    const std::string name = resolvedFile.filename().string();
    const std::string prefix = "frame-";
    const std::string suffix = ".png";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix)) {
        return false;
    }
    int frame = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    const auto [end, ec] = std::from_chars(first, last, frame);
    return ec == std::errc() && end == last && frame >= 1 && frame <= frames &&
           FramePath(dir, frame).filename() == name;
}

bool PrepareOutDir(const fs::path& dir, std::string* error) {
    std::error_code ec;
    if (fs::exists(fs::status(dir, ec))) {
        if (!fs::is_directory(dir, ec)) {
            *error = dir.string() + " is not a directory";
            return false;
        }
    } else if (!fs::create_directory(dir, ec) && ec) {
        *error = "cannot create directory " + dir.string() + ": " + ec.message();
        return false;
    }
    // Tried now rather than after the first frame has been rendered. The cause is what
    // follows the probe's own name in its message.
    OutputFile probe;
    std::string why;
    if (!probe.Open(dir / "frame-probe", &why)) {
        *error = "cannot write to directory " + dir.string() + why.substr(why.rfind(": "));
        return false;
    }
    return true;
}
