#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "text/keyed_list.h"

namespace pellavan {

class TextContext;

// The event log: one text file per category, events written when the category's threshold allows.
class TestingObject {
  public:
    explicit TestingObject(TextContext& context) : context_(context) {}
    ~TestingObject();

    // Creates (or empties) GamePath\fileName and registers the category with its threshold.
    void Initialize(const std::string& category, const std::string& fileName, void* logWindow,
                    int16_t threshold);
    // Writes the message as one line when the category's threshold is at least the severity.
    void LogEvent(const std::string& message, int16_t severity, const std::string& category);

    bool m_bLogToFile = true;

  private:
    TextContext& context_;
    KeyedList<std::shared_ptr<TextStream>> m_cEventFiles;
    KeyedList<int16_t> m_cThresholds;
};

}  // namespace pellavan
