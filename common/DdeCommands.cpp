/*
 * Matches command strings against fixed openings and one shared closing, and cuts paths to their
 * last component, keeping no state between calls.
 */
#include "common/DdeCommands.h"

#include <array>
#include <utility>

DdeCommand ParseDdeCommand(const std::string& command) {
    if (command == "[q_Body]")
        return {DdeCommandKind::QueryBody, {}};
    // Each opening includes its quote, so [SpanTo(" cannot match the Span entry and the order is
    // free.
    static const std::array<std::pair<const char*, DdeCommandKind>, 5> kOpenings{{
        {"[Open(\"", DdeCommandKind::Open},
        {"[Text(\"", DdeCommandKind::Text},
        {"[Background(\"", DdeCommandKind::Background},
        {"[Span(\"", DdeCommandKind::Span},
        {"[SpanTo(\"", DdeCommandKind::SpanTo},
    }};
    const std::string closing = "\")]";
    for (const auto& [opening, kind] : kOpenings) {
        std::string open(opening);
        // [Open(")] has 9 characters, under 7 + 3; unchecked, the argument length below would wrap
        // around.
        if (command.size() < open.size() + closing.size())
            continue;
        if (command.compare(0, open.size(), open) != 0 ||
            command.compare(command.size() - closing.size(), closing.size(), closing) != 0)
            continue;
        return {kind, command.substr(open.size(), command.size() - open.size() - closing.size())};
    }
    return {};
}

std::string TitleOfPath(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // A path ending in a slash gives an empty title.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
