// Shared set-up of the shading tests: a recording context that has shading, a host whose temporary files
// come from the wrapper base (with injectable failures), TIFF fixtures and short path names.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_context.h"
#include "shading/shading.h"
#include "stub_applet.h"
#include "vexa/fg_errors.h"
#include "vexaiolibrt.h"

namespace shad {

using vexa::test::TempFileApplet;

// A shading host over a store of the given layout. Every temporary file made is remembered; `failCreate`
// makes the n-th creation (1-based) answer null, `unwritable` makes it answer a name no file can have.
class TestHost : public vexa::shading::ShadingHost {
  public:
    explicit TestHost(const ShadingLayout& layout, int ports = 2) : store(layout, ports) {}
    vexa::shading::ShadingStore& shadingStore() override { return store; }
    char* createCoefficientFile() override {
        ++creates;
        if (creates == failCreate)
            return nullptr;
        if (creates == unwritable) {
            const char bad[] = "/dev/null/coef-unwritable.tiff";  // a path below a non-directory
            char* name = new char[sizeof bad];
            std::memcpy(name, bad, sizeof bad);
            names.push_back(name);
            return name;
        }
        char* name = applet.createTempFile();
        if (name)
            names.push_back(name);
        return name;
    }
    void deleteCoefficientFile(char* name) noexcept override {
        if (name)
            ++deletes;
        applet.deleteTempFile(name);
    }

    vexa::shading::ShadingStore store;
    TempFileApplet applet;
    int creates = 0, deletes = 0;
    int failCreate = 0, unwritable = 0;
    std::vector<std::string> names;
};

// A recording context that has shading; `onWrite` sees every design write before the fake performs it.
class Context : public vexa::test::FakeContext {
  public:
    explicit Context(const ShadingLayout& layout = tinyLayout(), int ports = 2)
        : vexa::test::FakeContext(AppletTraits{}, ports), host(layout, ports) {
        for (int p = 0; p < ports; ++p)
            addRecord(p, vexa::handlers::FG_SHADING_GAIN_NORMALIZATION_VALUE_ID, 7);
    }
    vexa::shading::ShadingHost* shading() override { return &host; }
    int dsWrite(int id, const void* value, int dma, FgParamTypes type) override {
        if (onWrite)
            onWrite(pathName(id), value, type);
        return FakeContext::dsWrite(id, value, dma, type);
    }
    // The design path of an id handed out by dsId.
    std::string pathName(int id) const {
        auto it = idPaths.find(id);
        return it == idPaths.end() ? std::string() : it->second;
    }
    int dsId(int port, std::string_view pathTemplate) override {
        const int id = FakeContext::dsId(port, pathTemplate);
        idPaths[id] = expand(port, pathTemplate);
        return id;
    }

    static ShadingLayout tinyLayout() {
        ShadingLayout l;
        l.width = 8;
        l.height = 4;
        l.maxLine = 8;
        return l;
    }

    TestHost host;
    std::function<void(const std::string& path, const void* value, FgParamTypes type)> onWrite;
    std::map<int, std::string> idPaths;
};

inline std::string cam(int port, const std::string& tail) {
    return "Device1_Process" + std::to_string(port) + "_" + tail;
}
using vexa::test::codeOf;
using vexa::test::w;

inline bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// A scratch directory for image fixtures, removed with its files at the end of the test.
class ScratchDir {
  public:
    ScratchDir() {
        char tmpl[] = "/tmp/shading-test-XXXXXX";
        const char* d = ::mkdtemp(tmpl);
        dir_ = d ? d : "/tmp";
    }
    ~ScratchDir() {
        for (const auto& f : files_) ::unlink(f.c_str());
        ::rmdir(dir_.c_str());
    }
    std::string file(const std::string& name) {
        files_.push_back(dir_ + "/" + name);
        return files_.back();
    }

  private:
    std::string dir_;
    std::vector<std::string> files_;
};

// Writes a TIFF image with libtiff directly (any depth and channel count), samples row by row.
inline void writeRawTiff(const std::string& name, unsigned width, unsigned height, unsigned bits,
                         unsigned spp, const std::vector<uint16_t>& samples) {
    TIFF* t = TIFFOpen(name.c_str(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, spp);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, spp == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, height);
    // Samples packed MSB first at `bits` bits each.
    const size_t rowBits = static_cast<size_t>(width) * spp * bits;
    std::vector<uint8_t> row((rowBits + 7) / 8);
    for (unsigned y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (size_t i = 0; i < static_cast<size_t>(width) * spp; ++i) {
            const uint32_t v = samples[y * width * spp + i];
            for (unsigned b = 0; b < bits; ++b) {
                if (v & (1u << (bits - 1 - b))) {
                    const size_t bit = i * bits + b;
                    row[bit / 8] |= static_cast<uint8_t>(0x80u >> (bit % 8));
                }
            }
        }
        ASSERT_GE(TIFFWriteScanline(t, row.data(), y, 0), 0);
    }
    TIFFClose(t);
}

// One-channel 8- or 16-bit fixture through the image library.
inline void writeGray(const std::string& name, unsigned width, unsigned height, unsigned bits,
                      const std::vector<uint16_t>& samples) {
    ASSERT_EQ(samples.size(), static_cast<size_t>(width) * height);
    if (bits == 8) {
        std::vector<uint8_t> bytes(samples.begin(), samples.end());
        ASSERT_EQ(IoWriteTiff(name.c_str(), bytes.data(), width, height, 8, 1), 0);
    } else {
        ASSERT_EQ(IoWriteTiff(name.c_str(), samples.data(), width, height, 16, 1), 0);
    }
}

// The bytes of a port's arrays.
inline std::vector<uint8_t> offsets(Context& ctx, int port) {
    const auto& s = ctx.host.store;
    const uint8_t* a = s.offsetArray(port);
    return a ? std::vector<uint8_t>(a, a + s.offsetArrayBytes()) : std::vector<uint8_t>();
}
inline std::vector<uint8_t> gains(Context& ctx, int port) {
    const auto& s = ctx.host.store;
    const uint8_t* a = s.gainArray(port);
    return a ? std::vector<uint8_t>(a, a + s.gainArrayBytes()) : std::vector<uint8_t>();
}

}  // namespace shad
