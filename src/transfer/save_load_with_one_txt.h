#pragma once
// The save text transfer of the start screen and of the settings page: 获取存档 gathers the save
// files named by the file index into one text, one line per entry, scrambles it and puts it on
// the clipboard; 加载存档 takes the clipboard, unscrambles it, checks it and writes the files back.
// On the start screen no controller has read the save yet, so an accepted import lands at once;
// on the settings page it lands through Platform::restartGame, once the running game has ended.
//
// An import writes nothing unless the whole text is a save text of this index: the check mark on
// line 8, exactly one line per entry, every line a plain value. Only then is the current save
// backed up, and only once that backup stands is it replaced, in one landing of the store.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/component.h"
#include "platform/platform.h"
#include "platform/save_backups.h"
#include "platform/widgets.h"

namespace lunhui {

// Replaces the save with the lines of an accepted save text of `index`, after a backup of the save
// as it last landed, in one landing of the store; the outcome line for the player. Nothing changes
// when the backup cannot be taken.
std::string importSaveText(SaveStore& store, SaveBackups& backups, const std::vector<std::string>& index,
                           const std::vector<std::string>& lines, DateTime when);

class SaveLoadWithOneTxt : public Component {
 public:
  // Where an accepted import lands: at once (no controller has read the save), or after the
  // running game has ended (Platform::restartGame), whose fresh start screen shows the outcome.
  enum class Landing { Now, AfterGameEnds };
  static constexpr const char* kTransferFile = "SourceTree.";
  static constexpr const char* kTestFile = "TestTxt";
  static constexpr const char* kExportedKey = "HasGetSaveData";

  SaveLoadWithOneTxt(Platform& platform, std::vector<std::string> index, Landing landing = Landing::Now);

  // Widgets and tunables.
  std::string TextStr;
  Label* Tips = nullptr;
  Panel* 警告 = nullptr;
  Button* 警告Close = nullptr;
  Button* 开始游戏 = nullptr;
  Button* 获取存档 = nullptr;
  Button* 加载存档 = nullptr;

  // The file index: the save files that take part, in the order of the text's lines.
  std::vector<std::string> sourceTreeIndex;

  void create() override;
  void destroy() override;

  void CreateAndSaveSourceTree();
  void LoadSourceTree();
  // Rebuilds the index from the files now in the data folder (a developer's tool).
  void SetSourceTreeIndex();
  // Writes Encrypt(TextStr) to "TestTxt".
  void TestStrDecrypt();
  static std::u16string Encrypt(std::u16string_view data);
  static std::u16string Decrypt(std::u16string_view data) { return Encrypt(data); }

  bool loadAgain() const { return loadAgain_; }
  void SetButtonsInteractable(bool interactable);

 private:
  // The plain export text: one line per entry, each ended by a line feed.
  std::string ExportText();
  void SetTips(const std::string& text);
  // Reads the clipboard of this press into the lines of its plain text; why they cannot be
  // imported, or nothing when they can.
  std::optional<std::string> ReadPastedLines(std::vector<std::string>& lines);
  void WriteTransferFile(const std::string& text);
  // Hands the accepted lines to the restart of the game, which imports them with the save at rest.
  void ImportAfterGameEnds(std::vector<std::string> lines);

  Platform& platform_;
  Landing landing_;
  SaveBackups backups_;
  bool loadAgain_ = false;
  std::vector<Subscription> subscriptions_;
  static constexpr std::array<char16_t, 5> keyChars = {u'轮', u'回', u'献', u'祭', u'升'};
};

}  // namespace lunhui
