// Output format chosen among the output paths that the design describes.
#include "output_paths.h"

#include <algorithm>
#include <span>
#include <string>

#include "handlers/handler_support.h"
#include "handlers/image_family.h"
#include "output_path_family.h"

namespace vexa::handlers::outputpath {

namespace {

using vexa::tables::contains;

constexpr const char* kNoOfInputs = "Device1_Process{P}_OutputFormat_FG_FORMAT_NoOfInputs";
constexpr const char* kMaxBits = "Device1_Process{P}_OutputFormat_FG_FORMAT_MaxBits";
constexpr const char* kShift = "Device1_Process{P}_OutputFormat_DynamicShift_Shift_Value";
constexpr const char* kSelectSource = "Device1_Process{P}_OutputFormat_FG_FORMAT_SelectSource";

// Longest texts of the description: the count and the bit width, the format names and flags.
constexpr std::size_t kShortText = 15;
constexpr std::size_t kNameText = 63;
// The count is one digit (a path's number is one character of its names), the bit width two.
constexpr DesignNumberForm kCountForm{0, 9};
constexpr DesignNumberForm kMaxBitsForm{0, 99, 2};
static_assert(kCountForm.max <= kMaxOutputPaths, "every counted path has its record");

// Alignments and the bit depth above which a right-aligned path is cut to its 12 most significant bits.
constexpr uint32_t kRightAligned = 0;
constexpr uint32_t kLeftAligned = 1;
constexpr uint32_t kCustomShift = 2;
constexpr int kRightAlignedBits = 12;
constexpr uint32_t kCustomShiftMax = 15;

struct FormatName {
    std::string_view name;
    uint32_t format;
    int bits;
};
constexpr FormatName kFormatNames[] = {
    {"FG_GRAY", 3, 8},      {"FG_GRAY10", 21, 10},  {"FG_GRAY12", 22, 12},  {"FG_GRAY14", 23, 14},
    {"FG_GRAY16", 1, 16},   {"FG_COL24", 2, 8},     {"FG_COL30", 5, 10},    {"FG_COL36", 7, 12},
    {"FG_COL42", 9, 14},    {"FG_COL48", 6, 16},    {"FG_RGBX32", 408, 8},  {"FG_RGBX40", 410, 10},
    {"FG_RGBX48", 412, 12}, {"FG_RGBX56", 414, 14}, {"FG_RGBX64", 416, 16},
};

// A description text of the port, looked up by name; false when the design has none or it cannot be read.
bool readText(HandlerContext& ctx, int port, const std::string& pathTemplate, std::size_t maxLength,
              std::string& text) {
    const int id = ctx.dsIdByName(port, pathTemplate);
    return id > 0 && readDesignText(ctx, port, id, maxLength, text) == 0;
}

// A number of the description, looked up by name; false when the design has none, it cannot be read or it
// is not of the form.
bool readNumber(HandlerContext& ctx, int port, const char* pathTemplate, const DesignNumberForm& form,
                uint32_t& value) {
    const int id = ctx.dsIdByName(port, pathTemplate);
    return id > 0 && readDesignNumber(ctx, port, id, kShortText, form, value);
}

// "<template><i><tail>": the path number is one character, '0' + i.
std::string numbered(std::string_view head, int i, std::string_view tail) {
    std::string path(head);
    path += static_cast<char>('0' + i);
    path += tail;
    return path;
}

// Reads path i into `path`; false when it cannot be read, names no known format or its driven switch is not
// a parameter of the design.
bool readPath(HandlerContext& ctx, int port, int i, OutputPath& path) {
    std::string text;
    if (!readText(ctx, port, numbered("Device1_Process{P}_OutputFormat_FG_FORMAT_Input", i, ""), kNameText,
                  text) ||
        !outputFormatOfName(text, path.format, path.bits))
        return false;
    if (!readText(ctx, port, numbered("Device1_Process{P}_OutputFormat_FG_FORMAT_InputFlag", i, ""),
                  kNameText, text))
        return false;
    path.dynamicTrash = !text.empty() && text[0] == '1';
    path.dynamicTrashNameID = 0;
    if (path.dynamicTrash) {
        path.dynamicTrashNameID = ctx.dsIdByName(
            port, numbered("Device1_Process{P}_OutputFormat_Convert", i, "_VirtualTrash_EnableTrash_Value"));
        if (path.dynamicTrashNameID <= 0)
            return false;
    }
    return true;
}

// The shift that puts a path of `bits` bits per component where the alignment wants it in the design's
// maxBits-wide data; -6000 for a shift below 0 or (custom shift) above maxBits - 1, -2031 for an unknown
// alignment.
uint32_t outputShift(const OutputPathTable& table, int bits, uint32_t alignment, uint32_t customShift) {
    int64_t shift = 0;
    switch (alignment) {
        case kLeftAligned:
            shift = int64_t{table.maxBits} - bits;
            break;
        case kRightAligned:
            shift = int64_t{table.maxBits} - std::min(bits, kRightAlignedBits);
            break;
        case kCustomShift:
            shift = int64_t{table.maxBits} - bits + customShift;
            if (shift > int64_t{table.maxBits} - 1)
                throw int(FG_ERR_VALUE_REJECTED);
            break;
        default:
            throw int(FG_ERR_DLL_NOT_LOADED);
    }
    if (shift < 0)
        throw int(FG_ERR_VALUE_REJECTED);
    return static_cast<uint32_t>(shift);
}

// Selects the path of `format` with the port's cached alignment and custom shift.
void applyOutputPath(HandlerContext& ctx, int port, uint32_t format) {
    const ImageCache& c = ctx.part<ImageCache>(port);
    const OutputPathCache& paths = ctx.part<OutputPathCache>(port);
    const OutputPathTable& table = paths.outputPaths;
    const int selected = findOutputPath(table, format);
    if (selected < 0)
        throw int(FG_ERR_VALUE_REJECTED);
    const uint32_t shift = outputShift(table, table.formats[static_cast<size_t>(selected)].bits,
                                       c.FG_BITALIGNMENT, paths.FG_CUSTOM_BIT_SHIFT_RIGHT);
    writeDiscardSwitches(ctx, port, table, format, FG_ERR_DLL_NOT_LOADED);
    writeDesign(ctx, port, kShift, shift);
    writeDesign(ctx, port, kSelectSource, static_cast<uint32_t>(selected));
}

// Reads the design's description into `table`; the count ends before the first path that cannot be used.
void readDescription(HandlerContext& ctx, int port, OutputPathTable& table) {
    table = OutputPathTable{};
    uint32_t paths = 0, maxBits = 0;
    if (!readNumber(ctx, port, kNoOfInputs, kCountForm, paths) ||
        !readNumber(ctx, port, kMaxBits, kMaxBitsForm, maxBits))
        return;
    table.maxBits = static_cast<int>(maxBits);
    for (int i = 0; i < static_cast<int>(paths); ++i) {
        OutputPath path;
        if (!readPath(ctx, port, i, path))
            return;
        table.formats[static_cast<size_t>(i)] = path;
        table.noOfInputs = i + 1;
    }
}

// A port whose output format no path carries takes the first format of the table that the applet offers,
// so that the start's defaults run a path of the design and the format reads back as it runs.
void takeCarriedFormat(HandlerContext& ctx, int port) {
    ImageCache& c = ctx.part<ImageCache>(port);
    const OutputPathTable& table = ctx.part<OutputPathCache>(port).outputPaths;
    if (findOutputPath(table, c.FG_FORMAT) >= 0)
        return;
    const int paths = std::clamp(table.noOfInputs, 0, kMaxOutputPaths);
    for (int i = 0; i < paths; ++i) {
        const uint32_t format = table.formats[static_cast<size_t>(i)].format;
        if (contains(ctx.part<ImageTraits>().outputFormats, format)) {
            c.FG_FORMAT = format;
            return;
        }
    }
}

}  // namespace

void takeFixedOutputPaths(HandlerContext& ctx, int port) {
    const std::span<const FixedOutputPath> fixed = ctx.part<ImageTraits>().fixedOutputPaths;
    OutputPathTable table;
    const size_t paths = std::min(fixed.size(), size_t{kMaxOutputPaths});
    for (size_t i = 0; i < paths; ++i) {
        OutputPath& path = table.formats[i];
        path.format = fixed[i].format;
        path.bits = fixed[i].bits;
        path.dynamicTrash = fixed[i].discardSwitch != nullptr;
        path.dynamicTrashNameID = path.dynamicTrash ? ctx.dsId(port, fixed[i].discardSwitch) : 0;
        table.maxBits = std::max(table.maxBits, path.bits);
    }
    table.noOfInputs = static_cast<int>(paths);
    ctx.part<OutputPathCache>(port).outputPaths = table;
}

int findOutputPath(const OutputPathTable& table, uint32_t format) {
    const int paths = std::clamp(table.noOfInputs, 0, kMaxOutputPaths);
    int selected = -1;
    for (int i = 0; i < paths; ++i)
        if (table.formats[static_cast<size_t>(i)].format == format)
            selected = i;
    return selected;
}

void writeDiscardSwitches(HandlerContext& ctx, int port, const OutputPathTable& table, uint32_t format,
                          int failureCode) {
    const int paths = std::clamp(table.noOfInputs, 0, kMaxOutputPaths);
    for (int i = 0; i < paths; ++i) {
        const OutputPath& path = table.formats[static_cast<size_t>(i)];
        if (!path.dynamicTrash)
            continue;
        const uint32_t trash = path.format == format ? 0 : 1;
        if (const int result = ctx.dsWrite(path.dynamicTrashNameID, &trash, port, FG_PARAM_TYPE_UINT32_T))
            throw failureCode != 0 ? failureCode : result;
    }
}

bool outputFormatOfName(std::string_view name, uint32_t& format, int& bits) {
    for (const FormatName& f : kFormatNames) {
        if (f.name == name) {
            format = f.format;
            bits = f.bits;
            return true;
        }
    }
    return false;
}

void readOutputPaths(HandlerContext& ctx, int port) noexcept {
    try {
        readDescription(ctx, port, ctx.part<OutputPathCache>(port).outputPaths);
    } catch (...) {
        // Out of memory or a failing lookup: the paths read so far stay.
    }
    try {
        takeCarriedFormat(ctx, port);
    } catch (...) {
        // The port keeps its format; the setters then refuse what no path carries.
    }
}

void set_sdk_param_FG_FORMAT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!contains(ctx.part<ImageTraits>().outputFormats, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    applySetter(ctx.part<ImageCache>(port).FG_FORMAT, value, throwOnError,
                [&] { applyOutputPath(ctx, port, value); });
}

void set_sdk_param_FG_BITALIGNMENT(HandlerContext& ctx, int port, uint32_t value, bool throwOnError) {
    if (!contains(ctx.part<ImageTraits>().bitAlignments, value))
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    applySetter(c.FG_BITALIGNMENT, value, throwOnError,
                [&] { outputpath::set_sdk_param_FG_FORMAT(ctx, port, c.FG_FORMAT, true); });
}

void set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT(HandlerContext& ctx, int port, uint32_t value,
                                             bool throwOnError) {
    if (value > kCustomShiftMax)
        return reject(FG_ERR_VALUE_REJECTED, throwOnError);
    ImageCache& c = ctx.part<ImageCache>(port);
    applySetter(ctx.part<OutputPathCache>(port).FG_CUSTOM_BIT_SHIFT_RIGHT, value, throwOnError, [&] {
        if (!contains(ctx.part<ImageTraits>().bitAlignments, c.FG_BITALIGNMENT))
            throw int(FG_ERR_VALUE_REJECTED);
        outputpath::set_sdk_param_FG_FORMAT(ctx, port, c.FG_FORMAT, true);
    });
}

void get_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT(HandlerContext& ctx, int port, uint32_t* value) {
    getCached(value, ctx.part<OutputPathCache>(port).FG_CUSTOM_BIT_SHIFT_RIGHT);
}

}  // namespace vexa::handlers::outputpath
