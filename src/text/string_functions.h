#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_compare.h"

namespace pellavan {

// The game's string functions. Every search ignores case; positions count from 1 as the data files expect.
bool SF_isNothing(const std::string& text);
int SF_InstrRev(const std::string& text, const std::string& find);
std::string SF_splitLeft(const std::string& text, const std::string& find);
std::string SF_splitRight(const std::string& text, const std::string& find);
std::string SF_remove(const std::string& text, const std::string& find);
std::string SF_replace(const std::string& text, const std::string& find, const std::string& replacement);

// Lowers the letters A to Z where the text stands (inline: message routing lowers text at every level).
inline void LowerInPlace(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

// Splits at every exact (case-sensitive) delimiter and drops empty words.
std::vector<std::string> SplitWords(const std::string& text, const std::string& delimiter);

std::string GetBaseToolName(const std::string& name);
std::string ToWmaFileName(const std::string& path);

// Text-to-number conversions of the data files: the leading number of the text (after blanks), 0 if none.
double LeadingNumber(const std::string& text);
// Rounds halves to the even neighbour: NearestEven(2.5) = 2, NearestEven(3.5) = 4.
long long NearestEven(double value);
// A 16-bit integer as the data files hold it: the leading number rounded to nearest-even, saturated.
int16_t ToInt16(const std::string& text);
int16_t SaturateInt16(long long value);
// "True"/"-1" read as true; anything else false.
bool TextToBool(const std::string& text);
const char* BoolToText(bool value);

}  // namespace pellavan
