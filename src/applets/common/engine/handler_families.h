// Every handler family the engine's tables can name.
#pragma once

#include "handlers/area_trigger.h"
#include "handlers/downscale.h"
#include "handlers/formats.h"
#include "handlers/image_select.h"
#include "handlers/lut.h"
#include "handlers/pulse_generators.h"
#include "handlers/roi.h"
#include "handlers/simulator.h"
#include "handlers/status.h"
#include "handlers/trigger_actions.h"
#include "handlers/trigger_input.h"
#include "handlers/trigger_outputs.h"
#include "handlers/trigger_queue.h"
#include "handlers/trigger_rate.h"
#include "handlers/trigger_statistics.h"
