#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/ElementEntry.h"
#include "platform/services/ContentFile.h"

namespace veka {

/// A layout file (`data/ui/<screen>.json`, `data/levels/<level>.json`), read and checked whole: each
/// section that has "elements" is a tree of named elements; other sections are left to their readers.
class LayoutFile {
public:
    struct Section {
        std::string name;
        std::vector<ElementEntry> elements;
        /// Every element of the section by name.
        std::map<std::string, const ElementEntry*> byName;
    };

    /// Reads `data/<relative>`, once per engine; throws `ContentError` for a damaged file.
    static std::shared_ptr<const LayoutFile> Load(const std::string& relative);
    /// Forgets every file read, so that the next use reads them again.
    static void Forget();
    static std::shared_ptr<const LayoutFile> Parse(const std::string& text, const std::string& name,
                                                   const Theme& theme);

    const std::string& name() const { return content_.name(); }
    ContentNode root() const { return content_.root(); }
    /// The section's elements; fails when the file has no such section.
    const Section& GetSection(const std::string& section) const;

private:
    LayoutFile() = default;
    static std::shared_ptr<const LayoutFile> Read(ContentFile content, const Theme& theme);
    void ReadElements(const ContentNode& list, const Theme& theme, Section& section,
                      std::vector<ElementEntry>& into);
    ElementEntry ReadElement(const ContentNode& node, const Theme& theme, Section& section);

    ContentFile content_;
    std::map<std::string, std::unique_ptr<Section>> sections_;
};

}  // namespace veka
