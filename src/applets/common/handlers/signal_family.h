// Cached values and per-applet numbers of the signal handler family.
#pragma once

#include <cstdint>

struct SignalCache {};

struct SignalTraits {};
