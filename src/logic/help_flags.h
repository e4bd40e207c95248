#pragma once
#include <array>

namespace pellavan {

class LogicContext;

// The five one-time hints, in the order of "HelpSys.txt": medical book, patient room, tool room,
// elevator, tool item.
using HelpFlags = std::array<bool, 5>;

// Missing file or missing lines read as false; no message, since no settings file is required.
HelpFlags ReadHelpFlags(LogicContext& context);
void WriteHelpFlags(LogicContext& context, const HelpFlags& flags);

}  // namespace pellavan
