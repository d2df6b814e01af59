// Buffer status of a port (fill level, overflow, extended camera status) and the raw board status reads.
#pragma once

#include <cstdint>

#include "handler_context.h"
#include "handler_support.h"

void get_sdk_param_FG_FILLLEVEL(HandlerContext& ctx, int port, uint32_t* value);
void get_sdk_param_FG_OVERFLOW(HandlerContext& ctx, int port, uint32_t* value);
// Bit 0 always 1, bit 5 the overflow flag as read, bits 6 and 7 the fill level's quarter.
void get_sdk_param_FG_CAMSTATUS_EXTENDED(HandlerContext& ctx, int port, uint32_t* value);

// Board-wide status registers, read with vexa::handlers::get_ds_param (caller's port as process, the type of
// the value, throwOnError set). The trigger status word holds three bits per port from bit 3n on: bit 3n
// period limits exceeded, 3n+1 queue full, 3n+2 missing camera frame response.
namespace status_paths {
inline constexpr const char* AppletUid = "Device1_Process0_AppletProperties_AppletUid";
inline constexpr const char* BuildTime = "Device1_Process0_AppletProperties_BuildTime";
inline constexpr const char* FpgaTemperature = "Device1_Process0_BoardStatus_FpgaTemperature";
inline constexpr const char* FpgaVccInt = "Device1_Process0_BoardStatus_FpgaVccInt";
inline constexpr const char* FpgaVccAux = "Device1_Process0_BoardStatus_FpgaVccAux";
inline constexpr const char* BoardPower = "Device1_Process0_BoardStatus_BoardPower";
inline constexpr const char* CxpChipTemperature = "Device1_Process0_BoardStatus_CxpChipTemperature";
inline constexpr const char* RamChipTemperature = "Device1_Process0_BoardStatus_RamChipTemperature";
inline constexpr const char* CxpPowerRegulatorTemperature =
    "Device1_Process0_BoardStatus_CxpPowerRegulatorTemperature";
inline constexpr const char* PowerRegulatorTemperature =
    "Device1_Process0_BoardStatus_PowerRegulatorTemperature";
inline constexpr const char* FpgaDNA = "Device1_Process0_BoardStatus_FpgaDNA";
inline constexpr const char* ChannelCurrent = "Device1_Process0_BoardStatus_ChannelCurrent";
inline constexpr const char* ChannelVoltage = "Device1_Process0_BoardStatus_ChannelVoltage";
inline constexpr const char* TriggerQueueStatus =
    "Device1_Process{T}_Trigger_Monitoring_ReadQueueStatus_Status";
inline constexpr const char* TriggerInputStatus =
    "Device1_Process{T}_Trigger_TriggerInput_InputStatus_Status";
}  // namespace status_paths

// FPGA core supply voltage in volts (a board value, read with the port as DMA index): -2070 for a null
// pointer, before any read; a failed read is thrown and may have left a value in *value.
void get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT(HandlerContext& ctx, int port, double* value);

// Bits of a port in the trigger status word.
inline uint32_t triggerStatusBit(int port, int bit) {
    return uint32_t{1} << (3 * port + bit);
}
