#include "shell/navigation.h"

#include <string>

#include "shell/bottom_btn.h"
#include "shell/notation_setting.h"
#include "shell/sfx_control_btn.h"
#include "shell/soul_ui_botton_btn.h"
#include "shell/version_text.h"

namespace lunhui {

namespace {

std::string tabId(std::string_view component, std::string_view key) {
  return std::string(component) + "[" + std::string(key) + "].button";
}

}  // namespace

Navigation::Navigation(WidgetTree& widgets, Platform& platform, const GameData& data)
    : widgets_(widgets), platform_(platform), data_(data) {}

Navigation::~Navigation() = default;

void Navigation::takePages(const Pages& pages) {
  for (const PageInfo& info : kBottomRow) pages_.push_back(&info.page(pages));
  for (const PageInfo& info : kSoulRow) soulPages_.push_back(&info.page(pages));
  soulPage_ = &pages.soul;
  soulTabBar_ = &pages.soulTabBar;
  settingsPage_ = &pages.settings;
}

void Navigation::makeWidgets(const Pages& pages, FeedbackEffect* battleSfx) {
  takePages(pages);
  buttonSfx_ = &widgets_.add<FeedbackEffect>(std::string(kButtonSfxId));
  makeSettingsPage(battleSfx);
  makeSoulRow();
  makeBottomRow();
}

void Navigation::makeSettingsPage(FeedbackEffect* battleSfx) {
  Panel& page = *settingsPage_;
  Label& title = widgets_.add<Label>("Screen.SettingsTitle", &page);
  title.setText(data_.text("Screen.SettingsTitle", "设置"));
  title.setRole(Role::Heading);
  Button& toggle = widgets_.add<Button>("SFXControlBtn.SwithcBtn", &page);
  Label& caption = widgets_.add<Label>("SFXControlBtn.BtnText", &toggle);
  sfxControl_ = std::make_unique<SFXControlBtn>(platform_.store, toggle, caption, buttonSfx_, battleSfx);
  sfxControl_->ButtonSfxMaxVolume = data_.sound.buttonSfxMaxVolume;
  sfxControl_->BattleSfxMaxVolume = data_.sound.battleSfxMaxVolume;
  makeNotationRow(page);
  Label& version = widgets_.add<Label>("VersionText.versiontext", &page);
  versionText_ = std::make_unique<VersionText>(platform_.app, version);
}

void Navigation::makeNotationRow(Panel& page) {
  Button& toggle = widgets_.add<Button>("NotationSetting.SwitchBtn", &page);
  Label& caption = widgets_.add<Label>("NotationSetting.BtnText", &toggle);
  notationSetting_ = std::make_unique<NotationSetting>(platform_.store, toggle, caption);
}

void Navigation::makeSoulRow() {
  Panel& bar = *soulTabBar_;
  for (std::size_t i = 0; i < std::size(kSoulRow); ++i) {
    const PageInfo& info = kSoulRow[i];
    const std::string id = tabId("SoulUIBottonBtn", info.key);
    Button& button = widgets_.add<Button>(id, &bar);
    button.setCaption(data_.text(id, info.caption));
    button.setRole(Role::Tab);
    // The screen's listener that shows the sub-page, wired before the component's own.
    Panel* page = soulPages_[i];
    button.onClick().add([this, page] { showSoulPage(*page); });
    soulRow_.add(widgets_, *page);
    soulButtons_.push_back(std::make_unique<SoulUIBottonBtn>(soulRow_.channel(), button));
  }
}

void Navigation::makeBottomRow() {
  Panel& bar = widgets_.add<Panel>("Screen.BottomBar");
  bar.setRole(Role::TabBar);
  for (std::size_t i = 0; i < std::size(kBottomRow); ++i) {
    const PageInfo& info = kBottomRow[i];
    const std::string id = tabId("BottomBtn", info.key);
    Button& button = widgets_.add<Button>(id, &bar);
    button.setCaption(data_.text(id, info.caption));
    button.setRole(Role::Tab);
    // The soul page holds its row of sub-tabs at least: it holds something when a sub-page does.
    if (pages_[i] == soulPage_) {
      bottomRow_.add([this] { return soulRow_.openAtStart().has_value(); });
    } else {
      bottomRow_.add(widgets_, *pages_[i]);
    }
    auto tab = std::make_unique<BottomBtn>(bottomRow_.channel(), button, *pages_[i]);
    BottomBtn* raw = tab.get();
    button.onClick().add([raw] { raw->OnClick(); });
    bottomButtons_.push_back(std::move(tab));
  }
}

// Runs once every widget of the screen is made: a tab shows only if its page holds something,
// and each row's default is the tab its row opens at start.
void Navigation::showTabsOfPagesThatHoldSomething() {
  for (std::size_t i = 0; i < soulButtons_.size(); ++i) {
    soulButtons_[i]->button().setVisible(soulRow_.holdsSomething(i));
    soulButtons_[i]->DefaultCanvasEnable = soulRow_.opensAtStart(i);
  }
  for (std::size_t i = 0; i < bottomButtons_.size(); ++i) {
    bottomButtons_[i]->button().setVisible(bottomRow_.holdsSomething(i));
    bottomButtons_[i]->DefaultCanvasEnable = bottomRow_.opensAtStart(i);
  }
}

void Navigation::showSoulPage(const Panel& shown) {
  for (Panel* page : soulPages_) page->setVisible(page == &shown);
}

// Every button of the screen plays the button sound when it is pressed, as an engine's buttons
// do; the sound toggle sets its volume.
void Navigation::playButtonSoundOnEveryPress() {
  for (const auto& widget : widgets_.all()) {
    auto* button = dynamic_cast<Button*>(widget.get());
    if (button == nullptr) continue;
    button->onPointerDown().add([this, button] {
      if (button->interactable()) buttonSfx_->play();
    });
  }
}

template <class Tab>
void Navigation::createDefaultLast(std::vector<std::unique_ptr<Tab>>& row) {
  for (auto& tab : row)
    if (!tab->DefaultCanvasEnable) tab->create();
  for (auto& tab : row)
    if (tab->DefaultCanvasEnable) tab->create();
}

void Navigation::create() {
  showTabsOfPagesThatHoldSomething();
  // The soul row first: its default sub-tab submits its button, which needs the soul page
  // still shown; the bottom row's default then hides every page but the battle page. In each
  // row the default comes last, as a default's broadcast reaches only the buttons already
  // listening.
  createDefaultLast(soulButtons_);
  createDefaultLast(bottomButtons_);
  playButtonSoundOnEveryPress();
  sfxControl_->create();
}

void Navigation::activate() {
  sfxControl_->activate();
  versionText_->activate();
}

void Navigation::destroy() {
  sfxControl_->destroy();
  for (auto& tab : bottomButtons_) tab->destroy();
  for (auto& tab : soulButtons_) tab->destroy();
}

}  // namespace lunhui
