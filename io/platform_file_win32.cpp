// The file services of io/platform_file.h on Windows, over the C runtime's descriptors. A file
// is replaced by a temporary file beside it, flushed to the disk and moved over it with
// MoveFileEx; a file whose directory takes no new name, and a device, are written in place.
// Text is written with carriage return and line feed, as a text-mode stream writes it here.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "io/platform_file.h"

namespace vestrimo::detail {

const char* const TEXT_LINE_END = "\r\n";

namespace {

const int TEMPORARY_ATTEMPTS = 100;

// The C runtime reads and writes at most INT_MAX bytes a call.
unsigned Portion(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? static_cast<unsigned>(INT_MAX)
                                                    : static_cast<unsigned>(size);
}

int CreateTemporary(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        name = TemporaryName(target, static_cast<unsigned long long>(GetCurrentProcessId()) << 32 ^
                                         static_cast<unsigned long long>(now.QuadPart));
        const int fd =
            _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool IsRegular(int fd) {
    struct _stati64 st {};
    return _fstati64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}

}  // namespace

int OpenForReading(const char* fileName) {
    return _open(fileName, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

long ReadSome(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, Portion(size));
}

bool RegularFileSize(int fd, unsigned long long* size) {
    struct _stati64 st {};
    if (_fstati64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        return false;
    }
    *size = static_cast<unsigned long long>(st.st_size);
    return true;
}

void CloseFile(int fd) {
    _close(fd);
}

int OpenWriteTarget(const char* fileName, WriteTarget* out) {
    out->target = fileName;
    const DWORD attributes = GetFileAttributesA(fileName);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            // No such directory, a device name, or what the open below will refuse.
            out->fd = _open(fileName, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
            return out->fd >= 0 ? 1 : 0;
        }
    }
    const bool existing = attributes != INVALID_FILE_ATTRIBUTES;
    if (existing && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return 0;
    }

    // Replacing a file takes the right to write it: a read-only file is refused as opening
    // it would be. The descriptor also serves when no new name can be made beside it.
    int own = -1;
    if (existing) {
        own = _open(fileName, _O_RDWR | _O_BINARY | _O_NOINHERIT);
        if (own < 0) {
            return 0;
        }
        if (!IsRegular(own)) {
            // A device: written as it comes.
            out->fd = own;
            return 1;
        }
    }
    out->fd = CreateTemporary(out->target, out->temporary);
    if (out->fd < 0) {
        const int error = errno;
        out->temporary.clear();
        if (own >= 0 && error == EACCES) {
            out->fd = own;
            out->inPlaceFile = true;
            return 1;
        }
        if (own >= 0) {
            _close(own);
        }
        return 0;
    }
    if (own >= 0) {
        _close(own);
    }
    return 1;
}

long WriteSome(int fd, const char* data, std::size_t size) {
    const int n = _write(fd, data, Portion(size));
    return n > 0 ? n : -1;
}

bool SeekTo(int fd, unsigned long long offset) {
    return _lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) >= 0;
}

bool ResizeFile(int fd, unsigned long long size) {
    return _chsize_s(fd, static_cast<__int64>(size)) == 0;
}

bool FlushToDisk(int fd) {
    return _commit(fd) == 0;
}

bool CloseWritten(int fd) {
    return _close(fd) == 0;
}

bool ReplaceWith(const std::string& temporary, const std::string& target) {
    return MoveFileExA(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(const std::string& name) {
    DeleteFileA(name.c_str());
}

}  // namespace vestrimo::detail
