#pragma once
// "--help" and "--version" of both programs, answered on the terminal before
// any window (or display) is needed.
#include <string>
#include <vector>

// The text the first argument asks for: "Name version" for "--version", the
// help text for "--help" or "-h"; empty for an ordinary start, where the
// arguments are the program's command line (a later "--help" is a file name).
std::string InformationRequested(const std::vector<std::string>& arguments, const std::string& name,
                                 const std::string& version, const std::string& help);
