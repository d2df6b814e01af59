// The write and read dispatch of the standard parameters, driven by the applet's dispatch lists.
#include <algorithm>
#include <cstring>
#include <string>

#include "fg_ds_wrapper_impl.h"
#include "vexa/fg_errors.h"

using namespace vexa::engine;

namespace {

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

template <typename Row>
const Row* findRow(const std::vector<std::pair<int, const Row*>>& index, int id) {
    auto it = std::lower_bound(index.begin(), index.end(), id,
                               [](const auto& entry, int key) { return entry.first < key; });
    return (it != index.end() && it->first == id) ? it->second : nullptr;
}

void requireValue(const void* value) {
    if (value == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
}

void throwIfFailed(int result) {
    if (result != 0)
        throw result;
}

// A run of `count` elements from `index` lies inside an array of `size` elements.
bool runFits(unsigned int index, unsigned int count, unsigned int size) {
    return index <= size - 1 && count <= size && index <= size - count;
}

}  // namespace

void FgDsWrapperImpl::setParameterWithType(int sdk_param_id, const void* value, int dma, FgParamTypes type) {
    const int port = mapDmaToProcess(dma);
    if (port < 0 || port >= table_.nrOfPorts)
        throw int(FG_ERR_INVALID_PARAMETER);
    const WriteRow* row = findRow(writeIndex_, sdk_param_id);
    if (row == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
    std::visit(Overloaded{
                   [](ReadOnly) { throw int(FG_ERR_NOT_AVAILABLE); },
                   [&](SetU32 set) {
                       uint32_t v = 0;
                       std::memcpy(&v, value, sizeof v);
                       set(*this, port, v, true);
                   },
                   [&](SetDouble set) {
                       double v = 0.0;
                       std::memcpy(&v, value, sizeof v);
                       set(*this, port, v, true);
                   },
                   [&](SetText set) { set(*this, port, static_cast<const char*>(value), true); },
                   [&](LutWrite set) {
                       if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS)
                           set.run(*this, port, static_cast<const FieldParameterAccess*>(value), true);
                       else
                           set.element(*this, port, static_cast<const FieldParameterInt*>(value), true);
                   },
               },
               row->action);
}

int FgDsWrapperImpl::getParameterWithType(int sdk_param_id, void* value, int dma, FgParamTypes type) {
    const int port = mapDmaToProcess(dma);
    if (port < 0 || port >= table_.nrOfPorts)
        throw int(FG_ERR_INVALID_PARAMETER);
    const ReadRow* row = findRow(readIndex_, sdk_param_id);
    if (row == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
    dispatchRead(*row, port, sdk_param_id, value, dma, type);
    return 0;
}

void FgDsWrapperImpl::dispatchRead(const ReadRow& row, int port, int id, void* value, int dma,
                                   FgParamTypes type) {
    std::visit(
        Overloaded{
            [&](GetU32 get) { get(*this, port, static_cast<uint32_t*>(value)); },
            [&](GetDouble get) { get(*this, port, static_cast<double*>(value)); },
            [&](GetText get) { get(*this, port, static_cast<char*>(value)); },
            [&](CacheU32 c) {
                requireValue(value);
                *static_cast<uint32_t*>(value) = cache(port).*(c.member);
            },
            [&](CacheText c) {
                requireValue(value);
                const std::string& text = cache(port).*(c.member);
                std::memcpy(value, text.c_str(), text.size() + 1);
            },
            [&](ConstU32 c) {
                requireValue(value);
                *static_cast<uint32_t*>(value) = c.value;
            },
            [&](ConstText c) {
                requireValue(value);
                std::memcpy(value, c.value, std::strlen(c.value) + 1);
            },
            [&](DesignRead d) {
                requireValue(value);
                throwIfFailed(dsRead(dsId(port, d.pathTemplate), value, port, d.type));
            },
            [&](HostPassThrough) { throwIfFailed(getUnwrappedParameterWithType(id, value, dma, type)); },
            [&](HostRead h) { throwIfFailed(getUnwrappedParameterWithType(h.id, value, port, h.type)); },
            [&](DerivedRead derive) {
                requireValue(value);
                derive(*this, port, value);
            },
            [&](CacheFieldRead f) {
                requireValue(value);
                uint32_t* table = f.table(cache(port));
                if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) {
                    auto* access = static_cast<FieldParameterAccess*>(value);
                    if (!runFits(access->index, access->count, f.size))
                        throw int(FG_ERR_INVALID_PARAMETER);
                    if (access->count > 0 && access->ptr == nullptr)
                        throw int(FG_ERR_INVALID_PARAMETER);
                    getFieldCache(table, access);
                } else {
                    auto* element = static_cast<FieldParameterInt*>(value);
                    if (element->index > f.size - 1)
                        throw int(FG_ERR_INVALID_PARAMETER);
                    getFieldCache(table, element);
                }
            },
            [&](DesignFieldRead f) {
                requireValue(value);
                FgParamTypes readType = FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE;
                if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) {
                    auto* access = static_cast<FieldParameterAccess*>(value);
                    if (!runFits(access->index, access->count, f.size))
                        throw int(FG_ERR_INVALID_PARAMETER);
                    if (access->count > 0 && access->ptr == nullptr)
                        throw int(FG_ERR_INVALID_PARAMETER);
                    readType = FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS;
                } else {
                    auto* element = static_cast<FieldParameterDouble*>(value);
                    if (element->index > f.size - 1)
                        throw int(FG_ERR_INVALID_PARAMETER);
                }
                throwIfFailed(dsRead(dsId(port, f.pathTemplate), value, port, readType));
            },
            [&](DescriptionLookup) {
                const auto& descriptions = maps_.map_parameter_name_parameter_description;
                if (static_cast<size_t>(port) >= descriptions.size())
                    throw int(FG_ERR_INVALID_PARAMETER);
                const std::string name(static_cast<const char*>(value));
                auto it = descriptions[static_cast<size_t>(port)].find(name);
                if (it == descriptions[static_cast<size_t>(port)].end())
                    throw int(FG_ERR_INVALID_PARAMETER);
                std::memcpy(value, it->second.c_str(), it->second.size() + 1);
            },
        },
        row.action);
}
