// The parts of the applet's numbers and of a port's cached values that the handler families read through
// HandlerContext::part, one for every family's traits and cache struct: a part is a member of AppletTraits
// or a base of PortCache.
#include <type_traits>

#include "engine/applet_traits.h"
#include "engine/port_cache.h"
#include "handler_context.h"

using vexa::handlers::colour::ColourCache;
using vexa::handlers::colour::ColourTraits;
using vexa::handlers::outputpath::OutputPathCache;

// Picks the member of traits() at compile time. Only the branch whose type matches is
// instantiated, and any other type falls through to the final else. There the static_assert stops
// the build unless the type is ColourTraits, so a wrong part never compiles into a runtime lookup.
template <class Part>
const Part& HandlerContext::part() const {
    const AppletTraits& t = traits();
    if constexpr (std::is_same_v<Part, ImageTraits>)
        return t.image;
    else if constexpr (std::is_same_v<Part, TriggerTraits>)
        return t.trigger;
    else if constexpr (std::is_same_v<Part, SignalTraits>)
        return t.signal;
    else if constexpr (std::is_same_v<Part, SimulatorTraits>)
        return t.simulator;
    else if constexpr (std::is_same_v<Part, LineTraits>)
        return t.line;
    else if constexpr (std::is_same_v<Part, ShadingTraits>)
        return t.shading;
    else {
        static_assert(std::is_same_v<Part, ColourTraits>, "not a part of AppletTraits");
        return t.colour;
    }
}

// Returns the port's whole cache converted to its base Part. The assert turns a type that
// PortCache does not derive from into a readable build error.
template <class Part>
Part& HandlerContext::part(int port) {
    static_assert(std::is_base_of_v<Part, PortCache>, "not a part of PortCache");
    return cache(port);
}

// Works like the per-port part, but over the single cache that the board shares among all its
// ports.
template <class Part>
Part& HandlerContext::board() {
    static_assert(std::is_base_of_v<Part, BoardCache>, "not a part of BoardCache");
    return boardCache();
}

int HandlerContext::nrOfPorts() const {
    return traits().nrOfPorts;
}

// The templates are defined only in this file, so other files can use only the types instantiated
// below. A new traits member or cache base needs its line added here, or callers fail to link.
template const ImageTraits& HandlerContext::part<ImageTraits>() const;
template const TriggerTraits& HandlerContext::part<TriggerTraits>() const;
template const SignalTraits& HandlerContext::part<SignalTraits>() const;
template const SimulatorTraits& HandlerContext::part<SimulatorTraits>() const;
template const LineTraits& HandlerContext::part<LineTraits>() const;
template const ShadingTraits& HandlerContext::part<ShadingTraits>() const;
template const ColourTraits& HandlerContext::part<ColourTraits>() const;

template ImageCache& HandlerContext::part<ImageCache>(int port);
template TriggerCache& HandlerContext::part<TriggerCache>(int port);
template SignalCache& HandlerContext::part<SignalCache>(int port);
template SimulatorCache& HandlerContext::part<SimulatorCache>(int port);
template LineCache& HandlerContext::part<LineCache>(int port);
template ShadingCache& HandlerContext::part<ShadingCache>(int port);
template ColourCache& HandlerContext::part<ColourCache>(int port);
template OutputPathCache& HandlerContext::part<OutputPathCache>(int port);

// BoardCache has SignalBoardCache as its only base, so that is the only board part to instantiate.
template SignalBoardCache& HandlerContext::board<SignalBoardCache>();
