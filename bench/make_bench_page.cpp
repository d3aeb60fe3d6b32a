// Writes the large HTML page the benchmarks read, so that every clone can run
// them without outside files.
//
//   make_bench_page OUT [MEGABYTES]     (10 when left out; 1 MB = 1,000,000 bytes)
//
// A head, then lines of running text with six pieces of mark-up each, drawn
// from a fixed set (known and unknown tags, quoted and unquoted attributes,
// a comment, a table), an entity and two accented words, ending in <BR> and
// CR LF; then the closing tags. A 10 MB page has some 45,600 lines and
// 627,000 opening, closing and comment tags. The output depends on nothing
// but the size: the generator is seeded with a constant and uses only
// std::mt19937, whose sequence the standard fixes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

namespace {

// "{n}" stands for the number of the line.
constexpr std::string_view kPieces[] = {
    "<P>",
    "<B>bold</B>",
    "<A HREF=\"page{n}.html\">link</A>",
    "<TABLE BORDER=1><TR><TD NOWRAP>cell</TD></TR></TABLE>",
    "<!-- a comment -->",
    "<BLINK>x</BLINK>",
    "<FONT SIZE=+1 COLOR=\"#FF0000\">red</FONT>",
    "<IMG SRC=\"a.gif\" WIDTH=10 HEIGHT=10>",
};
constexpr size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];
constexpr int kPiecesPerLine = 6;

constexpr std::string_view kHead =
    "<HTML>\r\n<HEAD>\r\n<TITLE>Big</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n";
constexpr std::string_view kLineStart = "Some text here ";
// "M\u00fcller caf\u00e9" in UTF-8.
constexpr std::string_view kLineEnd = " more text &amp; M\xC3\xBCller caf\xC3\xA9 words<BR>\r\n";
constexpr std::string_view kTail = "</BODY>\r\n</HTML>\r\n";

std::string Line(std::mt19937& random, long number) {
    std::string line(kLineStart);
    const std::string n = std::to_string(number);
    for (int i = 0; i < kPiecesPerLine; ++i) {
        if (i > 0)
            line += ' ';
        // The top bits of the 32-bit draw pick one of the eight pieces evenly.
        std::string_view piece = kPieces[(static_cast<uint64_t>(random()) * kPieceCount) >> 32];
        for (size_t at = piece.find("{n}"); at != std::string_view::npos; at = piece.find("{n}")) {
            line.append(piece.substr(0, at));
            line.append(n);
            piece.remove_prefix(at + 3);
        }
        line.append(piece);
    }
    line.append(kLineEnd);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_bench_page OUT [MEGABYTES]\n";
        return 2;
    }
    const double megabytes = argc == 3 ? std::strtod(argv[2], nullptr) : 10.0;
    if (!(megabytes >= 0)) {
        std::cerr << "make_bench_page: the size must be a number of megabytes\n";
        return 2;
    }
    const auto size = static_cast<uint64_t>(megabytes * 1'000'000);

    std::string page(kHead);
    page.reserve(static_cast<size_t>(size) + 4096);
    std::mt19937 random(1);
    // The lines alone make up the size; head and tail come on top.
    uint64_t written = 0;
    for (long number = 0; written < size; ++number) {
        std::string line = Line(random, number);
        written += line.size();
        page += line;
    }
    page += kTail;

    // Written beside the target and renamed, so that an interrupted run
    // never leaves a short page that the build would take as done.
    const std::string out = argv[1];
    const std::string partial = out + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(page.data(), static_cast<std::streamsize>(page.size()));
        if (!file.flush()) {
            std::cerr << "make_bench_page: cannot write " << partial << "\n";
            return 1;
        }
    }
    if (std::rename(partial.c_str(), out.c_str()) != 0) {
        std::perror(("make_bench_page: " + out).c_str());
        return 1;
    }
    return 0;
}
