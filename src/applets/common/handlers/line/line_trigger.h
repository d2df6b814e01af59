// Line trigger and ExSync, and the shaft encoder, of a line-scan camera port (design process "{P}").
//
// The line trigger mode chooses between lines timed by the grabber (GRABBER_CONTROLLED 1, gated 6) and lines
// that follow the external input "Source A" (ASYNC_TRIGGER 2, gated 5). It sets the access flags of the
// input-side records (read-only 1 while the grabber times the lines, 7 while an external input does), and,
// while the shaft encoder is on, those of the encoder's records. The exposure may not exceed the period while
// the grabber times the lines, nor 1048.568 us ever; the bound of the FG_LINEEXPOSURE record follows every
// successful mode, period or exposure write. Times are microseconds, written to the design as doubles exactly
// as accepted.
//
// The shaft encoder is an A/B encoder whose signal A is the line trigger input and signal B the input chosen
// by FG_SHAFTENCODERINSRC; the design's EncoderABMode carries the switch and the filter (0 off, else the
// filter mode). Switching it on gives its five records the flags of the FG_SHAFTENCODERON record, switching
// it off makes them read-only.
#pragma once

#include <cstdint>

#include "handler_context.h"

namespace vexa::handlers::line {

// --- Line trigger and ExSync.
void set_sdk_param_FG_LINETRIGGERMODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_EXSYNCON(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_LINEPERIODE(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_LINEEXPOSURE(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_LINETRIGGERDELAY(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_EXSYNCPOLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_LINETRIGGERINSRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_LINETRIGGERINPOLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_LINETRIGGERDEBOUNCING(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_LINE_DOWNSCALE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_LINE_DOWNSCALEINIT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

// Configuration loading applies the exposure through this in place of the exposure setter: a grabber-timed
// mode switched on after the exposure keeps any exposure up to 1048.568 us (longer than the period), so a
// saved exposure is checked against the bound of the external modes, whatever mode and period are loaded.
// Otherwise as the exposure setter.
void applyLoaded_FG_LINEEXPOSURE(HandlerContext& ctx, int port, double value, bool throwOnError);

// The shortest and the longest exposure in microseconds.
inline constexpr double kLineExposureMin = 0.512;
inline constexpr double kLineExposureMax = 1048.568;
// The largest exposure the exposure setter accepts now: min(period, 1048.568) in the grabber-controlled
// modes, 1048.568 in the external ones.
double lineExposureBound(HandlerContext& ctx, int port);
// Stores lineExposureBound as the upper bound of the port's FG_LINEEXPOSURE record; a missing record is
// skipped.
void update_dynamic_range_FG_LINEEXPOSURE(HandlerContext& ctx, int port) noexcept;

void get_sdk_param_FG_LINETRIGGERMODE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_LINEPERIODE(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_LINEEXPOSURE(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_LINETRIGGERDELAY(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_LINETRIGGERDEBOUNCING(HandlerContext& ctx, int port, double* value);
void get_sdk_param_FG_LINETRIGGERINSRC(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_LINETRIGGERINPOLARITY(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_LINE_DOWNSCALE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_LINE_DOWNSCALEINIT(HandlerContext& ctx, int port, uint32_t* value);

// --- Shaft encoder.
void set_sdk_param_FG_SHAFTENCODERON(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_SHAFTENCODERMODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_SHAFTENCODERINSRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_SHAFTENCODERLEADING(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_SHAFTENCODER_COMPENSATION_ENABLE(HandlerContext& ctx, int port, uint32_t value,
                                                       bool throwOnError);
void set_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT(HandlerContext& ctx, int port, uint32_t value,
                                                      bool throwOnError);

void get_sdk_param_FG_SHAFTENCODERON(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_SHAFTENCODERMODE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_SHAFTENCODERINSRC(HandlerContext& ctx, int port, uint32_t* value);
// The count the design holds (not the cached one).
void get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT(HandlerContext& ctx, int port, uint32_t* value);

}  // namespace vexa::handlers::line
