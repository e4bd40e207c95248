#include "logic/screen_object.h"

#include "engine/global_lookups.h"
#include "logic/logic_context.h"
#include "text/data_file_reader.h"
#include "text/string_functions.h"

namespace pellavan {

void ScreenObject::LoadObject(LoadRequest& request) {
    // A screen's data file may end in "randomhotspot_a_b_c": one of those global hotspots joins it.
    {
        const ReadingAt at(inner_->Context().Reading, request.preferencesFile, kHeaderDataLine);
        DataFileReader reader(inner_->Context(), request.dataFileName);
        std::string line;
        for (int i = 0; i < 5 && reader.Next(line);) ++i;
        if (reader.LineNumber() == 5 && ContainsIgnoreCase(line, "randomhotspot")) AddRandomHotspot(line);
    }
    // The rest loads as any object does.
    inner_->LoadObject(request);
    m_bIsToolTray = EqualsIgnoreCase(ObjectName(), "tools");
}

void ScreenObject::AddRandomHotspot(const std::string& line) {
    EngineContext& context = inner_->Context();
    const auto words = SplitWords(line, "_");
    const auto k = static_cast<double>(words.size() - 1);
    if (k < 1) return;
    context.random.Seed(context.ClockSeed());
    long long n = NearestEven(context.random.Next() * k);
    if (n == 0) n = 1;
    if (auto hotspot = GetGlobalObject(context, words[static_cast<size_t>(n)])) {
        inner_->Children().Add("", hotspot);  // unkeyed, ahead of the children the header lists
    }
}

void ScreenObject::TurnOn() {
    inner_->TurnOn();
    LayoutTools();
}

void ScreenObject::AddChildObject(const GameObjectPtr& newObject) {
    inner_->AddChildObject(newObject);
    LayoutTools();
}

void ScreenObject::RemoveChild(const std::string& Name) {
    inner_->RemoveChild(Name);
    LayoutTools();
}

void ScreenObject::Release(bool /*finalRelease*/) {
    inner_->Release(false);
}

}  // namespace pellavan
