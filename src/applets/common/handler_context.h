// What the parameter handler families need from an applet object.
//
// Handlers are free functions written once for every applet: they take the context, the port and the value,
// and reach the design only through this interface. The applet object (the generated-pattern engine)
// implements it on top of the host runtime; tests may implement it with a recording fake.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexa/fg_param_types.h"
#include "vexa/register_info.h"

struct AppletTraits;  // per-applet numbers, one part per handler family (engine/applet_traits.h)
struct PortCache;     // per-port cached values, one part per handler family (engine/port_cache.h)
struct BoardCache;    // cached values the board holds once for every port (engine/port_cache.h)
namespace vexa::shading {
class ShadingHost;  // shading coefficient store and temporary files (shading/shading_upload.h)
}

class HandlerContext {
  public:
    virtual ~HandlerContext() = default;

    // Design parameter id of a path template for a port. A template names the design path literally, with
    // "{P}" standing for the port's design process number and "{T}" for the trigger process number, e.g.
    // "Device1_Process{P}_CameraSimulator_Size_ImageWidth" or
    // "Device1_Process{T}_Trigger_TriggerCam{n}_Generators_ClearQueuePulse_Mode" ("{n}" is the port number).
    // A path the design does not know gives 0.
    virtual int dsId(int port, std::string_view pathTemplate) = 0;

    // Design parameter id of a path that the design itself names (texts it describes itself by, switches of
    // paths it reports), asked of the host by name at every use instead of resolved at start; the template
    // is expanded as for dsId. 0 or negative: the design has no such parameter.
    virtual int dsIdByName(int port, std::string_view pathTemplate) = 0;

    // One design parameter write or read through the host runtime on the inner handle, DMA index `dma`.
    // Returns the host's result unchanged (0 on success).
    virtual int dsWrite(int id, const void* value, int dma, FgParamTypes type) = 0;
    virtual int dsRead(int id, void* value, int dma, FgParamTypes type) = 0;

    // The parameter record of a port and parameter id, or null when there is none (never inserts).
    virtual RegisterInfo* record(int port, int parameterId) = 0;

    // The applet's numbers and the port's cached values, whole: for the engine and the table blocks, which
    // know every family.
    virtual const AppletTraits& traits() const = 0;
    virtual PortCache& cache(int port) = 0;
    virtual BoardCache& boardCache() = 0;

    // What one handler family reads: its own part of the applet's numbers (ctx.part<ImageTraits>()) and of
    // the port's cached values (ctx.part<ImageCache>(port).FG_WIDTH), so that a family needs no header but
    // its own and those of the parts it uses. The engine gives the parts (engine/handler_parts.cpp) for
    // every family's traits and cache struct.
    template <class Part>
    const Part& part() const;
    template <class Part>
    Part& part(int port);
    // A family's part of what the board holds once for every port (a design register that serves all ports):
    // ctx.board<SignalBoardCache>().debounce_inForce.
    template <class Part>
    Part& board();
    // The applet's number of camera ports.
    int nrOfPorts() const;

    // The shading coefficient store and temporary files of an applet with shading; null for the others.
    virtual vexa::shading::ShadingHost* shading() { return nullptr; }
};
