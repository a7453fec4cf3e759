// Output files written whole or not at all, in standard C++ only (std::filesystem and stdio),
// so that every build of the capture shares them.
#include "capture/capture_output_file.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A name beside `path` that nothing uses yet: the name with a random suffix.
fs::path TemporaryNameFor(const fs::path& path) {
    static std::mt19937_64 random{std::random_device{}()};
    for (;;) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        fs::path candidate = path;
        candidate += suffix;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            return candidate;
        }
    }
}

}  // namespace

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Open(const fs::path& path, std::string* error) {
    Abandon();
    path_ = path;
    writeFailure_.clear();
    // The rename at the end would fail on a directory; say so before anything is written.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return Fail(std::make_error_code(std::errc::is_a_directory).message(), error);
    }
    temporary_ = TemporaryNameFor(path);
    file_ = std::fopen(temporary_.string().c_str(), "wb");
    if (file_ == nullptr) {
        return Fail(std::strerror(errno), error);
    }
    return true;
}

bool OutputFile::Write(const void* data, std::size_t size) {
    if (file_ == nullptr || !writeFailure_.empty()) {
        return false;
    }
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size) {
        writeFailure_ = errno != 0 ? std::strerror(errno) : "write error";
        return false;
    }
    return true;
}

bool OutputFile::Commit(std::string* error) {
    if (file_ == nullptr) {
        return Fail("not open", error);
    }
    if (!writeFailure_.empty()) {
        return Fail(writeFailure_, error);
    }
    // The last bytes reach the file only here, when the stream is flushed: a failing close
    // is a failed write like any other.
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        const std::string why = std::strerror(errno);
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        return Fail(why, error);
    }
    std::error_code ec;
    fs::rename(temporary_, path_, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        return Fail(ec.message(), error);
    }
    return true;
}

void OutputFile::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

bool OutputFile::Fail(const std::string& why, std::string* error) {
    Abandon();
    *error = "cannot write " + path_.string() + ": " + why;
    return false;
}
