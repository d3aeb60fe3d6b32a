#pragma once
// Room for a large file's bytes or text in one piece.
#include <cstddef>
#include <string>

// Makes text exactly size bytes long (zero bytes), allocated once. From a few
// megabytes on, the memory is asked for in huge pages where the system hands
// them out on request: filling a fresh buffer then costs one page fault per
// 2 MB instead of one per 4 KB, which on virtual machines is most of the time
// a large file takes to read.
void SizeLargeBuffer(std::string& text, size_t size);
