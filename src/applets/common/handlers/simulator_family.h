// Cached values and per-applet numbers of the simulator handler family.
#pragma once

#include <cstdint>

struct SimulatorCache {};

struct SimulatorTraits {};
