/*
 * Builds the widgets of the ad boost and hands their pointers to adsSystem, which drives them from
 * then on. The constructor passes on the platform services and the video-free switch. build has to
 * run before adsSystem.create(), which dereferences ViewBtn at once.
 */
#include "ads/ads_module.h"

#include <string>

namespace lunhui {

AdsModule::AdsModule(Platform& platform, const GameData& data)
    : adsSystem(platform.loop, platform.store, platform.app, platform.random) {
  adsSystem.免广告 = data.ads.免广告;
}

namespace {

// A notice of the watch button: a text and a button that closes it.
Panel& buildNotice(WidgetBuilder& b, Panel& parent, const std::string& name, const char* text) {
  Panel& notice = b.modal("AdsSystem." + name, &parent);
  b.label("Screen." + name + "Text", &notice, text);
  // The capture binds to the panel itself, not to the local name, so the handler stays valid after
  // this function returns for as long as the panel lives.
  b.button("Screen." + name + "Close", &notice, "知道了", Role::Dismiss).onClick().add([&notice] { notice.setVisible(false); });
  return notice;
}

}  // namespace

void AdsModule::build(WidgetBuilder& b, const Pages& pages) {
  AdsSystem& a = adsSystem;
  a.TopDurationText = &b.label("AdsSystem.TopDurationText", &pages.top);
  a.TopDurationText->setVisible(false);  // shown while the boost runs

  Panel& card = b.panel("Screen.BoostCard", &pages.boost, Role::Card);
  b.heading("Screen.BoostTitle", &card, "增益");
  a.ExplainText = &b.label("AdsSystem.ExplainText", &card);
  Panel& duration = b.panel("Screen.BoostDurationRow", &card);
  b.label("Screen.AddDurationCaption", &duration, "剩余增益时间(秒)");
  a.AddDurationText = &b.label("AdsSystem.AddDurationText", &duration, "( 0 ):");
  a.ViewBtn = &b.button("AdsSystem.ViewBtn", &card, "", Role::PrimaryAction);
  a.ViewBtnText = &b.label("AdsSystem.ViewBtnText", a.ViewBtn, "观看视频 增益+1小时");

  a.跳过广告 = &buildNotice(b, pages.boost, "跳过广告", "本次免看视频,已直接获得奖励");
  // A press at exactly 82800 seconds still passes the controller's check and fills the boost to
  // 86400; this notice shows from 82801.
  a.增益时长超过警告 = &buildNotice(b, pages.boost, "增益时长超过警告", "剩余增益时间超过23小时,请稍后再来");
  a.联网警告 = &buildNotice(b, pages.boost, "联网警告", "请联网后再观看视频");
  a.无广告重试提醒 = &buildNotice(b, pages.boost, "无广告重试提醒", "视频还没有准备好,请稍后重试");

  // The back key's quit panel, over whichever page is shown.
  Panel& quit = b.modal("AdsSystem.退出界面", &pages.top);
  a.退出界面 = &quit;
  b.label("Screen.退出界面Text", &quit, "确定退出游戏吗?");
  Panel& answers = b.panel("Screen.退出界面Answers", &quit, Role::Grid);
  // Goes through Quit so that the remaining time is saved before the application is told to quit.
  b.button("Screen.退出界面Confirm", &answers, "退出", Role::PrimaryAction).onClick().add([&a] { a.Quit(); });
  b.button("Screen.退出界面Cancel", &answers, "取消", Role::Dismiss).onClick().add([&quit] { quit.setVisible(false); });
}


}  // namespace lunhui
