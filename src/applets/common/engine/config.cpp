// Configuration save and load of the port sections, driven by the applet's key list.
//
// Saving writes every key of every port in list order; a key whose value needs a read that fails is written
// from its cache, and without a cache the save is marked incomplete (the parser then keeps the old file).
//
// Loading runs per port on a snapshot of the port's caches. The first pass reads every key; the keys without
// a setter of their own go to the caches, each checked against its own parameter's table, range and step (a
// rejected value keeps the pre-load value). A number key's text must be a number within its type's range (32
// bits for an int key, a finite double), never converted in part or wrapped. The second pass applies the
// setter keys in key order, with the cache still holding the value in force. A value read in the first pass
// that does not meet its own parameter's table, range or step, or is no number, is skipped: it keeps the
// pre-load value, as do the cached-only keys of its setter's group, the parser's log names each of them
// ("value skipped"), and the load goes on and may still succeed. A key read only by its setter (the trigger's
// mode and state, which switch from their pre-load pair) whose value does not meet its table is not applied
// and fails the load, as a refused one does. What happened in
// the setter decides the rest, not the code it threw: a setter that threw while every host call succeeded
// refused the value (the values in force leave it no room, a file it names is missing or invalid), and the
// value keeps the pre-load value for now, as does every cached-only key of the setter's group; a setter
// during which a host call failed keeps it for good. After the port's keys the refused keys are applied
// again in key order, the trigger keys after the others in the order of their retry ranks, in rounds as long
// as a round applies one of them. A key still refused then, and a key whose host call failed, is not applied:
// its kept value is driven back into the design (ConfigKey::restoreKept, by default the setter again) where
// the setter may have written part of the value it did not take (every failed setter, a refusing one with its
// own ConfigKey::restoreKept), and the key and the other keys of its group are named in the parser's log and
// fail the load after all ports. Then the applet's step after a port's load runs; when it fails, its group's
// cached-only keys go back to their pre-load values and it runs again with them, and the step's key and
// those keys are named in the log and fail the load, whatever values the file gave them (the step failed);
// the log says so once more when even that run fails; when a setter of its group did not apply the loaded
// value, it runs with the kept values at once. A run with the kept values takes the step's kept form
// (AppletTable::afterPortLoadKept: the shading coefficients the design held before the load given back to
// it, the host's arrays as the load found them). The keys' record edits run last. So afterwards the caches
// hold what the design holds. During a port's load the shading store keeps what that needs
// (shading_store.h). A key missing from the port's section ends the load with false and leaves the port as it
// was before the load.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config_file_parser.h"
#include "fg_ds_wrapper_impl.h"
#include "handlers/handler_support.h"
#include "saved_double.h"
#include "vexa/fg_errors.h"

using namespace vexa::engine;
using vexa::configfile::SavedDouble;

namespace {

// A loaded number meets its parameter's record as the catalogue creates it.
bool acceptsU32(const CatalogueParam* param, int port, uint32_t v) {
    if (param == nullptr)
        return true;
    switch (param->kind) {
        case ParamKind::Enum: {
            const EnumTable* table = enumTableFor(*param, port);
            return table != nullptr && findEnumEntry(*table, v) != nullptr;
        }
        case ParamKind::UInt:
        case ParamKind::UInt64:
            if (v < param->u.from || v > param->u.to)
                return false;
            return param->u.steps <= 1 || (v - param->u.from) % param->u.steps == 0;
        default:
            return true;
    }
}

// The range a loaded double must meet: the one its setter enforces now, else its record's.
std::optional<DoubleBounds> boundsOf(HandlerContext& ctx, int port, const ConfigKey& key,
                                     const CatalogueParam* param) {
    if (key.bounds != nullptr)
        return key.bounds(ctx, port);
    if (param != nullptr && param->kind == ParamKind::Double)
        return DoubleBounds{param->d.from, param->d.to};
    return std::nullopt;
}

// A loaded double is checked against its range; one that the file's 12-digit rounding moved just past a
// bound is that bound (the saved form of the slowest trigger rate is below it). The setters round accepted
// values to the register's resolution.
bool acceptDouble(double& v, const std::optional<DoubleBounds>& bounds) {
    if (std::isnan(v))
        return false;
    if (!bounds)
        return true;
    const auto savedAs = [](double a, double b) { return SavedDouble(a).view() == SavedDouble(b).view(); };
    if (v < bounds->from && savedAs(v, bounds->from))
        v = bounds->from;
    else if (v > bounds->to && savedAs(v, bounds->to))
        v = bounds->to;
    return v >= bounds->from && v <= bounds->to;
}

bool hasSetter(const ConfigKey& key) {
    return key.setU32 != nullptr || key.setDouble != nullptr;
}

// Puts the key's pre-load value back into its cache, with the caches its setter writes beside it.
void restoreKey(PortCache& c, const PortCache& snapshot, const ConfigKey& key) {
    if (key.u32 != nullptr)
        c.*(key.u32) = snapshot.*(key.u32);
    if (key.dbl != nullptr)
        c.*(key.dbl) = snapshot.*(key.dbl);
    if (key.text != nullptr)
        c.*(key.text) = snapshot.*(key.text);
    if (key.restoreCaches != nullptr)
        key.restoreCaches(c, snapshot);
}

}  // namespace

void FgDsWrapperImpl::saveKey(Fg_ConfigFileParser& parser, const ConfigKey& key, int port) {
    PortCache& c = cache(port);
    switch (key.kind) {
        case KeyKind::Int: {
            uint32_t v = 0;
            if (key.saveInt != nullptr) {
                try {
                    v = key.saveInt(*this, port);
                } catch (int) {
                    if (key.u32 == nullptr) {
                        parser.markIncomplete();
                        return;
                    }
                    v = c.*(key.u32);
                }
            } else {
                v = c.*(key.u32);
            }
            parser.writeConfigFileIntKey(key.key, static_cast<int>(v));
            break;
        }
        case KeyKind::Double: {
            double v = 0.0;
            if (key.saveDouble != nullptr) {
                try {
                    v = key.saveDouble(*this, port);
                } catch (int) {
                    if (key.dbl == nullptr) {
                        parser.markIncomplete();
                        return;
                    }
                    v = c.*(key.dbl);
                }
            } else {
                v = c.*(key.dbl);
            }
            parser.writeConfigFileDoubleKey(key.key, v,
                                            key.exactDigits ? vexa::configfile::SavedDigits::Exact
                                                            : vexa::configfile::SavedDigits::Twelve);
            break;
        }
        case KeyKind::Text:
            parser.writeConfigFile(key.key, (c.*(key.text)).c_str());
            break;
    }
}

void FgDsWrapperImpl::saveConfig(Fg_ConfigFileParser& parser) {
    for (int port = 0; port < table_.nrOfPorts; ++port) {
        parser.writeConfigFileByPort(port);
        for (const ConfigKey& key : table_.configKeys) saveKey(parser, key, port);
    }
}

bool FgDsWrapperImpl::loadPort(Fg_ConfigFileParser& parser, int port,
                               const std::vector<const CatalogueParam*>& params, bool& allApplied) {
    const std::span<const ConfigKey> keys = table_.configKeys;
    // The lookup tables of the copy share their entries with the caches until a key of the load writes one.
    const PortCache snapshot = cache(port);
    // The shading store keeps the design's coefficients and the arrays from before the load until it ends.
    vexa::shading::ShadingHost* shadingHost = shading();
    const vexa::shading::PortUploadsHeld heldUploads(
        shadingHost != nullptr ? &shadingHost->shadingStore() : nullptr, port);
    PortCache& c = cache(port);
    // A value read in the first pass. Keys without a setter of their own go to the caches at once (`cached`
    // when their value was taken); the others are applied in the second pass, with the cache holding the
    // value in force until then, so that every setter starts from what the design holds.
    struct Loaded {
        bool cached = false;
        bool number = true;  // a number key's text is a number within its type's range
        uint32_t u32 = 0;
        double dbl = 0.0;
        std::string text;
    };
    std::vector<Loaded> loaded(keys.size());
    using Number = Fg_ConfigFileParser::Number;
    // Reads row i's value as a number of `kind`; false when the key is missing or unreadable.
    const auto readNumber = [&](size_t i, KeyKind kind) {
        Loaded& v = loaded[i];
        const Number n = kind == KeyKind::Int ? parser.readU32KeySection(port, keys[i].key, v.u32)
                                              : parser.readDoubleKeySection(port, keys[i].key, v.dbl);
        v.number = n == Number::Read;
        return n != Number::Missing;
    };
    // A value the load skips (it does not meet its parameter's table, range or step, or is no number of the
    // key's type) keeps the pre-load value and leaves the load's result as it is; the log names it.
    const auto skipped = [&](const ConfigKey& key) {
        parser.logError("Config File: value skipped", key.key, port);
    };

    // Pass 1: every key must be present (also those only the second pass applies).
    for (size_t i = 0; i < keys.size(); ++i) {
        const ConfigKey& key = keys[i];
        if (!key.pass1 && !hasSetter(key))
            continue;
        const bool cacheNow = key.pass1 && !hasSetter(key);
        Loaded& v = loaded[i];
        bool found = true;
        switch (key.kind) {
            case KeyKind::Int:
                found = readNumber(i, KeyKind::Int);
                v.cached = found && cacheNow && v.number && acceptsU32(params[i], port, v.u32);
                if (v.cached)
                    c.*(key.u32) = v.u32;
                break;
            case KeyKind::Double:
                found = readNumber(i, KeyKind::Double);
                v.cached = found && cacheNow && v.number &&
                           acceptDouble(v.dbl, boundsOf(*this, port, key, params[i]));
                if (v.cached)
                    c.*(key.dbl) = v.dbl;
                break;
            case KeyKind::Text:
                found = parser.parseKeySection(port, key.key, v.text) == 0;
                // A name longer than a getter may copy is refused as its setter refuses it.
                v.cached = found && cacheNow && vexa::handlers::fileNameFits(v.text.c_str());
                if (v.cached)
                    c.*(key.text) = v.text;
                break;
        }
        if (!found) {
            parser.logError("Config File: key missing or unreadable", key.key, port);
            c = snapshot;
            return false;
        }
        if (cacheNow && !v.cached)
            skipped(key);
    }

    // The cached-only keys of a setter's group: returned to their pre-load values when the setter or step
    // refuses (it applied nothing), given their loaded values again before the setter is tried once more.
    const auto refuseGroup = [&](LoadGroup group) {
        if (group == LoadGroup::None)
            return;
        for (const ConfigKey& key : keys)
            if (key.group == group && !hasSetter(key))
                restoreKey(c, snapshot, key);
    };
    // Runs fn(key, loaded value) on each cached-only key of `group` whose loaded value was taken.
    const auto eachLoadedOfGroup = [&](LoadGroup group, auto fn) {
        if (group == LoadGroup::None)
            return;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].group == group && !hasSetter(keys[i]) && loaded[i].cached)
                fn(keys[i], loaded[i]);
    };
    const auto reloadGroup = [&](LoadGroup group) {
        eachLoadedOfGroup(group, [&](const ConfigKey& key, const Loaded& v) {
            if (key.u32 != nullptr)
                c.*(key.u32) = v.u32;
            if (key.dbl != nullptr)
                c.*(key.dbl) = v.dbl;
            if (key.text != nullptr)
                c.*(key.text) = v.text;
        });
    };
    // Applies row i through its setter. Skipped: a value read in the first pass does not meet its own
    // parameter's table, range or step (or is no number of its type); Rejected: the same for a value read
    // only by its setter (the trigger's mode and state), which is not applied; Refused: it does not fit the
    // values in force (the setter's range at the moment, which its partner keys move); Failed: a host call of
    // the setter failed. Only Applied applies anything.
    enum class Outcome { Applied, Skipped, Rejected, Refused, Failed };
    const auto apply = [&](size_t i) {
        const ConfigKey& key = keys[i];
        Loaded& v = loaded[i];
        // A setter of the other kind than its key's row reads the key as its own kind.
        const KeyKind setterKind = key.setU32 != nullptr ? KeyKind::Int : KeyKind::Double;
        if (key.kind != setterKind && !readNumber(i, setterKind))
            throw int(FG_ERR_CONFIG_LOAD);
        // What the setter refuses against the values in force it checks itself.
        const bool accepted =
            v.number && (key.setU32 != nullptr ? acceptsU32(params[i], port, v.u32)
                                               : acceptDouble(v.dbl, boundsOf(*this, port, key, params[i])));
        Outcome outcome = key.pass1 ? Outcome::Skipped : Outcome::Rejected;
        if (!accepted && key.pass1) {
            // The cached-only keys of its group go back with it.
            skipped(key);
            eachLoadedOfGroup(key.group, [&](const ConfigKey& k, const Loaded&) { skipped(k); });
        }
        if (accepted) {
            reloadGroup(key.group);
            const uint64_t failedBefore = failedHostCalls_;
            try {
                if (key.setU32 != nullptr)
                    key.setU32(*this, port, static_cast<uint32_t>(v.u32), true);
                else
                    key.setDouble(*this, port, v.dbl, true);
                return Outcome::Applied;
            } catch (int) {
                // What happened decides, not the code: a setter that threw while every host call succeeded
                // refused the value (the values in force leave it no room, a file it names is missing or
                // invalid), which another round may mend; one during which a host call failed did not.
                restoreKey(c, snapshot, key);
                outcome = failedHostCalls_ == failedBefore ? Outcome::Refused : Outcome::Failed;
            }
        }
        refuseGroup(key.group);
        return outcome;
    };

    // Pass 2: the setters in key order; a value that lowers the value in force lets its partner go first.
    std::vector<Outcome> outcome(keys.size(), Outcome::Applied);
    std::vector<bool> done(keys.size(), false);
    for (size_t i = 0; i < keys.size(); ++i) {
        const ConfigKey& key = keys[i];
        if (!hasSetter(key) || done[i])
            continue;
        const size_t partner = i + key.partnerFirstWhenLowered;
        if (key.partnerFirstWhenLowered != 0 && partner < keys.size() && key.u32 != nullptr &&
            loaded[i].number && loaded[i].u32 < c.*(key.u32) && hasSetter(keys[partner])) {
            outcome[partner] = apply(partner);
            done[partner] = true;
        }
        outcome[i] = apply(i);
        done[i] = true;
    }

    // A value refused only because a key after it was not applied yet fits now: the refused keys go again,
    // in key order with the ranked ones after the others (lower ranks first), in rounds as long as a round
    // applies one of them.
    std::vector<size_t> again;
    for (size_t i = 0; i < keys.size(); ++i)
        if (hasSetter(keys[i]))
            again.push_back(i);
    std::stable_sort(again.begin(), again.end(),
                     [&](size_t a, size_t b) { return keys[a].retryRank < keys[b].retryRank; });
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i : again) {
            if (outcome[i] != Outcome::Refused)
                continue;
            outcome[i] = apply(i);
            progress = progress || outcome[i] == Outcome::Applied;
        }
    }
    const auto notAppliedKey = [&](const char* key) {
        parser.logError("Config File: value not applied", key, port);
        allApplied = false;
    };
    const auto notApplied = [&](const ConfigKey& key) { notAppliedKey(key.key); };
    // The keys of a group whose setter did not apply them (also those saved as the design reads them).
    const auto groupNotApplied = [&](LoadGroup group) {
        for (const ConfigKey& key : keys)
            if (group != LoadGroup::None && key.group == group && !hasSetter(key))
                notApplied(key);
    };
    // The cached-only keys of a step's group whose loaded values went back when the step failed, also those
    // the file gives the values in force: the step did not apply them.
    const auto returnedByStep = [&](LoadGroup group) {
        eachLoadedOfGroup(group, [&](const ConfigKey& key, const Loaded&) { notApplied(key); });
    };

    // A value still refused, or whose setter met a failing host call, is not applied and goes back to its
    // pre-load value; so is a rejected value read only by its setter, which wrote nothing. Where the setter
    // may have written part of the value it did not take (any setter whose host call failed; one that refused
    // after a write, with its own ConfigKey::restoreKept) the kept value goes through the key's restoreKept
    // (by default its setter again, which checks it against its partners as they are now). When even that is
    // refused or fails, the design cannot be told to hold what the caches hold.
    for (size_t i = 0; i < keys.size(); ++i) {
        const ConfigKey& key = keys[i];
        if (outcome[i] != Outcome::Refused && outcome[i] != Outcome::Failed &&
            outcome[i] != Outcome::Rejected)
            continue;
        notApplied(key);
        groupNotApplied(key.group);
        if (outcome[i] == Outcome::Rejected)
            continue;
        const auto restore = key.restoreKept != nullptr      ? key.restoreKept
                             : outcome[i] == Outcome::Failed ? rewriteKept
                                                             : nullptr;
        if (restore == nullptr)
            continue;
        try {
            restore(*this, port, key);
        } catch (int) {
            parser.logError("Config File: kept value not written again", key.key, port);
        }
    }

    // The step after the port's keys (shading coefficients of the loaded reference images, the Bayer phase of
    // the loaded format and offsets): when it fails, its group's cached-only keys go back to their pre-load
    // values and it runs again with them, so that the design holds what the caches describe; the step's key
    // and those keys are named and fail the load, whatever the file's values (a step that failed is never
    // reported as applied). When a setter of its group did not apply the loaded value, the caches hold the
    // kept values already (the keys are named) and the step runs with them at once. Runs with the kept values
    // take the step's kept form.
    if (table_.afterPortLoad != nullptr) {
        const auto keptStep =
            table_.afterPortLoadKept != nullptr ? table_.afterPortLoadKept : table_.afterPortLoad;
        bool groupKept = false;
        for (size_t i = 0; i < keys.size(); ++i)
            groupKept = groupKept || (table_.afterPortLoadGroup != LoadGroup::None &&
                                      keys[i].group == table_.afterPortLoadGroup && hasSetter(keys[i]) &&
                                      outcome[i] != Outcome::Applied);
        try {
            (groupKept ? keptStep : table_.afterPortLoad)(*this, port);
        } catch (int) {
            if (!groupKept) {
                refuseGroup(table_.afterPortLoadGroup);
                returnedByStep(table_.afterPortLoadGroup);
            }
            notAppliedKey(table_.afterPortLoadKey);
            try {
                keptStep(*this, port);
            } catch (int) {
                parser.logError("Config File: kept value not written again", table_.afterPortLoadKey, port);
                allApplied = false;
            }
        }
    }
    for (const ConfigKey& key : keys) {
        if (key.afterLoad != nullptr)
            key.afterLoad(*this, port);
    }
    return true;
}

bool FgDsWrapperImpl::loadConfig(Fg_ConfigFileParser& parser) {
    try {
        std::vector<const CatalogueParam*> params(table_.configKeys.size());
        for (size_t i = 0; i < params.size(); ++i)
            params[i] = findParam(*table_.catalogue, table_.configKeys[i].parameterId);
        // A key still refused after its second try fails the load once every port is loaded.
        bool allApplied = true;
        for (int port = 0; port < table_.nrOfPorts; ++port) {
            if (!loadPort(parser, port, params, allApplied))
                return false;
        }
        return allApplied;
    } catch (int) {
        return false;
    }
}
