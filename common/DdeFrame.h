#pragma once
// Framing of the DDE transport: a 4-byte big-endian length N (1 to 1,048,576)
// followed by N bytes of one UTF-8 JSON object.
#include <cstdint>
#include <optional>
#include <string>

constexpr uint32_t kMaxDdeFrame = 1048576;

std::string EncodeDdeFrame(const std::string& payload);

// Collects bytes as they arrive and hands out whole frames. A length outside
// the allowed range makes the decoder broken for good: the connection must go.
class DdeFrameDecoder {
public:
    void Feed(const char* data, size_t size);
    std::optional<std::string> Next();
    bool broken() const { return broken_; }
    // Bytes received and not yet handed out.
    size_t pending() const { return buffer_.size() - consumed_; }

private:
    std::string buffer_;
    size_t consumed_ = 0;
    bool broken_ = false;
};
