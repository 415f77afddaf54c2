#include "app/LevelTable.h"

namespace {
// Test binaries read the content as the program does, so the level table is in place before any test.
const bool installed = (veka::LevelTable::Install(), true);
}  // namespace
