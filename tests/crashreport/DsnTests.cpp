#include "crashreport/Dsn.h"

#include <gtest/gtest.h>

namespace tabwright::crashreport {
namespace {

TEST(DsnTest, SaysWhereToPostAndAsWhom) {
  const auto plain = Dsn::parse("https://0123abcd@reports.example/42");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->envelopeURL, "https://reports.example/api/42/envelope/");
  EXPECT_EQ(plain->publicKey, "0123abcd");

  const auto full = Dsn::parse("https://key:secret@reports.example:8443/deep/er/7");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->envelopeURL, "https://reports.example:8443/deep/er/api/7/envelope/");
  EXPECT_EQ(full->publicKey, "key");

  for (const char* own :
       {"http://k@127.0.0.1:9/1", "http://k@localhost/1", "http://k@[::1]:9/1", "https://k@[fe80::1]/1"})
    EXPECT_TRUE(Dsn::parse(own)) << own;
}

TEST(DsnTest, RefusesEveryOtherForm) {
  for (const char* bad :
       {"", "https://", "https://reports.example/42", "https://@reports.example/42", "https://key@/42",
        "https://key@reports.example", "https://key@reports.example/", "https://key@reports.example/project",
        "https://key@reports.example:/42", "https://key@reports.example:99999/42", "https://key@reports.example:8x/42",
        "https://key@reports.example/42?x=1", "https://key@reports.example/a b/42",
        "https://key\r\nX: y@reports.example/42", "https://key@a@b/42", "https://key@[::1/42",
        "ftp://key@reports.example/42", "key@reports.example/42",
        // These would go over the network in the clear.
        "http://key@reports.example/42", "http://key@127.0.0.1.example/42", "http://key@localhost.example/42",
        "http://key@10.0.0.1/42"})
    EXPECT_FALSE(Dsn::parse(bad)) << bad;
}

} // namespace
} // namespace tabwright::crashreport
