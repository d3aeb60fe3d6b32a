/*
 * Converts between the bytes of a file and the UTF-8 text held in memory. Decoding tests for UTF-8
 * first and otherwise maps each byte through a table of ready-made UTF-8 forms, measuring the
 * result before writing it. Encoding walks the text character by character and either yields the
 * whole file or reports what does not fit. Both directions share one table for 0x80 to 0x9F, which
 * is what lets every byte return unchanged, and both pass runs of ASCII through in bulk.
 */
#include "editor/documents/TextEncoding.h"

#include "editor/documents/LargeBuffer.h"

#include <array>
#include <cstring>

namespace {

// Unsigned bytes make comparisons with 0x80 and table indexing work where plain char is signed.
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Characters of the bytes 0x80 to 0x9F; the five undefined bytes keep their
// own value as a C1 control character.
constexpr std::array<char32_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// 0x80 gives U+20AC from the table, while 0xE9 lies outside it and gives U+00E9, its own value.
constexpr char32_t Cp1252ToCode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : char32_t(byte);
}

// The byte for a character, or -1 when Windows-1252 has none.
int CodeToCp1252(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<int>(code);
    // The undefined bytes are found here too, as U+0081 gives 0x81. Other C1 controls have no
    // byte: U+0085 gives -1, because 0x85 stands for U+2026.
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == code)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Each byte's UTF-8 form, worked out once: up to three bytes and the length.
struct Utf8Form {
    char bytes[3];
    unsigned char length;
};
// The table is built at the first call and shared from then on; initialisation of a local static
// is safe across threads.
const std::array<Utf8Form, 256>& Cp1252Forms() {
    static const std::array<Utf8Form, 256> forms = [] {
        std::array<Utf8Form, 256> table{};
        for (int b = 0; b < 256; ++b) {
            std::string form = Utf8Encode(Cp1252ToCode(static_cast<unsigned char>(b)));
            // The codes reached here all lie below U+10000, so a form takes at most three bytes
            // and fits.
            std::memcpy(table[b].bytes, form.data(), form.size());
            table[b].length = static_cast<unsigned char>(form.size());
        }
        return table;
    }();
    return forms;
}

}  // namespace

// Has to branch just as Windows1252ToUtf8At does, since callers size their buffer by it. The bytes
// 0x61 0x80 give 1 + 3 = 4.
size_t Windows1252ToUtf8Size(std::string_view bytes) {
    const auto& forms = Cp1252Forms();
    const unsigned char* p = Bytes(bytes);
    const unsigned char* end = p + bytes.size();
    size_t size = 0;
    while (p < end) {
        if (*p < 0x80) {
            const size_t ascii = AsciiPrefixBytes(std::string_view(reinterpret_cast<const char*>(p), end - p));
            size += ascii;
            p += ascii;
        } else {
            size += forms[*p++].length;
        }
    }
    return size;
}

char* Windows1252ToUtf8At(std::string_view bytes, char* to) {
    const auto& forms = Cp1252Forms();
    const unsigned char* p = Bytes(bytes);
    const unsigned char* end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            const size_t ascii = AsciiPrefixBytes(std::string_view(reinterpret_cast<const char*>(p), end - p));
            std::memcpy(to, p, ascii);
            to += ascii;
            p += ascii;
        } else {
            // Every byte above 0x7F takes two or three bytes.
            const Utf8Form& form = forms[*p++];
            to[0] = form.bytes[0];
            to[1] = form.bytes[1];
            // The third byte is written only when the form has one: after a two-byte form at the
            // very end, the buffer may have no room left.
            if (form.length == 3)
                to[2] = form.bytes[2];
            to += form.length;
        }
    }
    return to;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    // The exact size first: the text is the largest thing in memory while a
    // file opens, so it is allocated once and never grown.
    std::string out;
    SizeLargeBuffer(out, Windows1252ToUtf8Size(bytes));
    Windows1252ToUtf8At(bytes, out.data());
    return out;
}

DecodedText DecodeTextBytes(std::string bytes) {
    DecodedText result;
    std::string_view view(bytes);
    const bool bom = view.starts_with(kUtf8Bom);
    // The mark is left out of the test only. If the rest is not UTF-8, all the bytes are decoded
    // as Windows-1252, the mark's three included, and Bom stays false, so saving gives them back
    // as ordinary characters.
    if (IsValidUtf8(bom ? view.substr(kUtf8Bom.size()) : view)) {
        result.Encoding = TextEncoding::Utf8;
        result.Bom = bom;
        // From here on view no longer matches bytes and must not be used.
        if (bom)
            bytes.erase(0, kUtf8Bom.size());
        result.Text = std::move(bytes);
    } else {
        result.Encoding = TextEncoding::Windows1252;
        result.Text = Windows1252ToUtf8(bytes);
    }
    return result;
}

EncodedText EncodeForFile(const std::string& text, TextEncoding encoding, bool bom) {
    EncodedText result;
    if (encoding == TextEncoding::Utf8) {
        result.Bytes.reserve(text.size() + (bom ? kUtf8Bom.size() : 0));
        if (bom)
            result.Bytes = kUtf8Bom;
        result.Bytes += text;
        return result;
    }
    std::string out;
    // Enough for any outcome, as a character that fits becomes one byte and took at least one in
    // UTF-8.
    out.reserve(text.size());
    const unsigned char* begin = Bytes(text);
    const unsigned char* p = begin;
    const unsigned char* end = p + text.size();
    while (p < end) {
        const size_t ascii = AsciiPrefixBytes(std::string_view(reinterpret_cast<const char*>(p), end - p));
        out.append(reinterpret_cast<const char*>(p), ascii);
        p += ascii;
        // The ASCII run may have reached the end, leaving no sequence to decode.
        if (p == end)
            break;
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(p, end, code);
        // A length of 0 means no valid sequence starts here, which is handled like a character
        // without a byte.
        const int byte = length ? CodeToCp1252(code) : -1;
        if (byte < 0) {
            // The list stops growing at the limit but the count goes on. In "a€Ω" the omega is
            // reported at offset 4, after one byte for "a" and three for the euro sign.
            if (result.Unencodable.size() < kMaxReportedUnencodable)
                result.Unencodable.push_back({static_cast<size_t>(p - begin), length ? code : char32_t(0xFFFD)});
            ++result.UnencodableCount;
        } else {
            out += static_cast<char>(byte);
        }
        // Stepping one byte past malformed input keeps the loop moving and lets decoding resume at
        // the next valid sequence.
        p += length ? length : 1;
    }
    result.Ok = result.UnencodableCount == 0;
    // One character that does not fit discards the whole output, so Bytes stays empty rather than
    // holding a text with gaps.
    if (result.Ok)
        result.Bytes = std::move(out);
    return result;
}

std::string EncodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252";
}
