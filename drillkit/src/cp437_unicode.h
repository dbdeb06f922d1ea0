#pragma once
// The Unicode character that each code page 437 code shows on the screen. Shared by the text
// read-back and by the build-time glyph generator, so that both agree on every code.

namespace drillkit {

// Codes 1 to 31 and 127 give their picture characters (1 is U+263A, 127 is U+2302),
// code 0 gives U+0000 and 255 the no-break space U+00A0.
char32_t cp437_unicode(unsigned char code);

}  // namespace drillkit
