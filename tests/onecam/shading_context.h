// A one-camera context with a shading host over a small layout of a given kind (the coefficient widths,
// precisions and scale of an applet, a few columns and lines), the design paths of the split upload and the
// automatic shading run on images written to a scratch directory.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "onecam_fixture.h"
#include "shading_fixture.h"

namespace onecam {

struct ShadingContext : Context {
    ShadingContext(const ShadingLayout& kind, int width, int height)
        : host(layoutOf(kind, width, height), 1) {
        mutableTraits().shading.layout = host.store.layout();
    }
    static ShadingLayout layoutOf(ShadingLayout l, int width, int height) {
        l.width = width;
        l.height = height;
        return l;
    }
    vexa::shading::ShadingHost* shading() override { return &host; }
    int dsId(int port, std::string_view pathTemplate) override {
        const int id = FakeContext::dsId(port, pathTemplate);
        idPaths[id] = expand(port, pathTemplate);
        return id;
    }
    int dsWrite(int id, const void* value, int dma, FgParamTypes type) override {
        if (onWrite)
            onWrite(idPaths[id], value, type);
        return FakeContext::dsWrite(id, value, dma, type);
    }
    // Coefficient i of the offset or gain array, 8 or 16 bits wide.
    uint16_t offset(size_t i) const {
        return coefficient(host.store.offsetArray(0), i, host.store.offsetBytesPerCoefficient());
    }
    uint16_t gain(size_t i) const {
        return coefficient(host.store.gainArray(0), i, host.store.gainBytesPerCoefficient());
    }
    static uint16_t coefficient(const uint8_t* a, size_t i, size_t bytes) {
        if (bytes == 1)
            return a[i];
        uint16_t v;
        std::memcpy(&v, a + 2 * i, 2);
        return v;
    }

    shad::TestHost host;
    std::map<int, std::string> idPaths;
    std::function<void(const std::string&, const void*, FgParamTypes)> onWrite;
};

// "Device1_Process0_Shading_ShadingBuffer_<buffer>_CoefficientFile <k>" and "..._<buffer>_LoadCoefficients".
inline std::string coefficientFile(int buffer, int k) {
    return "Device1_Process0_Shading_ShadingBuffer_" + std::to_string(buffer) + "_CoefficientFile " +
           std::to_string(k);
}
inline std::string loadCoefficients(int buffer) {
    return "Device1_Process0_Shading_ShadingBuffer_" + std::to_string(buffer) + "_LoadCoefficients";
}

// Reads every coefficient image back when its name reaches the design (each a one-channel 8-bit image of
// the given size), and counts the coefficient files that exist at that moment.
struct ImageLog {
    std::map<std::string, std::string> names;
    std::map<std::string, std::vector<uint8_t>> pixels;
    size_t mostFilesAtOnce = 0;

    ImageLog(ShadingContext& ctx, unsigned width, unsigned height) {
        ctx.onWrite = [this, &ctx, width, height](const std::string& path, const void* value,
                                                  FgParamTypes type) {
            if (type != FG_PARAM_TYPE_CHAR_PTR)
                return;
            size_t present = 0;
            for (const std::string& name : ctx.host.names) present += shad::exists(name) ? 1 : 0;
            mostFilesAtOnce = std::max(mostFilesAtOnce, present);
            names[path] = static_cast<const char*>(value);
            void* data = nullptr;
            unsigned w = 0, h = 0, bits = 0, spp = 0;
            ASSERT_NE(IoReadTiff(names[path].c_str(), &data, &w, &h, &bits, &spp), 0);
            EXPECT_EQ(w, width);
            EXPECT_EQ(h, height);
            EXPECT_EQ(bits, 8u);
            EXPECT_EQ(spp, 1u);
            pixels[path].assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size_t{w} * h);
            std::free(data);
        };
    }
};

// Every step of the split upload failing in turn (`Ctx` a ShadingContext of one kind, made without
// arguments): the code, the design writes made (the failed one included; a failure in the gain buffer
// comes after the offsets were loaded), and no coefficient file left.
template <typename Ctx>
void expectNoFileLeftWhenAnUploadStepFails() {
    struct Case {
        const char* name;
        std::function<void(Ctx&)> arm;
        int code;
        size_t writes;  // design writes made, the failed one included
    } cases[] = {
        {"first offset file cannot be made", [](Ctx& c) { c.host.failCreate = 1; }, FG_ERR_INVALID_PARAMETER,
         0},
        {"second offset file cannot be made", [](Ctx& c) { c.host.failCreate = 2; }, FG_ERR_INVALID_PARAMETER,
         0},
        {"even offsets cannot be written", [](Ctx& c) { c.host.unwritable = 1; }, -1, 0},
        {"odd offsets cannot be written", [](Ctx& c) { c.host.unwritable = 2; }, -1, 1},
        {"design refuses the odd offsets", [](Ctx& c) { c.failWrite(coefficientFile(0, 1), -91); }, -91, 2},
        {"design refuses the offset load", [](Ctx& c) { c.failWrite(loadCoefficients(0), -92); }, -92, 3},
        {"first gain file cannot be made", [](Ctx& c) { c.host.failCreate = 3; }, FG_ERR_INVALID_PARAMETER,
         3},
        {"odd gains cannot be written", [](Ctx& c) { c.host.unwritable = 4; }, -1, 4},
        {"design refuses the even gains", [](Ctx& c) { c.failWrite(coefficientFile(1, 0), -93); }, -93, 4},
        {"design refuses the gain load", [](Ctx& c) { c.failWrite(loadCoefficients(1), -94); }, -94, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ctx ctx;
        c.arm(ctx);
        EXPECT_EQ(codeOf([&] { vexa::shading::uploadShading(ctx, ctx.host, 0); }), c.code);
        EXPECT_EQ(ctx.writes().size(), c.writes);
        EXPECT_EQ(ctx.host.deletes, static_cast<int>(ctx.host.names.size()));
        for (const std::string& name : ctx.host.names) EXPECT_FALSE(shad::exists(name)) << name;
    }
}

// Runs the automatic shading of port 0 on images written to a scratch directory (an empty sample list: no
// image of that kind). `Ctx` is a ShadingContext of one kind, made from width, height and the arguments
// after the threshold, whose kNormalization is the normalisation value a run takes unless it names one.
template <typename Ctx>
struct AutoRunOf {
    Ctx ctx;
    shad::ScratchDir dir;
    int code = 0;
    template <typename... ContextArgs>
    AutoRunOf(unsigned width, unsigned height, unsigned blackBits, const std::vector<uint16_t>& black,
              unsigned grayBits, const std::vector<uint16_t>& gray, uint32_t mode,
              double normalization = Ctx::kNormalization, bool dead = false, uint32_t threshold = 0,
              ContextArgs... contextArgs)
        : ctx(static_cast<int>(width), static_cast<int>(height), contextArgs...) {
        PortCache& c = ctx.cache(0);
        if (!black.empty()) {
            c.FG_SHADING_BLACK_FILENAME = dir.file("black.tiff");
            shad::writeGray(c.FG_SHADING_BLACK_FILENAME, width, height, blackBits, black);
        }
        if (!gray.empty()) {
            c.FG_SHADING_GRAY_FILENAME = dir.file("gray.tiff");
            shad::writeGray(c.FG_SHADING_GRAY_FILENAME, width, height, grayBits, gray);
        }
        c.FG_SHADING_GAIN_CORRECTION_MODE = mode;
        c.FG_SHADING_GAIN_NORMALIZATION_VALUE = normalization;
        c.FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE = dead ? 1 : 0;
        c.FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD = threshold;
        code = codeOf([&] { vexa::handlers::applyShadingSettings(ctx, 0); });
    }
};

}  // namespace onecam
