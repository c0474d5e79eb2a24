// The player's files in the browser's storage, written into index.html itself when the site is
// put together, so that holding and reading the saves starts with the page, not once carom.js
// is in (a fresh browser profile took some 20 ms to hand over the lock alone). runtime.js takes
// them over inside carom.js (window.caromSaves). The folder under `home` lives in memory while the
// game runs and is kept in IndexedDB, in the database and record format emscripten's IDBFS uses
// (so the saves of earlier builds load as they are):
// - one game holds the saves at a time: a Web Lock (a BroadcastChannel where the browser has
//   none), taken before the files are loaded, so a second tab never writes over the first's;
// - after every frame that wrote files, the whole folder goes to IndexedDB in one transaction,
//   every file as it is at that moment, so the preferences and both star files land together;
// - a load that failed never leads to a write: the store may hold what could not be read;
// - a database the browser closes under the game (storage cleared) is opened again and the
//   folder written back at once.
// What goes wrong is said on the game's screen (Module.caromStorage.notice) and in the console.
(function () {
  "use strict";
  const DB_VERSION = 21;  // IDBFS's
  const STORE = "FILE_DATA";
  const LOCK = "carom-saves";

  function caromStorage(home) {
    const storage = {
      notice: "",
      version: 0,  // grows with every change of notice, for the game to pick it up
      saving: false,  // the saves are held here and were loaded whole
      commits: 0,
      db: null,
      inFlight: 0,
      idle: [],
    };

    function say(notice) {
      if (notice === storage.notice) return;
      storage.notice = notice;
      storage.version++;
      if (notice) console.warn("carom: " + notice);
    }

    function open() {
      return new Promise((resolve, reject) => {
        const request = indexedDB.open(home, DB_VERSION);
        request.onupgradeneeded = () => {
          const db = request.result;
          const store = db.objectStoreNames.contains(STORE)
            ? request.transaction.objectStore(STORE)
            : db.createObjectStore(STORE);
          if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
        };
        request.onsuccess = () => {
          const db = request.result;
          // Storage cleared, or the database deleted elsewhere: open it again and write it all back.
          const lost = () => {
            if (storage.db !== db) return;
            storage.db = null;
            db.close();
            if (storage.saving) setTimeout(commit, 0);
          };
          db.onclose = lost;
          db.onversionchange = lost;
          resolve(db);
        };
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error("the saves' database is held by an older page"));
      });
    }
    const database = () => (storage.db ? Promise.resolve(storage.db) : open().then((db) => (storage.db = db)));

    // Every record of the store, in the order they go into the folder: folders first.
    function read() {
      return database().then((db) => new Promise((resolve, reject) => {
        const records = [];
        const transaction = db.transaction([STORE], "readonly");
        const cursor = transaction.objectStore(STORE).openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return;
          records.push([String(c.primaryKey), c.value]);
          c.continue();
        };
        transaction.oncomplete = () => resolve(records.sort((a, b) => (a[0] < b[0] ? -1 : 1)));
        transaction.onerror = () => reject(transaction.error);
      }));
    }

    // The records into the folder. Emscripten's files need the game's memory to be made.
    function put(records) {
      try {
        for (const record of records) {
          const path = record[0], entry = record[1];
          if (path !== home && !path.startsWith(home + "/")) continue;
          if (FS.isDir(entry.mode)) {
            FS.mkdirTree(path);
          } else if (FS.isFile(entry.mode)) {
            FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
            FS.writeFile(path, entry.contents);
          }
        }
      } catch (e) {
        throw new Error("a record of the store does not fit the folder (" + (e.message || e) + ")");
      }
    }

    // The folder as it is now: every folder and file but the temp files of writes under way.
    function snapshot() {
      const entries = new Map();
      const walk = (path) => {
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          entries.set(path, { timestamp: stat.mtime, mode: stat.mode });
          for (const name of FS.readdir(path)) if (name !== "." && name !== "..") walk(path + "/" + name);
        } else if (FS.isFile(stat.mode) && !/^\..*\.tmp-/.test(path.slice(path.lastIndexOf("/") + 1))) {
          entries.set(path, { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) });
        }
      };
      walk(home);
      return entries;
    }

    function settled(error) {
      storage.inFlight--;
      if (!storage.saving) {
        // Lost the saves meanwhile: whatever landed was ours; nothing more is written.
      } else if (error) {
        const full = error && (error.name === "QuotaExceededError" || /quota/i.test(String(error.message)));
        say(full ? "Progress not saved: the browser's storage is full" : "Progress not saved: the browser's storage failed");
      } else {
        storage.commits++;
        if (/^Progress not saved: the browser/.test(storage.notice)) say("");
      }
      if (storage.inFlight === 0) while (storage.idle.length) storage.idle.shift()();
    }

    // The whole folder in one transaction, as of this moment. Transactions on the store run in
    // the order they were made, so a later commit always lands after an earlier one.
    function commit() {
      if (!storage.saving) return;
      const entries = snapshot();
      storage.inFlight++;
      // A connection the browser closed without a word (storage cleared) fails at once: it is
      // opened again, once, and the same snapshot written.
      const attempt = (again) => database().then((db) => {
        const transaction = db.transaction([STORE], "readwrite");
        const store = transaction.objectStore(STORE);
        entries.forEach((entry, path) => store.put(entry, path));
        const keys = store.getAllKeys();
        keys.onsuccess = () => {
          for (const key of keys.result) if (!entries.has(String(key))) store.delete(key);
        };
        transaction.oncomplete = () => settled(null);
        transaction.onabort = () => settled(transaction.error || new Error("aborted"));
      }).catch((error) => {
        storage.db = null;
        if (again) return attempt(false);
        settled(error);
      });
      attempt(true);
    }
    const whenSynced = (then) => (storage.inFlight ? storage.idle.push(then) : then());

    // Loads the saves once they are held here: they are read at once, and `putIn`, called once the
    // game's memory is there, puts them into the folder. A failed load keeps the store as it is
    // for good.
    function loadHeld() {
      const records = read();
      records.catch(() => {});  // told by putIn
      return () => records.then(put).then(() => {
        storage.saving = true;
      }, (error) => {
        say("Progress not saved: the browser's saves could not be read");
        console.warn("carom: no saved games in this browser (" + error + "); they are left as they are");
      });
    }

    // This tab gives the saves to another: nothing more is written here, and the player is told.
    function lose() {
      if (!storage.saving && storage.notice === "Progress not saved: carom is open in another tab") return;
      storage.saving = false;
      say("Progress not saved: carom is open in another tab");
      if (storage.onLost) storage.onLost();
    }

    Object.assign(storage, { commit, whenSynced, loadHeld, lose, say, sync: commit });
    return storage;
  }

  // One holder of the saves at a time, across tabs and the installed app: a Web Lock held for as
  // long as the page, or where there are none, a claim over a BroadcastChannel. `held` runs once
  // this page holds them; `busy` when another does, with `takeOver` to ask it for them; `lost`
  // when another page has taken them from this one.
  function holdSaves({ held, busy, lost }) {
    const channel = "BroadcastChannel" in self ? new BroadcastChannel(LOCK) : null;
    let mine = false;
    let release = null;
    const got = () => {
      if (mine) return;
      mine = true;
      held();
    };
    const giveUp = (then) => {
      if (!mine) return;
      mine = false;
      lost(() => {
        if (release) release();
        if (then) then();
      });
    };
    if (channel)
      channel.onmessage = (e) => {
        if (e.data === "who" && mine && !navigator.locks) channel.postMessage("held");
        if (e.data === "handover") giveUp(() => !navigator.locks && channel.postMessage("released"));
      };
    const hold = (lock) => {
      if (!lock) return null;
      got();
      return new Promise((resolve) => (release = resolve));
    };
    if (navigator.locks) {
      const takeOver = () => {
        if (channel) channel.postMessage("handover");
        navigator.locks.request(LOCK, hold).catch(() => {});
        // A page that does not answer (frozen in the background) has the lock taken from it.
        setTimeout(() => mine || navigator.locks.request(LOCK, { steal: true }, hold).catch(() => {}), 3000);
      };
      navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        if (!lock) {
          busy(takeOver);
          return null;
        }
        return hold(lock);
      }).catch(() => giveUp());  // taken from this page with steal
      return;
    }
    if (!channel) return held();  // no way to tell other pages apart: as before
    let answered = false;
    channel.addEventListener("message", (e) => {
      if (e.data === "held") answered = true;
      if (e.data === "released" && !mine) got();
    });
    channel.postMessage("who");
    setTimeout(() => {
      if (!answered) return got();
      busy(() => {
        channel.postMessage("handover");
        setTimeout(got, 3000);
      });
    }, 400);
  }

  // A cover over the game with one button: another tab holds the saves, or has taken them.
  function cover(text, button, then) {
    let shown = document.getElementById("carom-elsewhere");
    if (!shown) {
      shown = document.createElement("div");
      shown.id = "carom-elsewhere";
      shown.className = "cover";
      shown.style.zIndex = 5;
      shown.innerHTML = '<h1>carom</h1><div class="note"></div><button type="button"></button>';
      const b = shown.querySelector("button");
      b.style.cssText = "font: inherit; padding: 0.6em 1.4em; border-radius: 0.6em; border: 2px solid #ffd36b;" +
        "background: #1b2a44; color: #ffd36b;";
      document.body.appendChild(shown);
    }
    shown.hidden = false;
    shown.querySelector(".note").textContent = text;
    const b = shown.querySelector("button");
    b.textContent = button;
    b.onclick = () => {
      b.disabled = true;
      then();
    };
  }
  const uncover = () => {
    const shown = document.getElementById("carom-elsewhere");
    if (shown) shown.hidden = true;
  };

  // Holds the saves and reads them, from now on; the promise gives the step that puts them into
  // the folder, for once the game's memory is made.
  function load(storage) {
    return new Promise((held) => {
      holdSaves({
        held: () => {
          uncover();
          held(storage.loadHeld());
        },
        busy: (takeOver) => cover("carom is open in another tab.", "Play here", takeOver),
        lost: (done) => {
          storage.lose();
          cover("carom is now open in another tab, and what is played here is no longer saved.", "Play here",
            () => location.reload());
          storage.whenSynced(done);
        },
      });
      // The browser may otherwise clear the saves when it runs short of space.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    });
  }

  // Where the player's files live: prefs.json under .config/carom, the progress under
  // .local/share/carom, as on a desktop.
  window.caromSaves = { home: "/home/web_user", storageOf: caromStorage, load };
})();
