// FileWriter: writes a whole file so that a failed write never destroys what was there.
// A regular file (or a new one) is written to a temporary file beside it, which replaces it
// only once every write and the close have succeeded; devices and pipes are written in place,
// and so is a file whose directory takes no new name.
#pragma once

#include <cstddef>
#include <string>

class FileWriter {
public:
    FileWriter();
    // Abandons a file that was not committed: closes it and removes the temporary file.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // 1 when the file could be opened (or the temporary file created), else 0.
    int Open(const char* fileName);
    // Writes everything or remembers the failure; 1 while nothing has failed.
    int Write(const char* data, std::size_t size);
    // Closes the file and puts the temporary file in place: 1 only when every write, the
    // close and the replacement succeeded. The old file is untouched otherwise.
    int Commit();

private:
    int fd;
    bool failed;
    std::string target;     // what the temporary file replaces
    std::string temporary;  // empty when writing in place

    void Abandon();
    // Takes an open descriptor of the target, emptied, as the file to write.
    int WriteInPlace(int descriptor);
};
