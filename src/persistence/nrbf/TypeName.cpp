/*
 * Copies a type name character by character while cutting out version, culture and key qualifiers,
 * and takes an assembly's name up to its first comma.
 */
#include "persistence/nrbf/TypeName.h"

namespace veka::nrbf {

namespace {
bool StartsAt(std::string_view s, size_t i, std::string_view word) { return s.substr(i, word.size()) == word; }
}  // namespace

std::string NormalizeTypeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    size_t i = 0;
    while (i < name.size()) {
        if (name[i] == ',') {
            size_t j = i + 1;
            while (j < name.size() && name[j] == ' ') ++j;
            // Other commas are copied, so "A, B, Version=1, Culture=x]" becomes "A, B]"; the skip
            // stops at the bracket, which closes a generic argument and must stay.
            if (StartsAt(name, j, "Version=") || StartsAt(name, j, "Culture=") || StartsAt(name, j, "PublicKeyToken=")) {
                while (j < name.size() && name[j] != ',' && name[j] != ']') ++j;
                i = j;
                continue;
            }
        }
        out.push_back(name[i++]);
    }
    return out;
}

std::string_view AssemblySimpleName(std::string_view assembly) {
    const size_t comma = assembly.find(',');
    std::string_view s = assembly.substr(0, comma);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace veka::nrbf
