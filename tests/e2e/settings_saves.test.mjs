// The 存档 section of the settings page on the web host: its export puts the save text on the
// browser's clipboard, its import of a text of this device asks first and then ends the running
// game and opens the start screen with the outcome, and it says when the save last landed. With a
// fresh save and with the save of a whole game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  freshDataDir, lateSaveCopy, openMainScreen, serveAndOpenPage, textOf, waitForText, waitShown, widget,
} from './support.mjs';

for (const [name, makeSave] of [['a fresh save', freshDataDir], ['the save of a whole game', lateSaveCopy]]) {
  test(`the settings page exports and imports ${name} and says when it was saved`, async (t) => {
    const { page, server } = await serveAndOpenPage(t, {
      dataDir: makeSave(), permissions: ['clipboard-read', 'clipboard-write'],
    });
    await openMainScreen(page, server);
    await widget(page, 'BottomBtn[Settings].button').click();
    await waitShown(page, 'Screen.SaveSection');
    assert.equal(await textOf(page, 'Screen.SaveSectionTitle'), '存档');
    await waitForText(page, 'LastSaveText.Text', /^上次存档 \d\d:\d\d:\d\d$/);
    assert.ok(await widget(page, 'SaveBackupSystem.ListTitle').isVisible(), 'the backups are in the section');

    await widget(page, 'SaveLoadWithOneTxt.获取存档').click();
    await waitForText(page, 'SaveLoadWithOneTxt.Tips', '存档本文已复制到黏贴板');
    const text = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(text, /^[\u4e00-\u9fff]+$/u, 'the save text is one run of ideographs');

    // A text of this device: the first press warns, the confirming one imports.
    await widget(page, 'SaveLoadWithOneTxt.加载存档').click();
    await waitShown(page, 'SaveLoadWithOneTxt.警告');
    await widget(page, 'SaveLoadWithOneTxt.警告Close').click();
    await widget(page, 'SaveLoadWithOneTxt.加载存档').click();
    await waitShown(page, 'LoadingText.StartGameBtn');
    assert.equal(await textOf(page, 'SaveLoadWithOneTxt.Tips'), '存档加载成功');
    await widget(page, 'LoadingText.StartGameBtn').click();
    await waitShown(page, 'BattleSystem.Battle');
  });
}
