// The JSON reader that content loads through: it must take exactly the texts
// nlohmann's parser takes and build exactly its documents, since the game's
// content and its error messages were made against that parser.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/JsonReader.h"
#include "platform/core/Resources.h"

namespace pulp::test {
namespace {

// Types too: 1, 1u and 1.0 compare equal as values but read differently.
::testing::AssertionResult SameDocument(const Json& a, const Json& b) {
    if (a.type() != b.type()) return ::testing::AssertionFailure() << a.dump() << " is not " << b.dump();
    if (a.is_object() || a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << a.dump() << " is not " << b.dump();
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (a.is_object() && i.key() != j.key()) return ::testing::AssertionFailure() << i.key() << " is not " << j.key();
            if (auto same = SameDocument(*i, *j); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    const bool same = a.is_number_float()
                          ? std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>())
                          : a == b;
    if (!same) return ::testing::AssertionFailure() << a.dump() << " is not " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(JsonReaderTest, BuildsTheDocumentNlohmannsParserBuilds) {
    const char* texts[] = {
        // Whole numbers stay integers, unsigned unless negative; "-0" is the integer 0.
        R"([0, -0, 7, -7, 9223372036854775807, -9223372036854775808, 18446744073709551615])",
        // Past 64 bits, and anything with a point or an exponent, is a double.
        R"([18446744073709551616, -9223372036854775809, -0.0, 1.0, 0.1, 1e2, 1E-2, 2.5e+3, 123456789.123456789])",
        // Short decimals, the usual content numbers, and both sides of 15 digits.
        R"([-12.5, 0.25, 0.001, -113.9, 0.30000000000000004, 0.3, 2.675, 999999999999999, 9999999999999999,
            0.123456789012345, 0.1234567890123456, 1234567.89012345, 0.000000000000001, -0.000000000000001])",
        // The smallest doubles, and below them, as strtod rounds them.
        R"([4.9406564584124654e-324, 2.2250738585072011e-308, 1e-400, -1e-400])",
        R"(["plain", "esc\"\\\/\b\f\n\r\t", "\u00e9\u20AC", "\ud83d\ude00", "\u0000", "héllo €"])",
        // A key given twice keeps its first place and its last value.
        R"({"a": 1, "b": 2, "a": {"c": [true, false, null]}})",
        "\xEF\xBB\xBF {\"after a byte order mark\": 1}",
        " \t\r\n[ [ ] , { } , \"\" ] \n",
        "42",
    };
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        Json fast;
        ASSERT_NO_THROW(fast = JsonReader(text, "t").Document());
        EXPECT_TRUE(SameDocument(fast, Json::parse(text)));
    }
    // A NUL after the value ends the text for nlohmann's lexer, whatever follows.
    for (const std::string text : {std::string("90\n\0\0", 5), std::string("{\"a\": [1]}\0{", 12)}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Json::accept(text));
        EXPECT_TRUE(SameDocument(JsonReader(text, "t").Document(), Json::parse(text)));
    }
}

TEST(JsonReaderTest, EveryContentFileReadsToNlohmannsDocument) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PULP_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(SameDocument(JsonReader(text, "t").Document(), Json::parse(text)));
        ++files;
    }
    EXPECT_GT(files, 100) << "the content was not found";
}

TEST(JsonReaderTest, TurnsAwayWhatNlohmannsParserTurnsAwayInItsWords) {
    const std::string texts[] = {
        "", "   ", "[1,]", "{\"a\": 1,}", "[1 2]", "{\"a\" 1}", "{a: 1}", "[01]", "[1.]", "[.5]", "[+1]", "[-]",
        "[1e]", "[1e+]", "[NaN]", "[Infinity]", "[tru]", "[nul]", "[1] [2]", "[1] x", "// note\n[1]", "[\"open",
        "[\"tab\there\"]", "[\"\\x\"]", "[\"\\u12\"]", "[\"\\ud83d\"]", "[\"\\ude00\"]", "[\"\\ud83d\\u0041\"]",
        "[\"\xC0\x80\"]", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xE2\x82\"]", "[\"\x80\"]", "[1e999]",
        "[-1e999]", "\xEF\xBB[]",
        // A NUL inside the value, between tokens or in a string.
        std::string("\0", 1), std::string("[1\0]", 4), std::string("[\"a\0\"]", 6),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Json::accept(text));
        std::string readerSays;
        try {
            JsonReader(text, "t/Bad").Document();
            ADD_FAILURE() << "the reader took it";
        } catch (const ContentError& e) {
            readerSays = e.what();
        }
        // ParseText passes on nlohmann's message, which tests and authors know, not the reader's.
        try {
            Resources::ParseText(text, "t/Bad");
            ADD_FAILURE() << "parsed";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "t/Bad");
            EXPECT_TRUE(e.message().starts_with("malformed JSON")) << e.what();
            EXPECT_NE(e.what(), readerSays);
        }
    }
}

TEST(JsonReaderTest, NestsAsDeepAsTheDocumentParserAllows) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(JsonReader(nested(256), "t").Document());
    EXPECT_NO_THROW(Resources::ParseText(nested(256), "t"));
    EXPECT_THROW(JsonReader(nested(257), "t").Document(), ContentError);
    try {
        Resources::ParseText(nested(257), "t");
        ADD_FAILURE() << "parsed";
    } catch (const ContentError& e) {
        EXPECT_NE(e.message().find("nest more than 256 deep"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace pulp::test
