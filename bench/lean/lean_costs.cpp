// Veka against the floor program, in one run, interleaved: start-up to the interactive main menu, peak resident
// memory at the menu and in every level, the processor time of an untouched start tutorial, and the save
// codec's decoding against its encoding. Run under a display (xvfb-run -a); pin it with taskset, since the
// children keep the parent's cores.
//   veka_lean_costs [--rounds N] [--levels OTAGE,CASCADE…] [--veka PATH] [--floor PATH]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "persistence/SaveCodec.h"
#include "samples/SampleSave.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A child process whose standard error is read for a line.
struct Child {
    // -1 while there is no child to wait for: before Start, when pipe or fork failed, and again
    // after Stop.
    pid_t pid = -1;
    // The read end of the child's standard error, non-blocking. Stop() closes it.
    int err = -1;
    Clock::time_point started;

    // Runs args[0] as a path, without a search through PATH. If the pipe can't be made, the
    // returned child has pid -1.
    static Child Start(const std::vector<std::string>& args) {
        Child c;
        int fds[2];
        if (pipe(fds) != 0) return c;
        // Taken before the fork, so that a start-up time includes creating the process and loading
        // the program.
        c.started = Clock::now();
        c.pid = fork();
        if (c.pid == 0) {
            dup2(fds[1], 2);
            // Standard output is thrown away; only standard error goes to the pipe.
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            close(fds[0]);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves without running the parent's exit
            // handlers or flushing its copied output buffers a second time.
            _exit(127);
        }
        // The parent must give up its write end. Otherwise a read would never report end of file,
        // and WaitFor could not notice that the child has exited.
        close(fds[1]);
        c.err = fds[0];
        fcntl(c.err, F_SETFL, O_NONBLOCK);
        return c;
    }

    /// Milliseconds from the start to a standard-error line holding `text`; negative on time-out or exit.
    double WaitFor(const std::string& text, double timeoutMs) {
        // Collects all output so far, so a text split between two reads is still found.
        std::string seen;
        while (true) {
            const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            if (elapsed > timeoutMs) return -1;
            pollfd p{err, POLLIN, 0};
            // Waits at most 5 ms for output, which avoids a busy loop and still lets the time-out
            // be tested often.
            poll(&p, 1, 5);
            char buf[4096];
            ssize_t n;
            while ((n = read(err, buf, sizeof buf)) > 0) seen.append(buf, size_t(n));
            // Tested before the end of file below, so a child that prints the text and exits at
            // once still counts as ready.
            if (seen.find(text) != std::string::npos)
                return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            // 0 is end of file: every write end is closed. An empty pipe gives -1 instead, and the
            // loop goes on.
            if (n == 0) return -1;
        }
    }

    /// Keeps its standard error from filling up while it runs.
    void Drain() {
        char buf[4096];
        while (read(err, buf, sizeof buf) > 0) {
        }
    }

    void Stop() {
        // Needed before kill(): a pid of -1 would signal every process the user may signal, and 0
        // the program's own group.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        // Allows up to 200 waits of 10 ms, about two seconds, for an orderly exit, then kills.
        // Either way waitpid collects the child so that no zombie is left.
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(err);
        pid = -1;
    }
};

// Finds the line that begins with key, which includes the colon. atof skips the blanks and stops
// at the unit: "VmHWM:   204800 kB" gives 204800, or 200 MiB for the callers. A missing process or
// key gives 0.
double StatusKiB(pid_t pid, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key));
    return 0;
}

/// Processor seconds of every thread of the process.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // The second field is the program name in brackets and may itself hold blanks or brackets, so
    // counting starts after the last closing one.
    const auto close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    // The first word after the name is field 3. Fields 14 and 15 are user and system time in clock
    // ticks.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    // At 100 ticks a second, 150 user and 50 system ticks make 2 seconds.
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

int SharedLibraries(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    // A library appears in the map once for each mapped segment; the set counts its path once.
    std::set<std::string> libs;
    for (std::string line; std::getline(in, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) libs.insert(path);
    }
    return int(libs.size());
}

void Sleep(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

// Works on its own copy, so the caller's order stays. For an even count it takes the mean of the
// middle two, which with the default two rounds is the plain average. An empty list gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// A fresh data folder for one run of the game. In main it is declared before the child, which is
// stopped before the folder is removed.
struct Dir {
    fs::path path;
    Dir() {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable
        // array.
        char name[] = "/tmp/veka-lean-XXXXXX";
        path = mkdtemp(name);
    }
    ~Dir() {
        // With an error code remove_all reports a failure there instead of throwing from a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

struct Figures {
    std::vector<double> startMs, menuMiB, libs;
};

/// Save codec: best of several interleaved blocks of each, in microseconds.
void SaveCodecRatio(double& encodeUs, double& decodeUs) {
    const auto save = veka::SampleFullSave();
    std::vector<uint8_t> bytes;
    veka::EncodeSave(*save, bytes);
    // A separate copy for decoding, because the timed encodings keep writing into bytes.
    const std::vector<uint8_t> stream = bytes;
    encodeUs = decodeUs = 1e300;
    constexpr int kRepeats = 200;
    // Encoding and decoding alternate so that a change in machine load touches both. The fastest
    // of 15 blocks is kept, since interference only adds time.
    for (int block = 0; block < 15; ++block) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRepeats; ++i) veka::EncodeSave(*save, bytes);
        auto t1 = Clock::now();
        for (int i = 0; i < kRepeats; ++i) {
            auto decoded = veka::DecodeSave(stream);
            if (!decoded) {
                std::fprintf(stderr, "the sample save does not decode: %s\n", decoded.error().message.c_str());
                std::exit(1);
            }
        }
        auto t2 = Clock::now();
        encodeUs = std::min(encodeUs, std::chrono::duration<double, std::micro>(t1 - t0).count() / kRepeats);
        decodeUs = std::min(decodeUs, std::chrono::duration<double, std::micro>(t2 - t1).count() / kRepeats);
    }
    std::printf("save codec (%zu bytes): encode %.1f us, decode %.1f us\n", stream.size(), encodeUs, decodeUs);
}

// Only a label for the table: a limit that is passed does not change the exit code.
const char* Verdict(bool ok) { return ok ? "ok" : "OVER"; }

}  // namespace

int main(int argc, char** argv) {
    // The default paths start from this program's own location, so they hold whatever the working
    // directory is.
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    std::string veka = (here / "../../src/app/veka").lexically_normal();
    std::string floorProgram = (here / "veka_floor_window").string();
    int rounds = 2;
    std::vector<std::string> levels = {"OTAGE",  "SAMOURAI", "PASSERELLE", "CASCADE",      "PIRATE",
                                       "BARQUE", "VOLEUR",   "WAGONNET",   "SURVEILLANCE", "MERCENAIRE"};
    // Options are read as pairs of key and value. A last key without a value is ignored, and an
    // unknown key is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--rounds") rounds = std::max(1, std::atoi(value.c_str()));
        else if (key == "--veka") veka = value;
        else if (key == "--floor") floorProgram = value;
        else if (key == "--levels") {
            // The list replaces the default: "OTAGE,CASCADE" measures just those two levels.
            levels.clear();
            std::stringstream s(value);
            for (std::string l; std::getline(s, l, ',');) levels.push_back(l);
        }
    }
    if (!getenv("DISPLAY")) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }
    std::printf("veka %s\nfloor %s\nload at start %s, %d rounds\n", veka.c_str(), floorProgram.c_str(), Load().c_str(),
                rounds);
    // The same 1280x720 as the floor program's window, so both sides pay for equally large
    // buffers.
    const std::vector<std::string> window = {"--windowed", "--size", "1280x720", "--verbose"};

    Figures game, floor;
    std::vector<double> floorFillMiB, floorFillCpu, floorQuadMiB;
    std::map<std::string, std::vector<double>> levelMiB, cardCpu;
    for (int round = 0; round < rounds; ++round) {
        // Start-up and the main menu, the two programs in turns (the first alternates).
        for (int k = 0; k < 2; ++k) {
            // In round 0 the game goes first, in round 1 the floor, so neither always gains from
            // caches the other has warmed.
            const bool isGame = (k + round) % 2 == 0;
            Dir data;
            std::vector<std::string> args;
            if (isGame) {
                args = {veka};
                args.insert(args.end(), window.begin(), window.end());
                args.insert(args.end(), {"--skip-intro", "--data-dir", data.path.string()});
            } else {
                args = {floorProgram, "once"};
            }
            Child c = Child::Start(args);
            const double ms = c.WaitFor(isGame ? "main menu ready" : "floor ready", 30000);
            Sleep(2000);
            c.Drain();
            Figures& f = isGame ? game : floor;
            // A time-out or early exit is negative and left out of the median. The memory and
            // library figures are recorded all the same.
            if (ms > 0) f.startMs.push_back(ms);
            // VmHWM is the highest resident size so far, so start-up peaks are included. It has to
            // be read before Stop(), after which the process entry is gone.
            f.menuMiB.push_back(StatusKiB(c.pid, "VmHWM:") / 1024);
            f.libs.push_back(SharedLibraries(c.pid));
            c.Stop();
        }
        {
            Child c = Child::Start({floorProgram, "fill"});
            c.WaitFor("floor ready", 30000);
            Sleep(1000);
            const double cpu0 = CpuSeconds(c.pid);
            Sleep(5000);
            c.Drain();
            // The 5 matches the seconds slept between the two readings: 0.25 processor seconds are
            // 5 percent of one core.
            floorFillCpu.push_back((CpuSeconds(c.pid) - cpu0) / 5 * 100);
            floorFillMiB.push_back(StatusKiB(c.pid, "VmHWM:") / 1024);
            c.Stop();
        }
        // The floor drawing one textured quad: what any picture on the software renderer costs.
        {
            Child c = Child::Start({floorProgram, "quad"});
            c.WaitFor("floor ready", 30000);
            Sleep(2000);
            c.Drain();
            floorQuadMiB.push_back(StatusKiB(c.pid, "VmHWM:") / 1024);
            c.Stop();
        }
        // Each level opened on its own, its start tutorial left untouched.
        for (const std::string& level : levels) {
            Dir data;
            std::vector<std::string> args = {veka};
            args.insert(args.end(), window.begin(), window.end());
            args.insert(args.end(), {"--scene", level, "--data-dir", data.path.string()});
            Child c = Child::Start(args);
            // Three seconds for the level to load, outside the processor reading but still part of
            // the peak memory.
            Sleep(3000);
            c.Drain();
            const double cpu0 = CpuSeconds(c.pid);
            Sleep(10000);
            c.Drain();
            // Over ten seconds, 0.4 processor seconds make 4 percent, which is within the limit of
            // 5 used in the table.
            cardCpu[level].push_back((CpuSeconds(c.pid) - cpu0) / 10 * 100);
            levelMiB[level].push_back(StatusKiB(c.pid, "VmHWM:") / 1024);
            c.Stop();
        }
    }

    const double floorStart = Median(floor.startMs), gameStart = Median(game.startMs);
    const double floorMenu = Median(floor.menuMiB), gameMenu = Median(game.menuMiB);
    const double floorFill = Median(floorFillMiB), floorQuad = Median(floorQuadMiB);
    std::printf("\n%-28s %10s %10s %8s\n", "", "veka", "floor", "ratio");
    // The limit is a ratio of medians: 900 ms against a floor of 400 ms is 2.25x and passes, 1100
    // ms is 2.75x and does not.
    std::printf("%-28s %8.0f ms %8.0f ms %7.2fx  %s (at most 2.5x)\n", "start-up to the main menu", gameStart, floorStart,
                gameStart / floorStart, Verdict(gameStart <= 2.5 * floorStart));
    std::printf("%-28s %7.0f MiB %7.0f MiB %7.2fx  %s (at most 1.3x)\n", "peak memory, main menu", gameMenu, floorMenu,
                gameMenu / floorMenu, Verdict(gameMenu <= 1.3 * floorMenu));
    // The same game figure as in the row above, now against the floor that also compiles a shader
    // and draws a texture.
    std::printf("%-28s %7.0f MiB %7.0f MiB %7.2fx  %s (at most 1.3x the floor drawing one picture)\n",
                "peak memory, main menu", gameMenu, floorQuad, gameMenu / floorQuad, Verdict(gameMenu <= 1.3 * floorQuad));
    std::printf("%-28s %10.0f %10.0f\n", "shared libraries mapped", Median(game.libs), Median(floor.libs));
    std::printf("%-28s %21.0f MiB, %.1f %% of a core at 60 fps\n", "floor filling at 60 fps", floorFill,
                Median(floorFillCpu));
    double worstMiB = 0, worstCpu = 0;
    for (const std::string& level : levels) {
        // Levels are compared with the floor that keeps presenting frames and with the one that
        // draws a picture, not with the single cleared frame used for the menu.
        const double mib = Median(levelMiB[level]), cpu = Median(cardCpu[level]);
        worstMiB = std::max(worstMiB, mib);
        worstCpu = std::max(worstCpu, cpu);
        std::printf("%-14s peak %5.0f MiB %5.2fx  %s  %5.2fx the picture floor  %s   untouched card %5.1f %% of a core  %s\n",
                    level.c_str(), mib, mib / floorFill, Verdict(mib <= 1.3 * floorFill), mib / floorQuad,
                    Verdict(mib <= 1.3 * floorQuad), cpu, Verdict(cpu <= 5.0));
    }
    double encodeUs = 0, decodeUs = 0;
    SaveCodecRatio(encodeUs, decodeUs);
    // Below 1 means that decoding is faster than encoding. The ratio uses the best block of each,
    // which need not be the same block.
    std::printf("save decode against encode  %.2fx  %s (at most 2x)\n", decodeUs / encodeUs,
                Verdict(decodeUs <= 2 * encodeUs));
    std::printf("floor drawing one picture %.0f MiB\nworst level %.2fx the floor's memory (%.2fx the picture floor), worst card %.1f %% of a core\nload at end %s\n",
                floorQuad, worstMiB / floorFill, worstMiB / floorQuad, worstCpu, Load().c_str());
    return 0;
}
