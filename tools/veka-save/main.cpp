// veka-save: inspect, write and check save files.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "persistence/SaveCodec.h"
#include "persistence/SaveJson.h"
#include "platform/services/AtomicFile.h"

using namespace veka;

namespace {

// Each path that returns false sets error first, so callers can print it as it is. The contents of
// out are only meaningful after true.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    std::error_code ec;
    // Some systems let a directory be opened as a stream, so it is refused by name here. A path
    // that does not exist passes on to the open below and gets its message.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        error = path + " is not a file";
        return false;
    }
    // Opening at the end lets tellg give the size, and seekg then goes back to the start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const auto size = static_cast<size_t>(in.tellg());
    // Checked before the buffer is sized, so an oversized file costs no memory. A failed tellg
    // gives -1, which becomes a huge size_t and stops here too.
    if (size > nrbf::StreamLimits{}.maxStreamBytes) {
        error = path + " is larger than " + std::to_string(nrbf::StreamLimits{}.maxStreamBytes) + " bytes";
        return false;
    }
    out.resize(size);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

int Dump(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    // The comma expression prints the message and then yields 1, the exit status.
    if (!ReadFile(file, bytes, error)) return std::cerr << "veka-save: " << error << "\n", 1;
    auto save = DecodeSave(bytes);
    if (!save) return std::cerr << "veka-save: " << file << ": " << save.error().Describe() << "\n", 1;
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD instead of throwing. Such
    // a string does not come back unchanged when the JSON is written to a save.
    std::cout << SaveToJson(**save).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
}

int Write(const std::string& jsonFile, const std::string& file) {
    std::ifstream in(jsonFile);
    if (!in) return std::cerr << "veka-save: cannot open " << jsonFile << "\n", 1;
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(in);
    } catch (const std::exception& e) {
        return std::cerr << "veka-save: " << jsonFile << ": " << e.what() << "\n", 1;
    }
    auto save = SaveFromJson(json);
    if (!save) return std::cerr << "veka-save: " << jsonFile << ": " << save.error().Describe() << "\n", 1;
    std::vector<uint8_t> bytes;
    try {
        // The whole save is encoded in memory before the target is touched, so an error up to here
        // leaves an existing save unchanged.
        EncodeSave(**save, bytes);
    } catch (const nrbf::StreamLimitExceeded& e) {
        return std::cerr << "veka-save: " << jsonFile << ": " << e.what() << "; " << file << " is left as it was\n", 1;
    }
    // A run killed mid-write left its temporary beside the file: gone before and after this one.
    const std::filesystem::path target(file);
    // A bare file name has an empty parent path, so the current folder is named explicitly.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    AtomicFile::RemoveStaleTemporaries(folder, target.filename().string());
    std::string error;
    // The result is kept until the second cleanup has run, so a failed write is tidied up as well
    // before it is reported.
    const bool wrote = AtomicFile::Write(file, bytes, &error);
    AtomicFile::RemoveStaleTemporaries(folder, target.filename().string());
    if (!wrote) return std::cerr << "veka-save: " << error << "\n", 1;
    return 0;
}

int Check(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    // The verdict is this command's output, so it goes to standard output even when the save is
    // bad; the exit status of 1 tells scripts.
    if (!ReadFile(file, bytes, error)) return std::cout << file << ": not loadable: " << error << "\n", 1;
    auto save = DecodeSave(bytes);
    if (!save) return std::cout << file << ": not loadable: " << save.error().Describe() << "\n", 1;
    const auto& g = (*save)->gameData;
    // Any of these parts may be absent. The order of the tests guards each dereference, and an
    // absent part is reported as empty.
    const bool solo = g && g->soloData && g->soloData->HoldsTournament();
    const bool versus = g && g->versusData && g->versusData->HoldsTournament();
    std::cout << file << ": loadable; single-player tournament " << (solo ? "in progress" : "empty") << ", versus tournament "
              << (versus ? "in progress" : "empty") << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // On POSIX systems, exceeding the file size limit raises a signal that ends the process by
    // default. It has to be ignored before any write, so that the write fails with an error
    // instead.
    AtomicFile::IgnoreFileSizeSignal();
    CLI::App app{"veka-save: inspect, write and check Veka save files"};
    // Exactly one subcommand is required. That is why they can share the two strings, and why the
    // last return can only mean check.
    app.require_subcommand(1);
    std::string file, json;
    auto* dump = app.add_subcommand("dump", "print the save as JSON");
    dump->add_option("FILE", file)->required();
    auto* write = app.add_subcommand("write", "write a save from JSON");
    write->add_option("JSON", json)->required();
    write->add_option("FILE", file)->required();
    auto* check = app.add_subcommand("check", "say whether the game would load the save, and why not");
    check->add_option("FILE", file)->required();
    CLI11_PARSE(app, argc, argv);
    if (*dump) return Dump(file);
    if (*write) return Write(json, file);
    return Check(file);
}
