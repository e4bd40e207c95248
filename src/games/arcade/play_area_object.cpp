#include "games/arcade/play_area_object.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine_context.h"
#include "games/arcade/play_area_run_state.h"
#include "text/data_file_reader.h"
#include "text/game_files.h"
#include "text/number_field.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {
constexpr int kPlayAreaFileLine = 6;
constexpr NumberField kSetting{"the play-area number"};

// `text` with its first occurrence of `word` (case ignored) taken out.
std::string RemoveFirst(const std::string& text, const std::string& word) {
    const size_t at = FindIgnoreCase(text, word);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + text.substr(at + word.size());
}

std::string BeforeDash(const std::string& text) {
    // With no dash, find gives npos and the whole text comes back: "cell3-a" and "cell3" both give
    // "cell3".
    return text.substr(0, text.find('-'));
}
}  // namespace

PlayAreaObject::PlayAreaObject(EngineContext& context, std::string className)
    : ForwardingObject(context), m_strClassName(std::move(className)) {}

PlayAreaObject::~PlayAreaObject() {
    StopTicking();
}

void PlayAreaObject::LoadObject(LoadRequest& request) {
    request.preferences = "unused";
    inner_->LoadObject(request);
    m_strDirectory = GetObjectDirectory(Context().GamePath, request.dataFileName);
    const std::string playAreaFile = PlayAreaFileName(request.dataFileName);
    if (!playAreaFile.empty()) ReadPlayAreaFile(playAreaFile);
    // The content checker reads now what a game reads only when it is built.
    if (Context().CheckingContent) CheckGameFiles();
}

std::string PlayAreaObject::PlayAreaFileName(const std::string& dataFileName) {
    // There is no play-area file for a data file named "nothing" once GamePath is taken out, nor
    // for one that cannot be opened or has fewer than 6 lines.
    if (EqualsIgnoreCase(SF_remove(dataFileName, Context().GamePath), "nothing")) return "";
    DataFileReader reader(Context(), dataFileName);
    if (!reader.IsOpen()) return "";
    std::string line;
    for (int n = 1; n <= kPlayAreaFileLine; ++n) {
        if (!reader.Next(line)) return "";  // no play-area file named
    }
    if (EqualsIgnoreCase(line, "nothing")) return "";
    return Context().GamePath + LoadCurrentDirectory(line);
}

void PlayAreaObject::ReadPlayAreaFile(const std::string& path) {
    // Each field is read only if every line before it exists, so a short file leaves the later
    // fields at their defaults. The flag is true only for a line that is exactly "1".
    DataFileReader reader(Context(), path);
    if (!reader.IsOpen()) return;
    std::string line;
    if (reader.Next(line)) m_strTitle = line;
    if (reader.Next(line)) m_nSetting = *kSetting.Read(reader.Place(), line);
    if (reader.Next(line)) m_bFlag = line == "1";
    if (reader.Next(line)) m_strCellListFile = Context().GamePath + LoadCurrentDirectory(line);
}

std::string PlayAreaObject::CellFile(const std::string& file) const {
    std::string parentName;
    // Without a live parent, `file` follows "\info\" directly.
    if (auto parent = Parent().object.lock()) parentName = parent->ObjectName();
    return "\\info\\" + parentName + file;
}

void PlayAreaObject::LoadCell(const std::shared_ptr<CellObject>& shared, const std::string& type,
                              const std::string& name, const std::string& file, bool inGame) {
    LoadRequest request;
    request.objType = type;
    request.objName = name;
    request.dataFileName = file;
    request.depth = 1;
    request.parent = ParentRef::Of(inner_->Derived());
    request.width = 300;
    request.height = 300;
    request.childrenFile = "nothing";
    request.derivedObject = shared;
    request.preferences = "unused";
    shared->LoadObject(request);
    // Cells loaded with inGame false stay out of m_colCells, so the tick, click, Start and Stop
    // loops skip them.
    if (inGame) m_colCells.push_back(shared);
    // A second game built beside an unfinished one repeats the names: those cells are added unkeyed.
    auto& children = inner_->Children();
    if (!children.Add(name, shared)) children.Add("", shared);
}

void PlayAreaObject::TurnOn() {
    if (BuildGame()) StartTicking();
}

void PlayAreaObject::StartTicking() {
    // Stopping first keeps at most one timer per play area.
    StopTicking();
    EngineContext& context = Context();
    const bool hard = EqualsIgnoreCase(context.Difficulty, "Hard");
    const std::string className = m_strClassName;
    // The callback holds the context and the class name, not this area. It ticks whichever area is
    // now current for the class, and only when the firing timer's id is that area's own, so a
    // stale timer does nothing.
    m_nGameUpdateTimerID = context.timers.Start(TickPeriodMs(hard), [&context, className](uint32_t id) {
        auto current = PlayAreaRunState::Of(context).current[className].lock();
        auto* area = dynamic_cast<PlayAreaObject*>(current.get());
        if (area && area->GameUpdateTimerID() == id) area->UpdateGameData();
    });
    // Registers this area as the current one of its class, which is what the callback looks up.
    PlayAreaRunState::Of(context).current[m_strClassName] = inner_->Derived();
}

void PlayAreaObject::StopTicking() {
    // An id of 0 marks no running timer, so a second call does nothing.
    if (m_nGameUpdateTimerID == 0) return;
    Context().timers.Kill(m_nGameUpdateTimerID);
    m_nGameUpdateTimerID = 0;
}

void PlayAreaObject::TurnOff() {
    // The loop walks a copy, so a call that changes m_colCells cannot upset it. The other loops
    // over copies here work the same way.
    for (const auto& cell : std::vector(m_colCells)) cell->TurnOff();
    inner_->TurnOff();
    StopTicking();
}

void PlayAreaObject::UpdateGameData() {
    if (m_bStopped) return;
    Tick();
}

void PlayAreaObject::ShowPlayButton() {
    std::string message = "showobj_Play1";
    bool isValid = false;
    const ParentRef parent = Parent();
    // The parent's logic layer takes the message while it lives, otherwise the parent object does.
    // With neither, no button is shown.
    if (auto layer = parent.logic.lock()) {
        layer->HandleMessage(message, inner_->Derived(), false, isValid);
    } else if (auto object = parent.object.lock()) {
        object->HandleMessage(message, inner_->Derived(), false, isValid);
    }
}

void PlayAreaObject::Notify(const std::string& message) {
    std::string text = message;
    bool isValid = false;
    inner_->NotifyParent(text, false, isValid);
}

void PlayAreaObject::Start() {
    // Only a stopped game starts, so a repeated "startgame" neither calls Started again nor
    // re-shows the cells.
    if (!m_bStopped) return;
    m_bStopped = false;
    Started();
    for (const auto& cell : std::vector(m_colCells)) cell->SetVisible(true);
}

void PlayAreaObject::Stop() {
    if (m_bStopped) return;
    inner_->ProcessState("default");
    ShowPlayButton();
    m_bStopped = true;
    for (const auto& cell : std::vector(m_colCells)) cell->SetVisible(false);
}

void PlayAreaObject::EndGame(bool Won) {
    // With the flag already set, the Stop below returns at once: there is no "default" state and
    // no play button. A kind that answers false gets the full Stop and its play button. The cells
    // are cleared first either way, so Stop hides none.
    if (StopsBeforeEnding()) m_bStopped = true;
    m_colCells.clear();
    inner_->Children().Clear();
    Stop();
    Notify(Won ? "subgame_won" : "subgame_lost");
}

void PlayAreaObject::DecrementLife(int16_t Amount) {
    // The absolute value makes the sign irrelevant: -2 and 2 both take two lives, and saturation
    // stops the count at -32768.
    m_nLives = SaturateInt16(static_cast<long long>(m_nLives) - std::abs(static_cast<int>(Amount)));
}

void PlayAreaObject::UpdateGameObject(int16_t X, int16_t Y, const std::string& action) {
    if (m_bStopped) return;
    const bool click = ContainsIgnoreCase(action, "mouseclick");
    // Actions naming neither a mouse click nor a mouseover are dropped.
    if (!click && !ContainsIgnoreCase(action, "mouseover")) return;
    // The inner object gets coordinates relative to the area's corner and the action prefixed by
    // the selection. Click and Move below get the unshifted X and Y.
    inner_->UpdateGameObject(SaturateInt16(static_cast<long long>(X) - xpos()),
                             SaturateInt16(static_cast<long long>(Y) - ypos()), m_strSelection + action);
    if (m_bStopped) return;  // the script the action ran may have ended the game
    if (click) {
        Click(X, Y);
    } else {
        Move(X, Y);
    }
}

void PlayAreaObject::HandleMessage(std::string& message, const GameObjectPtr& child, bool verifyMode,
                                   bool& isValid) {
    // Order matters. "startgame" must match exactly, while the rest only need to be contained. The
    // kind's own words are tested before "select", and a message holding both "select" and
    // "acceptedcell" counts as a selection.
    if (EqualsIgnoreCase(message, "startgame")) {
        Start();
    } else if (ContainsIgnoreCase(message, "stopgame")) {
        Stop();
    } else if (HandleOwnMessage(message)) {
    } else if (ContainsIgnoreCase(message, "select")) {
        ChangeSelection(message);
    } else if (ContainsIgnoreCase(message, "acceptedcell")) {
        AcceptSelectedCell(verifyMode, isValid);
    } else {
        inner_->HandleMessage(message, child, verifyMode, isValid);
    }
}

void PlayAreaObject::ChangeSelection(const std::string& message) {
    // With selection "cell3-a" and message "selectcell5-b", cell3 gets "reset" and the selection
    // becomes "cell5-b". A selection without a dash resets nothing.
    const std::string head = BeforeDash(m_strSelection);
    if (head != m_strSelection) {
        for (const auto& cell : std::vector(m_colCells)) {
            if (!EqualsIgnoreCase(cell->ObjectName(), head)) continue;
            std::string reset = "reset";
            bool isValid = false;
            cell->HandleMessage(reset, nullptr, false, isValid);
        }
    }
    m_strSelection = RemoveFirst(message, "select");
}

void PlayAreaObject::AcceptSelectedCell(bool verifyMode, bool& isValid) {
    m_strSelection = BeforeDash(m_strSelection);
    // A cell of that name that is not held among the children is still turned off and taken out,
    // and the search goes on. The first held one is removed and ends the search.
    for (const auto& cell : std::vector(m_colCells)) {
        if (!EqualsIgnoreCase(cell->ObjectName(), m_strSelection)) continue;
        cell->TurnOff();
        TakeOut(cell);
        const auto& children = inner_->Children().Entries();
        const bool held = std::any_of(children.begin(), children.end(), [&](const auto& entry) {
            return entry.value && EqualsIgnoreCase(entry.value->ObjectName(), m_strSelection);
        });
        if (!held) continue;
        inner_->RemoveChild(m_strSelection);
        m_strSelection.clear();
        // The base TakeOut leaves cells in m_colCells, so "subgamedone" goes up only when the
        // kind's TakeOut has emptied it.
        if (m_colCells.empty()) {
            std::string done = "subgamedone";
            inner_->NotifyParent(done, verifyMode, isValid);
        }
        return;
    }
}

std::string PlayAreaObject::ProcessState(const std::string& state) {
    inner_->ProcessState(state);
    // The answer is an empty string whatever the inner object did.
    return "";
}

void PlayAreaObject::AddChildObject(const GameObjectPtr& newObject) {
    // Null objects are ignored. The kept ones get Release(false) when this area is released.
    if (newObject) m_colAdded.push_back(newObject);
}

void PlayAreaObject::Release(bool finalRelease) {
    // The timer stops before anything is released, so no tick runs against cleared cells.
    StopTicking();
    for (const auto& added : std::vector(m_colAdded)) added->Release(false);
    m_colAdded.clear();
    m_colCells.clear();
    ForwardingObject::Release(finalRelease);
}

ObjectReport PlayAreaObject::Report() const {
    ObjectReport report = inner_->Report();
    report.extras += " lives=" + std::to_string(m_nLives) + " stopped=" + (m_bStopped ? "1" : "0") +
                     " selection=" + (m_strSelection.empty() ? std::string("-") : m_strSelection) +
                     " cells=" + std::to_string(m_colCells.size()) +
                     " ticking=" + (Context().timers.IsRunning(m_nGameUpdateTimerID) ? "1" : "0") +
                     KindReport();
    return report;
}

}  // namespace pellavan

namespace pellavan {

std::vector<AccessSpot> PlayAreaObject::Spots(int left, int top) {
    std::vector<AccessSpot> spots;
    const int x = left + xpos(), y = top + ypos();
    // Squares of kSweepStep are laid out row by row, with the last row and column cut to what is
    // left. Width 200 gives columns at 0, 80 and 160 with widths 80, 80 and 40, each spot aimed at
    // its centre.
    for (int row = 0; row * kSweepStep < height(); ++row) {
        for (int column = 0; column * kSweepStep < width(); ++column) {
            const int sx = x + column * kSweepStep, sy = y + row * kSweepStep;
            const int w = std::min(kSweepStep, width() - column * kSweepStep);
            const int h = std::min(kSweepStep, height() - row * kSweepStep);
            spots.push_back(AccessSpot{ObjectName(), sx, sy, w, h, sx + w / 2, sy + h / 2, true});
        }
    }
    return spots;
}

}  // namespace pellavan
