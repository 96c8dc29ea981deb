/*
 * Turns the bytes of a binary PPM into a TGrab and back, and formats single pixels for messages.
 * ReadPpm carries one position through the data: HeaderNumber moves it past each of the three
 * header numbers, and the pixel bytes are read from where it stops. The grab's fields are filled
 * in only after the checks have passed, so a refused picture comes back empty with the reason in
 * the caller's string.
 */
#include "tests/support/xwin/Grab.h"

#include <cctype>
#include <cstdio>
#include <fstream>

namespace xwin {

namespace {

// The next whitespace-separated header number, skipping '#' comments.
bool HeaderNumber(std::string_view data, std::size_t& pos, long& value) {
    // White space may follow a comment and another comment may follow that, so both are skipped in
    // turn until neither is left.
    for (;;) {
        while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos]))) ++pos;
        if (pos < data.size() && data[pos] == '#') {
            while (pos < data.size() && data[pos] != '\n') ++pos;
            continue;
        }
        break;
    }
    if (pos >= data.size() || !std::isdigit(static_cast<unsigned char>(data[pos]))) return false;
    value = 0;
    while (pos < data.size() && std::isdigit(static_cast<unsigned char>(data[pos]))) {
        value = value * 10 + (data[pos++] - '0');
        // Stopping here keeps the next multiplication by ten far from overflowing a long.
        if (value > 1000000) return false;
    }
    return true;
}

}  // namespace

TGrab ReadPpm(std::string_view data, std::string& error) {
    TGrab grab;
    if (data.size() < 2 || data[0] != 'P' || data[1] != '6') {
        error = "not a binary PPM picture";
        return grab;
    }
    std::size_t pos = 2;
    long w = 0, h = 0, maxval = 0;
    if (!HeaderNumber(data, pos, w) || !HeaderNumber(data, pos, h) || !HeaderNumber(data, pos, maxval) ||
        pos >= data.size() || w <= 0 || h <= 0) {
        error = "a PPM header without width, height and maximum";
        return grab;
    }
    if (maxval != 255) {
        error = "a PPM picture with " + std::to_string(maxval) + " levels, not 8 bits";
        return grab;
    }
    // The header check made sure that pos is still inside the data, so the subtraction below
    // cannot wrap around.
    ++pos;  // the one whitespace byte before the pixels
    const std::size_t need = std::size_t(w) * std::size_t(h) * 3;
    if (data.size() - pos < need) {
        error = "a PPM picture cut short: " + std::to_string(data.size() - pos) + " of " + std::to_string(need) + " bytes";
        return grab;
    }
    grab.Width = int(w);
    grab.Height = int(h);
    grab.Pixels.resize(std::size_t(w) * std::size_t(h));
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + pos);
    for (auto& px : grab.Pixels) {
        // The bytes 01 02 03 become 0x010203; the top byte stays zero.
        px = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        p += 3;
    }
    return grab;
}

bool TGrab::SavePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << Width << ' ' << Height << "\n255\n";
    for (std::uint32_t px : Pixels) {
        const char rgb[3] = {char((px >> 16) & 0xFF), char((px >> 8) & 0xFF), char(px & 0xFF)};
        out.write(rgb, 3);
    }
    // A file that could not be opened leaves the stream failed, the writes do nothing, and this
    // gives false.
    return bool(out);
}

std::string PixelText(std::uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", unsigned(pixel & 0xFFFFFF));
    return text;
}

}  // namespace xwin
