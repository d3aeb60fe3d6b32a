#pragma once
// The 10 MB page that bench/make_bench_page.cpp writes into the build folder,
// and the dictionary and options the benchmarks check it with.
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

// The options of a fresh user: the stored colours and upper-case tags.
inline Options BenchOptions() {
    Options o;
    o.TagColour = 8404992;
    o.ErrColour = 255;
    o.RemColour = 8421440;
    o.TagCase = "UPPER";
    return o;
}
