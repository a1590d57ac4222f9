// The page build's host: the game, compiled to WebAssembly (lunhui.js, lunhui.wasm), runs in
// this page. This script mounts the save folder from the browser's storage, drives the game's
// frames from the animation frames (and from a timer while the page is hidden, when the browser
// gives no animation frames), copies the save folder back to the storage after each frame that
// wrote to it, and offers the client (app.js) a transport that carries the very messages of the
// web host's WebSocket. It also installs the service worker that keeps the build for offline use.
'use strict';

(() => {
  const saveFolder = '/lunhui';
  const hiddenTickMs = 1000;

  const host = {
    module: null,
    handlers: null,
    connected: false,
    closedAfterQuit: false,
    stopped: false, // after a fault of the game
    lastFrame: 0,
    hiddenTimer: null,
    saving: false,
    saveAgain: false,
    storageReady: false,
  };

  // What a test or a curious player can read: when the first frame ran (ms since the page's
  // start), how often the save reached the storage, whether the storage is persistent.
  const status = { firstFrameMs: null, savesStored: 0, persistent: null, error: null };

  function syncStorage(fromStorage) {
    return new Promise((resolve, reject) => {
      host.module.FS.syncfs(fromStorage, (error) => (error ? reject(error) : resolve()));
    });
  }

  // Writes land in memory at the end of a frame; the copy to IndexedDB runs after it, one at a
  // time, and once more if a frame wrote while a copy was under way.
  async function storeSave() {
    if (!host.storageReady) return;
    if (host.saving) {
      host.saveAgain = true;
      return;
    }
    host.saving = true;
    try {
      do {
        host.saveAgain = false;
        await syncStorage(false);
        status.savesStored += 1;
      } while (host.saveAgain);
    } catch (error) {
      status.error = String(error);
    } finally {
      host.saving = false;
    }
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
      lunhuiSaveWritten: () => storeSave(),
    });
    const { FS } = host.module;
    FS.mkdir(saveFolder);
    FS.mount(FS.filesystems.IDBFS, {}, saveFolder);
    await syncStorage(true);
    host.storageReady = true;
    host.module._lunhui_start();
    askForPersistentStorage();
    host.lastFrame = performance.now();
    requestAnimationFrame(onAnimationFrame);
    if (document.visibilityState !== 'visible') startHiddenTimer();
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
  function onAnimationFrame() {
    try {
      runFrames();
    } catch (error) {
      stopAfterFault(error);
      return;
    }
    requestAnimationFrame(onAnimationFrame);
  }

  function stopAfterFault(error) {
    status.error = String(error);
    stopHiddenTimer();
    host.stopped = true;
    const banner = document.getElementById('connection');
    banner.querySelector('.connection-title').textContent = '游戏出错';
    banner.querySelector('.connection-detail').textContent = '请重新打开页面（存档保留到出错前的最后一帧）';
    banner.hidden = false;
  }

  function startHiddenTimer() {
    if (host.hiddenTimer !== null || host.stopped) return;
    host.hiddenTimer = setInterval(() => {
      try {
        runFrames();
      } catch (error) {
        stopAfterFault(error);
      }
    }, hiddenTickMs);
  }

  function stopHiddenTimer() {
    clearInterval(host.hiddenTimer);
    host.hiddenTimer = null;
  }

  // A hidden page may be closed at any moment: what the game holds is saved first.
  function flushSave() {
    if (host.module && !host.stopped) host.module._lunhui_flush();
  }

  document.addEventListener('visibilitychange', () => {
    if (!host.module || host.stopped) return;
    if (document.visibilityState === 'visible') {
      stopHiddenTimer();
    } else {
      flushSave();
      startHiddenTimer();
    }
  });
  window.addEventListener('pagehide', flushSave);

  // --- The transport the client talks through ----------------------------------------------------
  let pending = null; // messages delivered while the client is being told it is connected

  function deliver(text) {
    if (pending) pending.push(text);
    else if (host.handlers) host.handlers.message(text);
  }

  // The game said goodbye (its quit): the client sees the connection close, and its next try
  // starts the game again, from the save that was just stored.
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
    throw error;
  });

  async function open(handlers) {
    try {
      await booted;
    } catch {
      setTimeout(() => handlers.close(), 0);
      return;
    }
    if (host.closedAfterQuit) {
      await storeSave();
      location.reload();
      return;
    }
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
