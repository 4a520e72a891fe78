// Starts the web edition of the portable core under node on the manual clock and checks the start-up.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "games/BootLoader.h"
#include "games/Launcher.h"
#include "games/MainWeb.h"
#include "games/consts/AppConsts.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/BatchLoader.h"
#include "platform/assets/ClassSpace.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Keyboard.h"
#include "platform/display/Stage.h"
#include "platform/host/web/WebKeyMap.h"
#include "platform/host/web/WebMp3Decoder.h"
#include "platform/mvc/Facade.h"
#include "platform/render/CpuRenderer.h"
#include "platform/render/ImageDecoder.h"
#include "platform/sound/Sound.h"
#include "platform/storage/StoreFormat.h"
#include "platform/system/SystemInfo.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "platform/xml/XmlDocument.h"

#include <emscripten/emscripten.h>

namespace {

// The edition starts after the boot package has loaded, and shows its background.
bool startsUp(platform::Runtime& runtime) {
    runtime.provide(std::make_shared<platform::SystemInfo>(
        "Web", platform::SystemInfo::versionTextFor(platform::Edition::Web, "WEB")));
    // Two flags keep "no answer yet" apart from "answered with a failure". Only bootLoaded enters
    // the verdict, and it stays false in both cases.
    bool booted = false, bootLoaded = false;
    games::BootLoader boot;
    boot.load([&](bool loaded) {
        booted = true;
        bootLoaded = loaded;
    });
    // At most five turns are given, fewer once the callback has set booted. A load that never
    // answers therefore fails the check instead of hanging the run.
    for (int turn = 0; turn < 5 && !booted; ++turn)
        runtime.loop().turn();
    std::vector<std::string> sent;
    // Installed before the launch, or the "startup" notification that must be the first in the
    // list would be missed. The lambda holds a reference to the local sent, so it has to be taken
    // out again before this function returns.
    platform::Facade::setMonitor([&](const platform::Notification& n) { sent.push_back(n.name()); });
    auto stage = std::make_shared<platform::Stage>(800, 480);
    auto app = games::Launcher::launch(
        platform::Edition::Web, platform::StartInfo("http://localhost/murovant/", {}, platform::Edition::Web),
        *stage);
    runtime.loop().advance(1000);
    auto hub = platform::Facade::find(games::AppConsts::APP_NAME);
    const auto& background = app->background();
    const auto picture = background->getChild<platform::Bitmap>("small");
    // The order of the operands matters: hub, sent and picture are each tested before they are
    // used. The counts of commands, proxies and mediators are exact, so registering one more of
    // them at start-up means changing the number here as well.
    const bool ok = bootLoaded && hub && !sent.empty() && sent.front() == "startup" &&
                    hub->commandNames().size() == 24 && hub->proxyNames().size() == 8 &&
                    hub->mediatorNames().size() == 3 && !games::AppConsts::isIOS() &&
                    !games::AppConsts::isAndroid() && background->className() == "MainBg_design" &&
                    background->currentFrame() == 1 && background->width() == 800 && picture &&
                    picture->bitmapData() && picture->bitmapData()->width() == 800;
    std::printf("web smoke: start-up with %zu notifications: %s\n", sent.size(), ok ? "ok" : "FAILED");
    // The verdict is already stored in ok, so the monitor and the core can go. Leaving the monitor
    // set would let later notifications write to a vector that no longer exists.
    platform::Facade::setMonitor(nullptr);
    platform::Facade::removeCore(games::AppConsts::APP_NAME);
    return ok;
}

// The XML parser leaves a parse error by longjmp, which the web build must support.
bool parsesXml() {
    // The spot element is never closed, so the end tag of data does not match it and the parser
    // has to give up halfway. The well-formed text is parsed second, which also shows that parsing
    // still works after an error exit.
    const auto broken = platform::XmlDocument::parse("<data><spot></data>");
    const auto fine = platform::XmlDocument::parse("<data><spot id=\"a\"/></data>");
    const bool ok =
        !broken.ok() && !broken.error().empty() && fine.root().child("spot").attribute("id").text() == "a";
    std::printf("web smoke: XML (%s): %s\n", broken.error().c_str(), ok ? "ok" : "FAILED");
    return ok;
}

// The stored form of the local store must read back the same under libc++ too.
bool storeFormatRoundTrips() {
    using platform::StoreValue;
    // Values that a text form easily loses: NaN, the sign of zero, a fraction without a finite
    // decimal form, a high surrogate without its partner (the escape ends at the x, which is not a
    // hex digit), and a list mixing a default value, a null and non-ASCII UTF-8.
    const StoreValue::Record values{{"nan", std::nan("")},
                                    {"minusZero", -0.0},
                                    {"third", 1.0 / 3},
                                    {"units", u"\xd800x"},
                                    {"list", StoreValue::List{StoreValue(), nullptr, "Caf\xc3\xa9"}}};
    std::string error;
    const auto back = platform::StoreFormat::decode(platform::StoreFormat::encode(values), error);
    // A plain comparison of doubles would not do here: NaN differs from itself, and -0.0 equals
    // 0.0. The check can pass only if StoreValue's own equality counts two NaNs as the same.
    return back && *back == values;
}

// The packages the native packer wrote read the same in the web build.
bool loadsContent(platform::Runtime& runtime) {
    platform::BatchLoader batch("smoke");
    batch.add("config.xml?v=1", "configXML", 5, platform::BatchItem::Kind::Xml);
    batch.add("assets/menu.mvp?v=1", "menuAssets", 88, platform::BatchItem::Kind::Package);
    batch.add("trains/wall_berlin.mvp", "wall_berlin", 10, platform::BatchItem::Kind::Package);
    batch.start();
    // These two turns are all the batch gets. Loading that needs a third turn would leave progress
    // below 1 and fail the check.
    runtime.loop().turn();
    runtime.loop().turn();
    const auto& space = platform::ClassSpace::current();
    const auto background = space.symbol("MainBg_design");
    const bool ok = batch.failedItems().empty() && batch.progress() == 1 && background &&
                    background->frames == 3 && space.symbol("InfoView") &&
                    space.symbol("assets::wall_berlin_3") && space.sound("PoliceSound");
    std::printf("web smoke: content of %zu items: %s\n", batch.items().size(), ok ? "ok" : "FAILED");
    return ok;
}

// Text fields draw the same pixels as in the native build: the scene of the native test's golden
// picture "headings_bold", within the same tolerance.
bool drawsTextAsNatively(platform::Runtime& runtime) {
    auto fonts =
        std::make_shared<platform::FontRegistry>(platform::FontRegistry::folderSource(MUROVANT_CONTENT_DIR));
    runtime.provide(fonts);
    auto sheet = std::make_shared<platform::StyleSheet>();
    platform::TextFormat drawn;
    // Size, colour, style sheet, positions and texts together make up the scene stored in the
    // golden picture. Changing one of them here alone makes the pixel comparison fail.
    drawn.size = 12;
    drawn.color = 0x333333;
    auto stage = std::make_shared<platform::Stage>(220, 96);
    // The style sheet is parsed only if the fonts have loaded. A failure in either does not stop
    // the drawing, so the line printed at the end still shows how far the pixels are off.
    bool ok =
        fonts->loadDefaults() && sheet->parseCSS(
                                     "h1 { font-weight: bold; font-size: 14; color: #0099ff; leading: 10 }"
                                     "h2 { font-weight: bold; font-size: 14; color: #FF004D; leading: 10 }");
    for (const auto& [y, html] : {std::pair<double, const char*>{4,
                                                                 "<h1>Bombing saved!</h1>See it in your "
                                                                 "<b>blackbook</b>."},
                                  {50, "<h2>Load Error</h2>Connection to server failed."}}) {
        auto field = std::make_shared<platform::TextField>();
        field->setX(4);
        field->setY(y);
        field->setDefaultTextFormat(drawn);
        field->setStyleSheet(sheet);
        field->setAutoSize(platform::TextField::AutoSize::Left);
        field->setWidth(20);
        field->setHtmlText(html);
        stage->addChild(field);
    }
    platform::CpuRenderer renderer;
    renderer.render(*stage);
    std::ifstream in(MUROVANT_SOURCE_DIR "/tests/platform/text/golden/headings_bold.png", std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    const auto golden = platform::ImageDecoder::decode(png).bitmap;
    const platform::BitmapData& frame = renderer.frame();
    // 256 is more than two 8-bit channels can differ, so it marks a golden picture that is absent
    // or of another size. The loop condition then fails at once, which keeps the loop from
    // following a null golden or reading past the smaller picture.
    int worst = golden && golden->width() == frame.width() && golden->height() == frame.height() ? 0 : 256;
    // Goes through the four 8-bit channels of each pixel at shifts 0, 8, 16 and 24. Both sides
    // become int before the subtraction, since an unsigned difference would wrap: 0x10 against
    // 0x12 gives -2, thus 2, which still passes, while a difference of 3 fails.
    for (int i = 0; worst <= 255 && i < frame.width() * frame.height(); ++i)
        for (int c = 0; c < 32; c += 8)
            worst = std::max(worst, std::abs(int((frame.pixels()[i] >> c) & 0xFF) -
                                             int((golden->pixels()[i] >> c) & 0xFF)));
    ok = ok && worst <= 2;
    std::printf("web smoke: text pixels (largest difference %d): %s\n", worst, ok ? "ok" : "FAILED");
    return ok;
}

}  // namespace

// The browser's keys: layout letters, US places for other scripts, named keys, typed text.
bool mapsKeys() {
    using platform::Keyboard;
    using platform::WebKeyMap;
    // One key press as the browser reports it: key is what the layout produces, code names the
    // physical place, and expected is the key code that must come out.
    struct Case {
        const char* key;
        const char* code;
        std::uint32_t expected;
    };
    // The first two rows fix which string wins. "z" on the KeyY place must give Z, so a Latin
    // letter counts by itself; the Cyrillic letter has no such code, so its place KeyZ decides.
    const Case cases[] = {
        {"z", "KeyY", Keyboard::Z},         // a German layout's Z
        {"\xd1\x8f", "KeyZ", Keyboard::Z},  // a Cyrillic letter on the Z place
        {" ", "Space", Keyboard::SPACE},
        {"Backspace", "Backspace", Keyboard::BACKSPACE},
        {"Escape", "Escape", Keyboard::ESCAPE},
        {"7", "Digit7", '7'},
        {"ArrowLeft", "ArrowLeft", Keyboard::LEFT},
    };
    bool ok = true;
    for (const auto& c : cases)
        ok = ok && WebKeyMap::codeOf(c.key, c.code) == c.expected;
    // F5 must give the code 0, meaning no key. In typedText the two-byte UTF-8 letter passes
    // unchanged while the name "Enter" gives nothing, so being longer than one byte cannot be the
    // test for a named key. With the first flag set, even a plain "c" types nothing.
    ok = ok && !WebKeyMap::codeOf("F5", "F5") &&
         WebKeyMap::typedText("\xc3\xa4", false, false) == "\xc3\xa4" &&
         WebKeyMap::typedText("Enter", false, false).empty() &&
         WebKeyMap::typedText("c", true, false).empty();
    std::printf("web smoke: keys: %s\n", ok ? "ok" : "FAILED");
    return ok;
}

// Node has no WebAudio: a stand-in answers an MPEG file with a tenth of a second of stereo, anything
// else with an error, at once (a browser answers later, through the same bridge). Gives the byte count
// of the last file it was handed.
// clang-format off
EM_JS(int, murovant_smoke_fake_decoder, (int install), {
    if (!install) return globalThis.mp3Bytes || 0;
    globalThis.OfflineAudioContext = function(channels, length, rate) { this.rate = rate; };
    globalThis.OfflineAudioContext.prototype.decodeAudioData = function(file, ok, failed) {
        // The length is noted before the file is judged, so refused files are counted too. 0xFF
        // starts an MPEG frame and 0x49 is the "I" of an ID3 tag; other first bytes are refused.
        var head = new Uint8Array(file);
        globalThis.mp3Bytes = head.length;
        if (head[0] !== 0xFF && head[0] !== 0x49) return failed();
        var rate = this.rate;
        // The rate is the one the decoder asked for when it made the context: 44100 gives 4410
        // frames. The second channel lies outside -1 to 1 on purpose, to show the clamping.
        ok({numberOfChannels: 2, length: rate / 10, sampleRate: rate,
            getChannelData: function(c) { return new Float32Array(rate / 10).fill(c === 0 ? 0.5 : -1.5); }});
    };
    return 0;
});
// clang-format on

// An MP3 goes whole to the browser's decodeAudioData and its frames come back, clamped to 16 bits.
bool decodesMp3ThroughTheBrowser() {
    // Must come before the first decoder runs, since node has no OfflineAudioContext of its own.
    // Called with 0, as further down, the function installs nothing and only returns the byte
    // count.
    murovant_smoke_fake_decoder(1);
    std::ifstream in(std::string(MUROVANT_SOURCE_DIR) + "/tests/platform/sound/fixtures/tone.mp3",
                     std::ios::binary);
    const std::string mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decode = [](const std::string& bytes, const std::shared_ptr<platform::Sound>& sound) {
        platform::WebMp3Decoder decoder(sound);
        bool answered = false, ok = false;
        // Fed in pieces of 1000 bytes, the last one shorter, because substr stops at the end. A
        // file of 2500 bytes goes in as 1000, 1000 and 500 and must reach the browser as 2500.
        for (std::size_t at = 0; at < bytes.size(); at += 1000)
            decoder.feed(std::string_view(bytes).substr(at, 1000));
        decoder.finish([&](bool done) {
            answered = true;
            ok = done;
        });
        return answered && ok && murovant_smoke_fake_decoder(0) == static_cast<int>(bytes.size());
    };
    auto sound = std::make_shared<platform::Sound>();
    auto damaged = std::make_shared<platform::Sound>();
    // More than 1000 bytes means that the fixture was read and that at least two pieces were fed.
    // The samples alternate between the channels: 0.5 x 32767 is 16383.5, cut to 16383, and -1.5
    // ends at the lowest 16-bit value.
    const bool decoded = mp3.size() > 1000 && decode(mp3, sound) && sound->complete() &&
                         sound->sampleRate() == 44100 && sound->channels() == 2 &&
                         sound->frameCount() == 4410 && sound->samples()[0] == 16383 &&
                         sound->samples()[1] == -32768;
    const bool refused = !decode("OggS and more", damaged) && !damaged->complete();
    std::printf("web smoke: MP3 through the browser: %s\n", decoded && refused ? "ok" : "FAILED");
    return decoded && refused;
}

int main() {
    // On the manual clock, time moves only where a check advances it, so runs do not depend on the
    // machine's speed. The runtime comes first because the content source needs its loop.
    platform::Runtime runtime(std::make_shared<platform::ManualClock>());
    auto sources = std::make_shared<platform::AssetSources>();
    sources->setContent(
        std::make_shared<platform::ContentFolderSource>(MUROVANT_CONTENT_DIR, runtime.loop()));
    runtime.provide(sources);
    // Every check runs, so one failure does not hide another.
    const bool started = startsUp(runtime);
    const bool parsed = parsesXml();
    const bool stored = storeFormatRoundTrips();
    // storeFormatRoundTrips prints nothing itself, unlike the other checks, so its line is printed
    // here.
    std::printf("web smoke: store format: %s\n", stored ? "ok" : "FAILED");
    const bool loaded = loadsContent(runtime);
    const bool drawn = drawsTextAsNatively(runtime);
    const bool keys = mapsKeys();
    const bool mp3 = decodesMp3ThroughTheBrowser();
    return started && parsed && stored && loaded && drawn && keys && mp3 ? 0 : 1;
}
