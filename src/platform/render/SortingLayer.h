#pragma once
#include <string>
#include <vector>

namespace veka {

/// The named sorting layers, drawn in table order ("Default" is always there).
class SortingLayer {
public:
    struct Entry {
        int id;
        std::string name;
    };
    /// Appends a layer (drawn over the earlier ones) and returns its id; an existing name returns its id.
    static int Add(const std::string& name);
    /// Id of a layer by name; unknown names are the "Default" layer (id 0).
    static int NameToID(const std::string& name);
    static std::string IDToName(int id);
    static bool IsValid(int id);
    /// Drawing rank of a layer: its position in the table.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(const std::string& name) { return GetLayerValueFromID(NameToID(name)); }
    static const std::vector<Entry>& layers();
    /// Back to the one "Default" layer.
    static void Reset();
};

}  // namespace veka
