// Concurrent use of one started applet: threads write and read parameters on every port while others save
// and load configurations, build the description and edit shading lines. Run under ThreadSanitizer in CI;
// afterwards every port's cached image geometry equals what the design holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "applet_library.h"
#include "vexa/fg_errors.h"

namespace robustness {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kRounds = 100;
#else
constexpr int kRounds = 200;
#endif

// Image geometry and the design parameter each one is held in ("{P}": the port's camera process). Designs
// whose frame buffer packs lines in groups of pixels hold the width in their region stage and the x offset as
// the buffer line's start plus the stage's cut (`packed`, summed).
struct Geometry {
    const char* name;
    const char* path;
    uint32_t values[3];
    std::vector<const char*> packed;
};
const Geometry kGeometry[] = {
    {"FG_WIDTH",
     "Device1_Process{P}_Buffer_0_DRAM_A_0_XLength",
     {256, 512, 1024},
     {"Device1_Process{P}_ROI_X_Length"}},
    {"FG_HEIGHT", "Device1_Process{P}_Buffer_0_DRAM_A_0_YLength", {100, 480, 1024}, {}},
    {"FG_XOFFSET",
     "Device1_Process{P}_Buffer_0_DRAM_A_0_XOffset",
     {0, 16, 64},
     {"Device1_Process{P}_Buffer_0_DRAM_A_0_XOffset", "Device1_Process{P}_ROI_X_Offset"}},
    {"FG_YOFFSET", "Device1_Process{P}_Buffer_0_DRAM_A_0_YOffset", {0, 2, 10}, {}},
};

// Designs whose frame buffer stores lines up to its parallelism select the region by a column range in
// blocks of 16 pixels: the x offset is 16 x first block, the width 16 x the blocks.
constexpr const char* kColumnRangeFrom = "Device1_Process{P}_Buffer_0_XROI_ROIRange_from";
constexpr const char* kColumnRangeTo = "Device1_Process{P}_Buffer_0_XROI_ROIRange_to";

std::string forProcess(std::string path, int process) {
    const size_t at = path.find("{P}");
    path.replace(at, 3, std::to_string(process));
    return path;
}

class Stress : public ::testing::TestWithParam<std::string> {};

TEST_P(Stress, ConcurrentUseLeavesEveryCacheEqualToTheDesign) {
    GrabTest_Reset();
    int err = 0;
    Fg_Struct* fg = GrabHost_Open(GetParam().c_str(), nullptr, 0, &err);
    ASSERT_NE(fg, nullptr) << "start failed with " << err;
    const int dmas = GrabHost_Info(GetParam().c_str(), nullptr, GET_NR_OF_DMAS, 0, 0, nullptr, nullptr);
    const int processes =
        GrabHost_Info(GetParam().c_str(), nullptr, GET_INFO_NR_OF_PROCESSES, 0, 0, nullptr, nullptr);
    ASSERT_GT(dmas, 0);

    const std::string base = "/tmp/vexa-stress-" + std::to_string(getpid()) + "-" + GetParam();
    const std::string loadFile = base + "-load.qcf";
    ASSERT_EQ(Fg_saveConfig(fg, loadFile.c_str()), 0);

    // Calls that failed although they should not have: what and the code.
    std::mutex failuresLock;
    std::vector<std::string> failures;
    auto failed = [&](const std::string& what, int code) {
        std::lock_guard<std::mutex> lock(failuresLock);
        failures.push_back(what + " gave " + std::to_string(code));
    };
    std::vector<std::thread> threads;
    for (int dma = 0; dma < dmas; ++dma) {
        // A writer per port, cycling through accepted and refused geometry.
        threads.emplace_back([&, dma] {
            for (int round = 0; round < kRounds; ++round) {
                const Geometry& g = kGeometry[round % 4];
                const int id = Fg_getParameterIdByName(fg, g.name);
                uint32_t v = g.values[(round / 4) % 3];
                const int rc = Fg_setParameterWithType(fg, id, &v, dma, FG_PARAM_TYPE_UINT32_T);
                if (rc != 0 && rc != FG_ERR_VALUE_REJECTED && rc != FG_ERR_STEP) {
                    failed(std::string("writing ") + g.name, rc);
                }
            }
        });
        // A reader per port, over every parameter the applet lists.
        threads.emplace_back([&, dma] {
            std::vector<char> buffer(65536);
            const int count = Fg_getNrOfParameter(fg);
            for (int round = 0; round < kRounds / 4; ++round)
                for (int index = 0; index < count; ++index) {
                    std::memset(buffer.data(), 0, 32);
                    Fg_getParameterWithType(fg, Fg_getParameterId(fg, index), buffer.data(), dma,
                                            FG_PARAM_TYPE_UINT32_T);
                }
        });
    }
    // Save and load.
    threads.emplace_back([&] {
        const std::string file = base + "-save.qcf";
        for (int round = 0; round < kRounds / 20 + 1; ++round)
            if (int rc = Fg_saveConfig(fg, file.c_str()); rc != 0) {
                failed("saving", rc);
            }
        std::remove(file.c_str());
    });
    threads.emplace_back([&] {
        for (int round = 0; round < kRounds / 20 + 1; ++round)
            if (int rc = Fg_loadConfig(fg, loadFile.c_str()); rc != 0) {
                failed("loading", rc);
            }
    });
    // The description of every port.
    threads.emplace_back([&] {
        for (int round = 0; round < kRounds / 20 + 1; ++round)
            for (int port = 0; port < dmas; ++port) {
                size_t size = 0;
                if (int rc = Fg_getParameterInfoXML(fg, port, nullptr, &size); rc != 0) {
                    failed("description size", rc);
                    continue;
                }
                // The document follows the parameters, which other threads change meanwhile: a copy may
                // find it grown since the size query, and the caller asks again.
                int rc = FG_ERR_BUFFER_TOO_SMALL;
                for (int attempt = 0; attempt < 100 && rc == FG_ERR_BUFFER_TOO_SMALL; ++attempt) {
                    std::vector<char> xml(size + 64);
                    size = xml.size();
                    rc = Fg_getParameterInfoXML(fg, port, xml.data(), &size);
                    if (rc == FG_ERR_BUFFER_TOO_SMALL) {
                        Fg_getParameterInfoXML(fg, port, nullptr, &size);
                    }
                }
                if (rc != 0) {
                    failed("description", rc);
                }
            }
    });
    // Shading line editing, where the applet has shading.
    threads.emplace_back([&] {
        ShadingMaster* sm = Fg_AllocShading(fg, 0, 0);
        if (sm == nullptr)
            return;
        if (int rc = Shad_GetAccess(fg, sm); rc != 0) {
            failed("shading access", rc);
        }
        for (int line = 0; line < kRounds; ++line) {
            for (int x = 0; x < 64; ++x) {
                Shad_SetSubValueLine(fg, sm, x, 0, static_cast<float>(line % 7));
                Shad_SetMultValueLine(fg, sm, x, 0, 1.5f);
            }
            if (int rc = Shad_WriteActLine(fg, sm, line); rc != 0) {
                failed("shading line", rc);
            }
        }
        if (int rc = Fg_FreeShading(fg, sm); rc != 0) {
            failed("shading free", rc);
        }
    });
    for (auto& t : threads) t.join();
    EXPECT_TRUE(failures.empty()) << failures.size() << " failed calls, first: " << failures.front();

    // Every port's cache equals the design.
    for (int dma = 0; dma < dmas; ++dma) {
        int process = -1;
        for (int p = 0; p < processes; ++p)
            if (GrabHost_Info(GetParam().c_str(), nullptr, GET_INFO_PROCESS_CHANNEL_DMA, p, 0, nullptr,
                              nullptr) == dma)
                process = p;
        ASSERT_GE(process, 0) << "no process for DMA " << dma;
        for (const Geometry& g : kGeometry) {
            const std::string path = forProcess(g.path, process);
            if (GrabTest_IdOf(path.c_str()) == 0)
                continue;
            uint32_t cached = 0;
            ASSERT_EQ(Fg_getParameterWithType(fg, Fg_getParameterIdByName(fg, g.name), &cached, dma,
                                              FG_PARAM_TYPE_UINT32_T),
                      0);
            std::string design;
            const std::string rangeFrom = forProcess(kColumnRangeFrom, process);
            const std::string rangeTo = forProcess(kColumnRangeTo, process);
            const bool horizontal = std::string(g.name) == "FG_WIDTH" || std::string(g.name) == "FG_XOFFSET";
            if (horizontal && GrabTest_IdOf(rangeTo.c_str()) != 0) {
                // Each text is read before the next call reuses its buffer.
                const char* from = GrabTest_ValueText(rangeFrom.c_str());
                ASSERT_NE(from, nullptr);
                const uint64_t first = std::stoull(from);
                const char* to = GrabTest_ValueText(rangeTo.c_str());
                ASSERT_NE(to, nullptr);
                const uint64_t last = std::stoull(to);
                design = std::to_string(std::string(g.name) == "FG_XOFFSET" ? 16 * first
                                                                            : 16 * (last - first + 1));
            } else if (!g.packed.empty() &&
                       GrabTest_IdOf(forProcess(g.packed.back(), process).c_str()) != 0) {
                uint64_t sum = 0;
                for (const char* part : g.packed) {
                    const char* text = GrabTest_ValueText(forProcess(part, process).c_str());
                    ASSERT_NE(text, nullptr) << part;
                    sum += std::stoull(text);
                }
                design = std::to_string(sum);
            } else {
                const char* text = GrabTest_ValueText(path.c_str());
                ASSERT_NE(text, nullptr);
                design = text;
            }
            EXPECT_EQ(std::to_string(cached), design) << g.name << " on DMA " << dma;
        }
    }
    EXPECT_EQ(Fg_FreeGrabber(fg), 0);
    std::remove(loadFile.c_str());
    GrabTest_Reset();
}

INSTANTIATE_TEST_SUITE_P(Robustness, Stress, ::testing::ValuesIn(builtApplets()), appletParamName);

}  // namespace
}  // namespace robustness
