// Stored values on any bytes, as a damaged or hand-edited save file would hold them: each read
// gives a value or absent, never a crash; and every value read writes back as a text that reads
// as the same value (a non-finite double as the store keeps it).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/save_store.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

bool sameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lunhui::log::setQuiet(true);  // every unreadable value logs a warning
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lunhui;
  const std::string text(reinterpret_cast<const char*>(data), size);

  try {
    checkSaveKey(text);
  } catch (const SaveKeyError&) {
    // not a plain file name: refused, as it must be
  }

  MemorySaveStore store;
  store.putRaw("k", text);
  MemorySaveStore rewritten;
  if (auto v = store.readBool("k")) {
    rewritten.writeBool("k", *v);
    check(rewritten.readBool("k") == v);
  }
  if (auto v = store.readInt("k")) {
    rewritten.writeInt("k", *v);
    check(rewritten.readInt("k") == v);
  }
  if (auto v = store.readLong("k")) {
    rewritten.writeLong("k", *v);
    check(rewritten.readLong("k") == v);
  }
  if (auto v = store.readDouble("k")) {
    // A finite value writes back as itself; an infinity as the largest double of its sign; nan
    // is never stored.
    rewritten.writeDouble("k", *v);
    const auto again = rewritten.readDouble("k");
    if (std::isnan(*v)) {
      check(!again.has_value());
    } else {
      const double kept = std::isinf(*v) ? std::copysign(std::numeric_limits<double>::max(), *v) : *v;
      check(again.has_value() && sameDouble(*again, kept));
    }
  }
  if (auto v = store.readDateTime("k")) {
    rewritten.writeDateTime("k", *v);
    check(rewritten.readDateTime("k") == v);
  }
  (void)store.readEnum("k");
  (void)store.exists("k");
  return 0;
}
