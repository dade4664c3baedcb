// Stage maps and the content tables are outside data: every loader must survive any bytes. The first
// byte picks the loader; a map that parses must write and parse back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "game/data/content_tables.h"
#include "game/data/map_data_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static bool quiet = (sv::SetLogLevel(sv::LogLevel::kError), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 10) {
    case 0: {
      auto map = sv::ParseMapDataList(text, "fuzz");
      if (map) {
        std::string once = sv::WriteMapDataList(*map);
        auto back = sv::ParseMapDataList(once, "fuzz");
        if (!back || sv::WriteMapDataList(*back) != once) std::abort();
      }
      break;
    }
    case 1: sv::ParseIngameRewardData(text, "fuzz"); break;
    case 2: sv::ParseBallCatalogue(text, "fuzz"); break;
    case 3: sv::ParseBlockColorData(text, "fuzz"); break;
    case 4: sv::ParseBallItemData(text, "fuzz"); break;
    case 5: sv::ParseCharacterData(text, "fuzz"); break;
    case 6: sv::ParseFireBaseMsgList(text, "fuzz"); break;
    case 7: sv::ParseUpgradeCostTable(text, "fuzz"); break;
    case 8: sv::ParseStageTutorialTable(text, "fuzz"); break;
    default: {
      sv::Color c;
      if (sv::ParseHexColor(text, c)) {
        sv::Color d;
        if (!sv::ParseHexColor(sv::FormatHexColor(c), d)) std::abort();
      }
    }
  }
  return 0;
}
