#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace veka {

/// The platform log: fixed texts to the log file, warnings and errors also to stderr, with a capture for tests.
class Log {
public:
    /// Info: diagnostics, to the log file only (and to stderr when verbose). Warning, Error: to both.
    /// Trace: the running account of play (hits, sounds, pauses), to the log file only, even when verbose.
    enum class Level { Info, Warning, Error, Trace };

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Trace(std::string_view text) { Write(Level::Trace, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);

    /// Opens (appends to) the log file; lines are flushed as they are written. A file grown past
    /// `kMaxFileBytes` is first moved to "<path>.1" (replacing the one before).
    static bool OpenFile(const std::string& path);
    static constexpr uintmax_t kMaxFileBytes = 1u << 20;
    static void CloseFile();
    /// Silences stderr (the log file and captures still receive every line).
    static void SetQuiet(bool quiet);
    /// Shows info lines on stderr too (`--verbose`).
    static void SetVerbose(bool verbose);

    /// Records every line written while alive; nests.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& Lines() const { return lines_; }
        /// True when some captured line contains `fragment`.
        bool Contains(std::string_view fragment) const;
        size_t Count(std::string_view fragment) const;
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<std::string> lines_;
        Capture* previous_;
    };
};

}  // namespace veka
