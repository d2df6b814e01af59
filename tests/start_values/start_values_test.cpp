// A port starts at its own design's formats: an applet of each kind's builder whose design lists another
// camera pixel format and output format first than the 8-bit gray ones has them as its default rows and in
// the caches of a fresh applet object, and a gray design with shading its normalisation value at the top of
// its shading's scale.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "blocks/area/two_camera_tables.h"
#include "blocks/line/line_tables.h"
#include "blocks/onecam/onecam_applet.h"
#include "engine/fg_ds_wrapper_impl.h"
#include "engine/port_cache.h"

namespace {

using namespace vexa::engine;

constexpr EnumField kMono10First[] = {{"Mono10", 258, "Mono10"}, {"Mono8", 257, "Mono8"}};
constexpr EnumField kGray16First[] = {{"Gray 16bit", 1, "FG_GRAY16"}, {"Gray 8bit", 3, "FG_GRAY"}};
constexpr EnumField kBayerRg10First[] = {{"BayerRG10", 0x322, "BayerRG10"}, {"BayerGR8", 0x311, "BayerGR8"}};
constexpr EnumField kColour30First[] = {{"Color 30bit", 5, "FG_COL30"}, {"Color 24bit", 2, "FG_COL24"}};
constexpr EnumTable kMono10{"cxp_pixel_format_mono10_8", kMono10First};
constexpr EnumTable kGray16{"FormatGray16_8", kGray16First};
constexpr EnumTable kBayerRg10{"cxp_pixel_format_bayerrg10_gr8", kBayerRg10First};
constexpr EnumTable kColour30{"FormatColor30_24", kColour30First};

// Only the name, camera count, scan and colour differ between the declarations built here. The
// texts other than the name and version detail stay empty, and every declaration has one link.
constexpr AppletDeclaration declaration(const char* name, int cameras, ScanKind scan, CameraColour colour) {
    return {.texts = {.name = name,
                      .hapUid = "",
                      .bitstreamUid = "",
                      .description = "",
                      .tags = "",
                      .versionStringDetail = "3.0.2.4.20260101.000000"},
            .cameras = cameras,
            .links = 1,
            .scan = scan,
            .colour = colour};
}

constexpr AppletDeclaration kTwoCameraGray =
    declaration("TwoCameraMono10", 2, ScanKind::Area, CameraColour::Gray);
// The expected normalisation for this design in kCases is 255.0, the same as scaleMax, so the
// cache must start at the top of the shading scale.
constexpr area::TwoCameraAreaDesign kTwoCameraGrayDesign{.pixelFormat = &kMono10,
                                                         .format = &kGray16,
                                                         .shading = {.windowColumns = 16384,
                                                                     .windowLines = 8192,
                                                                     .windowXUnit = 8,
                                                                     .scaleMax = 255,
                                                                     .normalisationStep = 0.015625}};
constexpr AppletDeclaration kTwoCameraBayer =
    declaration("TwoCameraBayer10", 2, ScanKind::Area, CameraColour::Bayer);
// This design gives no shading, so its case leaves the normalisation unchecked.
constexpr area::TwoCameraAreaDesign kTwoCameraBayerDesign{.pixelFormat = &kBayerRg10, .format = &kColour30};

constexpr AppletDeclaration kLineGray = declaration("LineMono10", 2, ScanKind::Line, CameraColour::Gray);
// This line-scan design has no shading either, so only its two formats are checked.
constexpr line::LineDesign kLineGrayDesign{.pixelFormat = &kMono10,
                                           .format = &kGray16,
                                           .widthMin = 16,
                                           .widthStep = 16,
                                           .frameBufferBanks = 2,
                                           .mirrorMemories = 4,
                                           .pixelsPerMirrorWord = 16,
                                           .simulator = {.pixelsPerClock = 12, .maxPixelFrequency = 1.5e9}};

constexpr AppletDeclaration kOneCameraGray =
    declaration("OneCameraMono10", 1, ScanKind::Area, CameraColour::Gray);
// With bits = 10 the expected normalisation in kCases is 1023.0, that is 2^10 - 1. The gray
// shading path reaches the top of a 10-bit scale, not the 8-bit 255 of the two-camera design.
constexpr onecam::OneCameraArea kOneCameraGrayDesign{.path = onecam::ImagePath::GrayShading,
                                                     .pixelFormat = kMono10,
                                                     .format = kGray16,
                                                     .bits = 10,
                                                     .simulator = onecam::pixelsPerClock(16),
                                                     .normalisationStep = 0.0625};
constexpr AppletDeclaration kOneCameraBayer =
    declaration("OneCameraBayer10", 1, ScanKind::Area, CameraColour::Bayer);
// No format table is given here, so the expected output format is the first entry of
// vexa::tables::FormatColor24_30_48, the table the one-camera builder uses.
constexpr onecam::OneCameraArea kOneCameraBayerDesign{.path = onecam::ImagePath::Bayer,
                                                      .pixelFormat = kBayerRg10,
                                                      .bits = 10,
                                                      .simulator = onecam::pixelsPerClock(16),
                                                      .designPaths = onecam::kTo10BitSwitchPath};

// One applet kind with the first-row values its table and caches must start at. The normalisation
// is left empty where the design has no shading, and then it is not compared.
struct StartCase {
    const char* kind;
    // Each case builds its table only when the loop calls it, so a throw or failure while building
    // falls under that case's SCOPED_TRACE.
    std::function<AppletTable()> row;
    EnumField pixelFormat;
    EnumField format;
    std::optional<double> normalisation;  // a design with shading
};

// The expected pixel format and format are always entry [0] of a table. A start that fell back to
// the later 8-bit or 24-bit entry would mismatch both the value and the definition name.
const StartCase kCases[] = {
    {"two-camera gray", [] { return area::twoCameraAreaTable(kTwoCameraGray, kTwoCameraGrayDesign); },
     kMono10First[0], kGray16First[0], 255.0},
    {"two-camera Bayer", [] { return area::twoCameraAreaTable(kTwoCameraBayer, kTwoCameraBayerDesign); },
     kBayerRg10First[0], kColour30First[0], std::nullopt},
    {"line-scan gray", [] { return line::lineTable(kLineGray, kLineGrayDesign); }, kMono10First[0],
     kGray16First[0], std::nullopt},
    {"one-camera gray shading", [] { return onecam::areaTable<kOneCameraGrayDesign>(kOneCameraGray); },
     kMono10First[0], kGray16First[0], 1023.0},
    {"one-camera Bayer", [] { return onecam::areaTable<kOneCameraBayerDesign>(kOneCameraBayer); },
     kBayerRg10First[0], vexa::tables::FormatColor24_30_48[0], std::nullopt},
};

// Linear search by name that returns the first matching default row. It returns nullptr when the
// table has no row of that name, which expectDefault turns into a failure.
const DefaultRow* defaultOf(const AppletTable& row, std::string_view name) {
    for (const DefaultRow& d : row.defaults)
        if (name == d.name)
            return &d;
    return nullptr;
}

// ASSERT_NE returns only from this helper. A missing row skips its value and entry checks, but the
// test goes on with the next name and the caches.
void expectDefault(const AppletTable& row, const char* name, const EnumField& first) {
    const DefaultRow* d = defaultOf(row, name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_EQ(d->value, first.value) << name;
    // The row's entry must be the table's definition name (third field), not its display name, for
    // example "Mono10" or "FG_GRAY16".
    EXPECT_STREQ(d->entry, first.defName) << name;
}

TEST(StartValues, FollowTheDesignsFirstFormats) {
    for (const StartCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        // A single table feeds both the default-row checks and the applet object, so both are
        // checked against the same build.
        const AppletTable row = c.row();
        expectDefault(row, "FG_PIXELFORMAT", c.pixelFormat);
        expectDefault(row, "FG_FORMAT", c.format);
        FgDsWrapperImpl applet(row);
        // Every port of the table, from 0 to nrOfPorts - 1, must start with the same first-row
        // values. The two-camera and line cases therefore check each of their ports.
        for (int port = 0; port < row.nrOfPorts; ++port) {
            SCOPED_TRACE("port " + std::to_string(port));
            const PortCache& cache = applet.cache(port);
            EXPECT_EQ(cache.FG_PIXELFORMAT, c.pixelFormat.value);
            EXPECT_EQ(cache.FG_FORMAT, c.format.value);
            if (c.normalisation) {
                // An exact double comparison is used; 255.0 and 1023.0 are exactly representable,
                // so any rounding in the start value counts as a mismatch.
                EXPECT_EQ(cache.FG_SHADING_GAIN_NORMALIZATION_VALUE, *c.normalisation);
            }
        }
    }
}

}  // namespace
