/*
 * Turns PNG and JPEG bytes into 8-bit RGBA images and back, through libpng and turbojpeg.
 * DecodeImage picks a decoder by signature, and each decoder checks the declared size before it
 * takes memory for pixels. Decoders explain a failure through the optional error string, while
 * encoders just return an empty vector. libpng reports errors by jumping back to a setjmp in the
 * function that called it, which dictates where locals are declared there.
 */
#include "engine/render/image.h"

#include <fmt/format.h>
#include <png.h>
#include <turbojpeg.h>

#include <cmath>
#include <csetjmp>
#include <cstring>

namespace tipper {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeaderBytes = 24;  // signature, IHDR length and tag, width, height
constexpr uint8_t kJpegStart[3] = {0xff, 0xd8, 0xff};

// Rounding, not truncating, lets a byte survive Pixel followed by SetPixel: 200 / 255 * 255 comes
// back as 200.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Maths::Clamp01(v) * 255.0f)); }

void Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a signed
// int. The bytes 00 00 04 00 read as 1024.
uint32_t ReadBigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The 64-bit parameters take any unsigned 32-bit PNG size without turning negative. At the limit,
// 8192 x 8192 x 4 is 256 MiB of pixels; 8193 on either side is refused.
bool SizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// A read position over the caller's bytes, which it does not own. It also carries the error text
// out of libpng, since the jump cannot return one.
struct PngReader {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
  std::string message;
};

// libpng expects exactly `count` bytes. png_error does not return, so a short input never reaches
// the copy.
void PngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  if (reader->offset + count > reader->bytes.size()) {
    png_error(png, "truncated");
  }
  std::memcpy(out, reader->bytes.data() + reader->offset, count);
  reader->offset += count;
}

// libpng requires that an error handler never returns; the text is stored first, then control
// lands in DecodePng's setjmp branch.
void PngError(png_structp png, png_const_charp message) {
  auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
  if (reader) reader->message = message;
  png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on.
void PngWarning(png_structp, png_const_charp) {}

// Whatever the file's colour type, the transforms below bring it to four bytes a pixel, which the
// row pointers rely on.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() < kPngHeaderBytes) {
    Fail(error, "truncated PNG header");
    return std::nullopt;
  }
  // The IHDR chunk is always first: refuse absurd sizes before libpng allocates.
  const int64_t declaredWidth = ReadBigEndian(bytes.data() + 16);
  // Eight bytes of signature, four of length and four of tag put the width at 16 and the height at
  // 20.
  const int64_t declaredHeight = ReadBigEndian(bytes.data() + 20);
  if (!SizeAcceptable(declaredWidth, declaredHeight)) {
    Fail(error, fmt::format("PNG declares {}x{}, more than {} a side or empty", declaredWidth,
                            declaredHeight, kMaxImageSide));
    return std::nullopt;
  }
  PngReader reader{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, PngError, PngWarning);
  if (!png) {
    Fail(error, "libpng could not start");
    return std::nullopt;
  }
  png_infop info = png_create_info_struct(png);
  // These are declared before setjmp so that an error jump does not leave their scope and skip
  // their destructors.
  Image image;
  std::vector<png_bytep> rows;
  // Returns zero when first called, and non-zero when PngError jumps back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    Fail(error, "broken PNG: " + reader.message);
    return std::nullopt;
  }
  png_set_read_fn(png, &reader, PngRead);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  // A 1-bit grey picture shows the steps together: a set pixel expands to 0xff, is repeated into
  // red, green and blue, and gets a filler alpha of 0xff.
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  // The filler is added only when neither an alpha channel nor a tRNS chunk supplies the fourth
  // byte.
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  // Applies the transforms requested above to `info`, so it must come after the last of them and
  // before any row is read.
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.rgba.resize(size_t(image.width) * image.height * 4);
  rows.resize(image.height);
  // libpng writes straight into `rgba` through these pointers, so the vector must not be resized
  // until reading is done.
  for (int y = 0; y < image.height; ++y) rows[y] = image.rgba.data() + size_t(y) * image.width * 4;
  png_read_image(png, rows.data());
  // Reads what follows the pixels; an error even here fails the whole decode.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// turbojpeg reports errors by return code, so each exit has to destroy the handle itself, after
// taking the error text from it.
std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error) {
  tjhandle handle = tjInitDecompress();
  if (!handle) {
    Fail(error, "turbojpeg could not start");
    return std::nullopt;
  }
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  // Reads only the header, so a declared size can be refused before decoding.
  if (tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &width,
                          &height, &subsampling, &colorspace) != 0) {
    Fail(error, std::string("broken JPEG: ") + tjGetErrorStr2(handle));
    tjDestroy(handle);
    return std::nullopt;
  }
  if (!SizeAcceptable(width, height)) {
    Fail(error, fmt::format("JPEG declares {}x{}, more than {} a side or empty", width, height,
                            kMaxImageSide));
    tjDestroy(handle);
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(size_t(width) * height * 4);
  // A pitch of 0 means rows packed at width * 4 bytes. JPEG has no alpha, and TJPF_RGBA fills it
  // with 255.
  if (tjDecompress2(handle, bytes.data(), static_cast<unsigned long>(bytes.size()),
                    image.rgba.data(), width, 0, height, TJPF_RGBA, TJFLAG_ACCURATEDCT) != 0) {
    Fail(error, std::string("broken JPEG: ") + tjGetErrorStr2(handle));
    tjDestroy(handle);
    return std::nullopt;
  }
  tjDestroy(handle);
  return image;
}

// libpng hands over the file in many pieces, so each one is appended.
void PngWrite(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void PngFlush(png_structp) {}

}  // namespace

// Outside the picture the answer is Color::Clear(). In a picture 4 wide, pixel (1, 2) is number 2
// * 4 + 1 = 9, at byte 36.
Color Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Writes outside the picture are ignored.
void Image::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

// The length is tested before each comparison, so short or empty input falls through to the error.
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() >= sizeof kPngSignature &&
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0) {
    return DecodePng(bytes, error);
  }
  if (bytes.size() >= sizeof kJpegStart &&
      std::memcmp(bytes.data(), kJpegStart, sizeof kJpegStart) == 0) {
    return DecodeJpeg(bytes, error);
  }
  Fail(error, "neither PNG nor JPEG");
  return std::nullopt;
}

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4) return out;
  // With null handlers libpng uses its own, which still jump to the setjmp below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(image.height);
  // Bytes already written to `out` are dropped, so a caller never gets half a file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    // The cast only satisfies libpng's signature; writing reads the rows and leaves them alone.
    rows[y] = const_cast<png_bytep>(image.rgba.data() + size_t(y) * image.width * 4);
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Alpha is lost, and 4:2:0 sampling halves the colour resolution both ways.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
  if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4) return {};
  tjhandle handle = tjInitCompress();
  if (!handle) return {};
  // A null buffer makes turbojpeg allocate one, which must go back through tjFree, not free or
  // delete.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> out;
  // An out-of-range quality is clamped, so 0 encodes as 1 and 150 as 100.
  if (tjCompress2(handle, image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &buffer,
                  &size, TJSAMP_420, Maths::Clamp(quality, 1, 100), TJFLAG_ACCURATEDCT) == 0) {
    out.assign(buffer, buffer + size);
  }
  tjFree(buffer);
  tjDestroy(handle);
  return out;
}

}  // namespace tipper
