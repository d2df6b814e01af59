// A save that replaces its target only when it is complete, shared by the configuration and lookup-table
// writers.
//
// The target is reached as the system protects files: open() walks its name one folder at a time by
// descriptors, reading each link itself, and refuses a link that sits in a sticky folder everyone may write
// and belongs neither to the saving process's user nor to the folder's owner (the kernel's rule for such
// folders, applied whatever the system's own setting). Every other link is followed, also to a file not
// there yet, which the save then creates; the link stays. Everything after acts inside the target's folder
// by descriptor, so a link swapped in later is never followed. An existing target must be a writable
// regular file.
//
// The lines are kept in memory; nothing is written before commit(), which refuses a text larger than the
// process's file-size limit before it creates or writes any file. The new file is then made beside the
// target exclusively, mode 0600, with a name nobody can guess, and given the target's owner, group, mode,
// access ACL and other extended attributes before its first byte (a new target: the mode and ACL an open
// with mode 0666 gives there, that is 0666 less the umask, or the folder's default ACL limited by 0666); it
// is synced and renamed over the target.
//
// Where renaming would change what the target is, or cannot be done, the target is written in place instead:
// a target with other names (hard links), one whose owner, group or attributes the new file cannot be given
// (another user's file shared with the saver, also in a sticky folder), one beside which no file can be made
// (its folder is not writable), and one over which the rename is refused (a file mounted over the name).
// The in-place write holds an exclusive lock (flock) on the target from reading its earlier text to its
// last sync, so saves at once never mix; a lock that another process holds on the file for more than about a
// second fails the save with the target untouched (any reader of the file may lock it). It reserves the new
// size first, so that a full disk fails with the target untouched, shortens the file before syncing it, and
// on any later failure writes the earlier text back, so that a failed save never leaves the target cut.
#pragma once

#include <sys/stat.h>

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

    // Starts a save of `target`, dropping an uncommitted one. False, holding nothing, for a null name, a
    // name that cannot be walked (a missing folder, a loop of links, a link refused as above), or a target
    // that exists but is no writable regular file.
    bool open(const char* target);
    // The file the lines go to while a save is open (in memory); null otherwise.
    FILE* file() const { return mFile; }
    bool isOpen() const { return mFile != nullptr; }
    // Finishes the save: when `complete` and every step succeeds (the size limit, the new file, its sync and
    // rename, or the in-place write), the target holds the new text and the result is true. Otherwise false,
    // with the target as it was and no temporary file left. The save is closed either way.
    bool commit(bool complete);
    // Drops an uncommitted save: nothing is written, the target stays as it was; also what commit and a
    // refused open call to let go of the save's memory and descriptors.
    void discard();

  private:
    // Walks `target` to its folder and base name; false where it must not or cannot be saved.
    bool findTarget(const char* target);
    // Writes `size` bytes through a new file renamed over the target, or in place where that cannot be.
    bool replaceTarget(const char* text, size_t size) const;
    // Gives the new file `fd` the target's owner, group, extended attributes and mode (a new target: those
    // an open would give); false where the process may not.
    bool takeTargetsAttributes(int fd) const;
    // Writes `size` bytes over the target in place; false, with the target's earlier text and length back,
    // when any step fails.
    bool writeInPlace(const char* text, size_t size) const;

    FILE* mFile = nullptr;  // the memory the lines go to
    char* mText = nullptr;
    size_t mSize = 0;
    int mFolder = -1;            // the target's folder (a descriptor for walking, O_PATH)
    int mTarget = -1;            // the target itself when it exists (O_PATH)
    std::string mBaseName;       // the target's name in its folder (a link's end)
    struct stat mTargetStat {};  // the target when the save started
    bool mTargetExists = false;
};

}  // namespace vexa::textfile
