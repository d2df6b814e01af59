// A save that replaces its target only when it is complete, shared by the configuration and lookup-table
// writers.
//
// open() makes a temporary file with a short name of its own beside the target (in the target's directory),
// with the target's owner, group and permissions; nothing reaches the target until commit() flushes and
// syncs the finished file and renames it over the target. A save dropped or failing at any step removes its
// temporary file and leaves the target as it was. An existing target must be a writable regular file. A link
// is followed, also to a file not there yet, which the save then creates; the link stays.
//
// Where renaming would change what the target is, or cannot be done, the target is written in place instead,
// again only when the save is complete: a target with other names (hard links), one whose owner or group the
// new file cannot be given (another user's file shared with the saver, also in a sticky directory), one
// beside which no file can be made (its directory is not writable), and one over which the rename is refused
// (a file mounted over the name). The lines are then kept in memory; commit() reserves the new size first,
// so that a full disk or a file-size limit fails with the target untouched, and on any later failure writes
// the earlier text back, so that a failed save never leaves the target cut.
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
    // write), the target holds the new file and the result is true. Otherwise false, with the target as it
    // was and the temporary file removed. The save is closed either way.
    bool commit(bool complete);
    // Drops an uncommitted save: the temporary file is removed, the target stays as it was.
    void discard();

  private:
    // Creates a new file with a short unique name in the directory of `target`; the descriptor (its name in
    // `tempName`), or -1.
    static int createTempBeside(const std::string& target, std::string& tempName);
    // Writes `size` bytes over the target in place; false, with the target's earlier text and length back,
    // when any step fails.
    bool writeInPlace(const char* text, size_t size) const;
    bool commitInPlace(bool complete);
    void releaseInPlace();

    FILE* mFile = nullptr;
    std::string mTargetName;     // the file that commit replaces (a link's end)
    std::string mTempName;       // the temporary file beside it
    bool mTargetExists = false;  // the target was there when the save started
    bool mInPlace = false;       // the lines go to memory and then over the target in place
    char* mInPlaceText = nullptr;
    size_t mInPlaceSize = 0;
};

}  // namespace vexa::textfile
