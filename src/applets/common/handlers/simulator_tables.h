// Value tables of the camera simulator parameters (the same in every applet): the setters accept a value only
// if a row holds it (searched in row order), and the parameter records list the same rows.
#pragma once

#include "value_tables.h"
#include "vexa/register_info.h"

namespace vexa::tables {

inline constexpr EnumField CameraSimulatorSource[] = {{"Camera", 0, "FG_CAMPORT"},
                                                      {"Simulator", 1, "FG_CAMERASIMULATOR"}};
inline constexpr EnumField CameraSimulatorPattern[] = {
    {"Horizontal", 1, "FG_HORIZONTAL"}, {"Vertical", 2, "FG_VERTICAL"}, {"Diagonal", 3, "FG_DIAGONAL"}};
inline constexpr EnumField CameraSimulatorMode[] = {{"Pixel Frequency", 0, "FG_PIXEL_FREQUENCY"},
                                                    {"Line Rate", 1, "FG_LINERATE"},
                                                    {"Frame Rate", 2, "FG_FRAMERATE"}};
inline constexpr EnumField CameraSimulatorTriggerMode[] = {
    {"Free Run", 0, "SIMULATION_FREE_RUN"},
    {"Rising Edge Triggers Line", 8, "RISING_EDGE_TRIGGERS_LINE"},
    {"Rising Edge Triggers Frame", 9, "RISING_EDGE_TRIGGERS_FRAME"}};

}  // namespace vexa::tables
