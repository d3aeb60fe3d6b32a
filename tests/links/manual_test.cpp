// The manual in docs/manual: every help keyword finds its page and anchor,
// and every link between the pages leads somewhere.
#include "editor/links/ExternalTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

const std::filesystem::path kManual = std::filesystem::path(PELLUX_SOURCE_DIR) / "docs" / "manual";

// A page that cannot be opened comes back as an empty string, which is how the keyword test
// notices a missing one.
std::string ReadPage(const std::string& name) {
    std::ifstream in(kManual / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks for the literal text, so an id in single quotes or with blanks around the equals sign is
// not found.
bool HasAnchor(const std::string& page, const std::string& anchor) {
    return page.find("id=\"" + anchor + "\"") != std::string::npos;
}

}  // namespace

TEST(ManualPages, EveryHelpKeywordOpensAPageWithItsAnchor) {
    for (const std::string& keyword : HelpKeywords()) {
        ManualPlace place = ManualPlaceOf(keyword);
        std::string page = ReadPage(place.page);
        ASSERT_FALSE(page.empty()) << place.page;
        if (!place.anchor.empty()) {
            EXPECT_TRUE(HasAnchor(page, place.anchor)) << keyword;
        }
    }
}

TEST(ManualPages, EveryRelativeLinkLeadsToAPageAndAnchorThatExist) {
    // Group 1 is the file and group 2 the anchor: "builders.html#table-maker" gives
    // "builders.html" and "table-maker". A colon before any "#" prevents a match, which leaves out
    // addresses with a scheme such as "https:".
    const std::regex link(R"re(<(?:a|link)\s[^>]*?href="([^"#:]*)(?:#([^"]*))?")re");
    int links = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kManual)) {
        if (entry.path().extension() != ".html")
            continue;
        const std::string name = entry.path().filename().string();
        const std::string page = ReadPage(name);
        EXPECT_NE(page.find("<title>"), std::string::npos) << name;
        for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
            // A link like "#top" has an empty file part and points into the page that holds it.
            std::string target = (*it)[1].str().empty() ? name : (*it)[1].str();
            ++links;
            ASSERT_TRUE(std::filesystem::exists(kManual / target)) << name << " -> " << target;
            // Stylesheets and links without "#" need only exist.
            if ((*it)[2].matched && target.ends_with(".html")) {
                EXPECT_TRUE(HasAnchor(ReadPage(target), (*it)[2].str())) << name << " -> " << (*it).str();
            }
        }
    }
    // Without a minimum, a pattern that matched nothing would let the test pass.
    EXPECT_GT(links, 100);
}
