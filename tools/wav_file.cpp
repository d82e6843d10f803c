/*
 * Encodes float samples as a 16-bit PCM WAV file: a RIFF header, a 16-byte fmt chunk using the
 * channel count and rate from the header, then a data chunk of clamped samples. The bytes are
 * built in a BYTE_WRITER, which saves them to path once complete.
 */
#include "tools/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/byte_writer.h"

namespace {
constexpr std::uint16_t pcm = 1;
constexpr std::uint16_t bits = 16;
constexpr std::uint16_t block_align = WAV_FILE::channels * bits / 8;
constexpr std::uint32_t fmt_size = 16;
constexpr float full_scale = 32767.0f;
}  // namespace

void WAV_FILE::write(const std::vector<float>& samples, const std::string& path) {
    const auto data_size = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    BYTE_WRITER out;
    out.text("RIFF");
    // The RIFF size counts everything after itself: "WAVE" is 4, the fmt header 8 plus 16, and the
    // data header 8, plus the sample bytes.
    out.u32(4 + 8 + fmt_size + 8 + data_size);
    out.text("WAVE");
    out.text("fmt ");
    out.u32(fmt_size);
    out.u16(pcm);
    out.u16(channels);
    out.u32(rate);
    // Byte rate: 22050 times block_align 4 gives 88200.
    out.u32(rate * block_align);
    out.u16(block_align);
    out.u16(bits);
    out.text("data");
    out.u32(data_size);
    for (float s : samples) {
        // For example, 0.5 gives lround(16383.5) = 16384, and -1 gives -32767.
        out.s16(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * full_scale)));
    }
    out.save(path);
}
