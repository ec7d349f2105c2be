#include "diagnostics/frame_bmp.h"
#include "home/scratch_user_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace vantor::diagnostics {
namespace {

uint32_t readU32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A frame as cairo lays it out: native 32-bit words, rows `stride` bytes apart.
struct TestFrame {
    int width;
    int height;
    int stride;
    std::vector<uint8_t> bytes;

    TestFrame(int w, int h, int extraRowBytes = 0)
        : width(w), height(h), stride(w * 4 + extraRowBytes),
          bytes(static_cast<std::size_t>(stride) * h, 0xEE) {}
    void set(int x, int y, uint32_t argb) {
        std::memcpy(&bytes[static_cast<std::size_t>(y) * stride + x * 4], &argb, 4);
    }
    FramePixels view() const { return {bytes.data(), width, height, stride}; }
};

struct SizeCase {
    int width;
    int height;
    uint32_t stride;
    uint32_t imageBytes;
    uint32_t fileBytes;
};

void PrintTo(const SizeCase& row, std::ostream* out) {
    *out << row.width << " x " << row.height;
}

class BmpSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BmpSizes, HeadersCarryStrideImageAndFileSize) {
    const SizeCase size = GetParam();
    EXPECT_EQ(bmpRowStride(size.width), size.stride);
    const TestFrame frame(size.width, size.height);
    const std::string file = encodeFrameBmp(frame.view());
    ASSERT_EQ(file.size(), size.fileBytes);
    EXPECT_EQ(readU32(file, 2), size.fileBytes);
    EXPECT_EQ(readU32(file, 18), static_cast<uint32_t>(size.width));
    EXPECT_EQ(readU32(file, 22), static_cast<uint32_t>(size.height));
    EXPECT_EQ(readU32(file, 34), size.imageBytes);
}

INSTANTIATE_TEST_SUITE_P(Frames, BmpSizes,
                         ::testing::Values(SizeCase{1200, 740, 3600, 2664000, 2664054},
                                           SizeCase{960, 592, 2880, 1704960, 1705014},
                                           SizeCase{961, 3, 2884, 8652, 8706},
                                           SizeCase{1, 1, 4, 4, 58}, SizeCase{2, 2, 8, 16, 70}));

TEST(FrameBmp, HeadersAreByteExact) {
    const TestFrame frame(3, 2);
    const std::string file = encodeFrameBmp(frame.view());
    const unsigned char expected[54] = {
        'B', 'M', 78, 0, 0,  0, 0, 0, 0, 0, 54, 0, 0, 0, // file header: size 54 + 24
        40,  0,   0,  0, 3,  0, 0, 0, 2, 0, 0,  0,       // header size, width, height
        1,   0,   24, 0,                                 // planes, bits per pixel
        0,   0,   0,  0, 24, 0, 0, 0,                    // no compression, image size
        0,   0,   0,  0, 0,  0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0};
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(std::memcmp(file.data(), expected, sizeof expected), 0);
}

TEST(FrameBmp, RowsBottomUpInBlueGreenRedWithAlphaDividedOut) {
    // Two rows of three pixels, with padding bytes in the frame's own rows that must not leak.
    TestFrame frame(3, 2, 8);
    frame.set(0, 0, 0xFF102030); // top row
    frame.set(1, 0, 0x80400020); // half alpha: premultiplied 0x40 and 0x20 are 0x80 and 0x40
    frame.set(2, 0, 0x00000000); // fully transparent
    frame.set(0, 1, 0xFFAABBCC); // bottom row
    frame.set(1, 1, 0xFF000000);
    frame.set(2, 1, 0xFFFFFFFF);
    const std::string file = encodeFrameBmp(frame.view());
    const std::string pixels = file.substr(54);
    const std::string expected = std::string("\xCC\xBB\xAA"
                                             "\x00\x00\x00"
                                             "\xFF\xFF\xFF",
                                             9) +
                                 std::string(3, '\0') + // bottom row first, padded to 12
                                 std::string("\x30\x20\x10"
                                             "\x40\x00\x80"
                                             "\x00\x00\x00",
                                             9) +
                                 std::string(3, '\0');
    EXPECT_EQ(pixels, expected);
}

TEST(FrameBmp, UnusableFramesGiveNoFile) {
    const TestFrame frame(4, 4);
    for (const FramePixels& bad :
         {FramePixels{nullptr, 4, 4, 16}, FramePixels{frame.bytes.data(), 0, 4, 16},
          FramePixels{frame.bytes.data(), 4, -1, 16}, FramePixels{frame.bytes.data(), 4, 4, 12}}) {
        EXPECT_TRUE(encodeFrameBmp(bad).empty());
    }
}

class FrameBmpFile : public test::ScratchUserFolder {};

TEST_F(FrameBmpFile, WritesTheEncodedBytesAndReportsUnwritablePaths) {
    const TestFrame frame(5, 3);
    const auto path = home() / "shot.bmp";
    writeFile(path, "an older, longer file that must be replaced entirely");
    ASSERT_TRUE(captureFrameBmp(frame.view(), path.string()));
    EXPECT_EQ(readFile(path), encodeFrameBmp(frame.view()));
    EXPECT_FALSE(captureFrameBmp(frame.view(), (home() / "missing" / "shot.bmp").string()));
    EXPECT_FALSE(captureFrameBmp(FramePixels{}, (home() / "none.bmp").string()));
    EXPECT_FALSE(std::filesystem::exists(home() / "none.bmp"));
}

} // namespace
} // namespace vantor::diagnostics
