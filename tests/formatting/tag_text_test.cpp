// Finding a tag by its name: the name must end where the tag's name ends.
#include "editor/formatting/TagText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TagByName, TheNameEndsAtABlankACloseASlashOrTheEnd) {
    struct Case {
        std::string text;
        bool body;
    };
    const Case cases[] = {
        {"<body>", true},
        {"<BODY bgcolor=red>", true},
        {"<Body\tbgcolor=red>", true},
        {"<BODY\r\n text=red>", true},
        {"<body/>", true},
        {"<body", true},  // cut off at the end of the text: still its name
        {"<bodyx>", false},
        {"<bodyguard text=red>", false},
        {"<body-x>", false},
        {"<bod>", false},
        {"< body>", false},
        {"body>", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTagAt(c.text, 0, "<body"), c.body) << '"' << c.text << '"';
    EXPECT_TRUE(IsTagAt("x</HEAD>", 1, "</head"));
    EXPECT_FALSE(IsTagAt("x</HEADER>", 1, "</head"));
    EXPECT_FALSE(IsTagAt("<body>", 7, "<body"));  // past the end
}

TEST(TagByName, TheFirstTagOfThatNameIsFound) {
    struct Case {
        std::string text;
        size_t from;
        size_t at;
    };
    const Case cases[] = {
        {"<bodyx><BODY>", 0, 7},
        {"<p><bodyguard><body/>", 0, 14},
        {"<body><body>", 1, 6},
        {"<bodyx>", 0, std::string::npos},
        {"text about <body", 0, 11},
        {"", 0, std::string::npos},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTag(c.text, "<body", c.from), c.at) << '"' << c.text << "\" from " << c.from;
}

}  // namespace
