// Feeds arbitrary bytes to the save and preference file parsers, as a damaged or hand-edited
// file would. Besides not crashing, whatever a parser accepts must survive being written and
// read again unchanged: the store rewrites its file from what it read at the next save.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveStore.h"

namespace {

template <class Store>
void roundTrip(std::string_view bytes) {
  auto values = Store::parse(bytes);
  if (!values) return;
  auto again = Store::parse(Store::serialize(*values));
  if (!again || *again != *values) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  roundTrip<zk::SaveStore>(bytes);
  roundTrip<zk::PreferenceStore>(bytes);
  return 0;
}
