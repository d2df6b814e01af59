// Read rows shared by every applet.
#include "standard_reads.h"

namespace vexa::engine {

// Builds a new list on every call, one row per parameter id, in ascending id order. Each row pairs
// an id and its name with how the value is answered: passed through from the host
// (HostPassThrough), read from a design parameter path with the stated type (DesignRead), read as
// a field of the stated count (DesignFieldRead), answered as a fixed number (ConstU32, so the
// version is always 3 and the revision 0), read from the host under the same id (HostRead), or
// taken from the design file name.
std::vector<ReadRow> boardAndIdentityReads() {
    // The 24114 row is the only one without a name; it answers through DescriptionLookup.
    return {
        {601, "FG_APC_STOP_TIMEOUT", HostPassThrough{}},
        {3050, "FG_NR_OF_DMAS", HostPassThrough{}},
        {3060, "FG_NR_OF_CAMS", HostPassThrough{}},
        {3070, "FG_NR_OF_PROCESSES", HostPassThrough{}},
        {3080, "FG_DMA_PORT", HostPassThrough{}},
        {3090, "FG_CAM_PORT", HostPassThrough{}},
        {5210, "FG_TRANSFER_LEN", HostPassThrough{}},
        {24010, "FG_APPLET_ID",
         DesignRead{"Device1_Process0_AppletProperties_AppletUid", FG_PARAM_TYPE_CHAR_PTR}},
        {24011, "FG_APPLET_BUILD_TIME",
         DesignRead{"Device1_Process0_AppletProperties_BuildTime", FG_PARAM_TYPE_CHAR_PTR}},
        {24020, "FG_APPLET_VERSION", ConstU32{3}},
        {24030, "FG_APPLET_REVISION", ConstU32{0}},
        {24092, "FG_DMASTATUS", HostRead{24092, FG_PARAM_TYPE_UINT32_T}},
        {24108, "FG_HAP_FILE", DesignFileName{}},
        {24114, nullptr, DescriptionLookup{}},
        {200341, "FG_SYSTEMMONITOR_FPGA_TEMPERATURE",
         DesignRead{"Device1_Process0_BoardStatus_FpgaTemperature", FG_PARAM_TYPE_DOUBLE}},
        {200343, "FG_SYSTEMMONITOR_FPGA_VCC_AUX",
         DesignRead{"Device1_Process0_BoardStatus_FpgaVccAux", FG_PARAM_TYPE_DOUBLE}},
        {200344, "FG_SYSTEMMONITOR_BOARD_POWER",
         DesignRead{"Device1_Process0_BoardStatus_BoardPower", FG_PARAM_TYPE_DOUBLE}},
        {200345, "FG_SYSTEMMONITOR_CXP_CHIP_TEMPERATURE",
         DesignRead{"Device1_Process0_BoardStatus_CxpChipTemperature", FG_PARAM_TYPE_DOUBLE}},
        {200346, "FG_SYSTEMMONITOR_RAM_CHIP_TEMPERATURE",
         DesignRead{"Device1_Process0_BoardStatus_RamChipTemperature", FG_PARAM_TYPE_DOUBLE}},
        {200347, "FG_SYSTEMMONITOR_CXP_POWER_REGULATOR_TEMPERATURE",
         DesignRead{"Device1_Process0_BoardStatus_CxpPowerRegulatorTemperature", FG_PARAM_TYPE_DOUBLE}},
        {200348, "FG_SYSTEMMONITOR_POWER_REGULATOR_TEMPERATURE",
         DesignRead{"Device1_Process0_BoardStatus_PowerRegulatorTemperature", FG_PARAM_TYPE_DOUBLE}},
        {200349, "FG_SYSTEMMONITOR_FPGA_DNA",
         DesignRead{"Device1_Process0_BoardStatus_FpgaDNA", FG_PARAM_TYPE_UINT64_T}},
        {200350, "FG_SYSTEMMONITOR_CHANNEL_CURRENT",
         DesignFieldRead{"Device1_Process0_BoardStatus_ChannelCurrent", 4}},
        {200351, "FG_SYSTEMMONITOR_CHANNEL_VOLTAGE",
         DesignFieldRead{"Device1_Process0_BoardStatus_ChannelVoltage", 4}},
    };
}

// The applet's own rows come first and the shared block follows. Nothing checks for repeated ids,
// so an id that the applet lists itself and that the block also holds appears twice in the result.
std::vector<ReadRow> withBoardAndIdentityReads(std::span<const ReadRow> own) {
    std::vector<ReadRow> all(own.begin(), own.end());
    // Each call rebuilds the shared block through boardAndIdentityReads and copies its rows onto
    // the end.
    for (const ReadRow& r : boardAndIdentityReads()) all.push_back(r);
    return all;
}

}  // namespace vexa::engine
