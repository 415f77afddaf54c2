/*
 * Runs the layer checker twice: on the real source tree, which must come back without a violation,
 * and on a fixture tree, whose violations must come back exactly.
 */
#include <gtest/gtest.h>

#include "LayerCheck.h"

namespace {

const std::filesystem::path kTree = VEKA_SOURCE_ROOT;
const std::filesystem::path kFixture = std::filesystem::path(VEKA_SOURCE_ROOT) / "tests/layers/fixture";

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST(Layers, TheTreeKeepsItsOrder) {
    const auto order = veka::layers::FolderOrder(kTree);
    // An empty order would make front() and back() undefined, so a fatal check on the size comes
    // first.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order.front(), "platform");
    EXPECT_EQ(order.back(), "app");
    const auto violations = veka::layers::Violations(kTree);
    EXPECT_TRUE(violations.empty()) << Join(violations);
}

TEST(Layers, UpwardIncludesLinksAndOtherLevelsAreNamed) {
    // Joined into one string, a missing, extra or reordered line fails the comparison.
    EXPECT_EQ(Join(veka::layers::Violations(kFixture)),
              "src/common/CMakeLists.txt:1: common links veka_tournament, which comes after it\n"
              "src/common/Record.h:3: common includes tournament/Controller.h, which comes after it\n"
              "src/levels/a/A.cpp:2: level a includes level b\n"
              "src/levels/a/A.cpp:3: levels includes tournament/GameManager.h outside mission/MissionContext.cpp\n");
}

}  // namespace
