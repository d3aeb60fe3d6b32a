#include "editor/documents/TextFile.h"

#include <cerrno>

namespace {

// 1234567 -> "1,234,567".
std::string WithThousands(uint64_t value) {
    std::string digits = std::to_string(value);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

TextFileContents ReadTextFile(const std::string& path) {
    TextFileContents result;
    std::string bytes;
    if (int error = ReadFileBytes(path, bytes)) {
        result.Status = error == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        result.Reason = FileErrorText(error);
        return result;
    }
    DecodedText decoded = DecodeTextBytes(std::move(bytes));
    result.Text = std::move(decoded.Text);
    result.Encoding = decoded.Encoding;
    result.Bom = decoded.Bom;
    return result;
}

std::string UnreadableFileMessage(const std::string& path, const std::string& reason) {
    return "The file : \"" + path + "\" could not be opened...\r" + reason;
}

bool IsLargeFile(uint64_t bytes) { return bytes > kLargeFileBytes; }

std::string LargeFileQuestion(const std::string& path, uint64_t bytes) {
    const uint64_t megabytes = (bytes + (uint64_t(1) << 19)) >> 20;  // rounded
    return "The file : \"" + path + "\" is " + WithThousands(megabytes) + " MB (" + WithThousands(bytes) +
           " bytes) large.\rOpening it may take a long time and much memory.\rWould you like to open it anyway ?";
}
