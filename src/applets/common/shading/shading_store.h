// Shading coefficient store and line access.
//
// A ShadingStore holds, per port, an offset and a gain array of layout.width x layout.height coefficients
// (row-major: coefficient of pixel x in line y at y * width + x; one byte each for 8-bit coefficients, a
// native-endian 16-bit word each for 16-bit ones). An array is allocated on first use, without throwing, and
// always holds defined values from then on: a new offset array is all 0, a new gain array all 1.0 (one
// shifted left by the gain precision, 0x40 for 8-bit gains with 6 fraction bits). These working arrays stay
// at their address for the store's life: the shading masters write into them.
//
// Beside the working arrays the store tracks, per port, the coefficients the design holds: those it was last
// given whole, or, after a load whose upload reached it and whose restore did not, that load's upload. While
// the working arrays hold them (after a hand-over, until the next change) or the design was never given any
// (the reset state), nothing else is kept. Before the working arrays change (a line written, a reset by
// Fg_AllocShading, a computation from reference images) while they hold what the design holds, those
// coefficients go to a copy: the kept arrays. They stay only while the working arrays hold something else
// and the working arrays can still reach the design: they are released when the working arrays are handed
// over whole, when a load leaves the working arrays holding what the design holds, and when the port's last
// shading master is freed (the working arrays then take the kept coefficients, since no master can hand
// anything else over any more).
//
// During a configuration load of the port (PortUploadsHeld) the store also keeps what a load that cannot
// apply the shading keys gives back: the design's coefficients from before the load and the working arrays
// as the load found them (the host's edits, which may differ from the design's). Each is kept in the working
// arrays while they do not change and in a spare pair of arrays (the kept or the saved arrays) once they do,
// one copy serving both when they are the same; the copies are taken when the load first changes the working
// arrays, so a load that leaves the coefficients alone takes no memory. Giving the design its coefficients
// from before the load back stages the reset state in a spare pair where the design had none, so the working
// arrays keep the load's upload until it is known whether the design got them back. So a port holds its two
// arrays outside a load with nothing held back from the design, one more pair while the design holds other
// coefficients than the working arrays, and at most three pairs during a load.
//
// ShadingMaster is the line-editing object the host obtains with Fg_AllocShading: a line buffer of
// width x channels ShadingLineEntry values, converted into one array row by Shad_WriteActLine, and the upload
// of the port's arrays run when line access is closed again (Shad_FreeAccess).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "shading_family.h"
#include "vexa/fg_struct.h"

class HandlerContext;

namespace vexa::shading {

class ShadingHost;

class ShadingStore {
  public:
    ShadingStore(const ShadingLayout& layout, int nrOfPorts);
    ShadingStore(const ShadingStore&) = delete;
    ShadingStore& operator=(const ShadingStore&) = delete;

    const ShadingLayout& layout() const { return layout_; }
    int nrOfPorts() const { return static_cast<int>(ports_.size()); }
    bool hasPort(int port) const { return port >= 0 && port < nrOfPorts(); }

    // Bytes per coefficient of each array (1 or 2) and bytes of one whole array.
    size_t offsetBytesPerCoefficient() const;
    size_t gainBytesPerCoefficient() const;
    size_t offsetArrayBytes() const;
    size_t gainArrayBytes() const;

    // The port's arrays, null until first needed (or for a port the store does not have).
    uint8_t* offsetArray(int port) const;
    uint8_t* gainArray(int port) const;

    // Allocate a missing array in its reset state; false (nothing changed) when memory or the port is
    // missing. An existing array is left as it is.
    bool ensureOffsetArray(int port) noexcept;
    bool ensureGainArray(int port) noexcept;

    // Reset state: every offset 0, every gain 1.0. No-ops for a missing array.
    void resetOffsets(int port) noexcept;
    void resetGains(int port) noexcept;

    // The port's working arrays are about to change: what they hold that the store still needs (the design's
    // coefficients, the arrays as a load found them) is copied first. False, with nothing changed, when the
    // memory for the copy is short (or the port is missing).
    bool beforeChange(int port) noexcept;
    // The change announced last did not happen after all (a computation refused before it wrote): a copy
    // taken for it outside a load is released again.
    void changeUndone(int port) noexcept;

    // What an upload tells the store (uploadShading, restoreBeforeLoad): it begins, a load command of it was
    // written (the design may hold part of what it hands over from then on: the file names written before
    // change nothing the design holds), it has handed the working arrays over whole (the kept arrays are
    // released outside a load).
    void uploadBegins(int port) noexcept;
    void uploadReached(int port) noexcept;
    void uploadDone(int port) noexcept;

    // The port's last shading master is freed: nothing hands the working arrays over as they are any more
    // (a computation or a load writes them whole first), so they take the coefficients the design holds and
    // the kept arrays are released.
    void lastMasterFreed(int port) noexcept;

    // A port held, as during a configuration load; see PortUploadsHeld.
    void hold(int port) noexcept;
    void release(int port) noexcept;

    // What a held load that cannot apply the shading keys gives back. The design must be given its
    // coefficients from before the load again when an upload reached it during the hold (designMoved); the
    // arrays to upload for that (the kept or saved arrays, the working arrays still as found, or a spare pair
    // set to the reset state), null when the memory for that pair is short; then, once they are handed over,
    // designGivenBack, or, when they are not (a failed upload, memory short), designNotGivenBack: the design
    // holds (part of) the load's upload, which the working arrays hold. workingAsFound puts the arrays as the
    // load found them back into the working arrays, whatever the upload did, keeping what the design holds.
    struct Arrays {
        const uint8_t* offset = nullptr;
        const uint8_t* gain = nullptr;
    };
    bool designMoved(int port) const;
    Arrays designBeforeLoad(int port) noexcept;
    void designGivenBack(int port) noexcept;
    void designNotGivenBack(int port) noexcept;
    void workingAsFound(int port) noexcept;

    // Reset values and limits of the coefficients.
    uint32_t gainOne() const { return 1u << layout_.gainPrecision; }
    uint32_t offsetMax() const { return (1u << layout_.offsetResolution) - 1; }
    uint32_t gainMax() const { return (1u << layout_.gainResolution) - 1; }

  private:
    struct Free {
        void operator()(uint8_t* p) const noexcept;
    };
    using Array = std::unique_ptr<uint8_t, Free>;
    // Where a set of coefficients the store tracks is: the reset state (no array), the working arrays or one
    // of the two spare pairs.
    enum class Slot : uint8_t { Reset, Working, Kept, Saved };
    struct Port {
        Array offset;  // the working arrays
        Array gain;
        Array keptOffset;
        Array keptGain;
        Array savedOffset;
        Array savedGain;
        Slot given = Slot::Reset;  // what the design holds; outside a hold Reset, Working or Kept
        // The design holds the load's upload, which no restore gave back (set during a hold only).
        bool givenUpload = false;
        bool copiedNow = false;  // the last beforeChange outside a hold took the kept arrays
        // During a hold: where the design's coefficients from before the load are, whether a load command of
        // an upload was written, where the arrays as found are (never Reset).
        bool held = false;
        bool moved = false;
        Slot beforeLoad = Slot::Reset;
        Slot found = Slot::Working;
    };
    Array& offsetsOf(Port& p, Slot s) noexcept;
    Array& gainsOf(Port& p, Slot s) noexcept;
    // A tracked set of coefficients is in the slot; a slot that none is in: a spare pair (Kept, else Saved),
    // Reset when none.
    static bool inUse(const Port& p, Slot s) noexcept;
    static Slot unused(const Port& p) noexcept;
    // Frees the spare pairs no tracked set is in.
    void releaseUnused(Port& p) noexcept;
    bool ensureOffsets(Array& a) noexcept;
    bool ensureGains(Array& a) noexcept;
    // The working arrays copied into `offset` and `gain` (allocated when missing); false, with both left as
    // they were, when memory is short.
    bool copyWorking(const Port& p, Array& offset, Array& gain) noexcept;
    static void copyInto(uint8_t* to, const Array& from, size_t bytes) noexcept;
    ShadingLayout layout_;
    std::vector<Port> ports_;
};

// Holds a port for its lifetime (a configuration load of the port); a null store holds nothing. When it ends,
// the copies only the load needed are released.
class PortUploadsHeld {
  public:
    PortUploadsHeld(ShadingStore* store, int port) noexcept : store_(store), port_(port) {
        if (store_ != nullptr)
            store_->hold(port_);
    }
    ~PortUploadsHeld() {
        if (store_ != nullptr)
            store_->release(port_);
    }
    PortUploadsHeld(const PortUploadsHeld&) = delete;
    PortUploadsHeld& operator=(const PortUploadsHeld&) = delete;

  private:
    ShadingStore* store_;
    int port_;
};

}  // namespace vexa::shading

// One value slot of the line buffer.
struct ShadingLineEntry {
    float offset = 0.0f;  // set by Shad_SetSubValueLine
    float gain = 0.0f;    // set by Shad_SetMultValueLine
    bool deadpixel = false;
    bool offset_valid = false;
    bool gain_valid = false;
    bool deadpixel_valid = false;
};

// The line-editing object of one port. The leading fields are the ones every shading applet hands out; the
// trailing ones tie the object to its applet and port.
struct ShadingMaster_s {
    int width = 0;     // pixels per line
    int height = 0;    // line count reported by Shad_GetMaxLine
    int channels = 0;  // values per pixel
    int offset_resolution = 0;
    int offset_precision = 0;
    int gain_resolution = 0;
    int gain_precision = 0;
    void* offset_array = nullptr;
    void* gain_array = nullptr;
    ShadingLineEntry* current_line = nullptr;  // width x channels entries, owned by the master
    // Upload of the master's port, run by Shad_FreeAccess: a pointer to a member function without arguments
    // or result, so this slot has the size and alignment the host expects and `access` and the fields after
    // it sit where the host looks for them. Set by Fg_AllocShading to uploadPort; failures are thrown as int
    // codes.
    void (ShadingMaster_s::*writeShadingArraysToHardware)() = nullptr;
    bool access = false;  // line editing open (between Shad_GetAccess and Shad_FreeAccess)

    HandlerContext* context = nullptr;
    vexa::shading::ShadingHost* host = nullptr;
    int port = 0;
    int arrayHeight = 0;  // rows of the master's arrays (lines Shad_WriteActLine accepts)
    int arrayWidth = 0;   // coefficients per array row

    // Uploads the arrays of `port` through `context` and `host` (uploadShading); -2070 without them.
    void uploadPort();
};

namespace vexa::shading {

// The shading entry points. Results are returned, never thrown; an integer code thrown by the upload is
// returned by Shad_FreeAccess. Other exceptions (out of memory while talking to the host) pass on.
//
// Fg_AllocShading: port must be a port of the host's store (else null, *code -1); the `set` argument is
// ignored. The master and its line buffer are allocated, the port's arrays made available and, where the
// reset would lose what the design holds, those coefficients copied (ShadingStore::beforeChange) before
// anything is reset, so a null result for memory short (*code -2020) leaves the arrays as they were.
// Otherwise both arrays of the port are reset and the new master (access closed) is returned; it belongs to
// the caller until Fg_FreeShading. `code` may be null.
//
// These functions take the master as given; an applet object hands out and takes back its masters through
// HeldMasters (below), which refuses every pointer it does not hold before anything reads it.
//
// Shad_WriteActLine: an offset becomes lineCoefficient of the value, at most one below the dead-pixel mark
// (the largest offset coefficient), which only a dead-pixel mark writes. The first line written after a
// hand-over first copies the coefficients the design holds (ShadingStore::beforeChange); -2020, with nothing
// written and the line buffer as it was, when that copy's memory is short.
ShadingMaster* Fg_AllocShading(HandlerContext& ctx, ShadingHost& host, int set, int port,
                               int* code = nullptr) noexcept;
int Fg_FreeShading(ShadingMaster* sm) noexcept;
int Shad_SetSubValueLine(ShadingMaster* sm, int x, int channel, float sub) noexcept;
int Shad_SetMultValueLine(ShadingMaster* sm, int x, int channel, float mult) noexcept;
int Shad_SetFixedPatternNoiseLine(ShadingMaster* sm, int x, int channel, int on) noexcept;
int Shad_GetMaxLine(ShadingMaster* sm) noexcept;
int Shad_GetAccess(ShadingMaster* sm) noexcept;
int Shad_FreeAccess(ShadingMaster* sm);
int Shad_WriteActLine(ShadingMaster* sm, int line) noexcept;

// The masters an applet object handed to the host and the host has not freed. The applet object's shading
// entry points take a master only when its own set holds it: a freed one, one never handed out, another
// object's, or null is refused with -2070 before the pointer is read. The masters the host leaves are freed
// with the set (at Fg_FreeGrabber, when the applet object goes).
//
// A master the host frees is emptied (its line buffer freed, its array and applet pointers cleared), but its
// own small block stays taken until the set has handed out kFreedKeptFor more masters: until then no master
// of any applet object in the process can be handed out at its address, so a pointer the host freed is
// refused also after new allocations and never reaches the master handed out next. Freed blocks are let go
// only when the set allocates, so a host that allocates and frees in a loop keeps at most kFreedKeptFor.
class HeldMasters {
  public:
    static constexpr uint64_t kFreedKeptFor = 128;

    HeldMasters() = default;
    HeldMasters(const HeldMasters&) = delete;
    HeldMasters& operator=(const HeldMasters&) = delete;
    ~HeldMasters();

    // Fg_AllocShading, the new master held; null, with nothing changed, when memory for either is short
    // (*code -2020) or Fg_AllocShading gives none (its code).
    ShadingMaster* allocate(HandlerContext& ctx, ShadingHost& host, int set, int port,
                            int* code = nullptr) noexcept;
    bool holds(const ShadingMaster* sm) const noexcept;
    // Fg_FreeShading of a held master, which the set no longer holds afterwards; -2070 for any other. When it
    // was the last master of its port, the port's store is told (ShadingStore::lastMasterFreed).
    int release(ShadingMaster* sm) noexcept;

  private:
    struct Entry {
        ShadingMaster* master;
        bool held;            // handed out and not freed; otherwise an emptied block kept after its free
        uint64_t freedAfter;  // the set's allocation count when it was freed
    };
    // Lets go of the blocks freed kFreedKeptFor or more allocations ago.
    void dropFreedBlocks() noexcept;
    std::vector<Entry> masters_;  // the held masters and the freed blocks still kept
    uint64_t allocations_ = 0;
};

// Conversion of one line-buffer value into a coefficient: value x 2^precision + 0.5, truncated, clamped to
// 0 .. 2^resolution - 1 (NaN gives 0).
uint32_t lineCoefficient(float value, int resolution, int precision) noexcept;

}  // namespace vexa::shading
