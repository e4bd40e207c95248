#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/file_system.h"

// The game's own file layer, except that chosen files are read from memory: a fuzz input is handed to the
// parsers without being written to the disk for every run. A served file also exists on the disk (empty
// when it was new), so the layer's existence tests and case matching find it. A write by the game to a
// served file ends the serving, so the game reads back what it wrote.
class MemoryInputFiles : public pellavan::FileSystem {
  public:
    void Serve(const std::string& diskPath, std::string content) {
        if (!std::filesystem::exists(diskPath)) {
            std::filesystem::create_directories(std::filesystem::path(diskPath).parent_path());
            std::ofstream{diskPath};
            Invalidate(std::filesystem::path(diskPath).parent_path().string());
        }
        served_[diskPath] = std::move(content);
    }
    // The disk's own content is read again.
    void Withdraw(const std::string& diskPath) { served_.erase(diskPath); }

  protected:
    std::unique_ptr<pellavan::TextStream> OpenOnDisk(const std::string& diskPath, pellavan::FileMode mode,
                                                     std::string& why) override {
        const auto it = served_.find(diskPath);
        if (it != served_.end() && mode == pellavan::FileMode::Read)
            return std::make_unique<Reading>(it->second);
        if (it != served_.end()) served_.erase(it);
        return FileSystem::OpenOnDisk(diskPath, mode, why);
    }
    std::string RenameOnDisk(const std::string& from, const std::string& to) override {
        served_.erase(from);
        served_.erase(to);
        return FileSystem::RenameOnDisk(from, to);
    }

  private:
    // A read-only stream over a copy of the served content, read as a file on the disk would be.
    class Reading final : public pellavan::TextStream {
      public:
        explicit Reading(std::string content) : content_(std::move(content)) {}
        bool AtEndOfStream() const override { return pos_ >= content_.size(); }
        std::string ReadLine() override {
            return AtEndOfStream() ? std::string() : pellavan::NextLineOf(content_, pos_);
        }
        std::string ReadAll() override {
            if (AtEndOfStream()) return {};
            std::string rest = content_.substr(pos_);
            pos_ = content_.size();
            return rest;
        }
        void WriteLine(const std::string&) override {}
        void Write(const std::string&) override {}
        void Close() override {
            content_.clear();
            pos_ = 0;
        }

      private:
        std::string content_;
        size_t pos_ = 0;
    };

    std::map<std::string, std::string> served_;
};
