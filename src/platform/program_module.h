#pragma once
#include <string>

namespace pellavan {

// A part of the program built as a module of its own, so that the libraries it needs load only when a run
// first uses it. Modules are looked for beside the program file, then in its installed library folder;
// never in the current folder or a folder an environment variable names.
class ProgramModule {
  public:
    // Opens `fileName` (e.g. "pellavan-sound-decoder.so"). On failure the module is not open and `error`
    // names the module and says why.
    ProgramModule(const std::string& fileName, std::string& error);
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;
    // A module stays loaded for the rest of the run: objects it made may outlive this handle.
    ~ProgramModule() = default;

    bool IsOpen() const { return handle_ != nullptr; }
    // The address of the module's entry `name`, or null with `error` naming the module and the entry.
    void* Entry(const char* name, std::string& error) const;

  private:
    std::string fileName_;
    void* handle_ = nullptr;
};

// The folder where a program whose own file lies elsewhere (the tests, the benchmarks) finds the modules;
// "" goes back to looking beside the program file.
void SetProgramModuleFolder(const std::string& folder);

}  // namespace pellavan
