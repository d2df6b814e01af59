// The identity of every product applet told the same everywhere: the facts its name spells (cameras, links
// per camera, area or line scan, the camera's colour) against its Info answers, its tags and its description,
// and the identity lines of its design description (design name, applet uid, build time) against its identity
// texts; and no two applets of the build with the same design or bitstream uid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "grabrt_host.h"
#include "product_applets.h"
#include "vexa/applet_info.h"

namespace {

class Identity : public ::testing::TestWithParam<std::string> {
  protected:
    const char* applet() const { return GetParam().c_str(); }
    int number(AppletInfos code) const {
        return GrabHost_Info(applet(), nullptr, code, 0, 0, nullptr, nullptr);
    }
    std::string text(AppletInfos code) const {
        const void* t = nullptr;
        EXPECT_EQ(GrabHost_Info(applet(), nullptr, code, 0, 0, nullptr, &t), 0) << code;
        return t != nullptr ? static_cast<const char*>(t) : "";
    }
    // The embedded design description.
    std::string design() const {
        uint32_t size = 0;
        const void* data = nullptr;
        EXPECT_EQ(GrabHost_Info(applet(), nullptr, GET_EMBEDDED_HAP, 0, 0, &size, &data), 0);
        return data != nullptr ? std::string(static_cast<const char*>(data), size) : "";
    }
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "key=value,key=value" as a map.
std::map<std::string, std::string> tagsOf(const std::string& tags) {
    std::map<std::string, std::string> out;
    std::stringstream in(tags);
    for (std::string item; std::getline(in, item, ',');) {
        const size_t eq = item.find('=');
        if (eq != std::string::npos)
            out[item.substr(0, eq)] = item.substr(eq + 1);
    }
    return out;
}

// The value of a parameter's "value=" field in the design description, or "" when it has none.
std::string designValue(const std::string& design, std::string_view path) {
    std::stringstream in(design);
    for (std::string line; std::getline(in, line);) {
        std::stringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        if (kind != "param" || name != path)
            continue;
        for (std::string word; words >> word;)
            if (word.rfind("value=", 0) == 0)
                return word.substr(6);
    }
    return "";
}

std::string designName(const std::string& design) {
    std::stringstream in(design);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("design ", 0) == 0)
            return line.substr(7);
    return "";
}

// The description's words, split at blanks, without the commas and full stops that end them.
std::vector<std::string> descriptionWords(const std::string& description) {
    std::vector<std::string> words;
    std::stringstream in(description);
    for (std::string word; in >> word;) {
        while (!word.empty() && (word.back() == ',' || word.back() == '.' || word.back() == ';'))
            word.pop_back();
        words.push_back(word);
    }
    return words;
}

bool allDigits(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The parts of an applet name "Grab<cameras>x<links><Frame|Scan><Mono|Bayer|Rgb><bits>".
struct NameParts {
    int cameras = 0;
    std::string links;
    bool area = false;
    std::string colour;
};

bool takeWord(std::string_view& rest, std::string_view word) {
    if (rest.substr(0, word.size()) != word)
        return false;
    rest.remove_prefix(word.size());
    return true;
}

bool takeDigit(std::string_view& rest, char from, char to, std::string& digit) {
    if (rest.empty() || rest.front() < from || rest.front() > to)
        return false;
    digit = rest.substr(0, 1);
    rest.remove_prefix(1);
    return true;
}

std::optional<NameParts> parseName(std::string_view rest) {
    NameParts parts;
    std::string cameras;
    if (!takeWord(rest, "Grab") || !takeDigit(rest, '1', '4', cameras) || !takeWord(rest, "x") ||
        !takeDigit(rest, '1', '4', parts.links))
        return std::nullopt;
    parts.cameras = cameras[0] - '0';
    parts.area = takeWord(rest, "Frame");
    if (!parts.area && !takeWord(rest, "Scan"))
        return std::nullopt;
    for (std::string_view colour : {"Mono", "Bayer", "Rgb"})
        if (takeWord(rest, colour))
            parts.colour = colour == "Mono" ? "gray" : lower(std::string(colour));
    const bool bits = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (parts.colour.empty() || !bits)
        return std::nullopt;
    return parts;
}

TEST_P(Identity, NameSpellsTheCountsScanAndColour) {
    const std::string name = applet();
    const std::optional<NameParts> parts = parseName(name);
    ASSERT_TRUE(parts.has_value()) << name;
    const int cameras = parts->cameras;
    const bool area = parts->area;
    const std::string& colour = parts->colour;

    EXPECT_EQ(text(GET_INFO_FRIENDLY_NAME), name);
    EXPECT_EQ(number(GET_NR_OF_PORTS), cameras);
    EXPECT_EQ(number(GET_NR_OF_CAMS), cameras);
    EXPECT_EQ(number(GET_NR_OF_DMAS), cameras);
    EXPECT_EQ(number(GET_INFO_NR_OF_PROCESSES), cameras);
    EXPECT_EQ(number(GET_IS_AREA), area ? 1 : 0);
    EXPECT_EQ(text(GET_INFO_CATEGORY), area ? "BasicDesigns:Area" : "BasicDesigns:Line");
    EXPECT_EQ(number(GET_ISCAM_COLOR), colour == "rgb" ? 1 : 0);

    std::map<std::string, std::string> tags = tagsOf(text(GET_INFO_TAGS));
    EXPECT_EQ(tags["lag"], parts->links);
    EXPECT_EQ(tags["type"], cameras == 1 ? "single" : cameras == 2 ? "dual" : "quad");
    EXPECT_EQ(tags["sensortype"], area ? "area" : "line");
    EXPECT_EQ(lower(tags["color"]), colour);
}

// Every count, scan kind and colour the description states, against the name: "for two CoaXPress grayscale
// area scan cameras with 2 ports (12.5GB/s)", the bandwidth after the links being 6.25 GB/s a link where it
// is stated.
TEST_P(Identity, DescriptionStatesTheNamesCountsScanAndColour) {
    const std::optional<NameParts> parts = parseName(applet());
    ASSERT_TRUE(parts.has_value()) << applet();
    const std::string description = text(GET_INFO_DESCRIPTION);
    const std::vector<std::string> words = descriptionWords(description);
    const int links = std::stoi(parts->links);
    const std::map<std::string, int> countWords = {{"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}};
    const std::map<std::string, std::string> colourWords = {
        {"grayscale", "gray"}, {"Bayer", "bayer"}, {"RGB", "rgb"}};
    // Each statement looks at the words from one position on and tells whether they state what it checks.
    using Words = std::span<const std::string>;
    struct Statement {
        const char* what;
        std::function<bool(Words)> check;
    };
    const Statement statements[] = {
        {"cameras",  // "<count> CoaXPress"
         [&](Words w) {
             if (w.size() < 2 || w[1] != "CoaXPress")
                 return false;
             EXPECT_TRUE(countWords.contains(w[0])) << w[0];
             EXPECT_EQ(countWords.contains(w[0]) ? countWords.at(w[0]) : 0, parts->cameras) << w[0];
             return true;
         }},
        {"camera or cameras",  // "scan camera" or "scan cameras"
         [&](Words w) {
             if (w.size() < 2 || w[0] != "scan" || (w[1] != "camera" && w[1] != "cameras"))
                 return false;
             EXPECT_EQ(w[1] == "cameras", parts->cameras > 1) << w[1];
             return true;
         }},
        {"scan kind and colour",  // "<colour> area scan" or "<colour> line scan"
         [&](Words w) {
             if (w.size() < 3 || !colourWords.contains(w[0]) || (w[1] != "area" && w[1] != "line") ||
                 w[2] != "scan")
                 return false;
             EXPECT_EQ(colourWords.at(w[0]), parts->colour) << w[0];
             EXPECT_EQ(w[1] == "area", parts->area) << w[1];
             return true;
         }},
        {"links and bandwidth",  // "with <links> port(s)", optionally "(<GB/s>GB/s)" or "(<Gbps> Gbps)"
         [&](Words w) {
             if (w.size() < 3 || w[0] != "with" || !allDigits(w[1]) || (w[2] != "port" && w[2] != "ports"))
                 return false;
             EXPECT_EQ(std::stoi(w[1]), links) << w[1];
             EXPECT_EQ(w[2] == "ports", links > 1) << w[2];
             if (w.size() > 3 && w[3].starts_with('(')) {
                 const std::string bandwidth = w[3].substr(1);
                 const size_t digits = bandwidth.find_first_not_of("0123456789.");
                 const std::string unit =
                     digits == std::string::npos ? std::string() : bandwidth.substr(digits);
                 const std::string next = w.size() > 4 ? w[4] : std::string();
                 EXPECT_TRUE(unit == "GB/s)" || unit == "Gbps)" ||
                             (unit.empty() && (next == "GB/s)" || next == "Gbps)")))
                     << w[3];
                 EXPECT_DOUBLE_EQ(std::stod(bandwidth.substr(0, digits)), 6.25 * links) << w[3];
             }
             return true;
         }},
    };
    for (const Statement& statement : statements) {
        SCOPED_TRACE(statement.what);
        int found = 0;
        for (size_t i = 0; i < words.size(); ++i) found += statement.check(Words(words).subspan(i)) ? 1 : 0;
        EXPECT_GT(found, 0) << description;
    }
}

TEST_P(Identity, DesignIdentityLinesRepeatTheIdentityTexts) {
    const std::string hap = design();
    EXPECT_EQ(designName(hap), applet());
    EXPECT_EQ(designValue(hap, "Device1_Process0_AppletProperties_AppletUid"), text(GET_HAP_ID));
    // The detailed version is the version followed by the build time.
    EXPECT_EQ(
        text(GET_INFO_VERSIONSTRING) + "." + designValue(hap, "Device1_Process0_AppletProperties_BuildTime"),
        text(GET_INFO_VERSIONSTRING_DETAIL));
}

// A host tells designs and bitstreams apart by their uids: an applet copied from a sibling takes new ones.
TEST(IdentityOfTheBuild, DesignAndBitstreamUidsDifferBetweenApplets) {
    for (AppletInfos code : {GET_HAP_ID, GET_BITSTREAM_ID}) {
        std::map<std::string, std::string> appletOfUid;
        for (const std::string& name : vexa::test::productApplets()) {
            const void* uid = nullptr;
            ASSERT_EQ(GrabHost_Info(name.c_str(), nullptr, code, 0, 0, nullptr, &uid), 0)
                << name << " " << code;
            ASSERT_NE(uid, nullptr) << name << " " << code;
            const auto [kept, added] = appletOfUid.emplace(static_cast<const char*>(uid), name);
            EXPECT_TRUE(added) << name << " has the uid of " << kept->second << " (Info " << code << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProductApplets, Identity, ::testing::ValuesIn(vexa::test::productApplets()),
                         [](const auto& info) { return info.param; });

}  // namespace
