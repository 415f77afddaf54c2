/*
 * Tests the platform services that deal with the disk, the log, translations, content files and
 * random numbers. Several of them keep process-wide state, such as the data folder override, the
 * fault hook, the loaded languages and the verbose flag, so a test that changes one of these sets
 * it back before it ends. File tests work in temporary folders that carry the process id in their
 * name. Expected failures are checked by return value or exception, and often by the message text
 * too, since that is what tells a player which file is at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/services/StoragePaths.h"

namespace veka {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("veka-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        StoragePaths::SetDataDirOverride(dir.string());
        // Forgets the values held in memory. The file is read at the first access after this, so a
        // test can still put its own file in place before it asks for a value.
        Preferences::Reload();
    }
    void TearDown() override {
        // The hook goes first so that no later write is made to fail. The reload comes after the
        // change of folder, so values from this test's folder do not reach the next test.
        AtomicFile::faultHook = nullptr;
        StoragePaths::SetDataDirOverride("");
        Preferences::Reload();
        fs::remove_all(dir);
    }
    fs::path dir;
    // Built with the fixture, so messages are caught from before SetUp on.
    Log::Capture log;
};

TEST_F(PreferencesTest, ACrashAtAnyStepOfAWriteLeavesTheOldFileReadable) {
    Preferences::SetInt("SoundGame", 1);
    ASSERT_TRUE(Preferences::Save());
    using Step = AtomicFile::Step;
    for (Step failAt : {Step::Create, Step::Write, Step::Flush, Step::Rename}) {
        // The hook is asked at each step of a write, and false makes that step fail. Here one step
        // fails per round and the others go ahead.
        AtomicFile::faultHook = [failAt](Step s) { return s != failAt; };
        Preferences::SetInt("SoundGame", 0);
        EXPECT_FALSE(Preferences::Save());
        AtomicFile::faultHook = nullptr;
        // Drops the unsaved 0 from memory, so the 1 below can only come from the file. A lost file
        // would show as the default, -1.
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("SoundGame", -1), 1) << "interrupted at step " << int(failAt);
    }
    // Interrupted after the rename: the new file is whole.
    AtomicFile::faultHook = [](Step s) { return s != Step::FlushFolder; };
    Preferences::SetInt("SoundGame", 7);
    // The result is not checked: the rename is already done, and what counts is that the file
    // reads back whole with 7.
    Preferences::Save();
    AtomicFile::faultHook = nullptr;
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("SoundGame", -1), 7);
}

TEST_F(PreferencesTest, ADamagedFileReadsAsEmptyIsLoggedAndKeptAside) {
    // Three kinds of damage: JSON cut off before its closing brace, valid JSON that is an array
    // instead of an object, and bytes that are not UTF-8.
    for (const char* junk : {"{\"SoundGame\": 1", "[1,2,3]", "\xff\xfe garbage"}) {
        std::ofstream(Preferences::FilePath(), std::ios::binary) << junk;
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("SoundGame")) << junk;
        EXPECT_EQ(Preferences::GetInt("SoundGame", 5), 5);
        EXPECT_TRUE(log.Contains("is damaged")) << junk;
        EXPECT_TRUE(fs::exists(Preferences::FilePath() + ".damaged"));
        // Cleared so that the next round has to log its own message.
        log.Clear();
    }
    // Damage does not block later saves: a new file is written and reads back normally.
    Preferences::SetInt("SoundGame", 0);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_TRUE(Preferences::HasKey("SoundGame"));
}

TEST_F(PreferencesTest, SettingADamagedFileAsideReplacesALinkPlantedThereNotItsTarget) {
    std::ofstream(dir / "victim") << "precious";
    fs::create_symlink(dir / "victim", Preferences::FilePath() + ".damaged");
    std::ofstream(Preferences::FilePath()) << "{broken";
    // The damaged file has to take the place of the link itself. Writing its content through the
    // link would overwrite "precious" in the file the link points to.
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("SoundGame"));
    EXPECT_EQ(*AtomicFile::Read((dir / "victim").string()), "precious");
    EXPECT_FALSE(fs::is_symlink(Preferences::FilePath() + ".damaged"));
    EXPECT_EQ(*AtomicFile::Read(Preferences::FilePath() + ".damaged"), "{broken");
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsSetAsideNotReplaced) {
    // A link to itself exists but cannot be opened, as an unreadable file does even for root.
    fs::create_symlink(fs::path(Preferences::FilePath()).filename(), Preferences::FilePath());
    EXPECT_EQ(Preferences::GetInt("SoundGame", 5), 5);
    EXPECT_TRUE(log.Contains("cannot be read"));
    Preferences::SetInt("SoundGame", 1);
    ASSERT_TRUE(Preferences::Save());
    // is_symlink looks at the link and does not follow it, so this shows that the unreadable entry
    // itself was moved aside before the new file was written.
    EXPECT_TRUE(fs::is_symlink(Preferences::FilePath() + ".damaged"));
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("SoundGame", 5), 1);
}

TEST_F(PreferencesTest, NumbersOutOfRangeAreIgnoredAndLogged) {
    // 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to 32 bits. Such a number
    // must count as absent, while its neighbour "Kept" still loads.
    std::ofstream(Preferences::FilePath()) << R"({"Wraps": 4294967297, "Huge": 1e300, "Kept": 3})";
    EXPECT_FALSE(Preferences::HasKey("Wraps"));
    EXPECT_FALSE(Preferences::HasKey("Huge"));
    EXPECT_EQ(Preferences::GetInt("Kept"), 3);
    EXPECT_TRUE(log.Contains("\"Wraps\"") && log.Contains("\"Huge\"") && log.Contains("out of range"));
    // A float set at run time is treated differently from a number in the file: read as an int, it
    // is clamped to the largest int instead of being dropped.
    Preferences::SetFloat("Big", 1e30f);
    EXPECT_EQ(Preferences::GetInt("Big"), std::numeric_limits<int>::max());
}

TEST(AtomicFileTest, ReadsOnlyPlainFilesOfASaneSize) {
    const fs::path dir = fs::temp_directory_path() / ("veka-read-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "plain") << "{}";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);  // opening it would wait for a writer forever
    // A device that delivers bytes without end, so reading until the end of the file would not
    // finish.
    fs::create_symlink("/dev/zero", dir / "endless");
    std::ofstream(dir / "huge").close();
    // One byte over the limit. Growing the file by resize leaves a hole on common file systems, so
    // it takes hardly any disk space.
    fs::resize_file(dir / "huge", AtomicFile::kMaxReadBytes + 1);
    EXPECT_EQ(AtomicFile::Read((dir / "plain").string()), "{}");
    for (const char* name : {"folder", "pipe", "endless", "huge", "missing"})
        EXPECT_FALSE(AtomicFile::Read((dir / name).string())) << name;
    fs::remove_all(dir);
}

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeAgainOnceItEnds) {
    const fs::path dir = fs::temp_directory_path() / ("veka-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        DataFolderLock first;
        ASSERT_EQ(first.Acquire(dir.string()), DataFolderLock::Result::held);
        // Both holders live in one process, so the lock has to tell holders apart, not just
        // processes. POSIX record locks, for one, would grant the second request.
        DataFolderLock second;
        EXPECT_EQ(second.Acquire(dir.string()), DataFolderLock::Result::busy);
        EXPECT_FALSE(second.held());
    }
    // Leaving the block above destroyed first, and that alone must free the folder. A folder that
    // does not exist gives failed instead of busy, so callers can tell the two apart.
    DataFolderLock again;
    EXPECT_EQ(again.Acquire(dir.string()), DataFolderLock::Result::held);
    EXPECT_EQ(DataFolderLock().Acquire((dir / "missing").string()), DataFolderLock::Result::failed);
    fs::remove_all(dir);
}

TEST(AtomicFileTest, ThePlayersFoldersAreMadePrivateAndAForeignOneIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("veka-private-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string why;
    ASSERT_EQ(AtomicFile::EnsurePrivateFolder((dir / "a" / "b").string(), &why), AtomicFile::FolderState::Ready) << why;
    // All three levels were missing, so the parents made on the way must be private as well, not
    // only the last folder.
    for (const fs::path& p : {dir, dir / "a", dir / "a" / "b"}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(AtomicFile::EnsurePrivateFolder((dir / "file").string(), &why), AtomicFile::FolderState::Refused);
    EXPECT_NE(why.find("is not a folder"), std::string::npos) << why;

    // A folder of another user's, or a link to one, as an attacker plants in a shared temporary folder.
    fs::path foreign = "/usr";
    // An ordinary user can take /usr, which belongs to root. Root would be its owner, so there a
    // new folder is handed to user id 65534 instead.
    if (::geteuid() == 0) {
        foreign = dir / "foreign";
        fs::create_directory(foreign);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }
    // The link belongs to this user but its target does not, so the check has to judge the folder
    // that the link leads to.
    fs::create_symlink(foreign, dir / "link");
    for (const fs::path& p : {foreign, dir / "link"}) {
        EXPECT_EQ(AtomicFile::EnsurePrivateFolder(p.string(), &why), AtomicFile::FolderState::Refused) << p;
        EXPECT_NE(why.find("belongs to another user"), std::string::npos) << why;
    }
    fs::remove_all(dir);
}

TEST(StoragePathsTest, WithoutHOMEThePlayersFilesStayInTheAccountsHome) {
    const char* saved = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // environment changes. The override is remembered too, since DataDir would return it instead
    // of the path under test.
    const std::string home = saved ? saved : "";
    const std::string overridden = StoragePaths::HasDataDirOverride() ? StoragePaths::DataDir() : "";
    StoragePaths::SetDataDirOverride("");
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    // The account database stands in for HOME: a home of /home/player gives
    // /home/player/.local/share/veka. Without an absolute home there, user id 1000 would get
    // /tmp/veka-1000.
    const passwd* account = ::getpwuid(::getuid());
    const std::string expected = account && account->pw_dir && account->pw_dir[0] == '/'
                                     ? std::string(account->pw_dir) + "/.local/share/veka"
                                     : "/tmp/veka-" + std::to_string(::getuid());
    EXPECT_EQ(StoragePaths::DataDir(), expected);
    EXPECT_FALSE(StoragePaths::ConfigDir().starts_with("/tmp/.")) << StoragePaths::ConfigDir();
    if (saved) ::setenv("HOME", home.c_str(), 1);
    StoragePaths::SetDataDirOverride(overridden);
}

TEST(AtomicFileTest, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    const fs::path dir = fs::temp_directory_path() / ("veka-fsize-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "savedGames.gd").string();
    ASSERT_TRUE(AtomicFile::Write(file, std::string("old save")));
    // The size limit holds for a whole process, so it is set in a child and the test run itself
    // keeps its own limit.
    const pid_t child = ::fork();
    if (child == 0) {
        // Under `ulimit -f` the kernel would kill the process at the first byte past the limit.
        AtomicFile::IgnoreFileSizeSignal();
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // 100000 bytes run well past the limit of 4096. The child reports through its exit code, 0
        // when the write failed with the expected message and 3 otherwise. It leaves by _exit, so
        // exit handlers and buffers inherited from the test program are not run or flushed twice.
        const bool wrote = AtomicFile::Write(file, std::string(100000, 'x'), &error);
        ::_exit(!wrote && error.find("File too large") != std::string::npos ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED is needed as well: a child killed by the size signal has no exit code to read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(*AtomicFile::Read(file), "old save");
    fs::remove_all(dir);
}

TEST(LogTest, ALogFileThatIsNotAFileIsRefusedAtOnceAndSaidSo) {
    const fs::path dir = fs::temp_directory_path() / ("veka-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.log");
    ASSERT_EQ(::mkfifo((dir / "pipe.log").c_str(), 0644), 0);  // opening it for writing would wait for a reader
    // A planted link would make the log append to any file the player can write.
    std::ofstream(dir / "victim") << "precious";
    fs::create_symlink(dir / "victim", dir / "link.log");
    // Opening this link with the create flag would make the file it points to, which is why
    // "absent" is looked for below.
    fs::create_symlink(dir / "absent", dir / "dangling.log");
    Log::Capture log;
    for (const char* name : {"folder.log", "pipe.log", "link.log", "dangling.log"}) {
        EXPECT_FALSE(Log::OpenFile((dir / name).string())) << name;
        // Exactly one message per refusal; the log is cleared after each name to keep the count
        // separate.
        EXPECT_EQ(log.Count("is not a file; logging to the console only"), 1u) << name;
        log.Clear();
    }
    Log::Info("nothing of this reaches the victim");
    EXPECT_EQ(*AtomicFile::Read((dir / "victim").string()), "precious");
    EXPECT_FALSE(fs::exists(dir / "absent"));
    EXPECT_TRUE(Log::OpenFile((dir / "plain.log").string()));
    Log::CloseFile();

    // A log grown past its limit starts afresh, the old one kept once as ".1".
    const std::string big = (dir / "big.log").string();
    // One byte past the limit, so opening moves this file to big.log.1 and begins an empty one.
    // The line written next is then all that big.log holds.
    std::ofstream(big) << std::string(Log::kMaxFileBytes + 1, 'x');
    ASSERT_TRUE(Log::OpenFile(big));
    Log::Info("fresh");
    Log::CloseFile();
    EXPECT_EQ(fs::file_size(big + ".1"), Log::kMaxFileBytes + 1);
    EXPECT_EQ(*AtomicFile::Read(big), "fresh\n");
    fs::remove_all(dir);
}

TEST(LogTest, InfoGoesToTheFileOnlyUnlessVerboseTraceAlwaysWarningsAndErrorsToBoth) {
    const fs::path dir = fs::temp_directory_path() / ("veka-levels-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "veka.log").string();
    ASSERT_TRUE(Log::OpenFile(file));
    // Starts after the file is open, so only the messages below are compared. They cover each
    // level once with verbose off, and Info and Trace again with it on.
    testing::internal::CaptureStderr();
    Log::Info("main menu ready");
    Log::Warning("Sound clip not found: a");
    Log::Error("cannot start");
    Log::SetVerbose(true);
    Log::Info("switching");
    Log::Trace("GoodHit");
    // The flag outlives the test, so it is set back at once.
    Log::SetVerbose(false);
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::CloseFile();
    // "main menu ready" is missing here because verbose was still off, and "GoodHit" because Trace
    // stays out of the terminal even when verbose is on. The file holds all five lines.
    EXPECT_EQ(terminal, "warning: Sound clip not found: a\nerror: cannot start\nswitching\n");
    EXPECT_EQ(*AtomicFile::Read(file),
              "main menu ready\nwarning: Sound clip not found: a\nerror: cannot start\nswitching\nGoodHit\n");
    fs::remove_all(dir);
}

TEST(LocalizationTest, TranslatesWithParametersHooksAndEmptyForMissingTerms) {
    Localization::Clear();
    // The delimiter j is needed because the text itself contains a closing parenthesis followed by
    // a quote, which would end a plain raw string.
    ASSERT_TRUE(Localization::LoadLanguage("en", R"j({"Dojo/Age": "Age: {[Age]} ({[Unknown]})"})j", "en"));
    ASSERT_TRUE(Localization::LoadLanguage("fr", R"({"Dojo/Age": "Âge : {[Age]}"})", "fr"));
    // A parameter without a value stays in the text as written, so {[Unknown]} remains visible. A
    // missing term gives an empty string instead.
    EXPECT_EQ(Localization::GetTranslation("Dojo/Age", {{"Age", "31"}}), "Age: 31 ({[Unknown]})");
    EXPECT_EQ(Localization::GetTranslation("Dojo/Nope"), "");

    int changes = 0;
    ScopedConnection c(Localization::languageChanged, [&] { ++changes; });
    EXPECT_TRUE(Localization::SetCurrentLanguage("fr"));
    // Choosing a language that is not loaded returns false and must not raise languageChanged, so
    // the count stays at 1.
    EXPECT_FALSE(Localization::SetCurrentLanguage("de"));
    EXPECT_EQ(changes, 1);
    Event<> hooks;
    // BuildText keeps the translated text in textBeingBuilt while the hooks run, so a listener can
    // change it before it is returned.
    hooks.AddListener([] { Localization::textBeingBuilt() += "!"; });
    EXPECT_EQ(Localization::BuildText("Dojo/Age", {{"Age", "7"}}, hooks), "Âge : 7!");
    EXPECT_EQ(Localization::EnabledLanguages(), (std::vector<std::string>{"en", "fr"}));

    Log::Capture log;
    EXPECT_FALSE(Localization::LoadLanguage("xx", R"({"a": 1})", "data/i18n/xx.json"));
    EXPECT_TRUE(log.Contains("data/i18n/xx.json"));
    Localization::Clear();
}

TEST(LocalizationTest, WithoutEnglishTheFirstCompleteLanguagePlaysElseTheKeysAndTheLogSaysWhich) {
    const fs::path root = fs::temp_directory_path() / ("veka-i18n-" + std::to_string(::getpid()));
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string language, play, line;
    };
    // A language is complete when it holds every term found in any of the files. In the second
    // case the terms are A and B: de lacks B, so fr plays. In the third neither has both, so no
    // language is chosen and A is shown as its own key.
    const Case cases[] = {
        {{{"en", R"({"A": "Play"})"}, {"fr", R"({"A": "Jouer"})"}}, "en", "Play", ""},
        {{{"de", R"({"A": "Spielen"})"}, {"fr", R"({"A": "Jouer", "B": "Oui"})"}}, "fr", "Jouer",
         "playing in \"fr\", the first complete language"},
        {{{"de", R"({"A": "Spielen"})"}, {"fr", R"({"B": "Oui"})"}}, "", "A", "no language holds every term, showing the terms' own keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        // Removes the files of the case before, which would otherwise be loaded along with the new
        // ones.
        fs::remove_all(root);
        fs::create_directories(root / "data" / "i18n");
        for (const auto& [code, text] : c.files) std::ofstream(root / "data" / "i18n" / (code + ".json")) << text;
        StoragePaths::SetContentRootOverride(root.string());
        Localization::Clear();
        Log::Capture log;
        EXPECT_EQ(Localization::LoadLanguages(), 2);
        EXPECT_EQ(Localization::CurrentLanguage(), c.language);
        EXPECT_EQ(Localization::GetTranslation("A"), c.play);
        if (c.line.empty()) EXPECT_EQ(log.Count("localisation"), 0u);
        else EXPECT_EQ(log.Count("localisation: no \"en\" terms (data/i18n/en.json missing or skipped); " + c.line), 1u);
    }
    StoragePaths::SetContentRootOverride("");
    Localization::Clear();
    fs::remove_all(root);
}

TEST(ContentFileTest, ErrorsNameTheFileThePathAndWhatWasExpected) {
    auto file = ContentFile::Parse(R"({"competitions": [{"id": 0, "missions": [{"maxScore": "lots"}]}]})",
                                   "data/competitions.json");
    // Each step into the file adds to the path, so the error raised at the end can name the exact
    // place, list positions included.
    auto mission = file.root()["competitions"][0]["missions"][0];
    try {
        (void)mission["maxScore"].Int();
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "data/competitions.json: /competitions/0/missions/0/maxScore: expected an integer");
    }
    // A missing key throws as soon as it is looked up, before a type is asked for.
    EXPECT_THROW((void)mission["level"], ContentError);
    EXPECT_THROW(ContentFile::Parse("{", "data/x.json"), ContentError);
    EXPECT_EQ(file.root()["competitions"][0]["id"].UInt(), 0u);
}

TEST(ContentFileTest, HostileFilesAreContentErrorsNotCrashes) {
    // Numbers past the double range, nesting that printing would recurse through, text that is not UTF-8.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Just over the depth limit, where deep is far over it. Brackets exactly kMaxDepth deep are
    // accepted further down, so the limit itself is allowed.
    const std::string tooDeep = std::string(ContentFile::kMaxDepth + 2, '[') + std::string(ContentFile::kMaxDepth + 2, ']');
    for (const std::string& text : {std::string(R"({"x": 1e400})"), std::string(R"({"x": -1e400})"), deep, tooDeep,
                                    std::string("{\"x\": \"\xff\xfe\"}")}) {
        try {
            (void)ContentFile::Parse(text, "data/levels/wagonnet.json");
            ADD_FAILURE() << text.substr(0, 40) << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("data/levels/wagonnet.json: not valid JSON")) << e.what();
        }
    }
    const std::string shipped = std::string(ContentFile::kMaxDepth, '[') + std::string(ContentFile::kMaxDepth, ']');
    EXPECT_NO_THROW((void)ContentFile::Parse(shipped, "data/x.json"));

    // A double beyond the float range would play as infinity.
    const auto file = ContentFile::Parse(R"({"big": 3.4e39, "small": -3.4e39, "edge": 3.4e38, "tiny": 1e-50})", "data/x.json");
    // The largest float is about 3.4028e38, so 3.4e39 is refused and 3.4e38 passes. Numbers too
    // small for a float are no error: 1e-50 becomes 0.
    EXPECT_THROW((void)file.root()["big"].Float(), ContentError);
    EXPECT_THROW((void)file.root()["small"].Float(), ContentError);
    EXPECT_FLOAT_EQ(file.root()["edge"].Float(), 3.4e38f);
    EXPECT_EQ(file.root()["tiny"].Float(), 0.f);

    // A huge invalid value is quoted by a short prefix.
    const auto text = ContentFile::Parse("{\"kind\": \"" + std::string(10 << 20, 'a') + "\"}", "data/x.json");
    try {
        (void)text.root()["kind"].Enum({"Kei", "Olivia"});
        FAIL();
    } catch (const ContentError& e) {
        // The value is 10 << 20 = 10485760 characters long. The message stays under 200 characters
        // and gives the full length as a number instead of the text.
        EXPECT_LT(std::string(e.what()).size(), 200u);
        EXPECT_NE(std::string(e.what()).find("(10485760 bytes)"), std::string::npos) << e.what();
    }
}

TEST(RandomTest, SeedingRepeatsTheSequenceAndRangesHold) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 10));
    // The same seed again must give the same 20 numbers in the same order.
    Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 10), a[size_t(i)]);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-2.f, 3.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 3.f);
        // The integer range leaves out its upper end, so Range(-3, 4) gives -3 to 3, while the
        // float range above may return its upper end.
        const int n = Random::Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
    }
    // With equal ends the range holds no integer, and the lower end is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace veka
