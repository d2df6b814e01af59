// Shading coefficient store and line access.
#include "shading_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "shading_upload.h"
#include "vexa/fg_errors.h"

namespace vexa::shading {

namespace {

size_t bytesFor(int resolution) {
    return resolution > 8 ? 2 : 1;
}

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
    const size_t index = static_cast<size_t>(x) * static_cast<size_t>(sm->channels) +
                         static_cast<size_t>(sm->channels - 1 - channel);
    return &sm->current_line[index];
}

}  // namespace

// ---- store

void ShadingStore::Free::operator()(uint8_t* p) const noexcept {
    std::free(p);
}

ShadingStore::ShadingStore(const ShadingLayout& layout, int nrOfPorts)
    : layout_(layout), ports_(nrOfPorts > 0 ? static_cast<size_t>(nrOfPorts) : 0) {}

size_t ShadingStore::offsetBytesPerCoefficient() const {
    return bytesFor(layout_.offsetResolution);
}
size_t ShadingStore::gainBytesPerCoefficient() const {
    return bytesFor(layout_.gainResolution);
}
size_t ShadingStore::offsetArrayBytes() const {
    return static_cast<size_t>(layout_.width) * static_cast<size_t>(layout_.height) *
           offsetBytesPerCoefficient();
}
size_t ShadingStore::gainArrayBytes() const {
    return static_cast<size_t>(layout_.width) * static_cast<size_t>(layout_.height) *
           gainBytesPerCoefficient();
}

uint8_t* ShadingStore::offsetArray(int port) const {
    return hasPort(port) ? ports_[static_cast<size_t>(port)].offset.get() : nullptr;
}
uint8_t* ShadingStore::gainArray(int port) const {
    return hasPort(port) ? ports_[static_cast<size_t>(port)].gain.get() : nullptr;
}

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

void ShadingStore::copyInto(uint8_t* to, const Array& from, size_t bytes) noexcept {
    std::memcpy(to, from.get(), bytes);
}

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

bool ShadingStore::beforeChange(int port) noexcept {
    if (!hasPort(port))
        return false;
    Port& p = ports_[static_cast<size_t>(port)];
    p.copiedNow = false;
    if (!ensureOffsets(p.offset) || !ensureGains(p.gain))
        return false;
    if (!p.held) {
        if (p.given == Given::Working) {
            if (!copyWorking(p, p.keptOffset, p.keptGain))
                return false;
            p.given = Given::Kept;
            p.copiedNow = true;
        }
        return true;
    }
    if (p.found == Found::Working) {
        if (p.beforeLoad == Given::Working) {
            // The design's coefficients from before the load are the arrays as found: one copy keeps both.
            if (!copyWorking(p, p.keptOffset, p.keptGain))
                return false;
            p.beforeLoad = Given::Kept;
            p.found = Found::Kept;
            if (p.given == Given::Working)
                p.given = Given::Kept;
        } else {
            if (!copyWorking(p, p.savedOffset, p.savedGain))
                return false;
            p.found = Found::Saved;
        }
    }
    if (p.given == Given::Working) {
        // The design holds what the load gave it, which the store has no more once the arrays change; a
        // failed load gives it the coefficients from before the load.
        p.given = p.beforeLoad;
    }
    return true;
}

void ShadingStore::changeUndone(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    if (!p.copiedNow)
        return;
    p.copiedNow = false;
    p.keptOffset.reset();
    p.keptGain.reset();
    p.given = Given::Working;
}

void ShadingStore::uploadBegins(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    p.copiedNow = false;
    if (p.held)
        p.moved = true;
}

void ShadingStore::uploadDone(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    p.given = Given::Working;
    if (!p.held) {
        p.keptOffset.reset();
        p.keptGain.reset();
    }
}

void ShadingStore::hold(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    p.held = true;
    p.moved = false;
    p.beforeLoad = p.given;
    p.found = Found::Working;
}

void ShadingStore::release(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    p.held = false;
    p.moved = false;
    p.found = Found::Working;
    p.savedOffset.reset();
    p.savedGain.reset();
    if (p.given != Given::Kept) {
        p.keptOffset.reset();
        p.keptGain.reset();
    }
}

bool ShadingStore::designMoved(int port) const {
    return hasPort(port) && ports_[static_cast<size_t>(port)].held && ports_[static_cast<size_t>(port)].moved;
}

ShadingStore::Arrays ShadingStore::designBeforeLoad(int port) noexcept {
    if (!hasPort(port))
        return {};
    Port& p = ports_[static_cast<size_t>(port)];
    switch (p.beforeLoad) {
        case Given::Kept:
            return {p.keptOffset.get(), p.keptGain.get()};
        case Given::Working:  // the working arrays are still as found
            return {p.offset.get(), p.gain.get()};
        case Given::Reset:
            break;
    }
    // The working arrays, the arrays as found saved, stage the reset state.
    if (!beforeChange(port))
        return {};
    resetOffsets(port);
    resetGains(port);
    return {p.offset.get(), p.gain.get()};
}

void ShadingStore::designGivenBack(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    p.given = p.beforeLoad;
    p.moved = false;
}

void ShadingStore::workingAsFound(int port) noexcept {
    if (!hasPort(port))
        return;
    Port& p = ports_[static_cast<size_t>(port)];
    if (p.found == Found::Working)
        return;
    if (p.given == Given::Working)
        p.given = p.beforeLoad;
    const Array& offset = p.found == Found::Kept ? p.keptOffset : p.savedOffset;
    const Array& gain = p.found == Found::Kept ? p.keptGain : p.savedGain;
    copyInto(p.offset.get(), offset, offsetArrayBytes());
    copyInto(p.gain.get(), gain, gainArrayBytes());
    // Kept arrays that were the arrays as found are what the working arrays hold now.
    if (p.found == Found::Kept && p.given == Given::Kept)
        p.given = Given::Working;
    p.found = Found::Working;
    p.savedOffset.reset();
    p.savedGain.reset();
}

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
    const double top = std::ldexp(1.0, resolution);  // first value that no longer fits
    const double v = static_cast<double>(value) * std::ldexp(1.0, precision) + 0.5;
    if (v >= top)
        return static_cast<uint32_t>(top) - 1;
    if (!(v >= 0.0))  // negative or NaN
        return 0;
    return static_cast<uint32_t>(v);
}

ShadingMaster* Fg_AllocShading(HandlerContext& ctx, ShadingHost& host, int /*set*/, int port) noexcept {
    ShadingStore& store = host.shadingStore();
    if (!store.hasPort(port))
        return nullptr;
    const ShadingLayout& layout = store.layout();
    if (layout.width <= 0 || layout.channels <= 0)
        return nullptr;

    // Everything that can fail comes first, so a failure leaves the arrays as they were.
    auto* sm = new (std::nothrow) ShadingMaster();
    if (sm == nullptr)
        return nullptr;
    const size_t entries = static_cast<size_t>(layout.width) * static_cast<size_t>(layout.channels);
    sm->current_line = new (std::nothrow) ShadingLineEntry[entries]();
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
    if (hadOffsets)
        store.resetOffsets(port);
    if (hadGains)
        store.resetGains(port);

    sm->width = layout.width;
    sm->height = layout.maxLine;
    sm->channels = layout.channels;
    sm->offset_resolution = layout.offsetResolution;
    sm->offset_precision = layout.offsetPrecision;
    sm->gain_resolution = layout.gainResolution;
    sm->gain_precision = layout.gainPrecision;
    sm->offset_array = store.offsetArray(port);
    sm->gain_array = store.gainArray(port);
    sm->writeShadingArraysToHardware = &ShadingMaster::uploadPort;
    sm->access = false;
    sm->context = &ctx;
    sm->host = &host;
    sm->port = port;
    sm->arrayHeight = layout.height;
    sm->arrayWidth = layout.width;
    return sm;
}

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
    const auto dropped = std::partition(masters_.begin(), masters_.end(), [this](const Entry& e) {
        return e.held || allocations_ - e.freedAfter < kFreedKeptFor;
    });
    for (auto e = dropped; e != masters_.end(); ++e) Fg_FreeShading(e->master);
    masters_.erase(dropped, masters_.end());
}

ShadingMaster* HeldMasters::allocate(HandlerContext& ctx, ShadingHost& host, int set, int port) noexcept {
    dropFreedBlocks();
    // Room for the new master first, so that holding it cannot fail once the port's arrays are reset.
    try {
        if (masters_.size() == masters_.capacity())
            masters_.reserve(2 * masters_.size() + 1);
    } catch (...) {
        return nullptr;
    }
    ShadingMaster* sm = Fg_AllocShading(ctx, host, set, port);
    if (sm == nullptr)
        return nullptr;
    ++allocations_;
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
    if (sm == nullptr || held == masters_.end())
        return FG_ERR_INVALID_PARAMETER;
    // The block stays taken (see kFreedKeptFor); what it points to goes now. Its upload stays set and,
    // without an applet, throws -2070.
    delete[] sm->current_line;
    *sm = ShadingMaster();
    sm->writeShadingArraysToHardware = &ShadingMaster::uploadPort;
    held->held = false;
    held->freedAfter = allocations_;
    return FG_OK;
}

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

int Shad_GetAccess(ShadingMaster* sm) noexcept {
    if (sm == nullptr || sm->access)
        return FG_ERR_INVALID_PARAMETER;
    sm->access = true;
    return FG_OK;
}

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
    if (line < 0 || line >= sm->arrayHeight || sm->width < 0 || sm->width > sm->arrayWidth ||
        sm->channels != 1)
        return FG_ERR_VALUE_REJECTED;
    if (sm->current_line == nullptr || sm->offset_array == nullptr || sm->gain_array == nullptr)
        return FG_ERR_INVALID_PARAMETER;
    if (sm->host != nullptr && !sm->host->shadingStore().beforeChange(sm->port))
        return FG_ERR_NOT_ENOUGH_MEMORY;

    const size_t offsetBytes = bytesFor(sm->offset_resolution);
    const size_t gainBytes = bytesFor(sm->gain_resolution);
    // Only a dead-pixel mark writes the largest offset; an ordinary offset stays below it.
    const uint32_t deadMark = (1u << sm->offset_resolution) - 1;
    const uint32_t offsetMax = deadMark - 1;
    const size_t row = static_cast<size_t>(line) * static_cast<size_t>(sm->arrayWidth);
    for (int x = 0; x < sm->width; ++x) {
        const ShadingLineEntry& e = sm->current_line[x];
        const size_t index = row + static_cast<size_t>(x);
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
    for (size_t i = 0; i < entries; ++i) sm->current_line[i] = ShadingLineEntry();
    return FG_OK;
}

}  // namespace vexa::shading

void ShadingMaster_s::uploadPort() {
    if (context == nullptr || host == nullptr)
        throw FG_ERR_INVALID_PARAMETER;
    vexa::shading::uploadShading(*context, *host, port);
}
