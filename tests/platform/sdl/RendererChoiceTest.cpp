// Which renderer the window gets for what was asked and what the machine has.
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace nb::sdl {
namespace {

TEST(RendererChoice, AutoTakesTheCpuWhereGlWouldRunOnIt) {
    struct Case {
        RendererRequest request;
        RendererProbe probe;
        RendererKind expected;
    };
    const Case cases[] = {
        {RendererRequest::Auto, {true, false}, RendererKind::Gl},
        {RendererRequest::Auto, {false, false}, RendererKind::Cpu},  // no GPU: Mesa would draw on the CPU
        {RendererRequest::Auto, {true, true}, RendererKind::Cpu},    // GL told to run on the CPU
        {RendererRequest::Gl, {false, true}, RendererKind::Gl},      // asked for: taken as asked
        {RendererRequest::Cpu, {true, false}, RendererKind::Cpu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseRenderer(c.request, c.probe), c.expected)
            << "gpu " << c.probe.gpuDevice << ", forced " << c.probe.softwareGlForced;
    }
}

TEST(RendererChoice, ReadsTheOptionsWords) {
    EXPECT_EQ(ParseRendererRequest("auto"), RendererRequest::Auto);
    EXPECT_EQ(ParseRendererRequest("gl"), RendererRequest::Gl);
    EXPECT_EQ(ParseRendererRequest("cpu"), RendererRequest::Cpu);
    EXPECT_EQ(ParseRendererRequest("GL"), std::nullopt);
    EXPECT_EQ(ParseRendererRequest(""), std::nullopt);
    EXPECT_STREQ(RendererName(RendererKind::Gl), "gl");
    EXPECT_STREQ(RendererName(RendererKind::Cpu), "cpu");
}

}  // namespace
}  // namespace nb::sdl
