// Configuration keys of the area-scan applets: the builders of one key row, and the blocks of key rows that
// every such applet saves in the same order. An applet joins the blocks it has, with its own keys between
// them, into its port section's key list; the trigger block is cut to the applet's number of pulse-form
// generators and trigger outputs.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/applet_table.h"
#include "handlers/colour/colour_family.h"

namespace vexa::engine::keys {

// Saved from its cache, read into it in the first pass, applied through the setter in the second.
constexpr ConfigKey applied(const char* key, int id, uint32_t PortCache::*member, SetU32 setter) {
    return {.key = key, .parameterId = id, .kind = KeyKind::Int, .u32 = member, .setU32 = setter};
}
// A double saved as read back from the design (`save`), applied through the setter in the second pass.
constexpr ConfigKey appliedDouble(const char* key, int id, double PortCache::*member, SaveDerivedDouble save,
                                  SetDouble setter) {
    return {.key = key,
            .parameterId = id,
            .kind = KeyKind::Double,
            .dbl = member,
            .saveDouble = save,
            .setDouble = setter};
}
// Saved from (or, with `save`, read back into) and loaded into its cache only; the setters of other keys use
// it.
constexpr ConfigKey cachedInt(const char* key, int id, uint32_t PortCache::*member,
                              SaveDerivedInt save = nullptr) {
    return {.key = key, .parameterId = id, .kind = KeyKind::Int, .u32 = member, .saveInt = save};
}
constexpr ConfigKey cachedDouble(const char* key, int id, double PortCache::*member,
                                 SaveDerivedDouble save = nullptr) {
    return {.key = key, .parameterId = id, .kind = KeyKind::Double, .dbl = member, .saveDouble = save};
}
constexpr ConfigKey cachedText(const char* key, int id, std::string PortCache::*member) {
    return {.key = key, .parameterId = id, .kind = KeyKind::Text, .text = member};
}
// Written from the design and never read back.
constexpr ConfigKey writtenOnly(const char* key, int id, SaveDerivedInt save) {
    return {.key = key, .parameterId = id, .kind = KeyKind::Int, .saveInt = save, .pass1 = false};
}
// Read only in the second pass, so that the mode and state switch from their pre-load pair.
constexpr ConfigKey switched(const char* key, int id, uint32_t PortCache::*member, SetU32 setter) {
    return {
        .key = key, .parameterId = id, .kind = KeyKind::Int, .u32 = member, .pass1 = false, .setU32 = setter};
}

// The key as one of the keys `group` applies together.
constexpr ConfigKey inGroup(ConfigKey key, LoadGroup group) {
    key.group = group;
    return key;
}
// The key tried again after the port's keys, when its setter refused it, after the unranked keys (lower ranks
// first).
constexpr ConfigKey retried(ConfigKey key, uint8_t rank) {
    key.retryRank = rank;
    return key;
}
// A downscale whose phase (the next row) is applied first when the loaded downscale is the lower one.
constexpr ConfigKey phaseFirstWhenLowered(ConfigKey key) {
    key.partnerFirstWhenLowered = 1;
    return key;
}
// The key with the record edits its setter makes, run after the port's keys.
constexpr ConfigKey withAfterLoad(ConfigKey key, void (*afterLoad)(HandlerContext&, int)) {
    key.afterLoad = afterLoad;
    return key;
}

// The key whose kept value is written again through its setter after the port's keys when its setter refused
// the loaded value or failed part-way.
constexpr ConfigKey rewrittenWhenRefused(ConfigKey key) {
    key.restoreKept = rewriteKept;
    return key;
}

// A family's step that drives the port's design back to what its kept caches describe, as a key's
// restoreKept.
template <void (*restore)(HandlerContext&, int)>
void keptBy(HandlerContext& ctx, int port, const ConfigKey&) {
    restore(ctx, port);
}

// The key whose kept value `restore` drives into the design after the port's keys when its setter refused the
// loaded value or failed part-way.
template <void (*restore)(HandlerContext&, int)>
constexpr ConfigKey restoredAs(ConfigKey key) {
    key.restoreKept = keptBy<restore>;
    return key;
}

// The same for a key whose setter also writes caches beside its own (`restoreCaches` puts them back from the
// load's copy).
template <void (*restore)(HandlerContext&, int)>
constexpr ConfigKey restoredWhenRefused(ConfigKey key, void (*restoreCaches)(PortCache&, const PortCache&)) {
    key.restoreCaches = restoreCaches;
    return restoredAs<restore>(key);
}

// Retry ranks of the trigger keys: the pulse forms, then the rate, then mode and state.
inline constexpr uint8_t kRetryPulseForm = 1;
inline constexpr uint8_t kRetryRate = 2;
inline constexpr uint8_t kRetryModeAndState = 3;

// Pixel format, trigger packet mode, timeout, region, output format, the camera simulator and the image
// selector (FG_PIXELFORMAT to FG_IMG_SELECT).
std::vector<ConfigKey> imageAndSimulatorKeys();
// The same keys with the applet's own pixel-format setter applying FG_PIXELFORMAT.
std::vector<ConfigKey> imageAndSimulatorKeys(SetU32 pixelFormatSetter);

// The lookup table type and file and the processing curve (FG_LUT_TYPE to FG_PROCESSING_INVERT).
std::span<const ConfigKey> lutAndProcessingKeys();

// The keys of the gray area applets with shading and four pulse-form generators: image and simulator, the
// noise filter, lookup table and processing, the shading (switch, dead-pixel interpolation, reference images,
// gain correction, threshold), then the trigger keys with `triggerOutputs` outputs. After a port's keys
// `applyShadingAfterLoad` computes the coefficients from the loaded reference images (the shading keys are
// the load group LoadGroup::Shading).
std::vector<ConfigKey> grayShadingAreaKeys(int triggerOutputs);
void applyShadingAfterLoad(HandlerContext& ctx, int port);
// The table's step after a port's keys: the shading coefficients of the loaded reference images (with the
// kept values: vexa::handlers::applyKeptShadingSettings), or the Bayer phase of the loaded format and
// offsets; the step's group and the key its log names with it.
void shadingAfterLoad(AppletTable& table);
void bayerPhaseAfterLoad(AppletTable& table);

// Trigger mode and state, rate, input, multiplier and queue, the first `pulseFormGenerators` pulse-form
// generators (0 to 4), the camera outputs, the first `triggerOutputs` trigger outputs (0 to 8) and the output
// statistics source (FG_AREATRIGGERMODE to FG_TRIGGEROUT_STATS_SOURCE). Larger numbers throw
// std::out_of_range (Std_entry and Info answer it as an error code).
std::vector<ConfigKey> triggerKeys(int pulseFormGenerators, int triggerOutputs);

// The keys of a two-camera line-scan applet: pixel format (applied by `pixelFormatSetter`), trigger packet
// mode, timeout, image selector, line geometry and mirroring, output format, the camera simulator, the
// applet's colour keys (`colourKeys`, the white balance; empty for a gray applet), lookup table and
// processing, then the line trigger, shaft encoder, image trigger, flash and digital I/O (FG_LINETRIGGERMODE
// to FG_DIGIO_INPUT).
std::vector<ConfigKey> lineKeys(SetU32 pixelFormatSetter, std::span<const ConfigKey> colourKeys);

// The white balance gains' keys in the applet's order (saved from and loaded into their caches, applied by
// their setters).
std::vector<ConfigKey> whiteBalanceKeys(const vexa::handlers::colour::GainOrder& order);

// The blocks one after the other.
std::vector<ConfigKey> joinKeys(std::initializer_list<std::span<const ConfigKey>> blocks);

}  // namespace vexa::engine::keys
