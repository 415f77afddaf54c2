// Writes the seed corpus: valid saves of every shape the game and other runtimes write.
#include <cstdio>
#include <string>

#include "samples/SampleSave.h"
#include "persistence/SaveCodec.h"

int main(int argc, char** argv) {
    // The one argument is the output folder. It must exist already, since fopen creates files but
    // not folders.
    if (argc < 2) return 2;
    const std::string dir = argv[1];
    // Must outlive the loop, because the seed table keeps only a pointer to it. The same full save
    // is written under three profiles, so those seeds differ in form and not in content.
    const veka::SaveProfile older{"mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089",
                                  veka::SaveProfile::EnumComparer::Default, true};
    const struct {
        const char* name;
        std::shared_ptr<veka::SaveData> save;
        const veka::SaveProfile* profile;
    } seeds[] = {{"fresh", std::make_shared<veka::SaveData>(), &veka::SaveProfile::Game()},
                 {"full", veka::SampleFullSave(), &veka::SaveProfile::Game()},
                 {"full-later-runtime", veka::SampleFullSave(), &veka::SaveProfile::Mono()},
                 {"full-older-runtime", veka::SampleFullSave(), &older}};
    for (const auto& s : seeds) {
        std::vector<uint8_t> bytes;
        veka::EncodeSave(*s.save, bytes, *s.profile);
        // Binary mode keeps every byte as encoded; a file of the same name is replaced.
        if (FILE* f = std::fopen((dir + "/" + s.name + ".gd").c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    return 0;
}
