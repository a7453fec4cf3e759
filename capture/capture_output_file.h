// An output file of vestrimo-capture, written under a temporary name beside its own and
// renamed into place only when complete: a reader never sees part of it, and a failure
// removes the temporary file and leaves whatever was there before.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

class OutputFile {
public:
    OutputFile() = default;
    // An unfinished file is abandoned.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file. On failure says why in `error`, naming `path`.
    bool Open(const std::filesystem::path& path, std::string* error);
    // Appends the bytes; after a failure every later write fails too, and Commit says why.
    bool Write(const void* data, std::size_t size);
    // Closes the temporary file and renames it to the path given to Open. On failure (of an
    // earlier write, the close or the rename) removes it and says why in `error`.
    bool Commit(std::string* error);
    // Closes and removes the temporary file, if one is open.
    void Abandon();
    // Why the first failed write failed (strerror's text); empty while none has.
    const std::string& WriteFailure() const { return writeFailure_; }

private:
    bool Fail(const std::string& why, std::string* error);

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    std::string writeFailure_;  // why the first failed write failed
};
