// A save that replaces its target only when it is complete, shared by the configuration and lookup-table
// writers.
//
// open() makes a temporary file with a short name of its own beside the target (in the target's directory);
// nothing reaches the target until commit() flushes and syncs the finished file and renames it over the
// target. A save dropped or failing at any step removes its temporary file and leaves the target as it was.
// An existing target must be a writable regular file; a link is followed, and the finished file keeps the
// target's permissions. Where no file can be made beside an existing, writable target (its directory is not
// writable), the lines are kept in memory and commit() writes them over the target in place, again only when
// the save is complete.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vexa::textfile {

class ReplacingFile {
  public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // An uncommitted save is dropped.
    ~ReplacingFile() { discard(); }

    // Starts a save of `target`, dropping an uncommitted one. False, holding no file, for a null name, a
    // target that exists but is no writable regular file, or when no file can be made.
    bool open(const char* target);
    // The file the lines go to while a save is open; null otherwise.
    FILE* file() const { return mFile; }
    bool isOpen() const { return mFile != nullptr; }
    // Finishes the save: when `complete` and every step succeeds (flush, sync, rename or the in-place
    // write), the target holds the new file and the result is true. Otherwise false, with the target
    // untouched and the temporary file removed. The save is closed either way.
    bool commit(bool complete);
    // Drops an uncommitted save: the temporary file is removed, the target stays as it was.
    void discard();

  private:
    // Creates a new file with a short unique name in the directory of `target`; the descriptor (its name in
    // `tempName`), or -1.
    static int createTempBeside(const std::string& target, std::string& tempName);
    bool commitInPlace(bool complete);
    void releaseInPlace();

    FILE* mFile = nullptr;
    std::string mTargetName;  // the file that commit replaces
    std::string mTempName;    // the temporary file beside it
    bool mInPlace = false;    // the lines go to memory and then over the target in place
    char* mInPlaceText = nullptr;
    size_t mInPlaceSize = 0;
};

}  // namespace vexa::textfile
