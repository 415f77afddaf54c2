/*
 * Builds the scene table from JSON, checking it as it reads so that a bad file stops the load
 * instead of giving a half-filled table. Level indices come first, then the loading settings, then
 * the optional default Back elements. A failed check leaves through `Fail`, and the code after it
 * relies on that.
 */
#include "scenes/SceneTable.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/services/ContentFile.h"

namespace veka {

namespace {

template <class E>
std::vector<std::string> Names() {
    return std::vector<std::string>(EnumNames<E>::names.begin(), EnumNames<E>::names.end());
}

}  // namespace

SceneTable SceneTable::Load() { return Parse(ContentFile::Load(kFile)); }

SceneTable SceneTable::Parse(const ContentFile& file) {
    SceneTable t;
    const ContentNode root = file.root();
    const ContentNode map = root["LevelMap"];
    if (!map.json().is_object()) map.Fail("an object of level name to scene index");
    std::set<int32_t> used;
    for (int32_t l = 0; l < EnumCount<Level>(); ++l) {
        const std::string name(EnumName(Level(l)));
        const ContentNode entry = map[name];
        const int32_t index = entry.Int(0, 1000);
        // `insert` reports false for an index already taken, so two levels both mapped to 3 fail
        // at the second.
        if (!used.insert(index).second) entry.Fail("a scene index no other level uses");
        t.LevelMap.Insert(Level(l), index);
    }
    // The loop above goes through the known levels; this one catches extra keys, such as a
    // misspelt name, that it never looks up.
    for (auto it = map.json().begin(); it != map.json().end(); ++it)
        if (!ParseEnum<Level>(it.key())) map[it.key()].Fail("a level name (no such level)");

    const ContentNode loading = root["loading"];
    t.waitOnLoadEnd = loading["waitOnLoadEnd"].Float();
    if (t.waitOnLoadEnd < 0.f || t.waitOnLoadEnd > 10.f) loading["waitOnLoadEnd"].Fail("seconds from 0 to 10");
    t.loadSceneMode = LoadSceneMode(loading["loadSceneMode"].Enum({"Single", "Additive"}));
    // `Enum` gives the position of the matched name, so this array and the name list must keep the
    // same order.
    static const ThreadPriority priorities[] = {ThreadPriority::Low, ThreadPriority::BelowNormal, ThreadPriority::Normal,
                                                ThreadPriority::High};
    t.loadThreadPriority = priorities[loading["loadThreadPriority"].Enum({"Low", "BelowNormal", "Normal", "High"})];

    if (root.Has("back")) {
        const ContentNode back = root["back"];
        if (!back.json().is_object()) back.Fail("an object of level name to Back element");
        for (auto it = back.json().begin(); it != back.json().end(); ++it) {
            const ContentNode entry = back[it.key()];
            const auto level = ParseEnum<Level>(it.key());
            // `*level` is read below, so an unknown name must not get past this line.
            if (!level) entry.Fail("a level name (no such level)");
            Back b;
            b.kind = Back::Kind(entry["kind"].Enum({"NavigationScene", "BackToPrincipalMenu", "BackToSelectCharacter"}));
            b.backLevel = Level(entry["backLevel"].Enum(Names<Level>()));
            // A missing `loadType` counts as position 0, the same as NORMAL.
            b.loadType = LevelManager::LoadType(entry.Has("loadType") ? entry["loadType"].Enum({"NORMAL", "ASYNC", "LOADING"}) : 0);
            if (entry.Has("onceStarted")) b.onceStarted = Level(entry["onceStarted"].Enum(Names<Level>()));
            t.back.Insert(*level, b);
        }
    }
    return t;
}

}  // namespace veka
