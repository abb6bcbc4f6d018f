/*
 * Checks how service settings are put together from several JSON files and the environment: a
 * later file overrides an earlier one value by value, the environment overrides both, and one bad
 * value refuses the whole load with a message. Each test writes its file to a temporary folder and
 * passes the environment as a function over a map, so the process's real variables play no part.
 */
#include "services/ad_settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace tt {
namespace {

namespace fs = std::filesystem;

class ServicesFile : public ::testing::Test {
protected:
    ServicesFile() {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("tiletrail-services-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~ServicesFile() override { fs::remove_all(dir); }
    fs::path Write(const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is returned. A second call replaces the first text.
        std::ofstream(dir / "services.json") << text;
        return dir / "services.json";
    }
    EnvironmentLookup Env() const {
        // Reads the map at the time of the call through the fixture, which must therefore outlive
        // the lookup.
        return [this](std::string_view name) -> std::optional<std::string> {
            const auto it = env.find(std::string(name));
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
    }

    fs::path shipped = fs::path(TILETRAIL_ASSETS_DIR) / kServicesFileName;
    fs::path dir;
    std::map<std::string, std::string> env;
    std::string error;
};

TEST_F(ServicesFile, TheShippedFileGivesTheHouseAdsTheirUnitsAndTheDataFolderAndEnvironmentWin) {
    const fs::path own = Write(R"({"ads": {"local": {"failureRate": 1}}, "remoteConfig": {"timeoutSeconds": 2}})");
    env["TILETRAIL_AD_BANNER_UNIT"] = "0123456789abcdef";
    env["TILETRAIL_REMOTE_CONFIG_URL"] = "https://values.example.test/tiletrail.json";
    // The order of the list is the order of precedence, lowest first. A file that does not exist
    // is passed over without an error.
    const auto settings = LoadServiceSettings({shipped, own, dir / "absent.json"}, Env(), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_TRUE(settings->ads.HasAdUnits());
    EXPECT_EQ(settings->ads.bannerAdUnitId, "0123456789abcdef");
    EXPECT_EQ(settings->ads.local.failureRate, 1);
    EXPECT_EQ(settings->ads.local.closeAfter, 3) << "the shipped value stays where the data folder says nothing";
    EXPECT_EQ(settings->remoteConfig.timeoutSeconds, 2);
    EXPECT_EQ(settings->remoteConfig.url, "https://values.example.test/tiletrail.json");
}

TEST_F(ServicesFile, BadValuesAreRefusedByFieldWithoutRepeatingTheKey) {
    const std::string secretish(85, 'Q');
    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {
        {R"({"ads": {"interstitialAdUnitId": "ABCDEF0123456789"}})", "ads.interstitialAdUnitId must be 16 lower-case"},
        {R"({"ads": {"local": {"failureRate": 2}}})", "ads.local.failureRate must be between"},
        {R"({"ads": {"local": {"loadDelay": "soon"}}})", "ads.local.loadDelay is not a number"},
        {R"({"ads": []})", "ads is not an object"},
        {R"({"remoteConfig": {"url": "file:///etc/passwd"}})", "must be an http:// or https:// address"},
        {R"({"remoteConfig": {"url": "http://a b"}})", "without spaces"},
        {"[1]", "not a JSON object"},
        {"{", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // Keeps an earlier message from satisfying the next search.
        error.clear();
        EXPECT_FALSE(LoadServiceSettings({Write(c.text)}, Env(), error)) << c.text;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
    env["TILETRAIL_AD_SDK_KEY"] = secretish;
    error.clear();
    // The file itself is acceptable, so the refusal can only come from the key in the environment,
    // one character short of 86.
    EXPECT_FALSE(LoadServiceSettings({Write("{}")}, Env(), error));
    EXPECT_NE(error.find("it has 85 characters"), std::string::npos) << error;
    // Four letters are enough to catch a message that quotes just part of the key.
    EXPECT_EQ(error.find("QQQQ"), std::string::npos) << "the key itself is never repeated";
}

}  // namespace
}  // namespace tt
