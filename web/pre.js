// Runs inside the game's module before main(). The saves and the art cache live in folders
// kept in the browser's IndexedDB: read back before the game starts, copied back by the game
// after changes (BrowserPage) and here whenever the page is hidden. One tab at a time plays on
// them, so that two tabs never overwrite each other's saves: a second tab waits, and offers to
// take the game over.
(function () {
  var kept = ['/saves', '/cache'];
  var lockName = 'meadowdash-saves';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('meadowdash') : null;

  function notice(text, button, onPress) {
    var box = document.getElementById('notice');
    if (!box) {
      return;
    }
    box.querySelector('p').textContent = text;
    var action = box.querySelector('button');
    action.textContent = button || '';
    action.style.display = button ? '' : 'none';
    action.onclick = onPress || null;
    box.style.display = text ? 'flex' : 'none';
  }

  function copyToBrowser(then) {
    FS.syncfs(false, function (error) {
      if (error) {
        console.warn('Meadowdash: the saves could not be copied to the browser: ' + error);
      }
      if (then) {
        then();
      }
    });
  }

  // Holds the lock until another tab asks for the game; then saves, stops and lets it go.
  function holdUntilTakenOver() {
    return new Promise(function (release) {
      if (!channel) {
        return;
      }
      channel.onmessage = function (message) {
        if (message.data !== 'take-over') {
          return;
        }
        copyToBrowser(function () {
          Module.pauseMainLoop();
          notice('Meadowdash is now played in another tab.', 'Play here', function () {
            location.reload();
          });
          release();
        });
      };
    });
  }

  function start() {
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('Meadowdash: saved games could not be read from the browser: ' + error);
      }
      notice('');
      removeRunDependency('meadowdash-storage');
    });
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['MEADOWDASH_RESOURCES'] = '/data';
    ENV['MEADOWDASH_DATA_DIR'] = '/saves';
    ENV['MEADOWDASH_CACHE_DIR'] = '/cache';
    kept.forEach(function (folder) {
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
    });
    addRunDependency('meadowdash-storage');
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && !Module.meadowdashSyncing) {
        copyToBrowser();
      }
    });
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) {
        start();
        return holdUntilTakenOver();
      }
      notice('Meadowdash is open in another tab.', 'Play here', function () {
        notice('Waiting for the other tab to save…');
        navigator.locks.request(lockName, function () {
          start();
          return holdUntilTakenOver();
        });
        if (channel) {
          channel.postMessage('take-over');
        }
      });
      return undefined;
    });
  });
})();
