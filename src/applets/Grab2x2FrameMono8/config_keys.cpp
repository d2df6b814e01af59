// The 81 configuration keys of each port section of applet Grab2x2FrameMono8, in file order: the shared
// image and simulator keys, the noise filter, the shared lookup-table and processing keys, the shading keys,
// then the trigger keys of four pulse-form generators and four trigger outputs; and the step that applies the
// shading settings after a port's keys.
#include <vector>

#include "engine/standard_config_keys.h"
#include "shading/shading_handlers.h"
#include "tables.h"

namespace Grab2x2FrameMono8 {

namespace {

using namespace vexa::engine::keys;
using vexa::engine::ConfigKey;
using namespace vexa::handlers;
using C = PortCache;

constexpr int kPulseFormGenerators = 4;
constexpr int kTriggerOutputs = 4;

constexpr ConfigKey kNoiseFilter[] = {
    applied("FG_NOISEFILTER", 110016, &C::FG_NOISEFILTER, set_sdk_param_FG_NOISEFILTER),
};

using vexa::engine::LoadGroup;

// The reference images, gain mode, normalisation and threshold are applied by the enable setter and the
// apply step after the port's keys.
constexpr ConfigKey kShading[] = {
    inGroup(applied("FG_SHADING_ENABLE", 300109, &C::FG_SHADING_ENABLE, set_sdk_param_FG_SHADING_ENABLE),
            LoadGroup::Shading),
    // Applied through its setter, so that a loaded "on" reaches the design.
    applied("FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE", 300104,
            &C::FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE,
            set_sdk_param_FG_SHADING_DEAD_PIXEL_INTERPOLATION_ENABLE),
    inGroup(cachedText("FG_SHADING_BLACK_FILENAME", 300103, &C::FG_SHADING_BLACK_FILENAME),
            LoadGroup::Shading),
    inGroup(cachedText("FG_SHADING_GRAY_FILENAME", 300101, &C::FG_SHADING_GRAY_FILENAME), LoadGroup::Shading),
    withAfterLoad(
        inGroup(cachedInt("FG_SHADING_GAIN_CORRECTION_MODE", 300106, &C::FG_SHADING_GAIN_CORRECTION_MODE),
                LoadGroup::Shading),
        update_access_FG_SHADING_GAIN_NORMALIZATION_VALUE),
    inGroup(
        cachedDouble("FG_SHADING_GAIN_NORMALIZATION_VALUE", 300108, &C::FG_SHADING_GAIN_NORMALIZATION_VALUE),
        LoadGroup::Shading),
    inGroup(cachedInt("FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD", 300105,
                      &C::FG_SHADING_DEAD_PIXEL_INTERPOLATION_THRESHOLD),
            LoadGroup::Shading),
};

}  // namespace

std::span<const ConfigKey> configKeys() {
    static const std::vector<ConfigKey> all =
        joinKeys({imageAndSimulatorKeys(), kNoiseFilter, lutAndProcessingKeys(), kShading,
                  triggerKeys(kPulseFormGenerators, kTriggerOutputs)});
    return all;
}

// After a port's keys: the shading coefficients are computed from the loaded reference images (the setter
// stores FG_APPLY and puts the old value back when the computation fails; its code tells the load to return
// the shading keys).
void applyShadingAfterLoad(HandlerContext& ctx, int port) {
    set_sdk_param_FG_SHADING_APPLY_SETTINGS(ctx, port, 1, true);
}

}  // namespace Grab2x2FrameMono8
