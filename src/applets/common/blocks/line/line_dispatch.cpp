// The dispatch rows the two-camera line-scan applets share.
#include "line_dispatch.h"

#include "blocks/area/area_dispatch.h"
#include "blocks/standard_reads.h"
#include "handlers/line/image_trigger.h"
#include "handlers/line/line_geometry.h"
#include "handlers/line/line_trigger.h"

namespace vexa::engine::dispatch {

namespace {

using C = PortCache;
using namespace vexa::handlers::line;

// Setter rows keyed by parameter id, in ascending id order. Ids 100 to 400 (width, height and
// offsets) and 8800 (the one-shot software trigger) have setters here but no row in kLineReads
// below.
const WriteRow kLineSetters[] = {
    {96, "FG_LINEPERIODE", set_sdk_param_FG_LINEPERIODE},
    {100, "FG_WIDTH", set_sdk_param_FG_WIDTH},
    {200, "FG_HEIGHT", set_sdk_param_FG_HEIGHT},
    {300, "FG_XOFFSET", set_sdk_param_FG_XOFFSET},
    {400, "FG_YOFFSET", set_sdk_param_FG_YOFFSET},
    {8102, "FG_LINETRIGGERMODE", set_sdk_param_FG_LINETRIGGERMODE},
    {8104, "FG_IMGTRIGGERMODE", set_sdk_param_FG_IMGTRIGGERMODE},
    {8106, "FG_IMGTRIGGERON", set_sdk_param_FG_IMGTRIGGERON},
    {8112, "FG_LINETRIGGERINSRC", set_sdk_param_FG_LINETRIGGERINSRC},
    {8113, "FG_IMGTRIGGERINSRC", set_sdk_param_FG_IMGTRIGGERINSRC},
    {8115, "FG_LINETRIGGERINPOLARITY", set_sdk_param_FG_LINETRIGGERINPOLARITY},
    {8116, "FG_IMGTRIGGERINPOLARITY", set_sdk_param_FG_IMGTRIGGERINPOLARITY},
    {8118, "FG_IMGTRIGGERGATEDELAY", set_sdk_param_FG_IMGTRIGGERGATEDELAY},
    {8300, "FG_EXSYNCON", set_sdk_param_FG_EXSYNCON},
    {8420, "FG_EXSYNCPOLARITY", set_sdk_param_FG_EXSYNCPOLARITY},
    {8600, "FG_FLASHON", set_sdk_param_FG_FLASHON},
    {8700, "FG_STROBEPULSEDELAY", set_sdk_param_FG_STROBEPULSEDELAY},
    {8800, "FG_SENDSOFTWARETRIGGER", set_sdk_param_FG_SENDSOFTWARETRIGGER},
    {8801, "FG_SETSOFTWARETRIGGER", set_sdk_param_FG_SETSOFTWARETRIGGER},
    {8900, "FG_LINETRIGGERDELAY", set_sdk_param_FG_LINETRIGGERDELAY},
    {9100, "FG_SHAFTENCODERINSRC", set_sdk_param_FG_SHAFTENCODERINSRC},
    {9110, "FG_SHAFTENCODERON", set_sdk_param_FG_SHAFTENCODERON},
    {9120, "FG_SHAFTENCODERLEADING", set_sdk_param_FG_SHAFTENCODERLEADING},
    {10030, "FG_LINEEXPOSURE", set_sdk_param_FG_LINEEXPOSURE},
    {14020, "FG_DIGIO_OUTPUT", set_sdk_param_FG_DIGIO_OUTPUT},
    {24040, "FG_LINE_DOWNSCALE", set_sdk_param_FG_LINE_DOWNSCALE},
    {24050, "FG_LINE_DOWNSCALEINIT", set_sdk_param_FG_LINE_DOWNSCALEINIT},
    {24060, "FG_FLASH_POLARITY", set_sdk_param_FG_FLASH_POLARITY},
    {110063, "FG_LINETRIGGERDEBOUNCING", set_sdk_param_FG_LINETRIGGERDEBOUNCING},
    {110064, "FG_IMGTRIGGERDEBOUNCING", set_sdk_param_FG_IMGTRIGGERDEBOUNCING},
    {110065, "FG_SHAFTENCODERMODE", set_sdk_param_FG_SHAFTENCODERMODE},
    {110067, "FG_IMGTRIGGER_ASYNC_HEIGHT", set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT},
    {200370, "FG_SHAFTENCODER_COMPENSATION_ENABLE", set_sdk_param_FG_SHAFTENCODER_COMPENSATION_ENABLE},
    {200371, "FG_SHAFTENCODER_COMPENSATION_COUNT", set_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT},
    {300110, "FG_REVERSE_X", set_sdk_param_FG_REVERSE_X},
};

// Refused with -12 beside the ids every applet refuses.
constexpr int kLineReadOnlyIds[] = {110066};

// Each read takes one of three routes: an SDK getter, CacheU32 (which returns the named PortCache
// field through the alias C), or DesignRead (which reads a design path with the stated type). Id
// 110066 has only this read row, and kLineReadOnlyIds refuses writes to it. FG_DIGIO_INPUT and the
// FPGA voltage also have no setter, but they are not on that refusal list.
const ReadRow kLineReads[] = {
    {96, "FG_LINEPERIODE", get_sdk_param_FG_LINEPERIODE},
    {8102, "FG_LINETRIGGERMODE", get_sdk_param_FG_LINETRIGGERMODE},
    {8104, "FG_IMGTRIGGERMODE", get_sdk_param_FG_IMGTRIGGERMODE},
    {8106, "FG_IMGTRIGGERON", CacheU32{&C::FG_IMGTRIGGERON}},
    {8112, "FG_LINETRIGGERINSRC", get_sdk_param_FG_LINETRIGGERINSRC},
    {8113, "FG_IMGTRIGGERINSRC", CacheU32{&C::FG_IMGTRIGGERINSRC}},
    {8115, "FG_LINETRIGGERINPOLARITY", get_sdk_param_FG_LINETRIGGERINPOLARITY},
    {8116, "FG_IMGTRIGGERINPOLARITY", CacheU32{&C::FG_IMGTRIGGERINPOLARITY}},
    {8118, "FG_IMGTRIGGERGATEDELAY", CacheU32{&C::FG_IMGTRIGGERGATEDELAY}},
    {8300, "FG_EXSYNCON", CacheU32{&C::FG_EXSYNCON}},
    {8420, "FG_EXSYNCPOLARITY", CacheU32{&C::FG_EXSYNCPOLARITY}},
    {8600, "FG_FLASHON", CacheU32{&C::FG_FLASHON}},
    {8700, "FG_STROBEPULSEDELAY", CacheU32{&C::FG_STROBEPULSEDELAY}},
    {8801, "FG_SETSOFTWARETRIGGER", CacheU32{&C::FG_SETSOFTWARETRIGGER}},
    {8900, "FG_LINETRIGGERDELAY", get_sdk_param_FG_LINETRIGGERDELAY},
    {9100, "FG_SHAFTENCODERINSRC", get_sdk_param_FG_SHAFTENCODERINSRC},
    {9110, "FG_SHAFTENCODERON", get_sdk_param_FG_SHAFTENCODERON},
    {9120, "FG_SHAFTENCODERLEADING", CacheU32{&C::FG_SHAFTENCODERLEADING}},
    {10030, "FG_LINEEXPOSURE", get_sdk_param_FG_LINEEXPOSURE},
    {14010, "FG_DIGIO_INPUT", get_sdk_param_FG_DIGIO_INPUT},
    {14020, "FG_DIGIO_OUTPUT", CacheU32{&C::FG_DIGIO_OUTPUT}},
    {24040, "FG_LINE_DOWNSCALE", get_sdk_param_FG_LINE_DOWNSCALE},
    {24050, "FG_LINE_DOWNSCALEINIT", get_sdk_param_FG_LINE_DOWNSCALEINIT},
    {24060, "FG_FLASH_POLARITY", CacheU32{&C::FG_FLASH_POLARITY}},
    {110063, "FG_LINETRIGGERDEBOUNCING", get_sdk_param_FG_LINETRIGGERDEBOUNCING},
    {110064, "FG_IMGTRIGGERDEBOUNCING", get_sdk_param_FG_IMGTRIGGERDEBOUNCING},
    {110065, "FG_SHAFTENCODERMODE", get_sdk_param_FG_SHAFTENCODERMODE},
    {110066, "FG_IMGTRIGGER_IS_BUSY",
     DesignRead{"Device1_Process{P}_Trigger_Trigger_ImgTrgIsBusy", FG_PARAM_TYPE_UINT32_T}},
    {110067, "FG_IMGTRIGGER_ASYNC_HEIGHT", get_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT},
    {200342, "FG_SYSTEMMONITOR_FPGA_VCC_INT",
     DesignRead{"Device1_Process0_BoardStatus_FpgaVccInt", FG_PARAM_TYPE_DOUBLE}},
    {200370, "FG_SHAFTENCODER_COMPENSATION_ENABLE", CacheU32{&C::FG_SHAFTENCODER_COMPENSATION_ENABLE}},
    {200371, "FG_SHAFTENCODER_COMPENSATION_COUNT", get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT},
    {300110, "FG_REVERSE_X", CacheU32{&C::FG_REVERSE_X}},
};

}  // namespace

// The join order is the applet's own rows, then the area image setters, then the line setters,
// then the refusal rows. readOnlyRows builds the refusal rows from the applet's catalogue names
// and kLineReadOnlyIds; per the comment above, those ids are refused with -12.
std::vector<WriteRow> lineWriteRows(std::span<const WriteRow> own, std::span<const CatalogueName> names) {
    return joinWrites({own, imageSetters(), kLineSetters, readOnlyRows(names, kLineReadOnlyIds)});
}

// The applet's own reads, the image reads and the line reads are joined first.
// withBoardAndIdentityReads then adds the board and identity rows of the shared block to that
// list.
std::vector<ReadRow> lineReadRows(std::span<const ReadRow> own) {
    return withBoardAndIdentityReads(joinReads({own, imageReads(), kLineReads}));
}

}  // namespace vexa::engine::dispatch
