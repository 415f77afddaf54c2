/*
 * Reads the platform headers as text, line by line, and reports each line that includes a physics
 * library header, with its path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "veka/BuildInfo.h"

namespace veka {
namespace {

// Bullet and Box2D are the engine's own business: no header the game can include pulls them in.
TEST(PublicHeadersTest, NoEngineHeaderIncludesBulletOrBox2D) {
    const std::filesystem::path root = std::filesystem::path(build::kSourceRoot) / "src" / "platform";
    const std::filesystem::path internal = root / "physics" / "internal";
    // The capital letter after bt is required, so an include of btBoxShape.h matches while one of
    // btree.h does not.
    const std::regex library(R"(#\s*include\s*[<"](box2d/|bt[A-Z]\w*\.h|BulletCollision/|BulletDynamics/|LinearMath/))");
    int headers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        // Only the direct parent is compared, so a header in a subfolder of internal is still
        // searched.
        if (entry.path().parent_path() == internal) continue;
        ++headers;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) EXPECT_FALSE(std::regex_search(line, library)) << entry.path() << ": " << line;
    }
    // Without this, a walk that found no header would pass.
    EXPECT_GT(headers, 0);
}

}  // namespace
}  // namespace veka
