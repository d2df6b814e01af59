// Shared set-up of the colour family tests: a two-port context with the colour applets' numbers (three
// lookup-table channels, Bayer pixel formats, 24-bit colour output, the Bayer phase as the offset hook) and
// the records the handlers edit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "colour/bayer.h"
#include "fake_context.h"
#include "vexa/fg_errors.h"

namespace colour_test {

inline AppletTraits colourTraits(uint32_t lutSize = 256, uint32_t lutBits = 8) {
    AppletTraits t;
    t.nrOfPorts = 2;
    t.image.roiWidthMin = 32;
    t.image.roiHeightMin = 2;
    t.image.pixelFormats = vexa::tables::cxp_pixel_format_bayer8;
    t.image.outputFormats = vexa::tables::FormatColor24Only;
    t.image.offsetHook = vexa::handlers::colour::writeBayerPhase;
    t.image.lutChannels = kColourLut;
    t.image.lutSize = lutSize;
    t.image.lutBits = lutBits;
    return t;
}

struct Context : vexa::test::FakeContext {
    explicit Context(AppletTraits traits = colourTraits()) : FakeContext(traits, 2) {
        for (int port = 0; port < 2; ++port) {
            addUIntRecord(port, 100, 32, 16384, 3);
            addUIntRecord(port, 200, 2, 65535, 3);
            addUIntRecord(port, 300, 0, 16352, 3);
            addUIntRecord(port, 400, 0, 65533, 3);
            for (int id : {300000, 300002, 300003, 300004, 300005}) addRecord(port, id, 7);
        }
    }
};

// "Device1_Process<port>_<tail>"
inline std::string cam(int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(port) + "_" + tail;
}

using vexa::test::codeOf;
using vexa::test::w;

}  // namespace colour_test
