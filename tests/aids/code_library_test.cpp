/*
 * Checks that fragments saved to the settings store read back with the same names, bytes and
 * order, and that looking up a name follows the store's own key comparison. The two have to agree:
 * names that differ only in ASCII case share one key in the store, so a library that took them for
 * different names would lose a fragment on saving. The stores live in a test folder.
 */
#include "editor/aids/CodeLibrary.h"

#include "common/SettingsStore.h"
#include "editor/aids/KeyTables.h"
#include "tests/isolation.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeLibrary, FragmentsRoundTripByteForByteInOrder) {
    TestFolder folder;
    SettingsStore store(folder.File("lib.sqlite"));
    const std::vector<CodeFragment> fragments{
        {"crlf", "<table>\r\n\t<tr>\r\n</table>"},
        {"lf", "<ul>\n<li>\n</ul>"},
        {"blank line at the end", "<p>\r\n\r\n"},
        {"Accents, commas = signs", "é, ü = \"x\"\r"},
        {"empty", ""},
    };
    ASSERT_TRUE(SaveCodeLibrary(store, fragments));
    // The comparison covers mixed line ends, a lone carriage return at the end, an equals sign in
    // a name and an empty text.
    EXPECT_EQ(LoadCodeLibrary(store), fragments);

    // Saving again replaces the section, in the new order; an empty list empties it.
    const std::vector<CodeFragment> reordered{fragments[2], fragments[0]};
    ASSERT_TRUE(SaveCodeLibrary(store, reordered));
    EXPECT_EQ(LoadCodeLibrary(store), reordered);
    ASSERT_TRUE(SaveCodeLibrary(store, {}));
    EXPECT_TRUE(LoadCodeLibrary(store).empty());
}

TEST(CodeLibrary, NamesCompareAsTheStoreComparesKeys) {
    CodeLibrary library;
    library.fragments = {{"Table", "<table>"}, {"Ünïcode", "x"}};
    EXPECT_EQ(library.Find("Table"), 0);
    EXPECT_EQ(library.Find("table"), 0);
    EXPECT_EQ(library.Find("TABLE"), 0);
    EXPECT_EQ(library.Find("Tables"), -1);
    EXPECT_EQ(library.Find("Ünïcode"), 1);
    EXPECT_EQ(library.Find("ünïcode"), -1);  // the store folds ASCII letters only

    // What the check guards against: the store holds such names as one key.
    TestFolder folder;
    SettingsStore store(folder.File("case.sqlite"));
    store.Save(kAidsApp, kCodeLibrarySection, "Table", "first");
    store.Save(kAidsApp, kCodeLibrarySection, "table", "second");
    EXPECT_EQ(LoadCodeLibrary(store).size(), 1u);
    store.Save(kAidsApp, kCodeLibrarySection, "ünïcode", "third");
    EXPECT_EQ(LoadCodeLibrary(store).size(), 2u);
}

}  // namespace
