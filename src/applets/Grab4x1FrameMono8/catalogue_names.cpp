// Catalogue data of Grab4x1FrameMono8: the parameter list (the shared blocks of names in list order, with
// two pulse-form generators and two trigger outputs), the DMA processes and the overflow events of the four
// ports; and the joined tables.
#include <vector>

#include "blocks/standard_names.h"
#include "catalogue_data.h"
#include "engine/applet_lists.h"

namespace applet {
namespace {

constexpr int kPulseFormGenerators = 2;
constexpr int kTriggerOutputs = 2;

constexpr DmaProcess kDmaProcesses[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};

constexpr PortEventName kPortEvents[] = {
    {0, "Device1_Process0_Overflow_Overflow", "FG_OVERFLOW_CAM0"},
    {1, "Device1_Process1_Overflow_Overflow", "FG_OVERFLOW_CAM1"},
    {2, "Device1_Process2_Overflow_Overflow", "FG_OVERFLOW_CAM2"},
    {3, "Device1_Process3_Overflow_Overflow", "FG_OVERFLOW_CAM3"},
};

}  // namespace

std::span<const CatalogueName> catalogueNames() {
    namespace names = vexa::catalogue::names;
    static const std::vector<CatalogueName> all =
        names::join({names::kImageAndSimulator, names::lutAndProcessing(names::kGrayLutValues),
                     names::areaTrigger(kPulseFormGenerators, kTriggerOutputs, false)});
    return all;
}

const CatalogueTables& catalogueTables() {
    static const CatalogueTables tables{
        .appletName = "Grab4x1FrameMono8",
        .nrOfPorts = 4,
        .groups = catalogueGroups(),
        .params = catalogueParams(),
        .names = catalogueNames(),
        .enumTables = catalogueEnumTables(),
        .dmaProcesses = kDmaProcesses,
        .portEvents = kPortEvents,
    };
    return tables;
}

}  // namespace applet
