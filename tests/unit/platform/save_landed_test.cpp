// What a backup copies: the save as the last landed frame left it. The writes of the frame under
// way are not in it, and a landing that failed half-way still yields one whole frame's state.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/frame_loop.h"
#include "platform/save_store.h"
#include "support/faulty_file_ops.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

using Keys = std::map<std::string, std::string>;

TEST(SaveLanded, TheWritesOfTheFrameUnderWayAreNotLandedUntilItEnds) {
  TempDir dir;
  FrameLoop loop;
  FileSaveStore store(dir.path(), FileSaveStore::Options{.sync = false});
  store.commitAtEndOfFrames(loop);
  store.writeDouble("battleRank", 1);
  loop.tick(1.0 / 60);
  store.writeDouble("battleRank", 2);
  store.writeDouble("soulRank", 5);
  EXPECT_EQ(store.landed(), (Keys{{"battleRank", "1"}}));
  EXPECT_EQ(store.snapshot(), (Keys{{"battleRank", "2"}, {"soulRank", "5"}}));
  loop.tick(1.0 / 60);
  EXPECT_EQ(store.landed(), store.snapshot());
}

TEST(SaveLanded, ALandingThatFailsAtAnyStepStillLeavesOneWholeFrame) {
  const Keys before = {{"a", "1"}, {"b", "1"}, {"c", "1"}};
  const Keys after = {{"a", "2"}, {"b", "2"}, {"d", "2"}};
  for (std::uint64_t k = 1; k <= 16; ++k) {
    SCOPED_TRACE("failing operation " + std::to_string(k));
    TempDir dir;
    FaultyFileOps ops;
    FrameLoop loop;
    FileSaveStore store(dir.path(), FileSaveStore::Options{.sync = false, .ops = &ops});
    store.commitAtEndOfFrames(loop);
    for (const auto& [key, text] : before) store.writeDouble(key, std::stod(text));
    loop.tick(1.0 / 60);
    ASSERT_EQ(store.landed(), before);
    ops.resetCount();
    ops.failOnce(k, std::make_error_code(std::errc::io_error));
    store.writeDouble("a", 2);
    store.writeDouble("b", 2);
    store.remove("c");
    store.writeDouble("d", 2);
    loop.tick(1.0 / 60);
    const Keys landed = store.landed();
    EXPECT_TRUE(landed == before || landed == after) << "a mix of two frames";
    ops.heal();
    for (int i = 0; i < 200 && !store.status().ok(); ++i) loop.tick(1.0 / 60);
    EXPECT_EQ(store.landed(), after);
  }
}

}  // namespace
}  // namespace lunhui
