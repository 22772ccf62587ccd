// Runs inside the game's module before main: saves on IndexedDB, URL parameters as the command
// line, sound unlocked by the first touch or click.
(function () {
  "use strict";
  var SAVES = "/saves";
  var savesUsable = true;
  var flushing = false;
  var flushAgain = false;

  // ?autoplay&levels=N&seed=S&speed=K mirror --autoplay --levels N --seed S --speed K.
  function argumentsFromUrl() {
    var args = [];
    if (typeof location === "undefined") {
      return args;
    }
    var query = new URLSearchParams(location.search);
    if (query.has("autoplay")) {
      args.push("--autoplay");
    }
    ["levels", "seed", "speed"].forEach(function (name) {
      var value = query.get(name);
      if (value !== null && /^[0-9]{1,9}$/.test(value)) {
        args.push("--" + name, value);
      }
    });
    return args;
  }

  function tellStorageRefused(error) {
    savesUsable = false;
    console.warn("grideater: the browser refuses storage, progress will not be kept:", error);
    if (typeof Module.grideaterStorageRefused === "function") {
      Module.grideaterStorageRefused();
    }
  }

  // Copies the saves folder to IndexedDB; a flush asked for while one runs runs after it.
  Module.grideaterFlushSaves = function () {
    if (!savesUsable) {
      return;
    }
    if (flushing) {
      flushAgain = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) {
        tellStorageRefused(error);
        return;
      }
      if (flushAgain) {
        flushAgain = false;
        Module.grideaterFlushSaves();
      }
    });
  };

  Module.arguments = (Module.arguments || []).concat(argumentsFromUrl());
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(SAVES);
    try {
      FS.mount(IDBFS, {}, SAVES);
    } catch (error) {
      tellStorageRefused(error);
      return;
    }
    addRunDependency("saves");
    try {
      FS.syncfs(true, function (error) {
        if (error) {
          tellStorageRefused(error);
        }
        removeRunDependency("saves");
      });
    } catch (error) {
      tellStorageRefused(error);
      removeRunDependency("saves");
    }
  });

  if (typeof window !== "undefined") {
    var flush = function () {
      Module.grideaterFlushSaves();
    };
    window.addEventListener("pagehide", flush);
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") {
        flush();
      }
    });
    // Browsers keep sound off until the player touches the page.
    var unlockSound = function () {
      var sdl = Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") {
        sdl.audioContext.resume();
      }
    };
    ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (type) {
      window.addEventListener(type, unlockSound, true);
    });
  }
})();
