#include "replacing_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace vexa::textfile {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them

// A descriptor closed when the object ends.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : mFd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int get() const { return mFd; }
    int release() { return std::exchange(mFd, -1); }
    void reset(int fd = -1) {
        if (mFd >= 0) {
            ::close(mFd);
        }
        mFd = fd;
    }

  private:
    int mFd;
};

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Puts the components of `path` in front of `rest`, in order. A path ending in '/' or '.' names a folder:
// it ends in "." so that the walk can tell. False for an empty path.
bool pushComponents(const std::string& path, std::deque<std::string>& rest) {
    if (path.empty()) {
        return false;
    }
    std::deque<std::string> parts;
    for (size_t at = 0; at <= path.size();) {
        const size_t slash = std::min(path.find('/', at), path.size());
        std::string part = path.substr(at, slash - at);
        if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        at = slash + 1;
    }
    const size_t lastSlash = path.rfind('/');
    const std::string last = lastSlash == std::string::npos ? path : path.substr(lastSlash + 1);
    if (last.empty() || last == ".") {
        parts.emplace_back(".");
    }
    rest.insert(rest.begin(), parts.begin(), parts.end());
    return true;
}

// The kernel's rule for sticky folders everyone may write: a link there is followed only for its owner or
// the folder's owner.
bool linkRefused(const struct stat& folder, const struct stat& link) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0 && link.st_uid != ::geteuid() &&
           link.st_uid != folder.st_uid;
}

// The text of the link `fd` (O_PATH, O_NOFOLLOW) names.
bool readLink(int fd, std::string& text) {
    text.assign(PATH_MAX + 1, '\0');
    const ssize_t n = ::readlinkat(fd, "", text.data(), text.size());
    if (n <= 0 || static_cast<size_t>(n) >= text.size()) {
        return false;
    }
    text.resize(static_cast<size_t>(n));
    return true;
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

// False when the process may not write a file of `size` bytes (its file-size limit is below it): such a write
// would fail part-way, and raise the signal that ends the process unless it is caught.
bool withinSizeLimit(size_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(size) <= limit.rlim_cur;
}

// A new file in `folder` made exclusively with `mode` (as an open limits it) and a name of random characters,
// as mkstemps makes one (its name in `name`); -1 for any error but a name clash.
int createUniqueFile(int folder, std::string& name, mode_t mode) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[12];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            return -1;
        }
        name = ".save-";
        for (unsigned char r : random) {
            name += kChars[r % (sizeof kChars - 1)];
        }
        name += ".tmp";
        const int fd =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The names of a file's extended attributes, through `list` (flistxattr or listxattr); empty where the file
// system keeps none.
template <typename List>
bool attributeNames(List list, std::vector<std::string>& names) {
    names.clear();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP;
        }
        std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
        const ssize_t n = list(buffer.data(), static_cast<size_t>(size));
        if (n < 0 && errno == ERANGE) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        for (size_t at = 0; at < static_cast<size_t>(n);) {
            names.emplace_back(buffer.data() + at);
            at += names.back().size() + 1;
        }
        return true;
    }
    return false;
}

// The value of attribute `name`, through `get` (fgetxattr or getxattr).
template <typename Get>
bool attributeValue(Get get, const std::string& name, std::vector<char>& value) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = get(name.c_str(), nullptr, 0);
        if (size < 0) {
            return false;
        }
        value.assign(static_cast<size_t>(size), '\0');
        const ssize_t n = get(name.c_str(), value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<size_t>(n));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
    return false;
}

// Gives `to` exactly the extended attributes (the access ACL among them) of the file that `list` and `get`
// read: those it has and the target lacks (one inherited from the folder) are removed.
template <typename List, typename Get>
bool copyAttributes(List list, Get get, int to) {
    std::vector<std::string> names;
    std::vector<std::string> own;
    if (!attributeNames(list, names) ||
        !attributeNames([to](char* buffer, size_t size) { return ::flistxattr(to, buffer, size); }, own)) {
        return false;
    }
    for (const std::string& name : own) {
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    std::vector<char> value;
    for (const std::string& name : names) {
        if (!attributeValue(get, name, value) ||
            ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Gives the new file `fd` in `folder` the mode and extended attributes that an open making a file there with
// mode 0666 gives: 0666 less the umask, or, in a folder with a default ACL, that ACL limited by 0666 (the
// umask unused) as its access ACL and mode. They are read from such a file, made empty with a name nobody
// can guess and removed at once: it never carries a byte of the save.
bool takeNewFilesAttributes(int folder, int fd) {
    std::string name;
    const Descriptor probe(createUniqueFile(folder, name, 0666));
    if (probe.get() < 0) {
        return false;
    }
    ::unlinkat(folder, name.c_str(), 0);
    const int from = probe.get();
    struct stat st {};
    return ::fstat(from, &st) == 0 &&
           copyAttributes([from](char* buffer, size_t size) { return ::flistxattr(from, buffer, size); },
                          [from](const char* attribute, void* value, size_t size) {
                              return ::fgetxattr(from, attribute, value, size);
                          },
                          fd) &&
           ::fchmod(fd, st.st_mode & 07777) == 0;
}

// Takes an exclusive lock on `fd`, waiting for another holder about a second at most: any process that may
// read the file can lock it, and one that keeps it locked must not stop the save, and its caller, for good.
bool lockExclusively(int fd) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Short pauses first, as another save holds the lock for milliseconds; doubled up to 10 ms.
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool ReplacingFile::open(const char* target) {
    discard();
    if (target == nullptr || !findTarget(target)) {
        discard();
        return false;
    }
    // An existing target must be a writable regular file, as it would be for writing it in place.
    if (mTargetExists &&
        (!S_ISREG(mTargetStat.st_mode) || ::faccessat(mFolder, mBaseName.c_str(), W_OK, 0) != 0)) {
        discard();
        return false;
    }
    // The lines are kept in memory, so that nothing is written before the whole text is known.
    mFile = ::open_memstream(&mText, &mSize);
    if (mFile == nullptr) {
        discard();
    }
    return mFile != nullptr;
}

bool ReplacingFile::findTarget(const char* target) {
    std::deque<std::string> rest;
    if (!pushComponents(target, rest)) {
        return false;
    }
    Descriptor folder(::open(target[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int links = 0;
    while (folder.get() >= 0 && !rest.empty()) {
        std::string name = std::move(rest.front());
        rest.pop_front();
        const bool last = rest.empty();
        if (name == ".") {
            if (last) {
                return false;  // a folder, not a file
            }
            continue;
        }
        Descriptor next(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            if (errno != ENOENT || !last || name == "..") {
                return false;
            }
            // A file not there yet, which the save creates.
            mFolder = folder.release();
            mBaseName = std::move(name);
            mTargetExists = false;
            return true;
        }
        struct stat st {};
        if (::fstat(next.get(), &st) != 0) {
            return false;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat folderStat {};
            std::string text;
            if (++links > kMaxLinks || ::fstat(folder.get(), &folderStat) != 0 ||
                linkRefused(folderStat, st) || !readLink(next.get(), text) || !pushComponents(text, rest)) {
                return false;
            }
            if (text.front() == '/') {
                folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            continue;
        }
        if (last) {
            mFolder = folder.release();
            mTarget = next.release();
            mBaseName = std::move(name);
            mTargetStat = st;
            mTargetExists = true;
            return true;
        }
        if (!S_ISDIR(st.st_mode)) {
            return false;
        }
        folder.reset(next.release());
    }
    return false;
}

bool ReplacingFile::takeTargetsAttributes(int fd) const {
    if (!mTargetExists) {
        return takeNewFilesAttributes(mFolder, fd);
    }
    struct stat own {};
    if (::fstat(fd, &own) != 0) {
        return false;
    }
    if ((own.st_uid != mTargetStat.st_uid || own.st_gid != mTargetStat.st_gid) &&
        ::fchown(fd, mTargetStat.st_uid, mTargetStat.st_gid) != 0) {
        return false;
    }
    // The attributes are read through the target's descriptor, so that they are the walked file's; without
    // /proc, through the target opened for reading when it is still the walked file.
    const std::string path = "/proc/self/fd/" + std::to_string(mTarget);
    bool copied = false;
    if (::listxattr(path.c_str(), nullptr, 0) >= 0 || errno == ENOTSUP) {
        copied =
            copyAttributes([&](char* buffer, size_t size) { return ::listxattr(path.c_str(), buffer, size); },
                           [&](const char* name, void* value, size_t size) {
                               return ::getxattr(path.c_str(), name, value, size);
                           },
                           fd);
    } else {
        Descriptor target(
            ::openat(mFolder, mBaseName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        const int from = target.get();
        copied =
            from >= 0 && ::fstat(from, &st) == 0 && sameFile(st, mTargetStat) &&
            copyAttributes([from](char* buffer, size_t size) { return ::flistxattr(from, buffer, size); },
                           [from](const char* name, void* value, size_t size) {
                               return ::fgetxattr(from, name, value, size);
                           },
                           fd);
    }
    // The mode last: an ACL set above leaves it no broader than the target's, and it puts back the set-id
    // bits that the change of owner cleared.
    return copied && ::fchmod(fd, mTargetStat.st_mode & 07777) == 0;
}

bool ReplacingFile::replaceTarget(const char* text, size_t size) const {
    // A file with other names is written in place, so that every name reads the new text.
    if (mTargetExists && mTargetStat.st_nlink > 1) {
        return writeInPlace(text, size);
    }
    std::string tempName;
    Descriptor temp(createUniqueFile(mFolder, tempName, 0600));
    if (temp.get() < 0) {
        // No file can be made beside the target (a folder the user may not write, holding a file they may).
        return mTargetExists && writeInPlace(text, size);
    }
    // A file whose owner, group or attributes the new file cannot be given is written in place, which keeps
    // them.
    if (!takeTargetsAttributes(temp.get())) {
        temp.reset();
        ::unlinkat(mFolder, tempName.c_str(), 0);
        return mTargetExists && writeInPlace(text, size);
    }
    const bool written = writeAt(temp.get(), text, size) && ::fsync(temp.get()) == 0;
    const int fd = temp.release();
    if (::close(fd) == 0 && written &&
        ::renameat(mFolder, tempName.c_str(), mFolder, mBaseName.c_str()) == 0) {
        return true;
    }
    ::unlinkat(mFolder, tempName.c_str(), 0);
    // The folder refuses the rename (another user's file in a sticky folder, a file mounted over): the text
    // is written over the target in place.
    return written && mTargetExists && writeInPlace(text, size);
}

bool ReplacingFile::writeInPlace(const char* text, size_t size) const {
    Descriptor file(
        ::openat(mFolder, mBaseName.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int fd = file.get();
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !sameFile(st, mTargetStat)) {
        return false;
    }
    // One save at a time writes the file, from reading its earlier text to its last sync; closing the file
    // releases the lock. A lock held elsewhere for longer fails the save before anything changes.
    std::string old;
    bool ok = lockExclusively(fd) && readAll(fd, old);
    // The new size is reserved before a byte changes: a full disk fails here with the file untouched (an
    // extension is undone).
    bool touched = false;  // the file may differ from the earlier one
    if (ok && size > 0) {
        touched = size > old.size();
        ok = ::posix_fallocate(fd, 0, static_cast<off_t>(size)) == 0;
    }
    if (ok) {
        // Shortened before the sync, so that no moment leaves the new text followed by the earlier tail.
        touched = true;
        ok = writeAt(fd, text, size) &&
             (size >= old.size() || ::ftruncate(fd, static_cast<off_t>(size)) == 0) && ::fsync(fd) == 0;
    }
    if (!ok && touched && withinSizeLimit(old.size())) {
        // The earlier length and text back.
        if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && writeAt(fd, old.data(), old.size())) {
            ::fsync(fd);
        }
    }
    return ok;  // fsync has reported what the file system could
}

bool ReplacingFile::commit(bool complete) {
    if (mFile == nullptr) {
        discard();
        return false;
    }
    bool ok = complete && std::fflush(mFile) == 0 && std::ferror(mFile) == 0;
    ok = std::fclose(mFile) == 0 && ok;  // sets mText and mSize for the last time
    mFile = nullptr;
    // The whole text is at hand: a text the process may not write whole is refused before any file changes.
    ok = ok && withinSizeLimit(mSize) && replaceTarget(mText, mSize);
    discard();
    return ok;
}

void ReplacingFile::discard() {
    if (mFile != nullptr) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    std::free(mText);
    mText = nullptr;
    mSize = 0;
    closeFd(mFolder);
    closeFd(mTarget);
    mBaseName.clear();
    mTargetStat = {};
    mTargetExists = false;
}

}  // namespace vexa::textfile
