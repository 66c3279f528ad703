// Home-storage, housing, service and mail-notice requests (types 49/170,
// 157 and 158).
#include "requests/family_fields.h"
#include "requests/gk_msgsender.h"
#include "requests/sender_helpers.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

using namespace family_fields;
using sender_helpers::Notice;

namespace {

std::string Home(uint8_t sub) { return Byte(157) + Byte(sub); }
std::string Service(uint8_t sub) { return Byte(158) + Byte(sub); }

}  // namespace

bool Tgk_MsgSender::SendMailNotice(uint8_t value) { return Queue(Byte(49) + Byte(170) + Byte(value)); }
bool Tgk_MsgSender::SendMailNotice2(uint8_t value) { return Queue(Byte(49) + Byte(170) + Byte(2) + Byte(value)); }
bool Tgk_MsgSender::SendStorageKind(uint8_t kind) { return Queue(Home(kind)); }
bool Tgk_MsgSender::SendStorageView(uint8_t kind, uint8_t value) { return Queue(Home(kind) + Byte(value)); }
bool Tgk_MsgSender::SendStorageRequest14(uint8_t kind, uint8_t value) { return Queue(Home(kind) + Byte(value)); }
bool Tgk_MsgSender::SendStorageData(uint8_t kind, const std::string& data) { return Queue(Home(kind) + data); }
bool Tgk_MsgSender::SendStorageItem(uint8_t kind, uint8_t value, int64_t x, int64_t y, uint8_t z) {
  return Queue(Home(kind) + Byte(value) + Word(x) + Word(y) + Byte(z));
}
bool Tgk_MsgSender::SendStorageData157a(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157b(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157c(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157d(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157e(const std::string& data) { return Queue(Byte(157) + data); }
bool Tgk_MsgSender::SendStorageData157f(const std::string& data) { return Queue(Byte(157) + data); }

bool Tgk_MsgSender::SendStorageOpen(int kind) {
  if (kind == 1 || kind == 4) return Queue(Home(static_cast<uint8_t>(kind)));
  return Queue(std::string());
}

bool Tgk_MsgSender::SendServantCommand(uint8_t kind, const std::string& data) { return Queue(Service(kind) + data); }
bool Tgk_MsgSender::SendGatherToolRequest(uint8_t value) { return Queue(Service(39) + Byte(value)); }
bool Tgk_MsgSender::SendServiceRequest8a() { return Queue(Service(8) + Byte(1)); }
bool Tgk_MsgSender::SendServiceRequest8b() { return Queue(Service(8) + Byte(2)); }

bool Tgk_MsgSender::SendPorterCancel() {
  Queue(Service(38));
  Notice("脚夫功能已取消");
  return true;
}

bool Tgk_MsgSender::SendServiceRequest43(int form, const std::string& data) {
  if (form == 1 || form == 2) return Queue(Service(43) + Byte(form) + data);
  return Queue(std::string());
}

bool Tgk_MsgSender::SendHqWarEntry(int kind, const std::string& data) {
  if (kind == 70) {
    if (CommandBar && CommandBar->HqEntryBlocked) {
      Notice("不是总坛组织人员或开战时间无法进入");
      return false;
    }
    return Queue(Service(70));
  }
  if (kind == 71) return Queue(Service(71) + data);
  return Queue(std::string());
}

bool Tgk_MsgSender::SendServiceRequest1(const std::string& data) { return Queue(Service(1) + data); }
bool Tgk_MsgSender::SendBuildHouse(const std::string& data) { return Queue(Service(2) + data); }
bool Tgk_MsgSender::SendServiceRequest3() { return Queue(Service(3)); }
bool Tgk_MsgSender::SendServiceRequest4(const std::string& data) { return Queue(Service(4) + data); }
bool Tgk_MsgSender::SendServiceRequest5(const std::string& data) { return Queue(Service(5) + data); }
bool Tgk_MsgSender::SendServiceRequest6() { return Queue(Service(6)); }
bool Tgk_MsgSender::SendServiceRequest7() { return Queue(Service(7)); }
bool Tgk_MsgSender::SendServiceRequest9(const std::string& data) { return Queue(Service(9) + data); }
bool Tgk_MsgSender::SendServiceRequest10(const std::string& data) { return Queue(Service(10) + data); }
bool Tgk_MsgSender::SendServiceRequest11(const std::string& data) { return Queue(Service(11) + data); }
bool Tgk_MsgSender::SendServiceRequest12(const std::string& data) { return Queue(Service(12) + data); }
bool Tgk_MsgSender::SendServiceRequest13() { return Queue(Service(13)); }
bool Tgk_MsgSender::SendServiceRequest15(const std::string& data) { return Queue(Service(15) + data); }
bool Tgk_MsgSender::SendServiceRequest16() { return Queue(Service(16)); }
bool Tgk_MsgSender::SendServiceRequest17(const std::string& data) { return Queue(Service(17) + data); }
bool Tgk_MsgSender::SendServiceRequest18(const std::string& data) { return Queue(Service(18) + data); }
bool Tgk_MsgSender::SendServiceRequest19(const std::string& data) { return Queue(Service(19) + data); }
bool Tgk_MsgSender::SendServiceRequest20() { return Queue(Service(20)); }
bool Tgk_MsgSender::SendServiceRequest21(const std::string& data) { return Queue(Service(21) + data); }
bool Tgk_MsgSender::SendServiceRequest22(const std::string& data) { return Queue(Service(22) + data); }
bool Tgk_MsgSender::SendServiceRequest23(const std::string& data) { return Queue(Service(23) + data); }
bool Tgk_MsgSender::SendHomeQuery() { return Queue(Service(24)); }
bool Tgk_MsgSender::SendServiceRequest25(const std::string& data) { return Queue(Service(25) + data); }
bool Tgk_MsgSender::SendServiceRequest26(const std::string& data) { return Queue(Service(26) + data); }
bool Tgk_MsgSender::SendServiceRequest27(const std::string& data) { return Queue(Service(27) + data); }
bool Tgk_MsgSender::SendServiceRequest28() { return Queue(Service(28)); }
bool Tgk_MsgSender::SendServiceRequest29() { return Queue(Service(29)); }
bool Tgk_MsgSender::SendServiceRequest30(const std::string& data) { return Queue(Service(30) + data); }
bool Tgk_MsgSender::SendServiceRequest31(const std::string& data) { return Queue(Service(31) + data); }
bool Tgk_MsgSender::SendServiceRequest32(const std::string& data) { return Queue(Service(32) + data); }
bool Tgk_MsgSender::SendServiceRequest33() { return Queue(Service(33)); }
bool Tgk_MsgSender::SendServiceRequest34() { return Queue(Service(34)); }
bool Tgk_MsgSender::SendServiceRequest35() { return Queue(Service(35)); }
bool Tgk_MsgSender::SendServiceRequest36() { return Queue(Service(36)); }
bool Tgk_MsgSender::SendPorterListRequest() { return Queue(Service(37)); }
bool Tgk_MsgSender::SendServiceRequest39(uint8_t value) { return Queue(Service(39) + Byte(value)); }
bool Tgk_MsgSender::SendLogisticsRequest40() { return Queue(Service(40)); }
bool Tgk_MsgSender::SendServiceRequest41(const std::string& data) { return Queue(Service(41) + data); }
bool Tgk_MsgSender::SendLogisticsRequest42() { return Queue(Service(42)); }
bool Tgk_MsgSender::SendLogisticsRequest44() { return Queue(Service(44)); }
bool Tgk_MsgSender::SendServiceRequest45(const std::string& data) { return Queue(Service(45) + data); }
bool Tgk_MsgSender::SendServiceRequest46(const std::string& data) { return Queue(Service(46) + data); }
bool Tgk_MsgSender::SendLogisticsRequest47() { return Queue(Service(47)); }
bool Tgk_MsgSender::SendServiceRequest48(const std::string& data) { return Queue(Service(48) + data); }
bool Tgk_MsgSender::SendSkillTraining(const std::string& data) { return Queue(Service(49) + data); }
bool Tgk_MsgSender::SendServiceRequest50() { return Queue(Service(50)); }
bool Tgk_MsgSender::SendOwlCommand(uint8_t value) { return Queue(Service(51) + Byte(value)); }
bool Tgk_MsgSender::SendHireServant() { return Queue(Service(52)); }
bool Tgk_MsgSender::SendServiceRequest53() { return Queue(Service(53)); }
bool Tgk_MsgSender::SendServiceRequest54(uint8_t value) { return Queue(Service(54) + Byte(value)); }
bool Tgk_MsgSender::SendHirePageBoy(uint8_t value) { return Queue(Service(55) + Byte(value)); }
bool Tgk_MsgSender::SendServiceRequest56() { return Queue(Service(56)); }
bool Tgk_MsgSender::SendServiceRequest57() { return Queue(Service(57)); }
bool Tgk_MsgSender::SendServiceRequest58(const std::string& data) { return Queue(Service(58) + data); }
bool Tgk_MsgSender::SendServiceRequest59(const std::string& data) { return Queue(Service(59) + data); }
bool Tgk_MsgSender::SendServiceRequest60(const std::string& data) { return Queue(Service(60) + data); }
bool Tgk_MsgSender::SendServiceRequest61() { return Queue(Service(61)); }
bool Tgk_MsgSender::SendWishText(const std::string& data) { return Queue(Service(62) + data); }
bool Tgk_MsgSender::SendWishLightChoice(uint8_t light) { return Queue(Service(63) + Byte(light)); }
bool Tgk_MsgSender::SendServiceRequest64() { return Queue(Service(64)); }
bool Tgk_MsgSender::SendJewelBoxRequest65(const std::string& data) { return Queue(Service(65) + data); }
bool Tgk_MsgSender::SendJewelBoxRequest66(const std::string& data) { return Queue(Service(66) + data); }
bool Tgk_MsgSender::SendServiceRequest67(const std::string& data) { return Queue(Service(67) + data); }
bool Tgk_MsgSender::SendServiceRequest68(const std::string& data) { return Queue(Service(68) + data); }
bool Tgk_MsgSender::SendServiceRequest69(const std::string& data) { return Queue(Service(69) + data); }
bool Tgk_MsgSender::SendServiceRequest72() { return Queue(Service(72)); }
bool Tgk_MsgSender::SendServiceRequest73(const std::string& data) { return Queue(Service(73) + data); }
bool Tgk_MsgSender::SendServiceRequest74(const std::string& data) { return Queue(Service(74) + data); }
bool Tgk_MsgSender::SendServiceRequest75(const std::string& data) { return Queue(Service(75) + data); }
bool Tgk_MsgSender::SendStoneMakerRequest77() { return Queue(Service(77)); }
bool Tgk_MsgSender::SendStoneMakerRequest78(const std::string& data) { return Queue(Service(78) + data); }
bool Tgk_MsgSender::SendServiceRequest79(const std::string& data) { return Queue(Service(79) + data); }
bool Tgk_MsgSender::SendServiceRequest80(const std::string& data) { return Queue(Service(80) + data); }
bool Tgk_MsgSender::SendServiceRequest81(const std::string& data) { return Queue(Service(81) + data); }
bool Tgk_MsgSender::SendServiceRequest82(const std::string& data) { return Queue(Service(82) + data); }
bool Tgk_MsgSender::SendServiceRequest83(const std::string& data) { return Queue(Service(83) + data); }
bool Tgk_MsgSender::SendServiceRequest84(const std::string& data) { return Queue(Service(84) + data); }
bool Tgk_MsgSender::SendServiceRequest85(const std::string& data) { return Queue(Service(85) + data); }
bool Tgk_MsgSender::SendServiceRequest88(const std::string& data) { return Queue(Service(88) + data); }
bool Tgk_MsgSender::SendBookTraining(const std::string& data) { return Queue(Service(89) + data); }
