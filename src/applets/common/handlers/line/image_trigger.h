// Image trigger, software trigger, flash and digital I/O of a line-scan camera port (design process "{P}"),
// and the line window that the image height, y offset and image trigger mode give the trigger.
//
// The image trigger mode chooses free run (FREE_RUN 0), triggered (ASYNC_TRIGGER 2, as multi-buffer
// ASYNC_TRIGGER_MULTIFRAME 8) or gated images (ASYNC_GATED 5, as multi-buffer ASYNC_GATED_MULTIFRAME 6). It
// makes the image trigger input's records read-only in free run and the multi-buffer height writable only in
// mode 8. The trigger takes lines in a window: its line count is the image height, the multi-buffer height
// (mode 8) or 65535 (mode 6). The digital outputs and the digital input are the board's: every port writes
// and reads the same design parameters of the trigger process "{T}", with its own port as DMA index.
#pragma once

#include <cstdint>

#include "handler_context.h"

namespace vexa::handlers::line {

void set_sdk_param_FG_IMGTRIGGERMODE(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(HandlerContext& ctx, int port, uint32_t value,
                                              bool throwOnError);
void set_sdk_param_FG_YOFFSET(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

// Writes the trigger's line window (y offset 0, the line count of the mode, then the y offset) and the image
// height. A mode outside the table is -6000 before anything is written; a failed write is thrown at once.
void setTriggerHeightAndOffset(HandlerContext& ctx, int port, uint32_t yOffset, uint32_t height,
                               uint32_t imgTriggerMode);

void set_sdk_param_FG_IMGTRIGGERON(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_IMGTRIGGERINSRC(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_IMGTRIGGERINPOLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_IMGTRIGGERGATEDELAY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_IMGTRIGGERDEBOUNCING(HandlerContext& ctx, int port, double value, bool throwOnError);
void set_sdk_param_FG_SETSOFTWARETRIGGER(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_FLASHON(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_FLASH_POLARITY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
void set_sdk_param_FG_STROBEPULSEDELAY(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
// One software trigger pulse (value 1 only); the pulse generator needs no pause after it.
void set_sdk_param_FG_SENDSOFTWARETRIGGER(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);
// Bit 0 to output 3, bit 1 to output 7. The outputs are the board's: the value is kept in every port's cache,
// and a failure puts every port's old value back.
void set_sdk_param_FG_DIGIO_OUTPUT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError);

void get_sdk_param_FG_IMGTRIGGERMODE(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_IMGTRIGGERDEBOUNCING(HandlerContext& ctx, int port, double* value);
// The status of the board's digital inputs (LineTraits::digitalInputPath), read from the design.
void get_sdk_param_FG_DIGIO_INPUT(HandlerContext& ctx, int port, uint32_t* value);

}  // namespace vexa::handlers::line
