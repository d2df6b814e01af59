// Default values of the area-scan applets: the builders of one default row, and the blocks of rows that every
// such applet applies in the same order. An applet joins the blocks with its own rows between them; the
// pixel format and output format rows are the applet's, and the trigger block is cut to the applet's number
// of pulse-form generators and trigger outputs.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/applet_table.h"
#include "handlers/colour/colour_family.h"
#include "handlers/image_family.h"

namespace vexa::engine::defaults {

// An unsigned default; `entry` is its symbolic enumeration name, or null.
constexpr DefaultRow value(const char* name, SetU32 setter, uint32_t v, const char* entry = nullptr) {
    return {name, setter, static_cast<double>(v), entry};
}
constexpr DefaultRow value(const char* name, SetDouble setter, double v) {
    return {name, setter, v, nullptr};
}
// A default at the first entry of `table`, with its symbolic name: a port's pixel format and output format
// default to the first of its design's (ImageTraits::pixelFormats, outputFormats), where its caches start.
constexpr DefaultRow firstOf(const char* name, SetU32 setter, std::span<const EnumField> table) {
    return value(name, setter, table.front().value, table.front().defName);
}

// FG_PIXELFORMAT (the applet's `pixelFormat` row) to FG_IMG_SELECT, with the applet's `format` row in the
// place of FG_FORMAT.
std::vector<DefaultRow> imageAndSimulatorDefaults(const DefaultRow& pixelFormat, const DefaultRow& format);

// The defaults of a two-camera line-scan applet: the applet's `pixelFormat` row, trigger packet mode,
// timeout, image selector, line geometry and mirroring, the applet's `format` row, alignment, the camera
// simulator in line-rate mode, the applet's colour rows (`colour`, the white balance; empty for a gray
// applet), the processing curve, then the line trigger, shaft encoder, image trigger, flash, software trigger
// level and digital output.
std::vector<DefaultRow> lineDefaults(const DefaultRow& pixelFormat, const DefaultRow& format,
                                     std::span<const DefaultRow> colour);

// The white balance gains at 1.0, in the applet's order.
std::vector<DefaultRow> whiteBalanceDefaults(const vexa::handlers::colour::GainOrder& order);

// The lookup table's type: the processing curve.
std::span<const DefaultRow> lutTypeDefaults();

// The defaults of the gray area applets with shading and four pulse-form generators: image and simulator at
// the first of the design's pixel and output formats (`image`), the noise filter off, the processing curve,
// shading off and its settings applied, then the trigger rows with `triggerOutputs` outputs.
std::vector<DefaultRow> grayShadingAreaDefaults(int triggerOutputs, const ImageTraits& image);

// Trigger mode and state, rate, input, multiplier and queue, the first `pulseFormGenerators` pulse-form
// generators (0 to 4), the camera outputs, the first `triggerOutputs` trigger outputs (0 to 8) and the output
// statistics source (FG_AREATRIGGERMODE to FG_TRIGGEROUT_STATS_SOURCE). Larger numbers throw
// std::out_of_range (Std_entry and Info answer it as an error code).
std::vector<DefaultRow> triggerDefaults(int pulseFormGenerators, int triggerOutputs);

// The blocks one after the other.
std::vector<DefaultRow> joinDefaults(std::initializer_list<std::span<const DefaultRow>> blocks);

}  // namespace vexa::engine::defaults
