// The image library stand-in: one-channel 8- and 16-bit TIFF files.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vexaiolibrt.h"

namespace {

// Each test gets its own fresh temporary file path, which TearDown deletes.
class Tiff : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/vexaio-XXXXXX.tiff";
        // The suffix length 5 keeps the ".tiff" ending while the six X's are replaced. The
        // descriptor is closed at once because only the name is used.
        int fd = mkstemps(name, 5);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = name;
    }
    void TearDown() override { std::remove(path_.c_str()); }

    // Writes an image with libtiff directly, for formats the library refuses to write.
    void writeRaw(uint16_t bits, uint16_t spp, uint32_t w, uint32_t h) {
        TIFF* t = TIFFOpen(path_.c_str(), "w");
        ASSERT_NE(t, nullptr);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bits);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, spp);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, spp == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // TIFFScanlineSize depends on the fields set above, so this line must follow them. Every
        // row is filled with 0x5a.
        std::vector<unsigned char> row(TIFFScanlineSize(t), 0x5a);
        for (uint32_t y = 0; y < h; ++y) {
            TIFFWriteScanline(t, row.data(), y, 0);
        }
        TIFFClose(t);
    }

    std::string path_;
};

template <typename T>
void roundTrip(const std::string& path, unsigned bits) {
    const unsigned w = 37, h = 5;  // odd width: rows are not padded
    std::vector<T> pixels(w * h);
    for (unsigned i = 0; i < pixels.size(); ++i) {
        // Shifting the 32-bit wrapped product right by 32 minus bits keeps its top bits, so values
        // spread over the whole range. For example, i=1 with 8 bits gives 2654435761 >> 24 = 158.
        pixels[i] = static_cast<T>(i * 2654435761u >> (32 - bits));
    }
    ASSERT_EQ(IoWriteTiff(path.c_str(), pixels.data(), w, h, bits, 1), 0);
    void* data = nullptr;
    unsigned rw = 0, rh = 0, rbits = 0, rspp = 0;
    // IoReadTiff returns nonzero on success and allocates the pixel buffer, which is released with
    // std::free.
    ASSERT_NE(IoReadTiff(path.c_str(), &data, &rw, &rh, &rbits, &rspp), 0);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(rbits, bits);
    EXPECT_EQ(rspp, 1u);
    // Exactly w*h samples are compared, which requires the read rows to carry no padding.
    std::vector<T> back(static_cast<T*>(data), static_cast<T*>(data) + w * h);
    std::free(data);
    EXPECT_EQ(back, pixels);
}

TEST_F(Tiff, RoundTrip8Bit) {
    roundTrip<uint8_t>(path_, 8);
}
TEST_F(Tiff, RoundTrip16Bit) {
    roundTrip<uint16_t>(path_, 16);
}

TEST_F(Tiff, ReadRefusesOtherFormatsAndLeavesOutputsAlone) {
    struct Case {
        const char* what;
        uint16_t bits, spp;
    };
    // Each case has either more than one sample or a depth other than 8 or 16 bits, and every one
    // must be refused.
    const Case cases[] = {
        {"RGB", 8, 3}, {"two samples", 16, 2}, {"12 bit", 12, 1}, {"1 bit", 1, 1}, {"32 bit", 32, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw(c.bits, c.spp, 8, 2);
        // Sentinel values show that a refused read writes none of its outputs.
        void* data = reinterpret_cast<void*>(0x1);
        unsigned w = 7, h = 7, bits = 7, spp = 7;
        EXPECT_EQ(IoReadTiff(path_.c_str(), &data, &w, &h, &bits, &spp), 0);
        EXPECT_EQ(data, reinterpret_cast<void*>(0x1));
        EXPECT_EQ(w, 7u);
        EXPECT_EQ(spp, 7u);
    }
}

TEST_F(Tiff, ReadRefusesUnreadableFiles) {
    void* data = nullptr;
    unsigned w, h, bits, spp;
    EXPECT_EQ(IoReadTiff("/nonexistent/dir/x.tiff", &data, &w, &h, &bits, &spp), 0);
    FILE* f = std::fopen(path_.c_str(), "wb");
    std::fputs("this is not a tiff file at all", f);
    std::fclose(f);
    EXPECT_EQ(IoReadTiff(path_.c_str(), &data, &w, &h, &bits, &spp), 0);
    // A null path or a null data pointer is refused as well, and data stays null.
    EXPECT_EQ(IoReadTiff(nullptr, &data, &w, &h, &bits, &spp), 0);
    EXPECT_EQ(IoReadTiff(path_.c_str(), nullptr, &w, &h, &bits, &spp), 0);
    EXPECT_EQ(data, nullptr);
}

TEST_F(Tiff, WriteRefusesWhatItCannotWrite) {
    unsigned char px[12] = {};
    // IoWriteTiff returns nonzero when it refuses: three samples, 12 bits, zero width, null
    // pixels, and an unwritable directory.
    EXPECT_NE(IoWriteTiff(path_.c_str(), px, 2, 2, 8, 3), 0);
    EXPECT_NE(IoWriteTiff(path_.c_str(), px, 2, 2, 12, 1), 0);
    EXPECT_NE(IoWriteTiff(path_.c_str(), px, 0, 2, 8, 1), 0);
    EXPECT_NE(IoWriteTiff(path_.c_str(), nullptr, 2, 2, 8, 1), 0);
    EXPECT_NE(IoWriteTiff("/nonexistent/dir/x.tiff", px, 2, 2, 8, 1), 0);
}

}  // namespace
