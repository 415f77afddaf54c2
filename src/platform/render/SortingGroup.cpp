/*
 * Translates the group's layer between name and stored id; an unknown name gives id 0.
 */
#include "platform/render/SortingGroup.h"

#include "platform/render/SortingLayer.h"

namespace veka {

void SortingGroup::SetSortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }
std::string SortingGroup::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }

}  // namespace veka
