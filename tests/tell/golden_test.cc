// The stories themselves, pinned: any change that moves a byte of one fails
// here. The expected bytes live in tests/golden/, with the commands that made
// them; making them again is a decision about the stories, never a fix.
//
// The files were made by version 3.26, whose banner they hold. A build of
// another version writes its own banner: the stories after it must still be
// byte for byte these.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/processes.h"
#include "support/sha256.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {
namespace {

const std::string kGolden = BACKSTORY_GOLDEN_DIR;
constexpr std::string_view kPinnedBanner =
    "A background generator for RPG characters.\r\n"
    "Every run tells the story of one new character.\r\n"
    "Version: 3.26\r\n\r\n";

std::string ReadGolden(const std::string& name) { return ReadFile(kGolden + "/" + name); }

// Output of this build with every banner read as the pinned files' one.
std::string AsPinned(std::string output) {
  const std::string banner(BannerText());
  for (std::size_t at = output.find(banner); at != std::string::npos;
       at = output.find(banner, at + kPinnedBanner.size())) {
    output.replace(at, banner.size(), kPinnedBanner);
  }
  return output;
}

std::string Hex(std::string_view bytes) {
  Sha256 sha;
  sha.Add(bytes);
  return sha.Hex();
}

TEST(Sha256, MatchesTheStandardsExamples) {
  EXPECT_EQ(Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  Sha256 pieces;  // a million a's, handed over in uneven pieces
  for (int given = 0; given < 1000000;) {
    const int n = std::min(1000000 - given, 1 + given % 97);
    pieces.Add(std::string(static_cast<std::size_t>(n), 'a'));
    given += n;
  }
  EXPECT_EQ(pieces.Hex(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// 0 and the last seed; 39, a hybrid with the richest wealth row; 132, the
// README's example, and 2822, stories that draw more than 312 values.
TEST(Golden, ChosenSeedsTellTheirPinnedStories) {
  for (const char* seed : {"0", "39", "132", "2822", "4294967295"}) {
    const std::string expected = ReadGolden(std::string("seed-") + seed + ".txt");
    ASSERT_TRUE(expected.starts_with(kPinnedBanner)) << seed;
    const ProcessResult run = RunProgram(BACKSTORY_LAB_BIN, {"--seed", seed});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(AsPinned(run.out), expected) << "seed " << seed;
    EXPECT_EQ(AsPinned(TellCopy(static_cast<uint32_t>(std::stoul(seed))).text), expected) << seed;
  }
}

TEST(Golden, LongRunsKeepTheirDigests) {
  std::istringstream lines(ReadGolden("digests.txt"));
  int runs = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string first, count, digest;
    fields >> first >> count >> digest;
    const ProcessResult run = RunProgram(BACKSTORY_LAB_BIN, {"--seed", first, "--count", count});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Hex(AsPinned(run.out)), digest) << "seeds from " << first << ", " << count << " stories";
    ++runs;
  }
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace backstory
