#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace pellavan {

// A text that lives for one call, such as a message passed on to another object. Its string comes from a
// pool of this thread's earlier ones and goes back when the ScratchText ends, so once the pool's strings
// have grown to the sizes of the messages, passing messages on allocates nothing. Nested calls each take
// a string of their own.
class ScratchText {
  public:
    ScratchText();
    explicit ScratchText(std::string_view text);
    ~ScratchText();
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    std::string& text() { return *text_; }

  private:
    std::unique_ptr<std::string> text_;
};

}  // namespace pellavan
