#include "common/DdeFrame.h"

std::string EncodeDdeFrame(const std::string& payload) {
    uint32_t n = static_cast<uint32_t>(payload.size());
    std::string frame;
    frame.reserve(4 + payload.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(static_cast<char>((n >> shift) & 0xFF));
    return frame + payload;
}

void DdeFrameDecoder::Feed(const char* data, size_t size) {
    // Drop what was handed out once it is at least half the buffer: a stream
    // that always ends inside a frame keeps only its unread part, and the
    // copying stays linear in the bytes received.
    if (consumed_ > 0 && consumed_ * 2 >= buffer_.size()) {
        buffer_.erase(0, consumed_);
        consumed_ = 0;
    }
    buffer_.append(data, size);
}

std::optional<std::string> DdeFrameDecoder::Next() {
    if (broken_ || buffer_.size() - consumed_ < 4)
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + consumed_);
    uint32_t n = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    if (n < 1 || n > kMaxDdeFrame) {
        broken_ = true;
        return std::nullopt;
    }
    if (buffer_.size() - consumed_ - 4 < n)
        return std::nullopt;
    std::string payload = buffer_.substr(consumed_ + 4, n);
    consumed_ += 4 + n;
    if (consumed_ == buffer_.size()) {
        buffer_.clear();
        consumed_ = 0;
    }
    return payload;
}
