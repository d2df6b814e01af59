// The write and read dispatch of the standard parameters, driven by the applet's dispatch lists.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <variant>

#include "fg_ds_wrapper_impl.h"
#include "vexa/fg_errors.h"

using namespace vexa::engine;

namespace {

// Merges the lambdas into one visitor with one operator() per lambda; the deduction guide below
// lets Overloaded{...} be built without naming their types.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// std::visit over this many alternatives calls through a table of function pointers; the chain of index
// tests below lets the compiler inline every branch into one jump table instead.
template <class Variant, class Visitor, size_t... I>
void visitAlternatives(const Variant& v, Visitor&& visitor, std::index_sequence<I...>) {
    // The || fold stops at the first index that matches, so exactly one alternative is visited. A
    // variant left valueless matches no index and visits nothing.
    const size_t index = v.index();
    (void)((index == I ? (visitor(*std::get_if<I>(&v)), true) : false) || ...);
}

template <class Visitor, class... Alternatives>
void visitRow(Visitor&& visitor, const std::variant<Alternatives...>& v) {
    visitAlternatives(v, std::forward<Visitor>(visitor), std::index_sequence_for<Alternatives...>{});
}

void requireValue(const void* value) {
    if (value == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
}

// A nonzero host result is thrown as its own code, so the caller sees the host's error rather than
// a general one.
void throwIfFailed(int result) {
    if (result != 0)
        throw result;
}

// A run of `count` elements from `index` lies inside an array of `size` elements.
bool runFits(unsigned int index, unsigned int count, unsigned int size) {
    // Checks index <= size - count only after count <= size, so the subtraction cannot wrap and
    // index + count is never formed. With size 8, index 6 and count 2 fit; index 7 and count 2
    // fail the last test.
    return index <= size - 1 && count <= size && index <= size - count;
}

// A run read into the caller's elements: inside the array, and somewhere to put them.
void requireReadableRun(const FieldParameterAccess& access, unsigned int size) {
    // A run of zero elements needs no destination pointer.
    if (!runFits(access.index, access.count, size) || (access.count > 0 && access.ptr == nullptr))
        throw int(FG_ERR_INVALID_PARAMETER);
}

}  // namespace

void FgDsWrapperImpl::setParameterWithType(int sdk_param_id, const void* value, int dma, FgParamTypes type) {
    // The caller's dma is mapped to a port first, and only a port inside the applet's range
    // reaches a row.
    const int port = mapDmaToProcess(dma);
    if (port < 0 || port >= table_.nrOfPorts)
        throw int(FG_ERR_INVALID_PARAMETER);
    const WriteRow* row = writeIndex_.find(sdk_param_id);
    if (row == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
    visitRow(Overloaded{
                 [](ReadOnly) { throw int(FG_ERR_NOT_AVAILABLE); },
                 [&](SetU32 set) {
                     uint32_t v = 0;
                     // Copies the bytes, so the caller's buffer need not be aligned for the
                     // number's type.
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
                     // The type chooses between the run form (FieldParameterAccess) and the
                     // single-element form (FieldParameterInt) of the same row.
                     if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS)
                         set.run(*this, port, static_cast<const FieldParameterAccess*>(value), true);
                     else
                         set.element(*this, port, static_cast<const FieldParameterInt*>(value), true);
                 },
             },
             row->action);
}

// Every failure arrives as a thrown code; the return value is 0 on each path that returns.
int FgDsWrapperImpl::getParameterWithType(int sdk_param_id, void* value, int dma, FgParamTypes type) {
    const int port = mapDmaToProcess(dma);
    if (port < 0 || port >= table_.nrOfPorts)
        throw int(FG_ERR_INVALID_PARAMETER);
    const ReadRow* row = readIndex_.find(sdk_param_id);
    if (row == nullptr)
        throw int(FG_ERR_INVALID_PARAMETER);
    dispatchRead(*row, port, sdk_param_id, value, dma, type);
    return 0;
}

void FgDsWrapperImpl::dispatchRead(const ReadRow& row, int port, int id, void* value, int dma,
                                   FgParamTypes type) {
    visitRow(Overloaded{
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
                     // Copies size + 1 bytes, so the terminating NUL comes along.
                     std::memcpy(value, text.c_str(), text.size() + 1);
                 },
                 [&](ConstU32 c) {
                     requireValue(value);
                     *static_cast<uint32_t*>(value) = c.value;
                 },
                 [&](DesignFileName) {
                     requireValue(value);
                     const std::string name = designFileName(table_);
                     std::memcpy(value, name.c_str(), name.size() + 1);
                 },
                 [&](DesignRead d) {
                     requireValue(value);
                     // dsId resolves the row's path template for this port. A nonzero status from
                     // the read is thrown.
                     throwIfFailed(dsRead(dsId(port, d.pathTemplate), value, port, d.type));
                 },
                 [&](HostPassThrough) { throwIfFailed(getUnwrappedParameterWithType(id, value, dma, type)); },
                 [&](HostRead h) { throwIfFailed(getUnwrappedParameterWithType(h.id, value, port, h.type)); },
                 [&](DerivedRead derive) {
                     requireValue(value);
                     derive(*this, port, value);
                 },
                 [&](LutRead f) { f.get(*this, port, value, type); },
                 [&](DesignFieldRead f) {
                     requireValue(value);
                     // Element reads use the FieldParameterDouble form. A run must first pass
                     // runFits against the field's size.
                     FgParamTypes readType = FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE;
                     if (type == FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS) {
                         auto* access = static_cast<FieldParameterAccess*>(value);
                         requireReadableRun(*access, f.size);
                         readType = FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS;
                     } else {
                         auto* element = static_cast<FieldParameterDouble*>(value);
                         // With f.size 4, indices 0 to 3 pass and 4 is refused.
                         if (element->index > f.size - 1)
                             throw int(FG_ERR_INVALID_PARAMETER);
                     }
                     throwIfFailed(dsRead(dsId(port, f.pathTemplate), value, port, readType));
                 },
                 [&](DescriptionLookup) {
                     // The descriptions are held per port; a port beyond the stored maps is
                     // refused.
                     const auto& descriptions = maps_.map_parameter_name_parameter_description;
                     if (static_cast<size_t>(port) >= descriptions.size())
                         throw int(FG_ERR_INVALID_PARAMETER);
                     // The buffer carries the parameter name in and the description out. The name
                     // is copied into a std::string first because the memcpy below overwrites the
                     // same buffer.
                     const std::string name(static_cast<const char*>(value));
                     auto it = descriptions[static_cast<size_t>(port)].find(name);
                     if (it == descriptions[static_cast<size_t>(port)].end())
                         throw int(FG_ERR_INVALID_PARAMETER);
                     std::memcpy(value, it->second.c_str(), it->second.size() + 1);
                 },
             },
             row.action);
}
