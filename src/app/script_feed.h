#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/line_reader.h"

namespace pellavan {

// Where a run's script commands come from: a script file, read whole before the run so that a bad line
// runs nothing, or standard input, read as it arrives so that a program can drive the game through a pipe.
class ScriptFeed {
  public:
    enum class Status { Command, NotYet, End, Stopped, Error };

    // The script named on the command line ("-" for standard input). A script file that cannot be read
    // or has a bad line gives nothing, its problem printed on standard error.
    static std::unique_ptr<ScriptFeed> Open(const std::string& name);

    // The next command; standard input is waited on for up to `timeoutMs` (-1: as long as it takes), and
    // a stop signal ends that wait. A bad line of standard input fills `error`.
    Status Next(ScriptCommand& command, ScriptError& error, int timeoutMs);

  private:
    std::vector<ScriptCommand> loaded_;
    size_t next_ = 0;
    std::unique_ptr<LineReader> input_;
    ScriptParser parser_;
};

// The message of a script error, as the exit status 2 promises: the script and its line.
void ReportScriptError(const std::string& name, const ScriptError& error);

}  // namespace pellavan
