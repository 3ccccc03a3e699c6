// Decoding the URL-encoded forms the game posts.
#include "FormFields.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

// Checks that Decode turns a posted body into fields found by name, or gives no form and an error
// text when the body is malformed. Escapes are decoded after splitting, so "k%3D1%26" stays one
// value, "k=1&". The empty piece in "&&" adds no field, which leaves five.
TEST(FormFields, DecodesEscapesPlusAndEmptyValues) {
    std::string error;
    const auto form = FormFields::Decode("api_key=k%3D1%26&username=Big+Bob%21&score=&flag&&board_id=7", error);
    ASSERT_TRUE(form) << error;
    EXPECT_EQ(form->Find("api_key"), "k=1&");
    EXPECT_EQ(form->Find("username"), "Big Bob!");
    EXPECT_EQ(form->Find("score"), "");
    EXPECT_EQ(form->Find("flag"), "");
    EXPECT_EQ(form->Find("board_id"), "7");
    EXPECT_FALSE(form->Find("old_name"));
    EXPECT_EQ(form->Count(), 5u);
}

TEST(FormFields, DecodesMultiByteEscapesToTheirBytes) {
    std::string error;
    const auto form = FormFields::Decode("username=%C5%BDofia%00x", error);
    ASSERT_TRUE(form);
    // The length 8 is needed because the value holds a NUL byte.
    EXPECT_EQ(form->Find("username"), std::string_view("\xC5\xBD" "ofia\0x", 8));
}

// A repeated field is refused even when both values agree.
TEST(FormFields, RefusesBrokenEscapesAndRepeatedFields) {
    for (const char* body : {"a=%", "a=%4", "a=%zz", "a%=1", "a=1&b=%G0", "board_id=1&board_id=2",
                             "username=a&username=a"}) {
        std::string error;
        EXPECT_FALSE(FormFields::Decode(body, error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
}

TEST(FormFields, EmptyBodyIsAnEmptyForm) {
    std::string error;
    const auto form = FormFields::Decode("", error);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Count(), 0u);
}

}  // namespace
}  // namespace vortex
