#pragma once
// The command strings the programs exchange: an opening part, the argument
// taken unchanged, and the closing part ")]" after a double quote.
#include <string>

enum class DdeCommandKind { None, Open, Text, Background, Span, SpanTo, QueryBody };

struct DdeCommand {
    DdeCommandKind kind = DdeCommandKind::None;
    std::string argument;
};

// Recognises a command exactly (case-sensitive, opening and closing parts not
// overlapping); anything else gives kind None.
DdeCommand ParseDdeCommand(const std::string& command);

// The title of a file opened by command: the part after its last separator.
std::string TitleOfPath(const std::string& path);
