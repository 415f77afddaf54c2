/*
 * Runs the sharing features in a test world and checks what reaches the disk, the log and the
 * popups: captured pictures, the score message, the pictures folder, and web pages handed to the
 * system browser. Picture tests put a null render backend in the engine, because the file is
 * written when a frame ends. Browser tests replace the opener program with a script that records
 * its arguments, then read that record back. App link tests also use a small local HTTP server, or
 * a port where nothing listens, to choose between the link and its fallback page. Game time moves
 * with the frames a test steps, while the opener and web requests run in real time, so those tests
 * step frames and sleep in turn.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "HubWorld.h"
#include "menus/PodiumManager.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/SystemBrowser.h"
#include "platform/services/UserFolders.h"
#include "services/ShareSettings.h"
#include "services/SharingServiceManager.h"
#include "services/SocialNetwork.h"

namespace veka::test {
namespace {

namespace fs = std::filesystem;

/// The screens drawn by the null backend, so that a capture writes a picture at the end of its frame.
class Sharing : public HubWorld {
protected:
    // Old pictures must be gone before a test shares anything: a taken name gets a number, so a
    // leftover VEKA_Ranking_Screenshot.png would send the first capture to another file than the
    // one the test looks for.
    Sharing() {
        TutorialsSeen();
        RemovePictures();
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    }
    /// Pictures of earlier tests in the shared scratch folder.
    static void RemovePictures() {
        // With an error code a missing folder gives an empty iteration instead of an exception, so
        // the first run on a fresh folder works too.
        std::error_code ec;
        // The rfind from position 0 is a prefix test: it matches names that begin with VEKA_, and
        // leaves other files in the folder alone.
        for (const auto& entry : fs::directory_iterator(UserFolders::PicturesDir(), ec))
            if (entry.path().filename().string().rfind("VEKA_", 0) == 0) fs::remove(entry.path(), ec);
    }
    static std::string Picture(const std::string& name) { return (fs::path(UserFolders::PicturesDir()) / name).string(); }
    // Looks under the Podium object for the name; if several objects share it, the last one found
    // decides.
    static bool ShownIn(const char* name) {
        GameObject* go = nullptr;
        for (Transform* t : Find("Podium")->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name() == name) go = t->gameObject();
        // A name that is not found gives false, just like a hidden object. A test that expects
        // false should first have seen the object shown, or a renamed object would pass unnoticed.
        return go && go->activeSelf();
    }
};

TEST_F(Sharing, TheScoreMessageReplacesEveryPointsAndEndsWithTheWebAddress) {
    // A made-up language with the placeholder twice shows that the replacement does not stop at
    // the first one.
    Localization::LoadLanguage("xx", R"({"Partager/ScoreMessage": "{[Points]} pts! Beat {[Points]}?"})", "test");
    Localization::SetCurrentLanguage("xx");
    EXPECT_EQ(SharingServiceManager::ScoreMessage(1234, "https://veka.example.org"),
              "1234 pts! Beat 1234? https://veka.example.org");
    // Back in English, the expected text below is the real wording, and the address now comes from
    // the settings, so changing either one means changing this test.
    Localization::SetCurrentLanguage("en");
    EXPECT_EQ(SharingServiceManager::ScoreMessage(1234, ShareSettings::Current().webAddress),
              "I scored 1234 points in the Veka tournament of throwing trials. Can you beat me? https://veka.example.org");
}

TEST_F(Sharing, TheRankingIsWrittenAsAPictureWithItsMessageOnTheClipboardAndThePlayerToldWhere) {
    NewGame(GameType::TOURNAMENT, {2});
    Score(2, MissionType::SHURIKEN, 0, 1234);
    OpenCompetition();
    Click("Share");
    const std::string file = Picture("VEKA_Ranking_Screenshot.png");
    EXPECT_TRUE(fs::exists(file));
    // Without a window the clipboard text goes to the log, which is where the test can read it.
    EXPECT_TRUE(log->Contains("Clipboard (no window): " + SharingServiceManager::ScoreMessage(1234, "https://veka.example.org")));
    // The popup has to contain the full path, not just the file name, so the player can find the
    // picture.
    EXPECT_NE(TextOf("SharePopup/Message").find(file), std::string::npos);
    Click("SharePopup/Close");
    // An earlier picture is never written over.
    Click("Share");
    // The first file still exists, so the second share takes the same name with -2 before the
    // extension.
    EXPECT_TRUE(fs::exists(Picture("VEKA_Ranking_Screenshot-2.png")));
}

TEST_F(Sharing, ThePodiumPictureHidesTheCommentatorAndHintsForTheCapturedFrameOnly) {
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(300, 700);
    Game().DisplayEndTournament(LoadType::NORMAL);
    ASSERT_TRUE(WaitFor(Level::PODIUM));
    RunFor(21.f);  // the commentator and the two hints of a win are out
    ASSERT_TRUE(ShownIn("Jimmy") && ShownIn("MovieHint") && ShownIn("ShareHint"));
    // One hint is hidden from the start. It shows the difference between restoring the earlier
    // state and simply showing everything after the capture.
    ASSERT_FALSE(ShownIn("TouchScreenHint"));

    // Hiding takes effect inside the call, before any frame is drawn; the picture and the
    // restoring wait for the next Step.
    Find("Podium")->GetComponent<PodiumManager>()->SharePodium();
    EXPECT_FALSE(ShownIn("Jimmy"));
    EXPECT_FALSE(ShownIn("MovieHint"));
    EXPECT_FALSE(ShownIn("ShareHint"));
    Step();  // drawn and captured
    EXPECT_TRUE(fs::exists(Picture("VEKA_Podium_Screenshot.png")));
    EXPECT_TRUE(ShownIn("Jimmy"));
    EXPECT_TRUE(ShownIn("MovieHint"));
    EXPECT_TRUE(ShownIn("ShareHint"));
    EXPECT_FALSE(ShownIn("TouchScreenHint"));  // hidden before, hidden after

    // Two captures in one frame: both give back what they found.
    auto* podium = Find("Podium")->GetComponent<PodiumManager>();
    // The second call finds the objects already hidden by the first. If that hidden state were put
    // back last, the commentator and hints would stay hidden after the frame.
    podium->SharePodium();
    podium->SharePodium();
    Step();
    EXPECT_TRUE(ShownIn("Jimmy"));
    EXPECT_TRUE(ShownIn("MovieHint"));
}

// Same world as Sharing but without the null render backend added there, so there is no drawn
// frame to capture.
class NoFrame : public HubWorld {};

TEST_F(NoFrame, WithoutAFrameToCaptureThePlayerIsToldThePictureFailed) {
    TutorialsSeen();
    std::error_code ec;
    // Tests of Sharing may have left this file in the same folder, which would make the final
    // check fail for the wrong reason.
    fs::remove(fs::path(UserFolders::PicturesDir()) / "VEKA_Ranking_Screenshot.png", ec);
    NewGame(GameType::TOURNAMENT, {2});
    OpenCompetition();
    Click("Share");
    EXPECT_EQ(TextOf("SharePopup/Message"), Term("Partager/Failed"));
    EXPECT_FALSE(fs::exists(fs::path(UserFolders::PicturesDir()) / "VEKA_Ranking_Screenshot.png"));
}

// One user-dirs text and the folder it should give; an empty expected string means that no usable
// folder was found.
struct DirCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
    const char* name;
    const char* text;
    const char* expected;
};

class PicturesFolder : public ::testing::TestWithParam<DirCase> {};

// The text is parsed directly with a fixed home folder, so the result does not depend on the
// machine that runs the test.
TEST_P(PicturesFolder, IsReadFromUserDirsWithoutAShell) {
    EXPECT_EQ(UserFolders::ParseUserDir(GetParam().text, "PICTURES", "/home/ninja"), GetParam().expected);
}

// A leading $HOME is replaced and a trailing slash dropped: "$HOME/Pictures" gives
// /home/ninja/Pictures and "/data/photos/" gives /data/photos. The home folder itself counts as
// none. Other variables, command substitutions and backquotes give an empty result instead of
// being expanded, as do unquoted, unterminated and relative values. Of two valid lines the later
// one counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesFolder,
    ::testing::Values(DirCase{"UnderHome", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ninja/Pictures"},
                      DirCase{"Absolute", "XDG_PICTURES_DIR=\"/data/photos/\"", "/data/photos"},
                      DirCase{"HomeItselfMeansNone", "XDG_PICTURES_DIR=\"$HOME/\"", ""},
                      DirCase{"Escapes", "XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"", "/home/ninja/My \"Shots\""},
                      DirCase{"LastWins", "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"", "/b"},
                      DirCase{"CommentsAndOthers", "# XDG_PICTURES_DIR=\"/x\"\nXDG_MUSIC_DIR=\"/m\"\n  XDG_PICTURES_DIR=\"/p\"", "/p"},
                      DirCase{"Unquoted", "XDG_PICTURES_DIR=$HOME/Pictures", ""},
                      DirCase{"Relative", "XDG_PICTURES_DIR=\"Pictures\"", ""},
                      DirCase{"OtherVariable", "XDG_PICTURES_DIR=\"$USER/Pictures\"", ""},
                      DirCase{"CommandSubstitution", "XDG_PICTURES_DIR=\"$HOME/$(rm -rf ~)\"", ""},
                      DirCase{"Backquotes", "XDG_PICTURES_DIR=\"/tmp/`id`\"", ""},
                      DirCase{"Unterminated", "XDG_PICTURES_DIR=\"/tmp/pics", ""},
                      DirCase{"Absent", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The other picture tests rely on this: it keeps their files in the scratch folder and out of the
// user's own pictures.
TEST_F(Sharing, UnderDataDirPicturesGoToThatFolder) { EXPECT_EQ(UserFolders::PicturesDir(), DataDir()); }

class WebAddress : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(WebAddress, OnlyHttpAndHttpsWithAHostOpen) {
    EXPECT_EQ(SystemBrowser::IsWebAddress(GetParam().first), GetParam().second) << GetParam().first;
}

// The scheme may be in any case, and a port, path, query and fragment are accepted. Refused are an
// empty host, a host starting with a hyphen, user info before the host, and spaces or quotes in
// the path. "--help" stands for text that an opener would read as an option.
INSTANTIATE_TEST_SUITE_P(Cases, WebAddress,
                         ::testing::Values(std::pair{"https://veka.example.org", true},
                                           std::pair{"http://veka.example.org:8080/a/b?c=d#e", true},
                                           std::pair{"HTTPS://Veka.Example.org/", true},
                                           std::pair{"javascript:alert(1)", false}, std::pair{"file:///etc/passwd", false},
                                           std::pair{"https://", false}, std::pair{"https:///path", false},
                                           std::pair{"https://-x.example.org", false},
                                           std::pair{"https://veka.example.org/a b", false},
                                           std::pair{"https://veka.example.org/\"; rm -rf ~", false},
                                           std::pair{"https://user@host", false}, std::pair{"--help", false}));

/// An opener that writes the arguments it received, one a line, as `xdg-open` would receive them.
class Browser : public HubWorld {
protected:
    Browser() {
        opener = (fs::path(DataDir()) / "fake-xdg-open").string();
        opened = (fs::path(DataDir()) / "opened.txt").string();
        // The script appends to this file, so lines left from an earlier test would mix with the
        // new ones.
        fs::remove(opened);
        // Writing one line per argument makes a split address visible as extra lines. The unnamed
        // stream closes at the end of this statement, so the script is complete before anything
        // runs it.
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << opened << "'; done\n";
        fs::permissions(opener, fs::perms::owner_all);
        // This is a static setting that outlives the test; the constructor sets it again for each
        // test of this fixture.
        SystemBrowser::program = opener;
    }
    // The opener is another process, so its file appears some time after the call. Waits up to 200
    // times 10 ms, about two seconds, and returns an empty string if the file never comes.
    std::string Opened() {
        for (int i = 0; i < 200 && !fs::exists(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The file exists as soon as the script opens it, a moment before the line is in it; this
        // pause lets the write finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(opened);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// Frames until the log holds `line`, for at most `seconds` of real time (the web request runs beside them).
    bool RunUntilLogged(const std::string& line, float seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (!log->Contains(line) && std::chrono::steady_clock::now() < end) {
            Step();
            // Frames alone can pass faster than a web request completes, so some real time has to
            // go by between them.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return log->Contains(line);
    }
    std::string opener, opened;
};

TEST_F(Browser, AnAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    // A shell would cut this address at the semicolon, ampersand and bar and run the part in $( ).
    // Getting it back unchanged on one line shows that none took part.
    const std::string url = "https://veka.example.org/a;b&c$(id)|d?e='f'";
    ASSERT_TRUE(SystemBrowser::Open(url));
    EXPECT_EQ(Opened(), url + "\n");
}

TEST_F(Browser, AMissingOpenerIsALogLineAndARefusedAddressIsNotOpened) {
    SystemBrowser::program = (fs::path(DataDir()) / "no-such-opener").string();
    EXPECT_FALSE(SystemBrowser::Open("https://veka.example.org"));
    EXPECT_TRUE(log->Contains("could not be started"));
    // With the working opener back in place, the refusal below can come only from the address.
    SystemBrowser::program = opener;
    EXPECT_FALSE(SystemBrowser::Open("javascript:alert(1)"));
    EXPECT_TRUE(log->Contains("not a web address"));
}

/// A small HTTP server on 127.0.0.1 in its own thread: each request gets `status` with `body`, or no answer
/// at all when `answers` is false. It stops when destroyed, or by itself after ten seconds.
class LocalServer {
public:
    // The port is left at zero, so the system picks a free one and getsockname reads it back for
    // Url. Listening starts before the thread does, so a client can connect as soon as the
    // constructor returns.
    LocalServer(int status, std::string body, bool answers = true) : status_(status), body_(std::move(body)), answers_(answers) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        listen(listener_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread has to end before the listener is closed, since it still polls that socket.
    // Joining takes about 20 ms when idle, and longer if a request is being read.
    ~LocalServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

    /// An address on which nothing listens.
    static std::string ClosedUrl() {
        // Binding reserves a free port and closing gives it up without ever listening, so a
        // connection there is refused. Callers cut the last four characters, "/app", to put their
        // own path behind the port.
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
        close(s);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/app";
    }

private:
    void Serve() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Clients left without an answer stay open here until the server stops. Closing them at
        // once would look like a broken connection and not like a server that is slow to reply.
        std::vector<int> held;
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            pollfd p{listener_, POLLIN, 0};
            // The short wait lets the loop notice stop_ and the time limit even when nobody
            // connects.
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ++requests_;
            std::string request;
            char buffer[1024];
            pollfd c{client, POLLIN, 0};
            // A request may arrive in several pieces, so reading goes on to the blank line that
            // ends the headers. It gives up after a second of silence or when the client closes.
            while (request.find("\r\n\r\n") == std::string::npos && poll(&c, 1, 1000) > 0) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, size_t(n));
            }
            if (!answers_) {
                held.push_back(client);
                continue;
            }
            const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Status\r\nContent-Type: text/plain\r\n"
                                      "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            // If the client has already gone, MSG_NOSIGNAL turns the write into an error return;
            // without it the signal would end the whole test program.
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
        for (int client : held) close(client);
    }

    int status_;
    std::string body_;
    bool answers_;
    int listener_ = -1;
    int port_ = 0;
    // The flag and the request counter are shared between the test's thread and the server's,
    // hence atomic.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

TEST_F(Browser, TheSocialPagesOpenAfterTheirDelayOnTheGamesAccount) {
    auto* social = GameObject::Create("Social")->AddComponent<SocialNetwork>();
    social->UseSettings();
    // The network's app link fails (nothing answers there): its page of the game's account opens instead.
    const std::string closed = LocalServer::ClosedUrl();
    social->twitterApp = closed.substr(0, closed.size() - 4) + "/{[User]}";
    social->LaunchTwitter("somebody");
    // Nothing may open after half a second; the next 0.7 s bring the total to 1.2 s, past the
    // delay. The failed request still needs real time after that.
    RunFor(0.5f);
    EXPECT_FALSE(fs::exists(opened));
    RunFor(0.7f);
    ASSERT_TRUE(RunUntilLogged("Opening navigator...", 3.f));
    EXPECT_EQ(Opened(), "https://twitter.com/vekagame\n");
    fs::remove(opened);
    social->LaunchYoutube("UCveka");
    RunFor(1.2f);
    EXPECT_EQ(Opened(), "https://www.youtube.com/channel/UCveka\n");
    fs::remove(opened);
    // A name with slashes and dots is not a plain account name, so no page opens, not even that of
    // the game's account.
    social->LaunchYoutube("a/../../evil");
    RunFor(1.2f);
    EXPECT_FALSE(fs::exists(opened));
}

TEST_F(Browser, TheMainMenusSocialRowOpensTheNetworksAndTheSite) {
    Open(Level::MAIN);
    auto* social = Find("MainMenu")->GetComponent<SocialNetwork>();
    ASSERT_NE(social, nullptr);
    const std::string closed = LocalServer::ClosedUrl();
    // All three app links lead to a closed port, so these buttons end on their web pages without
    // contacting the real networks.
    for (std::string* app : {&social->facebookApp, &social->twitterApp, &social->instagramApp})
        *app = closed.substr(0, closed.size() - 4) + "/{[User]}";
    const std::pair<const char*, const char*> rows[] = {
        {"Facebook", "https://www.facebook.com/vekagame"}, {"Twitter", "https://twitter.com/vekagame"},
        {"Instagram", "https://www.instagram.com/vekagame"}, {"Youtube", "https://www.youtube.com/channel/vekagame"},
        {"Web", "https://veka.example.org"}};
    for (const auto& [button, page] : rows) {
        fs::remove(opened);
        Click(button, 1.3f);
        // Waits for the file and not for a log line: the log is not cleared between rows, so the
        // line of an earlier button would end the wait at once.
        for (int i = 0; i < 300 && !fs::exists(opened); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(Opened(), std::string(page) + "\n") << button;
    }
}

TEST_F(Browser, AnAppLinkThatAnswersIsOpenedAndItsAnswerLogged) {
    // The line break in the body is deliberate: the log must show it as a space.
    LocalServer server(200, "app\nlink ok");
    auto* social = GameObject::Create("Social")->AddComponent<SocialNetwork>();
    social->OpenAPPURL(server.Url("/page/veka"), "https://veka.example.org/fallback");
    ASSERT_TRUE(RunUntilLogged("Sucess!: ", 3.f));
    // One line of the answer: a server cannot write lines of its own into the log.
    EXPECT_TRUE(log->Contains("Sucess!: app link ok"));
    EXPECT_FALSE(log->Contains("WWW Error"));
    EXPECT_EQ(Opened(), server.Url("/page/veka") + "\n");
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(Browser, AFailingAppLinkOpensTheFallbackPage) {
    // A status of 0 means that no server is started and the link goes to a closed port.
    struct Case {
        const char* what;
        int status;
        bool answers;
        float timeout;
    };
    for (const Case& c : {Case{"an error status", 404, true, 5.f}, Case{"no answer in time", 200, false, 0.3f},
                          Case{"nothing listening", 0, true, 5.f}}) {
        // The server holds a thread and cannot be moved, so it is built in place. It is stopped
        // and joined at the end of each round.
        std::optional<LocalServer> server;
        if (c.status) server.emplace(c.status, "gone", c.answers);
        fs::remove(opened);
        // Otherwise the "Opening navigator..." of the round before would satisfy the wait below
        // immediately.
        log->Clear();
        auto* social = GameObject::Create("Social")->AddComponent<SocialNetwork>();
        social->requestTimeout = c.timeout;
        const auto start = std::chrono::steady_clock::now();
        social->OpenAPPURL(server ? server->Url("/app") : LocalServer::ClosedUrl(), "https://veka.example.org/fallback");
        ASSERT_TRUE(RunUntilLogged("Opening navigator...", 4.f)) << c.what;
        EXPECT_TRUE(log->Contains("WWW Error: ")) << c.what;
        EXPECT_FALSE(log->Contains("Sucess!")) << c.what;
        // Two of the cases have a timeout of 5 s, so finishing within 3 s shows that an error
        // status or a refused connection leads to the fallback without waiting for the timeout.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.what;
        EXPECT_EQ(Opened(), "https://veka.example.org/fallback\n") << c.what;
    }
    // An address that is not a web address is never requested.
    fs::remove(opened);
    log->Clear();
    auto* social = GameObject::Create("Social")->AddComponent<SocialNetwork>();
    social->OpenAPPURL("file:///etc/passwd", "https://veka.example.org/fallback");
    ASSERT_TRUE(RunUntilLogged("Opening navigator...", 1.f));
    EXPECT_TRUE(log->Contains("not a web address"));
}

TEST(ShareSettingsFile, RefusesAddressesThatAreNotWebAddressesAndPlainAccountNames) {
    const std::string good = R"({"webAddress": "https://veka.example.org", "defaultUser": "vekagame",
        "pages": {"facebook": "https://f.example/{[User]}", "twitter": "https://t.example/{[User]}",
                  "instagram": "https://i.example/{[User]}", "youtube": "https://y.example/{[User]}"},
        "appLinks": {"facebook": "https://fa.example/{[User]}", "twitter": "https://ta.example/{[User]}",
                     "instagram": "https://ia.example/{[User]}"}, "requestTimeout": 5,
        "accounts": {"facebook": "a", "twitter": "b", "instagram": "c", "youtube": "d"}})";
    // The unchanged text must parse, so that each refusal below is due to its one replacement.
    EXPECT_NO_THROW(ShareSettings::Parse(ContentFile::Parse(good, "sharing.json")));
    // Replaces the first occurrence of the text and expects a ContentError. If the text to replace
    // is not in the sample, replace itself throws and the test fails, so a changed sample cannot
    // turn a case into an empty one.
    auto refused = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        EXPECT_THROW(ShareSettings::Parse(ContentFile::Parse(text, "sharing.json")), ContentError) << to;
    };
    refused("https://veka.example.org", "javascript:alert(1)");
    refused("\"vekagame\"", "\"veka/../x\"");
    // A page without the user placeholder would lead to the same address for any account.
    refused("https://t.example/{[User]}", "https://t.example/fixed");
    refused("\"b\"", "\"b c\"");
    // App links must be web addresses as well, so a network's own scheme is refused even with the
    // placeholder in it.
    refused("https://ia.example/{[User]}", "instagram://user?username={[User]}");
    // Zero is refused as a timeout; the sample's 5 is accepted.
    refused("\"requestTimeout\": 5", "\"requestTimeout\": 0");
}

}  // namespace
}  // namespace veka::test
