#include "text/scratch_text.h"

#include <vector>

namespace pellavan {

namespace {

// A string that grew beyond this is freed rather than kept: one huge message must not stay in memory.
constexpr size_t kLargestKept = 4096;

std::vector<std::unique_ptr<std::string>>& Pool() {
    thread_local std::vector<std::unique_ptr<std::string>> pool;
    return pool;
}

}  // namespace

ScratchText::ScratchText() {
    auto& pool = Pool();
    if (pool.empty()) {
        text_ = std::make_unique<std::string>();
    } else {
        text_ = std::move(pool.back());
        pool.pop_back();
    }
}

ScratchText::ScratchText(std::string_view text) : ScratchText() {
    text_->assign(text);
}

ScratchText::~ScratchText() {
    if (text_->capacity() > kLargestKept) return;
    text_->clear();
    Pool().push_back(std::move(text_));
}

}  // namespace pellavan
