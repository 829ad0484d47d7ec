#pragma once
// Plain pixel work behind outlined text: from the glyphs' coverage to the
// pixels of the text over its outline. No toolkit types, so it is tested
// without a display.
#include <cstdint>

namespace vokabino {

// coverage holds 0xAARRGGBB pixels whose alpha is the glyphs' coverage (the
// colour bits are ignored); out gets the same size, stride in pixels for both.
// Every pixel within radius of a pixel of any coverage (a round brush:
// dx² + dy² <= radius² + 1) becomes opaque: the text colour blended over the
// outline colour by its coverage c, each channel (text × c + outline ×
// (255 - c)) div 255. Every other pixel becomes 0, fully transparent. A
// radius below 1 outlines nothing but the covered pixels themselves.
void OutlineText(const std::uint32_t* coverage, std::uint32_t* out, int width, int height,
                 int stride, int radius, std::uint32_t textRgb, std::uint32_t outlineRgb);

}  // namespace vokabino
