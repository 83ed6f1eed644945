// Runs inside the game's module before main(): the saves and the art cache live in the
// browser's IndexedDB, read back before the game starts.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['MEADOWDASH_RESOURCES'] = '/data';
  ENV['MEADOWDASH_DATA_DIR'] = '/saves';
  ENV['MEADOWDASH_CACHE_DIR'] = '/cache';
  ['/saves', '/cache'].forEach(function (folder) {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  });
  addRunDependency('meadowdash-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Meadowdash: saved games could not be read from the browser: ' + error);
    }
    removeRunDependency('meadowdash-storage');
  });
});
