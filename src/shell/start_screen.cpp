/*
 * Assembles the start screen and runs its components' steps by hand. build creates the widgets in
 * widgets_, hands them to the components, wires the start button and only then runs create,
 * activate and start. Afterwards the screen reacts to the start press, which loads the main
 * screen, and to onLeave, which shuts down the transfer.
 */
#include "shell/start_screen.h"

#include "shell/game.h"
#include "shell/loading_text.h"
#include "shell/screen_lock_manager.h"
#include "shell/version_text.h"
#include "transfer/transfer_module.h"

namespace lunhui {

StartScreen::StartScreen(Game& game) : game_(game) {}
// Defined here, where the types held by unique_ptr are complete; the header only declares them,
// and deleting them needs the full definitions.
StartScreen::~StartScreen() = default;

void StartScreen::build() {
  Panel& page = widgets_.add<Panel>("Screen.StartPage");
  page.setRole(Role::Page);
  Label& title = widgets_.add<Label>("Screen.Title", &page);
  title.setText("轮回");
  title.setRole(Role::Heading);
  Button& start = widgets_.add<Button>("LoadingText.StartGameBtn", &page);
  start.setCaption("开始游戏");
  start.setRole(Role::PrimaryAction);
  WidgetBuilder builder(widgets_, game_.data());
  transfer_ = std::make_unique<StartTransfer>(game_.platform(), game_.data());
  transfer_->build(builder, page, start);
  Label& version = widgets_.add<Label>("VersionText.versiontext", &page);

  loadingText_ = std::make_unique<LoadingText>(game_);
  versionText_ = std::make_unique<VersionText>(game_.platform().app, version);
  screenLockManager_ = std::make_unique<ScreenLockManager>(game_.platform().app);
  // One press is enough: the button stays off while the main screen loads.
  // The transfer's buttons too: the main screen reads the save as it builds.
  start.onClick().add([this, &start] {
    start.setInteractable(false);
    transfer_->saveLoad.SetButtonsInteractable(false);
    loadingText_->LoadGameScene();
  });
  transfer_->saveLoad.create();
  transfer_->saveLoad.activate();
  versionText_->activate();
  screenLockManager_->start();
}

void StartScreen::onLeave() {
  // transfer_ is null until build has run, so leaving an unbuilt screen does nothing.
  if (transfer_) transfer_->saveLoad.destroy();
}

void StartScreen::showNotice(const std::string& text) {
  // Without a built transfer or its Tips label the text is dropped, not kept for later.
  if (transfer_ && transfer_->saveLoad.Tips != nullptr) transfer_->saveLoad.Tips->setText(text);
}

}  // namespace lunhui
