#include "actions/IsUsableURL.h"

#include <gtest/gtest.h>

#include <string>

namespace tabwright::actions {
namespace {

using namespace std::string_view_literals;

TEST(UsableURL, IsOneOfThreeSchemesWithAHostUnlessItIsAFile) {
  const std::string_view usable[]{
      "http://a.test",
      "https://a.test/",
      "https://a.test/b/c;d=1,2?q=a&r[]=1#part/2?x",
      "https://a.test?q",
      "https://a.test:65535/",
      "https://a.test:/",
      "http://127.0.0.1:0/",
      "http://under_score.test/",
      "https://user:pass%40word@a.test/",
      "http://[::1]/",
      "http://[2001:db8::7]:80/x",
      "http://[::ffff:192.0.2.1]/",
      "https://bücher.test/straße?größe=ü#ä",
      "https://例え.テスト/パス",
      "https://xn--bcher-kva.test/",
      "https://a.test/%E2%82%AC%22",
      "https://a.test/it's(1)!*$&+,;=:@~",
      "https://a.test/{id}?a|b^c`d",
      "https://a.test/\U0001F600",
      "https://matrix.to/#/#room:x",
      "https://a.test/100%?q=5%&r=%zz#%",
      "https://a.test/<b>?<b>#<b>",
      "file:///",
      "file://",
      "file:/tmp/x",
      "file://localhost/tmp/x",
  };
  for (const std::string_view text : usable)
    EXPECT_TRUE(isUsableURL(text)) << text;
}

TEST(UsableURL, IsNothingElse) {
  const std::string_view unusable[]{
      "",
      "http",
      "http:",
      "http://",
      "http:///path",
      "http://?q",
      "http:/a.test",
      "://a.test/",
      "//a.test/",
      "a.test",
      "ftp://host",
      "HTTP://a.test/",
      "javascript:alert(1)",
      "data:text/html,x",
      "about:blank",
      "chrome://settings/",
      "http://@/",
      "http://a@b@c.test/",
      "http://:80/",
      "http://a.test:65536/",
      "http://a.test:99999999999999999999/",
      "http://a.test:-1/",
      "http://a.test:8o/",
      "http://a.test:80:80/",
      "http://a b.test/",
      "http://a%.test/",
      "http://us%er@a.test/",
      "http://a&b.test/",
      "http://[::1/",
      "http://[]/",
      "http://[1:2]/",
      "http://[fe80::1%25eth0]/",
      "http://[::1]x/",
      "http://[::1\0]/"sv,
      "http://x[::1]/",
      "file",
      "file://user@host/x",
      "file://host:80/x",
  };
  for (const std::string_view text : unusable)
    EXPECT_FALSE(isUsableURL(text)) << text;
}

// Wherever it stands: what might end a literal of a script or hide something in it.
TEST(UsableURL, HoldsNothingThatCouldLeaveALiteral) {
  EXPECT_FALSE(isUsableURL(R"(http://a/" & (do shell script "x") & ")"));
  const std::string_view unsafe[]{
      "\"",           "\\",           " ",
      "\t",           "\n",           "\r",
      "\x7F",         "\0"sv,         "\u0085",
      "\u00A0",       "\u1680",       "\u2003",
      "\u2028",       "\u2029",       "\u3000",
      "\u202E",       "\u200F",       "\uE000",
      "\uFFFE",       "\U000F0000",   "\xC3",
      "\xFF",         "\x80",         "\xC0\xA2",
      "\xE0\x80\xA2", "\xED\xA0\x80", "\xF4\x90\x80\x80",
  };
  for (const std::string_view part : unsafe) {
    const std::string bad(part);
    for (const std::string& text :
         {bad + "http://a.test/", "ht" + bad + "tp://a.test/", "http://" + bad + "a.test/",
          "http://u" + bad + "@a.test/", "http://a.test" + bad, "http://a.test:8" + bad, "http://[::1" + bad + "]/",
          "http://a.test/" + bad, "http://a.test/x" + bad + "y", "http://a.test/?" + bad, "http://a.test/#" + bad,
          "file://" + bad, "file:///tmp/" + bad, "file:" + bad})
      EXPECT_FALSE(isUsableURL(text)) << testing::PrintToString(text);
  }
}

} // namespace
} // namespace tabwright::actions
