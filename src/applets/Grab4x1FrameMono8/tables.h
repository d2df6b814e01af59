// The tables of applet Grab4x1FrameMono8 that drive the shared engine, one list per file.
#pragma once

#include <span>

#include "engine/applet_table.h"

namespace Grab4x1FrameMono8 {

std::span<const vexa::engine::DesignPathGroup> designPaths();
std::span<const vexa::engine::WriteRow> writeRows();
std::span<const vexa::engine::ReadRow> readRows();
std::span<const vexa::engine::ConfigKey> configKeys();
std::span<const vexa::engine::DefaultRow> defaultRows();

}  // namespace Grab4x1FrameMono8
