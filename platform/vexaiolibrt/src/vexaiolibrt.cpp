// One-channel TIFF reading and writing on libtiff.
#include "vexaiolibrt.h"

#include <tiffio.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// libtiff reports problems on stderr by default; the callers only need the result.
void quiet(const char*, const char*, va_list) {}

// Installs the no-op handlers through a function-local static whose initialiser runs exactly once,
// even when several threads make the first call together. The handlers are process-wide, so
// libtiff used elsewhere in the same process falls silent too.
void silenceLibtiff() {
    static const bool once = [] {
        TIFFSetErrorHandler(quiet);
        TIFFSetWarningHandler(quiet);
        return true;
    }();
    (void)once;
}

// Closes the handle on every return path, early refusals included; a null handle from a failed
// TIFFOpen is skipped.
struct TiffCloser {
    TIFF* t;
    ~TiffCloser() {
        if (t) {
            TIFFClose(t);
        }
    }
};

}  // namespace

extern "C" {

int IoReadTiff(const char* filename, void** data, unsigned int* width, unsigned int* height,
               unsigned int* bitsPerSample, unsigned int* samplesPerPixel) {
    if (!filename || !data || !width || !height || !bitsPerSample || !samplesPerPixel) {
        return 0;
    }
    silenceLibtiff();
    TiffCloser tif{TIFFOpen(filename, "r")};
    if (!tif.t) {
        return 0;
    }
    uint32_t w = 0, h = 0;
    uint16_t bits = 0, spp = 1, planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT;
    if (!TIFFGetField(tif.t, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.t, TIFFTAG_IMAGELENGTH, &h)) {
        return 0;
    }
    TIFFGetFieldDefaulted(tif.t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif.t, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif.t, TIFFTAG_SAMPLEFORMAT, &format);
    // Tiled files are refused because the rows are read with TIFFReadScanline, which reads strips;
    // signed or floating samples and an empty image are refused as well.
    if (spp != 1 || (bits != 8 && bits != 16) || format != SAMPLEFORMAT_UINT || w == 0 || h == 0 ||
        TIFFIsTiled(tif.t)) {
        return 0;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * (bits / 8);
    // Each scanline must be exactly one packed row (width 1000 at 16 bits gives 2000 bytes); any
    // other scanline size is refused, so no read writes past its row of the buffer.
    if (static_cast<std::size_t>(TIFFScanlineSize64(tif.t)) != rowBytes) {
        return 0;
    }
    // rowBytes is at least 1 here, so the division is defined and rowBytes * h cannot wrap size_t
    // in the malloc below.
    if (h > SIZE_MAX / rowBytes) {
        return 0;
    }
    auto* buffer = static_cast<unsigned char*>(std::malloc(rowBytes * h));
    if (!buffer) {
        return 0;
    }
    for (uint32_t y = 0; y < h; ++y) {
        // Rows are read in order from 0; on a failed row the buffer is freed and none of the
        // outputs is written.
        if (TIFFReadScanline(tif.t, buffer + rowBytes * y, y, 0) < 0) {
            std::free(buffer);
            return 0;
        }
    }
    *data = buffer;
    *width = w;
    *height = h;
    *bitsPerSample = bits;
    *samplesPerPixel = spp;
    return 1;
}

int IoWriteTiff(const char* filename, const void* data, unsigned int width, unsigned int height,
                unsigned int bitsPerSample, unsigned int samplesPerPixel) {
    if (!filename || !data || width == 0 || height == 0 || samplesPerPixel != 1 ||
        (bitsPerSample != 8 && bitsPerSample != 16)) {
        return -1;
    }
    silenceLibtiff();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (bitsPerSample / 8);
    // Above 0xF0000000 bytes of samples the file is opened as BigTIFF ("w8"), whose offsets are
    // 64-bit, while classic TIFF offsets are 32-bit.
    bool big = static_cast<unsigned long long>(rowBytes) * height > 0xF0000000ull;
    TiffCloser tif{TIFFOpen(filename, big ? "w8" : "w")};
    if (!tif.t) {
        return -1;
    }
    // Aims at strips of about 64 KiB: a 2000-byte row gives 32 rows per strip (64000 bytes), and
    // rows of 65536 bytes or more get one row each. rowBytes is never 0, since width and
    // bitsPerSample were checked above.
    uint32_t rowsPerStrip = static_cast<uint32_t>(rowBytes >= 65536 ? 1 : 65536 / rowBytes);
    if (!TIFFSetField(tif.t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width)) ||
        !TIFFSetField(tif.t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height)) ||
        !TIFFSetField(tif.t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bitsPerSample)) ||
        !TIFFSetField(tif.t, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(1)) ||
        !TIFFSetField(tif.t, TIFFTAG_SAMPLEFORMAT, static_cast<uint16_t>(SAMPLEFORMAT_UINT)) ||
        !TIFFSetField(tif.t, TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(PHOTOMETRIC_MINISBLACK)) ||
        !TIFFSetField(tif.t, TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(PLANARCONFIG_CONTIG)) ||
        !TIFFSetField(tif.t, TIFFTAG_COMPRESSION, static_cast<uint16_t>(COMPRESSION_NONE)) ||
        !TIFFSetField(tif.t, TIFFTAG_ROWSPERSTRIP, rowsPerStrip)) {
        return -1;
    }
    // libtiff may change the row it is given (byte order, encoding), so each row goes through a scratch copy.
    auto* scratch = static_cast<unsigned char*>(std::malloc(rowBytes));
    if (!scratch) {
        return -1;
    }
    const auto* rows = static_cast<const unsigned char*>(data);
    for (uint32_t y = 0; y < height; ++y) {
        std::memcpy(scratch, rows + rowBytes * y, rowBytes);
        if (TIFFWriteScanline(tif.t, scratch, y, 0) < 0) {
            std::free(scratch);
            return -1;
        }
    }
    std::free(scratch);
    // Writes out what libtiff still buffers; a failure here returns -1 even though every row was
    // accepted, and TiffCloser still closes the handle.
    if (!TIFFFlush(tif.t)) {
        return -1;
    }
    return 0;
}

}  // extern "C"
