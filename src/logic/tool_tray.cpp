#include <string>
#include <string_view>
#include <vector>

#include "engine/global_lookups.h"
#include "logic/logic_context.h"
#include "logic/screen_object.h"
#include "text/scratch_text.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
constexpr int kTrayY = 500;
constexpr int kToolsLeft = 60, kToolStep = 85, kVisibleTools = 6;
constexpr int kOthersFirst = 15, kOthersLeft = 570, kOthersStep = 50;
constexpr size_t kScrollingFrom = 9;  // children; fewer fit in one row
constexpr size_t kFullTray = 11;

bool IsTool(const GameObjectPtr& child) {
    return EqualsIgnoreCase(child->ObjectType(), "tool");
}

void Place(const GameObjectPtr& child, int x) {
    child->xval(SaturateInt16(x));
    child->yval(kTrayY);
    child->SetVisible(true);
}
}  // namespace

void ScreenObject::HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                                 bool& isValid) {
    // The words asked about are lower case: they are looked for in the lowered message.
    ScratchText scratch(message);
    std::string& lowered = scratch.text();
    LowerInPlace(lowered);
    auto has = [&](std::string_view text) { return lowered.find(text) != std::string::npos; };
    // A global object joins; the tray scrolls so the newest tool shows.
    if (has("addglobalobj")) {
        inner_->HandleMessage(message, child, verifyMode, isValid);
        if (m_bIsToolTray && !verifyMode) {
            const auto count = static_cast<int>(Children().Count());
            if (count > 7) m_nFirstTool = SaturateInt16(count - 8);
            LayoutTools();
        }
    } else if (EqualsIgnoreCase(message, "inctoolcounter") || EqualsIgnoreCase(message, "dectoolcounter")) {
        // The tray's scroll buttons.
        if (EqualsIgnoreCase(message, "inctoolcounter")) {
            if (static_cast<int>(Children().Count()) >= m_nFirstTool + kVisibleTools) ++m_nFirstTool;
        } else if (m_nFirstTool > 0) {
            --m_nFirstTool;
        }
        LayoutTools();
    } else if ((has("tool") && !has("removeobj") && !has("runscript") && !has("toobj")) || has("subgame")) {
        // Tool answers and sub-games are the router's.
        inner_->NotifyParent(message, verifyMode, isValid);
    } else if (m_bIsToolTray && (has("removeallchildren") || has("removechildren") || has("addchild?"))) {
        // The tray answers a request for a tool, or gives its tools back.
        if (has("addchild?")) {
            const auto words = SplitWords(message, "_");
            if (words.size() > 1) AnswerToolRequest(words[1]);
        } else {
            RemoveTools(!has("removeallchildren"));
        }
    } else if (has("addchild")) {
        // A global object joins as a child of this screen.
        const auto words = SplitWords(message, "_");
        if (words.size() < 2) return;
        if (auto global = GetGlobalObject(inner_->Context(), words[1])) {
            global->SetParent(ParentRef::Of(inner_->Derived()));
            inner_->AddChildObject(global);
        }
    } else {
        // Everything else is an object's message.
        inner_->HandleMessage(message, child, verifyMode, isValid);
    }
}

void ScreenObject::AnswerToolRequest(const std::string& tool) {
    std::string answer = "tool_yes_" + tool;
    const auto children = Children().Snapshot();
    if (children.size() > kFullTray) answer = "tool_toomany";
    for (const auto& c : children) {
        if (EqualsIgnoreCase(GetBaseToolName(c->ObjectName()), tool)) answer = "tool_alreadyhavetool";
    }
    bool isValid = false;
    inner_->NotifyParent(answer, false, isValid);
}

void ScreenObject::RemoveTools(bool keepMedicalBook) {
    for (const auto& c : Children().Snapshot()) {
        if (!IsTool(c) || EqualsIgnoreCase(c->ObjectName(), "handtool")) continue;
        if (keepMedicalBook && EqualsIgnoreCase(c->ObjectName(), "medicalbooktool")) continue;
        RemoveChild(c->ObjectName());
    }
}

void ScreenObject::LayoutTools() {
    if (!m_bIsToolTray) return;
    const auto children = Children().Snapshot();
    int tool = 0, other = 0;
    if (children.size() < kScrollingFrom) {
        for (const auto& c : children) {
            if (IsTool(c)) {
                Place(c, kToolsLeft + kToolStep * tool++);
            } else {
                c->SetVisible(false);
            }
        }
        return;
    }
    // A full tray scrolls: its other children (the arrows) show at the edges, six tools between them.
    for (const auto& c : children) {
        if (!IsTool(c)) {
            Place(c, other == 0 ? kOthersFirst : kOthersLeft + kOthersStep * other);
            ++other;
            continue;
        }
        const int shown = tool++ - m_nFirstTool;
        if (shown >= 0 && shown < kVisibleTools) {
            Place(c, kToolsLeft + kToolStep * shown);
        } else {
            c->SetVisible(false);
        }
    }
}

}  // namespace pellavan
