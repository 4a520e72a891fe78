// The game's native program: starts an edition in a window, or headless on the manual clock.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "games/BootLoader.h"
#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/HttpAssetSource.h"
#include "platform/core/ManualClock.h"
#include "platform/core/RealClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/headless/HeadlessScript.h"
#include "platform/host/headless/TreeDump.h"
#include "platform/host/headless/UrlRecorder.h"
#include "platform/host/native/CurlHttpClient.h"
#include "platform/host/native/FileSecretStore.h"
#include "platform/host/native/FileStoreBackend.h"
#include "platform/host/native/Mpg123Decoding.h"
#include "platform/host/native/NativeFileSystem.h"
#include "platform/host/native/PosixSocketFactory.h"
#include "platform/host/native/ProcessUrlOpener.h"
#include "platform/host/native/TurboJpegDecoding.h"
#include "platform/host/sdl/SdlAudioOutput.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/SdlWindow.h"
#include "platform/mvc/Facade.h"
#include "platform/net/HttpPageViewTracker.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/LocalStorage.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/FontRegistry.h"

namespace {

// Starts one edition of the game from command line options and drives it until its host ends the
// run. The options and the script are checked first; then come the window (unless headless), the
// clock with its Runtime, and the services, all set from the same constant Options. The run loop
// is turned by hand until the boot package has answered, and only then is the edition launched on
// the stage and handed to a headless or a window host. Options that can't be used end the process
// with status 2 through fail(); a missing window, a failed script or an unwritten screenshot gives
// 1.
constexpr const char* kUsage = R"(usage: murovant [options]

  --edition android|ios|web   the edition to start (default web)
  --load-address URL          the address the program was loaded from (default: "app:/murovant"
                              for the app editions, "http://localhost/murovant/" for the web one)
  --param KEY=VALUE           a start parameter of the page or launcher (repeatable)
  --content DIR               the content folder (default: "content" beside the program); with
                              the setting content.address (an http or https address) content
                              files come from there over HTTP instead
  --data-dir DIR              where the local store is kept (default: the user's data folder)
  --set KEY=VALUE             a setting, over those of the content's settings.json (repeatable)
  --stage WxH                 the stage size in pixels (default 800x480): the window's inside
  --headless                  run without a window, on the manual clock, as fast as possible
  --run-ms N                  program time to run, in milliseconds (headless default 10000; with a
                              window the run ends when the window closes)
  --record-notifications FILE write each notification's name and type, a line each, as it goes out
  --record-urls FILE          headless: write each address the game opens, a line each (a headless
                              run opens no browser)
  --wait-for-network MS       headless: every wait holds the clock until each request and load over
                              the network has its answer, each hold at most MS of real time (one
                              that takes longer fails the run, naming what is outstanding)
  --script FILE               headless: run the input commands of the file, one a line: wait MS,
                              down|move|up|click X Y, click PATH, drag X1 Y1 X2 Y2 MS,
                              key NAME down|up, type TEXT, resize W H, screenshot FILE, dump FILE,
                              settle, expect PATH CHECK (stage pixels, from the start; the run then
                              lasts until --run-ms, if given, or ends with the script)
  --screenshot FILE           write the stage as a PNG at the end of the run (with a window: what
                              the window shows)
  --dump-tree FILE            headless: write the display tree at the end, one object a line
  --help                      this text
)";

constexpr const char* kContentAddressSetting = "content.address";

// An empty optional means that the option was not given, and the default is then chosen where the
// value is used: runMs depends on whether there is a script, loadAddress on the edition. Since
// params and settings are maps, the last of several options with the same key wins.
struct Options {
    platform::Edition edition = platform::Edition::Web;
    std::optional<std::string> loadAddress;
    std::map<std::string, std::string> params;
    std::filesystem::path content;
    std::optional<std::filesystem::path> dataDir;
    std::map<std::string, std::string> settings;
    int stageWidth = 800;
    int stageHeight = 480;
    bool headless = false;
    std::optional<double> runMs;
    std::optional<std::filesystem::path> recordNotifications;
    std::optional<std::filesystem::path> recordUrls;
    std::optional<double> networkLimitMs;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> dumpTree;
};

// Callers rely on this not returning: they use a checked value, such as *edition, right after the
// call. std::exit does not destroy the locals of main or of its callers, so nothing may depend on
// their destructors for its output.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "murovant: %s\n%s", message.c_str(), kUsage);
    std::exit(2);
}

// Splits at the first '=', so the value may contain more of them: "a=b=c" gives the key "a" and
// the value "b=c". "a=" gives an empty value. A text without '=' or with nothing before it is
// refused, and key and value then stay as they were.
bool splitPair(const std::string& text, std::string& key, std::string& value) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

Options parse(int argc, char** argv) {
    Options o;
    o.content = std::filesystem::absolute(argv[0]).parent_path() / "content";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i onto the value it returns, so the loop does not read that value as an option
        // afterwards. The value is taken whatever it looks like, even when it begins with two
        // dashes.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) fail(arg + " needs a value");
            return argv[++i];
        };
        std::string key, value;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--edition") {
            const std::string name = next();
            const auto edition = platform::parseEdition(name);
            if (!edition) fail("unknown edition \"" + name + "\"");
            o.edition = *edition;
        } else if (arg == "--load-address") {
            o.loadAddress = next();
        } else if (arg == "--param") {
            if (!splitPair(next(), key, value)) fail("--param needs KEY=VALUE");
            o.params[key] = value;
        } else if (arg == "--set") {
            if (!splitPair(next(), key, value)) fail("--set needs KEY=VALUE");
            o.settings[key] = value;
        } else if (arg == "--content") {
            o.content = next();
        } else if (arg == "--data-dir") {
            o.dataDir = next();
        } else if (arg == "--stage") {
            const std::string size = next();
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(size);
            // "800x480" reads as 800, 'x' and 480, and reading the last number runs into the end
            // of the text, which sets eof. "800x480px" stops at the p without reaching the end and
            // is refused. A number too large for an int fails the read itself.
            if (!(in >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || !in.eof()) fail("--stage needs WxH");
            o.stageWidth = w;
            o.stageHeight = h;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--run-ms") {
            const std::string ms = next();
            char* end = nullptr;
            const double value = std::strtod(ms.c_str(), &end);
            // strtod leaves end at the start when it finds no number, which covers an empty value,
            // and short of the terminating zero when text follows, as in "10s". Zero is accepted.
            if (end == ms.c_str() || *end || value < 0) fail("--run-ms needs a number of milliseconds");
            o.runMs = value;
        } else if (arg == "--record-notifications") {
            o.recordNotifications = next();
        } else if (arg == "--record-urls") {
            o.recordUrls = next();
        } else if (arg == "--wait-for-network") {
            const std::string ms = next();
            char* end = nullptr;
            const double value = std::strtod(ms.c_str(), &end);
            // Zero is refused here, unlike for --run-ms. The negated comparison also refuses
            // "nan", which strtod reads as a number and for which every ordering comparison is
            // false.
            if (end == ms.c_str() || *end || !(value > 0))
                fail("--wait-for-network needs a number of milliseconds");
            o.networkLimitMs = value;
        } else if (arg == "--script") {
            o.script = next();
        } else if (arg == "--screenshot") {
            o.screenshot = next();
        } else if (arg == "--dump-tree") {
            o.dumpTree = next();
        } else {
            fail("unknown option " + arg);
        }
    }
    // Checked after the loop because --headless may stand anywhere on the command line, also
    // behind the options that need it.
    if (!o.headless && (o.script || o.dumpTree || o.recordUrls || o.networkLimitMs))
        fail("--script, --dump-tree, --record-urls and --wait-for-network need --headless");
    return o;
}

// The script of a headless run, read and checked before anything starts.
std::optional<platform::HeadlessScript> loadScript(const Options& o) {
    if (!o.script) return std::nullopt;
    std::ifstream in(*o.script, std::ios::binary);
    if (!in) fail("cannot read the script " + o.script->string());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = platform::HeadlessScript::parse(text.str(), error);
    if (!script) fail(o.script->string() + ": " + error);
    return script;
}

// Runs the script, then the rest of the run's time, then writes what the run asked for; false when
// something could not be done (reported on stderr).
bool runHeadless(platform::HeadlessHost& host, const Options& o,
                 const std::optional<platform::HeadlessScript>& script) {
    // A failure only clears this flag and the later steps still run, so a run whose script failed
    // still writes the screenshot and the tree it was asked for.
    bool ok = true;
    std::string error;
    if (script && !script->run(host, error)) {
        std::fprintf(stderr, "murovant: %s: %s\n", o.script->c_str(), error.c_str());
        ok = false;
    }
    // Without --run-ms a script sets the length of the run itself, so no further time is asked
    // for; 10000 applies only when neither is given.
    const double runMs = o.runMs.value_or(script ? 0 : 10000);
    // Remembers whether the network had already failed by the end of the script, so that the check
    // after the wait reports only a failure that arose during that wait.
    const bool failedBefore = !host.networkFailure().empty();
    // The run time is a point on the loop's clock, not a span added after the script. With
    // --run-ms 5000 and a script that ended at 3200, 1800 ms remain. With a script alone the
    // result is 0 - 3200, so no time is left.
    host.wait(runMs - host.loop().now());
    if (!failedBefore && !host.networkFailure().empty()) {
        std::fprintf(stderr, "murovant: %s\n", host.networkFailure().c_str());
        ok = false;
    }
    if (o.screenshot && !host.screenshot(*o.screenshot, error)) {
        std::fprintf(stderr, "murovant: screenshot: %s\n", error.c_str());
        ok = false;
    }
    if (o.dumpTree) {
        std::ofstream out(*o.dumpTree, std::ios::binary | std::ios::trunc);
        out << platform::TreeDump::of(host.stage());
        // Closing writes out what is still buffered, so the check below also catches an error that
        // shows only at the last write, such as a full disk. A file that could not be opened fails
        // the same check.
        out.close();
        if (!out) {
            std::fprintf(stderr, "murovant: cannot write %s\n", o.dumpTree->c_str());
            ok = false;
        }
    }
    return ok;
}

// Builds the settings in two layers: the content's settings.json, then the --set pairs, which must
// come second to take precedence. A missing file or one that can't be merged is reported but does
// not end the run.
std::shared_ptr<platform::Settings> loadSettings(const Options& o) {
    auto settings = std::make_shared<platform::Settings>();
    const auto file = o.content / "settings.json";
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!settings->mergeJson(text.str(), &error))
            std::fprintf(stderr, "murovant: %s: %s\n", file.c_str(), error.c_str());
    } else {
        std::fprintf(stderr, "murovant: no settings at %s\n", file.c_str());
    }
    for (const auto& [key, value] : o.settings)
        settings->set(key, value);
    return settings;
}

// Content paths from the content folder, or from the configured content address over HTTP; http(s)
// addresses over HTTP.
std::shared_ptr<platform::AssetSources> assetSources(const Options& o, const platform::Settings& settings,
                                                     const std::shared_ptr<platform::HttpClient>& http,
                                                     platform::RunLoop& loop) {
    auto sources = std::make_shared<platform::AssetSources>();
    // The address is an ordinary setting, so it can come from settings.json in the local content
    // folder as well as from --set. That folder is still used for the settings and the fonts when
    // the other content comes over HTTP.
    if (const auto address = settings.get(kContentAddressSetting)) {
        std::string error;
        auto content = platform::HttpAssetSource::forContent(http, loop, *address, error);
        // An address that can't be used ends the program; it does not fall back to the content
        // folder, which would hide the mistake.
        if (!content) fail(std::string("the setting ") + kContentAddressSetting + ": " + error);
        sources->setContent(std::move(content));
    } else {
        sources->setContent(std::make_shared<platform::ContentFolderSource>(o.content, loop));
    }
    sources->setRemote(std::make_shared<platform::HttpAssetSource>(http, loop));
    return sources;
}

// The run's services; the HTTP client is also the host's to wait on.
std::shared_ptr<platform::CurlHttpClient> provideServices(platform::Runtime& runtime, const Options& o) {
    // The settings come first because the HTTP client, the asset sources and the page view tracker
    // are all built from them.
    auto settings = loadSettings(o);
    runtime.provide(settings);
    auto http = std::make_shared<platform::CurlHttpClient>(runtime.loop(), settings.get());
    // The service is provided as the HttpClient interface, while the concrete pointer is returned
    // to main, which calls runningCount() and waitForActivity() on it and hands it to the headless
    // host.
    runtime.provide<platform::HttpClient>(http);
    runtime.provide(assetSources(o, *settings, http, runtime.loop()));
    runtime.provide(std::make_shared<platform::SystemInfo>(
        "Linux", platform::SystemInfo::versionTextFor(o.edition, "LNX")));
    runtime.provide<platform::SocketFactory>(std::make_shared<platform::PosixSocketFactory>(runtime.loop()));
    if (o.headless) {
        // Made for every headless run, with or without --record-urls, so that such a run never
        // gets the opener that starts a process.
        auto recorder = platform::UrlRecorder::make(o.recordUrls);
        if (!recorder) fail("cannot write " + o.recordUrls->string());
        runtime.provide<platform::UrlOpener>(recorder);
    } else {
        runtime.provide<platform::UrlOpener>(std::make_shared<platform::ProcessUrlOpener>());
    }
    runtime.provide<platform::Mp3Decoding>(std::make_shared<platform::Mpg123Decoding>());
    runtime.provide<platform::JpegDecoding>(std::make_shared<platform::TurboJpegDecoding>());
    runtime.provide<platform::PageViewTracker>(std::make_shared<platform::HttpPageViewTracker>(
        http, settings->get(platform::HttpPageViewTracker::ADDRESS_SETTING, "")));
    auto fonts =
        std::make_shared<platform::FontRegistry>(platform::FontRegistry::folderSource(o.content.string()));
    std::string fontError;
    // Fonts that fail to load are reported only; the registry is provided all the same and the
    // start goes on.
    if (!fonts->loadDefaults(&fontError)) std::fprintf(stderr, "murovant: %s\n", fontError.c_str());
    runtime.provide(fonts);
    // Absolute, as the device store's records name their pictures by "file://" and the native path.
    const auto storeRoot = o.dataDir
                               ? std::optional<std::filesystem::path>(std::filesystem::absolute(*o.dataDir))
                               : platform::FileStoreBackend::defaultRoot();
    // The local storage, the file system and the secret store share this root, and without one all
    // three are left out together. Code that asks for these services must allow for that.
    if (storeRoot) {
        runtime.provide(std::make_shared<platform::LocalStorage>(
            std::make_shared<platform::FileStoreBackend>(*storeRoot)));
        // The device bombing store keeps its pictures in the same private folder.
        const char* home = std::getenv("HOME");
        // getenv returns null when HOME is unset, and a string can't be built from null, so an
        // empty text is passed instead.
        runtime.provide<platform::FileSystem>(
            std::make_shared<platform::NativeFileSystem>(storeRoot->string(), home ? home : ""));
        runtime.provide<platform::SecretStore>(
            std::make_shared<platform::FileSecretStore>(*storeRoot / "secrets.json"));
    } else
        std::fprintf(
            stderr,
            "murovant: no data folder (set HOME or XDG_DATA_HOME, or use --data-dir): nothing is stored\n");
    return http;
}

std::string defaultLoadAddress(platform::Edition edition) {
    return edition == platform::Edition::Web ? "http://localhost/murovant/" : "app:/murovant";
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const auto script = loadScript(o);

    // The window first: without a display nothing of the game starts.
    std::unique_ptr<platform::SdlWindow> window;
    // In a headless run window stays null, and the steps below test it to choose the sound output
    // and the size of the stage.
    if (!o.headless) {
        std::string error;
        window = platform::SdlWindow::open("Murovant", o.stageWidth, o.stageHeight, error);
        if (!window) {
            std::fprintf(stderr, "murovant: can't open a window: %s\n(--headless runs without one)\n",
                         error.c_str());
            return 1;
        }
    }

    std::shared_ptr<platform::Clock> clock;
    if (o.headless)
        clock = std::make_shared<platform::ManualClock>();
    else
        clock = std::make_shared<platform::RealClock>();
    // Declared after the window, so it is destroyed before it: locals go in reverse order, and the
    // services that the runtime holds must not outlast the window by a change of this order.
    platform::Runtime runtime(clock);
    const auto http = provideServices(runtime, o);
    // The headless run is silent; a window plays through the audio device when there is one.
    if (window) platform::SoundMixer::current().setOutput(platform::SdlAudioOutput::open());

    // Declared outside the block below because the monitor keeps a reference to it until the end
    // of main.
    std::ofstream record;
    if (o.recordNotifications) {
        record.open(*o.recordNotifications, std::ios::binary | std::ios::trunc);
        if (!record) fail("cannot write " + o.recordNotifications->string());
        platform::Facade::setMonitor([&record](const platform::Notification& note) {
            // Flushed after each line, so the file is complete up to the last notification even
            // when the process ends without destroying the stream, as it does through std::exit.
            record << note.name() << '\t' << note.type() << '\n' << std::flush;
        });
    }

    // The edition starts once the boot package is in the class space. The content folder answers on
    // the next turns and the content address when its transfer ends, loaded or failed, so this wait
    // always ends.
    bool booted = false;
    games::BootLoader boot;
    // The callback ignores whether loading succeeded. It only ends the wait, so the edition is
    // launched after a failed load too.
    boot.load([&booted](bool) { booted = true; });
    while (!booted) {
        runtime.loop().turn();
        // Waits on the network only while a transfer is running and the answer is still out. The
        // second look at booted avoids one more wait when the turn just made has brought the
        // answer; with content from the folder the loop simply turns again.
        if (!booted && http->runningCount() > 0) http->waitForActivity(16);
    }

    // With a window the stage takes the size of the window as it was opened, not the one asked
    // for, so that the two agree.
    auto stage = window ? std::make_shared<platform::Stage>(window->width(), window->height())
                        : std::make_shared<platform::Stage>(o.stageWidth, o.stageHeight);
    platform::StartInfo info(o.loadAddress.value_or(defaultLoadAddress(o.edition)), o.params, o.edition);
    // The result is kept in a local until main returns. It is declared after the stage and the
    // runtime, so it is released before both. info has been moved from and must not be used after
    // this.
    auto app = games::Launcher::launch(o.edition, std::move(info), *stage);

    bool ok = true;
    if (o.headless) {
        platform::HeadlessHost host(runtime, stage);
        // The client and the limit are set in every headless run, with a default limit when
        // --wait-for-network is absent. Whether each wait holds for the network is decided
        // separately, by the next call.
        host.setNetwork(http.get(),
                        o.networkLimitMs.value_or(platform::HeadlessHost::kDefaultNetworkLimitMs));
        host.setNetworkWait(o.networkLimitMs.has_value());
        ok = runHeadless(host, o, script);
    } else {
        platform::SdlHost host(runtime, stage, *window);
        host.run(o.runMs);
        std::string error;
        // Taken inside this block because the host that makes the picture ends with it. A failure
        // changes the exit status only.
        if (o.screenshot && !host.screenshot(*o.screenshot, error)) {
            std::fprintf(stderr, "murovant: screenshot: %s\n", error.c_str());
            ok = false;
        }
    }

    // The monitor is static and refers to record, a local, so it has to be cleared before main
    // returns. As this comes before the core is removed, notifications sent during the removal are
    // not recorded.
    platform::Facade::setMonitor(nullptr);
    // The core is held by name outside main's locals and would outlive them. Removing it here lets
    // it go while the stage, the services and the runtime still exist.
    platform::Facade::removeCore(games::AppConsts::APP_NAME);
    record.flush();
    return ok ? 0 : 1;
}
