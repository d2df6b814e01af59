// Cached values and per-applet numbers of the trigger handler family.
#pragma once

#include <cstdint>

struct TriggerCache {};

struct TriggerTraits {};
