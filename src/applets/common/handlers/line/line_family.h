// Cached values and per-applet numbers of the line-scan handler families: line trigger and ExSync, shaft
// encoder, image trigger, flash, digital I/O and line geometry. Width, x offset, height and y offset are the
// region's members of ImageCache, the software trigger pulse is TriggerCache's FG_SENDSOFTWARETRIGGER.
#pragma once

#include <cstdint>

struct LineCache {
    // Line trigger and ExSync; times in microseconds as accepted.
    uint32_t FG_LINETRIGGERMODE = 1;  // GRABBER_CONTROLLED
    uint32_t FG_EXSYNCON = 1;
    double FG_LINEPERIODE = 200.0;
    double FG_LINEEXPOSURE = 19.0;
    double FG_LINETRIGGERDELAY = 0.0;
    uint32_t FG_EXSYNCPOLARITY = 1;  // FG_HIGH
    uint32_t FG_LINETRIGGERINSRC = 1;
    uint32_t FG_LINETRIGGERINPOLARITY = 0;  // HIGH_ON_ZERO_HIGH
    double FG_LINETRIGGERDEBOUNCING = 0.112;
    uint32_t FG_LINE_DOWNSCALE = 1;
    uint32_t FG_LINE_DOWNSCALEINIT = 1;

    // Shaft encoder.
    uint32_t FG_SHAFTENCODERON = 0;
    uint32_t FG_SHAFTENCODERMODE = 1;  // FILTER_X1
    uint32_t FG_SHAFTENCODERINSRC = 2;
    uint32_t FG_SHAFTENCODERLEADING = 0;  // SOURCE_A
    uint32_t FG_SHAFTENCODER_COMPENSATION_ENABLE = 1;
    uint32_t FG_SHAFTENCODER_COMPENSATION_COUNT = 0;

    // Image trigger, software trigger level and flash; delays in lines.
    uint32_t FG_IMGTRIGGERMODE = 0;  // FREE_RUN
    uint32_t FG_IMGTRIGGERON = 1;
    uint32_t FG_IMGTRIGGERINSRC = 0;
    uint32_t FG_IMGTRIGGERINPOLARITY = 0;
    uint32_t FG_IMGTRIGGERGATEDELAY = 0;
    double FG_IMGTRIGGERDEBOUNCING = 0.112;
    uint32_t FG_IMGTRIGGER_ASYNC_HEIGHT = 1024;
    uint32_t FG_SETSOFTWARETRIGGER = 0;  // FG_LOW
    uint32_t FG_FLASHON = 1;
    uint32_t FG_FLASH_POLARITY = 1;  // FG_HIGH
    uint32_t FG_STROBEPULSEDELAY = 0;

    // The board's two digital outputs (bit 0 and bit 1); every port's cache holds the same value.
    uint32_t FG_DIGIO_OUTPUT = 3;

    // Line mirroring.
    uint32_t FG_REVERSE_X = 0;
};

struct LineTraits {
    // The frame-buffer banks ("Buffer_0_DRAM_A_<k>", each given the same line geometry, the fill level the
    // fullest bank's) are ImageTraits::frameBufferBanks: 1, 2 or 3.
    // Line-mirror memories ("LineMirrorX_Memory_Mem<k>") and the pixels each of their words holds: a line of
    // w pixels takes w / pixelsPerMirrorWord words in every memory. The width step
    // (ImageTraits::roiWidthStep) is a multiple of pixelsPerMirrorWord.
    uint32_t mirrorMemories = 2;
    uint32_t pixelsPerMirrorWord = 4;
    // The board's digital input status. The digital outputs and this input lie in the trigger process "{T}"
    // (TriggerTraits::triggerProcess: 2 in the two-camera applets, 1 in the one-camera ones).
    const char* digitalInputPath = "Device1_Process{T}_Trigger_InputStatus_Status";
};
