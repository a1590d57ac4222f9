// The page build's host: the game, compiled to WebAssembly (lunhui.js, lunhui.wasm), runs in
// this page. This script fills the save folder from the browser's storage (save-storage.js),
// drives the game's frames from a timer (30 a second while the page is shown, about one a second
// while it is hidden), copies the save folder back to the storage after each frame that wrote to
// it (with a journal in localStorage for a page that goes before a copy landed, and a retry of a
// copy that failed, which the game shows), and
// offers the client (app.js) a transport that carries the very messages of the web host's
// WebSocket. It also installs the service worker that keeps the build for offline use.
'use strict';

(() => {
  const saveFolder = '/lunhui';
  // The frame the automated player's pace is measured with. The page draws at the animation
  // frames only when a frame changed what it shows (render.js); driving the game from the
  // animation frames would make the browser run its rendering 60 times a second for the game.
  const shownTickMs = 1000 / 30;
  // Browsers fire a hidden page's timers about once a second at most.
  const hiddenTickMs = 1000;
  // A failed copy to IndexedDB is tried again after this long, doubling up to the longest; a
  // frame that writes tries at once.
  const firstRetryMs = 1000;
  const longestRetryMs = 30000;

  const host = {
    module: null,
    handlers: null,
    connected: false,
    closedAfterQuit: false,
    stopped: false, // after a fault of the game
    lastFrame: 0,
    frameTimer: null,
    saving: false,
    saveAgain: false,
    storage: null, // the save in IndexedDB (save-storage.js)
    storageReady: false,
    copyFailing: false, // the last copy to IndexedDB failed; the game shows it
    retryMs: 0,
    retryTimer: null,
    stored: new Map(), // what IndexedDB holds after the last completed copy: path → modification time
    journaled: false, // a journal of later writes waits in localStorage
  };

  // What a test or a curious player can read: when the first frame ran (ms since the page's
  // start), how often the save reached the storage, whether the storage is persistent, whether
  // this start found the journal of a page closed before its last copy (below), the stored
  // records the start skipped ([{ key, reason }]), and why copies fail now (null when they land).
  const status = {
    firstFrameMs: null, savesStored: 0, persistent: null, error: null, journalReplayed: false, skipped: [],
    copyFault: null,
  };

  // Writes land in memory at the end of a frame; the copy to IndexedDB runs after it, one at a
  // time, and once more if a frame wrote while a copy was under way.
  async function storeSave() {
    if (!host.storageReady) return;
    if (host.saving) {
      host.saveAgain = true;
      return;
    }
    host.saving = true;
    clearTimeout(host.retryTimer);
    host.retryTimer = null;
    try {
      do {
        host.saveAgain = false;
        // The copy takes the folder as it is now, in one transaction.
        const copied = listSaveFiles();
        await host.storage.copy();
        host.stored = copied;
        status.savesStored += 1;
        copyLanded();
        if (host.journaled) writeJournal();
      } while (host.saveAgain);
    } catch (error) {
      copyFailed(error);
    } finally {
      host.saving = false;
    }
  }

  // A failed copy is a failed save, shown on the game's top bar as the native host shows a
  // failed write (存档失败…), and tried again until it lands. Meanwhile the journal keeps the
  // writes that only the page's memory holds.
  function copyFailed(error) {
    status.error = `save copy: ${error}`;
    status.copyFault = String(error);
    host.copyFailing = true;
    host.retryMs = Math.min(Math.max(firstRetryMs, host.retryMs * 2), longestRetryMs);
    host.retryTimer = setTimeout(storeSave, host.retryMs);
    writeJournal();
    if (!host.stopped) host.module.ccall('lunhui_storage_failed', null, ['string', 'string'], [error?.name ?? 'Error', String(error)]);
  }

  function copyLanded() {
    host.retryMs = 0;
    if (!host.copyFailing) return;
    host.copyFailing = false;
    status.copyFault = null;
    if (!host.stopped) host.module._lunhui_storage_saved();
  }

  // --- The journal of a closing page ------------------------------------------------------------
  // IndexedDB answers only in later tasks, and a closing page runs none: the writes of its last
  // frames would be lost with the copy that could not finish. When the page is hidden or closed,
  // what the save folder holds beyond the last completed copy goes to localStorage, which is
  // written at once; the next start lays it over the save folder before the game reads it. Each
  // entry names the version it replaces, so a journal older than what IndexedDB got changes
  // nothing. A completed copy that takes it all in removes the journal.
  const journalKey = 'lunhui-save-journal';

  // The save folder's files (its hidden folders too): path → modification time in ms.
  function listSaveFiles(folder = saveFolder, files = new Map()) {
    const { FS } = host.module;
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const file = `${folder}/${name}`;
      const { mode, mtime } = FS.stat(file);
      if (FS.isDir(mode)) listSaveFiles(file, files);
      else if (FS.isFile(mode)) files.set(file, mtime.getTime());
    }
    return files;
  }

  // Bytes as a string of char codes 0-255, which localStorage keeps as they are.
  function bytesToText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return text;
  }

  function textToBytes(text) {
    return Uint8Array.from(text, (char) => char.charCodeAt(0));
  }

  // The files written or removed since the last completed copy, or null when there are none.
  function unstoredChanges() {
    const { FS } = host.module;
    const written = [];
    const removed = [];
    const now = listSaveFiles();
    for (const [file, mtime] of now) {
      const base = host.stored.get(file) ?? null;
      if (base !== mtime) written.push({ file, mtime, base, bytes: bytesToText(FS.readFile(file)) });
    }
    for (const [file, base] of host.stored) if (!now.has(file)) removed.push({ file, base });
    return written.length || removed.length ? { written, removed } : null;
  }

  // Writes the journal of what IndexedDB lacks, or removes it when IndexedDB has it all.
  function writeJournal() {
    try {
      const changes = unstoredChanges();
      if (changes) localStorage.setItem(journalKey, JSON.stringify(changes));
      else localStorage.removeItem(journalKey);
      host.journaled = changes !== null;
    } catch (error) {
      status.error = `save journal: ${error}`; // storage full or refused: the copy is all there is
    }
  }

  // At the start, after the save folder came from IndexedDB: the entries whose base version is
  // still what IndexedDB holds are applied. The journal stays until a copy has taken them in.
  function replayJournal() {
    let changes;
    try {
      changes = JSON.parse(localStorage.getItem(journalKey) ?? 'null');
    } catch {
      changes = null;
    }
    if (!changes) return false;
    const { FS } = host.module;
    const holds = (file, base) => (host.stored.get(file) ?? null) === base;
    for (const { file, mtime, base, bytes } of changes.written ?? []) {
      if (!file.startsWith(`${saveFolder}/`) || !holds(file, base)) continue;
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, textToBytes(bytes));
      FS.utime(file, mtime, mtime);
    }
    for (const { file, base } of changes.removed ?? []) {
      if (file.startsWith(`${saveFolder}/`) && holds(file, base)) FS.unlink(file);
    }
    status.journalReplayed = true;
    return true;
  }

  // After a frame that wrote: the copy to IndexedDB starts. A hidden page goes on playing from
  // its timer and may be frozen or killed at any moment without another event: it also notes
  // the frame's writes in the journal.
  function saveWritten() {
    storeSave();
    if (document.visibilityState === 'hidden' || host.copyFailing) writeJournal();
  }

  // One save, one game: a second tab of the build would play the same save beside the first and
  // overwrite its progress. The tab that holds the lock plays; another waits, saying why, and
  // starts from the save once the first is closed.
  function holdTheSave() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise((resolve) => {
      let waited = false;
      const play = () => {
        if (waited) whenParsed(() => showWaiting(false));
        resolve();
        return new Promise(() => {}); // held for the life of the page
      };
      navigator.locks.request('lunhui-save', { ifAvailable: true }, (lock) => {
        if (lock) return play();
        waited = true;
        whenParsed(() => showWaiting(true));
        navigator.locks.request('lunhui-save', play);
        return undefined;
      });
    });
  }

  // This script runs in the page's head, before the body is there.
  function whenParsed(fn) {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fn, { once: true });
    else fn();
  }

  function showWaiting(waiting) {
    const banner = document.getElementById('connection');
    banner.hidden = !waiting;
    if (waiting) banner.querySelector('.connection-detail').textContent = '游戏已在另一个标签页中打开，关闭那个标签页后在这里继续';
  }

  async function boot() {
    await holdTheSave();
    host.module = await createLunhui({
      lunhuiDeliver: (text) => deliver(text),
      lunhuiSaveWritten: () => saveWritten(),
    });
    const { FS } = host.module;
    FS.mkdir(saveFolder);
    try {
      host.storage = await lunhuiSaveStorage.open(FS, saveFolder);
      status.skipped = await host.storage.load();
    } catch (error) {
      throw new SaveUnreadable(error);
    }
    host.stored = listSaveFiles();
    try {
      host.journaled = replayJournal();
    } catch (error) {
      status.error = `save journal: ${error}`; // the game starts on what IndexedDB holds
    }
    host.storageReady = true;
    host.module._lunhui_start();
    if (host.journaled) storeSave();
    askForPersistentStorage();
    host.lastFrame = performance.now();
    startFrames();
  }

  async function askForPersistentStorage() {
    try {
      status.persistent = navigator.storage?.persist ? await navigator.storage.persist() : false;
    } catch {
      status.persistent = false;
    }
  }

  function runFrames() {
    const now = performance.now();
    const seconds = (now - host.lastFrame) / 1000;
    host.lastFrame = now;
    host.module._lunhui_frame(seconds);
    if (status.firstFrameMs === null && host.connected) status.firstFrameMs = now;
    if (host.connected && host.module._lunhui_quit()) closeAfterQuit();
  }

  // A fault of the game stops it where the player can see it, rather than leaving a still page.
  function onFrameTimer() {
    try {
      runFrames();
    } catch (error) {
      stopAfterFault(error);
    }
  }

  function stopAfterFault(error) {
    status.error = String(error);
    stopFrames();
    host.stopped = true;
    showStopped('游戏出错', '请重新打开页面（存档保留到出错前的最后一帧）');
  }

  // The game does not run: the banner says why, and the client, never connected, tries nothing.
  function showStopped(title, detail) {
    whenParsed(() => {
      const banner = document.getElementById('connection');
      banner.querySelector('.connection-title').textContent = title;
      banner.querySelector('.connection-detail').textContent = detail;
      banner.hidden = false;
    });
  }

  // The save could not be read from IndexedDB at all (the browser refuses the site its storage,
  // or a newer build's save is there): the game does not start, so that nothing is written over it.
  class SaveUnreadable extends Error {
    constructor(cause) {
      super(`the save cannot be read from IndexedDB: ${cause}`);
      this.cause = cause;
    }
  }

  function showBootFault(error) {
    if (error instanceof SaveUnreadable) {
      const reason = error.cause?.name ?? String(error.cause);
      showStopped('存档无法读取', `浏览器里的存档打不开（${reason}），游戏没有启动，存档没有改动。请重新打开页面；若仍如此，请确认浏览器允许本站保存数据。`);
    } else {
      showStopped('游戏出错', '游戏没有启动，请重新打开页面');
    }
  }

  // At the cadence of the page's visibility, which may just have changed.
  function startFrames() {
    stopFrames();
    if (host.stopped) return;
    host.frameTimer = setInterval(onFrameTimer, document.visibilityState === 'visible' ? shownTickMs : hiddenTickMs);
  }

  function stopFrames() {
    clearInterval(host.frameTimer);
    host.frameTimer = null;
  }

  // A hidden page may be closed at any moment: the game plays up to now (the input that came
  // since the last frame too), lands its writes, and what the copy to IndexedDB has not taken
  // yet goes to the journal.
  function flushSave() {
    if (!host.module || !host.storageReady || host.stopped) return;
    try {
      runFrames();
      host.module._lunhui_flush();
    } catch (error) {
      stopAfterFault(error);
    }
    writeJournal();
  }

  document.addEventListener('visibilitychange', () => {
    if (!host.module || host.stopped) return;
    if (document.visibilityState !== 'visible') flushSave();
    startFrames();
  });
  window.addEventListener('pagehide', flushSave);

  // --- The transport the client talks through ----------------------------------------------------
  let pending = null; // messages delivered while the client is being told it is connected

  function deliver(text) {
    if (pending) pending.push(text);
    else if (host.handlers) host.handlers.message(text);
  }

  // The game said goodbye (its quit): the client sees the connection close; its next tries are
  // never answered.
  function closeAfterQuit() {
    if (host.closedAfterQuit) return;
    host.closedAfterQuit = true;
    host.connected = false;
    const handlers = host.handlers;
    host.handlers = null;
    handlers?.close();
  }

  const booted = boot().catch((error) => {
    status.error = String(error);
    host.stopped = true;
    showBootFault(error);
    throw error;
  });

  async function open(handlers) {
    try {
      await booted;
    } catch {
      return; // the banner says why; a connection that never opens is never retried
    }
    // A game that quit stays quit, as the native host does: the page says so until it is
    // opened again, and that start settles what happened meanwhile (offline combat's time away).
    if (host.closedAfterQuit) return;
    host.handlers = handlers;
    pending = [];
    host.module._lunhui_connect();
    host.connected = true;
    handlers.open();
    const held = pending;
    pending = null;
    for (const text of held) handlers.message(text);
  }

  globalThis.lunhuiPageHost = {
    status,
    // Whether IndexedDB holds the save folder as it is now: no copy under way, nothing unstored.
    saved: () => host.storageReady && !host.saving && unstoredChanges() === null,
    // handlers: { open(), message(text), close() }. Returns what the client sends through.
    open(handlers) {
      open(handlers);
      return {
        send(text) {
          if (host.connected && host.handlers === handlers) host.module.ccall('lunhui_receive', null, ['string'], [text]);
        },
      };
    },
  };

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      status.error = `service worker: ${error}`;
    });
  }
})();
