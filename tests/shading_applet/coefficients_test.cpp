// The coefficients the shading applets hand their design, seen through the exported entry points on the
// stand-in host, on every area applet of the build with shading, on its last port, in any layout the shading
// hands out (8- or 16-bit coefficients, as its shading master tells, in one buffer or split by column parity;
// worked values per pixel scale and coefficient width): the dead-pixel test of the automatic shading, the
// normalisation value of an automatic shading whose upload fails, offsets written line by line, the
// coefficients a configuration load leaves when it cannot apply the shading keys, and the memory the
// coefficients take.
//
// The design receives the coefficients as temporary image files that are removed as soon as it has been told
// to load them. This executable therefore exports its own IoWriteTiff, which the applet libraries bind to
// ahead of the image library's: coefficient images ("/tmp/coef-" names) are kept here, by name, and not
// written; every other image (the reference images of the tests) goes to the library's writer
// (coefficient_images.h).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "applet_session.h"
#include "coefficient_images.h"
#include "grabrt_host.h"
#include "grabrt_test.h"
#include "product_applets.h"
#include "resource_limit.h"
#include "shading/shading_store.h"
#include "vexaiolibrt.h"

namespace {

using vexa::test::AppletSession;
using vexa::test::CoefficientImage;
using vexa::test::coefficientImages;
using vexa::test::lastWrite;
using vexa::test::readFile;
using vexa::test::sectionLines;

constexpr int kGrayFile = 300101, kBlackFile = 300103, kDeadPixels = 300104, kThreshold = 300105;
constexpr int kGainMode = 300106, kApply = 300107, kNormalisation = 300108, kEnable = 300109;

// An applet with shading and the port whose coefficients a case drives, as the started applet answers them.
struct ShadingApplet {
    std::string name;
    int port;
    // true: buffer 0 takes the offsets and buffer 1 the gains, each array as two images of its even and odd
    // columns; false: one buffer of the port, the offsets in file 0 and the gains in file 1, whole.
    bool split;
    // Bytes of a coefficient (1 or 2): one pixel of an 8- or 16-bit image of one buffer, or as many 8-bit
    // pixels, low byte first, of a split one; both read in the byte order of this machine.
    unsigned coefficientBytes;
    // The largest pixel value of the applet's scale: the normalisation value's bound (255, 1023, 4095).
    uint32_t scale;

    std::string processPath(const std::string& rest) const {
        return "Device1_Process" + std::to_string(port) + "_" + rest;
    }
    std::string filePath(int array, int file) const {
        return processPath(split ? "Shading_ShadingBuffer_" + std::to_string(array) + "_CoefficientFile " +
                                       std::to_string(file)
                                 : "Shading_ShadingBuffer_CoefficientFile " + std::to_string(array));
    }
    // The load command of the gains (the only load command of an unsplit upload).
    std::string gainLoadPath() const {
        return processPath(split ? "Shading_ShadingBuffer_1_LoadCoefficients"
                                 : "Shading_ShadingBuffer_LoadCoefficients");
    }
    // Coefficient of pixel x in line y of the offsets (array 0) or the gains (array 1) in the images of the
    // last upload.
    uint32_t coefficient(int array, unsigned x, unsigned y) const {
        const GrabTestWrite* w = lastWrite(filePath(array, split ? static_cast<int>(x % 2) : 0));
        if (w == nullptr) {
            ADD_FAILURE() << "no image of " << filePath(array, static_cast<int>(x % 2));
            return 0;
        }
        const auto found = coefficientImages().find(w->text);
        if (found == coefficientImages().end()) {
            ADD_FAILURE() << "no coefficient image " << w->text;
            return 0;
        }
        const CoefficientImage& image = found->second;
        const size_t at = size_t{y} * image.width + (split ? x / 2 : x) * coefficientBytes;
        if (at + coefficientBytes > image.rows.size()) {
            ADD_FAILURE() << "pixel " << x << " of line " << y << " is not kept";
            return 0;
        }
        return coefficientBytes == 2 ? image.rows[at] | uint32_t{image.rows[at + 1]} << 8 : image.rows[at];
    }
    // The port's coefficient buffers of the design: each load command with the file names it loads.
    struct Buffer {
        std::string load;
        std::vector<std::string> files;
    };
    std::vector<Buffer> buffers() const {
        if (split)
            return {
                {processPath("Shading_ShadingBuffer_0_LoadCoefficients"), {filePath(0, 0), filePath(0, 1)}},
                {gainLoadPath(), {filePath(1, 0), filePath(1, 1)}}};
        return {{gainLoadPath(), {filePath(0, 0), filePath(1, 0)}}};
    }
    // The offset coefficient of a whole pixel value on the applet's scale (its fraction bits below it).
    uint32_t offsetOf(unsigned value) const {
        return coefficientBytes == 2 ? value * (65536 / (scale + 1)) : value;
    }
    std::vector<uint32_t> offsets(unsigned count) const {
        std::vector<uint32_t> out;
        for (unsigned x = 0; x < count; ++x) out.push_back(coefficient(0, x, 0));
        return out;
    }
};

// The applet, started for this alone, on its last port: its buffers are split when the design has a second
// buffer there; its coefficients are as wide as the shading master it hands out says.
ShadingApplet shadingApplet(const std::string& name) {
    AppletSession g(name.c_str(), 0);
    EXPECT_NE(g.fg, nullptr) << name << ": " << g.err;
    const int port = GrabHost_Info(name.c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr) - 1;
    const RegisterInfo* normalisation = g.record(port, 300108);
    EXPECT_NE(normalisation, nullptr) << name;
    const auto scale = static_cast<uint32_t>(normalisation != nullptr ? normalisation->u.dReg.to : 0);
    const std::string second =
        "Device1_Process" + std::to_string(port) + "_Shading_ShadingBuffer_1_LoadCoefficients";
    unsigned coefficientBytes = 0;
    if (ShadingMaster* sm = g.fg != nullptr ? Fg_AllocShading(g.fg, 0, port) : nullptr) {
        EXPECT_EQ(sm->offset_resolution, sm->gain_resolution) << name;
        coefficientBytes = static_cast<unsigned>(sm->offset_resolution) / 8;
        EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0) << name;
    }
    EXPECT_TRUE(coefficientBytes == 1 || coefficientBytes == 2) << name << ": " << coefficientBytes;
    return {name, port, GrabTest_IdOf(second.c_str()) != 0, coefficientBytes, scale};
}

// The area applets of the build with shading.
std::vector<std::string> shadingApplets() {
    return vexa::test::productAppletsWith(1, {"_Shading_ShadingBuffer_"});
}

// A session of one applet with shading on a fresh host log, reference images in a scratch directory and no
// coefficient image kept.
class ShadingCoefficients : public vexa::test::AppletTest {
  protected:
    void SetUp() override {
        AppletTest::SetUp();
        char dirTemplate[] = "/tmp/shading-coefficients-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        dir = dirTemplate;
        coefficientImages().clear();
    }
    void TearDown() override {
        for (const std::string& f : files) std::remove(f.c_str());
        rmdir(dir.c_str());
        coefficientImages().clear();
        AppletTest::TearDown();
    }
    // An 8-bit reference image of one line.
    std::string image(const std::string& name, std::vector<uint8_t> samples) {
        const std::string path = dir + "/" + name;
        EXPECT_EQ(IoWriteTiff(path.c_str(), samples.data(), static_cast<unsigned>(samples.size()), 1, 8, 1),
                  0);
        files.push_back(path);
        return path;
    }
    // The log of design writes and the kept coefficient images start afresh before an upload.
    static void startUpload() {
        GrabTest_ClearWrites();
        coefficientImages().clear();
    }
    std::string dir;
    std::vector<std::string> files;
};

std::string appletName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// The suites below run on every applet with shading, each case of their tables on the applets of its pixel
// scale and, where the case gives one, its coefficient width.
class ShadingApplets : public ShadingCoefficients, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ShadingCoefficients::SetUp();
        a = shadingApplet(GetParam());
        GrabTest_Reset();
    }
    // `run` on a freshly started applet for each case of `cases` on the applet's scale and coefficient width;
    // there must be one.
    template <typename Case>
    void forCasesOfTheLayout(std::span<const Case> cases,
                             const std::function<void(AppletSession&, const Case&)>& run) {
        int ran = 0;
        for (const Case& c : cases) {
            if (c.scale != a.scale)
                continue;
            if constexpr (requires { c.coefficientBytes; }) {
                if (c.coefficientBytes != a.coefficientBytes)
                    continue;
            }
            ++ran;
            GrabTest_Reset();
            AppletSession g(GetParam().c_str(), 0);
            ASSERT_NE(g.fg, nullptr) << g.err;
            run(g, c);
        }
        EXPECT_GT(ran, 0) << "no worked values for this applet's scale " << a.scale << " and coefficients of "
                          << a.coefficientBytes << " byte(s)";
    }
    ShadingApplet a;
};

// ---- The dead-pixel test of the automatic shading

// The black offset is compared with the threshold as the offset array holds it, on the applet's pixel
// scale with its fraction bits: an 8-bit black 255 is 4080.0 on the 12-bit scale (1020.0 on the 10-bit one)
// and not dead from that threshold on; black 16 (64 on the 10-bit scale) is 256.0, not dead at 256. The
// 8-bit scale keeps its rule (black 255 is dead at threshold 254), with 8-bit coefficients and with 16-bit
// ones (8 fraction bits). The gray image is saturated, so only the black offsets mark pixels.
struct DeadPixelCase {
    uint32_t scale;
    unsigned coefficientBytes;
    std::vector<uint8_t> black;
    struct Threshold {
        uint32_t threshold;
        std::vector<uint32_t> offsets;
    };
    std::vector<Threshold> thresholds;
};
const DeadPixelCase kDeadPixelCases[] = {
    {4095,
     2,
     {255, 16, 17},
     {{256, {0xFFFF, 4096, 0xFFFF}}, {4080, {65280, 4096, 4352}}, {4094, {65280, 4096, 4352}}}},
    {1023,
     2,
     {255, 64, 65},
     {{256, {0xFFFF, 16384, 0xFFFF}}, {1020, {65280, 16384, 16640}}, {1022, {65280, 16384, 16640}}}},
    {255, 1, {255, 10, 254}, {{254, {255, 10, 254}}}},
    {255, 1, {255, 10, 11}, {{10, {255, 10, 255}}}},
    {255, 2, {255, 10, 254}, {{254, {0xFFFF, 2560, 65024}}}},
    {255, 2, {255, 10, 11}, {{10, {0xFFFF, 2560, 0xFFFF}}}},
};

using DeadPixels = ShadingApplets;
INSTANTIATE_TEST_SUITE_P(Applets, DeadPixels, ::testing::ValuesIn(shadingApplets()), appletName);

TEST_P(DeadPixels, TheOffsetIsComparedAsTheArrayHoldsIt) {
    forCasesOfTheLayout<DeadPixelCase>(kDeadPixelCases, [&](AppletSession& g, const DeadPixelCase& c) {
        SCOPED_TRACE("black " + std::to_string(c.black[1]));
        const int port = a.port;
        const std::string black = image("black.tif", c.black);
        const std::string gray = image("gray.tif", std::vector<uint8_t>(c.black.size(), 255));
        ASSERT_EQ(g.setText(kBlackFile, black.c_str(), port), 0);
        ASSERT_EQ(g.setText(kGrayFile, gray.c_str(), port), 0);
        ASSERT_EQ(g.setU32(kDeadPixels, 1, port), 0);
        ASSERT_EQ(g.setU32(kGainMode, 2, port), 0);
        for (const DeadPixelCase::Threshold& t : c.thresholds) {
            SCOPED_TRACE("threshold " + std::to_string(t.threshold));
            ASSERT_EQ(g.setU32(kThreshold, t.threshold, port), 0);
            startUpload();
            ASSERT_EQ(g.setU32(kApply, 1, port), 0);
            EXPECT_EQ(a.offsets(static_cast<unsigned>(c.black.size())), t.offsets);
        }
    });
}

// ---- The normalisation value of an automatic shading whose upload fails

// An automatic shading whose gain buffer the design refuses to load returns the design's code and leaves the
// normalisation value as it was, in the reads and in a save; the same shading with an upload that succeeds
// stores the new value. Both setters that run the shading, in gain modes 0 (largest difference: 200) and 1
// (mean: 150), on a gray image of one line 200, 100, 150, 150 without a black image; the value stored is that
// of the 8-bit image on the applet's scale.
struct NormalisationCase {
    uint32_t scale;
    uint32_t mode;
    int setter;
    double stored8;  // after the upload that succeeds, on the 8-bit scale
};
const NormalisationCase kNormalisationCases[] = {
    {1023, 0, kApply, 200.0}, {1023, 1, kEnable, 150.0}, {4095, 1, kApply, 150.0},
    {255, 0, kApply, 200.0},  {255, 1, kEnable, 150.0},  {255, 0, kEnable, 200.0},
};

using Normalisation = ShadingApplets;
INSTANTIATE_TEST_SUITE_P(Applets, Normalisation, ::testing::ValuesIn(shadingApplets()), appletName);

TEST_P(Normalisation, IsStoredOnlyWithTheUpload) {
    forCasesOfTheLayout<NormalisationCase>(
        kNormalisationCases, [&](AppletSession& g, const NormalisationCase& c) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.setter == kApply ? ", apply" : ", enable"));
            const int port = a.port;
            ASSERT_EQ(g.setText(kGrayFile, image("gray.tif", {200, 100, 150, 150}).c_str(), port), 0);
            ASSERT_EQ(g.setU32(kGainMode, c.mode, port), 0);
            ASSERT_EQ(g.getDouble(kNormalisation, port), 0.0);

            const int refused = -7;
            GrabTest_InjectFailure("Fg_setParameterWithType", a.gainLoadPath().c_str(), 1, 0, refused);
            EXPECT_EQ(g.setU32(c.setter, 1, port), refused);
            EXPECT_EQ(Fg_getLastErrorNumber(g.fg), refused);
            EXPECT_EQ(g.getDouble(kNormalisation, port), 0.0);
            EXPECT_EQ(g.getU32(kEnable, port), 0u);
            const std::string saved = vexa::test::tempConfigName("shading-coefficients", "refused");
            ASSERT_EQ(Fg_saveConfig(g.fg, saved.c_str()), 0);
            const std::vector<std::string> section =
                sectionLines(readFile(saved), port == 0 ? "[Port A]" : "[Port B]");
            std::remove(saved.c_str());
            EXPECT_TRUE(vexa::test::hasLine(section, "FG_SHADING_GAIN_NORMALIZATION_VALUE=0;"));

            GrabTest_ClearFailures();
            EXPECT_EQ(g.setU32(c.setter, 1, port), 0);
            EXPECT_NEAR(g.getDouble(kNormalisation, port), c.stored8 / 255.0 * a.scale, 1e-9);
        });
}

// ---- Offsets written line by line

// An ordinary offset stays below the dead-pixel mark, as large as it gets (0xFFFE of 16-bit coefficients,
// 254 of 8-bit ones); only a dead-pixel mark writes the mark.
struct LineCase {
    uint32_t scale;
    unsigned coefficientBytes;
    std::vector<float> offsets;      // pixels 0, 1, ...; the pixel after them is marked dead
    std::vector<uint32_t> expected;  // the offset coefficients of all of them
};
const LineCase kLineCases[] = {
    {1023, 2, {1024.0f, 1023.99f, 1023.953125f, 1.0f}, {0xFFFE, 0xFFFE, 65533, 64, 0xFFFF}},
    {4095, 2, {4096.0f, 4095.95f, 4095.8125f, 1.0f}, {0xFFFE, 0xFFFE, 65533, 16, 0xFFFF}},
    {255, 1, {254.5f, 1000.0f, 253.0f, 1.0f}, {254, 254, 253, 1, 255}},
    {255, 1, {254.5f, 253.0f}, {254, 253, 255}},
    {255, 2, {256.0f, 255.999f, 255.98828125f, 1.0f}, {0xFFFE, 0xFFFE, 65533, 256, 0xFFFF}},
};

using LineOffsets = ShadingApplets;
INSTANTIATE_TEST_SUITE_P(Applets, LineOffsets, ::testing::ValuesIn(shadingApplets()), appletName);

TEST_P(LineOffsets, StayBelowTheDeadPixelMark) {
    forCasesOfTheLayout<LineCase>(kLineCases, [&](AppletSession& g, const LineCase& c) {
        SCOPED_TRACE("offsets of " + std::to_string(c.offsets.size()) + " pixels");
        ShadingMaster* sm = Fg_AllocShading(g.fg, 0, a.port);
        ASSERT_NE(sm, nullptr);
        ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
        int x = 0;
        for (float offset : c.offsets) ASSERT_EQ(Shad_SetSubValueLine(g.fg, sm, x++, 0, offset), 0);
        ASSERT_EQ(Shad_SetFixedPatternNoiseLine(g.fg, sm, x, 0, 1), 0);
        ASSERT_EQ(Shad_WriteActLine(g.fg, sm, 0), 0);
        startUpload();
        ASSERT_EQ(Shad_FreeAccess(g.fg, sm), 0);
        EXPECT_EQ(a.offsets(static_cast<unsigned>(c.expected.size())), c.expected);
        EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
    });
}

// ---- The coefficients a configuration load leaves when it cannot apply the shading keys

// Line 0 of the port's arrays with the offsets `values` on its first pixels, written through `sm`.
void writeLine(Fg_Struct* fg, ShadingMaster* sm, std::initializer_list<float> values) {
    int x = 0;
    for (float v : values) ASSERT_EQ(Shad_SetSubValueLine(fg, sm, x++, 0, v), 0);
    ASSERT_EQ(Shad_WriteActLine(fg, sm, 0), 0);
}

// A new shading object of the port, line 0 written with the offsets `values` and handed over.
ShadingMaster* handedOverLine(Fg_Struct* fg, int port, std::initializer_list<float> values) {
    ShadingMaster* sm = Fg_AllocShading(fg, 0, port);
    EXPECT_NE(sm, nullptr);
    if (sm == nullptr)
        return nullptr;
    EXPECT_EQ(Shad_GetAccess(fg, sm), 0);
    writeLine(fg, sm, values);
    EXPECT_EQ(Shad_FreeAccess(fg, sm), 0);
    return sm;
}

// The kept rows of the images each file of the port's buffers holds after the logged writes (the first
// `writes` of them): the images named in the buffer's files when its load command last succeeded; `never` for
// a buffer never loaded.
using BufferImages = std::map<std::string, std::vector<uint8_t>>;

BufferImages buffersInDesign(const ShadingApplet& a, const BufferImages& never, size_t writes = SIZE_MAX) {
    BufferImages held = never;
    std::map<std::string, std::string> named;
    for (size_t i = 0; i < std::min(GrabTest_WriteCount(), writes); ++i) {
        const GrabTestWrite* w = GrabTest_Write(i);
        if (w->result != 0)
            continue;
        for (const ShadingApplet::Buffer& b : a.buffers()) {
            if (std::find(b.files.begin(), b.files.end(), w->path) != b.files.end())
                named[w->path] = w->text;
            if (b.load != w->path)
                continue;
            for (const std::string& file : b.files) {
                const auto image = coefficientImages().find(named[file]);
                held[file] = image != coefficientImages().end() ? image->second.rows : std::vector<uint8_t>();
            }
        }
    }
    return held;
}

// A load that fails once (a write of the shading upload, of the enable or of the step after the port's keys)
// into a fresh instance, one that named and applied reference images and has no name since, one that names
// them, and one that names the file's images with the correction on and had a line handed over by hand
// since: the load reports -5000 and names the file's reference images as not applied (with the step's key
// where the step failed), also where the file holds the values in force, and the design's buffers hold what
// they held before the load. The file switches shading on and names the loaded images; `failing` after the
// port's process prefix ("gains": the load command of the gains), its `nth` write in the load failing. A
// file that names no image loads and leaves the coefficients as they are. Each case of a fresh instance
// starts one; the cases of the other instances go on with the instance of the case before them, of the same
// kind, which the load left as it was.
enum class Instance { Fresh, NamesCleared, Named, LoadedNamedLineHandedOver };
struct FailedLoadCase {
    const char* what;
    Instance instance;
    bool fileNamesImages;
    const char* failing;  // null: nothing fails
    unsigned nth;
    bool stepFails = false;  // the failing write is the step's upload
};
constexpr const char* kEnableSwitch = "Shading_EnableShading_SelectSource";
const FailedLoadCase kFailedLoadCases[] = {
    {"the enable's upload, fresh instance", Instance::Fresh, true, "gains", 1},
    {"the enable's switch, fresh instance", Instance::Fresh, true, kEnableSwitch, 1},
    {"the step's upload, fresh instance", Instance::Fresh, true, "gains", 2, true},
    {"the enable's upload, names cleared", Instance::NamesCleared, true, "gains", 1},
    {"the enable's switch, names cleared", Instance::NamesCleared, true, kEnableSwitch, 1},
    {"the step's upload, names cleared", Instance::NamesCleared, true, "gains", 2, true},
    {"the enable's upload, images named", Instance::Named, true, "gains", 1},
    {"the enable's switch, images named", Instance::Named, true, kEnableSwitch, 1},
    {"the step's upload, images named", Instance::Named, true, "gains", 2, true},
    {"nothing fails, no image in the file, names cleared", Instance::NamesCleared, false, nullptr, 0},
    {"the step's upload, the file's values in force, a line handed over", Instance::LoadedNamedLineHandedOver,
     true, "gains", 2, true},
};

using FailedLoads = ShadingApplets;
INSTANTIATE_TEST_SUITE_P(Applets, FailedLoads, ::testing::ValuesIn(shadingApplets()), appletName);

TEST_P(FailedLoads, LeaveTheCoefficientsTheKeptValuesGive) {
    const int port = a.port;
    // The buffers of an instance that never uploaded: the reset arrays, as a fresh instance uploads them.
    BufferImages never;
    {
        AppletSession g(GetParam().c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        ShadingMaster* sm = Fg_AllocShading(g.fg, 0, port);
        ASSERT_NE(sm, nullptr);
        ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
        ASSERT_EQ(Shad_FreeAccess(g.fg, sm), 0);
        EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
        never = buffersInDesign(a, {});
        ASSERT_EQ(never.size(), a.split ? 4u : 2u);
    }
    const std::string kept[2] = {image("kept-black.tif", {10, 20, 30, 40}),
                                 image("kept-gray.tif", {200, 100, 150, 250})};
    const std::string loaded[2] = {image("loaded-black.tif", {50, 5, 60, 6}),
                                   image("loaded-gray.tif", {120, 240, 180, 90})};
    const std::string saved = vexa::test::tempConfigName("shading-coefficients", "failed-load");
    const std::string log = vexa::test::tempConfigName("shading-coefficients", "failed-load-log");
    std::unique_ptr<AppletSession> session;
    const FailedLoadCase* previous = nullptr;
    for (const FailedLoadCase& c : kFailedLoadCases) {
        SCOPED_TRACE(c.what);
        if (c.instance == Instance::Fresh || previous == nullptr || previous->instance != c.instance) {
            session.reset();
            GrabTest_Reset();
            coefficientImages().clear();
            session = std::make_unique<AppletSession>(GetParam().c_str(), 0);
            ASSERT_NE(session->fg, nullptr) << session->err;
            if (c.instance != Instance::Fresh) {
                ASSERT_EQ(session->setText(kBlackFile, kept[0].c_str(), port), 0);
                ASSERT_EQ(session->setText(kGrayFile, kept[1].c_str(), port), 0);
                ASSERT_EQ(session->setU32(kEnable, 1, port), 0);
            }
            if (c.instance == Instance::NamesCleared) {
                ASSERT_EQ(session->setText(kBlackFile, "", port), 0);
                ASSERT_EQ(session->setText(kGrayFile, "", port), 0);
            }
            if (c.instance == Instance::LoadedNamedLineHandedOver) {
                // The images named once the correction is on, which computes nothing: the line handed over
                // replaces their coefficients anyway.
                ASSERT_EQ(session->setU32(kEnable, 1, port), 0);
                ASSERT_EQ(session->setText(kBlackFile, loaded[0].c_str(), port), 0);
                ASSERT_EQ(session->setText(kGrayFile, loaded[1].c_str(), port), 0);
                ASSERT_NE(handedOverLine(session->fg, port, {1, 2, 3, 4}), nullptr);
            }
        }
        previous = &c;
        AppletSession& g = *session;
        const BufferImages before = buffersInDesign(a, never);
        ASSERT_EQ(Fg_saveConfig(g.fg, saved.c_str()), 0);
        std::string text = vexa::test::readFile(saved);
        ASSERT_TRUE(vexa::test::replacePortKey(text, port, "FG_SHADING_ENABLE", "1"));
        for (const auto& [key, file] : {std::pair{"FG_SHADING_BLACK_FILENAME", loaded[0]},
                                        std::pair{"FG_SHADING_GRAY_FILENAME", loaded[1]}})
            ASSERT_TRUE(
                vexa::test::replacePortKey(text, port, key, c.fileNamesImages ? "'" + file + "'" : "''"));
        vexa::test::writeFile(saved, text);

        if (c.failing != nullptr) {
            const std::string path =
                c.failing == std::string("gains") ? a.gainLoadPath() : a.processPath(c.failing);
            GrabTest_InjectFailure("Fg_setParameterWithType", path.c_str(), c.nth, 0, -7);
        }
        std::remove(log.c_str());
        setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
        const int rc = Fg_loadConfig(g.fg, saved.c_str());
        unsetenv("VEXA_CONFIG_LOG");
        GrabTest_ClearFailures();
        EXPECT_EQ(buffersInDesign(a, never), before);
        if (c.failing == nullptr) {
            EXPECT_EQ(rc, 0);
            continue;
        }
        EXPECT_EQ(rc, FG_ERR_CONFIG_LOAD);
        const std::string logged = vexa::test::readFile(log);
        std::vector<const char*> keys = {"FG_SHADING_BLACK_FILENAME", "FG_SHADING_GRAY_FILENAME"};
        if (c.stepFails)
            keys.push_back("FG_SHADING_APPLY_SETTINGS");
        for (const char* key : keys)
            EXPECT_NE(logged.find(std::string("value not applied >> ") + key + " >> " + std::to_string(port)),
                      std::string::npos)
                << key << " in\n"
                << logged;
        std::string name(4096, '\0');
        ASSERT_EQ(Fg_getParameterWithType(g.fg, kBlackFile, name.data(), port, FG_PARAM_TYPE_CHAR_PTR), 0);
        EXPECT_EQ(std::string(name.c_str()), c.instance == Instance::Named                       ? kept[0]
                                             : c.instance == Instance::LoadedNamedLineHandedOver ? loaded[0]
                                                                                                 : "");
    }
    std::remove(saved.c_str());
    std::remove(log.c_str());
}

// ---- A failed hand-over, then a load that does not apply the shading keys

// The host's edited line that the design did not take stays in the arrays through a load that cannot apply
// the shading keys, however the load ends: one that fails in the upload of the file's reference images
// (-5000), and one that only skips a shading switch outside its table (0). The design
// holds afterwards what it held before the load, or, where the load's upload reached it, what it was last
// given whole; the host's retried hand-over gives it the edited line.
struct RetryCase {
    const char* what;
    const char* enable;   // FG_SHADING_ENABLE in the file
    bool namesImages;     // the file names reference images
    const char* failing;  // as in FailedLoadCase; null: nothing fails
    int result;
};
const RetryCase kRetryCases[] = {
    {"the enable's upload fails", "1", true, "gains", FG_ERR_CONFIG_LOAD},
    {"the shading switch is skipped", "5", false, nullptr, 0},
};

TEST_P(FailedLoads, KeepTheHostsEditsForARetriedHandOver) {
    const int port = a.port;
    const std::string loaded[2] = {image("loaded-black.tif", {50, 5, 60, 6}),
                                   image("loaded-gray.tif", {120, 240, 180, 90})};
    const std::string saved = vexa::test::tempConfigName("shading-coefficients", "retry");
    for (const RetryCase& c : kRetryCases) {
        SCOPED_TRACE(c.what);
        GrabTest_Reset();
        coefficientImages().clear();
        AppletSession g(GetParam().c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        ShadingMaster* sm = handedOverLine(g.fg, port, {1, 2, 3, 4});
        ASSERT_NE(sm, nullptr);
        const BufferImages whole = buffersInDesign(a, {});
        // The host edits the line again; the design refuses the gains.
        ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
        ASSERT_NO_FATAL_FAILURE(writeLine(g.fg, sm, {9, 8, 7, 6}));
        GrabTest_InjectFailure("Fg_setParameterWithType", a.gainLoadPath().c_str(), 1, 0, -7);
        ASSERT_EQ(Shad_FreeAccess(g.fg, sm), -7);
        GrabTest_ClearFailures();
        const BufferImages before = buffersInDesign(a, {});

        ASSERT_EQ(Fg_saveConfig(g.fg, saved.c_str()), 0);
        std::string text = vexa::test::readFile(saved);
        ASSERT_TRUE(vexa::test::replacePortKey(text, port, "FG_SHADING_ENABLE", c.enable));
        for (const auto& [key, file] : {std::pair{"FG_SHADING_BLACK_FILENAME", loaded[0]},
                                        std::pair{"FG_SHADING_GRAY_FILENAME", loaded[1]}})
            ASSERT_TRUE(vexa::test::replacePortKey(text, port, key, c.namesImages ? "'" + file + "'" : "''"));
        vexa::test::writeFile(saved, text);
        if (c.failing != nullptr) {
            const std::string path =
                c.failing == std::string("gains") ? a.gainLoadPath() : a.processPath(c.failing);
            GrabTest_InjectFailure("Fg_setParameterWithType", path.c_str(), 1, 0, -7);
        }
        EXPECT_EQ(Fg_loadConfig(g.fg, saved.c_str()), c.result);
        GrabTest_ClearFailures();
        // The file's images reach the design in part at least, so it is given its last whole arrays back.
        EXPECT_EQ(buffersInDesign(a, {}), c.namesImages ? whole : before);

        startUpload();
        ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
        ASSERT_EQ(Shad_FreeAccess(g.fg, sm), 0);
        EXPECT_EQ(a.offsets(4),
                  (std::vector<uint32_t>{a.offsetOf(9), a.offsetOf(8), a.offsetOf(7), a.offsetOf(6)}));
        EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
    }
    std::remove(saved.c_str());
}

// ---- A restore that does not reach the design either

// A load into an instance that handed a line over, whose uploads fail and then the restore of the earlier
// coefficients too, leaves the design holding what the load's uploads gave it: where one reached the design
// (the enable's; the step's and the restore's fail: "kept value not written again"), that load's upload, and
// where none did (every coefficient file of the load refused, so no load command is written), the line, with
// nothing to restore. A later load whose step's upload fails gives the design back what it held after the
// first one, never coefficients it was not given. What the store records is the same code for every layout
// (where the split layout's first load command marks the design as reached, the table above shows on those
// applets), so this runs on the cheapest one only: 8-bit coefficients in one buffer.
struct RestoreFailedCase {
    const char* what;
    bool
        fileRefused;  // every write of the offsets' file fails; else the second and third gains load commands
    bool reaches;     // an upload of the first load reaches the design
};
const RestoreFailedCase kRestoreFailedCases[] = {
    {"the enable's upload reaches the design", false, true},
    {"no upload of the load reaches the design", true, false},
};

TEST_P(FailedLoads, AfterARestoreThatFailedGiveBackWhatTheDesignHeld) {
    if (a.split || a.coefficientBytes != 1)
        GTEST_SKIP() << "runs on the applets with 8-bit coefficients in one buffer";
    const int port = a.port;
    const std::string loaded[2] = {image("loaded-black.tif", {50, 5, 60, 6}),
                                   image("loaded-gray.tif", {120, 240, 180, 90})};
    const std::string saved = vexa::test::tempConfigName("shading-coefficients", "restore-failed");
    const std::string log = vexa::test::tempConfigName("shading-coefficients", "restore-failed-log");
    for (const RestoreFailedCase& c : kRestoreFailedCases) {
        SCOPED_TRACE(c.what);
        GrabTest_Reset();
        startUpload();
        AppletSession g(GetParam().c_str(), 0);
        ASSERT_NE(g.fg, nullptr) << g.err;
        ASSERT_NE(handedOverLine(g.fg, port, {1, 2, 3, 4}), nullptr);
        const BufferImages line = buffersInDesign(a, {});
        ASSERT_EQ(Fg_saveConfig(g.fg, saved.c_str()), 0);
        std::string text = vexa::test::readFile(saved);
        ASSERT_TRUE(vexa::test::replacePortKey(text, port, "FG_SHADING_ENABLE", "1"));
        ASSERT_TRUE(
            vexa::test::replacePortKey(text, port, "FG_SHADING_BLACK_FILENAME", "'" + loaded[0] + "'"));
        ASSERT_TRUE(
            vexa::test::replacePortKey(text, port, "FG_SHADING_GRAY_FILENAME", "'" + loaded[1] + "'"));
        vexa::test::writeFile(saved, text);

        if (c.fileRefused)
            GrabTest_InjectFailure("Fg_setParameterWithType", a.filePath(0, 0).c_str(), 1, 1, -7);
        else
            for (int failing = 0; failing < 2; ++failing)
                GrabTest_InjectFailure("Fg_setParameterWithType", a.gainLoadPath().c_str(), 2, 0, -7);
        std::remove(log.c_str());
        setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
        EXPECT_EQ(Fg_loadConfig(g.fg, saved.c_str()), FG_ERR_CONFIG_LOAD);
        unsetenv("VEXA_CONFIG_LOG");
        GrabTest_ClearFailures();
        EXPECT_EQ(vexa::test::readFile(log).find(
                      "kept value not written again >> FG_SHADING_APPLY_SETTINGS") != std::string::npos,
                  c.reaches);
        const BufferImages afterFirst = buffersInDesign(a, {});
        ASSERT_EQ(afterFirst.size(), 2u);
        EXPECT_EQ(afterFirst != line, c.reaches);

        GrabTest_InjectFailure("Fg_setParameterWithType", a.gainLoadPath().c_str(), 2, 0, -7);
        EXPECT_EQ(Fg_loadConfig(g.fg, saved.c_str()), FG_ERR_CONFIG_LOAD);
        GrabTest_ClearFailures();
        EXPECT_EQ(buffersInDesign(a, {}), afterFirst);
    }
    std::remove(saved.c_str());
    std::remove(log.c_str());
}

// ---- The memory of the coefficients

// Resident size and address space are measured without the sanitizers only: their shadow memory and
// quarantine make both say nothing of the applet's own.
#if VEXA_MEMORY_MEASURED
// Resident size (field 1) or size of the address space (field 0) of this process in KiB, as /proc/self/statm
// gives it.
long statmKiB(int field) {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return 0;
    long fields[2] = {0, 0};
    const bool read = std::fscanf(f, "%ld %ld", &fields[0], &fields[1]) == 2;
    std::fclose(f);
    return read ? fields[field] * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
long residentKiB() {
    return statmKiB(1);
}

// The peak resident size of this process in KiB (VmHWM), and setting it back to the resident size now.
long peakResidentKiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr)
        return 0;
    char line[256];
    long peak = 0;
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1)
            break;
    std::fclose(f);
    return peak;
}
void resetPeakResident() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Every array of every applet with shading: 16384 x 8192 coefficients.
constexpr int kArrayWidth = 16384, kArrayLines = 8192;

// Every line of the port's arrays written through `sm`, as a host that fills them does: an offset and a gain
// on every page of both arrays.
void writeEveryLine(Fg_Struct* fg, ShadingMaster* sm, unsigned coefficientBytes) {
    const int step = 4096 / static_cast<int>(coefficientBytes);
    for (int y = 0; y < kArrayLines; ++y) {
        for (int x = 0; x < kArrayWidth; x += step) {
            ASSERT_EQ(Shad_SetSubValueLine(fg, sm, x, 0, 1.0f), 0);
            ASSERT_EQ(Shad_SetMultValueLine(fg, sm, x, 0, 1.5f), 0);
        }
        ASSERT_EQ(Shad_WriteActLine(fg, sm, y), 0);
    }
    ASSERT_EQ(Shad_WriteActLine(fg, sm, kArrayLines), FG_ERR_VALUE_REJECTED) << "the arrays have more lines";
}

// The address space of the process limited to what it holds now and `moreMiB` more.
rlim_t addressSpaceWithMore(long moreMiB) {
    return static_cast<rlim_t>(statmKiB(0) + moreMiB * 1024) * 1024;
}
#endif

using ShadingMemory = ShadingApplets;
INSTANTIATE_TEST_SUITE_P(Applets, ShadingMemory, ::testing::ValuesIn(shadingApplets()), appletName);

// Once the design holds what the host wrote, every port holds its two arrays and no more: after one
// hand-over of filled arrays per port, after a load that fails in the upload of its reference images, after
// the same load whose restore of the earlier coefficients fails once and then succeeds, and once the port's
// last shading object is freed with a line written and never handed over (nothing can hand it over then).
TEST_P(ShadingMemory, IsTheTwoArraysOfEachPort) {
#if !VEXA_MEMORY_MEASURED
    GTEST_SKIP() << "resident size not measured under the sanitizers";
#else
    AppletSession g(GetParam().c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    const int ports = GrabHost_Info(GetParam().c_str(), nullptr, GET_NR_OF_PORTS, 0, 0, nullptr, nullptr);
    const long started = residentKiB();
    for (int port = 0; port < ports; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        ShadingMaster* sm = Fg_AllocShading(g.fg, 0, port);
        ASSERT_NE(sm, nullptr);
        ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
        ASSERT_NO_FATAL_FAILURE(writeEveryLine(g.fg, sm, a.coefficientBytes));
        startUpload();
        ASSERT_EQ(Shad_FreeAccess(g.fg, sm), 0);
        EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
    }
    const long specifiedKiB = long{kArrayWidth} * kArrayLines * a.coefficientBytes * 2 * ports / 1024;
    constexpr long kSlackKiB = 8192;
    const long handedOver = residentKiB() - started;
    EXPECT_NEAR(handedOver, specifiedKiB, kSlackKiB) << "after one hand-over per port";

    const std::string saved = vexa::test::tempConfigName("shading-coefficients", "memory");
    ASSERT_EQ(Fg_saveConfig(g.fg, saved.c_str()), 0);
    std::string text = vexa::test::readFile(saved);
    ASSERT_TRUE(vexa::test::replacePortKey(text, a.port, "FG_SHADING_ENABLE", "1"));
    ASSERT_TRUE(vexa::test::replacePortKey(text, a.port, "FG_SHADING_GRAY_FILENAME",
                                           "'" + image("gray.tif", {200, 100, 150, 150}) + "'"));
    vexa::test::writeFile(saved, text);
    GrabTest_InjectFailure("Fg_setParameterWithType", a.gainLoadPath().c_str(), 1, 0, -7);
    resetPeakResident();
    EXPECT_EQ(Fg_loadConfig(g.fg, saved.c_str()), FG_ERR_CONFIG_LOAD);
    const long peak = peakResidentKiB() - started;
    GrabTest_ClearFailures();
    const long afterLoad = residentKiB() - started;
    EXPECT_NEAR(afterLoad, specifiedKiB, kSlackKiB) << "after a failed load";

    // The same load with the first run of its restore failing too and the second one succeeding.
    for (int failing = 0; failing < 2; ++failing)
        GrabTest_InjectFailure("Fg_setParameterWithType", a.gainLoadPath().c_str(), 1, 0, -7);
    EXPECT_EQ(Fg_loadConfig(g.fg, saved.c_str()), FG_ERR_CONFIG_LOAD);
    GrabTest_ClearFailures();
    std::remove(saved.c_str());
    const long afterRetriedRestore = residentKiB() - started;
    EXPECT_NEAR(afterRetriedRestore, specifiedKiB, kSlackKiB) << "after a load whose restore was retried";

    // A line written and never handed over, then the port's last shading object freed.
    ShadingMaster* sm = Fg_AllocShading(g.fg, 0, a.port);
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
    ASSERT_NO_FATAL_FAILURE(writeLine(g.fg, sm, {1, 2, 3, 4}));
    EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
    const long afterLastFree = residentKiB() - started;
    EXPECT_NEAR(afterLastFree, specifiedKiB, kSlackKiB) << "after the last shading object was freed";
    std::printf(
        "%s: %d port(s), arrays %ld MiB; resident above the started applet: %ld MiB after one hand-over "
        "per port, %ld MiB after a failed load, peak %ld MiB during it, %ld MiB after a load whose restore "
        "was "
        "retried, %ld MiB after the last object was freed with a line not handed over\n",
        GetParam().c_str(), ports, specifiedKiB / 1024, handedOver / 1024, afterLoad / 1024, peak / 1024,
        afterRetriedRestore / 1024, afterLastFree / 1024);
#endif
}

// Where the copy of the design's coefficients cannot be had before the arrays change, nothing changes and the
// caller learns it: a line written (-2020), a new shading object (null, last error -2020), an automatic
// shading (-2020) and a load that names reference images (-5000, the images named as not applied). Then the
// host's hand-over gives the design the line it gave before. The same for the staging image of an automatic
// shading's upload.
TEST_P(ShadingMemory, ACopyThatCannotBeHadChangesNothing) {
#if !VEXA_MEMORY_MEASURED
    GTEST_SKIP() << "the address space is not limited under the sanitizers";
#else
    const int port = a.port;
    AppletSession g(GetParam().c_str(), 0);
    ASSERT_NE(g.fg, nullptr) << g.err;
    ShadingMaster* sm = handedOverLine(g.fg, port, {1, 2, 3, 4});
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(g.setText(kGrayFile, image("gray.tif", {200, 100, 150, 150}).c_str(), port), 0);
    const std::string saved = vexa::test::tempConfigName("shading-coefficients", "no-copy");
    const std::string log = vexa::test::tempConfigName("shading-coefficients", "no-copy-log");
    ASSERT_EQ(Fg_saveConfig(g.fg, saved.c_str()), 0);
    std::string text = vexa::test::readFile(saved);
    ASSERT_TRUE(vexa::test::replacePortKey(text, port, "FG_SHADING_ENABLE", "1"));
    vexa::test::writeFile(saved, text);
    ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
    for (int x = 0; x < 4; ++x) ASSERT_EQ(Shad_SetSubValueLine(g.fg, sm, x, 0, 9.0f), 0);

    GrabTest_ClearWrites();
    int loadResult = 0;
    {
        const vexa::test::ResourceLimit limit(RLIMIT_AS, addressSpaceWithMore(64));
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(Shad_WriteActLine(g.fg, sm, 0), FG_ERR_NOT_ENOUGH_MEMORY);
        EXPECT_EQ(Fg_AllocShading(g.fg, 0, port), nullptr);
        EXPECT_EQ(Fg_getLastErrorNumber(g.fg), FG_ERR_NOT_ENOUGH_MEMORY) << "Fg_AllocShading's last error";
        EXPECT_EQ(g.setU32(kApply, 1, port), FG_ERR_NOT_ENOUGH_MEMORY);
        setenv("VEXA_CONFIG_LOG", log.c_str(), 1);
        loadResult = Fg_loadConfig(g.fg, saved.c_str());
        unsetenv("VEXA_CONFIG_LOG");
    }
    EXPECT_EQ(loadResult, FG_ERR_CONFIG_LOAD);
    const std::string logged = vexa::test::readFile(log);
    EXPECT_NE(logged.find("value not applied >> FG_SHADING_GRAY_FILENAME >> " + std::to_string(port)),
              std::string::npos)
        << logged;
    for (size_t i = 0; i < GrabTest_WriteCount(); ++i)
        EXPECT_EQ(std::string(GrabTest_Write(i)->path).find("Coefficient"), std::string::npos)
            << "uploaded: " << GrabTest_Write(i)->path;
    std::remove(saved.c_str());
    std::remove(log.c_str());

    startUpload();
    ASSERT_EQ(Shad_FreeAccess(g.fg, sm), 0);
    EXPECT_EQ(a.offsets(4),
              (std::vector<uint32_t>{a.offsetOf(1), a.offsetOf(2), a.offsetOf(3), a.offsetOf(4)}));

    // With the design's coefficients copied already, an automatic shading needs no other copy; on the split
    // buffers its upload needs a staging image (half an array, at least 64 MiB), which it has before it
    // computes: without it -2020, the host's line left as it was for the next hand-over. One buffer needs no
    // staging image.
    if (a.split) {
        ASSERT_EQ(Shad_GetAccess(g.fg, sm), 0);
        ASSERT_NO_FATAL_FAILURE(writeLine(g.fg, sm, {5, 6, 7, 8}));
        {
            const vexa::test::ResourceLimit limit(RLIMIT_AS, addressSpaceWithMore(16));
            ASSERT_TRUE(limit.ok());
            EXPECT_EQ(g.setU32(kApply, 1, port), FG_ERR_NOT_ENOUGH_MEMORY);
        }
        startUpload();
        ASSERT_EQ(Shad_FreeAccess(g.fg, sm), 0);
        EXPECT_EQ(a.offsets(4),
                  (std::vector<uint32_t>{a.offsetOf(5), a.offsetOf(6), a.offsetOf(7), a.offsetOf(8)}));
    }
    EXPECT_EQ(Fg_FreeShading(g.fg, sm), 0);
#endif
}

}  // namespace
