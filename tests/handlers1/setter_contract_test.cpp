// The setter contract of every handler in one table: a rejected value changes nothing and touches no host; a
// failure after the value was cached puts the old value back; the code is thrown with throwOnError set and
// dropped without it. And every getter refuses a null result pointer before any host access.
#include <functional>
#include <sstream>

#include "area_trigger.h"
#include "downscale.h"
#include "formats.h"
#include "h1_fixture.h"
#include "image_select.h"
#include "lut.h"
#include "roi.h"
#include "status.h"
#include "trigger_queue.h"
#include "trigger_rate.h"

using namespace h1;

namespace {

// An injected host failure code. The rows expect it to come back unchanged as the thrown code.
constexpr int kHost = -4242;

// The port's cached values that any of these setters may change, as one text.
std::string snapshot(Context& ctx, int port) {
    // Writes every cached field these setters can touch into one string, so one comparison before
    // and after catches a change in any of them.
    const PortCache& c = ctx.cache(port);
    std::ostringstream s;
    s << c.FG_PIXELFORMAT << ' ' << c.FG_CXP_TRIGGER_PACKET_MODE << ' ' << c.FG_TIMEOUT << ' ' << c.FG_FORMAT
      << ' ' << c.FG_BITALIGNMENT << ' ' << c.FG_WIDTH << ' ' << c.FG_HEIGHT << ' ' << c.FG_XOFFSET << ' '
      << c.FG_YOFFSET << ' ' << c.FG_IMG_SELECT_PERIOD << ' ' << c.FG_IMG_SELECT << ' ' << c.FG_LUT_TYPE
      << ' ' << c.FG_AREATRIGGERMODE << ' ' << c.FG_TRIGGERSTATE << ' ' << c.FG_TRIGGER_FRAMESPERSECOND << ' '
      << c.FG_TRIGGER_MULTIPLY_PULSES << ' ' << c.FG_TRIGGERQUEUE_MODE << ' ' << c.FG_SENDSOFTWARETRIGGER
      << ' ' << c.FG_TRIGGERIN_DOWNSCALE << ' ' << c.FG_TRIGGERIN_DOWNSCALE_PHASE;
    return s.str();
}

// A row gives a setter call bound to a value, the code expected when throwing, and optionally a
// write to fail and a setup run before the call.
struct Row {
    const char* what;
    std::function<void(Context&, bool)> set;
    int code;
    std::string failPath;  // a host failure on this write (empty: the value itself is refused)
    std::function<void(Context&)> setup = {};
};

// Every row works on port 2, and the test checks that each host access uses dma 2.
const int P = 2;

std::vector<Row> rows() {
    using S = std::function<void(Context&, bool)>;
    // u and d bind a setter and one value into a call that takes only the context and
    // throwOnError. u is for uint32 setters, d is for double setters.
    auto u = [](void (*f)(HandlerContext&, int, uint32_t, bool), uint32_t v) -> S {
        return [f, v](Context& c, bool t) { f(c, P, v, t); };
    };
    auto d = [](void (*f)(HandlerContext&, int, double, bool), double v) -> S {
        return [f, v](Context& c, bool t) { f(c, P, v, t); };
    };
    // In the external mode, queue mode 1 writes the minimum period, the full value and then the
    // enable register, so the row fails at that last write. The send setter refuses this mode.
    auto external = [](Context& c) { c.cache(P).FG_AREATRIGGERMODE = ATM_EXTERNAL; };
    // An active software trigger with max-reached 1 and nothing queued passes the busy check, so
    // the send row reaches its write.
    auto software = [](Context& c) {
        c.cache(P).FG_AREATRIGGERMODE = ATM_SOFTWARE;
        c.cache(P).FG_TRIGGERSTATE = TS_ACTIVE;
        c.preset(trig(P, "Generators_Generator_MaximumReached_Status"), 1);
    };
    // Each value-error row uses a value the setter refuses before any host access, for example 2
    // sends against the default bound of 1, or a downscale phase not below the default downscale
    // of 1. Each host row uses an accepted value and fails the first design write whose failure
    // the row expects.
    return {
        {"pixel format off table", u(set_sdk_param_FG_PIXELFORMAT, 258), FG_ERR_VALUE_REJECTED, ""},
        {"output format off table", u(set_sdk_param_FG_FORMAT, 0), FG_ERR_VALUE_REJECTED, ""},
        {"alignment off table", u(set_sdk_param_FG_BITALIGNMENT, 2), FG_ERR_VALUE_REJECTED, ""},
        {"timeout below", u(set_sdk_param_FG_TIMEOUT, 1), FG_ERR_VALUE_REJECTED, ""},
        {"timeout host", u(set_sdk_param_FG_TIMEOUT, 5), kHost, "host:600"},
        {"packet mode off table", u(set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE, 2), FG_ERR_VALUE_REJECTED, ""},
        {"packet mode host", u(set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE, 1), kHost,
         cam(P, "Camera_Camera_TxTriggerPacketMode")},
        {"width above limit", u(set_sdk_param_FG_WIDTH, 16400), FG_ERR_VALUE_REJECTED, ""},
        {"width off step", u(set_sdk_param_FG_WIDTH, 1000), FG_ERR_STEP, ""},
        {"width host", u(set_sdk_param_FG_WIDTH, 512), kHost, cam(P, "Buffer_0_DRAM_A_0_XLength")},
        {"x offset off step", u(set_sdk_param_FG_XOFFSET, 8), FG_ERR_STEP, ""},
        {"x offset host", u(set_sdk_param_FG_XOFFSET, 16), kHost, cam(P, "Buffer_0_DRAM_A_0_XOffset")},
        {"height zero", u(set_sdk_param_FG_HEIGHT, 0), FG_ERR_VALUE_REJECTED, ""},
        {"height host", u(set_sdk_param_FG_HEIGHT, 7), kHost, cam(P, "Buffer_0_DRAM_A_0_YLength")},
        {"y offset above limit", u(set_sdk_param_FG_YOFFSET, 64512), FG_ERR_VALUE_REJECTED, ""},
        {"y offset host", u(set_sdk_param_FG_YOFFSET, 3), kHost, cam(P, "Buffer_0_DRAM_A_0_YOffset")},
        {"period above", u(set_sdk_param_FG_IMG_SELECT_PERIOD, 257), FG_ERR_VALUE_REJECTED, ""},
        {"period host", u(set_sdk_param_FG_IMG_SELECT_PERIOD, 9), kHost,
         cam(P, "ImageSelector_FG_IMG_SELECT_PERIOD_Divisor")},
        {"phase not below period", u(set_sdk_param_FG_IMG_SELECT, 1), FG_ERR_VALUE_REJECTED, ""},
        {"trigger mode off table", u(set_sdk_param_FG_AREATRIGGERMODE, 5), FG_ERR_VALUE_REJECTED, ""},
        {"trigger mode host", u(set_sdk_param_FG_AREATRIGGERMODE, ATM_SYNCHRONIZED), kHost,
         trig(P, "Synchronize_SlaveMode_Select")},
        {"trigger state off table", u(set_sdk_param_FG_TRIGGERSTATE, 3), FG_ERR_VALUE_REJECTED, ""},
        {"trigger state host", u(set_sdk_param_FG_TRIGGERSTATE, TS_ACTIVE), kHost,
         trig(P, "Generators_Generator_MinimumPeriod_Number")},
        {"rate above", d(set_sdk_param_FG_TRIGGER_FRAMESPERSECOND, 1.3e7), FG_ERR_VALUE_REJECTED, ""},
        {"rate not a number", d(set_sdk_param_FG_TRIGGER_FRAMESPERSECOND, kNaN), FG_ERR_VALUE_REJECTED, ""},
        {"rate host", d(set_sdk_param_FG_TRIGGER_FRAMESPERSECOND, 30.0), kHost,
         trig(P, "Generators_Generator_MinimumPeriod_Number")},
        {"multiplier zero", u(set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES, 0), FG_ERR_VALUE_REJECTED, ""},
        {"multiplier above", u(set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES, 65536), FG_ERR_VALUE_REJECTED, ""},
        {"multiplier host at the clear", u(set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES, 3), kHost,
         trig(P, "Generators_ClearDownscale_Mode")},
        {"queue mode off table", u(set_sdk_param_FG_TRIGGERQUEUE_MODE, 2), FG_ERR_VALUE_REJECTED, ""},
        {"queue mode host", u(set_sdk_param_FG_TRIGGERQUEUE_MODE, 1), kHost,
         trig(P, "Generators_Queue_QueueEnabled_Select"), external},
        {"send above bound", u(set_sdk_param_FG_SENDSOFTWARETRIGGER, 2), FG_ERR_VALUE_REJECTED, ""},
        {"send while read-only (external)", u(set_sdk_param_FG_SENDSOFTWARETRIGGER, 1),
         FG_ERR_SOFTWARE_TRIGGER_WRONG_MODE, "", external},
        {"send host", u(set_sdk_param_FG_SENDSOFTWARETRIGGER, 1), kHost,
         trig(P, "TriggerMode_SoftwareTrigger_Mode"), software},
        {"downscale above", u(set_sdk_param_FG_TRIGGERIN_DOWNSCALE, 2147483648u), FG_ERR_VALUE_REJECTED, ""},
        {"downscale host", u(set_sdk_param_FG_TRIGGERIN_DOWNSCALE, 6), kHost,
         trig(P, "Downscale_Downscale_Downscale")},
        {"downscale phase above", u(set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE, 1), FG_ERR_VALUE_REJECTED,
         ""},
        {"lut type off table", u(set_sdk_param_FG_LUT_TYPE, 1), FG_ERR_VALUE_REJECTED, ""},
        {"lut type host", u(set_sdk_param_FG_LUT_TYPE, LUT_TYPE_PROCESSING), kHost,
         cam(P, "LookupTable_LookupTable_LUTcontent")},
    };
}

}  // namespace

TEST(SetterContract, RejectedOrFailedSetsKeepTheCache) {
    for (const Row& row : rows()) {
        // Every row runs twice, because the contract covers both the throwing path and the silent
        // path.
        for (bool throwOnError : {true, false}) {
            SCOPED_TRACE(std::string(row.what) + (throwOnError ? " (throwing)" : " (silent)"));
            Context ctx;
            if (row.setup)
                row.setup(ctx);
            // Rows with an empty failPath test refusal of the value itself, so no failure is
            // injected.
            if (!row.failPath.empty())
                ctx.failWrite(row.failPath, kHost);
            const std::string before = snapshot(ctx, P);
            // When silent, codeOf sees nothing thrown and yields 0, whatever the row's code.
            EXPECT_EQ(codeOf([&] { row.set(ctx, throwOnError); }), throwOnError ? row.code : 0);
            // A refused value is never cached, and a host failure after caching puts the old value
            // back. Either way the snapshot must match.
            EXPECT_EQ(snapshot(ctx, P), before);
            if (row.failPath.empty()) {
                EXPECT_TRUE(ctx.writes().empty());
            } else {
                ASSERT_FALSE(ctx.writes().empty());
                // The failed write must be the last one logged, so no write follows a host
                // failure.
                EXPECT_EQ(ctx.writes().back().path, row.failPath);
                EXPECT_EQ(ctx.writes().back().result, kHost);
            }
            for (const auto& a : ctx.log()) EXPECT_EQ(a.dma, P) << a.path;
        }
    }
}

// A design path the host does not know (id 0 or negative) is no parameter: -2070, no host access.
TEST(SetterContract, UnknownDesignParameterIsInvalid) {
    for (int id : {0, -5}) {
        Context ctx;
        // forceId makes the host report this id for the path, and ids 0 and -5 both count as
        // unknown.
        ctx.forceId(cam(1, "Camera_Camera_TxTriggerPacketMode"), id);
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(ctx, 1, 1, true); }),
                  FG_ERR_INVALID_PARAMETER);
        EXPECT_EQ(ctx.cache(1).FG_CXP_TRIGGER_PACKET_MODE, 0u);
        // The unknown id is found before any read or write is logged.
        EXPECT_TRUE(ctx.log().empty());
        uint32_t v = 0;
        ctx.forceId(cam(1, "Overflow_OverflowOccurred"), id);
        EXPECT_EQ(codeOf([&] { get_sdk_param_FG_OVERFLOW(ctx, 1, &v); }), FG_ERR_INVALID_PARAMETER);
        EXPECT_TRUE(ctx.log().empty());
    }
}

TEST(SetterContract, RawAccessors) {
    Context ctx;
    // The {P} in the raw path resolves to the same path cam(3, …) builds, as the failure and the
    // field check on that path show.
    const char* path = "Device1_Process{P}_LookupTable_LookupTable_LUTcontent";
    // A null value pointer is an invalid parameter, thrown only when throwOnError is set, and it
    // is caught before any host access.
    EXPECT_EQ(
        codeOf([&] { vexa::handlers::set_ds_param(ctx, 3, path, nullptr, FG_PARAM_TYPE_UINT32_T, true); }),
        FG_ERR_INVALID_PARAMETER);
    EXPECT_NO_THROW(vexa::handlers::set_ds_param(ctx, 3, path, nullptr, FG_PARAM_TYPE_UINT32_T, false));
    EXPECT_TRUE(ctx.log().empty());
    FieldParameterInt one{200, 17};
    // The first write to the LUT path fails. The silent call swallows that failure, and the
    // throwing call after it succeeds.
    ctx.failWrite(cam(3, "LookupTable_LookupTable_LUTcontent"), kHost, 1);
    EXPECT_NO_THROW(
        vexa::handlers::set_ds_param(ctx, 3, path, &one, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, false));
    vexa::handlers::set_ds_param(ctx, 3, path, &one, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT, true);
    // Both calls reach the host with the struct type and dma 3, and the stored field then holds
    // 200 at index 17.
    ASSERT_EQ(ctx.writes().size(), 2u);
    EXPECT_EQ(ctx.writes()[1].type, FG_PARAM_TYPE_STRUCT_FIELDPARAMINT);
    EXPECT_EQ(ctx.writes()[1].dma, 3);
    EXPECT_EQ(ctx.field(cam(3, "LookupTable_LookupTable_LUTcontent")).at(17), 200u);
}

TEST(GetterContract, NullResultIsInvalidBeforeAnyHostAccess) {
    using U = void (*)(HandlerContext&, int, uint32_t*);
    using D = void (*)(HandlerContext&, int, double*);
    const U u[] = {get_sdk_param_FG_PIXELFORMAT,
                   get_sdk_param_FG_FORMAT,
                   get_sdk_param_FG_BITALIGNMENT,
                   get_sdk_param_FG_TIMEOUT,
                   get_sdk_param_FG_CXP_TRIGGER_PACKET_MODE,
                   get_sdk_param_FG_WIDTH,
                   get_sdk_param_FG_HEIGHT,
                   get_sdk_param_FG_XOFFSET,
                   get_sdk_param_FG_YOFFSET,
                   get_sdk_param_FG_IMG_SELECT_PERIOD,
                   get_sdk_param_FG_IMG_SELECT,
                   get_sdk_param_FG_FILLLEVEL,
                   get_sdk_param_FG_OVERFLOW,
                   get_sdk_param_FG_CAMSTATUS_EXTENDED,
                   get_sdk_param_FG_AREATRIGGERMODE,
                   get_sdk_param_FG_TRIGGERSTATE,
                   get_sdk_param_FG_TRIGGER_MULTIPLY_PULSES,
                   get_sdk_param_FG_TRIGGERQUEUE_MODE,
                   get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL,
                   get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY,
                   get_sdk_param_FG_TRIGGERIN_DOWNSCALE,
                   get_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE,
                   get_sdk_param_FG_LUT_TYPE,
                   get_sdk_param_FG_PROCESSING_INVERT};
    const D d[] = {get_sdk_param_FG_TRIGGER_FRAMESPERSECOND, get_sdk_param_FG_PROCESSING_OFFSET,
                   get_sdk_param_FG_PROCESSING_GAIN, get_sdk_param_FG_PROCESSING_GAMMA};
    Context ctx;
    // The null check must come first even in this mode, and the empty log at the end proves it.
    ctx.cache(0).FG_AREATRIGGERMODE = ATM_SOFTWARE;  // the busy flag and fill level would read the design
    for (U f : u) EXPECT_EQ(codeOf([&] { f(ctx, 0, nullptr); }), FG_ERR_INVALID_PARAMETER);
    for (D f : d) EXPECT_EQ(codeOf([&] { f(ctx, 0, nullptr); }), FG_ERR_INVALID_PARAMETER);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_LUT_CUSTOM_FILE(ctx, 0, nullptr); }), FG_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(ctx.log().empty());
}
