// Shading, dead-pixel and noise-filter parameter handlers (port-parameterised, setter pattern of
// handlers/handler_support.h) and the automatic shading of a port.
#pragma once

#include <cstdint>

#include "handler_context.h"

namespace vexa::shading {
class ShadingHost;
}

namespace vexa::handlers {

// Parameter ids of the shading family.
inline constexpr int FG_NOISEFILTER_ID = 110016;
inline constexpr int FG_SHADING_GRAY_FILENAME_ID = 300101;
inline constexpr int FG_SHADING_BLACK_FILENAME_ID = 300103;
inline constexpr int FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE_ID = 300104;
inline constexpr int FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD_ID = 300105;
inline constexpr int FG_SHADING_GAIN_CORRECTION_MODE_ID = 300106;
inline constexpr int FG_SHADING_APPLY_SETTINGS_ID = 300107;
inline constexpr int FG_SHADING_GAIN_NORMALIZATION_VALUE_ID = 300108;
inline constexpr int FG_SHADING_ENABLE_ID = 300109;

// The port's automatic shading: reads the black and gray reference images named in the port's cache
// (nothing at all when both names are empty), computes the port's coefficients with the cached dead-pixel
// switch and threshold, gain mode and normalisation value, uploads the arrays and then stores the new
// normalisation value (modes FG_MAX_VALUE, FG_MEAN_VALUE, FG_CUSTOM_VALUE). Throws -2076 (image), -6000
// (gain target), -2020 (memory: the upload's staging image, the arrays, or a copy of the coefficients the
// design holds, all had before the arrays change), the upload's codes; -2130 when the context has no
// shading. A refusal before the upload leaves the arrays and the normalisation value as they were; a failed
// upload leaves the normalisation value as it was.
void applyShadingSettings(HandlerContext& ctx, int port);
void applyShadingSettings(HandlerContext& ctx, vexa::shading::ShadingHost& host, int port);

// The port's coefficients as they were before a configuration load whose shading keys went back to their
// values before the load (shading_store.h): the design is given its coefficients from before the load again
// where an upload of the load reached it (a load command the host took; with the reference images in force,
// those are the coefficients they gave), and the working arrays hold what the host left in them (edited lines
// not yet handed over included).
// A failed upload throws its code, the arrays as the host left them all the same.
void applyKeptShadingSettings(HandlerContext& ctx, int port);

// Setters (value checked first; -6000 for a value outside its table or range, or a null text). The
// threshold and the normalisation value run from 0 to the scale's largest value (ShadingLayout::scaleMax).
void set_sdk_param_FG_SHADING_ENABLE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_SHADING_APPLY_SETTINGS(HandlerContext& ctx, int port, uint32_t value,
                                             bool throwOnError);
void set_sdk_param_FG_SHADING_GRAY_FILENAME(HandlerContext& ctx, int port, const char* value,
                                            bool throwOnError);
void set_sdk_param_FG_SHADING_BLACK_FILENAME(HandlerContext& ctx, int port, const char* value,
                                             bool throwOnError);
void set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE(HandlerContext& ctx, int port, uint32_t value,
                                                              bool throwOnError);
void set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(HandlerContext& ctx, int port,
                                                                 uint32_t value, bool throwOnError);
// Also switches the normalisation value's record: read-only with 0.0 (modes 0, 1), read-only with the scale's
// largest value (mode 2: 255.0, 1023.0 or 4095.0 by ShadingLayout::scaleBits), writable (mode 3).
void set_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(HandlerContext& ctx, int port, uint32_t value,
                                                   bool throwOnError);
// The normalisation value's record as the cached gain-correction mode leaves it: writable in mode 3 only.
void update_access_FG_SHADING_GAIN_NORMALIZATION_VALUE(HandlerContext& ctx, int port) noexcept;
void set_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(HandlerContext& ctx, int port, double value,
                                                       bool throwOnError);
void set_sdk_param_FG_NOISEFILTER(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

// Getters: the cached value; a null pointer is -2070. The file name getters copy the name and its
// terminating zero into the caller's buffer, which must hold the whole name (no size is passed).
void get_sdk_param_FG_SHADING_ENABLE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_SHADING_APPLY_SETTINGS(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_SHADING_GRAY_FILENAME(HandlerContext& ctx, int port, char* value);
void get_sdk_param_FG_SHADING_BLACK_FILENAME(HandlerContext& ctx, int port, char* value);
void get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD(HandlerContext& ctx, int port,
                                                                 uint32_t* value);
void get_sdk_param_FG_SHADING_GAIN_CORRECTION_MODE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_SHADING_GAIN_NORMALIZATION_VALUE(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_NOISEFILTER(HandlerContext& ctx, int port, uint32_t* value);

}  // namespace vexa::handlers
