#include "demo_logistics.h"

#include "mrg_writer.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

void AddDemoLogistics(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoLogisticsEvent, kDemoLogisticsText);
  objects.push_back(DemoDistrictPost(kDemoLogisticsSlot, "物流中心",
                               {kDemoLogisticsEvent}));
  texts.push_back({kDemoLogisticsText, "物流管事：钱庄的东西可以转存到物流中心。"});
}

std::vector<PorterCountRow> PorterCountRows() {
  std::vector<PorterCountRow> rows = {{28007, 5}};
  for (uint16_t tool : {45001, 45007, 45010, 45401, 45403, 45421, 45423}) rows.push_back({tool, 3});
  return rows;
}

void WritePorterCountFile(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dat");
  WriteFileBytes(dir / "dat" / "PorterCount.dat", WritePorterCounts(PorterCountRows()));
}

}  // namespace databuilder
