#pragma once
// The 10 MB page that bench/make_bench_page.cpp writes into the build folder,
// texts for the conversions, and the dictionary and options the benchmarks check it with.
#include "editor/state/Options.h"
#include "editor/tags/TagDictionary.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

inline const std::string& BenchPage() {
    static const std::string page = [] {
        std::ifstream in(PELLUX_BENCH_PAGE, std::ios::binary);
        if (!in)
            throw std::runtime_error("benchmark page missing: " PELLUX_BENCH_PAGE);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return page;
}

// Texts of about 5 MB for the text conversions: short lines (about 150,000
// of them), and lines of three tab-separated cells.
inline const std::string& BenchShortLines() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; t.size() < 5'000'000; ++i)
            t += "item " + std::to_string(i) + " of a long list of text\r\n";
        return t;
    }();
    return text;
}

inline const std::string& BenchTabSeparated() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; t.size() < 5'000'000; ++i)
            t += "row " + std::to_string(i) + "\tsome text in the second cell\t" + std::to_string(i * 37) + "\r\n";
        return t;
    }();
    return text;
}

// The tags and attributes that the page uses most.
inline const TagDictionary& BenchDictionary() {
    static const TagDictionary dictionary = [] {
        TagDictionary d;
        for (const char* tag : {"<HTML>", "<HEAD>", "<TITLE>", "<BODY>", "<P>", "<B>", "<A>", "<TABLE>", "<TR>",
                                "<TD>", "<FONT>", "<IMG>", "<BR>"})
            d.KnownTags.Add(tag);
        for (const char* attribute :
             {"<body bgcolor=>", "<body background=>", "<body text=>", "<a href=>", "<a name=>", "<a target=>",
              "<p align=>", "<table border=>", "<table width=>", "<table cellpadding=>", "<table cellspacing=>",
              "<tr align=>", "<td nowrap>", "<td align=>", "<td valign=>", "<td width=>", "<font size=>",
              "<font color=>", "<font face=>", "<img src=>", "<img width=>", "<img height=>", "<img alt=>",
              "<img border=>", "<br clear=>"})
            d.KnownAttributes.Add(attribute);
        d.Loaded = true;
        return d;
    }();
    return dictionary;
}

// A large tag list: 500 tags, 300 attributes and 3,000 links.
inline TagLists BenchLargeTagLists() {
    TagLists lists;
    for (int i = 0; i < 500; ++i)
        lists.StandardTags.push_back("<TAG" + std::to_string(i) + ">");
    for (int i = 0; i < 300; ++i)
        lists.Attributes.push_back("attribute" + std::to_string(i) + "=");
    for (int i = 0; i < 500; ++i) {
        LinkedTag node{lists.StandardTags[i], {}};
        for (int j = 0; j < 6; ++j)
            node.Attributes.push_back(lists.Attributes[(i * 7 + j * 31) % 300]);
        lists.Linked.push_back(node);
    }
    return lists;
}

// The options of a fresh user: the stored colours and upper-case tags.
inline Options BenchOptions() {
    Options o;
    o.TagColour = 8404992;
    o.ErrColour = 255;
    o.RemColour = 8421440;
    o.TagCase = "UPPER";
    return o;
}
