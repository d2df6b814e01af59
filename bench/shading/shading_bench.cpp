// Automatic shading on full-size reference images into 8- and 16-bit coefficients, and one coefficient upload
// of each layout (two files to one buffer; each 16- or 8-bit array split into its even and odd columns), each
// beside its floor:
//  - the floor of the computation streams both images through memory once, writing both arrays once;
//  - the floor of the upload writes the same bytes with write(2) into the same directory.
// Counter `ratio` = time of the operation / time of its floor (both measured in the same iteration).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "blocks/onecam/onecam_traits.h"
#include "engine/applet_traits.h"
#include "engine/port_cache.h"
#include "handler_context.h"
#include "shading/shading.h"
#include "stub_applet.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace vexa::shading;

constexpr unsigned kWidth = 16384;
constexpr unsigned kHeight = 8192;
constexpr size_t kPixels = static_cast<size_t>(kWidth) * kHeight;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// ---- automatic shading

template <typename T>
std::vector<T> referenceImage(T base, T spread, unsigned seed) {
    std::vector<T> image(kPixels);
    std::mt19937 gen(seed);
    std::uniform_int_distribution<unsigned> noise(0, spread);
    for (size_t i = 0; i < kPixels; ++i) image[i] = static_cast<T>(base + noise(gen));
    return image;
}

// Reads every sample of both images once and writes every coefficient once.
template <typename T, typename C>
void streamFloor(const T* black, const T* gray, C* offsets, C* gains) {
    constexpr unsigned shift = sizeof(T) > sizeof(C) ? 8 : 0;
    for (size_t i = 0; i < kPixels; ++i) {
        offsets[i] = static_cast<C>(black[i] >> shift);
        gains[i] = static_cast<C>(gray[i] >> shift);
    }
}

// T: the images' samples; C: the coefficients (8 bits with 6 gain fraction bits on the 8-bit scale, or 16
// bits with 12 gain fraction bits on the 12-bit scale).
template <typename T, typename C>
void BM_AutomaticShading(benchmark::State& state) {
    const unsigned bits = sizeof(T) * 8;
    const T unit = sizeof(T) == 1 ? 1 : 257;
    const auto black = referenceImage<T>(static_cast<T>(5 * unit), static_cast<T>(10 * unit), 1);
    const auto gray = referenceImage<T>(static_cast<T>(120 * unit), static_cast<T>(60 * unit), 2);
    const ShadingImage blackImage{black.data(), kWidth, kHeight, bits, 1};
    const ShadingImage grayImage{gray.data(), kWidth, kHeight, bits, 1};
    std::vector<C> offsets(kPixels), gains(kPixels);
    const ShadingArrays arrays{
        offsets.data(),           gains.data(), kWidth, kHeight, sizeof(C) == 1 ? 6u : 12u, 8 * sizeof(C),
        sizeof(C) == 1 ? 8u : 12u};
    ShadingSettings settings;
    settings.deadPixelDetection = true;
    settings.threshold = 30;
    settings.gainMode = static_cast<uint32_t>(state.range(0));

    double operation = 0.0, floor = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        computeShading(&blackImage, &grayImage, settings, arrays);
        const auto t1 = Clock::now();
        streamFloor(black.data(), gray.data(), offsets.data(), gains.data());
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(offsets.data());
        benchmark::DoNotOptimize(gains.data());
        benchmark::ClobberMemory();
        operation += seconds(t1 - t0);
        floor += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    state.counters["floor_ms"] = benchmark::Counter(floor * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(floor > 0 ? operation / floor : 0.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kPixels * 2 * sizeof(T)));
}

// 0 two files to one buffer (8-bit coefficients), 1 each 16-bit array split by column parity, 2 each 8-bit
// array split by column parity.
ShadingLayout uploadLayout(int64_t kind) {
    switch (kind) {
        case 1:
            return vexa::engine::onecam::areaTraits().shading.layout;
        case 2:
            return vexa::engine::onecam::eightBitShadingLayout();
        default:
            return ShadingLayout{};
    }
}

// ---- upload

// A design that accepts every write.
class AcceptingContext : public HandlerContext {
  public:
    int dsId(int, std::string_view) override { return 1; }
    int dsIdByName(int, std::string_view) override { return 1; }
    int dsWrite(int, const void*, int, FgParamTypes) override { return 0; }
    int dsRead(int, void*, int, FgParamTypes) override { return 0; }
    RegisterInfo* record(int, int) override { return nullptr; }
    const AppletTraits& traits() const override { return traits_; }
    PortCache& cache(int port) override { return caches_[static_cast<size_t>(port)]; }
    BoardCache& boardCache() override { return board_; }

  private:
    AppletTraits traits_;
    std::vector<PortCache> caches_ = std::vector<PortCache>(2);
    BoardCache board_;
};

// Two files written with write(2) beside the coefficient files, then removed.
void writeFloor(const uint8_t* offsets, const uint8_t* gains, size_t bytes) {
    for (const uint8_t* data : {offsets, gains}) {
        char name[] = "/tmp/coef-XXXXXX.tiff";
        const int fd = ::mkstemps(name, 5);
        if (fd < 0)
            std::abort();
        size_t done = 0;
        while (done < bytes) {
            const ssize_t n = ::write(fd, data + done, bytes - done);
            if (n <= 0)
                std::abort();
            done += static_cast<size_t>(n);
        }
        ::close(fd);
        ::unlink(name);
    }
}

void BM_CoefficientUpload(benchmark::State& state) {
    vexa::test::TempFileApplet wrapper;
    OwnedShadingHost host(
        uploadLayout(state.range(0)), 1, [&] { return wrapper.createTempFile(); },
        [&](char* name) { wrapper.deleteTempFile(name); });
    AcceptingContext ctx;
    ShadingStore& store = host.shadingStore();
    if (!store.ensureOffsetArray(0) || !store.ensureGainArray(0)) {
        state.SkipWithError("no memory for the coefficient arrays");
        return;
    }
    std::mt19937 gen(3);
    for (size_t i = 0; i < store.offsetArrayBytes(); ++i)
        store.offsetArray(0)[i] = static_cast<uint8_t>(gen());

    double operation = 0.0, floor = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        uploadShading(ctx, host, 0);
        const auto t1 = Clock::now();
        writeFloor(store.offsetArray(0), store.gainArray(0), store.offsetArrayBytes());
        const auto t2 = Clock::now();
        operation += seconds(t1 - t0);
        floor += seconds(t2 - t1);
        state.SetIterationTime(seconds(t1 - t0));
    }
    state.counters["floor_ms"] = benchmark::Counter(floor * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(floor > 0 ? operation / floor : 0.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(2 * store.offsetArrayBytes()));
}

}  // namespace

// Argument: the gain correction mode (0 maximum value, 1 mean value, 2 maximum range, 3 custom value).
BENCHMARK(BM_AutomaticShading<uint8_t, uint8_t>)
    ->Name("AutomaticShading/8bit")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_AutomaticShading<uint16_t, uint8_t>)
    ->Name("AutomaticShading/16bit")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_AutomaticShading<uint16_t, uint16_t>)
    ->Name("AutomaticShading/16bit-to-16bit-coefficients")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// Argument: the layout (uploadLayout).
BENCHMARK(BM_CoefficientUpload)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
