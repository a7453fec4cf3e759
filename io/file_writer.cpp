// FileWriter: replacement by rename for regular files, writing in place for everything else.
// A file reached through a symbolic link is replaced beside the file the link names, so the
// link stays a link; a dangling link is written through, creating the file it names.
#include "io/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

const int TEMPORARY_ATTEMPTS = 100;
const std::size_t BASE_NAME_ROOM = 200;  // keeps ".name.XXXXXX" within a file name's limit

unsigned long long Mix(unsigned long long x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Creates "<directory>/.<name>.<six letters>" for writing, never taking over an existing file.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name) {
    static unsigned long long counter = 0;
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.size() > BASE_NAME_ROOM) {
        base.resize(BASE_NAME_ROOM);
    }
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long bits = Mix(++counter ^ Mix(static_cast<unsigned long long>(getpid())) ^
                                      Mix(static_cast<unsigned long long>(now.tv_nsec)));
        char letters[7];
        for (char& c : letters) {
            c = "abcdefghijklmnopqrstuvwxyz0123456789"[bits % 36];
            bits /= 36;
        }
        letters[6] = '\0';
        name = directory + "." + base + "." + letters;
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

}  // namespace

FileWriter::FileWriter() : fd(-1), failed(false) {}

FileWriter::~FileWriter() {
    Abandon();
}

int FileWriter::Open(const char* fileName) {
    Abandon();
    failed = false;
    if (fileName == nullptr || *fileName == '\0') {
        return 0;
    }
    target = fileName;

    bool inPlace = false;
    struct stat st {};
    if (lstat(fileName, &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = realpath(fileName, nullptr);
        if (resolved != nullptr) {
            target = resolved;
            std::free(resolved);
        } else {
            inPlace = true;
        }
    }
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
        fd = open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        return fd >= 0 ? 1 : 0;
    }

    // Replacing a file takes the right to write it, not only the directory: a read-only file
    // is refused as opening it would be. The descriptor also serves when no rename can be had.
    int own = -1;
    if (existing) {
        own = open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (own < 0) {
            return 0;
        }
        if (!RenameAllowed(target, st)) {
            return WriteInPlace(own);
        }
    }

    // A new file gets the usual mode through the umask; a replaced one starts private and
    // takes the old file's owner (where we may give it) and mode.
    fd = CreateTemporary(target, existing ? 0600 : 0666, temporary);
    if (fd < 0) {
        const int error = errno;
        temporary.clear();
        if (own >= 0 && (error == EACCES || error == EPERM)) {
            // The directory takes no new name, but the file itself may be written.
            return WriteInPlace(own);
        }
        if (own >= 0) {
            close(own);
        }
        return 0;
    }
    if (own >= 0) {
        close(own);
    }
    if (existing) {
        if ((st.st_uid != geteuid() || st.st_gid != getegid()) &&
            fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Only a privileged process may give a file away; the copy stays ours.
        }
        if (fchmod(fd, st.st_mode & 07777) != 0) {
            Abandon();
            return 0;
        }
    }
    return 1;
}

int FileWriter::WriteInPlace(int descriptor) {
    if (ftruncate(descriptor, 0) != 0) {
        close(descriptor);
        return 0;
    }
    fd = descriptor;
    return 1;
}

int FileWriter::Write(const char* data, std::size_t size) {
    while (!failed && size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written <= 0) {
            failed = written == 0 || errno != EINTR;
            continue;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return failed ? 0 : 1;
}

int FileWriter::Commit() {
    if (fd < 0) {
        return 0;
    }
    // The data must be on the disk before the name points at it, or a crash could leave an
    // empty file where the old one was.
    if (!failed && !temporary.empty() && fsync(fd) != 0) {
        failed = true;
    }
    if (close(fd) != 0) {
        failed = true;
    }
    fd = -1;
    if (!temporary.empty()) {
        if (failed || rename(temporary.c_str(), target.c_str()) != 0) {
            unlink(temporary.c_str());
            failed = true;
        }
        temporary.clear();
    }
    return failed ? 0 : 1;
}

void FileWriter::Abandon() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        temporary.clear();
    }
}
