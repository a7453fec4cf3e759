// FileWriter: writes a whole file so that a failed write never destroys what was there.
// A regular file (or a new one) is written to a temporary file beside it, which replaces it
// only once every write and the close have succeeded. Where the file itself must be written
// (its directory takes no new name), its old content is read first and written back if the
// save fails. Devices and pipes are written in place, as they come.
#pragma once

#include <cstddef>
#include <string>

#include "io/platform_file.h"

namespace vestrimo::detail {

class FileWriter {
public:
    FileWriter();
    // Abandons a file that was not committed: the temporary file is removed, a file written
    // in place gets its old content back.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // 1 when the file could be opened (or the temporary file created), else 0.
    int Open(const char* fileName);
    // Writes text with each line feed written as the platform's line end, as a text-mode
    // stream writes it. 1 while nothing has failed; a failure is remembered.
    int WriteText(const char* text, std::size_t size);
    // Puts the new file in place: 1 only when every write, the flush, the close and the
    // replacement succeeded. Otherwise 0 and the old file is there as it was, unless a file
    // written in place could not be given its old content back (the disk failing under it).
    int Commit();

private:
    WriteTarget file;
    bool failed;
    std::string old;             // the old content of a file written in place
    unsigned long long written;  // bytes of the new content so far

    int Write(const char* data, std::size_t size);
    bool ReadOld();
    bool Restore();
    void Abandon();
};

}  // namespace vestrimo::detail
