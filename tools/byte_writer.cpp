/*
 * Collects bytes in memory in little-endian order and writes the whole buffer to a file in one go
 * when save is called. Each u32 is built from two u16 calls, and each u16 from two bytes.
 */
#include "tools/byte_writer.h"

#include <fstream>

#include "support/failure.h"

void BYTE_WRITER::u16(std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void BYTE_WRITER::u32(std::uint32_t value) {
    // Low half first, so 0x11223344 becomes the bytes 44 33 22 11.
    u16(static_cast<std::uint16_t>(value & 0xFFFFu));
    u16(static_cast<std::uint16_t>(value >> 16));
}

// The cast keeps the two's-complement bits, so -2 is written as FE FF.
void BYTE_WRITER::s16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }

void BYTE_WRITER::text(const std::string& tag) { bytes.insert(bytes.end(), tag.begin(), tag.end()); }

std::size_t BYTE_WRITER::size() const { return bytes.size(); }

void BYTE_WRITER::save(const std::string& path) const {
    ROUTINE r("BYTE_WRITER.save");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    check(file.good(), "cannot open " + path + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Checked after close, so a failure that only shows when the stream flushes is caught too.
    check(!file.fail(), "cannot write " + path);
}
