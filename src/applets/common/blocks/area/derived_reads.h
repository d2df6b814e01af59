// Read-only values that the read dispatch derives from other reads. Each writes *value only after every read
// it needs has succeeded; a failed read is thrown as its error code.
#pragma once

#include "handler_context.h"

namespace vexa::engine {

// FG_CAMSTATUS: bit 0 of the extended camera status (uint32).
void readCamStatus(HandlerContext& ctx, int port, void* value);
// FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL: pulses still to be processed in software trigger mode, else 0 (uint32).
void readSoftwareTriggerQueueFillLevel(HandlerContext& ctx, int port, void* value);
// FG_TRIGGER_EXCEEDED_PERIOD_LIMITS: bit 3n of the queue status word outside generator and synchronized
// mode, else 0 (uint32).
void readExceededPeriodLimits(HandlerContext& ctx, int port, void* value);
// FG_MISSING_CAMERA_FRAME_RESPONSE: bit 3n+2 of the queue status word (uint32).
void readMissingCameraFrameResponse(HandlerContext& ctx, int port, void* value);
// FG_TRIGGERIN_STATS_FREQUENCY: 1 / (period ticks x 8 ns) in Hz; a period of 0 gives +infinity (double).
void readTriggerInStatsFrequency(HandlerContext& ctx, int port, void* value);
// FG_TRIGGERIN_STATS_MINFREQUENCY and FG_TRIGGERIN_STATS_MAXFREQUENCY: the same conversion of the longest and
// of the shortest period measured since the last clear (double).
void readTriggerInStatsMinFrequency(HandlerContext& ctx, int port, void* value);
void readTriggerInStatsMaxFrequency(HandlerContext& ctx, int port, void* value);
// FG_PIXELDEPTH: the bits of an output pixel (ImageTraits::pixelDepth, uint32).
void readPixelDepth(HandlerContext& ctx, int port, void* value);
// FG_LUT_IN_BITS and FG_LUT_OUT_BITS: the bits of a lookup-table entry (ImageTraits::lutBits, uint32).
void readLutBits(HandlerContext& ctx, int port, void* value);

}  // namespace vexa::engine
