#include "SaveFixtures.h"

#include <fstream>
#include <iterator>

#include "samples/SampleSave.h"

namespace veka::test {

std::shared_ptr<SaveData> FullSave() { return SampleFullSave(); }

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace veka::test
