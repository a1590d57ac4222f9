#include "transfer/save_load_with_one_txt.h"

#include <fmt/format.h>

#include "platform/file_io.h"
#include "platform/log.h"
#include "transfer/save_backup_system.h"
#include "transfer/save_text.h"

namespace lunhui {

std::string importSaveText(SaveStore& store, SaveBackups& backups, const std::vector<std::string>& index,
                           const std::vector<std::string>& lines, DateTime when) {
  if (!backUpSave(store, backups, "import", when)) return "无法备份当前存档，存档未改动";
  SaveJournal changes;
  // The last entry is neither written nor deleted.
  for (std::size_t k = 0; k + 1 < index.size(); ++k) {
    const std::string& line = lines[k];
    const bool absent = line == save_text::kEmptyEntry || line == save_text::kCheckMark;
    changes[index[k]] = absent ? std::nullopt : std::optional<std::string>(line);
  }
  changes[SaveLoadWithOneTxt::kExportedKey] = std::nullopt;  // accepted: the next import runs at once
  store.writeTexts(changes);
  store.commit();
  return "存档加载成功";
}

SaveLoadWithOneTxt::SaveLoadWithOneTxt(Platform& platform, std::vector<std::string> index, Landing landing)
    : sourceTreeIndex(std::move(index)),
      platform_(platform),
      landing_(landing),
      backups_(platform.app.dataFolder()) {}

void SaveLoadWithOneTxt::create() {
  if (获取存档 != nullptr) subscriptions_.push_back(获取存档->onClick().subscribe([this] { CreateAndSaveSourceTree(); }));
  if (加载存档 != nullptr) subscriptions_.push_back(加载存档->onClick().subscribe([this] { LoadSourceTree(); }));
  if (警告Close != nullptr)
    subscriptions_.push_back(警告Close->onClick().subscribe([this] { 警告->setVisible(false); }));
  if (警告 != nullptr) 警告->setVisible(false);
}

void SaveLoadWithOneTxt::destroy() { subscriptions_.clear(); }

void SaveLoadWithOneTxt::SetButtonsInteractable(bool interactable) {
  for (Button* b : {开始游戏, 获取存档, 加载存档})
    if (b != nullptr) b->setInteractable(interactable);
}

void SaveLoadWithOneTxt::SetTips(const std::string& text) {
  if (Tips != nullptr) Tips->setText(text);
}

// The transfer file only mirrors the text; a folder that refuses it loses nothing.
void SaveLoadWithOneTxt::WriteTransferFile(const std::string& text) {
  try {
    platform_.files.writeAll(kTransferFile, text);
  } catch (const FileWriteError& e) {
    log::warn(std::string("cannot write the save text file: ") + e.what());
  }
}

std::string SaveLoadWithOneTxt::ExportText() {
  platform_.store.commit();  // the files hold every value the store was given
  // The store's view is the files with what could not be written yet (a full disk) laid over.
  const std::map<std::string, std::string> files = platform_.store.snapshot();
  std::string text;
  for (const std::string& name : sourceTreeIndex) {
    auto found = files.find(name);
    std::optional<std::string> value = found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    if (value && !save_text::isPlainValue(*value)) {
      // No value of the store looks like that: the game reads it as absent, and so does the target.
      log::warn("the save file \"" + name + "\" holds no plain value; it goes into the save text as absent");
      value.reset();
    }
    if (value) {
      text += *value;
    } else {
      text += name == save_text::kCheckName ? save_text::kCheckMark : save_text::kEmptyEntry;
    }
    text += '\n';
  }
  return text;
}

void SaveLoadWithOneTxt::CreateAndSaveSourceTree() {
  platform_.store.writeBool(kExportedKey, true);
  SetButtonsInteractable(false);
  const std::string text = ExportText();
  WriteTransferFile(text);
  log::info("完成数值转移");
  platform_.clipboard.setText(save_text::scrambled(text));
  SetTips("存档本文已复制到黏贴板");
  SetButtonsInteractable(true);
}

std::optional<std::string> SaveLoadWithOneTxt::ReadPastedLines(std::vector<std::string>& lines) {
  const ClipboardText read = platform_.clipboard.read();
  if (std::optional<std::string> refusal = save_text::refusalOf(read)) return refusal;
  const std::optional<std::string> plain = save_text::unscrambled(read.text);
  WriteTransferFile(plain.value_or(""));
  lines = Files::splitLines(plain.value_or(""));
  log::info(fmt::format("{0}", lines.size()));
  return save_text::refusalOf(lines, sourceTreeIndex.size());
}

void SaveLoadWithOneTxt::LoadSourceTree() {
  SaveStore& store = platform_.store;
  if (store.exists(kExportedKey) && !loadAgain_) {
    if (警告 != nullptr) 警告->setVisible(true);
    loadAgain_ = true;
    return;
  }
  // This press acts: its outcome stands alone, without the words that asked for it.
  if (警告 != nullptr) 警告->setVisible(false);
  SetButtonsInteractable(false);
  std::vector<std::string> lines;
  std::optional<std::string> refusal = ReadPastedLines(lines);
  // The warning comes again with the next import, whatever this one's outcome: the player confirms again.
  loadAgain_ = false;
  if (refusal) {
    SetTips(*refusal);
    SetButtonsInteractable(true);
    return;
  }
  if (landing_ == Landing::AfterGameEnds) {
    ImportAfterGameEnds(std::move(lines));
    return;
  }
  SetTips(importSaveText(store, backups_, sourceTreeIndex, lines, platform_.app.now()));
  SetButtonsInteractable(true);
}

void SaveLoadWithOneTxt::ImportAfterGameEnds(std::vector<std::string> lines) {
  if (!platform_.restartGame) {
    SetTips("此处无法导入存档，存档未改动");
    SetButtonsInteractable(true);
    return;
  }
  // `this` ends with the game screen: the change captures what it needs by value. The buttons
  // stay off until then.
  SetTips("正在导入存档…");
  platform_.restartGame([&store = platform_.store, folder = platform_.app.dataFolder(), index = sourceTreeIndex,
                         lines = std::move(lines), when = platform_.app.now()]() -> std::string {
    SaveBackups backups(folder);
    return importSaveText(store, backups, index, lines, when);
  });
}

void SaveLoadWithOneTxt::SetSourceTreeIndex() {
  sourceTreeIndex = platform_.files.list();
}

std::u16string SaveLoadWithOneTxt::Encrypt(std::u16string_view data) {
  std::u16string out(data);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(out[i] ^ keyChars[i % keyChars.size()]);
  return out;
}

void SaveLoadWithOneTxt::TestStrDecrypt() {
  const std::u16string encrypted = Encrypt(save_text::toUtf16(TextStr).value_or(u""));
  std::optional<std::string> text = save_text::toUtf8(encrypted);
  if (!text) {
    // A unit that lands on a lone surrogate cannot be written as UTF-8: it shows as U+FFFD.
    text.emplace();
    for (char16_t unit : encrypted) *text += save_text::toUtf8(std::u16string(1, unit)).value_or("\xEF\xBF\xBD");
  }
  try {
    platform_.files.writeAll(kTestFile, *text);
  } catch (const FileWriteError& e) {
    log::warn(std::string("cannot write the scramble test file: ") + e.what());
  }
}

}  // namespace lunhui
