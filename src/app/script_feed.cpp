/*
 * Supplies a run's commands in one of two ways. A script file is parsed whole by Open, and Next
 * then hands its commands out in order. Standard input is parsed line by line in Next with the
 * feed's own ScriptParser, so line numbers and the wait total carry across calls.
 */
#include "app/script_feed.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace pellavan {

std::unique_ptr<ScriptFeed> ScriptFeed::Open(const std::string& name) {
    auto feed = std::make_unique<ScriptFeed>();
    // Nothing is parsed here; lines of standard input go through parser_ as Next reads them.
    if (name == "-") {
        feed->input_ = std::make_unique<LineReader>(STDIN_FILENO);
        return feed;
    }
    // A folder opens like a file but reads as nothing, which would pass for an empty script.
    std::error_code ec;
    std::ifstream in(name);
    // The error_code overload keeps is_directory from throwing; a query that fails counts as not a
    // folder.
    if (!in || std::filesystem::is_directory(name, ec)) {
        std::cerr << "pellavan: cannot read script " << name << '\n';
        return nullptr;
    }
    ScriptError error;
    auto commands = ParseScript(in, error);
    if (!commands) {
        ReportScriptError(name, error);
        return nullptr;
    }
    feed->loaded_ = std::move(*commands);
    return feed;
}

ScriptFeed::Status ScriptFeed::Next(ScriptCommand& command, ScriptError& error, int timeoutMs) {
    if (!input_) {
        // Once the last loaded command has been given, every further call returns End.
        if (next_ >= loaded_.size()) return Status::End;
        command = loaded_[next_++];
        return Status::Command;
    }
    // Skipped lines loop back for another line, so the caller gets a command, an error or a reader
    // status, never a blank line.
    for (std::string line;;) {
        switch (input_->Next(line, timeoutMs)) {
            case LineReader::Result::NotYet:
                return Status::NotYet;
            case LineReader::Result::End:
                return Status::End;
            case LineReader::Result::Stopped:
                return Status::Stopped;
            case LineReader::Result::Line:
                break;
        }
        switch (parser_.Parse(std::move(line), command, error)) {
            case ScriptParser::Result::Command:
                return Status::Command;
            case ScriptParser::Result::Error:
                return Status::Error;
            case ScriptParser::Result::Skipped:
                break;
        }
    }
}

void ReportScriptError(const std::string& name, const ScriptError& error) {
    // Standard output is flushed first, so that when both streams share a terminal the error
    // follows whatever the run already printed.
    std::cout.flush();
    std::cerr << "pellavan: " << name << " line " << error.line << ": " << error.message << '\n';
}

}  // namespace pellavan
