/*
 * Keeps one writable text stream and one severity threshold per category, in two lists keyed by
 * category. Initialize registers or replaces a category. LogEvent writes only when both entries
 * exist, logging to file is on, and the threshold allows the severity. The destructor closes every
 * stream that is still held.
 */
#include "text/testing_object.h"

#include "text/game_files.h"
#include "text/text_context.h"

namespace pellavan {

TestingObject::~TestingObject() {
    for (auto& entry : m_cEventFiles.Entries()) {
        if (entry.value) entry.value->Close();
    }
}

void TestingObject::Initialize(const std::string& category, const std::string& fileName, void* /*logWindow*/,
                               int16_t threshold) {
    std::shared_ptr<TextStream> stream =
        OpenGameTextFile(context_, context_.GamePath + "\\" + fileName, FileMode::Write, true);
    // Removing both entries first lets Initialize run again for a category with a new file and
    // threshold.
    m_cEventFiles.Remove(category);
    m_cThresholds.Remove(category);
    m_cEventFiles.Add(category, stream);
    m_cThresholds.Add(category, threshold);
}

void TestingObject::LogEvent(const std::string& message, int16_t severity, const std::string& category) {
    // A category that was never registered has no file to write to: its events are dropped.
    const int16_t* threshold = m_cThresholds.Find(category);
    auto* stream = m_cEventFiles.Find(category);
    if (!threshold || !stream || !*stream || !m_bLogToFile) return;
    // Severities up to the threshold are written: threshold 3 writes severities 1 to 3 and drops
    // 4.
    if (*threshold >= severity) (*stream)->WriteLine(message);
}

}  // namespace pellavan
