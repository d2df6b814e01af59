// The catalogue of any applet from its lists: its name and port count taken from its declaration, port n
// served by DMA n and design process n, each port's overflow event under its standard name. Header-only, so
// that a test links an applet's catalogue without the engine.
#pragma once

#include <span>

#include "catalogue/catalogue_tables.h"
#include "engine/applet_identity.h"

namespace vexa::catalogue {

inline constexpr DmaProcess kDmaProcesses[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
inline constexpr PortEventName kPortEvents[] = {
    {0, "Device1_Process0_Overflow_Overflow", "FG_OVERFLOW_CAM0"},
    {1, "Device1_Process1_Overflow_Overflow", "FG_OVERFLOW_CAM1"},
    {2, "Device1_Process2_Overflow_Overflow", "FG_OVERFLOW_CAM2"},
    {3, "Device1_Process3_Overflow_Overflow", "FG_OVERFLOW_CAM3"},
};

// The catalogue of an applet of 1 to 4 cameras (the lists are kept by the caller).
inline CatalogueTables appletCatalogue(const vexa::engine::AppletDeclaration& applet,
                                       std::span<const CatalogueGroup> groups,
                                       std::span<const CatalogueParam> params,
                                       std::span<const CatalogueName> names,
                                       std::span<const EnumTable* const> enumTables) {
    const auto ports = static_cast<size_t>(applet.cameras);
    return {.appletName = applet.texts.name,
            .nrOfPorts = applet.cameras,
            .groups = groups,
            .params = params,
            .names = names,
            .enumTables = enumTables,
            .dmaProcesses = std::span(kDmaProcesses).first(ports),
            .portEvents = std::span(kPortEvents).first(ports)};
}

}  // namespace vexa::catalogue
