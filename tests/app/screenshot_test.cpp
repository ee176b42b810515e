// The automation's screenshots: the picture last shown, or a black one before anything was, as
// a PNG file; a file that cannot be written says where and why.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "platform/TempFolder.h"
#include "runtime/gfx/Surface.h"

namespace {

TEST(Screenshot, WritesTheFrameShownOrABlankOne) {
    testing_support::TempFolder temp;
    // A green picture of 6 x 5 in rows padded to 7 pixels, as a surface may pad them.
    std::vector<uint8_t> green(7 * 4 * 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint32_t px = 0xFF00FF00u;
            std::memcpy(green.data() + y * 28 + x * 4, &px, 4);
        }
    struct Case {
        const char* file;
        platform::Frame frame;
        uint32_t pixel;
    };
    const Case cases[] = {
        {"blank.png", {}, 0xFF000000u},
        {"green.png", {green.data(), 6, 5, 28}, 0xFF00FF00u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        ASSERT_TRUE(app::writeScreenshot(c.frame, 6, 5, temp.file(c.file), error)) << error;
        auto png = gfx::Surface::loadPng(temp.file(c.file), error);
        ASSERT_TRUE(png) << error;
        EXPECT_EQ(png->width(), 6);
        EXPECT_EQ(png->height(), 5);
        EXPECT_EQ(png->pixel(0, 0), c.pixel);
        EXPECT_EQ(png->pixel(5, 4), c.pixel);
    }
}

TEST(Screenshot, AFailureSaysWhereAndWhy) {
    testing_support::TempFolder temp;
    const std::string path = temp.file("no/such/folder/shot.png");
    std::string error;
    EXPECT_FALSE(app::writeScreenshot({}, 4, 4, path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
