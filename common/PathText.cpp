/*
 * Turns path bytes into text and back in one pass each way, without any state. Both directions
 * step through the input with Utf8SequenceAt, where a length of 0 means that no well-formed
 * character starts at that byte.
 */
#include "common/PathText.h"

#include "common/Utf8.h"

namespace {

// The characters that stand for one byte each.
constexpr char32_t kByteBase = 0x10FF00;
// Bytes below 0x80 are ASCII, well-formed by themselves, so the range needs no characters for
// them.
constexpr char32_t kFirstByteCharacter = kByteBase + 0x80;

bool StandsForAByte(char32_t code) { return code >= kFirstByteCharacter && code <= kByteBase + 0xFF; }

void AppendByteCharacter(std::string& out, unsigned char byte) { AppendUtf8(out, kByteBase + byte); }

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

std::string PathToText(std::string_view path) {
    std::string text;
    text.reserve(path.size());
    const unsigned char* p = Bytes(path);
    const unsigned char* end = p + path.size();
    while (p < end) {
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(p, end, code);
        if (length == 0) {
            // Byte 0xE9 becomes U+10FFE9. Only one byte is passed over, so the next one gets its
            // own try.
            AppendByteCharacter(text, *p++);
        } else if (StandsForAByte(code)) {
            // A real U+10FFE9 is the bytes F4 8F BF A9 and becomes four characters, U+10FFF4
            // first. Copied unchanged, it would be read back as the single byte 0xE9.
            for (size_t i = 0; i < length; ++i)
                AppendByteCharacter(text, p[i]);
            p += length;
        } else {
            text.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
    }
    return text;
}

std::string PathFromText(std::string_view text) {
    std::string path;
    path.reserve(text.size());
    const unsigned char* p = Bytes(text);
    const unsigned char* end = p + text.size();
    while (p < end) {
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(p, end, code);
        if (length == 0) {
            path += static_cast<char>(*p++);
        } else {
            if (StandsForAByte(code))
                path += static_cast<char>(code - kByteBase);
            else
                path.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
    }
    return path;
}
