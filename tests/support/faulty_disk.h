#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace pellavan::testing {

// The process ending on the spot, as a kill would end it.
struct Killed {};

// Real files on a disk that can be told to fail: refusing new files, full after some bytes, failing the
// sync or the close of a written file, or the run killed between writing a file and renaming it into place.
class FaultyDisk : public FileSystem {
  public:
    enum class Fault { None, CannotCreate, FullAfter, FailingSync, FailingClose, KilledBeforeRename };
    Fault fault = Fault::None;
    size_t roomLeft = 0;  // the bytes that still fit, with FullAfter

  protected:
    std::unique_ptr<TextStream> OpenOnDisk(const std::string& diskPath, FileMode mode,
                                           std::string& why) override {
        const bool writing = mode != FileMode::Read;
        if (writing && fault == Fault::CannotCreate) {
            why = "Permission denied";
            return nullptr;
        }
        auto stream = FileSystem::OpenOnDisk(diskPath, mode, why);
        if (!stream || !writing || fault == Fault::None) return stream;
        return std::make_unique<Stream>(std::move(stream), *this);
    }
    std::string RenameOnDisk(const std::string& from, const std::string& to) override {
        if (fault == Fault::KilledBeforeRename) throw Killed{};
        return FileSystem::RenameOnDisk(from, to);
    }

  private:
    class Stream final : public TextStream {
      public:
        Stream(std::unique_ptr<TextStream> inner, FaultyDisk& disk) : inner_(std::move(inner)), disk_(disk) {}
        bool AtEndOfStream() const override { return inner_->AtEndOfStream(); }
        std::string ReadLine() override { return inner_->ReadLine(); }
        std::string ReadAll() override { return inner_->ReadAll(); }
        void WriteLine(const std::string& line) override { Write(line + "\r\n"); }
        void Write(const std::string& text) override {
            if (!Error().empty()) return;
            if (disk_.fault != Fault::FullAfter) return inner_->Write(text);
            const size_t fits = std::min(disk_.roomLeft, text.size());
            inner_->Write(text.substr(0, fits));
            disk_.roomLeft -= fits;
            if (fits < text.size()) error_ = "No space left on device";
        }
        bool Sync() override {
            if (disk_.fault == Fault::FailingSync && error_.empty()) error_ = "Input/output error";
            return inner_->Sync() && error_.empty();
        }
        void Close() override {
            inner_->Close();
            if (disk_.fault == Fault::FailingClose && error_.empty()) error_ = "Input/output error";
        }
        std::string Error() const override { return error_.empty() ? inner_->Error() : error_; }

      private:
        std::unique_ptr<TextStream> inner_;
        FaultyDisk& disk_;
        std::string error_;
    };
};

}  // namespace pellavan::testing
