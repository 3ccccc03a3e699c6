// Form bodies as the leaderboard service reads them: fields in the order added, every byte that is
// not a letter, digit or "-._*" escaped, spaces as "+", so names with any characters arrive intact.
#include "platform/net/HttpForm.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

TEST(HttpForm, EncodesFieldsInOrderAndEscapesEverythingButTheUnreservedBytes) {
    struct Case {
        const char* value;
        const char* encoded;
    };
    const Case cases[] = {
        {"User4815", "User4815"},
        {"a-b.c_d*e", "a-b.c_d*e"},
        {"Ana Bell", "Ana+Bell"},
        {"a+b&c=d%e", "a%2Bb%26c%3Dd%25e"},
        {"\xC5\xBD" "ofia", "%C5%BDofia"},  // Žofia in UTF-8
        {"x'; DROP TABLE--", "x%27%3B+DROP+TABLE--"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HttpForm::EncodeComponent(c.value), c.encoded);
    }

    HttpForm form;
    form.Add("api_key", "k").Add("score", "12840").Add("username", "Ana Bell").Add("board_id", "1");
    EXPECT_EQ(form.Encode(), "api_key=k&score=12840&username=Ana+Bell&board_id=1");
    ASSERT_NE(form.Find("username"), nullptr);
    EXPECT_EQ(*form.Find("username"), "Ana Bell");
    EXPECT_EQ(form.Find("old_name"), nullptr);
}

}  // namespace
}  // namespace vortex
