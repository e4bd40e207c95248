#include "logic/access_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

#include "engine/game_object.h"
#include "logic/game_logic_layer.h"
#include "logic/logic_context.h"
#include "media/graphics/graphics_backend.h"
#include "text/string_functions.h"

namespace pellavan {

namespace {

constexpr uint32_t kHighlightColour = 0xFFFFEB00;  // bright yellow
constexpr uint32_t kHighlightEdge = 0xFF000000;    // a dark rim keeps it seen on light pictures
constexpr int kHighlightWidth = 5;
constexpr Colour kBandColour{16, 16, 48};
constexpr Colour kBandText{255, 255, 255};
constexpr double kStickDeadZone = 0.25;
constexpr double kStickPush = 0.6;  // how far a push must go to move the highlight

// Probes across an object's box look for the points a click would hit: at most this many a side, and never
// closer than kProbeStep pixels.
constexpr int kMostProbes = 40;
constexpr int kProbeStep = 3;

// The things of one object: each region of its current frame a click can reach, or the object itself when
// it has none. Each is the box of the points that hit it and the one of them nearest its middle.
std::vector<AccessSpot> ObjectSpots(const GameObjectPtr& object, int left, int top) {
    const int x = left + object->xpos(), y = top + object->ypos();
    const int w = object->width(), h = object->height();
    if (w <= 0 || h <= 0) return {};
    const int columns = std::clamp(w / kProbeStep, 1, kMostProbes),
              rows = std::clamp(h / kProbeStep, 1, kMostProbes);
    struct Part {
        int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        std::vector<std::pair<int, int>> hits;
    };
    std::vector<std::pair<std::string, Part>> parts;  // in the order first found
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int px = x + w * (2 * i + 1) / (2 * columns), py = y + h * (2 * j + 1) / (2 * rows);
            const std::string region =
                object->PeekCurrentState(SaturateInt16(px - left), SaturateInt16(py - top), "");
            if (EqualsIgnoreCase(region, "nothing")) continue;
            auto part =
                std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == region; });
            if (part == parts.end()) part = parts.insert(parts.end(), {region, Part{}});
            Part& found = part->second;
            found.minX = std::min(found.minX, px);
            found.minY = std::min(found.minY, py);
            found.maxX = std::max(found.maxX, px);
            found.maxY = std::max(found.maxY, py);
            found.hits.emplace_back(px, py);
        }
    }
    // Where regions are, the rest of the object is no thing of its own.
    if (parts.size() > 1) std::erase_if(parts, [](const auto& part) { return part.first.empty(); });
    std::vector<AccessSpot> spots;
    for (const auto& [region, part] : parts) {
        AccessSpot spot{object->ObjectName()};
        if (region.empty()) {
            spot.x = x, spot.y = y, spot.w = w, spot.h = h;
        } else {
            spot.x = part.minX, spot.y = part.minY;
            spot.w = part.maxX - part.minX + 1, spot.h = part.maxY - part.minY + 1;
        }
        // The hit nearest the middle is where a child would aim.
        const long long mx = 2LL * spot.x + spot.w, my = 2LL * spot.y + spot.h;
        const auto nearest =
            std::min_element(part.hits.begin(), part.hits.end(), [&](const auto& a, const auto& b) {
                const long long ax = 2LL * a.first - mx, ay = 2LL * a.second - my;
                const long long bx = 2LL * b.first - mx, by = 2LL * b.second - my;
                return ax * ax + ay * ay < bx * bx + by * by;
            });
        spot.clickX = nearest->first;
        spot.clickY = nearest->second;
        spots.push_back(spot);
    }
    return spots;
}

// A thing with the place it is read at: an object's regions are read together, where the object is.
struct Ranked {
    AccessSpot spot;
    int rowY, rowX;
};

// The visible objects below `object` (not itself) with their things.
void Collect(const GameObjectPtr& object, int left, int top, std::vector<Ranked>& found) {
    const int childLeft = left + object->xpos(), childTop = top + object->ypos();
    for (const auto& child : object->Children().Snapshot()) {
        if (!child->Visible()) continue;
        const int x = childLeft + child->xpos(), y = childTop + child->ypos();
        // A board's cells or a sweep's squares are read together too, so the arrows stay on them.
        if (auto* kind = dynamic_cast<AccessSpots*>(child.get())) {
            for (const AccessSpot& part : kind->Spots(childLeft, childTop)) found.push_back({part, y, x});
            continue;
        }
        for (const AccessSpot& part : ObjectSpots(child, childLeft, childTop)) found.push_back({part, y, x});
        Collect(child, childLeft, childTop, found);
    }
}

TransformedVertex Corner(int x, int y, uint32_t colour) {
    TransformedVertex v;
    v.x = static_cast<float>(x);
    v.y = static_cast<float>(y);
    v.diffuse = colour;
    return v;
}

void FillRect(GraphicsBackEnd& graphics, int x, int y, int w, int h, uint32_t colour) {
    const TransformedVertex strip[4] = {Corner(x, y, colour), Corner(x + w, y, colour),
                                        Corner(x, y + h, colour), Corner(x + w, y + h, colour)};
    graphics.DrawColouredPrimitives(PrimitiveKind::TriangleStrip, strip);
}

// A frame `width` pixels thick just outside the box.
void Outline(GraphicsBackEnd& graphics, int x, int y, int w, int h, int width, uint32_t colour) {
    FillRect(graphics, x - width, y - width, w + 2 * width, width, colour);
    FillRect(graphics, x - width, y + h, w + 2 * width, width, colour);
    FillRect(graphics, x - width, y, width, h, colour);
    FillRect(graphics, x + w, y, width, h, colour);
}

}  // namespace

AccessController::AccessController(LogicContext& context, GameLogicLayer& layer)
    : context_(context), layer_(layer) {}

AccessController::~AccessController() {
    Stop();
}

std::vector<AccessSpot> AccessController::Spots() const {
    std::vector<Ranked> found;
    // The exit question is modal: only its own buttons can be chosen then.
    if (layer_.m_bExitDialog) {
        if (layer_.m_ptrCursorsLayer) Collect(layer_.m_ptrCursorsLayer, 0, 0, found);
        // The pointers themselves are no things to choose.
        std::erase_if(found, [&](const Ranked& ranked) {
            for (const auto& pointer : {layer_.m_ptrCursorObject, layer_.m_ptrPersonCursor})
                if (pointer && EqualsIgnoreCase(ranked.spot.name, pointer->ObjectName())) return true;
            return false;
        });
    } else {
        if (layer_.m_ptrCurrentScreen) Collect(layer_.m_ptrCurrentScreen, 0, 0, found);
        if (EqualsIgnoreCase(layer_.m_strToolsState, "on") && layer_.m_ptrToolsLayer)
            Collect(layer_.m_ptrToolsLayer, 0, 0, found);
    }
    std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.rowY, a.rowX, a.spot.y, a.spot.x) < std::tie(b.rowY, b.rowX, b.spot.y, b.spot.x);
    });
    std::vector<AccessSpot> spots;
    for (Ranked& ranked : found) spots.push_back(std::move(ranked.spot));
    return spots;
}

std::optional<size_t> AccessController::FocusIndex(const std::vector<AccessSpot>& spots) const {
    if (!focus_) return std::nullopt;
    int ordinal = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        if (!EqualsIgnoreCase(spots[i].name, focus_->name)) continue;
        if (ordinal++ == focus_->ordinal) return i;
    }
    return std::nullopt;
}

void AccessController::FocusOn(const std::vector<AccessSpot>& spots, size_t index) {
    int ordinal = 0;
    for (size_t i = 0; i < index; ++i) ordinal += EqualsIgnoreCase(spots[i].name, spots[index].name) ? 1 : 0;
    focus_ = FocusKey{spots[index].name, ordinal};
    // An arcade game follows the pointer: its sweep takes the pointer along.
    if (spots[index].sweep)
        layer_.MapMouseCoords(SaturateInt16(spots[index].clickX), SaturateInt16(spots[index].clickY));
}

std::optional<AccessSpot> AccessController::Focused() const {
    const auto spots = Spots();
    const auto index = FocusIndex(spots);
    if (!index) return std::nullopt;
    return spots[*index];
}

std::string AccessController::FocusName() const {
    const auto spot = Focused();
    return spot ? spot->name : "";
}

void AccessController::Step(int direction) {
    rowChosen_ = false;
    const auto spots = Spots();
    if (spots.empty()) {
        focus_.reset();
        return;
    }
    const auto n = static_cast<long long>(spots.size());
    const auto index = FocusIndex(spots);
    const long long next =
        index ? ((static_cast<long long>(*index) + direction) % n + n) % n : (direction > 0 ? 0 : n - 1);
    FocusOn(spots, static_cast<size_t>(next));
}

void AccessController::StepRow(int direction) {
    rowChosen_ = false;
    const auto spots = Spots();
    const auto index = FocusIndex(spots);
    if (!index) {
        Step(direction);
        return;
    }
    const AccessSpot& from = spots[*index];
    std::optional<size_t> best;
    for (size_t i = 0; i < spots.size(); ++i) {
        const AccessSpot& to = spots[i];
        if (direction > 0 ? to.y <= from.y : to.y >= from.y) continue;
        if (!best) {
            best = i;
            continue;
        }
        const AccessSpot& was = spots[*best];
        // The row nearest first, then the thing nearest across.
        if (to.y != was.y) {
            if (direction > 0 ? to.y < was.y : to.y > was.y) best = i;
        } else if (std::abs(to.clickX - from.clickX) < std::abs(was.clickX - from.clickX)) {
            best = i;
        }
    }
    if (best) FocusOn(spots, *best);
}

namespace {
// Two things of the same sweep on one row.
bool SameRow(const AccessSpot& a, const AccessSpot& b) {
    return a.sweep && b.sweep && a.y == b.y && EqualsIgnoreCase(a.name, b.name);
}
}  // namespace

void AccessController::ScanStep() {
    const auto spots = Spots();
    const auto index = FocusIndex(spots);
    if (!index || !spots[*index].sweep) {
        rowChosen_ = false;
        Step(+1);
        return;
    }
    // A sweep is scanned row by row; once a row is chosen, along it, and after its end on with the next row.
    const size_t next = *index + 1;
    if (rowChosen_ && next < spots.size() && SameRow(spots[next], spots[*index])) {
        FocusOn(spots, next);
        return;
    }
    rowChosen_ = false;
    size_t after = *index;
    while (after < spots.size() && SameRow(spots[after], spots[*index])) ++after;
    FocusOn(spots, after < spots.size() ? after : 0);
}

std::optional<AccessSpot> AccessController::Highlighted() const {
    auto spot = Focused();
    if (!spot || !spot->sweep || !context_.Access.scan || rowChosen_) return spot;
    // Scanning a sweep's rows: the whole row is marked.
    for (const AccessSpot& other : Spots()) {
        if (!SameRow(other, *spot)) continue;
        const int right = std::max(spot->x + spot->w, other.x + other.w);
        spot->x = std::min(spot->x, other.x);
        spot->w = right - spot->x;
    }
    return spot;
}

void AccessController::Press() {
    const auto spot = Focused();
    if (!spot) return;
    // Scanning a sweep, the first press chooses the row and the second clicks in it.
    if (context_.Access.scan && spot->sweep && !rowChosen_) {
        rowChosen_ = true;
        return;
    }
    rowChosen_ = false;
    // The hover a mouse would cause comes first, then the click with the tool held.
    layer_.MapMouseCoords(SaturateInt16(spot->clickX), SaturateInt16(spot->clickY));
    layer_.MapMouseClick(SaturateInt16(spot->clickX), SaturateInt16(spot->clickY));
}

bool AccessController::Key(int key) {
    if (!context_.Access.Highlight()) return false;
    switch (key) {
        case kKeyTab:
        case kKeyRight:
            Step(+1);
            return true;
        case kKeyShiftTab:
        case kKeyLeft:
            Step(-1);
            return true;
        case kKeyDown:
            StepRow(+1);
            return true;
        case kKeyUp:
            StepRow(-1);
            return true;
        case kKeySpace:
        case kKeyEnter:
            Press();
            return true;
        default:
            return false;
    }
}

void AccessController::Pad(PadButton button) {
    if (context_.Access.Highlight()) {
        switch (button) {
            case PadButton::A:
                Key(kKeySpace);
                break;
            case PadButton::Up:
                Key(kKeyUp);
                break;
            case PadButton::Down:
                Key(kKeyDown);
                break;
            case PadButton::Left:
                Key(kKeyLeft);
                break;
            case PadButton::Right:
                Key(kKeyRight);
                break;
            case PadButton::B:
            case PadButton::Back:
                break;
        }
        return;
    }
    switch (button) {
        case PadButton::A:
            if (const auto at = layer_.MousePosition()) layer_.MapMouseClick(at->first, at->second);
            break;
        case PadButton::Up:
            MovePointer(0, -kPadStep);
            break;
        case PadButton::Down:
            MovePointer(0, kPadStep);
            break;
        case PadButton::Left:
            MovePointer(-kPadStep, 0);
            break;
        case PadButton::Right:
            MovePointer(kPadStep, 0);
            break;
        case PadButton::B:
        case PadButton::Back:
            break;
    }
}

void AccessController::MovePointer(int dx, int dy) {
    // A pointer that has never been anywhere starts in the middle of the frame.
    const auto at =
        layer_.MousePosition().value_or(std::pair<int16_t, int16_t>{kScreenWidth / 2, kScreenHeight / 2});
    const int x = std::clamp(at.first + dx, 0, kScreenWidth - 1);
    const int y = std::clamp(at.second + dy, 0, kScreenHeight - 1);
    layer_.MapMouseCoords(SaturateInt16(x), SaturateInt16(y));
}

void AccessController::Stick(double x, double y) {
    stickX_ = std::abs(x) < kStickDeadZone ? 0 : std::clamp(x, -1.0, 1.0);
    stickY_ = std::abs(y) < kStickDeadZone ? 0 : std::clamp(y, -1.0, 1.0);
    if (context_.Access.Highlight()) {
        // A push moves the highlight once; the stick must come back before the next.
        const bool pushed = std::max(std::abs(stickX_), std::abs(stickY_)) >= kStickPush;
        if (pushed && !stickHeld_) {
            if (std::abs(stickX_) >= std::abs(stickY_)) {
                Key(stickX_ > 0 ? kKeyRight : kKeyLeft);
            } else {
                Key(stickY_ > 0 ? kKeyDown : kKeyUp);
            }
        }
        stickHeld_ = pushed;
        return;
    }
    const bool moving = stickX_ != 0 || stickY_ != 0;
    if (moving && stickTimer_ == 0) {
        stickTimer_ = context_.timers.Start(kStickTickMs, [this](uint32_t) { StickTick(); });
    } else if (!moving && stickTimer_ != 0) {
        context_.timers.Kill(stickTimer_);
        stickTimer_ = 0;
        stickCarryX_ = stickCarryY_ = 0;
    }
}

void AccessController::StickTick() {
    const double step = kStickSpeed * static_cast<double>(kStickTickMs) / 1000.0;
    stickCarryX_ += stickX_ * step;
    stickCarryY_ += stickY_ * step;
    const int dx = static_cast<int>(stickCarryX_), dy = static_cast<int>(stickCarryY_);
    stickCarryX_ -= dx;
    stickCarryY_ -= dy;
    if (dx != 0 || dy != 0) MovePointer(dx, dy);
}

void AccessController::Start() {
    Stop();
    const AccessSettings& access = context_.Access;
    if (!access.scan) return;
    const int seconds =
        std::clamp(access.scanSeconds, AccessSettings::kFastestScan, AccessSettings::kSlowestScan);
    scanTimer_ = context_.timers.Start(seconds * 1000LL, [this](uint32_t) { ScanStep(); });
}

void AccessController::Stop() {
    for (uint32_t* timer : {&scanTimer_, &stickTimer_}) {
        if (*timer != 0) context_.timers.Kill(*timer);
        *timer = 0;
    }
}

std::string AccessController::Caption() const {
    return context_.Access.captions ? context_.Captions.Current() : "";
}

void AccessController::Draw(GraphicsBackEnd& graphics) {
    if (context_.Access.Highlight()) {
        if (const auto spot = Highlighted()) DrawHighlight(graphics, *spot);
    }
    const std::string words = Caption();
    if (!words.empty()) DrawCaption(graphics, words);
}

void AccessController::DrawHighlight(GraphicsBackEnd& graphics, const AccessSpot& spot) {
    Outline(graphics, spot.x, spot.y, spot.w, spot.h, 1, kHighlightEdge);
    Outline(graphics, spot.x - 1, spot.y - 1, spot.w + 2, spot.h + 2, kHighlightWidth, kHighlightColour);
    Outline(graphics, spot.x - 1 - kHighlightWidth, spot.y - 1 - kHighlightWidth,
            spot.w + 2 + 2 * kHighlightWidth, spot.h + 2 + 2 * kHighlightWidth, 1, kHighlightEdge);
}

void AccessController::DrawCaption(GraphicsBackEnd& graphics, const std::string& words) {
    // The words are painted once for as long as they stay the same.
    if (words != bandWords_ || band_.width == 0) {
        bandWords_ = words;
        band_ = Frame();
        if (context_.PaintOffScreen) {
            FormContent content;
            content.width = kScreenWidth;
            content.height = kBandHeight;
            content.background = kBandColour;
            FormLabel label{"caption", 16,          8,    kScreenWidth - 32, kBandHeight - 16, words,
                            "Arial",   kBandPoints, true, kBandText};
            label.centred = true;
            label.wrap = true;
            content.labels.push_back(label);
            band_ = context_.PaintOffScreen(content);
        }
    }
    if (band_.width > 0) graphics.DrawOverlay(band_, 0, kScreenHeight - band_.height);
}

}  // namespace pellavan
