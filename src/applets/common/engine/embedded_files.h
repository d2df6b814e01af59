// The design description and the icon that every applet library embeds (vexa_embed_file in the applet's
// CMakeLists.txt), as the table row takes them.
#pragma once

#include <cstddef>
#include <span>

extern const unsigned char rawHapData[];
extern const std::size_t rawHapDataSize;
extern const unsigned char appletIconData[];
extern const std::size_t appletIconDataSize;

namespace vexa::engine {

inline std::span<const unsigned char> embeddedDesign() {
    return {rawHapData, rawHapDataSize};
}
inline std::span<const unsigned char> embeddedIcon() {
    return {appletIconData, appletIconDataSize};
}

}  // namespace vexa::engine
