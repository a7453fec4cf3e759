// The file services of io/platform_file.h on POSIX systems. A regular file is replaced by
// rename, keeping its mode and (where we may) its owner; a file reached through a symbolic
// link is replaced beside the file the link names, so the link stays a link. Devices, pipes
// and dangling links are written in place, and so is a file whose directory takes no new name.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "io/platform_file.h"

namespace vestrimo::detail {

const char* const TEXT_LINE_END = "\n";

namespace {

const int TEMPORARY_ATTEMPTS = 100;

// Creates a temporary file beside target for writing, never taking over an existing file.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        name = TemporaryName(target, static_cast<unsigned long long>(getpid()) << 32 ^
                                         static_cast<unsigned long long>(now.tv_nsec));
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// In a sticky directory (such as /tmp) only the owner of the file or of the directory may
// rename over the file; anyone else who may write it writes it in place.
bool RenameAllowed(const std::string& target, const struct stat& file) {
    const std::size_t slash = target.rfind('/');
    const std::string directory =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    struct stat dir {};
    if (stat(directory.c_str(), &dir) != 0 || (dir.st_mode & S_ISVTX) == 0) {
        return true;
    }
    const uid_t me = geteuid();
    return me == 0 || me == file.st_uid || me == dir.st_uid;
}

// The old file itself is written: opened for reading too, so that its content can be kept
// and put back. A file we may write but not read is emptied and written like a device.
int InPlace(WriteTarget* out, int readWrite, int writeOnly) {
    if (readWrite >= 0) {
        out->fd = readWrite;
        out->inPlaceFile = true;
        return 1;
    }
    if (ftruncate(writeOnly, 0) != 0) {
        close(writeOnly);
        return 0;
    }
    out->fd = writeOnly;
    return 1;
}

}  // namespace

int OpenForReading(const char* fileName) {
    return open(fileName, O_RDONLY | O_CLOEXEC);
}

long ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) {
            return static_cast<long>(n);
        }
    }
}

bool RegularFileSize(int fd, unsigned long long* size) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    *size = static_cast<unsigned long long>(st.st_size);
    return true;
}

void CloseFile(int fd) {
    close(fd);
}

int OpenWriteTarget(const char* fileName, WriteTarget* out) {
    out->target = fileName;
    bool inPlace = false;
    struct stat st {};
    if (lstat(fileName, &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = realpath(fileName, nullptr);
        if (resolved != nullptr) {
            out->target = resolved;
            std::free(resolved);
        } else {
            inPlace = true;
        }
    }
    const std::string& target = out->target;
    bool existing = false;
    if (!inPlace) {
        if (stat(target.c_str(), &st) == 0) {
            existing = true;
            inPlace = !S_ISREG(st.st_mode);
        } else {
            // A new file is made by rename like a replaced one; other errors are for open to
            // report.
            inPlace = errno != ENOENT || target.back() == '/';
        }
    }
    if (inPlace) {
        out->fd = open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        return out->fd >= 0 ? 1 : 0;
    }

    // Replacing a file takes the right to write it, not only the directory: a read-only file
    // is refused as opening it would be. The descriptor also serves when no rename can be had.
    int readWrite = -1;
    int writeOnly = -1;
    if (existing) {
        readWrite = open(target.c_str(), O_RDWR | O_CLOEXEC);
        if (readWrite < 0) {
            writeOnly = open(target.c_str(), O_WRONLY | O_CLOEXEC);
            if (writeOnly < 0) {
                return 0;
            }
        }
        if (!RenameAllowed(target, st)) {
            return InPlace(out, readWrite, writeOnly);
        }
    }

    // A new file gets the usual mode through the umask; a replaced one starts private and
    // takes the old file's owner (where we may give it) and mode.
    out->fd = CreateTemporary(target, existing ? 0600 : 0666, out->temporary);
    if (out->fd < 0) {
        const int error = errno;
        out->temporary.clear();
        if (existing && (error == EACCES || error == EPERM)) {
            // The directory takes no new name, but the file itself may be written.
            return InPlace(out, readWrite, writeOnly);
        }
        close(readWrite >= 0 ? readWrite : writeOnly);
        return 0;
    }
    if (existing) {
        close(readWrite >= 0 ? readWrite : writeOnly);
        if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
            fchown(out->fd, st.st_uid, st.st_gid) != 0) {
            // Only a privileged process may give a file away; the copy stays ours.
        }
        if (fchmod(out->fd, st.st_mode & 07777) != 0) {
            close(out->fd);
            RemoveFile(out->temporary);
            out->fd = -1;
            out->temporary.clear();
            return 0;
        }
    }
    return 1;
}

long WriteSome(int fd, const char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = write(fd, data, size);
        if (n > 0) {
            return static_cast<long>(n);
        }
        if (n == 0 || errno != EINTR) {
            return -1;
        }
    }
}

bool SeekTo(int fd, unsigned long long offset) {
    return lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

bool ResizeFile(int fd, unsigned long long size) {
    return ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool FlushToDisk(int fd) {
    return fsync(fd) == 0;
}

bool CloseWritten(int fd) {
    return close(fd) == 0;
}

bool ReplaceWith(const std::string& temporary, const std::string& target) {
    return rename(temporary.c_str(), target.c_str()) == 0;
}

void RemoveFile(const std::string& name) {
    unlink(name.c_str());
}

}  // namespace vestrimo::detail
