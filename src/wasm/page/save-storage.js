// The page build's save in the browser's IndexedDB: the save folder of the game's in-memory file
// system, one record per file and folder, keyed by its path (the layout of emscripten's IDBFS,
// so that a save kept by an earlier build reads on). Loading lays the records over the folder
// and skips, with a warning, every record that cannot be read or lies outside the folder; the
// game starts without those keys, as the native host does for a bad file. A copy writes what
// changed in one transaction, and a copy that fails changes nothing and says why.
'use strict';

globalThis.lunhuiSaveStorage = (() => {
  const storeName = 'FILE_DATA';
  const version = 21;

  function request(req) {
    return new Promise((resolve, reject) => {
      req.onsuccess = () => resolve(req.result);
      req.onerror = (event) => {
        event.preventDefault(); // the transaction's failure reports it
        reject(req.error);
      };
    });
  }

  function openDatabase(name) {
    if (typeof indexedDB === 'undefined') return Promise.reject(new Error('this browser keeps no IndexedDB for the page'));
    const req = indexedDB.open(name, version);
    req.onupgradeneeded = () => {
      const db = req.result;
      const store = db.objectStoreNames.contains(storeName)
        ? req.transaction.objectStore(storeName) : db.createObjectStore(storeName);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    return request(req);
  }

  // The whole of one transaction: resolves when it commits, rejects with its error when it fails.
  function completion(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error ?? new Error('the copy to IndexedDB was aborted'));
    });
  }

  // A record's time in ms, or NaN when it holds none.
  function timeOf(timestamp) {
    if (timestamp instanceof Date) return timestamp.getTime();
    return typeof timestamp === 'number' ? timestamp : NaN;
  }

  // A path inside the folder: a file or folder of it, with no empty, "." or ".." part.
  function inside(folder, key) {
    if (typeof key !== 'string' || !key.startsWith(`${folder}/`) || key.includes('\0')) return false;
    return key.slice(folder.length + 1).split('/').every((part) => part !== '' && part !== '.' && part !== '..');
  }

  // Why a record cannot be laid over the folder, or null when it can.
  function faultOf(FS, folder, key, value) {
    if (!inside(folder, key)) return 'it lies outside the save folder';
    if (value === null || typeof value !== 'object') return 'it is not a record of a file';
    if (!Number.isInteger(value.mode) || !(FS.isFile(value.mode) || FS.isDir(value.mode))) return 'it is neither a file nor a folder';
    if (!Number.isFinite(timeOf(value.timestamp))) return 'its time is not a time';
    if (FS.isFile(value.mode) && !ArrayBuffer.isView(value.contents)) return 'its contents are not bytes';
    return null;
  }

  function layOver(FS, key, value) {
    const time = timeOf(value.timestamp);
    if (FS.isDir(value.mode)) {
      FS.mkdirTree(key, value.mode);
    } else {
      FS.mkdirTree(key.slice(0, key.lastIndexOf('/')));
      const { buffer, byteOffset, byteLength } = value.contents;
      FS.writeFile(key, new Uint8Array(buffer, byteOffset, byteLength));
    }
    FS.chmod(key, value.mode);
    FS.utime(key, time, time);
  }

  // The folder's files and folders as records, read now: path → { timestamp, mode, contents }.
  function localRecords(FS, folder, records = new Map()) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = `${folder}/${name}`;
      const { mode, mtime } = FS.stat(path);
      if (FS.isDir(mode)) {
        records.set(path, { timestamp: mtime, mode });
        localRecords(FS, path, records);
      } else if (FS.isFile(mode)) {
        records.set(path, { timestamp: mtime, mode, contents: FS.readFile(path) });
      }
    }
    return records;
  }

  // What the store holds of the folder now: path → time in ms (NaN for a time that is none).
  function storedTimes(store, folder) {
    return new Promise((resolve, reject) => {
      const times = new Map();
      const cursor = store.index('timestamp').openKeyCursor();
      cursor.onerror = (event) => {
        event.preventDefault();
        reject(cursor.error);
      };
      cursor.onsuccess = () => {
        const entry = cursor.result;
        if (!entry) {
          resolve(times);
          return;
        }
        if (inside(folder, entry.primaryKey)) times.set(entry.primaryKey, timeOf(entry.key));
        entry.continue();
      };
    });
  }

  // Opens the save of `folder` (the database of that name) for the file system FS.
  async function open(FS, folder) {
    const db = await openDatabase(folder);
    // Records the start could not read: no copy removes them (only a write of the same path
    // replaces one), as a bad file stays in the native host's folder.
    const unread = new Set();

    // Lays the stored records over the folder. Returns the records skipped: [{ key, reason }].
    async function load() {
      const store = db.transaction(storeName, 'readonly').objectStore(storeName);
      const records = await request(store.getAll());
      const keys = await request(store.getAllKeys());
      const skipped = [];
      keys.forEach((key, i) => {
        let reason = faultOf(FS, folder, key, records[i]);
        if (reason === null) {
          try {
            layOver(FS, key, records[i]);
          } catch (error) {
            reason = `the file system refused it (${error})`;
          }
        }
        if (reason === null) return;
        skipped.push({ key: String(key), reason });
        if (typeof key === 'string') unread.add(key);
        console.warn(`lunhui: the save record ${String(key)} is skipped: ${reason}; the game starts without it`);
      });
      return skipped;
    }

    // Copies the folder as it is now; the store then holds exactly it (records outside the
    // folder, and those the start could not read, stay as they are).
    async function copy() {
      const local = localRecords(FS, folder);
      const transaction = db.transaction(storeName, 'readwrite');
      const done = completion(transaction);
      try {
        const store = transaction.objectStore(storeName);
        const stored = await storedTimes(store, folder);
        for (const [key, record] of local) {
          if (stored.get(key) !== record.timestamp.getTime()) store.put(record, key);
        }
        for (const key of stored.keys()) if (!local.has(key) && !unread.has(key)) store.delete(key);
      } catch (error) {
        try {
          transaction.abort();
        } catch {
          // already over: its own error is the one reported
        }
        await done.catch(() => {});
        throw error;
      }
      await done;
      for (const key of local.keys()) unread.delete(key);
    }

    return { load, copy };
  }

  return { open };
})();
