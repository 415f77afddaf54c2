/*
 * Keeps the sorting layers in one table whose order is the drawing order. Ids come from a counter
 * and are what other objects store; lookups scan the table and fall back to "Default".
 */
#include "platform/render/SortingLayer.h"

namespace veka {

namespace {
std::vector<SortingLayer::Entry>& Table() {
    static std::vector<SortingLayer::Entry> table{{0, "Default"}};
    return table;
}
int& NextId() {
    static int next = 1;
    return next;
}
}  // namespace

// Adding "A", "B" and "A" again to a fresh table returns 1, 2 and 1.
int SortingLayer::Add(const std::string& name) {
    for (const auto& e : Table())
        if (e.name == name) return e.id;
    Table().push_back({NextId()++, name});
    return Table().back().id;
}

int SortingLayer::NameToID(const std::string& name) {
    for (const auto& e : Table())
        if (e.name == name) return e.id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& e : Table())
        if (e.id == id) return e.name;
    return "Default";
}

bool SortingLayer::IsValid(int id) {
    for (const auto& e : Table())
        if (e.id == id) return true;
    return false;
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& t = Table();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].id == id) return int(i);
    // This ends because id 0 is in the table from the start and after Reset.
    return GetLayerValueFromID(0);
}

const std::vector<SortingLayer::Entry>& SortingLayer::layers() { return Table(); }

void SortingLayer::Reset() {
    Table() = {{0, "Default"}};
    NextId() = 1;
}

}  // namespace veka
