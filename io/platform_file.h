// The file services the scene description file needs from the operating system, declared
// once; io/platform_file_posix.cpp and io/platform_file_win32.cpp each supply all of them.
// Descriptors are the C runtime's; names are passed on as given.
#pragma once

#include <cstddef>
#include <string>

namespace vestrimo::detail {

// What a text file's line end is written as: a line feed, or carriage return and line feed
// where text-mode streams write that.
extern const char* const TEXT_LINE_END;

// A descriptor for reading fileName as it stands (no translation), or -1.
int OpenForReading(const char* fileName);
// Reads what is there, up to size bytes: the count read, 0 at the end, -1 on failure.
long ReadSome(int fd, char* buffer, std::size_t size);
// The size of an open regular file; false for pipes, devices and the like.
bool RegularFileSize(int fd, unsigned long long* size);
void CloseFile(int fd);

// Where a save writes: either a new temporary file beside target that replaces it once
// complete, or target itself, written in place.
struct WriteTarget {
    int fd = -1;
    std::string target;     // the file the save is for, links followed
    std::string temporary;  // empty when writing in place
    // Written in place and open for reading too: an existing regular file whose directory
    // takes no new name. Its old content can be read first and put back on failure.
    bool inPlaceFile = false;
};

// Opens what a save of fileName writes into, as the platform allows: 1, or 0 when the save
// cannot be made (the old file untouched).
int OpenWriteTarget(const char* fileName, WriteTarget* out);
// Writes some of data: the count written, or -1 on failure (0 is never returned for size > 0).
long WriteSome(int fd, const char* data, std::size_t size);
// Moves to offset from the start of the file; false on failure.
bool SeekTo(int fd, unsigned long long offset);
// Cuts or extends the file to size; false on failure.
bool ResizeFile(int fd, unsigned long long size);
// Puts what was written on the disk; false on failure.
bool FlushToDisk(int fd);
// Closes; false when the close reports a failure of earlier writes.
bool CloseWritten(int fd);
// Puts temporary in target's place in one step; false when the old target is still there.
bool ReplaceWith(const std::string& temporary, const std::string& target);
void RemoveFile(const std::string& name);

// A name for a temporary file beside target, ".<name>.<six letters>", the letters taken from
// seed and a running count. Portable, shared by both platforms' OpenWriteTarget.
std::string TemporaryName(const std::string& target, unsigned long long seed);

}  // namespace vestrimo::detail
