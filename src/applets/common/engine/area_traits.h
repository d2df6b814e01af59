// The numbers, design paths and table row of the two-camera area applets with the four-generator trigger
// (Grab2x2FrameMono8, Grab2x2FrameBayer8): an applet takes these and adds its own (shading window, colour
// tables, its process blocks, its start values and steps).
#pragma once

#include <span>
#include <vector>

#include "applet_table.h"
#include "applet_traits.h"
#include "standard_info.h"

namespace vexa::engine {

// Two ports, the trigger of both cameras in design process 2 with port 1 able to follow port 0, four
// pulse-form generators and four trigger outputs with the 12-entry selection, the simulator at twelve pixels
// per 8 ns clock, a region of at least 32 x 2 pixels.
AppletTraits twoCameraAreaTraits(const char* name);

// The design paths: per process the simulator, the applet's own blocks (`processBlocks`, lookup tables and
// the like), buffer and camera; the board; per camera the trigger of four generators and outputs, port 1's
// synchronized mode and the shared trigger blocks.
std::vector<DesignPathGroup> twoCameraAreaPaths(std::span<const std::span<const char* const>> processBlocks);

// The Info answers of a two-camera applet (version "3.0.2.4" unless given) of kind `scan`, a colour camera
// for Info or not, with its own texts and the identity texts of its design and bitstream.
std::vector<InfoRow> twoCameraInfo(ScanKind scan, bool colour, const char* friendlyName,
                                   const char* description, const char* tags, const char* versionStringDetail,
                                   const char* hapUid, const char* bitstreamUid,
                                   const char* versionString = "3.0.2.4");

// The same of a two-camera area applet (not a colour camera for Info).
std::vector<InfoRow> twoCameraAreaInfo(const char* friendlyName, const char* description, const char* tags,
                                       const char* versionStringDetail, const char* hapUid,
                                       const char* bitstreamUid);

// The row of a two-camera applet of board 2647 (area or line-scan): manufacturer, version "2.4", applet id 0,
// two ports, processes and DMAs, with the applet's name, DMA data types, numbers, embedded design and icon,
// and its lists. The applet adds its start values, start steps and load step.
AppletTable twoCameraAreaTable(const char* name, std::span<const DmaDataType> dmaDataTypes,
                               const AppletTraits* traits, std::span<const unsigned char> designImage,
                               std::span<const unsigned char> icon, std::span<const InfoRow> info,
                               std::span<const DesignPathGroup> designPaths, std::span<const WriteRow> writes,
                               std::span<const ReadRow> reads, std::span<const ConfigKey> configKeys,
                               std::span<const DefaultRow> defaults, const CatalogueTables& catalogue);

}  // namespace vexa::engine
