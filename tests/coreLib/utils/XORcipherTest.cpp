/*
 * Checks the cipher that combines each UTF-16 unit of a text with one unit of a repeating key
 * taken from the runtime's Settings. The key has to be in place before encode or decode is called;
 * without a usable one both log an error and hand the text back unchanged. The tests therefore
 * vary the settings and then look at the result and at the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "coreLib/utils/XORcipher.h"
#include "platform/system/Settings.h"
#include "tests/support/TestRuntime.h"

using corelib::XORcipher;
using platform::Level;

namespace {

// Its 51 characters set the period of the repetition, the i % 51 below.
const std::string kKey = "aZ09bY18cX27dW36eV45fU54gT63hS72iR81jQ90kP0lO1mN2nM";

struct XORcipherTest : ::testing::Test {
    // The settings object is shared with the runtime, so a key set on it later is seen by the
    // cipher.
    XORcipherTest() { t.runtime().provide<platform::Settings>(settings); }
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Settings> settings = std::make_shared<platform::Settings>();
};

}  // namespace

TEST_F(XORcipherTest, ScramblesWithTheRepeatingKeyAndReadsBack) {
    settings->set(XORcipher::kKeySetting, kKey);
    std::u16string long_text;
    // 120 units run past the end of the key twice, at 51 and 102, and the step of 547 spreads them
    // up to 65093, so high units and parts of surrogate pairs are covered without overflow.
    for (char16_t u = 0; u < 120; ++u)
        long_text.push_back(static_cast<char16_t>(u * 547));
    const std::u16string texts[] = {u"",
                                    u"a",
                                    u"p\u00e4ssw\u00f6rd \u20ac",
                                    long_text,
                                    std::u16string(u"\0a\0", 3),
                                    std::u16string(kKey.begin(), kKey.end())};
    for (const auto& text : texts) {
        const std::u16string scrambled = XORcipher::encode(text);
        ASSERT_EQ(scrambled.size(), text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(scrambled[i], static_cast<char16_t>(text[i] ^ kKey[i % 51])) << i;
        EXPECT_EQ(XORcipher::decode(scrambled), text);
    }
    EXPECT_EQ(XORcipher::encode(std::u16string(kKey.begin(), kKey.end())), std::u16string(51, u'\0'))
        << "zero units are kept";
    EXPECT_TRUE(t.log().records().empty());
}

TEST_F(XORcipherTest, WithoutAUsableKeyLogsAndLeavesTextsUnchanged) {
    // Besides the empty and the short key, one has the right length but ends in "!" and one is 52
    // characters long.
    for (const char* key : {"", "short", "aZ09bY18cX27dW36eV45fU54gT63hS72iR81jQ90kP0lO1mN2n!",
                            "aZ09bY18cX27dW36eV45fU54gT63hS72iR81jQ90kP0lO1mN2nMx"}) {
        settings->set(XORcipher::kKeySetting, key);
        t.log().clear();
        EXPECT_EQ(XORcipher::encode(u"secret"), u"secret") << key;
        EXPECT_TRUE(
            t.log().contains("must be 51 letters and digits", Level::Error, "coreLib.utils::XORcipher"))
            << key;
        if (*key) {
            EXPECT_FALSE(t.log().contains(key)) << "the key is never logged";
        }
    }
    t.log().clear();
    EXPECT_EQ(XORcipher::decode(u"secret"), u"secret");
}

TEST(XORcipher, MissingSettingIsLogged) {
    testsupport::TestRuntime t;
    EXPECT_EQ(XORcipher::decode(u"stored"), u"stored");
    EXPECT_TRUE(t.log().contains("\"xorcipher.key\" is missing", Level::Error, "coreLib.utils::XORcipher"));
    // First there were no settings at all; now they exist but hold no key, and the result is the
    // same.
    t.runtime().provide(std::make_shared<platform::Settings>());
    t.log().clear();
    EXPECT_EQ(XORcipher::decode(u"stored"), u"stored");
    EXPECT_TRUE(t.log().contains("\"xorcipher.key\" is missing", Level::Error, "coreLib.utils::XORcipher"));
}

TEST(XORcipher, ShippedSettingsHoldAUsableKey) {
    testsupport::TestRuntime t;
    std::ifstream file(testsupport::sourceDir() / "assets" / "settings.json");
    ASSERT_TRUE(file) << "assets/settings.json";
    std::stringstream json;
    json << file.rdbuf();
    auto settings = std::make_shared<platform::Settings>();
    std::string error;
    ASSERT_TRUE(settings->mergeJson(json.str(), &error)) << error;
    t.runtime().provide(settings);
    const std::u16string password = u"hunter2";
    // Needed beside the round trip, which would also succeed if both calls left the text
    // unchanged.
    EXPECT_NE(XORcipher::encode(password), password);
    EXPECT_EQ(XORcipher::decode(XORcipher::encode(password)), password);
    EXPECT_TRUE(t.log().records().empty());
}
