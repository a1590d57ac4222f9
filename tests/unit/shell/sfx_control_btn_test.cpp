/*
 * Exercises a button that cycles two sounds through four settings: 0 both on, 1 button only, 2
 * battle only, 3 both off. Each click moves to the next setting, saves it under SFXState, and
 * updates the caption and the volumes of the two effects. A test that needs a saved setting writes
 * it to the store before make(), since the toggle loads it while being set up.
 */
#include "shell/sfx_control_btn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/log.h"

namespace lunhui {
namespace {

constexpr float kButtonVolume = 0.6f;
constexpr float kBattleVolume = 0.8f;

class SoundToggle : public ::testing::Test {
 protected:
  // The maximum volumes are set before create() and activate(), because the tests expect them on
  // the effects without a click. A null battle effect is allowed.
  void make(FeedbackEffect* battle) {
    toggle = std::make_unique<SFXControlBtn>(store, button, caption, &buttonSfx, battle);
    toggle->ButtonSfxMaxVolume = kButtonVolume;
    toggle->BattleSfxMaxVolume = kBattleVolume;
    toggle->create();
    toggle->activate();
  }
  // Minimum and maximum must be equal, which leaves no range for the volume to vary in. The
  // parameter named button hides the fixture's button here.
  void expectVolumes(float button, float battle) {
    EXPECT_EQ(buttonSfx.minVolume(), button);
    EXPECT_EQ(buttonSfx.maxVolume(), button);
    EXPECT_EQ(battleSfx.minVolume(), battle);
    EXPECT_EQ(battleSfx.maxVolume(), battle);
  }

  MemorySaveStore store;
  WidgetTree tree;
  // These references are initialised from the tree, so it must be declared above them; the toggle
  // comes last and is destroyed first.
  Button& button = tree.add<Button>("SFXControlBtn.SwithcBtn");
  Label& caption = tree.add<Label>("SFXControlBtn.BtnText", &button);
  FeedbackEffect& buttonSfx = tree.add<FeedbackEffect>("Screen.ButtonSfx");
  FeedbackEffect& battleSfx = tree.add<FeedbackEffect>("BattleSystem.HitEffect");
  std::unique_ptr<SFXControlBtn> toggle;
};

TEST_F(SoundToggle, WithoutASavedSettingBothSoundsAreOn) {
  make(&battleSfx);
  EXPECT_EQ(caption.text(), "音效:按键,战斗");
  expectVolumes(kButtonVolume, kBattleVolume);
  // Falling back to the default must not write it to the store.
  EXPECT_FALSE(store.exists("SFXState"));
}

TEST_F(SoundToggle, FourClicksCycleThroughEverySettingPersistingEachAndReturnToTheStart) {
  make(&battleSfx);
  struct Step {
    const char* caption;
    const char* saved;
    float button, battle;
  };
  // The cycle starts at 0, so the first click gives 1 and the fourth wraps from 3 back to 0.
  const Step steps[] = {
      {"音效:按键", "1", kButtonVolume, 0},
      {"音效:战斗", "2", 0, kBattleVolume},
      {"音效:关", "3", 0, 0},
      {"音效:按键,战斗", "0", kButtonVolume, kBattleVolume},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.caption);
    ASSERT_TRUE(button.click());
    EXPECT_EQ(caption.text(), step.caption);
    EXPECT_EQ(store.snapshot().at("SFXState"), step.saved);
    expectVolumes(step.button, step.battle);
  }
}

TEST_F(SoundToggle, TheSavedSettingIsLoadedAtActivation) {
  store.writeEnum("SFXState", 2);
  make(&battleSfx);
  EXPECT_EQ(caption.text(), "音效:战斗");
  expectVolumes(0, kBattleVolume);
}

TEST_F(SoundToggle, ASavedNumberOutsideTheCycleReadsAsAbsentAndTheToggleWorksFromItsDefault) {
  store.writeEnum("SFXState", 99);
  // The capture must exist before make(), as the warning about 99 is logged while the setting
  // loads.
  log::LogCapture capture;
  make(&battleSfx);
  EXPECT_EQ(capture.warnings().size(), 1u);
  EXPECT_EQ(caption.text(), "音效:按键,战斗");
  expectVolumes(kButtonVolume, kBattleVolume);
  button.click();
  EXPECT_EQ(caption.text(), "音效:按键");
  EXPECT_EQ(store.snapshot().at("SFXState"), "1");
}

TEST_F(SoundToggle, AnAbsentBattleSoundIsLeftAloneWhileTheButtonSoundFollows) {
  // The fixture's battle effect still exists but is not handed over. Two clicks reach setting 2,
  // which would have put it at 0.8 had it been connected.
  make(nullptr);
  button.click();
  button.click();
  EXPECT_EQ(caption.text(), "音效:战斗");
  EXPECT_EQ(buttonSfx.maxVolume(), 0);
  EXPECT_EQ(battleSfx.maxVolume(), 1);  // its own default, untouched
}

TEST_F(SoundToggle, DestroyRemovesItsOwnClickListenerOnly) {
  make(&battleSfx);
  int otherClicks = 0;
  // This second listener shows that the button still fires after destroy(), so the unchanged
  // caption and absent key come from the toggle having let go.
  button.onClick().add([&] { ++otherClicks; });
  toggle->destroy();
  button.click();
  EXPECT_EQ(caption.text(), "音效:按键,战斗");
  EXPECT_FALSE(store.exists("SFXState"));
  EXPECT_EQ(otherClicks, 1);
}

}  // namespace
}  // namespace lunhui
