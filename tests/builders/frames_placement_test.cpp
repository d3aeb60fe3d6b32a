/*
 * Checks where PlaceFrameset puts a frame set in a page, and the page FramesetPage builds round
 * one. Each table case loads an in-memory text, sets a caret, places the same frame set and
 * compares the whole text, line breaks included. The last test calls FramesetPage directly, with
 * no text behind it.
 */
#include "editor/builders/FramesEditing.h"
#include "editor/documents/MemoryRichText.h"

#include <gtest/gtest.h>

namespace {

// It ends in a line feed, so whatever follows it starts on a line of its own.
const std::string kSet = "<FRAMESET ROWS=100%>\n\t<FRAME>\n</FRAMESET>\n";

TEST(FramesPlacement, WhereTheFrameSetGoes) {
    // The page itself ends without a line break, so text behind it needs one: "notes" becomes
    // page, line feed, notes.
    const std::string page = "<HTML>\n<HEAD>\n\n</HEAD>\n" + kSet +
                             "<NOFRAMES>\n<BODY>\n</BODY>\n</NOFRAMES>\n</HTML>";
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"body in capitals", "<HTML><HEAD></HEAD><BODY>x</BODY></HTML>",
         "<HTML><HEAD></HEAD>" + kSet + "<BODY>x</BODY></HTML>"},
        {"first body of two, any case", "<html>\r\n<Body>a</Body><body>", "<html>\r\n" + kSet + "<Body>a</Body><body>"},
        {"empty document: a whole page, NOFRAMES closed", "", page},
        {"plain text follows the page on a line of its own", "notes", page + "\nnotes"},
        {"a line break already there is not doubled", "\r\nnotes", page + "\r\nnotes"},
        {"bodyx is no body tag, nor htmlx an html tag", "<htmlx><bodyx>", page + "\n<htmlx><bodyx>"},
        {"the body tag after bodyx", "<bodyx>\n<BODY\tbgcolor=red>", "<bodyx>\n" + kSet + "<BODY\tbgcolor=red>"},
        {"a self-closed body, no html", "<body/>", kSet + "<body/>"},
        {"html tag with a tab", "<HTML\tlang=en>\n<p>", "<HTML\tlang=en>\n" + kSet + "<p>"},
        {"html and head, no body", "<html>\r\n<head><title>t</title></head>\r\n</html>\r\n",
         "<html>\r\n<head><title>t</title></head>\r\n" + kSet + "</html>\r\n"},
        {"html only", "<HTML>\r\n</HTML>", "<HTML>\r\n" + kSet + "</HTML>"},
        {"html tag with no line break after it", "<html lang=en></html>", "<html lang=en>" + kSet + "</html>"},
        {"html tag never closed", "<html", "<html" + kSet},
    };
    for (const Case& c : cases) {
        MemoryRichText text;
        text.SetText(c.before);
        // The caret is kept as a number: for "notes" it is 5 / 2 = 2, and must still be 2 after a
        // whole page went in before it.
        const long caret = static_cast<long>(c.before.size() / 2);
        text.SetSelStart(caret);
        PlaceFrameset(text, kSet, "UPPER");
        EXPECT_EQ(text.Text(), c.after) << c.name;
        EXPECT_EQ(text.SelStart(), caret) << c.name;
    }
}

TEST(FramesPlacement, PageSkeletonFollowsTheTagCase) {
    EXPECT_EQ(FramesetPage("<frameset>\n</frameset>\n", "lower"),
              "<html>\n<head>\n\n</head>\n<frameset>\n</frameset>\n<noframes>\n<body>\n</body>\n</noframes>\n</html>");
}

}  // namespace
