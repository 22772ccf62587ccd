#include "services/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zentik::Base64;

TEST(Base64Test, EncodesTheStandardVectorsAndEveryByteRoundTrips) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {std::string("\0\x3e\x3f", 3), "AD4/"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    for (size_t n = 0; n <= all.size(); n += 37) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(all.substr(n))), all.substr(n));
    }
}

TEST(Base64Test, RefusesAnythingButWholeGroupsOfTheAlphabetWithPaddingAtTheEnd) {
    for (const char* text : {"Zg=", "Zg", "Z===", "====", "Zg=a", "Zm9v====", "Zg==Zg==", "Zm 9", "Zm9\n",
                             "@@@@", "Zm9-", "Zm9_", "Zm9v\xc3\xa9Zm"}) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
    }
}

}  // namespace
