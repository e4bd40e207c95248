#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pellavan {
namespace {

// Above the media layer the code asks what the drawing back-end can do, never which one it is; only the
// shell's start-up makes the choice.
TEST(SourceLayout, OnlyMediaAndTheStartUpChoiceAskWhichBackEndRuns) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(PELLAVAN_SOURCE_DIR) / "src";
    const std::vector<std::string> allowed = {"media/", "shell/start_game.cpp", "shell/graphics_setup.h"};
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        bool exempt = false;
        for (const std::string& prefix : allowed) exempt = exempt || relative.rfind(prefix, 0) == 0;
        if (exempt) continue;
        std::ifstream file(entry.path());
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            if (line.find("UseDirect3D") != std::string::npos ||
                line.find("BackEndKind") != std::string::npos)
                found.push_back(relative + ":" + std::to_string(number) + ": " + line);
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace pellavan
