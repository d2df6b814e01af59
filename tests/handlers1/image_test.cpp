// Formats, region of interest, image selector and buffer status.
#include "formats.h"
#include "h1_fixture.h"
#include "image_select.h"
#include "roi.h"
#include "status.h"

using namespace h1;

// Bit alignment takes only 0 and 1, and neither accepted value logs any access to the design.
// Pixel format 258 and format 2 are refused, while format 3 is accepted.
TEST(Formats, TablesAndTheirOnlyWrites) {
    Context ctx;
    // The log is cleared for each value, so an empty log shows that this one set wrote nothing.
    for (uint32_t v : {0u, 1u}) {
        ctx.clearLog();
        set_sdk_param_FG_BITALIGNMENT(ctx, 0, v, true);
        EXPECT_TRUE(ctx.log().empty());
    }
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_BITALIGNMENT(ctx, 0, 2, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_PIXELFORMAT(ctx, 0, 258, true); }), FG_ERR_VALUE_REJECTED);
    // The refused pixel format leaves the cache at 257, which is the default a fresh context
    // reports below.
    EXPECT_EQ(ctx.cache(0).FG_PIXELFORMAT, 257u);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_FORMAT(ctx, 0, 2, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_FORMAT(ctx, 0, 3, true); }), 0);

    ctx.clearLog();
    set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(ctx, 2, 1, true);
    // Trigger packet mode is written to one camera path of port 2, and the write carries port 2 as
    // its dma.
    EXPECT_EQ(ctx.writeTrace(), std::vector<std::string>{w(cam(2, "Camera_Camera_TxTriggerPacketMode"), 1)});
    EXPECT_EQ(ctx.writes()[0].dma, 2);

    // The timeout goes to the host's own parameter 600 of the port.
    for (uint32_t t : {2u, 2147483646u}) {
        ctx.clearLog();
        set_sdk_param_FG_TIMEOUT(ctx, 3, t, true);
        EXPECT_EQ(ctx.writeTrace(), std::vector<std::string>{w("host:600", t)});
        EXPECT_EQ(ctx.writes()[0].dma, 3);
    }
    // Only timeouts from 2 to 2147483646 are accepted. 0, 1 and 2147483647 are refused before any
    // write.
    for (uint32_t t : {0u, 1u, 2147483647u})
        EXPECT_EQ(codeOf([&] { set_sdk_param_FG_TIMEOUT(ctx, 3, t, true); }), FG_ERR_VALUE_REJECTED);

    // A context that no set has touched reports the defaults: pixel format 257, packet mode 0,
    // timeout 1000000, format 3 and bit alignment 1.
    Context fresh;
    uint32_t v[5] = {};
    get_sdk_param_FG_PIXELFORMAT(fresh, 1, &v[0]);
    get_sdk_param_FG_CXP_TRIGGER_PACKET_MODE(fresh, 1, &v[1]);
    get_sdk_param_FG_TIMEOUT(fresh, 1, &v[2]);
    get_sdk_param_FG_FORMAT(fresh, 1, &v[3]);
    get_sdk_param_FG_BITALIGNMENT(fresh, 1, &v[4]);
    EXPECT_EQ(std::vector<uint32_t>(v, v + 5), (std::vector<uint32_t>{257, 0, 1000000, 3, 1}));
}

// Each of the four setters refuses values outside its range or off its step. An accepted set also
// moves the upper bound of its partner's record: width against x offset, height against y offset.
TEST(RegionOfInterest, PartnerLimitsStepsAndRecordBounds) {
    Context ctx;
    auto width = [&](uint32_t v) { return codeOf([&] { set_sdk_param_FG_WIDTH(ctx, 3, v, true); }); };
    auto xoff = [&](uint32_t v) { return codeOf([&] { set_sdk_param_FG_XOFFSET(ctx, 3, v, true); }); };
    auto height = [&](uint32_t v) { return codeOf([&] { set_sdk_param_FG_HEIGHT(ctx, 3, v, true); }); };
    auto yoff = [&](uint32_t v) { return codeOf([&] { set_sdk_param_FG_YOFFSET(ctx, 3, v, true); }); };

    // The start-up sequence of the default values.
    EXPECT_EQ(width(1024), 0);
    EXPECT_EQ(height(1024), 0);
    EXPECT_EQ(xoff(0), 0);
    EXPECT_EQ(yoff(0), 0);
    // The x offset bound is 16384 minus the width (16384 - 1024 = 15360), and the y offset bound
    // is 65535 minus the height (64511). The width and height bounds are 16384 and 65535 minus the
    // offsets, which are 0 here.
    EXPECT_EQ(ctx.record(3, 300)->u.uiReg.to, 15360u);
    EXPECT_EQ(ctx.record(3, 400)->u.uiReg.to, 64511u);
    EXPECT_EQ(ctx.record(3, 100)->u.uiReg.to, 16384u);
    EXPECT_EQ(ctx.record(3, 200)->u.uiReg.to, 65535u);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{
                  w(cam(3, "Buffer_0_DRAM_A_0_XLength"), 1024), w(cam(3, "Buffer_0_DRAM_A_0_YLength"), 1024),
                  w(cam(3, "Buffer_0_DRAM_A_0_XOffset"), 0), w(cam(3, "Buffer_0_DRAM_A_0_YOffset"), 0)}));
    // Every write in the start-up sequence is addressed to port 3.
    for (const auto& a : ctx.writes()) EXPECT_EQ(a.dma, 3);
    // 16368 = 16384 - 16, so port 2's x offset bound still follows its own width of 16.
    EXPECT_EQ(ctx.record(2, 300)->u.uiReg.to, 16368u);  // other ports keep theirs

    // Width 16 and width 16384 are the accepted ends of the range. Width 24 lies inside the range,
    // yet it is refused with the step code rather than the range code.
    EXPECT_EQ(width(16), 0);
    EXPECT_EQ(width(16384), 0);
    EXPECT_EQ(width(15), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(width(16400), FG_ERR_VALUE_REJECTED);  // too large and off the step: the range comes first
    EXPECT_EQ(width(24), FG_ERR_STEP);
    EXPECT_EQ(width(1024), 0);
    // The x offset 15360 is exactly 16384 - 1024. Setting it pulls record 100's width bound down
    // to 16384 - 15360 = 1024.
    EXPECT_EQ(xoff(15360), 0);
    EXPECT_EQ(ctx.record(3, 100)->u.uiReg.to, 1024u);
    EXPECT_EQ(xoff(15361), FG_ERR_VALUE_REJECTED);
    // 15352 is below the bound of 15360, but it is off the offset step, so the step code is
    // returned.
    EXPECT_EQ(xoff(15352), FG_ERR_STEP);
    // Height 0 is refused. Height 65535 is accepted and drops the y offset bound to 65535 - 65535
    // = 0.
    EXPECT_EQ(height(0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(height(65535), 0);
    EXPECT_EQ(ctx.record(3, 400)->u.uiReg.to, 0u);
    // Height 1024 restores the y offset bound of 64511. The accepted y offset of 1 shows that y
    // offsets have no coarser step.
    EXPECT_EQ(height(1024), 0);
    EXPECT_EQ(yoff(64511), 0);
    EXPECT_EQ(yoff(1), 0);
    EXPECT_EQ(yoff(64512), FG_ERR_VALUE_REJECTED);

    // A rejected or failed set keeps the cache and the partner's bound.
    ctx.failWrite(cam(3, "Buffer_0_DRAM_A_0_XLength"), -3);
    // The failing write returns the design's own code, -3. The cached width and record 300's bound
    // keep the values from width 1024.
    EXPECT_EQ(width(512), -3);
    EXPECT_EQ(ctx.cache(3).FG_WIDTH, 1024u);
    EXPECT_EQ(ctx.record(3, 300)->u.uiReg.to, 15360u);
}

// The applet's traits replace the minimum width with 32 and the x offset step with 4. Width 16 is
// then refused, and the offset 6 fails on the step.
TEST(RegionOfInterest, AppletNumbers) {
    AppletTraits traits;
    traits.image.roiWidthMin = 32;
    traits.image.roiXOffsetStep = 4;
    vexa::test::FakeContext ctx(traits, 2);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_WIDTH(ctx, 1, 16, true); }), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_WIDTH(ctx, 1, 48, true); }), 0);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_XOFFSET(ctx, 1, 4, true); }), 0);
    EXPECT_EQ(codeOf([&] { set_sdk_param_FG_XOFFSET(ctx, 1, 6, true); }), FG_ERR_STEP);
    // No records in this context: the bound updates are skipped.
}

// The phase must stay below the period, and the period must lie in 1 .. 256. Even with the
// starting period, phase 1 is refused.
TEST(ImageSelector, PhaseStaysBelowThePeriod) {
    Context ctx;
    auto period = [&](uint32_t v) {
        return codeOf([&] { set_sdk_param_FG_IMG_SELECT_PERIOD(ctx, 1, v, true); });
    };
    auto phase = [&](uint32_t v) { return codeOf([&] { set_sdk_param_FG_IMG_SELECT(ctx, 1, v, true); }); };
    EXPECT_EQ(phase(1), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(period(0), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(period(257), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(period(256), 0);
    EXPECT_EQ(phase(256), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(period(4), 0);
    EXPECT_EQ(phase(3), 0);
    EXPECT_EQ(phase(4), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(1).FG_IMG_SELECT, 3u);
    ctx.clearLog();
    // Period 3 would put the cached phase of 3 out of range. It is refused before any write, so
    // the log stays empty and the cached period stays 4.
    EXPECT_EQ(period(3), FG_ERR_VALUE_REJECTED);
    EXPECT_EQ(ctx.cache(1).FG_IMG_SELECT_PERIOD, 4u);
    EXPECT_TRUE(ctx.log().empty());
    // With the last argument false, the same refusal raises no exception, and the cache still
    // keeps period 4.
    EXPECT_NO_THROW(set_sdk_param_FG_IMG_SELECT_PERIOD(ctx, 1, 3, false));
    EXPECT_EQ(ctx.cache(1).FG_IMG_SELECT_PERIOD, 4u);
    // Lowering the phase to 2 first lets period 3 pass. The trace holds only these two writes,
    // because the log was cleared and the refusals wrote nothing.
    EXPECT_EQ(phase(2), 0);
    EXPECT_EQ(period(3), 0);
    EXPECT_EQ(ctx.writeTrace(),
              (std::vector<std::string>{w(cam(1, "ImageSelector_FG_IMG_SELECT_PHASE_Number"), 2),
                                        w(cam(1, "ImageSelector_FG_IMG_SELECT_PERIOD_Divisor"), 3)}));
}

// Fill levels 24, 25, 50, 74, 75 and 100 sit on either side of the steps in the extended status at
// 25, 50 and 75. Overflow 1 reports a fill level of 100 from a single read, whatever the fill
// register holds. Overflow 2 reads the fill register as usual.
TEST(BufferStatus, FillLevelOverflowAndExtendedStatus) {
    struct Case {
        uint32_t overflow, fill;
        uint32_t fillLevel, extended;
        size_t fillReads;  // reads made by the fill level getter
    };
    const Case cases[] = {{1, 10, 100, 225, 1},  {0, 24, 24, 1, 2},   {0, 25, 25, 65, 2},
                          {0, 50, 50, 129, 2},   {0, 74, 74, 129, 2}, {0, 75, 75, 193, 2},
                          {0, 100, 100, 193, 2}, {2, 0, 0, 65, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("overflow " + std::to_string(c.overflow) + " fill " + std::to_string(c.fill));
        // Each case uses a fresh context, so the read count starts at zero.
        Context ctx;
        ctx.preset(cam(2, "Overflow_OverflowOccurred"), c.overflow);
        ctx.preset(cam(2, "Buffer_0_DRAM_A_0_FillLevel"), c.fill);
        uint32_t v = 0;
        get_sdk_param_FG_FILLLEVEL(ctx, 2, &v);
        EXPECT_EQ(v, c.fillLevel);
        // The count is taken before the next two getters add their own reads.
        EXPECT_EQ(ctx.reads().size(), c.fillReads);
        get_sdk_param_FG_OVERFLOW(ctx, 2, &v);
        EXPECT_EQ(v, c.overflow);
        get_sdk_param_FG_CAMSTATUS_EXTENDED(ctx, 2, &v);
        EXPECT_EQ(v, c.extended);
        for (const auto& a : ctx.reads()) EXPECT_EQ(a.dma, 2);
    }
    Context ctx;
    // All three getters fail with the overflow read's code of -8 and leave the output at 9. So
    // each getter reads the overflow register first and writes its output only on success.
    ctx.failRead(cam(0, "Overflow_OverflowOccurred"), -8);
    uint32_t v = 9;
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_FILLLEVEL(ctx, 0, &v); }), -8);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_OVERFLOW(ctx, 0, &v); }), -8);
    EXPECT_EQ(codeOf([&] { get_sdk_param_FG_CAMSTATUS_EXTENDED(ctx, 0, &v); }), -8);
    EXPECT_EQ(v, 9u);
}

// The raw status getter forwards the caller's port as the dma and the requested type on every
// read.
TEST(BoardStatus, RawReadsUseTheCallersPortAndType) {
    Context ctx;
    ctx.presetDouble(status_paths::FpgaTemperature, 61.5);
    ctx.presetText(status_paths::AppletUid, "abc");
    double t = 0;
    vexa::handlers::get_ds_param(ctx, 3, status_paths::FpgaTemperature, &t, FG_PARAM_TYPE_DOUBLE, true);
    EXPECT_EQ(t, 61.5);
    char uid[16] = {};
    vexa::handlers::get_ds_param(ctx, 1, status_paths::AppletUid, uid, FG_PARAM_TYPE_CHAR_PTR, true);
    EXPECT_STREQ(uid, "abc");
    ASSERT_EQ(ctx.reads().size(), 2u);
    EXPECT_EQ(ctx.reads()[0].dma, 3);
    EXPECT_EQ(ctx.reads()[0].type, FG_PARAM_TYPE_DOUBLE);
    EXPECT_EQ(ctx.reads()[1].dma, 1);

    // One channel's current, and a range of the four channels.
    ctx.presetDoubleField(status_paths::ChannelCurrent, {0.25, 0.5, 0.75, 1.0});
    // The field structure holds the value and then the index. Index 2 selects the third channel,
    // 0.75.
    FieldParameterDouble one{0.0, 2};
    vexa::handlers::get_ds_param(ctx, 0, status_paths::ChannelCurrent, &one,
                                 FG_PARAM_TYPE_STRUCT_FIELDPARAMDOUBLE, true);
    EXPECT_EQ(one.value, 0.75);
    double four[4] = {};
    // The access is value-initialised, and then a run of four doubles is requested from index 0.
    // The last channel's value, 1.0, lands in four[3].
    FieldParameterAccess range{};
    range.vtype = FG_PARAM_TYPE_DOUBLE;
    range.index = 0;
    range.count = 4;
    range.p_double = four;
    vexa::handlers::get_ds_param(ctx, 0, status_paths::ChannelCurrent, &range,
                                 FG_PARAM_TYPE_STRUCT_FIELDPARAMACCESS, true);
    EXPECT_EQ(four[3], 1.0);

    uint32_t word = 0;
    // The preset word has bits 9 and 11 set. The test expects port 3's entries 0 and 2 to read as
    // set and entry 1 as clear.
    ctx.preset("Device1_Process4_Trigger_Monitoring_ReadQueueStatus_Status", 0b101000000000);
    vexa::handlers::get_ds_param(ctx, 3, status_paths::TriggerQueueStatus, &word, FG_PARAM_TYPE_UINT32_T,
                                 true);
    EXPECT_TRUE(word & triggerStatusBit(3, 0));
    EXPECT_FALSE(word & triggerStatusBit(3, 1));
    EXPECT_TRUE(word & triggerStatusBit(3, 2));
}
