#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/StoragePaths.h"
#include "platform/video/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/video/web/WebVideoDecoder.h"

namespace veka {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Box(const std::string& type, const std::string& body) {
    const uint32_t n = uint32_t(body.size() + 8);
    std::string out{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return out + type + body;
}

// The browser's decoder takes size and length from the header, before the page's element has loaded: they
// must be what FFmpeg reads from the same shipped files.
TEST(WebVideoHeader, AgreesWithFfmpegOnTheShippedVideos) {
    for (const char* name : {"videos/Intro.mp4", "videos/Credits.mp4"}) {
        const std::string file = StoragePaths::ContentRoot() + "/assets/" + name;
        FfmpegVideoDecoder ffmpeg;
        std::string error;
        ASSERT_TRUE(ffmpeg.Open(file, error)) << error;
        WebVideoDecoder::Header h;
        ASSERT_TRUE(WebVideoDecoder::ReadHeader(ReadFile(file), h, error)) << name << ": " << error;
        EXPECT_EQ(h.width, ffmpeg.width()) << name;
        EXPECT_EQ(h.height, ffmpeg.height()) << name;
        EXPECT_NEAR(h.duration, ffmpeg.duration(), 0.1) << name;
    }
}

TEST(WebVideoHeader, RefusesDamagedFiles) {
    const std::string good = ReadFile(StoragePaths::ContentRoot() + "/assets/videos/Intro.mp4");
    std::string nested = Box("mvhd", std::string(100, '\0'));
    for (int i = 0; i < 20; ++i) nested = Box("moov", nested);
    const std::string cases[] = {
        "",
        good.substr(0, 7),
        std::string("\xff\xff\xff\xffmoov", 8),                  // a box longer than the file
        std::string("\0\0\0\1moov\xff\xff\xff\xff\xff\xff\xff\xff", 16),  // a 64-bit size past the end
        std::string("\0\0\0\4moov", 8),                          // a box shorter than its own header
        nested,                                                  // containers nested without end
        Box("moov", Box("mvhd", std::string(100, '\0'))),        // no track, no length
        Box("ftyp", "isom"),
    };
    for (const std::string& bytes : cases) {
        WebVideoDecoder::Header h;
        std::string error;
        EXPECT_FALSE(WebVideoDecoder::ReadHeader(bytes, h, error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
    // Every cut of a real file is refused or read, never read past its end.
    for (size_t cut = 0; cut < good.size(); cut += good.size() / 97 + 1) {
        WebVideoDecoder::Header h;
        std::string error;
        WebVideoDecoder::ReadHeader(good.substr(0, cut), h, error);
    }
}

}  // namespace
}  // namespace veka
