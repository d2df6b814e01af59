#include "replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace vexa::textfile {

bool ReplacingFile::open(const char* target) {
    discard();
    if (target == nullptr) {
        return false;
    }
    mTargetName = target;

    // An existing target must be a writable regular file, as it would be for writing it in place; a link
    // is followed, and the finished file keeps the target's permissions.
    struct stat st {};
    const bool exists = ::stat(target, &st) == 0;
    if (exists) {
        char* resolved = ::realpath(target, nullptr);
        if (resolved != nullptr) {
            mTargetName = resolved;
            std::free(resolved);
        }
    }
    if (exists && (!S_ISREG(st.st_mode) || ::access(target, W_OK) != 0)) {
        return false;
    }
    const int fd = createTempBeside(mTargetName, mTempName);
    if (fd >= 0) {
        if (exists) {
            ::fchmod(fd, st.st_mode & 07777);
        }
        mFile = ::fdopen(fd, "w");
        if (mFile == nullptr) {
            ::close(fd);
            discard();
        }
    } else if (exists) {
        // No file can be made beside the target (a directory the user may not write, holding a file they
        // may): the lines are kept in memory and written over the target in place by commit.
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

bool ReplacingFile::commitInPlace(bool complete) {
    // The whole text is at hand: the target is truncated and written only now, so an incomplete save never
    // touches it.
    bool ok = complete && std::fflush(mFile) == 0 && std::ferror(mFile) == 0;
    std::fclose(mFile);  // sets mInPlaceText and mInPlaceSize for the last time
    mFile = nullptr;
    if (ok) {
        const int fd = ::open(mTargetName.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        ok = fd >= 0;
        for (size_t done = 0; ok && done < mInPlaceSize;) {
            const ssize_t n = ::write(fd, mInPlaceText + done, mInPlaceSize - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            ok = n > 0;
            done += ok ? static_cast<size_t>(n) : 0;
        }
        if (fd >= 0 && (::fsync(fd) != 0 || ::close(fd) != 0)) {
            ok = false;
        }
    }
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
    if (ok && std::rename(mTempName.c_str(), mTargetName.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        ::unlink(mTempName.c_str());
    }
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
