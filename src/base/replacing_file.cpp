#include "replacing_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>
#include <utility>

namespace vexa::textfile {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

// Follows `name` through links to the name they end at, which need not exist; `exists` tells whether it
// does, `st` describes it then. False for a loop of links or a link that cannot be read.
bool followLinks(std::string& name, struct stat& st, bool& exists) {
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        if (::lstat(name.c_str(), &st) != 0) {
            exists = false;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return true;
        }
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(name.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) {
            return false;
        }
        link.resize(static_cast<size_t>(n));
        if (link.front() != '/') {
            const size_t slash = name.rfind('/');
            link.insert(0, slash == std::string::npos ? std::string() : name.substr(0, slash + 1));
        }
        name = std::move(link);
    }
    return false;
}

// Gives the new file the target's owner, group and permissions; false where the process may not.
bool takeOwnerAndMode(int fd, const struct stat& target) {
    struct stat own {};
    if (::fstat(fd, &own) != 0) {
        return false;
    }
    if ((own.st_uid != target.st_uid || own.st_gid != target.st_gid) &&
        ::fchown(fd, target.st_uid, target.st_gid) != 0) {
        return false;
    }
    return ::fchmod(fd, target.st_mode & 07777) == 0;
}

// The whole file behind `fd`, from its start.
bool readAll(int fd, std::string& text) {
    text.clear();
    char chunk[16384];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n == 0;
        }
        try {
            text.append(chunk, static_cast<size_t>(n));
        } catch (const std::bad_alloc&) {
            return false;
        }
        at += n;
    }
}

bool readFileNamed(const std::string& name, std::string& text) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = readAll(fd, text);
    ::close(fd);
    return ok;
}

// Writes `size` bytes at the start of the file.
bool writeAt(int fd, const char* text, size_t size) {
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, text + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// False when the process may not write a file of `size` bytes (its file-size limit is below it).
bool withinSizeLimit(size_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(size) <= limit.rlim_cur;
}

}  // namespace

bool ReplacingFile::open(const char* target) {
    discard();
    if (target == nullptr) {
        return false;
    }
    // A link is followed to the file it names, also to one not there yet, which the save creates.
    mTargetName = target;
    struct stat st {};
    if (!followLinks(mTargetName, st, mTargetExists)) {
        return false;
    }
    // An existing target must be a writable regular file, as it would be for writing it in place.
    if (mTargetExists && (!S_ISREG(st.st_mode) || ::access(mTargetName.c_str(), W_OK) != 0)) {
        return false;
    }
    // A file with other names is written in place, so that every name reads the new text; so is one whose
    // owner or group the new file cannot be given, which keeps them.
    int fd = -1;
    if (!mTargetExists || st.st_nlink <= 1) {
        fd = createTempBeside(mTargetName, mTempName);
        if (fd >= 0 && mTargetExists && !takeOwnerAndMode(fd, st)) {
            ::close(fd);
            fd = -1;
            ::unlink(mTempName.c_str());
            mTempName.clear();
        }
    }
    if (fd >= 0) {
        mFile = ::fdopen(fd, "w");
        if (mFile == nullptr) {
            ::close(fd);
            discard();
        }
    } else if (mTargetExists) {
        // Also where no file can be made beside the target (a directory the user may not write, holding a
        // file they may): the lines are kept in memory and written over the target in place by commit.
        mFile = ::open_memstream(&mInPlaceText, &mInPlaceSize);
        mInPlace = mFile != nullptr;
    }
    return mFile != nullptr;
}

int ReplacingFile::createTempBeside(const std::string& target, std::string& tempName) {
    // A short name of its own in the target's directory, so that a target name of any allowed length
    // leaves room for it.
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = dir + ".save-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            tempName = std::move(name);
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return -1;
}

bool ReplacingFile::writeInPlace(const char* text, size_t size) const {
    const int fd = ::open(mTargetName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The earlier text is kept to be written back, and the new size reserved before a byte changes: a
    // file-size limit or a full disk fails here with the file untouched (an extension is undone).
    struct stat st {};
    std::string old;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && withinSizeLimit(size) && readAll(fd, old);
    bool touched = false;  // the file may differ from the earlier one
    if (ok && size > 0) {
        touched = size > old.size();
        ok = ::posix_fallocate(fd, 0, static_cast<off_t>(size)) == 0;
    }
    if (ok) {
        touched = true;
        ok = writeAt(fd, text, size) && ::fsync(fd) == 0;
    }
    bool shortened = false;
    if (ok && size < old.size()) {
        shortened = true;
        ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
    }
    if (!ok && touched) {
        // The earlier length back, then the earlier bytes the new text may have overwritten (all of them
        // once the file was shortened).
        if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
            writeAt(fd, old.data(), shortened ? old.size() : std::min(size, old.size()))) {
            ::fsync(fd);
        }
    }
    ::close(fd);  // fsync has reported what the file system could
    return ok;
}

bool ReplacingFile::commitInPlace(bool complete) {
    // The whole text is at hand: the target is written only now, so an incomplete save never touches it.
    bool ok = complete && std::fflush(mFile) == 0 && std::ferror(mFile) == 0;
    std::fclose(mFile);  // sets mInPlaceText and mInPlaceSize for the last time
    mFile = nullptr;
    ok = ok && writeInPlace(mInPlaceText, mInPlaceSize);
    releaseInPlace();
    return ok;
}

void ReplacingFile::releaseInPlace() {
    std::free(mInPlaceText);
    mInPlaceText = nullptr;
    mInPlaceSize = 0;
    mInPlace = false;
}

bool ReplacingFile::commit(bool complete) {
    if (mInPlace && mFile != nullptr) {
        return commitInPlace(complete);
    }
    if (mFile == nullptr || mTempName.empty()) {
        return false;
    }
    bool ok = complete && std::fflush(mFile) == 0 && std::ferror(mFile) == 0 && ::fsync(::fileno(mFile)) == 0;
    if (std::fclose(mFile) != 0) {
        ok = false;
    }
    mFile = nullptr;
    if (ok && std::rename(mTempName.c_str(), mTargetName.c_str()) == 0) {
        mTempName.clear();
        return true;
    }
    if (ok) {
        // The directory refuses the rename (another user's file in a sticky directory, a file mounted over):
        // the finished text is written over the target in place.
        std::string text;
        ok = mTargetExists && readFileNamed(mTempName, text) && writeInPlace(text.data(), text.size());
    }
    ::unlink(mTempName.c_str());
    mTempName.clear();
    return ok;
}

void ReplacingFile::discard() {
    if (mFile != nullptr) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    if (mInPlace) {
        releaseInPlace();
    }
    if (!mTempName.empty()) {
        ::unlink(mTempName.c_str());
        mTempName.clear();
    }
}

}  // namespace vexa::textfile
