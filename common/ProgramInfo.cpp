/*
 * Looks at the first argument only; an empty answer stands for an ordinary start, so an empty help
 * text would look like one.
 */
#include "common/ProgramInfo.h"

std::string InformationRequested(const std::vector<std::string>& arguments, const std::string& name,
                                 const std::string& version, const std::string& help) {
    if (arguments.empty())
        return {};
    if (arguments.front() == "--version")
        return name + " " + version + "\n";
    if (arguments.front() == "--help" || arguments.front() == "-h")
        return help;
    return {};
}
