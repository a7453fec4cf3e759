// FileWriter: the platform-independent part of a safe save. How the file is opened and
// replaced is the platform's (io/platform_file.h); this keeps the failure, the old content of
// a file written in place, and the line ends.
#include "io/file_writer.h"

#include <cstring>

namespace vestrimo::detail {

namespace {

const std::size_t READ_CHUNK = 1 << 16;
const std::size_t BASE_NAME_ROOM = 200;  // keeps ".name.XXXXXX" within a file name's limit

unsigned long long Mix(unsigned long long x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

std::string TemporaryName(const std::string& target, unsigned long long seed) {
    static unsigned long long counter = 0;
    std::size_t slash = target.size();
    while (slash > 0 && !IsSeparator(target[slash - 1])) {
        --slash;
    }
    std::string base = target.substr(slash);
    if (base.size() > BASE_NAME_ROOM) {
        base.resize(BASE_NAME_ROOM);
    }
    unsigned long long bits = Mix(++counter ^ Mix(seed));
    char letters[7];
    for (char& c : letters) {
        c = "abcdefghijklmnopqrstuvwxyz0123456789"[bits % 36];
        bits /= 36;
    }
    letters[6] = '\0';
    return target.substr(0, slash) + "." + base + "." + letters;
}

FileWriter::FileWriter() : failed(false), written(0) {}

FileWriter::~FileWriter() {
    Abandon();
}

int FileWriter::Open(const char* fileName) {
    Abandon();
    failed = false;
    written = 0;
    old.clear();
    file = WriteTarget();
    if (fileName == nullptr || *fileName == '\0' || OpenWriteTarget(fileName, &file) == 0) {
        file = WriteTarget();
        return 0;
    }
    if (file.inPlaceFile && !ReadOld()) {
        CloseWritten(file.fd);
        file = WriteTarget();
        return 0;
    }
    return 1;
}

// Everything the file holds now, and back to its start for the new content.
bool FileWriter::ReadOld() {
    std::string chunk(READ_CHUNK, '\0');
    for (;;) {
        const long n = ReadSome(file.fd, chunk.data(), chunk.size());
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        old.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return SeekTo(file.fd, 0);
}

int FileWriter::Write(const char* data, std::size_t size) {
    while (!failed && size > 0) {
        const long n = WriteSome(file.fd, data, size);
        if (n <= 0) {
            failed = true;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        written += static_cast<unsigned long long>(n);
    }
    return failed ? 0 : 1;
}

int FileWriter::WriteText(const char* text, std::size_t size) {
    if (std::strcmp(TEXT_LINE_END, "\n") == 0) {
        return Write(text, size);
    }
    const std::size_t endLength = std::strlen(TEXT_LINE_END);
    const char* const stop = text + size;
    while (text != stop) {
        const char* line = static_cast<const char*>(std::memchr(text, '\n', stop - text));
        const char* lineStop = line != nullptr ? line : stop;
        Write(text, static_cast<std::size_t>(lineStop - text));
        if (line != nullptr) {
            Write(TEXT_LINE_END, endLength);
            ++lineStop;
        }
        text = lineStop;
    }
    return failed ? 0 : 1;
}

// The old content back where the new one was begun.
bool FileWriter::Restore() {
    const std::string kept = std::move(old);
    old.clear();
    failed = false;
    const bool ok = SeekTo(file.fd, 0) && Write(kept.data(), kept.size()) &&
                    ResizeFile(file.fd, kept.size()) && FlushToDisk(file.fd);
    failed = true;
    return ok;
}

int FileWriter::Commit() {
    if (file.fd < 0) {
        return 0;
    }
    // The data must be on the disk before the name points at it, or a crash could leave an
    // empty file where the old one was. A file written in place is flushed too: a write that
    // fails only there must still give the old content back.
    const bool flush = !file.temporary.empty() || file.inPlaceFile;
    if (!failed && file.inPlaceFile && !ResizeFile(file.fd, written)) {
        failed = true;
    }
    if (!failed && flush && !FlushToDisk(file.fd)) {
        failed = true;
    }
    if (failed && file.inPlaceFile) {
        Restore();
    }
    if (!CloseWritten(file.fd)) {
        failed = true;
    }
    if (!file.temporary.empty() && (failed || !ReplaceWith(file.temporary, file.target))) {
        RemoveFile(file.temporary);
        failed = true;
    }
    file = WriteTarget();
    return failed ? 0 : 1;
}

void FileWriter::Abandon() {
    if (file.fd < 0) {
        return;
    }
    if (file.inPlaceFile && written != 0) {
        Restore();
    }
    CloseWritten(file.fd);
    if (!file.temporary.empty()) {
        RemoveFile(file.temporary);
    }
    file = WriteTarget();
}

}  // namespace vestrimo::detail
