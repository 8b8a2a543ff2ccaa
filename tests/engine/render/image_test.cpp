/*
 * Covers encoding and decoding of pictures, refusal of bad input, and textures that are updated in
 * part. Test pictures are generated, read from fixtures, or encoded and then damaged on purpose.
 * Pixels are stored as four bytes each, top row first, so buffer sizes here are width * height *
 * 4.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "render_test_support.h"

namespace tipper {
namespace {

// Alpha alternates between 1 and 0.5 like a chessboard, so a codec that loses or shifts alpha is
// noticed.
Image Gradient(int width, int height) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.SetPixel(x, y, {x / float(width), y / float(height), 0.5f, (x + y) % 2 ? 1.0f : 0.5f});
    }
  }
  return image;
}

// A file that cannot be opened gives an empty vector, which the decoder then refuses.
std::vector<uint8_t> ReadFixture(const char* path) {
  std::ifstream in(RenderFixtures() / path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ImageTest, PngKeepsEveryByteAndJpegComesClose) {
  const Image original = Gradient(37, 21);
  std::optional<Image> png = DecodeImage(EncodePng(original));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 37);
  EXPECT_EQ(png->height, 21);
  EXPECT_EQ(png->rgba, original.rgba);

  std::optional<Image> jpeg = DecodeImage(EncodeJpeg(original, 95));
  ASSERT_TRUE(jpeg);
  ASSERT_EQ(jpeg->width, 37);
  // JPEG has no alpha and loses a little colour.
  for (auto [x, y] : {std::pair{0, 0}, {20, 10}, {36, 20}}) {
    const Color a = original.Pixel(x, y), b = jpeg->Pixel(x, y);
    EXPECT_NEAR(a.r, b.r, 0.06f);
    EXPECT_NEAR(a.g, b.g, 0.06f);
    // At all three points x + y is even, where the original alpha is 0.5, so the 1 here comes from
    // the JPEG and not from the source.
    EXPECT_EQ(b.a, 1.0f);
  }
}

TEST(ImageTest, RowsComeFromTheTopAndAlphaSurvives) {
  std::optional<Image> image = DecodeImage(ReadFixture("Textures/two_rows.png"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Pixel(0, 0), Color(1, 0, 0, 1));
  const Color blue = image->Pixel(3, 1);
  EXPECT_EQ(blue.b, 1.0f);
  EXPECT_NEAR(blue.a, 0.5f, 0.01f);
  EXPECT_EQ(image->Pixel(4, 0), Color::Clear()) << "outside the picture";
}

/// A JPEG whose frame header claims another size.
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height) {
  std::vector<uint8_t> bytes = EncodeJpeg(Gradient(8, 8));
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    // In a baseline frame header the marker is followed by two length bytes and one precision
    // byte, then height and width, high byte first. The loop bound keeps the last write, at i + 8,
    // inside the data. Only the claim changes; the coded picture is still 8 x 8.
    if (bytes[i] == 0xff && bytes[i + 1] == 0xc0) {
      bytes[i + 5] = uint8_t(height >> 8);
      bytes[i + 6] = uint8_t(height);
      bytes[i + 7] = uint8_t(width >> 8);
      bytes[i + 8] = uint8_t(width);
      break;
    }
  }
  return bytes;
}

TEST(ImageTest, BrokenAndAbsurdPicturesAreRefusedWithAReason) {
  std::vector<uint8_t> truncated = EncodePng(Gradient(16, 16));
  // Half the file still begins with the PNG signature, so it must be reported as a broken PNG and
  // not as an unknown format.
  truncated.resize(truncated.size() / 2);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "neither"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither"},
      {"truncated PNG", truncated, "broken PNG"},
      {"PNG claiming 100000 a side", ReadFixture("Textures/huge.png"), "declares 100000x100000"},
      {"JPEG claiming 60000 a side", JpegClaiming(60000, 60000), "declares 60000x60000"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The reason is matched as a substring, so the rest of the message can change freely.
    EXPECT_FALSE(DecodeImage(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ImageTest, TexturesTakeRegionsAndCountTheirChanges) {
  auto atlas = Texture::FromImage(Image{4, 4, std::vector<uint8_t>(64)});
  const uint32_t first = atlas->revision();
  Image glyph{2, 2, std::vector<uint8_t>(16, 255)};
  // Partly outside: what falls off the edge is dropped.
  atlas->UpdateRegion(3, 1, glyph);
  EXPECT_GT(atlas->revision(), first);
  EXPECT_EQ(atlas->image().Pixel(3, 1), Color::White());
  EXPECT_EQ(atlas->image().Pixel(3, 2), Color::White());
  EXPECT_EQ(atlas->image().Pixel(2, 1), Color::Clear());
  EXPECT_EQ(atlas->image().Pixel(3, 3), Color::Clear());
  // A full update may also change the size.
  atlas->Update(Image{8, 8, std::vector<uint8_t>(256)});
  EXPECT_EQ(atlas->width(), 8);
}

}  // namespace
}  // namespace tipper
