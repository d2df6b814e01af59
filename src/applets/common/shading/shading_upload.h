// Upload of a port's shading coefficients to the design, and what the shading code needs of the applet
// object besides the design access of HandlerContext.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "shading_store.h"

class HandlerContext;

namespace vexa::shading {

// The applet object's shading state: its coefficient store and its temporary coefficient files
// (FgDsWrapper::createTempFile / deleteTempFile). An applet with shading answers HandlerContext::shading()
// with one of these.
class ShadingHost {
  public:
    virtual ~ShadingHost() = default;
    virtual ShadingStore& shadingStore() = 0;
    // A new empty temporary file, its name in a new[] array owned by the caller; null when none could be
    // made.
    virtual char* createCoefficientFile() = 0;
    // Removes the file and releases the name (null: nothing).
    virtual void deleteCoefficientFile(char* name) noexcept = 0;
};

// A ShadingHost that owns its store and the masters its applet object handed out (HeldMasters), and reaches
// the temporary files through two callables, e.g.
//   OwnedShadingHost shading{layout, 2, [this] { return createTempFile(); },
//                            [this](char* n) { deleteTempFile(n); }};
class OwnedShadingHost final : public ShadingHost {
  public:
    OwnedShadingHost(const ShadingLayout& layout, int nrOfPorts, std::function<char*()> create,
                     std::function<void(char*)> remove)
        : store_(layout, nrOfPorts), create_(std::move(create)), remove_(std::move(remove)) {}
    ShadingStore& shadingStore() override { return store_; }
    char* createCoefficientFile() override { return create_ ? create_() : nullptr; }
    void deleteCoefficientFile(char* name) noexcept override;
    HeldMasters& masters() { return masters_; }

  private:
    ShadingStore store_;
    HeldMasters masters_;
    std::function<char*()> create_;
    std::function<void(char*)> remove_;
};

// The staging image an upload of the split layout (ShadingLayout::splitByColumnParity) converts each image
// into: half an array of the wider coefficients, reused by both buffers. Had before anything changes, so that
// a caller that computes into the arrays first (the automatic shading) fails with -2020 before it writes;
// none for one buffer. The constructor throws -2020 when the memory cannot be had.
class UploadStaging {
  public:
    explicit UploadStaging(const ShadingStore& store);
    uint8_t* data() const noexcept { return buffer_.get(); }

  private:
    struct Free {
        void operator()(uint8_t* p) const noexcept;
    };
    std::unique_ptr<uint8_t, Free> buffer_;
};

// Hands the port's two coefficient arrays to the design, DMA index = port:
//  1. a temporary file ("/tmp/coef-XXXXXX.tiff") gets the offset array as a one-channel TIFF image of
//     layout.width x layout.height samples (8 or 16 bits, as the coefficients); its name is written as text
//     to "Device1_Process{P}_Shading_ShadingBuffer_CoefficientFile 0";
//  2. a second file gets the gain array, its name goes to "..._CoefficientFile 1";
//  3. 1 is written to "Device1_Process{P}_Shading_ShadingBuffer_LoadCoefficients";
//  4. both files are removed: after the load command, and on every failure as well.
// With the split layout buffer 0 takes the offsets, then buffer 1 the gains; for each: two temporary files,
// then for k = 0 and 1 the array's coefficients of columns of parity k, converted in the staging image, as an
// 8-bit image of (width / 2) x height pixels for 8-bit coefficients, or width x height pixels for 16-bit ones
// (each word low byte first), whose name goes to
// "Device1_Process{P}_Shading_ShadingBuffer_<b>_CoefficientFile <k>"; then 1 to
// "..._ShadingBuffer_<b>_LoadCoefficients"; both files are removed when the buffer's step ends, before the
// next buffer's files are made (at most two files at a time). Failures are thrown as int codes and end the
// upload at once (steps done stay done): -2070 no temporary file (or an unknown design path), -1 a TIFF file
// cannot be written, -2020 a missing array or the staging image cannot be allocated (before anything is
// handed over), or the host's code of a design write. The staging image is `staging` when given, else one of
// the upload's own. The store is told when the upload begins (after the arrays and the staging image are
// there), after each load command the host took (from then on the design may hold part of the arrays) and
// when it has handed both arrays over (ShadingStore::uploadBegins, uploadReached, uploadDone): outside a load
// a copy of the design's earlier coefficients is released then.
void uploadShading(HandlerContext& ctx, ShadingHost& host, int port, const UploadStaging* staging = nullptr);

// What a configuration load of the port that cannot apply the shading keys leaves: when a load command of an
// upload reached the design during the load, the design is given its coefficients from before the load again
// (the upload above, with the arrays ShadingStore::designBeforeLoad gives; -2020, before anything is handed
// over, when they or the staging image cannot be had); where that does not reach the design, the store keeps
// the load's upload as what the design holds (ShadingStore::designNotGivenBack). When nothing of the load
// reached the design, it still holds its coefficients from before the load and nothing is handed over. The
// working arrays are put back as the load found them in any case. Its failure codes are thrown.
void restoreBeforeLoad(HandlerContext& ctx, ShadingHost& host, int port);

}  // namespace vexa::shading
