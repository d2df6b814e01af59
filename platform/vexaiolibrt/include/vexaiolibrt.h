// Image file library: one-channel TIFF images of 8 or 16 bits per sample.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define VEXAIO_EXPORT __attribute__((visibility("default")))

// Reads a TIFF image with one sample per pixel and 8 or 16 bits per sample (any width and height).
// On success returns non-zero and fills *data with the samples row by row (y * width + x; bytes for 8 bits,
// native-endian unsigned 16-bit words for 16 bits), *width, *height, *bitsPerSample (8 or 16) and
// *samplesPerPixel (1). *data is allocated with malloc and belongs to the caller (release it with free).
// Returns 0 and leaves the outputs untouched when the file cannot be read, is not a TIFF image, has more than
// one sample per pixel, another bit depth, or any null output pointer.
VEXAIO_EXPORT int IoReadTiff(const char* filename, void** data, unsigned int* width, unsigned int* height,
                             unsigned int* bitsPerSample, unsigned int* samplesPerPixel);

// Writes `data` (width * height samples, row by row, bytes for 8 bits, unsigned 16-bit words for 16 bits) as
// an uncompressed one-channel gray TIFF image, replacing the file. Returns 0 on success, non-zero when the
// arguments are refused (null pointer, zero size, samplesPerPixel other than 1, bitsPerSample other than 8 or
// 16) or the file cannot be written.
VEXAIO_EXPORT int IoWriteTiff(const char* filename, const void* data, unsigned int width, unsigned int height,
                              unsigned int bitsPerSample, unsigned int samplesPerPixel);

#ifdef __cplusplus
}
#endif
