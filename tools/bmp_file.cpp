/*
 * Writes a CANVAS as an uncompressed 32-bit BMP with bit-field masks: a 14-byte file header, a
 * 40-byte info header and three mask words, then the pixels. Everything goes through BYTE_WRITER
 * in little-endian order and is saved to the path at the end, so a write failure surfaces as the
 * FAILURE from BYTE_WRITER::save.
 */
#include "tools/bmp_file.h"

#include "tools/byte_writer.h"

namespace {
constexpr std::uint32_t file_header_size = 14;
constexpr std::uint32_t info_header_size = 40;
constexpr std::uint32_t masks_size = 12;
// Pixels start right after the headers and masks, at 14 + 40 + 12 = 66 bytes.
constexpr std::uint32_t pixel_offset = file_header_size + info_header_size + masks_size;
constexpr std::uint16_t bits_per_pixel = 32;
constexpr std::uint32_t bi_bitfields = 3;
constexpr std::uint32_t red_mask = 0x00FF0000;
constexpr std::uint32_t green_mask = 0x0000FF00;
constexpr std::uint32_t blue_mask = 0x000000FF;
constexpr std::uint32_t pixels_per_metre = 2835;  // 72 dpi
}  // namespace

void BMP_FILE::write(const CANVAS& picture, const std::string& path) {
    const auto w = static_cast<std::uint32_t>(picture.width());
    const auto h = static_cast<std::uint32_t>(picture.height());
    // Four bytes per pixel and no row padding, since a 32-bit row is always a multiple of four
    // bytes; 800 x 480 gives 1,536,000 bytes.
    const std::uint32_t image_size = w * h * 4;
    BYTE_WRITER out;
    out.text("BM");
    out.u32(pixel_offset + image_size);
    out.u32(0);
    out.u32(pixel_offset);
    out.u32(info_header_size);
    out.u32(w);
    out.u32(h);  // positive: rows stored bottom-up, which every reader accepts
    out.u16(1);
    out.u16(bits_per_pixel);
    out.u32(bi_bitfields);
    out.u32(image_size);
    out.u32(pixels_per_metre);
    out.u32(pixels_per_metre);
    out.u32(0);
    out.u32(0);
    out.u32(red_mask);
    out.u32(green_mask);
    out.u32(blue_mask);
    // Rows go bottom row first to match the positive height.
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The top byte is cleared, so the unused byte outside the masks is always zero.
            out.u32(picture.at(x, y) & 0x00FFFFFFu);
        }
    }
    out.save(path);
}
