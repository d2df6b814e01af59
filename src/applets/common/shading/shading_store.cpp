// Shading coefficient store and line access.
#include "shading_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "shading_upload.h"
#include "vexa/fg_errors.h"

namespace vexa::shading {

namespace {

// Any resolution above 8 bits takes a 16-bit word, so 10 and 12 bits also get 2 bytes.
size_t bytesFor(int resolution) {
    return resolution > 8 ? 2 : 1;
}

// count is in coefficients, not bytes, and the 8-bit path keeps only the low byte of value. A
// 16-bit value whose two bytes match, such as 0, needs one memset. Gain 1.0 at precision 6 is 64 =
// 0x0040, so the word loop runs, writing native byte order.
void fillCoefficients(uint8_t* array, size_t count, size_t bytesPerCoefficient, uint32_t value) noexcept {
    if (bytesPerCoefficient == 1) {
        std::memset(array, static_cast<int>(value), count);
        return;
    }
    const auto word = static_cast<uint16_t>(value);
    if ((word & 0xFF) == (word >> 8)) {
        std::memset(array, word & 0xFF, count * 2);
        return;
    }
    for (size_t i = 0; i < count; ++i) std::memcpy(array + i * 2, &word, 2);
}

// index counts coefficients. A 16-bit value goes through memcpy in native byte order, so the array
// needs no word alignment; bits above the coefficient size are dropped by the casts.
void storeCoefficient(void* array, size_t index, size_t bytesPerCoefficient, uint32_t value) noexcept {
    auto* bytes = static_cast<uint8_t*>(array);
    if (bytesPerCoefficient == 1) {
        bytes[index] = static_cast<uint8_t>(value);
    } else {
        const auto word = static_cast<uint16_t>(value);
        std::memcpy(bytes + index * 2, &word, 2);
    }
}

// Checks shared by the three setters: master, open access, pixel and channel inside the line.
ShadingLineEntry* entryOf(ShadingMaster* sm, int x, int channel) noexcept {
    if (sm == nullptr || !sm->access || sm->current_line == nullptr)
        return nullptr;
    if (x < 0 || x >= sm->width || channel < 0 || channel >= sm->channels)
        return nullptr;
    // Channels are stored in reverse within a pixel: with 3 channels, channel 0 of pixel x is
    // entry x * 3 + 2 and channel 2 is entry x * 3.
    const size_t index = static_cast<size_t>(x) * static_cast<size_t>(sm->channels) +
                         static_cast<size_t>(sm->channels - 1 - channel);
    return &sm->current_line[index];
}

}  // namespace

// ---- store

void ShadingStore::Free::operator()(uint8_t* p) const noexcept {
    // The arrays come from calloc and malloc, so they are released with free.
    std::free(p);
}

// A non-positive port count gives no ports, and every per-port call then fails its hasPort check.
ShadingStore::ShadingStore(const ShadingLayout& layout, int nrOfPorts)
    : layout_(layout), ports_(nrOfPorts > 0 ? static_cast<size_t>(nrOfPorts) : 0) {}

size_t ShadingStore::offsetBytesPerCoefficient() const {
    return bytesFor(layout_.offsetResolution);
}
size_t ShadingStore::gainBytesPerCoefficient() const {
    return bytesFor(layout_.gainResolution);
}
// width x height x coefficient bytes. The default layout, 16384 x 8192 at 8 bits, gives 134217728
// bytes per array.
size_t ShadingStore::offsetArrayBytes() const {
    return static_cast<size_t>(layout_.width) * static_cast<size_t>(layout_.height) *
           offsetBytesPerCoefficient();
}
size_t ShadingStore::gainArrayBytes() const {
    return static_cast<size_t>(layout_.width) * static_cast<size_t>(layout_.height) *
           gainBytesPerCoefficient();
}

// Null for an unknown port and for an array not yet allocated.
uint8_t* ShadingStore::offsetArray(int port) const {
    return hasPort(port) ? ports_[static_cast<size_t>(port)].offset.get() : nullptr;
}
uint8_t* ShadingStore::gainArray(int port) const {
    return hasPort(port) ? ports_[static_cast<size_t>(port)].gain.get() : nullptr;
}

// Allocates only an empty array; calloc's zeros are already the reset offsets. An existing array
// is left as it is.
bool ShadingStore::ensureOffsets(Array& a) noexcept {
    if (!a) {
        auto* p = static_cast<uint8_t*>(std::calloc(offsetArrayBytes(), 1));  // offsets start at 0
        if (p == nullptr)
            return false;
        a.reset(p);
    }
    return true;
}

bool ShadingStore::ensureGains(Array& a) noexcept {
    if (!a) {
        // Unlike offsets, the reset gain is not zero, so the new array is filled with gainOne()
        // before the store takes ownership.
        auto* p = static_cast<uint8_t*>(std::malloc(gainArrayBytes()));
        if (p == nullptr)
            return false;
        fillCoefficients(p, gainArrayBytes() / gainBytesPerCoefficient(), gainBytesPerCoefficient(),
                         gainOne());
        a.reset(p);
    }
    return true;
}

bool ShadingStore::ensureOffsetArray(int port) noexcept {
    return hasPort(port) && ensureOffsets(ports_[static_cast<size_t>(port)].offset);
}

bool ShadingStore::ensureGainArray(int port) noexcept {
    return hasPort(port) && ensureGains(ports_[static_cast<size_t>(port)].gain);
}

// Precondition: from holds an array of at least bytes bytes.
void ShadingStore::copyInto(uint8_t* to, const Array& from, size_t bytes) noexcept {
    std::memcpy(to, from.get(), bytes);
}

// Reuses destination arrays that already exist and allocates only missing ones. On failure it
// frees only what it allocated here, so no slot is left with half a new pair.
bool ShadingStore::copyWorking(const Port& p, Array& offset, Array& gain) noexcept {
    const bool hadOffset = static_cast<bool>(offset);
    const bool hadGain = static_cast<bool>(gain);
    if (!hadOffset)
        offset.reset(static_cast<uint8_t*>(std::malloc(offsetArrayBytes())));
    if (!hadGain)
        gain.reset(static_cast<uint8_t*>(std::malloc(gainArrayBytes())));
    if (!offset || !gain) {
        if (!hadOffset)
            offset.reset();
        if (!hadGain)
            gain.reset();
        return false;
    }
    copyInto(offset.get(), p.offset, offsetArrayBytes());
    copyInto(gain.get(), p.gain, gainArrayBytes());
    return true;
}

// Slot::Kept and Slot::Saved pick their copies; every other slot, Working included, maps to the
// working arrays.
ShadingStore::Array& ShadingStore::offsetsOf(Port& p, Slot s) noexcept {
    return s == Slot::Kept ? p.keptOffset : s == Slot::Saved ? p.savedOffset : p.offset;
}

ShadingStore::Array& ShadingStore::gainsOf(Port& p, Slot s) noexcept {
    return s == Slot::Kept ? p.keptGain : s == Slot::Saved ? p.savedGain : p.gain;
}

bool ShadingStore::inUse(const Port& p, Slot s) noexcept {
    // A copy is in use while the design was given it or, during a hold only, while it holds the
    // arrays from before the load or the arrays as found.
    return p.given == s || (p.held && (p.beforeLoad == s || p.found == s));
}

// Reset stands for "no spare": both copies are in use.
ShadingStore::Slot ShadingStore::unused(const Port& p) noexcept {
    if (!inUse(p, Slot::Kept))
        return Slot::Kept;
    if (!inUse(p, Slot::Saved))
        return Slot::Saved;
    return Slot::Reset;
}

// Only the Kept and Saved copies are ever freed here; the working arrays stay.
void ShadingStore::releaseUnused(Port& p) noexcept {
    for (Slot s : {Slot::Kept, Slot::Saved}) {
        if (!inUse(p, s)) {
            offsetsOf(p, s).reset();
            gainsOf(p, s).reset();
        }
    }
}

// Must run before any change to the working arrays. Outside a hold, if the design holds the
// working arrays, they are first copied to the kept pair, because the change would lose what the
// design has. copiedNow marks a copy made by this call so that changeUndone can drop it.
bool ShadingStore::beforeChange(int port) noexcept {
    if (!hasPort(port))
        return false;
    Port& p = ports_[static_cast<size_t>(port)];
    p.copiedNow = false;
    if (!ensureOffsets(p.offset) || !ensureGains(p.gain))
        return false;
    if (!p.held) {
        if (p.given == Slot::Working) {
            if (!copyWorking(p, p.keptOffset, p.keptGain))
                return false;
            p.given = Slot::Kept;
            p.copiedNow = true;
        }
        return true;
    }
    // What a failed load gives back, and a load's upload the design holds, go to one copy.
    const bool upload = p.given == Slot::Working && p.givenUpload;
    // During a hold, every reference to the working arrays (as found, from before the load, or an
    // upload the design took) moves to one spare copy. With no spare, or when the copy cannot be
    // allocated, it returns false and the references are unchanged.
    if (p.found == Slot::Working || p.beforeLoad == Slot::Working || upload) {
        const Slot spare = unused(p);
        if (spare == Slot::Reset || !copyWorking(p, offsetsOf(p, spare), gainsOf(p, spare)))
            return false;
        for (Slot* s : {&p.found, &p.beforeLoad})
            if (*s == Slot::Working)
                *s = spare;
        if (upload)
            p.given = spare;
    }
    if (p.given == Slot::Working) {
        // The design holds what the load gave it, which the store has no more once the arrays change; a
        // failed load gives it the coefficients from before the load.
        p.given = p.beforeLoad;
    }
    return true;
}

// Undoes only a copy made by the latest beforeChange. Outside a hold the design still holds the
// unchanged working arrays, so given goes back to Working.
void ShadingStore::changeUndone(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    if (!p.copiedNow)
        return;
    p.copiedNow = false;
    p.keptOffset.reset();
    p.keptGain.reset();
    p.given = Slot::Working;
}

void ShadingStore::uploadBegins(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    // Once an upload has begun, a later changeUndone no longer drops the kept copy.
    p.copiedNow = false;
}

void ShadingStore::uploadReached(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    // Only during a hold: records that the design took one of the load's uploads, which
    // designMoved reports.
    if (p.held)
        p.moved = true;
}

void ShadingStore::uploadDone(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    // The design now holds the working arrays. Outside a hold, copies nothing refers to any more
    // are freed; during a hold they stay for a possible give-back.
    p.given = Slot::Working;
    p.givenUpload = false;
    if (!p.held)
        releaseUnused(p);
}

void ShadingStore::lastMasterFreed(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    // Acts only outside a hold, when the design still holds the kept copy. The working arrays,
    // possibly changed by line edits that never reached the design, are overwritten from it so
    // they match the design again.
    if (p.held || p.given != Slot::Kept)
        return;
    copyInto(p.offset.get(), p.keptOffset, offsetArrayBytes());
    copyInto(p.gain.get(), p.keptGain, gainArrayBytes());
    p.given = Slot::Working;
    p.copiedNow = false;
    releaseUnused(p);
}

void ShadingStore::hold(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    p.held = true;
    p.moved = false;
    p.givenUpload = false;
    // What the design holds when the hold starts becomes what must be given back; the arrays as
    // found are the working ones until something moves them.
    p.beforeLoad = p.given;
    p.found = Slot::Working;
}

void ShadingStore::release(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    p.held = false;
    p.moved = false;
    p.givenUpload = false;
    p.beforeLoad = Slot::Reset;
    p.found = Slot::Working;
    // Outside a hold the design's copy is the kept arrays.
    if (p.given == Slot::Saved) {
        std::swap(p.keptOffset, p.savedOffset);
        std::swap(p.keptGain, p.savedGain);
        p.given = Slot::Kept;
    }
    releaseUnused(p);
}

bool ShadingStore::designMoved(int port) const {
    return hasPort(port) && ports_[static_cast<size_t>(port)].held && ports_[static_cast<size_t>(port)].moved;
}

ShadingStore::Arrays ShadingStore::designBeforeLoad(int port) noexcept {
    if (!hasPort(port))
        return {};
    Port& p = ports_[static_cast<size_t>(port)];
    // The arrays the design held before the hold. When that was the reset state, a spare pair is
    // filled with zero offsets and gain 1.0. Returns nulls when no spare is free or allocation
    // fails.
    if (p.beforeLoad != Slot::Reset)
        return {offsetsOf(p, p.beforeLoad).get(), gainsOf(p, p.beforeLoad).get()};
    // The reset state, staged in a spare pair: the working arrays keep the load's upload until the design
    // has the reset state back.
    const Slot spare = unused(p);
    if (spare == Slot::Reset)
        return {};
    Array& offset = offsetsOf(p, spare);
    Array& gain = gainsOf(p, spare);
    // A new array holds the reset state already.
    const bool hadOffset = static_cast<bool>(offset);
    const bool hadGain = static_cast<bool>(gain);
    if (!ensureOffsets(offset) || !ensureGains(gain))
        return {};
    if (hadOffset)
        fillCoefficients(offset.get(), offsetArrayBytes() / offsetBytesPerCoefficient(),
                         offsetBytesPerCoefficient(), 0);
    if (hadGain)
        fillCoefficients(gain.get(), gainArrayBytes() / gainBytesPerCoefficient(), gainBytesPerCoefficient(),
                         gainOne());
    return {offset.get(), gain.get()};
}

void ShadingStore::designGivenBack(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    // The design holds the pre-load arrays again, so no upload from the hold is counted any more.
    p.given = p.beforeLoad;
    p.givenUpload = false;
    p.moved = false;
}

void ShadingStore::designNotGivenBack(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    // Acts only during a hold, after an upload reached the design, and only once.
    if (!p.held || !p.moved || p.givenUpload)
        return;
    // The working arrays hold what the load's uploads took; workingAsFound keeps them as the design's.
    p.given = Slot::Working;
    p.givenUpload = true;
}

void ShadingStore::workingAsFound(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    if (!p.held || p.found == Slot::Working)
        return;
    // Brings the arrays as found back into the working arrays.
    const Slot from = p.found;
    Array& offset = offsetsOf(p, from);
    Array& gain = gainsOf(p, from);
    // With the working arrays still referenced, contents are swapped in place and the labels
    // follow the data. For example, given == Working and from == Saved leave given == Saved, while
    // a beforeLoad of Saved becomes Working.
    if (p.given == Slot::Working || p.beforeLoad == Slot::Working) {
        // What the working arrays hold is still needed: it changes places with the arrays as found.
        std::swap_ranges(p.offset.get(), p.offset.get() + offsetArrayBytes(), offset.get());
        std::swap_ranges(p.gain.get(), p.gain.get() + gainArrayBytes(), gain.get());
        for (Slot* s : {&p.given, &p.beforeLoad})
            *s = *s == Slot::Working ? from : *s == from ? Slot::Working : *s;
    } else {
        copyInto(p.offset.get(), offset, offsetArrayBytes());
        copyInto(p.gain.get(), gain, gainArrayBytes());
        for (Slot* s : {&p.given, &p.beforeLoad})
            if (*s == from)
                *s = Slot::Working;
    }
    p.found = Slot::Working;
    releaseUnused(p);
}

// Does nothing when the port has no offset array yet.
void ShadingStore::resetOffsets(int port) noexcept {
    if (uint8_t* a = offsetArray(port))
        fillCoefficients(a, offsetArrayBytes() / offsetBytesPerCoefficient(), offsetBytesPerCoefficient(), 0);
}

void ShadingStore::resetGains(int port) noexcept {
    if (uint8_t* a = gainArray(port))
        fillCoefficients(a, gainArrayBytes() / gainBytesPerCoefficient(), gainBytesPerCoefficient(),
                         gainOne());
}

// ---- line access

uint32_t lineCoefficient(float value, int resolution, int precision) noexcept {
    // Scales by 2^precision and rounds half up: gain 1.5 at precision 6 gives 96.5, stored as 96.
    // Saturates at 2^resolution - 1, which is 255 for 8 bits.
    const double top = std::ldexp(1.0, resolution);  // first value that no longer fits
    const double v = static_cast<double>(value) * std::ldexp(1.0, precision) + 0.5;
    if (v >= top)
        return static_cast<uint32_t>(top) - 1;
    if (!(v >= 0.0))  // negative or NaN
        return 0;
    return static_cast<uint32_t>(v);
}

ShadingMaster* Fg_AllocShading(HandlerContext& ctx, ShadingHost& host, int /*set*/, int port,
                               int* code) noexcept {
    // code may be null, and then results go to a local. The first code covers port and layout
    // refusals; allocation failures switch it to -2020.
    int ignored = FG_OK;
    int& result = code != nullptr ? *code : ignored;
    result = FG_ERR_SHADING_ALLOC;
    ShadingStore& store = host.shadingStore();
    if (!store.hasPort(port))
        return nullptr;
    const ShadingLayout& layout = store.layout();
    if (layout.width <= 0 || layout.channels <= 0)
        return nullptr;

    // Everything that can fail comes first, so a failure leaves the arrays as they were.
    result = FG_ERR_NOT_ENOUGH_MEMORY;
    auto* sm = new (std::nothrow) ShadingMaster();
    if (sm == nullptr)
        return nullptr;
    // One value-initialised entry per pixel and channel, so every valid flag starts false.
    const size_t entries = static_cast<size_t>(layout.width) * static_cast<size_t>(layout.channels);
    sm->current_line = new (std::nothrow) ShadingLineEntry[entries]();
    // Recorded before ensure*, because an array allocated now is already in its reset state and
    // needs neither a copy nor a reset.
    const bool hadOffsets = store.offsetArray(port) != nullptr;
    const bool hadGains = store.gainArray(port) != nullptr;
    if (sm->current_line == nullptr || !store.ensureOffsetArray(port) || !store.ensureGainArray(port)) {
        delete[] sm->current_line;
        delete sm;
        return nullptr;
    }

    // The copy the reset may need comes last of what can fail. A new array already holds the reset state.
    if ((hadOffsets || hadGains) && !store.beforeChange(port)) {
        delete[] sm->current_line;
        delete sm;
        return nullptr;
    }
    // A successful allocation leaves the port's working coefficients reset: offsets 0 and gains
    // 1.0.
    if (hadOffsets)
        store.resetOffsets(port);
    if (hadGains)
        store.resetGains(port);

    sm->width = layout.width;
    // height reports maxLine to the host, while Shad_WriteActLine checks lines against
    // arrayHeight.
    sm->height = layout.maxLine;
    sm->channels = layout.channels;
    sm->offset_resolution = layout.offsetResolution;
    sm->offset_precision = layout.offsetPrecision;
    sm->gain_resolution = layout.gainResolution;
    sm->gain_precision = layout.gainPrecision;
    sm->offset_array = store.offsetArray(port);
    sm->gain_array = store.gainArray(port);
    sm->writeShadingArraysToHardware = &ShadingMaster::uploadPort;
    // Line setters refuse until Shad_GetAccess opens access.
    sm->access = false;
    sm->context = &ctx;
    sm->host = &host;
    sm->port = port;
    sm->arrayHeight = layout.height;
    sm->arrayWidth = layout.width;
    result = FG_OK;
    return sm;
}

// Frees only the master and its line buffer; the port's arrays stay in the store.
int Fg_FreeShading(ShadingMaster* sm) noexcept {
    if (sm == nullptr)
        return FG_ERR_INVALID_PARAMETER;
    delete[] sm->current_line;
    delete sm;
    return FG_OK;
}

// ---- masters held by an applet object

HeldMasters::~HeldMasters() {
    for (const Entry& e : masters_) Fg_FreeShading(e.master);
}

void HeldMasters::dropFreedBlocks() noexcept {
    // Held masters stay, and so do freed blocks released fewer than kFreedKeptFor allocations ago.
    // partition moves those to the front, and everything after it is deleted for good.
    const auto dropped = std::partition(masters_.begin(), masters_.end(), [this](const Entry& e) {
        return e.held || allocations_ - e.freedAfter < kFreedKeptFor;
    });
    for (auto e = dropped; e != masters_.end(); ++e) Fg_FreeShading(e->master);
    masters_.erase(dropped, masters_.end());
}

ShadingMaster* HeldMasters::allocate(HandlerContext& ctx, ShadingHost& host, int set, int port,
                                     int* code) noexcept {
    dropFreedBlocks();
    // Room for the new master first, so that holding it cannot fail once the port's arrays are reset.
    try {
        if (masters_.size() == masters_.capacity())
            masters_.reserve(2 * masters_.size() + 1);
    } catch (...) {
        if (code != nullptr)
            *code = FG_ERR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    ShadingMaster* sm = Fg_AllocShading(ctx, host, set, port, code);
    if (sm == nullptr)
        return nullptr;
    ++allocations_;
    // The entry is held; freedAfter is set only when it is released.
    masters_.push_back({sm, true, 0});
    return sm;
}

bool HeldMasters::holds(const ShadingMaster* sm) const noexcept {
    return sm != nullptr && std::any_of(masters_.begin(), masters_.end(),
                                        [sm](const Entry& e) { return e.held && e.master == sm; });
}

int HeldMasters::release(ShadingMaster* sm) noexcept {
    const auto held = std::find_if(masters_.begin(), masters_.end(),
                                   [sm](const Entry& e) { return e.held && e.master == sm; });
    // Only a currently held master is accepted, so a second release returns
    // FG_ERR_INVALID_PARAMETER.
    if (sm == nullptr || held == masters_.end())
        return FG_ERR_INVALID_PARAMETER;
    // The block stays taken (see kFreedKeptFor); what it points to goes now. Its upload stays set and,
    // without an applet, throws -2070.
    ShadingHost* host = sm->host;
    const int port = sm->port;
    delete[] sm->current_line;
    *sm = ShadingMaster();
    sm->writeShadingArraysToHardware = &ShadingMaster::uploadPort;
    held->held = false;
    held->freedAfter = allocations_;
    // Runs after this entry is marked free, so only other held masters of the same host and port
    // count.
    const bool portHasMaster = std::any_of(masters_.begin(), masters_.end(), [&](const Entry& e) {
        return e.held && e.master->host == host && e.master->port == port;
    });
    if (host != nullptr && !portHasMaster)
        host->shadingStore().lastMasterFreed(port);
    return FG_OK;
}

// The three line setters only fill the line buffer; nothing reaches the arrays until
// Shad_WriteActLine.
int Shad_SetSubValueLine(ShadingMaster* sm, int x, int channel, float sub) noexcept {
    ShadingLineEntry* e = entryOf(sm, x, channel);
    if (e == nullptr)
        return FG_ERR_INVALID_PARAMETER;
    e->offset = sub;
    e->offset_valid = true;
    return FG_OK;
}

int Shad_SetMultValueLine(ShadingMaster* sm, int x, int channel, float mult) noexcept {
    ShadingLineEntry* e = entryOf(sm, x, channel);
    if (e == nullptr)
        return FG_ERR_INVALID_PARAMETER;
    e->gain = mult;
    e->gain_valid = true;
    return FG_OK;
}

int Shad_SetFixedPatternNoiseLine(ShadingMaster* sm, int x, int channel, int on) noexcept {
    ShadingLineEntry* e = entryOf(sm, x, channel);
    if (e == nullptr)
        return FG_ERR_INVALID_PARAMETER;
    e->deadpixel = on != 0;
    e->deadpixel_valid = true;
    return FG_OK;
}

int Shad_GetMaxLine(ShadingMaster* sm) noexcept {
    if (sm == nullptr || !sm->access)
        return FG_ERR_INVALID_PARAMETER;
    return sm->height;
}

// Access cannot be opened twice.
int Shad_GetAccess(ShadingMaster* sm) noexcept {
    if (sm == nullptr || sm->access)
        return FG_ERR_INVALID_PARAMETER;
    sm->access = true;
    return FG_OK;
}

// Closing access triggers the upload through the member pointer, and a thrown int code becomes the
// return value. Access is already closed even when the upload fails.
int Shad_FreeAccess(ShadingMaster* sm) {
    if (sm == nullptr || !sm->access)
        return FG_ERR_INVALID_PARAMETER;
    sm->access = false;
    if (sm->writeShadingArraysToHardware == nullptr)
        return FG_OK;
    try {
        (sm->*(sm->writeShadingArraysToHardware))();
        return FG_OK;
    } catch (int code) {
        return code;
    }
}

int Shad_WriteActLine(ShadingMaster* sm, int line) noexcept {
    if (sm == nullptr || !sm->access)
        return FG_ERR_INVALID_PARAMETER;
    // Only single-channel layouts are written, so entry x of the line is pixel x.
    if (line < 0 || line >= sm->arrayHeight || sm->width < 0 || sm->width > sm->arrayWidth ||
        sm->channels != 1)
        return FG_ERR_VALUE_REJECTED;
    if (sm->current_line == nullptr || sm->offset_array == nullptr || sm->gain_array == nullptr)
        return FG_ERR_INVALID_PARAMETER;
    // Called before each line is written, so the first edit copies arrays the design still holds;
    // a released master has no host and skips it.
    if (sm->host != nullptr && !sm->host->shadingStore().beforeChange(sm->port))
        return FG_ERR_NOT_ENOUGH_MEMORY;

    const size_t offsetBytes = bytesFor(sm->offset_resolution);
    const size_t gainBytes = bytesFor(sm->gain_resolution);
    // Only a dead-pixel mark writes the largest offset; an ordinary offset stays below it.
    const uint32_t deadMark = (1u << sm->offset_resolution) - 1;
    // With 8 bits: deadMark 255 and offsetMax 254.
    const uint32_t offsetMax = deadMark - 1;
    const size_t row = static_cast<size_t>(line) * static_cast<size_t>(sm->arrayWidth);
    for (int x = 0; x < sm->width; ++x) {
        const ShadingLineEntry& e = sm->current_line[x];
        const size_t index = row + static_cast<size_t>(x);
        // The offset is stored first, so a dead-pixel mark on the same pixel overwrites it.
        if (e.offset_valid)
            storeCoefficient(
                sm->offset_array, index, offsetBytes,
                std::min(lineCoefficient(e.offset, sm->offset_resolution, sm->offset_precision), offsetMax));
        if (e.deadpixel_valid && e.deadpixel)
            storeCoefficient(sm->offset_array, index, offsetBytes, deadMark);
        if (e.gain_valid)
            storeCoefficient(sm->gain_array, index, gainBytes,
                             lineCoefficient(e.gain, sm->gain_resolution, sm->gain_precision));
    }
    // The next line starts empty.
    const size_t entries = static_cast<size_t>(sm->width) * static_cast<size_t>(sm->channels);
    // Every entry is cleared, so a value set for one line never carries over to the next.
    for (size_t i = 0; i < entries; ++i) sm->current_line[i] = ShadingLineEntry();
    return FG_OK;
}

}  // namespace vexa::shading

void ShadingMaster_s::uploadPort() {
    // A master released through HeldMasters has null context and host, so its upload throws
    // FG_ERR_INVALID_PARAMETER.
    if (context == nullptr || host == nullptr)
        throw FG_ERR_INVALID_PARAMETER;
    vexa::shading::uploadShading(*context, *host, port);
}
