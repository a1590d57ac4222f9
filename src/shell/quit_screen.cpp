/*
 * Lays out a page with a heading, a note and one restart button, whose click hands control to the
 * game's reopenAfterQuit.
 */
#include "shell/quit_screen.h"

#include "shell/game.h"

namespace lunhui {

void QuitScreen::build() {
  Panel& page = widgets_.add<Panel>("Screen.QuitPage");
  page.setRole(Role::Page);
  Label& title = widgets_.add<Label>("Screen.QuitTitle", &page);
  title.setText("游戏已退出");
  title.setRole(Role::Heading);
  widgets_.add<Label>("Screen.QuitNote", &page).setText("进度已保存，重新开始后结算离开期间的离线战斗");
  Button& again = widgets_.add<Button>("Screen.RestartGameBtn", &page);
  again.setCaption("重新开始游戏");
  again.setRole(Role::PrimaryAction);
  // Capturing this is enough, as the button belongs to this screen's own widget tree.
  again.onClick().add([this] { game_.reopenAfterQuit(); });
}

}  // namespace lunhui
