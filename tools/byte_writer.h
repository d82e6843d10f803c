#pragma once
// Little-endian bytes for the file formats the game reads, and writing them to disk.
#include <cstdint>
#include <string>
#include <vector>

class BYTE_WRITER {
public:
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void s16(std::int16_t value);
    void text(const std::string& tag);
    std::size_t size() const;
    // Throws a FAILURE when the file cannot be written whole.
    void save(const std::string& path) const;

private:
    std::vector<std::uint8_t> bytes;
};
