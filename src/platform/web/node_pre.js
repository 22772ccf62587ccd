// Runs inside the node build's module before main. Node's fs.statSync and fs.lstatSync throw a full
// Error, with its stack and message, for every path that does not exist, and the settings store looks
// for its journal before each read: a missing file is answered here with just the code the wasm file
// layer reads, as the native program gets its ENOENT from one system call.
(function () {
  "use strict";
  var fs = require("fs");
  var missing = { code: "ENOENT" };
  ["statSync", "lstatSync"].forEach(function (name) {
    var real = fs[name];
    fs[name] = function (path, options) {
      var stat = real.call(fs, path, Object.assign({ throwIfNoEntry: false }, options));
      if (stat === undefined) {
        throw missing;
      }
      return stat;
    };
  });
})();
