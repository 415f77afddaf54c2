// Runs inside the game's module before it starts: the save, the preferences and the log live in the
// browser's IndexedDB, mirrored in the file system under /persistent and written back after each write.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var root = "/persistent";
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  ENV["XDG_DATA_HOME"] = root + "/data";
  ENV["XDG_CONFIG_HOME"] = root + "/config";
  addRunDependency("persistent-storage");
  FS.syncfs(true, function (err) {
    if (err) console.warn("veka: the stored files could not be read back: " + err);
    removeRunDependency("persistent-storage");
  });

  // One write-back at a time; a flush asked during one runs once more after it.
  var running = false, again = false;
  function flush() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn("veka: the files could not be stored: " + err);
      if (Module["onStorageFlushed"]) Module["onStorageFlushed"](!err);
      if (again) { again = false; flush(); }
    });
  }
  Module["vekaFlushStorage"] = flush;
  // A hidden page may be closed without another frame: the game saves now, and the log (appended, not
  // replaced) is stored with the rest.
  function hidden() {
    if (Module["_veka_page_hidden"] && runtimeInitialized) Module["_veka_page_hidden"]();
    flush();
  }
  addEventListener("pagehide", hidden);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") hidden();
  });
});
