// Configuration save and load of the port sections, driven by the applet's key list.
//
// Saving writes every key of every port in list order; a key whose value needs a read that fails is written
// from its cache, and without a cache the save is marked incomplete (the parser then keeps the old file).
//
// Loading runs per port on a snapshot of the port's caches. The first pass reads the values into the caches,
// each checked against its own parameter's table, range and step (a rejected value keeps the pre-load value);
// the second pass applies the setter keys. A value a setter refuses, or whose design write fails, puts the
// pre-load value back, so afterwards the caches hold what the design holds. A key missing from the port's
// section ends the load with false and leaves the port as it was before the load.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "config_file_parser.h"
#include "fg_ds_wrapper_impl.h"
#include "handlers/handler_support.h"
#include "vexa/fg_errors.h"

using namespace vexa::engine;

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

// Doubles are checked against the range; the setters round them to the register's resolution.
bool acceptsDouble(const CatalogueParam* param, double v) {
    if (std::isnan(v))
        return false;
    if (param == nullptr || param->kind != ParamKind::Double)
        return true;
    return v >= param->d.from && v <= param->d.to;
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
            parser.writeConfigFileDoubleKey(key.key, v);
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
                               const std::vector<const CatalogueParam*>& params) {
    const PortCache snapshot = cache(port);
    PortCache& c = cache(port);
    // A number read in the first pass, applied in the second; the parser answers from the file read once.
    struct Loaded {
        bool accepted = true;
        int u32 = 0;
        double dbl = 0.0;
    };
    std::vector<Loaded> loaded(table_.configKeys.size());

    // Pass 1: every key must be present (also those only the second pass applies); checked values go to the
    // caches.
    for (size_t i = 0; i < table_.configKeys.size(); ++i) {
        const ConfigKey& key = table_.configKeys[i];
        const bool needed = key.pass1 || key.setU32 != nullptr || key.setDouble != nullptr;
        if (!needed)
            continue;
        const CatalogueParam* param = params[i];
        int found = -1;
        switch (key.kind) {
            case KeyKind::Int: {
                int& v = loaded[i].u32;
                found = parser.parseIntKeySection(port, key.key, v);
                if (found == 0) {
                    loaded[i].accepted = acceptsU32(param, port, static_cast<uint32_t>(v));
                    if (key.pass1 && loaded[i].accepted)
                        c.*(key.u32) = static_cast<uint32_t>(v);
                }
                break;
            }
            case KeyKind::Double: {
                double& v = loaded[i].dbl;
                found = parser.parseDoubleKeySection(port, key.key, v);
                if (found == 0) {
                    loaded[i].accepted = acceptsDouble(param, v);
                    if (key.pass1 && loaded[i].accepted)
                        c.*(key.dbl) = v;
                }
                break;
            }
            case KeyKind::Text: {
                std::string v;
                found = parser.parseKeySection(port, key.key, v);
                // A name longer than a getter may copy is refused as its setter refuses it.
                if (found == 0 && key.pass1 && vexa::handlers::fileNameFits(v.c_str()))
                    c.*(key.text) = v;
                break;
            }
        }
        if (found != 0) {
            c = snapshot;
            return false;
        }
    }

    // Pass 2: the setters, with the pre-load value put back for a refused or failing one.
    for (size_t i = 0; i < table_.configKeys.size(); ++i) {
        const ConfigKey& key = table_.configKeys[i];
        if (key.setU32 == nullptr && key.setDouble == nullptr)
            continue;
        if (!loaded[i].accepted) {
            if (key.u32 != nullptr)
                c.*(key.u32) = snapshot.*(key.u32);
            if (key.dbl != nullptr)
                c.*(key.dbl) = snapshot.*(key.dbl);
            continue;
        }
        try {
            // A setter of the other kind than its key's row reads the key as its own kind.
            if (key.setU32 != nullptr && key.kind != KeyKind::Int &&
                parser.parseIntKeySection(port, key.key, loaded[i].u32) != 0)
                return false;
            if (key.setU32 == nullptr && key.kind != KeyKind::Double &&
                parser.parseDoubleKeySection(port, key.key, loaded[i].dbl) != 0)
                return false;
            if (key.setU32 != nullptr)
                key.setU32(*this, port, static_cast<uint32_t>(loaded[i].u32), true);
            else
                key.setDouble(*this, port, loaded[i].dbl, true);
        } catch (int) {
            if (key.u32 != nullptr)
                c.*(key.u32) = snapshot.*(key.u32);
            if (key.dbl != nullptr)
                c.*(key.dbl) = snapshot.*(key.dbl);
        }
    }
    if (table_.afterPortLoad != nullptr) {
        try {
            table_.afterPortLoad(*this, port);
        } catch (int) {
        }
    }
    return true;
}

bool FgDsWrapperImpl::loadConfig(Fg_ConfigFileParser& parser) {
    try {
        std::vector<const CatalogueParam*> params(table_.configKeys.size());
        for (size_t i = 0; i < params.size(); ++i)
            params[i] = findParam(*table_.catalogue, table_.configKeys[i].parameterId);
        for (int port = 0; port < table_.nrOfPorts; ++port) {
            if (!loadPort(parser, port, params))
                return false;
        }
    } catch (int) {
        return false;
    }
    return true;
}
