// Runs inside the game's module before main(). The saves and the art cache live in folders
// kept in the browser's IndexedDB: read back before the game starts, copied back by the game
// after changes (BrowserPage) and here whenever the page is hidden. One tab at a time plays on
// them, so that two tabs never overwrite each other's saves: a second tab waits, and offers to
// take the game over. The page's texts come from index.html (meadowdashText).
(function () {
  var kept = ['/saves', '/cache'];
  var lockName = 'meadowdash-saves';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('meadowdash') : null;
  var savesLostTold = false;

  function text(key) {
    return typeof meadowdashText === 'function' ? meadowdashText(key) : key;
  }

  function notice(key, buttonKey, onPress) {
    var box = document.getElementById('notice');
    if (!box) {
      return;
    }
    box.querySelector('p').textContent = key ? text(key) : '';
    var action = box.querySelector('button');
    action.textContent = buttonKey ? text(buttonKey) : '';
    action.style.display = buttonKey ? '' : 'none';
    action.onclick = onPress || null;
    box.style.display = key ? 'flex' : 'none';
  }

  // A few seconds' word that lets every touch through.
  function toast(key) {
    var box = document.getElementById('toast');
    if (!box) {
      return;
    }
    box.textContent = text(key);
    box.style.display = 'block';
    clearTimeout(toast.timer);
    toast.timer = setTimeout(function () { box.style.display = 'none'; }, 6000);
  }

  function storageFailed(what, error) {
    console.warn('Meadowdash: ' + what + ': ' + error);
    if (!savesLostTold) {
      savesLostTold = true;
      toast('page_saves_lost');
    }
  }
  Module.meadowdashStorageFailed = storageFailed;

  function copyToBrowser(then) {
    FS.syncfs(false, function (error) {
      if (error) {
        storageFailed('the saves could not be copied to the browser', error);
      }
      if (then) {
        then();
      }
    });
  }

  // A browser that has not made the storage persistent may clear it when space runs low: said
  // once per browser, since asking again would not change its answer.
  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) {
      return;
    }
    navigator.storage.persist().then(function (granted) {
      var told = 'meadowdash-storage-told';
      try {
        if (!granted && !localStorage.getItem(told)) {
          localStorage.setItem(told, '1');
          toast('page_saves_at_risk');
        }
      } catch (error) {
        // No local storage either: the read of the saves says so.
      }
    }).catch(function () {});
  }

  // Browsers keep sound asleep until the player touches or presses something. SDL wakes it on
  // the first touchstart, keydown or mousedown only; a touchstart is not a gesture that may
  // start sound, and a touch screen sends no mousedown, so on a phone the sound never started.
  // Every gesture that may start it tries, until it runs.
  function wakeSound() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (context && context.state !== 'running' && context.state !== 'closed') {
      context.resume().catch(function () {});
    }
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (name) {
    window.addEventListener(name, wakeSound, true);
  });
  // For the browser test: 'running' once the sound plays, 'none' before the game opened it.
  Module.meadowdashSoundState = function () {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    return context ? context.state : 'none';
  };

  // The game's fullscreen switch (its settings row and F11) asks for the whole page, so that
  // the safe-area padding and the page's notices stay; called by the game after every frame
  // with what it wants, answers what the page is, which the game then shows. A press reaches
  // the game in the next animation frame, which browsers still count as part of the gesture.
  var fullscreen = { asked: false, busy: false };
  // F11 is the game's switch here too, not also the browser's own fullscreen of its window.
  window.addEventListener('keydown', function (event) {
    if (event.key === 'F11') {
      event.preventDefault();
    }
  }, true);
  function pageIsFullscreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }
  Module.meadowdashFollowFullscreen = function (wanted) {
    var page = document.documentElement;
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    var exit = document.exitFullscreen || document.webkitExitFullscreen;
    var available = !!(request && (document.fullscreenEnabled || document.webkitFullscreenEnabled));
    var active = pageIsFullscreen();
    if (wanted !== fullscreen.asked && !fullscreen.busy && available && wanted !== active) {
      fullscreen.busy = true;
      var done = function () { fullscreen.busy = false; };
      var promise = wanted ? request.call(page, { navigationUI: 'hide' }) : exit.call(document);
      if (promise && promise.then) {
        promise.then(done, done);
      } else {
        setTimeout(done, 500);
      }
    }
    if (fullscreen.busy) {
      fullscreen.asked = wanted;
      return wanted;
    }
    // Settled: the page's own state wins, so leaving with Escape or the back gesture, or a
    // refused request, shows in the game's switch.
    fullscreen.asked = active;
    return active;
  };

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
          notice('page_moved_tab', 'page_play_here', function () {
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
        storageFailed('saved games could not be read from the browser', error);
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
    askToKeepStorage();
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
      notice('page_other_tab', 'page_play_here', function () {
        notice('page_waiting');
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
