#include "editor/documents/LargeBuffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kWorthIt = size_t(4) << 20;
}  // namespace

void SizeLargeBuffer(std::string& text, size_t size) {
    text.clear();
    text.shrink_to_fit();
    if (size >= kWorthIt) {
        text.reserve(size);
#ifdef MADV_HUGEPAGE
        // Only whole huge pages inside the buffer; the advice changes no
        // contents, and a refusal only leaves the ordinary pages.
        const auto begin = reinterpret_cast<uintptr_t>(text.data());
        const uintptr_t first = (begin + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
        const uintptr_t last = (begin + size) & ~uintptr_t(kHugePage - 1);
        if (last > first)
            (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    }
    text.resize(size);
}
