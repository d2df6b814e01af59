// The per-applet tables that drive the shared applet engine.
//
// An applet is one `AppletTable` row: its identity, its `Info` answers, the design paths it resolves, its
// write and read dispatch lists, its configuration keys, its default values, its start steps and the
// catalogue steps that build its maps and records. The engine (FgDsWrapperImpl, Std_entry, Info) is written
// once and reads nothing applet-specific except this row. Each ordered list is kept as its own list; the
// cross-list consistency test checks them against each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "catalogue/catalogue_tables.h"
#include "engine/applet_traits.h"
#include "engine/port_cache.h"
#include "handler_context.h"
#include "vexa/applet_info.h"
#include "vexa/fg_param_types.h"

namespace vexa::engine {

// Handler signatures of the families (handlers/*.h); every handler takes the context and the port.
using SetU32 = void (*)(HandlerContext&, int port, uint32_t value, bool throwOnError);
using SetDouble = void (*)(HandlerContext&, int port, double value, bool throwOnError);
using SetText = void (*)(HandlerContext&, int port, const char* value, bool throwOnError);
using SetLutElement = void (*)(HandlerContext&, int port, const FieldParameterInt* value, bool throwOnError);
using SetLutRun = void (*)(HandlerContext&, int port, const FieldParameterAccess* value, bool throwOnError);
using GetU32 = void (*)(HandlerContext&, int port, uint32_t* value);
using GetDouble = void (*)(HandlerContext&, int port, double* value);
using GetText = void (*)(HandlerContext&, int port, char* value);
using GetLutField = void (*)(HandlerContext&, int port, void* value, FgParamTypes type);

// ---------------------------------------------------------------------------------------------------------
// Design paths resolved at start (retrieveIds), in declaration order: the host sees the requests in this
// order.
enum class PathScope {
    EachPort,          // once per port n, all templates of the row for port 0, then port 1, ...
    Once,              // once; the template has no port placeholder
    EachPortButFirst,  // ports 1 to nrOfPorts - 1
    EachPathEachPort   // each template for port 0, 1, ... before the next template of the row
};
// Option bits of design-path groups. A shared list keeps one order and marks the entries that only some
// designs have; an applet resolves a marked group only when its `designPathOptions` hold every bit of it, and
// none of the bits of `excludedBy` (an entry that the designs with some block have in another form).
using PathOptions = uint32_t;
struct DesignPathGroup {
    PathScope scope;
    std::span<const char* const> templates;
    PathOptions options = 0;     // 0: every applet of the list resolves the group
    PathOptions excludedBy = 0;  // 0: no option leaves the group out
};

// ---------------------------------------------------------------------------------------------------------
// Write dispatch: one row per id; the same rows serve every port.
struct ReadOnly {};
struct LutWrite {
    SetLutElement element;  // any type but FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS
    SetLutRun run;          // FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS
};
using WriteAction = std::variant<ReadOnly, SetU32, SetDouble, SetText, LutWrite>;
struct WriteRow {
    int id;
    const char* name;  // null for the description lookup id, which has no name
    WriteAction action;
};

// ---------------------------------------------------------------------------------------------------------
// Read dispatch.
struct CacheU32 {
    uint32_t PortCache::*member;
};
struct CacheText {
    std::string PortCache::*member;
};
struct ConstU32 {
    uint32_t value;
};
// A design parameter read through the host with the port as DMA index, in the type given.
struct DesignRead {
    const char* pathTemplate;
    FgParamTypes type;
};
// The host runtime's own parameter, with the caller's id, DMA index and type unchanged.
struct HostPassThrough {};
// The host runtime's own parameter `id` read with the port as DMA index and a fixed type.
struct HostRead {
    int id;
    FgParamTypes type;
};
// A value derived from other reads (the read blocks give them); writes *value only when every read succeeded.
using DerivedRead = void (*)(HandlerContext&, int port, void* value);
// Elements of a channel of the port's cached lookup table (FieldParameterAccess or FieldParameterInt).
struct LutRead {
    GetLutField get;
};
// Elements of a design field parameter (FieldParameterAccess or FieldParameterDouble), read by the host.
struct DesignFieldRead {
    const char* pathTemplate;
    unsigned int size;
};
// Id 24114: the zero-terminated parameter name in the buffer is replaced by its description.
struct DescriptionLookup {};
// The design file's name (designFileName).
struct DesignFileName {};

using ReadAction =
    std::variant<GetU32, GetDouble, GetText, CacheU32, CacheText, ConstU32, DesignRead, HostPassThrough,
                 HostRead, DerivedRead, LutRead, DesignFieldRead, DescriptionLookup, DesignFileName>;
struct ReadRow {
    int id;
    const char* name;
    ReadAction action;
};

// ---------------------------------------------------------------------------------------------------------
// Configuration keys of one port section, in file order.
enum class KeyKind { Int, Double, Text };

// A saved value that is computed (design reads, getters). It may throw an int error code; the key is then
// written from its cache when it has one (`fallback*`), else the save fails.
using SaveDerivedInt = uint32_t (*)(HandlerContext&, int port);
using SaveDerivedDouble = double (*)(HandlerContext&, int port);

// Keys whose values one setter or step applies together (a refusal returns every cached-only key of the
// group to its pre-load value, so the caches keep matching what the design runs).
enum class LoadGroup : uint8_t {
    None,
    LookupTable,  // the lookup-table type's setter: custom file and processing curve
    Simulator,    // the simulator's speed-mode setter: geometry and rates
    Shading,      // the shading enable setter and apply step: reference images and gain settings
};

// The range a double setter enforces at the moment (it may differ from its record's static range).
struct DoubleBounds {
    double from;
    double to;
};
using SetterBounds = DoubleBounds (*)(HandlerContext&, int port);

struct ConfigKey {
    const char* key;
    int parameterId;  // the parameter whose table, range and step a loaded value must meet
    KeyKind kind;
    // The cache the key saves (unless derived) and that pass 1 fills; null members for none.
    uint32_t PortCache::*u32 = nullptr;
    double PortCache::*dbl = nullptr;
    std::string PortCache::*text = nullptr;
    SaveDerivedInt saveInt = nullptr;        // derived saved value (int keys)
    SaveDerivedDouble saveDouble = nullptr;  // derived saved value (double keys)
    bool pass1 = true;                       // read into the cache in the first pass
    SetU32 setU32 = nullptr;                 // second-pass setter (int keys)
    SetDouble setDouble = nullptr;           // second-pass setter (double keys)
    // Loading beyond the two passes:
    LoadGroup group = LoadGroup::None;  // applied with the other keys of its group
    // A setter that refused the value against the values in force is applied again after the port's keys,
    // with the other refused keys, until a round applies none; this orders the key among them: rank 0 in key
    // order first, then lower ranks first. The load fails when one is still refused.
    uint8_t retryRank = 0;
    // When the loaded value is below the value in force, the row this many rows further on is applied first
    // (a phase before the downscale it must stay below).
    uint8_t partnerFirstWhenLowered = 0;
    // Double keys: the range the setter enforces now; null for the record's range.
    SetterBounds bounds = nullptr;
    // Double keys: written with the fewest digits from 12 up to 17 that read back exactly, for a saved value
    // that 12 digits may not carry closely enough (the 12-digit form whenever that reads back exactly).
    bool exactDigits = false;
    // Run after the port's keys: the record edits the key's own setter would make for the loaded value.
    void (*afterLoad)(HandlerContext& ctx, int port) = nullptr;
    // Drives the design back to what the key's kept cache value describes after the port's keys, whatever a
    // setter that stopped half-way left in it. Null: a key whose setter met a failing host call has its kept
    // value written again through the setter (rewriteKept), one whose setter still refuses the loaded value
    // after the rounds nothing. Set: it runs for a refused value as for a failed one: rewriteKept for a
    // setter that may refuse after a design write (a packed line's length computed for the refused x offset,
    // an output format selector written before its discard switches), or a step that drives the design also
    // where the setter itself would find nothing to change (the trigger's mode and state, the camera
    // simulator's speed mode). Throws the host's code.
    void (*restoreKept)(HandlerContext& ctx, int port, const ConfigKey& key) = nullptr;
    // Puts back the caches the key's setter writes beside the key's own (the lookup tables a table type
    // writes) from the load's copy of the port's caches, wherever the load puts the key's pre-load value
    // back.
    void (*restoreCaches)(PortCache& c, const PortCache& kept) = nullptr;
};

// The key's kept cache value written again through its setter (ConfigKey::restoreKept's default).
inline void rewriteKept(HandlerContext& ctx, int port, const ConfigKey& key) {
    PortCache& c = ctx.cache(port);
    if (key.setU32 != nullptr && key.u32 != nullptr)
        key.setU32(ctx, port, c.*(key.u32), true);
    else if (key.setDouble != nullptr && key.dbl != nullptr)
        key.setDouble(ctx, port, c.*(key.dbl), true);
}

// ---------------------------------------------------------------------------------------------------------
// Default values, applied per port in list order through the setters with throwing disabled.
struct DefaultRow {
    const char* name;
    std::variant<SetU32, SetDouble> setter;
    double value;       // exact for every integer default
    const char* entry;  // symbolic name of the enumeration entry, or null
};

// ---------------------------------------------------------------------------------------------------------
// Info answers. Every code not listed answers -2130.
enum class InfoKind {
    Constant,        // result `value`
    Text,            // result 0, *vptrptr = text
    Icon,            // result 0, *(uint32_t*)vptr = size, *vptrptr = data
    DesignImage,     // result 0, as Icon for the embedded design image
    DeviceHandle,    // result 0, *(void**)vptr = board handle of the latest start
    DesignHandle,    // result 0, *(void**)vptr = design handle of the latest start
    ResolveEnum,     // the value of the enumeration name at vptr
    PerProcess,      // `value` for 0 <= arg1 < nrOfProcesses
    ProcessChannel,  // arg1 for 0 <= arg1 < nrOfProcesses and arg2 == 0
    PerDma,          // `value` for 0 <= arg1 < nrOfDmas
    DmaDataType      // dmaDataTypes[arg1] for 0 <= arg1 < nrOfDmas (and inside the list)
};
struct InfoRow {
    AppletInfos code;
    InfoKind kind;
    int value = 0;
    const char* text = nullptr;
};

// ---------------------------------------------------------------------------------------------------------
// Start.

// What bit 0 of Std_entry's flags means to the applet.
enum class FlagBit0 {
    SkipsDefaults,  // the start leaves the caches at their start values
    Refused         // the start fails with -2070 before anything is created; every start applies the defaults
};

// One step of a port's start routine (start_routines.h); throws an int code (or anything else) on failure,
// which ends the port's remaining steps without keeping the other ports from theirs.
using StartStep = void (*)(HandlerContext& ctx, int port);

// ---------------------------------------------------------------------------------------------------------
struct AppletTable {
    // Identity.
    const char* name;  // also the camera type and the design file stem
    const char* manufacturer;
    const char* version;
    int appletId;
    int boardType;
    int nrOfPorts;
    int nrOfProcesses;
    int nrOfDmas;
    std::span<const DmaDataType> dmaDataTypes;  // one per DMA

    const AppletTraits* traits;

    // Embedded blobs.
    std::span<const unsigned char> designImage;
    std::span<const unsigned char> icon;

    std::span<const InfoRow> info;
    std::span<const DesignPathGroup> designPaths;
    std::span<const WriteRow> writes;
    std::span<const ReadRow> reads;
    std::span<const ConfigKey> configKeys;
    std::span<const DefaultRow> defaults;

    // Start values of a port's caches beyond the family defaults and what the engine takes from the traits
    // (the first pixel and output formats, a shading's normalisation value at the top of its scale); may be
    // null.
    void (*initCache)(PortCache& cache, int port);
    // Start routine of one port (executeInitRoutines): its steps in order.
    std::span<const StartStep> startSteps;
    // Parameter catalogue: groups, records, names, descriptions, enumerations, DMA processes, events.
    const CatalogueTables* catalogue;
    // Step that configuration loading runs after a port's keys (may be null). When it throws an int, the
    // cached-only keys of its group go back to their pre-load values and it runs again with them (the step
    // restores its own cache), and the load fails with its log naming `afterPortLoadKey` and those keys,
    // whatever the file's values; when the second run fails too, the log says so for `afterPortLoadKey`.
    void (*afterPortLoad)(HandlerContext& ctx, int port) = nullptr;
    // The step's run with its group's kept values (null: the step itself): instead of the step when a setter
    // of its group did not apply the loaded value, and as the step's second run. It drives the design back to
    // what the kept values describe also where the step finds nothing to do (shading: no reference image
    // named, the coefficients the design held before the load).
    void (*afterPortLoadKept)(HandlerContext& ctx, int port) = nullptr;
    LoadGroup afterPortLoadGroup = LoadGroup::None;
    const char* afterPortLoadKey = "";
    // The applet corrects its images with shading coefficients: the applet object keeps a coefficient store
    // shaped by `traits->shading.layout` for every port and answers the shading entry points. Without it they
    // keep the base answers (no object, -2130).
    bool hasShading = false;
    FlagBit0 flagBit0 = FlagBit0::SkipsDefaults;
    // The optional design-path groups this applet resolves (DesignPathGroup::options).
    PathOptions designPathOptions = 0;
};

// The table of the applet this library is built for (defined once per applet library).
const AppletTable& thisAppletTable();

// The applet's design file, "<name>.hap": the design the start loads and the answer of FG_HAP_FILE.
inline std::string designFileName(const AppletTable& table) {
    return std::string(table.name) + ".hap";
}

}  // namespace vexa::engine
