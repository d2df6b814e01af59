// Cached values and per-applet numbers of the image handler family.
#pragma once

#include <cstdint>

struct ImageCache {};

struct ImageTraits {};
