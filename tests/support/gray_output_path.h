// The gray output path's setters (pixel format, output format, bit alignment) as a table of cases, shared by
// the area and line-scan family tests: an accepted value writes its selector value once, to its register of
// the port with the port as DMA index, and changes no other setter's cache; a refused value is -6000 with
// nothing written or cached.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/port_cache.h"
#include "fake_context.h"
#include "formats.h"
#include "vexa/fg_errors.h"

namespace vexa::test {

struct GrayOutputCase {
    void (*set)(HandlerContext&, int, uint32_t, bool);
    uint32_t value;
    std::string path;  // empty: refused with -6000
    uint32_t written;
};

inline void checkGrayOutputCases(const std::function<std::unique_ptr<FakeContext>()>& makeContext, int port,
                                 std::span<const GrayOutputCase> cases) {
    for (const GrayOutputCase& c : cases) {
        SCOPED_TRACE(c.path + " value " + std::to_string(c.value));
        const std::unique_ptr<FakeContext> ctx = makeContext();
        const PortCache before = ctx->cache(port);
        const int code = codeOf([&] { c.set(*ctx, port, c.value, true); });
        const PortCache& after = ctx->cache(port);
        const int changed = (after.FG_PIXELFORMAT != before.FG_PIXELFORMAT) +
                            (after.FG_FORMAT != before.FG_FORMAT) +
                            (after.FG_BITALIGNMENT != before.FG_BITALIGNMENT);
        if (c.path.empty()) {
            EXPECT_EQ(code, FG_ERR_VALUE_REJECTED);
            EXPECT_TRUE(ctx->log().empty());
            EXPECT_EQ(changed, 0);
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(ctx->writeTrace(), std::vector<std::string>{w(c.path, c.written)});
            EXPECT_EQ(ctx->writes().front().dma, port);
            EXPECT_LE(changed, 1);
        }
    }
}

}  // namespace vexa::test
