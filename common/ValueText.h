#pragma once
// Settings values are text: booleans "True"/"False", numbers in decimal. These
// conversions succeed or leave the target alone, so a value that does not
// convert keeps whatever the field held before.
#include <cstdint>
#include <string>

bool TextToBool(const std::string& text, bool& out);
bool TextToInt16(const std::string& text, int16_t& out);
bool TextToInt32(const std::string& text, int32_t& out);
bool TextToDouble(const std::string& text, double& out);

std::string BoolText(bool value);  // "True" or "False"
// A number as text, without a fraction when it has none ("1440", "1440.5").
std::string NumberText(double value);
