#include "games/consts/T.h"

#include <algorithm>
#include <vector>

#include "games/consts/AppConsts.h"
#include "platform/core/Numbers.h"
#include "platform/net/WebOrigin.h"
#include "platform/system/WebAddress.h"
#include "platform/text/HtmlParser.h"

namespace games {

namespace {

// The website's name and secure address. They come from a setting and go into fragments (a link's
// address among them), so they are escaped like any value from outside.
std::string websiteName() {
    return platform::HtmlParser::escape(platform::WebAddress::host(AppConsts::IMAGE_SERVER_BASE_PATH()));
}
// The product website is served over https on its host's standard port; a website on this machine
// (the local community server) answers only where it is configured, so it keeps scheme and port.
std::string websiteSecureAddress() {
    const std::string website = AppConsts::IMAGE_SERVER_BASE_PATH();
    if (platform::WebOrigin::isLoopback(website))
        return platform::HtmlParser::escape(platform::WebOrigin::of(website));
    return "https://" + websiteName();
}

}  // namespace

std::string T::BOBMING_SAVE() {
    return "<h1>Upload Bombing to " + websiteName() +
           "</h1>The upload can take up to 1 minute, so stay cool.";
}

std::string T::BOMBING_SAVE_AND_PUBLISH_SUCCESS() {
    return "<h1>Bombing saved!</h1>You can see and share your bombings in your blackbook and on " +
           websiteName() + ".";
}

std::string T::WEBSITE_INFO() {
    const std::string address = websiteSecureAddress();
    return "<h1>Hey Dude</h1>Did you know? Get more of Murovant and visit our website <a href='" + address +
           "'>" + websiteName() +
           "</a> to see rates and comments from other writers. You also can join our weekly battles. <a "
           "href='" +
           address + "'>Click here to go to website</a>";
}

// Positions are all found in the original text before anything is replaced, so a value that itself
// contains a placeholder is not filled again. Only the first occurrence of a placeholder is
// replaced, and a missing or empty one is skipped. For "Hi %W%, %S%" with Al and 5, the places are
// 3 and 8 and the result is "Hi Al, 5".
std::string T::fill(std::string_view text,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    struct Place {
        std::size_t at;
        std::size_t length;
        std::string_view value;
    };
    std::vector<Place> places;
    for (const auto& [placeholder, value] : values) {
        const std::size_t at = placeholder.empty() ? std::string_view::npos : text.find(placeholder);
        if (at != std::string_view::npos) places.push_back({at, placeholder.size(), value});
    }
    // The loop below copies from left to right, while callers may list the values in any order.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.at < b.at; });
    std::string out;
    std::size_t from = 0;
    for (const Place& p : places) {
        if (p.at < from) continue;  // overlaps a placeholder already filled
        out.append(text.substr(from, p.at - from));
        out += platform::HtmlParser::escape(p.value);
        from = p.at + p.length;
    }
    // Adds what follows the last placeholder, or the whole text when none was found.
    out.append(text.substr(from));
    return out;
}

std::string T::writerDescription(std::string_view writer, std::int32_t rateScore, std::int32_t writerId) {
    const std::string score = platform::formatNumber(rateScore);
    // Writer id 0 selects the text without a link, so no id is filled in.
    if (writerId == 0) return fill(WRITER_DESCRIPTION, {{"%WRITER%", writer}, {"%RATESCORE%", score}});
    const std::string id = platform::formatNumber(writerId);
    return fill(WRITER_DESCRIPTION_LINK, {{"%WRITER%", writer}, {"%RATESCORE%", score}, {"%ID%", id}});
}

}  // namespace games
